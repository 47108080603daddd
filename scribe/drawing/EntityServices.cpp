// The text tools' drawing services; see EntityServices.h.
#include "scribe/drawing/EntityServices.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbGroup.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTable.h"
#include "DbLinetypeTableRecord.h"
#include "DbMlineStyle.h"
#include "DbObjectIterator.h"
#include "DbRegAppTable.h"
#include "DbRegAppTableRecord.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "DbUCSTable.h"
#include "DbUCSTableRecord.h"
#include "DbViewTable.h"
#include "DbViewTableRecord.h"
#include "DbViewportTable.h"
#include "DbViewportTableRecord.h"
#include "GeMatrix3d.h"
#include "KpGlb.h"
#include "KpLayerSetup.h"
#include "OdError.h"
#include "afxwin.h"
#include "odre.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/module/TextModule.h"
#include "sds.h"

// Finds, creates, moves, erases and names objects of the drawing, working on the database that
// odreGetDatabase returns. Objects are opened through smart pointers that hold them for a scope,
// while display and most erasing go through the host's sds calls, which need the entity's host
// name instead of its id. Symbol tables are reached through one table of kinds, kTables, shared by
// lookup and listing; groups, multiline styles and named dictionaries take a separate path.
// Failures come back as a null id, 0, an empty string or the caller's default. Functions returning
// OdDbObjectId& return the caller's own variable, which they set to null before anything can fail.
const char kTextLayerMeaning[] = "电气-文字";

namespace {

// The symbol tables by the names the callers give, with a maker of each
// kind of record.
struct SymbolTableKind {
    // Compared exactly, including case: "TextStyle" is found, "textstyle" is not.
    const char* name;
    // A pointer to a member function of the database, called as (db->*kind.tableId)(), so one
    // piece of code can open whichever table is asked for.
    OdDbObjectId (OdDbDatabase::*tableId)() const;
    // Makes a new record that belongs to no table yet; it still needs a name and an add.
    OdDbSymbolTableRecordPtr (*makeRecord)();
};

// Gives each record class a plain function of the same signature, so that kTables can hold them
// side by side. The result converts to a pointer to the common base class.
template <class Record>
OdDbSymbolTableRecordPtr makeRecordOf() {
    return Record::createObject();
}

// GetObjectName keeps its own list of the matching record classes, so a kind added here has to be
// added there too if its records are to have names.
const SymbolTableKind kTables[] = {
    {"Block", &OdDbDatabase::getBlockTableId, makeRecordOf<OdDbBlockTableRecord>},
    {"Layer", &OdDbDatabase::getLayerTableId, makeRecordOf<OdDbLayerTableRecord>},
    {"Linetype", &OdDbDatabase::getLinetypeTableId, makeRecordOf<OdDbLinetypeTableRecord>},
    {"DimStyle", &OdDbDatabase::getDimStyleTableId, makeRecordOf<OdDbDimStyleTableRecord>},
    {"TextStyle", &OdDbDatabase::getTextStyleTableId, makeRecordOf<OdDbTextStyleTableRecord>},
    {"RegApp", &OdDbDatabase::getRegAppTableId, makeRecordOf<OdDbRegAppTableRecord>},
    {"UCS", &OdDbDatabase::getUCSTableId, makeRecordOf<OdDbUCSTableRecord>},
    {"View", &OdDbDatabase::getViewTableId, makeRecordOf<OdDbViewTableRecord>},
    {"Viewport", &OdDbDatabase::getViewportTableId, makeRecordOf<OdDbViewportTableRecord>},
};

const SymbolTableKind* tableNamed(const CString& name) {
    for (const SymbolTableKind& kind : kTables)
        if (name == kind.name) return &kind;
    return nullptr;
}

// The host's name of an entity, for its display calls.
bool hostName(const OdDbObjectId& id, sds_name name) { return odreGetSdsName(name, id) == RTNORM; }

// Returns the id of the record with this name. If there is none, create decides: 0 gives a null
// id, any other value adds a record with default settings and only its name filled in.
OdDbObjectId findOrAddInSymbolTable(OdDbDatabase* db, const SymbolTableKind& kind, const OdString& name,
                                    int create) {
    // The table is opened for writing before it is known whether anything will be added, so a mere
    // lookup also gives a null id if the table can't be opened that way.
    OdDbSymbolTablePtr table = OpenForWrite<OdDbSymbolTable>((db->*kind.tableId)());
    if (table.isNull()) return OdDbObjectId();
    const OdDbObjectId found = table->getAt(name);
    if (!found.isNull()) return found;
    if (!create) return OdDbObjectId();
    OdDbSymbolTableRecordPtr record = kind.makeRecord();
    // The table files its records by name, so the name must be set before add. A refused name
    // throws here, and GetSymbolId catches it.
    record->setName(name);
    const OdDbObjectId id = table->add(record);
    if (!id.isNull()) odreCloseIt(0, db, table.get(), record.get());
    return id;
}

// The counterpart for objects kept in dictionaries. Groups and multiline styles have dictionaries
// of their own; any other name means the named objects dictionary, and the check in GetSymbolId
// lets only "Dict" come that far.
OdDbObjectId findOrAddInDictionary(OdDbDatabase* db, const CString& tableName, const OdString& name, int create) {
    OdDbObjectId dictionaryId;
    // The argument true has the database make the dictionary if the drawing lacks it, so this can
    // happen even when create is 0.
    if (tableName == "Group") dictionaryId = db->getGroupDictionaryId(true);
    else if (tableName == "MlineStyle") dictionaryId = db->getMLStyleDictionaryId(true);
    else dictionaryId = db->getNamedObjectsDictionaryId();
    OdDbDictionaryPtr dictionary = OpenForWrite<OdDbDictionary>(dictionaryId);
    if (dictionary.isNull()) return OdDbObjectId();
    const OdDbObjectId found = dictionary->getAt(name);
    // An entry whose object is erased counts as missing, so with create set a new object is put
    // under the same name.
    if (!found.isNull() && !found.isErased()) return found;
    if (!create) return OdDbObjectId();
    OdDbObjectPtr entry;
    // The new object must suit the dictionary chosen above; in the named objects dictionary it is
    // an empty dictionary.
    if (tableName == "Group") entry = OdDbGroup::createObject();
    else if (tableName == "MlineStyle") entry = OdDbMlineStyle::createObject();
    else entry = OdDbDictionary::createObject();
    const OdDbObjectId id = dictionary->setAt(name, entry);
    if (!id.isNull()) odreCloseIt(0, db, dictionary.get(), entry.get());
    return id;
}

}  // namespace

// Tests for exactly this class. A derived class doesn't count: asking for "AcDbEntity" about a
// text gives 0. With report set, a mismatch is printed on the command line, but a dead id or an
// object that can't be opened gives 0 silently.
int IsObjectOfClass(OdDbObjectId id, const char* className, int report) {
    if (!IsLiveId(id) || !className) return 0;
    OdDbObjectPtr object = OpenForRead<OdDbObject>(id);
    if (object.isNull()) return 0;
    const OdString actual = object->isA()->name();
    if (actual == OdString(className)) return 1;
    if (report) sds_printf("\n %s 不是 %s", className, (LPCSTR)KpGlb::TransToCStr(actual));
    return 0;
}

// Adds the entity to model space, whichever space is current, and shows it. The id stays null if
// there is no entity or database, if the space can't be opened or if the append fails.
OdDbObjectId& AppendToModelSpace(OdDbObjectId& id, OdDbEntity* entity) {
    id = OdDbObjectId();
    OdDbDatabase* db = odreGetDatabase();
    if (!entity || !db) return id;
    OdDbBlockTableRecordPtr space = OpenForWrite<OdDbBlockTableRecord>(db->getModelSpaceId());
    if (space.isNull()) return id;
    try {
        const OdDbObjectId appended = space->appendOdDbEntity(entity);
        if (appended.isNull()) return id;
        odreCloseIt(0, db, space.get(), entity);
        id = appended;
    } catch (const OdError&) {
        return id;
    }
    ShowEntityChange(id);
    return id;
}

// Shifts the entity by the offset and returns 1, or 0 if it can't be opened or refuses the
// transformation; nothing is redrawn then.
int MoveEntity(OdDbObjectId id, OdGeVector3d offset) {
    if (id.isNull()) return 0;
    OdDbEntityPtr entity = OpenForWrite<OdDbEntity>(id);
    if (entity.isNull()) return 0;
    if (entity->transformBy(OdGeMatrix3d::translation(offset)) != eOk) return 0;
    // Gives up the write access before the host is asked to redraw. Otherwise the host would meet
    // an entity still open for writing.
    entity.release();
    ShowEntityChange(id);
    return 1;
}

// Takes the target first and the source second. Unlike MoveEntity it doesn't refresh the display,
// so a caller who wants the change seen at once calls ShowEntityChange.
int CopyEntityProperties(OdDbObjectId target, OdDbObjectId source) {
    if (target.isNull() || source.isNull()) return 0;
    OdDbEntityPtr to = OpenForWrite<OdDbEntity>(target);
    OdDbEntityPtr from = OpenForRead<OdDbEntity>(source);
    if (to.isNull() || from.isNull()) return 0;
    to->setPropertiesFrom(from.get(), true);
    return 1;
}

// Rebuilds the entity's display and then draws it. An id without a host name is passed over
// silently, as there is nothing the sds calls could work on.
void ShowEntityChange(OdDbObjectId id) {
    sds_name name;
    if (!hostName(id, name)) return;
    sds_entupd(name);
    sds_redraw(name, 1);
}

int EraseEntityById(OdDbObjectId id) {
    if (!IsLiveId(id)) return 0;
    sds_name name;
    // The pointer is a temporary that ends with this condition, so the entity is no longer held
    // open when sds_entdel runs below.
    if (OpenForRead<OdDbEntity>(id).isNull()) {
        // A group or another object the host's erase does not take.
        OdDbObjectPtr object = OpenForWrite<OdDbObject>(id);
        return !object.isNull() && object->erase(true) == eOk ? 1 : 0;
    }
    // sds_entdel works as a switch: on an entity already erased it brings it back. Hence the
    // IsLiveId test has to come before it.
    return hostName(id, name) && sds_entdel(name) == RTNORM ? 1 : 0;
}

// Erases the ids one by one and returns 1 in every case, even for an empty array or when nothing
// could be erased. Callers who need to know the outcome use EraseEntityById.
int EraseEntities(OdDbObjectIdArray ids) {
    for (unsigned i = 0; i < ids.size(); ++i) {
        // Tested inside the loop, so an id that occurs twice is looked at again after its first
        // erase.
        if (!IsLiveId(ids[i])) continue;
        sds_name name;
        if (hostName(ids[i], name)) sds_entdel(name);
    }
    return 1;
}

// Looks up a name in a symbol table or dictionary and adds it if create isn't 0. An unknown
// tableName brings up a message box, whereas a name that isn't found just leaves the id null.
OdDbObjectId& GetSymbolId(OdDbObjectId& id, CString tableName, CString name, int create) {
    id = OdDbObjectId();
    const SymbolTableKind* table = tableNamed(tableName);
    const bool dictionary = tableName == "Group" || tableName == "MlineStyle" || tableName == "Dict";
    if (!table && !dictionary) {
        ::MessageBox(nullptr, "tableName error!", "Vaelmor软件", MB_OK);
        return id;
    }
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return id;
    const OdString odName = KpGlb::TransToOdStr(name);
    try {
        id = table ? findOrAddInSymbolTable(db, *table, odName, create)
                   : findOrAddInDictionary(db, tableName, odName, create);
    } catch (const OdError&) {
        // A name the table refuses (an invalid symbol name) finds nothing.
        id = OdDbObjectId();
    }
    return id;
}

// Fills ids with the live objects of a container and returns their number. It accepts "MODEL",
// "PAPER", "Group" and the names in kTables; anything else, including "Dict" and "MlineStyle",
// gives an empty array and 0 without a message.
int CollectIds(OdDbObjectIdArray& ids, CString container) {
    ids.clear();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    auto keep = [&ids](const OdDbObjectId& id) {
        if (IsLiveId(id)) ids.push_back(id);
    };
    if (container == "MODEL" || container == "PAPER") {
        OdDbBlockTableRecordPtr space =
            OpenForRead<OdDbBlockTableRecord>(container == "MODEL" ? db->getModelSpaceId() : db->getPaperSpaceId());
        if (space.isNull()) return 0;
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) keep(it->objectId());
    } else if (container == "Group") {
        OdDbDictionaryPtr groups = OpenForRead<OdDbDictionary>(db->getGroupDictionaryId(true));
        if (groups.isNull()) return 0;
        for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) keep(it->objectId());
    } else if (const SymbolTableKind* table = tableNamed(container)) {
        OdDbSymbolTablePtr records = OpenForRead<OdDbSymbolTable>((db->*table->tableId)());
        if (records.isNull()) return 0;
        // These are the ids of the table's records and not of entities: "Block" lists the block
        // definitions, among them the records of model and paper space.
        for (OdDbSymbolTableIteratorPtr it = records->newIterator(); !it->done(); it->step()) keep(it->getRecordId());
    }
    return (int)ids.size();
}

CString GetObjectName(OdDbObjectId id) {
    if (id.isNull()) return CString();
    OdDbObjectPtr object = OpenForRead<OdDbObject>(id);
    if (object.isNull()) return CString();
    const OdString kind = object->isA()->name();
    // A block reference is named after the block it inserts. The class must match exactly, so an
    // object of a derived class falls through to the empty string.
    if (kind == OdString("AcDbBlockReference")) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(object);
        OdDbBlockTableRecordPtr block = OpenForRead<OdDbBlockTableRecord>(reference->blockTableRecord());
        return block.isNull() ? CString() : KpGlb::TransToCStr(block->getName());
    }
    static const char* const kRecordClasses[] = {
        "AcDbBlockTableRecord", "AcDbLayerTableRecord", "AcDbLinetypeTableRecord", "AcDbDimStyleTableRecord",
        "AcDbTextStyleTableRecord", "AcDbRegAppTableRecord", "AcDbUCSTableRecord", "AcDbViewTableRecord",
        "AcDbViewportTableRecord"};
    for (const char* recordClass : kRecordClasses)
        if (kind == OdString(recordClass)) return KpGlb::TransToCStr(OdDbSymbolTableRecord::cast(object)->getName());
    // Groups and multiline styles yield their description, which can differ from the name
    // GetSymbolId finds them by, so this result isn't meant as a key for that lookup.
    if (kind == OdString("AcDbGroup")) return KpGlb::TransToCStr(OdDbGroup::cast(object)->description());
    if (kind == OdString("AcDbMlineStyle")) return KpGlb::TransToCStr(OdDbMlineStyle::cast(object)->description());
    // Other objects, such as a line or a text, have no name to give.
    return CString();
}

int GetLayerColorIndex(CString layerName, int defaultIndex) {
    // The copy serves only to detect a blank name; the lookup below gets layerName as it came,
    // with its spaces.
    CString trimmed = layerName;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return defaultIndex;
    OdDbObjectId id;
    // With create 0, asking for a colour never adds a layer; if no layer record opens, the
    // caller's default is returned.
    GetSymbolId(id, "Layer", layerName, 0);
    OdDbLayerTableRecordPtr layer = OpenForRead<OdDbLayerTableRecord>(id);
    return layer.isNull() ? defaultIndex : (int)layer->colorIndex();
}

// Leaves the id null for an empty meaning or without a database. Otherwise KpLayerSetup finds the
// layer from the meaning and the module's root folder, so TextModule().globals.rootFolder must be
// set before the call.
void GetStandardLayerId(OdDbObjectId& id, CString meaning) {
    id = OdDbObjectId();
    if (meaning.IsEmpty()) return;
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    KpLayerSetup::GetLayerId(id, TextModule().globals.rootFolder, meaning, "", "", db, 1);
}

// The frame tool's utilities; see FrameUtilities.h.
#include "FrameUtilities.h"

#include <cstdlib>
#include <cmath>
#include <cstring>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTableRecord.h"
#include "DbHostAppServices.h"
#include "DbIdMapping.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTableRecord.h"
#include "DbRegAppTableRecord.h"
#include "DbSymbolTable.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "DbUCSTableRecord.h"
#include "DbViewTableRecord.h"
#include "DbViewportTableRecord.h"
#include "FrameToolModule.h"
#include "ResBuf.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "odre.h"

namespace {

// Without a dot the whole name counts as the extension. "A1.DWG" gives the base "A1" and
// "plan.v2.dwg" gives "plan.v2", as the last dot decides; base is left untouched when the answer
// is false.
bool isDwgName(const CString& name, CString& base) {
    int dot = name.ReverseFind('.');
    CString extension = dot >= 0 ? name.Mid(dot + 1) : name;
    if (extension.CompareNoCase("dwg") != 0) return false;
    base = dot >= 0 ? name.Left(dot) : name;
    return true;
}

// Lets callers pass null for the current drawing; the result is still null when no drawing is
// open.
OdDbDatabase* orCurrent(OdDbDatabase* db) { return db ? db : odreGetDatabase(); }

// The table that holds records of the class, open for reading; null for
// a class that is no table record's or a drawing without that table.
OdDbSymbolTablePtr tableOf(OdRxClass* recordClass, OdDbDatabase* db) {
    if (!recordClass || !db) return OdDbSymbolTablePtr();
    OdDbObjectId table;
    if (recordClass == OdDbBlockTableRecord::desc()) table = db->getBlockTableId();
    else if (recordClass == OdDbDimStyleTableRecord::desc()) table = db->getDimStyleTableId();
    else if (recordClass == OdDbLayerTableRecord::desc()) table = db->getLayerTableId();
    else if (recordClass == OdDbLinetypeTableRecord::desc()) table = db->getLinetypeTableId();
    else if (recordClass == OdDbTextStyleTableRecord::desc()) table = db->getTextStyleTableId();
    else if (recordClass == OdDbRegAppTableRecord::desc()) table = db->getRegAppTableId();
    else if (recordClass == OdDbUCSTableRecord::desc()) table = db->getUCSTableId();
    else if (recordClass == OdDbViewTableRecord::desc()) table = db->getViewTableId();
    else if (recordClass == OdDbViewportTableRecord::desc()) table = db->getViewportTableId();
    // A class that matched none of the branches leaves the id null and ends here.
    if (table.isNull()) return OdDbSymbolTablePtr();
    return OdDbSymbolTable::cast(table.openObject());
}

}  // namespace

// The folder must end with a backslash, as the pattern is joined straight on. Drawings are listed
// without their extension, folders under their full name.
void ListFolder(CStringArray& out, CString folder, int withFolders) {
    out.RemoveAll();
    if (folder.IsEmpty() || !KpStr::IsPath(folder)) return;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.*");
    while (more) {
        // FindNextFile loads the entry that the getters below read and tells whether another
        // follows, so it must come first, and the last entry is still handled when more turns
        // false.
        more = finder.FindNextFile();
        if (finder.IsDots()) continue;
        CString name = finder.GetFileName(), base;
        if (finder.IsDirectory() && withFolders) out.Add(name);
        else if (isDwgName(name, base)) out.Add(base);
    }
    finder.Close();
}

// Reads the drawing into a database of its own, apart from the open one. A read error comes back
// as a null pointer, which callers must test.
OdDbDatabasePtr ReadFrameDrawing(const CString& path) {
    OdDbDatabase* current = odreGetDatabase();
    OdDbHostAppServices* services = current && current->appServices() ? current->appServices() : odDbDefaultAppServices();
    try {
        // False asks for an empty database without the default objects, as readFile brings the
        // file's own.
        OdDbDatabasePtr db = services->createDatabase(false);
        db->readFile(KpGlb::TransToOdStr(path), false, Oda::kShareDenyNo, OdString::kEmpty);
        return db;
    } catch (const OdError&) {
        return OdDbDatabasePtr();
    }
}

// Appends one size to the module's list, or nothing when the file is missing, unreadable or
// without usable extents. The order is left to BuildFrameList.
void MeasureFrame(CString path) {
    if (path.IsEmpty() || !CFileFind().FindFile(path)) return;
    OdDbDatabasePtr db = ReadFrameDrawing(path);
    if (db.isNull()) return;
    OdDbObjectIdArray lines, polylines, all;
    // Only lines and polylines count, so text or blocks that reach beyond the border do not
    // enlarge the frame.
    KpEnt::GetEntIds(lines, "", "", "AcDbLine", db.get());
    KpEnt::GetEntIds(polylines, "", "", "AcDbPolyline", db.get());
    for (unsigned int i = 0; i < lines.size(); ++i) all.push_back(lines[i]);
    for (unsigned int i = 0; i < polylines.size(); ++i) all.push_back(polylines[i]);
    if (all.empty()) return;
    OdGeExtents3d extents;
    if (KpEnt::GetEntExtents(extents, all) != eOk || !extents.isValidExtents()) return;
    frametool::FrameSize size;
    // Extents from (-10, 0) to (410, 297) give a height of 297 and a width of 420; where the frame
    // lies in its file does not matter.
    size.height = std::fabs(extents.maxPoint().y - extents.minPoint().y);
    size.width = std::fabs(extents.maxPoint().x - extents.minPoint().x);
    size.path = path;
    FrameTool().frameList.push_back(size);
}

int BuildFrameList(CString folder) {
    FrameToolModule& m = FrameTool();
    // Emptied before the folder is checked, so a bad folder leaves no frames of an earlier
    // category behind.
    m.frameList.clear();
    if (folder.IsEmpty() || !KpStr::IsPath(folder)) return 0;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.dwg");
    while (more) {
        more = finder.FindNextFile();
        CString base;
        if (finder.IsDirectory() || !isDwgName(finder.GetFileName(), base)) continue;
        MeasureFrame(finder.GetFilePath());
    }
    finder.Close();
    // The files come in the order of the folder search, while FrameRangeJig expects the list
    // sorted for its choice.
    frametool::SortFrameList(m.frameList);
    return m.frameList.empty() ? 0 : 1;
}

// Returns 0 when done, also when the source has no styles, and 5 on failure. A null target means
// the current drawing.
int CopyTextStyles(OdDbDatabase* source, OdDbDatabase* target) {
    target = orCurrent(target);
    if (!source || !target) return 5;
    try {
        OdDbObjectId tableId = target->getTextStyleTableId();
        // Opened just to prove that the target has a style table before anything is cloned into
        // it.
        if (tableId.openObject(OdDb::kForRead).isNull()) return 5;
        OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(source->getTextStyleTableId().openObject(OdDb::kForRead));
        if (styles.isNull()) return 5;
        OdDbObjectIdArray ids;
        for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step()) ids.push_back(it->getRecordId());
        if (ids.empty()) return 0;
        OdDbIdMapping mapping;
        mapping.setDestDb(target);
        // The replace mode overwrites a style of the same name in the target, so existing text
        // using it takes on the source's style.
        source->wblockCloneObjects(ids, tableId, mapping, OdDb::kDrcReplace);
        return 0;
    } catch (const OdError&) {
        return 5;
    }
}

// Copies through a temporary database: the block is written out by wblock and inserted into the
// target under the new name, or its own when none is given. The two drawings must differ. Returns
// 0 on success, 5 on failure.
int CopyBlock(OdDbObjectId& out, OdDbDatabase* source, OdDbDatabase* target, CString blockName, int replace,
              CString newName) {
    blockName.Trim();
    if (blockName.IsEmpty() || !source || !target || source == target) return 5;
    const CString targetName = newName.IsEmpty() ? blockName : newName;
    try {
        // safeOpenObject throws when the table cannot be opened; the catch below turns that into
        // the result 5.
        OdDbBlockTablePtr sourceBlocks = source->getBlockTableId().safeOpenObject();
        OdDbObjectId sourceId = sourceBlocks->getAt(KpGlb::TransToOdStr(blockName));
        if (sourceId.isNull()) return 5;
        OdDbDatabasePtr copy = source->wblock(sourceId);
        if (copy.isNull()) return 5;
        OdDbBlockTablePtr targetBlocks = target->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        out = targetBlocks->getAt(KpGlb::TransToOdStr(targetName));
        if (out.isNull()) {
            OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
            record->setName(KpGlb::TransToOdStr(targetName));
            out = targetBlocks->add(record);
            if (out.isNull()) return 5;
            odreCloseIt(0, target, targetBlocks.get(), record.get());
        } else if (!replace) {
            return 0;
        } else {
            OdDbBlockTableRecordPtr record = out.safeOpenObject(OdDb::kForWrite);
            OdDbObjectIdArray old;
            // The ids are gathered first and erased afterwards, so the iterator does not run over
            // a record that is changing.
            for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) old.push_back(it->objectId());
            for (unsigned int i = 0; i < old.size(); ++i) {
                OdDbObjectPtr e = old[i].openObject(OdDb::kForWrite);
                if (!e.isNull()) e->erase(true);
            }
        }
        // The table is still open for writing here, and insert needs access to it itself, so it is
        // closed first.
        targetBlocks.release();
        target->insert(KpGlb::TransToOdStr(targetName), copy.get(), true);
        return 0;
    } catch (const OdError&) {
        return 5;
    }
}

// Goes through the sds name, which sds_entupd and sds_redraw need; an id without one is skipped
// silently.
void RedrawEntity(const OdDbObjectId& id) {
    sds_name name;
    if (odreGetSdsName(name, id) != RTNORM) return;
    sds_entupd(name);
    sds_redraw(name, 1);
}

OdDbObjectId AppendToModelSpace(OdDbEntity* entity, OdDbDatabase* db) {
    db = orCurrent(db);
    if (!entity || !db) return OdDbObjectId();
    OdDbObjectId id;
    {
        entity->setDatabaseDefaults(db, false);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        id = space->appendOdDbEntity(entity);
        // A null id means that model space did not take the entity, and the caller gets that null
        // id back.
        if (id.isNull()) {
            sds_printf("\nERROR: Could not append entity to ModelSpace.");
            return id;
        }
        if (!odreCloseIt(0, db, space.get(), entity)) return id;
    }
    // Model space was closed when the block above ended, so the redraw does not meet it open for
    // writing.
    RedrawEntity(id);
    return id;
}

// Pairs applications and values by index; surplus values are ignored, while too few give 1 before
// anything is written. 0 means written.
int WriteXDataStrings(OdDbObjectId entityId, const CStringArray& applications, const CStringArray& values) {
    OdDbObjectPtr object = entityId.openObject(OdDb::kForWrite);
    if (object.isNull() || values.GetSize() < applications.GetSize()) return 1;
    OdDbDatabase* db = odreGetDatabase();
    for (int i = 0; i < applications.GetSize(); ++i) {
        // An application name must be registered in a drawing before xdata may use it. This call
        // serves the current drawing, the next line an object that lives in another one.
        sds_regapp(applications[i]);
        if (db && object->database() != db) object->database()->newRegApp(KpGlb::TransToOdStr(applications[i]));
        // Group 1001 carries the application name and 1000 the string, so each application gets a
        // chain of two buffers.
        OdResBufPtr x = OdResBuf::newRb(1001, KpGlb::TransToOdStr(applications[i]));
        x->setNext(OdResBuf::newRb(1000, KpGlb::TransToOdStr(values[i])));
        // setXData replaces the data of the application named in the chain and leaves that of
        // others on the object alone.
        object->setXData(x.get());
    }
    return 0;
}

// Appends to out without clearing it. An empty filter takes every entity, without opening it.
int CollectBlockEntities(OdDbObjectId blockId, OdDbObjectIdArray& out, CString dxfFilter) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
    if (record.isNull()) return 5;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
        if (dxfFilter.IsEmpty()) {
            out.push_back(it->objectId());
            continue;
        }
        OdDbEntityPtr e = it->entity();
        if (e.isNull()) continue;
        // The entity's DXF name is looked for inside the filter text: "LINE,CIRCLE" lets a LINE
        // and a CIRCLE through but not a TEXT.
        if (dxfFilter.Find(KpGlb::TransToCStr(e->isA()->dxfName())) >= 0) out.push_back(it->objectId());
    }
    return 0;
}

// Here 0 means found. out is reset first, so it is null after any failure, and a null db stands
// for the current drawing.
int GetRecordId(OdRxClass* recordClass, CString name, OdDbObjectId& out, OdDbDatabase* db) {
    out = OdDbObjectId();
    OdDbSymbolTablePtr table = tableOf(recordClass, orCurrent(db));
    if (table.isNull()) return 5;
    out = table->getAt(KpGlb::TransToOdStr(name));
    return out.isNull() ? 5 : 0;
}

// A null id gives 14 and a placeholder text in name; an object that is no table record gives 5 and
// leaves name unchanged.
int GetRecordName(OdDbObjectId id, CString& name) {
    if (id.isNull()) {
        name = "OdDbObjectId::kNull";
        return 14;
    }
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject());
    if (record.isNull()) return 5;
    name = KpGlb::TransToCStr(record->getName());
    return 0;
}

CString GetBlockComments(OdDbObjectId blockId) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(blockId.openObject());
    return record.isNull() ? CString() : KpGlb::TransToCStr(record->comments());
}

// Appends to out and, unlike GetRecordId, does not turn to the current drawing when db is null:
// that gives 5.
int CollectRecordIds(OdRxClass* recordClass, OdDbObjectIdArray& out, OdDbDatabase* db) {
    OdDbSymbolTablePtr table = tableOf(recordClass, db);
    if (table.isNull()) return 5;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) out.push_back(it->getRecordId());
    return 0;
}

// Looks up the name in CLAYER, which belongs to the current drawing; the id is null when there is
// no drawing or the name cannot be read.
OdDbObjectId GetCurrentLayerId() {
    CString name;
    OdDbDatabase* db = odreGetDatabase();
    if (!db || !GetSysVarText("CLAYER", name)) return OdDbObjectId();
    OdDbObjectId layer;
    GetRecordId(OdDbLayerTableRecord::desc(), name, layer, db);
    return layer;
}

int SelectionToIds(const sds_name set, OdDbObjectIdArray& out) {
    long length = 0;
    if (sds_sslength(set, &length) != RTNORM) return 0;
    for (long i = 0; i < length; ++i) {
        sds_name e;
        OdDbObjectId id;
        // Members without an object id are left out, and the result is still 1; 0 is returned only
        // when the set's length cannot be read.
        if (sds_ssname(set, i, e) == RTNORM && odreGetObjectId(id, e) == RTNORM) out.push_back(id);
    }
    return 1;
}

int GetSysVarText(CString name, CString& out) {
    sds_resbuf value;
    if (sds_getvar(name, &value) != RTNORM) return 0;
    // The string was allocated for the caller, so it is copied and then freed. A variable of
    // another type leaves out unchanged although the result is 1.
    if (value.restype == RTSTR && value.resval.rstring) {
        out = value.resval.rstring;
        free(value.resval.rstring);
    }
    return 1;
}

SysVarOverride::SysVarOverride(CString name, short value) : m_name(name) {
    // Must read the old value before the new one is set; the flag keeps the destructor from
    // writing back a buffer that was never filled.
    m_haveSaved = sds_getvar(name, &m_saved) == RTNORM;
    sds_resbuf* v = sds_buildlist(RTSHORT, value, RTNONE);
    sds_setvar(name, v);
    sds_relrb(v);
}

SysVarOverride::~SysVarOverride() {
    if (!m_haveSaved) return;
    // sds_setvar is to see a single buffer, so the link to any next one is cut.
    m_saved.rbnext = nullptr;
    sds_setvar(m_name, &m_saved);
    // A saved string belongs to this object and may be freed only after it has been written back.
    if (m_saved.restype == RTSTR) free(m_saved.resval.rstring);
}

OdResult WriteDwgFile(OdDbDatabase* db, CString path) {
    if (!db) return eNullObjectPointer;
    try {
        // A database may still load objects from the file it was read from. closeInput finishes
        // with that file first, as path can name the same one.
        db->closeInput();
        // The platform's file writer fills a private file beside the
        // target and renames it over the target once it is complete.
        db->writeFile(KpGlb::TransToOdStr(path), OdDb::kDwg, OdDb::vAC14, false, 16);
        return eOk;
    } catch (const OdError& e) {
        // An exception that carries eOk is turned into an error code, so that a failed write is
        // not reported as success.
        return e.code() == eOk ? eInvalidInput : e.code();
    }
}

// The other host's drawing calls over the drawing library: opens that the
// caller closes, the working drawing, tables, XData in the host's list
// form, and drawings read without a document.
#include "AcDbFacade.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDimStyleTable.h"
#include "DbEntity.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbSymbolTable.h"
#include "DbTextStyleTable.h"
#include "OdError.h"
#include "odre.h"

#include <unordered_map>

namespace {

// The opens by pointer of each object: one reference each, held for the
// raw pointer's holder. The drawing library counts references alone, so
// the count that close may give back is kept here, apart from those of
// smart pointers.
std::unordered_map<const AcDbObject*, int>& pointerOpens() {
    // The map is keyed by object address and shared by holdOpen, acdbClose and acdbPointerOpens.
    // An entry exists only while its count is at least 1, so a missing entry means that no open by
    // pointer is held.
    static std::unordered_map<const AcDbObject*, int> opens;
    return opens;
}

// An open that the caller holds until acdbClose.
template <class T>
T* holdOpen(OdDbObjectPtr opened) {
    // An open that yielded no object counts nothing, so there is nothing to close afterwards.
    if (opened.isNull()) return nullptr;
    AcDbObject* object = opened.get();
    // The smart pointer passed in drops its own reference when this function returns. The
    // reference added here outlives it and keeps the object open for the raw pointer's holder.
    // Reference and count must go up together, because acdbClose takes one of each: two opens of
    // one object make the count 2 and need two closes.
    object->addRef();
    ++pointerOpens()[object];
    return static_cast<T*>(object);
}

// Shared by the six table getters below. The table pointer is nulled first, so it is null after
// every failure, and acdbOpenObject checks that the id really opens a table of class T.
template <class T>
Acad::ErrorStatus openTable(AcDbDatabase* db, OdDbObjectId tableId, T*& table, AcDb::OpenMode mode) {
    table = nullptr;
    if (!db) return Acad::eNoDatabase;
    return acdbOpenObject(table, tableId, mode);
}

// One group of the host's list form in the library's form.
OdResBufPtr libraryGroup(const resbuf* rb) {
    int type = rb->restype;
    // The group code alone decides which member of the resval union is read, so a list whose code
    // does not match the member that was filled would be misread here.
    switch (OdResBuf::dataType(type)) {
    case OdResBuf::kString: return OdResBuf::newRb(type, OdString(rb->resval.rstring ? rb->resval.rstring : ""));
    case OdResBuf::kHandle: {
        OdResBufPtr out = OdResBuf::newRb(type);
        // A missing handle string is read as "0", the null handle, just as a missing text above
        // becomes an empty string.
        out->setHandle(OdDbHandle(rb->resval.rstring ? rb->resval.rstring : "0"));
        return out;
    }
    case OdResBuf::kDouble: return OdResBuf::newRb(type, rb->resval.rreal);
    case OdResBuf::kPoint2d:
        return OdResBuf::newRb(type, OdGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]));
    case OdResBuf::kPoint3d:
        return OdResBuf::newRb(type, OdGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
    case OdResBuf::kInt8:
    case OdResBuf::kInt16:
    case OdResBuf::kBool: return OdResBuf::newRb(type, (OdInt16)rb->resval.rint);
    case OdResBuf::kInt32:
    case OdResBuf::kInt64: return OdResBuf::newRb(type, (OdInt32)rb->resval.rlong);
    case OdResBuf::kBinary: {
        OdResBufPtr out = OdResBuf::newRb(type);
        OdBinaryData data;
        // The bytes are copied one by one into the library's own array, so the group does not
        // depend on the caller's buffer afterwards. A clen of 0 gives an empty chunk.
        for (int i = 0; i < rb->resval.rbinary.clen; ++i) data.append((OdUInt8)rb->resval.rbinary.buf[i]);
        out->setBinaryChunk(data);
        return out;
    }
    case OdResBuf::kNone: break;
    }
    // Types without a case above, and kNone, keep their group code but carry no value.
    return OdResBuf::newRb(type);
}

}  // namespace

// --- Opening and closing

Acad::ErrorStatus acdbClose(AcDbObject* object) {
    // The tests run from the general to the particular: null, then an object of no database, then
    // one with no counted open. None of these failures changes a count or a reference.
    if (!object) return Acad::eNullObjectPointer;
    if (!object->isDBRO()) return Acad::eNotInDatabase;
    auto at = pointerOpens().find(object);
    if (at == pointerOpens().end()) return Acad::eNotApplicable;
    // The count goes down before the release, since the object may not outlive its last reference.
    // Removing the entry at zero also keeps a later object at the same address from inheriting it.
    // After two opens the first close takes 2 to 1, the second takes 1 to 0 and erases the entry,
    // and a third gets eNotApplicable without releasing anything.
    if (--at->second == 0) pointerOpens().erase(at);
    object->release();
    return Acad::eOk;
}

// Looks up with find, because operator[] would leave a zero entry behind and acdbClose would then
// take the object for one held open.
int acdbPointerOpens(const AcDbObject* object) {
    auto at = pointerOpens().find(object);
    return at == pointerOpens().end() ? 0 : at->second;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    object = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    // An id that is not null but names nothing usable gets another status than a null id, so
    // callers can tell the two apart.
    if (!id.isValid()) return Acad::eNullObjectPointer;
    OdDbObjectPtr opened;
    OdResult r = id.openObject(opened, mode, openErased);
    // The bare eOk is the library's OdResult value, not Acad::eOk. An erased object that was not
    // asked for also leaves here, through the translated result.
    if (r != eOk) return acadStatus(r);
    if (opened.isNull()) return Acad::eNullObjectPointer;
    object = holdOpen<AcDbObject>(opened);
    return Acad::eOk;
}

Acad::ErrorStatus acdbUpgradeOpen(AcDbObject* object) {
    if (!object) return Acad::eNullObjectPointer;
    // The mode is tested only for objects of a database; others go straight to the library. An
    // upgrade adds no open by pointer, so the one acdbClose that the open needed is still enough.
    if (object->isDBRO() && object->openMode() == AcDb::kForWrite) return Acad::eWasOpenForWrite;
    return acadStatus(object->upgradeOpen());
}

// --- The working drawing

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const { return working_ ? working_ : odreGetDatabase(); }

// Only the pointer is kept, without a reference. Set null or another drawing before the database
// set here is deleted, because acdbDeleteDatabase does not reset it.
void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* database) { working_ = database; }

Acad::ErrorStatus AcDbHostApplicationServices::findFile(char* fullPath, int length, const char* fileName,
                                                      AcDbDatabase* database) {
    if (!fullPath || length <= 0 || !fileName || !*fileName) return Acad::eInvalidInput;
    OdString found = odDbDefaultAppServices()->findFile(OdString(fileName), database ? database : workingDatabase());
    std::string text = found.toNarrow();
    if (text.empty()) return Acad::eNotFound;
    // The terminating zero needs a place too: a path of 10 characters needs a length of at least
    // 11. A path that does not fit is refused rather than cut, and the buffer stays untouched on
    // every failure.
    if ((int)text.size() >= length) return Acad::eInvalidInput;
    std::copy(text.begin(), text.end(), fullPath);
    fullPath[text.size()] = 0;
    return Acad::eOk;
}

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}

// --- Symbol tables and block records

Acad::ErrorStatus acdbGetBlockTable(AcDbDatabase* db, AcDbBlockTable*& table, AcDb::OpenMode mode) {
    // The argument is evaluated before openTable can test db, so the null test is needed here as
    // well; the null id is never opened, since openTable returns eNoDatabase first. The other
    // getters do the same.
    return openTable(db, db ? db->getBlockTableId() : AcDbObjectId(), table, mode);
}
Acad::ErrorStatus acdbGetLayerTable(AcDbDatabase* db, AcDbLayerTable*& table, AcDb::OpenMode mode) {
    return openTable(db, db ? db->getLayerTableId() : AcDbObjectId(), table, mode);
}
Acad::ErrorStatus acdbGetLinetypeTable(AcDbDatabase* db, AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
    return openTable(db, db ? db->getLinetypeTableId() : AcDbObjectId(), table, mode);
}
Acad::ErrorStatus acdbGetTextStyleTable(AcDbDatabase* db, AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
    return openTable(db, db ? db->getTextStyleTableId() : AcDbObjectId(), table, mode);
}
Acad::ErrorStatus acdbGetDimStyleTable(AcDbDatabase* db, AcDbDimStyleTable*& table, AcDb::OpenMode mode) {
    return openTable(db, db ? db->getDimStyleTableId() : AcDbObjectId(), table, mode);
}
Acad::ErrorStatus acdbGetRegAppTable(AcDbDatabase* db, AcDbRegAppTable*& table, AcDb::OpenMode mode) {
    return openTable(db, db ? db->getRegAppTableId() : AcDbObjectId(), table, mode);
}

bool acdbTableHas(const AcDbSymbolTable* table, const char* name) {
    return table && name && *name && table->has(OdString(name));
}

Acad::ErrorStatus acdbTableGetAt(const AcDbSymbolTable* table, const char* name, AcDbObjectId& id,
                                 bool getErasedRecord) {
    id = AcDbObjectId();
    if (!table) return Acad::eNullObjectPointer;
    // An empty or null name counts as a record that does not exist, not as invalid input, and id
    // is already null by then.
    if (!name || !*name) return Acad::eKeyNotFound;
    id = table->getAt(OdString(name), getErasedRecord);
    return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

// Every check comes before the table is touched, so a refused record is unchanged and still the
// caller's. The class test stops, for example, a layer record from going into the block table.
Acad::ErrorStatus acdbTableAdd(AcDbSymbolTable* table, AcDbSymbolTableRecord* record, AcDbObjectId* id) {
    if (id) *id = AcDbObjectId();
    if (!table || !record) return Acad::eNullObjectPointer;
    if (!table->isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (record->isDBRO()) return Acad::eAlreadyInDb;
    if (!record->isKindOf(table->recordClass())) return Acad::eWrongObjectType;
    if (record->getName().isEmpty()) return Acad::eInvalidInput;
    if (table->has(record->getName())) return Acad::eDuplicateRecordName;
    OdDbObjectId added;
    // The library reports some failures by throwing OdError. They become a status here, since
    // callers of this interface test results and do not expect exceptions.
    try {
        added = table->add(record);
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    if (added.isNull()) return Acad::eOperationFailed;
    // The returned pointer is not needed, as the caller already has the record. The call is made
    // for its count and reference, without which acdbClose would answer eNotApplicable.
    holdOpen<AcDbObject>(added.openObject(AcDb::kForWrite));
    if (id) *id = added;
    return Acad::eOk;
}

Acad::ErrorStatus acdbSetName(AcDbSymbolTableRecord* record, const char* name) {
    if (!record) return Acad::eNullObjectPointer;
    if (!name) return Acad::eInvalidInput;
    try {
        // Failure can come back as a result or as an exception; both end as an Acad status.
        return acadStatus(record->setName(OdString(name)));
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
}

std::string acdbGetName(const AcDbSymbolTableRecord* record) { return record ? record->getName().toNarrow() : ""; }

Acad::ErrorStatus acdbAppendAcDbEntity(AcDbBlockTableRecord* record, AcDbObjectId& id, AcDbEntity* entity) {
    id = AcDbObjectId();
    if (!record || !entity) return Acad::eNullObjectPointer;
    if (entity->isDBRO()) return Acad::eAlreadyInDb;
    if (!record->isWriteEnabled()) return Acad::eNotOpenForWrite;
    try {
        id = record->appendOdDbEntity(entity);
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    if (id.isNull()) return Acad::eNotInDatabase;
    // Counts the open that the caller gives back with acdbClose, as acdbTableAdd does for a
    // record.
    holdOpen<AcDbObject>(id.openObject(AcDb::kForWrite));
    return Acad::eOk;
}

// --- XData and applications

resbuf* acdbXData(const AcDbObject* object, const char* app) {
    if (!object) return nullptr;
    OdResBufPtr list = object->xData(app ? OdString(app) : OdString::kEmpty);
    if (list.isNull()) return nullptr;
    // Starts as null, so a conversion that sets nothing still gives the caller a defined result.
    resbuf* out = nullptr;
    odreOdResBuf2Sds(list.get(), &out);
    return out;
}

Acad::ErrorStatus acdbSetXData(AcDbObject* object, const resbuf* xdata) {
    if (!object) return Acad::eNullObjectPointer;
    if (!object->isWriteEnabled()) return Acad::eNotOpenForWrite;
    // The whole list is converted before the object is touched. The head stays on the first group
    // while the tail moves on: for groups A, B, C, A is linked to B, then B to C, and A is passed
    // on. The caller's list is only read and stays the caller's to free.
    OdResBufPtr head, tail;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        OdResBufPtr group = libraryGroup(rb);
        if (head.isNull()) head = group;
        else tail->setNext(group.get());
        tail = group;
    }
    // A null list has no groups and is refused, so it cannot serve to clear XData.
    if (head.isNull()) return Acad::eInvalidInput;
    try {
        object->setXData(head.get());
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    return Acad::eOk;
}

Acad::ErrorStatus acdbRegApp(const char* app) {
    if (!app || !*app) return Acad::eInvalidInput;
    // The name goes into the working drawing, which need not be the drawing of the object that
    // will carry the XData. For a drawing without a document, call setWorkingDatabase first.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return Acad::eNoWorkingDatabase;
    db->newRegApp(OdString(app));
    return Acad::eOk;
}

Acad::ErrorStatus acdbLoadLineTypeFile(const char* linetypeName, const char* fileName, AcDbDatabase* db) {
    if (!db) return Acad::eNoDatabase;
    if (!linetypeName || !*linetypeName || !fileName) return Acad::eInvalidInput;
    try {
        return acadStatus(db->loadLineTypeFile(OdString(linetypeName), OdString(fileName)));
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
}

// --- Drawings without a document

AcDbDatabase* acdbNewDatabase(bool buildDefaultDrawing, bool) {
    // Detaching hands the smart pointer's reference to the caller, who gives it back with
    // acdbDeleteDatabase.
    return odDbDefaultAppServices()->createDatabase(buildDefaultDrawing).detach();
}

void acdbDeleteDatabase(AcDbDatabase* db) {
    // Drops one reference rather than deleting outright. Close the objects opened from the
    // database first, since their entries in pointerOpens are not removed here.
    if (db) db->release();
}

Acad::ErrorStatus acdbReadDwgFile(AcDbDatabase* db, const char* fileName, int shareMode, bool) {
    if (!db) return Acad::eNoDatabase;
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    try {
        db->readFile(OdString(fileName), false, (Oda::FileShareMode)shareMode);
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    return Acad::eOk;
}

Acad::ErrorStatus acdbSaveAs(AcDbDatabase* db, const char* fileName) {
    if (!db) return Acad::eNoDatabase;
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    try {
        db->writeFile(OdString(fileName));
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    return Acad::eOk;
}

// A null database and a drawing never saved both give "", so the result does not tell them apart.
std::string acdbGetFilename(const AcDbDatabase* db) { return db ? db->getFilename().toNarrow() : ""; }

// --- Entities

Acad::ErrorStatus acdbIntersectWith(const AcDbEntity* entity, const AcDbEntity* other, AcDb::Intersect mode,
                                    AcGePoint3dArray& points) {
    // The points array is not emptied here, so a caller that reuses one should clear it first or
    // count from its old length.
    if (!entity || !other) return Acad::eNullObjectPointer;
    try {
        return acadStatus(entity->intersectWith(other, mode, points));
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
}

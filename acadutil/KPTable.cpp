// KPTable: the symbol tables of the working drawing, through the other
// host's tables; only the linetype loading takes the document lock.
#include "KPTable.h"

#include "AcApDocManager.h"
#include "AcEdCommandLine.h"
#include "DbDimStyleTable.h"
#include "DbDimStyleTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTable.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "acadutil_documents.h"

KPTable::~KPTable() = default;

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Steps 3 of the linetype loading: load under the write lock, look again.
Acad::ErrorStatus loadAndFind(AcDbObjectId& id, const CString& linetype, const CString& file) {
    acadutil::CurrentDocumentLock lock;
    Acad::ErrorStatus es = acdbLoadLineTypeFile(linetype, file, workingDb());
    if (es == Acad::eOk) es = KPTable::GetLinetypeIdFromString(id, linetype);
    return es;
}

// Adds a new record to a table opened for write; a record that cannot be
// added is deleted. The record is closed, the table left to the caller.
Acad::ErrorStatus addRecord(AcDbSymbolTable* table, AcDbSymbolTableRecord* record, AcDbObjectId* id) {
    Acad::ErrorStatus es = acdbTableAdd(table, record, id);
    if (es == Acad::eOk) acdbClose(record);
    else delete record;
    return es;
}

}  // namespace

Acad::ErrorStatus KPTable::GetLinetypeIdFromString(AcDbObjectId& id, CString linetype) {
    id = AcDbObjectId();
    if (linetype.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetLinetypeTable(db, table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = acdbTableGetAt(table, linetype, id, true);
    acdbClose(table);
    return es;
}

Acad::ErrorStatus KPTable::LoadLineType(CString linetype, CString linetypeFile) {
    if (linetype.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId id;
    if (GetLinetypeIdFromString(id, linetype) == Acad::eOk) return Acad::eOk;
    return loadAndFind(id, linetype, linetypeFile);
}

namespace {

// The common steps of the creators: an empty name is 3, no working drawing
// 124; the table opens for write; an existing record answers 0 (and its
// id, erased records included, where one is asked for) and is left as it
// is; otherwise the record that makeRecord gives is named and added.
template <class Table, class MakeRecord>
Acad::ErrorStatus findOrAdd(const CString& name, AcDbObjectId* id, MakeRecord makeRecord,
                            Acad::ErrorStatus (*openTable)(AcDbDatabase*, Table*&, AcDb::OpenMode)) {
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    Table* table = nullptr;
    Acad::ErrorStatus es = openTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (acdbTableHas(table, name)) {
        es = id ? acdbTableGetAt(table, name, *id, true) : Acad::eOk;
        acdbClose(table);
        return es;
    }
    AcDbSymbolTableRecord* record = makeRecord();
    acdbSetName(record, name);
    es = addRecord(table, record, id);
    acdbClose(table);
    return es;
}

}  // namespace

Acad::ErrorStatus KPTable::CreateLayer(CString name, unsigned short colorIndex) {
    return findOrAdd(name, nullptr, [&] {
        auto* record = new AcDbLayerTableRecord;
        record->setColorIndex(colorIndex);
        return record;
    }, acdbGetLayerTable);
}

Acad::ErrorStatus KPTable::CreateLayer(CString name, unsigned short colorIndex, CString linetype,
                                       CString linetypeFile, AcDb::LineWeight weight) {
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId linetypeId;
    if (GetLinetypeIdFromString(linetypeId, linetype) != Acad::eOk) {
        Acad::ErrorStatus es = loadAndFind(linetypeId, linetype, linetypeFile);
        if (es != Acad::eOk) return es;
    }
    if (linetypeId.isNull()) {
        acutPrintf("\n设置层线型出错.\n");
        return Acad::eOk;
    }
    return findOrAdd(name, nullptr, [&] {
        auto* record = new AcDbLayerTableRecord;
        record->setColorIndex(colorIndex);
        record->setLinetypeObjectId(linetypeId);
        record->setLineWeight(weight);
        return record;
    }, acdbGetLayerTable);
}

Acad::ErrorStatus KPTable::CreateDimStyle(AcDbObjectId& id, CString name) {
    id = AcDbObjectId();
    return findOrAdd(name, &id, [] { return new AcDbDimStyleTableRecord; }, acdbGetDimStyleTable);
}

Acad::ErrorStatus KPTable::CreateTextStyle(AcDbObjectId& id, CString name) {
    return findOrAdd(name, &id, [] {
        auto* record = new AcDbTextStyleTableRecord;
        record->setFileName(OdString("txt.shx"));
        record->setBigFontFileName(OdString("hzdx.shx"));
        return record;
    }, acdbGetTextStyleTable);
}

Acad::ErrorStatus KPTable::GetTextStyleId(AcDbObjectId& id, CString name) {
    id = AcDbObjectId();
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetTextStyleTable(db, table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = acdbTableHas(table, name) ? acdbTableGetAt(table, name, id, false) : Acad::eKeyNotFound;
    acdbClose(table);
    return es;
}

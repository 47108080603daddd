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

KPTable::~KPTable() = default;

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Steps 3 of the linetype loading: load under the write lock, look again.
Acad::ErrorStatus loadAndFind(AcDbObjectId& id, const CString& linetype, const CString& file) {
    AcApDocument* document = acDocManager->curDocument();
    Acad::ErrorStatus locked = acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, true);
    Acad::ErrorStatus es = acdbLoadLineTypeFile(linetype, file, workingDb());
    if (es == Acad::eOk) es = KPTable::GetLinetypeIdFromString(id, linetype);
    if (locked == Acad::eOk) acDocManager->unlockDocument(document);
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

Acad::ErrorStatus KPTable::CreateLayer(CString name, unsigned short colorIndex) {
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetLayerTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (acdbTableHas(table, name)) {
        acdbClose(table);
        return Acad::eOk;
    }
    auto* record = new AcDbLayerTableRecord;
    acdbSetName(record, name);
    record->setColorIndex(colorIndex);
    es = addRecord(table, record, nullptr);
    acdbClose(table);
    return es;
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
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetLayerTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (acdbTableHas(table, name)) {
        acdbClose(table);
        return Acad::eOk;
    }
    auto* record = new AcDbLayerTableRecord;
    acdbSetName(record, name);
    record->setColorIndex(colorIndex);
    record->setLinetypeObjectId(linetypeId);
    record->setLineWeight(weight);
    es = addRecord(table, record, nullptr);
    acdbClose(table);
    return es;
}

Acad::ErrorStatus KPTable::CreateDimStyle(AcDbObjectId& id, CString name) {
    id = AcDbObjectId();
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbDimStyleTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetDimStyleTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (acdbTableHas(table, name)) {
        es = acdbTableGetAt(table, name, id, true);
        acdbClose(table);
        return es;
    }
    auto* record = new AcDbDimStyleTableRecord;
    acdbSetName(record, name);
    es = addRecord(table, record, &id);
    acdbClose(table);
    return es;
}

Acad::ErrorStatus KPTable::CreateTextStyle(AcDbObjectId& id, CString name) {
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetTextStyleTable(db, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (acdbTableHas(table, name)) {
        es = acdbTableGetAt(table, name, id, true);
        acdbClose(table);
        return es;
    }
    auto* record = new AcDbTextStyleTableRecord;
    acdbSetName(record, name);
    record->setFileName(OdString("txt.shx"));
    record->setBigFontFileName(OdString("hzdx.shx"));
    es = addRecord(table, record, &id);
    acdbClose(table);
    return es;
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

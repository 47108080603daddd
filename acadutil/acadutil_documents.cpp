// Document locks and side databases of the library.
#include "acadutil_documents.h"

namespace acadutil {

// Ties locks and side databases to the life of an object and finds layer and linetype ids by name.
// The lock object keeps its document only after its own lock succeeded, so its destructor releases
// nothing taken by others. Under kWhenUnlocked a null or already locked document leaves the status
// eOk.
DocumentLock::DocumentLock(AcApDocument* document, Policy policy) : document_(nullptr) {
    if (policy == kWhenUnlocked && (!document || document->lockMode() != AcAp::kNotLocked)) return;
    status_ = acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, true);
    if (status_ == Acad::eOk) document_ = document;
}

DocumentLock::~DocumentLock() {
    if (document_) acDocManager->unlockDocument(document_);
}

SideDatabase::SideDatabase() : db_(acdbNewDatabase(false, true)) {}

SideDatabase::~SideDatabase() { acdbDeleteDatabase(db_); }

Acad::ErrorStatus SideDatabase::read(const CString& file, int shareMode) {
    return acdbReadDwgFile(db_, file, shareMode, false);
}

namespace {

template <class Table>
AcDbObjectId recordOf(Acad::ErrorStatus (*getTable)(AcDbDatabase*, Table*&, AcDb::OpenMode), const CString& name) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    Table* table = nullptr;
    AcDbObjectId id;
    // No working drawing, an empty name or a table that does not open gives the null id; past this
    // line the table is open and has to be closed.
    if (!db || name.IsEmpty() || getTable(db, table, AcDb::kForRead) != Acad::eOk) return id;
    acdbTableGetAt(table, name, id);
    acdbClose(table);
    return id;
}

}  // namespace

AcDbObjectId workingLayerId(const CString& name) { return recordOf(acdbGetLayerTable, name); }
AcDbObjectId workingLinetypeId(const CString& name) { return recordOf(acdbGetLinetypeTable, name); }

}  // namespace acadutil

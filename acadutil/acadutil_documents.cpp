// Document locks and side databases of the library.
#include "acadutil_documents.h"

namespace acadutil {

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

}  // namespace acadutil

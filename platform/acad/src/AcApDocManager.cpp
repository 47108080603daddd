// The document manager of the other host over the host's one document: the
// lock bookkeeping lives here, the drawing and its file in the host.
#include "AcApDocManager.h"

#include <memory>

#include "odre.h"

namespace {

struct LockState {
    std::vector<vaelmor::acad::LockEvent> events;  // since the last clearLockEvents
    bool refuse = false;                           // every lock fails
};

LockState& lockState() {
    static LockState state;
    return state;
}

// The document of the host's current drawing. The host keeps one document
// object for whatever drawing is open, so a drawing of its own (another
// database) starts with no locks.
AcApDocument* hostDocument() {
    static AcApDocument document;
    OdApDocManager* manager = odreGetDocManager();
    OdApDocument* current = manager ? manager->curDocument() : nullptr;
    if (!current || !current->database()) return nullptr;
    return &document;
}

}  // namespace

const char* AcApDocument::fileName() const {
    OdApDocManager* manager = odreGetDocManager();
    OdApDocument* current = manager ? manager->curDocument() : nullptr;
    return current && current->database() == database_ ? current->fileName() : fileName_.c_str();
}

AcDbDatabase* AcApDocument::database() const { return database_; }

AcAp::DocLockMode AcApDocument::lockMode(bool) const {
    if (locks_.empty()) return AcAp::kNotLocked;
    AcAp::DocLockMode strongest = AcAp::kNone;
    for (AcAp::DocLockMode mode : locks_)
        if (mode != AcAp::kRead || strongest == AcAp::kNone) strongest = mode;
    return strongest;
}

AcApDocument* AcApDocManager::curDocument() const {
    AcApDocument* document = hostDocument();
    if (!document) return nullptr;
    OdApDocument* current = odreGetDocManager()->curDocument();
    if (document->database_ != current->database()) {
        document->database_ = current->database();
        document->locks_.clear();
    }
    document->fileName_ = current->fileName();
    return document;
}

int AcApDocManager::documentCount() const { return curDocument() ? 1 : 0; }

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const {
    auto* iterator = new AcApDocumentIterator;
    if (AcApDocument* document = curDocument()) iterator->documents_.push_back(document);
    return iterator;
}

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* document, AcAp::DocLockMode mode, const char*,
                                               const char*, bool) {
    if (!document) return Acad::eNoDocument;
    if (lockState().refuse) return Acad::eLockViolation;
    document->locks_.push_back(mode);
    lockState().events.push_back({true, mode});
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* document) {
    if (!document) return Acad::eNoDocument;
    if (document->locks_.empty()) return Acad::eNotApplicable;
    document->locks_.pop_back();
    lockState().events.push_back({false, AcAp::kNone});
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* document, const char* text, bool, bool, bool) {
    if (!document) return Acad::eNoDocument;
    if (!text) return Acad::eInvalidInput;
    return sds_sendmessage(text) == RTNORM ? Acad::eOk : Acad::eOperationFailed;
}

AcApDocManager* acDocManagerPtr() {
    static AcApDocManager manager;
    return &manager;
}

namespace vaelmor::acad {

const std::vector<LockEvent>& lockEvents() { return lockState().events; }
void clearLockEvents() { lockState().events.clear(); }
void refuseLocks(bool refuse) { lockState().refuse = refuse; }

}  // namespace vaelmor::acad

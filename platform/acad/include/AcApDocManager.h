// The other host's document manager over the host's documents: the current
// document, the open documents, the document locks and the string sent to
// a document's command line. The host has one drawing open at a time; a
// drawing read into a database of its own has no document.
//
// Locks nest: each lockDocument that succeeds is ended by one
// unlockDocument, and a document is locked while any lock is held. Locks
// of the current drawing end when the host opens another.
#pragma once

#include <string>
#include <vector>

#include "AcDbFacade.h"

namespace AcAp {
enum DocLockMode {
    kNone = 0,
    kAutoWrite = 1,
    kNotLocked = 2,
    kWrite = 4,
    kProtectedAutoWrite = 8,
    kRead = 32,
    kXWrite = 64,
};
}  // namespace AcAp

class AcApDocument {
public:
    // The Windows path of the drawing's file (GBK); "" for a new drawing.
    const char* fileName() const;
    AcDbDatabase* database() const;
    // The strongest lock held on the document; kNotLocked when none.
    AcAp::DocLockMode lockMode(bool includeMyLocks = true) const;
    AcAp::DocLockMode myLockMode() const { return lockMode(true); }

private:
    friend class AcApDocManager;
    AcDbDatabase* database_ = nullptr;       // the host document's drawing
    std::string fileName_;                   // its file name when looked at last
    std::vector<AcAp::DocLockMode> locks_;   // the locks held, innermost last
};

class AcApDocumentIterator {
public:
    bool done() const { return at_ >= documents_.size(); }
    void step() { ++at_; }
    AcApDocument* document() const { return done() ? nullptr : documents_[at_]; }

private:
    friend class AcApDocManager;
    std::vector<AcApDocument*> documents_;  // the open documents when the iterator was made
    size_t at_ = 0;
};

class AcApDocManager {
public:
    // The document that holds the command context; null when no drawing is open.
    AcApDocument* curDocument() const;
    AcApDocument* mdiActiveDocument() const { return curDocument(); }
    int documentCount() const;
    // A new iterator over the open documents; the caller deletes it.
    AcApDocumentIterator* newAcApDocumentIterator() const;

    // eNoDocument for a null document, eLockViolation when the lock cannot
    // be had.
    Acad::ErrorStatus lockDocument(AcApDocument* document, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const char* globalCommandName = nullptr, const char* localCommandName = nullptr,
                                   bool prompt = true);
    // eNotApplicable when the document holds no lock.
    Acad::ErrorStatus unlockDocument(AcApDocument* document);

    // The text goes to the document's command line as if typed, after the
    // command that runs; any length. The flags are the host's choice here:
    // one document, always active, and typed text always echoes.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* document, const char* text, bool activate = true,
                                          bool wrapUpInactiveDoc = false, bool echoString = true);
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

namespace vaelmor::acad {

// What tests watch and steer of the document locks.
struct LockEvent {
    bool lock;                  // true for a lock, false for an unlock
    AcAp::DocLockMode mode;     // the mode locked; kNone for an unlock
};
// The locks and unlocks since the last clearLockEvents.
const std::vector<LockEvent>& lockEvents();
void clearLockEvents();
// While true, every lockDocument fails with eLockViolation (a document
// that another application holds).
void refuseLocks(bool refuse);

}  // namespace vaelmor::acad

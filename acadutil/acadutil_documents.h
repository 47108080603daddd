// The document locks this library takes on the host's drawings, and the
// drawings it reads from a file for one operation. Library-internal.
//
// The host changes a document only under its lock. Some operations lock
// the active document always (and give its status when the lock fails);
// others lock it only when no one holds a lock yet - a running command
// usually does - and release only what they took.
#pragma once

#include <afx.h>

#include "AcApDocManager.h"
#include "AcDbFacade.h"

namespace acadutil {

// A write lock on a document for the life of the object.
class DocumentLock {
public:
    enum Policy {
        kAlways,          // lock, and report a lock that fails
        kWhenUnlocked,    // lock only a document that holds no lock
    };
    DocumentLock(AcApDocument* document, Policy policy);
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    // The lock's status: eOk when it is held or was not needed.
    Acad::ErrorStatus status() const { return status_; }

private:
    AcApDocument* document_;        // the document locked; null when nothing was locked
    Acad::ErrorStatus status_ = Acad::eOk;
};

// The write lock of the current document, taken always.
class CurrentDocumentLock : public DocumentLock {
public:
    CurrentDocumentLock() : DocumentLock(acDocManager->curDocument(), kAlways) {}
};

// A drawing read from its file into a database of its own, with no
// document; deleted with this object.
class SideDatabase {
public:
    SideDatabase();
    ~SideDatabase();
    SideDatabase(const SideDatabase&) = delete;
    SideDatabase& operator=(const SideDatabase&) = delete;

    // Reads the file; the host's sharing flag (0x40 others may read and
    // write, 0x20 read only, 0x10 nothing) as the operation asks.
    Acad::ErrorStatus read(const CString& file, int shareMode);
    AcDbDatabase* get() const { return db_; }

private:
    AcDbDatabase* db_;              // owned
};

// The ids of the working drawing's layer and linetype of a name, for an
// entity that belongs to no drawing yet; null when there is none.
AcDbObjectId workingLayerId(const CString& name);
AcDbObjectId workingLinetypeId(const CString& name);

}  // namespace acadutil

// KpIniFileBatch: the keys of one settings file written as one whole-file
// replacement. A record or a list is written key by key, and each
// KpIniFile::WriteKey alone rewrites the whole file; while a batch of the
// file is open, every KpIniFile call on it (keys, deleted keys, DeleteSeg,
// GetAllSeg) and every profile call reads and changes the batch's copy in
// memory, and Commit writes the file once: all of it or, when the write
// fails, nothing, the old file whole. A batch dropped without Commit writes
// nothing. A batch of a file opened while another is open joins it; the
// outermost one writes.
//
//     KpIniFileBatch batch(file);
//     ... KpIniFile::WriteKey(section, key, value, file) as ever ...
//     if (!batch.Commit()) say(batch.FailureReason());
#pragma once

#include <afx.h>

#include "baseutil_export.h"

class BASEUTIL_API KpIniFileBatch {
public:
    explicit KpIniFileBatch(CString file);
    ~KpIniFileBatch();
    KpIniFileBatch(const KpIniFileBatch&) = delete;
    KpIniFileBatch& operator=(const KpIniFileBatch&) = delete;

    // Writes what the batch changed, once; 1 when written (or nothing had
    // changed), 0 when the file could not be replaced or a joined batch
    // was abandoned. The batch is over either way.
    int Commit();
    // Ends the batch without writing anything.
    void Abandon();

    // Why the last Commit failed, in the system's words ("磁盘已满",
    // "文件只读或没有写入权限", ...), for the caller's message.
    CString FailureReason() const;

private:
    CString file_;
    void* update_ = nullptr;  // the platform's update of the file, while open
    unsigned long error_ = 0;  // the platform's error of a failed commit
};

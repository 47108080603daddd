// ZipExtractor: one of the suite's zip archives, unpacked into a folder
// through minizip. Entry names with "/" become folders below the
// destination, folder entries are passed over, and each file keeps the
// archive's modification time (the DOS date and time, taken as local).
//
// An archive is outside input, so no entry ever writes outside the folder
// it is unpacked into: a name that is absolute, carries a drive or any
// other ":", has an empty, "." or ".." part, is a symbolic link, or would
// pass through a link already in the folder, is refused and reported, and
// nothing is written for it. A file is unpacked into a private file
// beside its place and renamed over it only when it came out whole (the
// length and the check sum the archive gives), so that a failed or
// refused entry never leaves half a file, nor truncates the file it would
// have replaced.
#pragma once

#include <afx.h>

#include <vector>

// What the unpacking shows and asks while it goes: the progress window.
class UnpackProgress {
public:
    virtual ~UnpackProgress() = default;
    virtual void Step() = 0;
    virtual void SetStatusText(const CString& text) = 0;
    // Lets the window answer its messages (and the user cancel).
    virtual void ProcessPendingMessages() = 0;
    virtual bool Cancelled() const = 0;
};

// The information of one entry.
struct ZipEntryInfo {
    CString name;               // with "\" for "/", GBK (a UTF-8 name converted)
    unsigned long dosDate = 0;  // the DOS date (high word) and time (low word)
    bool folder = false;        // the name ends with "\"
    bool link = false;          // stored as a symbolic link
    unsigned long long size = 0;    // the length the archive gives
};

// An entry that was not written, and why (GBK, for a person).
struct RefusedEntry {
    CString name;
    CString reason;
};

class ZipExtractor {
public:
    ZipExtractor() = default;
    ~ZipExtractor();
    ZipExtractor(const ZipExtractor&) = delete;
    ZipExtractor& operator=(const ZipExtractor&) = delete;

    // 1 when minizip opens the archive (an archive open before is closed first).
    int Open(const CString& path);
    void Close();
    // The archive's number of entries; 0 when it cannot be read.
    int EntryCount();
    // Unpacks every entry into the folder (the archive's path without its
    // extension when the folder is empty), stepping the progress, if any,
    // once an entry; 1 when it walked the entries (until a cancel), 0 when
    // there is no archive, no entry, or the folder cannot be made.
    int ExtractAll(const CString& destination, UnpackProgress* progress);
    // Unpacks the current entry; 1 when it was written whole or is a folder.
    int ExtractCurrent(const CString& destination);

    // What the entries came to, since the archive was opened.
    const std::vector<CString>& Written() const { return m_written; }
    const std::vector<RefusedEntry>& Refused() const { return m_refused; }

    // The reason an entry name is refused, or "" for a safe one.
    static CString UnsafeNameReason(const ZipEntryInfo& entry);
    // Makes a folder and the folders above it; false when it cannot.
    static bool EnsureFolder(CString folder);

private:
    bool ReadInfo(ZipEntryInfo& info);
    bool CopyEntry(const ZipEntryInfo& info, const CString& output);
    void Refuse(const ZipEntryInfo& info, const CString& reason);

    void* m_archive = nullptr;      // the minizip handle
    CString m_defaultFolder;        // the archive's path without its extension
    std::vector<CString> m_written;
    std::vector<RefusedEntry> m_refused;
};

// The path of an entry's file below the destination: the destination, a
// "\" when it has none at its end, then the entry's name.
CString EntryOutputPath(const CString& destination, const CString& name);

// The modification time of an entry as the file keeps it: false for a
// DOS date and time that name no real moment.
bool DosTimeToTime(unsigned long dosDate, CTime& time);

// ZipExtractor: one of the suite's zip archives, unpacked into a folder
// through minizip. Entry names with "/" become folders below the
// destination, folder entries are passed over, and each file keeps the
// archive's modification time (the DOS date and time, taken as local).
//
// An archive is outside input, so no entry ever writes outside the folder
// it is unpacked into: a name that is absolute, carries a drive or any
// other ":", has an empty, "." or ".." part (as Windows reads a part,
// without its trailing dots and blanks), is a symbolic link, or would pass
// through a link already in the folder, is refused and reported, and
// nothing is written for it. So is an entry that would land on a file the
// unpacking wrote before (its name spelt in another case), one whose
// folder would have to be made where a file stands, and one where a
// folder stands. A file is unpacked into a private file beside its place
// and renamed over it only when it came out whole (the length and the
// check sum the archive gives), so that a failed or refused entry never
// leaves half a file, nor truncates the file it would have replaced.
//
// What an archive unpacks is known before anything is written: the sum of
// its entries' lengths (64-bit) beyond the space left on the disk of its
// folder, or beyond the limit of setup.ini, refuses the whole archive.
#pragma once

#include <afx.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SetupSettings.h"
#include "vaelmor/paths.h"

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
    unsigned long long compressedSize = 0;
    int method = 0;                 // 0 stored, 8 deflated
    bool zip64 = false;             // the sizes stand in the zip64 extra field
};

// An entry that was not written, and why (GBK, for a person).
struct RefusedEntry {
    CString name;
    CString reason;
};

// What one installation's unpacking keeps across its entries and
// archives: the names of the folders it writes into, each read once (a
// folder of thousands of files is not read again for every new one); the
// files it wrote, so that no later entry overwrites one of them; the most
// an archive may unpack; and the one wait for the disk at its end, every
// file having gone into its place whole through a private file and a
// rename.
class UnpackSession {
public:
    explicit UnpackSession(unsigned long long limit);
    ~UnpackSession();   // Finish
    UnpackSession(const UnpackSession&) = delete;
    UnpackSession& operator=(const UnpackSession&) = delete;

    unsigned long long Limit() const { return m_limit; }
    // Waits until every file written is on the disk; false when the disk
    // said it could not. Once; what is written afterwards needs another.
    bool Finish();

private:
    friend class ZipExtractor;
    vaelmor::FolderNames m_names;
    std::set<std::string> m_written;        // Linux paths of the files written
    std::set<std::string> m_folders;        // Linux paths known to be folders
    std::vector<std::string> m_flush;       // a folder of each destination written into
    unsigned long long m_limit;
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
    // The unpacking these entries belong to (an installation's, which
    // outlives the archive); without one, the extractor keeps its own, with
    // the default limit, and waits for the disk at the end of ExtractAll.
    void UseSession(UnpackSession* session);
    // Unpacks every entry into the folder (the archive's path without its
    // extension when the folder is empty), stepping the progress, if any,
    // once an entry; 1 when it walked the entries (until a cancel), 0 when
    // there is no archive, no entry, the folder cannot be made, or the
    // archive would unpack more than its folder's disk holds or the limit
    // allows (ArchiveRefusal says which; the progress still steps once an
    // entry, and nothing is written).
    int ExtractAll(const CString& destination, UnpackProgress* progress);
    // Unpacks the current entry; 1 when it was written whole or is a folder.
    int ExtractCurrent(const CString& destination);
    // Why the last ExtractAll unpacked none of the archive, or "".
    const CString& ArchiveRefusal() const { return m_archiveRefusal; }

    // What the entries came to, since the archive was opened.
    const std::vector<CString>& Written() const { return m_written; }
    const std::vector<RefusedEntry>& Refused() const { return m_refused; }

    // The reason an entry name is refused, or "" for a safe one.
    static CString UnsafeNameReason(const ZipEntryInfo& entry);
    // Makes a folder and the folders above it; false when it cannot.
    static bool EnsureFolder(CString folder);

private:
    bool ReadInfo(ZipEntryInfo& info);
    bool CopyEntry(const ZipEntryInfo& info, const std::string& output);
    void Refuse(const ZipEntryInfo& info, const CString& reason);
    UnpackSession& Session();
    // The destination as a Linux folder that exists, made when missing;
    // "" when it cannot be made.
    std::string DestinationFolder(const CString& destination);
    // The folders between the destination and the file, made where they
    // are missing; the reason when one cannot be.
    CString MakeEntryFolders(const std::string& folder, const std::string& output);
    // The sum of the entries' lengths beyond what the folder's disk or the
    // limit takes: the refusal, or "".
    CString SizeRefusal(const CString& folder);

    void* m_archive = nullptr;      // the minizip handle
    std::string m_archivePath;      // its Linux path, for the data of a zip64 entry
    CString m_defaultFolder;        // the archive's path without its extension
    std::vector<CString> m_written;
    std::vector<RefusedEntry> m_refused;
    CString m_archiveRefusal;
    std::vector<unsigned char> m_extra;     // the extra field of the entry read last
    std::unique_ptr<UnpackSession> m_ownSession;
    UnpackSession* m_session = nullptr;     // the installation's, or m_ownSession
};

// The path of an entry's file below the destination: the destination, a
// "\" when it has none at its end, then the entry's name.
CString EntryOutputPath(const CString& destination, const CString& name);

// The modification time of an entry as the file keeps it: false for a
// DOS date and time that name no real moment.
bool DosTimeToTime(unsigned long dosDate, CTime& time);

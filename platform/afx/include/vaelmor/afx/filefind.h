// CFileFind: the entries of a folder that match a pattern ("C:\Lib\*.dwg"),
// over the Win32 file search, so that names come back as the suite knows
// them (a stored ".dxf" is listed as ".dwg"). As on the original, FindFile
// looks up the first entry and each FindNextFile makes the next one
// current, returning FALSE when it made the last one current:
//
//     BOOL more = finder.FindFile(pattern);
//     while (more) { more = finder.FindNextFile(); use(finder.GetFilePath()); }
//
// Included through afx.h.
#pragma once

#include <windows.h>

#include "cstringt.h"
#include "vaelmor/afx/object.h"
#include "vaelmor/afx/time.h"

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override;

    // A null name searches "*.*" in the current folder.
    virtual BOOL FindFile(LPCSTR pstrName = nullptr, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;
    // The folder searched, with its final "\".
    virtual CString GetRoot() const { return m_strRoot; }

    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetLastAccessTime(CTime& refTime) const;
    BOOL GetCreationTime(CTime& refTime) const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;

    // "." and "..".
    virtual BOOL IsDots() const;
    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsCompressed() const { return FALSE; }

private:
    // The entry FindNextFile made current, and the one it will make current next.
    const WIN32_FIND_DATAA* found() const;

    HANDLE m_hContext = nullptr;
    WIN32_FIND_DATAA m_foundInfo{};
    WIN32_FIND_DATAA m_nextInfo{};
    bool m_bFound = false;    // m_foundInfo holds an entry
    bool m_bHasNext = false;  // m_nextInfo holds an entry
    CString m_strRoot;
};

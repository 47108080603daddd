// CFileFind over FindFirstFileA and FindNextFileA, one entry ahead, as the
// original works: the entry read ahead tells FindNextFile whether the one
// it makes current is the last.
#include "vaelmor/afx/filefind.h"

#include "vaelmor/afx/exception.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
    if (m_hContext && m_hContext != INVALID_HANDLE_VALUE) ::FindClose(m_hContext);
    m_hContext = nullptr;
    m_bFound = m_bHasNext = false;
    m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD) {
    Close();
    if (!pstrName || !*pstrName) pstrName = "*.*";
    m_hContext = ::FindFirstFileA(pstrName, &m_nextInfo);
    if (m_hContext == INVALID_HANDLE_VALUE) {
        m_hContext = nullptr;
        return FALSE;
    }
    m_bHasNext = true;
    // The root is the full folder of the pattern, up to its last separator
    // that starts a character.
    std::string full = vaelmor::fullWindowsPath(pstrName);
    size_t last = vaelmor::gbkFindLastOf(full, "\\/");
    m_strRoot = CString(full.c_str(), last == std::string::npos ? 0 : (int)last + 1);
    return TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (!m_hContext || !m_bHasNext) return FALSE;
    m_foundInfo = m_nextInfo;
    m_bFound = true;
    m_bHasNext = ::FindNextFileA(m_hContext, &m_nextInfo) != FALSE;
    return m_bHasNext;
}

const WIN32_FIND_DATAA* CFileFind::found() const {
    // Asking before the first FindNextFile is a caller's mistake; the
    // original read garbage, here it throws.
    if (!m_bFound) AfxThrowInvalidArgException();
    return &m_foundInfo;
}

ULONGLONG CFileFind::GetLength() const {
    const WIN32_FIND_DATAA* f = found();
    return (ULONGLONG)f->nFileSizeHigh << 32 | f->nFileSizeLow;
}

CString CFileFind::GetFileName() const { return found()->cFileName; }

CString CFileFind::GetFilePath() const { return m_strRoot + GetFileName(); }

CString CFileFind::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
    if (!pTimeStamp) return FALSE;
    *pTimeStamp = found()->ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const {
    if (!pTimeStamp) return FALSE;
    *pTimeStamp = found()->ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const {
    if (!pTimeStamp) return FALSE;
    *pTimeStamp = found()->ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
    refTime = CTime(found()->ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
    refTime = CTime(found()->ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
    refTime = CTime(found()->ftCreationTime);
    return TRUE;
}

BOOL CFileFind::IsDots() const {
    const char* name = found()->cFileName;
    return IsDirectory() && name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const { return (found()->dwFileAttributes & dwMask) != 0; }

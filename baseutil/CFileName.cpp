// A path taken apart; see CFileName.h.
#include "CFileName.h"

#include <shellapi.h>
#include <windows.h>

#include "char_walk.h"

CFileName::CFileName(CString path) : m_strPath(path), m_szDrive(), m_szDir(), m_szName(), m_szExt() {}

CFileName::~CFileName() = default;

// Only the stored path changes here; the four part buffers keep the previous split until a getter
// calls Split again.
void CFileName::SetFileName(CString path) { m_strPath = path; }

// Refills all four buffers from the current path: "C:\plans\a1.dwg" becomes "C:", "\plans\", "a1"
// and ".dwg".
void CFileName::Split() { _splitpath(m_strPath, m_szDrive, m_szDir, m_szName, m_szExt); }

CString CFileName::GetFileName() {
    Split();
    return CString(m_szName) + m_szExt;
}

CString CFileName::GetRoot() {
    Split();
    return CString(m_szDrive) + m_szDir;
}

CString CFileName::GetFileTitle() {
    Split();
    return m_szName;
}

CString CFileName::GetDescription() {
    SHFILEINFOA info{};
    // Without SHGFI_USEFILEATTRIBUTES the shell looks at the path itself, so a file that is not
    // there ends in the empty result.
    if (!SHGetFileInfoA(m_strPath, 0, &info, sizeof info, SHGFI_TYPENAME)) return "";
    return info.szTypeName;
}

bool CFileName::Exist() {
    if (m_strPath.IsEmpty()) return false;
    CString probe = m_strPath;
    // By whole characters: a last byte 0x5C may end a double-byte character.
    const int last = baseutil::lastCharStart(probe, probe.GetLength());
    // FindFirstFileA fails on a name that ends in a backslash, so "C:\plans\" is probed as
    // "C:\plans".
    if (last == probe.GetLength() - 1 && probe[last] == '\\') probe = probe.Left(last);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(probe, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

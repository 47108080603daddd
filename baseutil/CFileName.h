// CFileName: one path taken apart - its root (drive and folder), its file
// name, title and extension - by the C runtime's splitting rules, with the
// shell's name for its type and a test of whether it exists. The plug-in
// modules make one wherever they take a path apart.
#pragma once

#include <afx.h>
#include <crt.h>

#include "baseutil_export.h"

class BASEUTIL_API CFileName {
public:
    CFileName(CString path);
    virtual ~CFileName();

    void SetFileName(CString path);

    // Each getter splits the path again: "C:\plans\a1.dwg" gives the file
    // name "a1.dwg", the root "C:\plans\" and the title "a1".
    CString GetFileName();
    CString GetRoot();
    CString GetFileTitle();
    // The shell's type name ("DWG 文件"); empty for a path the shell does not know.
    CString GetDescription();
    // True when a file or folder of the path (one trailing "\" aside) exists.
    bool Exist();

private:
    void Split();

    CString m_strPath;              // the path as given
    char m_szDrive[_MAX_DRIVE];     // "C:" of the last split
    char m_szDir[_MAX_DIR];         // the folder of the last split, with its trailing separator
    char m_szName[_MAX_FNAME];      // the name without extension
    char m_szExt[_MAX_EXT];         // the extension with its dot
};

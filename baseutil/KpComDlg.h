// KpComDlg: the suite's selection dialogs behind three calls - one existing
// file, one folder, or several drawings of one or more folders (the
// multi-drawing dialog of this library). Each returns 1 (or the number of
// files) for a choice made and 0 for none, and never shows a message.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "baseutil_export.h"

class CWnd;

class BASEUTIL_API KpComDlg {
public:
    KpComDlg() = default;
    virtual ~KpComDlg();

    // An existing file, by the open-file dialog "文件选择". The default
    // extension is the text after the first "." of defExt ("*.dwg" and
    // ".dwg" both give "dwg"); filter is pairs of description and pattern,
    // each followed by "|", ended by "||". On OK path is the full path.
    static int SelectFile(CString& path, const char* defExt, const char* fileName, const char* filter,
                          CWnd* parent);
    // A file-system folder at or below start, by the folder browser.
    static int SelectPath(CString& folder, const char* start);
    // The multi-drawing dialog, preset with files, folder and type. The
    // folder gets exactly one trailing "\" (the caller's string keeps it,
    // also after cancel); an empty type shows "*.dwg". On OK files, folder
    // and type are what the dialog ended with and the result is the number
    // of files; on cancel 0, the files and the type unchanged.
    static int SelectFiles(CStringArray& files, CString& folder, CString& type);
};

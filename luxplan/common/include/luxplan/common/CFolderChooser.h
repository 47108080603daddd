// The shell's folder-selection dialog, opened at a folder and showing the
// highlighted folder's path as its status text: how the database import
// and backup dialog picks its folder.
#pragma once

#include <afxwin.h>
#include <shlobj.h>

class CFolderChooser {
public:
    // A null folder counts as empty; without a parent the dialog has no
    // owner. The status text is always asked for, besides the flags given.
    CFolderChooser(LPCSTR initialFolder, UINT flags, CWnd* parent);
    virtual ~CFolderChooser();

    // 1 when the person chose a folder that has a file-system path, else 2.
    virtual int Browse();
    CString GetSelectedFolder() const { return m_selectedFolder; }

    // What the status line shows of a path: at most 35 bytes, cut at a
    // whole character and followed by "..." when longer.
    static CString StatusTextOf(const CString& path);

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(PCIDLIST_ABSOLUTE item);
    virtual int OnBrowseMessage(UINT message, LPARAM lParam);

private:
    static int CALLBACK BrowseCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data);
    void ShowStatus(const CString& path);

    BROWSEINFOA m_browseInfo;        // owner, title "当前选择的目录:", flags, callback, this as its data
    CString m_initialFolder;         // where the dialog opens
    CString m_selectedFolder;        // the folder highlighted last, or chosen
    char m_pathBuffer[MAX_PATH];     // the display name and path buffer of the shell calls
    HWND m_hDialog = nullptr;        // the shell's dialog while it is open
};

// The guard that hides a calculation dialog while the engineer picks in
// the drawing, and shows it again when the pick is over, however the
// command ends.
#pragma once

#include <afxwin.h>

class CDialogHider {
public:
    // Hides the dialog when it has a window.
    explicit CDialogHider(CWnd* dialog);
    // Shows it again when it still has its window.
    ~CDialogHider();
    CDialogHider(const CDialogHider&) = delete;
    CDialogHider& operator=(const CDialogHider&) = delete;

private:
    CWnd* m_pDialog;    // the dialog to show again; null when it had no window
    HWND m_hWnd;        // its window then, so that a dialog freed meanwhile is not touched
};

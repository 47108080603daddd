// KpDlgLumqETmbj: the diagram edit palette (template 129), five buttons
// that append, delete, copy, swap and move circuits of a drawn system
// diagram. It does no drawing itself: each button cancels what runs in the
// host and types a sub-command, which does the work while the palette
// stays open. It keeps no editing state; its place is kept in lightsys.ini
// under its caption.
//
// At most one palette exists, its pointer in the module globals; it frees
// itself when its window is destroyed (the close box, or the module's
// unload), so that the next LUMQ_TMBJ builds a fresh one. Esc and Enter
// never close it.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "KpModelessDialog.h"
#include "diagramedit_resource.h"

class KpDlgLumqETmbj : public KpModelessDialog {
public:
    enum { IDD = IDD_LUMQ_TMBJ };

    explicit KpDlgLumqETmbj(CWnd* parent = nullptr);
    ~KpDlgLumqETmbj() override;

    // The open palette, or null when there is none or its window has gone.
    static KpDlgLumqETmbj* Current();
    static bool IsOpen() { return Current() != nullptr; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A palette is left only through its close box: the dialog's own OK
    // and Cancel would merely hide it.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnAppendCircuit();
    afx_msg void OnDeleteCircuit();
    afx_msg void OnCopyCircuits();
    afx_msg void OnSwapCircuits();
    afx_msg void OnMoveCircuit();
    DECLARE_MESSAGE_MAP()

private:
    // Cancels what runs in the host and types the sub-command (which ends
    // with a blank); nothing while no drawing is open.
    void SendSubCommand(const char* command);

    CToolTipCtrl m_toolTip;
};

extern "C" {
// LUMQ_TMBJ: opens the palette, or shows and activates the one that is open.
void Lumq_Tmbj();
}

// LsDemandFactorDlg: the default demand factor of the circuits the system
// makes (field 41 of the module globals, 0.8 whenever the module is
// loaded), chosen from 0.1 to 1.0 or typed (template 203, "需用系数设定—
// Vaelmor软件"). 确定 takes a number in (0, 1] - anything else is refused
// with a message and the dialog stays - sets the default and keeps the text
// in "lightsys.ini" under the dialog's title, where the next opening finds
// it. Enter closes the dialog with IDOK and stores nothing; 取消, Esc and
// the close box close it with IDCANCEL, the close box saving the window's
// place.
//
// The design dialog's 设定需用系数 and the analysis dialog's button of the
// same name open it through RunDemandFactorDialog; both halves of the
// module share it, so it lives below them (lightsys_common).
#pragma once

#include <afxwin.h>

class LsDemandFactorDlg : public CDialog {
public:
    explicit LsDemandFactorDlg(CWnd* pParent = nullptr);
    ~LsDemandFactorDlg() override;

    // 1 once 确定 has stored a new default demand factor.
    int Stored() const { return m_bStored; }

    CComboBox m_cmbFactor;    // 263
    CString m_strFactor;      // its text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnBtnConfirm();
    afx_msg void OnBtnCancel();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    int m_bStored = 0;
};

// What every button that opens the dialog does: nothing while no drawing
// is open; else the dialog is made from the module's own template over the
// parent (may be null) and run, "\n设置需用系数出错!" printed when it could
// not be run. 1 when the engineer confirmed a new default demand factor,
// which field 41 of the module globals then holds; 0 otherwise (cancelled,
// closed with Enter, no drawing, no dialog).
int RunDemandFactorDialog(CWnd* parent);

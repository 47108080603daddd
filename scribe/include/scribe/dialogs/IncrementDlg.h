// The increment dialog: how many copies a placement of the increment copy
// (QMX_HZ_DZ) or of the copy (QMX_HZ_FZ) makes, at which spacing, and by
// how much the counting part steps. Its copy form ("复制—Vaelmor软件",
// made while the copy mode is 5) has no 增量; each form keeps its own values
// in "scribe.ini" under its title. At least one of 间距 and 数量 is always
// ticked; the drags read the members at every draw.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "scribe/placement/CopyLayout.h"

class IncrementDlg : public CDialog {
public:
    explicit IncrementDlg(CWnd* parent);

    // The members from the controls (a field that holds nothing the dialog
    // takes keeps its value: a count from 1 to kMostCopies, a whole step,
    // a spacing of 0 or more), then the controls from the members. Leaving
    // a field checks it with the text tools' message.
    void Refresh();
    // The controls from the members.
    void Show();
    // The copies of a drag from base to drag by the members and the
    // current drawing's ratio; the spacing (数量 alone) or the count (间距
    // alone) that follows the cursor written into its member and shown.
    // copyRule: the copy's rule for both boxes with a count of 1.
    CopyLayout LayOut(const OdGePoint3d& base, const OdGePoint3d& drag, bool copyRule);

    BOOL PreTranslateMessage(MSG* message) override;

    int m_chkDist = 0;       // 间距
    double m_dDist = 1.0;
    int m_chkCount = 1;      // 数量
    int m_nCount = 1;
    int m_nAddValue = 10;    // 增量
    bool m_copyForm = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnUseSpacing();
    afx_msg void OnUseCount();
    afx_msg void OnCountLeft();
    afx_msg void OnStepLeft();
    afx_msg void OnSpacingLeft();
    afx_msg void OnCountSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnStepSpin(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void KeepOneTicked(int clicked);
    CString Title() const;
    CString m_distText, m_countText, m_addText;
};

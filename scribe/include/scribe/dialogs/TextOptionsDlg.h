// The options dialog: a small modeless dialog whose one option the module
// reads is 固定字高 (keep the text height), which the dynamic placement
// offers while it runs: the placement's text preview reads the flag at
// each draw. Shown outside a dynamic placement it offers a count, an
// increment and a distance with their checks, which nothing reads. It
// ignores the close box: QMX_HZ_DT hides it, the module's unload frees it.
#pragma once

#include <afxwin.h>

class TextOptionsDlg : public CDialog {
public:
    explicit TextOptionsDlg(CWnd* parent);

    // For the placement mode: in the dynamic mode the first row with only
    // 固定字高 and the caption "动态—Vaelmor软件"; the distance enabled with
    // 固定间距; the dialog centred over its parent.
    void LayOutForPlacementMode();

    int m_fixedHeight = 0;             // 固定字高
    CString m_countText = "1";
    CString m_incrementText = "1";
    CString m_distanceText = "10";
    int m_count = 1;
    int m_increment = 1;
    int m_distance = 10;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnFixedHeight();
    afx_msg void OnFixedSpacing();
    afx_msg void OnCountKillFocus();
    afx_msg void OnIncrementKillFocus();
    afx_msg void OnDistanceKillFocus();
    afx_msg void OnCountSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnIncrementSpin(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void CheckField(CString& text, int& value);
    void Step(NMHDR* header, LRESULT* result, CString& text, int& value);
    void EnableDistance();
};

// PlanLabelStyleDlg: the plan-annotation style dialog (130,
// "平面标注样式设定—Vaelmor软件") that the editor runs for "SETPMDIM". It
// edits the styles of "lumqpm.syl": how high and how wide a plan label's
// text is, where it stands beside its device, and what it says, built
// from label items. It preselects the style the starter put into the
// shared memory "PmDim" and, closed through its close box, writes the
// style it shows back there before it asks about unsaved changes. Enter
// and Esc end it the ordinary way, asking nothing and handing nothing back.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "StyleDeskDialog.h"
#include "styledesk/records/LsPlanLabelStyle.h"
#include "styledesk/records/StyleNameShare.h"
#include "styledesk_resource.h"

class PlanLabelStyleDlg : public StyleDeskDialog {
public:
    enum { IDD = IDD_PLAN_LABEL_STYLE };

    explicit PlanLabelStyleDlg(const CString& rootFolder, CWnd* parent = nullptr);
    ~PlanLabelStyleDlg() override;

    // The label items offered, in the order the list shows them.
    static const char* const kLabelItems[12];

    CString m_strStyleName;    // the combo's text: a style of the file or a new name
    double m_dTextHeight;      // 字高
    double m_dWidthFactor;     // 宽高比
    double m_dXOffset;         // X起距
    double m_dYOffset;         // Y起距
    CString m_strContent;      // the label format being built
    CString m_strDisplay;      // the content as the user reads it (1019)

    CComboBox m_cmbStyleName;
    CListBox m_lstItems;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeStyleName();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnAppend();
    afx_msg void OnClear();
    afx_msg void OnDeltaposHeight(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposWidthFactor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposXOffset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposYOffset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CString StyleFile() const { return TextFolder() + "lumqpm.syl"; }
    // A record of the dialog's values in the style file; the text style is
    // the record's own, which the dialog has no control for.
    LsPlanLabelStyle StyleFromDialog() const;
    void ShowStyle(const LsPlanLabelStyle& style);
    // Loads the style of that name and shows it; false after "读取样式失败!".
    bool LoadAndShow(const CString& name);
    // The values checked as saving checks them; false after the message,
    // with the failing value set to 0 and shown.
    bool CheckValues();

    StyleNameShare m_share;
};

// "新建" of the standards dialog's categories: the name of a new category
// of buildings, at most 30 characters. OK refuses an empty name.
#pragma once

#include <afxwin.h>

#include "luxplan/common/database_dialogs_resource.h"

class CNewMainDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_CATEGORY };

    explicit CNewMainDlg(CWnd* parent = nullptr);

    CString m_sName;                    // 351: the category, also its table's name

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

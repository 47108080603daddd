// The new-category dialog; see CNewMainDlg.h.
#include "CNewMainDlg.h"

#include "KpAccess.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "suite_caption.h"

BEGIN_MESSAGE_MAP(CNewMainDlg, CDialog)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CNewMainDlg::CNewMainDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CNewMainDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_CATEGORY_NAME, m_sName);
    DDV_MaxChars(pDX, m_sName, 30);
}

BOOL CNewMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    return TRUE;
}

void CNewMainDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_sName.IsEmpty()) {
        MessageBox("请填写<名称>", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A category is a table of its own: a name that cannot be a table of
    // the database (a quote, a bracket, a semicolon) could be made into
    // none, or into one that could never be deleted again.
    if (!KpAccess::IsTableName(m_sName)) {
        MessageBox("存在不合法字符!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDialog::OnOK();
}

BOOL CNewMainDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CNewMainDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }

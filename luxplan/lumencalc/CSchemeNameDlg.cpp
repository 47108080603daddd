// The scheme-name dialog; see CSchemeNameDlg.h.
#include "CSchemeNameDlg.h"

#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "suite_caption.h"

// Asks for one text in a modal dialog and hands it back in m_sName. A preset goes from m_sName
// into the edit when the dialog opens, and the OK button reads the edit back, refusing an empty
// text.
BEGIN_MESSAGE_MAP(CSchemeNameDlg, CDialog)
END_MESSAGE_MAP()

CSchemeNameDlg::CSchemeNameDlg(CWnd* parent) : CDialog(IDD, parent) {}

CSchemeNameDlg::~CSchemeNameDlg() = default;

int CSchemeNameDlg::SetSchemeName(CString name) {
    m_sName = name;
    return 1;
}

void CSchemeNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCHEME_NAME, m_editName);
    DDX_Text(pDX, IDC_SCHEME_NAME, m_sName);
}

BOOL CSchemeNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    const ControlTip tips[] = {{IDOK, "提交方案名称"}, {IDCANCEL, "取消提交方案名称"}};
    CreateControlTips(m_tooltip, *this, tips);
    UpdateData(FALSE);
    return TRUE;
}

void CSchemeNameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Only the empty text is refused. Whether a scheme of that name already exists is not checked
    // here, so that is up to the caller.
    if (m_sName.IsEmpty()) {
        MessageBox("方案名称不能为空", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    UpdateData(FALSE);
    // The name was read above, so the dialog ends directly without another exchange.
    EndDialog(IDOK);
}

void CSchemeNameDlg::OnCancel() { CDialog::OnCancel(); }

// Enter would confirm and Esc cancel; only the buttons do.
BOOL CSchemeNameDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

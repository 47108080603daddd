// The new-place dialog; see CNewSubDlg.h.
#include "CNewSubDlg.h"

#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "suite_caption.h"

// Asks for a new place's name and figures. The base OnInitDialog runs the data exchange, which
// puts the members' starting values into the fields; OK runs it the other way and closes the
// dialog only when the fields pass their checks and the name is not empty. The members then hold
// what was entered.
BEGIN_MESSAGE_MAP(CNewSubDlg, CDialog)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CNewSubDlg::CNewSubDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CNewSubDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_PLACE_UGR, m_editUGR);
    DDX_Control(pDX, IDC_NEW_PLACE_LPD, m_editLPD);
    DDX_Control(pDX, IDC_NEW_PLACE_TARGET_LPD, m_editTargetLPD);
    // A standard of less than nothing is none, and one beyond these is no
    // room's: both are refused with the framework's range message.
    DDX_Text(pDX, IDC_NEW_PLACE_NAME, m_sName);
    DDX_Text(pDX, IDC_NEW_PLACE_LUX, m_nLux);
    // A DDV check must directly follow the DDX line of its own field, for on failure the framework
    // returns the focus to the last one exchanged.
    DDV_MinMaxInt(pDX, m_nLux, 0, kMostStandardLux);
    DDX_Text(pDX, IDC_NEW_PLACE_LPD, m_dLPD);
    DDV_MinMaxDouble(pDX, m_dLPD, 0, kMostPowerDensity);
    DDX_Text(pDX, IDC_NEW_PLACE_TARGET_LPD, m_dTargetLPD);
    DDV_MinMaxDouble(pDX, m_dTargetLPD, 0, kMostPowerDensity);
    DDX_Text(pDX, IDC_NEW_PLACE_UGR, m_dUGR);
    DDV_MinMaxDouble(pDX, m_dUGR, 0, kMostGlareLimit);
    DDX_Text(pDX, IDC_NEW_PLACE_RA, m_nRa);
    DDV_MinMaxUInt(pDX, m_nRa, 0, 100);
}

BOOL CNewSubDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    return TRUE;
}

void CNewSubDlg::OnOK() {
    // On failure the exchange has already shown its message, so the dialog just stays open.
    if (!UpdateData(TRUE)) return;
    if (m_sName.IsEmpty()) {
        MessageBox("请填写<名称>", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDialog::OnOK();
}

BOOL CNewSubDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CNewSubDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }

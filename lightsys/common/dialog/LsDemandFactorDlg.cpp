// The default demand factor's dialog and what every button that opens it
// does; see LsDemandFactorDlg.h.
#include "lightsys/common/LsDemandFactorDlg.h"

#include "KpIniFile.h"
#include "demand_factor_resource.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/electrical_calc.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kFactorKey[] = "需用系数";

}  // namespace

BEGIN_MESSAGE_MAP(LsDemandFactorDlg, CDialog)
    ON_BN_CLICKED(IDC_DF_CONFIRM, OnBtnConfirm)
    ON_BN_CLICKED(IDC_DF_CANCEL, OnBtnCancel)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

LsDemandFactorDlg::LsDemandFactorDlg(CWnd* pParent) : CDialog(IDD_DEMAND_FACTOR, pParent) {}

LsDemandFactorDlg::~LsDemandFactorDlg() = default;

void LsDemandFactorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DF_FACTOR, m_cmbFactor);
    DDX_CBString(pDX, IDC_DF_FACTOR, m_strFactor);
}

BOOL LsDemandFactorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateData(TRUE);
    CString title;
    GetWindowText(title);
    const CString& settings = lightsysGlobals.settingsFile;
    KpIniFile::LoadWindowPos(this, title, settings);
    for (int i = 1; i <= 10; ++i) {
        CString value;
        value.Format("%.1f", i * 0.1);
        m_cmbFactor.AddString(value);
    }
    m_strFactor = KpIniFile::ReadKey(title, CString(kFactorKey), CString("0.8"), settings);
    UpdateData(FALSE);
    return TRUE;
}

void LsDemandFactorDlg::OnBtnConfirm() {
    UpdateData(TRUE);
    CString text = m_strFactor;
    text.Trim();
    // A demand factor is a share of the installed load: a number above 0
    // and at most 1. What is none (a fraction included, which the
    // calculations do not read as its value) would give every new circuit
    // a factor of 0 or a load above its installed one.
    double factor = 0;
    if (!IsDecimalNumber(text, &factor) || factor <= 0 || factor > 1) {
        MessageBox("需用系数应为大于0且不大于1的数字!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    lightsysGlobals.defaultDemandFactor = factor;
    CString title;
    GetWindowText(title);
    KpIniFile::WriteKey(title, CString(kFactorKey), text, lightsysGlobals.settingsFile);
    m_bStored = 1;
    UpdateData(FALSE);
    CDialog::OnOK();
}

void LsDemandFactorDlg::OnBtnCancel() { CDialog::OnCancel(); }

void LsDemandFactorDlg::OnClose() {
    CString title;
    GetWindowText(title);
    KpIniFile::SaveWindowPos(this, title, lightsysGlobals.settingsFile);
    CDialog::OnClose();
}

int RunDemandFactorDialog(CWnd* parent) {
    if (!GetCurrentDocument()) return 0;
    LsResourceOverride resources;
    LsDemandFactorDlg dialog(parent);
    // 0, and -1 for a template that cannot be had: the dialog never ran.
    if (dialog.DoModal() <= 0) {
        sds_printf("\n设置需用系数出错!");
        return 0;
    }
    return dialog.Stored();
}

// The sample dialog: its resource script and its class.
#include "sample_dialog.h"

#include "vaelmor/format.h"

namespace {

void fillSampleDialogResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_SAMPLE, "灯具布置—Vaelmor软件", 0, 0, 220, 160, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
                  .add(LTEXT("灯具型号", IDC_STATIC, 7, 9, 40, 10))
                  .add(COMBOBOX(IDC_MODEL, 50, 7, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL))
                  .add(LTEXT("安装高度(m)", IDC_STATIC, 7, 27, 45, 10))
                  .add(EDITTEXT(IDC_HEIGHT, 55, 25, 55, 14, ES_AUTOHSCROLL))
                  .add(LTEXT("数量", IDC_STATIC, 120, 27, 20, 10))
                  .add(EDITTEXT(IDC_COUNT, 145, 25, 40, 14, ES_AUTOHSCROLL))
                  .add(GROUPBOX("布置方式", IDC_STATIC, 7, 45, 120, 42))
                  .add(AUTORADIOBUTTON("矩形", IDC_RECT, 15, 57, 40, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("圆形", IDC_CIRCLE, 15, 71, 40, 10))
                  .add(AUTOCHECKBOX("自动编号", IDC_AUTONUMBER, 135, 47, 60, 10))
                  .add(LISTBOX(IDC_ROOMS, 135, 60, 78, 40, LBS_NOINTEGRALHEIGHT | WS_VSCROLL)
                           .items({"办公室", "会议室", "走廊"}))
                  .add(PUSHBUTTON("计算", IDC_CALC, 7, 95, 50, 14))
                  .add(EDITTEXT(IDC_RESULT, 7, 113, 206, 20, ES_MULTILINE | ES_READONLY))
                  .add(DEFPUSHBUTTON("确定", IDOK, 107, 140, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 163, 140, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillSampleDialogResources)

BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
    ON_BN_CLICKED(IDC_CALC, OnCalc)
    ON_EN_KILLFOCUS(IDC_HEIGHT, OnKillFocusHeight)
    ON_EN_CHANGE(IDC_HEIGHT, OnChangeHeight)
    ON_CBN_SELCHANGE(IDC_MODEL, OnSelChangeModel)
    ON_CBN_DROPDOWN(IDC_MODEL, OnDropDownModel)
    ON_MESSAGE(3333, OnQuery3333)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CSampleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODEL, m_cmbModel);
    DDX_CBString(pDX, IDC_MODEL, m_strModel);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    DDV_MinMaxDouble(pDX, m_height, 2.0, 30.0);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDX_Radio(pDX, IDC_RECT, m_layout);
    DDX_Check(pDX, IDC_AUTONUMBER, m_autoNumber);
}

BOOL CSampleDlg::OnInitDialog() {
    // The combo box is filled before the data goes in, so that the model
    // finds its entry.
    CComboBox* models = (CComboBox*)GetDlgItem(IDC_MODEL);
    for (const char* m : {"荧光灯", "LED筒灯", "金卤灯", "吸顶灯"}) models->AddString(m);
    CDialog::OnInitDialog();
    log.push_back("init");
    return TRUE;
}

void CSampleDlg::OnOK() {
    log.push_back("ok");
    CDialog::OnOK();
}

void CSampleDlg::OnCalc() {
    if (!UpdateData(TRUE)) {
        log.push_back("calc refused");
        return;
    }
    CString text;
    text.Format("%s ×%d，高 %.1f m", m_strModel.GetString(), m_count, m_height);
    SetDlgItemText(IDC_RESULT, text);
    log.push_back("calc " + std::string(text.GetString()));
}

void CSampleDlg::OnKillFocusHeight() {
    CString h;
    GetDlgItemText(IDC_HEIGHT, h);
    log.push_back("killfocus " + std::string(h.GetString()));
}

void CSampleDlg::OnChangeHeight() { log.push_back("change"); }

void CSampleDlg::OnSelChangeModel() {
    CString m;
    m_cmbModel.GetLBText(m_cmbModel.GetCurSel(), m);
    log.push_back("selchange " + std::string(m.GetString()));
}

void CSampleDlg::OnDropDownModel() { log.push_back("dropdown"); }

LRESULT CSampleDlg::OnQuery3333(WPARAM, LPARAM) { return 1; }

void CSampleDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    log.push_back(vaelmor::format("size %d %d", cx, cy));
}

// The personal settings' dialog, their reading rule and the design
// dialog's 个性化设置 button; see LsPersonalSettingsDlg.h.
#include "LsPersonalSettingsDlg.h"

#include <cstdlib>

#include "KpIniFile.h"
#include "KpStr.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/electrical_calc.h"
#include "subdialog_resource.h"
#include "suite_caption.h"

namespace {

const char kMinCurrentKey[] = "最小整定电流";

struct ListKey {
    const char* key;
    const char* fallback;
};

// The three lists of the table under their keys, with what a section
// without them gives; modeList and modeDefault give the module globals' own.
const ListKey kListKeys[3] = {{"线路型号", "BV-450"}, {"最小线路规格", "2.5"}, {"最大线路规格", "32"}};

CStringArray& modeList(int list, int mode) {
    LsModuleGlobals& g = lightsysGlobals;
    CStringArray* lists[3] = {g.wireTypes, g.minWireSizes, g.maxWireSizes};
    return lists[list][mode];
}

CString& modeDefault(int list, int mode) {
    LsModuleGlobals& g = lightsysGlobals;
    CString* defaults[3] = {g.wireType, g.minWireSize, g.maxWireSize};
    return defaults[list][mode];
}

// The combo box holds the text exactly, letter case counted.
bool holdsExactly(CComboBox& combo, const CString& text) {
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString entry;
        combo.GetLBText(i, entry);
        if (entry == text) return true;
    }
    return false;
}

void exclaim(CWnd* owner, const char* text) { owner->MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

CString PersonalDefaultsSection(int mode) { return mode == kLsPowerMode ? "动力系统默认值设定" : "照明系统默认值设定"; }

void ReadPersonalDefaults(int mode) {
    LsModuleGlobals& g = lightsysGlobals;
    if (mode != kLsPowerMode) mode = kLsLightingMode;
    const CString section = PersonalDefaultsSection(mode);
    // The file is one a person can edit: what the dialog would refuse is
    // said, and the minimum is the default.
    g.minSettingCurrent[mode] = ReadMinimumSettingCurrent(section, g.settingsFile);
    for (int k = 0; k < 3; ++k) {
        CStringArray& list = modeList(k, mode);
        KpStr::SplitStrBySymbol(list, KpIniFile::ReadKey(section, CString(kListKeys[k].key),
                                                         CString(kListKeys[k].fallback), g.settingsFile),
                                "#");
        if (list.GetSize() > 0) modeDefault(k, mode) = list[0];
    }
}

BEGIN_MESSAGE_MAP(LsPersonalSettingsDlg, CDialog)
    ON_BN_CLICKED(IDC_PS_ADD, OnBtnAdd)
    ON_BN_CLICKED(IDC_PS_DELETE, OnBtnDelete)
    ON_NOTIFY(NM_DBLCLK, IDC_PS_LIST, OnDblclkList)
    ON_NOTIFY(NM_CLICK, IDC_PS_LIST, OnClickList)
    ON_EN_KILLFOCUS(IDC_PS_MIN_CURRENT, OnKillfocusMinCurrent)
    ON_BN_CLICKED(IDC_PS_SAVE, OnBtnSave)
    ON_BN_CLICKED(IDC_PS_CANCEL, OnBtnCancel)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LsPersonalSettingsDlg::LsPersonalSettingsDlg(CWnd* pParent) : CDialog(IDD_PERSONAL_SETTINGS, pParent) {}

LsPersonalSettingsDlg::~LsPersonalSettingsDlg() = default;

void LsPersonalSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PS_MAX_SPEC, m_cmbMaxSpec);
    DDX_Control(pDX, IDC_PS_LIST, m_listLineSpec);
    DDX_Control(pDX, IDC_PS_MIN_SPEC, m_cmbMinSpec);
    DDX_Control(pDX, IDC_PS_LINE_TYPE, m_cmbLineType);
    DDX_CBString(pDX, IDC_PS_LINE_TYPE, m_strLineType);
    DDX_CBString(pDX, IDC_PS_MIN_SPEC, m_strMinSpec);
    DDX_Text(pDX, IDC_PS_MIN_CURRENT, m_strMinCurrent);
    DDX_CBString(pDX, IDC_PS_MAX_SPEC, m_strMaxSpec);
}

BOOL LsPersonalSettingsDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (::IsWindow(m_toolTip.GetSafeHwnd())) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL LsPersonalSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconA(LsModuleInstance(), "KP_ICON"));
    CString title;
    GetWindowText(title);
    KpIniFile::LoadWindowPos(this, title, lightsysGlobals.settingsFile);
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    const struct {
        int id;
        const char* text;
    } tips[] = {{IDC_PS_ADD, "将线路型号和使用规格对应添加到列表中"},
                {IDC_PS_DELETE, "将列表中选择的线路型号和使用规格对应删除"},
                {IDC_PS_SAVE, "保存当前个性化设定信息"},
                {IDC_PS_CANCEL, "取消操作"}};
    for (const auto& tip : tips)
        if (CWnd* control = GetDlgItem(tip.id)) m_toolTip.AddTool(control, tip.text);
    if (!LoadPersonalDefaults()) MessageBox("初始化数据错误!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
    return TRUE;
}

int LsPersonalSettingsDlg::LoadPersonalDefaults() {
    LsModuleGlobals& g = lightsysGlobals;
    const int mode = CurrentDefaultsMode();
    m_listLineSpec.SetExtendedStyle(m_listLineSpec.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CRect client;
    m_listLineSpec.GetClientRect(&client);
    const int width = client.Width() / 3 - 5;
    const char* const columns[3] = {"线路型号", "最小规格", "最大规格"};
    for (int c = 0; c < 3; ++c) m_listLineSpec.InsertColumn(c, columns[c], LVCFMT_LEFT, width);

    g.circuitTemplateFile = g.txtPath + (mode == kLsPowerMode ? "DlxtHlModel.txt" : "LumqHlModel.txt");
    ReadPersonalDefaults(mode);
    const CStringArray &types = modeList(0, mode), &mins = modeList(1, mode), &maxs = modeList(2, mode);
    if (types.GetSize() != mins.GetSize() || types.GetSize() != maxs.GetSize()) return 0;

    m_strMinCurrent.Format("%g", g.minSettingCurrent[mode]);
    for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        CComboBox* combos[3] = {&m_cmbLineType, &m_cmbMinSpec, &m_cmbMaxSpec};
        const CString* values[3] = {&types[i], &mins[i], &maxs[i]};
        for (int c = 0; c < 3; ++c)
            if (!holdsExactly(*combos[c], *values[c])) combos[c]->AddString(*values[c]);
        if (i == 0) {
            m_strLineType = types[0];
            m_strMinSpec = mins[0];
            m_strMaxSpec = maxs[0];
        }
        int row = m_listLineSpec.InsertItem((int)i, types[i]);
        m_listLineSpec.SetItemText(row, 1, mins[i]);
        m_listLineSpec.SetItemText(row, 2, maxs[i]);
    }
    UpdateData(FALSE);
    return 1;
}

int LsPersonalSettingsDlg::CheckMinCurrent() {
    m_strMinCurrent.Trim();
    // A fraction (3/2, 50%) is refused as the calculations would not read
    // it as its value; "inf", hexadecimal and what no breaker has are no
    // minimum either (IsSettingCurrent).
    if (IsSettingCurrent(m_strMinCurrent)) return 1;
    MessageBox("最小整定电流值数据不合法!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
    m_strMinCurrent = "1";
    return 0;
}

void LsPersonalSettingsDlg::OnKillfocusMinCurrent() {
    UpdateData(TRUE);
    CheckMinCurrent();
    UpdateData(FALSE);
}

int LsPersonalSettingsDlg::SelectedRow() const {
    POSITION at = m_listLineSpec.GetFirstSelectedItemPosition();
    return at ? m_listLineSpec.GetNextSelectedItem(at) : -1;
}

void LsPersonalSettingsDlg::OnBtnAdd() {
    UpdateData(TRUE);
    m_strLineType.Trim();
    m_strMinSpec.Trim();
    m_strMaxSpec.Trim();
    if (m_strLineType.IsEmpty() || m_strMinSpec.IsEmpty() || m_strMaxSpec.IsEmpty()) {
        exclaim(this, "请选择要添加的线路型号和最小、最大使用规格!");
        return;
    }
    double minimum = 0, maximum = 0;
    if (!KpStr::IsDigit(&minimum, m_strMinSpec) || !KpStr::IsDigit(&maximum, m_strMaxSpec)) {
        exclaim(this, "请输入正确的规格值!");
        return;
    }
    if (minimum <= 0 || maximum <= 0) {
        exclaim(this, "规格值不能为负数!");
        return;
    }
    if (KpStr::IsFraction(nullptr, nullptr, m_strMinSpec) || KpStr::IsFraction(nullptr, nullptr, m_strMaxSpec)) {
        exclaim(this, "规格值不能为分数!");
        return;
    }
    for (int row = 0; row < m_listLineSpec.GetItemCount(); ++row) {
        if (m_listLineSpec.GetItemText(row, 0) != m_strLineType) continue;
        if (m_listLineSpec.GetItemText(row, 1) == m_strMinSpec && m_listLineSpec.GetItemText(row, 2) == m_strMaxSpec) {
            exclaim(this, "线路型号与使用规格对应已存在!");
            return;
        }
        if (MessageBox("该线路型号已存在对应的使用规格,是否替换为新的使用规格？", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            m_listLineSpec.SetItemText(row, 1, m_strMinSpec);
            m_listLineSpec.SetItemText(row, 2, m_strMaxSpec);
        }
        UpdateData(FALSE);
        return;
    }
    int row = m_listLineSpec.InsertItem(m_listLineSpec.GetItemCount(), m_strLineType);
    m_listLineSpec.SetItemText(row, 1, m_strMinSpec);
    m_listLineSpec.SetItemText(row, 2, m_strMaxSpec);
    UpdateData(FALSE);
}

void LsPersonalSettingsDlg::OnBtnDelete() {
    UpdateData(TRUE);
    const int row = SelectedRow();
    if (row < 0) {
        exclaim(this, "没有选择线路型号与最小、最大使用规格对应关系!");
        return;
    }
    if (MessageBox("是否删除?", kVaelmorCaption, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) m_listLineSpec.DeleteItem(row);
    UpdateData(FALSE);
}

void LsPersonalSettingsDlg::OnDblclkList(NMHDR*, LRESULT* pResult) {
    OnBtnDelete();
    *pResult = 0;
}

void LsPersonalSettingsDlg::OnClickList(NMHDR*, LRESULT* pResult) {
    UpdateData(TRUE);
    const int row = SelectedRow();
    m_strLineType = row >= 0 ? m_listLineSpec.GetItemText(row, 0) : CString();
    m_strMinSpec = row >= 0 ? m_listLineSpec.GetItemText(row, 1) : CString();
    m_strMaxSpec = row >= 0 ? m_listLineSpec.GetItemText(row, 2) : CString();
    UpdateData(FALSE);
    *pResult = 0;
}

void LsPersonalSettingsDlg::OnBtnSave() {
    LsModuleGlobals& g = lightsysGlobals;
    UpdateData(TRUE);
    const int rows = m_listLineSpec.GetItemCount();
    // Nothing of an empty table would be stored: the file would keep the
    // table before and give it back at the next reading, while the limits
    // in memory were gone until then.
    if (rows == 0) {
        exclaim(this, "线路型号与最小、最大使用规格对应关系不能为空!");
        return;
    }
    if (!CheckMinCurrent()) {
        UpdateData(FALSE);
        return;
    }
    const int mode = CurrentDefaultsMode();
    const CString section = PersonalDefaultsSection(mode);
    g.minSettingCurrent[mode] = std::atof(m_strMinCurrent);
    KpIniFile::WriteKey(section, CString(kMinCurrentKey), m_strMinCurrent, g.settingsFile);
    CString joined[3];
    for (int k = 0; k < 3; ++k) modeList(k, mode).RemoveAll();
    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < 3; ++k) {
            CString cell = m_listLineSpec.GetItemText(row, k);
            modeList(k, mode).Add(cell);
            if (row > 0) joined[k] += "#";
            joined[k] += cell;
        }
    for (int k = 0; k < 3; ++k) KpIniFile::WriteKey(section, CString(kListKeys[k].key), joined[k], g.settingsFile);
    CDialog::OnOK();
}

void LsPersonalSettingsDlg::OnBtnCancel() { CDialog::OnCancel(); }

void LsPersonalSettingsDlg::OnDestroy() {
    CString title;
    GetWindowText(title);
    KpIniFile::SaveWindowPos(this, title, lightsysGlobals.settingsFile);
    CDialog::OnDestroy();
}

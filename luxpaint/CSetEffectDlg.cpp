// The effect dialog: picking an effect, editing effects and scenes, the
// range checks, the save questions and the dialog's state in luxplan.ini.
#include "CSetEffectDlg.h"

#include "KpIniFile.h"
#include "KpStr.h"
#include "luxpaint/luxpaint_module.h"
#include "suite_caption.h"

namespace {

const char* const kStateSection = "效果设置";
const char* const kKeepQuestion = "当前设置已经改变,是否保存?";

// The index of a list entry equal to the text without regard to case
// (FindStringExact compares so); -1 when none is.
int entryOf(CComboBox& box, const CString& text) {
    if (text.IsEmpty()) return CB_ERR;
    return box.FindStringExact(-1, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSetEffectDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_EFFECT_NAME, OnSelchangeEffect)
    ON_CBN_EDITCHANGE(IDC_EFFECT_NAME, OnEditchangeEffect)
    ON_CBN_SELCHANGE(IDC_EFFECT_TONE, OnSelchangeTone)
    ON_CBN_SELCHANGE(IDC_EFFECT_SCENE, OnSelchangeScene)
    ON_CBN_SELCHANGE(IDC_EFFECT_MAXIMUM, OnSelchangeRange)
    ON_CBN_SELCHANGE(IDC_EFFECT_MINIMUM, OnSelchangeRange)
    ON_CBN_KILLFOCUS(IDC_EFFECT_MAXIMUM, OnKillfocusMaximum)
    ON_CBN_KILLFOCUS(IDC_EFFECT_MINIMUM, OnKillfocusMinimum)
    ON_BN_CLICKED(IDC_EFFECT_ADD, OnAddEffect)
    ON_BN_CLICKED(IDC_EFFECT_DELETE, OnDeleteEffect)
    ON_BN_CLICKED(IDC_SCENE_ADD, OnAddScene)
    ON_BN_CLICKED(IDC_SCENE_DELETE, OnDeleteScene)
    ON_BN_CLICKED(IDC_EFFECT_OK, OnOK)
    ON_BN_CLICKED(IDC_EFFECT_CANCEL, OnCancel)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CSetEffectDlg::CSetEffectDlg(CString initialName, CWnd* pParent)
    : CDialog(IDD, pParent), m_resultName(initialName) {}

CSetEffectDlg::~CSetEffectDlg() = default;

void CSetEffectDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EFFECT_NAME, m_effectBox);
    DDX_Control(pDX, IDC_EFFECT_TONE, m_toneBox);
    DDX_Control(pDX, IDC_EFFECT_MAXIMUM, m_maximumBox);
    DDX_Control(pDX, IDC_EFFECT_MINIMUM, m_minimumBox);
    DDX_Control(pDX, IDC_EFFECT_SCENE, m_sceneBox);
    DDX_Control(pDX, IDC_EFFECT_PREVIEW, m_preview);
    DDX_CBIndex(pDX, IDC_EFFECT_TONE, m_toneIndex);
    DDX_CBIndex(pDX, IDC_EFFECT_MAXIMUM, m_maximumIndex);
    DDX_CBIndex(pDX, IDC_EFFECT_MINIMUM, m_minimumIndex);
    DDX_CBIndex(pDX, IDC_EFFECT_SCENE, m_sceneIndex);
    DDX_CBString(pDX, IDC_EFFECT_NAME, m_resultName);
}

CString CSetEffectDlg::TextOf(CComboBox& box) const {
    CString text;
    box.GetWindowText(text);
    return text;
}

CString CSetEffectDlg::SelectedText(CComboBox& box) const {
    CString text;
    int at = box.GetCurSel();
    if (at != CB_ERR) box.GetLBText(at, text);
    return text;
}

int CSetEffectDlg::Message(LPCSTR text, UINT type) { return MessageBox(text, kVaelmorCaption, type); }

bool CSetEffectDlg::AskToKeepChanges() { return Message(kKeepQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES; }

BOOL CSetEffectDlg::OnInitDialog() {
    CString initialName = m_resultName;
    m_resultName.Empty();
    CDialog::OnInitDialog();
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), IDI_KPICON);
    if (icon) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    m_tooltips.Create(this);
    m_tooltips.AddTool(GetDlgItem(IDC_EFFECT_OK), "确定颜色设置");
    m_tooltips.AddTool(GetDlgItem(IDC_EFFECT_CANCEL), "取消颜色设置");
    m_tooltips.AddTool(GetDlgItem(IDC_EFFECT_ADD), "添加一种新效果或修改已有效果的设置");
    m_tooltips.AddTool(GetDlgItem(IDC_EFFECT_DELETE), "删除当前选择效果");
    m_tooltips.AddTool(GetDlgItem(IDC_EFFECT_SCENE), "场景将决定这个场景下的最大最小照度值");
    m_tooltips.AddTool(GetDlgItem(IDC_SCENE_ADD), "添加一种新场景或修改已有场景的最大最小照度值");
    m_tooltips.AddTool(GetDlgItem(IDC_SCENE_DELETE), "删除当前选择场景");
    m_tooltips.Activate(TRUE);

    m_store.InitParams();

    const CString& settings = luxpaint::folders().settings;
    int x = KpIniFile::ReadKey(kStateSection, "窗口X", 100, settings);
    int y = KpIniFile::ReadKey(kStateSection, "窗口Y", 50, settings);
    // A place no desktop has (a hand-edited file, the ends of int) would
    // overflow the window's edges: the dialog goes to its usual place.
    if (x < -100000 || x > 100000 || y < -100000 || y > 100000) {
        x = 100;
        y = 50;
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_selectName = KpIniFile::ReadKey(kStateSection, "效果", CString(""), settings);

    CString item;
    for (int lx = 100; lx <= 1500; lx += 100) {
        item.Format("%d", lx);
        m_maximumBox.AddString(item);
    }
    for (int lx = 1; lx <= 100; lx += lx < 9 ? 1 : lx == 9 ? 11 : 10) {
        item.Format("%d", lx);
        m_minimumBox.AddString(item);
    }
    for (INT_PTR i = 0; i < m_store.m_toneNames.GetSize(); ++i) m_toneBox.AddString(m_store.m_toneNames[i]);
    for (INT_PTR i = 0; i < m_store.m_sceneNames.GetSize(); ++i) m_sceneBox.AddString(m_store.m_sceneNames[i]);
    if (m_sceneBox.GetCount() > 0) m_sceneBox.SetCurSel(0);

    for (INT_PTR i = 0; i < m_store.m_effectNames.GetSize(); ++i) m_effectBox.AddString(m_store.m_effectNames[i]);
    if (!initialName.IsEmpty()) m_selectName = initialName;
    int at = entryOf(m_effectBox, m_selectName);
    if (at == CB_ERR && m_effectBox.GetCount() > 0) {
        at = 0;
        m_effectBox.GetLBText(0, m_selectName);
    }
    if (at != CB_ERR) {
        m_effectBox.SetCurSel(at);
        m_effectBox.GetLBText(at, m_selectName);
        m_curEffectName = m_selectName;
        m_effectText = m_selectName;
        ShowEffect(m_selectName);
    }
    return TRUE;
}

BOOL CSetEffectDlg::PreTranslateMessage(MSG* pMsg) {
    if (m_tooltips.m_hWnd) m_tooltips.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CSetEffectDlg::ShowEffect(const CString& name) {
    KpStEffect effect;
    if (!m_store.FindEffect(effect, name)) return;
    m_curEffectName = name;
    int tone = entryOf(m_toneBox, effect.tone);
    m_toneBox.SetCurSel(tone);
    OnSelchangeTone();
    m_maximumBox.SetWindowText(effect.maximum);
    m_minimumBox.SetWindowText(effect.minimum);
}

void CSetEffectDlg::OnEditchangeEffect() { m_effectText = TextOf(m_effectBox); }

void CSetEffectDlg::OnSelchangeEffect() {
    m_curEffectName = m_effectText;
    if (m_changed) {
        m_changed = 0;
        // The values shown belong to the effect shown before the pick.
        if (AskToKeepChanges()) SaveShownEffect(m_curEffectName, false);
    }
    CString picked = SelectedText(m_effectBox);
    m_effectText = picked;
    ShowEffect(picked);
}

void CSetEffectDlg::OnSelchangeTone() {
    KpStEffect current;
    bool known = m_store.FindEffect(current, m_curEffectName) != 0;
    if (!m_curEffectName.IsEmpty() && !known) return;
    CString tone = SelectedText(m_toneBox);
    if (known && m_curEffectName.CompareNoCase(m_selectName) == 0 && !current.tone.IsEmpty() && !tone.IsEmpty() &&
        current.tone.CompareNoCase(tone) != 0)
        m_changed = 1;
    KpStColor colours;
    if (m_store.FindColor(colours, tone)) {
        m_preview.SetTone(colours);
        if (m_preview.m_hWnd) m_preview.Invalidate();
    }
}

void CSetEffectDlg::OnSelchangeScene() {
    m_changed = 1;
    KpStScene scene;
    if (!m_store.FindScrene(scene, SelectedText(m_sceneBox))) return;
    m_maximumBox.SetWindowText(scene.maximum);
    m_minimumBox.SetWindowText(scene.minimum);
}

void CSetEffectDlg::OnSelchangeRange() { m_changed = 1; }

void CSetEffectDlg::OnKillfocusMaximum() { CheckRange(true); }
void CSetEffectDlg::OnKillfocusMinimum() { CheckRange(false); }

void CSetEffectDlg::CheckRange(bool leavingMaximum) {
    CString maximum = TextOf(m_maximumBox), minimum = TextOf(m_minimumBox);
    bool maximumIsNumber = KpStr::IsDigit(nullptr, maximum) != 0;
    bool minimumIsNumber = KpStr::IsDigit(nullptr, minimum) != 0;
    bool wrongOrder = maximumIsNumber && minimumIsNumber && !(atoi(minimum) < atoi(maximum));
    if (!maximumIsNumber || !minimumIsNumber) Message("照度值设置不合理!", MB_OK | MB_ICONEXCLAMATION);
    else if (wrongOrder) Message("请重新设置照度值,需满足 最大照度 > 最小照度", MB_OK | MB_ICONEXCLAMATION);
    CComboBox& box = leavingMaximum ? m_maximumBox : m_minimumBox;
    if (leavingMaximum && (!maximumIsNumber || wrongOrder)) box.SetWindowText("100");
    if (!leavingMaximum && ((maximumIsNumber && !minimumIsNumber) || wrongOrder)) box.SetWindowText("1");
    KpStEffect current;
    if (!m_store.FindEffect(current, m_curEffectName)) return;
    CString stored = leavingMaximum ? current.maximum : current.minimum;
    stored.Trim();
    if (stored.IsEmpty() || stored.CompareNoCase(TextOf(box)) != 0) m_changed = 1;
}

void CSetEffectDlg::SaveShownEffect(CString name, bool withQuestions) {
    m_selectName = name;
    if (name.IsEmpty()) {
        Message("请给出效果名.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    KpStEffect effect;
    effect.name = name;
    effect.name.Trim();
    effect.tone = SelectedText(m_toneBox);
    effect.maximum = TextOf(m_maximumBox);
    effect.minimum = TextOf(m_minimumBox);
    if (!withQuestions) {
        m_store.AddEffect(effect, effect.name);
        return;
    }
    if (m_store.IsEffectExist(effect.name) &&
        Message("当前效果已经存在, 是否继续保存?", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    if (m_store.AddEffect(effect, effect.name) == -1) return;
    if (entryOf(m_effectBox, effect.name) == CB_ERR) m_effectBox.AddString(effect.name);
    m_store.SaveEffect();
    Message("保存成功!", MB_OK | MB_ICONINFORMATION);
}

void CSetEffectDlg::OnAddEffect() {
    m_changed = 0;
    SaveShownEffect(TextOf(m_effectBox), true);
}

void CSetEffectDlg::OnDeleteEffect() {
    m_changed = 0;
    CString name = TextOf(m_effectBox);
    name.Trim();
    if (m_store.m_effectNames.GetSize() == 1) {
        Message("效果不能全部删除!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (name.IsEmpty()) {
        Message("请给出效果名!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_store.IsEffectExist(name)) {
        Message("没有此种效果!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (Message("删除当前效果将不可恢复, 是否继续删除?", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    m_store.DelectEffect(name);
    Message("删除成功!", MB_OK | MB_ICONINFORMATION);
    int at = entryOf(m_effectBox, name);
    if (at != CB_ERR) m_effectBox.DeleteString((UINT)at);
    if (at == CB_ERR || at >= m_effectBox.GetCount()) at = 0;
    m_effectBox.SetCurSel(m_effectBox.GetCount() > 0 ? at : CB_ERR);
    CString shown = SelectedText(m_effectBox);
    m_effectText = shown;
    ShowEffect(shown);
    m_store.SaveEffect();
}

void CSetEffectDlg::OnAddScene() {
    CString name = TextOf(m_sceneBox);
    name.Trim();
    if (name.IsEmpty()) {
        Message("请给出场景名称.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    KpStScene scene;
    scene.name = name;
    scene.maximum = TextOf(m_maximumBox);
    scene.minimum = TextOf(m_minimumBox);
    bool known = KpStr::FindStrInStrArr(m_store.m_sceneNames, name, 0) >= 0;
    if (known && Message("此种场景已经存在,是否要修改?", MB_YESNO) == IDNO) return;
    m_store.AddScene(scene, name);
    if (!known) m_sceneBox.AddString(name);
}

void CSetEffectDlg::OnDeleteScene() {
    CString name = TextOf(m_sceneBox);
    name.Trim();
    if (name.IsEmpty()) {
        Message("请给出场景名称.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_store.m_sceneNames.GetSize() == 0) {
        Message("没有场景!", MB_OK | MB_ICONINFORMATION);
        m_sceneBox.SetWindowText("");
        return;
    }
    // A name that is no scene deletes nothing and is not reported as done.
    if (m_store.DeleteScene(name) != 1) {
        Message("没有此种场景!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Message("删除成功!", MB_OK | MB_ICONINFORMATION);
    int at = entryOf(m_sceneBox, name);
    if (at != CB_ERR) m_sceneBox.DeleteString((UINT)at);
    if (m_sceneBox.GetCount() == 0) {
        m_sceneBox.SetCurSel(CB_ERR);
        m_sceneBox.SetWindowText("");
        return;
    }
    if (at == CB_ERR || at >= m_sceneBox.GetCount()) at = 0;
    m_sceneBox.SetCurSel(at);
    OnSelchangeScene();
}

void CSetEffectDlg::SaveState() {
    const CString& settings = luxpaint::folders().settings;
    CRect frame;
    GetWindowRect(&frame);
    CString value;
    value.Format("%d", frame.left);
    KpIniFile::WriteKey(kStateSection, "窗口X", value, settings);
    value.Format("%d", frame.top);
    KpIniFile::WriteKey(kStateSection, "窗口Y", value, settings);
    KpIniFile::WriteKey(kStateSection, "效果", TextOf(m_effectBox), settings);
    m_store.SaveEffect();
}

void CSetEffectDlg::OnOK() {
    if (m_changed) {
        if (AskToKeepChanges()) SaveShownEffect(TextOf(m_effectBox), false);
        else m_changed = 0;
    }
    m_store.SaveScene();
    SaveState();
    m_resultName = TextOf(m_effectBox);
    m_resultName.Trim();
    EndDialog(IDOK);
}

void CSetEffectDlg::OnCancel() {
    if (m_changed) {
        if (AskToKeepChanges()) {
            SaveShownEffect(TextOf(m_effectBox), false);
            SaveState();
        } else {
            m_changed = 0;
        }
    }
    m_store.SaveScene();
    m_resultName.Empty();
    EndDialog(IDCANCEL);
}

void CSetEffectDlg::OnClose() {
    if (m_changed && AskToKeepChanges()) {
        m_changed = 0;
        SaveShownEffect(TextOf(m_effectBox), true);
    }
    m_store.SaveScene();
    SaveState();
    CDialog::OnClose();
}

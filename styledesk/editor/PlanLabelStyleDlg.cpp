// The plan-annotation style dialog; see PlanLabelStyleDlg.h.
//
// Unlike the first design of this dialog:
// - a fixed text whose input was cancelled appends nothing (the word
//   "固定文本" used to become an item, which the label builders of the
//   plan tools turned into a stray ")");
// - a style is removed by the name of the combo's entry that matched, so
//   that a name typed in another case removes the style it named;
// - answering Yes to the close question closes only when the style was
//   saved, so that a refused name does not lose the values.
#include "PlanLabelStyleDlg.h"

#include "FixedTextDlg.h"
#include "styledesk/records/label_format.h"
#include "styledesk/records/style_file.h"

// Edits one plan-label style at a time. The controls and the members are matched by UpdateData,
// the members and a style record by ShowStyle and StyleFromDialog, so a record built without
// reading the controls first holds old values. The label content is kept twice, as the stored
// format and as readable text, and appending or clearing changes both together. Leaving by the
// close box hands the style's name back through the shared memory and then compares the values
// with those in the file.
const char* const PlanLabelStyleDlg::kLabelItems[12] = {
    "配电箱编号", "回路编号", "相序", ",", "_", "/", ";", "-", "(", ")", "空格", "固定文本"};

BEGIN_MESSAGE_MAP(PlanLabelStyleDlg, StyleDeskDialog)
    ON_CBN_SELCHANGE(IDC_PM_STYLE_NAME, OnSelchangeStyleName)
    ON_BN_CLICKED(IDC_PM_SAVE, OnSave)
    ON_BN_CLICKED(IDC_PM_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_PM_APPEND, OnAppend)
    ON_BN_CLICKED(IDC_PM_CLEAR, OnClear)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PM_HEIGHT_SPIN, OnDeltaposHeight)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PM_WIDTH_SPIN, OnDeltaposWidthFactor)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PM_X_SPIN, OnDeltaposXOffset)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PM_Y_SPIN, OnDeltaposYOffset)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

PlanLabelStyleDlg::PlanLabelStyleDlg(const CString& rootFolder, CWnd* parent)
    : StyleDeskDialog(IDD, rootFolder, parent),
      m_dTextHeight(2.5),
      m_dWidthFactor(0.7),
      m_dXOffset(0.0),
      m_dYOffset(1.0),
      m_share(kPlanLabelStyleShareName) {
    // Set in the body because the flag belongs to the base class, which the initialiser list
    // cannot reach.
    m_swallowEnterAndEsc = false;
}

PlanLabelStyleDlg::~PlanLabelStyleDlg() = default;

// The label format itself has no control: only its readable form is exchanged, so m_strContent has
// to be changed in step with m_strDisplay. A number field that does not parse makes
// UpdateData(TRUE) return FALSE after the framework's own message.
void PlanLabelStyleDlg::DoDataExchange(CDataExchange* pDX) {
    StyleDeskDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PM_STYLE_NAME, m_cmbStyleName);
    DDX_Control(pDX, IDC_PM_ITEMS, m_lstItems);
    DDX_CBStringExact(pDX, IDC_PM_STYLE_NAME, m_strStyleName);
    DDX_Text(pDX, IDC_PM_CONTENT, m_strDisplay);
    DDX_Text(pDX, IDC_PM_HEIGHT, m_dTextHeight);
    DDX_Text(pDX, IDC_PM_WIDTH_FACTOR, m_dWidthFactor);
    DDX_Text(pDX, IDC_PM_X_OFFSET, m_dXOffset);
    DDX_Text(pDX, IDC_PM_Y_OFFSET, m_dYOffset);
}

BOOL PlanLabelStyleDlg::OnInitDialog() {
    StyleDeskDialog::OnInitDialog();
    AddButtonTip(IDC_PM_SAVE, "保存绘制样式");
    AddButtonTip(IDC_PM_DELETE, "删除绘制样式");

    CStringArray names;
    LsPlanLabelStyle::GetAllStyleName(names, StyleFile());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_cmbStyleName.AddString(names[i]);
    for (const char* item : kLabelItems) m_lstItems.AddString(item);

    // With no style in the file the constructor's values stay: height 2.5, factor 0.7, offsets 0
    // and 1. They also stay when the name from the shared memory cannot be loaded.
    if (names.GetSize() > 0) {
        CString name;
        if (!m_share.ReadStyleNameShare(name)) name = names[0];
        LoadAndShow(name);
    }
    // Needed because loading a style changes only the members.
    UpdateData(FALSE);
    return TRUE;
}

// Copies the members as they are, so callers run UpdateData(TRUE) first.
LsPlanLabelStyle PlanLabelStyleDlg::StyleFromDialog() const {
    LsPlanLabelStyle style;
    style.styleFile = StyleFile();
    style.styleName = m_strStyleName;
    style.textHeight = m_dTextHeight;
    style.widthFactor = m_dWidthFactor;
    style.xOffset = m_dXOffset;
    style.yOffset = m_dYOffset;
    style.content = m_strContent;
    return style;
}

// Fills the members only; the caller shows them with UpdateData(FALSE). The readable text is
// derived anew from the stored format, so the two agree after each load.
void PlanLabelStyleDlg::ShowStyle(const LsPlanLabelStyle& style) {
    m_strStyleName = style.styleName;
    m_dTextHeight = style.textHeight;
    m_dWidthFactor = style.widthFactor;
    m_dXOffset = style.xOffset;
    m_dYOffset = style.yOffset;
    m_strContent = style.content;
    m_strDisplay = LabelFormatDisplay(style.content);
}

// Loads into a local record, so a failure leaves the dialog's members as they were.
bool PlanLabelStyleDlg::LoadAndShow(const CString& name) {
    LsPlanLabelStyle style;
    style.styleFile = StyleFile();
    if (!style.Load(name)) {
        Message("读取样式失败!", MB_OK | MB_ICONERROR);
        return false;
    }
    ShowStyle(style);
    return true;
}

void PlanLabelStyleDlg::OnSelchangeStyleName() {
    // Reading the fields first means that, if the load then fails, the UpdateData(FALSE) below
    // shows what was typed and not older member values.
    UpdateData(TRUE);
    const int selected = m_cmbStyleName.GetCurSel();
    if (selected == CB_ERR) return;
    CString name;
    // The name is taken from the list entry, since the combo's edit text may still be the old one
    // while the selection change is being reported.
    m_cmbStyleName.GetLBText(selected, name);
    if (name.IsEmpty()) return;
    LoadAndShow(name);
    UpdateData(FALSE);
}

void PlanLabelStyleDlg::OnAppend() {
    const int selected = m_lstItems.GetCurSel();
    if (selected == LB_ERR) {
        Message("请先选择一标注内容!", MB_OK | MB_ICONERROR);
        return;
    }
    CString item;
    m_lstItems.GetText(selected, item);
    CString shown = item;
    // For a fixed text the two forms differ: the display gets the words as typed, the format gets
    // the item that FixedTextLabelItem makes of them.
    if (item == kFixedTextItem) {
        FixedTextDlg ask(RootFolder(), this);
        if (ask.DoModal() != IDOK) return;
        shown = ask.m_strText;
        item = FixedTextLabelItem(ask.m_strText);
    }
    m_strContent = AppendLabelItem(m_strContent, item);
    m_strDisplay += shown;
    // Only the content is shown anew: values typed into the other fields
    // and not yet read stay as they are.
    SetDlgItemText(IDC_PM_CONTENT, m_strDisplay);
}

void PlanLabelStyleDlg::OnClear() {
    m_strContent.Empty();
    m_strDisplay.Empty();
    SetDlgItemText(IDC_PM_CONTENT, m_strDisplay);
}

void PlanLabelStyleDlg::OnDeltaposHeight(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dTextHeight, 0.5, pNMHDR, pResult);
}

void PlanLabelStyleDlg::OnDeltaposWidthFactor(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dWidthFactor, 0.1, pNMHDR, pResult);
}

// Both offsets move by 0.5 and stop at 0 on the way down, which agrees with what CheckValues
// accepts.
void PlanLabelStyleDlg::OnDeltaposXOffset(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dXOffset, 0.5, pNMHDR, pResult);
}

void PlanLabelStyleDlg::OnDeltaposYOffset(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dYOffset, 0.5, pNMHDR, pResult);
}

// The table holds references, so resetting a value changes the dialog's member itself. Checking
// stops at the first failure: with height -1 and X offset -3, the first save reports the height
// and sets it to 0, and the next save reports the offset. Zero passes.
bool PlanLabelStyleDlg::CheckValues() {
    struct Check {
        double& value;
        const char* message;
    } checks[] = {
        {m_dTextHeight, "字高不能小于0!"},
        {m_dWidthFactor, "宽高比例不能小于0!"},
        {m_dXOffset, "文字X距离不能小于0!"},
        {m_dYOffset, "文字Y距离不能小于0!"},
    };
    for (Check& check : checks) {
        if (check.value >= 0) continue;  // a value that is no number fails too
        Message(check.message, MB_OK | MB_ICONERROR);
        check.value = 0.0;
        UpdateData(FALSE);
        return false;
    }
    return true;
}

void PlanLabelStyleDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    if (m_strStyleName.IsEmpty()) {
        Message("样式名称不能为空!", MB_OK | MB_ICONERROR);
        return;
    }
    if (!CheckValues()) return;
    LsPlanLabelStyle style = StyleFromDialog();
    if (!style.Save()) {
        Message("写文件失败!", MB_OK | MB_ICONERROR);
        return;
    }
    // The name is listed only after the write succeeded. FindStringExact ignores case, so saving
    // "abc" when "ABC" is listed adds no second entry.
    if (m_cmbStyleName.FindStringExact(-1, m_strStyleName) == CB_ERR) m_cmbStyleName.AddString(m_strStyleName);
    Message("保存绘制样式成功!", MB_OK | MB_ICONINFORMATION);
}

// DeleteShownStyle has already selected the first style left, and OnSelchangeStyleName loads that
// selection. When none is left, the name is shown empty and the other values stay.
void PlanLabelStyleDlg::OnDelete() {
    if (!UpdateData(TRUE)) return;
    if (!DeleteShownStyle(m_cmbStyleName, StyleFile())) return;
    m_strStyleName.Empty();
    if (m_cmbStyleName.GetCount() > 0) OnSelchangeStyleName();
    UpdateData(FALSE);
}

void PlanLabelStyleDlg::OnClose() {
    // A field that does not parse does not hold the dialog open: it closes without handing a name
    // back or asking about changes.
    if (!UpdateData(TRUE)) {
        EndDialog(IDCANCEL);
        return;
    }
    m_share.WriteStyleNameShare(m_strStyleName);
    LsPlanLabelStyle shown = StyleFromDialog();
    LsPlanLabelStyle stored;
    stored.styleFile = StyleFile();
    stored.Load(m_strStyleName);
    if (!(shown == stored)) {
        switch (Message("当前样式未保存，是否覆盖保存？", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            if (!shown.Save()) return;
            break;
        case IDNO: break;
        // Cancel keeps the dialog open, and so does a message box that could not be shown, which
        // returns 0. The name has been handed back by then all the same.
        default: return;
        }
    }
    EndDialog(IDCANCEL);
}

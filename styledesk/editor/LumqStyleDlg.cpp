// The drawing-style dialog; see LumqStyleDlg.h.
//
// Unlike the first design of this dialog:
// - a style is saved from the style as it was read, with only what the
//   dialog edits changed: the wire layer and the three colours, which the
//   dialog has no control for, keep the style's own values (they used to
//   become 导线层, 3, 4 and 4), so that an unedited style also brings no
//   close question;
// - the element formats are matched to the rows by type through the
//   style's 元件类型, as the lighting module reads them, not by position
//   against the current "styledesk.ini": a style whose list differs shows
//   each format in the row of its own type, and saving writes each row's
//   format where the style keeps that type (a type the style lacks is
//   added to its list when it gets a format), so no format moves onto
//   another type and none of a type the ini no longer lists is lost;
// - an edit of a row's format is also the format of the other rows of
//   that type, since the style holds one format per type;
// - the rows keep the row selected when a style is shown;
// - a style is removed by the name of the combo's entry that matched, and
//   answering Yes to the close question closes only when the style was
//   saved, as in the plan-annotation dialog.
#include "LumqStyleDlg.h"

#include <cstdlib>

#include "ElementLabelDlg.h"
#include "KpStr.h"
#include "TableStyleDlg.h"
#include "styledesk/records/LsTableStyle.h"
#include "styledesk/records/editor_lists.h"
#include "styledesk/records/label_format.h"
#include "styledesk/records/style_file.h"

namespace {

// Where a style keeps the format of an element type: the position of the
// type in its 元件类型 after the first entry (which stands for the circuit
// label), as the lighting module matches them; -1 when the list lacks it.
int storedPosition(const CStringArray& storedTypes, const CString& type) {
    for (INT_PTR i = 1; i < storedTypes.GetSize(); ++i)
        if (storedTypes[i] == type) return (int)i - 1;
    return -1;
}

CString joinedList(const CStringArray& entries) {
    CString list;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) list += entries[i] + "#";
    return list;
}

}  // namespace

BEGIN_MESSAGE_MAP(LumqStyleDlg, StyleDeskDialog)
    ON_CBN_SELCHANGE(IDC_LS_STYLE_NAME, OnSelchangeStyleName)
    ON_BN_CLICKED(IDC_LS_SAVE, OnSave)
    ON_BN_CLICKED(IDC_LS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_LS_EDIT_TABLE, OnEditTableStyle)
    ON_BN_CLICKED(IDC_LS_EDIT_LABEL, OnEditLabel)
    ON_CBN_SELCHANGE(IDC_LS_TABLE_STYLE, OnSelchangeTableStyle)
    ON_CBN_DROPDOWN(IDC_LS_TABLE_STYLE, OnDropdownTableStyle)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LS_HEIGHT_SPIN, OnDeltaposHeight)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LS_WIDTH_SPIN, OnDeltaposWidthFactor)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

LumqStyleDlg::LumqStyleDlg(const CString& rootFolder, CWnd* parent)
    : StyleDeskDialog(IDD, rootFolder, parent),
      m_strCircuitSpacing("16"),
      m_strElementSpacing("16"),
      m_strInLead("20"),
      m_strOutLead("20"),
      m_nDirection(-1),
      m_nForm(-1),
      m_bGroundLine(FALSE),
      m_bFrame(FALSE),
      m_dTextHeight(3.5),
      m_dWidthFactor(0.7),
      m_bLabelUse(FALSE),
      m_bLoadMark(FALSE),
      m_share(kDrawingStyleShareName) {
    m_shown = NewStyle();
}

LumqStyleDlg::~LumqStyleDlg() = default;

CString LumqStyleDlg::NumberText(double value) {
    CString text;
    text.Format("%f", value);
    if (text.Find('.') >= 0) {
        text.TrimRight('0');
        text.TrimRight('.');
    }
    return text;
}

KpStLumqStyle LumqStyleDlg::NewStyle() const {
    KpStLumqStyle style;
    style.styleFile = StyleFile();
    return style;
}

void LumqStyleDlg::DoDataExchange(CDataExchange* pDX) {
    StyleDeskDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LS_STYLE_NAME, m_cmbStyleName);
    DDX_Control(pDX, IDC_LS_TABLE_STYLE, m_cmbTableStyle);
    DDX_Control(pDX, IDC_LS_ELEMENTS, m_lstElements);
    DDX_CBStringExact(pDX, IDC_LS_STYLE_NAME, m_strStyleName);
    DDX_CBStringExact(pDX, IDC_LS_CIRCUIT_SPACING, m_strCircuitSpacing);
    DDX_CBStringExact(pDX, IDC_LS_ELEMENT_SPACING, m_strElementSpacing);
    DDX_CBStringExact(pDX, IDC_LS_IN_LEAD, m_strInLead);
    DDX_CBStringExact(pDX, IDC_LS_OUT_LEAD, m_strOutLead);
    DDX_Radio(pDX, IDC_LS_HORIZONTAL, m_nDirection);
    DDX_Radio(pDX, IDC_LS_OUTGOING, m_nForm);
    DDX_Check(pDX, IDC_LS_GROUND, m_bGroundLine);
    DDX_Check(pDX, IDC_LS_FRAME, m_bFrame);
    DDX_Check(pDX, IDC_LS_LABEL_USE, m_bLabelUse);
    DDX_Check(pDX, IDC_LS_LOAD_MARK, m_bLoadMark);
    DDX_Text(pDX, IDC_LS_HEIGHT, m_dTextHeight);
    DDX_Text(pDX, IDC_LS_WIDTH_FACTOR, m_dWidthFactor);
    DDX_Text(pDX, IDC_LS_ELEMENT_LAYER, m_strElementLayer);
    DDX_Text(pDX, IDC_LS_LABEL_LAYER, m_strLabelLayer);
    // The table style is the name last picked or read, not what the list
    // shows: a name the list lacks is kept, and shows as no entry.
    if (!pDX->m_bSaveAndValidate) ShowTableStyleChoice();
}

BOOL LumqStyleDlg::OnInitDialog() {
    StyleDeskDialog::OnInitDialog();
    AddButtonTip(IDC_LS_SAVE, "保存绘制样式");
    AddButtonTip(IDC_LS_DELETE, "删除绘制样式");
    AddButtonTip(IDC_LS_HORIZONTAL, "横向绘制回路");
    AddButtonTip(IDC_LS_VERTICAL, "纵向绘制回路");
    AddButtonTip(IDC_LS_OUTGOING, "出线形式绘制照明系统");
    AddButtonTip(IDC_LS_LIST_FORM, "列表形式绘制照明系统");
    AddButtonTip(IDC_LS_EDIT_TABLE, "编辑绘制表格样式");
    AddButtonTip(IDC_LS_EDIT_LABEL, "元件标注样式设定");

    m_lstElements.SetExtendedStyle(m_lstElements.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CRect client;
    m_lstElements.GetClientRect(&client);
    m_lstElements.InsertColumn(0, "类型", LVCFMT_CENTER, 60);
    m_lstElements.InsertColumn(1, "标注格式", LVCFMT_CENTER, client.Width() - 60);
    BuildRows();
    if (m_lstElements.GetItemCount() > 0) m_lstElements.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    CStringArray names;
    KpStLumqStyle::GetAllStyleName(names, StyleFile());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_cmbStyleName.AddString(names[i]);
    if (names.GetSize() > 0) {
        CString name;
        if (!m_share.ReadStyleNameShare(name)) name = names[0];
        ReadAndShow(name);
    }

    LsTableStyle tableStyles;
    tableStyles.styleFile = TableStyleFile();
    tableStyles.GetAllStyleName(m_tableStyles);
    for (INT_PTR i = 0; i < m_tableStyles.GetSize(); ++i) m_cmbTableStyle.AddString(m_tableStyles[i]);
    UpdateData(FALSE);
    return TRUE;
}

void LumqStyleDlg::BuildRows() {
    m_lstElements.DeleteAllItems();
    ReadElementTypes(m_elementTypes, StyleDeskIniFile(TextFolder()));
    m_elementFormats.RemoveAll();
    for (INT_PTR i = 0; i < m_elementTypes.GetSize(); ++i) {
        m_lstElements.InsertItem((int)i, m_elementTypes[i]);
        m_lstElements.SetItemText((int)i, 1, "");
        if (i > 0) m_elementFormats.Add("");
    }
}

bool LumqStyleDlg::ReadAndShow(const CString& name) {
    // An empty name is no style; the record would say so in a box of its own.
    KpStLumqStyle style = NewStyle();
    if (name.IsEmpty() || !style.ReadFromFile(name)) {
        Message("读取样式失败!", MB_OK | MB_ICONERROR);
        return false;
    }
    ShowStyle(style);
    return true;
}

void LumqStyleDlg::ShowStyle(const KpStLumqStyle& style) {
    m_shown = style;
    m_shown.styleFile = StyleFile();
    m_strStyleName = style.styleName;
    m_strCircuitSpacing = NumberText(style.circuitSpacing);
    m_strElementSpacing = NumberText(style.componentSpacing);
    m_strInLead = NumberText(style.inLeadLength);
    m_strOutLead = NumberText(style.outLeadLength);
    m_bGroundLine = style.drawGroundLine ? TRUE : FALSE;
    m_nDirection = style.drawDirection ? kHorizontal : kVertical;
    m_nForm = style.drawMode ? kOutgoingLines : kListForm;
    m_strTableStyle = style.tableStyleName;
    m_strElementLayer = style.componentLayer;
    m_strLabelLayer = style.labelLayer;
    m_dTextHeight = style.labelHeight;
    m_dWidthFactor = style.labelWidthFactor;
    m_bFrame = style.drawFrame ? TRUE : FALSE;
    m_bLabelUse = style.labelUse ? TRUE : FALSE;
    m_bLoadMark = style.labelLoadMark ? TRUE : FALSE;

    const int selected = m_lstElements.GetNextItem(-1, LVNI_SELECTED);
    BuildRows();
    m_strCircuitFormat = style.circuitLabelFormat;
    CStringArray storedTypes;
    KpStr::SplitStrBySymbol(storedTypes, style.componentTypes, "#");
    for (INT_PTR k = 0; k < m_elementFormats.GetSize(); ++k) {
        const int at = storedPosition(storedTypes, m_elementTypes[k + 1]);
        m_elementFormats[k] = at >= 0 && at < style.componentFormats.GetSize() ? style.componentFormats[at] : CString();
    }
    for (int row = 0; row < m_lstElements.GetItemCount(); ++row)
        m_lstElements.SetItemText(row, 1,
                                  ElementLabelFormatDisplay(row == 0 ? m_strCircuitFormat : m_elementFormats[row - 1]));
    if (selected >= 0 && selected < m_lstElements.GetItemCount())
        m_lstElements.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateData(FALSE);
}

void LumqStyleDlg::ShowTableStyleChoice() {
    m_cmbTableStyle.SetCurSel(m_strTableStyle.IsEmpty() ? -1 : m_cmbTableStyle.FindStringExact(-1, m_strTableStyle));
}

void LumqStyleDlg::OnSelchangeStyleName() {
    UpdateData(TRUE);
    const int selected = m_cmbStyleName.GetCurSel();
    if (selected == CB_ERR) return;
    CString name;
    m_cmbStyleName.GetLBText(selected, name);
    if (name.IsEmpty()) return;
    ReadAndShow(name);
}

void LumqStyleDlg::OnSelchangeTableStyle() {
    const int selected = m_cmbTableStyle.GetCurSel();
    if (selected != CB_ERR) m_cmbTableStyle.GetLBText(selected, m_strTableStyle);
}

void LumqStyleDlg::OnDropdownTableStyle() {
    CStringArray names;
    if (ListStyleNames(names, TableStyleFile())) {
        m_tableStyles.Copy(names);
        m_cmbTableStyle.ResetContent();
        for (INT_PTR i = 0; i < names.GetSize(); ++i) m_cmbTableStyle.AddString(names[i]);
    }
    // Only the list is shown anew: values typed into the other fields and
    // not yet read stay as they are.
    ShowTableStyleChoice();
}

void LumqStyleDlg::OnEditTableStyle() {
    if (!UpdateData(TRUE)) return;
    TableStyleDlg tables(RootFolder(), this);
    tables.Run(m_strTableStyle);
    UpdateData(FALSE);
}

void LumqStyleDlg::OnEditLabel() {
    if (!UpdateData(TRUE)) return;
    const int row = m_lstElements.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        Message("请先选择一种元件类型!", MB_OK | MB_ICONERROR);
        return;
    }
    const CString type = m_lstElements.GetItemText(row, 0);
    const CString display = m_lstElements.GetItemText(row, 1);
    ElementLabelDlg label(RootFolder(), this);
    label.Run(type, display, row == 0 ? m_strCircuitFormat : m_elementFormats[row - 1]);
    if (row == 0) {
        m_strCircuitFormat = label.m_strFormat;
        m_lstElements.SetItemText(0, 1, label.m_strDisplay);
        return;
    }
    for (int other = 1; other < m_lstElements.GetItemCount(); ++other) {
        if (other != row && m_elementTypes[other] != type) continue;
        m_elementFormats[other - 1] = label.m_strFormat;
        m_lstElements.SetItemText(other, 1, label.m_strDisplay);
    }
}

void LumqStyleDlg::OnDeltaposHeight(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dTextHeight, 0.5, pNMHDR, pResult);
}

void LumqStyleDlg::OnDeltaposWidthFactor(NMHDR* pNMHDR, LRESULT* pResult) {
    StepBySpin(m_dWidthFactor, 0.1, pNMHDR, pResult);
}

KpStLumqStyle LumqStyleDlg::StyleFromDialog() const {
    KpStLumqStyle style = m_shown;
    style.styleFile = StyleFile();
    style.styleName = m_strStyleName;
    style.circuitSpacing = std::atof(m_strCircuitSpacing);
    style.componentSpacing = std::atof(m_strElementSpacing);
    style.inLeadLength = std::atof(m_strInLead);
    style.outLeadLength = std::atof(m_strOutLead);
    style.drawGroundLine = m_bGroundLine ? 1 : 0;
    style.drawDirection = m_nDirection == kHorizontal ? 1 : 0;
    style.drawMode = m_nForm == kOutgoingLines ? 1 : 0;
    style.tableStyleName = m_strTableStyle;
    style.componentLayer = m_strElementLayer;
    style.labelLayer = m_strLabelLayer;
    style.labelHeight = m_dTextHeight;
    style.labelWidthFactor = m_dWidthFactor;
    if (m_elementTypes.GetSize() > 0) {
        style.circuitLabelFormat = m_strCircuitFormat;
        style.drawFrame = m_bFrame ? 1 : 0;
        style.labelUse = m_bLabelUse ? 1 : 0;
        style.labelLoadMark = m_bLoadMark ? 1 : 0;
        MergeElementFormats(style);
    }
    return style;
}

void LumqStyleDlg::MergeElementFormats(KpStLumqStyle& style) const {
    CStringArray storedTypes;
    KpStr::SplitStrBySymbol(storedTypes, style.componentTypes, "#");
    if (storedTypes.GetSize() == 0) {
        // A style without a list of its own takes the rows as they stand.
        style.componentTypes = joinedList(m_elementTypes);
        style.componentFormats.Copy(m_elementFormats);
        return;
    }
    for (INT_PTR k = 0; k < m_elementFormats.GetSize(); ++k) {
        const CString& type = m_elementTypes[k + 1];
        const CString& format = m_elementFormats[k];
        int at = storedPosition(storedTypes, type);
        // A type or a place the style lacks is added only for a format:
        // an empty one is what a missing one gives.
        if (at < 0) {
            if (format.IsEmpty()) continue;
            CString end = style.componentTypes;
            end.TrimRight();
            if (end.Right(1) != "#") style.componentTypes += "#";
            style.componentTypes += type + "#";
            storedTypes.Add(type);
            at = (int)storedTypes.GetSize() - 2;
        }
        if (at >= style.componentFormats.GetSize()) {
            if (format.IsEmpty()) continue;
            style.componentFormats.SetSize(at + 1);
        }
        style.componentFormats[at] = format;
    }
}

void LumqStyleDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    if (m_strStyleName.IsEmpty()) {
        Message("样式名称不能为空!", MB_OK | MB_ICONERROR);
        return;
    }
    struct Check {
        double& value;
        const char* message;
    } checks[] = {{m_dTextHeight, "字高不能小于0!"}, {m_dWidthFactor, "宽高比例不能小于0!"}};
    for (Check& check : checks) {
        if (check.value >= 0) continue;  // a value that is no number fails too
        Message(check.message, MB_OK | MB_ICONERROR);
        check.value = 0.0;
        UpdateData(FALSE);
        return;
    }
    if (m_nForm != kOutgoingLines && m_strTableStyle.IsEmpty()) {
        Message("表格样式不能为空!", MB_OK | MB_ICONERROR);
        return;
    }
    KpStLumqStyle style = StyleFromDialog();
    if (!style.WriteToFile()) {
        Message("写文件失败!", MB_OK | MB_ICONERROR);
        return;
    }
    m_shown = style;
    if (m_cmbStyleName.FindStringExact(-1, m_strStyleName) == CB_ERR) m_cmbStyleName.AddString(m_strStyleName);
    Message("保存绘制样式成功!", MB_OK | MB_ICONINFORMATION);
}

void LumqStyleDlg::OnDelete() {
    if (!UpdateData(TRUE)) return;
    if (!DeleteShownStyle(m_cmbStyleName, StyleFile())) return;
    m_strStyleName.Empty();
    if (m_cmbStyleName.GetCount() > 0) OnSelchangeStyleName();
    else ResetFields();
    UpdateData(FALSE);
}

void LumqStyleDlg::ResetFields() {
    m_cmbStyleName.SetWindowText("");
    m_strStyleName.Empty();
    m_strCircuitSpacing = "16";
    m_strElementSpacing = "16";
    m_strInLead = "20";
    m_strOutLead = "20";
    m_bGroundLine = FALSE;
    m_strTableStyle.Empty();
    m_dWidthFactor = 0.7;
    m_dTextHeight = 3.5;
    m_strElementLayer.Empty();
    m_strLabelLayer.Empty();
    m_bFrame = FALSE;
    m_strCircuitFormat.Empty();
    for (INT_PTR k = 0; k < m_elementFormats.GetSize(); ++k) m_elementFormats[k].Empty();
    for (int row = 0; row < m_lstElements.GetItemCount(); ++row) m_lstElements.SetItemText(row, 1, "");
    // The deleted style's values that the dialog does not show go with it.
    m_shown = NewStyle();
}

void LumqStyleDlg::OnClose() {
    if (!UpdateData(TRUE)) {
        EndDialog(IDCANCEL);
        return;
    }
    m_share.WriteStyleNameShare(m_strStyleName);
    KpStLumqStyle shown = StyleFromDialog();
    KpStLumqStyle stored = NewStyle();
    if (!m_strStyleName.IsEmpty()) stored.ReadFromFile(m_strStyleName);
    if (!(shown == stored)) {
        switch (Message("当前样式未保存，是否覆盖保存？", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            if (!shown.WriteToFile()) return;
            break;
        case IDNO: break;
        default: return;
        }
    }
    EndDialog(IDCANCEL);
}

// The text parameter dialog; see TextParamDlg.h.
#include "scribe/dialogs/TextParamDlg.h"

#include <cstdlib>

#include "KpIniFileBatch.h"
#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/FieldChecks.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/TextStyles.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/text/StringFields.h"

namespace {

// Edits the current text parameters (style, Chinese and English heights, row spacing, width ratio
// and alignment) and a list of named formats that fill them in one choice. Text members mirror the
// edits, while the doubles beside them hold the last accepted numbers. A handler first reads the
// controls with UpdateData(TRUE), then changes members, and Commit stores the parameters through
// the KpRegSet calls and shows them again. Named formats live in their own file, and the check
// boxes, fold state and chosen format in the dialog settings. Closing saves those settings and
// destroys the window, upon which the object deletes itself.
const char kHelpTopic[] = "书写汉字/文字书写编辑.html#参数设置";
// The index in this array is the alignment number that is stored, so the order must not change.
const char* const kAlignments[3] = {"左", "中", "右"};
const double kStep = 0.1;
// The lower limit for the spins alone: a typed 0.005 still meets kNumberCondition, which asks only
// for more than 0.
const double kSmallest = 0.01;

// The flags kept in "scribe.ini", by key.
struct FlagKey {
    const char* key;
    int TextParamDlg::*flag;
};
// RestoreSettings and OnClose both walk this table, so a flag added here is read and saved alike.
// The key strings are what existing settings files hold; renaming one loses its saved value. The
// fold state is handled apart, under "m_bCheckSetparam".
const FlagKey kFlagKeys[] = {
    {"m_bCheckAllign", &TextParamDlg::m_applyAlignment},   {"m_bCheckRowDis", &TextParamDlg::m_applyRowSpacing},
    {"m_bCheckTxtHeight", &TextParamDlg::m_applyChineseHeight}, {"m_bCheckTxtType", &TextParamDlg::m_applyStyle},
    {"m_bCheckWidthFac", &TextParamDlg::m_applyWidthRatio},  {"m_bCheckEngZg", &TextParamDlg::m_applyEnglishHeight},
};

// Each of the four numbers lies above 0 and within the spins' range: a
// height of 0, of 0.0000001 (which the registry keeps as 0.000000) or of
// 400 digits (infinity) is no text a placement can write.
const char kNumberCondition[] = "> 0 && <= 32767";
const char kNumberWords[] = "大于0且不大于32767";
// Used by Step; it must agree with the limit spelled out in kNumberCondition and kNumberWords.
const double kLargest = 32767.0;

// The number of an edit's text when the dialog would accept it; false for
// any other text, which keeps the value there was.
bool AcceptedNumber(const CString& text, double& value) { return TestRealField(text, kNumberCondition, &value) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(TextParamDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_HELPINFO()
    ON_CBN_SELCHANGE(IDC_PARAM_STYLE, OnStyleChosen)
    ON_CBN_SELCHANGE(IDC_PARAM_ALIGN, OnAlignmentChosen)
    ON_CBN_SELCHANGE(IDC_PARAM_FORMAT, OnFormatChosen)
    ON_BN_CLICKED(IDC_PARAM_TAKE, OnTakeParameters)
    ON_BN_CLICKED(IDC_PARAM_MATCH, OnMatchParameters)
    ON_BN_CLICKED(IDC_PARAM_SAVE_FORMAT, OnSaveFormat)
    ON_BN_CLICKED(IDC_PARAM_DELETE_FORMAT, OnDeleteFormat)
    ON_BN_CLICKED(IDC_PARAM_FOLD, OnFold)
    ON_EN_KILLFOCUS(IDC_PARAM_HEIGHT, OnChineseHeightLeft)
    ON_EN_KILLFOCUS(IDC_PARAM_ENGLISH, OnEnglishHeightLeft)
    ON_EN_KILLFOCUS(IDC_PARAM_ROWS, OnRowSpacingLeft)
    ON_EN_KILLFOCUS(IDC_PARAM_WIDTH, OnWidthRatioLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARAM_HEIGHT_SPIN, OnChineseHeightSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARAM_ENGLISH_SPIN, OnEnglishHeightSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARAM_ROWS_SPIN, OnRowSpacingSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_PARAM_WIDTH_SPIN, OnWidthRatioSpin)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

TextParamDlg::TextParamDlg(CWnd* parent) : CDialog(IDD_TEXT_PARAMS, parent) {}

void TextParamDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PARAM_APPLY_STYLE, m_applyStyle);
    DDX_Check(pDX, IDC_PARAM_APPLY_HEIGHT, m_applyChineseHeight);
    DDX_Check(pDX, IDC_PARAM_APPLY_ENGLISH, m_applyEnglishHeight);
    DDX_Check(pDX, IDC_PARAM_APPLY_ROWS, m_applyRowSpacing);
    DDX_Check(pDX, IDC_PARAM_APPLY_WIDTH, m_applyWidthRatio);
    DDX_Check(pDX, IDC_PARAM_APPLY_ALIGN, m_applyAlignment);
    DDX_Check(pDX, IDC_PARAM_FOLD, m_showFormats);
    // The numbers travel as plain text, so a half-typed or wrong entry does not make
    // UpdateData(TRUE) fail; CheckNumber and Commit judge it afterwards.
    DDX_Text(pDX, IDC_PARAM_HEIGHT, m_chineseHeightText);
    DDX_Text(pDX, IDC_PARAM_ENGLISH, m_englishHeightText);
    DDX_Text(pDX, IDC_PARAM_ROWS, m_rowSpacingText);
    DDX_Text(pDX, IDC_PARAM_WIDTH, m_widthRatioText);
    // An empty format name empties the format box: it selects no format
    // (a search for the empty prefix would find the first).
    if (!pDX->m_bSaveAndValidate && m_formatName.IsEmpty()) {
        if (auto* formats = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT)) {
            formats->SetCurSel(-1);
            formats->SetWindowText("");
        }
    } else {
        DDX_CBString(pDX, IDC_PARAM_FORMAT, m_formatName);
    }
    // The two lists show the style name and the alignment; what they hold
    // is taken from them only where a choice is made.
    if (!pDX->m_bSaveAndValidate) {
        // Every UpdateData(FALSE) reselects both lists from the members. A new choice must
        // therefore reach m_styleName or m_alignment first, or the list jumps back to the old one.
        SelectStyle(m_styleName);
        SelectAlignment(m_alignment);
    }
}

// The window's caption names the section, so a changed caption no longer finds the settings saved
// before. The window must exist when this is called.
CString TextParamDlg::SettingsSection() const {
    CString caption;
    GetWindowText(caption);
    return caption;
}

BOOL TextParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON"))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    // The pictures are members because the button only refers to the bitmap it is given; they must
    // outlive its use.
    m_unfoldedPicture.LoadBitmap(IDB_FORMATS_SHOWN);
    m_foldedPicture.LoadBitmap(IDB_FORMATS_FOLDED);
    if (m_tips.Create(this)) {
        m_tips.Activate(TRUE);
        const struct {
            int id;
            const char* tip;
        } tips[] = {{IDC_PARAM_SAVE_FORMAT, "保存参数设置样式"}, {IDC_PARAM_DELETE_FORMAT, "删除参数样式"},
                    {IDC_PARAM_FOLD, "格式设置"},                 {IDC_PARAM_TAKE, "提取当前参数设置"},
                    {IDC_PARAM_MATCH, "匹配当前参数"}};
        for (const auto& t : tips)
            if (CWnd* control = GetDlgItem(t.id)) m_tips.AddTool(control, t.tip);
    }
    // With the lower end below the upper, the up arrow sends a positive iDelta, which Step relies
    // on. The spin's own position is not used for the value.
    for (int id : {IDC_PARAM_HEIGHT_SPIN, IDC_PARAM_ENGLISH_SPIN, IDC_PARAM_ROWS_SPIN, IDC_PARAM_WIDTH_SPIN})
        if (auto* spin = (CSpinButtonCtrl*)GetDlgItem(id)) spin->SetRange32(0, 32767);
    // An entry's position in this list is taken as the alignment number, so the entries must stay
    // in this order.
    if (auto* alignments = (CComboBox*)GetDlgItem(IDC_PARAM_ALIGN))
        for (const char* a : kAlignments) alignments->AddString(a);
    LoadCurrentParameters();
    // The first opening on a machine creates an empty "st.syl" and goes on
    // with no formats, restoring the rest as every later opening does.
    m_formatsFile = NamedFormatsFile();
    ReadFormats();
    // The styles the formats made are offered at once.
    FillStyleList();
    // Comes after ReadFormats, since the saved format is looked up in the list that it fills.
    RestoreSettings();
    UpdateData(FALSE);
    // Runs last: it needs the restored m_showFormats, and sets the height anew after
    // LoadDialogRect has run.
    LayOutFold();
    return TRUE;
}

void TextParamDlg::LoadCurrentParameters() {
    m_styleName = KpRegGetTextStyle();
    m_chineseHeight = KpRegGetTextHeight();
    m_englishHeight = KpRegGetTextEngHeight();
    m_rowSpacing = KpRegGetTextRowHei();
    m_widthRatio = KpRegGetTextW2H();
    m_alignment = KpRegGetTextBase();
    m_chineseHeightText = FormatNumber(m_chineseHeight);
    m_englishHeightText = FormatNumber(m_englishHeight);
    m_rowSpacingText = FormatNumber(m_rowSpacing);
    m_widthRatioText = FormatNumber(m_widthRatio);
    // A stored alignment outside 0 to 2 gives an empty text instead of reading past the array;
    // m_alignment itself is left as it was.
    m_alignmentText = m_alignment >= 0 && m_alignment < 3 ? kAlignments[m_alignment] : "";
    FillStyleList();
    UpdateData(FALSE);
}

// Rebuilds the list from the drawing's text styles, leaving out those without a name. ResetContent
// drops the selection, so the caller must follow with UpdateData(FALSE), which selects m_styleName
// again.
void TextParamDlg::FillStyleList() {
    auto* styles = (CComboBox*)GetDlgItem(IDC_PARAM_STYLE);
    if (!styles) return;
    styles->ResetContent();
    OdDbObjectIdArray ids;
    CollectIds(ids, "TextStyle");
    for (const OdDbObjectId& id : ids) {
        const CString name = GetObjectName(id);
        if (!name.IsEmpty()) styles->AddString(name);
    }
}

void TextParamDlg::SelectStyle(const CString& name) {
    auto* styles = (CComboBox*)GetDlgItem(IDC_PARAM_STYLE);
    if (!styles || styles->GetCount() == 0) return;
    // SelectString ignores case and accepts an entry that merely begins with the name. When none
    // does, the first entry is shown, but m_styleName is not changed.
    if (styles->SelectString(-1, name) == CB_ERR) styles->SetCurSel(0);
}

void TextParamDlg::SelectAlignment(int index) {
    // An index outside the list, such as -1, leaves the list with nothing selected.
    if (auto* alignments = (CComboBox*)GetDlgItem(IDC_PARAM_ALIGN)) alignments->SetCurSel(index);
}

// Loads the formats, fills their list and asks for a text style for each one. Entry i of the list
// must be m_formats[i], because OnFormatChosen and OnDeleteFormat use one index for both; the list
// must therefore not be sorted. When the file cannot be read, an empty one is created in its
// place.
void TextParamDlg::ReadFormats() {
    if (!ReadNamedFormats(m_formatsFile, m_formats)) CreateEmptyFormatsFile(m_formatsFile);
    auto* list = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT);
    if (list) list->ResetContent();
    for (const NamedFormat& format : m_formats) {
        if (list) list->AddString(format.name);
        // A field that holds no number the dialog takes gives the style no
        // fixed height, and the drawing's usual width.
        double height = 0.0, width = 1.0;
        AcceptedNumber(format.chineseHeight, height);
        AcceptedNumber(format.widthRatio, width);
        CreateTextStyle(format.style, height, width);
    }
}

void TextParamDlg::RestoreSettings() {
    LoadDialogRect(this);
    const CString section = SettingsSection();
    for (const FlagKey& k : kFlagKeys) this->*k.flag = ReadDialogInt(section, k.key, this->*k.flag);
    m_showFormats = ReadDialogInt(section, "m_bCheckSetparam", m_showFormats);
    UpdateData(FALSE);
    // Only the format's name is restored. Its stored values are not applied, so the parameters
    // stay as LoadCurrentParameters read them.
    const CString chosen = ReadDialogString(section, "m_cComboStyle", "");
    auto* list = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT);
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString entry;
        list->GetLBText(i, entry);
        // The whole name is compared, without regard to case, so "A" does not pick an entry "AB"
        // as a prefix search could.
        if (entry.CompareNoCase(chosen) == 0) {
            list->SetCurSel(i);
            // Without this, the UpdateData(FALSE) that follows in OnInitDialog would find an empty
            // name and clear the selection just made.
            m_formatName = entry;
            break;
        }
    }
}

// Shows or hides the format controls and sets the window's height to match m_showFormats, which
// must be up to date.
void TextParamDlg::LayOutFold() {
    auto* fold = (CButton*)GetDlgItem(IDC_PARAM_FOLD);
    if (!fold) return;
    fold->SetCheck(m_showFormats ? BST_CHECKED : BST_UNCHECKED);
    fold->SetBitmap((HBITMAP)(m_showFormats ? m_unfoldedPicture : m_foldedPicture).GetSafeHandle());
    for (int id : {IDC_PARAM_SEPARATOR, IDC_PARAM_FORMAT_LABEL, IDC_PARAM_FORMAT, IDC_PARAM_SAVE_FORMAT,
                   IDC_PARAM_DELETE_FORMAT})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_showFormats ? SW_SHOW : SW_HIDE);
    CRect window, button;
    GetWindowRect(&window);
    fold->GetWindowRect(&button);
    // The bottom is measured from the fold button, not from the present height, so repeated calls
    // give the same size. With window.top at 100 and button.top at 300, the height is 200 plus the
    // drop.
    const int bottom = button.top + (m_showFormats ? kUnfoldedDrop : kFoldedDrop);
    MoveWindow(window.left, window.top, window.Width(), bottom - window.top);
}

// Stores all six parameters, whichever one changed. It rewrites every control from the members, so
// the caller must have read the controls with UpdateData(TRUE) first, or fresh typing in another
// edit is lost.
void TextParamDlg::Commit() {
    // A number edit that holds no number the dialog takes (left blank, a
    // format's field, or a text not yet checked on leaving its edit) keeps
    // its last value rather than write 0 or a value out of range.
    struct Number {
        // References, so that the loop mends the dialog's own members. With "abc" in an edit whose
        // last value was 3.5, the text becomes that of 3.5 and 3.5 is stored.
        CString& text;
        double& value;
    } numbers[] = {{m_chineseHeightText, m_chineseHeight},
                   {m_englishHeightText, m_englishHeight},
                   {m_rowSpacingText, m_rowSpacing},
                   {m_widthRatioText, m_widthRatio}};
    for (Number& n : numbers)
        if (!AcceptedNumber(n.text, n.value)) n.text = FormatNumber(n.value);
    UpdateData(FALSE);
    KpRegSetTextStyle(m_styleName);
    KpRegSetTextHeight(m_chineseHeight);
    KpRegSetTextRowHei(m_rowSpacing);
    KpRegSetTextW2H(m_widthRatio);
    KpRegSetTextBase(m_alignment);
    KpRegSetTextEngHeight(m_englishHeight);
}

// Applies the same condition as AcceptedNumber, and also passes the words that describe it. A text
// still unacceptable after a refusal is replaced when the caller goes on to Commit.
void TextParamDlg::CheckNumber(CString& text, double& value) {
    if (!CheckRealField(text, kNumberCondition, kNumberWords, &value)) UpdateData(FALSE);
}

void TextParamDlg::OnStyleChosen() {
    UpdateData(TRUE);
    auto* styles = (CComboBox*)GetDlgItem(IDC_PARAM_STYLE);
    const int chosen = styles->GetCurSel();
    // With nothing selected, GetCurSel gives -1 and the former style name stays.
    if (chosen >= 0) styles->GetLBText(chosen, m_styleName);
    UpdateData(FALSE);
    Commit();
}

void TextParamDlg::OnAlignmentChosen() {
    UpdateData(TRUE);
    auto* alignments = (CComboBox*)GetDlgItem(IDC_PARAM_ALIGN);
    const int chosen = alignments->GetCurSel();
    if (chosen >= 0) {
        alignments->GetLBText(chosen, m_alignmentText);
        // Set before Commit, whose UpdateData(FALSE) selects the list entry from this member.
        m_alignment = chosen;
    }
    Commit();
}

void TextParamDlg::OnFormatChosen() {
    UpdateData(TRUE);
    auto* list = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT);
    const int chosen = list->GetCurSel();
    // The name comes from the list because the combo's edit may still show the old text while a
    // selection change is being reported. It is set before the number checks, as a refused one
    // calls UpdateData(FALSE), which fills the format box from m_formatName.
    if (chosen >= 0) list->GetLBText(chosen, m_formatName);
    // The index is also held against m_formats, so that a list entry without a format behind it
    // changes only the name.
    if (chosen >= 0 && chosen < (int)m_formats.size()) {
        const NamedFormat& format = m_formats[chosen];
        m_styleName = format.style;
        // Pairs each stored text with the edit text and number it replaces, so one loop treats the
        // four alike.
        struct Field {
            const CString& stored;
            CString& text;
            double& value;
        } fields[] = {{format.chineseHeight, m_chineseHeightText, m_chineseHeight},
                      {format.englishHeight, m_englishHeightText, m_englishHeight},
                      {format.rowSpacing, m_rowSpacingText, m_rowSpacing},
                      {format.widthRatio, m_widthRatioText, m_widthRatio}};
        for (Field& f : fields) {
            f.text = f.stored;
            // A stored field that is refused does not stop the others: the loop goes on, and
            // Commit falls back to that number's last accepted value.
            CheckNumber(f.text, f.value);
        }
        // An alignment that begins no entry (an empty field) keeps the
        // alignment there was: the registry never receives -1.
        auto* alignments = (CComboBox*)GetDlgItem(IDC_PARAM_ALIGN);
        const int found = format.alignment.IsEmpty() ? CB_ERR : alignments->FindString(-1, format.alignment);
        if (found != CB_ERR) {
            m_alignment = found;
            alignments->GetLBText(found, m_alignmentText);
        }
    }
    Commit();
    UpdateData(FALSE);
}

// Compares the full name, case included, and returns the first match or -1. The result serves as
// an index into both m_formats and the format list.
int TextParamDlg::FindFormat(const CString& name) const {
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i].name == name) return (int)i;
    return -1;
}

// The formats stay in the dialog when the file cannot take them, and the
// engineer is told so.
void TextParamDlg::WriteFormats() {
    if (!WriteNamedFormats(m_formatsFile, m_formats)) ReportFailedSave(this, "格式文件", m_formatsFile);
}

// Replaces the format of the same name, or appends a new one, and then writes the whole set to the
// file.
void TextParamDlg::OnSaveFormat() {
    UpdateData(TRUE);
    // The initialisers follow the field order of NamedFormat. The numbers are saved as the edits'
    // texts, not as the accepted doubles.
    NamedFormat format{m_formatName,      m_styleName,    m_chineseHeightText, m_englishHeightText,
                       m_rowSpacingText, m_widthRatioText, m_alignmentText};
    const int existing = FindFormat(m_formatName);
    if (existing >= 0) {
        // Overwriting in place keeps the format's position, so the list needs no change.
        m_formats[existing] = format;
    } else {
        format.name.Trim();
        // A new format needs both a name that is not blank and a style; otherwise nothing is added
        // or written.
        if (format.name.IsEmpty() || m_styleName.IsEmpty()) return;
        // Added at the end here and in the list below, to keep the two indexes equal.
        m_formats.push_back(format);
        if (auto* list = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT)) list->AddString(format.name);
    }
    WriteFormats();
}

// Deletes the format named in the box after asking. A name that matches no format does nothing,
// without a question.
void TextParamDlg::OnDeleteFormat() {
    UpdateData(TRUE);
    const int found = FindFormat(m_formatName);
    if (found < 0) return;
    if (MessageBox("是否删除?", "Vaelmor软件", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_formats.erase(m_formats.begin() + found);
    WriteFormats();
    // The same index as in m_formats; removing only one of the two would shift every later format
    // against its entry.
    if (auto* list = (CComboBox*)GetDlgItem(IDC_PARAM_FORMAT)) list->DeleteString(found);
    // The empty name makes the next UpdateData(FALSE) clear the format box.
    m_formatName.Empty();
    UpdateData(FALSE);
}

void TextParamDlg::OnFold() {
    // Brings the check box's new state into m_showFormats, which LayOutFold goes by.
    UpdateData(TRUE);
    LayOutFold();
}

// Starts the command without committing the dialog's values, unlike OnMatchParameters.
void TextParamDlg::OnTakeParameters() { StartSubCommand("Qmx_hz_Tqc "); }

void TextParamDlg::OnMatchParameters() {
    UpdateData(TRUE);
    auto* alignments = (CComboBox*)GetDlgItem(IDC_PARAM_ALIGN);
    const int chosen = alignments->GetCurSel();
    if (chosen >= 0) {
        alignments->GetLBText(chosen, m_alignmentText);
        m_alignment = chosen;
    }
    // Must precede the command, so that the stored parameters are already those of the dialog when
    // it starts.
    Commit();
    StartSubCommand("Qmx_hz_Ppc ");
}

// Like the three handlers after it, reads the controls, checks its own number and commits. Commit
// runs after a refused entry too, and then stores the last accepted value.
void TextParamDlg::OnChineseHeightLeft() {
    UpdateData(TRUE);
    CheckNumber(m_chineseHeightText, m_chineseHeight);
    Commit();
}
void TextParamDlg::OnEnglishHeightLeft() {
    UpdateData(TRUE);
    CheckNumber(m_englishHeightText, m_englishHeight);
    Commit();
}
void TextParamDlg::OnRowSpacingLeft() {
    UpdateData(TRUE);
    CheckNumber(m_rowSpacingText, m_rowSpacing);
    Commit();
}
void TextParamDlg::OnWidthRatioLeft() {
    UpdateData(TRUE);
    CheckNumber(m_widthRatioText, m_widthRatio);
    Commit();
}

// Moves a number by kStep in the direction of the arrow, whatever the size of iDelta, and commits
// it at once. With 3.5 in the edit, the up arrow gives 3.6. A step down from 0.1 would reach 0,
// below kSmallest, so it is refused and nothing is stored.
void TextParamDlg::Step(NMHDR* header, LRESULT* result, CString& text, double& value) {
    *result = 0;
    UpdateData(TRUE);
    // From what the edit shows when the dialog takes it; a spin stops at
    // either end of its range.
    AcceptedNumber(text, value);
    const auto* change = (NMUPDOWN*)header;
    const double stepped = value + (change->iDelta > 0 ? kStep : -kStep);
    if (stepped < kSmallest || stepped > kLargest) return;
    value = stepped;
    text = FormatNumber(value);
    Commit();
}

void TextParamDlg::OnChineseHeightSpin(NMHDR* header, LRESULT* result) {
    Step(header, result, m_chineseHeightText, m_chineseHeight);
}
void TextParamDlg::OnEnglishHeightSpin(NMHDR* header, LRESULT* result) {
    Step(header, result, m_englishHeightText, m_englishHeight);
}
void TextParamDlg::OnRowSpacingSpin(NMHDR* header, LRESULT* result) {
    Step(header, result, m_rowSpacingText, m_rowSpacing);
}
void TextParamDlg::OnWidthRatioSpin(NMHDR* header, LRESULT* result) {
    Step(header, result, m_widthRatioText, m_widthRatio);
}

BOOL TextParamDlg::PreTranslateMessage(MSG* message) {
    // The tips appear only if they see the mouse messages, hence the relay before anything else.
    // The window test covers a tip control that was not created.
    if (::IsWindow(m_tips.GetSafeHwnd())) m_tips.RelayEvent(message);
    // Enter and Escape are swallowed here, so pressing them in a control does not reach OnOK or
    // OnCancel.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void TextParamDlg::OnOK() { FocusHostWindow(); }
void TextParamDlg::OnCancel() {}

// Stores the parameters, then the dialog's own settings, and only then destroys the window. The
// caption, the format box and the window's rectangle are all read from the live window, so the
// saving cannot move after DestroyWindow.
void TextParamDlg::OnClose() {
    // Reads what was typed last before Commit writes the members back over the controls.
    UpdateData(TRUE);
    CancelHostCommand();
    Commit();
    if (UpdateData(TRUE)) {
        const CString section = SettingsSection();
        // Opened before the first write and committed after the last, so that the settings are
        // written as one batch.
        KpIniFileBatch batch(DialogSettingsFile());
        for (const FlagKey& k : kFlagKeys) WriteDialogInt(section, k.key, this->*k.flag);
        CString chosen;
        GetDlgItemText(IDC_PARAM_FORMAT, chosen);
        WriteDialogString(section, "m_cComboStyle", chosen);
        SaveDialogRect(this);
        WriteDialogInt(section, "m_bCheckSetparam", m_showFormats);
        batch.Commit();
    }
    // Leads to PostNcDestroy, which deletes this object: no member may be used after this call.
    DestroyWindow();
}

// The dialog must have been created with new. The module's pointer is cleared only if it still
// refers to this dialog, so one opened since stays registered.
void TextParamDlg::PostNcDestroy() {
    if (TextModule().paramDialog == this) TextModule().paramDialog = nullptr;
    delete this;
}

BOOL TextParamDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpTopic(this, kHelpTopic);
    return TRUE;
}

// A nonzero answer sets this dialog apart from a window that does not know the message, for which
// the default is 0.
LRESULT TextParamDlg::OnPing(WPARAM, LPARAM) { return 1; }

// The table style dialog; see CDlgTableStyle.h.
#include "CDlgTableStyle.h"

#include <cstdlib>
#include <string>

#include "GridCell.h"
#include "GridCellCombo.h"
#include "InPlaceEdit.h"
#include "KPStr.h"
#include "acadutil_tables.h"
#include "vaelmor/paths.h"
#include "winbase.h"

namespace {

// Edits the named table styles of a style file: the user picks a style, changes its columns and
// sizes, and saves or deletes it. The grid lies sideways: column 0 holds labels, and each further
// column stands for one table column, with number, title and width in rows 0 to 2. LoadStyle reads
// a style into m_style and ShowStyle spreads it over grid and controls; ReadBack gathers it again
// for OnSave. The size fields pass through UpdateData, which must run before their members are
// used.
const char kCaption[] = "材料表样式设定—Vaelmor软件";
const char kSettingsSection[] = "dll记忆参数";
const char kSettingsKey[] = "表格界面形式";
const DWORD kTitleComboStyle = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

// A width cell's number: true for a whole number text (blanks around it
// allowed), with its value.
bool numberOf(const CString& text, double& value) {
    // "12.5" and " 80 " are numbers; "12mm" is not, because strtod stops at the m. By then value
    // is already 12, so callers must go by the result.
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return false;
    char* end = nullptr;
    value = std::strtod(t, &end);
    return end && *end == '\0';
}

CString formatted(double value) {
    CString text;
    KPStr::FormatDouble(text, value);
    return text;
}

void fill(CStringArray& list, std::initializer_list<const char*> titles) {
    list.RemoveAll();
    for (const char* t : titles) list.Add(t);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgTableStyle, CDialog)
    ON_CBN_SELCHANGE(IDC_TS_STYLE, OnSelchangeStyle)
    ON_BN_CLICKED(IDC_TS_SAVE, OnSave)
    ON_BN_CLICKED(IDC_TS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TS_OK, OnOkButton)
    ON_BN_CLICKED(IDC_TS_EQUIPMENT, OnEquipment)
    ON_BN_CLICKED(IDC_TS_MATERIAL, OnMaterial)
    ON_BN_CLICKED(IDC_TS_CABLE, OnCable)
    ON_BN_CLICKED(IDC_TS_ORDINARY, OnOrdinary)
    ON_BN_CLICKED(IDC_TS_A4, OnA4)
    ON_BN_CLICKED(IDC_TS_UP, OnUp)
    ON_BN_CLICKED(IDC_TS_DOWN, OnDown)
    ON_BN_CLICKED(IDC_TS_CHINESE, OnLanguage)
    ON_BN_CLICKED(IDC_TS_ENGLISH, OnLanguage)
    ON_EN_CHANGE(IDC_TS_HEAD_ROW, OnChangeHeadRow)
    ON_BN_CLICKED(IDC_TS_INSERT_COLUMN, OnInsertColumn)
    ON_BN_CLICKED(IDC_TS_DELETE_COLUMN, OnDeleteColumn)
    ON_BN_CLICKED(IDC_TS_DETAILS, OnDetails)
    ON_MESSAGE(GVM_INPLACEEDITCHANGE, OnWidthTyped)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgTableStyle::CDlgTableStyle(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgTableStyle::~CDlgTableStyle() = default;

// A use other than 1 or 2 gets the equipment titles. The reference is to a member list, which
// OnInitDialog must have filled.
const CStringArray& CDlgTableStyle::Presets(int use) const {
    if (use == 1) return m_arrMaterialTitles;
    if (use == 2) return m_arrCableTitles;
    return m_arrEquipmentTitles;
}

void CDlgTableStyle::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TS_STYLE, m_cmbStyle);
    // The sizes and the page size are taken as far as a table can be drawn
    // with them: a refused one gets the range and the style keeps its own.
    using acadutil::kMostTableSize;
    // A DDV call checks the control exchanged last, so each range must stay directly behind its
    // own DDX_Text.
    DDX_Text(pDX, IDC_TS_HEAD_ROW, m_dHeadRowHeight);
    DDV_MinMaxDouble(pDX, m_dHeadRowHeight, 0.0, kMostTableSize);
    DDX_Text(pDX, IDC_TS_COLUMN_ROW, m_dColumnRowHeight);
    DDV_MinMaxDouble(pDX, m_dColumnRowHeight, 0.0, kMostTableSize);
    DDX_Text(pDX, IDC_TS_BODY_ROW, m_dBodyRowHeight);
    DDV_MinMaxDouble(pDX, m_dBodyRowHeight, acadutil::kLeastBodyRowHeight, kMostTableSize);
    DDX_Text(pDX, IDC_TS_PAGE_ROWS, m_nPageRows);
    // Only the ordinary form shows and uses it.
    if (m_nForm == 1) DDV_MinMaxInt(pDX, m_nPageRows, 2, acadutil::kMostPageRows);
    DDX_Text(pDX, IDC_TS_TEXT_HEIGHT, m_dTextHeight);
    DDV_MinMaxDouble(pDX, m_dTextHeight, acadutil::kLeastTableSize, kMostTableSize);
    DDX_Text(pDX, IDC_TS_TEXT_WIDTH, m_dTextWidth);
    DDV_MinMaxDouble(pDX, m_dTextWidth, acadutil::kLeastTableSize, kMostTableSize);
    DDX_Text(pDX, IDC_TS_HEAD_NAME, m_strHeadName);
    DDX_Text(pDX, IDC_TS_TABLE_WIDTH, m_strTableWidth);
}

BOOL CDlgTableStyle::OnInitDialog() {
    CDialog::OnInitDialog();
    // The lists are filled before the grid is made, since SetUpColumn hands one of them to each
    // title cell.
    fill(m_arrEquipmentTitles, {"名称", "序号", "符号", "型号", "规格", "数量", "单位", "单重", "总重", "备注"});
    fill(m_arrMaterialTitles,
         {"名称", "序号", "符号", "型号", "规格", "材料", "数量", "单位", "单重", "总重", "备注"});
    fill(m_arrCableTitles, {"电缆编号", "电缆型号", "电缆规格", "始端设备名称", "终端设备名称", "安装单位",
                            "备用芯数", "芯数x截面", "回路编号", "材料", "长度", "单位", "单重", "总重"});

    // The grid in place of the hidden group box.
    CRect place;
    CWnd* frame = GetDlgItem(IDC_TS_GRID_PLACE);
    frame->GetClientRect(&place);
    frame->MapWindowPoints(this, &place);
    m_pGrid = std::make_unique<CGridCtrl>();
    m_pGrid->Create(place, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    // New cells are drop-downs by default; SetUpColumn turns those of the width row into plain
    // cells.
    m_pGrid->SetDefCellType(RUNTIME_CLASS(CGridCellCombo));
    m_pGrid->SetRowCount(3);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetColumnCount(9);
    m_pGrid->SetFixedColumnCount(1);
    for (int c = 0; c < 9; ++c) m_pGrid->SetColumnWidth(c, GridWidth() / 9);
    m_pGrid->SetItemText(0, 0, "序号");
    m_pGrid->SetItemText(1, 0, "标题");
    m_pGrid->SetItemText(2, 0, "宽度");
    for (int c = 1; c < 9; ++c) SetUpColumn(c);
    Renumber();

    // Sets the starting state for when no stored style is chosen. The grid must exist by now, as
    // SetUse goes over its columns.
    SetForm(1);
    SetUse(0);
    m_nDirection = 1;
    CheckRadioButton(IDC_TS_UP, IDC_TS_DOWN, IDC_TS_UP);
    m_nLanguage = 1;
    CheckDlgButton(IDC_TS_CHINESE, BST_CHECKED);
    CheckDlgButton(IDC_TS_ENGLISH, BST_UNCHECKED);

    // The details panel as the settings file keeps it.
    CString folder = m_strStyleFile;
    // The settings file lies beside the style file: for C:\Data\Styles.ini it is
    // C:\Data\TbStyle.ini.
    const int slash = folder.ReverseFind('\\');
    folder = slash >= 0 ? folder.Left(slash) : CString();
    m_strSettingsFile = folder + "\\TbStyle.ini";
    char shown[16] = {};
    // Without the file or the key the default "1" applies and the panel is shown; a value other
    // than "1" hides it.
    GetPrivateProfileStringA(kSettingsSection, kSettingsKey, "1", shown, sizeof shown, m_strSettingsFile);
    m_nDetailsShown = CString(shown) == "1" ? 1 : 0;
    CRect window, panel;
    GetWindowRect(&window);
    GetDlgItem(IDC_TS_DETAILS_PANEL)->GetWindowRect(&panel);
    // Both heights are measured before ShowDetails resizes the window, since the full height could
    // not be read from a compact one. The compact window ends 6 pixels below the panel's top edge.
    m_nFullHeight = window.Height();
    m_nCompactHeight = panel.top - window.top + 6;
    ShowDetails(m_nDetailsShown != 0);
    SetDlgItemText(IDC_TS_DETAILS, ">>详细参数");

    // The style names of the file: its "[name]" lines, blanks after the
    // closing bracket allowed, none before the opening one.
    const std::string path = vaelmor::resolveWindowsPath(std::string((const char*)m_strStyleFile));
    if (FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb")) {
        std::string line;
        // Handles one finished line and clears it for the next. The size is tested first because
        // front and back may not be called on an empty string.
        auto take = [&] {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
                m_cmbStyle.AddString(CString(line.substr(1, line.size() - 2).c_str()));
            line.clear();
        };
        for (int ch; (ch = std::fgetc(file)) != EOF;) {
            if (ch == '\n') take();
            else line.push_back((char)ch);
        }
        // The last line may end without a line feed, so it is handled here. After a final line
        // feed the line is empty and nothing is added.
        take();
        std::fclose(file);
    }
    const int chosen = m_cmbStyle.FindStringExact(-1, m_strStyleName);
    if (!m_strStyleName.IsEmpty() && chosen != CB_ERR) {
        m_cmbStyle.SetCurSel(chosen);
        // SetCurSel sends no selection message, so the handler is called directly to load the
        // style.
        OnSelchangeStyle();
    } else {
        UpdateData(FALSE);
    }

    m_tooltip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_TS_SAVE, "保存当前的样式,样式名称不能为空"},
        {IDC_TS_DELETE, "删除当前的样式,当前样式名称不能为空"},
        {IDC_TS_OK, "关闭本对话框"},
        {IDC_TS_ORDINARY, "常规表"},
        {IDC_TS_A4, "A4表,在一张A4图纸中绘制表格"},
        {IDC_TS_CHINESE, "表格内所有文字为中文"},
        {IDC_TS_ENGLISH, "表格内所有文字为英文"},
        {IDC_TS_DETAILS, "是否显示字高等详细参数"},
        {IDC_TS_INSERT_COLUMN, "插入一个栏目"},
        {IDC_TS_DELETE_COLUMN, "删除当前选中的栏目"},
    };
    for (const auto& [id, tip] : tips) m_tooltip.AddTool(GetDlgItem(id), tip);
    m_tooltip.Activate(TRUE);
    return TRUE;
}

BOOL CDlgTableStyle::PreTranslateMessage(MSG* pMsg) {
    // Messages can arrive before OnInitDialog has created the tooltip, hence the test of its
    // handle.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Emptied so that Enter and Escape do not close the dialog; it ends through OnOkButton or OnClose.
void CDlgTableStyle::OnOK() {}
void CDlgTableStyle::OnCancel() {}
// TRUE reports the request as handled, so F1 goes no further.
BOOL CDlgTableStyle::OnHelpInfo(HELPINFO*) { return TRUE; }

void CDlgTableStyle::OnClose() { EndDialog(IDCANCEL); }

void CDlgTableStyle::OnDestroy() {
    // Releases the grid while its parent window still exists.
    m_pGrid.reset();
    CDialog::OnDestroy();
}

void CDlgTableStyle::OnOkButton() {
    // A refused value keeps the dialog open. The style file is not written here; that is left to
    // OnSave.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

int CDlgTableStyle::GridWidth() const {
    CRect r;
    m_pGrid->GetClientRect(&r);
    return r.Width();
}

// Row 1 becomes a drop-down with the titles of the current use that also takes free text, since
// CBS_DROPDOWN has an edit field; row 2 becomes a plain cell. Each added column needs this call,
// and callers make it before they write the column's texts.
void CDlgTableStyle::SetUpColumn(int column) {
    m_pGrid->SetCellType(1, column, RUNTIME_CLASS(CGridCellCombo));
    if (auto* title = dynamic_cast<CGridCellCombo*>(m_pGrid->GetCell(1, column))) {
        title->SetOptions(Presets(m_nUse));
        title->SetStyle(kTitleComboStyle);
    }
    m_pGrid->SetCellType(2, column, RUNTIME_CLASS(CGridCell));
}

// The number equals the grid index, so it must be rewritten after an insertion or deletion. Column
// 0 is left out because it holds the row labels.
void CDlgTableStyle::Renumber() {
    for (int c = 1; c < m_pGrid->GetColumnCount(); ++c) {
        CString n;
        n.Format("%d", c);
        m_pGrid->SetItemText(0, c, n);
    }
}

// Gives the existing title cells the list of the new use. Columns made later get theirs in
// SetUpColumn, which reads m_nUse.
void CDlgTableStyle::SetUse(int use) {
    m_nUse = use;
    CheckRadioButton(IDC_TS_EQUIPMENT, IDC_TS_CABLE, use == 0 ? IDC_TS_EQUIPMENT : use == 1 ? IDC_TS_MATERIAL : IDC_TS_CABLE);
    for (int c = 1; c < m_pGrid->GetColumnCount(); ++c)
        if (auto* title = dynamic_cast<CGridCellCombo*>(m_pGrid->GetCell(1, c))) title->SetOptions(Presets(use));
    m_pGrid->RedrawRow(1);
}

// Both forms share the same controls and members and differ in the labels: direction 1 reads 上 in
// form 1 and 横 in the other. The page rows are hidden outside form 1, where DoDataExchange does
// not check their range either.
void CDlgTableStyle::SetForm(int form) {
    m_nForm = form;
    const bool ordinary = form == 1;
    CheckRadioButton(IDC_TS_ORDINARY, IDC_TS_A4, ordinary ? IDC_TS_ORDINARY : IDC_TS_A4);
    SetDlgItemText(IDC_TS_HEAD_ROW_LABEL, ordinary ? "表头行高 " : "表头栏高");
    SetDlgItemText(IDC_TS_COLUMN_ROW_LABEL, ordinary ? "栏目行高 " : "栏底栏高");
    SetDlgItemText(IDC_TS_UP, ordinary ? "上" : "横");
    SetDlgItemText(IDC_TS_DOWN, ordinary ? "下" : "竖");
    GetDlgItem(IDC_TS_PAGE_ROWS)->ShowWindow(ordinary ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_TS_PAGE_ROWS_LABEL)->ShowWindow(ordinary ? SW_SHOW : SW_HIDE);
}

void CDlgTableStyle::OnEquipment() { SetUse(0); }
void CDlgTableStyle::OnMaterial() { SetUse(1); }
void CDlgTableStyle::OnCable() { SetUse(2); }
void CDlgTableStyle::OnOrdinary() { SetForm(1); }
void CDlgTableStyle::OnA4() { SetForm(0); }
void CDlgTableStyle::OnUp() { m_nDirection = 1; }
void CDlgTableStyle::OnDown() { m_nDirection = 0; }

void CDlgTableStyle::OnLanguage() {
    const bool chinese = IsDlgButtonChecked(IDC_TS_CHINESE) == BST_CHECKED;
    const bool english = IsDlgButtonChecked(IDC_TS_ENGLISH) == BST_CHECKED;
    // Both boxes give 2, English alone 0, and Chinese alone or neither 1. ShowStyle turns the
    // number back into checks by the same rule.
    m_nLanguage = chinese && english ? 2 : english ? 0 : 1;
}

// While the height is typed it is read only when it is a number, so that
// no box interrupts the typing.
void CDlgTableStyle::OnChangeHeadRow() {
    CString text;
    GetDlgItemText(IDC_TS_HEAD_ROW, text);
    double value = 0;
    // Half-typed text such as "-" or an empty field leaves the last readable height in place.
    if (numberOf(text, value)) m_dHeadRowHeight = value;
}

void CDlgTableStyle::OnSelchangeStyle() {
    UpdateData(TRUE);
    // During the selection message the edit field can still show the old text, so the name is
    // taken from the list by its index.
    const int chosen = m_cmbStyle.GetCurSel();
    if (chosen == CB_ERR) return;
    CString name;
    m_cmbStyle.GetLBText(chosen, name);
    LoadStyle(name);
}

void CDlgTableStyle::LoadStyle(const CString& name) {
    // Set before the read, so that ShowStyle can fall back on it when the style comes back without
    // a name.
    m_strStyleName = name;
    m_style.readDataFromFile(m_strStyleFile, name);
    ShowStyle();
}

void CDlgTableStyle::ShowStyle() {
    const KpStTableSyl& s = m_style;
    m_strStyleName = s.m_strName.IsEmpty() ? m_strStyleName : s.m_strName;
    m_strHeadName = s.m_strHeadName;
    SetForm(s.m_nForm == 1 ? 1 : 0);
    SetUse(s.m_nUse == 0 ? 0 : s.m_nUse == 1 ? 1 : 2);

    // The style's columns and one empty column after them.
    const int columns = (int)s.m_arrColumns.GetSize();
    const int before = m_pGrid->GetColumnCount();
    // Besides the style's columns there are the label column 0 and the empty one at the end: 8
    // columns give 10 grid columns, and grid column c shows style entry c - 1.
    m_pGrid->SetColumnCount(columns + 2);
    // Sets up only the columns new to the grid; when the grid shrinks or keeps its size the loop
    // does not run.
    for (int c = before; c < columns + 2; ++c) SetUpColumn(c);
    for (int c = 1; c <= columns + 1; ++c) {
        const int i = c - 1;
        m_pGrid->SetItemText(1, c, i < columns ? s.m_arrColumns[i] : CString());
        // The empty last column shows "0". ReadBack skips columns without a positive width, so it
        // is not saved until a width is entered.
        m_pGrid->SetItemText(2, c, i < s.m_arrWidths.GetSize() ? formatted(s.m_arrWidths[i]) : CString("0"));
        const int shown = i < s.m_arrShowWidths.GetSize() ? s.m_arrShowWidths[i] : 0;
        m_pGrid->SetColumnWidth(c, shown > 0 ? shown : 40);
    }
    Renumber();
    m_pGrid->Refresh();
    // No column has the index -1, so the sum is taken from the cells alone.
    ShowTableWidth(-1, 0);

    m_dHeadRowHeight = s.m_dHeadRowHeight;
    m_dColumnRowHeight = s.m_dColumnRowHeight;
    m_dBodyRowHeight = s.m_dBodyRowHeight;
    m_nPageRows = s.m_nPageRows;
    m_dTextHeight = s.m_dTextHeight;
    m_dTextWidth = s.m_dTextWidth;
    // A value outside 0 to 2 leaves the boxes and m_nLanguage as they were. 2 is neither 0 nor 1,
    // so it checks both boxes.
    if (s.m_nLanguage >= 0 && s.m_nLanguage <= 2) {
        m_nLanguage = s.m_nLanguage;
        CheckDlgButton(IDC_TS_CHINESE, s.m_nLanguage != 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_TS_ENGLISH, s.m_nLanguage != 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    m_nDirection = s.m_nDirection == 1 ? 1 : 0;
    CheckRadioButton(IDC_TS_UP, IDC_TS_DOWN, m_nDirection == 1 ? IDC_TS_UP : IDC_TS_DOWN);
    // Sends the members set above to the controls, so it has to come after them.
    UpdateData(FALSE);
}

// While a width is typed its cell may still hold the old text, so the typed value stands in for
// it: with cells 20, 30 and 40 and 35 typed in column 2 the sum is 95. Other cells without a
// positive number add nothing.
void CDlgTableStyle::ShowTableWidth(int typedColumn, int typedValue) {
    double sum = 0;
    if (m_pGrid->GetColumnCount() >= 2) {
        for (int c = 1; c < m_pGrid->GetColumnCount(); ++c) {
            double w = 0;
            if (c == typedColumn) sum += typedValue;
            else if (numberOf(m_pGrid->GetItemText(2, c), w) && w > 0) sum += w;
        }
    }
    m_strTableWidth = formatted(sum);
    SetDlgItemText(IDC_TS_TABLE_WIDTH, m_strTableWidth);
}

LRESULT CDlgTableStyle::OnWidthTyped(WPARAM value, LPARAM cell) {
    // The row is in the low word and the column in the high word. For a row other than the widths
    // -1 is passed, so the value sent along stays out of the sum.
    const int row = LOWORD(cell), column = HIWORD(cell);
    ShowTableWidth(row == 2 ? column : -1, (int)(INT_PTR)value);
    return 0;
}

// Sizes come from the members and columns from the cells, so UpdateData and EndEditing must run
// first, as OnSave does.
void CDlgTableStyle::ReadBack() {
    KpStTableSyl& s = m_style;
    CString name;
    m_cmbStyle.GetWindowText(name);
    s.m_strName = name;
    s.m_strHeadName = m_strHeadName;
    s.m_nForm = m_nForm;
    s.m_nUse = m_nUse;
    s.m_nDirection = m_nDirection;
    OnLanguage();
    const bool chinese = IsDlgButtonChecked(IDC_TS_CHINESE) == BST_CHECKED;
    const bool english = IsDlgButtonChecked(IDC_TS_ENGLISH) == BST_CHECKED;
    s.m_nLanguage = chinese && english ? 2 : chinese ? 1 : english ? 0 : 1;
    m_nLanguage = s.m_nLanguage;
    s.m_dHeadRowHeight = m_dHeadRowHeight;
    s.m_dColumnRowHeight = m_dColumnRowHeight;
    s.m_dBodyRowHeight = m_dBodyRowHeight;
    s.m_nPageRows = m_nPageRows;
    s.m_dTextHeight = m_dTextHeight;
    s.m_dTextWidth = m_dTextWidth;
    s.m_arrColumns.RemoveAll();
    s.m_arrWidths.RemoveAll();
    s.m_arrShowWidths.RemoveAll();
    for (int c = 1; c < m_pGrid->GetColumnCount(); ++c) {
        double w = 0;
        // A column without a positive width is dropped with its title: A, B, C with 20, 0, 30 are
        // kept as A, C with 20, 30. Testing before the first Add keeps the three arrays equally
        // long, and !(w > 0) also turns away a NaN.
        if (!numberOf(m_pGrid->GetItemText(2, c), w) || !(w > 0)) continue;
        s.m_arrWidths.Add(w);
        s.m_arrColumns.Add(m_pGrid->GetItemText(1, c));
        CRect r;
        m_pGrid->GetCellRect(1, c, &r);
        s.m_arrShowWidths.Add(r.Width());
    }
}

int CDlgTableStyle::Message(const char* text, UINT type) { return MessageBox(text, kCaption, type); }

void CDlgTableStyle::OnSave() {
    if (!UpdateData(TRUE)) return;
    // Closes an open cell editor before ReadBack reads the cells, so that the text being typed is
    // part of the saved style.
    m_pGrid->EndEditing();
    CString name;
    m_cmbStyle.GetWindowText(name);
    name.Trim();
    if (name.IsEmpty()) {
        Message("请输入样式名!", MB_OK | MB_ICONSTOP);
        return;
    }
    m_strStyleName = name;
    m_strHeadName.Trim();
    ReadBack();
    if (!m_style.writeDataToFile(m_strStyleFile))
        Message("样式没有保存: 一项内容超过254个字符，或样式文件不能写入!", MB_OK | MB_ICONSTOP);
    // Puts the trimmed head name back into its field.
    UpdateData(FALSE);
}

void CDlgTableStyle::OnDelete() {
    if (!UpdateData(TRUE)) return;
    CString name;
    m_cmbStyle.GetWindowText(name);
    m_strStyleName = name;
    if (name.IsEmpty()) {
        Message("请输入样式名!", MB_OK | MB_ICONSTOP);
        return;
    }
    // Asked before the file is changed; an answer other than yes leaves file and list alone.
    if (Message("您是否确定要删除此样式?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (!m_style.deleteDataFromFile(m_strStyleFile, name)) {
        Message("删除失败!", MB_OK | MB_ICONSTOP);
        return;
    }
    // The list follows the file, so after a failed deletion the name can still be chosen.
    const int at = m_cmbStyle.FindStringExact(-1, name);
    if (at != CB_ERR) m_cmbStyle.DeleteString(at);
    // Loads the first remaining style, so that the fields do not go on showing the deleted one.
    // With no names left they keep their contents.
    if (m_cmbStyle.GetCount() > 0) {
        m_cmbStyle.SetCurSel(0);
        OnSelchangeStyle();
    }
}

void CDlgTableStyle::OnInsertColumn() {
    const CCellID focus = m_pGrid->GetFocusCell();
    const int last = m_pGrid->GetColumnCount() - 1;
    // The new column goes after the focused one, so the labels keep column 0 even when they have
    // the focus. No focus, or one on the last column, appends.
    const bool append = !m_pGrid->IsValid(focus) || focus.col >= last;
    const int at = m_pGrid->InsertColumn("", DT_CENTER | DT_VCENTER | DT_SINGLELINE, append ? -1 : focus.col + 1);
    if (at < 0) return;
    m_pGrid->SetColumnWidth(at, GridWidth() / 13 - 1);
    SetUpColumn(at);
    m_pGrid->SetItemText(1, at, "");
    m_pGrid->SetItemText(2, at, "");
    // The new width cell is blank and adds nothing to the sum, so the shown table width needs no
    // update here.
    Renumber();
    m_pGrid->Refresh();
}

void CDlgTableStyle::OnDeleteColumn() {
    if (m_pGrid->GetColumnCount() <= 1) return;
    const CCellID focus = m_pGrid->GetFocusCell();
    // A focus on the label column, or none, means the last column. With the check above, column 0
    // is therefore not deleted.
    const int column = m_pGrid->IsValid(focus) && focus.col >= 1 ? focus.col : m_pGrid->GetColumnCount() - 1;
    m_pGrid->DeleteColumn(column);
    // Replaces the on-screen widths of the remaining columns with one common width: a grid 520
    // pixels wide gives 520 / 13 - 1 = 39. ReadBack stores these with the style.
    for (int c = 1; c < m_pGrid->GetColumnCount(); ++c) m_pGrid->SetColumnWidth(c, GridWidth() / 13 - 1);
    Renumber();
    m_pGrid->Refresh();
    ShowTableWidth(-1, 0);
}

// Changes the height alone: the two flags make Windows ignore the position and the nullptr passed
// here. Needs the heights measured in OnInitDialog.
void CDlgTableStyle::ShowDetails(bool shown) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), shown ? m_nFullHeight : m_nCompactHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    m_nDetailsShown = shown ? 1 : 0;
}

void CDlgTableStyle::OnDetails() {
    const bool shown = m_nDetailsShown == 0;
    ShowDetails(shown);
    SetDlgItemText(IDC_TS_DETAILS, shown ? "<<详细参数" : ">>详细参数");
    // Stored on each click, whether or not a style is saved, and read by OnInitDialog the next
    // time.
    WritePrivateProfileStringA(kSettingsSection, kSettingsKey, shown ? "1" : "0", m_strSettingsFile);
}

// The table-style dialog; see TableStyleDlg.h.
//
// Unlike the first design of this dialog:
// - a name that no section can hold is refused before it is listed or
//   saved, so that "保存成功!" never follows a save that wrote nothing;
// - a style whose removal from the file failed stays in the list, as the
//   other dialogs of the editor keep theirs.
#include "TableStyleDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "styledesk/records/editor_lists.h"
#include "styledesk/records/label_format.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"

namespace {

const COLORREF kCellColour = RGB(224, 255, 255);

// Two decimals, so 8 shows as "8.00". OnGridEndEdit reads this text back, which makes the format
// part of what is stored after an edit.
CString heightText(double height) {
    CString text;
    text.Format("%.2f", height);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(TableStyleDlg, StyleDeskDialog)
    ON_CBN_SELCHANGE(IDC_TS_STYLE_NAME, OnSelchangeStyleName)
    ON_BN_CLICKED(IDC_TS_SAVE, OnSave)
    ON_BN_CLICKED(IDC_TS_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_TS_APPEND, OnAppendRows)
    ON_BN_CLICKED(IDC_TS_INSERT, OnInsertRows)
    ON_BN_CLICKED(IDC_TS_DELETE_ROWS, OnDeleteRows)
    ON_BN_CLICKED(IDC_TS_CHANGE, OnChangeRow)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_TS_GRID, OnGridEndEdit)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TableStyleDlg::TableStyleDlg(const CString& rootFolder, CWnd* parent) : StyleDeskDialog(IDD, rootFolder, parent) {}

TableStyleDlg::~TableStyleDlg() = default;

// The name has to be kept before DoModal, because OnInitDialog uses it to choose the style shown
// first.
INT_PTR TableStyleDlg::Run(const CString& tableStyleName) {
    m_strCallerName = tableStyleName;
    return DoModal();
}

// Only attaches the controls. The name is read straight from the combo box, and the rows live in
// m_rowContents and m_rowHeights.
void TableStyleDlg::DoDataExchange(CDataExchange* pDX) {
    StyleDeskDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TS_STYLE_NAME, m_cmbStyleName);
    DDX_Control(pDX, IDC_TS_ITEMS, m_lstItems);
}

BOOL TableStyleDlg::OnInitDialog() {
    StyleDeskDialog::OnInitDialog();
    AddButtonTip(IDC_TS_SAVE, "保存绘制表格样式");
    AddButtonTip(IDC_TS_DELETE, "删除绘制表格样式");
    AddButtonTip(IDC_TS_APPEND, "添加新的标注内容");
    AddButtonTip(IDC_TS_INSERT, "在所选行前插入标注内容");
    AddButtonTip(IDC_TS_DELETE_ROWS, "删除选中的标注内容行");
    AddButtonTip(IDC_TS_CHANGE, "在选择行内加入标注内容");

    ListStyleNames(m_names, StyleFile());
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i) m_cmbStyleName.AddString(m_names[i]);
    if (m_cmbStyleName.GetCount() > 0) {
        // Without a caller's name the first entry is selected. A name that is not in the list is
        // put into the edit field with nothing selected, so OnSelchangeStyleName below passes on
        // an empty name.
        const int entry = m_strCallerName.IsEmpty() ? 0 : m_cmbStyleName.FindStringExact(-1, m_strCallerName);
        if (entry != CB_ERR) m_cmbStyleName.SetCurSel(entry);
        else m_cmbStyleName.SetWindowText(m_strCallerName);
    }

    CRect client;
    m_lstItems.GetClientRect(&client);
    m_lstItems.InsertColumn(0, "标注内容", LVCFMT_LEFT, client.Width());
    CStringArray items;
    ReadCircuitLabelItems(items, StyleDeskIniFile(TextFolder()));
    // Walks backwards while adding at the end, so items read as A, B, C go in as C, B, A.
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) m_lstItems.InsertItem(m_lstItems.GetItemCount(), items[i]);

    // The grid must exist before the selection is shown, since ShowStyle fills it.
    CreateGrid();
    OnSelchangeStyleName();
    return TRUE;
}

// The grid is created in code at the place of the template's frame control, whose screen rectangle
// is turned into the dialog's client coordinates first.
void TableStyleDlg::CreateGrid() {
    CWnd* frame = GetDlgItem(IDC_TS_FRAME);
    CRect place;
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
    m_grid.Create(place, this, IDC_TS_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    m_grid.SetEditable(TRUE);
    m_grid.EnableDragAndDrop(FALSE);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetColumnCount(3);
    m_grid.SetRowCount(1);
    const int width = place.Width();
    // Multiplying before dividing matters in integer arithmetic, as 5 / 32 alone is 0. A width of
    // 320 gives columns of 50, 60 and 150, which leaves 60 free.
    m_grid.SetColumnWidth(kNumberColumn, width * 5 / 32);
    m_grid.SetColumnWidth(kHeightColumn, width * 3 / 16);
    m_grid.SetColumnWidth(kContentColumn, width * 15 / 32);
    m_grid.SetItemText(0, kNumberColumn, "行号");
    m_grid.SetItemText(0, kHeightColumn, "行高");
    m_grid.SetItemText(0, kContentColumn, "内容");
    m_grid.SetListMode(TRUE);
    m_grid.SetTextBkColor(kCellColour);
}

void TableStyleDlg::OnSelchangeStyleName() {
    UpdateData(TRUE);
    CString name;
    const int selected = m_cmbStyleName.GetCurSel();
    if (selected != CB_ERR) m_cmbStyleName.GetLBText(selected, name);
    ShowStyle(name);
}

// Sets the rule the other methods rely on: row 0 of the grid is the header, and grid row r belongs
// to index r - 1 of m_rowContents and m_rowHeights. Whatever adds or removes a row must do so in
// the grid and in both arrays.
void TableStyleDlg::ShowStyle(const CString& name) {
    m_grid.DeleteNonFixedRows();
    LsTableStyle style;
    style.styleFile = StyleFile();
    style.Load(name);
    m_rowContents.Copy(style.rowContents);
    m_rowHeights.Copy(style.rowHeights);
    for (INT_PTR i = 0; i < m_rowContents.GetSize(); ++i) {
        const int row = m_grid.InsertRow("");
        // The file may give fewer heights than contents. With three contents and two heights, row
        // 3 shows "0.00" and has no entry in m_rowHeights, which is why later code checks that
        // array's size.
        m_grid.SetItemText(row, kHeightColumn, heightText(i < m_rowHeights.GetSize() ? m_rowHeights[i] : 0.0));
        m_grid.SetItemText(row, kContentColumn, TableRowDisplay(m_rowContents[i]));
    }
    if (m_grid.GetRowCount() > 1) FocusRow(1);
    NumberRows();
    m_grid.Invalidate();
}

// The numbers are plain cell text, so this has to run after each insertion or deletion.
void TableStyleDlg::NumberRows() {
    for (int row = 1; row < m_grid.GetRowCount(); ++row) {
        CString number;
        number.Format("%d", row);
        m_grid.SetItemText(row, kNumberColumn, number);
    }
    m_grid.Invalidate();
}

// Selects the row across all columns, so that OnDeleteRows finds it selected. The row must exist.
void TableStyleDlg::FocusRow(int row) {
    m_grid.SetFocusCell(row, kNumberColumn);
    m_grid.SetSelectedRange(row, 0, row, m_grid.GetColumnCount() - 1);
    m_grid.EnsureVisible(row, kNumberColumn);
}

// Gives -1 when the focus is on the header or on no existing row, so a result of 1 or more can be
// used with the arrays as row - 1.
int TableStyleDlg::FocusedDataRow() const {
    const int row = m_grid.GetFocusCell().row;
    return row >= m_grid.GetFixedRowCount() && row < m_grid.GetRowCount() ? row : -1;
}

// The items come in the list's order from top to bottom, whatever the order in which they were
// clicked.
bool TableStyleDlg::TakeSelectedItems(CStringArray& items) {
    items.RemoveAll();
    for (POSITION pos = m_lstItems.GetFirstSelectedItemPosition(); pos;)
        items.Add(m_lstItems.GetItemText(m_lstItems.GetNextSelectedItem(pos), 0));
    if (items.GetSize() > 0) return true;
    Message("请选择要加入的数据!", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Expects a row from 1 up to the row count. A row equal to the count is added at the end: with the
// header and two rows the count is 3, so row 3 is appended and its data goes to index 2. The cell
// shows the item's plain name, while the array takes the label format made from it.
void TableStyleDlg::InsertRow(int row, const CString& item) {
    m_grid.InsertRow("", row < m_grid.GetRowCount() ? row : -1);
    m_grid.SetItemText(row, kHeightColumn, heightText(kNewRowHeight));
    m_grid.SetItemText(row, kContentColumn, item);
    m_rowContents.InsertAt(row - 1, AppendLabelItem("", item));
    m_rowHeights.InsertAt(row - 1, kNewRowHeight);
}

void TableStyleDlg::OnAppendRows() {
    CStringArray items;
    if (!TakeSelectedItems(items)) return;
    // The row count is read anew each time, so each item lands below the one before it.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) InsertRow(m_grid.GetRowCount(), items[i]);
    FocusRow(m_grid.GetRowCount() - 1);
    NumberRows();
}

void TableStyleDlg::OnInsertRows() {
    const int before = FocusedDataRow();
    // With no data row in focus, as in an empty table, inserting means appending.
    if (before < 0) {
        OnAppendRows();
        return;
    }
    CStringArray items;
    if (!TakeSelectedItems(items)) return;
    // Adding i keeps the items in order: A and B inserted before row 2 become rows 2 and 3. The
    // focus then goes to row 4, the row that was in focus before, so a further insertion follows
    // B.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) InsertRow(before + (int)i, items[i]);
    FocusRow(before + (int)items.GetSize());
    NumberRows();
}

void TableStyleDlg::OnChangeRow() {
    CStringArray items;
    if (!TakeSelectedItems(items)) return;
    const int row = FocusedDataRow();
    if (row < 0) {
        Message("请选择要修改的行!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The names for display and the stored format are built side by side because they can differ.
    // Both are added after what the row already has, and its height stays.
    CString shown, stored;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        shown += items[i];
        stored = AppendLabelItem(stored, items[i]);
    }
    m_rowContents[row - 1] += stored;
    m_grid.SetItemText(row, kContentColumn, m_grid.GetItemText(row, kContentColumn) + shown);
    m_grid.Invalidate();
}

void TableStyleDlg::OnDeleteRows() {
    const CCellRange range = m_grid.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < m_grid.GetFixedRowCount()) return;
    if (Message("是否真的删除所选的行?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The rows are taken before the first goes: a deletion drops the grid's selection.
    std::vector<int> doomed;
    // The range is only the rectangle around the selection: with rows 2 and 5 selected it covers 2
    // to 5, so each row is tested for a selected cell. Going from the bottom up puts row 5 before
    // row 2, so a deletion does not shift the rows still to go.
    for (int row = range.GetMaxRow(); row >= range.GetMinRow(); --row)
        for (int col = 0; col < m_grid.GetColumnCount(); ++col)
            if (m_grid.IsCellSelected(row, col)) {
                doomed.push_back(row);
                break;
            }
    for (int row : doomed) {
        m_grid.DeleteRow(row);
        m_rowContents.RemoveAt(row - 1);
        if (row - 1 < m_rowHeights.GetSize()) m_rowHeights.RemoveAt(row - 1);
    }
    // The grid keeps its focus out of the header: above the first row
    // deleted is then the first row left.
    if (m_grid.GetRowCount() > m_grid.GetFixedRowCount()) FocusRow(std::max(range.GetMinRow() - 1, 1));
    NumberRows();
}

void TableStyleDlg::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const NM_GRIDVIEW* edit = (const NM_GRIDVIEW*)pNMHDR;
    const int row = edit->iRow;
    // Passes over the header and rows for which the file gave no height.
    if (row < m_grid.GetFixedRowCount() || row - 1 >= m_rowHeights.GetSize()) return;
    // The content cell only shows the row's format: an edit of it changes
    // what is shown, not what is stored.
    m_rowHeights[row - 1] = std::atof(m_grid.GetItemText(row, kHeightColumn));
}

// Gives the trimmed name and makes sure the list holds it. A listed name passes in any case and
// keeps the typed spelling; a new one goes into both m_names and the combo box, which have to stay
// in step. OnClose calls this too, so a new name is listed even if its style is then not saved.
bool TableStyleDlg::TakeStyleName(CString& name) {
    m_cmbStyleName.GetWindowText(name);
    name.Trim();
    if (m_cmbStyleName.FindStringExact(-1, name) != CB_ERR) {
        m_cmbStyleName.SetWindowText(name);
        return true;
    }
    if (name.IsEmpty()) {
        Message("样式名称不能为空!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!CheckRecordName(name, "样式")) return false;
    m_names.Add(name);
    m_cmbStyleName.AddString(name);
    m_cmbStyleName.SetWindowText(name);
    return true;
}

// Takes the rows from the arrays and not from the grid, so a cell edit counts only once
// OnGridEndEdit has stored it.
LsTableStyle TableStyleDlg::StyleFromDialog(const CString& name) const {
    LsTableStyle style;
    style.styleFile = StyleFile();
    style.styleName = name;
    style.rowContents.Copy(m_rowContents);
    style.rowHeights.Copy(m_rowHeights);
    return style;
}

void TableStyleDlg::OnSave() {
    UpdateData(TRUE);
    CString name;
    if (!TakeStyleName(name)) return;
    LsTableStyle style = StyleFromDialog(name);
    style.Save();
    Message("保存成功!", MB_OK | MB_ICONINFORMATION);
}

void TableStyleDlg::OnDelete() {
    UpdateData(TRUE);
    CString typed;
    m_cmbStyleName.GetWindowText(typed);
    const int entry = m_cmbStyleName.FindStringExact(-1, typed);
    if (entry == CB_ERR) {
        Message("请选择要删除的项!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (Message("是否真的删除样式名称?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CString name;
    // The entry's own spelling is used for the file and for m_names, as the typed text may differ
    // from it in case.
    m_cmbStyleName.GetLBText(entry, name);
    if (!DeleteStyleSection(StyleFile(), name)) return;
    m_cmbStyleName.DeleteString(entry);
    for (INT_PTR i = m_names.GetSize() - 1; i >= 0; --i)
        if (m_names[i].CompareNoCase(name) == 0) m_names.RemoveAt(i);
    // Clears the rows for the case that no style is left; otherwise OnSelchangeStyleName fills
    // them again from the first style.
    m_grid.DeleteNonFixedRows();
    m_rowContents.RemoveAll();
    m_rowHeights.RemoveAll();
    if (m_cmbStyleName.GetCount() > 0) {
        m_cmbStyleName.SetCurSel(0);
        OnSelchangeStyleName();
    } else {
        m_cmbStyleName.SetWindowText("");
    }
    m_grid.Invalidate();
    UpdateData(FALSE);
}

void TableStyleDlg::OnClose() {
    // Taking the focus from an open cell editor ends its edit, so the new height is stored before
    // the comparison below.
    m_grid.SetFocus();
    if (!UpdateData(TRUE)) {
        EndDialog(IDCANCEL);
        return;
    }
    CString name;
    // An empty or refused name keeps the dialog open, so that it can be corrected.
    if (!TakeStyleName(name)) return;
    LsTableStyle shown = StyleFromDialog(name);
    LsTableStyle stored;
    stored.styleFile = StyleFile();
    stored.Load(name);
    if (!(shown == stored)) {
        switch (Message("当前样式未保存，是否覆盖保存？", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES: shown.Save(); break;
        case IDNO: break;
        default: return;
        }
    }
    EndDialog(IDCANCEL);
}

void TableStyleDlg::OnDestroy() {
    // The grid window is destroyed while its parent still exists; the handle check covers a dialog
    // that ended before the grid was created.
    if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
    StyleDeskDialog::OnDestroy();
}

// The table edit dialog and its input dialog; see CDlgEditTable.h.
#include "CDlgEditTable.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KPExcel.h"
#include "KPGnTb.h"
#include "KPStr.h"
#include "vaelmor/paths.h"
#include "vaelmor/whole_file.h"
#include "winbase.h"

namespace {

// Lets the user edit a table in a grid, keep it as a template file, draw it or export it. Grid row
// 0 holds the titles and the rows below hold the data; outside the grid a row is one string with
// "$" after each cell. SetTableData must come before the window is created, because OnInitDialog
// builds the grid from the held style and rows. Edits then go to the grid and the column arrays of
// m_style, while m_arrRows catches up when the table is drawn or saved. Deletions are kept on a
// short stack for OnUndo.
const char kCaption[] = "Vaelmor软件";
const char kContents[] = "文件内容";
const char kRowCount[] = "文本数目";
// DT_VCENTER works only together with DT_SINGLELINE, so the two flags must stay paired.
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const UINT kAsked = 28929;
// A profile read gives back one character less than its buffer holds, and the reader's buffers are
// kLongestValue + 1 long. Writer and reader share this constant so that their limits move
// together.
const int kLongestValue = 254;
const DWORD kFileFlags = OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT | OFN_HIDEREADONLY;

// Keys count from 0: three rows use 文本0, 文本1 and 文本2. Writer and reader both build their keys
// here, and a changed format would leave the rows of existing templates unfound.
CString rowKey(int i) {
    CString key;
    key.Format("文本%d", i);
    return key;
}

// An empty text gives no cells at all, so callers must test an index against the size before they
// take a cell.
void split(CStringArray& out, const CString& text) {
    out.RemoveAll();
    if (!text.IsEmpty()) KPStr::SplitStrBySymbol(out, text, "$");
}

}  // namespace

// ---- The input dialog

BEGIN_MESSAGE_MAP(CDlgInputData, CDialog)
    ON_BN_CLICKED(IDC_ID_OK, OnOkButton)
    ON_BN_CLICKED(IDC_ID_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

CDlgInputData::CDlgInputData(CWnd* pParent) : CDialog(IDD, pParent) {}
CDlgInputData::~CDlgInputData() = default;

// When a check fails, MFC tells the user, puts the focus on the field and makes UpdateData return
// FALSE. DDV_MinMaxInt must stay directly behind the DDX_Text of its control, since it checks the
// control exchanged last.
void CDlgInputData::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ID_TITLE, m_strTitle);
    DDX_Text(pDX, IDC_ID_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 1, 1000);
}

// Enter reaches a dialog as OnOK; passing it to the button's handler keeps it from closing the
// dialog without a title.
void CDlgInputData::OnOK() { OnOkButton(); }

void CDlgInputData::OnOkButton() {
    if (!UpdateData(TRUE)) return;
    // Trimming first makes a title of blanks count as empty, and the caller gets the title without
    // outer blanks.
    m_strTitle.Trim();
    if (m_strTitle.IsEmpty()) {
        MessageBox("请输入正确的数据!", kCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

void CDlgInputData::OnCancelButton() { EndDialog(IDCANCEL); }

// ---- The edit dialog

BEGIN_MESSAGE_MAP(CDlgEditTable, CDialog)
    ON_BN_CLICKED(IDC_ET_UNDO, OnUndo)
    ON_BN_CLICKED(IDC_ET_SAVE, OnSave)
    ON_BN_CLICKED(IDC_ET_READ, OnRead)
    ON_BN_CLICKED(IDC_ET_DELETE_ROW, OnDeleteRow)
    ON_BN_CLICKED(IDC_ET_DELETE_COLUMN, OnDeleteColumn)
    ON_BN_CLICKED(IDC_ET_INSERT_ROW, OnInsertRow)
    ON_BN_CLICKED(IDC_ET_INSERT_COLUMN, OnInsertColumn)
    ON_BN_CLICKED(IDC_ET_COLUMN_LEFT, OnColumnLeft)
    ON_BN_CLICKED(IDC_ET_COLUMN_RIGHT, OnColumnRight)
    ON_BN_CLICKED(IDC_ET_ROW_UP, OnRowUp)
    ON_BN_CLICKED(IDC_ET_ROW_DOWN, OnRowDown)
    ON_BN_CLICKED(IDC_ET_RENUMBER, OnRenumber)
    ON_BN_CLICKED(IDC_ET_DRAW, OnDraw)
    ON_BN_CLICKED(IDC_ET_EXCEL, OnExcel)
    ON_MESSAGE(kAsked, OnAsked)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgEditTable::CDlgEditTable(CWnd* pParent) : CDialog(IDD, pParent) {}
CDlgEditTable::~CDlgEditTable() = default;

// Fills the members and does not touch the grid. Append adds to what is there, hence the RemoveAll
// before it.
void CDlgEditTable::SetTableData(const KpStTableSyl& style, const CStringArray& rows, double scale) {
    m_style = style;
    m_arrRows.RemoveAll();
    m_arrRows.Append(rows);
    m_dScale = scale;
    // One width and one on-screen width per title.
    const INT_PTR n = m_style.m_arrColumns.GetSize();
    while (m_style.m_arrWidths.GetSize() < n) m_style.m_arrWidths.Add(0.0);
    while (m_style.m_arrShowWidths.GetSize() < n) m_style.m_arrShowWidths.Add(0);
    // The loops above only lengthen the arrays; this cuts off a surplus. With three titles and
    // five widths the last two widths go, so one index fits all three arrays.
    m_style.m_arrWidths.SetSize(n, 12);
    m_style.m_arrShowWidths.SetSize(n, 12);
}

BOOL CDlgEditTable::OnInitDialog() {
    CDialog::OnInitDialog();
    // The placeholder's client area is converted to the dialog's coordinates, because a child
    // window is placed in those of its parent.
    CRect place;
    CWnd* frame = GetDlgItem(IDC_ET_GRID_PLACE);
    frame->GetClientRect(&place);
    frame->MapWindowPoints(this, &place);
    m_pGrid = std::make_unique<CGridCtrl>();
    m_pGrid->Create(place, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    SetDlgItemText(IDC_ET_HEAD_NAME, m_style.m_strHeadName);
    Rebuild();

    m_tooltip.Create(this);
    const std::pair<int, const char*> tips[] = {
        {IDC_ET_UNDO, "撤销删除操作"},
        {IDC_ET_SAVE, "将文件内容保存到指定位置"},
        {IDC_ET_READ, "从指定的文件中读取"},
        {IDC_ET_DELETE_ROW, "删除光标指定的行或默认的行"},
        {IDC_ET_DELETE_COLUMN, "删除光标指定的列或默认的列"},
        {IDC_ET_INSERT_ROW, "在指定的行前插入一行或默认在末尾加一行"},
        {IDC_ET_INSERT_COLUMN, "在指定的列前插入一列或默认在末尾加一列"},
        {IDC_ET_COLUMN_LEFT, "将光标指定的列左移,可连续左移,最前一列不能左移"},
        {IDC_ET_COLUMN_RIGHT, "将光标指定的列右移,可连续右移,最后一列不能右移"},
        {IDC_ET_ROW_UP, "将光标指定的行上移,可连续上移,最上一行不能上移"},
        {IDC_ET_ROW_DOWN, "将光标指定的行下移,可连续下移,最下一行不能下移"},
        {IDC_ET_RENUMBER, "将序号或编号列重新排序"},
        {IDC_ET_DRAW, "将网格中的内容绘制成表输出"},
        {IDC_ET_EXCEL, "将网格中的内容输出并保存到Excel文件中"},
    };
    for (const auto& [id, tip] : tips) m_tooltip.AddTool(GetDlgItem(id), tip);
    m_tooltip.Activate(TRUE);
    return TRUE;
}

// Refills the whole grid from m_style and m_arrRows, so cell edits not yet taken out with
// RowsFromGrid are lost. Three data rows need four grid rows, the first being the fixed title row.
void CDlgEditTable::Rebuild() {
    const int columns = (int)m_style.m_arrColumns.GetSize();
    m_pGrid->SetRowCount((int)m_arrRows.GetSize() + 1);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(0);
    m_pGrid->SetColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        m_pGrid->SetItemText(0, c, m_style.m_arrColumns[c]);
        m_pGrid->SetItemFormat(0, c, kCellFormat);
        // A zero width, as SetTableData pads with, would leave the column invisible, so 40 pixels
        // are used instead.
        const int shown = c < m_style.m_arrShowWidths.GetSize() ? m_style.m_arrShowWidths[c] : 0;
        m_pGrid->SetColumnWidth(c, shown > 0 ? shown : 40);
    }
    for (int r = 0; r < m_arrRows.GetSize(); ++r) FillRow(r + 1, m_arrRows[r]);
    m_pGrid->Refresh();
}

// The loop runs over the grid's columns and not over the row's cells: two cells in a three-column
// grid leave the third blank, and a fourth cell would be dropped.
void CDlgEditTable::FillRow(int gridRow, const CString& row) {
    CStringArray cells;
    split(cells, row);
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) {
        m_pGrid->SetItemText(gridRow, c, c < cells.GetSize() ? cells[c] : CString());
        m_pGrid->SetItemFormat(gridRow, c, kCellFormat);
    }
}

// The last cell gets its "$" too, and blank cells keep their place: A, blank and C give "A$$C$".
// Callers run EndEditing first so that a cell still being typed is counted.
void CDlgEditTable::RowsFromGrid(CStringArray& rows) const {
    rows.RemoveAll();
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        CString row;
        for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) row += m_pGrid->GetItemText(r, c) + "$";
        rows.Add(row);
    }
}

BOOL CDlgEditTable::PreTranslateMessage(MSG* pMsg) {
    // The tooltip sees mouse messages only when they are relayed to it. Messages can arrive before
    // OnInitDialog has created it, so the handles are tested.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Enter and Escape arrive as OnOK and OnCancel. The base versions call EndDialog, which merely
// hides a modeless dialog, so both are emptied and closing goes through OnClose.
void CDlgEditTable::OnOK() {}
void CDlgEditTable::OnCancel() {}
void CDlgEditTable::OnClose() { DestroyWindow(); }
LRESULT CDlgEditTable::OnAsked(WPARAM, LPARAM) { return 1; }

void CDlgEditTable::OnDestroy() {
    // The grid is a child window and is released while its parent still exists. No handler may use
    // m_pGrid after this.
    m_pGrid.reset();
    CDialog::OnDestroy();
}

void CDlgEditTable::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // This is the last call MFC makes for the window. The object must have been made with new, and
    // no member may be touched after this line.
    delete this;
}

int CDlgEditTable::Message(const char* text, UINT type) { return MessageBox(text, kCaption, type); }

// With three entries held, the oldest at the front goes; the new one is put at the back, where
// OnUndo takes it.
void CDlgEditTable::Push(const UndoEntry& entry) {
    if (m_undo.size() >= 3) m_undo.pop_front();
    m_undo.push_back(entry);
}

// ---- Rows and columns

void CDlgEditTable::OnDeleteRow() {
    GetDlgItem(IDC_ET_UNDO)->EnableWindow(TRUE);
    const CCellID focus = m_pGrid->GetFocusCell();
    // Without a focus cell the last row is meant. In a grid of titles alone that is row 0, which
    // the check below refuses like a focus on the titles.
    const int row = focus.row >= 0 ? focus.row : m_pGrid->GetRowCount() - 1;
    if (row < 1) {
        Message("标题栏请不要删除!");
        return;
    }
    UndoEntry entry;
    entry.kind = 0;
    entry.index = row;
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) entry.cells += m_pGrid->GetItemText(row, c) + "$";
    Push(entry);
    if (!m_pGrid->DeleteRow(row)) Message("删除行失败!");
    m_pGrid->Refresh();
}

void CDlgEditTable::OnDeleteColumn() {
    GetDlgItem(IDC_ET_UNDO)->EnableWindow(TRUE);
    if (m_pGrid->GetColumnCount() == 0) return;
    const CCellID focus = m_pGrid->GetFocusCell();
    const int column = focus.col >= 0 ? focus.col : m_pGrid->GetColumnCount() - 1;
    UndoEntry entry;
    entry.kind = 1;
    entry.index = column;
    // The grid knows widths in pixels alone, so the width in drawing units comes from the style,
    // before its entry is removed below.
    entry.width = column < m_style.m_arrWidths.GetSize() ? m_style.m_arrWidths[column] : 0.0;
    entry.shownWidth = m_pGrid->GetColumnWidth(column);
    // Row 0 is included, so the title is the first cell and cell r belongs to grid row r when
    // OnUndo puts the column back.
    for (int r = 0; r < m_pGrid->GetRowCount(); ++r) entry.cells += m_pGrid->GetItemText(r, column) + "$";
    Push(entry);
    if (!m_pGrid->DeleteColumn(column)) {
        Message("删除列失败!");
    } else if (column < m_style.m_arrColumns.GetSize()) {
        // The three arrays lose the same index together; otherwise the columns after it would take
        // a neighbour's title or width.
        m_style.m_arrColumns.RemoveAt(column);
        m_style.m_arrWidths.RemoveAt(column);
        m_style.m_arrShowWidths.RemoveAt(column);
    }
    m_pGrid->Refresh();
}

void CDlgEditTable::OnInsertRow() {
    const CCellID focus = m_pGrid->GetFocusCell();
    // The new row goes before the focused data row. A focus on the titles, or none, gives -1,
    // which appends, so no row lands above the titles.
    const int at = m_pGrid->InsertRow("", focus.row >= 1 ? focus.row : -1);
    if (at >= 0) FillRow(at, "");
    m_pGrid->Refresh();
}

void CDlgEditTable::OnInsertColumn() {
    CDlgInputData input(this);
    if (input.DoModal() != IDOK) return;
    const CCellID focus = m_pGrid->GetFocusCell();
    // With the focus on column 2 the new column becomes 2 and the old one 3; without a focus it is
    // appended. The index returned, not the one asked for, places the style entries below.
    const int at = m_pGrid->InsertColumn(input.m_strTitle, kCellFormat, focus.col >= 0 ? focus.col : -1);
    if (at < 0) return;
    m_pGrid->SetColumnWidth(at, 40);
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) m_pGrid->SetItemFormat(r, at, kCellFormat);
    m_style.m_arrColumns.InsertAt(at, input.m_strTitle);
    m_style.m_arrWidths.InsertAt(at, (double)input.m_nWidth);
    m_style.m_arrShowWidths.InsertAt(at, 40);
    m_pGrid->Refresh();
}

// Deletes the column and inserts it again one place further left, so its cells and pixel width
// must be saved first. Needs a column of 1 or more, which both callers make sure of.
void CDlgEditTable::MoveColumnLeft(int column) {
    const int to = column - 1;
    const int width = m_pGrid->GetColumnWidth(column);
    std::vector<CString> cells;
    for (int r = 0; r < m_pGrid->GetRowCount(); ++r) cells.push_back(m_pGrid->GetItemText(r, column));
    m_pGrid->DeleteColumn(column);
    m_pGrid->InsertColumn(cells[0], kCellFormat, to);
    for (int r = 0; r < m_pGrid->GetRowCount(); ++r) {
        m_pGrid->SetItemText(r, to, cells[r]);
        m_pGrid->SetItemFormat(r, to, kCellFormat);
    }
    m_pGrid->SetColumnWidth(to, width);
    if (column < m_style.m_arrColumns.GetSize()) {
        const CString title = m_style.m_arrColumns[column];
        const double w = m_style.m_arrWidths[column];
        const int shown = m_style.m_arrShowWidths[column];
        // Since to is less than column, the removal does not shift it. Moving column 2 of A, B, C
        // gives A, C, B.
        m_style.m_arrColumns.RemoveAt(column);
        m_style.m_arrWidths.RemoveAt(column);
        m_style.m_arrShowWidths.RemoveAt(column);
        m_style.m_arrColumns.InsertAt(to, title);
        m_style.m_arrWidths.InsertAt(to, w);
        m_style.m_arrShowWidths.InsertAt(to, shown);
    }
}

void CDlgEditTable::OnColumnLeft() {
    const CCellID focus = m_pGrid->GetFocusCell();
    if (focus.col == 0) {
        Message("此列不能左移!");
        return;
    }
    if (focus.col < 0) {
        Message("请选中一列!");
        return;
    }
    const int row = focus.row;
    MoveColumnLeft(focus.col);
    // The focus is set by the caller because its place differs: a move to the left ends at
    // focus.col - 1, a move to the right at focus.col + 1.
    m_pGrid->SetFocusCell(row, focus.col - 1);
    m_pGrid->Refresh();
}

void CDlgEditTable::OnColumnRight() {
    const CCellID focus = m_pGrid->GetFocusCell();
    if (focus.col < 0) {
        Message("请选中一列!");
        return;
    }
    if (focus.col >= m_pGrid->GetColumnCount() - 1) {
        Message("此列不能右移!");
        return;
    }
    const int row = focus.row;
    // Moving a column right is moving its right neighbour left: for column 1, column 2 goes to 1
    // and the old column 1 becomes 2.
    MoveColumnLeft(focus.col + 1);
    m_pGrid->SetFocusCell(row, focus.col + 1);
    m_pGrid->Refresh();
}

// Works like MoveColumnLeft, but the style holds nothing per row, so the cells are all that must
// be carried over. Needs a row of 2 or more, or it would land above the titles.
void CDlgEditTable::MoveRowUp(int row) {
    std::vector<CString> cells;
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) cells.push_back(m_pGrid->GetItemText(row, c));
    m_pGrid->DeleteRow(row);
    const int at = m_pGrid->InsertRow("", row - 1);
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) {
        m_pGrid->SetItemText(at, c, cells[c]);
        m_pGrid->SetItemFormat(at, c, kCellFormat);
    }
}

void CDlgEditTable::OnRowUp() {
    const CCellID focus = m_pGrid->GetFocusCell();
    if (focus.row == 1) {
        Message("上移失败,此行不能上移!");
        return;
    }
    if (focus.row < 1) {
        Message("请选中一行!");
        return;
    }
    MoveRowUp(focus.row);
    m_pGrid->SetFocusCell(focus.row - 1, focus.col);
    m_pGrid->Refresh();
}

void CDlgEditTable::OnRowDown() {
    const CCellID focus = m_pGrid->GetFocusCell();
    if (focus.row < 1) {
        Message("请选中一行!");
        return;
    }
    if (focus.row >= m_pGrid->GetRowCount() - 1) {
        Message("此行不能下移!");
        return;
    }
    // For row 2 this moves row 3 up to 2, and the old row 2 becomes 3. The check above makes sure
    // that a row below exists.
    MoveRowUp(focus.row + 1);
    m_pGrid->SetFocusCell(focus.row + 1, focus.col);
    m_pGrid->Refresh();
}

// Numbers the first column titled 序号 or 编号 and stops, so a second such column keeps its text. Grid
// row r is also the number of the data row, since the titles take row 0.
void CDlgEditTable::OnRenumber() {
    for (int c = 0; c < m_pGrid->GetColumnCount() && c < m_style.m_arrColumns.GetSize(); ++c) {
        const CString& title = m_style.m_arrColumns[c];
        if (title != "序号" && title != "编号") continue;
        for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
            CString n;
            n.Format("%d", r);
            m_pGrid->SetItemText(r, c, n);
        }
        break;
    }
    m_pGrid->Refresh();
}

void CDlgEditTable::OnUndo() {
    // The button is greyed when a click finds nothing left to undo; the next deletion enables it
    // again.
    if (m_undo.empty()) {
        GetDlgItem(IDC_ET_UNDO)->EnableWindow(FALSE);
        return;
    }
    const UndoEntry entry = m_undo.back();
    m_undo.pop_back();
    CStringArray cells;
    split(cells, entry.cells);
    if (entry.kind == 0) {
        // An index at or past the end becomes -1, which appends. Deleting row 4 of a five-row grid
        // leaves rows 0 to 3, so the row has to go back at the end.
        const int at = m_pGrid->InsertRow("", entry.index >= m_pGrid->GetRowCount() ? -1 : entry.index);
        for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) {
            m_pGrid->SetItemText(at, c, c < cells.GetSize() ? cells[c] : CString());
            m_pGrid->SetItemFormat(at, c, kCellFormat);
        }
    } else {
        const int at = m_pGrid->InsertColumn(cells.GetSize() > 0 ? (LPCSTR)cells[0] : "", kCellFormat,
                                             entry.index >= m_pGrid->GetColumnCount() ? -1 : entry.index);
        m_pGrid->SetColumnWidth(at, 40);
        for (int r = 0; r < m_pGrid->GetRowCount(); ++r) {
            // Rows added since the deletion have no saved cell and get a blank one.
            m_pGrid->SetItemText(r, at, r < cells.GetSize() ? cells[r] : CString());
            m_pGrid->SetItemFormat(r, at, kCellFormat);
        }
        // InsertAt past the end would fill the gap with entries that belong to no column, so the
        // index is limited to the array's size.
        const int index = at <= m_style.m_arrColumns.GetSize() ? at : (int)m_style.m_arrColumns.GetSize();
        m_style.m_arrColumns.InsertAt(index, cells.GetSize() > 0 ? cells[0] : CString());
        m_style.m_arrWidths.InsertAt(index, entry.width);
        m_style.m_arrShowWidths.InsertAt(index, 40);
    }
    m_pGrid->Refresh();
}

// ---- Templates

int CDlgEditTable::WriteTemplateFile(const CString& file, const KpStTableSyl& style, const CStringArray& rows) {
    // GetLength counts char units here, so in a double-byte code page a Chinese character uses two
    // of the 254.
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i].GetLength() > kLongestValue) return -1;
    // The rows' section, built before anything is written.
    std::string section;
    // WritePrivateProfileSection takes key=value entries, each ended by a null, with one more null
    // after the last. One row "A$B$" gives 文本数目=1, null, 文本0=A$B$, null, null.
    auto add = [&](const CString& key, const CString& value) {
        section += std::string((const char*)key) + "=" + (const char*)value;
        section.push_back('\0');
    };
    CString count;
    count.Format("%d", (int)rows.GetSize());
    add(kRowCount, count);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) add(rowKey((int)i), rows[i]);
    section.push_back('\0');
    // The template is made whole in a temporary file and then put in the
    // file's place, so that it holds this table alone (a template saved
    // over another one would otherwise keep the other's style first, and
    // that style is what reading it gives) and a failed save leaves the
    // old file as it was.
    char folder[MAX_PATH] = "", scratch[MAX_PATH] = "";
    // With 0 as its number GetTempFileNameA also creates the file, which is why it is deleted
    // below whatever the outcome.
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "tpl", 0, scratch)) return 0;
    KpStTableSyl written = style;
    // The style goes first, so that its header stands on the first line, where ReadTemplateFile
    // looks for the name.
    bool made = written.writeDataToFile(scratch) && WritePrivateProfileSectionA(kContents, section.data(), scratch);
    std::string bytes;
    if (made) {
        std::ifstream in(vaelmor::resolveWindowsPath(scratch), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A stream that failed to open is neither good nor at its end, so an unreadable temporary
        // file counts as a failure and not as an empty template.
        made = in.good() || in.eof();
    }
    DeleteFileA(scratch);
    return made && vaelmor::replaceWholeFile((const char*)file, bytes) ? 1 : 0;
}

// On -1 or 0 style and rows stay as the caller had them: the style is read into a local first, and
// rows are cleared after the last failing exit.
int CDlgEditTable::ReadTemplateFile(const CString& file, KpStTableSyl& style, CStringArray& rows) {
    const std::string path = vaelmor::resolveWindowsPath(std::string((const char*)file));
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    std::string first;
    for (int ch; (ch = std::fgetc(f)) != EOF && ch != '\n';) first.push_back((char)ch);
    std::fseek(f, 0, SEEK_END);
    const long fileSize = std::max(0L, std::ftell(f));
    std::fclose(f);
    // The file is read in binary, so a Windows line end leaves its carriage return, which would
    // otherwise become part of the section name.
    if (!first.empty() && first.back() == '\r') first.pop_back();
    if (first.empty()) return 0;
    // The header's name as the profile functions read it: from after the
    // "[" to the last "]" that starts a character, so that a name with
    // brackets of its own ("设备表[新]") is found; "[]", the header of a
    // style without a name, names the section "".
    if (first.front() == '[') {
        size_t close = std::string::npos;
        // In double-byte text the second byte of a character can equal "]", so both bytes are
        // stepped over together.
        for (size_t i = 1; i < first.size(); i += IsDBCSLeadByte((BYTE)first[i]) ? 2 : 1)
            if (first[i] == ']') close = i;
        // For "[A[b]]" the last bracket is at 5, and the four characters from 1 give "A[b]".
        // Without a closing bracket the rest of the line is taken.
        first = first.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    KpStTableSyl read;
    read.readDataFromFile(file, first.c_str());
    const int n = (int)read.m_arrColumns.GetSize();
    while (read.m_arrWidths.GetSize() < n) read.m_arrWidths.Add(0.0);
    while (read.m_arrShowWidths.GetSize() < n) read.m_arrShowWidths.Add(0);
    read.m_arrWidths.SetSize(n, 12);
    read.m_arrShowWidths.SetSize(n, 12);
    char text[kLongestValue + 1] = {};
    GetPrivateProfileStringA(kContents, kRowCount, "", text, sizeof text, file);
    // No more rows than the section has entries: a count mistyped by hand
    // ("文本数目=2000000000") reads the rows that are there, not two
    // thousand million empty ones.
    std::vector<char> section((size_t)fileSize + 2);
    const DWORD length = GetPrivateProfileSectionA(kContents, section.data(), (DWORD)section.size(), file);
    long entries = 0;
    // The returned length covers the null after each entry but not the extra one at the end, so
    // counting nulls counts entries.
    for (DWORD i = 0; i < length; ++i) entries += section[i] == '\0';
    // A missing or unreadable count gives 0 and a negative one is raised to 0, so no rows are
    // read.
    const long count = std::min(std::max(0L, std::strtol(text, nullptr, 10)), entries);
    rows.RemoveAll();
    for (int i = 0; i < (int)count; ++i) {
        char row[kLongestValue + 1] = {};
        // A missing key gives an empty row, so the rows after a gap in the numbering keep their
        // places.
        GetPrivateProfileStringA(kContents, rowKey(i), "", row, sizeof row, file);
        rows.Add(row);
    }
    style = read;
    return 1;
}

int CDlgEditTable::SaveTemplate(const CString& file) {
    m_pGrid->EndEditing();
    CStringArray rows;
    RowsFromGrid(rows);
    // Titles and pixel widths are taken from the grid. The widths in drawing units stay those of
    // m_style, because the grid does not hold them.
    KpStTableSyl style = m_style;
    style.m_arrColumns.RemoveAll();
    style.m_arrShowWidths.RemoveAll();
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) {
        style.m_arrColumns.Add(m_pGrid->GetItemText(0, c));
        style.m_arrShowWidths.Add(m_pGrid->GetColumnWidth(c));
    }
    const int written = WriteTemplateFile(file, style, rows);
    if (written < 0) {
        // The result -1 does not say which row was too long, so the first one is searched for
        // here; the box counts data rows from 1.
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            if (rows[i].GetLength() <= kLongestValue) continue;
            CString text;
            text.Format("第%d行超过%d个字符，模板没有保存!", (int)i + 1, kLongestValue);
            Message(text);
            break;
        }
        return 0;
    }
    if (written == 0) {
        Message("模板没有保存: 一项内容超过254个字符，或文件不能写入!");
        return 0;
    }
    // Reached only after a successful write, so a failed save leaves the held style and rows
    // alone.
    m_style = style;
    m_arrRows.RemoveAll();
    m_arrRows.Append(rows);
    return 1;
}

int CDlgEditTable::ReadTemplate(const CString& file) {
    KpStTableSyl style;
    CStringArray rows;
    const int read = ReadTemplateFile(file, style, rows);
    if (read < 0) Message("不能打开该文件");
    // Nothing held has changed up to here, so after a failed read the table on screen stays as it
    // was.
    if (read <= 0) return 0;
    m_style = style;
    m_arrRows.RemoveAll();
    m_arrRows.Append(rows);
    SetDlgItemText(IDC_ET_HEAD_NAME, m_style.m_strHeadName);
    Rebuild();
    bool numbered = false;
    for (INT_PTR c = 0; c < style.m_arrColumns.GetSize(); ++c)
        numbered = numbered || style.m_arrColumns[c] == "序号" || style.m_arrColumns[c] == "编号";
    if (numbered) GetDlgItem(IDC_ET_RENUMBER)->EnableWindow(TRUE);
    GetDlgItem(IDC_ET_UNDO)->EnableWindow(FALSE);
    return 1;
}

void CDlgEditTable::OnSave() {
    CFileDialog dialog(FALSE, "tpl", nullptr, kFileFlags, "(*.tpl) |*.tpl|||", this);
    dialog.m_ofn.lpstrInitialDir = "c:\\";
    if (dialog.DoModal() != IDOK) return;
    SaveTemplate(dialog.GetPathName());
}

void CDlgEditTable::OnRead() {
    CFileDialog dialog(TRUE, "tpl", nullptr, kFileFlags, "(*.tpl) |*.tpl|||", this);
    dialog.m_ofn.lpstrInitialDir = "c:\\";
    if (dialog.DoModal() != IDOK) return;
    ReadTemplate(dialog.GetPathName());
}

// ---- Drawing and the workbook

void CDlgEditTable::OnDraw() {
    m_pGrid->EndEditing();
    // Refills the held rows so that the drawing gets the cells as edited; EndEditing must come
    // first.
    RowsFromGrid(m_arrRows);
    ShowWindow(SW_HIDE);
    KPGnTb::DrawGnTbS(m_style, m_arrRows, m_dScale);
    ShowWindow(SW_SHOW);
}

void CDlgEditTable::ExportWorkbook(const CString& file) {
    m_pGrid->EndEditing();
    CStringArray titles, rows;
    for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) titles.Add(m_pGrid->GetItemText(0, c));
    RowsFromGrid(rows);
    // Trimming works on a copy, so the head name in m_style keeps its blanks. A sheet needs a
    // name, hence the fallback for a blank one.
    CString sheet = m_style.m_strHeadName;
    sheet.Trim();
    if (sheet.IsEmpty()) sheet = "Sheet1";
    KPExcel::OutputExcelFiles(file, sheet, titles, rows);
}

void CDlgEditTable::OnExcel() {
    CFileDialog dialog(FALSE, "xlsx", nullptr, kFileFlags, "(*.xlsx) |*.xlsx|||", this);
    dialog.m_ofn.lpstrInitialDir = "c:\\";
    if (dialog.DoModal() != IDOK) return;
    ExportWorkbook(dialog.GetPathName());
}

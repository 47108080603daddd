// The grid tests' dialog: its resource script, its grid and its log.
#include "grid_dialog.h"

#include "vaelmor/format.h"

namespace {

void fillGridDialogResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The group box only marks where OnInitDialog puts the grid. The template has no WS_VISIBLE,
    // so SetUp has to show the dialog.
    rc.dialog(DIALOG(IDD_GRIDTEST, "回路表格", 0, 0, 260, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(GROUPBOX("", IDC_FRAME, 4, 4, 252, 90))
                  .add(DEFPUSHBUTTON("确定", IDOK, 150, 100, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 205, 100, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillGridDialogResources)

BEGIN_MESSAGE_MAP(CGridTestDlg, CDialog)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_GRID, OnEndEdit)
    ON_NOTIFY(NM_CLICK, IDC_GRID, OnClick)
    ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnDblClick)
    ON_NOTIFY(NM_RCLICK, IDC_GRID, OnRClick)
    ON_NOTIFY(GVN_SELCHANGING, IDC_GRID, OnSelChanging)
    ON_NOTIFY(GVN_SELCHANGED, IDC_GRID, OnSelChanged)
    ON_MESSAGE(GVM_COMBOPICKED, OnCellPicked)
    ON_MESSAGE(GVM_INPLACEEDITCHANGE, OnEditChange)
END_MESSAGE_MAP()

// The grid as the design dialog builds its circuit grid.
BOOL CGridTestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect rect;
    GetDlgItem(IDC_FRAME)->GetClientRect(&rect);
    // GetClientRect gives the frame's own coordinates, but the grid is a child of the dialog. A
    // frame of 300 by 150 at (6,6) maps to 6,6,306,156 and shrinks below to 10,14,302,152.
    GetDlgItem(IDC_FRAME)->MapWindowPoints(this, &rect);
    rect.DeflateRect(4, 8, 4, 4);
    // The dialog object owns the grid and deletes it in its destructor, after the window is gone.
    m_pGrid = new CGridCtrl(0, 0, 0, 0);
    // Set while the grid has no cells, so that those made by the counts below are of this class.
    m_pGrid->SetDefCellType(RUNTIME_CLASS(CGridCell));
    // The IDC_GRID given here is what the ON_NOTIFY entries match; with another id the handlers
    // would hear nothing.
    m_pGrid->Create(rect, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    m_pGrid->EnableDragAndDrop(FALSE);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->EnableSelection(TRUE);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(0);
    m_pGrid->SetColumnCount(4);
    const int widths[] = {60, 80, 90, 70};
    for (int c = 0; c < 4; ++c) m_pGrid->SetColumnWidth(c, widths[c]);
    m_pGrid->SetRowCount(4);
    m_pGrid->SetTextBkColor(RGB(255, 255, 224));
    const char* titles[] = {"编号", "负荷(W)", "线路型号", "相序"};
    for (int c = 0; c < 4; ++c) {
        m_pGrid->SetItemText(0, c, titles[c]);
        m_pGrid->SetItemFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Row 0 holds the titles, so grid row r takes rows[r - 1]: row 2 gets "HL2", "800", "YJV",
    // "L2".
    const char* rows[][4] = {{"HL1", "1200", "BV", "L1"}, {"HL2", "800", "YJV", "L2"}, {"HL3", "2000", "BV", "L3"}};
    CStringArray wires, phases;
    for (const char* w : {"BV", "YJV", "BVR"}) wires.Add(w);
    for (const char* p : {"L1", "L2", "L3"}) phases.Add(p);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 4; ++c) m_pGrid->SetItemText(r, c, rows[r - 1][c]);
        m_pGrid->SetCellType(r, 2, RUNTIME_CLASS(CGridCellCombo));
        m_pGrid->SetCellType(r, 3, RUNTIME_CLASS(CGridCellCombo));
        // The cast is unchecked and relies on SetCellType having already put a combo cell here.
        auto* wire = static_cast<CGridCellCombo*>(m_pGrid->GetCell(r, 2));
        wire->SetOptions(wires);
        auto* phase = static_cast<CGridCellCombo*>(m_pGrid->GetCell(r, 3));
        phase->SetOptions(phases);
        // Only the phase column accepts typed text; the wire column keeps the default style, which
        // setCellText refuses.
        phase->SetStyle(CBS_DROPDOWN);
    }
    return TRUE;
}

// Builds entries such as "end 2,1 1500", which tests compare literally. The text is read while the
// handler runs, so an end entry shows the new text even if the edit is then refused; an empty cell
// leaves a trailing blank.
void CGridTestDlg::note(const char* what, NMHDR* nm, bool withText) {
    auto* gv = reinterpret_cast<NM_GRIDVIEW*>(nm);
    std::string entry = vaelmor::format("%s %d,%d", what, gv->iRow, gv->iColumn);
    if (withText) {
        entry += ' ';
        entry += m_pGrid->GetItemText(gv->iRow, gv->iColumn).GetString();
    }
    log.push_back(entry);
}

void CGridTestDlg::OnBeginEdit(NMHDR* nm, LRESULT* result) {
    // Logged before the answer is given, so a refused begin still leaves its entry.
    note("begin", nm);
    *result = refuseBegin ? -1 : 0;
}

void CGridTestDlg::OnEndEdit(NMHDR* nm, LRESULT* result) {
    note("end", nm, true);
    *result = refuseEnd ? -1 : 0;
}

void CGridTestDlg::OnClick(NMHDR* nm, LRESULT* result) {
    note("click", nm);
    *result = 0;
}

void CGridTestDlg::OnDblClick(NMHDR* nm, LRESULT* result) {
    note("dblclk", nm);
    *result = 0;
}

void CGridTestDlg::OnRClick(NMHDR* nm, LRESULT* result) {
    note("rclick", nm);
    *result = 0;
}

void CGridTestDlg::OnSelChanging(NMHDR* nm, LRESULT* result) {
    note("selchanging", nm);
    *result = 0;
}

void CGridTestDlg::OnSelChanged(NMHDR* nm, LRESULT* result) {
    note("selchanged", nm);
    *result = 0;
}

// The row and column come packed as the design dialog unpacks them: signed
// 16-bit halves of lParam.
LRESULT CGridTestDlg::OnCellPicked(WPARAM wParam, LPARAM lParam) {
    // The short casts keep the sign, so a packed -1 stays -1 instead of 65535; 0x00020003 unpacks
    // to row 3, column 2.
    int row = (short)LOWORD(lParam), col = (short)HIWORD(lParam);
    log.push_back(vaelmor::format("picked %d,%d w=%d %s", row, col, (int)wParam,
                                  m_pGrid->GetItemText(row, col).GetString()));
    return 1;
}

LRESULT CGridTestDlg::OnEditChange(WPARAM wParam, LPARAM lParam) {
    // wParam is logged as a number: after 1500 is typed into cell 2,1 the last entry is "typing
    // 2,1 1500".
    log.push_back(vaelmor::format("typing %d,%d %d", (short)LOWORD(lParam), (short)HIWORD(lParam), (int)wParam));
    return 0;
}

void GridDialogTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    // The callback captures the fixture, so TearDown must remove it before the fixture dies.
    vaelmor::ui::setConsole([this](const std::string& gbk) { printed += gbk; });
    ASSERT_TRUE(dlg.Create(IDD_GRIDTEST));
    dlg.ShowWindow(SW_SHOW);
    // OnInitDialog runs inside Create, so the grid pointer is already set here.
    grid = dlg.m_pGrid;
    ASSERT_NE(grid, nullptr);
    gridWnd = grid->GetSafeHwnd();
    ASSERT_NE(gridWnd, nullptr);
}

void GridDialogTest::TearDown() {
    dlg.DestroyWindow();
    // Messages still queued are handled while the dialog object exists and the console still
    // collects output.
    vaelmor::ui::pumpMessages();
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
}

std::vector<std::string> GridDialogTest::logged(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& e : dlg.log)
        if (e.rfind(word + " ", 0) == 0) out.push_back(e);
    return out;
}

// Gives the first exact match. A missing entry is -1, which sorts before every real index, so
// tests of order must also check that the earlier entry was found.
int GridDialogTest::logIndex(const std::string& entry) const {
    for (size_t i = 0; i < dlg.log.size(); ++i)
        if (dlg.log[i] == entry) return (int)i;
    return -1;
}

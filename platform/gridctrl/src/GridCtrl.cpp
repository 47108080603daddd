// The grid control's model: rows and columns with their cells, sizes and
// fixed counts, the cells' properties through the grid, the focus cell and
// the selection (kept in the cells' GVIS_FOCUSED and GVIS_SELECTED bits,
// so that both travel with a row that is sorted), inserting, deleting and
// sorting. Drawing and scrolling are in GridCtrlView.cpp, the mouse, the
// keyboard and editing in GridCtrlInput.cpp.
#include "GridCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GridCellCombo.h"
#include "InPlaceEdit.h"

// The grid owns its cells as rows of pointers, with row heights and column widths in arrays that
// must keep step with them. Calls that change the number of rows or columns cancel editing first,
// since an editor belongs to a cell that may go, then change cells and sizes together and end in
// AfterStructureChange, which renews the fixed bits and finds the focus cell again. Property calls
// look their cell up through GetCell and report failure for a position outside the grid. Sorting
// moves whole rows with their heights and searches for the focus itself.
IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

namespace {

// One source serves every grid in the process. As a static inside the function it is constructed
// at the first call, so it can be set before this file's own globals would be ready.
std::function<CString(int, int)>& tecParamTipSource() {
    static std::function<CString(int, int)> source;
    return source;
}

}  // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_pRtcDefault(RUNTIME_CLASS(CGridCell)),
      m_crGridBkColour(::GetSysColor(COLOR_WINDOW)),
      m_crGridLineColour(RGB(192, 192, 192)) {
    RegisterWindowClass();
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (CGridDefaultCell* def : {&m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) def->SetBackClr(face);
    for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
        def->SetGrid(this);
    m_pfnCompare = pfnCellTextCompare;
    // Rows come first and are empty; SetColumnCount then fills each with cells. The fixed counts
    // come last because they enlarge a grid that is too small: 1 row with 2 fixed rows ends as 2
    // rows. Negative arguments count as 0.
    SetRowCount(std::max(nRows, 0));
    SetColumnCount(std::max(nCols, 0));
    SetFixedRowCount(std::max(nFixedRows, 0));
    SetFixedColumnCount(std::max(nFixedCols, 0));
}

CGridCtrl::~CGridCtrl() {
    m_bDestroying = true;
    CancelEditing();
    // The window is destroyed here, while the object is still a CGridCtrl and its cells exist.
    // Left to the CWnd destructor, the closing messages would no longer reach this class's
    // handlers.
    if (GetSafeHwnd()) DestroyWindow();
    m_cells.clear();
}

// Cells.

CGridCellBase* CGridCtrl::CreateCell(int /*nRow*/, int /*nCol*/) {
    CRuntimeClass* rtc = m_pRtcDefault ? m_pRtcDefault : RUNTIME_CLASS(CGridCell);
    CObject* obj = rtc->CreateObject();
    // An object that is not a cell is deleted and replaced by a plain text cell, so NewCell can
    // use the result without a null check. The caller owns the cell.
    auto* cell = dynamic_cast<CGridCellBase*>(obj);
    if (!cell) {
        delete obj;
        cell = new CGridCell;
    }
    return cell;
}

CGridCtrl::CellPtr CGridCtrl::NewCell(int nRow, int nCol) {
    CellPtr cell(CreateCell(nRow, nCol));
    cell->SetGrid(this);
    cell->SetCoords(nRow, nCol);
    return cell;
}

// The fixed bits follow the fixed counts; a GVIS_FIXED that the program
// gave an ordinary cell stays.
void CGridCtrl::ApplyFixedState() {
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CGridCellBase* cell = m_cells[(size_t)r][(size_t)c].get();
            DWORD state = cell->GetState();
            // Tells a cell that was fixed by its position from one the program marked. When the
            // fixed rows go from 1 to 0, cells of row 0 that are in no fixed column lose
            // GVIS_FIXED; a cell that had only GVIS_FIXED keeps it.
            bool wasStructural = (state & (GVIS_FIXEDROW | GVIS_FIXEDCOL)) != 0;
            state &= ~(GVIS_FIXEDROW | GVIS_FIXEDCOL);
            if (r < m_nFixedRows) state |= GVIS_FIXEDROW;
            if (c < m_nFixedCols) state |= GVIS_FIXEDCOL;
            // Titles carry neither selection nor focus. Dropping the bits here also keeps the
            // focus search in AfterStructureChange from stopping at a title.
            if (state & (GVIS_FIXEDROW | GVIS_FIXEDCOL)) state = (state | GVIS_FIXED) & ~(GVIS_SELECTED | GVIS_FOCUSED);
            else if (wasStructural) state &= ~GVIS_FIXED;
            cell->SetState(state);
        }
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const {
    return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount();
}

BOOL CGridCtrl::IsValid(const CCellRange& range) const {
    return range.IsValid() && range.GetMaxRow() < GetRowCount() && range.GetMaxCol() < GetColumnCount();
}

// The grid keeps ownership. The pointer dies when the row or column is removed or SetCellType
// replaces the cell, so it should not be held across such calls.
CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
    if (!IsValid(nRow, nCol)) return nullptr;
    return m_cells[(size_t)nRow][(size_t)nCol].get();
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
    if (bFixedRow && bFixedCol) return &m_cellFixedRowColDef;
    if (bFixedRow) return &m_cellFixedRowDef;
    if (bFixedCol) return &m_cellFixedColDef;
    return &m_cellDefault;
}

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const {
    // Goes by the fixed counts alone. An ordinary cell the program marked GVIS_FIXED answers false
    // here, and IsCellEditable tests that mark separately.
    return IsValid(nRow, nCol) && (nRow < m_nFixedRows || nCol < m_nFixedCols);
}

// Rows and columns.

void CGridCtrl::AfterStructureChange(bool dropSelection) {
    // The selection bits go only when asked, but the anchor for extending a selection always goes,
    // as its row and column may now name another cell.
    if (dropSelection) ClearSelectionBits();
    m_SelectionStartCell = CCellID();
    ApplyFixedState();
    // The focus cell's id follows the cell that carries the focus bit.
    CCellID found;
    for (int r = 0; r < GetRowCount() && !found.IsValid(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (m_cells[(size_t)r][(size_t)c]->GetState() & GVIS_FOCUSED) {
                found = CCellID(r, c);
                break;
            }
    // Without a cell carrying the bit, an id past the new end or on an existing cell is reset:
    // with 3 rows left, both (5,1) and (1,1) go. An id with a part of -1 names no cell and stays.
    if (found.IsValid()) m_idCurrentCell = found;
    else if (m_idCurrentCell.row >= GetRowCount() || m_idCurrentCell.col >= GetColumnCount()) m_idCurrentCell = CCellID();
    else if (IsValid(m_idCurrentCell)) m_idCurrentCell = CCellID();     // its cell has gone
    ResetScrollBars();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
}

BOOL CGridCtrl::SetRowCount(int nRows) {
    if (nRows < 0) return FALSE;
    if (nRows == GetRowCount()) return TRUE;
    // Must come before rows are cut, as the cell being edited may be among those deleted.
    CancelEditing();
    int cols = GetColumnCount();
    if (nRows < GetRowCount()) {
        m_cells.resize((size_t)nRows);
        m_arRowHeights.resize((size_t)nRows);
        // The fixed count may not exceed the rows: GetFixedRowHeight uses it to index the heights
        // without a check.
        if (m_nFixedRows > nRows) m_nFixedRows = nRows;
    } else {
        for (int r = GetRowCount(); r < nRows; ++r) {
            Row row;
            row.reserve((size_t)cols);
            for (int c = 0; c < cols; ++c) row.push_back(NewCell(r, c));
            m_cells.push_back(std::move(row));
            m_arRowHeights.push_back(m_cellDefault.GetHeight());
        }
    }
    AfterStructureChange(false);
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols) {
    if (nCols < 0) return FALSE;
    if (nCols == GetColumnCount()) return TRUE;
    CancelEditing();
    if (nCols < GetColumnCount()) {
        for (Row& row : m_cells) row.resize((size_t)nCols);
        m_arColWidths.resize((size_t)nCols);
        if (m_nFixedCols > nCols) m_nFixedCols = nCols;
    } else {
        // The old count is taken before anything grows, because both loops below start from it:
        // the first adds the cells, the second the widths.
        int old = GetColumnCount();
        for (int r = 0; r < GetRowCount(); ++r)
            for (int c = old; c < nCols; ++c) m_cells[(size_t)r].push_back(NewCell(r, c));
        for (int c = old; c < nCols; ++c) m_arColWidths.push_back(m_cellDefault.GetWidth());
    }
    AfterStructureChange(false);
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
    if (nFixedRows < 0) return FALSE;
    // Asking for more fixed rows than there are adds the missing rows; it is no error.
    if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows)) return FALSE;
    // The focus leaves a row that is about to become a title: with the focus at (1,2) and two
    // fixed rows, 1 is below 2, so it is cleared.
    if (m_idCurrentCell.row >= 0 && m_idCurrentCell.row < nFixedRows) SetFocusCell(-1, -1);
    m_nFixedRows = nFixedRows;
    AfterStructureChange(false);
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
    if (nFixedCols < 0) return FALSE;
    if (nFixedCols > GetColumnCount() && !SetColumnCount(nFixedCols)) return FALSE;
    if (m_idCurrentCell.col >= 0 && m_idCurrentCell.col < nFixedCols) SetFocusCell(-1, -1);
    m_nFixedCols = nFixedCols;
    AfterStructureChange(false);
    return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const {
    if (nRow < 0 || nRow >= GetRowCount()) return 0;
    return m_arRowHeights[(size_t)nRow];
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
    // A height of 0 is accepted and leaves the row in place with no height; only negative ones are
    // refused.
    if (row < 0 || row >= GetRowCount() || height < 0) return FALSE;
    m_arRowHeights[(size_t)row] = height;
    ResetScrollBars();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
    if (nCol < 0 || nCol >= GetColumnCount()) return 0;
    return m_arColWidths[(size_t)nCol];
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount() || width < 0) return FALSE;
    m_arColWidths[(size_t)col] = width;
    ResetScrollBars();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return TRUE;
}

int CGridCtrl::GetFixedRowHeight() const {
    int h = 0;
    for (int r = 0; r < m_nFixedRows; ++r) h += m_arRowHeights[(size_t)r];
    return h;
}

int CGridCtrl::GetFixedColumnWidth() const {
    int w = 0;
    for (int c = 0; c < m_nFixedCols; ++c) w += m_arColWidths[(size_t)c];
    return w;
}

long CGridCtrl::GetVirtualWidth() const {
    long w = 0;
    for (int width : m_arColWidths) w += width;
    return w;
}

long CGridCtrl::GetVirtualHeight() const {
    long h = 0;
    for (int height : m_arRowHeights) h += height;
    return h;
}

void CGridCtrl::SetDefCellHeight(int nHeight) {
    if (nHeight < 0) return;
    // Only rows made later take this height, as each row's height is stored when the row is made.
    // The default width works likewise for columns.
    for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
        def->SetHeight(nHeight);
}

void CGridCtrl::SetDefCellWidth(int nWidth) {
    if (nWidth < 0) return;
    for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
        def->SetWidth(nWidth);
}

void CGridCtrl::SetDefCellMargin(int nMargin) {
    if (nMargin < 0) return;
    // Margins, unlike sizes, are looked up at each use, so existing cells without a margin of
    // their own follow the change at their next drawing.
    for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
        def->SetMargin((UINT)nMargin);
}

void CGridCtrl::SetFixedTextColor(COLORREF clr) {
    for (CGridDefaultCell* def : {&m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) def->SetTextClr(clr);
}

void CGridCtrl::SetFixedBkColor(COLORREF clr) {
    for (CGridDefaultCell* def : {&m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) def->SetBackClr(clr);
}

void CGridCtrl::SetGridLines(int nWhichLines) {
    // Bits outside GVL_BOTH are dropped, so an odd argument cannot leave unknown flags behind.
    m_nGridLines = nWhichLines & GVL_BOTH;
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
}

void CGridCtrl::SetListMode(BOOL bEnableListMode) {
    // A selection made under the old mode is dropped before the mode changes.
    ResetSelectedRange();
    m_bListMode = bEnableListMode;
}

void CGridCtrl::EnableSelection(BOOL bEnable) {
    ResetSelectedRange();
    m_bEnableSelection = bEnable;
}

void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol) {
    // A negative row or column means the whole grid. Clearing then also clears the mark in every
    // cell, while setting touches only the grid's own flag. Clearing one cell leaves the grid's
    // flag as it is.
    if (nRow < 0 || nCol < 0) {
        m_bModified = bModified;
        if (!bModified)
            for (Row& row : m_cells)
                for (CellPtr& cell : row) cell->SetState(cell->GetState() & ~GVIS_MODIFIED);
        return;
    }
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return;
    cell->SetState(bModified ? cell->GetState() | GVIS_MODIFIED : cell->GetState() & ~GVIS_MODIFIED);
    if (bModified) m_bModified = TRUE;
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const {
    if (nRow < 0 || nCol < 0) return m_bModified;
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell && cell->IsModified();
}

// Cell properties.

BOOL CGridCtrl::SetItem(const GV_ITEM* pItem) {
    if (!pItem) return FALSE;
    CGridCellBase* cell = GetCell(pItem->row, pItem->col);
    if (!cell) return FALSE;
    if (pItem->mask & GVIF_TEXT) cell->SetText(pItem->strText);
    if (pItem->mask & GVIF_PARAM) cell->SetData(pItem->lParam);
    if (pItem->mask & GVIF_IMAGE) cell->SetImage(pItem->iImage);
    // The state goes through SetItemState and not straight to the cell, so that a caller cannot
    // move the focus bit or the fixed bits this way.
    if (pItem->mask & GVIF_STATE) SetItemState(pItem->row, pItem->col, pItem->nState);
    if (pItem->mask & GVIF_FORMAT) cell->SetFormat(pItem->nFormat);
    if (pItem->mask & GVIF_BKCLR) cell->SetBackClr(pItem->crBkClr);
    if (pItem->mask & GVIF_FGCLR) cell->SetTextClr(pItem->crFgClr);
    if (pItem->mask & GVIF_FONT) cell->SetFont(&pItem->lfFont);
    if (pItem->mask & GVIF_MARGIN) cell->SetMargin(pItem->nMargin);
    RedrawCell(pItem->row, pItem->col);
    return TRUE;
}

BOOL CGridCtrl::GetItem(GV_ITEM* pItem) const {
    if (!pItem) return FALSE;
    CGridCellBase* cell = GetCell(pItem->row, pItem->col);
    if (!cell) return FALSE;
    // Only fields named in the mask are written. Format, font and margin come from the cell's
    // getters, so a plain text cell reports the value in force even when it is the default.
    if (pItem->mask & GVIF_TEXT) pItem->strText = cell->GetText();
    if (pItem->mask & GVIF_PARAM) pItem->lParam = cell->GetData();
    if (pItem->mask & GVIF_IMAGE) pItem->iImage = cell->GetImage();
    if (pItem->mask & GVIF_STATE) pItem->nState = cell->GetState();
    if (pItem->mask & GVIF_FORMAT) pItem->nFormat = cell->GetFormat();
    if (pItem->mask & GVIF_BKCLR) pItem->crBkClr = cell->GetBackClr();
    if (pItem->mask & GVIF_FGCLR) pItem->crFgClr = cell->GetTextClr();
    if (pItem->mask & GVIF_FONT) {
        const LOGFONT* lf = cell->GetFont();
        // Without a font lfFont keeps what the caller had in it, and the call still returns TRUE.
        if (lf) pItem->lfFont = *lf;
    }
    if (pItem->mask & GVIF_MARGIN) pItem->nMargin = cell->GetMargin();
    return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCSTR str) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetText(str);
    RedrawCell(nRow, nCol);
    return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    // An empty text stands both for an empty cell and for a position outside the grid; a caller
    // who must tell them apart needs GetCell.
    return cell ? CString(cell->GetText()) : CString();
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetData(lParam);
    return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetImage(iImage);
    RedrawCell(nRow, nCol);
    return TRUE;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetImage() : -1;
}

// The focus bit belongs to the focus cell and the fixed bits to the fixed
// counts: the program sets the others.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    constexpr DWORD kept = GVIS_FOCUSED | GVIS_FIXEDROW | GVIS_FIXEDCOL;
    DWORD old = cell->GetState();
    // Takes the kept bits from the old state and the rest from the caller: setting GVIS_SELECTED
    // on the focus cell leaves it focused and selected, and passing 0 clears only the selection.
    DWORD now = (state & ~kept) | (old & kept);
    // A title cannot lose its general fixed bit while its row or column is fixed.
    if (old & (GVIS_FIXEDROW | GVIS_FIXEDCOL)) now |= GVIS_FIXED;
    cell->SetState(now);
    RedrawCell(nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? (UINT)cell->GetState() : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetFormat(nFormat);
    RedrawCell(nRow, nCol);
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? (UINT)cell->GetFormat() : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetBackClr(cr);
    RedrawCell(nRow, nCol);
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetBackClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetTextClr(cr);
    RedrawCell(nRow, nCol);
    return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetTextClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* lf) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetFont(lf);
    RedrawCell(nRow, nCol);
    return TRUE;
}

const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetFont() : nullptr;
}

BOOL CGridCtrl::IsItemEditing(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell && cell->IsEditing();
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    // The grid must be editable and the cell neither a title by position, nor read-only, nor
    // marked GVIS_FIXED by the program. The combo cell asks this before it draws its button.
    return cell && m_bEditable && !IsCellFixed(nRow, nCol) && !cell->IsReadOnly() && !cell->IsFixed();
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell && cell->IsSelected();
}

// Cell types.

BOOL CGridCtrl::SetDefCellType(CRuntimeClass* pRuntimeClass) {
    // A class without a create function, such as CGridCellBase itself, passes the derivation test
    // but cannot be instantiated, so it is refused too. Existing cells keep their class.
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)) || !pRuntimeClass->m_pfnCreateObject)
        return FALSE;
    m_pRtcDefault = pRuntimeClass;
    return TRUE;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass) {
    CGridCellBase* old = GetCell(nRow, nCol);
    if (!old || !pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)) ||
        !pRuntimeClass->m_pfnCreateObject)
        return FALSE;
    // A cell that already is of the class keeps what it has (a combo
    // cell its options).
    if (old->GetRuntimeClass() == pRuntimeClass) return TRUE;
    // The editor belongs to the old cell, which is deleted below.
    if (old->IsEditing()) CancelEditing();
    CObject* obj = pRuntimeClass->CreateObject();
    auto* cell = dynamic_cast<CGridCellBase*>(obj);
    if (!cell) {
        delete obj;
        return FALSE;
    }
    *cell = *old;
    // The assignment copied look, text and state but not the coordinates, so the new cell is told
    // its place before it takes over.
    cell->SetGrid(this);
    cell->SetCoords(nRow, nCol);
    // Deletes the old cell; pointers to it from GetCell are dead after this line.
    m_cells[(size_t)nRow][(size_t)nCol].reset(cell);
    RedrawCell(nRow, nCol);
    return TRUE;
}

// Inserting and deleting.

int CGridCtrl::InsertRow(LPCSTR strHeading, int nRow) {
    CancelEditing();
    // The heading goes into column 0, so a grid without columns gets one first.
    if (GetColumnCount() < 1) SetColumnCount(1);
    // A negative or too large position appends. The value returned is the row really used, not the
    // one asked for.
    if (nRow < 0 || nRow > GetRowCount()) nRow = GetRowCount();
    Row row;
    for (int c = 0; c < GetColumnCount(); ++c) row.push_back(NewCell(nRow, c));
    row[0]->SetText(strHeading);
    m_cells.insert(m_cells.begin() + nRow, std::move(row));
    m_arRowHeights.insert(m_arRowHeights.begin() + nRow, m_cellDefault.GetHeight());
    // A row put inside the fixed block enlarges it. With one fixed row, inserting at 0 makes two,
    // while inserting at 1 adds an ordinary row below the title.
    if (nRow < m_nFixedRows) ++m_nFixedRows;
    AfterStructureChange(true);
    return nRow;
}

int CGridCtrl::InsertColumn(LPCSTR strHeading, UINT nFormat, int nColumn) {
    CancelEditing();
    // At least one row is needed, as the heading is written to row 0 below.
    if (GetRowCount() < 1) SetRowCount(1);
    if (nColumn < 0 || nColumn > GetColumnCount()) nColumn = GetColumnCount();
    for (int r = 0; r < GetRowCount(); ++r) {
        CellPtr cell = NewCell(r, nColumn);
        // The format is set on each cell of the column, not only on the heading, so these cells no
        // longer follow the default format.
        cell->SetFormat(nFormat);
        m_cells[(size_t)r].insert(m_cells[(size_t)r].begin() + nColumn, std::move(cell));
    }
    m_cells[0][(size_t)nColumn]->SetText(strHeading);
    m_arColWidths.insert(m_arColWidths.begin() + nColumn, m_cellDefault.GetWidth());
    if (nColumn < m_nFixedCols) ++m_nFixedCols;
    AfterStructureChange(true);
    return nColumn;
}

BOOL CGridCtrl::DeleteRow(int nRow) {
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    CancelEditing();
    m_cells.erase(m_cells.begin() + nRow);
    m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
    if (nRow < m_nFixedRows) --m_nFixedRows;
    // Moves the id along with its cell: with the focus in row 4, deleting row 2 makes it row 3,
    // and deleting row 4 clears it.
    if (m_idCurrentCell.row == nRow) m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.row > nRow) --m_idCurrentCell.row;
    AfterStructureChange(true);
    return TRUE;
}

BOOL CGridCtrl::DeleteColumn(int nColumn) {
    if (nColumn < 0 || nColumn >= GetColumnCount()) return FALSE;
    CancelEditing();
    for (Row& row : m_cells) row.erase(row.begin() + nColumn);
    m_arColWidths.erase(m_arColWidths.begin() + nColumn);
    if (nColumn < m_nFixedCols) --m_nFixedCols;
    if (m_idCurrentCell.col == nColumn) m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.col > nColumn) --m_idCurrentCell.col;
    AfterStructureChange(true);
    return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() {
    CancelEditing();
    // Done here because SetRowCount keeps the selection and returns at once when there are only
    // fixed rows.
    ResetSelectedRange();
    if (m_idCurrentCell.row >= m_nFixedRows) m_idCurrentCell = CCellID();
    return SetRowCount(m_nFixedRows);
}

BOOL CGridCtrl::DeleteAllItems() {
    CancelEditing();
    m_cells.clear();
    m_arRowHeights.clear();
    // Cells, heights and widths are emptied together, as the counts and the index checks rely on
    // their agreeing. The scroll position starts again at 0, since no cell is left to scroll to.
    m_arColWidths.clear();
    m_nFixedRows = m_nFixedCols = 0;
    m_idCurrentCell = CCellID();
    m_nHScroll = m_nVScroll = 0;
    AfterStructureChange(true);
    return TRUE;
}

void CGridCtrl::ClearCells(CCellRange Selection) {
    // Cutting the range to the grid lets a caller pass one that is too large. Only the texts go;
    // data, images and colours stay.
    CCellRange r = Selection.Intersect(GetCellRange());
    if (!r.IsValid()) return;
    for (int row = r.GetMinRow(); row <= r.GetMaxRow(); ++row)
        for (int col = r.GetMinCol(); col <= r.GetMaxCol(); ++col) SetItemText(row, col, "");
}

// Focus and selection.

CCellID CGridCtrl::ClampedFocusTarget(CCellID cell) const {
    // A part of -1 is allowed and passes through. A target in a title moves to the nearest
    // ordinary cell: with one fixed row, (0,3) becomes (1,3).
    if (cell.row >= GetRowCount() || cell.col >= GetColumnCount()) return CCellID();
    if (cell.row < -1 || cell.col < -1) return CCellID();
    if (cell.row != -1 && cell.row < m_nFixedRows) cell.row = m_nFixedRows;
    if (cell.col != -1 && cell.col < m_nFixedCols) cell.col = m_nFixedCols;
    // Checked again because the move may have gone past the end, which happens when every row or
    // column is fixed.
    if (cell.row >= GetRowCount() || cell.col >= GetColumnCount()) return CCellID();
    return cell;
}

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
    CCellID previous = m_idCurrentCell;
    cell = ClampedFocusTarget(cell);
    if (cell == m_idCurrentCell) return previous;
    // The bit is taken from the old cell before the new one gets it, since the searches after
    // sorting and structure changes stop at the first cell that has it.
    if (CGridCellBase* old = GetCell(previous.row, previous.col)) {
        old->SetState(old->GetState() & ~GVIS_FOCUSED);
        RedrawCell(previous);
    }
    m_idCurrentCell = cell;
    // For an id with a part of -1 GetCell gives null, so clearing the focus changes only the id.
    if (CGridCellBase* now = GetCell(cell.row, cell.col)) {
        now->SetState(now->GetState() | GVIS_FOCUSED);
        RedrawCell(cell);
    }
    return previous;
}

void CGridCtrl::ClearSelectionBits() {
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CGridCellBase* cell = m_cells[(size_t)r][(size_t)c].get();
            // Only cells that really change are redrawn, here and in SelectRange.
            if (cell->IsSelected()) {
                cell->SetState(cell->GetState() & ~GVIS_SELECTED);
                RedrawCell(r, c);
            }
        }
}

void CGridCtrl::SelectRange(const CCellRange& range) {
    // Adds to what is already selected, so the callers in this file clear first. Titles are not
    // left out here; callers that must spare them pass a range that starts behind them.
    CCellRange r = range.Intersect(GetCellRange());
    if (!r.IsValid()) return;
    for (int row = r.GetMinRow(); row <= r.GetMaxRow(); ++row)
        for (int col = r.GetMinCol(); col <= r.GetMaxCol(); ++col) {
            CGridCellBase* cell = m_cells[(size_t)row][(size_t)col].get();
            if (!cell->IsSelected()) {
                cell->SetState(cell->GetState() | GVIS_SELECTED);
                RedrawCell(row, col);
            }
        }
}

void CGridCtrl::SetSelectedRange(const CCellRange& Range, BOOL bForceRepaint, BOOL bSelectCells) {
    SetSelectedRange(Range.GetMinRow(), Range.GetMinCol(), Range.GetMaxRow(), Range.GetMaxCol(), bForceRepaint,
                     bSelectCells);
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint,
                                 BOOL bSelectCells) {
    if (!m_bEnableSelection) return;
    ClearSelectionBits();
    CCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
    if (bSelectCells && range.IsValid()) {
        SelectRange(range);
        // The top left cell becomes the anchor. After selecting rows 2 to 4, SelectRows on row 6
        // gives rows 2 to 6, unless single row selection is on.
        m_SelectionStartCell = CCellID(std::max(nMinRow, 0), std::max(nMinCol, 0));
    }
    // Paints the pending areas now instead of at the next paint message.
    if (bForceRepaint) UpdateWindow();
}

CCellRange CGridCtrl::GetSelectedCellRange() const {
    CCellRange range;
    bool any = false;
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            if (!m_cells[(size_t)r][(size_t)c]->IsSelected()) continue;
            // The first selected cell starts the range and later ones widen it, so the result is a
            // bounding box: with only (1,1) and (3,4) selected it is (1,1) to (3,4), unselected
            // cells included. GetSelectedCount gives the true number.
            if (!any) {
                range.Set(r, c, r, c);
                any = true;
                continue;
            }
            range.SetMinRow(std::min(range.GetMinRow(), r));
            range.SetMinCol(std::min(range.GetMinCol(), c));
            range.SetMaxRow(std::max(range.GetMaxRow(), r));
            range.SetMaxCol(std::max(range.GetMaxCol(), c));
        }
    return range;
}

CCellRange CGridCtrl::GetCellRange() const { return CCellRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1); }

int CGridCtrl::GetSelectedCount() const {
    int n = 0;
    for (const Row& row : m_cells)
        for (const CellPtr& cell : row) n += cell->IsSelected() ? 1 : 0;
    return n;
}

void CGridCtrl::ResetSelectedRange() {
    ClearSelectionBits();
    m_SelectionStartCell = CCellID();
}

void CGridCtrl::SelectAllCells() {
    if (!m_bEnableSelection) return;
    ClearSelectionBits();
    SelectRange(CCellRange(m_nFixedRows, m_nFixedCols, GetRowCount() - 1, GetColumnCount() - 1));
}

void CGridCtrl::SelectColumns(CCellID currentCell, BOOL /*bForceRedraw*/, BOOL bSelectCells) {
    if (!m_bEnableSelection || currentCell.col < 0 || currentCell.col >= GetColumnCount()) return;
    int from = currentCell.col, to = currentCell.col;
    // Extends from the anchor in either direction: anchor column 2 and current column 5 select 2
    // to 5. The anchor is not moved, so the next call extends from the same place.
    if (IsValid(m_SelectionStartCell) && !m_bSingleColSelection) {
        from = std::min(from, m_SelectionStartCell.col);
        to = std::max(to, m_SelectionStartCell.col);
    }
    ClearSelectionBits();
    if (bSelectCells) SelectRange(CCellRange(m_nFixedRows, std::max(from, m_nFixedCols), GetRowCount() - 1, to));
}

void CGridCtrl::SelectRows(CCellID currentCell, BOOL /*bForceRedraw*/, BOOL bSelectCells) {
    if (!m_bEnableSelection || currentCell.row < 0 || currentCell.row >= GetRowCount()) return;
    int from = currentCell.row, to = currentCell.row;
    if (IsValid(m_SelectionStartCell) && !m_bSingleRowSelection) {
        from = std::min(from, m_SelectionStartCell.row);
        to = std::max(to, m_SelectionStartCell.row);
    }
    ClearSelectionBits();
    if (bSelectCells) SelectRange(CCellRange(std::max(from, m_nFixedRows), m_nFixedCols, to, GetColumnCount() - 1));
}

void CGridCtrl::SelectCells(CCellID currentCell, BOOL /*bForceRedraw*/, BOOL bSelectCells) {
    if (!m_bEnableSelection || !IsValid(currentCell)) return;
    // Without an anchor the current cell is selected alone. With anchor (2,1), current cell (5,0)
    // and one fixed column, the range is rows 2 to 5 of column 1, as the title column is cut off.
    CCellID start = IsValid(m_SelectionStartCell) ? m_SelectionStartCell : currentCell;
    ClearSelectionBits();
    if (bSelectCells)
        SelectRange(CCellRange(std::max(std::min(start.row, currentCell.row), m_nFixedRows),
                               std::max(std::min(start.col, currentCell.col), m_nFixedCols),
                               std::max(start.row, currentCell.row), std::max(start.col, currentCell.col)));
}

// Sorting.

int CALLBACK CGridCtrl::pfnCellTextCompare(LPARAM lParam1, LPARAM lParam2, LPARAM /*lParamSort*/) {
    // Both parameters are cell pointers and not the cells' item data; a comparison the program
    // supplies gets the same.
    auto* a = reinterpret_cast<CGridCellBase*>(lParam1);
    auto* b = reinterpret_cast<CGridCellBase*>(lParam2);
    if (!a || !b) return 0;
    // Compares byte by byte, so upper and lower case differ and "10" comes before "9";
    // pfnCellNumericCompare puts 9 first.
    return std::strcmp(a->GetText(), b->GetText());
}

int CALLBACK CGridCtrl::pfnCellNumericCompare(LPARAM lParam1, LPARAM lParam2, LPARAM /*lParamSort*/) {
    auto* a = reinterpret_cast<CGridCellBase*>(lParam1);
    auto* b = reinterpret_cast<CGridCellBase*>(lParam2);
    if (!a || !b) return 0;
    // Text that does not begin with a number counts as 0, and "12abc" as 12, so such rows mix with
    // the real numbers.
    double x = std::atof(a->GetText()), y = std::atof(b->GetText());
    return x < y ? -1 : x > y ? 1 : 0;
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending, LPARAM data) {
    return SortItems(pfnCellTextCompare, nCol, bAscending, data);
}

BOOL CGridCtrl::SortItems(int nCol, BOOL bAscending, LPARAM data) {
    return SortItems(m_pfnCompare ? m_pfnCompare : pfnCellTextCompare, nCol, bAscending, data);
}

BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data) {
    if (!pfnCompare || nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    CancelEditing();
    struct SortRow {
        Row cells;
        int height;
    };
    std::vector<SortRow> rows;
    // The rows are moved out of the grid, not copied. Until they are put back the grid's ordinary
    // rows are empty, so the comparison must work from the cells it is handed and not ask the grid
    // for them.
    for (int r = m_nFixedRows; r < GetRowCount(); ++r)
        rows.push_back(SortRow{std::move(m_cells[(size_t)r]), m_arRowHeights[(size_t)r]});
    // Rows that compare equal keep their order, so sorting by one column and then another leaves
    // the first order within equal values.
    std::stable_sort(rows.begin(), rows.end(), [&](const SortRow& a, const SortRow& b) {
        int d = pfnCompare((LPARAM)a.cells[(size_t)nCol].get(), (LPARAM)b.cells[(size_t)nCol].get(), data);
        // Descending tests for greater and does not negate the ascending test, which would call
        // equal rows both before and after each other and break the sort's rules.
        return bAscending ? d < 0 : d > 0;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        // The sorted rows go back below the titles: with one fixed row, rows[0] becomes row 1.
        m_cells[(size_t)m_nFixedRows + i] = std::move(rows[i].cells);
        m_arRowHeights[(size_t)m_nFixedRows + i] = rows[i].height;
    }
    m_nSortColumn = nCol;
    m_bAscending = bAscending;
    // Focus and selection have moved with their rows.
    CCellID focus;
    for (int r = m_nFixedRows; r < GetRowCount() && !focus.IsValid(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (m_cells[(size_t)r][(size_t)c]->IsFocused()) {
                focus = CCellID(r, c);
                break;
            }
    // When no ordinary row carries the focus bit, the id stays as it was.
    if (focus.IsValid()) m_idCurrentCell = focus;
    m_SelectionStartCell = CCellID();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return TRUE;
}

// The title tip of the style dialog's header.

CString CGridCtrl::GetTecParamTipText(int nRow, int nCol) {
    auto& source = tecParamTipSource();
    // Without a source the text is empty, which is not reported as an error.
    return source ? source(nRow, nCol) : CString();
}

void CGridCtrl::SetTecParamTipSource(std::function<CString(int nRow, int nCol)> source) {
    tecParamTipSource() = std::move(source);
}

void AFXAPI DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl) {
    // DDX runs at each UpdateData, but the control can be attached only once, so later passes
    // return here. No data is exchanged in either direction.
    if (rControl.GetSafeHwnd()) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    // A failed attach throws, so the dialog does not go on with a grid object that has no window.
    if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

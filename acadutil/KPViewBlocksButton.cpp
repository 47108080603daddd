// The block gallery's settings, layout, pages, selection, enlarged
// preview and tips. The grid is laid out afresh whenever a click or a page
// uses it, because the owning dialog may resize the button at any time.
#include "KPViewBlocksButton.h"

#include <algorithm>

#include "gallery_cell.h"

namespace acadutil {

BEGIN_MESSAGE_MAP(KpViewBlocksButton, CButton)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

KpViewBlocksButton::KpViewBlocksButton() {
    // The button window does not exist yet: the tool becomes effective when
    // init registers it again.
    m_ToolTip.Create(this, 0);
    m_ToolTip.Activate(TRUE);
    m_ToolTip.AddTool(this, m_strTipText);
}

KpViewBlocksButton::~KpViewBlocksButton() {
    // Destroying the window from a base destructor would no longer reach this class's
    // PostNcDestroy, so the context is freed here too. After a normal PostNcDestroy the pointer is
    // null and the delete does nothing.
    delete m_pDrawDC;
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
}

void KpViewBlocksButton::PostNcDestroy() {
    // The context belongs to the window that is gone.
    delete m_pDrawDC;
    // A null pointer keeps the destructor from deleting twice and lets drawDC make a new context
    // for a new window.
    m_pDrawDC = nullptr;
    CButton::PostNcDestroy();
}

// The context is made on first use and kept; the result is null while there is no window. The
// button owns it, so callers must not delete it.
CDC* KpViewBlocksButton::drawDC() {
    if (!m_pDrawDC && GetSafeHwnd()) m_pDrawDC = new CClientDC(this);
    return m_pDrawDC;
}

// ---- Settings

void KpViewBlocksButton::setRowNum(int rows) { m_nRowNum = rows; }
// These setters only store values and redraw nothing. The number of items per page is counted in
// init, so init must run after a change of rows, columns or the two flags.
void KpViewBlocksButton::setColNum(int columns) { m_nColNum = columns; }
void KpViewBlocksButton::setPageSymbol(int flag) { m_nPageSymbol = flag; }
void KpViewBlocksButton::setPickSymbol(int flag) { m_nPickSymbol = flag; }
// The database is borrowed and not deleted here. While it is null, no page is drawn and no tip is
// updated.
void KpViewBlocksButton::setDwgDb(AcDbDatabase* db) { m_pDwgDb = db; }

// The names are copied, so the caller may drop its array. The last page follows from the count
// that init stored, and init does not work it out again, so a new grid needs the names set once
// more after init.
void KpViewBlocksButton::setDisplayBlocksName(CStringArray& names) {
    m_arrBlocksName.Copy(names);
    m_nLastPage = cadutil::galleryLastPage((int)m_arrBlocksName.GetSize(), m_nItemsPerPage);
}

// Descriptions are matched to names by index alone, so both arrays must be in the same order. A
// missing description gives an empty tip.
void KpViewBlocksButton::setDisplayBlocksDesc(CStringArray& descriptions) { m_arrBlocksDesc.Copy(descriptions); }

int KpViewBlocksButton::getRowNum() { return m_nRowNum; }
int KpViewBlocksButton::getColNum() { return m_nColNum; }
int KpViewBlocksButton::getZoomScale() { return m_nZoomScale; }
AcDbDatabase* KpViewBlocksButton::getDwgDb() { return m_pDwgDb; }
CString KpViewBlocksButton::getCurSelBlockName() { return m_strCurSelBlockName; }

void KpViewBlocksButton::setBkColor(int mode) { m_nBkColor = mode; }
void KpViewBlocksButton::setFrColor(int flag) { m_nFrColor = flag; }
void KpViewBlocksButton::setSelColor(int colour) { m_nSelColor = colour; }
void KpViewBlocksButton::setZoomScale(int zoom) { m_nZoomScale = zoom; }

// ---- Layout

cadutil::GalleryGrid KpViewBlocksButton::grid() const {
    return cadutil::GalleryGrid{m_nRowNum, m_nColNum, m_nPageSymbol, m_nPickSymbol};
}

void KpViewBlocksButton::layOut() {
    GetClientRect(&m_rcClient);
    // A grid of no rows or columns has no cells.
    m_nCellHeight = m_nRowNum > 0 ? m_rcClient.Height() / m_nRowNum : 0;
    m_nCellWidth = m_nColNum > 0 ? m_rcClient.Width() / m_nColNum : 0;
}

bool KpViewBlocksButton::cellAt(const CPoint& point, int cell[2]) const {
    // This guards the divisions below, as a cell size is 0 for a grid without rows or columns or a
    // very small window.
    if (m_nCellHeight <= 0 || m_nCellWidth <= 0) return false;
    if (point.x < m_rcClient.left || point.x > m_rcClient.right || point.y < m_rcClient.top ||
        point.y > m_rcClient.bottom)
        return false;
    // Whole-number cell sizes leave a strip at the edge. With 3 columns in 100 pixels a cell is 33
    // wide, and x = 99 would give column 3; the limit keeps it in column 2.
    cell[0] = std::min(point.y / m_nCellHeight, m_nRowNum - 1);
    cell[1] = std::min(point.x / m_nCellWidth, m_nColNum - 1);
    return true;
}

// Pages count from 0. Page 2 with 12 items per page and 4 columns puts row 1, column 3 at index 24
// + 4 + 3 = 31.
int KpViewBlocksButton::itemIndexOf(int row, int column) const {
    return m_nCurPage * m_nItemsPerPage + row * m_nColNum + column;
}

void KpViewBlocksButton::GetOneItemInfo(int rowCol[2], CString& name, CRect& cell) {
    int row = rowCol[0], column = rowCol[1];
    // A row or column of -1 means no selection and is answered with the first cell, so callers
    // always get a usable rectangle. A cell past the last name gives an empty name.
    if (row == -1 || column == -1) row = column = 0;
    const int left = m_rcClient.left + column * m_nCellWidth, top = m_rcClient.top + row * m_nCellHeight;
    cell.SetRect(left, top, left + m_nCellWidth, top + m_nCellHeight);
    const int index = itemIndexOf(row, column);
    name = index >= 0 && index < m_arrBlocksName.GetSize() ? m_arrBlocksName[index] : CString();
}

void KpViewBlocksButton::init() {
    drawDC();
    layOut();
    m_nSelRow = m_nSelCol = -1;
    // The first name counts as current although no cell is marked, so getCurSelBlockName has an
    // answer before any click.
    m_strCurSelBlockName = m_arrBlocksName.GetSize() > 0 ? m_arrBlocksName[0] : CString();
    m_strTipText.Empty();
    m_nItemsPerPage = grid().itemsPerPage();
    m_nCurPage = 0;
    m_ToolTip.DelTool(this, 0);
    m_ToolTip.AddTool(this, m_strTipText);
    DisplayOnePage();
}

// ---- Pages

void KpViewBlocksButton::DisplayOnePage() {
    // Page 0 is let through whatever the last page is, so a gallery without names still draws its
    // grid.
    if (!m_pDwgDb || m_nCurPage < 0 || (m_nCurPage > 0 && m_nCurPage > m_nLastPage)) return;
    layOut();
    const cadutil::GalleryGrid g = grid();
    for (int row = 0; row < m_nRowNum; ++row) {
        for (int column = 0; column < m_nColNum; ++column) {
            int cell[2] = {row, column};
            CString name;
            CRect rect;
            GetOneItemInfo(cell, name, rect);
            if (g.isPickCell(row, column) || g.isPageCell(row, column)) {
                DisplaySymbol(rect, 1);
                continue;
            }
            DisplayOneBlockView(rect, name, row == m_nSelRow && column == m_nSelCol);
        }
    }
}

void KpViewBlocksButton::pageDown() {
    if (m_nCurPage >= m_nLastPage) return;
    ++m_nCurPage;
    // The selection is a place on the page, not a block, so keeping it would mark an unrelated
    // block on the new page. The current block name is left as it was.
    m_nSelRow = m_nSelCol = -1;
    OnPaint();
}

void KpViewBlocksButton::pageUp() {
    if (m_nCurPage < 1) return;
    --m_nCurPage;
    m_nSelRow = m_nSelCol = -1;
    OnPaint();
}

// Unlike its namesake with the capital D, this one takes a page and limits it to the existing
// ones. It keeps the selected row and column, which setSeledBlockName sets just before calling it.
void KpViewBlocksButton::displayOnePage(int page) {
    layOut();
    m_nCurPage = page < 0 ? 0 : std::min(page, m_nLastPage);
    DisplayOnePage();
}

void KpViewBlocksButton::setSeledBlockName(CString name) {
    if (name.IsEmpty() || m_arrBlocksName.GetSize() == 0) return;
    int index = -1;
    for (INT_PTR i = 0; i < m_arrBlocksName.GetSize() && index < 0; ++i)
        if (m_arrBlocksName[i].Compare(name) == 0) index = (int)i;
    // An unknown name leaves page and selection unchanged. The comparison is case-sensitive, and
    // the first match wins.
    if (index < 0) return;
    const int perPage = std::max(m_nItemsPerPage, 1);
    // This reverses itemIndexOf: index 31 with 12 per page and 4 columns is place 7, so row 1,
    // column 3 on page 2.
    const int onPage = index % perPage;
    m_nSelRow = m_nColNum > 0 ? onPage / m_nColNum : 0;
    m_nSelCol = m_nColNum > 0 ? onPage % m_nColNum : 0;
    m_strCurSelBlockName = name;
    displayOnePage(index / perPage);
}

void KpViewBlocksButton::refreshWindow() { OnPaint(); }

void KpViewBlocksButton::OnPaint() {
    // The paging methods call this directly, outside a paint message, so the whole area is
    // invalidated first. The paint context then erases it and marks it valid; the cells must come
    // afterwards or the erasing would wipe them.
    Invalidate(TRUE);
    {
        CPaintDC dc(this);
    }
    DisplayOnePage();
    UpdateWindow();
}

// ---- Picking

void KpViewBlocksButton::OnLButtonDown(UINT, CPoint point) {
    layOut();
    int cell[2];
    if (!cellAt(point, cell)) return;
    const cadutil::GalleryGrid g = grid();
    if (g.isPageCell(cell[0], cell[1])) {
        // The right half of the page cell turns forward, the left half back.
        if (m_rcClient.right - point.x < m_nCellWidth / 2)
            pageDown();
        else
            pageUp();
        return;
    }
    if (g.isPickCell(cell[0], cell[1])) return;

    CString name;
    CRect rect;
    // Only two cells are redrawn, not the page. The old one must be drawn unmarked before the
    // members change, or its place would be lost.
    int previous[2] = {m_nSelRow, m_nSelCol};
    GetOneItemInfo(previous, name, rect);
    DisplayOneBlockView(rect, name, 0);
    m_nSelRow = cell[0];
    m_nSelCol = cell[1];
    GetOneItemInfo(cell, name, rect);
    DisplayOneBlockView(rect, name, 1);
    SetFocus();
    UpdateWindow();
    m_strCurSelBlockName = name;
    // SendMessage returns only after the parent has handled the message, so the name is stored
    // first for a handler that asks for it. A click on an empty cell stores an empty name and
    // still notifies.
    if (CWnd* parent = GetParent()) parent->SendMessage(KPVIEWBLOCKS_SELECTED, 0, 0);
}

// ---- The enlarged preview

void KpViewBlocksButton::OnRButtonDown(UINT, CPoint point) {
    layOut();
    int cell[2];
    if (!cellAt(point, cell)) return;
    // The release comes here even off the control, so that the page always
    // covers the preview again.
    SetCapture();
    m_ToolTip.Pop();
    m_ToolTip.UpdateTipText("", this);
    m_ToolTip.Activate(FALSE);
    Sleep(20);

    CString name;
    CRect rect;
    GetOneItemInfo(cell, name, rect);
    // When the enlarged cell would not fit, the zoom becomes 0: 3 times 150 pixels exceeds a
    // client width of 400. The member itself changes, so later previews use 0 until setZoomScale
    // is called.
    if (m_nZoomScale * m_nCellWidth > m_rcClient.Width() || m_nZoomScale * m_nCellHeight > m_rcClient.Height())
        m_nZoomScale = 0;
    const CRect box = cadutil::galleryZoomBox(m_rcClient, rect, m_nZoomScale, m_nCellWidth, m_nCellHeight);
    DisplayOneBlockView(box, name, 0);
}

void KpViewBlocksButton::OnRButtonUp(UINT, CPoint) {
    // ReleaseCapture would also end a capture held by another window of this thread, so ownership
    // is tested first.
    if (GetCapture() == this) ReleaseCapture();
    m_ToolTip.Activate(TRUE);
    DisplayOnePage();
}

// ---- Tips

BOOL KpViewBlocksButton::PreTranslateMessage(MSG* pMsg) {
    if (!GetSafeHwnd()) return FALSE;
    // The tip control learns of mouse movement only through the messages relayed here, before they
    // are dispatched.
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void KpViewBlocksButton::OnMouseMove(UINT nFlags, CPoint point) {
    int cell[2];
    if (!m_pDwgDb || !cellAt(point, cell)) return;
    // Moves within one cell stop here, so the tip is not reset with every pixel.
    if (cell[0] == m_nTipRow && cell[1] == m_nTipCol) return;
    m_nTipRow = cell[0];
    m_nTipCol = cell[1];
    const int index = itemIndexOf(cell[0], cell[1]);
    const CString tip = index >= 0 && index < m_arrBlocksDesc.GetSize() ? m_arrBlocksDesc[index] : CString();
    m_ToolTip.UpdateTipText("", this);
    m_ToolTip.SetDelayTime(TTDT_AUTOMATIC, 500);
    m_ToolTip.UpdateTipText(tip, this);
    CButton::OnMouseMove(nFlags, point);
}

}  // namespace acadutil

// The block gallery's settings, grid geometry, paging and painting. The
// grid is measured afresh whenever it is used, because the owning dialog
// may resize the button at any time; remainder pixels at the right and
// bottom belong to no cell.
#include "KpViewBlocksButton.h"

#include <algorithm>

#include "gallery_cell.h"

BEGIN_MESSAGE_MAP(KpViewBlocksButton, CButton)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

KpViewBlocksButton::KpViewBlocksButton() {
    // The button window does not exist yet: the tooltip has no owner until
    // init adds its tool again.
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    m_ToolTip.AddTool(this, m_strToolText);
}

KpViewBlocksButton::~KpViewBlocksButton() {
    // A move writes the file at once; only a write that failed then is
    // tried again here.
    if (m_bOrderChanged) SaveSortFile();
    delete m_pDC;
    m_pDC = nullptr;
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
}

void KpViewBlocksButton::PostNcDestroy() { CButton::PostNcDestroy(); }

void KpViewBlocksButton::init() {
    MeasureGrid();
    m_nSelRow = m_nSelCol = -1;
    m_strCurName = m_arrDisplayNames.GetSize() > 0 ? m_arrDisplayNames[0] : CString();
    m_strToolText.Empty();
    m_nItemsPerPage = grid().itemsPerPage();
    // Names set before init were paged by the old count.
    UpdateLastPage();
    m_nCurPage = 0;
    delete m_pDC;
    m_pDC = new CClientDC(this);
    m_ToolTip.DelTool(this);
    m_ToolTip.AddTool(this, m_strToolText);
    DisplayOnePage();
}

void KpViewBlocksButton::setRowNum(int rows) { m_nRows = rows; }
void KpViewBlocksButton::setColNum(int columns) { m_nCols = columns; }
int KpViewBlocksButton::getRowNum() { return m_nRows; }
int KpViewBlocksButton::getColNum() { return m_nCols; }
void KpViewBlocksButton::setPageSymbol(int flag) { m_nPageSymbol = flag; }
void KpViewBlocksButton::setPickSymbol(int flag) { m_nPickSymbol = flag; }
int KpViewBlocksButton::getZoomScale() { return m_nZoom; }
OdDbDatabase* KpViewBlocksButton::getDwgDb() { return m_pDb; }

void KpViewBlocksButton::setBkColor(int mode) { m_nBkColor = mode; }
void KpViewBlocksButton::setFrColor(int flag) { m_nFrColor = flag; }
void KpViewBlocksButton::setSelColor(int colour) { m_nSelColor = colour; }
void KpViewBlocksButton::setZoomScale(int zoom) { m_nZoom = zoom; }

void KpViewBlocksButton::MeasureGrid() {
    GetClientRect(&m_ClientRect);
    // A grid of no rows or columns has no cells; the mouse handlers then
    // find no cell instead of dividing by zero.
    m_nCellHeight = m_nRows > 0 ? m_ClientRect.Height() / m_nRows : 0;
    m_nCellWidth = m_nCols > 0 ? m_ClientRect.Width() / m_nCols : 0;
}

cadutil::GalleryGrid KpViewBlocksButton::grid() const {
    return cadutil::GalleryGrid{m_nRows, m_nCols, m_nPageSymbol, m_nPickSymbol};
}

void KpViewBlocksButton::UpdateLastPage() {
    m_nLastPage = cadutil::galleryLastPage((int)m_arrDisplayNames.GetSize(), m_nItemsPerPage);
}

int KpViewBlocksButton::ItemIndexOf(int row, int column) const {
    return m_nCurPage * m_nItemsPerPage + row * m_nCols + column;
}

void KpViewBlocksButton::GetOneItemInfo(int cell[2], CString& name, CRect& rect) {
    int row = cell[0], column = cell[1];
    if (row == -1 || column == -1) row = column = 0;
    rect.SetRect(column * m_nCellWidth, row * m_nCellHeight, (column + 1) * m_nCellWidth,
                 (row + 1) * m_nCellHeight);
    int index = ItemIndexOf(row, column);
    name = index >= 0 && index < m_arrDisplayNames.GetSize() ? m_arrDisplayNames[index] : CString();
}

int KpViewBlocksButton::pageDown() {
    if (m_nCurPage >= m_nLastPage) return 0;
    ++m_nCurPage;
    m_nSelRow = m_nSelCol = -1;
    OnPaint();
    return 1;
}

int KpViewBlocksButton::pageUp() {
    if (m_nCurPage <= 0) return 0;
    --m_nCurPage;
    m_nSelRow = m_nSelCol = -1;
    OnPaint();
    return 1;
}

void KpViewBlocksButton::displayOnePage(int page) {
    MeasureGrid();
    m_nCurPage = std::clamp(page, 0, std::max(m_nLastPage, 0));
    DisplayOnePage();
}

void KpViewBlocksButton::refreshWindow() { OnPaint(); }

void KpViewBlocksButton::OnPaint() {
    Invalidate(TRUE);
    {
        CPaintDC dc(this);
        DisplayOnePage();
    }
    UpdateWindow();
}

void KpViewBlocksButton::DisplayOnePage() {
    if (!m_pDb || m_nCurPage < 0 || (m_nCurPage > 0 && m_nCurPage > m_nLastPage)) return;
    MeasureGrid();
    for (int row = 0; row < m_nRows; ++row) {
        for (int column = 0; column < m_nCols; ++column) {
            if (grid().isPickCell(row, column) || grid().isPageCell(row, column)) continue;
            int cell[2] = {row, column};
            CString name;
            CRect rect;
            GetOneItemInfo(cell, name, rect);
            DisplayOneBlockView(rect, name, row == m_nSelRow && column == m_nSelCol);
        }
    }
}

void KpViewBlocksButton::DisplaySymbol(CRect cell, int) {
    // Copies the cell of the window's picture onto itself: it changes
    // nothing on the screen, and nothing calls it.
    CClientDC dc(this);
    dc.BitBlt(cell.left, cell.top, cell.Width(), cell.Height(), &dc, cell.left, cell.top, SRCCOPY);
}

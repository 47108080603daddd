// The grid control on the screen: its window class and creation, the font
// it takes from its parent, where the cells lie with the scrolling, the
// scroll bars, painting (the grid paints itself, cell by cell, in OnPaint),
// automatic sizing and the redraw switches.
#include <algorithm>

#include "GridCtrl.h"
#include "grid_internal.h"

using vaelmor::grid::contentRect;

// Turns column widths and row heights into pixels and back, and keeps the scroll offsets, bars and
// painting in step with them. ColumnLeft and RowTop add up the sizes, GetCellOrigin takes off the
// scroll offset for cells outside the fixed bands, and invalidation and visibility tests build on
// that. The methods that change sizes end in ResetScrollBars, which settles the bars and clamps
// the offsets, while the scroll handlers set an offset and clamp it themselves. Repainting goes
// through invalidation to OnPaint and OnDraw. While m_bAllowDraw is off, sizes and offsets still
// change but nothing is drawn.
void CGridCtrl::RegisterWindowClass() {
    WNDCLASS wc{};
    HINSTANCE instance = AfxGetInstanceHandle();
    // A window class can be registered only once per module, so a second grid finds it here and
    // leaves.
    if (::GetClassInfo(instance, GRIDCTRL_CLASSNAME, &wc)) return;
    // Without CS_DBLCLKS the window would get no double-click messages. The two redraw styles
    // repaint the whole client area when its size changes.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // DefWindowProc is only the starting procedure: MFC subclasses the window while it is created
    // and routes its messages to the message map.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_3DFACE + 1);
    wc.lpszClassName = GRIDCTRL_CLASSNAME;
    AfxRegisterClass(&wc);
}

// The class must be registered before CWnd::Create names it. PreSubclassWindow runs inside that
// call, so the font is already taken from the parent when the scroll bars are first worked out.
BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT nID, DWORD dwStyle) {
    RegisterWindowClass();
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, parent, nID)) return FALSE;
    ResetScrollBars();
    return TRUE;
}

// MFC calls this both for a grid made by Create and for one attached to a dialog control, so
// either way the tip gets its parent and the grid its font.
void CGridCtrl::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    m_TitleTip.SetParentWnd(this);
    // The grid writes in its parent's font, as the dialog's other controls do.
    if (!m_hFont) {
        HWND parent = ::GetParent(m_hWnd);
        HFONT font = parent ? (HFONT)::SendMessage(parent, WM_GETFONT, 0, 0) : nullptr;
        // Called directly with FALSE, so nothing is repainted yet. A parent that answers null
        // leaves m_hFont null, and CurrentFont then falls back on the default cell's font.
        if (font) OnSetFont((WPARAM)font, FALSE);
    }
}

// Keeps the handle itself, not a copy, so the font must live as long as the grid uses it. The
// default cells are given its LOGFONT instead. With a null handle they stay as they are, but the
// default sizes are still worked out again, from the fallback font.
LRESULT CGridCtrl::OnSetFont(WPARAM hFont, LPARAM lParam) {
    m_hFont = (HFONT)hFont;
    LOGFONT lf{};
    if (m_hFont && ::GetObject(m_hFont, sizeof lf, &lf)) {
        for (CGridDefaultCell* def : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef})
            def->SetFont(&lf);
    }
    UpdateDefaultSizes();
    if (lParam && GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return 0;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) { return (LRESULT)CurrentFont(); }

HFONT CGridCtrl::CurrentFont() const {
    if (m_hFont) return m_hFont;
    CFont* font = m_cellDefault.GetFontObject();
    return font ? (HFONT)font->GetSafeHandle() : nullptr;
}

// New rows are as high as a line of the font with its margins, new
// columns ten average characters wide.
void CGridCtrl::UpdateDefaultSizes() {
    // A memory DC needs no window, so the sizes can be worked out before the grid has one.
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (!dc) return;
    // If CurrentFont gives null, the selection fails and the DC keeps its own stock font, so the
    // metrics below can still be read.
    HGDIOBJ old = ::SelectObject(dc, CurrentFont());
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    int margin = GetDefCellMargin();
    // With a text height of 16, no external leading and a margin of 3, a row gets 16 + 0 + 6 + 4 =
    // 26 pixels. An average character of 7 gives a column of 70 + 6 = 76. If the metrics could not
    // be read they are zero, and the old defaults stay.
    if (tm.tmHeight > 0) SetDefCellHeight(tm.tmHeight + tm.tmExternalLeading + 2 * margin + 4);
    if (tm.tmAveCharWidth > 0) SetDefCellWidth(10 * tm.tmAveCharWidth + 2 * margin);
}

// Geometry.

int CGridCtrl::ColumnLeft(int nCol) const {
    // The position is unscrolled and counts the fixed columns. Widths of 50, 80 and 60 put column
    // 2 at 130; an index past the end gives the full width, 190.
    int x = 0;
    for (int c = 0; c < nCol && c < GetColumnCount(); ++c) x += m_arColWidths[(size_t)c];
    return x;
}

int CGridCtrl::RowTop(int nRow) const {
    int y = 0;
    for (int r = 0; r < nRow && r < GetRowCount(); ++r) y += m_arRowHeights[(size_t)r];
    return y;
}

// Each axis is scrolled on its own: a cell in a fixed row still moves sideways, and one in a fixed
// column still moves up and down. With widths 50, 80 and 60, one fixed column and a horizontal
// offset of 80, column 2 starts at 130 - 80 = 50, right beside the fixed column. A cell scrolled
// away gets an origin under the fixed band or a negative one.
BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p) const {
    if (!IsValid(nRow, nCol) || !p) return FALSE;
    p->x = ColumnLeft(nCol) - (nCol >= m_nFixedCols ? m_nHScroll : 0);
    p->y = RowTop(nRow) - (nRow >= m_nFixedRows ? m_nVScroll : 0);
    return TRUE;
}

// The rectangle is not cut to the window or to the fixed bands, so success says only that the cell
// exists; IsCellVisible tells whether it shows.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const {
    POINT p;
    if (!pRect || !GetCellOrigin(nRow, nCol, &p)) return FALSE;
    *pRect = CRect(p.x, p.y, p.x + GetColumnWidth(nCol), p.y + GetRowHeight(nRow));
    return TRUE;
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell || !GetCellRect(nRow, nCol, pRect)) return FALSE;
    return cell->GetTextRect(pRect);
}

// The part of the client area that scrolls. Without a window, or when the fixed cells fill it, the
// area shrinks to zero size and never turns negative, which ClampScroll and the page sizes count
// on.
CRect CGridCtrl::NonFixedArea() const {
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    CRect area(GetFixedColumnWidth(), GetFixedRowHeight(), client.right, client.bottom);
    if (area.right < area.left) area.right = area.left;
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

// The reverse of GetCellOrigin. Each axis first decides whether the point is in the fixed band,
// and only outside it adds the scroll offset. With widths 50, 80 and 60, one fixed column and an
// offset of 80, x = 60 becomes 140 and hits column 2, while x = 40 stays 40 and hits column 0.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const {
    if (point.x < 0 || point.y < 0) return CCellID();
    int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
    int col = -1, row = -1;
    int x = point.x < fixedW ? point.x : point.x + m_nHScroll;
    // Outside the fixed band the search starts at the first scrolling column, so a fixed one
    // cannot be hit by a scrolled coordinate.
    for (int c = point.x < fixedW ? 0 : m_nFixedCols, left = ColumnLeft(c); c < GetColumnCount(); ++c) {
        int right = left + m_arColWidths[(size_t)c];
        // The right edge belongs to the next column, so no pixel has two owners and a column of
        // zero width is never hit.
        if (x >= left && x < right) {
            col = c;
            break;
        }
        left = right;
    }
    int y = point.y < fixedH ? point.y : point.y + m_nVScroll;
    for (int r = point.y < fixedH ? 0 : m_nFixedRows, top = RowTop(r); r < GetRowCount(); ++r) {
        int bottom = top + m_arRowHeights[(size_t)r];
        if (y >= top && y < bottom) {
            row = r;
            break;
        }
        top = bottom;
    }
    // A point beyond the last row or column leaves its index at -1 and gives a default cell ID.
    if (row < 0 || col < 0) return CCellID();
    if (!bAllowFixedCellCheck && (row < m_nFixedRows || col < m_nFixedCols)) return CCellID();
    return CCellID(row, col);
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, LPCSTR str) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetTextExtent(str) : CSize(0, 0);
}

CSize CGridCtrl::GetCellExtent(int nRow, int nCol, CDC* pDC) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetCellExtent(pDC) : CSize(0, 0);
}

// A cell counts as visible when even a part of it shows. The area of a scrolling cell begins after
// the fixed bands, so one that has passed wholly under a header is not visible, though it lies
// within the client area.
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const {
    CRect cell;
    if (!GetCellRect(nRow, nCol, &cell) || !GetSafeHwnd()) return FALSE;
    CRect client;
    GetClientRect(&client);
    CRect area = client;
    if (nRow >= m_nFixedRows) area.top = std::max(area.top, (LONG)GetFixedRowHeight());
    if (nCol >= m_nFixedCols) area.left = std::max(area.left, (LONG)GetFixedColumnWidth());
    CRect seen;
    return seen.IntersectRect(&cell, &area);
}

// Finds the first row and column whose far edge lies beyond the offset, so one that is partly
// scrolled away still counts. With rows of 20 and an offset of 20, the first row ends at 20 and is
// passed over, and the second is taken. An index stays -1 when there is nothing to scroll on that
// axis.
CCellID CGridCtrl::GetTopleftNonFixedCell(BOOL /*bForceRecalculation*/) const {
    CCellID cell(-1, -1);
    for (int r = m_nFixedRows, top = 0; r < GetRowCount(); ++r) {
        top += m_arRowHeights[(size_t)r];
        if (top > m_nVScroll) {
            cell.row = r;
            break;
        }
    }
    for (int c = m_nFixedCols, left = 0; c < GetColumnCount(); ++c) {
        left += m_arColWidths[(size_t)c];
        if (left > m_nHScroll) {
            cell.col = c;
            break;
        }
    }
    return cell;
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect, BOOL /*bForceRecalculation*/) const {
    CCellID topLeft = GetTopleftNonFixedCell();
    CRect area = NonFixedArea();
    if (!topLeft.IsValid()) return CCellRange();
    // Starting from the top left cell keeps the range at one cell or more, even when the area has
    // no height or width and the loops do not run.
    int maxRow = topLeft.row, maxCol = topLeft.col;
    // A row that starts above the bottom edge is counted even if it is cut off there.
    for (int r = topLeft.row, y = RowTop(r) - m_nVScroll; r < GetRowCount() && y < area.bottom; ++r) {
        maxRow = r;
        y += m_arRowHeights[(size_t)r];
    }
    for (int c = topLeft.col, x = ColumnLeft(c) - m_nHScroll; c < GetColumnCount() && x < area.right; ++c) {
        maxCol = c;
        x += m_arColWidths[(size_t)c];
    }
    if (pRect) *pRect = area;
    return CCellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

// Scrolling. The positions are pixels of the non-fixed part.

void CGridCtrl::ClampScroll() {
    // The largest offset is the scrolling part less what the window shows of it. A width of 600
    // with 50 fixed and an area of 300 allows 550 - 300 = 250. When all fits the limit is 0, so
    // the upper bound given to std::clamp never falls below the lower one.
    CRect area = NonFixedArea();
    long width = GetVirtualWidth() - GetFixedColumnWidth(), height = GetVirtualHeight() - GetFixedRowHeight();
    m_nHScroll = std::clamp(m_nHScroll, 0, (int)std::max(0L, width - area.Width()));
    m_nVScroll = std::clamp(m_nVScroll, 0, (int)std::max(0L, height - area.Height()));
}

void CGridCtrl::ResetScrollBars() {
    // ShowScrollBar changes the client area, which sends WM_SIZE and so comes back here through
    // OnSize. The flag stops that inner call.
    if (!GetSafeHwnd() || m_bInResetScroll) return;
    m_bInResetScroll = true;
    CRect client;
    GetClientRect(&client);
    DWORD style = GetStyle();
    int sbw = ::GetSystemMetrics(SM_CXVSCROLL), sbh = ::GetSystemMetrics(SM_CYHSCROLL);
    // The client area without the bars, and what the cells need of it.
    int fullW = client.Width() + ((style & WS_VSCROLL) ? sbw : 0);
    // A bar already shown has been taken out of the client area, so its size is added back. The
    // choice below then does not depend on which bars happen to be up.
    int fullH = client.Height() + ((style & WS_HSCROLL) ? sbh : 0);
    long needW = GetVirtualWidth(), needH = GetVirtualHeight();
    bool horz = needW > fullW;
    // One bar takes room from the other axis. With 300 by 200 pixels, bars of 17 and cells needing
    // 290 by 250, the height calls for a vertical bar; that leaves 283 of width, less than 290, so
    // the horizontal bar comes too. Both are then shown and no third test is needed.
    bool vert = needH > fullH - (horz ? sbh : 0);
    if (vert && !horz) horz = needW > fullW - sbw;
    ShowScrollBar(SB_HORZ, horz);
    ShowScrollBar(SB_VERT, vert);
    // Must follow the showing and hiding of the bars, since NonFixedArea reads the client area
    // they leave.
    ClampScroll();
    CRect area = NonFixedArea();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range includes its last value, hence the 1 taken off. Windows lets the thumb go as far
    // as nMax - nPage + 1, which is the limit in ClampScroll: 600 wide with 50 fixed gives 549,
    // and with a page of 300 the last position is 250.
    si.nMax = (int)std::max(0L, needW - GetFixedColumnWidth() - 1);
    si.nPage = (UINT)area.Width();
    si.nPos = m_nHScroll;
    SetScrollInfo(SB_HORZ, &si, FALSE);
    si.nMax = (int)std::max(0L, needH - GetFixedRowHeight() - 1);
    si.nPage = (UINT)area.Height();
    si.nPos = m_nVScroll;
    SetScrollInfo(SB_VERT, &si, FALSE);
    m_bInResetScroll = false;
}

// A larger window lowers the largest offset and may need no bars, so both are settled again on
// each change of size.
void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
}

namespace {

// The first boundary between the cells of sizes[first..] at or after pos.
int firstBoundaryFrom(const std::vector<int>& sizes, int first, int pos) {
    // Counts from the start of the scrolling part. Sizes of 50, 20, 20 and 20 with first = 1 and
    // pos = 30 give 20, then 40, and 40 is returned. A pos of zero or less gives 0, and one past
    // the end gives the total.
    int at = 0;
    for (size_t i = (size_t)first; i < sizes.size() && at < pos; ++i) at += sizes[i];
    return at;
}

}  // namespace

void CGridCtrl::EnsureVisible(int nRow, int nCol) {
    if (!IsValid(nRow, nCol) || !GetSafeHwnd()) return;
    CRect area = NonFixedArea();
    int oldH = m_nHScroll, oldV = m_nVScroll;
    // Scrolled by whole rows and columns, so that the first one shown is
    // shown whole.
    if (nRow >= m_nFixedRows) {
        // Taking off the fixed height puts the edges in the same measure as the scroll offset.
        int top = RowTop(nRow) - GetFixedRowHeight(), bottom = top + GetRowHeight(nRow);
        // With rows of 20, an area 50 high and an offset of 0, a row from 60 to 80 needs an offset
        // of at least 30, which is rounded up to the boundary at 40. For a row taller than the
        // area, std::min picks its own top, so its beginning shows rather than its end.
        if (top < m_nVScroll) m_nVScroll = top;
        else if (bottom > m_nVScroll + area.Height())
            m_nVScroll = std::min(top, firstBoundaryFrom(m_arRowHeights, m_nFixedRows, bottom - area.Height()));
    }
    if (nCol >= m_nFixedCols) {
        int left = ColumnLeft(nCol) - GetFixedColumnWidth(), right = left + GetColumnWidth(nCol);
        if (left < m_nHScroll) m_nHScroll = left;
        else if (right > m_nHScroll + area.Width())
            m_nHScroll = std::min(left, firstBoundaryFrom(m_arColWidths, m_nFixedCols, right - area.Width()));
    }
    // The scroll limit has the last word, so near the end of the grid the offset may lie between
    // two boundaries.
    ClampScroll();
    if (oldH == m_nHScroll && oldV == m_nVScroll) return;
    SetScrollPos(SB_HORZ, m_nHScroll, FALSE);
    SetScrollPos(SB_VERT, m_nVScroll, FALSE);
    if (m_bAllowDraw) Invalidate();
}

namespace {

// The next scroll position on a cell boundary after (or before) pos.
int cellStep(const std::vector<int>& sizes, int first, int pos, bool forward) {
    // Sizes of 20, 30 and 40 have boundaries at 0, 20, 50 and 90. From 20, forward gives 50 and
    // back gives 0; from 35, back gives 20, the start of the cell that is partly scrolled away.
    // Forward past the last boundary gives the total, which the caller clamps.
    int at = 0;
    for (size_t i = (size_t)first; i < sizes.size(); ++i) {
        int next = at + sizes[i];
        if (forward && at > pos) return at;
        if (!forward && next >= pos) return at;
        at = next;
    }
    return forward ? at : 0;
}

}  // namespace

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
    // Scrolling only repaints the cells and does not move child windows, so an edit must end
    // before its cell shifts.
    EndEditing();
    int pos = m_nHScroll, page = NonFixedArea().Width();
    switch (nSBCode) {
    case SB_LINERIGHT: pos = cellStep(m_arColWidths, m_nFixedCols, m_nHScroll, true); break;
    case SB_LINELEFT: pos = cellStep(m_arColWidths, m_nFixedCols, m_nHScroll, false); break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = (int)nPos; break;
    case SB_LEFT: pos = 0; break;
    // Deliberately too far: ClampScroll below cuts it to the last valid offset, as it does a page
    // step past either end.
    case SB_RIGHT: pos = (int)GetVirtualWidth(); break;
    // Other codes, such as SB_ENDSCROLL when the button is let go, move nothing and cause no
    // repaint.
    default: return;
    }
    m_nHScroll = pos;
    ClampScroll();
    SetScrollPos(SB_HORZ, m_nHScroll, TRUE);
    if (m_bAllowDraw) Invalidate();
}

// The same steps as OnHScroll, on the rows. OnMouseWheel calls this too, with a null scroll bar,
// so that pointer must stay unused.
void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
    EndEditing();
    int pos = m_nVScroll, page = NonFixedArea().Height();
    switch (nSBCode) {
    case SB_LINEDOWN: pos = cellStep(m_arRowHeights, m_nFixedRows, m_nVScroll, true); break;
    case SB_LINEUP: pos = cellStep(m_arRowHeights, m_nFixedRows, m_nVScroll, false); break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = (int)nPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = (int)GetVirtualHeight(); break;
    default: return;
    }
    m_nVScroll = pos;
    ClampScroll();
    SetScrollPos(SB_VERT, m_nVScroll, TRUE);
    if (m_bAllowDraw) Invalidate();
}

BOOL CGridCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
    // Only the sign of the turn counts: each message moves three rows. The repaints asked for by
    // the three steps merge, as Invalidate only marks the window.
    for (int i = 0; i < 3; ++i) OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    return TRUE;
}

// Painting.

BOOL CGridCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CGridCtrl::OnPaint() {
    // Made even when drawing is off, because it marks the window as painted; otherwise Windows
    // would go on sending WM_PAINT. SetRedraw asks for the lost painting later.
    CPaintDC dc(this);
    if (!m_bAllowDraw) return;
    OnDraw(&dc);
}

void CGridCtrl::DrawCell(CDC* pDC, int nRow, int nCol, const CRect& rect) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return;
    // A cell is drawn as fixed by its place or by its own flag, and either way it gets no grid
    // lines here.
    bool fixed = nRow < m_nFixedRows || nCol < m_nFixedCols || cell->IsFixed();
    CRect content = contentRect(rect, m_nGridLines, fixed);
    cell->Draw(pDC, nRow, nCol, content, TRUE);
    if (fixed || m_nGridLines == GVL_NONE) return;
    CPen pen(PS_SOLID, 1, m_crGridLineColour);
    CPen* old = pDC->SelectObject(&pen);
    // The lines lie on the last pixels inside the cell, as the right and bottom edges are
    // exclusive: a cell from 50 to 130 has its vertical line at 129. Neighbours therefore do not
    // draw the same line twice.
    if (m_nGridLines & GVL_HORZ) {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    if (m_nGridLines & GVL_VERT) {
        pDC->MoveTo(rect.right - 1, rect.top);
        pDC->LineTo(rect.right - 1, rect.bottom);
    }
    // The pen must leave the DC before it is destroyed at the end of the method.
    pDC->SelectObject(old);
}

void CGridCtrl::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // OnEraseBkgnd erases nothing, so the space beyond the last cells gets its colour here.
    pDC->FillSolidRect(client, m_crGridBkColour);
    int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
    // Each band of cells is clipped to its part of the window, so that the
    // scrolled cells pass under the fixed ones.
    int y = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        bool fixedRow = r < m_nFixedRows;
        int top = fixedRow ? y : y - m_nVScroll;
        int height = m_arRowHeights[(size_t)r];
        y += height;
        if (top >= client.bottom) {
            // A fixed row below the window does not end the loop, since the scrolled rows after it
            // may lie higher. Scrolled rows only go further down, so the first one below the
            // window ends it.
            if (fixedRow) continue;
            break;
        }
        // Skips a row wholly hidden above the window or under the fixed rows. With 20 fixed and an
        // offset of 30, a first scrolling row of height 40 runs from -10 to 30, so it is drawn,
        // and the clip lets only 20 to 30 through.
        if (top + height <= (fixedRow ? 0 : fixedH)) continue;
        int x = 0;
        for (int c = 0; c < GetColumnCount(); ++c) {
            bool fixedCol = c < m_nFixedCols;
            int left = fixedCol ? x : x - m_nHScroll;
            int width = m_arColWidths[(size_t)c];
            x += width;
            if (left >= client.right) {
                if (fixedCol) continue;
                break;
            }
            if (left + width <= (fixedCol ? 0 : fixedW)) continue;
            CRect clip(fixedCol ? 0 : fixedW, fixedRow ? 0 : fixedH, client.right, client.bottom);
            // IntersectClipRect can only narrow the clip, so it is saved and restored around each
            // cell; otherwise the clips would add up.
            int saved = pDC->SaveDC();
            pDC->IntersectClipRect(clip);
            DrawCell(pDC, r, c, CRect(left, top, left + width, top + height));
            pDC->RestoreDC(saved);
        }
    }
}

void CGridCtrl::InvalidateCell(int nRow, int nCol) {
    CRect rect;
    // While drawing is off the request is dropped, not kept for later; SetRedraw makes up for it
    // by repainting everything.
    if (!GetSafeHwnd() || !m_bAllowDraw || !GetCellRect(nRow, nCol, &rect)) return;
    InvalidateRect(rect, TRUE);
}

// TRUE means that the cell exists, not that it has been painted: the painting comes with the next
// WM_PAINT, and the DC passed in is not used.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* /*pDC*/) {
    if (!IsValid(nRow, nCol)) return FALSE;
    InvalidateCell(nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::RedrawRow(int row) {
    if (row < 0 || row >= GetRowCount()) return FALSE;
    for (int c = 0; c < GetColumnCount(); ++c) InvalidateCell(row, c);
    return TRUE;
}

BOOL CGridCtrl::RedrawColumn(int col) {
    if (col < 0 || col >= GetColumnCount()) return FALSE;
    for (int r = 0; r < GetRowCount(); ++r) InvalidateCell(r, col);
    return TRUE;
}

void CGridCtrl::Refresh() {
    if (!GetSafeHwnd() || !m_bAllowDraw) return;
    Invalidate();
    // Paints before returning, where the other redraw methods wait for the message loop.
    UpdateWindow();
}

// A plain switch, not a counter: one call with TRUE undoes any number with FALSE. Only a change
// from off to on repaints the window, to make up for the requests dropped meanwhile.
void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars) {
    bool was = m_bAllowDraw;
    m_bAllowDraw = bAllowDraw;
    if (bAllowDraw && bResetScrollBars) ResetScrollBars();
    if (bAllowDraw && !was && GetSafeHwnd()) Invalidate();
}

// Automatic sizing.

BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle, BOOL bResetScroll) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    if (nAutoSizeStyle == GVS_DEFAULT) nAutoSizeStyle = (UINT)m_nAutoSizeColumnStyle;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return FALSE;
    int width = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        bool header = r < m_nFixedRows;
        // Fixed rows are measured only with GVS_HEADER and the others only with GVS_DATA, so the
        // style can leave long headers or long data out of the width.
        if (header ? !(nAutoSizeStyle & GVS_HEADER) : !(nAutoSizeStyle & GVS_DATA)) continue;
        width = std::max(width, (int)m_cells[(size_t)r][(size_t)nCol]->GetCellExtent(&dc).cx);
    }
    // If no row was measured, or the measured cells ask for no width, the column keeps its width
    // instead of vanishing.
    if (width > 0) m_arColWidths[(size_t)nCol] = width;
    if (bResetScroll) ResetScrollBars();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return TRUE;
}

// Unlike AutoSizeColumn this takes no style: the cells of fixed and scrolling columns all count,
// and the tallest sets the height.
BOOL CGridCtrl::AutoSizeRow(int nRow, BOOL bResetScroll) {
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return FALSE;
    int height = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        height = std::max(height, (int)m_cells[(size_t)nRow][(size_t)c]->GetCellExtent(&dc).cy);
    if (height > 0) m_arRowHeights[(size_t)nRow] = height;
    if (bResetScroll) ResetScrollBars();
    if (GetSafeHwnd() && m_bAllowDraw) Invalidate();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle) {
    // FALSE puts off the scroll bars, which are then worked out once for all columns and not after
    // each.
    for (int c = 0; c < GetColumnCount(); ++c) AutoSizeColumn(c, nAutoSizeStyle, FALSE);
    ResetScrollBars();
}

void CGridCtrl::AutoSizeRows() {
    for (int r = 0; r < GetRowCount(); ++r) AutoSizeRow(r, FALSE);
    ResetScrollBars();
}

void CGridCtrl::AutoSize(UINT nAutoSizeStyle) {
    AutoSizeColumns(nAutoSizeStyle);
    AutoSizeRows();
}

void CGridCtrl::ExpandColumnsToFit(BOOL bExpandFixed) {
    if (!GetSafeHwnd() || GetColumnCount() == 0) return;
    CRect client;
    GetClientRect(&client);
    int first = bExpandFixed ? 0 : m_nFixedCols;
    int count = GetColumnCount() - first;
    int extra = client.Width() - (int)GetVirtualWidth();
    if (count <= 0 || extra <= 0) return;
    // Only widens, never shrinks. With a client width of 500, cells 400 wide and three columns to
    // widen, each gets 100 / 3 = 33 and the last one also the 1 left over, so the cells end
    // exactly at the edge.
    for (int c = first; c < GetColumnCount(); ++c) m_arColWidths[(size_t)c] += extra / count;
    m_arColWidths.back() += extra % count;
    ResetScrollBars();
    if (m_bAllowDraw) Invalidate();
}

void CGridCtrl::ExpandLastColumn() {
    if (!GetSafeHwnd() || GetColumnCount() == 0) return;
    CRect client;
    GetClientRect(&client);
    int extra = client.Width() - (int)GetVirtualWidth();
    if (extra <= 0) return;
    m_arColWidths.back() += extra;
    ResetScrollBars();
    if (m_bAllowDraw) Invalidate();
}

// The same sharing as ExpandColumnsToFit, by height: the last row takes the remainder, and rows
// that already fill the window are left alone.
void CGridCtrl::ExpandRowsToFit(BOOL bExpandFixed) {
    if (!GetSafeHwnd() || GetRowCount() == 0) return;
    CRect client;
    GetClientRect(&client);
    int first = bExpandFixed ? 0 : m_nFixedRows;
    int count = GetRowCount() - first;
    int extra = client.Height() - (int)GetVirtualHeight();
    if (count <= 0 || extra <= 0) return;
    for (int r = first; r < GetRowCount(); ++r) m_arRowHeights[(size_t)r] += extra / count;
    m_arRowHeights.back() += extra % count;
    ResetScrollBars();
    if (m_bAllowDraw) Invalidate();
}

void CGridCtrl::ExpandToFit(BOOL bExpandFixed) {
    // Widening the columns resets the scroll bars and so may change the client height, which the
    // rows then measure afresh.
    ExpandColumnsToFit(bExpandFixed);
    ExpandRowsToFit(bExpandFixed);
}

// The cells of the grid control: what every cell answers and how it is
// drawn (CGridCellBase), the plain text cell with its in-place edit box
// (CGridCell), and the default cells a grid keeps (CGridDefaultCell).
#include "GridCell.h"

#include <algorithm>
#include <cstring>

#include "GridCtrl.h"
#include "InPlaceEdit.h"

// Each look value follows a chain: what is set on the cell wins, otherwise the base class asks the
// grid's default cell, and a cell without a grid gets a built-in constant or null. Measuring, text
// placing and drawing all read those answers, so one margin, font and image size decide both the
// extent and the picture. Editing runs beside this: Edit sets the editing flag and creates a
// window that deletes itself, EndEdit asks that window to finish, and OnEndEdit clears flag and
// pointer, after which Draw paints the content again.
IMPLEMENT_DYNAMIC(CGridCellBase, CObject)
IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)
IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

namespace {

constexpr DWORD kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kDefaultMargin = 2;

// The size of a cell's image, when the grid has an image list that holds it.
bool imageSize(const CGridCellBase& cell, CSize& size) {
    CGridCtrl* grid = cell.GetGrid();
    int image = cell.GetImage();
    // An index below 0 or past the end of the list counts as no image. size is then left
    // untouched, so callers read it only after true.
    if (!grid || !grid->GetImageList() || image < 0 || image >= grid->GetImageList()->GetImageCount()) return false;
    int cx = 0, cy = 0;
    if (!grid->GetImageList()->GetIconSize(&cx, &cy)) return false;
    size = CSize(cx, cy);
    return true;
}

// Adds 40 to each channel and caps it at 255, because a byte would wrap: 192 gives 232, and 230
// gives 255, not 14.
COLORREF lighter(COLORREF c) {
    return RGB(std::min(255, GetRValue(c) + 40), std::min(255, GetGValue(c) + 40), std::min(255, GetBValue(c) + 40));
}

}  // namespace

// CGridCellBase.

CGridCellBase& CGridCellBase::operator=(const CGridCellBase& cell) {
    if (&cell == this) return *this;
    SetGrid(cell.GetGrid());
    SetText(cell.GetText());
    SetImage(cell.GetImage());
    SetData(cell.GetData());
    SetState(cell.GetState());
    SetFormat(cell.GetFormat());
    SetTextClr(cell.GetTextClr());
    SetBackClr(cell.GetBackClr());
    // A cell on the default font passes null, so the copy goes on following the grid's font. The
    // cell's coordinates are not copied; SetCellType sets them itself.
    SetFont(cell.IsDefaultFont() ? nullptr : cell.GetFont());
    SetMargin(cell.GetMargin());
    return *this;
}

CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
    CGridCtrl* grid = GetGrid();
    if (!grid) return nullptr;
    bool row = IsFixedRow(), col = IsFixedCol();
    // A cell the program gave the fixed look is drawn as a title.
    if (IsFixed() && !row && !col) row = true;
    return grid->GetDefaultCell(row, col);
}

DWORD CGridCellBase::GetFormat() const {
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFormat() : kDefaultFormat;
}

const LOGFONT* CGridCellBase::GetFont() const {
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFont() : nullptr;
}

CFont* CGridCellBase::GetFontObject() const {
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetFontObject() : nullptr;
}

UINT CGridCellBase::GetMargin() const {
    CGridDefaultCell* def = GetDefaultCell();
    return def ? def->GetMargin() : kDefaultMargin;
}

// pRect is input and output. With a margin of 2, an image 16 wide and a rectangle from 0 to 100,
// left moves to 18 and the deflating then gives 20 to 98.
BOOL CGridCellBase::GetTextRect(LPRECT pRect) {
    if (!pRect) return FALSE;
    int margin = (int)GetMargin();
    CRect r(*pRect);
    CSize image;
    if (imageSize(*this, image)) r.left += image.cx + margin;
    r.DeflateRect(margin, 0);
    *pRect = r;
    return TRUE;
}

CSize CGridCellBase::GetTextExtent(LPCSTR szText, CDC* pDC) {
    CGridCtrl* grid = GetGrid();
    std::unique_ptr<CClientDC> own;
    if (!pDC) {
        if (!grid || !grid->GetSafeHwnd()) return CSize(0, 0);
        // own is declared outside this block because pDC points into it until the function
        // returns.
        own = std::make_unique<CClientDC>(grid);
        pDC = own.get();
    }
    CFont* font = GetFontObject();
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    CString text = szText ? szText : "";
    // A text of several lines measures its widest line and all its lines.
    CSize size(0, 0);
    int start = 0;
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    int lines = 0;
    // Each pass measures one line. "ab\r\ncd" gives "ab" and "cd", so two lines; an empty text
    // counts as one, and a closing line break adds an empty line to the height.
    for (;;) {
        int nl = text.Find('\n', start);
        CString line = nl < 0 ? text.Mid(start) : text.Mid(start, nl - start);
        line.TrimRight("\r");
        CSize s = pDC->GetTextExtent(line);
        size.cx = std::max(size.cx, s.cx);
        ++lines;
        if (nl < 0) break;
        start = nl + 1;
    }
    size.cy = lines * (tm.tmHeight + tm.tmExternalLeading);
    if (old) pDC->SelectObject(old);
    int margin = (int)GetMargin();
    size.cx += 2 * margin;
    size.cy += 2 * margin;
    return size;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC) {
    CSize size = GetTextExtent(GetText(), pDC);
    CSize image;
    // Adds the same image width plus margin that GetTextRect takes off the left, so a column sized
    // by this extent has room for the text.
    if (imageSize(*this, image)) {
        size.cx += image.cx + (int)GetMargin();
        size.cy = std::max(size.cy, image.cy + 2 * (LONG)GetMargin());
    }
    return size;
}

BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd) {
    CGridCtrl* grid = GetGrid();
    CGridDefaultCell* def = GetDefaultCell();
    if (!grid || !pDC || !def) return FALSE;
    (void)nRow;
    (void)nCol;
    int saved = pDC->SaveDC();
    bool fixedLook = IsFixed() || IsFixedRow() || IsFixedCol();
    COLORREF text = GetTextClr() == CLR_DEFAULT ? def->GetTextClr() : GetTextClr();
    COLORREF back = GetBackClr() == CLR_DEFAULT ? def->GetBackClr() : GetBackClr();
    // Selection wins over the drop highlight. A cell with the fixed look keeps its title colours
    // when selected, but can still be lightened as a drop target.
    if (IsSelected() && !fixedLook) {
        back = ::GetSysColor(COLOR_HIGHLIGHT);
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (IsDropHighlighted()) {
        back = lighter(back);
    }
    if (bEraseBkgnd || IsSelected()) pDC->FillSolidRect(rect, back);
    if (fixedLook) {
        // The raised look of titles.
        CRect edge = rect;
        pDC->Draw3dRect(edge, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    }
    if (IsFocused() && !fixedLook && grid->GetFrameFocusCell() && !IsEditing()) {
        CBrush frame(::GetSysColor(COLOR_WINDOWTEXT));
        pDC->FrameRect(rect, &frame);
    }
    // While the cell is being edited its editor shows the text, so only background and edge are
    // painted here.
    if (!IsEditing()) {
        CRect textRect = rect;
        int margin = (int)GetMargin();
        CSize image;
        // The image is centred in the height: in a row of 20 an image of 16 starts 2 down. One
        // taller than the row starts at the top edge.
        if (imageSize(*this, image))
            grid->GetImageList()->Draw(pDC, GetImage(),
                                       CPoint(rect.left + margin, rect.top + std::max(0, (int)(rect.Height() - image.cy) / 2)),
                                       ILD_NORMAL);
        GetTextRect(&textRect);
        CFont* font = GetFontObject();
        if (font) pDC->SelectObject(font);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(text);
        pDC->DrawText(CString(GetText()), &textRect, GetFormat());
    }
    // Puts back the font, colours and background mode chosen above, which is why the old font is
    // not kept by hand.
    pDC->RestoreDC(saved);
    return TRUE;
}

// CGridCell.

CGridCell::CGridCell() = default;

// The grid lets a cell's editor go before it deletes the cell.
CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const LOGFONT* plf) {
    // The cached font object was built from the old LOGFONT; GetFontObject makes a new one when
    // next asked. The pointer it gave out before is dead from here on.
    m_font.reset();
    if (!plf) {
        m_plfFont.reset();
        return;
    }
    m_plfFont = std::make_unique<LOGFONT>(*plf);
}

// The value -1 marks a format never set on this cell, so the default is looked up at each call and
// later changes to it show.
DWORD CGridCell::GetFormat() const { return m_nFormat == (DWORD)-1 ? CGridCellBase::GetFormat() : m_nFormat; }

const LOGFONT* CGridCell::GetFont() const { return m_plfFont ? m_plfFont.get() : CGridCellBase::GetFont(); }

CFont* CGridCell::GetFontObject() const {
    if (!m_plfFont) return CGridCellBase::GetFontObject();
    if (!m_font) {
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(m_plfFont.get());
    }
    return m_font.get();
}

UINT CGridCell::GetMargin() const { return m_nMargin == (UINT)-1 ? CGridCellBase::GetMargin() : m_nMargin; }

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint /*point*/, UINT nID, UINT nChar) {
    if (m_bEditing) return TRUE;
    if (!m_pGrid) return FALSE;
    DWORD style = ES_LEFT;
    DWORD format = GetFormat();
    if (format & DT_RIGHT) style = ES_RIGHT;
    else if (format & DT_CENTER) style = ES_CENTER;
    // Set before the window is made, so that code running during its creation already finds the
    // cell in editing; the failure branch takes it back.
    m_bEditing = TRUE;
    // The editor deletes itself when the edit ends.
    auto* edit = new CInPlaceEdit(m_pGrid, rect, style, nID, nRow, nCol, GetText(), nChar);
    if (!edit->GetSafeHwnd()) {
        delete edit;
        m_bEditing = FALSE;
        return FALSE;
    }
    m_pEditWnd = edit;
    return TRUE;
}

void CGridCell::EndEdit() {
    if (auto* edit = dynamic_cast<CInPlaceEdit*>(m_pEditWnd)) edit->EndEdit();
}

void CGridCell::OnEndEdit() {
    m_bEditing = FALSE;
    m_pEditWnd = nullptr;
}

// CGridDefaultCell.

CGridDefaultCell::CGridDefaultCell() {
    // These must be real values, not -1: the grid's default cell ends the chain, and with -1 the
    // base getters would ask the same default cell again without end.
    m_nFormat = kDefaultFormat;
    m_nMargin = kDefaultMargin;
    m_crFgClr = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crBkClr = ::GetSysColor(COLOR_WINDOW);
    // 宋体 9, the dialogs' font, until the grid is given one.
    m_lfFont.lfHeight = -12;
    m_lfFont.lfWeight = FW_NORMAL;
    m_lfFont.lfCharSet = GB2312_CHARSET;
    std::strcpy(m_lfFont.lfFaceName, "宋体");
}

CGridDefaultCell::~CGridDefaultCell() = default;

void CGridDefaultCell::SetFont(const LOGFONT* plf) {
    // Unlike in CGridCell, null cannot mean the default font, as nothing lies behind this cell to
    // fall back on, so it is ignored.
    if (!plf) return;
    m_lfFont = *plf;
    m_defaultFont.reset();
}

CFont* CGridDefaultCell::GetFontObject() const {
    if (!m_defaultFont) {
        m_defaultFont = std::make_unique<CFont>();
        m_defaultFont->CreateFontIndirect(&m_lfFont);
    }
    return m_defaultFont.get();
}

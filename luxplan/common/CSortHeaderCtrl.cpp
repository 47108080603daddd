// The sortable list's header; see CSortHeaderCtrl.h.
#include "luxplan/common/CSortHeaderCtrl.h"

#include <vector>

// Draws a header whose sorted column carries an arrow, and stores and restores the column widths.
// SetSortImage keeps the column and direction and makes that column owner-drawn, so the control
// then asks DrawItem to paint it. A column sorted earlier stays owner-drawn and is painted without
// an arrow.
void CSortHeaderCtrl::SetSortImage(int nColumn, BOOL bAscending) {
    m_nSortColumn = nColumn;
    m_bAscending = bAscending;
    HDITEM item{};
    item.mask = HDI_FORMAT;
    if (GetItem(nColumn, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(nColumn, &item);
    }
    Invalidate();
}

// Writes the column count and then one width per column. Reading applies the widths only when the
// count matches the header's, so a block for another number of columns changes nothing.
void CSortHeaderCtrl::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const int count = GetItemCount();
        if (count == -1) return;
        ar << count;
        for (int i = 0; i < count; ++i) {
            HDITEM item{};
            item.mask = HDI_WIDTH;
            GetItem(i, &item);
            ar << item.cxy;
        }
        return;
    }
    int count = 0;
    ar >> count;
    if (count != GetItemCount()) return;
    // All widths are read before any is applied, so that a block cut
    // short changes nothing.
    std::vector<int> widths((size_t)count);
    for (int& width : widths) ar >> width;
    for (int i = 0; i < count; ++i) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = widths[(size_t)i];
        SetItem(i, &item);
    }
}

void CSortHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item(lpDrawItemStruct->rcItem);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&item);
    dc->FillSolidRect(&item, ::GetSysColor(COLOR_BTNFACE));

    char text[255] = "";
    HDITEM hd{};
    hd.mask = HDI_TEXT | HDI_FORMAT;
    hd.pszText = text;
    hd.cchTextMax = 254;
    GetItem((int)lpDrawItemStruct->itemID, &hd);

    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (hd.fmt & HDF_CENTER) format |= DT_CENTER;
    else if (hd.fmt & HDF_RIGHT) format |= DT_RIGHT;
    else format |= DT_LEFT;

    CRect area = item;
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        area.left += 1;
        area.right += 1;
        // Moving only the top by 2 lowers the vertically centred text by 1.
        area.top += 2;
    }
    const bool sorted = (int)lpDrawItemStruct->itemID == m_nSortColumn;
    // A quarter of the height is the unit of the layout. At height 20 it is 5: the arrow takes 15
    // on the right and the text a margin of 5 on each side, so a sorted column 25 wide has no room
    // for text.
    const int o = item.Height() / 4;
    if (sorted) area.right -= 3 * o;
    area.left += o;
    area.right -= o;
    if (area.left < area.right) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
        dc->DrawText(text, -1, &area, format);
    }

    if (sorted) {
        CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
        CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
        CPen* old = dc->SelectObject(&light);
        const int r = item.right, b = item.bottom;
        if (m_bAscending) {
            dc->MoveTo(r - 2 * o, o);
            dc->LineTo(r - o, b - o - 1);
            dc->LineTo(r - 3 * o - 2, b - o - 1);
            dc->SelectObject(&shadow);
            dc->MoveTo(r - 3 * o - 1, b - o - 1);
            dc->LineTo(r - 2 * o, o - 1);
        } else {
            dc->MoveTo(r - o - 1, o);
            dc->LineTo(r - 2 * o - 1, b - o);
            dc->SelectObject(&shadow);
            dc->MoveTo(r - 2 * o - 2, b - o);
            dc->LineTo(r - 3 * o - 1, o);
            dc->LineTo(r - o - 1, o);
        }
        // The pens must be out of the DC before they are destroyed at the end of this block.
        dc->SelectObject(old);
    }
    dc->RestoreDC(saved);
}

// The header control: the column titles of a report list, with widths,
// formats (owner-drawn items go to the parent as WM_DRAWITEM) and the
// click on an item, which the parent hears as HDN_ITEMCLICK.
#include <algorithm>
#include <cstring>

#include "control_paint.h"
#include "controls_internal.h"
#include "vaelmor/afx/commoncontrols.h"

namespace vaelmor::user {

namespace {

// Keeps a row of columns, draws them and tells the parent about changes and clicks. Messages name
// an item by its index in the items vector, while a separate order value decides where it shows.
// Painting, hit testing and item rectangles all go through shownOrder and itemRect, so they agree
// on where a column lies. A click takes two messages: the button press records the pressed item
// and captures the mouse, and the release compares the item under it with that record before it
// notifies the parent.
struct HeaderItem {
    std::string text;
    int cxy = 100;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = -1;
    int order = 0;
};

// pressed is an index into items, not a place on screen, and is -1 while no item is held down.
struct HeaderState : ControlState {
    std::vector<HeaderItem> items;
    HIMAGELIST images = nullptr;
    int pressed = -1;
    FontHolder font;
};

HeaderState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<HeaderState>();
    return *static_cast<HeaderState*>(w.control.get());
}

// The items in the order they show.
std::vector<int> shownOrder(const HeaderState& s) {
    std::vector<int> order(s.items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = (int)i;
    // Orders can be equal, since HDM_SETITEMA stores the value it is given; the stable sort then
    // shows the lower index first.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return s.items[(size_t)a].order < s.items[(size_t)b].order; });
    return order;
}

// Adds up the widths of the items shown before this one: with widths 50, 80 and 30 in index order,
// item 1 spans 50 to 130. A negative width counts as 0, and an unknown index gives an empty
// rectangle.
RECT itemRect(const HeaderState& s, int index, int height) {
    int x = 0;
    for (int i : shownOrder(s)) {
        int w = std::max(s.items[(size_t)i].cxy, 0);
        if (i == index) return {x, 0, x + w, height};
        x += w;
    }
    return {0, 0, 0, 0};
}

// Copies only the fields named in the mask, so a new item keeps its defaults for the rest and an
// existing one its old values.
void fromHdItem(HeaderItem& item, const HDITEMA* hd) {
    if (!hd) return;
    // LPSTR_TEXTCALLBACKA is a marker and not the address of a string, so it must not be read;
    // like a null pointer, it is stored as empty text.
    if (hd->mask & HDI_TEXT) item.text = hd->pszText && hd->pszText != LPSTR_TEXTCALLBACKA ? hd->pszText : "";
    if (hd->mask & HDI_WIDTH) item.cxy = hd->cxy;
    if (hd->mask & HDI_FORMAT) item.fmt = hd->fmt;
    if (hd->mask & HDI_LPARAM) item.lParam = hd->lParam;
    if (hd->mask & HDI_IMAGE) item.image = hd->iImage;
    if (hd->mask & HDI_ORDER) item.order = hd->iOrder;
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    HeaderState& s = stateOf(*w);
    PaintScope p(hwnd, s.font.get(), 0);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i : shownOrder(s)) {
        const HeaderItem& item = s.items[(size_t)i];
        RECT r = itemRect(s, i, c.bottom);
        if (item.fmt & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_HEADER;
            dis.CtlID = (UINT)w->id;
            // The parent receives the item's index, which stays the same when columns are shown in
            // another order.
            dis.itemID = (UINT)i;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = i == s.pressed ? ODS_SELECTED : 0;
            dis.hwndItem = hwnd;
            dis.hDC = dc;
            dis.rcItem = r;
            dis.itemData = (ULONG_PTR)item.lParam;
            if (w->isChild()) send(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
            continue;
        }
        RECT edge = r;
        DrawEdge(dc, &edge, i == s.pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
        RECT t{r.left + 6, r.top, r.right - 6, r.bottom};
        // The text moves by one pixel with the sunken edge, so the item looks pushed in.
        if (i == s.pressed) OffsetRect(&t, 1, 1);
        UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
        DrawTextA(dc, item.text.c_str(), -1, &t, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

int hitItem(HeaderState& s, int x, int height) {
    for (int i : shownOrder(s)) {
        RECT r = itemRect(s, i, height);
        // The right edge belongs to the next item, so neighbours do not overlap and an item of
        // width 0 is not hit.
        if (x >= r.left && x < r.right) return i;
    }
    return -1;
}

}  // namespace

LRESULT CALLBACK HeaderWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    HeaderState& s = stateOf(*w);
    int n = (int)s.items.size();
    int i = (int)wParam;
    switch (msg) {
    case HDM_GETITEMCOUNT: return n;
    case HDM_INSERTITEMA: {
        HeaderItem item;
        fromHdItem(item, (const HDITEMA*)lParam);
        // An index outside 0 to n appends the item.
        if (i < 0 || i > n) i = n;
        // Makes room in the shown order: with orders 0, 1 and 2, an insert at 1 turns them into 0,
        // 2 and 3, and the new item takes 1 unless it brings its own.
        for (auto& it : s.items)
            if (it.order >= i) ++it.order;
        if (!(((const HDITEMA*)lParam)->mask & HDI_ORDER)) item.order = i;
        s.items.insert(s.items.begin() + i, item);
        InvalidateRect(hwnd, nullptr, TRUE);
        return i;
    }
    case HDM_DELETEITEM: {
        if (i < 0 || i >= n) return FALSE;
        // Read before the item is erased, then used to close the gap: removing order 1 from 0, 1
        // and 2 leaves 0 and 1.
        int order = s.items[(size_t)i].order;
        s.items.erase(s.items.begin() + i);
        for (auto& it : s.items)
            if (it.order > order) --it.order;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case HDM_GETITEMA: {
        auto* hd = (HDITEMA*)lParam;
        if (i < 0 || i >= n || !hd) return FALSE;
        const HeaderItem& item = s.items[(size_t)i];
        if (hd->mask & HDI_TEXT) {
            // The text goes into the caller's buffer, so without a buffer or a size it is left out
            // while the other fields are still filled.
            if (hd->pszText && hd->cchTextMax > 0) copyText(item.text, hd->pszText, hd->cchTextMax);
        }
        if (hd->mask & HDI_WIDTH) hd->cxy = item.cxy;
        if (hd->mask & HDI_FORMAT) hd->fmt = item.fmt;
        if (hd->mask & HDI_LPARAM) hd->lParam = item.lParam;
        if (hd->mask & HDI_IMAGE) hd->iImage = item.image;
        if (hd->mask & HDI_ORDER) hd->iOrder = item.order;
        return TRUE;
    }
    case HDM_SETITEMA: {
        if (i < 0 || i >= n || !lParam) return FALSE;
        fromHdItem(s.items[(size_t)i], (const HDITEMA*)lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        if (w->isChild()) {
            NMHEADERA nm{};
            nm.iItem = i;
            nm.pitem = (HDITEMA*)lParam;
            notifyParent(hwnd, nm.hdr, HDN_ITEMCHANGEDA);
        }
        return TRUE;
    }
    case HDM_GETITEMRECT: {
        if (i < 0 || i >= n || !lParam) return FALSE;
        RECT c;
        GetClientRect(hwnd, &c);
        *(LPRECT)lParam = itemRect(s, i, c.bottom);
        return TRUE;
    }
    case HDM_LAYOUT: {
        auto* l = (HDLAYOUT*)lParam;
        if (!l || !l->prc || !l->pwpos) return FALSE;
        // A line height of 14 gives a header of 22. The top of prc then moves down by that much,
        // which leaves the caller the area below the header; a hidden header takes nothing from
        // it.
        int h = (w->style & HDS_HIDDEN) ? 0 : lineHeight(s.font.get()) + 8;
        *l->pwpos = WINDOWPOS{hwnd, nullptr, (int)l->prc->left, (int)l->prc->top, (int)(l->prc->right - l->prc->left), h, 0};
        l->prc->top += h;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* ht = (HDHITTESTINFO*)lParam;
        if (!ht) return -1;
        RECT c;
        GetClientRect(hwnd, &c);
        ht->iItem = hitItem(s, ht->pt.x, c.bottom);
        ht->flags = ht->iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
        return ht->iItem;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = s.images;
        // The previous list goes back to the caller and is not destroyed here.
        s.images = (HIMAGELIST)lParam;
        return (LRESULT)old;
    }
    case HDM_GETIMAGELIST: return (LRESULT)s.images;
    case HDM_ORDERTOINDEX:
        for (int k = 0; k < n; ++k)
            if (s.items[(size_t)k].order == i) return k;
        return i;
    case HDM_GETORDERARRAY: {
        // The caller's array needs room for n entries; a larger one is accepted and only its first
        // n are written.
        if ((int)wParam < n || !lParam) return FALSE;
        auto order = shownOrder(s);
        for (int k = 0; k < n; ++k) ((int*)lParam)[k] = order[(size_t)k];
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        if ((int)wParam != n || !lParam) return FALSE;
        for (int k = 0; k < n; ++k) {
            int idx = ((const int*)lParam)[k];
            // Entry k names the item to show at place k: {2, 0, 1} gives item 2 order 0, item 0
            // order 1 and item 1 order 2. An index out of range is skipped.
            if (idx >= 0 && idx < n) s.items[(size_t)idx].order = k;
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        RECT c;
        GetClientRect(hwnd, &c);
        // Without HDS_BUTTONS no item is pressed, so the release reports no click either.
        s.pressed = (w->style & HDS_BUTTONS) ? hitItem(s, (short)LOWORD(lParam), c.bottom) : -1;
        if (s.pressed >= 0) {
            SetCapture(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        int pressed = s.pressed;
        // Reset before the repaint, so that the item is drawn raised again whether or not a click
        // follows.
        s.pressed = -1;
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        RECT c;
        GetClientRect(hwnd, &c);
        // Releasing over another item, or past the last one, cancels the click.
        if (pressed >= 0 && hitItem(s, (short)LOWORD(lParam), c.bottom) == pressed && w->isChild()) {
            NMHEADERA nm{};
            nm.iItem = pressed;
            nm.iButton = 0;
            notifyParent(hwnd, nm.hdr, HDN_ITEMCLICKA);
        }
        return 0;
    }
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user

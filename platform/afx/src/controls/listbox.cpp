// The list box: items with texts and item data, sorted when LBS_SORT asks
// (see item_list.h), single, multiple and extended selection, the caret and
// anchor of a selection, the top index, owner drawing, and the
// notifications LBN_SELCHANGE and LBN_DBLCLK (with LBS_NOTIFY),
// LBN_SETFOCUS and LBN_KILLFOCUS. Only a person's click or key changes
// the selection with a notification; LB_SETCURSEL and LB_SETSEL are silent.
#include <algorithm>
#include <cstring>

#include "control_paint.h"
#include "item_list.h"

namespace vaelmor::user {

namespace {

struct ListBoxState : ControlState {
    ItemList list;
    int cur = -1;           // single selection: the selected item; else the caret
    int anchor = -1;
    int top = 0;
    int itemHeight = 0;
    FontHolder font;
    bool scrolls = false;   // created with WS_VSCROLL: the bar shows when the items need it
    bool updating = false;
};

ListBoxState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<ListBoxState>();
    return *static_cast<ListBoxState*>(w.control.get());
}

bool multiple(const Window& w) { return (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool ownerDraw(const Window& w) { return (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool hasStrings(const Window& w) { return !ownerDraw(w) || (w.style & LBS_HASSTRINGS); }

int heightOf(ListBoxState& s) { return s.itemHeight > 0 ? s.itemHeight : lineHeight(s.font.get()); }

void selChanged(HWND hwnd) {
    Window* w = find(hwnd);
    if (w && (w->style & LBS_NOTIFY)) notifyParentCommand(hwnd, LBN_SELCHANGE);
}

int indexAt(HWND, ListBoxState& s, int y) {
    int i = s.top + y / std::max(heightOf(s), 1);
    return s.list.valid(i) ? i : -1;
}

LRESULT insert(HWND hwnd, Window& w, ListBoxState& s, int at, LPARAM lParam, bool sortIt) {
    ListItem item;
    if (hasStrings(w)) item.text = lParam ? (LPCSTR)lParam : "";
    else item.data = (ULONG_PTR)lParam;
    if (sortIt && (w.style & LBS_SORT)) {
        if (hasStrings(w)) {
            at = s.list.sortedPosition(item.text);
        } else {
            // Owner-drawn items without strings are ordered by their owner.
            at = s.list.count();
            for (int i = 0; i < s.list.count(); ++i) {
                COMPAREITEMSTRUCT cis{};
                cis.CtlType = ODT_LISTBOX;
                cis.CtlID = (UINT)w.id;
                cis.hwndItem = hwnd;
                cis.itemID1 = (UINT)-1;
                cis.itemData1 = item.data;
                cis.itemID2 = (UINT)i;
                cis.itemData2 = s.list.items[(size_t)i].data;
                if (send(w.parent, WM_COMPAREITEM, (WPARAM)w.id, (LPARAM)&cis) < 0) {
                    at = i;
                    break;
                }
            }
        }
    }
    if (at < 0 || at > s.list.count()) at = s.list.count();
    s.list.items.insert(s.list.items.begin() + at, item);
    if (s.cur >= at) ++s.cur;
    if (s.anchor >= at) ++s.anchor;
    InvalidateRect(hwnd, nullptr, TRUE);
    return at;
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ListBoxState& s = stateOf(*w);
    PaintScope p(hwnd, s.font.get(), WM_CTLCOLORLISTBOX);
    if (!p) return;
    HDC dc = p.dc();
    RECT r = p.client();
    FillRect(dc, &r, p.brush());
    int h = heightOf(s);
    bool focused = GetFocus() == hwnd;
    for (int i = s.top, y = 0; i < s.list.count() && y < r.bottom; ++i, y += h) {
        const ListItem& item = s.list.items[(size_t)i];
        bool sel = multiple(*w) ? item.selected : i == s.cur;
        RECT ir{0, y, r.right, y + h};
        if (ownerDraw(*w)) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = (UINT)w->id;
            dis.itemID = (UINT)i;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = (sel ? ODS_SELECTED : 0) | (focused && i == s.cur ? ODS_FOCUS : 0);
            dis.hwndItem = hwnd;
            dis.hDC = dc;
            dis.rcItem = ir;
            dis.itemData = item.data;
            send(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
            continue;
        }
        if (sel) FillRect(dc, &ir, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : (w->style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        RECT tr = ir;
        tr.left += 2;
        DrawTextA(dc, item.text.c_str(), -1, &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                                                     ((w->style & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
        if (focused && i == s.cur) DrawFocusRect(dc, &ir);
    }
}

}  // namespace

namespace {

int rowsShown(HWND hwnd, ListBoxState& s) {
    RECT c;
    GetClientRect(hwnd, &c);
    return std::max((int)c.bottom / std::max(heightOf(s), 1), 1);
}

// Keeps the top index in range and the vertical bar in step with the items:
// shown only when they do not all fit (always with LBS_DISABLENOSCROLL).
void updateScrollBar(HWND hwnd, bool caretInView) {
    Window* w = find(hwnd);
    if (!w) return;
    ListBoxState& s = stateOf(*w);
    if (s.updating) return;
    s.updating = true;
    int n = s.list.count();
    int rows = rowsShown(hwnd, s);
    if (caretInView && s.cur >= 0) {
        if (s.cur < s.top) s.top = s.cur;
        else if (s.cur >= s.top + rows) s.top = s.cur - rows + 1;
    }
    s.top = std::max(std::min(s.top, n - rows), 0);
    if (s.scrolls) {
        bool show = n > rows || (w->style & LBS_DISABLENOSCROLL);
        if (((w->style & WS_VSCROLL) != 0) != show) ShowScrollBar(hwnd, SB_VERT, show);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(n - 1, 0), (UINT)rows, s.top, 0};
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    if ((w = find(hwnd)) != nullptr) stateOf(*w).updating = false;
}

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (Window* w = find(hwnd)) stateOf(*w).scrolls = (w->style & WS_VSCROLL) != 0;
    }
    LRESULT r = listBoxProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
    case WM_SIZE:
    case WM_SETFONT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETTOPINDEX:
    case LB_SETITEMHEIGHT:
    case WM_VSCROLL: updateScrollBar(hwnd, false); break;
    case WM_KEYDOWN:
    case LB_SETCURSEL:
    case LB_SETCARETINDEX: updateScrollBar(hwnd, true); break;
    default: break;
    }
    return r;
}

namespace {

LRESULT listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    ListBoxState& s = stateOf(*w);
    int n = s.list.count();
    int i = (int)wParam;
    switch (msg) {
    case LB_ADDSTRING: return insert(hwnd, *w, s, -1, lParam, true);
    case LB_INSERTSTRING: return insert(hwnd, *w, s, i, lParam, false);
    case LB_DELETESTRING: {
        if (!s.list.valid(i)) return LB_ERR;
        if (ownerDraw(*w)) {
            DELETEITEMSTRUCT dis{ODT_LISTBOX, (UINT)w->id, (UINT)i, hwnd, s.list.items[(size_t)i].data};
            send(w->parent, WM_DELETEITEM, (WPARAM)w->id, (LPARAM)&dis);
            if (!(w = find(hwnd))) return LB_ERR;
        }
        s.list.items.erase(s.list.items.begin() + i);
        if (s.cur == i) s.cur = -1;
        else if (s.cur > i) --s.cur;
        if (s.anchor >= i) s.anchor = std::max(s.anchor - 1, -1);
        s.top = std::min(s.top, std::max(s.list.count() - 1, 0));
        InvalidateRect(hwnd, nullptr, TRUE);
        return s.list.count();
    }
    case LB_RESETCONTENT:
        s.list.items.clear();
        s.cur = s.anchor = -1;
        s.top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT: return n;
    case LB_GETTEXT:
        if (!s.list.valid(i)) return LB_ERR;
        if (!hasStrings(*w)) {
            if (lParam) *(ULONG_PTR*)lParam = s.list.items[(size_t)i].data;
            return sizeof(ULONG_PTR);
        }
        if (lParam) std::strcpy((char*)lParam, s.list.items[(size_t)i].text.c_str());
        return (LRESULT)s.list.items[(size_t)i].text.size();
    case LB_GETTEXTLEN:
        if (!s.list.valid(i)) return LB_ERR;
        return hasStrings(*w) ? (LRESULT)s.list.items[(size_t)i].text.size() : (LRESULT)sizeof(ULONG_PTR);
    case LB_GETITEMDATA: return s.list.valid(i) ? (LRESULT)s.list.items[(size_t)i].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!s.list.valid(i)) return LB_ERR;
        s.list.items[(size_t)i].data = (ULONG_PTR)lParam;
        return 0;
    case LB_SETCURSEL:
        if (multiple(*w)) return LB_ERR;
        s.cur = s.list.valid(i) ? i : -1;
        if (s.cur >= 0 && s.cur < s.top) s.top = s.cur;
        InvalidateRect(hwnd, nullptr, TRUE);
        return s.cur >= 0 ? s.cur : LB_ERR;
    case LB_GETCURSEL:
        if (multiple(*w)) return s.cur >= 0 ? s.cur : 0;
        return s.cur >= 0 ? s.cur : LB_ERR;
    case LB_SETSEL: {
        if (!multiple(*w)) return LB_ERR;
        int at = (int)lParam;
        if (at == -1) {
            for (auto& it : s.list.items) it.selected = wParam != 0;
        } else {
            if (!s.list.valid(at)) return LB_ERR;
            s.list.items[(size_t)at].selected = wParam != 0;
            s.cur = at;
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case LB_GETSEL:
        if (!s.list.valid(i)) return LB_ERR;
        return multiple(*w) ? s.list.items[(size_t)i].selected : i == s.cur;
    case LB_GETSELCOUNT: {
        if (!multiple(*w)) return LB_ERR;
        return std::count_if(s.list.items.begin(), s.list.items.end(), [](const ListItem& x) { return x.selected; });
    }
    case LB_GETSELITEMS: {
        if (!multiple(*w)) return LB_ERR;
        int got = 0;
        for (int k = 0; k < n && got < i; ++k)
            if (s.list.items[(size_t)k].selected) ((LPINT)lParam)[got++] = k;
        return got;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
        if (!multiple(*w)) return LB_ERR;
        int first = msg == LB_SELITEMRANGE ? LOWORD(lParam) : (int)wParam;
        int last = msg == LB_SELITEMRANGE ? HIWORD(lParam) : (int)lParam;
        bool select = msg == LB_SELITEMRANGE ? wParam != 0 : first <= last;
        if (first > last) std::swap(first, last);
        for (int k = std::max(first, 0); k <= last && k < n; ++k) s.list.items[(size_t)k].selected = select;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case LB_SETCARETINDEX:
        if (!s.list.valid(i)) return LB_ERR;
        s.cur = multiple(*w) ? i : s.cur;
        return 0;
    case LB_GETCARETINDEX: return s.cur >= 0 ? s.cur : 0;
    case LB_SETANCHORINDEX: s.anchor = i; return 0;
    case LB_GETANCHORINDEX: return s.anchor;
    case LB_SETTOPINDEX:
        if (!s.list.valid(i) && !(i == 0 && n == 0)) return LB_ERR;
        s.top = i;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETTOPINDEX: return s.top;
    case LB_SETITEMHEIGHT: s.itemHeight = LOWORD(lParam); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case LB_GETITEMHEIGHT: return heightOf(s);
    case LB_GETITEMRECT: {
        if (!s.list.valid(i) || !lParam) return LB_ERR;
        RECT c;
        GetClientRect(hwnd, &c);
        int h = heightOf(s);
        *(LPRECT)lParam = {0, (i - s.top) * h, c.right, (i - s.top + 1) * h};
        return 0;
    }
    case LB_ITEMFROMPOINT: {
        int y = (short)HIWORD(lParam);
        int at = s.top + y / std::max(heightOf(s), 1);
        bool outside = y < 0 || !s.list.valid(at);
        if (!s.list.valid(at)) at = std::max(n - 1, 0);
        return MAKELONG((WORD)at, outside ? 1 : 0);
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        int r = hasStrings(*w) ? s.list.find(i, lParam ? (LPCSTR)lParam : "", msg == LB_FINDSTRINGEXACT)
                               : s.list.findData(i, (ULONG_PTR)lParam);
        return r >= 0 ? r : LB_ERR;
    }
    case LB_SELECTSTRING: {
        int r = hasStrings(*w) ? s.list.find(i, lParam ? (LPCSTR)lParam : "", false) : s.list.findData(i, (ULONG_PTR)lParam);
        if (r < 0) return LB_ERR;
        if (multiple(*w)) return LB_ERR;
        s.cur = r;
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case LB_SETHORIZONTALEXTENT:
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_GETHORIZONTALEXTENT: return 0;
    case LB_SETTABSTOPS: return TRUE;
    case LB_INITSTORAGE: return n;
    case LB_DIR:
    case LB_ADDFILE: return LB_ERR;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(hwnd);
        if (!(w = find(hwnd))) return 0;
        int at = indexAt(hwnd, s, (short)HIWORD(lParam));
        if (msg == WM_LBUTTONDBLCLK) {
            if (at >= 0 && (w->style & LBS_NOTIFY)) notifyParentCommand(hwnd, LBN_DBLCLK);
            return 0;
        }
        if (at < 0) return 0;
        bool changed = false;
        if (w->style & LBS_MULTIPLESEL) {
            s.list.items[(size_t)at].selected = !s.list.items[(size_t)at].selected;
            changed = true;
        } else if (w->style & LBS_EXTENDEDSEL) {
            bool ctrl = (wParam & MK_CONTROL) != 0, shift = (wParam & MK_SHIFT) != 0;
            if (shift && s.anchor >= 0) {
                for (int k = 0; k < n; ++k)
                    s.list.items[(size_t)k].selected = (k >= std::min(s.anchor, at) && k <= std::max(s.anchor, at)) ||
                                                      (ctrl && s.list.items[(size_t)k].selected);
            } else if (ctrl) {
                s.list.items[(size_t)at].selected = !s.list.items[(size_t)at].selected;
                s.anchor = at;
            } else {
                for (int k = 0; k < n; ++k) s.list.items[(size_t)k].selected = k == at;
                s.anchor = at;
            }
            changed = true;
        } else {
            changed = s.cur != at;
        }
        s.cur = at;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (changed) selChanged(hwnd);
        return 0;
    }
    case WM_KEYDOWN: {
        if (n == 0) return 0;
        int at = s.cur;
        switch (wParam) {
        case VK_UP: at = std::max(at - 1, 0); break;
        case VK_DOWN: at = std::min(at + 1, n - 1); break;
        case VK_HOME: at = 0; break;
        case VK_END: at = n - 1; break;
        case VK_SPACE:
            if ((w->style & LBS_MULTIPLESEL) && s.list.valid(s.cur)) {
                s.list.items[(size_t)s.cur].selected = !s.list.items[(size_t)s.cur].selected;
                InvalidateRect(hwnd, nullptr, TRUE);
                selChanged(hwnd);
            }
            return 0;
        default: return 0;
        }
        if (at == s.cur) return 0;
        s.cur = at;
        if (w->style & LBS_EXTENDEDSEL)
            for (int k = 0; k < n; ++k) s.list.items[(size_t)k].selected = k == at;
        InvalidateRect(hwnd, nullptr, TRUE);
        selChanged(hwnd);
        return 0;
    }
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParentCommand(hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        notifyParentCommand(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_VSCROLL: {
        int rows = rowsShown(hwnd, s);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --s.top; break;
        case SB_LINEDOWN: ++s.top; break;
        case SB_PAGEUP: s.top -= rows; break;
        case SB_PAGEDOWN: s.top += rows; break;
        case SB_TOP: s.top = 0; break;
        case SB_BOTTOM: s.top = n; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: s.top = (short)HIWORD(wParam); break;
        default: return 0;
        }
        s.top = std::max(std::min(s.top, n - rows), 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_MOUSEWHEEL:
        send(hwnd, WM_VSCROLL, (short)HIWORD(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

}  // namespace vaelmor::user

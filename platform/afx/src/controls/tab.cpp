// The tab control: a row of tabs over a display area. A person's click on
// a tab asks the parent first (TCN_SELCHANGING, which can refuse it) and
// tells it after (TCN_SELCHANGE); TCM_SETCURSEL tells nobody.
#include <algorithm>

#include "control_paint.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

// An image of -1 means no picture. The param is the caller's own value, which is stored and handed
// back unread.
struct TabItem {
    std::string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

// A cur of -1 means that no tab is chosen; otherwise it is an index into items and has to follow
// when tabs are inserted or deleted. The image list is only borrowed: nothing here destroys it,
// and TCM_SETIMAGELIST returns the old one.
struct TabState : ControlState {
    std::vector<TabItem> items;
    int cur = -1;
    HIMAGELIST images = nullptr;
    FontHolder font;
};

TabState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<TabState>();
    return *static_cast<TabState*>(w.control.get());
}

// The single source of the row's height, so that painting, hit testing and TCM_ADJUSTRECT agree.
int tabHeight(TabState& s) { return lineHeight(s.font.get()) + 8; }

// Finds a tab by adding up the widths before it. Nothing is cached, so a new font, text or image
// list counts at once. A label 40 wide with a picture takes 40 + 12 + 18 = 70, so as the first tab
// it spans 2 to 72 and the next begins at 72. An index that is not found gives an empty rectangle.
RECT tabRect(TabState& s, int i) {
    int x = 2;
    int h = tabHeight(s);
    for (int k = 0; k < (int)s.items.size(); ++k) {
        int w = textWidth(s.font.get(), s.items[(size_t)k].text) + 12 + (s.images && s.items[(size_t)k].image >= 0 ? 18 : 0);
        if (k == i) return {x, 2, x + w, 2 + h};
        x += w;
    }
    return {0, 0, 0, 0};
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    TabState& s = stateOf(*w);
    PaintScope p(hwnd, s.font.get(), WM_CTLCOLORDLG);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    int h = tabHeight(s);
    // The body is drawn before the tabs and starts one pixel above their lower end: with h = 24 it
    // begins at 25, and the tabs end at 26.
    RECT body{c.left, c.top + h + 1, c.right, c.bottom};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < (int)s.items.size(); ++i) {
        RECT r = tabRect(s, i);
        // The chosen tab grows by 2 on each side and its face by 2 more below. With h = 24 it
        // reaches down to 30, past the body's upper edge at 25, and wipes that edge out so that
        // tab and page look joined. Its own edge has no bottom line for the same reason.
        if (i == s.cur) InflateRect(&r, 2, 2);
        RECT face = r;
        face.bottom += i == s.cur ? 2 : 0;
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &face, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        RECT t = r;
        // This test and the 18 pixels must match those in tabRect, or the label would not fit the
        // width reserved for it.
        if (s.images && s.items[(size_t)i].image >= 0) {
            ImageList_Draw(s.images, s.items[(size_t)i].image, dc, t.left + 4, t.top + (h - 16) / 2, ILD_TRANSPARENT);
            t.left += 18;
        }
        DrawTextA(dc, s.items[(size_t)i].text.c_str(), -1, &t, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
}

// Neighbouring tabs share a border but do not overlap, since PtInRect leaves out the right and
// bottom edges. A point at x = 72 between tabs 2 to 72 and 72 to 130 belongs to the second. The
// enlargement of the chosen tab is not counted.
int hit(TabState& s, POINT p) {
    for (int i = 0; i < (int)s.items.size(); ++i) {
        RECT r = tabRect(s, i);
        if (PtInRect(&r, p)) return i;
    }
    return -1;
}

}  // namespace

LRESULT CALLBACK TabWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    TabState& s = stateOf(*w);
    int n = (int)s.items.size();
    // Read for every message, but it is an index only in those whose wParam holds one.
    int i = (int)wParam;
    switch (msg) {
    case TCM_INSERTITEMA: {
        auto* t = (const TCITEMA*)lParam;
        if (!t) return -1;
        TabItem item;
        if ((t->mask & TCIF_TEXT) && t->pszText) item.text = t->pszText;
        if (t->mask & TCIF_IMAGE) item.image = t->iImage;
        if (t->mask & TCIF_PARAM) item.param = t->lParam;
        // An index past the end appends, and a negative one inserts at the front.
        int at = std::clamp(i, 0, n);
        s.items.insert(s.items.begin() + at, item);
        // Without a choice the first tab becomes the chosen one. Otherwise an insertion at or
        // before the chosen tab moves its index along: with cur 1, inserting at 0 gives 2, which
        // is still the same tab.
        if (s.cur < 0) s.cur = 0;
        else if (s.cur >= at && n > 0) ++s.cur;
        InvalidateRect(hwnd, nullptr, TRUE);
        return at;
    }
    case TCM_DELETEITEM:
        if (i < 0 || i >= n) return FALSE;
        s.items.erase(s.items.begin() + i);
        // Deleting the chosen tab leaves none chosen. Deleting an earlier one moves the index
        // down, so that cur 2 becomes 1 and means the same tab.
        if (s.cur == i) s.cur = -1;
        else if (s.cur > i) --s.cur;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_DELETEALLITEMS:
        s.items.clear();
        s.cur = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMCOUNT: return n;
    case TCM_GETITEMA: {
        auto* t = (TCITEMA*)lParam;
        if (!t || i < 0 || i >= n) return FALSE;
        const TabItem& item = s.items[(size_t)i];
        // The text is copied into the caller's buffer, so both the buffer and its size must be
        // given.
        if ((t->mask & TCIF_TEXT) && t->pszText && t->cchTextMax > 0) copyText(item.text, t->pszText, t->cchTextMax);
        if (t->mask & TCIF_IMAGE) t->iImage = item.image;
        if (t->mask & TCIF_PARAM) t->lParam = item.param;
        if (t->mask & TCIF_STATE) t->dwState = item.state & t->dwStateMask;
        return TRUE;
    }
    case TCM_SETITEMA: {
        auto* t = (const TCITEMA*)lParam;
        if (!t || i < 0 || i >= n) return FALSE;
        TabItem& item = s.items[(size_t)i];
        // A null text clears the label; a std::string must not be assigned from a null pointer.
        if (t->mask & TCIF_TEXT) item.text = t->pszText ? t->pszText : "";
        if (t->mask & TCIF_IMAGE) item.image = t->iImage;
        if (t->mask & TCIF_PARAM) item.param = t->lParam;
        // Only the bits in dwStateMask change. With state 1, mask 2 and a new value of 2 the
        // result is 3.
        if (t->mask & TCIF_STATE) item.state = (item.state & ~t->dwStateMask) | (t->dwState & t->dwStateMask);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return s.cur;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        int old = s.cur;
        // A bad index leaves the choice as it was. The answer -1 can also mean that no tab was
        // chosen before.
        if (i < 0 || i >= n) return -1;
        s.cur = i;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TCM_GETITEMRECT:
        if (!lParam || i < 0 || i >= n) return FALSE;
        *(LPRECT)lParam = tabRect(s, i);
        return TRUE;
    case TCM_HITTEST: {
        auto* ht = (TCHITTESTINFO*)lParam;
        if (!ht) return -1;
        int r = hit(s, ht->pt);
        ht->flags = r >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
        return r;
    }
    case TCM_ADJUSTRECT: {
        auto* r = (LPRECT)lParam;
        if (!r) return 0;
        int h = tabHeight(s);
        // The display area from the window, or the window from a display area.
        if (wParam) {
            r->left -= 4;
            r->right += 4;
            r->top -= h + 4;
            r->bottom += 4;
        } else {
            r->left += 4;
            r->right -= 4;
            r->top += h + 4;
            r->bottom -= 4;
        }
        return 0;
    }
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = s.images;
        s.images = (HIMAGELIST)lParam;
        return (LRESULT)old;
    }
    case TCM_GETIMAGELIST: return (LRESULT)s.images;
    // The tabs stand in a single row, however many there are.
    case TCM_GETROWCOUNT: return n ? 1 : 0;
    case TCM_SETITEMSIZE:
    case TCM_SETPADDING:
    case TCM_SETMINTABWIDTH:
    case TCM_SETITEMEXTRA:
    case TCM_DESELECTALL:
    case TCM_HIGHLIGHTITEM:
    case TCM_REMOVEIMAGE:
    case TCM_GETTOOLTIPS:
    case TCM_SETTOOLTIPS: return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        int at = hit(s, p);
        if (!(w->style & TCS_FOCUSNEVER)) SetFocus(hwnd);
        if (at < 0 || at == stateOf(*find(hwnd)).cur) return 0;
        NMHDR nm{};
        // A nonzero answer from the parent refuses the change, and the choice stays as it was.
        if (notifyParent(hwnd, nm, TCN_SELCHANGING)) return 0;
        // The parent can destroy the control while it answers, so the window and its state are
        // fetched anew, and the earlier reference s is not used again.
        if (!(w = find(hwnd))) return 0;
        // Set before TCN_SELCHANGE is sent, because a parent commonly asks for the current tab
        // while handling it.
        stateOf(*w).cur = at;
        InvalidateRect(hwnd, nullptr, TRUE);
        NMHDR done{};
        notifyParent(hwnd, done, TCN_SELCHANGE);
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

namespace {

// Lets a script click a tab by index or by label. An item that itemIndex does not accept is
// compared with the labels without their mnemonic marks; the loop runs to the end, so the last of
// several equal labels wins. The click goes to the centre of the tab's rectangle.
bool clickTab(HWND control, const std::string& item, vaelmor::ui::ItemClick how, std::string& error) {
    Window* w = find(control);
    TabState& s = stateOf(*w);
    int index = -1;
    if (!vaelmor::ui::itemIndex(item, index))
        for (int k = 0; k < (int)s.items.size(); ++k)
            if (stripMnemonic(s.items[(size_t)k].text) == item) index = k;
    if (index < 0 || index >= (int)s.items.size()) {
        error = "没有选项卡 “" + item + "”。";
        return false;
    }
    RECT r = tabRect(s, index);
    using vaelmor::ui::ItemClick;
    return vaelmor::ui::clickAt(control, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, how == ItemClick::Right,
                                how == ItemClick::Double, false, error);
}

// Gives the number of tabs, and the chosen label if there is one: three tabs with B chosen read "共
// 3 页，当前 “B”".
std::string describeTab(HWND control) {
    Window* w = find(control);
    TabState& s = stateOf(*w);
    std::string out = "共 " + std::to_string(s.items.size()) + " 页";
    if (s.cur >= 0 && s.cur < (int)s.items.size()) out += "，当前 “" + s.items[(size_t)s.cur].text + "”";
    return out;
}

// The constructor of the global object registers the driver during static initialisation. The
// order between source files is not fixed then, so the registration must not depend on globals of
// another file being ready.
struct RegisterDriver {
    RegisterDriver() {
        vaelmor::ui::ControlDriver d;
        d.click = clickTab;
        d.describe = describeTab;
        vaelmor::ui::registerControlDriver(WC_TABCONTROLA, d);
    }
} registerDriver;

}  // namespace

}  // namespace vaelmor::user

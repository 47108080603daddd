// The combo box: simple, drop-down (an edit and a list) and drop-down list
// (a list and the selected text). The edit part is a real edit control, the
// child of id 1001, so that what is typed there arrives as a person types
// it; the list is kept by the combo itself. A person's pick in the list
// sends CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP, opening it CBN_DROPDOWN;
// typing sends CBN_EDITUPDATE and CBN_EDITCHANGE and leaves no selection,
// and the focus coming and going CBN_SETFOCUS and CBN_KILLFOCUS. What a
// program sets (CB_SETCURSEL, WM_SETTEXT) sends nothing.
//
// A drop-down combo's window is one line high; the height it was created
// with is the height of its dropped list, as on Windows. An owner-drawn
// drop-down list has its parent paint the field (WM_DRAWITEM with
// ODS_COMBOBOXEDIT), which MFC reflects to the combo's DrawItem.
#include <algorithm>
#include <cstring>

#include "control_paint.h"
#include "controls_internal.h"
#include "item_list.h"

namespace vaelmor::user {

namespace {

// Runs the combo box from one window procedure over a per-window state holding the items, the
// selected index and the dropped flag. Selections made by message, key or pick go through
// showSelection, which copies the item's text to the edit under quietEdit, so that the edit's
// reports in WM_COMMAND are not taken for typing. A notification runs the parent's code, which may
// destroy the window, so a step after one often looks the window up again. Opening and closing
// only flip the flag and notify; paint draws a list only for the simple type, and picks arrive as
// comboPickMessage.
constexpr int kEditId = 1001;

struct ComboState : ControlState {
    ItemList list;
    // Either -1 for no selection or an index into list; insertions and deletions shift it so that
    // it keeps naming the same item.
    int cur = -1;
    bool dropped = false;
    int droppedHeight = 100;
    // 0 means no width was set, and the list is then as wide as the combo.
    int droppedWidth = 0;
    // 0 or less means the height is worked out from the font.
    int itemHeight = 0;
    bool extendedUI = false;
    bool quietEdit = false;     // the combo itself is changing the edit's text
    // Stays null for a drop-down list, and many handlers test it to choose between the edit's text
    // and the selected item's.
    HWND edit = nullptr;
    FontHolder font;
};

// The state is made on first use, so even the earliest message finds one. The static cast holds
// only for windows of this class; comboEdit, which may be handed any window, uses a dynamic cast
// instead.
ComboState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<ComboState>();
    return *static_cast<ComboState*>(w.control.get());
}

// The type is a two-bit value, not a set of flags: CBS_DROPDOWNLIST (3) contains the bits of
// CBS_SIMPLE (1) and CBS_DROPDOWN (2), so it has to be compared whole.
DWORD typeOf(const Window& w) { return w.style & 3; }
bool hasEdit(const Window& w) { return typeOf(w) == CBS_SIMPLE || typeOf(w) == CBS_DROPDOWN; }
bool ownerDraw(const Window& w) { return (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// An owner-drawn combo without CBS_HASSTRINGS keeps the caller's lParam as item data and has no
// text to sort, search or copy.
bool hasStrings(const Window& w) { return !ownerDraw(w) || (w.style & CBS_HASSTRINGS); }

int itemHeightOf(ComboState& s) { return s.itemHeight > 0 ? s.itemHeight : lineHeight(s.font.get()) + 2; }
// The 6 is 3 pixels above and 3 below the line, the same margins layoutEdit and paint use. A font
// 12 pixels high gives an item height of 14 and a closed height of 20.
int closedHeight(ComboState& s) { return itemHeightOf(s) + 6; }

void notify(HWND hwnd, UINT code) { notifyParentCommand(hwnd, code); }

// The edit shows the selected item's text (or nothing), without telling
// the parent that it was edited.
void showSelection(HWND hwnd, Window& w, ComboState& s) {
    if (s.edit && IsWindow(s.edit)) {
        // An EN_CHANGE arriving while this is unset would clear s.cur, losing the very selection
        // being shown.
        s.quietEdit = true;
        std::string text = s.list.valid(s.cur) ? s.list.items[(size_t)s.cur].text : "";
        SetWindowTextA(s.edit, text.c_str());
        // The whole text is selected, so the next typed character replaces it.
        send(s.edit, EM_SETSEL, 0, -1);
        s.quietEdit = false;
    }
    (void)w;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// A combo 120 wide with 80 set answers 120; with 200 set it answers 200.
int droppedListWidth(const Window& w, const ComboState& s) {
    return std::max(s.droppedWidth, (int)(w.rect.right - w.rect.left));
}

void layoutEdit(HWND hwnd, Window& w, ComboState& s) {
    if (!s.edit) return;
    RECT c = clientRectOf(w);
    int h = closedHeight(s);
    int button = typeOf(w) == CBS_DROPDOWN ? metric(SM_CXVSCROLL) : 0;
    // With a client width of 120 and a 17 pixel button, the edit is 97 wide. The lower bound of 0
    // keeps a very small combo from asking for a negative size.
    MoveWindow(s.edit, 3, 3, std::max((int)c.right - 6 - button, 0), std::max(h - 6, 0), FALSE);
    (void)hwnd;
}

void setDropped(HWND hwnd, bool drop) {
    Window* w = find(hwnd);
    if (!w || typeOf(*w) == CBS_SIMPLE) return;
    ComboState& s = stateOf(*w);
    if (s.dropped == drop) return;
    if (drop) {
        // Sent before the flag is set, so the parent can fill the list first; asked for the
        // dropped state meanwhile, the combo still answers closed.
        notify(hwnd, CBN_DROPDOWN);
        if (!(w = find(hwnd))) return;
        s.dropped = true;
    } else {
        // Cleared before the notification, so a parent that closes the list again from its
        // CBN_CLOSEUP handler ends at the equality test above instead of recursing.
        s.dropped = false;
        notify(hwnd, CBN_CLOSEUP);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT insert(HWND hwnd, Window& w, ComboState& s, int at, LPARAM lParam, bool sortIt) {
    ListItem item;
    if (hasStrings(w)) item.text = lParam ? (LPCSTR)lParam : "";
    else item.data = (ULONG_PTR)lParam;
    // Only CB_ADDSTRING asks for sorting; CB_INSERTSTRING keeps the place it was given even with
    // CBS_SORT.
    if (sortIt && (w.style & CBS_SORT) && hasStrings(w)) at = s.list.sortedPosition(item.text);
    // The -1 that CB_ADDSTRING passes becomes the end of the list here.
    if (at < 0 || at > s.list.count()) at = s.list.count();
    s.list.items.insert(s.list.items.begin() + at, item);
    // With item 2 selected, inserting at 1 moves the selection to 3. A selection of -1 is never
    // shifted, since at is 0 or more by now.
    if (s.cur >= at) ++s.cur;
    InvalidateRect(hwnd, nullptr, FALSE);
    return at;
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ComboState& s = stateOf(*w);
    bool disabled = (w->style & WS_DISABLED) != 0;
    PaintScope p(hwnd, s.font.get(), WM_CTLCOLOREDIT);
    if (!p) return;
    HDC dc = p.dc();
    RECT r = p.client();
    int h = closedHeight(s);
    // The field is only the top line; in a simple combo the rest of the window below it holds the
    // list.
    RECT field{r.left, r.top, r.right, std::min(r.top + h, r.bottom)};
    FillRect(dc, &field, disabled ? GetSysColorBrush(COLOR_BTNFACE) : p.brush());
    DrawEdge(dc, &field, EDGE_SUNKEN, BF_RECT);
    if (typeOf(*w) != CBS_SIMPLE) {
        int bw = metric(SM_CXVSCROLL);
        // The button sits 2 pixels inside the field, clear of the sunken edge.
        RECT button{field.right - 2 - bw, field.top + 2, field.right - 2, field.bottom - 2};
        DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (disabled ? DFCS_INACTIVE : 0) |
                                                  (s.dropped ? DFCS_PUSHED : 0));
    }
    if (typeOf(*w) == CBS_DROPDOWNLIST && ownerDraw(*w) && w->isChild()) {
        // The parent paints the selected item into the field (and the field
        // with no item in it), as Windows asks it to.
        RECT text{field.left + 3, field.top + 3, field.right - 3 - metric(SM_CXVSCROLL), field.bottom - 3};
        bool focused = GetFocus() == hwnd;
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = (UINT)w->id;
        // An itemID of -1 tells the parent that nothing is selected, and itemData is then 0.
        dis.itemID = s.list.valid(s.cur) ? (UINT)s.cur : (UINT)-1;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                        (disabled ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = text;
        dis.itemData = s.list.valid(s.cur) ? s.list.items[(size_t)s.cur].data : 0;
        send(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
    } else if (typeOf(*w) == CBS_DROPDOWNLIST) {
        RECT text{field.left + 3, field.top + 3, field.right - 3 - metric(SM_CXVSCROLL), field.bottom - 3};
        bool focused = GetFocus() == hwnd;
        if (s.list.valid(s.cur)) {
            // The highlight shows only while the list is closed; the text
            // colour follows the fill, so an open list never shows white on white.
            bool highlighted = focused && !s.dropped;
            if (highlighted) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT t = text;
            t.left += 1;
            DrawTextA(dc, s.list.items[(size_t)s.cur].text.c_str(), -1, &t, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (focused) DrawFocusRect(dc, &text);
    }
    if (typeOf(*w) == CBS_SIMPLE && r.bottom > field.bottom) {
        RECT box{r.left, field.bottom, r.right, r.bottom};
        FillRect(dc, &box, p.brush());
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
        int ih = itemHeightOf(s);
        SetBkMode(dc, TRANSPARENT);
        // Rows start at item 0, 2 pixels inside the box, and the last one is cut at the border.
        // WM_LBUTTONDOWN turns a click into an index with the same offset and row height, so the
        // two must change together.
        for (int i = 0, y = box.top + 2; i < s.list.count() && y < box.bottom - 2; ++i, y += ih) {
            RECT ir{box.left + 2, y, box.right - 2, std::min((LONG)(y + ih), box.bottom - 2)};
            bool sel = i == s.cur;
            if (sel) FillRect(dc, &ir, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT t = ir;
            t.left += 2;
            DrawTextA(dc, s.list.items[(size_t)i].text.c_str(), -1, &t, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
}

}  // namespace

// The name is registered once, on the first call, and the number is then reused. The sender puts
// the picked item's index in wParam.
UINT comboPickMessage() {
    static UINT m = RegisterWindowMessageA("vaelmor.combobox.pick");
    return m;
}

// Answers null for an unknown window, one whose state is not a combo's, and a combo that has no
// edit.
HWND comboEdit(HWND combo) {
    Window* w = find(combo);
    if (!w || !w->control) return nullptr;
    auto* s = dynamic_cast<ComboState*>(w->control.get());
    return s ? s->edit : nullptr;
}

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    ComboState& s = stateOf(*w);
    int n = s.list.count();
    // Narrowed to a signed int, so that a wParam of -1 reads as -1 in the cases below.
    int i = (int)wParam;
    // Tested ahead of the switch because a registered message number is known only at run time and
    // cannot be a case label.
    if (msg == comboPickMessage()) {
        // A person's pick of an item in the dropped (or simple) list.
        if (!s.list.valid(i)) return CB_ERR;
        // Picking the item already selected sends no CBN_SELCHANGE, but still sends CBN_SELENDOK
        // and closes the list.
        bool changed = s.cur != i;
        s.cur = i;
        showSelection(hwnd, *w, s);
        if (changed) notify(hwnd, CBN_SELCHANGE);
        if (!IsWindow(hwnd)) return i;
        if (typeOf(*w) != CBS_SIMPLE) {
            notify(hwnd, CBN_SELENDOK);
            if (IsWindow(hwnd)) setDropped(hwnd, false);
        }
        return i;
    }
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = (CREATESTRUCTA*)lParam;
        // The created height is saved before the window is cut to one line: created 120 high with
        // a closed height of 20, it keeps 120 for the list and becomes 20 high.
        s.droppedHeight = cs ? cs->cy : 100;
        if (typeOf(*w) != CBS_SIMPLE) w->rect.bottom = w->rect.top + closedHeight(s);
        // The scroll bars and the border of the style are the dropped list's,
        // as Windows takes them from the combo box itself.
        w->style &= ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_CREATE:
        if (hasEdit(*w)) {
            DWORD es = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
            if (w->style & CBS_UPPERCASE) es |= ES_UPPERCASE;
            if (w->style & CBS_LOWERCASE) es |= ES_LOWERCASE;
            s.edit = CreateWindowExA(0, "Edit", "", es, 0, 0, 10, 10, hwnd, (HMENU)(UINT_PTR)kEditId, w->instance, nullptr);
            // The 10 by 10 size above is only a placeholder; layoutEdit sets the real one, once
            // the combo is known to have outlived the creation of its child.
            if ((w = find(hwnd)) != nullptr) layoutEdit(hwnd, *w, s);
        }
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = (WINDOWPOS*)lParam;
        if (wp && !(wp->flags & SWP_NOSIZE) && typeOf(*w) != CBS_SIMPLE) {
            // A new height is meant for the list, so asking for 200 stores 200 while the window
            // stays one line high. A height equal to the closed one is not stored, or passing the
            // current size back would shrink the list to a line.
            if (wp->cy != closedHeight(s)) s.droppedHeight = wp->cy;
            wp->cy = closedHeight(s);
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    case WM_SIZE:
        layoutEdit(hwnd, *w, s);
        return 0;
    case CB_ADDSTRING: return insert(hwnd, *w, s, -1, lParam, true);
    case CB_INSERTSTRING: return insert(hwnd, *w, s, i, lParam, false);
    case CB_DELETESTRING:
        if (!s.list.valid(i)) return CB_ERR;
        s.list.items.erase(s.list.items.begin() + i);
        // Deleting the selected item leaves no selection; with 3 selected, deleting 1 moves it to
        // 2. The edit's text is left alone.
        if (s.cur == i) s.cur = -1;
        else if (s.cur > i) --s.cur;
        InvalidateRect(hwnd, nullptr, FALSE);
        return s.list.count();
    case CB_RESETCONTENT:
        s.list.items.clear();
        s.cur = -1;
        if (s.edit) {
            s.quietEdit = true;
            SetWindowTextA(s.edit, "");
            s.quietEdit = false;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return s.cur >= 0 ? s.cur : CB_ERR;
    case CB_SETCURSEL:
        // An index outside the list, -1 included, clears the selection and the edit's text, and
        // the answer is CB_ERR.
        s.cur = s.list.valid(i) ? i : -1;
        showSelection(hwnd, *w, s);
        return s.cur >= 0 ? s.cur : CB_ERR;
    case CB_GETLBTEXT:
        if (!s.list.valid(i)) return CB_ERR;
        if (!hasStrings(*w)) {
            if (lParam) *(ULONG_PTR*)lParam = s.list.items[(size_t)i].data;
            return sizeof(ULONG_PTR);
        }
        // The caller's buffer needs room for the text and its terminating null; CB_GETLBTEXTLEN
        // gives the length without that null.
        if (lParam) std::strcpy((char*)lParam, s.list.items[(size_t)i].text.c_str());
        return (LRESULT)s.list.items[(size_t)i].text.size();
    case CB_GETLBTEXTLEN:
        if (!s.list.valid(i)) return CB_ERR;
        return (LRESULT)s.list.items[(size_t)i].text.size();
    case CB_GETITEMDATA: return s.list.valid(i) ? (LRESULT)s.list.items[(size_t)i].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!s.list.valid(i)) return CB_ERR;
        s.list.items[(size_t)i].data = (ULONG_PTR)lParam;
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        // Without strings there is no text to compare, so lParam is matched against the item data.
        int r = hasStrings(*w) ? s.list.find(i, lParam ? (LPCSTR)lParam : "", msg == CB_FINDSTRINGEXACT)
                               : s.list.findData(i, (ULONG_PTR)lParam);
        return r >= 0 ? r : CB_ERR;
    }
    case CB_SELECTSTRING: {
        int r = hasStrings(*w) ? s.list.find(i, lParam ? (LPCSTR)lParam : "", false) : s.list.findData(i, (ULONG_PTR)lParam);
        // When nothing matches, the selection and the edit stay as they were.
        if (r < 0) return CB_ERR;
        s.cur = r;
        showSelection(hwnd, *w, s);
        return r;
    }
    case CB_SHOWDROPDOWN: setDropped(hwnd, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam) {
            RECT wr = windowRectOnScreen(*w);
            wr.right = wr.left + droppedListWidth(*w, s);
            // Measured from the combo's own top, so the height includes the field: a top of 50 and
            // a height of 120 give a bottom of 170.
            wr.bottom = wr.top + s.droppedHeight;
            *(LPRECT)lParam = wr;
        }
        return CB_OKAY;
    // The width set is the list's least width: a list never drops
    // narrower than its combo box, and both messages answer the width it
    // drops with.
    case CB_SETDROPPEDWIDTH:
        if (i < 0) return CB_ERR;
        s.droppedWidth = i;
        return droppedListWidth(*w, s);
    case CB_GETDROPPEDWIDTH: return droppedListWidth(*w, s);
    case CB_SETITEMHEIGHT:
        // The field (-1) and the items share one height here, whichever of them is named.
        if (i == -1 || i >= 0) s.itemHeight = (int)lParam;
        return 0;
    case CB_GETITEMHEIGHT: return itemHeightOf(s);
    case CB_SETEXTENDEDUI: s.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s.extendedUI;
    case CB_LIMITTEXT:
        if (!s.edit) return FALSE;
        send(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL: return s.edit ? send(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    // The halves are sign-extended so that -1 survives: an lParam of 0xFFFF0000 becomes 0 and -1,
    // which selects all the text.
    case CB_SETEDITSEL: return s.edit ? (send(s.edit, EM_SETSEL, (short)LOWORD(lParam), (short)HIWORD(lParam)), TRUE) : CB_ERR;
    case CB_GETTOPINDEX: return 0;
    case CB_SETTOPINDEX: return s.list.valid(i) ? 0 : CB_ERR;
    case CB_SETHORIZONTALEXTENT: return 0;
    case CB_GETHORIZONTALEXTENT: return 0;
    case CB_INITSTORAGE: return n;
    case CB_DIR: return CB_ERR;
    case WM_SETTEXT:
        if (!s.edit) return CB_ERR;
        // With the flag up the EN_CHANGE branch is skipped, so setting the text neither notifies
        // the parent nor clears the selected index.
        s.quietEdit = true;
        SetWindowTextA(s.edit, lParam ? (LPCSTR)lParam : "");
        s.quietEdit = false;
        return TRUE;
    case WM_GETTEXT:
        if (s.edit) return send(s.edit, WM_GETTEXT, wParam, lParam);
        return copyText(s.list.valid(s.cur) ? s.list.items[(size_t)s.cur].text : "", (LPSTR)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
        if (s.edit) return send(s.edit, WM_GETTEXTLENGTH, 0, 0);
        return s.list.valid(s.cur) ? (LRESULT)s.list.items[(size_t)s.cur].text.size() : 0;
    case WM_COMMAND:
        // What the edit part reports, as the combo reports it to its parent.
        if ((HWND)lParam == s.edit && s.edit) {
            switch (HIWORD(wParam)) {
            case EN_UPDATE:
                if (!s.quietEdit) notify(hwnd, CBN_EDITUPDATE);
                break;
            case EN_CHANGE:
                if (!s.quietEdit) {
                    // Typed text leaves the list without a selection.
                    s.cur = -1;
                    notify(hwnd, CBN_EDITCHANGE);
                }
                break;
            case EN_SETFOCUS: notify(hwnd, CBN_SETFOCUS); break;
            case EN_KILLFOCUS: {
                HWND to = GetFocus();
                // Focus moving between the combo and its own children is not leaving it. On a real
                // departure an open list is cancelled and closed first, so CBN_KILLFOCUS comes
                // last.
                if (to != hwnd && !IsChild(hwnd, to)) {
                    if (s.dropped) {
                        notify(hwnd, CBN_SELENDCANCEL);
                        if (IsWindow(hwnd)) setDropped(hwnd, false);
                    }
                    if (IsWindow(hwnd)) notify(hwnd, CBN_KILLFOCUS);
                }
                break;
            }
            default: break;
            }
        }
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        auto* m = (MSG*)lParam;
        // While the list is open, Enter and Escape must reach WM_KEYDOWN here; a dialog would
        // otherwise take them for its default and cancel buttons.
        if (s.dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(s.edit ? s.edit : hwnd);
        // Moving the focus sends notifications, so the window is looked up again before its style
        // is read.
        if (!(w = find(hwnd))) return 0;
        if (typeOf(*w) == CBS_SIMPLE) {
            // Taken from the top of the first row: with a closed height of 20 and rows of 14, a
            // click at 40 gives 18, which is item 1. The cast to short keeps positions above or
            // left of the window negative.
            int y = (short)HIWORD(lParam) - closedHeight(s) - 2;
            if (y >= 0) {
                int at = y / std::max(itemHeightOf(s), 1);
                // Sent as a pick, so a click here follows the same path and notifications as one
                // from the dropped list.
                if (s.list.valid(at)) send(hwnd, comboPickMessage(), (WPARAM)at, 0);
                if (msg == WM_LBUTTONDBLCLK && IsWindow(hwnd)) notify(hwnd, CBN_DBLCLK);
            }
            return 0;
        }
        // A drop-down list opens on a click anywhere, a drop-down on its button.
        RECT c = clientRectOf(*w);
        int x = (short)LOWORD(lParam);
        // The 2 is the edge to the right of the button: in a combo 120 wide with a 17 pixel
        // button, clicks from x = 101 on count.
        if (typeOf(*w) == CBS_DROPDOWNLIST || x >= c.right - metric(SM_CXVSCROLL) - 2) setDropped(hwnd, !s.dropped);
        return 0;
    }
    case WM_KEYDOWN: {
        if (wParam == VK_F4) {
            setDropped(hwnd, !s.dropped);
            return 0;
        }
        if (s.dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            // The outcome is reported before setDropped sends CBN_CLOSEUP, the same order a pick
            // uses.
            if (wParam == VK_RETURN) notify(hwnd, CBN_SELENDOK);
            else notify(hwnd, CBN_SELENDCANCEL);
            if (IsWindow(hwnd)) setDropped(hwnd, false);
            return 0;
        }
        // The steps below rely on at least one item, since n - 1 would be -1 for an empty list.
        if (n == 0) return 0;
        int at = s.cur;
        switch (wParam) {
        // With nothing selected, Up and Down both land on item 0; at either end the index stays
        // put and nothing is sent.
        case VK_UP: at = std::max(at - 1, 0); break;
        case VK_DOWN: at = at < 0 ? 0 : std::min(at + 1, n - 1); break;
        case VK_HOME: at = 0; break;
        case VK_END: at = n - 1; break;
        default: return 0;
        }
        if (at != s.cur) {
            s.cur = at;
            showSelection(hwnd, *w, s);
            notify(hwnd, CBN_SELCHANGE);
            // While the list is open the choice is not final, so CBN_SELENDOK waits for Enter.
            if (IsWindow(hwnd) && !s.dropped) notify(hwnd, CBN_SELENDOK);
        }
        return 0;
    }
    case WM_SETFOCUS:
        // The edit's own EN_SETFOCUS then becomes CBN_SETFOCUS; sending it here too would report
        // it twice.
        if (s.edit) SetFocus(s.edit);
        else {
            InvalidateRect(hwnd, nullptr, FALSE);
            notify(hwnd, CBN_SETFOCUS);
        }
        return 0;
    case WM_KILLFOCUS: {
        HWND to = (HWND)wParam;
        // A combo with an edit loses the focus as soon as it hands it on, so its leaving is judged
        // in EN_KILLFOCUS instead.
        if (!s.edit && to != hwnd) {
            if (s.dropped) {
                notify(hwnd, CBN_SELENDCANCEL);
                if (IsWindow(hwnd)) setDropped(hwnd, false);
            }
            if (IsWindow(hwnd)) notify(hwnd, CBN_KILLFOCUS);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (s.edit) send(s.edit, WM_SETFONT, wParam, lParam);
        // The closed height depends on the font, so the new font has to be stored first, and the
        // edit is laid out only after the window's height is corrected.
        if (typeOf(*w) != CBS_SIMPLE) w->rect.bottom = w->rect.top + closedHeight(s);
        layoutEdit(hwnd, *w, s);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ENABLE:
        // The edit is a window of its own and would go on taking input if only the combo were
        // disabled.
        if (s.edit) EnableWindow(s.edit, wParam != 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user

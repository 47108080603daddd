// Where windows are and whether they show: frames and client areas,
// SetWindowPos with WM_WINDOWPOSCHANGING/-CHANGED (whose default handling
// sends WM_MOVE and WM_SIZE and keeps a window within its tracking sizes),
// showing, hiding, minimizing and restoring, enabling, the coordinate
// mappings and the update regions that WM_PAINT repaints.
#include <algorithm>

#include "user_internal.h"
#include "../driver/driver_internal.h"

namespace vaelmor::user {

namespace {

// SetWindowPos passes these to WM_WINDOWPOSCHANGED when the client area
// did not move or change size, as Windows does.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match. Testing for any
// bit would give a caption to a window that has only a border.
bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

}  // namespace

// The size of a minimized window is fixed here; other metrics come from GetSystemMetrics.
int metric(int index) {
    switch (index) {
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    default: return GetSystemMetrics(index);
    }
}

// The widths that frame, caption, menu and scroll bars take from each side. The client rectangle,
// the client origin and AdjustWindowRectEx all build on it, so a new part of the frame has to be
// added here to keep them in agreement.
RECT nonClientInsets(const Window& w) {
    RECT r{0, 0, 0, 0};
    int frame = 0;
    // Just one of these frames counts, the sizing frame before the dialog frame before the plain
    // border. A caption brings WS_DLGFRAME with it, so a captioned window that cannot be sized
    // gets the dialog frame.
    if (w.style & WS_THICKFRAME) frame = metric(SM_CXFRAME);
    else if ((w.style & WS_DLGFRAME) || (w.exStyle & WS_EX_DLGMODALFRAME) ||
             (w.dialog && (w.style & DS_MODALFRAME)))
        frame = metric(SM_CXDLGFRAME);
    else if (w.style & WS_BORDER) frame = metric(SM_CXBORDER);
    // The edges come on top of the frame chosen above and widen all four sides alike.
    if (w.exStyle & WS_EX_CLIENTEDGE) frame += metric(SM_CXEDGE);
    if (w.exStyle & WS_EX_STATICEDGE) frame += 1;
    r.left = r.top = r.right = r.bottom = frame;
    if (hasCaption(w.style)) r.top += metric(SM_CYCAPTION);
    // A menu bar takes room in top-level windows only.
    if (!w.isChild() && w.menu) r.top += metric(SM_CYMENU);
    if (w.style & WS_VSCROLL) r.right += metric(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) r.bottom += metric(SM_CYHSCROLL);
    return r;
}

// The client area in its own coordinates, so left and top are 0 and right and bottom are its size.
// A window 200 wide with a frame of 3 and a scroll bar of 16 keeps 200 - 3 - 19 = 178. It is empty
// when minimized and never negative when the frame is larger than the window.
RECT clientRectOf(const Window& w) {
    RECT in = nonClientInsets(w);
    int cx = (w.rect.right - w.rect.left) - in.left - in.right;
    int cy = (w.rect.bottom - w.rect.top) - in.top - in.bottom;
    if (w.style & WS_MINIMIZE) cx = cy = 0;
    return {0, 0, std::max(cx, 0), std::max(cy, 0)};
}

// The rectangle of a child is kept relative to its parent's client area. This function and
// clientOriginOnScreen call each other up the chain of parents until a top-level window, whose
// rectangle is already in screen coordinates, ends it.
RECT windowRectOnScreen(const Window& w) {
    if (!w.isChild()) return w.rect;
    Window* p = find(w.parent);
    if (!p) p = findAny(w.parent);
    // A child whose parent cannot be found by either lookup is placed as if the parent's client
    // area began at the screen's corner.
    POINT o = p ? clientOriginOnScreen(*p) : POINT{0, 0};
    // The sums are made in long long so that they cannot overflow before they are narrowed.
    return {saturated((long long)w.rect.left + o.x), saturated((long long)w.rect.top + o.y),
            saturated((long long)w.rect.right + o.x), saturated((long long)w.rect.bottom + o.y)};
}

POINT clientOriginOnScreen(const Window& w) {
    RECT r = windowRectOnScreen(w);
    RECT in = nonClientInsets(w);
    return {saturated((long long)r.left + in.left), saturated((long long)r.top + in.top)};
}

// Climbs from child to parent and stops at the first window that is not a child. Owners are not
// followed. A child whose parent is not found is its own root, and an unknown handle gives null.
HWND rootOf(HWND hwnd) {
    Window* w = find(hwnd);
    while (w && w->isChild()) {
        Window* p = find(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

// Each window up the chain must have WS_VISIBLE, so a child marked visible in a hidden parent does
// not count as showing. A child whose parent is gone does not show either.
bool isVisibleOnScreen(const Window& w) {
    const Window* x = &w;
    while (x) {
        if (!(x->style & WS_VISIBLE)) return false;
        if (!x->isChild()) return true;
        x = find(x->parent);
    }
    return false;
}

// Marks a window and the visible children under the given part for repainting; nothing is painted
// here. A null part means the whole client area.
void invalidateTree(Window& w, const RECT* part, bool erase) {
    RECT client = clientRectOf(w);
    RECT add = client;
    if (part) {
        add.left = std::max(client.left, part->left);
        add.top = std::max(client.top, part->top);
        add.right = std::min(client.right, part->right);
        add.bottom = std::min(client.bottom, part->bottom);
    }
    // A part that misses the client area adds nothing to this window's own region. Clipping comes
    // first so that the stored rectangle stays within the client area.
    if (add.right > add.left && add.bottom > add.top) {
        // The region is one bounding rectangle, not a set: (0,0)-(10,10) joined with
        // (50,50)-(60,60) gives (0,0)-(60,60), and the gap between them is repainted too.
        if (w.invalid) {
            w.invalidRect.left = std::min(w.invalidRect.left, add.left);
            w.invalidRect.top = std::min(w.invalidRect.top, add.top);
            w.invalidRect.right = std::max(w.invalidRect.right, add.right);
            w.invalidRect.bottom = std::max(w.invalidRect.bottom, add.bottom);
        } else {
            w.invalidRect = add;
        }
        w.invalid = true;
        // A request to erase stays until the window is validated; a later call without it does not
        // take it back.
        w.erase = w.erase || erase;
    }
    // A parent that repaints covers its children in the picture, so they
    // repaint after it.
    for (HWND k : w.children) {
        Window* c = find(k);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        // The child's rectangle and the part are both in this window's client coordinates, so they
        // can be compared directly. Rectangles that merely share an edge do not overlap.
        RECT kr = c->rect;
        if (part && (kr.right <= part->left || kr.left >= part->right || kr.bottom <= part->top || kr.top >= part->bottom))
            continue;
        // A child that is touched at all is repainted whole and erased, with its own children,
        // whatever the caller asked for its parent.
        invalidateTree(*c, nullptr, true);
    }
}

namespace {

// The rectangle of a child is already in the parent's client coordinates and can be passed on as
// it is. It must be called while w.rect still holds the place to be uncovered. Top-level windows
// have no parent to repaint.
void invalidateInParent(const Window& w) {
    if (w.isChild()) {
        if (Window* p = find(w.parent)) invalidateTree(*p, &w.rect, true);
    }
}

}  // namespace

// Moves the activation in a fixed order: the old window hears that it loses it, the shared state
// changes, then the new window hears that it gains it. Null or an unknown handle leaves no window
// active.
void setActive(HWND hwnd) {
    InputState& in = input();
    // Nothing is sent when the window is active already, so a handler that activates its own
    // window again does not start a loop.
    if (hwnd == in.active) return;
    HWND old = in.active;
    if (old && find(old)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), (LPARAM)hwnd);
    }
    // Looked up again here, because the old window's handlers ran above and may have destroyed the
    // new one.
    in.active = find(hwnd) ? hwnd : nullptr;
    // When nothing is active, the foreground window stays the last one that was.
    if (in.active) in.foreground = in.active;
    if (in.active) {
        send(hwnd, WM_NCACTIVATE, TRUE, 0);
        send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd)), (LPARAM)old);
    } else if (in.focus) {
        HWND f = in.focus;
        // Cleared before WM_KILLFOCUS is sent, so a handler that asks for the focus window finds
        // none.
        in.focus = nullptr;
        if (find(f)) send(f, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT out) {
    Window* w = find(hwnd);
    if (!w || !out) return FALSE;
    *out = windowRectOnScreen(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT out) {
    Window* w = find(hwnd);
    if (!w || !out) return FALSE;
    *out = clientRectOf(*w);
    return TRUE;
}

// The client area's screen origin is added here and subtracted in ScreenToClient, so the two undo
// each other as long as no result is clamped.
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
    Window* w = find(hwnd);
    if (!w || !p) return FALSE;
    POINT o = clientOriginOnScreen(*w);
    p->x = saturated((long long)p->x + o.x);
    p->y = saturated((long long)p->y + o.y);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
    Window* w = find(hwnd);
    if (!w || !p) return FALSE;
    POINT o = clientOriginOnScreen(*w);
    p->x = saturated((long long)p->x - o.x);
    p->y = saturated((long long)p->y - o.y);
    return TRUE;
}

// Maps through the screen: the origin of one client area minus that of the other. From an area at
// (100,50) to one at (30,20) the shift is (70,30), and the point (5,5) becomes (75,35). Null and
// the desktop both stand for the screen.
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from && from != GetDesktopWindow()) {
        Window* w = find(from);
        // An unknown window returns 0 before any point has been changed.
        if (!w) return 0;
        a = clientOriginOnScreen(*w);
    }
    if (to && to != GetDesktopWindow()) {
        Window* w = find(to);
        if (!w) return 0;
        b = clientOriginOnScreen(*w);
    }
    const long long dx = (long long)a.x - b.x, dy = (long long)a.y - b.y;
    for (UINT i = 0; i < count && points; ++i) {
        points[i].x = saturated(points[i].x + dx);
        points[i].y = saturated(points[i].y + dy);
    }
    // The shift is packed into two 16-bit halves, x in the low one.
    return MAKELONG((WORD)(short)dx, (WORD)(short)dy);
}

// The reverse of clientRectOf: grows a wanted client rectangle by the insets that the styles call
// for.
BOOL WINAPI AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exStyle) {
    if (!r) return FALSE;
    // A Window that is never registered, used just to carry the styles into nonClientInsets. Its
    // menu is only tested for null, so any other value will do.
    Window probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.menu = menu ? (HMENU)1 : nullptr;
    RECT in = nonClientInsets(probe);
    r->left = saturated((long long)r->left - in.left);
    r->top = saturated((long long)r->top - in.top);
    r->right = saturated((long long)r->right + in.right);
    r->bottom = saturated((long long)r->bottom + in.bottom);
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, PVOID param, UINT) {
    // The work area is the whole screen, with nothing set aside for a task bar. Every other action
    // returns FALSE.
    if (action == SPI_GETWORKAREA && param) {
        *(RECT*)param = {0, 0, metric(SM_CXSCREEN), metric(SM_CYSCREEN)};
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI SystemParametersInfo(UINT action, UINT uiParam, PVOID param, UINT winIni) {
    return SystemParametersInfoA(action, uiParam, param, winIni);
}

// Works in steps that depend on their order: the window may change the request, the old place is
// recorded, the new place, z-order and visibility are applied, repainting is worked out from the
// difference, and WM_WINDOWPOSCHANGED reports the outcome. The window is looked up again after
// each message, since a handler may have destroyed it.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    WINDOWPOS wp{};
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = after;
    // Under SWP_NOMOVE and SWP_NOSIZE the caller's numbers are replaced by the present ones, so a
    // handler of WM_WINDOWPOSCHANGING sees the real place.
    wp.x = (flags & SWP_NOMOVE) ? w->rect.left : windowPosition(x);
    wp.y = (flags & SWP_NOMOVE) ? w->rect.top : windowPosition(y);
    wp.cx = (flags & SWP_NOSIZE) ? w->rect.right - w->rect.left : windowExtent(cx);
    wp.cy = (flags & SWP_NOSIZE) ? w->rect.bottom - w->rect.top : windowExtent(cy);
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The handler may rewrite wp. From here on the place, the z-order and the visibility
        // follow wp and not the parameters.
        send(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
        if (!(w = find(hwnd))) return FALSE;
    }
    // Measured after the handler has run, because it may have moved the window itself, and before
    // anything is changed below.
    RECT oldRect = w->rect;
    RECT oldClient = clientRectOf(*w);
    POINT oldOrigin = clientOriginOnScreen(*w);
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // What WM_WINDOWPOSCHANGING made of the place is held to the same range.
    const RECT newRect = windowPlace(wp.x, wp.y, wp.cx, wp.cy);
    // Written back so that WM_WINDOWPOSCHANGED reports the place the window really got.
    wp.x = newRect.left;
    wp.y = newRect.top;
    wp.cx = newRect.right - newRect.left;
    wp.cy = newRect.bottom - newRect.top;
    // Only a window that leaves its place uncovers its parent there. A frame
    // change, a show of a shown window or a z-order move leaves the parent's
    // pixels alone: a parent repainted there would cover a child that has
    // already painted itself (a grid whose scroll bars appear and that then
    // updates at once), and the child would not paint again.
    const bool leavesPlace = !EqualRect(&oldRect, &newRect);
    // Has to come before the new rectangle is stored, since invalidateInParent uses w->rect as the
    // place being uncovered.
    if (!(wp.flags & SWP_NOREDRAW) && wasVisible && leavesPlace) invalidateInParent(*w);
    w->rect = newRect;
    if (!(wp.flags & SWP_NOZORDER)) {
        std::vector<HWND>* siblings = nullptr;
        std::vector<HWND> tops;
        if (w->isChild()) {
            if (Window* p = find(w->parent)) siblings = &p->children;
        }
        if (siblings) {
            auto& s = *siblings;
            // The window is taken out before it is put back, so it stands in the list once and the
            // position searched for below is right. The front of the list is the top of the
            // z-order.
            s.erase(std::remove(s.begin(), s.end(), hwnd), s.end());
            if (wp.hwndInsertAfter == HWND_BOTTOM) s.push_back(hwnd);
            else if (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST ||
                     wp.hwndInsertAfter == HWND_NOTOPMOST)
                s.insert(s.begin(), hwnd);
            else {
                // With A, B, C, placing C after A leaves A, B and then gives A, C, B. A window
                // that is not among the siblings puts the moved one in front.
                auto it = std::find(s.begin(), s.end(), wp.hwndInsertAfter);
                s.insert(it == s.end() ? s.begin() : it + 1, hwnd);
            }
        } else {
            BringWindowToTop(hwnd);
        }
        if (wp.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        if (wp.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    }
    if (wp.flags & SWP_SHOWWINDOW) {
        w->style |= WS_VISIBLE;
        w->everShown = true;
    }
    // Handled after SWP_SHOWWINDOW, so hiding wins when both flags are set.
    if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    const bool nowVisible = (w->style & WS_VISIBLE) != 0;
    // Told only of top-level dialogs, and only when the visibility really changes, not on each
    // call that asks to show a shown one.
    if (!w->isChild() && w->dialog && nowVisible != wasVisible) vaelmor::ui::detail::dialogShown(hwnd, nowVisible);
    RECT newClient = clientRectOf(*w);
    POINT newOrigin = clientOriginOnScreen(*w);
    // Client areas are compared, not window rectangles, so a scroll bar or frame that appears
    // counts as a resize even though the window stays the same size.
    bool resized = newClient.right != oldClient.right || newClient.bottom != oldClient.bottom;
    bool moved = newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y;
    if (!resized) wp.flags |= kNoClientSize;
    if (!moved) wp.flags |= kNoClientMove;
    // A child moved in the z-order repaints too: it shows over the siblings
    // it overlaps, now that its parent is not repainted under it.
    if (!(wp.flags & SWP_NOREDRAW) && (w->style & WS_VISIBLE) &&
        (resized || moved || !wasVisible || (wp.flags & SWP_FRAMECHANGED) || oldRect.left != w->rect.left ||
         oldRect.top != w->rect.top || (w->isChild() && !(wp.flags & SWP_NOZORDER))))
        invalidateTree(*w, nullptr, true);
    // Hiding uncovers the parent as moving away does, though the rectangle may not have changed.
    if (wasVisible && !(w->style & WS_VISIBLE)) invalidateInParent(*w);
    send(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
    // The change was made before the window went away, so this still counts as success.
    if (!(w = find(hwnd))) return TRUE;
    // Goes by the caller's flags, not by those in wp. Children, hidden windows and disabled
    // windows are not activated.
    if (!w->isChild() && !(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
        setActive(hwnd);
    return TRUE;
}

// The null insert-after handle has no effect, because SWP_NOZORDER keeps the window in its place
// in the z-order.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : (UINT)SWP_NOREDRAW));
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // A child goes through SetWindowPos, which reorders the parent's list. A top-level window must
    // not take that way, because SetWindowPos calls back into this function for it.
    if (w->isChild()) return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    raiseTopLevel(hwnd);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    // These commands show or minimize without taking the activation, and a child is never
    // activated here.
    bool activate = !w->isChild() && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_HIDE &&
                    cmd != SW_MINIMIZE && cmd != SW_SHOWMINNOACTIVE;
    // Activation is kept out of the SetWindowPos calls and done once at the end, when the new
    // state is complete.
    UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
    if (cmd == SW_HIDE) {
        if (!wasVisible) return FALSE;
        send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        // The window was visible and is now gone, so the answer is still that it had been shown.
        if (!find(hwnd)) return TRUE;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
        InputState& in = input();
        // The focus must not stay in a hidden window: it goes to the parent of a child, or nowhere
        // for a top-level window.
        if ((w = find(hwnd)) != nullptr && (in.focus == hwnd || IsChild(hwnd, in.focus)))
            SetFocus(w->isChild() ? w->parent : nullptr);
        if (in.active == hwnd) {
            // The activation passes to the owner if it is visible and enabled, otherwise to the
            // first other top-level window that is. With none left, setActive receives null and
            // drops the focus as well.
            HWND next = nullptr;
            if (w && w->owner && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
            if (!next)
                for (HWND top : topLevelWindows())
                    if (top != hwnd && IsWindowVisible(top) && IsWindowEnabled(top)) {
                        next = top;
                        break;
                    }
            setActive(next);
        }
        return TRUE;
    }
    if (!wasVisible) {
        send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        // The handler of WM_SHOWWINDOW may have destroyed the window, and it had not been visible,
        // hence FALSE.
        if (!(w = find(hwnd))) return FALSE;
    }
    RECT r = w->rect;
    // Stays -1 when the command does not change between normal, minimized and maximized, and then
    // no WM_SIZE is sent from here.
    int state = -1;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE || cmd == SW_FORCEMINIMIZE) {
        // Minimizing leaves the rectangle alone. The style bit is what makes clientRectOf report
        // an empty client area.
        if (!(w->style & WS_MINIMIZE)) {
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
            state = SIZE_MINIMIZED;
        }
    } else if (cmd == SW_MAXIMIZE) {
        // The normal rectangle is saved only on the way into the maximized state. Saving it again
        // while maximized would replace it with the screen's rectangle, and restoring would lead
        // nowhere.
        if (!(w->style & WS_MAXIMIZE)) {
            SetPropA(hwnd, "vaelmor.normal.l", (HANDLE)(intptr_t)r.left);
            SetPropA(hwnd, "vaelmor.normal.t", (HANDLE)(intptr_t)r.top);
            SetPropA(hwnd, "vaelmor.normal.r", (HANDLE)(intptr_t)r.right);
            SetPropA(hwnd, "vaelmor.normal.b", (HANDLE)(intptr_t)r.bottom);
            w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
            r = {0, 0, metric(SM_CXSCREEN), metric(SM_CYSCREEN)};
            state = SIZE_MAXIMIZED;
        }
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        if (w->style & WS_MAXIMIZE) {
            // The coordinates were stored as pointer-sized integers cast to handles, and the same
            // casts in reverse bring them back, negative ones included.
            r = {(LONG)(intptr_t)GetPropA(hwnd, "vaelmor.normal.l"), (LONG)(intptr_t)GetPropA(hwnd, "vaelmor.normal.t"),
                 (LONG)(intptr_t)GetPropA(hwnd, "vaelmor.normal.r"), (LONG)(intptr_t)GetPropA(hwnd, "vaelmor.normal.b")};
            state = SIZE_RESTORED;
        } else if (w->style & WS_MINIMIZE) {
            state = SIZE_RESTORED;
        }
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    }
    if (state >= 0) {
        // A change of state is a change of size, even when the rectangle stays.
        w->rect = r;
        // Rectangle and styles are already set, so SetWindowPos finds no move or resize;
        // SWP_FRAMECHANGED is what makes it repaint the window.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        if (!(w = find(hwnd))) return wasVisible;
        RECT c = clientRectOf(*w);
        // Sent here because SetWindowPos measured the client area after the change and marked it
        // as not resized. The wParam tells the window which state it entered.
        send(hwnd, WM_SIZE, (WPARAM)state, MAKELPARAM(c.right, c.bottom));
    } else {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    // Comes last, so the window is activated in its final state. It may have been destroyed on the
    // way, and a disabled window is not activated.
    if (activate && find(hwnd) && IsWindowEnabled(hwnd)) {
        BringWindowToTop(hwnd);
        setActive(hwnd);
    }
    return wasVisible;
}

BOOL WINAPI ShowOwnedPopups(HWND owner, BOOL show) {
    for (HWND top : topLevelWindows()) {
        Window* w = find(top);
        // SW_SHOWNA shows the popups without taking the activation from the owner.
        if (w && w->owner == owner) ShowWindow(top, show ? SW_SHOWNA : SW_HIDE);
    }
    return TRUE;
}

// Also asks the parents, unlike a look at the window's own WS_VISIBLE bit.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = find(hwnd);
    return w && isVisibleOnScreen(*w);
}

// Looks at the window's own bit only; a disabled parent does not make its children count as
// disabled.
BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = find(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = find(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Returns the earlier state, nonzero if the window had been disabled. Messages are sent only when
// the state changes.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so it can end what it is in the middle of, such
        // as a drag, before input stops.
        send(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = find(hwnd))) return wasDisabled;
        w->style |= WS_DISABLED;
        InputState& in = input();
        // A disabled window must not keep the keyboard or the mouse. The focus is dropped also
        // when a child of the window holds it.
        if (in.focus == hwnd || IsChild(hwnd, in.focus)) SetFocus(nullptr);
        if (in.capture == hwnd) ReleaseCapture();
        send(hwnd, WM_ENABLE, FALSE, 0);
    }
    // True only when the state changed: a window disabled before and disabled again compares 1
    // with 1 and is not repainted.
    if ((w = find(hwnd)) != nullptr && wasDisabled != !enable) invalidateTree(*w, nullptr, true);
    return wasDisabled;
}

// Nothing flashes; the result just tells whether the window is active.
BOOL WINAPI FlashWindow(HWND hwnd, BOOL) { return IsWindow(hwnd) && input().active == hwnd; }

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
    Window* w = find(hwnd);
    if (!w || !p) return FALSE;
    p->length = sizeof *p;
    p->flags = 0;
    // The first match counts: a hidden window reports SW_HIDE even if it is minimized as well, and
    // minimized comes before maximized.
    p->showCmd = !(w->style & WS_VISIBLE) ? SW_HIDE
                 : (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                 : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
    p->ptMinPosition = {-1, -1};
    p->ptMaxPosition = {-1, -1};
    p->rcNormalPosition = w->rect;
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
    if (!find(hwnd) || !p) return FALSE;
    const RECT& r = p->rcNormalPosition;
    // The place is set before the show command, since a command that maximizes the window saves
    // the rectangle it finds as the one to restore.
    SetWindowPos(hwnd, nullptr, r.left, r.top, saturated((long long)r.right - r.left),
                 saturated((long long)r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, (int)p->showCmd);
    return TRUE;
}

// Takes a point in the parent's client coordinates and looks at direct children only, topmost
// first. Outside the client area the result is null; inside it but over no child, it is the parent
// itself. Right and bottom edges lie outside.
HWND WINAPI ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
    Window* p = find(parent);
    if (!p) return nullptr;
    RECT c = clientRectOf(*p);
    if (pt.x < c.left || pt.y < c.top || pt.x >= c.right || pt.y >= c.bottom) return nullptr;
    for (HWND k : p->children) {
        Window* w = find(k);
        if (!w) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
        if (pt.x >= w->rect.left && pt.x < w->rect.right && pt.y >= w->rect.top && pt.y < w->rect.bottom) return k;
    }
    return parent;
}

// CWP_ALL skips nothing, so hidden and disabled children are found too.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

// The deepest visible window under a screen point. A window whose hit test
// is transparent (a group box, a static without SS_NOTIFY) lets the point
// through to what lies below it.
HWND WINAPI WindowFromPoint(POINT pt) {
    for (HWND top : topLevelWindows()) {
        Window* w = find(top);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        RECT r = w->rect;
        if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
        HWND found = top;
        // Goes down one level each round: the first visible child under the point that is not
        // transparent becomes the window to search next. When no child takes the point, the window
        // reached so far is the answer.
        for (;;) {
            Window* cur = find(found);
            POINT local = pt;
            ScreenToClient(found, &local);
            HWND hit = nullptr;
            for (HWND k : cur->children) {
                Window* c = find(k);
                if (!c || !(c->style & WS_VISIBLE)) continue;
                if (local.x < c->rect.left || local.x >= c->rect.right || local.y < c->rect.top ||
                    local.y >= c->rect.bottom)
                    continue;
                // The hit test takes screen coordinates, so the original point is sent and not the
                // local one used for the rectangles.
                if (send(k, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTTRANSPARENT) continue;
                hit = k;
                break;
            }
            if (!hit) return found;
            found = hit;
        }
    }
    return nullptr;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* part, BOOL erase) {
    // Without a window all top-level windows are invalidated whole, and the part is ignored.
    if (!hwnd) {
        for (HWND top : topLevelWindows())
            if (Window* w = find(top)) invalidateTree(*w, nullptr, erase);
        return TRUE;
    }
    Window* w = find(hwnd);
    if (!w) return FALSE;
    invalidateTree(*w, part, erase);
    return TRUE;
}

// The region is not looked at; the whole client area is invalidated.
BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN, BOOL erase) { return InvalidateRect(hwnd, nullptr, erase); }

// Validates the entire window whatever rectangle is given. Children keep their own regions.
BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    w->invalid = false;
    w->erase = false;
    return TRUE;
}

// Reports the bounding rectangle without validating it. The rectangle may be left out to learn
// just whether a repaint is due.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT r, BOOL) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (r) *r = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    return w->invalid;
}

// Sends WM_PAINT at once instead of leaving it to the message pump. It covers this window alone,
// not its children.
BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    if (w->invalid && isVisibleOnScreen(*w)) send(hwnd, WM_PAINT, 0, 0);
    // WM_PAINT may have destroyed the window, so it is looked up again before its state is
    // touched.
    if ((w = find(hwnd)) != nullptr) {
        // A procedure that does not paint leaves nothing for the next pump.
        w->invalid = false;
        w->erase = false;
    }
    return TRUE;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* part, HRGN, UINT flags) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // The flags are taken in the order invalidate, validate, update, so one call can mark an area
    // and have it painted before it returns.
    if (flags & RDW_INVALIDATE) invalidateTree(*w, part, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) {
        w->invalid = false;
        w->erase = false;
    }
    if (flags & RDW_UPDATENOW) {
        // A std::function because it calls itself for the children. Each window is painted before
        // its children, and the list of children is copied, since painting may change it.
        std::function<void(HWND)> paint = [&](HWND h) {
            UpdateWindow(h);
            if (flags & RDW_ALLCHILDREN)
                if (Window* x = find(h))
                    for (HWND k : std::vector<HWND>(x->children)) paint(k);
        };
        paint(hwnd);
    }
    return TRUE;
}

// Drawing is never held back; the call only reports success.
BOOL WINAPI LockWindowUpdate(HWND) { return TRUE; }

// No pixels are moved: the children are shifted and the whole client area is repainted at its new
// position. The two rectangles are ignored.
BOOL WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT*, const RECT*) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    for (HWND k : w->children) {
        Window* c = find(k);
        if (!c) continue;
        // The children's rectangles are set directly, without the messages SetWindowPos would send
        // them. The sums are made in long long so that a large shift cannot overflow.
        c->rect = windowPlace((long long)c->rect.left + dx, (long long)c->rect.top + dy, c->rect.right - c->rect.left,
                              c->rect.bottom - c->rect.top);
    }
    invalidateTree(*w, nullptr, true);
    return TRUE;
}

}  // extern "C"

namespace vaelmor::user {

// The window, and the windows it owns above it.
void raiseTopLevel(HWND hwnd) {
    auto tops = topLevelWindows();
    // Starts with the window itself, followed by the windows it owns directly, in the order they
    // have now.
    std::vector<HWND> order;
    order.push_back(hwnd);
    // Windows owned by it stay above it.
    for (HWND t : tops) {
        Window* o = find(t);
        if (t != hwnd && o && o->owner == hwnd) order.push_back(t);
    }
    reorderTopLevel(order);
}

}  // namespace vaelmor::user

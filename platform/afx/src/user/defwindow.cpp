// DefWindowProc: what a window does with a message its procedure leaves to
// the system. Closing destroys, painting validates, a size change through
// SetWindowPos becomes WM_MOVE and WM_SIZE, a resizable window keeps its
// minimum tracking size, F1 asks for help, and a child passes context-menu,
// help and mouse-wheel requests up to its parent.
#include <algorithm>
#include <cstring>

#include "user_internal.h"
#include "paint.h"

namespace vaelmor::user {

namespace {

// Supplies the fallback answer for window messages, working on the Window record that find returns
// for the handle; an unknown handle gets 0. One default often leads to another message: a system
// command becomes WM_CLOSE or a ShowWindow call, and a right-button release becomes
// WM_CONTEXTMENU. These go back through send, so the window's own procedure sees them before the
// default does. A handler run this way may destroy the window, so the record must be looked up
// again before it is used after a send.
constexpr UINT kNoClientSize = 0x0800;
// Both bits are read from the WINDOWPOS flags in WM_WINDOWPOSCHANGED: this one suppresses WM_MOVE,
// the one above suppresses WM_SIZE.
constexpr UINT kNoClientMove = 0x1000;

// Tests from the inside out: outside the window, client area, caption, then border. Right and
// bottom edges are exclusive, so a window spanning x 0 to 100 is not hit at x = 100.
LRESULT hitTest(Window& w, POINT screen) {
    RECT wr = windowRectOnScreen(w);
    if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom) return HTNOWHERE;
    POINT o = clientOriginOnScreen(w);
    RECT c = clientRectOf(w);
    if (screen.x >= o.x && screen.x < o.x + c.right && screen.y >= o.y && screen.y < o.y + c.bottom) return HTCLIENT;
    RECT in = nonClientInsets(w);
    // The left inset serves as the thickness of the top border. With insets of 4 on the left and
    // 23 on top, rows 4 to 22 are caption, across the full window width, so at that height the
    // caption wins over the side borders.
    if ((w.style & WS_CAPTION) == WS_CAPTION && screen.y < wr.top + in.top && screen.y >= wr.top + (in.left)) return HTCAPTION;
    // Bottom corners are tested before the plain edges, which would otherwise claim them. What
    // matches no other edge is reported as the top.
    if (w.style & WS_THICKFRAME) {
        bool left = screen.x < wr.left + in.left, right = screen.x >= wr.right - in.right;
        bool bottom = screen.y >= wr.bottom - in.bottom;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom) return HTBOTTOM;
        if (right) return HTRIGHT;
        if (left) return HTLEFT;
        return HTTOP;
    }
    return HTBORDER;
}

// The tracking sizes a window allows: WM_GETMINMAXINFO over the system's.
MINMAXINFO minMaxInfo(HWND hwnd) {
    // The defaults are filled in before the message is sent, so a handler that changes one field
    // leaves usable values in the rest. With a 1024 pixel screen and a 4 pixel frame, the largest
    // tracking width is 1032.
    MINMAXINFO mmi{};
    int sx = metric(SM_CXSCREEN), sy = metric(SM_CYSCREEN);
    mmi.ptMaxSize = {sx, sy};
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {metric(SM_CXMIN), metric(SM_CYMIN)};
    mmi.ptMaxTrackSize = {sx + 2 * metric(SM_CXFRAME), sy + 2 * metric(SM_CYFRAME)};
    send(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    return mmi;
}

}  // namespace

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = (CREATESTRUCTA*)lParam;
        // The name may be a resource ordinal packed into the pointer, which must not be read as a
        // string.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? (LPCSTR)lParam : "";
        if (!w->isChild()) invalidateTree(*w, nullptr, false);
        return TRUE;
    case WM_GETTEXT: return copyText(w->text, (LPSTR)lParam, (int)wParam);
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: return vaelmor::afx::paint::defaultPaint(hwnd);
    case WM_NCPAINT: vaelmor::afx::paint::paintNonClient(hwnd); return 0;
    case WM_ERASEBKGND: return vaelmor::afx::paint::eraseBackground(hwnd, (HDC)wParam);
    case WM_PRINTCLIENT: return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = (WINDOWPOS*)lParam;
        // Applies to windows with a sizing frame and to those that are neither popup nor child;
        // other windows keep the size they asked for.
        if (wp && !(wp->flags & SWP_NOSIZE) && ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) {
            MINMAXINFO mmi = minMaxInfo(hwnd);
            // std::clamp needs a lower bound no greater than the upper one, and a handler may
            // break that. With a minimum of 112 and a maximum of 50, the upper bound is raised to
            // 112 and the width becomes 112.
            wp->cx = std::clamp(wp->cx, (int)mmi.ptMinTrackSize.x, std::max((int)mmi.ptMinTrackSize.x, (int)mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp(wp->cy, (int)mmi.ptMinTrackSize.y, std::max((int)mmi.ptMinTrackSize.y, (int)mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = (WINDOWPOS*)lParam;
        if (!wp) return 0;
        if (!(wp->flags & kNoClientMove)) {
            POINT o = w->isChild() ? POINT{w->rect.left + nonClientInsets(*w).left, w->rect.top + nonClientInsets(*w).top}
                                   : clientOriginOnScreen(*w);
            send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
        }
        // The WM_MOVE handler may have destroyed the window, so the record is fetched again before
        // the client size is read.
        if (!(wp->flags & kNoClientSize) && (w = find(hwnd)) != nullptr) {
            RECT c = clientRectOf(*w);
            WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            send(hwnd, WM_SIZE, type, MAKELPARAM(c.right, c.bottom));
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code: 0xF063 is masked to
        // 0xF060, which is SC_CLOSE.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: send(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        default: return 0;
        }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->isChild()) {
            // A nonzero answer from the parent is final; zero leaves the choice to the child,
            // which then activates.
            LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        // The parent gets the first say, and TRUE from it keeps the class cursor from being set
        // over its choice.
        if (w->isChild() && send(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) SetCursor(w->cls->cursor);
        return FALSE;
    // The casts to short keep the sign of screen coordinates: 0xFFF6 is -10, not 65526.
    case WM_NCHITTEST: return hitTest(*w, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        if (w->isChild()) return send(w->parent, msg, wParam, lParam);
        return 0;
    case WM_HELP:
        if (w->isChild()) return send(w->parent, WM_HELP, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1) {
            // The structure lives on this stack frame, so WM_HELP has to be sent, not posted;
            // parents that receive it in turn get the same pointer.
            HELPINFO hi{};
            hi.cbSize = sizeof hi;
            hi.iContextType = HELPINFO_WINDOW;
            hi.iCtrlId = (int)w->id;
            hi.hItemHandle = hwnd;
            hi.MousePos = queue().cursor;
            send(hwnd, WM_HELP, 0, (LPARAM)&hi);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the root window even when a child has the focus. Being posted, the command
        // runs after this key message has returned.
        if (wParam == VK_F4) PostMessageA(rootOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_RBUTTONUP: {
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        // The button message carries client coordinates while WM_CONTEXTMENU carries screen
        // coordinates.
        ClientToScreen(hwnd, &p);
        send(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return vaelmor::afx::paint::controlColor(msg, (HDC)wParam);
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        // Turning redraw back on invalidates the window's tree, so changes made meanwhile get
        // painted.
        if (w->redraw) invalidateTree(*w, nullptr, true);
        return 0;
    // A missing small icon falls back to the big one, but not the other way round.
    case WM_GETICON: return (LRESULT)(wParam == ICON_SMALL ? (w->iconSmall ? w->iconSmall : w->iconBig) : w->iconBig);
    case WM_SETICON: {
        HICON old = wParam == ICON_SMALL ? w->iconSmall : w->iconBig;
        (wParam == ICON_SMALL ? w->iconSmall : w->iconBig) = (HICON)lParam;
        return (LRESULT)old;
    }
    case WM_NCACTIVATE: return TRUE;
    case WM_CANCELMODE:
        if (input().capture == hwnd) ReleaseCapture();
        return 0;
    case WM_NOTIFYFORMAT: return 1;  // NFR_ANSI
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    case WM_QUERYDRAGICON: return (LRESULT)w->cls->icon;
    default: return 0;
    }
}

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // extern "C"

// Scroll bars: the standard bars of a window (SB_HORZ, SB_VERT) and the
// scroll-bar control (SB_CTL), with Windows' clamping of the position to
// the range less the page, and the control's messages (SBM_*) and
// notifications (WM_HSCROLL, WM_VSCROLL to the parent).
#include <algorithm>

#include "../user/paint.h"
#include "../user/user_internal.h"
#include "wingdi.h"

namespace vaelmor::user {

namespace {

// State that the window procedure below hangs on a scroll-bar control's window. The standard bars
// have no such object, because their ScrollBarState sits in the Window itself as hbar and vbar.
struct ScrollBarControl : ControlState {
    ScrollBarState bar;
};

// Turns a window and a bar number into the state behind them, so that the scroll functions below
// treat all three kinds alike. An unknown window or bar number gives null. The pointer leads into
// the window's own data, so it must not be kept beyond the life of the window.
ScrollBarState* barOf(HWND hwnd, int nBar) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    if (nBar == SB_HORZ) return &w->hbar;
    if (nBar == SB_VERT) return &w->vbar;
    if (nBar == SB_CTL) {
        // The checked cast gives null when the window has no control state or one of another
        // control, so SB_CTL on a wrong window fails in the callers.
        auto* c = dynamic_cast<ScrollBarControl*>(w->control.get());
        return c ? &c->bar : nullptr;
    }
    return nullptr;
}

// The highest position is the one where the last page just fits. With min 0, max 99 and page 10
// that is 99 - 9 = 90, while a page of 0 or 1 allows 99.
int clampPos(const ScrollBarState& b, int pos) {
    int max = b.max - std::max((int)b.page - 1, 0);
    // SetScrollRange and SBM_SETRANGE leave the page as it is, so it can be larger than the range
    // here. std::clamp needs a lower bound that is not above the upper one, so the position then
    // falls back to min.
    if (max < b.min) max = b.min;
    return std::clamp(pos, b.min, max);
}

void paintBar(HWND hwnd, HDC dc, const RECT& r, const ScrollBarState& b, bool vertical) {
    HBRUSH track = GetSysColorBrush(COLOR_SCROLLBAR);
    FillRect(dc, &r, track);
    // The arrow buttons are squares whose side is the thickness of the bar.
    int thick = vertical ? r.right - r.left : r.bottom - r.top;
    RECT a = r, z = r;
    if (vertical) {
        a.bottom = a.top + thick;
        z.top = z.bottom - thick;
    } else {
        a.right = a.left + thick;
        z.left = z.right - thick;
    }
    // The arrows are greyed when either the bar's own flag or the whole window is disabled.
    UINT inactive = b.enabled && IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE;
    DrawFrameControl(dc, &a, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    DrawFrameControl(dc, &z, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    int length = (vertical ? r.bottom - r.top : r.right - r.left) - 2 * thick;
    int range = b.max - b.min + 1;
    // There is no thumb when the track is too short or the page covers the whole range. Leaving
    // here also keeps a range of zero out of the division below.
    if (length <= 8 || range <= 0 || (int)b.page >= range) return;
    // The thumb is to the track as the page is to the range: a track of 200, a range of 100 and a
    // page of 10 give 20 pixels. It does not shrink below 8, and without a page it is as long as
    // an arrow. The product is taken in 64 bits as it could overflow an int.
    int thumb = b.page ? std::max(8, (int)((long long)length * b.page / range)) : thick;
    // Counts the steps from min to the highest position clampPos allows, so that the thumb touches
    // the far arrow there. With range 100, page 10, track 200 and thumb 20, span is 90: position
    // 45 puts the thumb at 90 and position 90 at 180.
    int span = std::max(range - std::max((int)b.page, 1), 1);
    int at = (int)((long long)(length - thumb) * (b.pos - b.min) / span);
    RECT t = r;
    if (vertical) {
        t.top = r.top + thick + at;
        t.bottom = t.top + thumb;
    } else {
        t.left = r.left + thick + at;
        t.right = t.left + thumb;
    }
    FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
}

}  // namespace

// The standard scroll bars in the frame of a window, for the non-client painting.
void paintWindowScrollBars(HWND hwnd, HDC windowDC) {
    Window* w = find(hwnd);
    if (!w) return;
    RECT in = nonClientInsets(*w);
    RECT wr = windowRectOnScreen(*w);
    // A window DC has its origin at the window's own corner, so only the size is taken from the
    // screen rectangle.
    int cx = wr.right - wr.left, cy = wr.bottom - wr.top;
    int sb = metric(SM_CXVSCROLL);
    if (w->style & WS_VSCROLL) {
        // The bar lies in the right inset directly beside the client area and ends above the
        // bottom inset. The horizontal bar likewise ends before the right inset, so the corner
        // between two bars belongs to neither.
        RECT r{cx - in.right, in.top, cx - in.right + sb, cy - in.bottom};
        paintBar(hwnd, windowDC, r, w->vbar, true);
    }
    if (w->style & WS_HSCROLL) {
        RECT r{in.left, cy - in.bottom, cx - in.right, cy - in.bottom + sb};
        paintBar(hwnd, windowDC, r, w->hbar, false);
    }
}

LRESULT CALLBACK ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    // The first message to arrive creates the state, so later SB_CTL calls find it through barOf.
    // The unchecked cast below holds only while no other kind of state is put on this window.
    if (!w->control) w->control = std::make_unique<ScrollBarControl>();
    auto* c = static_cast<ScrollBarControl*>(w->control.get());
    bool vertical = (w->style & SBS_VERT) != 0;
    switch (msg) {
    case SBM_SETPOS: {
        int old = c->bar.pos;
        c->bar.pos = clampPos(c->bar, (int)wParam);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case SBM_GETPOS: return c->bar.pos;
    case SBM_SETRANGE:
        c->bar.min = (int)wParam;
        c->bar.max = (int)lParam;
        // The new range may exclude the old position, so it is clamped again, and the caller gets
        // the result.
        c->bar.pos = clampPos(c->bar, c->bar.pos);
        return c->bar.pos;
    case SBM_GETRANGE:
        if (wParam) *(LPINT)wParam = c->bar.min;
        if (lParam) *(LPINT)lParam = c->bar.max;
        return 0;
    case SBM_SETSCROLLINFO: return SetScrollInfo(hwnd, SB_CTL, (LPCSCROLLINFO)lParam, (BOOL)wParam);
    case SBM_GETSCROLLINFO: return GetScrollInfo(hwnd, SB_CTL, (LPSCROLLINFO)lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        // The value 0xFFFF marks a key that does not scroll. The other keys only send a request:
        // the position changes when the parent sets it.
        UINT code = 0xFFFF;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        if (code != 0xFFFF && w->isChild()) {
            send(w->parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), (LPARAM)hwnd);
            send(w->parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)hwnd);
        }
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // A click on an arrow or the track asks the parent to scroll, as the
        // parent moves the position itself.
        RECT r;
        GetClientRect(hwnd, &r);
        int p = vertical ? (short)HIWORD(lParam) : (short)LOWORD(lParam);
        int len = vertical ? r.bottom : r.right;
        int thick = vertical ? r.right : r.bottom;
        // On a bar 200 long and 16 thick, 0 to 15 is a line up, 16 to 99 a page up, 100 to 183 a
        // page down, and 184 onwards a line down.
        UINT code = p < thick ? SB_LINEUP : p >= len - thick ? SB_LINEDOWN : (p < len / 2 ? SB_PAGEUP : SB_PAGEDOWN);
        if (w->isChild()) {
            send(w->parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), (LPARAM)hwnd);
            // The parent may destroy the control while it handles the first message, so the window
            // is looked up again before its parent is read.
            if (IsWindow(hwnd) && (w = find(hwnd)) != nullptr)
                send(w->parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), (LPARAM)hwnd);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc) {
            RECT r;
            GetClientRect(hwnd, &r);
            paintBar(hwnd, dc, r, c->bar, vertical);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

// Applies the fields named in fMask in a fixed order: range, page, position. The page is cut to
// the range and the position depends on both, so another order would measure against old limits.
// It returns the position after clamping, and also 0 when there is no such bar.
int WINAPI SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO si, BOOL redraw) {
    ScrollBarState* b = barOf(hwnd, nBar);
    if (!b || !si) return 0;
    if (si->fMask & SIF_RANGE) {
        b->min = si->nMin;
        b->max = si->nMax;
    }
    // With a range of 0 to 99, a page of 500 is stored as 100. A range whose max is below its min
    // leaves a page of 0.
    if (si->fMask & SIF_PAGE) b->page = std::min(si->nPage, (UINT)std::max(b->max - b->min + 1, 0));
    if (si->fMask & SIF_POS) b->pos = si->nPos;
    // Runs even without SIF_POS, because a narrower range or a larger page can push the old
    // position out of bounds.
    b->pos = clampPos(*b, b->pos);
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return b->pos;
}

// Writes only the fields asked for in fMask and leaves the rest of the caller's structure alone.
BOOL WINAPI GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO si) {
    ScrollBarState* b = barOf(hwnd, nBar);
    if (!b || !si) return FALSE;
    if (si->fMask & SIF_RANGE) {
        si->nMin = b->min;
        si->nMax = b->max;
    }
    if (si->fMask & SIF_PAGE) si->nPage = b->page;
    if (si->fMask & SIF_POS) si->nPos = b->pos;
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = b->trackPos;
    return TRUE;
}

// Returns the position from before the call, where SetScrollInfo returns the new one.
int WINAPI SetScrollPos(HWND hwnd, int nBar, int pos, BOOL redraw) {
    ScrollBarState* b = barOf(hwnd, nBar);
    if (!b) return 0;
    int old = b->pos;
    b->pos = clampPos(*b, pos);
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int nBar) {
    ScrollBarState* b = barOf(hwnd, nBar);
    // A missing bar gives 0, which a caller cannot tell from a real position of 0.
    return b ? b->pos : 0;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int nBar, int minPos, int maxPos, BOOL redraw) {
    ScrollBarState* b = barOf(hwnd, nBar);
    if (!b) return FALSE;
    b->min = minPos;
    b->max = maxPos;
    b->pos = clampPos(*b, b->pos);
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int nBar, LPINT minPos, LPINT maxPos) {
    ScrollBarState* b = barOf(hwnd, nBar);
    if (!b) return FALSE;
    // Either pointer may be null when the caller wants just one end of the range.
    if (minPos) *minPos = b->min;
    if (maxPos) *maxPos = b->max;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = find(hwnd);
    if (!w) return FALSE;
    // A scroll-bar control is a window of its own, so it is shown or hidden as a whole, without
    // being activated.
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE), TRUE;
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    DWORD old = w->style;
    if (show) w->style |= bits;
    else w->style &= ~bits;
    // Without a change of style there is no new layout and no WM_SIZE. This ends the recursion
    // when a parent calls ShowScrollBar with the same wish from its WM_SIZE handler.
    if (old != w->style) {
        // The client area changes size, as when a frame is added.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RECT c = clientRectOf(*w);
        send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    return TRUE;
}

BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    // The state holds one flag for the whole bar, so disabling a single arrow leaves the bar
    // enabled.
    bool enable = arrows != ESB_DISABLE_BOTH;
    if (bar == SB_CTL) return EnableWindow(hwnd, enable), TRUE;
    if (ScrollBarState* b = barOf(hwnd, bar == SB_VERT ? SB_VERT : SB_HORZ)) b->enabled = enable;
    return TRUE;
}

}  // extern "C"

// The trackbar (slider) and the progress bar: a position in a range. A
// person's drag of the slider's thumb sends TB_THUMBTRACK, TB_THUMBPOSITION
// and TB_ENDTRACK to the parent as WM_HSCROLL (WM_VSCROLL for TBS_VERT).
#include <algorithm>

#include "control_paint.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

// Runs the slider and the progress bar as two window procedures, with a state record per window
// that is created on first use. Messages change the record and keep the position within the range;
// painting derives its geometry from the record and the client area. Keys on the slider, and
// slideTo for the user interface driver, store the new position first and then tell the parent
// through scroll, while TBM_SETPOS tells it nothing. A file-scope object registers the drivers
// under the two class names.
struct TrackbarState : ControlState {
    int minVal = 0, maxVal = 100, pos = 0;
    int page = 20, line = 1;
    int selStart = 0, selEnd = 0;
    int ticFreq = 1;
    std::vector<int> tics;
    HWND buddies[2] = {nullptr, nullptr};
};

// CLR_DEFAULT stands for a system colour that is looked up at each paint, so a change of system
// colours shows at the next one.
struct ProgressState : ControlState {
    int low = 0, high = 100, pos = 0, step = 10;
    COLORREF bar = CLR_DEFAULT, bk = CLR_DEFAULT;
};

// The cast is unchecked and a window has one control slot, so a window must be used with the same
// T throughout.
template <class T>
T& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<T>();
    return *static_cast<T*>(w.control.get());
}

void scroll(HWND hwnd, UINT code, int pos) {
    Window* w = find(hwnd);
    if (!w || !w->isChild()) return;
    // The position travels in 16 bits: 70000 arrives as 4464. A parent with a larger range has to
    // ask with TBM_GETPOS, which returns the whole int.
    send(w->parent, (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, (WORD)pos), (LPARAM)hwnd);
}

// The channel is 4 pixels thick, centred, and ends 8 pixels short of both sides: a client area of
// 200 by 30 gives {8, 13, 192, 17}. The thumb and the ticks are placed along it.
RECT channelRect(const Window& w) {
    RECT c = clientRectOf(w);
    if (w.style & TBS_VERT) return {c.right / 2 - 2, 8, c.right / 2 + 2, c.bottom - 8};
    return {8, c.bottom / 2 - 2, c.right - 8, c.bottom / 2 + 2};
}

RECT thumbRect(const Window& w, const TrackbarState& s) {
    RECT ch = channelRect(w);
    // At least 1, so that an empty range does not divide by zero.
    int range = std::max(s.maxVal - s.minVal, 1);
    if (w.style & TBS_VERT) {
        int y = ch.top + (int)((long long)(ch.bottom - ch.top) * (s.pos - s.minVal) / range);
        return {ch.left - 8, y - 5, ch.right + 8, y + 5};
    }
    // The product is taken in 64 bits because width times position can exceed an int. In a channel
    // from 8 to 192, position 25 of 0 to 100 gives 8 + 46 = 54, and the thumb spans 49 to 59.
    int x = ch.left + (int)((long long)(ch.right - ch.left) * (s.pos - s.minVal) / range);
    return {x - 5, ch.top - 8, x + 5, ch.bottom + 8};
}

void paintTrackbar(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    auto& s = stateOf<TrackbarState>(*w);
    PaintScope p(hwnd, vaelmor::afx::paint::guiFont(), WM_CTLCOLORSTATIC);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    FillRect(dc, &c, p.brush());
    RECT ch = channelRect(*w);
    DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
    // A ticFreq of 0 would never end the loop below, and an empty range would divide by zero.
    if (!(w->style & TBS_NOTICKS) && (w->style & TBS_AUTOTICKS) && s.ticFreq > 0 && s.maxVal > s.minVal) {
        int range = s.maxVal - s.minVal;
        // The end of the range gets a mark only when ticFreq divides the range: 0 to 100 by 30
        // marks 0, 30, 60 and 90.
        for (int v = s.minVal; v <= s.maxVal; v += s.ticFreq) {
            if (w->style & TBS_VERT) {
                int y = ch.top + (int)((long long)(ch.bottom - ch.top) * (v - s.minVal) / range);
                MoveToEx(dc, ch.right + 6, y, nullptr);
                LineTo(dc, ch.right + 9, y);
            } else {
                int x = ch.left + (int)((long long)(ch.right - ch.left) * (v - s.minVal) / range);
                MoveToEx(dc, x, ch.bottom + 6, nullptr);
                LineTo(dc, x, ch.bottom + 9);
            }
        }
    }
    if (!(w->style & TBS_NOTHUMB)) {
        RECT t = thumbRect(*w, s);
        FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
    }
}

void paintProgress(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    auto& s = stateOf<ProgressState>(*w);
    PaintScope p(hwnd, vaelmor::afx::paint::guiFont(), 0);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    HBRUSH bk = CreateSolidBrush(s.bk == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s.bk);
    FillRect(dc, &c, bk);
    DeleteObject(bk);
    RECT frame = c;
    // BF_ADJUST shrinks frame to the area inside the edge, so the bar does not paint over the
    // border.
    DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    int range = std::max(s.high - s.low, 1);
    // In a range of 0 to 200, position 50 gives 0.25, which fills 45 pixels of an inner width of
    // 180.
    double share = std::clamp((double)(s.pos - s.low) / range, 0.0, 1.0);
    RECT bar = frame;
    // A vertical bar grows upwards from the bottom, so its top moves.
    if (w->style & PBS_VERTICAL) bar.top = bar.bottom - (int)((bar.bottom - bar.top) * share);
    else bar.right = bar.left + (int)((bar.right - bar.left) * share);
    HBRUSH fill = CreateSolidBrush(s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar);
    FillRect(dc, &bar, fill);
    DeleteObject(fill);
}

}  // namespace

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    auto& s = stateOf<TrackbarState>(*w);
    // std::clamp needs a lower bound that is not above the upper one, but the two ends can be set
    // by separate messages. If 0 to 100 first gets a minimum of 200, the position becomes 200
    // until the maximum follows.
    auto clampPos = [&](int v) { return std::clamp(v, s.minVal, std::max(s.minVal, s.maxVal)); };
    switch (msg) {
    case TBM_GETPOS: return s.pos;
    case TBM_SETPOS:
        s.pos = clampPos((int)lParam);
        if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_GETRANGEMIN: return s.minVal;
    case TBM_GETRANGEMAX: return s.maxVal;
    case TBM_SETRANGE:
        // LOWORD is unsigned; the cast to short keeps negative limits, so 0xFFCE is -50.
        s.minVal = (short)LOWORD(lParam);
        s.maxVal = (short)HIWORD(lParam);
        s.pos = clampPos(s.pos);
        if (wParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case TBM_SETRANGEMIN:
        s.minVal = (int)lParam;
        s.pos = clampPos(s.pos);
        return 0;
    case TBM_SETRANGEMAX:
        s.maxVal = (int)lParam;
        s.pos = clampPos(s.pos);
        return 0;
    case TBM_SETPAGESIZE: {
        int old = s.page;
        s.page = (int)lParam;
        return old;
    }
    case TBM_GETPAGESIZE: return s.page;
    case TBM_SETLINESIZE: {
        int old = s.line;
        s.line = (int)lParam;
        return old;
    }
    case TBM_GETLINESIZE: return s.line;
    case TBM_SETTICFREQ: s.ticFreq = (int)wParam; return 0;
    case TBM_SETTIC: s.tics.push_back((int)lParam); return TRUE;
    case TBM_CLEARTICS: s.tics.clear(); return 0;
    // The 2 stands for the marks at both ends of the range, which tics does not hold.
    case TBM_GETNUMTICS: return (LRESULT)s.tics.size() + 2;
    case TBM_GETTIC: return wParam < s.tics.size() ? s.tics[wParam] : -1;
    case TBM_SETSEL:
        s.selStart = (short)LOWORD(lParam);
        s.selEnd = (short)HIWORD(lParam);
        return 0;
    case TBM_SETSELSTART: s.selStart = (int)lParam; return 0;
    case TBM_SETSELEND: s.selEnd = (int)lParam; return 0;
    case TBM_GETSELSTART: return s.selStart;
    case TBM_GETSELEND: return s.selEnd;
    case TBM_CLEARSEL: s.selStart = s.selEnd = 0; return 0;
    case TBM_GETTHUMBRECT:
        if (lParam) *(LPRECT)lParam = thumbRect(*w, s);
        return 0;
    case TBM_GETCHANNELRECT:
        if (lParam) *(LPRECT)lParam = channelRect(*w);
        return 0;
    case TBM_SETBUDDY: {
        // A nonzero wParam selects slot 0, zero selects slot 1; TBM_GETBUDDY uses the same
        // mapping.
        HWND old = s.buddies[wParam ? 0 : 1];
        s.buddies[wParam ? 0 : 1] = (HWND)lParam;
        return (LRESULT)old;
    }
    case TBM_GETBUDDY: return (LRESULT)s.buddies[wParam ? 0 : 1];
    // Without this a dialog would take the arrow keys to move the focus, and WM_KEYDOWN would not
    // see them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        int v = s.pos;
        UINT code;
        switch (wParam) {
        case VK_LEFT:
        case VK_UP: v -= s.line; code = TB_LINEUP; break;
        case VK_RIGHT:
        case VK_DOWN: v += s.line; code = TB_LINEDOWN; break;
        case VK_PRIOR: v -= s.page; code = TB_PAGEUP; break;
        case VK_NEXT: v += s.page; code = TB_PAGEDOWN; break;
        case VK_HOME: v = s.minVal; code = TB_TOP; break;
        case VK_END: v = s.maxVal; code = TB_BOTTOM; break;
        default: return 0;
        }
        // Stored before the parent hears of it, so TBM_GETPOS inside its handler gives the new
        // value. From 95 a page of 20 leads to 115, cut to 100; the parent is told even when the
        // position stays the same.
        s.pos = clampPos(v);
        InvalidateRect(hwnd, nullptr, TRUE);
        scroll(hwnd, code, s.pos);
        scroll(hwnd, TB_ENDTRACK, s.pos);
        return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    // The paint function fills the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paintTrackbar(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK ProgressWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    auto& s = stateOf<ProgressState>(*w);
    // Accepts a range given in either order, since the limits are stored as they come.
    auto clampPos = [&](int v) { return std::clamp(v, std::min(s.low, s.high), std::max(s.low, s.high)); };
    switch (msg) {
    case PBM_SETRANGE: {
        LRESULT old = MAKELONG((WORD)s.low, (WORD)s.high);
        // Read as unsigned words here, so this message covers 0 to 65535; negative or larger
        // limits need PBM_SETRANGE32. The old range is returned as two 16-bit words in both cases.
        s.low = LOWORD(lParam);
        s.high = HIWORD(lParam);
        s.pos = clampPos(s.pos);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_SETRANGE32: {
        LRESULT old = MAKELONG((WORD)s.low, (WORD)s.high);
        s.low = (int)wParam;
        s.high = (int)lParam;
        s.pos = clampPos(s.pos);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_GETRANGE:
        if (lParam) *(PBRANGE*)lParam = {s.low, s.high};
        return wParam ? s.low : s.high;
    case PBM_SETPOS: {
        int old = s.pos;
        s.pos = clampPos((int)wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_DELTAPOS: {
        int old = s.pos;
        // The cast to int lets a negative step move the bar back.
        s.pos = clampPos(s.pos + (int)wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_SETSTEP: {
        int old = s.step;
        s.step = (int)wParam;
        return old;
    }
    case PBM_STEPIT: {
        // Past the end the bar starts again from the bottom, as Windows' does.
        int old = s.pos;
        int v = s.pos + s.step;
        // Only the excess is carried over: in 0 to 100, position 95 with step 10 gives 105 and so
        // 5. Exactly 100 stays, and a negative step stops at the lower end.
        if (v > std::max(s.low, s.high)) v = std::min(s.low, s.high) + (v - std::max(s.low, s.high));
        s.pos = clampPos(v);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_GETPOS: return s.pos;
    case PBM_SETBARCOLOR: {
        COLORREF old = s.bar;
        s.bar = (COLORREF)lParam;
        return (LRESULT)old;
    }
    case PBM_SETBKCOLOR: {
        COLORREF old = s.bk;
        s.bk = (COLORREF)lParam;
        return (LRESULT)old;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paintProgress(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

namespace {

bool slideTo(HWND control, int position, std::string& error) {
    Window* w = find(control);
    auto& s = stateOf<TrackbarState>(*w);
    // A position outside the range is refused with a message instead of being clamped, so the
    // caller learns that the request did not fit.
    if (position < s.minVal || position > s.maxVal) {
        error = "滑块位置 " + std::to_string(position) + " 不在 " + std::to_string(s.minVal) + "…" + std::to_string(s.maxVal) + " 之内。";
        return false;
    }
    // A drag of the thumb to the position.
    SetFocus(control);
    s.pos = position;
    InvalidateRect(control, nullptr, TRUE);
    // These are the notifications of a real drag, in its order, so a parent that reacts to only
    // one of the codes still responds.
    scroll(control, TB_THUMBTRACK, position);
    scroll(control, TB_THUMBPOSITION, position);
    scroll(control, TB_ENDTRACK, position);
    vaelmor::ui::pumpMessages();
    return true;
}

std::string describeTrackbar(HWND control) {
    auto& s = stateOf<TrackbarState>(*find(control));
    return "位置 " + std::to_string(s.pos) + "（" + std::to_string(s.minVal) + "…" + std::to_string(s.maxVal) + "）";
}

std::string describeProgress(HWND control) {
    auto& s = stateOf<ProgressState>(*find(control));
    return "进度 " + std::to_string(s.pos) + "（" + std::to_string(s.low) + "…" + std::to_string(s.high) + "）";
}

// The constructor runs during static initialisation. The progress driver gets no step function, as
// there is nothing a person could move.
struct RegisterDrivers {
    RegisterDrivers() {
        vaelmor::ui::ControlDriver slider;
        slider.step = slideTo;
        slider.describe = describeTrackbar;
        vaelmor::ui::registerControlDriver(TRACKBAR_CLASSA, slider);
        vaelmor::ui::ControlDriver progress;
        progress.describe = describeProgress;
        vaelmor::ui::registerControlDriver(PROGRESS_CLASSA, progress);
    }
} registerDrivers;

}  // namespace

}  // namespace vaelmor::user

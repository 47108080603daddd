// The up-down (spin) control: a position in a range, its buddy window
// (the control before it with UDS_AUTOBUDDY, placed and narrowed with
// UDS_ALIGNRIGHT / UDS_ALIGNLEFT, its text kept to the position with
// UDS_SETBUDDYINT), and an arrow's click: UDN_DELTAPOS with the proposed
// change (toward the upper limit for the up arrow, so negative for the
// default range of 100 to 0), which the parent may refuse or alter, then
// the new position and WM_VSCROLL (WM_HSCROLL) with SB_THUMBPOSITION.
#include <algorithm>
#include <cstdlib>

#include "control_paint.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

// Hangs on the window's control pointer and is created by the first stateOf. The two limits may
// stand in either order, as the defaults do, so code that needs ordered bounds takes the std::min
// and std::max of them.
struct UpDownState : ControlState {
    int minVal = 100;   // the lower limit (UDM_SETRANGE's high word)
    int maxVal = 0;     // the upper limit
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    // Only the first entry sets the step of a click; the list has to keep at least one, because
    // arrow calls front() without a check.
    std::vector<UDACCEL> accel{{0, 1}};
    int pressed = 0;    // +1 the up arrow, -1 the down arrow
};

// The cast is unchecked, so w.control must be empty or already hold an UpDownState.
UpDownState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<UpDownState>();
    return *static_cast<UpDownState*>(w.control.get());
}

// Both ends count as inside, whichever limit is larger: 100 to 0 accepts 0, 100 and what lies
// between.
bool inRange(const UpDownState& s, int v) { return v >= std::min(s.minVal, s.maxVal) && v <= std::max(s.minVal, s.maxVal); }

std::string formatted(const Window& w, const UpDownState& s, int v) {
    // Hexadecimal shows the 32-bit pattern, without sign or grouping: 255 gives 0xFF and -1 gives
    // 0xFFFFFFFF.
    if (s.base == 16) {
        char b[32];
        std::snprintf(b, sizeof b, "0x%X", (unsigned)v);
        return b;
    }
    std::string digits = std::to_string(std::abs(v));
    std::string out = v < 0 ? "-" : "";
    bool grouped = !(w.style & UDS_NOTHOUSANDS);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits left is a multiple of three: -1234567 has
        // seven digits, so commas come before i = 1 and i = 4, giving -1,234,567.
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void updateBuddy(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    UpDownState& s = stateOf(*w);
    if ((w->style & UDS_SETBUDDYINT) && IsWindow(s.buddy)) SetWindowTextA(s.buddy, formatted(*w, s, s.pos).c_str());
}

// The position as the buddy's text holds it, when that reads as a number in range.
void readBuddy(Window& w, UpDownState& s) {
    if (!(w.style & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return;
    char text[64] = "";
    GetWindowTextA(s.buddy, text, sizeof text);
    // Commas are dropped because formatted puts them in and strtol would stop at the first one:
    // "1,234" is read as 1234.
    std::string t;
    for (char* p = text; *p; ++p)
        if (*p != ',') t += *p;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, s.base == 16 ? 16 : 10);
    // The whole text must have been consumed and at least one digit read, so an empty field or
    // "12a" leaves the stored position as it was.
    if (end != t.c_str() && *end == '\0' && inRange(s, (int)v)) s.pos = (int)v;
}

void attachBuddy(HWND hwnd, HWND buddy) {
    Window* w = find(hwnd);
    if (!w) return;
    UpDownState& s = stateOf(*w);
    // The buddy is recorded before the alignment check, so text synchronisation works without
    // either alignment style.
    s.buddy = buddy;
    Window* b = find(buddy);
    if (!b || !(w->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
    // The spin sits at the buddy's edge, and the buddy gives up the room.
    int width = w->rect.right - w->rect.left;
    // A copy, since the first SetWindowPos changes the buddy's rectangle and the spin is placed
    // from the old edges. With a buddy from 10 to 110 and a spin 16 wide, UDS_ALIGNRIGHT leaves
    // the buddy 10 to 94 and puts the spin at 94 to 110.
    RECT br = b->rect;
    if (w->style & UDS_ALIGNRIGHT) {
        SetWindowPos(buddy, nullptr, br.left, br.top, std::max((int)(br.right - br.left) - width, 0), br.bottom - br.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(hwnd, nullptr, br.right - width, br.top, width, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(buddy, nullptr, br.left + width, br.top, std::max((int)(br.right - br.left) - width, 0),
                     br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(hwnd, nullptr, br.left, br.top, width, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// An arrow pressed: +1 the up arrow, -1 the down arrow.
void arrow(HWND hwnd, int direction) {
    Window* w = find(hwnd);
    if (!w) return;
    UpDownState& s = stateOf(*w);
    // A number typed into the buddy is taken over first, so that the step starts from what the
    // user sees.
    readBuddy(*w, s);
    // The last factor turns the step toward maxVal: with the default 100 to 0 and an increment of
    // 1, the up arrow proposes -1 and the down arrow +1.
    int delta = direction * (int)s.accel.front().nInc * (s.maxVal < s.minVal ? -1 : 1);
    NMUPDOWN nm{};
    nm.iPos = s.pos;
    nm.iDelta = delta;
    // A nonzero reply refuses the change, and an iDelta set to 0 cancels it too. The parent's
    // handler may destroy the window or move the position, so the window and its state are fetched
    // again instead of reusing s.
    if (!notifyParent(hwnd, nm.hdr, UDN_DELTAPOS) && nm.iDelta && (w = find(hwnd)) != nullptr) {
        UpDownState& st = stateOf(*w);
        int lo = std::min(st.minVal, st.maxVal), hi = std::max(st.minVal, st.maxVal);
        long v = (long)st.pos + nm.iDelta;
        if (v < lo || v > hi) {
            // Wrapping lands on the opposite limit and drops the excess: in 0 to 10, position 9
            // plus 3 becomes 0, where without UDS_WRAP it stays at 10.
            if (w->style & UDS_WRAP) v = v < lo ? hi : lo;
            else v = std::clamp(v, (long)lo, (long)hi);
        }
        if (v != st.pos) {
            st.pos = (int)v;
            updateBuddy(hwnd);
        }
    }
    // Reached after a refused or unchanged click as well, so the parent gets the scroll message
    // either way. The window is looked up once more because setting the buddy's text can run other
    // code. The message carries just the low 16 bits of the position.
    if ((w = find(hwnd)) != nullptr && w->isChild()) {
        UINT scroll = (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        send(w->parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, (WORD)stateOf(*w).pos), (LPARAM)hwnd);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    UpDownState& s = stateOf(*w);
    PaintScope p(hwnd, vaelmor::afx::paint::guiFont(), 0);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    bool horz = (w->style & UDS_HORZ) != 0;
    RECT a = c, b = c;
    // Integer halves, the same split WM_LBUTTONDOWN uses for its hit test: a height of 21 gives 0
    // to 10 and 10 to 21.
    if (horz) a.right = b.left = c.right / 2;
    else a.bottom = b.top = c.bottom / 2;
    UINT inactive = (w->style & WS_DISABLED) ? DFCS_INACTIVE : 0;
    DrawFrameControl(dc, &a, DFC_SCROLL, (horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | inactive | (s.pressed > 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &b, DFC_SCROLL, (horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | inactive | (s.pressed < 0 ? DFCS_PUSHED : 0));
}

}  // namespace

LRESULT CALLBACK UpDownWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    UpDownState& s = stateOf(*w);
    switch (msg) {
    case WM_CREATE:
        if ((w->style & UDS_AUTOBUDDY) && w->isChild()) attachBuddy(hwnd, GetWindow(hwnd, GW_HWNDPREV));
        return 0;
    // A new range leaves the stored position alone; the next UDM_SETPOS or accepted arrow step
    // brings it within the limits. The short casts keep the sign, so a word of 0xFFF6 is -10.
    case UDM_SETRANGE:
        s.maxVal = (short)LOWORD(lParam);
        s.minVal = (short)HIWORD(lParam);
        return 0;
    case UDM_GETRANGE: return MAKELONG((WORD)s.maxVal, (WORD)s.minVal);
    case UDM_SETRANGE32:
        s.minVal = (int)wParam;
        s.maxVal = (int)lParam;
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *(int*)wParam = s.minVal;
        if (lParam) *(int*)lParam = s.maxVal;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = s.pos;
        // UDM_SETPOS looks at the low word alone and extends its sign, while UDM_SETPOS32 takes
        // the full int. Either is then clamped: 150 in the default range becomes 100.
        int v = msg == UDM_SETPOS ? (short)LOWORD(lParam) : (int)lParam;
        s.pos = std::clamp(v, std::min(s.minVal, s.maxVal), std::max(s.minVal, s.maxVal));
        updateBuddy(hwnd);
        return old;
    }
    case UDM_GETPOS: readBuddy(*w, s); return MAKELONG((WORD)s.pos, 0);
    case UDM_GETPOS32:
        readBuddy(*w, s);
        if (lParam) *(BOOL*)lParam = FALSE;
        return s.pos;
    case UDM_SETBUDDY: {
        // Saved first, because attachBuddy overwrites the field that has to be returned.
        HWND old = s.buddy;
        attachBuddy(hwnd, (HWND)wParam);
        return (LRESULT)old;
    }
    case UDM_GETBUDDY: return (LRESULT)s.buddy;
    case UDM_SETBASE: {
        int old = s.base;
        // Another base is ignored; the reply is the previous base in either case.
        if (wParam == 10 || wParam == 16) s.base = (int)wParam;
        updateBuddy(hwnd);
        return old;
    }
    case UDM_GETBASE: return s.base;
    case UDM_SETACCEL:
        // The entries are copied, so the caller's array need not outlive the call. An empty list
        // is ignored, which keeps front() in arrow valid.
        if (wParam && lParam) s.accel.assign((const UDACCEL*)lParam, (const UDACCEL*)lParam + wParam);
        return TRUE;
    case UDM_GETACCEL: {
        // At most wParam entries are copied, but the reply is the full count, so a caller can ask
        // with 0 first to size its array.
        size_t n = std::min<size_t>(wParam, s.accel.size());
        for (size_t k = 0; k < n && lParam; ++k) ((UDACCEL*)lParam)[k] = s.accel[k];
        return (LRESULT)s.accel.size();
    }
    case WM_LBUTTONDOWN: {
        RECT c;
        GetClientRect(hwnd, &c);
        bool horz = (w->style & UDS_HORZ) != 0;
        int at = horz ? (short)LOWORD(lParam) : (short)HIWORD(lParam);
        int half = horz ? c.right / 2 : c.bottom / 2;
        // The up arrow is on top (the right one of a horizontal spin increases).
        s.pressed = horz ? (at >= half ? 1 : -1) : (at < half ? 1 : -1);
        // With the capture held, the button's release arrives here even outside the window, and
        // WM_LBUTTONUP can clear the pressed arrow.
        SetCapture(hwnd);
        arrow(hwnd, s.pressed);
        return 0;
    }
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        // A release without a press that began here sends no SB_ENDSCROLL.
        if (s.pressed) {
            s.pressed = 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            if (w->isChild())
                send(w->parent, (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, (WORD)s.pos),
                     (LPARAM)hwnd);
        }
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

namespace {

// Just the sign of amount counts: one call makes one click, in the middle of the matching half.
// For a vertical spin 40 high, up clicks at y = 10 and down at y = 30, either side of the dividing
// line at 20.
bool stepSpin(HWND control, int amount, std::string& error) {
    RECT c;
    GetClientRect(control, &c);
    Window* w = find(control);
    bool horz = (w->style & UDS_HORZ) != 0;
    POINT p = horz ? POINT{amount > 0 ? c.right * 3 / 4 : c.right / 4, c.bottom / 2}
                   : POINT{c.right / 2, amount > 0 ? c.bottom / 4 : c.bottom * 3 / 4};
    return vaelmor::ui::clickAt(control, p, false, false, false, error);
}

// Reports the stored position and does not read the buddy first, so a number just typed there may
// not show yet.
std::string describeSpin(HWND control) {
    Window* w = find(control);
    UpDownState& s = stateOf(*w);
    return "位置 " + std::to_string(s.pos) + "（" + std::to_string(s.minVal) + "…" + std::to_string(s.maxVal) + "）";
}

struct RegisterDriver {
    // Runs during static initialisation through the registerDriver object below, so no explicit
    // call is needed.
    RegisterDriver() {
        vaelmor::ui::ControlDriver d;
        d.step = stepSpin;
        d.describe = describeSpin;
        vaelmor::ui::registerControlDriver(UPDOWN_CLASSA, d);
    }
} registerDriver;

}  // namespace

}  // namespace vaelmor::user

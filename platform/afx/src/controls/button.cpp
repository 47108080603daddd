// The button control: push buttons, check boxes (two and three states),
// radio buttons with their group, group boxes and owner-drawn buttons. A
// press and release of the mouse inside it (or the space bar) clicks it:
// automatic check boxes and radio buttons change their state first, then
// the parent gets BN_CLICKED.
#include <algorithm>

#include "control_paint.h"
#include "vaelmor/gdi.h"

namespace vaelmor::user {

namespace {

// Runs the button kinds through one window procedure that looks at the type bits of the style on
// each message, so BM_SETSTYLE can turn one kind into another. A mouse press sets tracking and
// pushed, the space bar sets pushed alone, and the release calls click, which changes automatic
// kinds by sending BM_SETCHECK to the window itself before it notifies the parent. Painting draws
// from this record, which is created on first use. While tracking is set, pushed follows whether
// the pointer is inside.
struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;        // drawn pressed: the mouse is down on it, or the space bar
    bool tracking = false;      // the mouse went down on it and has not come up
    bool focus = false;
    HANDLE image = nullptr;     // BS_ICON / BS_BITMAP
    FontHolder font;
};

ButtonState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<ButtonState>();
    return *static_cast<ButtonState*>(w.control.get());
}

DWORD typeOf(const Window& w) { return w.style & BS_TYPEMASK; }

bool isCheckType(DWORD t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE || t == BS_RADIOBUTTON ||
           t == BS_AUTORADIOBUTTON;
}

bool isRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// Plain radio, user and owner-drawn buttons report double clicks even without BS_NOTIFY; the focus
// notifications test that style alone.
bool notifies(const Window& w) {
    DWORD t = typeOf(w);
    return (w.style & BS_NOTIFY) || t == BS_RADIOBUTTON || t == BS_USERBUTTON || t == BS_OWNERDRAW;
}

// An automatic radio button that is clicked checks itself and unchecks the
// other automatic radio buttons of its group.
void checkInGroup(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !w->isChild()) return;
    Window* p = find(w->parent);
    if (!p) return;
    auto& kids = p->children;
    auto at = std::find(kids.begin(), kids.end(), hwnd);
    if (at == kids.end()) return;
    auto begin = at;
    // Walks back to the nearest child with WS_GROUP, the clicked button included, or to the first
    // child. With A (WS_GROUP), B, C (WS_GROUP), D, a click on B covers A and B.
    while (begin != kids.begin()) {
        Window* c = find(*begin);
        if (c && (c->style & WS_GROUP)) break;
        --begin;
    }
    for (auto it = begin; it != kids.end(); ++it) {
        Window* c = find(*it);
        if (!c) continue;
        // The first button carries WS_GROUP itself, so only a later one marks the start of the
        // next group.
        if (it != begin && (c->style & WS_GROUP)) break;
        // Other controls can sit in the group, and the same style bits mean something else for
        // them, so the class is checked before the type.
        if (equalNoCase(c->cls->name, "Button") && typeOf(*c) == BS_AUTORADIOBUTTON)
            send(*it, BM_SETCHECK, *it == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void click(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ButtonState& s = stateOf(*w);
    switch (typeOf(*w)) {
    case BS_AUTOCHECKBOX: send(hwnd, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Steps through unchecked, checked and indeterminate, whose values are 0, 1 and 2, and back to
    // 0.
    case BS_AUTO3STATE: send(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON: checkInGroup(hwnd); break;
    // Kinds that are not automatic keep their state; the parent decides on BN_CLICKED whether to
    // send BM_SETCHECK.
    default: break;
    }
    notifyParentCommand(hwnd, BN_CLICKED);
}

void drawText(HDC dc, const Window& w, RECT r, UINT align) {
    if (w.text.empty()) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((w.style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    UINT flags = align | ((w.style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    if (w.style & BS_MULTILINE) {
        RECT m = r;
        // DT_VCENTER works only with DT_SINGLELINE, so wrapped text is measured first and centred
        // by hand: 32 pixels of text in 60 start 14 down.
        int h = DrawTextA(dc, w.text.c_str(), -1, &m, flags | DT_CALCRECT);
        int top = r.top + ((r.bottom - r.top) - h) / 2;
        // Text taller than its area starts at the top, so that the first lines stay visible.
        r.top = std::max(r.top, (LONG)top);
        DrawTextA(dc, w.text.c_str(), -1, &r, flags);
    } else {
        DrawTextA(dc, w.text.c_str(), -1, &r, flags | DT_VCENTER);
    }
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    ButtonState& s = stateOf(*w);
    DWORD t = typeOf(*w);
    PaintScope p(hwnd, s.font.get(), t == BS_GROUPBOX || isCheckType(t) ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN);
    if (!p) return;
    HDC dc = p.dc();
    RECT r = p.client();
    bool disabled = (w->style & WS_DISABLED) != 0;
    // The parent draws the whole button during the send. The structure is a local and the DC
    // belongs to this paint, so neither may be kept by the parent.
    if (t == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = (UINT)w->id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focus ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = r;
        if (w->isChild()) send(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
        return;
    }
    if (t == BS_GROUPBOX) {
        int h = lineHeight(s.font.get());
        // The frame starts half a line down, so that the caption sits on its top edge: with a line
        // height of 16 it begins at 8.
        RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!w->text.empty()) {
            // The spaces leave a gap between the caption and the frame line on both sides.
            std::string shown(1, ' ');
            shown += stripMnemonic(w->text);
            shown += ' ';
            int tw = textWidth(s.font.get(), shown);
            RECT tr{r.left + 6, r.top, std::min(r.left + 6 + tw, r.right), r.top + h};
            // Wipes out the piece of frame line behind the caption before the text is drawn.
            FillRect(dc, &tr, p.brush());
            RECT text = tr;
            drawText(dc, *w, text, DT_CENTER);
        }
        return;
    }
    if (isCheckType(t) && !(w->style & BS_PUSHLIKE)) {
        FillRect(dc, &r, p.brush());
        const int box = 13;
        bool left = !(w->style & BS_LEFTTEXT);
        int top = r.top + ((r.bottom - r.top) - box) / 2;
        RECT b = left ? RECT{r.left, top, r.left + box, top + box} : RECT{r.right - box, top, r.right, top + box};
        UINT state = isRadio(t) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
        if (s.check == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (s.pushed) state |= DFCS_PUSHED;
        if (disabled) state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &b, DFC_BUTTON, state);
        RECT text = left ? RECT{r.left + box + 4, r.top, r.right, r.bottom} : RECT{r.left, r.top, r.right - box - 4, r.bottom};
        // BS_CENTER is BS_LEFT and BS_RIGHT together, so it must be compared as a whole and first;
        // otherwise centred text would count as right-aligned. With neither bit set, check boxes
        // align left, whereas push buttons centre.
        UINT align = (w->style & BS_CENTER) == BS_CENTER ? DT_CENTER : (w->style & BS_RIGHT) ? DT_RIGHT : DT_LEFT;
        drawText(dc, *w, text, align);
        if (s.focus && !w->text.empty()) {
            RECT f = text;
            // The focus rectangle hugs the shown text, without its mnemonic mark, and is cut at
            // the text area.
            f.right = std::min(f.right, (LONG)(f.left + textWidth(s.font.get(), stripMnemonic(w->text)) + 2));
            DrawFocusRect(dc, &f);
        }
        return;
    }
    // A push button, or a push-like check box pressed while checked.
    bool down = s.pushed || ((w->style & BS_PUSHLIKE) && s.check == BST_CHECKED);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT face = r;
    if (t == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Leaves the one-pixel default frame visible around the face.
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    RECT text = face;
    InflateRect(&text, -3, -3);
    if (down) OffsetRect(&text, 1, 1);
    if ((w->style & (BS_ICON | BS_BITMAP)) && s.image) {
        int cx = 16, cy = 16;
        if (w->style & BS_BITMAP) {
            SIZE sz = vaelmor::gdi::bitmapSize((HBITMAP)s.image);
            cx = sz.cx;
            cy = sz.cy;
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, s.image);
            // Copied at its own size and centred, without scaling.
            BitBlt(dc, text.left + (text.right - text.left - cx) / 2, text.top + (text.bottom - text.top - cy) / 2, cx,
                   cy, mem, 0, 0, SRCCOPY);
            // The bitmap has to leave the memory DC before the DC goes, since it stays in use by
            // whoever set it.
            SelectObject(mem, old);
            DeleteDC(mem);
        } else {
            cx = cy = 32;
            DrawIconEx(dc, text.left + (text.right - text.left - cx) / 2, text.top + (text.bottom - text.top - cy) / 2,
                       (HICON)s.image, cx, cy, 0, nullptr, DI_NORMAL);
        }
    } else {
        UINT align = (w->style & BS_CENTER) == BS_LEFT ? DT_LEFT : (w->style & BS_CENTER) == BS_RIGHT ? DT_RIGHT : DT_CENTER;
        drawText(dc, *w, text, align);
    }
    if (s.focus) {
        RECT f = face;
        InflateRect(&f, -3, -3);
        DrawFocusRect(dc, &f);
    }
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    ButtonState& s = stateOf(*w);
    DWORD t = typeOf(*w);
    switch (msg) {
    case BM_GETCHECK: return isCheckType(t) || (w->style & BS_PUSHLIKE) ? s.check : 0;
    case BM_SETCHECK: {
        UINT v = (UINT)wParam;
        // Indeterminate on a kind without a third state, or any value above it, counts as checked.
        if (v > BST_INDETERMINATE || (v == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE)) v = BST_CHECKED;
        if (!isCheckType(t)) return 0;
        if (s.check != v) {
            s.check = v;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        // A checked radio button becomes the group's tab stop, as Windows does.
        if (isRadio(t)) w->style = v == BST_CHECKED ? (w->style | WS_TABSTOP) : (w->style & ~WS_TABSTOP);
        return 0;
    }
    case BM_GETSTATE: return (isCheckType(t) ? s.check : 0) | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (s.pushed != (wParam != 0)) {
            s.pushed = wParam != 0;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_SETSTYLE:
        // Only the type bits change; the check state and the other style bits remain.
        w->style = (w->style & ~BS_TYPEMASK) | ((DWORD)wParam & BS_TYPEMASK);
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (w->style & WS_DISABLED) return 0;
        // Goes through the normal mouse path, so focus, capture and notification behave as for a
        // real click. Position 0 is the point (0, 0), which lies inside any client area that is
        // not empty.
        send(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        send(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETIMAGE: return (LRESULT)s.image;
    case BM_SETIMAGE: {
        // The previous image is handed back and not deleted; releasing it is up to the sender.
        HANDLE old = s.image;
        s.image = (HANDLE)lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)old;
    }
    case WM_GETDLGCODE:
        switch (t) {
        // The dialog manager uses these codes to find the default button and to move that role
        // with the focus.
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case WM_LBUTTONDBLCLK:
        // Kinds that do not notify treat the second press as an ordinary one, so two quick clicks
        // on a check box toggle it twice.
        if (notifies(*w) && t != BS_GROUPBOX) {
            notifyParentCommand(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        if (t == BS_GROUPBOX) return 0;
        SetFocus(hwnd);
        // SetFocus runs other handlers before it returns, and these may destroy the window. Then s
        // would refer to freed state, so the window is looked up again before s is used.
        if (!(w = find(hwnd))) return 0;
        SetCapture(hwnd);
        s.tracking = true;
        if (!s.pushed) {
            s.pushed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (s.tracking) {
            RECT c;
            GetClientRect(hwnd, &c);
            // With the mouse captured, points left of or above the window arrive as negative
            // numbers: 0xFFFB is -5.
            POINT pt{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            bool inside = PtInRect(&c, pt);
            // Leaving the button with the mouse down only lifts it; tracking stays set, so coming
            // back presses it again.
            if (inside != s.pushed) {
                s.pushed = inside;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!s.tracking) return 0;
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise find a press to
        // cancel.
        s.tracking = false;
        RECT c;
        GetClientRect(hwnd, &c);
        POINT pt{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        bool inside = PtInRect(&c, pt);
        s.pushed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (GetCapture() == hwnd) ReleaseCapture();
        // Comes last because the parent's handler may destroy the button; s is not touched after
        // it.
        if (inside) click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window that takes the capture ends the press without a click.
        if (s.tracking && (HWND)lParam != hwnd) {
            s.tracking = false;
            s.pushed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && t != BS_GROUPBOX) {
            s.pushed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        // The click comes on release, and only if the press still stands: losing the focus in
        // between clears pushed and so cancels it.
        if (wParam == VK_SPACE && s.pushed) {
            s.pushed = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            click(hwnd);
        }
        return 0;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
        s.focus = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (w->style & BS_NOTIFY) notifyParentCommand(hwnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.focus = false;
        // A mouse press is left alone here, since it ends with the button release or the loss of
        // capture.
        if (s.pushed && !s.tracking) s.pushed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (w->style & BS_NOTIFY) notifyParentCommand(hwnd, BN_KILLFOCUS);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    // A group box lets the mouse through to the windows it surrounds.
    case WM_NCHITTEST: return t == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user

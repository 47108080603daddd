// The static control: texts (left, centred, right, with or without word
// wrap), icons and bitmaps, rectangles, frames and etched lines, and
// owner-drawn statics. A static lets mouse clicks through to the window
// below it unless it has SS_NOTIFY, when it reports STN_CLICKED.
#include <algorithm>

#include "control_paint.h"
#include "vaelmor/gdi.h"

namespace vaelmor::user {

namespace {

// The style of the window tells which kind of handle image is. Nothing in this struct frees it,
// and a replaced handle goes back to the sender of STM_SETIMAGE.
struct StaticState : ControlState {
    HANDLE image = nullptr;     // the icon of SS_ICON, the bitmap of SS_BITMAP
    FontHolder font;
};

// Creates the state on first use. The cast is unchecked, so the window must belong to this
// control.
StaticState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<StaticState>();
    return *static_cast<StaticState*>(w.control.get());
}

// The masked bits are one number, not separate flags, and must be compared whole. SS_ICON is 3,
// which has the bits of both SS_CENTER (1) and SS_RIGHT (2).
DWORD typeOf(const Window& w) { return w.style & SS_TYPEMASK; }

// Rectangles, frames, etched lines and owner-drawn statics are finished inside the switch. The
// other types go on to the background, the sunken edge and then a picture or the text.
void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    StaticState& s = stateOf(*w);
    DWORD t = typeOf(*w);
    // The device context, the client rectangle and the background brush all come from this object,
    // so it has to live until the drawing is done.
    PaintScope p(hwnd, s.font.get(), WM_CTLCOLORSTATIC);
    if (!p) return;
    HDC dc = p.dc();
    RECT r = p.client();
    switch (t) {
    case SS_BLACKRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_BLACKFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); return;
    case SS_OWNERDRAW: {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.CtlID = (UINT)w->id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (w->style & WS_DISABLED) ? ODS_DISABLED : 0;
        dis.hwndItem = hwnd;
        dis.hDC = dc;
        dis.rcItem = r;
        // The parent gets the item before any background is painted, and WM_ERASEBKGND paints none
        // either, so the parent has to cover the whole rectangle.
        if (w->isChild()) send(w->parent, WM_DRAWITEM, (WPARAM)w->id, (LPARAM)&dis);
        return;
    }
    default: break;
    }
    FillRect(dc, &r, p.brush());
    RECT inner = r;
    // BF_ADJUST shrinks inner by the width of the edge, which keeps the picture or text off it.
    if (w->style & SS_SUNKEN) DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (t == SS_ICON && s.image) {
        // Icons are drawn at 32 by 32, whatever their own size. Centred in a width of 100, one
        // starts at (0 + 100 - 32) / 2 = 34.
        int cx = 32, cy = 32;
        int x = (w->style & SS_CENTERIMAGE) ? (inner.left + inner.right - cx) / 2 : inner.left;
        int y = (w->style & SS_CENTERIMAGE) ? (inner.top + inner.bottom - cy) / 2 : inner.top;
        DrawIconEx(dc, x, y, (HICON)s.image, cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    if (t == SS_BITMAP && s.image) {
        SIZE sz = vaelmor::gdi::bitmapSize((HBITMAP)s.image);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, s.image);
        // A centred bitmap wider than the control starts left of it: 32 pixels in a width of 20
        // give x = -6, so both sides are cut equally.
        int x = (w->style & SS_CENTERIMAGE) ? (inner.left + inner.right - sz.cx) / 2 : inner.left;
        int y = (w->style & SS_CENTERIMAGE) ? (inner.top + inner.bottom - sz.cy) / 2 : inner.top;
        BitBlt(dc, x, y, sz.cx, sz.cy, mem, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before that is deleted, as GDI lets a bitmap be
        // selected into only one DC at a time.
        SelectObject(mem, old);
        DeleteDC(mem);
        return;
    }
    if (w->text.empty()) return;
    UINT flags = DT_EXPANDTABS;
    switch (t) {
    case SS_CENTER: flags |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: flags |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags |= DT_LEFT | DT_SINGLELINE; break;
    default: flags |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (w->style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    // For a text this style means vertical centring, which DrawText does only for a single line,
    // so word wrap is dropped.
    if (w->style & SS_CENTERIMAGE) flags = (flags & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // The three ellipsis styles share two bits, and SS_WORDELLIPSIS is both of them together. It
    // therefore serves as the mask, and the values are compared whole.
    DWORD ellipsis = w->style & SS_WORDELLIPSIS;
    if (ellipsis == SS_ENDELLIPSIS) flags |= DT_END_ELLIPSIS;
    else if (ellipsis == SS_PATHELLIPSIS) flags |= DT_PATH_ELLIPSIS;
    else if (ellipsis == SS_WORDELLIPSIS) flags |= DT_WORD_ELLIPSIS;
    SetBkMode(dc, TRANSPARENT);
    if (w->style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, w->text.c_str(), -1, &inner, flags);
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = find(hwnd);
    if (!w) return 0;
    StaticState& s = stateOf(*w);
    DWORD t = typeOf(*w);
    switch (msg) {
    case WM_CREATE:
        // An icon or bitmap static names its picture by its text, from the
        // module of the dialog that made it.
        if ((t == SS_ICON || t == SS_BITMAP) && !w->text.empty()) {
            std::string name = w->text;
            // A text such as "#12" means resource number 12, while a lone "#" or any other text is
            // a resource name. The id may point into the local copy, which lives until the load is
            // over.
            LPCSTR id = name.size() > 1 && name[0] == '#' ? MAKEINTRESOURCE(std::atoi(name.c_str() + 1)) : name.c_str();
            s.image = t == SS_ICON ? (HANDLE)LoadIconA(w->instance, id) : (HANDLE)LoadBitmapA(w->instance, id);
        }
        return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
        HANDLE old = s.image;
        // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. The old handle is
        // returned so that the caller can dispose of it.
        s.image = (HANDLE)(msg == STM_SETICON ? wParam : lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)old;
    }
    case STM_GETICON:
    case STM_GETIMAGE: return (LRESULT)s.image;
    case WM_SETTEXT: {
        // The default handling stores the new text, which paint then reads from the window.
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    // HTTRANSPARENT makes the system look for a window beneath this one, so the mouse messages
    // below normally arrive only with SS_NOTIFY.
    case WM_NCHITTEST: return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY) notifyParentCommand(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY) notifyParentCommand(hwnd, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (w->style & SS_NOTIFY) notifyParentCommand(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        // The text colour depends on WS_DISABLED, so the control is repainted with or without a
        // notification.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // Claims the erasing as done, because paint fills the background itself and a second fill
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace vaelmor::user

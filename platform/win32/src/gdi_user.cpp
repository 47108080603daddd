// The drawing calls of user32: rectangles filled, framed or inverted, the
// focus rectangle, three-dimensional edges and the frame controls (buttons,
// check boxes, radio buttons, scroll arrows, caption buttons) drawn plainly
// in the system colours, and the system metrics.
#include "gdi_internal.h"

#include <algorithm>
#include <cmath>

using namespace vaelmor::gdi::detail;

namespace {

// A failed lookup leaves ERROR_INVALID_HANDLE as the last error, so the exported calls just test
// for null and return 0 or FALSE. They set no error of their own for a null rectangle.
DeviceContext* dcOf(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// FillRect also takes a system colour index plus one for a brush.
Brush* brushArg(HBRUSH hbr) {
    uintptr_t v = reinterpret_cast<uintptr_t>(hbr);
    // A handle value of 1 to 31 stands for colour index 0 to 30, so (HBRUSH)(COLOR_WINDOW + 1),
    // which is 6, gives the brush of index 5. Any other value, null included, is looked up as a
    // real brush handle.
    if (v >= 1 && v <= 31) return sysColorBrush((int)v - 1);
    return findAs<Brush>(hbr, Kind::Brush);
}

// The exported calls convert the caller's logical rectangle once, here, and the helpers then work
// in device pixels with right and bottom exclusive.
RECT deviceRectOf(const DeviceContext& dc, const RECT& r) { return toDeviceRect(dc, r.left, r.top, r.right, r.bottom); }

// x1 is exclusive, and an empty or reversed span draws nothing. That lets edgeRing pass r.right -
// 1 for a rectangle one pixel wide without checking first.
void hline(DeviceContext& dc, LONG x0, LONG x1, LONG y, COLORREF c) {
    if (x1 > x0) fillRectWithColor(dc, RECT{x0, y, x1, y + 1}, c);
}
void vline(DeviceContext& dc, LONG x, LONG y0, LONG y1, COLORREF c) {
    if (y1 > y0) fillRectWithColor(dc, RECT{x, y0, x + 1, y1}, c);
}

// A one-pixel polyline in device pixels, all its pixels drawn.
void deviceLines(DeviceContext& dc, const std::vector<POINT>& pts, COLORREF c) {
    // Without this, pts.back() below would read from an empty vector.
    if (pts.empty()) return;
    std::vector<PointD> d;
    for (const POINT& p : pts) d.push_back(PointD{(double)p.x, (double)p.y});
    RECT box = maskBox(dc, d, 1);
    Mask m(box.left, box.top, box.right - box.left, box.bottom - box.top);
    int step = 0;
    strokeThin(m, pts, false, PS_SOLID, step);
    // GDI lines leave out their end point, so the last pixel is set by hand. The tips of the check
    // mark and the caption glyphs depend on it.
    m.set(pts.back().x, pts.back().y);
    paintMaskWithColor(dc, m, c, R2_COPYPEN);
}

void devicePolygon(DeviceContext& dc, const std::vector<PointD>& pts, COLORREF c) {
    paintMaskWithColor(dc, fillMask(dc, {pts}, false), c, R2_COPYPEN);
}

// One ring of an edge: light on the top and left, dark on the bottom and
// right, which own the corners they meet.
void edgeRing(DeviceContext& dc, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left lines stop one pixel short. On (0,0,10,10) the top covers x 0 to 8 and the
    // left y 0 to 8, while the bottom covers x 0 to 9 in row 9 and the right y 0 to 9 in column 9.
    if (flags & BF_TOP) hline(dc, r.left, r.right - 1, r.top, topLeft);
    if (flags & BF_LEFT) vline(dc, r.left, r.top, r.bottom - 1, topLeft);
    if (flags & BF_BOTTOM) hline(dc, r.left, r.right, r.bottom - 1, bottomRight);
    if (flags & BF_RIGHT) vline(dc, r.right - 1, r.top, r.bottom, bottomRight);
}

// Moves in just the sides named in flags, so the next ring or the middle lies flush against a side
// that has no edge. With BF_LEFT | BF_TOP, (0,0,10,10) becomes (1,1,10,10).
RECT shrink(RECT r, UINT flags) {
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
    return r;
}

// DrawEdge in device pixels; returns the rectangle inside the edge.
RECT drawEdge(DeviceContext& dc, RECT r, UINT edge, UINT flags) {
    COLORREF light = sysColor(COLOR_3DLIGHT), hilight = sysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = sysColor(COLOR_BTNSHADOW), dark = sysColor(COLOR_3DDKSHADOW);
    // Both styles give all four shades one colour, so raised and sunken look alike. BF_MONO is
    // tested first and wins when both flags are set.
    if (flags & BF_MONO) {
        light = hilight = shadow = dark = sysColor(COLOR_WINDOWFRAME);
    } else if (flags & BF_FLAT) {
        light = hilight = shadow = dark = sysColor(COLOR_BTNSHADOW);
    }
    // Each half of the edge is a ring of its own, one pixel thick, and the second is drawn inside
    // the first. EDGE_RAISED has both halves, so with BF_RECT a rectangle (0,0,20,20) comes back
    // as (2,2,18,18). With no bits in edge there is no ring and r stays as it was.
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    if (outer) {
        if (outer & BDR_RAISEDOUTER) edgeRing(dc, r, flags, light, dark);
        else edgeRing(dc, r, flags, shadow, hilight);
        r = shrink(r, flags);
    }
    if (inner) {
        if (inner & BDR_RAISEDINNER) edgeRing(dc, r, flags, hilight, shadow);
        else edgeRing(dc, r, flags, dark, light);
        r = shrink(r, flags);
    }
    // This comes after the shrinking, so the fill covers what the rings left and does not paint
    // over them.
    if (flags & BF_MIDDLE)
        fillRectWithColor(dc, r, (flags & (BF_MONO | BF_FLAT)) ? sysColor(COLOR_WINDOW) : sysColor(COLOR_BTNFACE));
    return r;
}

// The largest square that fits, centred. For (0,0,20,13) the side is 13 and x is 7 / 2 = 3, giving
// (3,0,16,13); an odd spare pixel ends up on the right or at the bottom.
RECT squareIn(const RECT& r) {
    LONG side = std::min(r.right - r.left, r.bottom - r.top);
    LONG x = r.left + (r.right - r.left - side) / 2, y = r.top + (r.bottom - r.top - side) / 2;
    return RECT{x, y, x + side, y + side};
}

// A filled triangle pointing up, down, left or right, centred in r.
void arrow(DeviceContext& dc, const RECT& r, int direction, COLORREF c) {
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // s is half the length of the base and also the height of the triangle. In a 16 by 16
    // rectangle s is 4 and the centre (8,8), so the down arrow has its base from (4,6) to (12,6)
    // and its tip at (8,10). The minimum of 2 keeps the arrow visible in tiny rectangles.
    double s = std::max(2.0, std::floor(std::min(r.right - r.left, r.bottom - r.top) / 4.0));
    std::vector<PointD> pts;
    switch (direction) {
    case DFCS_SCROLLUP: pts = {{cx - s, cy + s / 2}, {cx + s, cy + s / 2}, {cx, cy - s / 2}}; break;
    case DFCS_SCROLLLEFT: pts = {{cx + s / 2, cy - s}, {cx + s / 2, cy + s}, {cx - s / 2, cy}}; break;
    case DFCS_SCROLLRIGHT: pts = {{cx - s / 2, cy - s}, {cx - s / 2, cy + s}, {cx + s / 2, cy}}; break;
    // Directions not listed above also point down, DFCS_SCROLLDOWN among them.
    default: pts = {{cx - s, cy - s / 2}, {cx + s, cy - s / 2}, {cx, cy + s / 2}}; break;
    }
    devicePolygon(dc, pts, c);
}

void checkMark(DeviceContext& dc, const RECT& r, COLORREF c) {
    LONG w = r.right - r.left, h = r.bottom - r.top;
    // The same stroke is repeated one pixel lower each time to thicken it, at least once even when
    // h / 6 is 0. In a 12 by 12 box at the origin it runs (3,6), (5,9), (9,3) and is drawn twice.
    for (int t = 0; t < std::max<LONG>(1, h / 6); ++t)
        deviceLines(dc,
                    {POINT{r.left + w / 4, r.top + h / 2 + t}, POINT{r.left + w / 2 - 1, r.top + 3 * h / 4 + t},
                     POINT{r.right - w / 4, r.top + h / 4 + t}},
                    c);
}

void pushButton(DeviceContext& dc, RECT r, UINT state) {
    // A flat button looks the same whether or not it is pushed or checked, because this branch
    // returns before those bits are tested.
    if (state & DFCS_FLAT) {
        edgeRing(dc, r, BF_RECT, sysColor(COLOR_BTNSHADOW), sysColor(COLOR_BTNSHADOW));
        fillRectWithColor(dc, shrink(r, BF_RECT), sysColor(COLOR_BTNFACE));
        return;
    }
    drawEdge(dc, r, (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void frameButton(DeviceContext& dc, const RECT& r, UINT state) {
    // DFCS_BUTTONCHECK is 0, so a check box has no bit to test for: it is what remains once the
    // push button and the radio kinds have been ruled out.
    UINT kind = state & 0x1F;
    if (kind == DFCS_BUTTONPUSH) {
        pushButton(dc, r, state);
        return;
    }
    RECT box = squareIn(r);
    // Inactive and pushed both grey the background, but only inactive greys the mark as well.
    bool dim = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    COLORREF mark = (state & DFCS_INACTIVE) ? sysColor(COLOR_BTNSHADOW) : sysColor(COLOR_WINDOWTEXT);
    if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        // The circles are centred half a pixel further on, in the middle of the box. For a box
        // (0,0,13,13), cx and rad are both 6, so the outer disc has its centre at 6.5 and radius
        // 6.5, reaching exactly from 0 to 13.
        double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
        double rad = (box.right - box.left - 1) / 2.0;
        auto circle = [&](double rr) {
            std::vector<PointD> pts;
            for (int i = 0; i < 48; ++i)
                pts.push_back(PointD{cx + 0.5 + rr * std::cos(i * 3.14159265358979 / 24),
                                     cy + 0.5 + rr * std::sin(i * 3.14159265358979 / 24)});
            return pts;
        };
        // The order makes the ring: the smaller disc covers all but a one-pixel rim of the larger,
        // and the dot goes on top.
        devicePolygon(dc, circle(rad + 0.5), sysColor(COLOR_BTNSHADOW));
        devicePolygon(dc, circle(rad - 0.5), dim ? sysColor(COLOR_BTNFACE) : sysColor(COLOR_WINDOW));
        if (state & DFCS_CHECKED) devicePolygon(dc, circle(std::max(1.5, rad / 3)), mark);
        return;
    }
    RECT inner = drawEdge(dc, box, EDGE_SUNKEN, BF_RECT);
    fillRectWithColor(dc, inner, dim ? sysColor(COLOR_BTNFACE) : sysColor(COLOR_WINDOW));
    if (state & DFCS_CHECKED)
        checkMark(dc, inner, (kind & DFCS_BUTTON3STATE) ? sysColor(COLOR_BTNSHADOW) : mark);
}

void captionGlyph(DeviceContext& dc, const RECT& r, UINT kind, COLORREF c) {
    LONG w = r.right - r.left, h = r.bottom - r.top;
    // The glyph takes the middle half of the button, with x1 and y1 exclusive. An 18 by 16 button
    // at the origin gives x 4 to 14 and y 4 to 12.
    LONG x0 = r.left + w / 4, x1 = r.right - w / 4, y0 = r.top + h / 4, y1 = r.bottom - h / 4;
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        deviceLines(dc, {POINT{x0, y0}, POINT{x1 - 1, y1 - 1}}, c);
        deviceLines(dc, {POINT{x1 - 1, y0}, POINT{x0, y1 - 1}}, c);
        break;
    case DFCS_CAPTIONMIN: fillRectWithColor(dc, RECT{x0, y1 - 2, x1, y1}, c); break;
    case DFCS_CAPTIONMAX:
        edgeRing(dc, RECT{x0, y0, x1, y1}, BF_RECT, c, c);
        // A second row under the top line makes the title bar of the little window.
        hline(dc, x0, x1, y0 + 1, c);
        break;
    case DFCS_CAPTIONRESTORE:
        edgeRing(dc, RECT{x0 + 2, y0, x1, y1 - 2}, BF_RECT, c, c);
        // The back window is drawn first, then the front window's area is blanked with the face
        // colour, then the front frame is drawn. Without the blanking, the back frame would show
        // through the front one.
        fillRectWithColor(dc, RECT{x0, y0 + 2, x1 - 2, y1}, sysColor(COLOR_BTNFACE));
        edgeRing(dc, RECT{x0, y0 + 2, x1 - 2, y1}, BF_RECT, c, c);
        break;
    default: {
        // The help button: a plain question mark.
        deviceLines(dc, {POINT{x0 + 1, y0 + 1}, POINT{(x0 + x1) / 2, y0}, POINT{x1 - 1, y0 + 1},
                         POINT{(x0 + x1) / 2, (y0 + y1) / 2}, POINT{(x0 + x1) / 2, y1 - 3}},
                    c);
        fillRectWithColor(dc, RECT{(x0 + x1) / 2, y1 - 2, (x0 + x1) / 2 + 1, y1 - 1}, c);
        break;
    }
    }
}

}  // namespace

extern "C" {

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    DeviceContext* dc = dcOf(hDC);
    Brush* b = brushArg(hbr);
    if (!dc || !lprc || !b) return 0;
    // The log gets the logical coordinates as the caller passed them, and the brush's style and
    // colour instead of its handle.
    if (dc->log) dc->log->add(GdiCall{"FillRect", {lprc->left, lprc->top, lprc->right, lprc->bottom, (LONG)b->style, (LONG)b->color}, {}});
    fillRectWithBrush(*dc, deviceRectOf(*dc, *lprc), *b, R2_COPYPEN);
    return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    DeviceContext* dc = dcOf(hDC);
    Brush* b = brushArg(hbr);
    if (!dc || !lprc || !b) return 0;
    if (dc->log) dc->log->add(GdiCall{"FrameRect", {lprc->left, lprc->top, lprc->right, lprc->bottom, (LONG)b->style, (LONG)b->color}, {}});
    RECT r = deviceRectOf(*dc, *lprc);
    // An empty rectangle counts as success with nothing drawn.
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    // The strips are one device pixel thick whatever the mapping mode. They overlap at the
    // corners, which does no harm with R2_COPYPEN but would with an inverting mode.
    fillRectWithBrush(*dc, RECT{r.left, r.top, r.right, r.top + 1}, *b, R2_COPYPEN);
    fillRectWithBrush(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, *b, R2_COPYPEN);
    fillRectWithBrush(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, *b, R2_COPYPEN);
    fillRectWithBrush(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, *b, R2_COPYPEN);
    return 1;
}

BOOL WINAPI InvertRect(HDC hDC, const RECT* lprc) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !lprc) return FALSE;
    record(*dc, "InvertRect", {lprc->left, lprc->top, lprc->right, lprc->bottom});
    RECT r = deviceRectOf(*dc, *lprc);
    // Cutting the rectangle to the bounds of the clip keeps the mask from growing with a huge
    // input rectangle. Two single rectangles meet in at most one, so part[0] is the whole result.
    std::vector<RECT> part = intersectRects({r}, {boundingBox(effectiveClip(*dc))});
    if (part.empty()) return TRUE;
    Mask cut(part[0].left, part[0].top, part[0].right - part[0].left, part[0].bottom - part[0].top);
    std::fill(cut.a.begin(), cut.a.end(), 255);
    // R2_NOT inverts what is already there and ignores the colour, so the 0 has no effect.
    paintMaskWithColor(*dc, cut, 0, R2_NOT);
    return TRUE;
}

// Every other pixel of the frame inverted: drawn twice, it is gone again.
BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !lprc) return FALSE;
    record(*dc, "DrawFocusRect", {lprc->left, lprc->top, lprc->right, lprc->bottom});
    RECT r = deviceRectOf(*dc, *lprc);
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    std::vector<PointD> corners{PointD{(double)r.left, (double)r.top}, PointD{(double)r.right, (double)r.bottom}};
    RECT box = maskBox(*dc, corners, 1);
    Mask m(box.left, box.top, box.right - box.left, box.bottom - box.top);
    auto dot = [&](LONG x, LONG y) {
        // The pattern is counted from the DC's origin, not from the buffer's corner. With the
        // origin at (5,0), pixels (5,0) and (6,1) are set and (6,0) is not. Testing the remainder
        // against 0 also works for negative sums.
        if (((x - dc->origin.x) + (y - dc->origin.y)) % 2 == 0) m.set((int)x, (int)y);
    };
    for (LONG x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The first and last rows are left out because the loop above has done them, corners included.
    for (LONG y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    // All four sides are gathered in one mask and inverted in one go; inverting side by side could
    // flip a shared corner back.
    paintMaskWithColor(*dc, m, 0, R2_NOT);
    return TRUE;
}

BOOL WINAPI DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !qrc) return FALSE;
    record(*dc, "DrawEdge", {qrc->left, qrc->top, qrc->right, qrc->bottom, (LONG)edge, (LONG)grfFlags});
    RECT inner = drawEdge(*dc, deviceRectOf(*dc, *qrc), edge, grfFlags);
    // Without BF_ADJUST the caller's rectangle is left alone. With it, the inside of the edge is
    // mapped back to logical units and rounded, then put in order, since a mapping with a flipped
    // axis swaps top and bottom.
    if (grfFlags & BF_ADJUST) {
        PointD a = toLogical(*dc, inner.left, inner.top), b = toLogical(*dc, inner.right, inner.bottom);
        *qrc = normalized(RECT{(LONG)std::lround(a.x), (LONG)std::lround(a.y), (LONG)std::lround(b.x),
                               (LONG)std::lround(b.y)});
    }
    return TRUE;
}

BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lprc) return FALSE;
    record(*dc, "DrawFrameControl", {lprc->left, lprc->top, lprc->right, lprc->bottom, (LONG)uType, (LONG)uState});
    RECT r = deviceRectOf(*dc, *lprc);
    // Used for scroll and caption buttons; frameButton picks its own mark colour, and menu glyphs
    // use the menu text colour.
    COLORREF glyph = (uState & DFCS_INACTIVE) ? sysColor(COLOR_GRAYTEXT) : sysColor(COLOR_BTNTEXT);
    switch (uType) {
    case DFC_BUTTON: frameButton(*dc, r, uState); break;
    case DFC_SCROLL: {
        UINT kind = uState & 0xFF;
        if (kind == DFCS_SCROLLSIZEGRIP) {
            // The grip has no button behind it, just diagonals across the bottom right corner,
            // four pixels apart. In a 16 by 16 rectangle k takes the values 3, 7, 11 and 15.
            for (LONG k = 3; k < std::min(r.right - r.left, r.bottom - r.top); k += 4) {
                deviceLines(*dc, {POINT{r.right - 1, r.bottom - 1 - k}, POINT{r.right - 1 - k, r.bottom - 1}},
                            sysColor(COLOR_BTNSHADOW));
            }
            break;
        }
        pushButton(*dc, r, uState);
        RECT in = r;
        // A pushed button's glyph moves one pixel right and down. The copy keeps r, and so the
        // frame, in place.
        if (uState & DFCS_PUSHED) OffsetRect(&in, 1, 1);
        arrow(*dc, in, kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : (int)kind, glyph);
        break;
    }
    case DFC_CAPTION: {
        pushButton(*dc, r, uState);
        RECT in = r;
        if (uState & DFCS_PUSHED) OffsetRect(&in, 1, 1);
        captionGlyph(*dc, in, uState & 0xFF, glyph);
        break;
    }
    case DFC_MENU:
    case DFC_POPUPMENU: {
        UINT kind = uState & 0xFF;
        if (kind == DFCS_MENUCHECK) checkMark(*dc, r, sysColor(COLOR_MENUTEXT));
        else if (kind == DFCS_MENUBULLET) {
            LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            fillRectWithColor(*dc, RECT{cx - 2, cy - 2, cx + 2, cy + 2}, sysColor(COLOR_MENUTEXT));
        } else {
            arrow(*dc, r, DFCS_SCROLLRIGHT, sysColor(COLOR_MENUTEXT));
        }
        break;
    }
    // An unknown type fails before the rectangle is adjusted, though the call has already been
    // recorded.
    default: return FALSE;
    }
    // This shrinks the caller's rectangle by two logical units on each side, whichever control was
    // drawn.
    if (uState & DFCS_ADJUSTRECT) InflateRect(lprc, -2, -2);
    return TRUE;
}

int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    // The virtual screen is as large as the single screen, in keeping with the one monitor
    // reported by SM_CMONITORS.
    case SM_CXVIRTUALSCREEN: return kScreenWidth;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return kScreenHeight;
    case SM_CYFULLSCREEN: return kScreenHeight - 19 - 28;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION:
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
    case SM_CYSMCAPTION: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXMAXIMIZED: return kScreenWidth + 8;
    case SM_CYMAXIMIZED: return kScreenHeight - 28 + 8;
    case SM_CMONITORS: return 1;
    // An index not listed gives 0 and sets no error.
    default: return 0;
    }
}

}  // extern "C"

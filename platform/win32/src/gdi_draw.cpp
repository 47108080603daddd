// Lines and figures: the current position, polylines and polygons, arcs,
// chords and pies by their radial points, ellipses, rectangles with round
// corners or not, flood fills and single pixels.
//
// Figures follow GDI's pixel rules: the bounding box's right and bottom
// edges are outside, the outline runs through the outermost pixels inside,
// and with a null pen the filled figure is one pixel smaller. Arcs go from
// the start radial to the end radial counter-clockwise on the screen unless
// the DC's arc direction says clockwise; equal radials make a whole ellipse.
#include "gdi_internal.h"

#include <algorithm>
#include <cmath>

using namespace vaelmor::gdi::detail;

namespace {

constexpr double kPi = 3.14159265358979323846;

DeviceContext* dcOf(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

PointD dev(const DeviceContext& dc, long x, long y) { return toDevice(dc, (double)x, (double)y); }

// The ellipse of a bounding box, in pixel coordinates: its outline passes
// through the centres of the outermost pixels of the box.
struct EllipseBox {
    double cx, cy, rx, ry;
    bool empty;
};

EllipseBox ellipseOf(const DeviceContext& dc, int l, int t, int r, int b) {
    PointD a = dev(dc, l, t), c = dev(dc, r, b);
    double L = std::lround(std::min(a.x, c.x)), R = std::lround(std::max(a.x, c.x));
    double T = std::lround(std::min(a.y, c.y)), B = std::lround(std::max(a.y, c.y));
    // A pen drawn inside the frame shrinks the box by its width.
    if (Pen* p = dc.state.pen.as<Pen>(); p && p->lineStyle() == PS_INSIDEFRAME && p->width > 1) {
        double w = std::floor(p->width * std::fabs(scaleX(dc)) / 2);
        L += w;
        T += w;
        R -= w;
        B -= w;
    }
    return EllipseBox{(L + R - 1) / 2, (T + B - 1) / 2, (R - L - 1) / 2, (B - T - 1) / 2, R - L < 1 || B - T < 1};
}

// The parameter of the point where the ray from the centre through p meets
// the ellipse; it grows counter-clockwise on the screen (y points down).
double radialAngle(const EllipseBox& e, PointD p) {
    double dx = p.x - e.cx, dy = p.y - e.cy;
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(-dy / std::max(e.ry, 1e-9), dx / std::max(e.rx, 1e-9));
}

std::vector<PointD> ellipsePoints(const EllipseBox& e, double t0, double sweep) {
    double r = std::max({e.rx, e.ry, 1.0});
    // Bounded while still a double: the count of a huge ellipse or sweep
    // does not fit an int, and a sweep that is no number gets the fewest.
    double segments = std::ceil(std::fabs(sweep) * r / 2.0);
    int n = segments >= 8 ? (int)std::min(segments, 4000.0) : 8;
    std::vector<PointD> pts;
    pts.reserve((size_t)n + 1);
    for (int i = 0; i <= n; ++i) {
        double t = t0 + sweep * i / n;
        pts.push_back(PointD{e.cx + e.rx * std::cos(t), e.cy - e.ry * std::sin(t)});
    }
    return pts;
}

// The sweep from the start radial to the end radial in the arc direction.
double arcSweep(const DeviceContext& dc, double t0, double t1) {
    double sweep = t1 - t0;
    if (dc.state.arcDirection == AD_COUNTERCLOCKWISE) {
        while (sweep <= 1e-12) sweep += 2 * kPi;
        while (sweep > 2 * kPi + 1e-12) sweep -= 2 * kPi;
    } else {
        while (sweep >= -1e-12) sweep -= 2 * kPi;
        while (sweep < -2 * kPi - 1e-12) sweep += 2 * kPi;
    }
    return sweep;
}

std::vector<PointD> arcPoints(const DeviceContext& dc, const EllipseBox& e, int x1, int y1, int x2, int y2) {
    double t0 = radialAngle(e, dev(dc, x1, y1));
    double t1 = radialAngle(e, dev(dc, x2, y2));
    return ellipsePoints(e, t0, arcSweep(dc, t0, t1));
}

// A figure: filled with the brush, then outlined with the pen.
void figure(DeviceContext& dc, const std::vector<PointD>& pts) {
    fillWithBrush(dc, {pts}, false);
    outline(dc, pts, true);
}

std::vector<PointD> devicePoints(const DeviceContext& dc, const POINT* apt, int cpt) {
    std::vector<PointD> pts;
    pts.reserve((size_t)std::max(cpt, 0));
    for (int i = 0; i < cpt; ++i) pts.push_back(dev(dc, apt[i].x, apt[i].y));
    return pts;
}

void recordPoints(DeviceContext& dc, const char* name, const POINT* apt, int cpt) {
    if (!dc.log) return;
    GdiCall call{name, {}, {}};
    for (int i = 0; i < cpt; ++i) {
        call.args.push_back(apt[i].x);
        call.args.push_back(apt[i].y);
    }
    dc.log->add(call);
}

std::vector<PointD> roundRectPoints(const DeviceContext& dc, int l, int t, int r, int b, int w, int h) {
    EllipseBox box = ellipseOf(dc, l, t, r, b);
    double L = box.cx - box.rx, R = box.cx + box.rx, T = box.cy - box.ry, B = box.cy + box.ry;
    double a = std::min(std::fabs(w * scaleX(dc)) / 2, (R - L) / 2);
    double c = std::min(std::fabs(h * scaleY(dc)) / 2, (B - T) / 2);
    std::vector<PointD> pts;
    auto corner = [&](double cx, double cy, double from) {
        EllipseBox e{cx, cy, a, c, false};
        std::vector<PointD> q = ellipsePoints(e, from, kPi / 2);
        pts.insert(pts.end(), q.begin(), q.end());
    };
    corner(R - a, T + c, 0);
    corner(L + a, T + c, kPi / 2);
    corner(L + a, B - c, kPi);
    corner(R - a, B - c, 3 * kPi / 2);
    return pts;
}

// Flood fill over the pixels of the target, inside the clip. A pixel
// belongs to the area when it differs from the border colour (border fill)
// or equals the surface colour (surface fill). The area is gathered first,
// then painted once, so a brush that paints the same colour cannot loop.
BOOL floodFill(DeviceContext& dc, int x, int y, COLORREF color, UINT type) {
    PixelBuffer* t = dc.target();
    Brush* brush = dc.state.brush.as<Brush>();
    if (!t || !brush) return FALSE;
    std::vector<RECT> clip = effectiveClip(dc);
    POINT p = toDeviceInt(dc, x, y);
    auto inClip = [&](int px, int py) {
        for (const RECT& r : clip)
            if (px >= r.left && px < r.right && py >= r.top && py < r.bottom) return true;
        return false;
    };
    if (!inClip(p.x, p.y)) return FALSE;
    uint32_t key = (t->mono ? monoPixel(toPixel(color)) : toPixel(color)) & 0xFFFFFF;
    auto belongs = [&](int px, int py) {
        uint32_t v = t->row(py)[px] & 0xFFFFFF;
        return type == FLOODFILLSURFACE ? v == key : v != key;
    };
    if (!belongs(p.x, p.y)) return FALSE;
    RECT box = boundingBox(clip);
    Mask area(box.left, box.top, box.right - box.left, box.bottom - box.top);
    std::vector<POINT> stack{p};
    auto mark = [&](int px, int py) -> uint8_t& { return area.a[(size_t)(py - area.y0) * area.w + (px - area.x0)]; };
    while (!stack.empty()) {
        POINT s = stack.back();
        stack.pop_back();
        if (mark(s.x, s.y)) continue;
        // Run left and right along the row, then seed the rows above and below.
        int x0 = s.x, x1 = s.x;
        while (x0 - 1 >= box.left && !mark(x0 - 1, s.y) && inClip(x0 - 1, s.y) && belongs(x0 - 1, s.y)) --x0;
        while (x1 + 1 < box.right && !mark(x1 + 1, s.y) && inClip(x1 + 1, s.y) && belongs(x1 + 1, s.y)) ++x1;
        for (int px = x0; px <= x1; ++px) mark(px, s.y) = 255;
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < box.top || ny >= box.bottom) continue;
            bool inRun = false;
            for (int px = x0; px <= x1; ++px) {
                bool ok = !mark(px, ny) && inClip(px, ny) && belongs(px, ny);
                if (ok && !inRun) stack.push_back(POINT{px, ny});
                inRun = ok;
            }
        }
    }
    paintMaskWithBrush(dc, area, *brush, R2_COPYPEN);
    return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "MoveToEx", {x, y});
    if (lppt) *lppt = dc->state.current;
    dc->state.current = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lppt) return FALSE;
    *lppt = dc->state.current;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "LineTo", {x, y});
    POINT from = dc->state.current;
    outline(*dc, {dev(*dc, from.x, from.y), dev(*dc, x, y)}, false);
    dc->state.current = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    recordPoints(*dc, "Polyline", apt, cpt);
    outline(*dc, devicePoints(*dc, apt, cpt), false);
    return TRUE;
}

BOOL WINAPI PolylineTo(HDC hdc, const POINT* apt, DWORD cpt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !apt || cpt == 0 || cpt > 0x7FFFFFFF) return FALSE;
    recordPoints(*dc, "PolylineTo", apt, (int)cpt);
    std::vector<PointD> pts{dev(*dc, dc->state.current.x, dc->state.current.y)};
    std::vector<PointD> rest = devicePoints(*dc, apt, (int)cpt);
    pts.insert(pts.end(), rest.begin(), rest.end());
    outline(*dc, pts, false);
    dc->state.current = apt[cpt - 1];
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !apt || cpt < 2) return FALSE;
    recordPoints(*dc, "Polygon", apt, cpt);
    std::vector<PointD> pts = devicePoints(*dc, apt, cpt);
    fillWithBrush(*dc, {pts}, dc->state.polyFillMode == WINDING);
    outline(*dc, pts, true);
    return TRUE;
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !apt || !asz || csz < 1) return FALSE;
    long total = 0;
    for (int i = 0; i < csz; ++i) {
        if (asz[i] < 2) return FALSE;
        total += asz[i];
    }
    recordPoints(*dc, "PolyPolygon", apt, (int)total);
    std::vector<std::vector<PointD>> polys;
    const POINT* p = apt;
    for (int i = 0; i < csz; ++i) {
        polys.push_back(devicePoints(*dc, p, asz[i]));
        p += asz[i];
    }
    fillWithBrush(*dc, polys, dc->state.polyFillMode == WINDING);
    for (const auto& poly : polys) outline(*dc, poly, true);
    return TRUE;
}

BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
    EllipseBox e = ellipseOf(*dc, x1, y1, x2, y2);
    if (e.empty) return TRUE;
    outline(*dc, arcPoints(*dc, e, x3, y3, x4, y4), false);
    return TRUE;
}

BOOL WINAPI ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "ArcTo", {left, top, right, bottom, xr1, yr1, xr2, yr2});
    EllipseBox e = ellipseOf(*dc, left, top, right, bottom);
    if (e.empty) return TRUE;
    std::vector<PointD> pts{dev(*dc, dc->state.current.x, dc->state.current.y)};
    std::vector<PointD> arc = arcPoints(*dc, e, xr1, yr1, xr2, yr2);
    pts.insert(pts.end(), arc.begin(), arc.end());
    outline(*dc, pts, false);
    PointD end = toLogical(*dc, arc.back().x, arc.back().y);
    dc->state.current = POINT{(LONG)std::lround(end.x), (LONG)std::lround(end.y)};
    return TRUE;
}

BOOL WINAPI AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT StartAngle, FLOAT SweepAngle) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || r > 0x7FFFFFFF) return FALSE;
    record(*dc, "AngleArc", {x, y, (long)r, std::lround(StartAngle), std::lround(SweepAngle)});
    PointD c = dev(*dc, x, y);
    EllipseBox e{c.x, c.y, r * std::fabs(scaleX(*dc)), r * std::fabs(scaleY(*dc)), false};
    std::vector<PointD> pts{dev(*dc, dc->state.current.x, dc->state.current.y)};
    std::vector<PointD> arc = ellipsePoints(e, StartAngle * kPi / 180, SweepAngle * kPi / 180);
    pts.insert(pts.end(), arc.begin(), arc.end());
    outline(*dc, pts, false);
    PointD end = toLogical(*dc, arc.back().x, arc.back().y);
    dc->state.current = POINT{(LONG)std::lround(end.x), (LONG)std::lround(end.y)};
    return TRUE;
}

BOOL WINAPI Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
    EllipseBox e = ellipseOf(*dc, x1, y1, x2, y2);
    if (e.empty) return TRUE;
    figure(*dc, arcPoints(*dc, e, x3, y3, x4, y4));
    return TRUE;
}

BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "Pie", {left, top, right, bottom, xr1, yr1, xr2, yr2});
    EllipseBox e = ellipseOf(*dc, left, top, right, bottom);
    if (e.empty) return TRUE;
    std::vector<PointD> pts{PointD{e.cx, e.cy}};
    std::vector<PointD> arc = arcPoints(*dc, e, xr1, yr1, xr2, yr2);
    pts.insert(pts.end(), arc.begin(), arc.end());
    figure(*dc, pts);
    return TRUE;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "Ellipse", {left, top, right, bottom});
    EllipseBox e = ellipseOf(*dc, left, top, right, bottom);
    if (e.empty) return TRUE;
    std::vector<PointD> pts = ellipsePoints(e, 0, 2 * kPi);
    pts.pop_back();
    figure(*dc, pts);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "Rectangle", {left, top, right, bottom});
    EllipseBox e = ellipseOf(*dc, left, top, right, bottom);
    if (e.empty) return TRUE;
    double L = e.cx - e.rx, R = e.cx + e.rx, T = e.cy - e.ry, B = e.cy + e.ry;
    figure(*dc, {PointD{L, T}, PointD{R, T}, PointD{R, B}, PointD{L, B}});
    return TRUE;
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "RoundRect", {left, top, right, bottom, width, height});
    if (ellipseOf(*dc, left, top, right, bottom).empty) return TRUE;
    figure(*dc, roundRectPoints(*dc, left, top, right, bottom, width, height));
    return TRUE;
}

BOOL WINAPI ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)) return FALSE;
    record(*dc, "ExtFloodFill", {x, y, (long)color, (long)type});
    return floodFill(*dc, x, y, color, type);
}

BOOL WINAPI FloodFill(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "FloodFill", {x, y, (long)color});
    return floodFill(*dc, x, y, color, FLOODFILLBORDER);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return (COLORREF)-1;
    record(*dc, "SetPixel", {x, y, (long)color});
    PixelBuffer* t = dc->target();
    POINT p = toDeviceInt(*dc, x, y);
    for (const RECT& r : effectiveClip(*dc))
        if (PtInRect(&r, p)) {
            uint32_t v = t->mono ? monoPixel(toPixel(color)) : toPixel(color);
            t->row(p.y)[p.x] = v;
            return toColorRef(v);
        }
    return (COLORREF)-1;
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != (COLORREF)-1; }

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    POINT p = toDeviceInt(*dc, x, y);
    for (const RECT& r : effectiveClip(*dc))
        if (PtInRect(&r, p)) return toColorRef(dc->target()->row(p.y)[p.x]);
    return CLR_INVALID;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    DeviceContext* dc = dcOf(hdc);
    Region* r = findAs<Region>(hrgn, Kind::Region);
    Brush* b = findAs<Brush>(hbr, Kind::Brush);
    if (!dc || !r || !b) return FALSE;
    record(*dc, "FillRgn", {}, "region");
    for (const RECT& rc : r->rects)
        fillRectWithBrush(*dc, toDeviceRect(*dc, rc.left, rc.top, rc.right, rc.bottom), *b, R2_COPYPEN);
    return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    return FillRgn(hdc, hrgn, reinterpret_cast<HBRUSH>(dc->state.brush.get()));
}

}  // extern "C"

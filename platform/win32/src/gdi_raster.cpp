// Rasterising: coverage masks for figures (cairo without antialiasing),
// one-pixel lines stepped as GDI steps them, and the writing of a mask into
// the pixels through the clip with the pen's raster operation, a brush or
// the text colour.
#include "gdi_internal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vaelmor::gdi::detail {

namespace {

inline void store(PixelBuffer& t, uint32_t* px, uint32_t v) {
    *px = t.mono ? monoPixel(v) : (v | 0xFF000000u);
}

// Calls f(x, y, coverage) for every pixel of the mask inside the clip.
template <class F>
void forEachCovered(DeviceContext& dc, const Mask& m, F f) {
    if (m.empty()) return;
    for (const RECT& c : effectiveClip(dc)) {
        int x0 = std::max<int>(c.left, m.x0), x1 = std::min<int>(c.right, m.x0 + m.w);
        int y0 = std::max<int>(c.top, m.y0), y1 = std::min<int>(c.bottom, m.y0 + m.h);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* a = m.a.data() + (size_t)(y - m.y0) * m.w;
            for (int x = x0; x < x1; ++x)
                if (uint8_t cov = a[x - m.x0]) f(x, y, cov);
        }
    }
}

// Copies a cairo A8 surface into a mask of the same box.
void takeCoverage(cairo_surface_t* s, Mask& m) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m.h; ++y) std::memcpy(m.a.data() + (size_t)y * m.w, data + (size_t)y * stride, (size_t)m.w);
}

// One pixel of a styled cosmetic pen: the lengths of the dashes and gaps.
const std::vector<int>& stylePattern(int lineStyle) {
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (lineStyle) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

// Far beyond any surface, where cairo's fixed point and the line stepping
// would break down; coordinates are cut here before rasterising.
constexpr double kFar = 4.0e6;
inline double clampFar(double v) { return std::max(-kFar, std::min(kFar, v)); }

// Cuts a segment to a box (Liang-Barsky); false when it misses the box.
bool clipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    double nax = ax + t0 * dx, nay = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = nax;
    ay = nay;
    return true;
}

bool styleOn(const std::vector<int>& pattern, int step) {
    if (pattern.empty()) return true;
    int period = 0;
    for (int n : pattern) period += n;
    int pos = step % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i]) return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

}  // namespace

uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst) {
    if (rop2 == R2_COPYPEN) return pen | 0xFF000000u;
    // The code less one is the truth table of the operation: bit (2P + D).
    unsigned code = (unsigned)(rop2 - 1);
    uint32_t p = pen & 0xFFFFFF, d = dst & 0xFFFFFF, r = 0;
    if (code & 8) r |= p & d;
    if (code & 4) r |= p & ~d;
    if (code & 2) r |= ~p & d;
    if (code & 1) r |= ~p & ~d;
    return 0xFF000000u | (r & 0xFFFFFF);
}

COLORREF penColor(const DeviceContext& dc, const Pen& p) {
    return p.stockIndex == DC_PEN ? dc.state.dcPenColor : p.color;
}

std::optional<uint32_t> brushPixel(const DeviceContext& dc, const Brush& b, int x, int y) {
    switch (b.style) {
    case BS_SOLID: return toPixel(b.stockIndex == DC_BRUSH ? dc.state.dcBrushColor : b.color);
    case BS_HATCHED: {
        // Hatches repeat every 8 device pixels from the brush origin.
        int hx = ((x - dc.origin.x - dc.state.brushOrg.x) % 8 + 8) % 8;
        int hy = ((y - dc.origin.y - dc.state.brushOrg.y) % 8 + 8) % 8;
        bool on = false;
        switch (b.hatch) {
        case HS_HORIZONTAL: on = hy == 0; break;
        case HS_VERTICAL: on = hx == 0; break;
        case HS_FDIAGONAL: on = hx == hy; break;
        case HS_BDIAGONAL: on = hx + hy == 7; break;
        case HS_CROSS: on = hx == 0 || hy == 0; break;
        case HS_DIAGCROSS: on = hx == hy || hx + hy == 7; break;
        default: break;
        }
        if (on) return toPixel(b.color);
        if (dc.state.bkMode == OPAQUE) return toPixel(dc.state.bkColor);
        return std::nullopt;
    }
    case BS_PATTERN: {
        const PixelBuffer& p = *b.pattern;
        int px = ((x - dc.origin.x - dc.state.brushOrg.x) % p.width + p.width) % p.width;
        int py = ((y - dc.origin.y - dc.state.brushOrg.y) % p.height + p.height) % p.height;
        uint32_t v = p.row(py)[px];
        // A monochrome pattern takes the DC's colours, as GDI paints it.
        if (p.mono) return toPixel((v & 0xFFFFFF) ? dc.state.bkColor : dc.state.textColor);
        return v | 0xFF000000u;
    }
    default: return std::nullopt;
    }
}

void paintMaskWithColor(DeviceContext& dc, const Mask& m, COLORREF color, int rop2) {
    PixelBuffer* t = dc.target();
    if (!t) return;
    uint32_t pen = t->mono ? monoPixel(toPixel(color)) : toPixel(color);
    forEachCovered(dc, m, [&](int x, int y, uint8_t cov) {
        if (cov < 128) return;
        uint32_t* px = t->row(y) + x;
        store(*t, px, applyRop2(rop2, pen, *px));
    });
}

void paintMaskWithBrush(DeviceContext& dc, const Mask& m, const Brush& b, int rop2) {
    PixelBuffer* t = dc.target();
    if (!t || b.style == BS_NULL) return;
    forEachCovered(dc, m, [&](int x, int y, uint8_t cov) {
        if (cov < 128) return;
        std::optional<uint32_t> v = brushPixel(dc, b, x, y);
        if (!v) return;
        uint32_t* px = t->row(y) + x;
        uint32_t pen = t->mono ? monoPixel(*v) : *v;
        store(*t, px, applyRop2(rop2, pen, *px));
    });
}

void blendMask(DeviceContext& dc, const Mask& m, COLORREF color) {
    PixelBuffer* t = dc.target();
    if (!t) return;
    uint32_t c = toPixel(color);
    forEachCovered(dc, m, [&](int x, int y, uint8_t cov) {
        uint32_t* px = t->row(y) + x;
        if (t->mono) {
            if (cov >= 128) *px = monoPixel(c);
            return;
        }
        uint32_t d = *px, out = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            uint32_t dv = (d >> shift) & 0xFF, cv = (c >> shift) & 0xFF;
            out |= ((dv * (255u - cov) + cv * cov + 127) / 255) << shift;
        }
        *px = out;
    });
}

RECT maskBox(const DeviceContext& dc, const std::vector<PointD>& pts, double pad) {
    if (pts.empty()) return RECT{0, 0, 0, 0};
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const PointD& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    RECT clip = boundingBox(effectiveClip(dc));
    auto cut = [](double v, LONG lo, LONG hi) { return (LONG)std::max<double>(lo, std::min<double>(hi, v)); };
    RECT r{cut(std::floor(x0 - pad), clip.left, clip.right), cut(std::floor(y0 - pad), clip.top, clip.bottom),
           cut(std::ceil(x1 + pad) + 1, clip.left, clip.right), cut(std::ceil(y1 + pad) + 1, clip.top, clip.bottom)};
    return r;
}

Mask fillMask(const DeviceContext& dc, const std::vector<std::vector<PointD>>& polygons, bool winding) {
    std::vector<PointD> all;
    for (const auto& poly : polygons) all.insert(all.end(), poly.begin(), poly.end());
    RECT box = maskBox(dc, all, 1);
    Mask m(box.left, box.top, box.right - box.left, box.bottom - box.top);
    if (m.empty()) return m;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m.w, m.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    // GDI puts pixel centres on whole coordinates, cairo half a pixel further.
    cairo_translate(cr, 0.5 - m.x0, 0.5 - m.y0);
    for (const auto& poly : polygons) {
        if (poly.size() < 3) continue;
        cairo_move_to(cr, clampFar(poly[0].x), clampFar(poly[0].y));
        for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, clampFar(poly[i].x), clampFar(poly[i].y));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    takeCoverage(s, m);
    cairo_surface_destroy(s);
    return m;
}

Mask strokeMask(const DeviceContext& dc, const std::vector<PointD>& pts, bool closed, double width) {
    RECT box = maskBox(dc, pts, width / 2 + 1);
    Mask m(box.left, box.top, box.right - box.left, box.bottom - box.top);
    if (m.empty() || pts.empty()) return m;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m.w, m.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Through the pixel centres, where the thin lines run too.
    cairo_translate(cr, 0.5 - m.x0, 0.5 - m.y0);
    cairo_move_to(cr, std::round(clampFar(pts[0].x)), std::round(clampFar(pts[0].y)));
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, std::round(clampFar(pts[i].x)), std::round(clampFar(pts[i].y)));
    if (pts.size() == 1) cairo_line_to(cr, std::round(clampFar(pts[0].x)), std::round(clampFar(pts[0].y)));
    if (closed) cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_destroy(cr);
    takeCoverage(s, m);
    cairo_surface_destroy(s);
    return m;
}

// Bresenham from a to b, b itself left out: consecutive segments share
// their joints exactly once, which an XOR pen depends on. A segment much
// longer than the mask is first cut to it, so that a line to a far point
// costs no more than the pixels it can touch.
void strokeThin(Mask& m, const std::vector<POINT>& pts, bool closed, int lineStyle, int& styleStep) {
    if (pts.empty()) return;
    const std::vector<int>& pattern = stylePattern(lineStyle);
    auto step = [&](POINT a, POINT b, bool includeEnd) {
        long dx = std::labs(b.x - a.x), dy = -std::labs(b.y - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        long err = dx + dy;
        long x = a.x, y = a.y;
        for (;;) {
            bool atEnd = x == b.x && y == b.y;
            if (atEnd && !includeEnd) break;
            if (styleOn(pattern, styleStep++)) m.set((int)x, (int)y);
            if (atEnd) break;
            long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    };
    auto segment = [&](POINT a, POINT b) {
        double len = std::fabs((double)b.x - a.x) + std::fabs((double)b.y - a.y);
        if (len <= 4.0 * (m.w + m.h) + 16) {
            step(a, b, false);
            return;
        }
        double ax = a.x, ay = a.y, bx = b.x, by = b.y;
        if (!clipSegment(ax, ay, bx, by, m.x0 - 2.0, m.y0 - 2.0, m.x0 + m.w + 2.0, m.y0 + m.h + 2.0)) return;
        step(POINT{(LONG)std::lround(ax), (LONG)std::lround(ay)}, POINT{(LONG)std::lround(bx), (LONG)std::lround(by)},
             true);
    };
    for (size_t i = 1; i < pts.size(); ++i) segment(pts[i - 1], pts[i]);
    if (closed && pts.size() > 1) segment(pts.back(), pts.front());
    if (closed && pts.size() == 1) m.set(pts[0].x, pts[0].y);
}

void outline(DeviceContext& dc, const std::vector<PointD>& pts, bool closed) {
    Pen* pen = dc.state.pen.as<Pen>();
    if (!pen || pen->lineStyle() == PS_NULL || pts.empty()) return;
    COLORREF color = penColor(dc, *pen);
    double width = pen->width * std::fabs(scaleX(dc));
    if (pen->width > 1 && width > 1.5) {
        // Styles other than solid are drawn solid on wide pens, as in GDI.
        paintMaskWithColor(dc, strokeMask(dc, pts, closed, width), color, dc.state.rop2);
        return;
    }
    std::vector<POINT> ipts;
    ipts.reserve(pts.size());
    for (const PointD& p : pts) {
        POINT q{(LONG)std::lround(clampFar(p.x)), (LONG)std::lround(clampFar(p.y))};
        if (ipts.empty() || ipts.back().x != q.x || ipts.back().y != q.y) ipts.push_back(q);
    }
    RECT box = maskBox(dc, pts, 1);
    Mask on(box.left, box.top, box.right - box.left, box.bottom - box.top);
    int line = pen->lineStyle();
    int step = 0;
    strokeThin(on, ipts, closed, line == PS_INSIDEFRAME ? PS_SOLID : line, step);
    if (line >= PS_DASH && line <= PS_DASHDOTDOT && dc.state.bkMode == OPAQUE) {
        // The gaps of a styled pen take the background colour.
        Mask all(box.left, box.top, box.right - box.left, box.bottom - box.top);
        int allStep = 0;
        strokeThin(all, ipts, closed, PS_SOLID, allStep);
        for (size_t i = 0; i < all.a.size(); ++i)
            if (on.a[i]) all.a[i] = 0;
        paintMaskWithColor(dc, all, dc.state.bkColor, dc.state.rop2);
    }
    paintMaskWithColor(dc, on, color, dc.state.rop2);
}

void fillWithBrush(DeviceContext& dc, const std::vector<std::vector<PointD>>& polygons, bool winding) {
    Brush* b = dc.state.brush.as<Brush>();
    if (!b || b->style == BS_NULL) return;
    paintMaskWithBrush(dc, fillMask(dc, polygons, winding), *b, dc.state.rop2);
}

namespace {

// A full mask over the part of a rectangle that the clip lets through.
Mask rectMask(const DeviceContext& dc, const RECT& r) {
    std::vector<RECT> part = intersectRects({normalized(r)}, {boundingBox(effectiveClip(dc))});
    if (part.empty()) return Mask();
    Mask m(part[0].left, part[0].top, part[0].right - part[0].left, part[0].bottom - part[0].top);
    std::fill(m.a.begin(), m.a.end(), 255);
    return m;
}

}  // namespace

void fillRectWithBrush(DeviceContext& dc, const RECT& r, const Brush& brush, int rop2) {
    paintMaskWithBrush(dc, rectMask(dc, r), brush, rop2);
}

void fillRectWithColor(DeviceContext& dc, const RECT& r, COLORREF color) {
    paintMaskWithColor(dc, rectMask(dc, r), color, R2_COPYPEN);
}

}  // namespace vaelmor::gdi::detail

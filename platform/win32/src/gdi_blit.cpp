// Block transfers: BitBlt, StretchBlt and PatBlt with any of the 256
// raster operations of source, pattern (the DC's brush) and destination,
// monochrome to colour and back by the DCs' text and background colours.
#include "gdi_internal.h"

#include <cmath>

using namespace vaelmor::gdi::detail;

namespace {

// The operation index is the truth table over (pattern, source, dest):
// bit (4P + 2S + D) of the third byte.
uint32_t rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d) {
    unsigned code = (rop >> 16) & 0xFF;
    if (code == 0xCC) return s;
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(code & (1u << i))) continue;
        uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= m;
    }
    return 0xFF000000u | (r & 0xFFFFFF);
}

bool usesSource(DWORD rop) {
    unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool usesPattern(DWORD rop) {
    unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

BOOL transfer(DeviceContext& d, int x, int y, int w, int h, DeviceContext* s, int sx, int sy, int sw, int sh,
              DWORD rop, const char* name) {
    if (d.log) d.log->add(GdiCall{name, {x, y, w, h, sx, sy, sw, sh, (long)rop}, {}});
    PixelBuffer* dt = d.target();
    if (!dt) return FALSE;
    bool needSource = usesSource(rop);
    if (needSource && (!s || !s->target())) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    PointD d0 = toDevice(d, x, y), d1 = toDevice(d, x + w, y + h);
    long dx0 = std::lround(d0.x), dy0 = std::lround(d0.y), dx1 = std::lround(d1.x), dy1 = std::lround(d1.y);
    long dw = dx1 - dx0, dh = dy1 - dy0;
    if (dw == 0 || dh == 0) return TRUE;
    double sx0 = 0, sy0 = 0, sdw = 0, sdh = 0;
    PixelBuffer copy(0, 0, 0);
    const PixelBuffer* st = nullptr;
    if (needSource) {
        PointD s0 = toDevice(*s, sx, sy), s1 = toDevice(*s, sx + sw, sy + sh);
        sx0 = std::round(s0.x);
        sy0 = std::round(s0.y);
        sdw = std::round(s1.x) - sx0;
        sdh = std::round(s1.y) - sy0;
        st = s->target();
        // Reading and writing one bitmap: read from a copy of it.
        if (st == dt) {
            copy = *st;
            st = &copy;
        }
    }
    Brush* brush = d.state.brush.as<Brush>();
    bool needPattern = usesPattern(rop);
    RECT area = normalized(RECT{(LONG)dx0, (LONG)dy0, (LONG)dx1, (LONG)dy1});
    for (const RECT& c : intersectRects(effectiveClip(d), {area})) {
        for (long py = c.top; py < c.bottom; ++py) {
            uint32_t* row = dt->row((int)py);
            for (long px = c.left; px < c.right; ++px) {
                uint32_t src = 0, pat = 0;
                if (needSource) {
                    // Nearest source pixel of the destination pixel's centre;
                    // negative extents mirror.
                    double fx = (px + 0.5 - dx0) / dw, fy = (py + 0.5 - dy0) / dh;
                    long qx = (long)std::floor(sx0 + fx * sdw), qy = (long)std::floor(sy0 + fy * sdh);
                    if (qx < 0 || qy < 0 || qx >= st->width || qy >= st->height) continue;
                    src = st->row((int)qy)[qx];
                    if (st->mono && !dt->mono)
                        src = toPixel((src & 0xFFFFFF) ? d.state.bkColor : d.state.textColor);
                    else if (!st->mono && dt->mono)
                        src = ((src & 0xFFFFFF) == (toPixel(s->state.bkColor) & 0xFFFFFF)) ? 0xFFFFFFFFu : 0xFF000000u;
                }
                if (needPattern) {
                    std::optional<uint32_t> b = brush ? brushPixel(d, *brush, (int)px, (int)py) : std::nullopt;
                    pat = b ? *b : toPixel(d.state.bkColor);
                    if (dt->mono) pat = monoPixel(pat);
                }
                uint32_t v = rop3(rop, pat, src, row[px]);
                row[px] = dt->mono ? monoPixel(v) : v;
            }
        }
    }
    return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    DeviceContext* d = findDC(hdc);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return transfer(*d, x, y, cx, cy, findDC(hdcSrc), x1, y1, cx, cy, rop, "BitBlt");
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
    DeviceContext* d = findDC(hdcDest);
    if (!d) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return transfer(*d, xDest, yDest, wDest, hDest, findDC(hdcSrc), xSrc, ySrc, wSrc, hSrc, rop, "StretchBlt");
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* d = findDC(hdc);
    if (!d || usesSource(rop)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return transfer(*d, x, y, w, h, nullptr, 0, 0, 0, 0, rop, "PatBlt");
}

}  // extern "C"

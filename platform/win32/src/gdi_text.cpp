// Text: fonts measured by one model and drawn in the CJK font with cairo.
//
// The model is the one of the suite's Chinese system font (宋体): every byte
// of GBK advances half the character height, so a Chinese character is one
// height wide and a Latin letter half of it; the ascent is 220/256 of the
// height and there is no leading. Whatever face a font names, this is what
// GetTextExtentPoint32 and GetTextMetrics answer, so dialog layouts and
// measured widths come out the same on every machine; the glyphs of the
// CJK font are placed in those cells (a Latin glyph wider than its cell is
// narrowed to fit).
#include "gdi_internal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vaelmor/codepage.h"

namespace vaelmor::gdi {
const char* const kTextFont = "WenQuanYi Micro Hei";
}

namespace vaelmor::gdi::detail {

namespace {

constexpr double kAscentShare = 220.0 / 256.0;

struct FontModel {
    const LOGFONTA* lf;
    int em;              // character height in device pixels
    int ascent, descent; // device pixels
    double byteAdvance;  // device pixels per byte
    double angle;        // radians, counter-clockwise on the screen
};

FontModel modelOf(const DeviceContext& dc) {
    static const LOGFONTA fallback = [] {
        LOGFONTA lf{};
        lf.lfHeight = -12;
        return lf;
    }();
    Font* f = dc.state.font.as<Font>();
    FontModel m;
    m.lf = f ? &f->lf : &fallback;
    double sy = std::fabs(scaleY(dc)), sx = std::fabs(scaleX(dc));
    // Negative: the character height; positive: the cell height, which is the
    // same in this model; zero: the default of 12 pixels.
    double h = m.lf->lfHeight == 0 ? 12.0 : std::fabs((double)m.lf->lfHeight) * sy;
    m.em = (int)std::max(1L, std::lround(std::min(h, 30000.0)));
    m.ascent = (int)std::lround(m.em * kAscentShare);
    m.descent = m.em - m.ascent;
    m.byteAdvance = m.lf->lfWidth != 0 ? std::min(std::fabs((double)m.lf->lfWidth) * sx, 30000.0) : m.em / 2.0;
    m.angle = (m.lf->lfEscapement % 3600) / 10.0 * 3.14159265358979323846 / 180.0;
    return m;
}

int textLength(const char* text, int count) {
    if (!text) return 0;
    if (count < 0) return (int)std::strlen(text);
    return count;
}

// Device advance of each character (by its first byte; 0 for trail bytes).
std::vector<double> advances(const DeviceContext& dc, const FontModel& f, const char* text, int n, const INT* dx) {
    std::vector<double> adv((size_t)n, 0.0);
    double sx = std::fabs(scaleX(dc));
    for (int i = 0; i < n;) {
        int len = (int)gbkCharLength(text + i, text + n);
        double a = 0;
        if (dx) {
            for (int k = 0; k < len; ++k) a += dx[i + k] * sx;
        } else {
            a = len * f.byteAdvance + dc.state.charExtra * sx;
        }
        adv[(size_t)i] = a;
        i += len;
    }
    return adv;
}

struct Frame {
    PointD origin;  // baseline start in device pixels
    double c, s;    // direction of the baseline
    PointD at(double u, double v) const {  // u along the baseline, v downward
        return PointD{origin.x + u * c + v * s, origin.y - u * s + v * c};
    }
};

// A pair of GBK's user-defined areas (AAA1-AFFE, F8A1-FEFE, A140-A7A0):
// Windows gives them code points of the private use area, for which the
// Chinese fonts have no glyphs, so that they show as blanks of their width
// (the suite pads texts with A3A0 as a wide blank).
bool userDefinedGbk(const char* text, int len) {
    if (len != 2) return false;
    const unsigned lead = (unsigned char)text[0], trail = (unsigned char)text[1];
    if (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1 && trail <= 0xFE) return true;
    if (lead >= 0xF8 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE) return true;
    return lead >= 0xA1 && lead <= 0xA7 && trail >= 0x40 && trail <= 0xA0 && trail != 0x7F;
}

void drawGlyphs(cairo_t* cr, const FontModel& f, const Frame& fr, const char* text, int n,
                const std::vector<double>& adv) {
    bool bold = f.lf->lfWeight >= FW_SEMIBOLD;
    cairo_select_font_face(cr, kTextFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double u = 0;
    for (int i = 0; i < n;) {
        int len = (int)gbkCharLength(text + i, text + n);
        double cell = adv[(size_t)i];
        if ((unsigned char)text[i] >= 0x20 && !userDefinedGbk(text + i, len)) {
            std::string utf8 = gbkToUtf8(std::string_view(text + i, (size_t)len));
            double natural = f.byteAdvance / (f.em / 2.0);
            cairo_matrix_t m;
            cairo_matrix_init(&m, f.em * natural, 0, f.lf->lfItalic ? -0.2 * f.em : 0, f.em, 0, 0);
            cairo_set_font_matrix(cr, &m);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, utf8.c_str(), &ext);
            double width = len * f.byteAdvance;
            double offset = 0;
            if (ext.x_advance > width && ext.x_advance > 0) {
                cairo_matrix_init(&m, f.em * natural * width / ext.x_advance, 0, f.lf->lfItalic ? -0.2 * f.em : 0,
                                  f.em, 0, 0);
                cairo_set_font_matrix(cr, &m);
            } else {
                offset = (width - ext.x_advance) / 2;
            }
            int passes = bold ? 2 : 1;
            for (int p = 0; p < passes; ++p) {
                cairo_save(cr);
                PointD o = fr.at(u + offset + p * std::max(1.0, f.em / 24.0), 0);
                cairo_translate(cr, o.x, o.y);
                cairo_rotate(cr, -f.angle);
                cairo_move_to(cr, 0, 0);
                cairo_show_text(cr, utf8.c_str());
                cairo_restore(cr);
            }
        }
        u += cell;
        i += len;
    }
}

void drawRule(cairo_t* cr, const Frame& fr, double total, double v, double thickness) {
    PointD a = fr.at(0, v), b = fr.at(total, v), c = fr.at(total, v + thickness), d = fr.at(0, v + thickness);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

double drawTextRun(DeviceContext& dc, double x, double y, const char* text, int count, const INT* dx,
                   const RECT* opaqueRect, const RECT* clipRect, UINT alignOverride, bool useAlignOverride) {
    FontModel f = modelOf(dc);
    int n = textLength(text, count);
    UINT align = useAlignOverride ? alignOverride : dc.state.textAlign;
    bool updateCp = !useAlignOverride && (align & TA_UPDATECP);
    if (updateCp) {
        x = dc.state.current.x;
        y = dc.state.current.y;
    }
    std::vector<double> adv = advances(dc, f, text, n, dx);
    double total = 0;
    for (double a : adv) total += a;

    // ETO_CLIPPED: nothing outside the rectangle, for the background too.
    std::optional<std::vector<RECT>> savedClip;
    bool clipped = clipRect != nullptr;
    if (clipped) {
        savedClip = dc.state.clip;
        RECT r = toDeviceRect(dc, clipRect->left, clipRect->top, clipRect->right, clipRect->bottom);
        std::vector<RECT> now = dc.state.clip ? *dc.state.clip : std::vector<RECT>{boundingBox(effectiveClip(dc))};
        dc.state.clip = intersectRects(now, {r});
    }
    if (opaqueRect)
        fillRectWithColor(dc, toDeviceRect(dc, opaqueRect->left, opaqueRect->top, opaqueRect->right, opaqueRect->bottom),
                          dc.state.bkColor);

    double hx = 0, vy = 0;
    if ((align & TA_CENTER) == TA_CENTER) hx = -total / 2;
    else if (align & TA_RIGHT) hx = -total;
    if ((align & TA_BASELINE) == TA_BASELINE) vy = 0;
    else if (align & TA_BOTTOM) vy = -f.descent;
    else vy = f.ascent;
    PointD ref = toDevice(dc, x, y);
    Frame fr{ref, std::cos(f.angle), std::sin(f.angle)};
    fr.origin = fr.at(hx, vy);

    std::vector<PointD> cell{fr.at(0, -f.ascent), fr.at(total, -f.ascent), fr.at(total, f.descent),
                             fr.at(0, f.descent)};
    if (n > 0 && dc.state.bkMode == OPAQUE) paintMaskWithColor(dc, fillMask(dc, {cell}, false), dc.state.bkColor, R2_COPYPEN);

    if (n > 0) {
        RECT box = maskBox(dc, cell, f.em);
        Mask m(box.left, box.top, box.right - box.left, box.bottom - box.top);
        if (!m.empty()) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, m.w, m.h);
            cairo_t* cr = cairo_create(s);
            cairo_translate(cr, -m.x0, -m.y0);
            drawGlyphs(cr, f, fr, text, n, adv);
            double rule = std::max(1.0, std::round(f.em / 16.0));
            if (f.lf->lfUnderline) drawRule(cr, fr, total, std::max(1.0, std::round(f.descent / 2.0)), rule);
            if (f.lf->lfStrikeOut) drawRule(cr, fr, total, -std::round(f.ascent * 0.35), rule);
            cairo_destroy(cr);
            cairo_surface_flush(s);
            const unsigned char* data = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            for (int row = 0; row < m.h; ++row)
                std::memcpy(m.a.data() + (size_t)row * m.w, data + (size_t)row * stride, (size_t)m.w);
            cairo_surface_destroy(s);
            blendMask(dc, m, dc.state.textColor);
        }
    }
    if (clipped) dc.state.clip = savedClip;

    double logical = total / std::fabs(scaleX(dc));
    // The current position moves past the text; a centred text leaves it.
    bool centred = (align & TA_CENTER) == TA_CENTER;
    if (updateCp && !centred) dc.state.current.x += (LONG)std::lround((align & TA_RIGHT) ? -logical : logical);
    return logical;
}

SIZE measureText(const DeviceContext& dc, const char* text, int count) {
    FontModel f = modelOf(dc);
    int n = textLength(text, count);
    double total = 0;
    for (double a : advances(dc, f, text, n, nullptr)) total += a;
    return SIZE{(LONG)std::lround(total / std::fabs(scaleX(dc))), (LONG)std::lround(f.em / std::fabs(scaleY(dc)))};
}

std::vector<int> characterEnds(const DeviceContext& dc, const char* text, int count) {
    FontModel f = modelOf(dc);
    int n = textLength(text, count);
    std::vector<double> adv = advances(dc, f, text, n, nullptr);
    std::vector<int> ends((size_t)n, 0);
    double total = 0;
    for (int i = 0; i < n;) {
        int len = (int)gbkCharLength(text + i, text + n);
        total += adv[(size_t)i];
        for (int k = 0; k < len; ++k) ends[(size_t)(i + k)] = (int)std::lround(total / std::fabs(scaleX(dc)));
        i += len;
    }
    return ends;
}

void fontMetrics(const DeviceContext& dc, TEXTMETRICA& tm) {
    FontModel f = modelOf(dc);
    double sy = std::fabs(scaleY(dc)), sx = std::fabs(scaleX(dc));
    tm = TEXTMETRICA{};
    tm.tmHeight = std::lround(f.em / sy);
    tm.tmAscent = std::lround(f.ascent / sy);
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = std::lround(f.byteAdvance / sx);
    tm.tmMaxCharWidth = std::lround(2 * f.byteAdvance / sx);
    tm.tmWeight = f.lf->lfWeight ? f.lf->lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = kLogPixels;
    tm.tmDigitizedAspectY = kLogPixels;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = f.lf->lfItalic;
    tm.tmUnderlined = f.lf->lfUnderline;
    tm.tmStruckOut = f.lf->lfStrikeOut;
    // Fixed pitch, as 宋体 is: GDI clears the "fixed" bit for such a font.
    tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN;
    tm.tmCharSet = f.lf->lfCharSet == DEFAULT_CHARSET ? GB2312_CHARSET : f.lf->lfCharSet;
}

}  // namespace vaelmor::gdi::detail

using namespace vaelmor::gdi::detail;

namespace {

DeviceContext* dcOf(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

std::string recordedText(LPCSTR s, int c) {
    if (!s) return {};
    return std::string(s, (size_t)(c < 0 ? (int)std::strlen(s) : c));
}

}  // namespace

extern "C" {

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || c < 0 || (c > 0 && !lpString)) return FALSE;
    record(*dc, "TextOut", {x, y}, recordedText(lpString, c));
    drawTextRun(*dc, x, y, lpString, c, nullptr, nullptr, nullptr, 0, false);
    return TRUE;
}

BOOL WINAPI TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c) { return TextOutA(hdc, x, y, lpString, c); }

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
                        const INT* lpDx) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || c > 0x7FFFFFFF || (c > 0 && !lpString)) return FALSE;
    if (dc->log) {
        GdiCall call{"ExtTextOut", {x, y, (long)options}, recordedText(lpString, (int)c)};
        if (lprect) call.args.insert(call.args.end(), {lprect->left, lprect->top, lprect->right, lprect->bottom});
        dc->log->add(call);
    }
    const RECT* opaque = (options & ETO_OPAQUE) ? lprect : nullptr;
    const RECT* clip = (options & ETO_CLIPPED) ? lprect : nullptr;
    drawTextRun(*dc, x, y, lpString, (int)c, lpDx, opaque, clip, 0, false);
    return TRUE;
}

BOOL WINAPI ExtTextOut(HDC hdc, int x, int y, UINT o, const RECT* r, LPCSTR s, UINT c, const INT* dx) {
    return ExtTextOutA(hdc, x, y, o, r, s, c, dx);
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
    *psizl = measureText(*dc, lpString, c);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32(HDC hdc, LPCSTR s, int c, LPSIZE z) { return GetTextExtentPoint32A(hdc, s, c, z); }
BOOL WINAPI GetTextExtentPointA(HDC hdc, LPCSTR s, int c, LPSIZE z) { return GetTextExtentPoint32A(hdc, s, c, z); }
BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR s, int c, LPSIZE z) { return GetTextExtentPoint32A(hdc, s, c, z); }

BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit,
                                  LPINT lpnDx, LPSIZE lpSize) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lpSize || cchString < 0 || (cchString > 0 && !lpszString)) return FALSE;
    std::vector<int> ends = characterEnds(*dc, lpszString, cchString);
    if (lpnDx)
        for (int i = 0; i < cchString; ++i) lpnDx[i] = ends[(size_t)i];
    if (lpnFit) {
        // Whole characters only: a lead byte never fits without its trail.
        int fit = 0;
        for (int i = 0; i < cchString;) {
            int len = (int)vaelmor::gbkCharLength(lpszString + i, lpszString + cchString);
            if (ends[(size_t)i] > nMaxExtent) break;
            i += len;
            fit = i;
        }
        *lpnFit = fit;
    }
    *lpSize = measureText(*dc, lpszString, cchString);
    return TRUE;
}

BOOL WINAPI GetTextExtentExPoint(HDC hdc, LPCSTR s, int n, int m, LPINT f, LPINT d, LPSIZE z) {
    return GetTextExtentExPointA(hdc, s, n, m, f, d, z);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lptm) return FALSE;
    fontMetrics(*dc, *lptm);
    return TRUE;
}

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRICA lptm) { return GetTextMetricsA(hdc, lptm); }

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    Font* f = dc->state.font.as<Font>();
    std::string face = f && f->lf.lfFaceName[0] ? f->lf.lfFaceName : "宋体";
    if (!lpName) return (int)face.size() + 1;
    if (c <= 0) return 0;
    size_t n = std::min(face.size(), (size_t)c - 1);
    std::memcpy(lpName, face.data(), n);
    lpName[n] = '\0';
    return (int)n + 1;
}

int WINAPI GetTextFace(HDC hdc, int c, LPSTR lpName) { return GetTextFaceA(hdc, c, lpName); }

}  // extern "C"

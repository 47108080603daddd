// GDI objects: the table behind the handles, pens, brushes, fonts and
// bitmaps, the stock objects and system colours, GetObject and
// DeleteObject. An object selected into a DC is freed only when the last
// DC (or saved state) lets go of it, so deleting a pen that is still
// selected, as callers often do, never leaves a DC pointing at freed memory.
#include "gdi_internal.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "vaelmor/codepage.h"

namespace vaelmor::gdi::detail {

namespace {

// Function-local statics are built on first use, so an object registered during another file's
// static initialisation still finds a constructed mutex. The mutex is not recursive: code holding
// it must not call registerObject, findObject or destroyObject.
std::mutex& tableLock() {
    static std::mutex m;
    return m;
}
// Holds addresses only and owns nothing; destroyObject does the freeing. Touch it only while
// holding tableLock().
std::unordered_set<const void*>& table() {
    static std::unordered_set<const void*> t;
    return t;
}

}  // namespace

// Negative sizes become 0, giving an empty buffer. The pixel count is computed from the clamped
// members, so width and height must be declared before px in the class.
PixelBuffer::PixelBuffer(int w, int h, uint32_t fill)
    : width(w > 0 ? w : 0), height(h > 0 ? h : 0), px((size_t)width * height, fill) {}

// Weighted brightness on a scale of 0 to 25500, cut at 12800. Grey 128 gives exactly 12800 and
// turns white, grey 127 turns black; pure green (15045) is white, pure red (7650) is black. The
// top byte of the input is ignored and the result is opaque.
uint32_t monoPixel(uint32_t p) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? 0xFFFFFFFFu : 0xFF000000u;
}

// The address stored is that of the GdiObject base, while the Create functions hand out the
// derived pointer as the handle. The two match only while GdiObject sits at the start of each
// derived type.
void registerObject(GdiObject* o) {
    std::lock_guard<std::mutex> lock(tableLock());
    table().insert(o);
}

// Compares the handle as a bare address and never reads through it, so a deleted or foreign handle
// yields null instead of a read of freed memory. The lock covers the lookup only; it does not keep
// the returned object alive.
GdiObject* findObject(const void* handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::mutex> lock(tableLock());
    return table().count(handle) ? static_cast<GdiObject*>(const_cast<void*>(handle)) : nullptr;
}

// Frees at once without looking at refs, so callers must first know that no Ref is left;
// DeleteObject and Ref::reset both check. Null and stock objects are ignored.
void destroyObject(GdiObject* o) {
    if (!o || o->stockIndex >= 0) return;
    {
        // The address leaves the table before the memory is released. The other way round, a new
        // object could be allocated and registered at the same address, and the erase would then
        // drop that one. The scope ends before the delete, so the destructor runs without the lock
        // held.
        std::lock_guard<std::mutex> lock(tableLock());
        table().erase(o);
    }
    delete o;
}

// Gives up one reference. With a pen held by two Refs and then passed to DeleteObject, the first
// reset takes refs from 2 to 1 and the second to 0, which destroys it. Without deletePending an
// object at 0 stays alive, ready to be selected again.
void Ref::reset() {
    if (!p_) return;
    GdiObject* o = p_;
    // Cleared before the count drops, so a second reset of the same Ref does nothing and cannot
    // release twice.
    p_ = nullptr;
    if (--o->refs == 0 && o->deletePending) destroyObject(o);
}

namespace {

template <class T>
T* makeStock(int index) {
    T* o = new T();
    // An index of 0 or more is what marks an object as permanent for destroyObject and
    // DeleteObject. It is set before registration, so no lookup can find the object still looking
    // like an ordinary one.
    o->stockIndex = index;
    registerObject(o);
    return o;
}

Pen* makeStockPen(int index, int style, COLORREF c) {
    Pen* p = makeStock<Pen>(index);
    p->style = style;
    p->color = c;
    return p;
}

Brush* makeStockBrush(int index, int style, COLORREF c) {
    Brush* b = makeStock<Brush>(index);
    b->style = style;
    b->color = c;
    return b;
}

Font* makeStockFont(int index, int height, int weight) {
    Font* f = makeStock<Font>(index);
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = GB2312_CHARSET;
    // The Chinese system's default faces: 宋体 for dialogs and the 16-pixel
    // system font.
    std::strcpy(f->lf.lfFaceName, "宋体");
    return f;
}

}  // namespace

// The first call builds all four pens whatever the index, and later calls return the same
// pointers, so a stock handle stays constant for the life of the process. An index that is not a
// pen gives null, which GetStockObject uses to go on to the next kind.
Pen* stockPen(int index) {
    static Pen* white = makeStockPen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    static Pen* black = makeStockPen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    static Pen* none = makeStockPen(NULL_PEN, PS_NULL, 0);
    // The colour here is only a placeholder: penColor recognises DC_PEN by its stockIndex and
    // takes the colour from the DC's state, so one shared pen can draw differently in each DC.
    static Pen* dcPen = makeStockPen(DC_PEN, PS_SOLID, 0);
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    case DC_PEN: return dcPen;
    default: return nullptr;
    }
}

Brush* stockBrush(int index) {
    static Brush* white = makeStockBrush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
    static Brush* ltgray = makeStockBrush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
    static Brush* gray = makeStockBrush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
    static Brush* dkgray = makeStockBrush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
    static Brush* black = makeStockBrush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
    static Brush* none = makeStockBrush(NULL_BRUSH, BS_NULL, 0);
    // As with DC_PEN, brushPixel swaps this white for the DC's own dcBrushColor when it sees the
    // DC_BRUSH index.
    static Brush* dcBrush = makeStockBrush(DC_BRUSH, BS_SOLID, RGB(255, 255, 255));
    switch (index) {
    case WHITE_BRUSH: return white;
    case LTGRAY_BRUSH: return ltgray;
    case GRAY_BRUSH: return gray;
    case DKGRAY_BRUSH: return dkgray;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return none;
    case DC_BRUSH: return dcBrush;
    default: return nullptr;
    }
}

Font* stockFont(int index) {
    static Font* system = makeStockFont(SYSTEM_FONT, 16, FW_BOLD);
    // In a LOGFONT a negative height asks for a character height and a positive one for a cell
    // height that includes internal leading. So -12 is a 12-pixel character, 9 points at 96 dpi,
    // while 16 is a whole 16-pixel line.
    static Font* gui = makeStockFont(DEFAULT_GUI_FONT, -12, FW_NORMAL);
    static Font* fixed = makeStockFont(SYSTEM_FIXED_FONT, 16, FW_NORMAL);
    static Font* oem = makeStockFont(OEM_FIXED_FONT, 16, FW_NORMAL);
    static Font* ansiFixed = makeStockFont(ANSI_FIXED_FONT, -12, FW_NORMAL);
    static Font* ansiVar = makeStockFont(ANSI_VAR_FONT, -12, FW_NORMAL);
    static Font* device = makeStockFont(DEVICE_DEFAULT_FONT, 16, FW_NORMAL);
    switch (index) {
    case SYSTEM_FONT: return system;
    case DEFAULT_GUI_FONT: return gui;
    case SYSTEM_FIXED_FONT: return fixed;
    case OEM_FIXED_FONT: return oem;
    case ANSI_FIXED_FONT: return ansiFixed;
    case ANSI_VAR_FONT: return ansiVar;
    case DEVICE_DEFAULT_FONT: return device;
    default: return nullptr;
    }
}

// The classic Windows scheme, the colours the suite's dialogs were drawn in.
COLORREF sysColor(int index) {
    // The position in the array is the COLOR_ index, so entries must keep their order, and the
    // unused slot 25 must stay or the colours after it would shift down by one.
    static const COLORREF colors[] = {
        RGB(212, 208, 200),  // COLOR_SCROLLBAR
        RGB(58, 110, 165),   // COLOR_BACKGROUND
        RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(212, 208, 200),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
        RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(10, 36, 106),    // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(212, 208, 200),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),     // COLOR_3DDKSHADOW
        RGB(212, 208, 200),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(181, 181, 181),  // 25, unused
        RGB(0, 0, 128),      // COLOR_HOTLIGHT
        RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
        RGB(10, 36, 106),    // COLOR_MENUHILIGHT
        RGB(212, 208, 200),  // COLOR_MENUBAR
    };
    // An index outside the table gives 0, which is also plain black; callers cannot tell the two
    // apart from the value.
    if (index < 0 || index >= (int)(sizeof colors / sizeof colors[0])) return 0;
    return colors[index];
}

Brush* sysColorBrush(int index) {
    static Brush* brushes[31] = {};
    // The flag makes one thread fill the whole array while others wait, so no caller sees it half
    // filled.
    static std::once_flag once;
    std::call_once(once, [] {
        // The 31 here, in the array size and in the range check must match the length of the table
        // in sysColor. Indexes from 1000 up mark the brushes as permanent yet stay clear of the
        // real stock numbers, so brushPixel never mistakes one for DC_BRUSH.
        for (int i = 0; i < 31; ++i) brushes[i] = makeStockBrush(1000 + i, BS_SOLID, sysColor(i));
    });
    if (index < 0 || index >= 31) return nullptr;
    return brushes[index];
}

}  // namespace vaelmor::gdi::detail

using namespace vaelmor::gdi::detail;

namespace {

// Leaves stockIndex at its default, unlike makeStock; the caller fills in the remaining fields
// after the object is already in the table.
template <class T>
T* make() {
    T* o = new T();
    registerObject(o);
    return o;
}

bool isHatch(int h) { return h >= HS_HORIZONTAL && h <= HS_DIAGCROSS; }

}  // namespace

extern "C" {

// Pens, brushes and fonts share one numbering without overlap, so at most one of the three lookups
// answers and their order does not matter. Other indexes, such as the stock palette, give null
// without setting the last error.
HGDIOBJ WINAPI GetStockObject(int i) {
    if (Pen* p = stockPen(i)) return p;
    if (Brush* b = stockBrush(i)) return b;
    if (Font* f = stockFont(i)) return f;
    return nullptr;
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    // Only the line style bits are checked; end cap and join bits may be set as well and are kept
    // in style. Styles beyond PS_INSIDEFRAME are refused.
    int line = iStyle & PS_STYLE_MASK;
    if (line > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Pen* p = make<Pen>();
    p->style = iStyle;
    // Width 0 is valid and means the thinnest line: outline steps it one pixel wide whatever the
    // scaling.
    p->width = cWidth < 0 ? 0 : cWidth;
    p->color = color;
    return reinterpret_cast<HPEN>(p);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* plpen) {
    if (!plpen) return nullptr;
    return CreatePen((int)plpen->lopnStyle, (int)plpen->lopnWidth.x, plpen->lopnColor);
}

// Reduces an extended pen to a plain one: of the brush only its colour is used, and the custom
// dash array is ignored. A null brush becomes a null pen, because there is nothing to draw with.
HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD, const DWORD*) {
    if (!plbrush) return nullptr;
    if (plbrush->lbStyle == BS_NULL) return CreatePen(PS_NULL, 0, 0);
    return CreatePen((int)(iPenStyle & ~PS_GEOMETRIC), (int)cWidth, plbrush->lbColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    Brush* b = make<Brush>();
    b->color = color;
    return reinterpret_cast<HBRUSH>(b);
}

HBRUSH WINAPI CreateHatchBrush(int iHatch, COLORREF color) {
    // Refused here because brushPixel has no lines for an unknown hatch and would paint background
    // only, or nothing in transparent mode.
    if (!isHatch(iHatch)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Brush* b = make<Brush>();
    b->style = BS_HATCHED;
    b->hatch = iHatch;
    b->color = color;
    return reinterpret_cast<HBRUSH>(b);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
    Bitmap* bm = findAs<Bitmap>(hbm, Kind::Bitmap);
    // An empty bitmap is refused because brushPixel takes coordinates modulo the pattern's width
    // and height, and a zero there would be a division by zero.
    if (!bm || bm->pixels->width == 0 || bm->pixels->height == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Brush* b = make<Brush>();
    b->style = BS_PATTERN;
    // The brush keeps its own copy: the bitmap may be deleted right after.
    b->pattern = std::make_shared<PixelBuffer>(*bm->pixels);
    return reinterpret_cast<HBRUSH>(b);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* plbrush) {
    if (!plbrush) return nullptr;
    switch (plbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plbrush->lbColor);
    // Hands out the shared stock brush rather than a new one. The caller may still pass it to
    // DeleteObject, which reports success and leaves it in place.
    case BS_NULL: return reinterpret_cast<HBRUSH>(stockBrush(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush((int)plbrush->lbHatch, plbrush->lbColor);
    // For a pattern brush lbHatch carries the bitmap handle, not a hatch number.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Font* f = make<Font>();
    f->lf = *lplf;
    // The caller's array may be filled to its last byte without a terminator; ending it here keeps
    // later string reads inside the buffer.
    f->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return reinterpret_cast<HFONT>(f);
}

HFONT WINAPI CreateFontIndirect(const LOGFONTA* lplf) { return CreateFontIndirectA(lplf); }

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName) {
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = (BYTE)bItalic;
    lf.lfUnderline = (BYTE)bUnderline;
    lf.lfStrikeOut = (BYTE)bStrikeOut;
    lf.lfCharSet = (BYTE)iCharSet;
    lf.lfOutPrecision = (BYTE)iOutPrecision;
    lf.lfClipPrecision = (BYTE)iClipPrecision;
    lf.lfQuality = (BYTE)iQuality;
    lf.lfPitchAndFamily = (BYTE)iPitchAndFamily;
    if (pszFaceName) {
        // Cut a long name at a whole character, as the face buffer holds 31 bytes.
        vaelmor::gbkCopyCut(lf.lfFaceName, LF_FACESIZE, pszFaceName);
    }
    return CreateFontIndirectA(&lf);
}

HFONT WINAPI CreateFont(int h, int w, int e, int o, int wt, DWORD i, DWORD u, DWORD s, DWORD cs,
                        DWORD op, DWORD cp, DWORD q, DWORD pf, LPCSTR face) {
    return CreateFontA(h, w, e, o, wt, i, u, s, cs, op, cp, q, pf, face);
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    // Zero sizes pass and give an empty bitmap. The product is taken in 64 bits, since 65536 by
    // 65536 would overflow an int and slip past the limit. 8192 by 8192 is exactly the largest
    // area allowed.
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || nBitCount == 0 || nBitCount > 32 ||
        (long long)nWidth * nHeight > 64LL * 1024 * 1024) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Bitmap* b = make<Bitmap>();
    // Pixels are kept as 32-bit values at any depth, opaque black until bits are copied in; mono
    // only records that they must stay black or white.
    b->pixels = std::make_shared<PixelBuffer>(nWidth, nHeight, 0xFF000000u);
    b->pixels->mono = nBitCount == 1;
    if (lpBits) {
        const uint8_t* bits = static_cast<const uint8_t*>(lpBits);
        PixelBuffer& pb = *b->pixels;
        if (nBitCount == 1) {
            // Rows of device-dependent bits are padded to 16-bit words: 17 pixels need (17 + 15) /
            // 16 * 2 = 4 bytes. Within a byte the leftmost pixel is the highest bit, so x = 0
            // tests 0x80 and x = 7 tests 0x01.
            size_t stride = ((size_t)nWidth + 15) / 16 * 2;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x)
                    pb.row(y)[x] = (bits[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
        } else if (nBitCount == 24 || nBitCount == 32) {
            size_t bpp = nBitCount / 8;
            // The same word padding, counted in bytes: three 24-bit pixels take 9 bytes and are
            // rounded up to 10. At 32 bits the row is already even.
            size_t stride = ((size_t)nWidth * bpp + 1) / 2 * 2;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x) {
                    const uint8_t* p = bits + y * stride + x * bpp;
                    // The source bytes run blue, green, red. A fourth byte, if present, is ignored
                    // and the pixel made opaque.
                    pb.row(y)[x] = 0xFF000000u | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
                }
        }
    }
    return reinterpret_cast<HBITMAP>(b);
}

// The row length in bmWidthBytes is not consulted; CreateBitmap works it out from width and depth,
// so the bits must use word-aligned rows.
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* pbm) {
    if (!pbm) return nullptr;
    return CreateBitmap(pbm->bmWidth, pbm->bmHeight, pbm->bmPlanes, pbm->bmBitsPixel, pbm->bmBits);
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    GdiObject* o = findObject(ho);
    if (!o || o->kind == Kind::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Success without any effect, so callers can delete every handle they were given without
    // knowing which are stock.
    if (o->stockIndex >= 0) return TRUE;
    if (o->kind == Kind::Bitmap) {
        Bitmap* b = static_cast<Bitmap*>(o);
        // A bitmap in use is refused outright instead of being marked for later, so the caller has
        // to select it out and call again.
        if (b->selectedIn || b->users > 0) return FALSE;
    }
    if (o->refs > 0) {
        // The handle stays in the table and keeps working until the last Ref lets go; deleting it
        // again meanwhile only sets the flag once more.
        o->deletePending = true;
        return TRUE;
    }
    destroyObject(o);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
    // DCs are looked up through findDC, so they are tried before the object table.
    if (DeviceContext* dc = findDC(reinterpret_cast<HDC>(h)))
        return dc->type == DcType::Memory ? OBJ_MEMDC : OBJ_DC;
    GdiObject* o = findObject(h);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Icon: return 0;
    }
    return 0;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
    GdiObject* o = findObject(h);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A null buffer asks for the size needed, whatever c says. Otherwise the result is the number
    // of bytes written, or 0 when the record does not fit: a font with c = 20 gets its first 20
    // bytes and returns 20, a pen with too small a c gets nothing.
    auto give = [&](const void* data, int size) {
        if (!pv) return size;
        if (c < size) {
            // GDI copies what fits of a font; other kinds need the whole record.
            if (o->kind != Kind::Font || c <= 0) return 0;
            size = c;
        }
        std::memcpy(pv, data, (size_t)size);
        return size;
    };
    switch (o->kind) {
    case Kind::Pen: {
        Pen* p = static_cast<Pen*>(o);
        LOGPEN lp{(UINT)p->style, {p->width, 0}, p->color};
        return give(&lp, sizeof lp);
    }
    case Kind::Brush: {
        Brush* b = static_cast<Brush*>(o);
        LOGBRUSH lb{(UINT)b->style, b->color, (ULONG_PTR)b->hatch};
        return give(&lb, sizeof lb);
    }
    case Kind::Font: return give(&static_cast<Font*>(o)->lf, sizeof(LOGFONTA));
    case Kind::Bitmap: {
        const PixelBuffer& pb = *static_cast<Bitmap*>(o)->pixels;
        BITMAP bm{};
        bm.bmWidth = pb.width;
        bm.bmHeight = pb.height;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = pb.mono ? 1 : 32;
        // Follows the row layouts CreateBitmap uses: a mono width of 17 reports 4 bytes, a colour
        // width of 17 reports 68. Colour bitmaps report 32 bits whatever depth they were created
        // with, and bmBits stays null.
        bm.bmWidthBytes = pb.mono ? (pb.width + 15) / 16 * 2 : pb.width * 4;
        return give(&bm, sizeof bm);
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
    }
}

int WINAPI GetObject(HANDLE h, int c, LPVOID pv) { return GetObjectA(h, c, pv); }

DWORD WINAPI GetSysColor(int nIndex) { return sysColor(nIndex); }

HBRUSH WINAPI GetSysColorBrush(int nIndex) { return reinterpret_cast<HBRUSH>(sysColorBrush(nIndex)); }

}  // extern "C"

// What the GDI sources share: the objects behind the handles, the device
// context and its saved states, coverage masks, and the pixel operations
// every drawing call ends in.
//
// Every call rasterises into a coverage mask first (lines with GDI's own
// stepping, figures and texts with cairo) and then writes the mask into the
// pixel buffer, so that clipping, the raster operations of the pen and
// monochrome targets are handled in one place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vaelmor/gdi.h"
#include "winbase.h"
#include "winerror.h"
#include "wingdi.h"
#include "winuser.h"

namespace vaelmor::gdi::detail {

using vaelmor::gdi::GdiCall;
using vaelmor::gdi::GdiCallLog;

// The screen that GetDC(NULL), GetSystemMetrics and GetDeviceCaps describe.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kLogPixels = 96;

// Pixels are 0xAARRGGBB, premultiplied as cairo keeps them, rows from the
// top. Alpha is 0xFF everywhere except in icons.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    bool mono = false;          // a 1-bit bitmap: only black and white are kept
    std::vector<uint32_t> px;

    PixelBuffer(int w, int h, uint32_t fill);
    uint32_t* row(int y) { return px.data() + (size_t)y * width; }
    const uint32_t* row(int y) const { return px.data() + (size_t)y * width; }
};

inline uint32_t toPixel(COLORREF c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF toColorRef(uint32_t p) {
    return (COLORREF)(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}
// Black or white, whichever is nearer: what a monochrome bitmap keeps.
uint32_t monoPixel(uint32_t p);

enum class Kind { Pen, Brush, Font, Bitmap, Region, Icon };

struct DeviceContext;

struct GdiObject {
    Kind kind;
    int refs = 0;               // selections by DCs and their saved states
    bool deletePending = false; // DeleteObject came while it was selected
    int stockIndex = -1;        // GetStockObject index, or -1; stock objects live forever
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
};

struct Pen : GdiObject {
    int style = PS_SOLID;       // PS_* with the end-cap and join bits
    int width = 0;              // logical units; 0 and 1 are one pixel
    COLORREF color = 0;
    Pen() : GdiObject(Kind::Pen) {}
    int lineStyle() const { return style & PS_STYLE_MASK; }
};

struct Brush : GdiObject {
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;                          // HS_* for BS_HATCHED
    std::shared_ptr<PixelBuffer> pattern;   // BS_PATTERN
    Brush() : GdiObject(Kind::Brush) {}
};

struct Font : GdiObject {
    LOGFONTA lf{};
    Font() : GdiObject(Kind::Font) {}
};

struct Bitmap : GdiObject {
    std::shared_ptr<PixelBuffer> pixels;
    DeviceContext* selectedIn = nullptr;   // the memory DC that holds it
    int users = 0;                         // DCs drawing into it (createBitmapDC)
    Bitmap() : GdiObject(Kind::Bitmap) {}
};

struct Region : GdiObject {
    std::vector<RECT> rects;    // non-overlapping, non-empty
    Region() : GdiObject(Kind::Region) {}
};

struct Icon : GdiObject {
    std::shared_ptr<PixelBuffer> pixels;   // premultiplied alpha
    Icon() : GdiObject(Kind::Icon) {}
};

// The object table: a handle is the object's address, looked up before use
// so that a stale or foreign handle is refused instead of followed.
void registerObject(GdiObject* o);
GdiObject* findObject(const void* handle);
template <class T>
T* findAs(const void* handle, Kind k) {
    GdiObject* o = findObject(handle);
    return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
// Frees an object that nobody holds any more (DeleteObject, DestroyIcon).
void destroyObject(GdiObject* o);

// A counted hold on an object by a DC state.
class Ref {
public:
    Ref() = default;
    explicit Ref(GdiObject* o) : p_(o) { if (p_) ++p_->refs; }
    Ref(const Ref& r) : Ref(r.p_) {}
    Ref& operator=(const Ref& r) {
        if (this != &r) { Ref copy(r); std::swap(p_, copy.p_); }
        return *this;
    }
    ~Ref() { reset(); }
    void reset();
    GdiObject* get() const { return p_; }
    template <class T> T* as() const { return static_cast<T*>(p_); }

private:
    GdiObject* p_ = nullptr;
};

Pen* stockPen(int index);
Brush* stockBrush(int index);
Font* stockFont(int index);
Brush* sysColorBrush(int index);
COLORREF sysColor(int index);

// Region arithmetic on rectangle lists.
std::vector<RECT> intersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b);
std::vector<RECT> subtractRects(const std::vector<RECT>& a, const std::vector<RECT>& b);
std::vector<RECT> uniteRects(const std::vector<RECT>& a, const std::vector<RECT>& b);
int regionType(const std::vector<RECT>& rects);
RECT boundingBox(const std::vector<RECT>& rects);
RECT normalized(RECT r);

struct DcState {
    Ref pen, brush, font, bitmap;   // bitmap: memory DCs only
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int mapMode = MM_TEXT;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int charExtra = 0;
    POINT windowOrg{0, 0}, viewportOrg{0, 0}, brushOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    POINT current{0, 0};                    // logical
    std::optional<std::vector<RECT>> clip;  // bitmap pixels; none: no clip region
};

enum class DcType { Window, Memory, Screen };

struct DeviceContext {
    DcType type = DcType::Window;
    std::shared_ptr<PixelBuffer> fixedTarget;  // window and screen DCs
    Ref targetBitmap;                          // the bitmap of a window DC, held while it draws
    bool ownsTarget = false;                   // createSurfaceDC: DeleteDC frees the bitmap too
    POINT origin{0, 0};                        // device (0, 0) in bitmap pixels
    std::optional<RECT> deviceClip;            // bitmap pixels; none: the whole bitmap
    DcState state;
    std::vector<DcState> saved;
    std::shared_ptr<GdiCallLog> log;

    PixelBuffer* target() const;
};

DeviceContext* findDC(HDC hdc);
HDC makeDC(std::unique_ptr<DeviceContext> dc);

// Recording of a public call (nothing when the DC records nothing).
void record(DeviceContext& dc, const char* name, std::initializer_list<long> args, std::string text = {});
std::string describeObject(GdiObject* o);
std::vector<long> objectArgs(GdiObject* o);

// Coordinates. Device points are in bitmap pixels (the DC's origin added).
struct PointD { double x, y; };
PointD toDevice(const DeviceContext& dc, double x, double y);
PointD toLogical(const DeviceContext& dc, double x, double y);
POINT toDeviceInt(const DeviceContext& dc, int x, int y);
double scaleX(const DeviceContext& dc);  // device pixels per logical unit, signed
double scaleY(const DeviceContext& dc);
RECT toDeviceRect(const DeviceContext& dc, int l, int t, int r, int b);  // normalised

// Where drawing may write: the device clip, the clip region and the bitmap.
std::vector<RECT> effectiveClip(const DeviceContext& dc);

// A coverage mask over a box of bitmap pixels: 0 nothing, 255 full.
struct Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> a;
    Mask() = default;
    Mask(int x, int y, int width, int height) : x0(x), y0(y), w(width), h(height), a((size_t)width * height, 0) {}
    bool empty() const { return w <= 0 || h <= 0; }
    void set(int x, int y) {
        if (x >= x0 && y >= y0 && x < x0 + w && y < y0 + h) a[(size_t)(y - y0) * w + (x - x0)] = 255;
    }
};

// The ways a mask reaches the pixels.
uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst);
void paintMaskWithColor(DeviceContext& dc, const Mask& m, COLORREF color, int rop2);
void paintMaskWithBrush(DeviceContext& dc, const Mask& m, const Brush& b, int rop2);
void blendMask(DeviceContext& dc, const Mask& m, COLORREF color);  // antialiased text

// The brush's colour at a pixel, or nothing where a hatch leaves the pixel
// alone (transparent background).
std::optional<uint32_t> brushPixel(const DeviceContext& dc, const Brush& b, int x, int y);
COLORREF penColor(const DeviceContext& dc, const Pen& p);

// Polygons in bitmap pixels: fill masks through cairo, thin outlines with
// GDI's line stepping (last pixel left out unless closed), wide ones through cairo.
Mask fillMask(const DeviceContext& dc, const std::vector<std::vector<PointD>>& polygons, bool winding);
void strokeThin(Mask& m, const std::vector<POINT>& pts, bool closed, int lineStyle, int& styleStep);
Mask strokeMask(const DeviceContext& dc, const std::vector<PointD>& pts, bool closed, double width);
// The box of bitmap pixels a set of points touches, grown by pad and cut to the clip.
RECT maskBox(const DeviceContext& dc, const std::vector<PointD>& pts, double pad);

// Draws an outline with the DC's pen (nothing for a null pen).
void outline(DeviceContext& dc, const std::vector<PointD>& pts, bool closed);
// Fills polygons with the DC's brush (nothing for a null brush).
void fillWithBrush(DeviceContext& dc, const std::vector<std::vector<PointD>>& polygons, bool winding);
void fillRectWithBrush(DeviceContext& dc, const RECT& deviceRect, const Brush& brush, int rop2);
void fillRectWithColor(DeviceContext& dc, const RECT& deviceRect, COLORREF color);

// Text (gdi_text.cpp): draws at a logical point with the DC's font and
// colours, honouring the text alignment; dx gives per-byte advances in
// logical units (may be null). Returns the advance in logical units.
double drawTextRun(DeviceContext& dc, double x, double y, const char* text, int count, const INT* dx,
                   const RECT* opaqueRect, const RECT* clipRect, UINT alignOverride, bool useAlignOverride);
// The advance and the height of a text in logical units.
SIZE measureText(const DeviceContext& dc, const char* text, int count);
// Where each character ends (logical units from the start), per byte.
std::vector<int> characterEnds(const DeviceContext& dc, const char* text, int count);
void fontMetrics(const DeviceContext& dc, TEXTMETRICA& tm);

// Draws premultiplied pixels (an icon, an image-list entry) at a device
// point, scaled to w x h, with their transparency.
void drawPixels(DeviceContext& dc, POINT at, const PixelBuffer& src, int w, int h);

// A new icon over premultiplied pixels.
HICON iconOf(std::shared_ptr<PixelBuffer> pixels);

// LoadImage of a resource, through the window layer's hook (NULL without one).
HANDLE loadResourceImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

}  // namespace vaelmor::gdi::detail

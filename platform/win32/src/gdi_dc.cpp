// Device contexts: the DC table, memory DCs and the DCs the window layer
// makes over a window's pixels, selecting objects, the saved states, the
// colours and modes, the mapping of logical to device coordinates, the clip
// region and the device capabilities.
#include "gdi_internal.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

namespace vaelmor::gdi::detail {

namespace {

std::mutex& dcLock() {
    static std::mutex m;
    return m;
}
std::unordered_set<const void*>& dcTable() {
    static std::unordered_set<const void*> t;
    return t;
}

// The bitmap every memory DC starts with: one monochrome pixel, as in GDI.
Bitmap* defaultBitmap() {
    static Bitmap* b = [] {
        Bitmap* bm = new Bitmap();
        bm->stockIndex = 2000;
        bm->pixels = std::make_shared<PixelBuffer>(1, 1, 0xFF000000u);
        bm->pixels->mono = true;
        registerObject(bm);
        return bm;
    }();
    return b;
}

void initState(DcState& s) {
    s = DcState();
    s.pen = Ref(stockPen(BLACK_PEN));
    s.brush = Ref(stockBrush(WHITE_BRUSH));
    s.font = Ref(stockFont(SYSTEM_FONT));
}

// Keeps the one-DC rule of bitmaps true after the current state changed.
void claimBitmap(DeviceContext& dc, GdiObject* before) {
    GdiObject* now = dc.state.bitmap.get();
    if (before == now) return;
    if (before && before->stockIndex < 0) static_cast<Bitmap*>(before)->selectedIn = nullptr;
    if (now && now->stockIndex < 0) static_cast<Bitmap*>(now)->selectedIn = &dc;
}

}  // namespace

PixelBuffer* DeviceContext::target() const {
    if (type == DcType::Memory) {
        Bitmap* b = state.bitmap.as<Bitmap>();
        return b ? b->pixels.get() : nullptr;
    }
    return fixedTarget.get();
}

DeviceContext* findDC(HDC hdc) {
    if (!hdc) return nullptr;
    std::lock_guard<std::mutex> lock(dcLock());
    return dcTable().count(hdc) ? reinterpret_cast<DeviceContext*>(hdc) : nullptr;
}

HDC makeDC(std::unique_ptr<DeviceContext> dc) {
    initState(dc->state);
    DeviceContext* p = dc.release();
    std::lock_guard<std::mutex> lock(dcLock());
    dcTable().insert(p);
    return reinterpret_cast<HDC>(p);
}

double scaleX(const DeviceContext& dc) {
    return (double)dc.state.viewportExt.cx / dc.state.windowExt.cx;
}
double scaleY(const DeviceContext& dc) {
    return (double)dc.state.viewportExt.cy / dc.state.windowExt.cy;
}

PointD toDevice(const DeviceContext& dc, double x, double y) {
    const DcState& s = dc.state;
    return PointD{(x - s.windowOrg.x) * scaleX(dc) + s.viewportOrg.x + dc.origin.x,
                  (y - s.windowOrg.y) * scaleY(dc) + s.viewportOrg.y + dc.origin.y};
}

PointD toLogical(const DeviceContext& dc, double x, double y) {
    const DcState& s = dc.state;
    return PointD{(x - dc.origin.x - s.viewportOrg.x) / scaleX(dc) + s.windowOrg.x,
                  (y - dc.origin.y - s.viewportOrg.y) / scaleY(dc) + s.windowOrg.y};
}

POINT toDeviceInt(const DeviceContext& dc, int x, int y) {
    PointD p = toDevice(dc, x, y);
    return POINT{(LONG)std::lround(p.x), (LONG)std::lround(p.y)};
}

RECT toDeviceRect(const DeviceContext& dc, int l, int t, int r, int b) {
    POINT a = toDeviceInt(dc, l, t);
    POINT c = toDeviceInt(dc, r, b);
    return normalized(RECT{a.x, a.y, c.x, c.y});
}

std::vector<RECT> effectiveClip(const DeviceContext& dc) {
    PixelBuffer* t = dc.target();
    if (!t) return {};
    std::vector<RECT> area{RECT{0, 0, t->width, t->height}};
    if (dc.deviceClip) area = intersectRects(area, {*dc.deviceClip});
    if (dc.state.clip) area = intersectRects(*dc.state.clip, area);
    return area;
}

}  // namespace vaelmor::gdi::detail

using namespace vaelmor::gdi::detail;

namespace vaelmor::gdi {

HDC createSurfaceDC(int width, int height, COLORREF fill) {
    if (width < 0 || height < 0 || (long long)width * height > 64LL * 1024 * 1024) return nullptr;
    Bitmap* b = new Bitmap();
    b->pixels = std::make_shared<PixelBuffer>(width, height, toPixel(fill));
    registerObject(b);
    HDC hdc = createBitmapDC(reinterpret_cast<HBITMAP>(b));
    findDC(hdc)->ownsTarget = true;
    return hdc;
}

HDC createBitmapDC(HBITMAP target, POINT origin, const RECT* clip) {
    Bitmap* b = findAs<Bitmap>(target, Kind::Bitmap);
    if (!b) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->type = DcType::Window;
    dc->fixedTarget = b->pixels;
    dc->targetBitmap = Ref(b);
    ++b->users;
    dc->origin = origin;
    if (clip) dc->deviceClip = normalized(*clip);
    return makeDC(std::move(dc));
}

HBITMAP surfaceBitmap(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) return nullptr;
    if (dc->type == DcType::Memory) return reinterpret_cast<HBITMAP>(dc->state.bitmap.get());
    return reinterpret_cast<HBITMAP>(dc->targetBitmap.get());
}

SIZE bitmapSize(HBITMAP bitmap) {
    Bitmap* b = findAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!b) return SIZE{0, 0};
    return SIZE{b->pixels->width, b->pixels->height};
}

POINT deviceOrigin(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->origin : POINT{0, 0};
}

RECT deviceClip(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !dc->target()) return RECT{0, 0, 0, 0};
    std::vector<RECT> all{RECT{0, 0, dc->target()->width, dc->target()->height}};
    if (dc->deviceClip) all = intersectRects(all, {*dc->deviceClip});
    return all.empty() ? RECT{0, 0, 0, 0} : all[0];
}

}  // namespace vaelmor::gdi

namespace {

DeviceContext* dcOf(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

int clipResult(const DeviceContext& dc) { return regionType(effectiveClip(dc)); }

// The clip region as it stands before a change: none means the whole surface.
std::vector<RECT> currentClipOrSurface(const DeviceContext& dc) {
    if (dc.state.clip) return *dc.state.clip;
    PixelBuffer* t = dc.target();
    return t ? std::vector<RECT>{RECT{0, 0, t->width, t->height}} : std::vector<RECT>{};
}

void setFixedExtents(DcState& s, int mode) {
    int units = 0;
    switch (mode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: break;
    }
    if (mode == MM_TEXT) {
        s.windowExt = SIZE{1, 1};
        s.viewportExt = SIZE{1, 1};
    } else if (units) {
        // One inch of units covers 96 pixels, and y grows upward.
        s.windowExt = SIZE{units, units};
        s.viewportExt = SIZE{kLogPixels, -kLogPixels};
    }
}

// MM_ISOTROPIC keeps one scale on both axes: the viewport extent of the
// axis with the larger scale shrinks, as GDI does it.
void makeIsotropic(DcState& s) {
    double sx = std::fabs((double)s.viewportExt.cx / s.windowExt.cx);
    double sy = std::fabs((double)s.viewportExt.cy / s.windowExt.cy);
    auto withSign = [](LONG like, double magnitude) {
        LONG v = (LONG)std::lround(magnitude);
        if (v == 0) v = 1;
        return like < 0 ? -v : v;
    };
    if (sx < sy) s.viewportExt.cy = withSign(s.viewportExt.cy, std::fabs((double)s.windowExt.cy) * sx);
    else if (sy < sx) s.viewportExt.cx = withSign(s.viewportExt.cx, std::fabs((double)s.windowExt.cx) * sy);
}

}  // namespace

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (hdc && !findDC(hdc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->type = DcType::Memory;
    HDC h = makeDC(std::move(dc));
    findDC(h)->state.bitmap = Ref(defaultBitmap());
    return h;
}

// Compatible with the DC's surface: monochrome when that is monochrome,
// which a fresh memory DC's default bitmap is.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return nullptr;
    PixelBuffer* t = dc->target();
    bool mono = t && t->mono;
    return CreateBitmap(cx, cy, 1, mono ? 1 : 32, nullptr);
}

BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    {
        std::lock_guard<std::mutex> lock(dcLock());
        dcTable().erase(dc);
    }
    if (Bitmap* b = dc->state.bitmap.as<Bitmap>(); b && b->selectedIn == dc) b->selectedIn = nullptr;
    for (DcState& s : dc->saved)
        if (Bitmap* b = s.bitmap.as<Bitmap>(); b && b->selectedIn == dc) b->selectedIn = nullptr;
    dc->saved.clear();
    dc->state = DcState();
    if (Bitmap* b = dc->targetBitmap.as<Bitmap>()) {
        --b->users;
        if (dc->ownsTarget) b->deletePending = true;
    }
    dc->targetBitmap.reset();
    delete dc;
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = dcOf(hdc);
    GdiObject* o = findObject(h);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DcState& s = dc->state;
    Ref* slot = nullptr;
    switch (o->kind) {
    case Kind::Pen: slot = &s.pen; break;
    case Kind::Brush: slot = &s.brush; break;
    case Kind::Font: slot = &s.font; break;
    case Kind::Region: {
        record(*dc, "SelectObject", {}, "region");
        Region* r = static_cast<Region*>(o);
        std::vector<RECT> rects = r->rects;
        for (RECT& rc : rects) OffsetRect(&rc, dc->origin.x, dc->origin.y);
        s.clip = rects;
        return reinterpret_cast<HGDIOBJ>((intptr_t)clipResult(*dc));
    }
    case Kind::Bitmap: {
        Bitmap* b = static_cast<Bitmap*>(o);
        if (dc->type != DcType::Memory || (b->selectedIn && b->selectedIn != dc)) return nullptr;
        slot = &s.bitmap;
        break;
    }
    default: return nullptr;
    }
    {
        std::vector<long> args = objectArgs(o);
        if (dc->log) dc->log->add(GdiCall{"SelectObject", args, describeObject(o)});
    }
    GdiObject* before = slot->get();
    Ref keep(*slot);  // the old object must outlive the swap, it is the result
    *slot = Ref(o);
    if (o->kind == Kind::Bitmap) {
        claimBitmap(*dc, before);
        // A new bitmap brings its own surface: the old clip region belonged
        // to the old one.
        s.clip.reset();
    }
    return before;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen.get();
    case OBJ_BRUSH: return dc->state.brush.get();
    case OBJ_FONT: return dc->state.font.get();
    case OBJ_BITMAP: return vaelmor::gdi::surfaceBitmap(hdc);
    default: return nullptr;
    }
}

int WINAPI SaveDC(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    record(*dc, "SaveDC", {});
    dc->saved.push_back(dc->state);
    return (int)dc->saved.size();
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "RestoreDC", {nSavedDC});
    int levels = (int)dc->saved.size();
    int level = nSavedDC < 0 ? levels + 1 + nSavedDC : nSavedDC;
    if (nSavedDC == 0 || level < 1 || level > levels) return FALSE;
    GdiObject* before = dc->state.bitmap.get();
    dc->state = dc->saved[(size_t)level - 1];
    dc->saved.resize((size_t)level - 1);
    if (dc->type == DcType::Memory) claimBitmap(*dc, before);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return (int)std::lround(kScreenWidth * 25.4 / kLogPixels);
    case VERTSIZE: return (int)std::lround(kScreenHeight * 25.4 / kLogPixels);
    case HORZRES:
    case DESKTOPHORZRES: return kScreenWidth;
    case VERTRES:
    case DESKTOPVERTRES: return kScreenHeight;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case NUMFONTS: return 0;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogPixels;
    case SIZEPALETTE: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB;
    default: return 0;
    }
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    record(*dc, "SetTextColor", {(long)color});
    std::swap(dc->state.textColor, color);
    return color;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    record(*dc, "SetBkColor", {(long)color});
    std::swap(dc->state.bkColor, color);
    return color;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    record(*dc, "SetBkMode", {mode});
    std::swap(dc->state.bkMode, mode);
    return mode;
}

int WINAPI GetBkMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.bkMode : 0;
}

int WINAPI SetROP2(HDC hdc, int rop2) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    record(*dc, "SetROP2", {rop2});
    std::swap(dc->state.rop2, rop2);
    return rop2;
}

int WINAPI GetROP2(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.rop2 : 0;
}

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    record(*dc, "SetPolyFillMode", {mode});
    std::swap(dc->state.polyFillMode, mode);
    return mode;
}

int WINAPI GetPolyFillMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.polyFillMode : 0;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    std::swap(dc->state.stretchMode, mode);
    return mode;
}

int WINAPI GetStretchBltMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.stretchMode : 0;
}

int WINAPI SetArcDirection(HDC hdc, int dir) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (dir != AD_COUNTERCLOCKWISE && dir != AD_CLOCKWISE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    record(*dc, "SetArcDirection", {dir});
    std::swap(dc->state.arcDirection, dir);
    return dir;
}

int WINAPI GetArcDirection(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.arcDirection : 0;
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return GDI_ERROR;
    record(*dc, "SetTextAlign", {(long)align});
    std::swap(dc->state.textAlign, align);
    return align;
}

UINT WINAPI GetTextAlign(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.textAlign : GDI_ERROR;
}

int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return (int)0x80000000;
    std::swap(dc->state.charExtra, extra);
    return extra;
}

int WINAPI GetTextCharacterExtra(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.charExtra : (int)0x80000000;
}

COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    std::swap(dc->state.dcBrushColor, color);
    return color;
}

COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    std::swap(dc->state.dcPenColor, color);
    return color;
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    if (lppt) *lppt = dc->state.brushOrg;
    dc->state.brushOrg = POINT{x, y};
    return TRUE;
}

int WINAPI SetMapMode(HDC hdc, int iMode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || iMode < MM_TEXT || iMode > MM_ANISOTROPIC) return 0;
    record(*dc, "SetMapMode", {iMode});
    int old = dc->state.mapMode;
    dc->state.mapMode = iMode;
    setFixedExtents(dc->state, iMode);
    return old;
}

int WINAPI GetMapMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->state.mapMode : 0;
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "SetViewportOrgEx", {x, y});
    if (lppt) *lppt = dc->state.viewportOrg;
    dc->state.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    record(*dc, "SetWindowOrgEx", {x, y});
    if (lppt) *lppt = dc->state.windowOrg;
    dc->state.windowOrg = POINT{x, y};
    return TRUE;
}

BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    POINT o = dc->state.viewportOrg;
    return SetViewportOrgEx(hdc, o.x + x, o.y + y, lppt);
}

BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    POINT o = dc->state.windowOrg;
    return SetWindowOrgEx(hdc, o.x + x, o.y + y, lppt);
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lppoint) return FALSE;
    *lppoint = dc->state.viewportOrg;
    return TRUE;
}

BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lppoint) return FALSE;
    *lppoint = dc->state.windowOrg;
    return TRUE;
}

BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    if (lpsz) *lpsz = dc->state.viewportExt;
    int mode = dc->state.mapMode;
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    record(*dc, "SetViewportExtEx", {x, y});
    dc->state.viewportExt = SIZE{x, y};
    if (mode == MM_ISOTROPIC) makeIsotropic(dc->state);
    return TRUE;
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    if (lpsz) *lpsz = dc->state.windowExt;
    int mode = dc->state.mapMode;
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) return TRUE;
    if (x == 0 || y == 0) return FALSE;
    record(*dc, "SetWindowExtEx", {x, y});
    dc->state.windowExt = SIZE{x, y};
    if (mode == MM_ISOTROPIC) makeIsotropic(dc->state);
    return TRUE;
}

BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lpsize) return FALSE;
    *lpsize = dc->state.viewportExt;
    return TRUE;
}

BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lpsize) return FALSE;
    *lpsize = dc->state.windowExt;
    return TRUE;
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) {
        PointD p = toDevice(*dc, lppt[i].x, lppt[i].y);
        lppt[i] = POINT{(LONG)std::lround(p.x - dc->origin.x), (LONG)std::lround(p.y - dc->origin.y)};
    }
    return TRUE;
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (c > 0 && !lppt)) return FALSE;
    for (int i = 0; i < c; ++i) {
        PointD p = toLogical(*dc, lppt[i].x + dc->origin.x, lppt[i].y + dc->origin.y);
        lppt[i] = POINT{(LONG)std::lround(p.x), (LONG)std::lround(p.y)};
    }
    return TRUE;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return ERROR;
    Region* r = findAs<Region>(hrgn, Kind::Region);
    if (hrgn && !r) return ERROR;
    record(*dc, "SelectClipRgn", {mode}, r ? "region" : "");
    if (!r) {
        if (mode != RGN_COPY) return ERROR;
        dc->state.clip.reset();
        return clipResult(*dc);
    }
    std::vector<RECT> rects = r->rects;
    for (RECT& rc : rects) OffsetRect(&rc, dc->origin.x, dc->origin.y);
    std::vector<RECT> now = currentClipOrSurface(*dc);
    switch (mode) {
    case RGN_COPY: dc->state.clip = rects; break;
    case RGN_AND: dc->state.clip = intersectRects(now, rects); break;
    case RGN_OR: dc->state.clip = uniteRects(now, rects); break;
    case RGN_DIFF: dc->state.clip = subtractRects(now, rects); break;
    case RGN_XOR: {
        std::vector<RECT> a = subtractRects(now, rects), b = subtractRects(rects, now);
        a.insert(a.end(), b.begin(), b.end());
        dc->state.clip = a;
        break;
    }
    default: return ERROR;
    }
    return clipResult(*dc);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return ERROR;
    record(*dc, "IntersectClipRect", {left, top, right, bottom});
    RECT r = toDeviceRect(*dc, left, top, right, bottom);
    dc->state.clip = intersectRects(currentClipOrSurface(*dc), {r});
    return clipResult(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return ERROR;
    record(*dc, "ExcludeClipRect", {left, top, right, bottom});
    RECT r = toDeviceRect(*dc, left, top, right, bottom);
    dc->state.clip = subtractRects(currentClipOrSurface(*dc), {r});
    return clipResult(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lprect) return ERROR;
    std::vector<RECT> clip = effectiveClip(*dc);
    RECT box = boundingBox(clip);
    PointD a = toLogical(*dc, box.left, box.top);
    PointD b = toLogical(*dc, box.right, box.bottom);
    *lprect = normalized(RECT{(LONG)std::lround(a.x), (LONG)std::lround(a.y), (LONG)std::lround(b.x),
                              (LONG)std::lround(b.y)});
    return regionType(clip);
}

int WINAPI GetClipRgn(HDC hdc, HRGN hrgn) {
    DeviceContext* dc = dcOf(hdc);
    Region* r = findAs<Region>(hrgn, Kind::Region);
    if (!dc || !r) return -1;
    if (!dc->state.clip) return 0;
    r->rects = *dc->state.clip;
    for (RECT& rc : r->rects) OffsetRect(&rc, -dc->origin.x, -dc->origin.y);
    return 1;
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return FALSE;
    POINT p = toDeviceInt(*dc, x, y);
    for (const RECT& r : effectiveClip(*dc))
        if (PtInRect(&r, p)) return TRUE;
    return FALSE;
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* lprect) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || !lprect) return FALSE;
    RECT r = toDeviceRect(*dc, lprect->left, lprect->top, lprect->right, lprect->bottom);
    return !intersectRects(effectiveClip(*dc), {r}).empty();
}

}  // extern "C"

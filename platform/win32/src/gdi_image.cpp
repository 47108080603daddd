// Pictures in and out: PNG files of bitmaps (written whole through a
// temporary file), BMP and PNG files read into bitmaps and icons for
// LoadImage, and icons: made from pixels or from a colour bitmap and a mask,
// and drawn with their transparency.
#include "gdi_internal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vaelmor/paths.h"
#include "win32_internal.h"

using namespace vaelmor::gdi::detail;

namespace vaelmor::gdi::detail {

// The icon shares the given buffer instead of copying it, and the pixels must already be
// premultiplied. Registering is what makes the handle usable, since findAs only accepts addresses
// found in the object table.
HICON iconOf(std::shared_ptr<PixelBuffer> pixels) {
    Icon* i = new Icon();
    i->pixels = std::move(pixels);
    registerObject(i);
    return reinterpret_cast<HICON>(i);
}

// Draws premultiplied pixels at a device point, scaled to w x h (nearest).
void drawPixels(DeviceContext& dc, POINT at, const PixelBuffer& src, int w, int h) {
    PixelBuffer* t = dc.target();
    // The scaling below divides by w and h, so empty or negative sizes must leave here.
    if (!t || w <= 0 || h <= 0 || src.width == 0 || src.height == 0) return;
    RECT area{at.x, at.y, at.x + w, at.y + h};
    // Cutting the clip to the target area keeps x - at.x within 0 to w - 1 and the row likewise,
    // so the scaled indexes cannot run past the source.
    for (const RECT& c : intersectRects(effectiveClip(dc), {area}))
        for (long y = c.top; y < c.bottom; ++y) {
            // Nearest sampling by integer division: with 32 source rows drawn at h = 16, target
            // row 5 reads source row 10.
            const uint32_t* srow = src.row((int)((y - at.y) * src.height / h));
            uint32_t* drow = t->row((int)y);
            for (long x = c.left; x < c.right; ++x) {
                uint32_t s = srow[(x - at.x) * src.width / w];
                uint32_t a = s >> 24;
                if (a == 0) continue;
                // The result starts with full alpha, because a drawing target stays opaque
                // whatever is drawn on it.
                uint32_t d = drow[x], out = 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8) {
                    uint32_t sv = (s >> shift) & 0xFF, dv = (d >> shift) & 0xFF;
                    // The source is already multiplied by its alpha, so only the destination is
                    // weighted. With a = 128, sv = 128 and dv = 255 this gives 128 + 127 = 255.
                    // The cap stops a channel larger than its alpha from spilling into the next
                    // one.
                    out |= std::min<uint32_t>(255, sv + (dv * (255 - a) + 127) / 255) << shift;
                }
                drow[x] = t->mono ? monoPixel(out) : out;
            }
        }
}

}  // namespace vaelmor::gdi::detail

namespace {

// Turns straight alpha into the form PixelBuffer keeps, rounding to nearest: 0x80FF0000 becomes
// 0x80800000, as (255 * 128 + 127) / 255 is 128.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    uint32_t out = a << 24;
    for (int shift = 0; shift <= 16; shift += 8) out |= ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift;
    return out;
}

// Premultiplied pixels over white: what a bitmap keeps of a transparent picture.
uint32_t overWhite(uint32_t p) {
    // White contributes 255 - a to each channel, so adding it is enough: 0x80800000 becomes
    // 0xFFFF7F7F. Fully transparent pixels come out white.
    uint32_t a = p >> 24, out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) out |= std::min<uint32_t>(255, ((p >> shift) & 0xFF) + 255 - a) << shift;
    return out;
}

// The read position of one decodePng call. The bytes are borrowed and must outlive the cairo read.
struct PngReader {
    const std::string* bytes;
    size_t at;
};

// Cairo expects exactly the requested length or an error, so a truncated file fails here and shows
// up as the surface's status in decodePng.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    PngReader* r = static_cast<PngReader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo hands over the encoded file in successive pieces; appending them in order builds the whole
// file in the string behind closure.
cairo_status_t writePngBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<PixelBuffer> decodePng(const std::string& bytes) {
    PngReader reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // Cairo reports failure through a surface in an error state, not through a null pointer, so
    // the status has to be asked before the pixels are touched.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_format_t format = cairo_image_surface_get_format(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto pb = std::make_shared<PixelBuffer>(w, h, 0xFF000000u);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found by cairo's stride, which may be larger than the pixels of a row need.
        const unsigned char* row = data + (size_t)y * stride;
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            // ARGB32 is premultiplied already and is taken as it is. RGB24 leaves its top byte
            // undefined, so alpha is set; A8 has only alpha and becomes black of that opacity.
            if (format == CAIRO_FORMAT_ARGB32) v = reinterpret_cast<const uint32_t*>(row)[x];
            else if (format == CAIRO_FORMAT_RGB24) v = reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000u;
            else if (format == CAIRO_FORMAT_A8) v = (uint32_t)row[x] << 24;
            else v = 0xFF000000u;
            pb->row(y)[x] = v;
        }
    }
    cairo_surface_destroy(s);
    return pb;
}

// Reads n bytes, at most 4, lowest first: 36 00 00 00 in hex gives 54. It does no bounds check, so
// the caller must know that at + n lies within the string.
uint32_t readLE(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | (unsigned char)b[at + (size_t)i];
    return v;
}

// Uncompressed BMP of 1, 4, 8, 24 or 32 bits; every offset is checked
// against the file's length before it is read.
std::shared_ptr<PixelBuffer> decodeBmp(const std::string& b) {
    // 54 is the 14-byte file header plus the 40-byte info header, which covers all the fixed
    // offsets read below.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
    uint32_t offBits = readLE(b, 10, 4);
    uint32_t headerSize = readLE(b, 14, 4);
    // Longer info headers are accepted because they begin with the same 40 bytes; the palette is
    // then looked for after the full header.
    if (headerSize < 40 || 14 + (size_t)headerSize > b.size()) return nullptr;
    int32_t width = (int32_t)readLE(b, 18, 4), height = (int32_t)readLE(b, 22, 4);
    int bits = (int)readLE(b, 28, 2);
    uint32_t compression = readLE(b, 30, 4);
    uint32_t colorsUsed = readLE(b, 46, 4);
    bool topDown = height < 0;
    // A negative height marks rows stored from the top. It is widened before the sign changes, as
    // the lowest 32-bit value has no positive counterpart.
    long long h = topDown ? -(long long)height : height;
    // The limit also keeps the size arithmetic small: at most 65536 bytes a row times 16384 rows.
    if (width <= 0 || h <= 0 || width > 16384 || h > 16384) return nullptr;
    // Run-length compression is refused, since the loop below finds pixels by a fixed row stride.
    if (!(compression == BI_RGB || (compression == BI_BITFIELDS && bits == 32))) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, so the stride is 16 bytes.
    size_t stride = (((size_t)width * bits + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (offBits > b.size() || stride * (size_t)h > b.size() - offBits) return nullptr;
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A colour count of 0 stands for the full palette, 2 to the power of bits.
        size_t n = colorsUsed ? colorsUsed : (1u << bits);
        size_t at = 14 + headerSize;
        // The palette must end before the pixel data. As offBits is already known to lie within
        // the file, this bounds the palette reads too.
        if (n > 256 || at + n * 4 > offBits) return nullptr;
        for (size_t i = 0; i < n; ++i)
            palette.push_back(0xFF000000u | ((uint32_t)(unsigned char)b[at + i * 4 + 2] << 16) |
                              ((uint32_t)(unsigned char)b[at + i * 4 + 1] << 8) | (unsigned char)b[at + i * 4]);
    }
    auto pb = std::make_shared<PixelBuffer>(width, (int)h, 0xFF000000u);
    for (long long y = 0; y < h; ++y) {
        // Files normally store the bottom row first: with h = 10, output row 0 comes from file row
        // 9.
        const unsigned char* row =
            reinterpret_cast<const unsigned char*>(b.data()) + offBits + stride * (size_t)(topDown ? y : h - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t v = 0xFF000000u;
            if (bits == 24 || bits == 32) {
                const unsigned char* p = row + (size_t)x * (bits / 8);
                // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is not
                // used, so the result is opaque.
                v = 0xFF000000u | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
            } else {
                int index = 0;
                // Smaller pixels are packed from the high bits down. At 4 bits, x = 0 is the upper
                // half of byte 0; at 1 bit, x = 10 is bit 5 of byte 1.
                if (bits == 8) index = row[x];
                else if (bits == 4) index = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
                else index = (row[x / 8] >> (7 - x % 8)) & 1;
                // A palette may be shorter than the index range; an index beyond it leaves the
                // pixel black.
                if ((size_t)index < palette.size()) v = palette[(size_t)index];
            }
            pb->row((int)y)[x] = v;
        }
    }
    return pb;
}

// The format is chosen by the leading bytes, not by the file's extension. Whatever is not PNG goes
// to decodeBmp, which does its own signature check, and null covers both unreadable and
// undecodable files.
std::shared_ptr<PixelBuffer> decodeFile(const std::string& linuxPath) {
    std::string bytes;
    if (!vaelmor::win32::readWholeFile(linuxPath, bytes)) return nullptr;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) return decodePng(bytes);
    return decodeBmp(bytes);
}

// Returns the source buffer itself, not a copy, when the size already matches or either side is
// zero or less; a null source passes through. Otherwise it samples the nearest pixel: going from 4
// columns to 2, column 1 reads column 2.
std::shared_ptr<PixelBuffer> scaled(const std::shared_ptr<PixelBuffer>& src, int w, int h) {
    if (!src || w <= 0 || h <= 0 || (w == src->width && h == src->height)) return src;
    auto out = std::make_shared<PixelBuffer>(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->row(y)[x] = src->row(y * src->height / h)[x * src->width / w];
    return out;
}

// Flattens the buffer in place, so the caller must not pass pixels whose alpha is still needed
// elsewhere. Afterwards alpha is 0xFF throughout, as PixelBuffer requires outside icons.
HBITMAP bitmapFrom(std::shared_ptr<PixelBuffer> pixels) {
    for (uint32_t& p : pixels->px) p = overWhite(p);
    Bitmap* b = new Bitmap();
    b->pixels = std::move(pixels);
    registerObject(b);
    return reinterpret_cast<HBITMAP>(b);
}

HICON iconFrom(std::shared_ptr<PixelBuffer> pixels) { return iconOf(std::move(pixels)); }

bool writePngOf(const PixelBuffer& pb, const std::string& linuxPath) {
    if (pb.width == 0 || pb.height == 0) return false;
    // Cairo wants a writable pointer while pb is const, so it works on a copy, which must live
    // until the surface is destroyed.
    std::vector<uint32_t> data(pb.px);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data.data()),
                                                             CAIRO_FORMAT_ARGB32, pb.width, pb.height, pb.width * 4);
    // The picture is encoded in memory first, so a failed encoding returns before the file at
    // linuxPath is touched.
    std::string bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(s, writePngBytes, &bytes);
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) return false;
    return vaelmor::win32::writeFileAtomically(linuxPath, bytes);
}

}  // namespace

namespace vaelmor::gdi {

bool writePng(HDC hdc, const std::string& linuxPath) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !dc->target()) return false;
    // Writes the entire bitmap behind the DC; its origin, device clip and clip region play no
    // part.
    return writePngOf(*dc->target(), linuxPath);
}

bool writePng(HBITMAP bitmap, const std::string& linuxPath) {
    Bitmap* b = findAs<Bitmap>(bitmap, Kind::Bitmap);
    if (!b) return false;
    return writePngOf(*b->pixels, linuxPath);
}

HBITMAP loadBitmapFile(const std::string& linuxPath) {
    std::shared_ptr<PixelBuffer> pixels = decodeFile(linuxPath);
    return pixels ? bitmapFrom(pixels) : nullptr;
}

// Takes straight alpha, rows from the top. The array must hold width * height values, which cannot
// be checked here.
HICON createIconFromPixels(int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || !argb) return nullptr;
    auto pb = std::make_shared<PixelBuffer>(width, height, 0);
    for (size_t i = 0; i < pb->px.size(); ++i) pb->px[i] = premultiply(argb[i]);
    return iconFrom(pb);
}

}  // namespace vaelmor::gdi

extern "C" {

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Without LR_LOADFROMFILE the name means a resource, possibly an integer id, and is left to
    // the hook.
    if (!(fuLoad & LR_LOADFROMFILE)) {
        HANDLE h = vaelmor::gdi::detail::loadResourceImage(hInst, name, type, cx, cy, fuLoad);
        if (!h) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return h;
    }
    // An integer id is a small number in a pointer's place and must not be read as a path.
    if (!name || IS_INTRESOURCE(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<PixelBuffer> pixels = decodeFile(vaelmor::resolveWindowsPath(name));
    if (!pixels) {
        // A file that exists but cannot be decoded reports this same error.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // With cx and cy both 0 the bitmap keeps the picture's own size.
    if (type == IMAGE_BITMAP) return bitmapFrom(scaled(pixels, cx, cy));
    // LR_DEFAULTSIZE only fills in sizes given as 0. A size still 0 afterwards takes the picture's
    // own: without the flag, a 48 x 48 file loaded with 0, 0 stays 48 x 48. Cursors take this path
    // as well.
    if ((fuLoad & LR_DEFAULTSIZE) && cx == 0) cx = GetSystemMetrics(SM_CXICON);
    if ((fuLoad & LR_DEFAULTSIZE) && cy == 0) cy = GetSystemMetrics(SM_CYICON);
    return iconFrom(scaled(pixels, cx ? cx : pixels->width, cy ? cy : pixels->height));
}

HANDLE WINAPI LoadImage(HINSTANCE i, LPCSTR n, UINT t, int cx, int cy, UINT f) { return LoadImageA(i, n, t, cx, cy, f); }

// The colour bitmap shows where the mask is black; a white mask pixel is
// transparent.
HICON WINAPI CreateIconIndirect(PICONINFO piconinfo) {
    if (!piconinfo) return nullptr;
    Bitmap* mask = findAs<Bitmap>(piconinfo->hbmMask, Kind::Bitmap);
    Bitmap* color = findAs<Bitmap>(piconinfo->hbmColor, Kind::Bitmap);
    // The mask is required, the colour bitmap is not.
    if (!mask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int w = mask->pixels->width;
    // Without a colour bitmap the mask holds two pictures, the transparency above and the image
    // below: a 32 x 64 mask makes a 32 x 32 icon.
    int h = color ? color->pixels->height : mask->pixels->height / 2;
    if (color) w = color->pixels->width;
    auto pb = std::make_shared<PixelBuffer>(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels beyond the edge of a mask smaller than the colour bitmap count as opaque.
            bool transparent = x < mask->pixels->width && y < mask->pixels->height &&
                               (mask->pixels->row(y)[x] & 0xFFFFFF) != 0;
            uint32_t c = color ? color->pixels->row(y)[x]
                               : (y + h < mask->pixels->height ? mask->pixels->row(y + h)[x] : 0xFF000000u);
            // Alpha is either 0 or 255 here, so the pixels are premultiplied without further work.
            pb->row(y)[x] = transparent ? 0 : (c | 0xFF000000u);
        }
    return iconFrom(pb);
}

// Builds two new bitmaps on each call; they belong to the caller, who frees them with
// DeleteObject. CreateIconIndirect reads the same mask convention back.
BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
    Icon* icon = findAs<Icon>(hIcon, Kind::Icon);
    if (!icon || !piconinfo) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const PixelBuffer& src = *icon->pixels;
    Bitmap* color = new Bitmap();
    color->pixels = std::make_shared<PixelBuffer>(src.width, src.height, 0xFF000000u);
    Bitmap* mask = new Bitmap();
    mask->pixels = std::make_shared<PixelBuffer>(src.width, src.height, 0xFF000000u);
    // Marked monochrome so that later drawing into the mask also keeps to black and white.
    mask->pixels->mono = true;
    for (size_t i = 0; i < src.px.size(); ++i) {
        color->pixels->px[i] = src.px[i] | 0xFF000000u;
        // Partial alpha is cut at the middle: 127 gives a white, transparent mask pixel and 128 a
        // black, visible one.
        mask->pixels->px[i] = (src.px[i] >> 24) < 128 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    registerObject(color);
    registerObject(mask);
    piconinfo->fIcon = TRUE;
    // Icons store no hotspot, so the centre is reported: 16, 16 for a 32 x 32 icon.
    piconinfo->xHotspot = (DWORD)src.width / 2;
    piconinfo->yHotspot = (DWORD)src.height / 2;
    piconinfo->hbmColor = reinterpret_cast<HBITMAP>(color);
    piconinfo->hbmMask = reinterpret_cast<HBITMAP>(mask);
    return TRUE;
}

HICON WINAPI CopyIcon(HICON hIcon) {
    Icon* icon = findAs<Icon>(hIcon, Kind::Icon);
    if (!icon) return nullptr;
    // Copies the pixels themselves, so the two icons do not share a buffer.
    return iconFrom(std::make_shared<PixelBuffer>(*icon->pixels));
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
    // The lookup checks the kind, so the handle of a bitmap or pen is refused, not destroyed.
    Icon* icon = findAs<Icon>(hIcon, Kind::Icon);
    if (!icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    destroyObject(icon);
    return TRUE;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH hbr,
                       UINT diFlags) {
    DeviceContext* dc = findDC(hdc);
    Icon* icon = findAs<Icon>(hIcon, Kind::Icon);
    if (!dc || !icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Recorded before the zero sizes are resolved, so the log shows the arguments as the caller
    // gave them.
    record(*dc, "DrawIconEx", {xLeft, yTop, cxWidth, cyWidth, (long)diFlags}, "icon");
    const PixelBuffer& src = *icon->pixels;
    int w = cxWidth, h = cyWidth;
    // A zero size means the system icon size with DI_DEFAULTSIZE, otherwise the icon's own size;
    // width and height are decided separately.
    if (w == 0) w = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : src.width;
    if (h == 0) h = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : src.height;
    POINT at = toDeviceInt(*dc, xLeft, yTop);
    // The background must go down first, since the icon is blended over it and lets it show
    // through transparent pixels. Without a valid brush the existing pixels serve as background.
    if (Brush* b = findAs<Brush>(hbr, Kind::Brush)) fillRectWithBrush(*dc, RECT{at.x, at.y, at.x + w, at.y + h}, *b, R2_COPYPEN);
    // Only DI_MASK on its own comes here; DI_IMAGE, DI_NORMAL or neither bit draws the picture
    // itself.
    if ((diFlags & DI_NORMAL) == DI_MASK) {
        // The mask alone: black where the icon shows.
        PixelBuffer shape(src.width, src.height, 0);
        // Pixels under half opacity get alpha 0, which drawPixels skips, so the target is left
        // unchanged there instead of turning white.
        for (size_t i = 0; i < src.px.size(); ++i) shape.px[i] = (src.px[i] >> 24) >= 128 ? 0xFF000000u : 0;
        drawPixels(*dc, at, shape, w, h);
        return TRUE;
    }
    drawPixels(*dc, at, src, w, h);
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    // Zero sizes together with DI_DEFAULTSIZE draw at the system icon size, whatever size the
    // icon's pixels have.
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

}  // extern "C"

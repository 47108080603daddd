// Image lists: pictures of one size, kept premultiplied with their
// transparency, added from bitmaps (with a mask or a mask colour) or icons,
// and drawn by index.
#include "gdi_internal.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "commctrl.h"

using namespace vaelmor::gdi::detail;

namespace {

// The address of this struct serves as the HIMAGELIST. Every entry in images is a non-null buffer
// of exactly cx by cy, which the code that adds or replaces entries must keep true.
struct ImageList {
    int cx = 16, cy = 16;
    COLORREF bk = CLR_NONE;
    std::vector<std::shared_ptr<PixelBuffer>> images;
};

std::mutex& listsLock() {
    static std::mutex m;
    return m;
}
std::unordered_set<const void*>& lists() {
    static std::unordered_set<const void*> l;
    return l;
}

// The handle is looked up in the set of live lists before it is used as a pointer, so null or a
// destroyed list's handle normally gives null. This takes listsLock itself, and std::mutex is not
// recursive, so don't call it with the lock held.
ImageList* listOf(HIMAGELIST h) {
    std::lock_guard<std::mutex> lock(listsLock());
    return lists().count(h) ? reinterpret_cast<ImageList*>(h) : nullptr;
}

std::shared_ptr<PixelBuffer> fitted(const PixelBuffer& src, int cx, int cy) {
    auto out = std::make_shared<PixelBuffer>(cx, cy, 0);
    if (src.width == 0 || src.height == 0) return out;
    // Picks the nearest source pixel without smoothing. Shrinking 32 columns to 16, column 5 reads
    // column 10; stretching 16 to 32, it reads column 2. As x stays below cx, the index stays
    // below src.width.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) out->row(y)[x] = src.row(y * src.height / cy)[x * src.width / cx];
    return out;
}

// Cuts a bitmap into images of the list's width; transparent where the
// mask is white or the pixel has the mask colour.
int addFromBitmap(ImageList& l, Bitmap& image, Bitmap* mask, std::optional<uint32_t> maskColor) {
    const PixelBuffer& src = *image.pixels;
    // Leftover columns are dropped: with cx 16, a bitmap 50 wide gives 3 images and loses 2
    // columns. One narrower than cx still gives one image, transparent on the right.
    int count = std::max(1, src.width / l.cx);
    int first = (int)l.images.size();
    for (int k = 0; k < count; ++k) {
        auto img = std::make_shared<PixelBuffer>(l.cx, l.cy, 0);
        for (int y = 0; y < l.cy && y < src.height; ++y)
            for (int x = 0; x < l.cx && k * l.cx + x < src.width; ++x) {
                int sx = k * l.cx + x;
                // The source's own alpha is overwritten, so each pixel ends up either fully opaque
                // or, below, fully transparent.
                uint32_t v = src.row(y)[sx] | 0xFF000000u;
                bool transparent = false;
                // Any mask colour other than black counts as transparent. Pixels beyond the edge
                // of a smaller mask stay opaque unless the mask colour matches.
                if (mask && sx < mask->pixels->width && y < mask->pixels->height)
                    transparent = (mask->pixels->row(y)[sx] & 0xFFFFFF) != 0;
                if (maskColor && (v & 0xFFFFFF) == (*maskColor & 0xFFFFFF)) transparent = true;
                img->row(y)[x] = transparent ? 0 : v;
            }
        l.images.push_back(img);
    }
    return first;
}

}  // namespace

extern "C" {

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT, int, int) {
    // Positive sizes matter later, as addFromBitmap and fitted divide by them. The unnamed
    // arguments are ignored; the list starts empty and grows as images are added.
    if (cx <= 0 || cy <= 0 || cx > 1024 || cy > 1024) return nullptr;
    ImageList* l = new ImageList();
    l->cx = cx;
    l->cy = cy;
    std::lock_guard<std::mutex> lock(listsLock());
    lists().insert(l);
    return reinterpret_cast<HIMAGELIST>(l);
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST himl) {
    ImageList* l = listOf(himl);
    if (!l) return FALSE;
    {
        // The handle leaves the set before the memory is freed, so listOf cannot return a list
        // that is already deleted.
        std::lock_guard<std::mutex> lock(listsLock());
        lists().erase(l);
    }
    delete l;
    return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl) {
    ImageList* l = listOf(himl);
    return l ? (int)l->images.size() : 0;
}

BOOL WINAPI ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount) {
    ImageList* l = listOf(himl);
    if (!l || uNewCount > 100000) return FALSE;
    while (l->images.size() < uNewCount) l->images.push_back(std::make_shared<PixelBuffer>(l->cx, l->cy, 0));
    // The loop above has already added transparent images where the list had to grow, so this only
    // cuts it down. Growing through resize would add null pointers instead.
    l->images.resize(uNewCount);
    return TRUE;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    ImageList* l = listOf(himl);
    if (!l || !cx || !cy) return FALSE;
    *cx = l->cx;
    *cy = l->cy;
    return TRUE;
}

int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
    ImageList* l = listOf(himl);
    Bitmap* image = findAs<Bitmap>(hbmImage, Kind::Bitmap);
    if (!l || !image) return -1;
    // If the mask lookup finds no bitmap, the images are added fully opaque.
    return addFromBitmap(*l, *image, findAs<Bitmap>(hbmMask, Kind::Bitmap), std::nullopt);
}

int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
    ImageList* l = listOf(himl);
    Bitmap* image = findAs<Bitmap>(hbmImage, Kind::Bitmap);
    if (!l || !image) return -1;
    // The colour is turned into the buffer's pixel layout first, so that addFromBitmap can compare
    // it directly with the pixels.
    return addFromBitmap(*l, *image, nullptr, toPixel(crMask));
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
    ImageList* l = listOf(himl);
    Icon* icon = findAs<Icon>(hicon, Kind::Icon);
    // An index of -1 appends; 0 up to the last index replaces that image. Anything else returns
    // -1.
    if (!l || !icon || i < -1 || i >= (int)l->images.size()) return -1;
    auto img = fitted(*icon->pixels, l->cx, l->cy);
    if (i == -1) {
        l->images.push_back(img);
        return (int)l->images.size() - 1;
    }
    l->images[(size_t)i] = img;
    return i;
}

BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i) {
    ImageList* l = listOf(himl);
    if (!l || i < -1 || i >= (int)l->images.size()) return FALSE;
    // Here -1 empties the list. Removing one image moves the later ones down: after removing 1
    // from a list of four, the old 2 and 3 become 1 and 2.
    if (i == -1) l->images.clear();
    else l->images.erase(l->images.begin() + i);
    return TRUE;
}

HICON WINAPI ImageList_GetIcon(HIMAGELIST himl, int i, UINT) {
    ImageList* l = listOf(himl);
    if (!l || i < 0 || i >= (int)l->images.size()) return nullptr;
    // The icon gets a copy of the pixels, separate from the buffer held by the list.
    return iconOf(std::make_shared<PixelBuffer>(*l->images[(size_t)i]));
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
    ImageList* l = listOf(himl);
    if (!l) return CLR_NONE;
    // After the swap clrBk holds the previous colour, which is what the caller gets back.
    std::swap(l->bk, clrBk);
    return clrBk;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl) {
    ImageList* l = listOf(himl);
    return l ? l->bk : CLR_NONE;
}

BOOL WINAPI ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                             COLORREF, UINT fStyle) {
    ImageList* l = listOf(himl);
    DeviceContext* dc = findDC(hdcDst);
    if (!l || !dc || i < 0 || i >= (int)l->images.size()) return FALSE;
    record(*dc, "ImageList_Draw", {i, x, y, (long)fStyle});
    // A dx or dy of 0 or less means the list's own size. Only the position goes through the DC's
    // mapping; w and h are used as device pixels.
    int w = dx > 0 ? dx : l->cx, h = dy > 0 ? dy : l->cy;
    POINT at = toDeviceInt(*dc, x, y);
    COLORREF bk = rgbBk == CLR_DEFAULT ? l->bk : rgbBk;
    // A list with no background colour draws as if ILD_TRANSPARENT were given. The fill must come
    // before the picture, which is blended over it.
    if (!(fStyle & ILD_TRANSPARENT) && bk != CLR_NONE) fillRectWithColor(*dc, RECT{at.x, at.y, at.x + w, at.y + h}, bk);
    const PixelBuffer& img = *l->images[(size_t)i];
    drawPixels(*dc, at, img, w, h);
    if (fStyle & (ILD_BLEND50 | ILD_BLEND25)) {
        // Selected or focused: the picture tinted with the highlight colour.
        Mask m(at.x, at.y, w, h);
        // The tint follows the picture as drawn, scaling included, and skips pixels less than half
        // opaque. Coverage is 128 of 255, about half, for ILD_BLEND50, which wins if both flags
        // are set, and 64, about a quarter, for ILD_BLEND25.
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if ((img.row(yy * img.height / h)[xx * img.width / w] >> 24) >= 128)
                    m.a[(size_t)yy * w + xx] = (fStyle & ILD_BLEND50) ? 128 : 64;
        blendMask(*dc, m, sysColor(COLOR_HIGHLIGHT));
    }
    return TRUE;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
    // The zero sizes select the list's own size, and CLR_DEFAULT its own background colour.
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

}  // extern "C"

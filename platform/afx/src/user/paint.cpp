// The pixels of the windows. Every top-level window has a picture of its
// own size, as the screen under it would hold; a window's DC draws into
// its part of that picture, clipped to its client area and its parents', so
// that what a window drew stays until the window is painted again. WM_PAINT
// repaints what was invalidated, parents before children; WM_NCPAINT draws
// the frames, captions, borders and scroll bars. The GDI calls GetDC,
// BeginPaint and friends reach these DCs through the hooks of vaelmor/gdi.h.
#include "paint.h"

#include <algorithm>
#include <map>

#include "user_internal.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/gdi.h"
#include "wingdi.h"

namespace vaelmor::user {
void paintWindowScrollBars(HWND hwnd, HDC windowDC);
}

namespace vaelmor::afx::paint {

using namespace vaelmor::user;

namespace {

struct Surface {
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};
};

std::map<HWND, Surface>& surfaces() {
    static std::map<HWND, Surface> s;
    return s;
}

// The picture of a top-level window, made (white) or remade when its size changed.
Surface* surfaceOf(HWND root) {
    Window* w = find(root);
    if (!w) return nullptr;
    SIZE size{std::max(w->rect.right - w->rect.left, 1), std::max(w->rect.bottom - w->rect.top, 1)};
    Surface& s = surfaces()[root];
    if (!s.bitmap || s.size.cx != size.cx || s.size.cy != size.cy) {
        if (s.bitmap) DeleteObject(s.bitmap);
        HDC screen = GetDC(nullptr);
        s.bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
        ReleaseDC(nullptr, screen);
        HDC into = vaelmor::gdi::createBitmapDC(s.bitmap);
        RECT all{0, 0, size.cx, size.cy};
        FillRect(into, &all, GetSysColorBrush(COLOR_BTNFACE));
        DeleteDC(into);
        s.size = size;
    }
    return &s;
}

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// The DC of a window's client area (or whole window) on its top-level
// window's picture.
HDC windowDC(HWND hwnd, bool wholeWindow) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    HWND root = rootOf(hwnd);
    Surface* s = surfaceOf(root);
    if (!s) return nullptr;
    Window* r = find(root);
    RECT rootRect = windowRectOnScreen(*r);
    RECT area;
    POINT origin;
    if (wholeWindow) {
        RECT wr = windowRectOnScreen(*w);
        area = wr;
        origin = {wr.left, wr.top};
    } else {
        POINT o = clientOriginOnScreen(*w);
        RECT c = clientRectOf(*w);
        area = {o.x, o.y, o.x + c.right, o.y + c.bottom};
        origin = o;
    }
    // A child draws nowhere outside its parents' client areas, and not at
    // all while it or a parent is hidden.
    for (Window* p = w->isChild() ? find(w->parent) : nullptr; p; p = p->isChild() ? find(p->parent) : nullptr) {
        POINT po = clientOriginOnScreen(*p);
        RECT pc = clientRectOf(*p);
        area = intersect(area, RECT{po.x, po.y, po.x + pc.right, po.y + pc.bottom});
    }
    if (!isVisibleOnScreen(*w)) area = {0, 0, 0, 0};
    RECT clip{area.left - rootRect.left, area.top - rootRect.top, area.right - rootRect.left, area.bottom - rootRect.top};
    POINT devOrigin{origin.x - rootRect.left, origin.y - rootRect.top};
    return vaelmor::gdi::createBitmapDC(s->bitmap, devOrigin, &clip);
}

HDC hookGetDC(HWND hwnd) { return windowDC(hwnd, false); }
HDC hookGetWindowDC(HWND hwnd) { return windowDC(hwnd, true); }
int hookReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc) ? 1 : 0; }

HDC hookBeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    RECT part = w->invalid ? w->invalidRect : clientRectOf(*w);
    bool erase = w->erase;
    w->invalid = false;
    w->erase = false;
    // What the window paints now covers its children over the part, which
    // may have painted before it (earlier in this round, when the window
    // waited for the next): they paint again after it.
    for (HWND k : std::vector<HWND>(w->children)) {
        Window* c = find(k);
        RECT overlap;
        if (c && (c->style & WS_VISIBLE) && IntersectRect(&overlap, &c->rect, &part)) invalidateTree(*c, nullptr, true);
    }
    if (!(w = find(hwnd))) return nullptr;
    HDC dc = windowDC(hwnd, false);
    if (!dc) return nullptr;
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    ps->hdc = dc;
    ps->rcPaint = part;
    ps->fErase = TRUE;
    if (erase && send(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0)) ps->fErase = FALSE;
    if (!erase) ps->fErase = FALSE;
    return dc;
}

BOOL hookEndPaint(HWND, const PAINTSTRUCT* ps) { return ps && ps->hdc ? DeleteDC(ps->hdc) : FALSE; }

HANDLE hookLoadResourceImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    (void)cx;
    (void)cy;
    (void)flags;
    ResourceKey key(name);
    const ResourceTable* t = moduleResources(instance ? instance : GetModuleHandleA(nullptr));
    const ImageResource* img = nullptr;
    if (t) img = type == IMAGE_BITMAP ? t->findBitmap(key) : t->findIcon(key);
    if (!img) img = type == IMAGE_BITMAP ? findBitmapResource(key) : findIconResource(key);
    if (!img) return nullptr;
    return imageFromResource(*img, type, instance);
}

struct InstallHooks {
    InstallHooks() {
        static const vaelmor::gdi::WindowDCHooks hooks{hookGetDC, hookGetWindowDC, hookReleaseDC,
                                                       hookBeginPaint, hookEndPaint, hookLoadResourceImage};
        vaelmor::gdi::setWindowDCHooks(&hooks);
    }
} installHooks;

HBRUSH classBrush(const Window& w) {
    HBRUSH b = w.cls->background;
    // A class brush may be a system colour index + 1, as Windows allows.
    if ((uintptr_t)b > 0 && (uintptr_t)b <= COLOR_MENUBAR + 1) return GetSysColorBrush((int)(uintptr_t)b - 1);
    return b;
}

}  // namespace

void forgetSurface(HWND root) {
    auto& s = surfaces();
    auto it = s.find(root);
    if (it == s.end()) return;
    if (it->second.bitmap) DeleteObject(it->second.bitmap);
    s.erase(it);
}

HBITMAP surfaceBitmap(HWND root) {
    Surface* s = surfaceOf(root);
    return s ? s->bitmap : nullptr;
}

LRESULT defaultPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
    else ValidateRect(hwnd, nullptr);
    return 0;
}

LRESULT eraseBackground(HWND hwnd, HDC hdc) {
    Window* w = find(hwnd);
    if (!w || !hdc) return 0;
    HBRUSH brush = classBrush(*w);
    if (w->dialog) {
        brush = (HBRUSH)send(hwnd, WM_CTLCOLORDLG, (WPARAM)hdc, (LPARAM)hwnd);
        if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    if (!brush) return 0;
    RECT c = clientRectOf(*w);
    FillRect(hdc, &c, brush);
    return 1;
}

LRESULT controlColor(UINT message, HDC hdc) {
    bool white = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int bk = white ? COLOR_WINDOW : message == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : COLOR_BTNFACE;
    if (hdc) {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(bk));
    }
    return (LRESULT)GetSysColorBrush(bk);
}

HFONT dialogFont(const std::string& face, int points) {
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    auto key = std::make_pair(face, points);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    HFONT f = CreateFontA(-(points * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    fonts[key] = f;
    return f;
}

HFONT guiFont() { return dialogFont("宋体", 9); }

HANDLE imageFromResource(const ImageResource& img, UINT type, HINSTANCE instance) {
    HBITMAP bitmap = nullptr;
    if (!img.argb.empty() && img.width > 0 && img.height > 0) {
        if (type != IMAGE_BITMAP) return vaelmor::gdi::createIconFromPixels(img.width, img.height, img.argb.data());
        // A bitmap has no transparency: the pixels over white.
        HDC dc = vaelmor::gdi::createSurfaceDC(img.width, img.height, RGB(255, 255, 255));
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                uint32_t p = img.argb[(size_t)y * img.width + x];
                unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                r = (r * a + 255 * (255 - a)) / 255;
                g = (g * a + 255 * (255 - a)) / 255;
                b = (b * a + 255 * (255 - a)) / 255;
                SetPixel(dc, x, y, RGB(r, g, b));
            }
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, img.width, img.height);
        ReleaseDC(nullptr, screen);
        HDC into = vaelmor::gdi::createBitmapDC(bitmap);
        BitBlt(into, 0, 0, img.width, img.height, dc, 0, 0, SRCCOPY);
        DeleteDC(into);
        DeleteDC(dc);
        return bitmap;
    }
    if (img.file.empty()) return nullptr;
    char module[MAX_PATH] = "";
    GetModuleFileNameA(instance, module, sizeof module);
    std::string path = module;
    size_t cut = path.find_last_of('\\');
    path = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + img.file;
    bitmap = (HBITMAP)LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap || type == IMAGE_BITMAP) return bitmap;
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = bitmap;
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(bitmap);
    return icon;
}

// The frame of a window: borders, caption with its title and close box,
// the client edge of a control, and the standard scroll bars.
void paintNonClient(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !isVisibleOnScreen(*w)) return;
    HDC dc = windowDC(hwnd, true);
    if (!dc) return;
    RECT wr = windowRectOnScreen(*w);
    RECT r{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    RECT in = nonClientInsets(*w);
    bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
    if (w->style & WS_THICKFRAME) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&r, -2, -2);
    } else if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME) || (w->dialog && (w->style & DS_MODALFRAME))) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        InflateRect(&r, -1, -1);
    } else if (w->style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (caption) {
        int h = metric(SM_CYCAPTION);
        RECT bar{r.left, r.top, r.right, r.top + h - 1};
        bool active = input().active == hwnd;
        FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        HFONT old = (HFONT)SelectObject(dc, guiFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT text = bar;
        text.left += 4;
        text.right -= (w->style & WS_SYSMENU) ? h + 2 : 2;
        DrawTextA(dc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, old);
        if (w->style & WS_SYSMENU) {
            RECT box{bar.right - h + 1, bar.top + 2, bar.right - 2, bar.bottom - 2};
            DrawFrameControl(dc, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        }
        (void)in;
    }
    DeleteDC(dc);
    if (w->style & (WS_HSCROLL | WS_VSCROLL)) {
        HDC sdc = windowDC(hwnd, true);
        paintWindowScrollBars(hwnd, sdc);
        DeleteDC(sdc);
    }
}

// Paints what is invalid of a top-level window and its children now,
// parents first, frames included: the picture a person would see.
void paintTree(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    bool frame = w->invalid && w->erase;
    if (w->invalid) {
        send(hwnd, WM_PAINT, 0, 0);
        if ((w = find(hwnd)) == nullptr) return;
        w->invalid = false;
        w->erase = false;
    }
    if (frame || nonClientInsets(*w).top || nonClientInsets(*w).left) paintNonClient(hwnd);
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) paintTree(*it);
}

}  // namespace vaelmor::afx::paint

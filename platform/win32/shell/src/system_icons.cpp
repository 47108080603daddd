// The system image lists: the icons of the desktop, the computer, drives,
// folders and the kinds of file, drawn plainly with GDI at 16 and 32
// pixels, so that a tree of the namespace shows them in a picture.
#include <mutex>

#include "commctrl.h"
#include "shell_internal.h"
#include "vaelmor/gdi.h"
#include "vaelmor/shell.h"
#include "windows.h"

namespace {

using namespace vaelmor::shell::detail;

// The colour that becomes transparent.
constexpr COLORREF kKey = RGB(255, 0, 255);

// Draws on a grid of 16 units a side, so one set of coordinates serves both icon sizes. The DC is
// borrowed: the painter neither creates nor deletes it.
class Painter {
public:
    // Whole-number division: 16 gives a scale of 1 and 32 gives 2, but 24 also gives 1 and the
    // drawing then fills only the top left 16 pixels.
    Painter(HDC dc, int size) : dc_(dc), k_(size / 16) {}

    // Rectangle leaves out the right and bottom edges: a box from 1 to 15 covers pixels 1 to 14 at
    // scale 1, and 2 to 29 at scale 2.
    void box(int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
        HPEN pen = CreatePen(PS_SOLID, 1, edge);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ op = SelectObject(dc_, pen), ob = SelectObject(dc_, brush);
        Rectangle(dc_, l * k_, t * k_, r * k_, b * k_);
        // The old pen and brush go back first, since a GDI object must not be deleted while a DC
        // has it selected.
        SelectObject(dc_, op);
        SelectObject(dc_, ob);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    // Polygon joins the last point to the first, so callers don't repeat the starting point.
    void shape(std::initializer_list<POINT> pts, COLORREF fill, COLORREF edge) {
        std::vector<POINT> scaled;
        for (POINT p : pts) scaled.push_back(POINT{p.x * k_, p.y * k_});
        HPEN pen = CreatePen(PS_SOLID, 1, edge);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ op = SelectObject(dc_, pen), ob = SelectObject(dc_, brush);
        Polygon(dc_, scaled.data(), (int)scaled.size());
        SelectObject(dc_, op);
        SelectObject(dc_, ob);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    void line(int x0, int y0, int x1, int y1, COLORREF c) {
        // The stroke thickens with the scale, unlike the outlines of box and shape, which stay one
        // pixel wide.
        HPEN pen = CreatePen(PS_SOLID, k_ > 1 ? k_ : 1, c);
        HGDIOBJ op = SelectObject(dc_, pen);
        MoveToEx(dc_, x0 * k_, y0 * k_, nullptr);
        LineTo(dc_, x1 * k_, y1 * k_);
        SelectObject(dc_, op);
        DeleteObject(pen);
    }

private:
    HDC dc_;
    int k_;
};

void page(Painter& p) {
    p.shape({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, RGB(255, 255, 255), RGB(64, 64, 64));
    p.shape({{10, 1}, {10, 4}, {13, 4}}, RGB(212, 208, 200), RGB(64, 64, 64));
}

void folder(Painter& p, bool open) {
    p.shape({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 14}, {1, 14}}, RGB(232, 192, 64), RGB(128, 96, 0));
    // The front flap goes over the closed folder, so it must be drawn second.
    if (open) p.shape({{3, 8}, {16, 8}, {14, 14}, {1, 14}}, RGB(255, 224, 120), RGB(128, 96, 0));
}

void paint(Painter& p, int icon) {
    switch (icon) {
    case kIconFolder: folder(p, false); break;
    case kIconFolderOpen: folder(p, true); break;
    case kIconDrive:
        p.box(1, 5, 15, 12, RGB(192, 192, 192), RGB(64, 64, 64));
        p.box(11, 9, 13, 11, RGB(0, 192, 0), RGB(0, 128, 0));
        break;
    case kIconComputer:
        p.box(2, 1, 14, 10, RGB(192, 192, 192), RGB(64, 64, 64));
        p.box(3, 2, 13, 9, RGB(0, 64, 160), RGB(0, 32, 96));
        p.box(6, 10, 10, 12, RGB(160, 160, 160), RGB(64, 64, 64));
        p.box(1, 12, 15, 15, RGB(212, 208, 200), RGB(64, 64, 64));
        break;
    case kIconDesktop:
        p.box(1, 2, 15, 13, RGB(58, 110, 165), RGB(0, 32, 96));
        p.box(2, 11, 14, 13, RGB(212, 208, 200), RGB(64, 64, 64));
        break;
    case kIconDrawing:
        page(p);
        p.line(5, 12, 11, 6, RGB(200, 0, 0));
        // Drawn after the line, the filled box hides its lower part; only the stretch from about
        // (9, 8) to (11, 6) still shows.
        p.box(5, 8, 9, 12, RGB(255, 255, 255), RGB(0, 0, 200));
        break;
    case kIconText:
        page(p);
        for (int y = 6; y <= 12; y += 2) p.line(5, y, 11, y, RGB(96, 96, 96));
        break;
    case kIconProgram:
        p.box(1, 2, 15, 14, RGB(255, 255, 255), RGB(64, 64, 64));
        p.box(1, 2, 15, 5, RGB(10, 36, 106), RGB(10, 36, 106));
        break;
    // An icon number without a case of its own still gets a picture, the blank page.
    default: page(p); break;
    }
}

HIMAGELIST makeList(int size) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kIconCount, 4);
    // Images are added in numeric order so that an icon's constant is also its index in the list.
    for (int icon = 0; icon < kIconCount; ++icon) {
        HDC dc = vaelmor::gdi::createSurfaceDC(size, size, kKey);
        Painter painter(dc, size);
        paint(painter, icon);
        // Pixels of exactly kKey turn transparent, so no icon may paint with that colour. The
        // bitmap is read before its DC is deleted.
        ImageList_AddMasked(list, vaelmor::gdi::surfaceBitmap(dc), kKey);
        DeleteDC(dc);
    }
    return list;
}

}  // namespace

namespace vaelmor::shell {

HIMAGELIST systemImageList(bool small) {
    static HIMAGELIST smallList = nullptr, largeList = nullptr;
    static std::once_flag once;
    // The first call builds both lists, whichever size it asks for, and concurrent callers wait
    // for it. Later calls return the same shared handles, so a caller must not destroy them.
    std::call_once(once, [] {
        smallList = makeList(GetSystemMetrics(SM_CXSMICON));
        largeList = makeList(GetSystemMetrics(SM_CXICON));
    });
    return small ? smallList : largeList;
}

}  // namespace vaelmor::shell

// Icons, cursors and bitmaps by name: those of the resource tables, and the
// system's own icons (drawn here: a red disc with a cross for an error, a
// yellow triangle for a warning, blue discs with "?" and "i" for a question
// and a piece of information) and cursors.
#include <cmath>
#include <map>

#include "paint.h"
#include "user_internal.h"
#include "vaelmor/gdi.h"
#include "wingdi.h"

namespace vaelmor::user {

namespace {

// A 32 x 32 system icon, drawn once.
HICON systemIcon(int id) {
    static std::map<int, HICON> icons;
    auto it = icons.find(id);
    if (it != icons.end()) return it->second;
    const int n = 32;
    std::vector<uint32_t> px((size_t)n * n, 0);
    uint32_t fill = 0xFF2060C0;
    if (id == 32513) fill = 0xFFD02020;                     // IDI_HAND
    if (id == 32515) fill = 0xFFF0C000;                     // IDI_EXCLAMATION
    if (id == 32512 || id == 32517) fill = 0xFF808080;      // IDI_APPLICATION
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double dx = x - 15.5, dy = y - 15.5;
            bool inside;
            if (id == 32515) inside = y >= 3 && y <= 29 && std::fabs(dx) <= (y - 2) * 0.55;
            else inside = dx * dx + dy * dy <= 14.5 * 14.5;
            if (!inside) continue;
            uint32_t c = fill;
            // The mark in white (black on the warning's yellow).
            uint32_t mark = id == 32515 ? 0xFF000000 : 0xFFFFFFFF;
            bool onMark = false;
            if (id == 32513) onMark = std::fabs(std::fabs(dx) - std::fabs(dy)) < 2.2 && std::fabs(dx) < 8;
            else if (id == 32514) onMark = (y >= 8 && y <= 11 && x >= 12 && x <= 19) || (x >= 18 && x <= 20 && y >= 9 && y <= 15) ||
                                           (x >= 15 && x <= 17 && y >= 15 && y <= 19) || (x >= 15 && x <= 17 && y >= 22 && y <= 24);
            else if (id == 32515 || id == 32516)
                onMark = (x >= 15 && x <= 17) && ((id == 32515) ? ((y >= 10 && y <= 21) || (y >= 24 && y <= 26))
                                                                : ((y >= 7 && y <= 9) || (y >= 12 && y <= 24)));
            if (onMark) c = mark;
            px[(size_t)y * n + x] = c;
        }
    HICON icon = vaelmor::gdi::createIconFromPixels(n, n, px.data());
    icons[id] = icon;
    return icon;
}

}  // namespace

}  // namespace vaelmor::user

using namespace vaelmor::user;

extern "C" {

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (!instance && IS_INTRESOURCE(name)) {
        int id = (int)(uintptr_t)name;
        if (id >= 32512 && id <= 32517) return systemIcon(id);
        return nullptr;
    }
    return (HICON)LoadImageA(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
}

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) { return LoadIconA(instance, name); }

// Cursors only ever shape the pointer, which nobody sees here: a cursor is
// its name's value.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (!instance && IS_INTRESOURCE(name)) return (HCURSOR)(uintptr_t)name;
    HICON icon = (HICON)LoadImageA(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR);
    return icon ? icon : (HCURSOR)IDC_ARROW;
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) { return LoadCursorA(instance, name); }

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    return (HBITMAP)LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
}

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name) { return LoadBitmapA(instance, name); }

}  // extern "C"

// The resource script of the break-line palette (template 3211): its eight
// picture buttons in two rows, the check box 端点处自动断线 and the help
// button, the buttons' tool tips, and their pictures: two parallel edges
// with the break symbol across them, once for the first row, twice with
// the gap for the second.
#include <afxwin.h>

#include <algorithm>
#include <cmath>

#include "vaelmor/afx/resources.h"

namespace {

const int kSize = 30;
const uint32_t kEdge = 0xFF202020;
const uint32_t kSymbol = 0xFF1F4E9A;

struct Picture {
    vaelmor::afx::ImageResource image;
    explicit Picture(UINT id) {
        image.key = id;
        image.width = image.height = kSize;
        image.argb.assign((size_t)(kSize * kSize), 0x00000000);
    }
    void dot(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) image.argb[(size_t)(y * kSize + x)] = c;
    }
    void line(double x0, double y0, double x1, double y1, uint32_t c) {
        const int steps = (int)std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i)
            dot((int)std::lround(x0 + (x1 - x0) * i / steps), (int)std::lround(y0 + (y1 - y0) * i / steps), c);
    }
};

// Two edges across the picture, cut where a symbol stands at each x given.
void edges(Picture& p, std::initializer_list<int> cuts) {
    for (int y : {8, 22}) {
        int from = 1;
        for (int x : cuts) {
            p.line(from, y, x - 2, y, kEdge);
            from = x + 2;
        }
        p.line(from, y, 28, y, kEdge);
    }
}

void symbol(Picture& p, int shape, int x) {
    switch (shape) {
    case 0:  // circular: an S through the gap
        for (int y = 8; y <= 22; ++y) p.dot(x + (int)std::lround(2.5 * std::sin((y - 8) * 3.14159 / 7)), y, kSymbol);
        break;
    case 1:  // ring: a lens and a small one
        for (int y = 8; y <= 22; ++y) {
            const double s = std::sin((y - 8) * 3.14159 / 14);
            p.dot(x + (int)std::lround(2.5 * s), y, kSymbol);
            p.dot(x - (int)std::lround(2.5 * s), y, kSymbol);
        }
        break;
    case 2:  // length: a straight run with a slanted stroke
        p.line(x, 5, x, 12, kSymbol);
        p.line(x, 12, x + 3, 14, kSymbol);
        p.line(x + 3, 14, x - 3, 16, kSymbol);
        p.line(x - 3, 16, x, 18, kSymbol);
        p.line(x, 18, x, 25, kSymbol);
        break;
    default:  // square: a zigzag
        p.line(x, 22, x + 3, 19, kSymbol);
        p.line(x + 3, 19, x - 3, 15, kSymbol);
        p.line(x - 3, 15, x + 2, 11, kSymbol);
        p.line(x + 2, 11, x, 8, kSymbol);
        break;
    }
}

vaelmor::afx::ImageResource breakPicture(UINT id, int shape, bool twin) {
    Picture p(id);
    if (twin) {
        edges(p, {11, 19});
        symbol(p, shape, 11);
        symbol(p, shape, 19);
    } else {
        edges(p, {15});
        symbol(p, shape, 15);
    }
    return p.image;
}

void fillBreakPalette(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    DialogResource d = DIALOG(3211, "绘折断剖切线─Vaelmor软件", 0, 0, 96, 66,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, "宋体", 9);
    const int firstRow[4] = {3455, 3456, 3457, 3458}, secondRow[4] = {3462, 3463, 3464, 3465};
    const UINT firstBitmaps[4] = {3212, 3213, 3214, 3217}, secondBitmaps[4] = {3219, 3220, 3221, 3222};
    const char* tips[4] = {"圆形折断", "环行折断", "长度折断", "方形折断"};
    for (int i = 0; i < 4; ++i) {
        d.add(PUSHBUTTON("", firstRow[i], (short)(2 + 23 * i), 2, 23, 20, BS_BITMAP));
        d.add(PUSHBUTTON("", secondRow[i], (short)(2 + 23 * i), 24, 23, 20, BS_BITMAP));
        rc.string((UINT)firstRow[i], tips[i]);
        rc.string((UINT)secondRow[i], tips[i]);
        rc.bitmap(breakPicture(firstBitmaps[i], i, false));
        rc.bitmap(breakPicture(secondBitmaps[i], i, true));
    }
    d.add(AUTOCHECKBOX("端点处自动断线", 1069, 4, 50, 62, 10));
    d.add(PUSHBUTTON("帮助", 1081, 68, 48, 26, 14));
    rc.dialog(d);
}

}  // namespace

VAELMOR_RESOURCES(fillBreakPalette)

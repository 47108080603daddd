// The pictures of the palettes' buttons, drawn here pixel by pixel as line
// pictograms of what each kind draws: dark strokes on a transparent ground,
// so that the button's face shows through. Texts of the annotations are
// stood in for by short bars.
#include "palette_pictures.h"

#include <cmath>
#include <cstdlib>

#include "rovadad_resource.h"
#include "vaelmor/afx/pixelpen.h"

namespace {

const int kSize = 30;                   // every picture is 30 x 30 pixels
const uint32_t kInk = 0xFF202020;       // the strokes
const uint32_t kText = 0xFF1F4E9A;      // the bars that stand for texts
const uint32_t kThick = 0xFF000000;     // wide strokes (cut strokes, bars)

struct Canvas {
    vaelmor::afx::ImageResource image;
    vaelmor::afx::PixelPen pen;

    explicit Canvas(UINT id) : image(vaelmor::afx::blankPicture(id, kSize, kSize, 0x00000000)), pen(image) {}
    void dot(int x, int y, uint32_t c) { pen.dot(x, y, c); }
    void line(int x0, int y0, int x1, int y1, uint32_t c = kInk) { pen.line(x0, y0, x1, y1, c); }
    void thickLine(int x0, int y0, int x1, int y1) {
        line(x0, y0, x1, y1, kThick);
        if (std::abs(x1 - x0) >= std::abs(y1 - y0)) line(x0, y0 + 1, x1, y1 + 1, kThick);
        else line(x0 + 1, y0, x1 + 1, y1, kThick);
    }
    void circle(int cx, int cy, int r, uint32_t c = kInk) { pen.circle(cx, cy, r, c); }
    // A short bar where a text stands.
    void text(int x, int y, int width) {
        for (int i = 0; i < width; ++i) {
            dot(x + i, y, kText);
            dot(x + i, y - 1, kText);
        }
    }
};

vaelmor::afx::ImageResource elevationMark(UINT id, bool withBar) {
    Canvas c(id);
    c.line(8, 18, 3, 13);
    c.line(8, 18, 13, 13);
    c.line(3, 13, 27, 13);
    c.text(14, 10, 12);
    if (withBar) c.thickLine(5, 19, 11, 19);
    return c.image;
}

vaelmor::afx::ImageResource leader(UINT id, int starts) {
    Canvas c(id);
    for (int i = 0; i < starts; ++i) c.line(3 + 6 * i, 26, 13, 14);
    c.line(13, 14, 27, 14);
    c.text(15, 11, 11);
    c.text(15, 19, 11);
    return c.image;
}

vaelmor::afx::ImageResource picture(UINT id) {
    Canvas c(id);
    switch (id) {
    case IDB_KIND_FIRST + 3: {  // texts along a curve
        for (int x = 2; x <= 27; ++x) c.dot(x, 24 - (int)std::lround(10 * std::sin((x - 2) * M_PI / 25)), kInk);
        c.text(9, 10, 4);
        c.text(15, 9, 4);
        c.text(21, 11, 4);
        break;
    }
    case IDB_KIND_FIRST + 4:  // the multi-line leader
        c.line(3, 27, 10, 20);
        c.line(10, 20, 10, 6);
        for (int y : {20, 13, 6}) {
            c.line(10, y, 26, y);
            c.text(12, y - 2, 12);
        }
        break;
    case IDB_KIND_FIRST + 5:  // the underline annotation
        c.text(8, 9, 14);
        c.thickLine(3, 12, 27, 12);
        c.line(3, 16, 27, 16);
        c.text(8, 22, 14);
        break;
    case IDB_KIND_FIRST + 6:  // a circle standing on its point
        c.circle(15, 15, 10);
        c.text(12, 16, 6);
        break;
    case IDB_KIND_FIRST + 7:  // a circle at the end of a leader
        c.line(2, 28, 11, 19);
        c.circle(18, 12, 9);
        c.text(15, 13, 6);
        break;
    case IDB_KIND_FIRST + 8:  // a chain of circles
        c.line(1, 28, 7, 22);
        c.circle(11, 18, 5);
        c.circle(18, 11, 5);
        c.circle(25, 4, 4);
        break;
    case IDB_CIRCLE_MODE_1:
        c.circle(15, 15, 11);
        c.text(11, 16, 8);
        break;
    case IDB_CIRCLE_MODE_2:
        c.circle(15, 15, 11);
        c.line(4, 15, 26, 15);
        c.text(12, 12, 6);
        c.text(12, 21, 6);
        break;
    case IDB_CIRCLE_MODE_3:
        c.circle(15, 15, 11);
        c.line(23, 7, 7, 23);
        c.text(7, 13, 5);
        c.text(17, 21, 5);
        break;
    case IDB_COORDINATES:
    case IDB_COORDINATE:
        c.line(4, 20, 14, 20);
        c.line(9, 15, 9, 25);
        c.text(12, 13, 15);
        break;
    case IDB_BASE_POINT:
        c.line(3, 20, 15, 20);
        c.line(9, 14, 9, 26);
        c.circle(9, 20, 4);
        c.text(14, 12, 14);
        break;
    case IDB_SECTION:
        c.thickLine(4, 8, 4, 14);
        c.line(4, 8, 12, 8);
        c.thickLine(4, 18, 4, 24);
        c.line(4, 24, 12, 24);
        c.text(16, 10, 5);
        c.text(16, 26, 5);
        break;
    case IDB_GROUND:
        c.line(2, 12, 28, 12);
        for (int x = 5; x <= 27; x += 4) c.line(x, 12, x - 4, 16);
        break;
    case IDB_BRACE:
        c.line(3, 22, 5, 18);
        c.line(5, 18, 12, 18);
        c.line(12, 18, 15, 13);
        c.line(15, 13, 18, 18);
        c.line(18, 18, 25, 18);
        c.line(25, 18, 27, 22);
        break;
    case IDB_ARROW:
        c.line(3, 15, 26, 15);
        c.line(26, 15, 20, 11);
        c.line(26, 15, 20, 19);
        c.line(20, 11, 20, 19);
        break;
    default:
        break;
    }
    return c.image;
}

}  // namespace

void addPalettePictures(vaelmor::afx::ResourceTable& rc) {
    rc.bitmap(elevationMark(IDB_KIND_FIRST, true));
    rc.bitmap(elevationMark(IDB_MARK_STYLE_2, false));
    rc.bitmap(leader(IDB_KIND_FIRST + 1, 1));
    rc.bitmap(leader(IDB_KIND_FIRST + 2, 3));
    for (UINT id = IDB_KIND_FIRST + 3; id <= IDB_KIND_FIRST + 8; ++id) rc.bitmap(picture(id));
    for (UINT id : {IDB_CIRCLE_MODE_1, IDB_CIRCLE_MODE_2, IDB_CIRCLE_MODE_3, IDB_COORDINATES, IDB_SECTION,
                    IDB_GROUND, IDB_BASE_POINT, IDB_COORDINATE, IDB_BRACE, IDB_ARROW})
        rc.bitmap(picture(id));
}

vaelmor::afx::ImageResource paletteIcon() {
    vaelmor::afx::ImageResource icon = elevationMark(0, true);
    icon.key = vaelmor::afx::ResourceKey(IDI_ICON_KP);
    for (uint32_t& p : icon.argb)
        if (p == 0) p = 0xFFF2E6B8;  // a pale ground, so that the icon reads on any title bar
    return icon;
}

// The pictures of the text window's two toolbars and of the parameter
// dialog's fold button, drawn here pixel by pixel
// as small pictograms on the button face: lines of text as bars, the
// cursor's cross, a pick box, a pencil, a folder, a disk, the turning
// arrows of Undo and Redo, a tick and a cross. Each toolbar's strip holds
// one picture per button in the order of its buttons, 29 pixels wide.
#include "toolbar_pictures.h"

#include <cmath>

#include "scribe_resource.h"
#include "vaelmor/afx/pixelpen.h"

namespace {

const int kWidth = 29;                 // every picture is 29 pixels wide
const uint32_t kFace = 0xFFD4D0C8;     // the button face
const uint32_t kInk = 0xFF202020;
const uint32_t kText = 0xFF1F4E9A;     // the bars that stand for lines of text
const uint32_t kGreen = 0xFF108010;
const uint32_t kRed = 0xFFC02020;

struct Strip {
    vaelmor::afx::ImageResource image;
    vaelmor::afx::PixelPen pen;
    int cell = 0;    // the picture being drawn

    Strip(UINT id, int pictures, int height)
        : image(vaelmor::afx::blankPicture(id, kWidth * pictures, height, kFace)), pen(image, 0, kWidth) {}
    void dot(int x, int y, uint32_t c) { pen.dot(x, y, c); }
    void line(int x0, int y0, int x1, int y1, uint32_t c = kInk) { pen.line(x0, y0, x1, y1, c); }
    void box(int x0, int y0, int x1, int y1, uint32_t c = kInk) { pen.box(x0, y0, x1, y1, c); }
    void bar(int x0, int y, int x1) {
        line(x0, y, x1, y, kText);
        line(x0, y + 1, x1, y + 1, kText);
    }
    // A quarter turn and a half of an arrow around (cx, cy), its head at the end.
    void turn(int cx, int cy, int r, bool clockwise) {
        const int steps = 24;
        int lastX = 0, lastY = 0;
        for (int i = 0; i <= steps; ++i) {
            const double a = M_PI * (clockwise ? 1.0 - 1.25 * i / steps : 1.25 * i / steps);
            const int x = cx + (int)std::lround(r * std::cos(a)), y = cy - (int)std::lround(r * std::sin(a));
            dot(x, y, kInk);
            lastX = x;
            lastY = y;
        }
        const int back = clockwise ? -3 : 3;
        line(lastX, lastY, lastX + back, lastY, kInk);
        line(lastX, lastY, lastX, lastY - 3, kInk);
    }
    void next() {
        ++cell;
        pen.setCell(cell * kWidth, kWidth);
    }
};

void textLines(Strip& s, int x0, int x1) {
    s.bar(x0, 3, x1);
    s.bar(x0, 7, x1 - 3);
}

// The pictures of the buttons 1030 to 1040, in that order.
void drawButtons(Strip& s, int count, int h) {
    const int mid = h / 2;
    // 放置: lines of text at the cross of the cursor.
    textLines(s, 12, 25);
    s.line(3, mid, 9, mid);
    s.line(6, mid - 3, 6, mid + 3);
    s.next();
    // 动态拖动放置: lines of text dragged along an arrow.
    textLines(s, 14, 25);
    s.line(3, h - 3, 11, 5);
    s.line(11, 5, 8, 5);
    s.line(11, 5, 11, 8);
    s.next();
    // 从屏幕选取字段: a pick box around a line of text.
    s.box(4, 2, 24, h - 3);
    s.bar(7, mid - 1, 21);
    s.next();
    // 编辑文本: a pencil over a line of text.
    s.bar(4, h - 4, 16);
    s.line(12, h - 5, 22, 2);
    s.line(13, h - 4, 23, 3);
    s.dot(11, h - 4, kInk);
    s.next();
    // 替换文本: two lines of text and the arrow between them.
    s.bar(3, 3, 11);
    s.bar(17, h - 5, 25);
    s.line(12, 4, 17, h - 5);
    s.line(17, h - 5, 14, h - 5);
    s.line(17, h - 5, 17, h - 8);
    s.next();
    // 从文件读取: an open folder.
    s.line(6, 3, 11, 3);
    s.line(11, 3, 13, 5);
    s.box(6, 5, 22, h - 3);
    s.line(8, 8, 24, 8, kText);
    s.next();
    // 保存为文件: a disk.
    s.box(8, 1, 20, h - 2);
    s.box(10, 1, 18, 5);
    s.line(11, h - 4, 17, h - 4, kText);
    s.next();
    // Undo and Redo: arrows turning back and forward.
    s.turn(14, mid + 3, 6, false);
    s.next();
    s.turn(14, mid + 3, 6, true);
    s.next();
    if (count < 11) return;
    // 确定: a tick.
    s.line(8, mid, 12, h - 3, kGreen);
    s.line(9, mid, 13, h - 3, kGreen);
    s.line(12, h - 3, 21, 2, kGreen);
    s.line(13, h - 3, 22, 2, kGreen);
    s.next();
    // 取消: a cross.
    s.line(9, 2, 19, h - 3, kRed);
    s.line(10, 2, 20, h - 3, kRed);
    s.line(19, 2, 9, h - 3, kRed);
    s.line(20, 2, 10, h - 3, kRed);
}

vaelmor::afx::ImageResource toolbarStrip(UINT id, int count, int height) {
    Strip s(id, count, height);
    drawButtons(s, count, height);
    return s.image;
}

// The fold button's picture, 14 x 10: two chevrons pointing up (the row
// shown: a press folds it away) or down (folded: a press shows it).
vaelmor::afx::ImageResource foldPicture(UINT id, bool up) {
    vaelmor::afx::ImageResource image = vaelmor::afx::blankPicture(id, 14, 10, kFace);
    vaelmor::afx::PixelPen pen(image);
    for (int top : {1, 5}) {
        for (int thick = 0; thick < 2; ++thick) {
            const int tip = up ? top + thick : top + 3 - thick;
            const int foot = up ? top + 3 + thick : top - thick;
            pen.line(3, foot, 7, tip, kInk);
            pen.line(7, tip, 11, foot, kInk);
        }
    }
    return image;
}

}  // namespace

void addToolbarPictures(vaelmor::afx::ResourceTable& rc) {
    rc.bitmap(toolbarStrip(IDR_TEXT_TOOLBAR, 9, 14));
    rc.bitmap(toolbarStrip(IDR_TEXT_EDIT_TOOLBAR, 11, 15));
    rc.bitmap(foldPicture(IDB_FORMATS_SHOWN, true));
    rc.bitmap(foldPicture(IDB_FORMATS_FOLDED, false));
}

vaelmor::afx::ImageResource moduleIcon() {
    // A 16 x 16 page with lines of text: the module's small window icon.
    vaelmor::afx::ImageResource icon = vaelmor::afx::blankPicture("KPICON", 16, 16, 0x00000000);
    vaelmor::afx::PixelPen pen(icon);
    for (int y = 2; y < 14; ++y) pen.line(3, y, 12, y, 0xFFFFFFFF);
    pen.box(2, 1, 13, 14, kInk);
    for (int y : {4, 7, 10}) pen.line(4, y, y == 10 ? 8 : 11, y, kText);
    return icon;
}

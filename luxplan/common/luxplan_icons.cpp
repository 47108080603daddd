// The icon buttons' pictures; see luxplan_icons.h. Each is a few plain
// shapes (the luminaire, the lamp, the disk, the curve, ...) on a clear
// ground, so that it reads at 24 pixels on any face colour.
#include "luxplan_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "luxplan/common/common_resource.h"

namespace {

// Paints small pictures pixel by pixel in memory and registers them as icon resources under the
// ids of common_resource.h. Every shape ends in Canvas::dot, which replaces a pixel instead of
// blending it, so a later call covers an earlier one and the order of drawing calls matters. For
// each icon, drawn() starts an empty canvas and runs the motif functions on it. The result goes to
// add, or to addPair, which also stores a paler copy under a second id.
const int kSize = 24;

// A 24 x 24 picture being drawn, 0xAARRGGBB.
class Canvas {
public:
    Canvas() : px_((size_t)(kSize * kSize), 0u) {}

    void dot(int x, int y, uint32_t c) {
        // Points outside the picture are dropped before the index is formed, so shapes may run
        // over the edge: the upward ray of bulb ends at y = -1.5.
        if (x >= 0 && y >= 0 && x < kSize && y < kSize) px_[(size_t)(y * kSize + x)] = c;
    }
    void rect(int x0, int y0, int x1, int y1, uint32_t c) {  // inclusive
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) dot(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int x = x0; x <= x1; ++x) dot(x, y0, c), dot(x, y1, c);
        for (int y = y0; y <= y1; ++y) dot(x0, y, c), dot(x1, y, c);
    }
    // A line of the given width, by discs along it.
    void line(double x0, double y0, double x1, double y1, double width, uint32_t c) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        // About three discs per pixel of length leave no gaps; at least one step keeps the
        // division by steps valid when both ends coincide.
        const int steps = std::max(1, (int)(length * 3));
        for (int i = 0; i <= steps; ++i) {
            const double t = (double)i / steps;
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
        }
    }
    void disc(double cx, double cy, double r, uint32_t c) {
        // Whole coordinates are pixel positions here. The extra 0.25 keeps thin strokes from
        // vanishing: with r = 0.5 and a centre midway between four pixels, each squared distance
        // is 0.5, which just meets the limit 0.25 + 0.25.
        for (int y = (int)std::floor(cy - r); y <= (int)std::ceil(cy + r); ++y)
            for (int x = (int)std::floor(cx - r); x <= (int)std::ceil(cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + 0.25) dot(x, y, c);
    }
    void ring(double cx, double cy, double r, double width, uint32_t c) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                // The band reaches half the width to either side of r: radius 5 and width 1 paint
                // distances 4.5 to 5.5.
                if (std::fabs(d - r) <= width / 2) dot(x, y, c);
            }
    }
    // Fills where the test holds.
    void fill(const std::function<bool(double x, double y)>& inside, uint32_t c) {
        // The test gets pixel centres, unlike disc and ring: x > 3 && x < 15 fills columns 3 to
        // 14.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (inside(x + 0.5, y + 0.5)) dot(x, y, c);
    }
    const std::vector<uint32_t>& pixels() const { return px_; }

private:
    std::vector<uint32_t> px_;
};

// The top byte is the opacity. kLight, at 0xC0, is the only one here that lets the button face
// show through.
const uint32_t kOutline = 0xFF303030, kHousing = 0xFF707880, kLamp = 0xFFFFFFFF, kLight = 0xC0FFD84A,
               kRed = 0xFFD02020, kGreen = 0xFF1E9A2E, kBlue = 0xFF2458C8, kYellow = 0xFFF2C200,
               kPaper = 0xFFFAFAF4, kGrey = 0xFF9AA0A8;

// A ceiling luminaire with its light cone, in the upper part of the picture.
void luminaire(Canvas& c, int top) {
    c.rect(4, top, 19, top + 3, kHousing);
    c.frame(4, top, 19, top + 3, kOutline);
    c.rect(6, top + 4, 17, top + 4, kLamp);
    // The cone widens by half a pixel per row on each side: with top = 2 its half width grows from
    // 5.25 in row 7 to 9.75 in row 16.
    c.fill([&](double x, double y) { return y > top + 5 && y < top + 15 && std::fabs(x - 12) < 5 + (y - top - 5) * 0.5; },
           kLight);
}

void bulb(Canvas& c, uint32_t glass, bool rays) {
    c.disc(12, 9, 6.5, glass);
    c.ring(12, 9, 6.5, 1.2, kOutline);
    c.rect(9, 16, 14, 20, kGrey);
    c.frame(9, 16, 14, 20, kOutline);
    c.line(9, 18, 14, 18, 1, kOutline);
    if (rays)
        for (int k = 0; k < 8; ++k) {
            // Eight rays, 45 degrees apart, start 2 pixels outside the glass radius of 6.5.
            const double a = k * 3.14159265 / 4;
            c.line(12 + 8.5 * std::cos(a), 9 + 8.5 * std::sin(a), 12 + 10.5 * std::cos(a), 9 + 10.5 * std::sin(a), 1.2,
                   kYellow);
        }
}

// Like cross and pencil, this badge sits at the lower right and must be drawn after its motif, or
// the motif would cover it.
void plus(Canvas& c, uint32_t colour) {
    c.rect(14, 17, 22, 19, colour);
    c.rect(17, 14, 19, 22, colour);
}

void cross(Canvas& c) {
    c.line(14, 14, 21, 21, 2.4, kRed);
    c.line(21, 14, 14, 21, 2.4, kRed);
}

void pencil(Canvas& c) {
    c.line(13, 21, 21, 13, 3.2, kYellow);
    c.line(13, 21, 21, 13, 1, 0xFFB08000);
    c.line(12, 22, 13.5, 20.5, 1.6, kOutline);
}

// The polar curve of a cosine-squared luminaire over two grid circles.
void polarCurve(Canvas& c) {
    c.ring(12, 8, 5, 1, kGrey);
    c.ring(12, 8, 10, 1, kGrey);
    c.line(12, 0, 12, 23, 1, kGrey);
    c.line(1, 8, 23, 8, 1, kGrey);
    for (int a = -90; a <= 90; a += 3) {
        // The angle is measured from straight down: 0 degrees gives r = 13 and the point (12, 21),
        // 60 degrees gives r = 3.25, and 90 degrees returns to the centre (12, 8).
        const double t = a * 3.14159265 / 180, r = 13 * std::cos(t) * std::cos(t);
        c.disc(12 + r * std::sin(t), 8 + r * std::cos(t), 0.8, kRed);
    }
}

void disk(Canvas& c) {
    c.rect(3, 3, 20, 20, kBlue);
    c.frame(3, 3, 20, 20, kOutline);
    c.rect(7, 3, 16, 9, kPaper);
    c.rect(13, 4, 15, 8, kBlue);
    c.rect(6, 13, 17, 20, kPaper);
    c.line(8, 15.5, 15, 15.5, 1, kGrey);
    c.line(8, 18, 15, 18, 1, kGrey);
}

void database(Canvas& c) {
    c.fill([](double x, double y) { return x > 3 && x < 15 && y > 5 && y < 18; }, kYellow);
    c.fill([](double x, double y) { return std::pow((x - 9) / 6, 2) + std::pow((y - 18) / 2.5, 2) <= 1; }, kYellow);
    // The lighter lid comes after the body, since it overlaps the body's top rows.
    c.fill([](double x, double y) { return std::pow((x - 9) / 6, 2) + std::pow((y - 5) / 2.5, 2) <= 1; }, 0xFFFFE27A);
    c.line(3, 5, 3, 18, 1, kOutline);
    c.line(15, 5, 15, 18, 1, kOutline);
    c.line(13, 19, 22, 19, 2.2, kGreen);
    c.line(22, 19, 19, 16, 2.2, kGreen);
    c.line(22, 19, 19, 22, 2.2, kGreen);
}

void sheet(Canvas& c) {
    c.rect(4, 2, 19, 21, kPaper);
    c.frame(4, 2, 19, 21, kOutline);
    for (int y = 6; y <= 18; y += 3) c.line(6, y, 17, y, 1, kGreen);
    c.line(10, 4, 10, 20, 1, kGreen);
}

void document(Canvas& c) {
    c.rect(4, 2, 19, 21, kPaper);
    c.frame(4, 2, 19, 21, kOutline);
    for (int y = 6; y <= 18; y += 3) c.line(7, y, 16, y, 1, kBlue);
}

void book(Canvas& c) {
    c.rect(5, 2, 19, 21, kBlue);
    c.frame(5, 2, 19, 21, kOutline);
    c.rect(7, 3, 7, 20, 0xFF8FB0F0);
    c.rect(10, 6, 17, 8, kPaper);
}

void isolines(Canvas& c) {
    const uint32_t tones[] = {0xFF2050D0, 0xFF20B0D0, 0xFF30C040, 0xFFF0D020, 0xFFE03020};
    // Radii run 10, 8, 6, 4, 2 from the outside in, one tone each; width 1.6 leaves a gap of 0.4
    // between neighbouring bands.
    for (int k = 0; k < 5; ++k) c.ring(12, 12, 10 - 2 * k, 1.6, tones[k]);
}

void grid(Canvas& c) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) c.disc(5 + 7 * x, 5 + 7 * y, 2.2, (x + y) % 2 ? kBlue : kYellow);
    c.frame(1, 1, 22, 22, kOutline);
}

void questionMark(Canvas& c) {
    c.disc(12, 12, 10, kBlue);
    c.ring(12, 10, 4, 2, kPaper);
    // Blue over the lower left of the ring leaves only the hook of the question mark; the stem and
    // the dot follow.
    c.rect(4, 8, 12, 14, kBlue);
    c.rect(11, 14, 13, 16, kPaper);
    c.rect(11, 18, 13, 19, kPaper);
    c.ring(12, 12, 10, 1, kOutline);
}

void rectangleRoom(Canvas& c) {
    c.frame(3, 5, 20, 18, kOutline);
    c.frame(4, 6, 19, 17, kOutline);
    for (int x : {3, 20})
        for (int y : {5, 18}) c.rect(x - 1, y - 1, x + 1, y + 1, kRed);
}

void polygonRoom(Canvas& c) {
    const double pts[][2] = {{3, 6}, {14, 3}, {21, 11}, {16, 20}, {5, 17}};
    for (int i = 0; i < 5; ++i) {
        const auto& a = pts[i];
        // The remainder joins the last corner (5, 17) back to the first (3, 6).
        const auto& b = pts[(i + 1) % 5];
        c.line(a[0], a[1], b[0], b[1], 1.6, kOutline);
    }
    for (const auto& p : pts) c.rect((int)p[0] - 1, (int)p[1] - 1, (int)p[0] + 1, (int)p[1] + 1, kRed);
}

// A paler copy: halfway to a light grey, for the state without the mouse.
Canvas paler(const Canvas& in) {
    Canvas out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t p = in.pixels()[(size_t)(y * kSize + x)];
            const uint32_t a = p >> 24;
            // Maps 0 to 100 and 255 to 227, so a channel still fits its eight bits when shifted
            // into place.
            auto mix = [](uint32_t v) { return (v + 0xC8) / 2; };
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 100, so the grey stays within 0 to 255.
            const uint32_t grey = (r * 30 + g * 59 + b * 11) / 100;
            // Each channel goes halfway to the pixel's own grey, then through mix: red 208, 32, 32
            // has grey 84 and becomes 173, 129, 129. The opacity is kept, so clear pixels stay
            // clear.
            out.dot(x, y, a << 24 | mix((r + grey) / 2) << 16 | mix((g + grey) / 2) << 8 | mix((b + grey) / 2));
        }
    return out;
}

void add(vaelmor::afx::ResourceTable& rc, int id, const Canvas& c) {
    vaelmor::afx::ImageResource icon;
    icon.key = id;
    icon.width = icon.height = kSize;
    icon.argb = c.pixels();
    rc.icon(icon);
}

// The order of the ids matters: the first gets the full colours, the second the paler copy.
void addPair(vaelmor::afx::ResourceTable& rc, int in, int out, const Canvas& c) {
    add(rc, in, c);
    add(rc, out, paler(c));
}

template <class Draw>
Canvas drawn(Draw draw) {
    Canvas c;
    draw(c);
    return c;
}

}  // namespace

void addLuxplanIcons(vaelmor::afx::ResourceTable& rc) {
    // The database dialogs.
    add(rc, IDI_ADD_LUMINAIRE, drawn([](Canvas& c) { luminaire(c, 2), plus(c, kGreen); }));
    add(rc, IDI_DELETE_RECORD, drawn([](Canvas& c) { luminaire(c, 2), cross(c); }));
    add(rc, IDI_SAVE_RECORD, drawn(disk));
    add(rc, IDI_EDIT_TABLE, drawn([](Canvas& c) { polarCurve(c), pencil(c); }));
    add(rc, IDI_DB_BACKUP, drawn(database));
    // The point-method dialog: pairs for the buttons that change under the mouse.
    addPair(rc, IDI_LAMP_DB, IDI_LAMP_DB_OUT, drawn([](Canvas& c) { bulb(c, kYellow, false); }));
    addPair(rc, IDI_CALCULATE, IDI_CALCULATE_OUT, drawn(grid));
    addPair(rc, IDI_LUMINAIRE_DB, IDI_LUMINAIRE_DB_OUT, drawn([](Canvas& c) { luminaire(c, 3); }));
    addPair(rc, IDI_REPORT, IDI_REPORT_OUT, drawn(sheet));
    addPair(rc, IDI_STANDARD, IDI_STANDARD_OUT, drawn(book));
    addPair(rc, IDI_DRAW_RESULT, IDI_DRAW_RESULT_OUT, drawn(isolines));
    add(rc, IDI_STANDARD_HELP, drawn(questionMark));
    add(rc, IDI_RECT_ROOM, drawn(rectangleRoom));
    add(rc, IDI_POLYGON_ROOM, drawn(polygonRoom));
    add(rc, IDI_LIGHTS_OFF, drawn([](Canvas& c) { bulb(c, 0xFF505050, false); }));
    add(rc, IDI_LIGHTS_ON, drawn([](Canvas& c) { bulb(c, kYellow, true); }));
    add(rc, IDI_BATCH_MODIFY, drawn([](Canvas& c) { luminaire(c, 1), pencil(c); }));
    // The lumen-method dialog.
    add(rc, IDI_LUMEN_CALCULATE, drawn(grid));
    add(rc, IDI_LUMEN_REPORT, drawn(document));
    add(rc, IDI_LUMEN_TEMPLATE, drawn([](Canvas& c) { document(c), pencil(c); }));
}

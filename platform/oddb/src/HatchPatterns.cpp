// The table of predefined hatch patterns: the standard line families of
// the patterns building drawings use, in the units of the common pattern
// file (inches), made metric when they are taken.
#include "HatchPatterns.h"

#include <cmath>
#include <cstring>

namespace oddb {

namespace {

struct LineDef {
    double angle;           // degrees
    double x, y;            // base point
    double dx, dy;          // offset: along the line, and to the next line
    double dashes[6];
    int numDashes;
};

struct PatternDef {
    const char* name;
    LineDef lines[8];
    int numLines;
};

// As the pattern file writes them: angle, base x, base y, offset along,
// offset across, then the dashes.
const PatternDef kPatterns[] = {
    {"ANGLE", {{0, 0, 0, 0, .275, {.2, -.075}, 2}, {90, 0, 0, 0, .275, {.2, -.075}, 2}}, 2},
    {"ANSI31", {{45, 0, 0, 0, .125, {}, 0}}, 1},
    {"ANSI32", {{45, 0, 0, 0, .375, {}, 0}, {45, .176776695, 0, 0, .375, {}, 0}}, 2},
    {"ANSI33", {{45, 0, 0, 0, .25, {}, 0}, {45, .176776695, 0, 0, .25, {.125, -.0625}, 2}}, 2},
    {"ANSI34",
     {{45, 0, 0, 0, .75, {}, 0}, {45, .176776695, 0, 0, .75, {}, 0}, {45, .353553391, 0, 0, .75, {}, 0},
      {45, .530330086, 0, 0, .75, {}, 0}},
     4},
    {"ANSI35", {{45, 0, 0, 0, .25, {}, 0}, {45, .176776695, 0, 0, .25, {.3125, -.0625, 0, -.0625}, 4}}, 2},
    {"ANSI36", {{45, 0, 0, .21875, .125, {.3125, -.0625, 0, -.0625}, 4}}, 1},
    {"ANSI37", {{45, 0, 0, 0, .125, {}, 0}, {135, 0, 0, 0, .125, {}, 0}}, 2},
    {"ANSI38", {{45, 0, 0, 0, .125, {}, 0}, {135, 0, 0, .25, .125, {.3125, -.1875}, 2}}, 2},
    {"BRICK", {{0, 0, 0, 0, .25, {}, 0}, {90, 0, 0, 0, .5, {.25, -.25}, 2}, {90, .25, 0, 0, .5, {-.25, .25}, 2}}, 3},
    {"CROSS", {{0, 0, 0, .25, .25, {.125, -.375}, 2}, {90, .0625, -.0625, .25, .25, {.125, -.375}, 2}}, 2},
    {"DASH", {{0, 0, 0, .125, .125, {.125, -.125}, 2}}, 1},
    {"DOTS", {{0, 0, 0, .03125, .0625, {0, -.0625}, 2}}, 1},
    {"EARTH",
     {{0, 0, 0, .25, .25, {.25, -.25}, 2}, {0, 0, .09375, .25, .25, {.25, -.25}, 2},
      {0, 0, .1875, .25, .25, {.25, -.25}, 2}, {90, .03125, .21875, .25, .25, {.25, -.25}, 2},
      {90, .125, .21875, .25, .25, {.25, -.25}, 2}, {90, .21875, .21875, .25, .25, {.25, -.25}, 2}},
     6},
    {"LINE", {{0, 0, 0, 0, .125, {}, 0}}, 1},
    {"NET", {{0, 0, 0, 0, .125, {}, 0}, {90, 0, 0, 0, .125, {}, 0}}, 2},
    {"NET3", {{0, 0, 0, 0, .125, {}, 0}, {60, 0, 0, 0, .125, {}, 0}, {120, 0, 0, 0, .125, {}, 0}}, 3},
    {"SQUARE", {{0, 0, 0, 0, .125, {.125, -.125}, 2}, {90, 0, 0, 0, .125, {.125, -.125}, 2}}, 2},
    {"STEEL", {{45, 0, 0, 0, .125, {}, 0}, {45, 0, .0625, 0, .125, {}, 0}}, 2},
};

// A metric drawing takes the patterns at 25.4 times their inch sizes, as
// the metric pattern file has them.
const double kMetric = 25.4;

const PatternDef* find(const OdString& name) {
    std::string n = name.toUtf8();
    for (auto& c : n) c = (char)std::toupper((unsigned char)c);
    for (const PatternDef& p : kPatterns)
        if (n == p.name) return &p;
    return nullptr;
}

OdGeVector2d rotated(double x, double y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return OdGeVector2d(x * c - y * s, x * s + y * c);
}

}  // namespace

bool isPredefinedPattern(const OdString& name) { return name.iCompare(L"SOLID") == 0 || find(name) != nullptr; }

bool predefinedPattern(const OdString& name, double angle, double scale, std::vector<HatchLineFamily>& out) {
    out.clear();
    const PatternDef* p = find(name);
    if (!p) return false;
    double k = scale * kMetric;
    for (int i = 0; i < p->numLines; ++i) {
        const LineDef& d = p->lines[i];
        HatchLineFamily f;
        double a = d.angle * OdaPI / 180.0;
        f.angle = a + angle;
        OdGeVector2d b = rotated(d.x * k, d.y * k, angle);
        f.base = OdGePoint2d(b.x, b.y);
        // The offset is given in the line's own axes: along it, then across.
        f.offset = rotated(d.dx * k, d.dy * k, f.angle);
        for (int j = 0; j < d.numDashes; ++j) f.dashes.push_back(d.dashes[j] * k);
        out.push_back(f);
    }
    return true;
}

void userDefinedPattern(double angle, double spacing, bool doubled, std::vector<HatchLineFamily>& out) {
    out.clear();
    HatchLineFamily f;
    f.angle = angle;
    f.offset = rotated(0.0, spacing, angle);
    out.push_back(f);
    if (doubled) {
        f.angle = angle + OdaPI2;
        f.offset = rotated(0.0, spacing, f.angle);
        out.push_back(f);
    }
}

}  // namespace oddb

// The scale of a drawing: levels over the range, the colours of a tone
// (the grey tone and the others), and the band of a value.
#include <gtest/gtest.h>

#include "colour_scale.h"

using luxpaint::bandOf;
using luxpaint::buildColours;
using luxpaint::buildLevels;

namespace {

KpStColor tone(const char* name, int r1, int g1, int b1, int r2, int g2, int b2) {
    KpStColor t;
    t.name = name;
    t.red1 = r1;
    t.green1 = g1;
    t.blue1 = b1;
    t.red2 = r2;
    t.green2 = g2;
    t.blue2 = b2;
    return t;
}

struct ColourCase {
    int index;
    unsigned rgb;
};

void expectColours(const KpStColor& t, std::initializer_list<ColourCase> cases) {
    OdArray<OdCmColor> colours;
    buildColours(colours, t);
    ASSERT_EQ(colours.size(), 99u);
    for (const ColourCase& c : cases) {
        EXPECT_TRUE(colours[(unsigned)c.index].isByColor()) << c.index;
        EXPECT_EQ(colours[(unsigned)c.index].rgb(), c.rgb) << (LPCSTR)t.name << " #" << c.index;
    }
}

}  // namespace

TEST(ColourScale, ColoursOfAToneRiseFromTheSecondAndThenTowardsTheFirst) {
    // Blue over black, then red over blue: the shipped 蓝红色系.
    expectColours(tone("蓝红色系", 250, 255, 255, 0, 0, 10),
                  {{0, 0x00000A}, {1, 0x00000F}, {49, 0x0000FF}, {50, 0x0500FF}, {97, 0xF000FF}, {98, 0xFAFFFF}});
    // A first colour with 255 keeps, in the upper half, what the lower
    // half gave that component.
    expectColours(tone("绿黄色系", 250, 255, 255, 0, 10, 0),
                  {{0, 0x000A00}, {49, 0x00FF00}, {50, 0x05FF00}, {97, 0xF0FF00}, {98, 0xFAFFFF}});
}

// A tone whose components run past 0 or 255 stops there. The blue of
// (255,0,0)#(0,0,255) once wrapped at the eighth bit: colour 0 was the
// brightest blue and colour 1 (0,0,4), nearly black.
TEST(ColourScale, AComponentSaturatesInsteadOfWrapping) {
    expectColours(tone("蓝红色系", 255, 0, 0, 0, 0, 255),
                  {{0, 0x0000FF}, {1, 0x0000FF}, {49, 0x0000FF}, {50, 0x000000}, {97, 0x000000}, {98, 0xFF0000}});
    EXPECT_EQ(luxpaint::saturated(-5), 0);
    EXPECT_EQ(luxpaint::saturated(260), 255);
    EXPECT_EQ(luxpaint::saturated(128), 128);
}

TEST(ColourScale, TheGreyToneStepsByTwoAndThree) {
    expectColours(tone("黑白色系", 255, 255, 255, 0, 0, 0),
                  {{0, 0x000000}, {1, 0x020202}, {2, 0x050505}, {51, 0x808080}, {97, 0xF3F3F3}, {98, 0xFFFFFF}});
    // Only that name is the grey tone.
    EXPECT_TRUE(luxpaint::isGreyTone("黑白色系"));
    EXPECT_FALSE(luxpaint::isGreyTone("黑白"));
}

TEST(ColourScale, LevelsSpanNinetyEightNinetyNinthsOfTheRange) {
    OdArray<double> levels;
    buildLevels(levels, 100.0, 595.0);
    ASSERT_EQ(levels.size(), 99u);
    EXPECT_DOUBLE_EQ(levels[0], 100.0);
    EXPECT_NEAR(levels[1], 105.0, 1e-9);
    EXPECT_NEAR(levels[98], 590.0, 1e-9);
    // The range is taken as a size: maximum below minimum counts up too.
    buildLevels(levels, 300.0, 200.0);
    EXPECT_NEAR(levels[98], 300.0 + 98.0 * 100.0 / 99.0, 1e-9);
    // Maximum equal to minimum: 99 equal levels.
    buildLevels(levels, 250.0, 250.0);
    ASSERT_EQ(levels.size(), 99u);
    for (double level : levels) EXPECT_DOUBLE_EQ(level, 250.0);
}

TEST(ColourScale, BandsOfValues) {
    OdArray<double> levels;
    buildLevels(levels, 0.0, 99.0);
    const struct {
        double value;
        int band;
    } cases[] = {{-5.0, 0}, {0.0, 1}, {0.5, 1}, {41.0, 42}, {97.999, 98}, {98.0, -1}, {99.0, -1}, {500.0, -1}};
    for (const auto& c : cases) EXPECT_EQ(bandOf(levels, c.value), c.band) << c.value;
}

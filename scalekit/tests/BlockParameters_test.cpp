// The block parameters' rules: the spin arrows' steps with their wrap and
// floor, and which typed values the boxes take.
#include <gtest/gtest.h>

#include "scalekit/BlockParameters.h"

using namespace scalekit;

// A positive delta steps the angle down by 90, and zero or a negative one steps it up, with the
// result wrapped into 0 up to but not including 360. So 300 with delta 0 gives 390, which wraps to
// 30, and 270 with delta -1 gives 360, which wraps to 0. The scale moves by 0.1 in the same
// directions and is held between 0.1 and 1000: 0.15 less 0.1 would be 0.05 and becomes 0.1.
TEST(BlockParameters, SpinStepsWrapTheAngleAndFloorTheScale) {
    struct Case {
        bool angle;
        double from;
        int delta;
        double to;
    } cases[] = {
        {true, 300, 1, 210},   {true, 300, 0, 30},  {true, 300, -1, 30}, {true, 30, 1, 300},
        {true, 270, -1, 0},    {true, 0, 1, 270},   {false, 0.15, 1, 0.1}, {false, 0.1, 1, 0.1},
        {false, 1, 1, 0.9},    {false, 1, -1, 1.1},  {false, 999.95, -1, 1000}, {false, 1000, -1, 1000},
    };
    for (const Case& c : cases) {
        double got = c.angle ? SpinBlockAngle(c.from, c.delta) : SpinBlockScale(c.from, c.delta);
        EXPECT_NEAR(got, c.to, 1e-12) << (c.angle ? "angle " : "scale ") << c.from << " delta " << c.delta;
    }
}

// Both ranges include their ends: 0 to 360 for the angle, 0.001 to 1000 for the scale. Text with
// no decimal start counts as 0, so "abc" is a valid angle but no scale, while an empty text is
// refused for both.
TEST(BlockParameters, TypedValuesAreTakenOnlyWhereTheyMeanSomething) {
    struct Case {
        const char* text;
        bool angleTaken;
        double angle;
        bool scaleTaken;
        double scale;
    } cases[] = {
        {"", false, 7, false, 7},  {"45", true, 45, true, 45}, {"-5", false, 7, false, 7},
        {"0", true, 0, false, 7},  {"abc", true, 0, false, 7}, {"0.5", true, 0.5, true, 0.5},
        // Only a plain decimal number within range is a value: what atof
        // would read as infinity, a huge number or a hexadecimal one is not.
        {"inf", true, 0, false, 7},         {"nan", true, 0, false, 7},        {"-1", false, 7, false, 7},
        {"0x10", true, 0, false, 7},        {"1e308", false, 7, false, 7},     {"1e-308", true, 1e-308, false, 7},
        {"360", true, 360, true, 360},      {"361", false, 7, true, 361},      {"1000", false, 7, true, 1000},
        {"1000.5", false, 7, false, 7},     {"0.001", true, 0.001, true, 0.001}, {"0.0009", true, 0.0009, false, 7},
        {"2.5e1", true, 25, true, 25},      {" 12abc", true, 12, true, 12},    {"1e999", false, 7, false, 7},
    };
    for (const Case& c : cases) {
        // 7 lies within both ranges and is the value of no typed text here, so it shows that a
        // refusal leaves the caller's variable untouched.
        double angle = 7, scale = 7;
        EXPECT_EQ(AcceptBlockAngle(c.text, angle), c.angleTaken) << c.text;
        EXPECT_EQ(angle, c.angle) << c.text;
        EXPECT_EQ(AcceptBlockScale(c.text, scale), c.scaleTaken) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
    }
    EXPECT_STREQ(RegistryText(1.5), "1.500000");
    EXPECT_STREQ(RegistryText(kLargestBlockScale), "1000.000000");
    EXPECT_STREQ(RegistryText(210), "210.000000");
}

TEST(BlockParameters, OnlyTheDecimalStartOfATextIsItsValue) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"", 0},       {"abc", 0},  {"  -3.5", -3.5}, {"+2", 2},     {".5", 0.5},   {"5.", 5},
                 {"1e3", 1000}, {"1e", 1},   {"1e+", 1},       {"0x1A", 0},   {"inf", 0},    {"-nan", 0},
                 {"12,5", 12},  {"-", 0},    {".", 0},         {"7 8", 7}};
    // An unfinished exponent is dropped, so "1e+" is 1, and "0x1A" stops at the x and gives 0.
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a zero from "-" or "-nan" is not
    // checked.
    for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

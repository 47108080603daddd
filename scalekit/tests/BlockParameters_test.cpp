// The block parameters' rules: the spin arrows' steps with their wrap and
// floor, and which typed values the boxes take.
#include <gtest/gtest.h>

#include "scalekit/BlockParameters.h"

using namespace scalekit;

TEST(BlockParameters, SpinStepsWrapTheAngleAndFloorTheScale) {
    struct Case {
        bool angle;
        double from;
        int delta;
        double to;
    } cases[] = {
        {true, 300, 1, 210},   {true, 300, 0, 30},  {true, 300, -1, 30}, {true, 30, 1, 300},
        {true, 270, -1, 0},    {true, 0, 1, 270},   {false, 0.15, 1, 0.1}, {false, 0.1, 1, 0.1},
        {false, 1, 1, 0.9},    {false, 1, -1, 1.1},
    };
    for (const Case& c : cases) {
        double got = c.angle ? SpinBlockAngle(c.from, c.delta) : SpinBlockScale(c.from, c.delta);
        EXPECT_NEAR(got, c.to, 1e-12) << (c.angle ? "angle " : "scale ") << c.from << " delta " << c.delta;
    }
}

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
    };
    for (const Case& c : cases) {
        double angle = 7, scale = 7;
        EXPECT_EQ(AcceptBlockAngle(c.text, angle), c.angleTaken) << c.text;
        EXPECT_EQ(angle, c.angle) << c.text;
        EXPECT_EQ(AcceptBlockScale(c.text, scale), c.scaleTaken) << c.text;
        EXPECT_EQ(scale, c.scale) << c.text;
    }
    EXPECT_STREQ(RegistryText(1.5), "1.500000");
    EXPECT_STREQ(RegistryText(210), "210.000000");
}

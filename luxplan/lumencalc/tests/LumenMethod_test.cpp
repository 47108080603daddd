// The lumen-method arithmetic with the worked examples (values worked out
// by hand): the room and its reflectances, the count and the illuminance
// both ways of rounding, the density and its limit with the verdict, the
// rectangle of a picked outline and the room index.
#include "lux_fixture.h"

#include <cmath>
#include <filesystem>

#include "LumenMethod.h"

namespace {

// The base record from which the tests change one or two fields. Its numbers are round so the
// results can be followed by hand: 3000 lm x 0.5 x 0.8 leaves 1200 lm a luminaire on the floor,
// and 300 lx over 10 x 10 m takes 30000 lm, so 25 luminaires. The area stays unset until
// SetRoomAreas, CalcLumenMethod or MeasureRoom fills it.
LumenFields workedRoom() {
    LumenFields f;
    f.width = f.length = 10;
    f.height = 2.8;
    f.windowWallRatio = 15;
    f.ceilingReflectance = f.wallReflectance = 50;
    f.maintenanceFactor = 0.8;
    f.standardLux = 300;
    f.utilisation = 0.5;
    f.groupFlux1 = 3000;
    f.lamps1 = 1;
    return f;
}

}  // namespace

TEST(LumenMethod, TheRoomAndItsReflectances) {
    LumenFields f = workedRoom();
    SetRoomAreas(f);
    EXPECT_DOUBLE_EQ(f.area, 100);
    EXPECT_DOUBLE_EQ(f.perimeter, 40);
    // Perimeter times height, 40 x 2.8, with no window taken off; the window share enters only in
    // the reflectance below.
    EXPECT_DOUBLE_EQ(f.wallArea, 112);
    // 5 x 2.8 x (10 + 10) / 100.
    EXPECT_NEAR(RoomCavityRatio(f), 2.8, 1e-12);
    // Of the wall 85 % keeps its 0.5, which gives 0.425; the 15 % of window adds the other 0.0135.
    EXPECT_NEAR(EffectiveWallReflectance(f), 0.4385, 1e-12);
    EXPECT_DOUBLE_EQ(EffectiveCeilingReflectance(f), 0.5);
    // 100 / (2.8 x 20). A room with no height or no length gives 0 below, not a division by zero.
    EXPECT_NEAR(CalcRoomIndex(f), 1.7857142857, 1e-9);  // shown as 1.79
    LumenFields flat = workedRoom();
    flat.height = 0;
    EXPECT_EQ(CalcRoomIndex(flat), 0.0);
    LumenFields line = workedRoom();
    line.length = 0;
    EXPECT_EQ(CalcRoomIndex(line), 0.0);
}

TEST(LumenMethod, CountAndIlluminanceBothWays) {
    struct Case { double area; double cu; int count; double lux; };
    // The count is rounded up, so the illuminance reached lies at or above the standard: 97 m2
    // needs 24.25 luminaires, takes 25 and reaches 309.278 lx. With a CU of 0.626 the need is
    // 19.97, so 20, and 300.48 lx is shown as 300.5.
    const Case cases[] = {{100, 0.5, 25, 300.0}, {97, 0.5, 25, 309.3}, {100, 0.626, 20, 300.5}};
    for (const Case& c : cases) {
        LumenFields f = workedRoom();
        f.width = c.area / 10;
        f.utilisation = c.cu;
        CString message;
        ASSERT_TRUE(CalcLumenMethod(f, message)) << message.GetString();
        EXPECT_EQ(f.count, c.count) << c.area;
        EXPECT_NEAR(f.actualLux, c.lux, 1e-9) << c.area;   // rounded up
    }
    // Typing 25 for the 97 m2 room rounds down: 309.2.
    LumenFields f = workedRoom();
    f.width = 9.7;
    // The typed-value handlers are called here without CalcLumenMethod, so the area must be
    // brought up to the new width first: 9.7 x 10 = 97.
    SetRoomAreas(f);
    f.count = 25;
    OnLuminaireCountChanged(f);
    EXPECT_NEAR(f.actualLux, 309.2, 1e-9);
    // And an illuminance typed gives the count it needs.
    f.actualLux = 250;
    // 250 x 97 / 1200 = 20.2, and a part of a luminaire counts as a whole one.
    OnActualIlluminanceChanged(f);
    EXPECT_EQ(f.count, 21);
    // With nothing to divide by, the count typed before stays.
    f.utilisation = 0;
    f.actualLux = 300;
    OnActualIlluminanceChanged(f);
    EXPECT_EQ(f.count, 21);
    // Nor with the CU of a table that failed: no count of luminaires below 0.
    f.utilisation = -1;
    OnActualIlluminanceChanged(f);
    EXPECT_EQ(f.count, 21);
}

TEST(LumenMethod, WhatTheCalculationRefuses) {
    struct Case { double width, length, height, cu; int flux; const char* message; };
    // Each row changes what one check looks at, and the message tells which check answered. The
    // first room has 5 x 3.2 x 4 / 4 = 16; a width of 0 alone makes the ratio infinite and is
    // refused as a ratio, while a room with all sides 0 is refused for its area. A CU of 0.00001
    // or below zero counts as none.
    const Case cases[] = {
        {2, 2, 3.2, 0.5, 3000, "室形系数RCR = 16.0,远大于10,不适合使用利用系数法计算!"},
        {0, 10, 2.8, 0.5, 3000, "室形系数RCR = inf,远大于10,不适合使用利用系数法计算!"},
        {0, 0, 0, 0.5, 3000, "房间面积 == 0"},
        {10, 10, 2.8, 0.00001, 3000, "利用系数 == 0"},
        {10, 10, 2.8, -1.0, 3000, "利用系数 == 0"},
        {10, 10, 2.8, 0.5, 0, "光源光通量 == 0"},
    };
    for (const Case& c : cases) {
        LumenFields f = workedRoom();
        f.width = c.width;
        f.length = c.length;
        f.height = c.height;
        f.utilisation = c.cu;
        f.groupFlux1 = c.flux;
        // A count no row would calculate, so a refusal that overwrote it would show.
        f.count = 7;
        CString message;
        EXPECT_FALSE(CalcLumenMethod(f, message)) << c.message;
        EXPECT_STREQ(message, c.message);
        EXPECT_EQ(f.count, 7);
        // The area is filled in even when the calculation is refused.
        EXPECT_DOUBLE_EQ(f.area, c.width * c.length);
    }
    // The limit is 15, though the message speaks of 10.
    LumenFields tall = workedRoom();
    // 5 x 3 x 4 / 4 is exactly 15, and the limit itself is still accepted.
    tall.width = tall.length = 2;
    tall.height = 3;
    CString message;
    EXPECT_TRUE(CalcLumenMethod(tall, message)) << message.GetString();
    EXPECT_DOUBLE_EQ(RoomCavityRatio(tall), 15.0);
}

TEST(LumenMethod, PowerDensityItsLimitAndTheVerdict) {
    LumenFields f;
    f.power1 = "36";
    f.ballast1 = "4";
    f.lamps1 = 2;
    f.power2 = "";
    f.ballast2 = "x";
    f.lamps2 = 1;
    f.count = 10;
    f.area = 50;
    // Two lamps of 36 + 4 W make 80 W a luminaire, ten of them 800 W over 50 m2. Group 2 adds
    // nothing: an empty or unreadable power text counts as 0.
    EXPECT_DOUBLE_EQ(CalcPowerDensity(f), 16);
    f.area = 0.0005;
    // An area this small is taken as none, so the density is 0 and not 1.6 million.
    EXPECT_EQ(CalcPowerDensity(f), 0);

    f.standardLux = 300;
    f.actualLux = 250;
    f.standardDensity = 11;
    EXPECT_NEAR(CalcConvertedPowerDensity(f), 9.16, 1e-12);   // 9.1666 cut, not rounded
    f.standardLux = 0;
    EXPECT_EQ(CalcConvertedPowerDensity(f), 0);

    struct Case { double lux, density; const char* label; const char* densityTip; bool red; };
    // Below the standard illuminance the limit shrinks with it, 11 x 250 / 300, cut to 9.16; from
    // 300 lx on the full 11 applies. A density equal to its limit fails, which rows two and four
    // pin down.
    const Case cases[] = {
        {250, 9.0, "折算功率密度w/m2", "计算功率密度小于折算功率密度,通过!", false},
        {250, 9.16, "折算功率密度w/m2", "计算功率密度大于等于折算功率密度,不通过!建议调整光源或灯具", true},
        {300, 10.9, "标准功率密度w/m2", "计算功率密度小于标准功率密度,通过!", false},
        {320, 11.0, "标准功率密度w/m2", "计算功率密度大于等于标准功率密度,不通过!建议调整光源或灯具", true},
    };
    for (const Case& c : cases) {
        LumenFields g;
        g.standardLux = 300;
        g.standardDensity = 11;
        g.actualLux = c.lux;
        g.density = c.density;
        g.convertedDensity = CalcConvertedPowerDensity(g);
        const DensityVerdict v = JudgePowerDensity(g);
        ASSERT_TRUE(v.judged);
        EXPECT_STREQ(v.limitLabel, c.label) << c.lux;
        EXPECT_STREQ(v.densityTip, c.densityTip) << c.lux << " " << c.density;
        if (c.lux >= 300) {
            // In proportion 320 lx would give 11.73, but the limit is never raised above the
            // standard density.
            EXPECT_DOUBLE_EQ(g.convertedDensity, 11);
            EXPECT_STREQ(v.illuminanceTip, "计算照度大于等于标准照度,通过!");
        } else {
            EXPECT_STREQ(v.illuminanceTip, "计算照度小于标准照度,不通过!建议调整光源或灯具");
        }
        EXPECT_EQ(DensityShownRed(g), c.red) << c.lux << " " << c.density;
        // Without a standard density there is no limit to exceed, so even a density that failed
        // above is not shown red.
        g.standardDensity = 0;
        EXPECT_FALSE(DensityShownRed(g));
    }
    LumenFields none;
    none.convertedDensity = 4;
    EXPECT_FALSE(JudgePowerDensity(none).judged);
    // A record that cannot be judged also keeps the converted density it came with.
    EXPECT_EQ(none.convertedDensity, 4);
}

TEST(LumenMethod, ThePickedOutlineBecomesARectangle) {
    double longer = 0, shorter = 0;
    // The sides have the outline's area and perimeter: they add up to 18000 and multiply to 72
    // million, so they differ by the root of 18000² - 4 x 72 million, which is 6000.
    RectangleOfOutline(12000 * 6000, 36000, &longer, &shorter);
    EXPECT_DOUBLE_EQ(longer, 12000);
    EXPECT_DOUBLE_EQ(shorter, 6000);
    EXPECT_NEAR(SideInMetres(longer, 1), 12, 1e-12);
    EXPECT_NEAR(SideInMetres(shorter, 1), 6, 1e-12);
    const double pi = 3.14159265358979323846;
    // A circle encloses more than any rectangle of its perimeter, so that root would be of a
    // negative number; the result is then the square of the same area, with sides of about 8862.
    RectangleOfOutline(pi * 5000 * 5000, 2 * pi * 5000, &longer, &shorter);
    EXPECT_DOUBLE_EQ(longer, shorter);
    EXPECT_NEAR(longer, std::sqrt(pi * 25000000), 1e-9);
    EXPECT_NEAR(SideInMetres(longer, 1), 8.86, 0.005);
    // At 1:100 a 120 x 60 outline is the same room.
    EXPECT_NEAR(SideInMetres(120, 100), 12, 1e-12);
}

using LumenRoom = LuxplanTest;

TEST_F(LumenRoom, APickedRoomTakesItsSidesAndItsUtilisationFactor) {
    // The utilisation factor is looked up in the shipped database, so it must lie in the test's
    // folder before MeasureRoom runs.
    std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/KpData.db", txtLinux + "KpData.db",
                               std::filesystem::copy_options::overwrite_existing);
    LumenFields f = workedRoom();
    f.utilisationTable = "T5直管荧光灯GS-314";
    CString message;
    ASSERT_TRUE(MeasureRoom(f, 10000.0 * 10000.0, 40000, 1, message));
    EXPECT_NEAR(f.width, 10, 1e-12);
    EXPECT_NEAR(f.length, 10, 1e-12);
    EXPECT_NEAR(f.utilisation, 0.626, 1e-12);   // 0.626475 cut to 3 decimals
    ASSERT_TRUE(CalcLumenMethod(f, message));
    EXPECT_EQ(f.count, 20);
    EXPECT_NEAR(f.actualLux, 300.5, 1e-9);
    // Cut again to two decimals; rounding would give 0.63.
    RecalcUtilisationFactor(f, 2);
    EXPECT_NEAR(f.utilisation, 0.62, 1e-12);
    // An outline of no area is said; the floor area and perimeter keep its values.
    LumenFields empty = workedRoom();
    // The refusal comes after area and perimeter are stored but before the sides are worked out,
    // so the width stays 10.
    EXPECT_FALSE(MeasureRoom(empty, 0.0005, 12, 1, message));
    EXPECT_STREQ(message, "房间面积=0!");
    EXPECT_DOUBLE_EQ(empty.area, 0.0005);
    EXPECT_DOUBLE_EQ(empty.perimeter, 12);
    EXPECT_DOUBLE_EQ(empty.width, 10);
}

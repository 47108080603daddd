// The illuminance of one luminaire at a point. The reference values were
// worked out apart from this code, by the same steps in a few lines of
// Python and, for a flat curve, by the closed form 800 x 3 / (9 + r^2)^1.5
// (10 klm of 80 cd/klm at 3 m). The luminaire prepared for many points
// must give what the steps give.
#include "lux_fixture.h"

#include <cmath>
#include <random>

#include "CalculationInputs.h"
#include "CurveTable.h"
#include "DbBlockTableRecord.h"
#include "KpScale.h"
#include "drawing_scale_fixture.h"
#include "luxplan/core/PointIlluminance.h"
#include "odre.h"
#include "vaelmor/host.h"

namespace {

// Intensity in cd per 1000 lm at 0, 5, ... 90 degrees from the luminaire's axis, 19 values in all.
// Both planes begin at 200, as straight along the axis they are the same direction.
const std::vector<int> kPlaneA = {200, 199, 197, 193, 188, 181, 173, 164, 153, 141,
                                  128, 114, 99, 83, 67, 50, 33, 17, 5};
const std::vector<int> kPlaneB = {200, 198, 192, 182, 170, 156, 140, 123, 105, 88, 71, 56, 42, 30, 20, 12, 6, 2, 0};

// The argument must hold at least 19 values; the loop reads that many without checking. Clearing
// empty marks the curve as present.
CurveArray curveOf(const std::vector<int>& rows) {
    CurveArray c;
    c.empty = false;
    for (size_t i = 0; i < 19; ++i) c.rows[i] = rows[i];
    return c;
}

// With one intensity in every direction, neither the cutting to whole degrees nor the azimuth can
// change the result, which leaves distance and angle of incidence to be tested alone.
CurveArray flat(int value) { return curveOf(std::vector<int>(19, value)); }

// Sets the place and the flux only; rotation and tilts stay at the record's defaults, which the
// tests take as none.
LuminaireRecord luminaireAt(double x, double y, double z, int flux) {
    LuminaireRecord r;
    r.position = OdGePoint3d(x, y, z);
    r.flux = flux;
    return r;
}

}  // namespace

// Along plane A the point is 18.43 degrees off the axis, cut to 18. Between the rows 193 (15
// degrees) and 188 (20) that gives 190 cd, and 190 x 0.94868 / 10 m2 = 18.025 lx. Plane B gives
// 182 - 12 x 3/5 = 174.8 cd and 16.583 lx. The cosine keeps the exact angle; only the look-up in
// the curve uses whole degrees.
TEST(PointIlluminance, TheWorkedCases) {
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    LuminaireRecord upright = luminaireAt(0, 0, 3000, 1000);
    LuminaireRecord turned = upright;
    turned.rotationZ = 90;
    LuminaireRecord tilted = upright;
    // The tilt takes the angle from 18.43 to 28.43 degrees: 176.2 cd in A and 146.4 in B at 28.
    // A's share is the squared cosine of 10 degrees, 0.970, so the intensity is 175.38 cd and
    // 175.38 x 0.87936 / 10 = 15.42 lx. The lit plane tilts along with the luminaire.
    tilted.tiltY = 10;
    // Between the planes the squares are mixed: at 45 degrees of azimuth and 15 of angle,
    // sqrt((193^2 + 182^2) / 2) = 187.58 cd per klm, not the plain mean of 187.5. With 3 klm and
    // 6.75 m2 this gives 80.22 lx.
    LuminaireRecord lower = luminaireAt(0, 0, 2500, 3000);
    struct Case { OdGePoint3d p; const LuminaireRecord* l; bool flatCurve; double lux; const char* what; };
    const Case cases[] = {
        {{0, 0, 0}, &upright, true, 1000.0 * 200 / 9000, "flat 200 straight below"},
        {{1000, 0, 0}, &upright, false, 18.024982662959758, "along plane A"},
        {{0, 1000, 0}, &upright, false, 16.58298404992298, "along plane B"},
        {{0, 1000, 0}, &turned, false, 18.024982662959758, "turned 90: plane A there"},
        {{500, 500, 0}, &lower, false, 80.22202843016616, "2.5 m, 3000 lm, between the planes"},
        {{1000, 0, 0}, &tilted, false, 15.42178803131521, "tilted 10 degrees about Y"},
    };
    for (const Case& c : cases) {
        // One arm makes a temporary, so the whole expression does; the reference keeps it alive to
        // the end of the loop body.
        const CurveArray& pa = c.flatCurve ? flat(200) : a;
        const CurveArray& pb = c.flatCurve ? flat(200) : b;
        EXPECT_NEAR(PointIlluminance(c.p, *c.l, pa, pb, 1.0), c.lux, 1e-9) << c.what;
        EXPECT_NEAR(LuminaireLight(*c.l, pa, pb, 1.0).IlluminanceAt(c.p), c.lux, 1e-9) << c.what;
    }
}

// On the wall the horizontal distance r takes the place of the height 3 in the closed form's
// numerator. At r = 3 both give 2400 / 18^1.5 = 31.427 lx. The rounded table values check the
// closed form itself, to half of their last digit.
TEST(PointIlluminance, AFlatCurveMeetsTheClosedFormOnTheFloorAndOnAWall) {
    const CurveArray f = flat(80);
    const LuminaireRecord lamp = luminaireAt(0, 0, 3000, 10000);
    LuminaireRecord onWall = lamp;
    onWall.tiltY = 90;   // the plane's normal along +X: a wall lit from the luminaire on its +X side
    struct Case { double r; double floor, wall; };
    // The -1 marks a case without a wall: at r = 0 the luminaire lies in the wall's own plane.
    const Case cases[] = {{0, 88.889, -1}, {1, 75.895, 25.298}, {2, 51.203, 34.135}, {3, 31.427, 31.427},
                          {5, 12.106, 20.176}};
    for (const Case& c : cases) {
        const double closedFloor = 800 * 3 / std::pow(9 + c.r * c.r, 1.5);
        EXPECT_NEAR(PointIlluminance(OdGePoint3d(c.r * 1000, 0, 0), lamp, f, f, 1.0), closedFloor, 1e-9) << c.r;
        EXPECT_NEAR(closedFloor, c.floor, 0.0005) << c.r;
        if (c.wall < 0) continue;
        const double closedWall = 800 * c.r / std::pow(9 + c.r * c.r, 1.5);
        // The wall's normal points along +X, so the point goes to -r to have the luminaire in
        // front of it.
        EXPECT_NEAR(PointIlluminance(OdGePoint3d(-c.r * 1000, 0, 0), onWall, f, f, 1.0), closedWall, 1e-9) << c.r;
        EXPECT_NEAR(LuminaireLight(onWall, f, f, 1.0).IlluminanceAt(OdGePoint3d(-c.r * 1000, 0, 0)), closedWall,
                    1e-9)
            << c.r;
        EXPECT_NEAR(closedWall, c.wall, 0.0005) << c.r;
    }
}

// Expects exactly 0, not merely a small number. The last case is 86.5 degrees off the axis, cut to
// 86, where light is no longer counted, although the rows of plane A still hold 17 at 85 degrees
// and 5 at 90.
TEST(PointIlluminance, WhatGivesNoLight) {
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    const LuminaireRecord lamp = luminaireAt(0, 0, 3000, 1000);
    struct Case { OdGePoint3d p; LuminaireRecord l; const char* what; };
    const Case cases[] = {
        {{1000, 0, 0}, luminaireAt(0, 0, 3000, 0), "no flux"},
        {{0, 0, 3000}, lamp, "level with the luminaire"},
        {{5, 5, 4000}, lamp, "above it"},
        {{3000 * std::tan(86.5 * 3.14159265358979323846 / 180), 0, 0}, lamp, "seen at 86 degrees"},
    };
    for (const Case& c : cases) {
        // Both ways must cut off at the same place; a difference here would show as a jump between
        // a single point and a prepared calculation.
        EXPECT_EQ(PointIlluminance(c.p, c.l, a, b, 1.0), 0.0) << c.what;
        EXPECT_EQ(LuminaireLight(c.l, a, b, 1.0).IlluminanceAt(c.p), 0.0) << c.what;
    }
}

TEST(PointIlluminance, TheAzimuthCountsOnlyWhenThePlanesDiffer) {
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    LuminaireRecord lamp = luminaireAt(0, 0, 3000, 1000);
    const OdGePoint3d alongA(1200, 0, 0), alongB(0, 1200, 0), between(850, -850, 0);
    // With the same curve in both planes the squared shares of the azimuth add up to 1 and drop
    // out, so the two directions agree.
    EXPECT_DOUBLE_EQ(PointIlluminance(alongA, lamp, a, a, 1.0), PointIlluminance(alongB, lamp, a, a, 1.0));
    EXPECT_GT(PointIlluminance(alongA, lamp, a, b, 1.0), PointIlluminance(alongB, lamp, a, b, 1.0));
    lamp.rotationZ = 90;   // exchanges the planes
    EXPECT_NEAR(PointIlluminance(alongB, lamp, a, b, 1.0), PointIlluminance(alongA, luminaireAt(0, 0, 3000, 1000), a, b, 1.0), 1e-12);
    // The point's own z, not its difference to the luminaire, enters the
    // direction to it (worked out by the steps apart from this code).
    lamp.rotationZ = 0;
    // The direction used for the azimuth is (850, -850, 500), so A's share is 722500 / 1695000 =
    // 0.426 and not one half. At 25 degrees this mixes 181 and 156 to 167.1 cd, and 167.1 x 0.9012
    // / 7.695 = 19.57 lx.
    EXPECT_NEAR(PointIlluminance(OdGePoint3d(850, -850, 500), lamp, a, b, 1.0), 19.572246257580392, 1e-9);
    // On the floor z is 0 and the shares are one half each: at 21 degrees 186.6 and 167.2 mix to
    // 177.17 cd, which gives 15.74 lx.
    EXPECT_NEAR(PointIlluminance(between, lamp, a, b, 1.0), 15.744843012217869, 1e-9);
}

TEST(PointIlluminance, ThePreparedLuminaireGivesWhatTheStepsGive) {
    // The seed is fixed so that a failing trial comes back on the next run.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> place(-8000, 8000), height(500, 4500), angle(-180, 180), tilt(-60, 60);
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    double worst = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        LuminaireRecord l = luminaireAt(place(random) / 4, place(random) / 4, height(random), 2000);
        // The different divisors mix turned, tilted, scaled and raised cases in varying
        // combinations, and leave some trials plain.
        if (trial % 2) l.rotationZ = angle(random);
        if (trial % 3 == 0) l.tiltX = tilt(random);
        if (trial % 5 == 0) l.tiltY = tilt(random);
        const double scale = trial % 7 == 0 ? 100 : 1;
        // Dividing by the scale keeps the real size of the room: at 100 a drawing unit stands for
        // 100 mm.
        if (scale != 1) l.position = OdGePoint3d(l.position.x / 100, l.position.y / 100, l.position.z / 100);
        const OdGePoint3d p(place(random) / scale, place(random) / scale, trial % 11 == 0 ? 300 / scale : 0);
        const double steps = PointIlluminance(p, l, a, b, scale);
        const double prepared = LuminaireLight(l, a, b, scale).IlluminanceAt(p);
        // A relative error, with a floor of 0.001 lx under the divisor so that points without
        // light do not divide by zero.
        worst = std::max(worst, std::fabs(prepared - steps) / std::max(1e-3, std::fabs(steps)));
    }
    EXPECT_LT(worst, 1e-9);
}

TEST(PointIlluminance, ManyPointsAtOnceGiveWhatTheStepsGive) {
    ASSERT_TRUE(DegreeSlicesHoldOneBoundary());
    std::mt19937 random(99);
    std::uniform_real_distribution<double> place(-6000, 6000);
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    // 256 + 1 leaves a remainder for lanes of 2, 4, 8 and so on, so the points after the last full
    // group are tested too.
    const int count = 257;   // not a multiple of the lanes
    std::vector<double> x(count), y(count);
    for (int i = 0; i < count; ++i) {
        x[(size_t)i] = place(random);
        y[(size_t)i] = place(random);
    }
    x[0] = 1000, y[0] = 2000;   // straight below the luminaire: no direction to the point
    struct Case { double rotation, tiltX, tiltY, z, scale; };
    // Quarter turns come first, with -90 and 450 beyond the usual range; then a free angle, tilts,
    // a raised plane, and the scale of 100.
    const Case cases[] = {{0, 0, 0, 0, 1},   {90, 0, 0, 0, 1},    {180, 0, 0, 0, 1}, {270, 0, 0, 0, 1},
                          {-90, 0, 0, 0, 1}, {450, 0, 0, 0, 1},   {30, 0, 0, 0, 1},  {-123.4, 20, 0, 0, 1},
                          {0, 0, 35, 700, 1}, {90, -15, 10, 0, 1}, {60, 0, 0, 0, 100}};
    for (const Case& c : cases) {
        LuminaireRecord l = luminaireAt(1000 / c.scale, 2000 / c.scale, 3000 / c.scale, 2500);
        l.rotationZ = c.rotation;
        l.tiltX = c.tiltX;
        l.tiltY = c.tiltY;
        // The sums begin at 1, not 0, to show that AddIlluminance adds to what is there; the 1 is
        // taken off again in the comparison.
        std::vector<double> xs(x), ys(y), sum(count, 1.0);
        for (int i = 0; i < count; ++i) {
            xs[(size_t)i] /= c.scale;
            ys[(size_t)i] /= c.scale;
        }
        LuminaireLight(l, a, b, c.scale).AddIlluminance(xs.data(), ys.data(), c.z / c.scale, count, sum.data());
        for (int i = 0; i < count; ++i) {
            const double steps = PointIlluminance(OdGePoint3d(xs[(size_t)i], ys[(size_t)i], c.z / c.scale), l, a, b, c.scale);
            // The tolerance is 1e-9 lx up to 1 lx and relative above that.
            EXPECT_NEAR(sum[(size_t)i] - 1.0, steps, 1e-9 * std::max(1.0, steps)) << c.rotation << " point " << i;
        }
    }
}

TEST(WholeDegreesOfSquaredCosine, TruncatesAsTheStepsDo) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200000; ++i) {
        // The first hundred values run evenly from 0 to 1 with both ends included; random ones
        // seldom hit the ends.
        const double q = i < 100 ? i / 99.0 : unit(random);
        ASSERT_EQ(WholeDegreesOfSquaredCosine(q), (int)(std::acos(std::sqrt(q)) * 57.29577951308232)) << q;
    }
    // Exactly on the whole degrees of the 5-degree rows.
    for (int k = 0; k <= 90; k += 5) {
        const double c = std::cos(k * 3.14159265358979323846 / 180);
        // The expected value is worked out by the steps and is not k: rounding may put the angle
        // just under a whole degree, and both ways must then cut it alike.
        EXPECT_EQ(WholeDegreesOfSquaredCosine(c * c), (int)(std::acos(std::sqrt(c * c)) * 57.29577951308232)) << k;
    }
    // Values that rounding has pushed out of range count as the nearest end. A NaN counts as 0,
    // square to the axis, where no light is counted.
    EXPECT_EQ(WholeDegreesOfSquaredCosine(-0.5), WholeDegreesOfSquaredCosine(0));
    EXPECT_EQ(WholeDegreesOfSquaredCosine(1.5), 0);
    EXPECT_EQ(WholeDegreesOfSquaredCosine(std::nan("")), WholeDegreesOfSquaredCosine(0));
}

// For the normal (1, 0, 1), world X less its part along the normal is (0.5, 0, -0.5), which at
// unit length is the expected axis. For a normal along X nothing of X is left, so Y is taken. The
// normal need not have unit length, as (0, 0, 5) and (-2, 0, 0) show.
TEST(PlaneFirstAxis, IsWorldXProjectedOrYAlongX) {
    struct Case { OdGeVector3d normal, axis; };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{0, 0, 5}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}}, {{-2, 0, 0}, {0, 1, 0}},
        {{1, 0, 1}, {std::sqrt(0.5), 0, -std::sqrt(0.5)}},
    };
    for (const Case& c : cases) {
        const OdGeVector3d u = PlaneFirstAxis(c.normal);
        EXPECT_NEAR((u - c.axis).length(), 0, 1e-12) << c.normal.x << "," << c.normal.y << "," << c.normal.z;
        EXPECT_NEAR(u.dotProduct(c.normal), 0, 1e-12);
    }
}

using PointIlluminanceOfTheDrawing = LuxplanTest;

// A calculation carries the scale found when it was resolved, so it has to be resolved again after
// the drawing's scale changes.
TEST_F(PointIlluminanceOfTheDrawing, TheCalculationOfTheDrawingReadsItsScaleOnce) {
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    CurveTable a, b;
    ASSERT_EQ(LoadCurveTable("双平面AB", &a, &b), 1);
    LuminaireArray list;
    LuminaireRecord named = luminaireAt(0, 0, 3000, 1000);
    named.curveTable = "双平面AB";
    list.Add(named);
    EXPECT_NEAR(ResolveIlluminanceCalculation(list).IlluminanceAt(OdGePoint3d(1000, 0, 0)), 18.024982662959758, 1e-9);
    // At 1:100 the same room is a hundredth of the size in drawing units.
    WriteDrawingScales(odreGetDatabase(), "100");
    ASSERT_EQ(KpScale::GetArchScale(odreGetDatabase()), 100);
    // 30 units at 1:100 are the same 3000 mm as before, and the point at 10 units is again 1000 mm
    // aside, so the illuminance must not change.
    list[0].position = OdGePoint3d(0, 0, 30);
    const IlluminanceCalculation calculation = ResolveIlluminanceCalculation(list);
    EXPECT_DOUBLE_EQ(calculation.Scale(), 100);
    EXPECT_NEAR(calculation.IlluminanceAt(OdGePoint3d(10, 0, 0)), 18.024982662959758, 1e-9);
    // The scale given as the drawing gives it, the same to the bit.
    EXPECT_EQ(calculation.IlluminanceAt(OdGePoint3d(10, 0, 0)),
              PointIlluminance(OdGePoint3d(10, 0, 0), list[0], CurveArrayOf(a), CurveArrayOf(b), 100));
    vaelmor::host::endSession();
}

// The operation of the callers of one point reads the scale of the host's
// current drawing at each call, and agrees with the engine to the bit.
TEST_F(PointIlluminanceOfTheDrawing, TheOperationOfOnePointReadsTheScaleOfTheCurrentDrawing) {
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    CurveTable a, b;
    ASSERT_EQ(LoadCurveTable("双平面AB", &a, &b), 1);
    const LuminaireRecord atScaleOne = luminaireAt(0, 0, 3000, 1000);
    // No scale is passed in; the call finds it in the current drawing, which is why the same
    // operation gives the same lux after the scale and the coordinates have both changed.
    EXPECT_NEAR(CalcPointIlluminance(OdGePoint3d(1000, 0, 0), atScaleOne, &a, &b), 18.024982662959758, 1e-9);
    WriteDrawingScales(odreGetDatabase(), "100");
    const LuminaireRecord atScaleHundred = luminaireAt(0, 0, 30, 1000);
    EXPECT_NEAR(CalcPointIlluminance(OdGePoint3d(10, 0, 0), atScaleHundred, &a, &b), 18.024982662959758, 1e-9);
    EXPECT_EQ(CalcPointIlluminance(OdGePoint3d(10, 0, 0), atScaleHundred, &a, &b),
              PointIlluminance(OdGePoint3d(10, 0, 0), atScaleHundred, CurveArrayOf(a), CurveArrayOf(b), 100));
    vaelmor::host::endSession();
}

// The luminaire without curves stands between two good ones, which shows that it neither stops
// those after it nor shifts their numbers.
TEST_F(PointIlluminanceOfTheDrawing, ACalculationLeavesOutLuminairesWithoutCurves) {
    LuminaireArray list;
    LuminaireRecord good = luminaireAt(0, 0, 3000, 1000);
    good.curveTable = "双平面AB";
    LuminaireRecord missing = good;
    missing.curveTable = "没有的曲线";
    list.Add(good);
    list.Add(missing);
    list.Add(good);
    const IlluminanceCalculation calculation = ResolveIlluminanceCalculation(list);
    // It still counts and keeps its index 1, so indices match the caller's list; only its light is
    // left out.
    ASSERT_EQ(calculation.LuminaireCount(), 3);
    EXPECT_FALSE(calculation.HasCurves(1));
    EXPECT_EQ(calculation.FirstWithoutCurves(), 1);
    EXPECT_NEAR(calculation.IlluminanceAt(OdGePoint3d(1000, 0, 0)), 2 * 18.024982662959758, 1e-9);
    // The many-point way must skip it as well: each sum is twice the value of a single luminaire.
    double x[] = {1000, 0}, y[] = {0, 1000}, sum[] = {0, 0};
    calculation.AddIlluminance(x, y, 0, 2, sum);
    EXPECT_NEAR(sum[0], 2 * 18.024982662959758, 1e-9);
    EXPECT_NEAR(sum[1], 2 * 16.58298404992298, 1e-9);
}

// A room turned by 90 degrees with its luminaires - their positions, their
// rotations, their tilts - is lit as before, point by point: the tilts are
// the luminaire's own and turn with it. (Taken about the world's axes, a
// tilted luminaire turned with the room lit it otherwise.)
TEST(PointIlluminance, ARoomTurnedWithItsLuminairesIsLitAsBefore) {
    const CurveArray a = curveOf(kPlaneA), b = curveOf(kPlaneB);
    struct Light { double x, y, rotation, tiltX, tiltY; };
    const Light lights[] = {{1200, 800, 0, 0, 0},     {3500, 900, 90, 20, 0},  {2000, 2600, 30, 0, 15},
                            {4200, 2200, 90, 20, -10}, {600, 2900, -45, 35, 5}, {2800, 1500, 180, 0, 25}};
    // A quarter turn counterclockwise about the origin: (1200, 800) goes to (-800, 1200).
    auto turned = [](double x, double y) { return OdGePoint2d(-y, x); };
    double worst = 0;
    int compared = 0;
    for (const Light& l : lights) {
        LuminaireRecord here = luminaireAt(l.x, l.y, 2800, 3000);
        here.rotationZ = l.rotation;
        here.tiltX = l.tiltX;
        here.tiltY = l.tiltY;
        LuminaireRecord there = here;
        const OdGePoint2d at = turned(l.x, l.y);
        there.position = OdGePoint3d(at.x, at.y, 2800);
        // Only the place and the rotation change; the tilts are copied as they are, because they
        // are measured in the luminaire's own axes.
        there.rotationZ = l.rotation + 90;
        const LuminaireLight before(here, a, b, 1.0), after(there, a, b, 1.0);
        // A grid of 21 by 13 points for each luminaire, over the whole 5 m by 3 m floor.
        for (double x = 0; x <= 5000; x += 250)
            for (double y = 0; y <= 3000; y += 250) {
                const OdGePoint2d p = turned(x, y);
                const double e0 = PointIlluminance(OdGePoint3d(x, y, 0), here, a, b, 1.0);
                const double e1 = PointIlluminance(OdGePoint3d(p.x, p.y, 0), there, a, b, 1.0);
                // The divisor is at least 1 lx, so rounding at dim points is not blown up into a
                // large relative error.
                worst = std::max(worst, std::fabs(e1 - e0) / std::max(1.0, e0));
                EXPECT_NEAR(after.IlluminanceAt(OdGePoint3d(p.x, p.y, 0)), e1, 1e-9 * std::max(1.0, e1));
                ++compared;
            }
    }
    EXPECT_LT(worst, 1e-9) << "over " << compared << " points";
    // And a luminaire that is not turned, or not tilted, keeps the values
    // the steps gave it before: plane A along world X at rotation 0.
    LuminaireRecord upright = luminaireAt(0, 0, 3000, 1000);
    upright.rotationZ = 90;
    EXPECT_NEAR(PointIlluminance(OdGePoint3d(0, 1000, 0), upright, a, b, 1.0), 18.024982662959758, 1e-9);
    LuminaireRecord tilted = luminaireAt(0, 0, 3000, 1000);
    tilted.tiltY = 10;
    EXPECT_NEAR(PointIlluminance(OdGePoint3d(1000, 0, 0), tilted, a, b, 1.0), 15.42178803131521, 1e-9);
}

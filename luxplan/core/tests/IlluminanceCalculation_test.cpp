// The point method's engine driven on its own, as no dialog drives it: the
// room grid of an outline, the luminaires' records, their curves and the
// scale handed in, the sums and their statistics taken out. The rooms, the
// curves and the values are those of the point dialog's tests of 水平照度
// (HorizontalGrid_test, ResultJudgement_test), which press the button in a
// host session: the engine gives the same without one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <afx.h>

#include "luxplan/core/PointIlluminance.h"
#include "luxplan/core/ResultStatistics.h"
#include "luxplan/core/RoomGrid.h"

namespace {

const double kPi = 3.14159265358979323846;

CurveArray curveOf(int (*intensity)(int row)) {
    CurveArray c;
    c.empty = false;
    for (int row = 0; row < CurveArray::kRows; ++row) c.rows[(size_t)row] = intensity(row);
    return c;
}

// The dialog tests' curves: flat 200, flat 100, and 200 straight down
// falling by 10 each 5 degrees.
const CurveArray kFlat200 = curveOf([](int) { return 200; });
const CurveArray kFlat100 = curveOf([](int) { return 100; });
const CurveArray kDown200 = curveOf([](int row) { return 200 - 10 * row; });

LuminaireRecord luminaireAt(double x, double y, double z, int flux) {
    LuminaireRecord r;
    r.position = OdGePoint3d(x, y, z);
    r.flux = flux;
    return r;
}

OdGePoint3dArray ringOf(const std::vector<OdGePoint2d>& corners) {
    OdGePoint3dArray ring;
    for (const OdGePoint2d& c : corners) ring.append(OdGePoint3d(c.x, c.y, 0));
    ring.append(ring.first());
    return ring;
}

OdGeExtents3d extentsOf(const OdGePoint3dArray& ring) {
    OdGeExtents3d box;
    for (const OdGePoint3d& p : ring) box.addPoint(p);
    return box;
}

// The luminaires with one curve each, at scale 1, as the drawings of the
// dialog tests are.
struct Room {
    LuminaireArray luminaires;
    LuminaireCurves curves;

    void add(const LuminaireRecord& r, const CurveArray* curve) {
        luminaires.Add(const_cast<LuminaireRecord&>(r));
        curves.planesA.push_back(curve ? *curve : CurveArray());
        curves.planesB.push_back(curve ? *curve : CurveArray());
        curves.loaded.push_back(curve != nullptr);
        if (!curve && curves.firstMissing < 0) curves.firstMissing = (int)curves.loaded.size() - 1;
    }
    IlluminanceCalculation calculation() const { return IlluminanceCalculation(luminaires, curves, 1.0); }
};

// The sums at the grid's points, luminaire by luminaire as the dialog adds
// them, up to the first luminaire without curves.
std::vector<double> sumsOver(const IlluminanceCalculation& light, const RoomGrid& grid) {
    std::vector<double> x, y, sums(grid.points.size(), 0.0);
    for (const OdGePoint3d& p : grid.points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    for (int l = 0; l < light.LuminaireCount() && l != light.FirstWithoutCurves(); ++l)
        light.AddIlluminance(l, x.data(), y.data(), 0.0, (int)x.size(), sums.data());
    return sums;
}

double valueAt(const RoomGrid& grid, const std::vector<double>& sums, double x, double y) {
    for (size_t i = 0; i < grid.points.size(); ++i)
        if (std::fabs(grid.points[(unsigned)i].x - x) < 1e-6 && std::fabs(grid.points[(unsigned)i].y - y) < 1e-6)
            return sums[i];
    return -1.0;
}

OdArray<double> valuesOf(const std::vector<double>& sums) {
    OdArray<double> values;
    for (double v : sums) values.append(v);
    return values;
}

}  // namespace

TEST(IlluminanceCalculation, ARectangleGivesEveryLatticePointItsOutlineIncluded) {
    const OdGePoint3dArray ring = ringOf({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    RoomGrid grid;
    ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), 10, 6, grid));
    ASSERT_EQ(grid.points.size(), 77u);
    EXPECT_DOUBLE_EQ(grid.stepX, 1000.0);
    EXPECT_DOUBLE_EQ(grid.stepY, 1000.0);
    // Column by column, each from the bottom up.
    EXPECT_TRUE(grid.points[1].isEqualTo(OdGePoint3d(0, 1000, 0)));
    EXPECT_TRUE(grid.points[7].isEqualTo(OdGePoint3d(1000, 0, 0)));

    Room room;
    room.add(luminaireAt(5000, 3000, 3000, 1000), &kFlat200);
    const std::vector<double> sums = sumsOver(room.calculation(), grid);
    // Brightest straight under the luminaire: 1000 lm x 200 cd/klm at 3 m.
    EXPECT_NEAR(valueAt(grid, sums, 5000, 3000), 1000.0 * 200 / 9000, 1e-9);
    const ResultStatistics s = StatisticsOf(valuesOf(sums), false);
    EXPECT_EQ(s.maximum, valueAt(grid, sums, 5000, 3000));
    EXPECT_GE(valueAt(grid, sums, 10000, 6000), 0.0);
}

TEST(IlluminanceCalculation, AnLShapeDropsTheLatticePointsOfItsCutOut) {
    const OdGePoint3dArray ring = ringOf({{0, 0}, {10000, 0}, {10000, 3000}, {5000, 3000}, {5000, 6000}, {0, 6000}});
    RoomGrid grid;
    ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), 10, 6, grid));
    EXPECT_EQ(grid.points.size(), 77u - 15u);
}

TEST(IlluminanceCalculation, TheReferenceValuesOfSingleLuminaires) {
    struct Case {
        OdGePoint3d luminaire;
        int flux;
        const CurveArray* curve;
        OdGePoint3d point;
        double lux;
        double tolerance;
        const char* what;
    };
    const double twoAndAHalf = 3000 * std::tan(2.5 * kPi / 180);
    const double c = std::cos(std::atan(twoAndAHalf / 3000));
    const Case cases[] = {
        {{0, 0, 3000}, 1000, &kDown200, {0, 0, 0}, 22.222, 0.0005, "straight below, I(0) 200"},
        {{0, 0, 3000}, 1000, &kFlat200, {3000, 0, 0}, 7.857, 0.0005, "flat 200 at 45 degrees"},
        {{4000, 0, 2000}, 3000, &kFlat100, {0, 0, 0}, 6.708, 0.0005, "flat 100, 3000 lm, 2 m high, 4 m away"},
        // 2.5 degrees count as 2: 196 between 200 and 190.
        {{0, 0, 3000}, 1000, &kDown200, {twoAndAHalf, 0, 0}, 1000 * c * c * c * 196.0 / (9 * 1000), 1e-9, "at 2 degrees"},
    };
    for (const Case& k : cases) {
        const double x1 = k.point.x > 0 ? k.point.x : 1000.0;
        const OdGePoint3dArray ring = ringOf({{0, 0}, {x1, 0}, {x1, 1000}, {0, 1000}});
        RoomGrid grid;
        ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), 1, 1, grid)) << k.what;
        Room room;
        room.add(luminaireAt(k.luminaire.x, k.luminaire.y, k.luminaire.z, k.flux), k.curve);
        const std::vector<double> sums = sumsOver(room.calculation(), grid);
        EXPECT_NEAR(valueAt(grid, sums, k.point.x, k.point.y), k.lux, k.tolerance) << k.what;
    }
}

TEST(IlluminanceCalculation, TwoCoincidentLuminairesDoubleEveryValueAndTheCalculationHasOneAnswer) {
    const OdGePoint3dArray ring = ringOf({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    RoomGrid grid;
    ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), 10, 6, grid));
    LuminaireRecord turned = luminaireAt(3000, 2000, 2800, 2400);
    turned.rotationZ = 30;
    turned.tiltX = 15;
    Room one, two;
    one.add(turned, &kDown200);
    two.add(turned, &kDown200);
    two.add(turned, &kDown200);
    const std::vector<double> single = sumsOver(one.calculation(), grid), both = sumsOver(two.calculation(), grid);
    const IlluminanceCalculation light = two.calculation();
    for (size_t i = 0; i < single.size(); ++i) {
        EXPECT_DOUBLE_EQ(both[i], 2 * single[i]) << i;
        // All luminaires at once, and point by point by the steps, alike.
        double all = 0.0;
        const OdGePoint3d& p = grid.points[(unsigned)i];
        light.AddIlluminance(&p.x, &p.y, 0.0, 1, &all);
        EXPECT_EQ(all, both[i]) << i;
        EXPECT_NEAR(light.IlluminanceAt(p), both[i], 1e-12 * std::max(1.0, both[i])) << i;
    }
}

TEST(IlluminanceCalculation, TheFirstLuminaireWithoutCurvesIsWhereTheRoomsSumsStop) {
    const OdGePoint3dArray ring = ringOf({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
    RoomGrid grid;
    ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), 2, 2, grid));
    Room room;
    room.add(luminaireAt(1000, 1000, 3000, 1000), &kFlat200);
    room.add(luminaireAt(1000, 1000, 3000, 1000), nullptr);
    room.add(luminaireAt(1000, 1000, 3000, 1000), &kFlat200);
    const IlluminanceCalculation light = room.calculation();
    EXPECT_EQ(light.FirstWithoutCurves(), 1);
    EXPECT_FALSE(light.HasCurves(1));
    EXPECT_EQ(light.IlluminanceAt(OdGePoint3d(1000, 1000, 0), 1), 0.0);
    // The luminaires before it keep their sums; the one after it would add
    // its light, as a calculation that leaves it out does.
    const std::vector<double> before = sumsOver(light, grid);
    EXPECT_NEAR(valueAt(grid, before, 1000, 1000), 1000 * 200.0 / 9000, 1e-9);
    EXPECT_NEAR(light.IlluminanceAt(OdGePoint3d(1000, 1000, 0)), 2 * 1000 * 200.0 / 9000, 1e-9);
}

TEST(IlluminanceCalculation, ARoomWithoutAreaOrADensityOfNoCells) {
    RoomGrid grid;
    const OdGePoint3dArray line = ringOf({{0, 0}, {5000, 0}});
    EXPECT_FALSE(LayRoomGrid(line, extentsOf(line), 10, 6, grid));
    EXPECT_FALSE(LayRoomGrid(OdGePoint3dArray(), OdGeExtents3d(), 10, 6, grid));
    EXPECT_TRUE(grid.points.isEmpty());
    // Below one cell the lattice is the extents' corners.
    const OdGePoint3dArray ring = ringOf({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    for (int count : {0, -10}) {
        ASSERT_TRUE(LayRoomGrid(ring, extentsOf(ring), count, count, grid));
        EXPECT_EQ(grid.points.size(), 4u) << count;
    }
}

TEST(IlluminanceCalculation, TheStatisticsAndTheLegendRangeOfTheValues) {
    struct Case {
        std::vector<double> values;
        bool glare;
        const char *maximum, *minimum, *average;
        double rangeMin, rangeMax;
        int step;
    };
    const Case cases[] = {
        {{120, 80, 95.5}, false, "120.00", "80.00", "98.50", 80, 130, 20},
        {{400, 300, 200}, false, "400.00", "200.00", "300.00", 200, 410, 50},
        {{37.5, 60}, false, "60.00", "37.50", "48.75", 30, 70, 10},
        // The cap holds what is shown, not the average.
        {{5000, 100}, true, "3000.00", "100.00", "2550.00", 100, 3010, 370},
    };
    for (const Case& c : cases) {
        const ResultStatistics s = StatisticsOf(valuesOf(c.values), c.glare);
        CString text;
        text.Format("%.2f", s.maximum);
        EXPECT_STREQ(text, c.maximum);
        text.Format("%.2f", s.minimum);
        EXPECT_STREQ(text, c.minimum);
        text.Format("%.2f", s.average);
        EXPECT_STREQ(text, c.average);
        EXPECT_EQ(s.rangeMin, c.rangeMin) << c.average;
        EXPECT_EQ(s.rangeMax, c.rangeMax) << c.average;
        EXPECT_EQ(s.rangeStep, c.step) << c.average;
    }
}

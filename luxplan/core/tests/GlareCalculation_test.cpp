// The glare calculation of the engine driven on its own: the records, their
// curves, the scale and the position-index cells handed in, no host, no
// database. The rooms and the ratings are those worked out by hand in the
// shell's tests (GlareRating_test, GlareByHand), which read the curves and
// the index table from the databases of a host session: the engine gives
// the same values without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <afx.h>

#include "luxplan/core/GlareCalculation.h"

namespace {

const double kPi = 3.14159265358979323846;

// 100 cd/klm in every direction, the hand-worked tests' curve.
CurveArray flat100() {
    CurveArray c;
    c.empty = false;
    for (int row = 0; row < CurveArray::kRows; ++row) c.rows[(size_t)row] = 100;
    return c;
}

// Luminaires of 3000 lm with the flat curve, or none for a luminaire whose
// curve the shell could not load.
struct Room {
    LuminaireArray luminaires;
    LuminaireCurves curves;

    Room& add(double x, double y, double z, bool withCurve = true) {
        LuminaireRecord r;
        r.position = OdGePoint3d(x, y, z);
        r.flux = 3000;
        luminaires.Add(r);
        curves.planesA.push_back(withCurve ? flat100() : CurveArray());
        curves.planesB.push_back(withCurve ? flat100() : CurveArray());
        curves.loaded.push_back(withCurve);
        if (!withCurve && curves.firstMissing < 0) curves.firstMissing = (int)curves.loaded.size() - 1;
        return *this;
    }
};

// Every cell of the table's range (H/R to 3.0, T/R to 1.9) holding one
// index, but for the cell (row, column) given, which holds another.
GuthIndexCells indexOf(double p, int row = -1, int column = -1, double there = 0.0) {
    GuthIndexCells cells;
    for (int r = 0; r <= 31; ++r)
        for (int c = 0; c <= 20; ++c) cells.SetCell(r, c, r == row && c == column ? there : p);
    return cells;
}

double ugrOfSum(double sum) { return 8 * std::log10(sum + 1.0 / 1200); }

}  // namespace

// 4000 ahead and 2000 above the eye: d = 4.472 m, cos theta = 0.4472, the
// illuminance 3000 x cos^3 x 100 / (2^2 x 1000) = 6.708 lx, so the sum is
// (6.708 / 0.4472)^2 x 2 / 20 / p^2 = 22.5 / p^2.
TEST(GlareCalculation, OneLuminaireAheadGivesTheWorkedOutSum) {
    Room room;
    room.add(4000, 0, 2000);
    const OdGePoint3d eye(0, 0, 0);
    struct Case { double scale; double unit; double index; double sum; };
    const Case cases[] = {{1, 1, 1, 22.5}, {1, 1, 2, 22.5 / 4}, {100, 0.01, 1, 22.5}};
    for (const Case& c : cases) {
        Room drawn;
        drawn.add(4000 * c.unit, 0, 2000 * c.unit);
        const GlareCalculation glare(IlluminanceCalculation(drawn.luminaires, drawn.curves, c.scale), indexOf(c.index));
        EXPECT_NEAR(glare.UgrAtPoint(eye, 0), ugrOfSum(c.sum), 1e-9) << "scale " << c.scale << " index " << c.index;
        EXPECT_NEAR(glare.GreatestUgr(eye), ugrOfSum(c.sum), 1e-9) << "scale " << c.scale;
    }
    EXPECT_NEAR(ugrOfSum(22.5), 10.818, 5e-4);
}

TEST(GlareCalculation, WhoCountsAndWhoDoesNot) {
    const OdGePoint3d eye(0, 0, 1200);
    struct Case { double x, y, z; bool withCurve; double direction; bool glares; const char* what; };
    const Case cases[] = {
        {3000, 0, 1200, true, 0, false, "level with the eye"},
        {-3000, 500, 3000, true, 0, false, "behind"},
        {-3000, 500, 3000, true, kPi, true, "behind, the eye turned round"},
        {1700, 0, 3000, true, 0, false, "steeper than 45 degrees"},
        {24000, 0, 3000, true, 0, false, "flatter than 85 degrees"},
        {0, 3000, 3000, true, 0, false, "exactly to the side"},
        {3000 * std::cos(89 * kPi / 180), 3000 * std::sin(89 * kPi / 180), 3000, true, 0, false,
         "89 degrees to the side: outside the index table (T/R above 1.9)"},
        {3000 * std::cos(60 * kPi / 180), 3000 * std::sin(60 * kPi / 180), 3000, true, 0, true, "60 degrees aside"},
        {3000, 0, 3000, false, 0, false, "no curve"},
    };
    for (const Case& c : cases) {
        Room room;
        room.add(c.x, c.y, c.z, c.withCurve);
        const GlareCalculation glare(IlluminanceCalculation(room.luminaires, room.curves, 1.0), indexOf(1.0));
        EXPECT_EQ(glare.UgrAtPoint(eye, c.direction) > 0, c.glares) << c.what;
    }
}

TEST(GlareCalculation, AMissingCurveOrAnIndexOfZeroDropsOnlyThatLuminaire) {
    const OdGePoint3d eye(0, 0, 0);
    Room withMissing;
    withMissing.add(4000, 0, 2000).add(4000, 100, 2000, false);
    const GlareCalculation missing(IlluminanceCalculation(withMissing.luminaires, withMissing.curves, 1.0),
                                   indexOf(1.0));
    EXPECT_NEAR(missing.UgrAtPoint(eye, 0), ugrOfSum(22.5), 1e-12);
    // H/R 0.5 and T/R 0 are row 6 and column 1 (5.5 and 0.5 round away
    // from zero). A zero there drops the luminaire instead of dividing by it.
    Room room;
    room.add(4000, 0, 2000);
    const IlluminanceCalculation light(room.luminaires, room.curves, 1.0);
    EXPECT_EQ(GlareCalculation(light, indexOf(1.0, 6, 1, 0.0)).UgrAtPoint(eye, 0), 0.0);
    // A cell that two rows give holds no index either.
    GuthIndexCells twice = indexOf(1.0);
    twice.SetCell(6, 1, 1.0);
    EXPECT_EQ(GlareCalculation(light, twice).UgrAtPoint(eye, 0), 0.0);
    EXPECT_EQ(GlareCalculation(light, GuthIndexCells()).GreatestUgr(eye), 0.0);
}

// The greatest rating over the turn is the greatest of the 36 single
// directions, bit for bit.
TEST(GlareCalculation, TheGreatestOverTheTurnIsTheGreatestOfItsDirections) {
    Room hall;
    hall.add(2000, 1000, 3000).add(5000, -2000, 3000).add(8000, 1500, 3000).add(-3000, 0, 3000);
    const GlareCalculation glare(IlluminanceCalculation(hall.luminaires, hall.curves, 1.0), indexOf(1.5));
    for (double x : {-1000.0, 0.0, 1500.0})
        for (double y : {-500.0, 0.0, 1200.0}) {
            const OdGePoint3d eye(x, y, 0);
            double greatest = 0.0;
            for (int k = 0; k < kGlareDirections; ++k) greatest = std::max(greatest, glare.UgrAtPoint(eye, GlareDirection(k)));
            EXPECT_EQ(glare.GreatestUgr(eye), greatest) << x << "," << y;
        }
}

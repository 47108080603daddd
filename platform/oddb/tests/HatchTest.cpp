// Hatches: a hatch made as the suite makes one evaluates to its loop with
// the pattern clipped to it; islands by hatch style; solid fills; edge
// loops of every kind; degenerate and too dense hatches; the pattern
// table; transformations; associativity; explode; DXF.
#include <gtest/gtest.h>

#include <cmath>

#include "OddbTestSupport.h"
#include "RecordingDraw.h"
#include "vaelmor/testing.h"

using namespace oddbtest;

namespace {

// Builds hatches from vertex lists, edge lists or the ids of drawn objects, evaluates them, and
// compares the pieces, areas, drawn primitives and DXF copies with expected figures. The order
// that matters is pattern, then loops, then evaluateHatch, because the pieces read through
// getHatchLineDataAt come from the evaluation, and a loop added later needs another one. rectangle
// feeds the tests that go through a database, square those that pass plain vertices, and
// suiteHatch ties a hatch to its boundary objects. Tests share no hatch or database, so they can
// run in whatever order.
OdDbPolylinePtr rectangle(double x0, double y0, double x1, double y1) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(x0, y0));
    p->addVertexAt(1, OdGePoint2d(x1, y0));
    p->addVertexAt(2, OdGePoint2d(x1, y1));
    p->addVertexAt(3, OdGePoint2d(x0, y1));
    // Closing adds the side from vertex 3 back to vertex 0. The first point is therefore not
    // repeated, and a loop taken from this polyline has four vertices.
    p->setClosed(true);
    return p;
}

// Runs counterclockwise from the lower left corner. Side i starts at vertex i, so 0 is the bottom,
// 1 the right, 2 the top and 3 the left; a bulge array given with this loop uses the same
// numbering.
OdGePoint2dArray square(double x0, double y0, double size) {
    return OdGePoint2dArray{OdGePoint2d(x0, y0), OdGePoint2d(x0 + size, y0), OdGePoint2d(x0 + size, y0 + size),
                            OdGePoint2d(x0, y0 + size)};
}

// The hatch of KpEnt::CreateHatch: the steps in its order.
OdDbHatchPtr suiteHatch(OdDbDatabase* db, const OdDbObjectIdArray& boundary, const wchar_t* pattern, double scale,
                        double angle) {
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setElevation(0.0);
    // The pattern is chosen before its scale and angle are set, so the later setters have to act
    // on line families that are already loaded.
    h->setPattern(OdDbHatch::kPreDefined, OdString(pattern));
    h->setDatabaseDefaults(db);
    h->setAssociative(true);
    // The loop is given as object ids, so the boundary must already be in the database. Geometry
    // and association both come from this one call.
    h->appendLoop(OdDbHatch::kExternal, boundary);
    h->setPatternScale(scale);
    h->setPatternAngle(angle);
    h->setHatchStyle(OdDbHatch::kNormal);
    // An ASSERT would not compile here, as it returns without a value and this function returns a
    // hatch. After a failure the caller still gets the hatch and goes on.
    EXPECT_EQ(h->evaluateHatch(true), eOk);
    return h;
}

// The pieces of the evaluated pattern line that runs along y = at.
std::vector<std::pair<double, double>> runsAlong(const OdDbHatch* h, double at) {
    std::vector<std::pair<double, double>> runs;
    for (int i = 0; i < h->numHatchLines(); ++i) {
        OdGePoint2d a, b;
        h->getHatchLineDataAt(i, a, b);
        // Looking at one end is enough because the callers' pattern lines are level. A piece may
        // be stored running either way, so min and max put its left end first.
        if (std::fabs(a.y - at) < 1e-9) runs.push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
    }
    // Sorted from left to right, so that a test does not depend on the order in which the
    // evaluation produced the pieces.
    std::sort(runs.begin(), runs.end());
    return runs;
}

}  // namespace

TEST(Hatch, MadeAsTheSuiteMakesOneItEvaluatesToItsLoop) {
    OdDbDatabasePtr db = newDatabase();
    OdDbObjectId room = addToModelSpace(db, rectangle(0, 0, 100, 100));
    OdDbHatchPtr h = suiteHatch(db, OdDbObjectIdArray{room}, L"ANSI31", 1.0, 0.0);
    ASSERT_EQ(h->numLoops(), 1);
    OdInt32 type;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    ASSERT_EQ(h->getLoopAt(0, type, vertices, bulges), eOk);
    // The loop was appended as kExternal alone. The hatch adds kPolyline itself because the
    // boundary object is a polyline.
    EXPECT_EQ(type, OdDbHatch::kExternal | OdDbHatch::kPolyline);
    EXPECT_EQ(vertices.size(), 4u);
    OdDbHatch::EdgeList edges;
    // A loop is read back in the form it is kept in: a polyline loop gives vertices and bulges,
    // and asking it for edges is an error, not a conversion.
    EXPECT_EQ(h->getLoopAt(0, type, edges), eNotApplicable);
    OdDbObjectIdArray assoc;
    h->getAssocObjIdsAt(0, assoc);
    EXPECT_EQ(assoc, OdDbObjectIdArray{room});

    // ANSI31: lines at 45 degrees, 3.175 apart, across the whole square
    // and ending on its sides.
    int n = h->numHatchLines();
    // The diagonal across the lines is 141.42 long, and 141.42 / 3.175 = 44.5. One line runs
    // through the corner at the origin, with 22 more on each side of it, which makes 45.
    EXPECT_EQ(n, (int)std::floor(100 * std::sqrt(2.0) / 3.175) + 1);
    for (int i = 0; i < n; ++i) {
        OdGePoint2d a, b;
        h->getHatchLineDataAt(i, a, b);
        // Equal rises and runs mean 45 degrees, whichever end of the piece comes first.
        EXPECT_NEAR(std::fabs(b.y - a.y), std::fabs(b.x - a.x), 1e-9);
        for (const OdGePoint2d& p : {a, b}) {
            // Each end must lie on a side of the square. A piece cut short inside or running past
            // the boundary fails here even when the count is right.
            bool onSide = std::fabs(p.x) < 1e-9 || std::fabs(p.x - 100) < 1e-9 || std::fabs(p.y) < 1e-9 ||
                          std::fabs(p.y - 100) < 1e-9;
            EXPECT_TRUE(onSide) << p.x << "," << p.y;
        }
    }
    double area;
    EXPECT_EQ(h->getArea(area), eOk);
    EXPECT_NEAR(area, 10000.0, 1e-9);

    // Appended, it follows the room when the room moves.
    OdDbObjectId id = addToModelSpace(db, h);
    // The test's own pointer is let go before the room changes, and the hatch is opened again by
    // its id afterwards, so the checks read what the database holds.
    h.release();
    {
        // The braces end the write access to the room before the hatch is looked at.
        OdDbPolylinePtr p = room.safeOpenObject(OdDb::kForWrite);
        p->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0)));
    }
    OdDbHatchPtr moved = id.safeOpenObject();
    moved->getLoopAt(0, type, vertices, bulges);
    // The first vertex was (0, 0), so it now equals the translation itself. No evaluateHatch is
    // called here: the loop has to follow by itself.
    EXPECT_TRUE(vertices[0].isEqualTo(OdGePoint2d(10, 20)));
    OdGeExtents3d ext;
    ASSERT_EQ(moved->getGeomExtents(ext), eOk);
    EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(110, 120, 0)));
}

TEST(Hatch, IslandsAreFilledOrLeftByTheHatchStyle) {
    // One hatch style with what it should leave of three nested squares, measured both along one
    // row and as an area.
    struct Case {
        OdDbHatch::HatchStyle style;
        std::vector<std::pair<double, double>> runs;  // along y = 50
        double area;
    };
    // A room, a column in it, a plinth in the column.
    const Case cases[] = {
        {OdDbHatch::kNormal, {{0, 40}, {45, 55}, {60, 100}}, 10000 - 400 + 100},
        {OdDbHatch::kOuter, {{0, 40}, {60, 100}}, 10000 - 400},
        {OdDbHatch::kIgnore, {{0, 100}}, 10000},
    };
    for (const Case& c : cases) {
        OdDbHatchPtr h = OdDbHatch::createObject();
        h->setPattern(OdDbHatch::kUserDefined, OdString());
        // Rows 10 apart from the origin put one exactly on y = 50, the middle of all three
        // squares, so that a single row crosses every boundary.
        h->setPatternSpace(10.0);
        // An empty bulge array stands for straight sides throughout.
        h->appendLoop(OdDbHatch::kExternal, square(0, 0, 100), OdGeDoubleArray());
        // The column is 20 wide from 40 to 60, area 400; the plinth is 10 wide from 45 to 55, area
        // 100. Normal style fills by turns, so the plinth is filled again: 10000 - 400 + 100 =
        // 9700.
        h->appendLoop(OdDbHatch::kDefault, square(40, 40, 20), OdGeDoubleArray());
        h->appendLoop(OdDbHatch::kDefault, square(45, 45, 10), OdGeDoubleArray());
        h->setHatchStyle(c.style);
        ASSERT_EQ(h->evaluateHatch(), eOk);
        auto runs = runsAlong(h, 50.0);
        // Fatal, because the loop below uses the index of one list in the other.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.style;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].first, c.runs[i].first, 1e-9) << c.style;
            EXPECT_NEAR(runs[i].second, c.runs[i].second, 1e-9) << c.style;
        }
        double area;
        ASSERT_EQ(h->getArea(area), eOk);
        // The area obeys the style as the lines do: outer style stops at the column and gives
        // 9600, ignore style counts the full 10000.
        EXPECT_NEAR(area, c.area, 1e-9) << c.style;
    }
}

TEST(Hatch, SolidFillDrawsOneFilledPolygonWithItsIslandCutOut) {
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    EXPECT_TRUE(h->isSolidFill());
    h->appendLoop(OdDbHatch::kExternal, square(0, 0, 100), OdGeDoubleArray());
    OdGePoint2dArray hole = square(40, 40, 20);
    hole.reverse();  // an island given either way round is an island
    h->appendLoop(OdDbHatch::kDefault, hole, OdGeDoubleArray());
    ASSERT_EQ(h->evaluateHatch(), eOk);
    // A solid fill evaluates successfully but has no line pieces. What it shows comes from
    // worldDraw alone.
    EXPECT_EQ(h->numHatchLines(), 0);
    RecordingDraw draw;
    h->worldDraw(&draw);
    // One polygon has to carry both outline and hole, so its points run around the outside, across
    // to the hole, around that and back.
    ASSERT_EQ(draw.primitives.size(), 1u);
    const RecordedPrimitive& p = draw.primitives[0];
    EXPECT_EQ(p.kind, "polygon");
    EXPECT_EQ(p.fill, kOdGiFillAlways);
    // Twice the signed area, summed over the sides. A cut walked out and back cancels itself, and
    // the hole counts as negative only if it is walked against the outline: 10000 - 400 = 9600.
    // The sign also demands a counterclockwise outline.
    double a2 = 0;
    for (size_t i = 0; i < p.points.size(); ++i) {
        const OdGePoint3d& u = p.points[i];
        const OdGePoint3d& v = p.points[(i + 1) % p.points.size()];
        a2 += u.x * v.y - v.x * u.y;
    }
    EXPECT_NEAR(a2 / 2, 10000 - 400, 1e-9);
    OdRxObjectPtrArray pieces;
    // With no lines to hand out, explode reports that it does not apply instead of returning an
    // empty success.
    EXPECT_EQ(h->explode(pieces), eNotApplicable);
}

TEST(Hatch, EdgeLoopsOfEveryKindBoundTheirArea) {
    typedef OdDbHatch::Edge Edge;
    // An edge loop with its exact area. The tolerance is a fraction of that area: 0.002 leaves a
    // circle of 78.54 about 0.16 for its curve being approximated, while straight sides must match
    // to rounding.
    struct Case {
        const char* what;
        OdDbHatch::EdgeList edges;
        double area;
        double tolerance;
    };
    // Degree 1 with five control points needs 5 + 1 + 1 = 7 knots. Such a spline runs straight
    // from corner to corner, so its area is exactly 100.
    OdGeDoubleArray knots{0, 0, 1, 2, 3, 4, 4};
    OdGePoint2dArray corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const Case cases[] = {
        {"circle", {Edge::circularArc(OdGePoint2d(5, 5), 5.0, 0.0, Oda2PI)}, OdaPI * 25, 0.002},
        {"clockwise circle", {Edge::circularArc(OdGePoint2d(5, 5), 5.0, 0.0, -Oda2PI, true)}, OdaPI * 25, 0.002},
        {"half disc",
         {Edge::line(OdGePoint2d(-5, 0), OdGePoint2d(5, 0)), Edge::circularArc(OdGePoint2d(0, 0), 5.0, 0.0, OdaPI)},
         OdaPI * 25 / 2,
         0.002},
        {"ellipse", {Edge::ellipticalArc(OdGePoint2d(0, 0), OdGeVector2d(0, 8), 0.5, 0.0, Oda2PI)}, OdaPI * 8 * 4, 0.002},
        {"spline square", {Edge::spline(1, knots, corners)}, 100.0, 1e-9},
        {"lines", {Edge::line({0, 0}, {4, 0}), Edge::line({4, 0}, {0, 3}), Edge::line({0, 3}, {0, 0})}, 6.0, 1e-9},
    };
    for (const Case& c : cases) {
        OdDbHatchPtr h = OdDbHatch::createObject();
        h->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI37"));
        // The shapes are only a few units across. At a tenth of the scale the lines are 0.3175
        // apart, so that even the 3 by 4 triangle catches some.
        h->setPatternScale(0.1);
        ASSERT_EQ(h->appendLoop(OdDbHatch::kExternal, c.edges), eOk) << c.what;
        ASSERT_EQ(h->evaluateHatch(), eOk) << c.what;
        EXPECT_GT(h->numHatchLines(), 0) << c.what;
        double area;
        ASSERT_EQ(h->getArea(area), eOk) << c.what;
        EXPECT_NEAR(area, c.area, c.area * c.tolerance) << c.what;
        OdInt32 type;
        OdDbHatch::EdgeList back;
        ASSERT_EQ(h->getLoopAt(0, type, back), eOk);
        // The edges must survive evaluation as edges; a loop flattened into many short segments
        // would come back with a different count.
        EXPECT_EQ(back.size(), c.edges.size());
    }
}

TEST(Hatch, DegenerateLoopsFailWithoutCrashing) {
    typedef OdDbHatch::Edge Edge;
    // One faulty loop, given in one of two forms. The empty member tells the loop below which
    // appendLoop to call.
    struct Case {
        const char* what;
        OdGePoint2dArray vertices;  // a polyline loop, or
        OdDbHatch::EdgeList edges;  // an edge loop
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"one point twice", {{1, 1}, {1, 1}}, {}},
        {"points on a line", {{0, 0}, {5, 0}, {10, 0}}, {}},
        {"a coordinate that is no number", {{0, 0}, {nan, 0}, {10, 10}}, {}},
        {"a gap", {}, {Edge::line({0, 0}, {10, 0}), Edge::line({10, 0}, {10, 10}), Edge::line({10, 10}, {0, 1})}},
        {"an arc of no radius", {}, {Edge::circularArc({0, 0}, 0.0, 0.0, Oda2PI)}},
        {"a spline whose knots do not fit", {}, {Edge::spline(3, {0, 1}, {{0, 0}, {1, 1}})}},
    };
    for (const Case& c : cases) {
        OdDbHatchPtr h = OdDbHatch::createObject();
        h->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI31"));
        // Appending succeeds even for these loops, since only the form of the input is checked
        // there. Their geometry is judged by evaluateHatch.
        if (c.edges.isEmpty()) ASSERT_EQ(h->appendLoop(OdDbHatch::kExternal, c.vertices, OdGeDoubleArray()), eOk);
        else ASSERT_EQ(h->appendLoop(OdDbHatch::kExternal, c.edges), eOk);
        EXPECT_EQ(h->evaluateHatch(), eDegenerateGeometry) << c.what;
        EXPECT_EQ(h->numHatchLines(), 0) << c.what;
        double area;
        // The area reports the same error as the evaluation, so a caller cannot mistake a broken
        // loop for one of area zero.
        EXPECT_EQ(h->getArea(area), eDegenerateGeometry) << c.what;
        RecordingDraw draw;
        h->worldDraw(&draw);
        EXPECT_TRUE(draw.primitives.empty()) << c.what;
        OdGeExtents3d ext;
        // The result is left open on purpose of the loop's kind: what counts here is that the call
        // returns for each of these loops.
        h->getGeomExtents(ext);
    }
    OdDbHatchPtr h = OdDbHatch::createObject();
    EXPECT_EQ(h->evaluateHatch(), eInvalidInput);  // no loop at all
    // From here on the input is wrong in form and is refused at once: a single vertex, one bulge
    // for four vertices, no edges, no objects, a scale of zero.
    EXPECT_EQ(h->appendLoop(OdDbHatch::kExternal, OdGePoint2dArray{{0, 0}}, OdGeDoubleArray()), eInvalidInput);
    EXPECT_EQ(h->appendLoop(OdDbHatch::kExternal, square(0, 0, 1), OdGeDoubleArray{0.5}), eInvalidInput);
    EXPECT_EQ(h->appendLoop(OdDbHatch::kExternal, OdDbHatch::EdgeList()), eInvalidInput);
    EXPECT_EQ(h->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray()), eInvalidInput);
    EXPECT_EQ(h->setPatternScale(0.0), eInvalidInput);
    // A good loop beside a bad one is still hatched.
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI31"));
    h->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), OdGeDoubleArray());
    h->appendLoop(OdDbHatch::kExternal, OdGePoint2dArray{{20, 20}, {20, 20}}, OdGeDoubleArray());
    // The error does not mean that nothing was made: the bad loop is reported while the lines of
    // the good one are kept. Code that drops a hatch on this result would lose them.
    EXPECT_EQ(h->evaluateHatch(), eDegenerateGeometry);
    EXPECT_GT(h->numHatchLines(), 0);
}

TEST(Hatch, APatternTooDenseToDrawIsRefused) {
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"DOTS"));
    h->appendLoop(OdDbHatch::kExternal, square(0, 0, 10000), OdGeDoubleArray());
    // The setter takes any such scale because density depends on the loop as well. Rows 1.5875 *
    // 0.0001 apart over 10000 units would be some 63 million, which only the evaluation can tell.
    ASSERT_EQ(h->setPatternScale(0.0001), eOk);
    EXPECT_EQ(h->evaluateHatch(), eInvalidInput);
    EXPECT_EQ(h->numHatchLines(), 0);
    // At a scale a drawing uses, the dots are points of the pattern.
    h->setPatternScale(100.0);
    // The same hatch recovers once its scale is sensible: rows are now 158.75 apart, about 63 over
    // the square. A refusal leaves no lasting state behind.
    ASSERT_EQ(h->evaluateHatch(), eOk);
    OdGePoint2d a, b;
    h->getHatchLineDataAt(0, a, b);
    // A dot is a piece of length zero, with both ends exactly equal. Code that takes a direction
    // from a piece must allow for that, and explode turns it into a point.
    EXPECT_EQ(a, b);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(h->explode(pieces), eOk);
    EXPECT_EQ((int)pieces.size(), h->numHatchLines());
    EXPECT_TRUE(pieces[0]->isKindOf(OdDbPoint::desc()));
}

TEST(Hatch, PredefinedPatternsLayTheirLineFamiliesOut) {
    // Expected values for the first line family of a pattern, along with the number of families.
    // The lower case name among the cases shows that lookup ignores case.
    struct Case {
        const wchar_t* name;
        int families;
        double firstAngle;    // degrees, before the hatch's angle
        double firstSpacing;  // at scale 1
    };
    const Case cases[] = {
        {L"ANSI31", 1, 45, 3.175}, {L"ANSI37", 2, 45, 3.175}, {L"NET", 2, 0, 3.175},
        {L"LINE", 1, 0, 3.175},    {L"DOTS", 1, 0, 1.5875},   {L"CROSS", 2, 0, 6.35},
        {L"BRICK", 3, 0, 6.35},    {L"ansi32", 2, 45, 9.525},
    };
    for (const Case& c : cases) {
        OdDbHatchPtr h = OdDbHatch::createObject();
        h->setPattern(OdDbHatch::kPreDefined, OdString(c.name));
        // Scale and angle are set after the pattern, and the definitions read below must already
        // include them, without an evaluation.
        h->setPatternScale(2.0);
        h->setPatternAngle(OdaPI / 6);
        ASSERT_EQ(h->numPatternDefinitions(), c.families) << utf8(OdString(c.name));
        double angle, bx, by, ox, oy;
        OdGeDoubleArray dashes;
        ASSERT_EQ(h->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), eOk);
        // The hatch's 30 degrees add to the family's own angle, so ANSI31 stands at 45 + 30 = 75.
        EXPECT_NEAR(angle, (c.firstAngle + 30) * OdaPI / 180, 1e-12) << utf8(OdString(c.name));
        // The spacing is the offset across the lines.
        double across = -ox * std::sin(angle) + oy * std::cos(angle);
        // The offset is projected on the normal of the lines, so a shift along them drops out. For
        // ANSI31 at scale 2 this gives 2 * 3.175 = 6.35 whatever the angle.
        EXPECT_NEAR(across, 2 * c.firstSpacing, 1e-9) << utf8(OdString(c.name));
    }
    OdDbHatchPtr unknown = OdDbHatch::createObject();
    unknown->setPattern(OdDbHatch::kPreDefined, OdString(L"NO_SUCH"));
    // An unknown name is kept but brings no line families. The hatch then evaluates without error
    // to no lines, so a drawing with a foreign pattern name stays usable.
    EXPECT_EQ(unknown->numPatternDefinitions(), 0);
    EXPECT_EQ(unknown->patternName(), OdString(L"NO_SUCH"));
    unknown->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), OdGeDoubleArray());
    EXPECT_EQ(unknown->evaluateHatch(), eOk);
    EXPECT_EQ(unknown->numHatchLines(), 0);
}

TEST(Hatch, TransformedHatchKeepsItsPatternInPlace) {
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"LINE"));
    OdGeDoubleArray bulges{0, 0, 0, 1.0};  // a half disc on the left side
    // Bulge 3 belongs to the side from (0, 10) down to (0, 0). A bulge of 1 is a half circle, here
    // of radius 5, so the area is 100 + 39.27 = 139.27.
    h->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), bulges);
    h->appendSeedPoint(OdGePoint2d(5, 5));
    ASSERT_EQ(h->evaluateHatch(), eOk);
    double before;
    h->getArea(before);
    OdGeMatrix3d m = OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
    ASSERT_EQ(h->transformBy(m), eOk);
    double after;
    ASSERT_EQ(h->getArea(after), eOk);
    // Doubling lengths makes the area four times as large: 557.08.
    EXPECT_NEAR(after, 4 * before, 1e-9);
    EXPECT_NEAR(h->patternAngle(), OdaPI2, 1e-12);
    EXPECT_NEAR(h->patternScale(), 2.0, 1e-12);
    // A quarter turn takes (5, 5) to (-5, 5), and the scaling doubles that.
    EXPECT_TRUE(h->getSeedPointAt(0).isEqualTo(OdGePoint2d(-10, 10)));
    // The lines run where the turned lines run: upright now.
    ASSERT_EQ(h->evaluateHatch(), eOk);
    OdGePoint2d a, b;
    h->getHatchLineDataAt(0, a, b);
    EXPECT_NEAR(a.x, b.x, 1e-9);
    // Mirrored, the bulged side stays bulged outwards.
    ASSERT_EQ(h->transformBy(OdGeMatrix3d::mirroring(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis)), eOk);
    ASSERT_EQ(h->getArea(after), eOk);
    EXPECT_NEAR(after, 4 * before, 1e-9);
    // Stretching one axis would turn the arc of a bulge into part of an ellipse, which a bulge
    // cannot express, so the transformation is refused.
    EXPECT_EQ(h->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eCannotScaleNonUniformly);
}

TEST(Hatch, AssociativityFollowsTheBoundaryUntilItGoes) {
    OdDbDatabasePtr db = newDatabase();
    // A room drawn as four lines in no order, one of them backwards.
    OdDbObjectIdArray sides{addToModelSpace(db, new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 0, 0))),
                            addToModelSpace(db, new OdDbLine(OdGePoint3d(0, 30, 0), OdGePoint3d(50, 30, 0))),
                            addToModelSpace(db, new OdDbLine(OdGePoint3d(50, 0, 0), OdGePoint3d(50, 30, 0))),
                            addToModelSpace(db, new OdDbLine(OdGePoint3d(0, 30, 0), OdGePoint3d(0, 0, 0)))};
    // The hatch has to chain the four lines by their ends, turning them where needed, to get one
    // closed loop of 50 by 30.
    OdDbHatchPtr h = suiteHatch(db, sides, L"ANSI31", 1.0, 0.0);
    double area;
    ASSERT_EQ(h->getArea(area), eOk);
    EXPECT_NEAR(area, 1500.0, 1e-9);
    OdDbObjectId id = addToModelSpace(db, h);
    h.release();
    {
        // After this edit alone the boundary is open: the right side starts at x = 60 while the
        // bottom still ends at 50. The hatch must keep its association through that state to pick
        // up the next edit.
        OdDbLinePtr right = sides[2].safeOpenObject(OdDb::kForWrite);
        right->setStartPoint(OdGePoint3d(60, 0, 0));
    }
    {
        OdDbLinePtr bottom = sides[0].safeOpenObject(OdDb::kForWrite);
        bottom->setEndPoint(OdGePoint3d(60, 0, 0));
    }
    OdDbHatchPtr after = id.safeOpenObject();
    ASSERT_EQ(after->getArea(area), eOk);
    // The top stays 50 long and the bottom is now 60, so the area is (50 + 60) / 2 * 30 = 1650.
    EXPECT_NEAR(area, 1500.0 + 10 * 30 / 2.0, 1e-9);  // the right side now leans
    // A copy follows nothing; an erased side is let go, the loop kept.
    OdDbHatchPtr copy = OdDbHatch::cast(after->clone().get());
    OdDbObjectIdArray ids;
    copy->getAssocObjIds(ids);
    EXPECT_TRUE(ids.isEmpty());
    after.release();
    OdDbEntityPtr(sides[1].safeOpenObject(OdDb::kForWrite))->erase();
    OdDbHatchPtr last = id.safeOpenObject();
    last->getAssocObjIds(ids);
    // Erasing the top takes its id off the list, but the loop keeps its last shape, although the
    // three lines left no longer close.
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(last->numLoops(), 1);
    // Objects that do not close make no loop.
    OdDbHatchPtr open = OdDbHatch::createObject();
    // Bottom and right side meet in one corner but leave the other ends apart. Unlike a degenerate
    // vertex list, this fails on appending, and no loop is added.
    EXPECT_EQ(open->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{sides[0], sides[2]}), eDegenerateGeometry);
    EXPECT_EQ(open->numLoops(), 0);
    // A layer is no boundary object, so this is wrong input, not bad geometry.
    EXPECT_EQ(open->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{db->getLayerZeroId()}), eInvalidInput);
}

// Near 1e20 neighbouring doubles are 16384 apart, so adding 3.175 changes nothing, and a loop
// stepping from line to line up to the square would never arrive.
TEST(HatchDxf, APatternWhoseLinesStartFarAwayStillEnds) {
    // Another writer's hatch: a 100 x 100 square whose one line family
    // starts 1e20 away, where a step of one line is lost in rounding.
    const std::string dxf =
        "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n  8\n0\n100\nAcDbHatch\n"
        " 10\n0.0\n 20\n0.0\n 30\n0.0\n  2\nLINE\n 70\n0\n 71\n0\n 91\n1\n"
        " 92\n3\n 72\n0\n 73\n1\n 93\n4\n 10\n0.0\n 20\n0.0\n 10\n100.0\n 20\n0.0\n"
        " 10\n100.0\n 20\n100.0\n 10\n0.0\n 20\n100.0\n 97\n0\n"
        " 75\n0\n 76\n1\n 52\n0.0\n 41\n1.0\n 77\n0\n 78\n1\n"
        " 53\n0.0\n 43\n0.0\n 44\n1e20\n 45\n0.0\n 46\n3.175\n 79\n0\n 98\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    std::string path = tempPath("far.dxf");
    vaelmor::testing::writeFile(path, dxf);
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPath(path));
    OdDbHatchPtr h = firstOfKind(db, OdDbHatch::desc());
    ASSERT_FALSE(h.isNull());
    ASSERT_EQ(h->numLoops(), 1);
    EXPECT_EQ(h->numPatternDefinitions(), 1);
    // Evaluating changes the hatch, so it needs write access first.
    h->upgradeOpen();
    h->evaluateHatch();
    EXPECT_LE(h->numHatchLines(), 100);
}

TEST(HatchDxf, HatchesComeBackLoopForLoop) {
    typedef OdDbHatch::Edge Edge;
    OdDbDatabasePtr db = newDatabase();
    OdDbPolylinePtr outline = rectangle(0, 0, 200, 100);
    // Bulge 1 bends the right side, so the file must carry a bulge as well as corners.
    outline->setBulgeAt(1, 0.4);
    OdDbObjectId boundary = addToModelSpace(db, outline);
    outline.release();
    OdDbHatchPtr h = suiteHatch(db, OdDbObjectIdArray{boundary}, L"ANSI37", 2.0, 0.3);
    OdGeDoubleArray knots{0, 0, 0, 1, 1, 1};
    // The edges join end to end: along the bottom to (60, 20), around the arc to (60, 40), over
    // the half ellipse to (20, 40), and back down the spline to (20, 20). One loop thus covers all
    // four edge kinds.
    OdDbHatch::EdgeList island{Edge::line({20, 20}, {60, 20}),
                               Edge::circularArc({60, 30}, 10.0, -OdaPI2, OdaPI2),
                               Edge::ellipticalArc({40, 40}, OdGeVector2d(20, 0), 0.5, 0.0, OdaPI),
                               Edge::spline(2, knots, {{20, 40}, {10, 30}, {20, 20}})};
    h->appendLoop(OdDbHatch::kDefault, island);
    OdDbHatch::EdgeList clockwise{Edge::circularArc({150, 50}, 10.0, 0.0, -Oda2PI, true)};
    h->appendLoop(OdDbHatch::kDefault, clockwise);
    h->appendSeedPoint(OdGePoint2d(100, 80));
    // suiteHatch evaluated with the outline alone. The two islands came later and count only after
    // this second evaluation.
    ASSERT_EQ(h->evaluateHatch(), eOk);
    double area;
    h->getArea(area);
    OdDbObjectId id = addToModelSpace(db, h);
    h.release();
    OdDbHatchPtr s = OdDbHatch::createObject();
    s->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    s->appendLoop(OdDbHatch::kExternal, square(300, 0, 50), OdGeDoubleArray());
    OdDbObjectId solidId = addToModelSpace(db, s);
    s.release();

    std::string path = tempPath("hatches.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_TRUE(back->readWarnings().isEmpty());
    // Ids belong to one database, while handles are written to the file, so objects are matched
    // across the two databases by handle.
    OdDbHatchPtr h2 = back->getOdDbObjectId(id.getHandle()).safeOpenObject(OdDb::kForWrite);
    OdDbHatchPtr h1 = id.safeOpenObject();
    EXPECT_EQ(h2->patternName(), OdString(L"ANSI37"));
    EXPECT_NEAR(h2->patternScale(), 2.0, 1e-12);
    EXPECT_NEAR(h2->patternAngle(), 0.3, 1e-12);
    EXPECT_TRUE(h2->associative());
    ASSERT_EQ(h2->numLoops(), 3);
    OdDbObjectIdArray ids;
    h2->getAssocObjIdsAt(0, ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].getHandle(), boundary.getHandle());
    OdInt32 type;
    OdGePoint2dArray v;
    OdGeDoubleArray b;
    ASSERT_EQ(h2->getLoopAt(0, type, v, b), eOk);
    EXPECT_DOUBLE_EQ(b[1], 0.4);
    for (int loop = 1; loop < 3; ++loop) {
        OdDbHatch::EdgeList e1, e2;
        h1->getLoopAt(loop, type, e1);
        ASSERT_EQ(h2->getLoopAt(loop, type, e2), eOk);
        ASSERT_EQ(e2.size(), e1.size());
        for (size_t i = 0; i < e1.size(); ++i) {
            EXPECT_EQ(e2[i].type, e1[i].type);
            EXPECT_EQ(e2[i].clockwise, e1[i].clockwise);
            // Ends are compared as points, not as stored angles, because the same arc can be
            // written with different but equal angles.
            EXPECT_TRUE(e2[i].startPoint().isEqualTo(e1[i].startPoint(), OdGeTol(1e-9))) << loop << " " << i;
            EXPECT_TRUE(e2[i].endPoint().isEqualTo(e1[i].endPoint(), OdGeTol(1e-9))) << loop << " " << i;
        }
    }
    double area2;
    ASSERT_EQ(h2->getArea(area2), eOk);
    EXPECT_NEAR(area2, area, 1e-6);
    EXPECT_EQ(h2->numPatternDefinitions(), 2);
    EXPECT_TRUE(h2->getSeedPointAt(0).isEqualTo(OdGePoint2d(100, 80)));
    ASSERT_EQ(h2->evaluateHatch(), eOk);
    EXPECT_EQ(h2->numHatchLines(), h1->numHatchLines());
    EXPECT_TRUE(OdDbHatchPtr(back->getOdDbObjectId(solidId.getHandle()).safeOpenObject())->isSolidFill());
    // The read hatch still follows its boundary.
    {
        // h2 is still open for write while its boundary changes, and its loop has to be updated
        // all the same.
        OdDbPolylinePtr p = ids[0].safeOpenObject(OdDb::kForWrite);
        p->setBulgeAt(1, 0.0);
    }
    ASSERT_EQ(h2->getLoopAt(0, type, v, b), eOk);
    // A loop without bends may come back with no bulges or with zeros. The emptiness test comes
    // first, as it guards the index.
    EXPECT_TRUE(b.isEmpty() || b[1] == 0.0);

    // ezdxf reads the same paths and edges.
    std::string out;
    // The comparison is skipped when the script could not be run. Path 2 holds the clockwise
    // circle, hence the False for its direction.
    if (runEzdxf("import ezdxf\n"
                 "doc = ezdxf.readfile('" + path + "')\n"
                 "h = [e for e in doc.modelspace() if e.dxftype() == 'HATCH'][0]\n"
                 "print(len(h.paths), [e.type.name for e in h.paths[1].edges], h.paths[2].edges[0].ccw)\n",
                 &out)) {
        EXPECT_EQ(out, "3 ['LINE', 'ARC', 'ELLIPSE', 'SPLINE'] False\n");
    }
}

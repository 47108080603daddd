// intersectWith between every pair of curve kinds, worked out by hand:
// crossings, tangents, coincident stretches, misses, arcs crossing their
// start angle, the extension modes, a projection plane, block references
// through their pieces, and degenerate operands.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveFixtures.h"
#include "OddbTestSupport.h"

using namespace curvetest;

namespace {

// One row of a test table. The object a is the one intersectWith is called on and b is its
// argument, so mode is read from a's side: kExtendThis lengthens a and kExtendArg lengthens b. The
// order of expected does not matter, and an empty list means the call succeeds and finds nothing.
struct IntersectCase {
    const char* what;
    OdDbEntityPtr a, b;
    OdDb::Intersect mode;
    std::vector<OdGePoint3d> expected;
    double tol;  // the analytic cases are exact; the numerical ones close
};

// Runs one row in both directions, so a table needs each pair of kinds only once. A failing ASSERT
// returns from this function alone, not from the test that called it, so the rows after a broken
// one still run. The label in what is the only sign of which row failed.
void check(const IntersectCase& c) {
    OdGePoint3dArray pts;
    ASSERT_EQ(c.a->intersectWith(c.b.get(), c.mode, pts), eOk) << c.what;
    EXPECT_EQ(samePoints(pointsOf(pts), c.expected, c.tol), "") << c.what;
    // The other way round finds the same points.
    OdGePoint3dArray back;
    // The extension belongs to an operand, not to a position in the call, so it has to change
    // sides when the operands do. With the segment (0,0)-(4,4) as a and kExtendThis, the swapped
    // call passes that segment as the argument and needs kExtendArg. Otherwise the wrong line
    // would grow and (5,5) would be missed. The two symmetric modes pass through as they are.
    OdDb::Intersect swapped = c.mode == OdDb::kExtendThis  ? OdDb::kExtendArg
                              : c.mode == OdDb::kExtendArg ? OdDb::kExtendThis
                                                           : c.mode;
    ASSERT_EQ(c.b->intersectWith(c.a.get(), swapped, back), eOk) << c.what << " (swapped)";
    EXPECT_EQ(samePoints(pointsOf(back), c.expected, c.tol), "") << c.what << " (swapped)";
}

// Not zero, because even closed formulas round in their square roots and sines.
const double kExact = 1e-12;
const double kNumeric = 1e-9;
const OdDb::Intersect kBoth = OdDb::kOnBothOperands;
// By symmetry the ellipse and its quarter turn meet where x^2 = y^2. Putting that into x^2/100 +
// y^2/25 = 1 gives 5x^2/100 = 1, so x^2 = 20.
const double kRoot20 = std::sqrt(20.0);
// The line y = x meets the circle of radius 5 where 2x^2 = 25, so both coordinates are 5/sqrt(2),
// about 3.536.
const double kHalfRoot2 = 5.0 / std::sqrt(2.0);

OdDbEntityPtr C() { return circle(0, 0, 5); }
// The ratio scales the major axis vector, so a half axis of 10 with 0.5 gives a half minor axis of
// 5.
OdDbEntityPtr E() { return ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5); }
// Closed, so the side from (0,10) back to (0,0) is a fourth segment. Several rows expect points on
// it.
OdDbEntityPtr P() { return lwPolyline(shapeP(), true); }

}  // namespace

// Fixes what straight pieces report when they touch: segments sharing one end point give that
// point, while segments sharing a stretch give none, because no single point describes it.
// Parallel lines give none even when both are extended.
TEST(CurveIntersect, StraightPieces) {
    // The rows built on (0,0)-(4,4) and (0,10)-(4,6) lie on y = x and y = 10 - x, which cross at
    // (5,5). Both segments stop at x = 4, so extending one still leaves the other short, and only
    // kExtendBoth finds the point. A ray is bounded at its base point until it is extended, while
    // a construction line already runs both ways.
    const IntersectCase cases[] = {
        {"crossing segments", line(0, 0, 10, 10), line(0, 10, 10, 0), kBoth, {{5, 5, 0}}, kExact},
        {"parallel segments", line(0, 0, 10, 0), line(0, 1, 10, 1), OdDb::kExtendBoth, {}, kExact},
        {"segments overlapping on one line", line(0, 0, 10, 0), line(5, 0, 15, 0), kBoth, {}, kExact},
        {"segments meeting end to end on one line", line(0, 0, 10, 0), line(10, 0, 20, 0), kBoth, {{10, 0, 0}}, kExact},
        {"segment ending on another", line(0, 0, 5, 5), line(0, 10, 10, 0), kBoth, {{5, 5, 0}}, kExact},
        {"short of each other", line(0, 0, 4, 4), line(0, 10, 4, 6), kBoth, {}, kExact},
        {"this extended does not reach the other", line(0, 0, 4, 4), line(0, 10, 4, 6), OdDb::kExtendThis, {}, kExact},
        {"the other extended does not reach this", line(0, 0, 4, 4), line(0, 10, 4, 6), OdDb::kExtendArg, {}, kExact},
        {"both extended", line(0, 0, 4, 4), line(0, 10, 4, 6), OdDb::kExtendBoth, {{5, 5, 0}}, kExact},
        {"this extended reaches the other", line(0, 0, 4, 4), line(0, 10, 10, 0), OdDb::kExtendThis, {{5, 5, 0}}, kExact},
        {"skew in space", line3d({0, 0, 0}, {10, 0, 0}), line3d({5, -5, 1}, {5, 5, 1}), kBoth, {}, kExact},
        {"ray across a segment", ray(0, 0, 1, 0), line(5, -1, 5, 1), kBoth, {{5, 0, 0}}, kExact},
        {"ray pointing away", ray(0, 0, 1, 0), line(-5, -1, -5, 1), kBoth, {}, kExact},
        {"ray extended backwards", ray(0, 0, 1, 0), line(-5, -1, -5, 1), OdDb::kExtendThis, {{-5, 0, 0}}, kExact},
        {"construction line both ways", xline(0, 0, 1, 0), line(-5, -1, -5, 1), kBoth, {{-5, 0, 0}}, kExact},
        {"ray and construction line", ray(0, 0, 0, 1), xline(-3, 4, 1, 0), kBoth, {{0, 4, 0}}, kExact},
        {"ray on its construction line", ray(0, 0, 1, 0), xline(0, 0, 1, 0), kBoth, {}, kExact},
    };
    for (const auto& c : cases) check(c);
}

// Extending an arc means completing its circle, so an extended arc can gain points on the side it
// does not cover. Two arcs of one circle follow the rule for segments on one line: a shared end is
// a point, a shared stretch is not.
TEST(CurveIntersect, CirclesAndArcs) {
    // The secant y = 3 gives x = sqrt(25 - 9) = 4 on either side. For the circles x^2 + y^2 = 25
    // and (x-3)^2 + y^2 = 16, subtracting leaves 6x - 9 = 9, so x = 3 and y is 4 or -4. Touching
    // circles have centres 5 + 3 = 8 apart outside, or 5 - 3 = 2 apart inside. The arc from 300 to
    // 60 degrees covers the part of its circle with x of at least 5 cos 60 = 2.5, so x = 4 hits it
    // twice, x = 2.5 hits both ends and x = -4 misses.
    const IntersectCase cases[] = {
        {"secant", line(-10, 3, 10, 3), C(), kBoth, {{-4, 3, 0}, {4, 3, 0}}, kExact},
        {"tangent line", line(-10, 5, 10, 5), C(), kBoth, {{0, 5, 0}}, kExact},
        {"line passing by", line(-10, 6, 10, 6), C(), kBoth, {}, kExact},
        {"segment from the centre", line(0, 0, 10, 0), C(), kBoth, {{5, 0, 0}}, kExact},
        {"segment inside, extended", line(0, 0, 1, 0), C(), OdDb::kExtendThis, {{5, 0, 0}, {-5, 0, 0}}, kExact},
        {"circles crossing", C(), circle(3, 0, 4), kBoth, {{3, 4, 0}, {3, -4, 0}}, kExact},
        {"circles touching outside", C(), circle(8, 0, 3), kBoth, {{5, 0, 0}}, kExact},
        {"circles touching inside", C(), circle(2, 0, 3), kBoth, {{5, 0, 0}}, kExact},
        {"one circle twice", C(), circle(0, 0, 5), kBoth, {}, kExact},
        {"circles about one centre", C(), circle(0, 0, 3), kBoth, {}, kExact},
        {"construction line through the centre", xline(0, 0, 1, 1), C(), kBoth,
         {{kHalfRoot2, kHalfRoot2, 0}, {-kHalfRoot2, -kHalfRoot2, 0}}, kExact},
        // An arc from 300 to 60 degrees runs through angle 0.
        {"arc across its start angle, both points on it", line(4, -10, 4, 10), arc(0, 0, 5, 300, 60), kBoth,
         {{4, 3, 0}, {4, -3, 0}}, kExact},
        {"arc across its start angle, the far side missed", line(-4, -10, -4, 10), arc(0, 0, 5, 300, 60), kBoth, {},
         kExact},
        {"the far side with the arc extended", line(-4, -10, -4, 10), arc(0, 0, 5, 300, 60), OdDb::kExtendArg,
         {{-4, 3, 0}, {-4, -3, 0}}, kExact},
        {"arc across its start angle at angle 0", line(-10, 0, 10, 0), arc(0, 0, 5, 300, 60), kBoth, {{5, 0, 0}},
         kExact},
        {"arc met at both its ends", line(2.5, -10, 2.5, 10), arc(0, 0, 5, 300, 60), kBoth,
         {{2.5, 5 * std::sin(OdaPI / 3), 0}, {2.5, -5 * std::sin(OdaPI / 3), 0}}, 1e-9},
        {"arcs of one circle end to end", arc(0, 0, 5, 0, 90), arc(0, 0, 5, 90, 180), kBoth, {{0, 5, 0}}, 1e-9},
        {"arcs of one circle overlapping", arc(0, 0, 5, 0, 90), arc(0, 0, 5, 45, 135), kBoth, {}, kExact},
        {"arc and circle crossing", arc(0, 0, 5, 0, 180), circle(3, 0, 4), kBoth, {{3, 4, 0}}, kExact},
    };
    for (const auto& c : cases) check(c);
}

// Touching points count as intersections and appear once, although a numerical search sees two
// roots merge there. Curves that coincide along their whole length report nothing, like
// overlapping segments.
TEST(CurveIntersect, EllipsesAndSplines) {
    // At x = 6 the ellipse has y^2 = 25(1 - 0.36) = 16, so y is 4 or -4. The parabola reaches 3.2
    // where x(10-x) = 16, at x = 2 and x = 8. Against the circle of radius 5 about (5,0), y = (25
    // - (x-5)^2)/5 turns the circle's equation into y^2 = 5y, so y is 0 at the ends or 5 at the
    // top. The ellipse with ratio 1.0 is that same circle, so another pair of kinds must give the
    // same three points.
    const IntersectCase cases[] = {
        {"ellipse on its major axis", line(-20, 0, 20, 0), E(), kBoth, {{-10, 0, 0}, {10, 0, 0}}, kExact},
        {"ellipse and a vertical line", line(6, -10, 6, 10), E(), kBoth, {{6, 4, 0}, {6, -4, 0}}, 1e-12},
        {"ellipse and its tangent", line(-10, 5, 10, 5), E(), kBoth, {{0, 5, 0}}, 1e-12},
        {"quarter of the ellipse", line(6, -10, 6, 10), ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5, 0, OdaPI2), kBoth,
         {{6, 4, 0}}, 1e-12},
        // x^2/100 + y^2/25 = 1 and (x-6)^2 + y^2 = 16 meet where x = 6 (crossing)
        // and at x = 10, where both turn vertical (touching).
        {"ellipse and circle, crossing and touching", E(), circle(6, 0, 4), kBoth,
         {{6, 4, 0}, {6, -4, 0}, {10, 0, 0}}, kNumeric},
        {"ellipse and its inscribed circle", E(), C(), kBoth, {{0, 5, 0}, {0, -5, 0}}, kNumeric},
        {"ellipse and the same turned a quarter", E(), ellipse(0, 0, OdGeVector3d(0, 10, 0), 0.5), kBoth,
         {{kRoot20, kRoot20, 0}, {kRoot20, -kRoot20, 0}, {-kRoot20, kRoot20, 0}, {-kRoot20, -kRoot20, 0}},
         kNumeric},
        {"ellipse twice", E(), E(), kBoth, {}, kExact},
        // The parabola y = x(10-x)/5.
        {"parabola and a horizontal line", parabola(), line(-1, 3.2, 11, 3.2), kBoth, {{2, 3.2, 0}, {8, 3.2, 0}},
         kNumeric},
        {"parabola and its top tangent", parabola(), line(-1, 5, 11, 5), kBoth, {{5, 5, 0}}, kNumeric},
        {"parabola and its axis", parabola(), xline(5, 0, 0, 1), kBoth, {{5, 5, 0}}, kNumeric},
        {"parabola and a circle: ends and top", parabola(), circle(5, 0, 5), kBoth,
         {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}}, kNumeric},
        {"parabola and an ellipse", parabola(), ellipse(5, 0, OdGeVector3d(5, 0, 0), 1.0), kBoth,
         {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}}, kNumeric},
        {"parabola and itself", parabola(), parabola(), kBoth, {}, kExact},
        {"parabola missed", parabola(), line(-1, 6, 11, 6), kBoth, {}, kExact},
    };
    for (const auto& c : cases) check(c);
}

// A polyline is met through its segments, so a point at a shared vertex is found by both
// neighbours and has to be reported once. Extension applies to the outer ends of an open polyline,
// not to its inner segments.
TEST(CurveIntersect, Polylines) {
    // In the row extended at its ends, the last side x = 10 grows upwards and reaches y = 20 at
    // (10,20), while the first side stays on y = 0. In the row ending in an arc, bulge 1.0 from
    // (10,0) to (20,0) is the lower half circle about (15,0), which holds (15,-5); extension
    // completes the circle and adds (15,5). The line x = 15 also crosses y = 0 at (15,0), which is
    // not expected, since the straight first segment does not grow past its inner vertex. A
    // repeated vertex makes a segment without length, and it must not spoil its neighbours.
    const IntersectCase cases[] = {
        {"polyline: its arc and its top", P(), line(5, -10, 5, 20), kBoth, {{5, -5, 0}, {5, 10, 0}}, kExact},
        {"2D polyline: the same", polyline2d(shapeP(), true), line(5, -10, 5, 20), kBoth, {{5, -5, 0}, {5, 10, 0}},
         kExact},
        {"polyline: through two vertices, each once", P(), line(-5, 0, 15, 0), kBoth, {{0, 0, 0}, {10, 0, 0}}, 1e-9},
        {"polyline and a circle", P(), circle(10, 10, 2), kBoth, {{10, 8, 0}, {8, 10, 0}}, kExact},
        // (x-5)^2/100 + (y-10)^2/4 = 1 meets the sides x = 0 and x = 10 at y = 10 - sqrt(3).
        {"polyline and an ellipse", P(), ellipse(5, 10, OdGeVector3d(10, 0, 0), 0.2), kBoth,
         {{0, 10 - std::sqrt(3.0), 0}, {10, 10 - std::sqrt(3.0), 0}}, 1e-12},
        {"open polyline extended at its ends", lwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false),
         line(-5, 20, 15, 20), OdDb::kExtendThis, {{10, 20, 0}}, kExact},
        {"polyline ending in an arc, extended to its circle",
         lwPolyline({{0, 0, 0}, {10, 0, 1.0}, {20, 0, 0}}, false), line(15, -10, 15, 10), OdDb::kExtendThis,
         {{15, 5, 0}, {15, -5, 0}}, kExact},
        // The shared edge gives no point; its ends are met by the arc and the top.
        {"polyline and a 2D polyline sharing an edge",
         P(), polyline2d({{10, 0, 0}, {10, 10, 0}, {20, 10, 0}}, false), kBoth, {{10, 0, 0}, {10, 10, 0}}, 1e-9},
        {"3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, false), line(5, -5, 5, 5), kBoth,
         {{5, 0, 0}}, kExact},
        {"3D polyline climbing through a circle's plane", polyline3d({{3, 4, -5}, {3, 4, 5}}, false), C(), kBoth,
         {{3, 4, 0}}, kExact},
        // (5, 0) lies on the first segment and is a vertex too: one point.
        {"polyline touching itself", lwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 0, 0}, {0, 10, 0}}, false),
         line(5, -5, 5, 5), kBoth, {{5, 0, 0}}, kExact},
        {"polyline with a vertex twice", lwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false),
         line(0, 5, 20, 5), kBoth, {{10, 5, 0}}, kExact},
        // y = -2 - 0.16 (x-5)^2 against the half circle: (x-5)^2 = 10.9375, y = -3.75.
        {"spline across the polyline's arc", P(), spline({{0, -6, 0}, {5, -2, 0}, {10, -6, 0}}), kBoth,
         {{5 - std::sqrt(10.9375), -3.75, 0}, {5 + std::sqrt(10.9375), -3.75, 0}}, kNumeric},
    };
    for (const auto& c : cases) check(c);
}

// Covers the remaining pairs of kinds with shapes whose answers are known from the tables above,
// so a wrong result here points at the pairing rather than at the geometry.
TEST(CurveIntersect, EveryOtherPairOfKinds) {
    // Half the distance between the two crossings of the mirrored parabolas: x(10-x) = 12.5 is
    // (x-5)^2 = 12.5, and both curves are at y = 2.5 there.
    const double r125 = std::sqrt(12.5);
    // A lambda without captures converts to a plain function pointer, so these two are called in
    // the rows just like C, E and P.
    OdDbEntityPtr (*const upperArc)() = [] { return arc(0, 0, 5, 0, 180); };
    // The second segment rises from z = 0 to z = 5, so it is at z = 2.5 where y = 5. The ray from
    // (10,5,0) therefore starts below it and finds nothing, although the two would meet when seen
    // from above.
    OdDbEntityPtr (*const climbing)() = [] { return polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, false); };
    // The arc about (10,10) from 180 to 270 degrees starts at (8,10) on the top of P and ends at
    // (10,8) on its right side, so both expected points are ends of the arc and must count as on
    // it.
    const IntersectCase cases[] = {
        {"ray from a circle's centre", ray(0, 0, 1, 0), C(), kBoth, {{5, 0, 0}}, kExact},
        {"ray up through an arc", ray(0, 0, 0, 1), upperArc(), kBoth, {{0, 5, 0}}, kExact},
        {"ray from an ellipse's centre", ray(0, 0, 1, 0), E(), kBoth, {{10, 0, 0}}, kExact},
        {"ray up through the parabola", ray(5, -1, 0, 1), parabola(), kBoth, {{5, 5, 0}}, kNumeric},
        {"ray up through the polyline", ray(5, -10, 0, 1), P(), kBoth, {{5, -5, 0}, {5, 10, 0}}, kExact},
        {"ray along a 3D polyline's rise", ray(10, 5, 1, 0), climbing(), kBoth, {}, kExact},
        {"construction line through an arc", xline(0, 0, 0, 1), upperArc(), kBoth, {{0, 5, 0}}, kExact},
        {"construction line through an ellipse", xline(0, 0, 0, 1), E(), kBoth, {{0, 5, 0}, {0, -5, 0}}, kExact},
        {"construction line through a 2D polyline", xline(5, 0, 0, 1), polyline2d(shapeP(), true), kBoth,
         {{5, -5, 0}, {5, 10, 0}}, kExact},
        {"construction line through a 3D polyline", xline(5, 0, 0, 1), climbing(), kBoth, {{5, 0, 0}}, kExact},
        // The ellipse touches the circle of radius 5 at the ends of its minor axis.
        {"arc touching an ellipse", upperArc(), E(), kBoth, {{0, 5, 0}}, kNumeric},
        {"arc through the parabola's ends and top", arc(5, 0, 5, 0, 180), parabola(), kBoth,
         {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}}, kNumeric},
        {"arc ending on two sides of the polyline", arc(10, 10, 2, 180, 270), P(), kBoth, {{8, 10, 0}, {10, 8, 0}},
         kExact},
        {"arc and a 2D polyline", arc(10, 10, 2, 180, 270), polyline2d(shapeP(), true), kBoth,
         {{8, 10, 0}, {10, 8, 0}}, kExact},
        {"ellipse and a 2D polyline", polyline2d(shapeP(), true), ellipse(5, 10, OdGeVector3d(10, 0, 0), 0.2), kBoth,
         {{0, 10 - std::sqrt(3.0), 0}, {10, 10 - std::sqrt(3.0), 0}}, 1e-12},
        {"ellipse along a 3D polyline", polyline3d({{-20, 0, 0}, {20, 0, 0}}, false), E(), kBoth,
         {{-10, 0, 0}, {10, 0, 0}}, kExact},
        // y = x(10-x)/5 and y = 5 - x(10-x)/5 meet where x(10-x) = 12.5.
        {"two splines crossing", parabola(), spline({{0, 5, 0}, {5, 0, 0}, {10, 5, 0}}), kBoth,
         {{5 - r125, 2.5, 0}, {5 + r125, 2.5, 0}}, kNumeric},
        {"spline and a 2D polyline", parabola(), polyline2d({{-1, 3.2, 0}, {11, 3.2, 0}}, false), kBoth,
         {{2, 3.2, 0}, {8, 3.2, 0}}, kNumeric},
        {"spline and a 3D polyline", parabola(), polyline3d({{5, -1, 0}, {5, 10, 0}}, false), kBoth, {{5, 5, 0}},
         kNumeric},
        {"2D and 3D polylines", polyline2d(shapeP(), true), polyline3d({{5, -10, 0}, {5, 20, 0}}, false), kBoth,
         {{5, -5, 0}, {5, 10, 0}}, kExact},
        {"two 3D polylines", polyline3d({{0, 0, 0}, {10, 10, 0}}, false), polyline3d({{0, 10, 0}, {10, 0, 0}}, false),
         kBoth, {{5, 5, 0}}, kExact},
        {"two lightweight polylines", P(), lwPolyline({{-5, 5, 0}, {15, 5, 0}}, false), kBoth, {{0, 5, 0}, {10, 5, 0}},
         kExact},
    };
    for (const auto& c : cases) check(c);
}

// With y = -(25 - (x-5)^2)/5 the half circle's equation becomes y^2 = -5y, so y is 0 or -5 and
// there are no other meetings. The two ends fall on vertices of P, where the arc joins a straight
// side, and must still come out once each.
TEST(CurveIntersect, SplineMeetsPolylineArc) {
    // The parabola mirrored and lowered: y = -x(10-x)/5 meets the half
    // circle (x-5)^2 + y^2 = 25 where y = -5 at x = 5 (touching: both
    // turn horizontal there) and at the ends (0,0) and (10,0).
    OdGePoint3dArray pts;
    // The spline is a temporary whose pointer lives until the whole expression has been evaluated,
    // so get() stays valid for the length of the call.
    ASSERT_EQ(P()->intersectWith(spline({{0, 0, 0}, {5, -5, 0}, {10, 0, 0}}).get(), kBoth, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{0, 0, 0}, {10, 0, 0}, {5, -5, 0}}, kNumeric), "");
}

// These calls do not go through check, because swapping the operands changes the answer: the
// crossing is sought in the projection, but the point returned lies on the object the call is made
// on.
TEST(CurveIntersect, ProjectionPlaneGivesPointsOnThis) {
    OdGePlane xy;
    // Skew lines: their projections on the XY plane cross.
    OdDbEntityPtr low = line3d({0, 0, 0}, {10, 0, 0}), high = line3d({5, -5, 1}, {5, 5, 1});
    OdGePoint3dArray pts;
    // Without the plane this pair has no intersection, since the lines pass one unit apart in z.
    // Seen along z they cross at (5,0), and the point is given at the height of low, z = 0.
    ASSERT_EQ(low->intersectWith(high.get(), kBoth, xy, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{5, 0, 0}}, kExact), "");
    // Emptied before each call, so that the comparison sees the points of that call alone.
    pts.clear();
    // The same crossing asked of high comes back at its own height, z = 1.
    ASSERT_EQ(high->intersectWith(low.get(), kBoth, xy, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{5, 0, 1}}, kExact), "");
    // A circle standing in the YZ plane is seen edge on: the line y = 3
    // above it meets it at both its points with y = 3.
    OdDbEntityPtr standing(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, 5));
    pts.clear();
    // The circle satisfies y^2 + z^2 = 25 with x = 0, so y = 3 gives z = 4 and z = -4. One
    // crossing in the projection thus stands for two points on the circle, and both are expected.
    // The line's own height of 7 plays no part.
    ASSERT_EQ(standing->intersectWith(line3d({-10, 3, 7}, {10, 3, 7}).get(), kBoth, xy, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{0, 3, 4}, {0, 3, -4}}, kNumeric), "");
    // A line along the projection's direction is a point there.
    pts.clear();
    // The whole line projects to (5,0), which is on the circle, so any of its points would fit.
    // The expected answer is its start point, at z = -3.
    ASSERT_EQ(line3d({5, 0, -3}, {5, 0, 3})->intersectWith(C().get(), kBoth, xy, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{5, 0, -3}}, kExact), "");
}

// A reference is intersected through the entities of its definition after its own position and
// scale are applied. The definition also holds a text, which adds no point to the expected result.
TEST(CurveIntersect, BlockReferenceMeetsThroughItsPieces) {
    OdDbDatabasePtr db = oddbtest::newDatabase();
    OdDbBlockTablePtr bt = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr def = OdDbBlockTableRecord::createObject();
    def->setName(OdString(L"灯具"));
    // The record joins the table before it is filled, and the id returned here is what ties the
    // reference to it further down.
    OdDbObjectId defId = bt->add(def);
    def->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1));
    def->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, -1, 0), OdGePoint3d(0, 1, 0)));
    OdDbTextPtr label = OdDbText::createObject();
    label->setTextString(OdString(L"灯"));
    def->appendOdDbEntity(label);
    // The record and then its table are let go before the reference is set up, so these pointers
    // no longer hold the definition open for writing while it is used.
    def.release();
    bt.release();
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(defId);
    ref->setPosition(OdGePoint3d(10, 0, 0));
    // Position and scale together take a definition point x to 10 + 2x. The circle of radius 1
    // becomes one of radius 2 about (10,0), met at x = 8 and x = 12, and the upright line moves to
    // x = 10.
    ref->setScaleFactors(OdGeScale3d(2.0));
    oddbtest::addToModelSpace(db, ref);
    OdDbEntityPtr across = line(0, 0, 20, 0);
    OdGePoint3dArray pts;
    ASSERT_EQ(ref->intersectWith(across.get(), kBoth, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{8, 0, 0}, {12, 0, 0}, {10, 0, 0}}, kExact), "");
    pts.clear();
    // The reference must be taken apart just the same when it is the argument, giving the same
    // three points.
    ASSERT_EQ(across->intersectWith(ref.get(), kBoth, pts), eOk);
    EXPECT_EQ(samePoints(pointsOf(pts), {{8, 0, 0}, {12, 0, 0}, {10, 0, 0}}, kExact), "");
}

// An operand with no extent or no data is an error, not a case of zero intersections, so callers
// can tell a miss from a curve that could not be used.
TEST(CurveIntersect, DegenerateOperandsFail) {
    // Two vertices in one place: the polyline is not empty, but its only segment has no length.
    OdDbPolylinePtr onePlace = OdDbPolyline::createObject();
    onePlace->addVertexAt(0, OdGePoint2d(3, 3));
    onePlace->addVertexAt(1, OdGePoint2d(3, 3));
    OdDbEllipsePtr flat = OdDbEllipse::createObject();
    const struct {
        const char* what;
        OdDbEntityPtr e;
    } cases[] = {
        {"line of zero length", line(3, 3, 3, 3)},
        {"circle of radius zero", OdDbEntityPtr(new OdDbCircle(OdGePoint3d(3, 3, 0), OdGeVector3d::kZAxis, 0.0))},
        {"arc of radius zero", arc(3, 3, 0.0, 0, 90)},
        {"polyline whose vertices coincide", OdDbEntityPtr(onePlace.get())},
        {"empty 2D polyline", OdDbEntityPtr(OdDb2dPolyline::createObject().get())},
        {"spline never given points", OdDbEntityPtr(OdDbSpline::createObject().get())},
    };
    // The circle C is sound, so the error must come from the row's curve, whichever side of the
    // call it is on. The array is checked after both calls, since a failed call must leave no
    // points behind.
    for (const auto& c : cases) {
        OdGePoint3dArray pts;
        EXPECT_EQ(c.e->intersectWith(C().get(), kBoth, pts), eDegenerateGeometry) << c.what;
        EXPECT_EQ(C()->intersectWith(c.e.get(), kBoth, pts), eDegenerateGeometry) << c.what;
        EXPECT_TRUE(pts.isEmpty()) << c.what;
    }
    OdGePoint3dArray pts;
    // A missing argument has its own code, distinct from the one for a curve that exists but is
    // degenerate.
    EXPECT_EQ(C()->intersectWith(nullptr, kBoth, pts), eInvalidInput);
}

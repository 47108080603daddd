// The curve queries of every curve kind: closest points (extended or not),
// parameters, points and distances along the curve, derivatives, areas,
// and what degenerate curves answer.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveFixtures.h"

using namespace curvetest;

namespace {

// Gives access to the curve queries on what the fixtures return as plain entities. The tests use
// the result without checking it, so a row must hold a kind derived from OdDbCurve.
OdDbCurvePtr curve(const OdDbEntityPtr& e) { return OdDbCurve::cast(e.get()); }

// An absolute tolerance, used alike for coordinates, parameters and lengths.
const double kTol = 1e-9;

}  // namespace

// Without extension the answer is held to the curve's own range, so a point past an end gives that
// end. With it, a line or ray runs on, an arc becomes its circle and an open polyline's end
// segments grow.
TEST(CurveQuery, ClosestPoints) {
    // The end of the arc at 60 degrees. The point (-10,1) lies slightly above the x axis, which
    // makes this end nearer than the one at 300 degrees, (2.5, -4.33).
    const OdGePoint3d sin60(2.5, 5 * std::sin(OdaPI / 3), 0);
    // A point 2 outside the ellipse E along its normal at parameter 1.
    const OdGePoint3d onE(10 * std::cos(1.0), 5 * std::sin(1.0), 0);
    // The gradient of x^2/100 + y^2/25 at (10 cos t, 5 sin t) points along (cos t/10, sin t/5).
    // Moving outwards along it from a convex curve keeps the starting point as the closest one, so
    // onE is the known answer.
    const OdGeVector3d normalE = OdGeVector3d(std::cos(1.0) / 10, std::sin(1.0) / 5, 0).normal();
    // The arc row looks from (10, 0.001), at an angle of atan(0.0001). Writing 1e-4 for that angle
    // is off by about 3e-13, far below the tolerance. The half ellipse covers only y of at least
    // 0, so from (3,-8) the nearest place is its end (10,0), 10.6 away, against 15.3 for the other
    // end.
    const struct {
        const char* what;
        OdDbEntityPtr e;
        OdGePoint3d given;
        bool extend;
        OdGePoint3d expected;
    } cases[] = {
        {"line, inside", line(0, 0, 10, 0), {5, 5, 0}, false, {5, 0, 0}},
        {"line, beyond its start", line(0, 0, 10, 0), {-3, 4, 0}, false, {0, 0, 0}},
        {"line extended", line(0, 0, 10, 0), {-3, 4, 0}, true, {-3, 0, 0}},
        {"circle", circle(0, 0, 5), {10, 0, 0}, false, {5, 0, 0}},
        {"arc across its start angle", arc(0, 0, 5, 300, 60), {10, 1e-3, 0}, false, {5 * std::cos(1e-4), 5 * std::sin(1e-4), 0}},
        {"arc, off its ends: the nearer end", arc(0, 0, 5, 300, 60), {-10, 1, 0}, false, sin60},
        {"arc extended to its circle", arc(0, 0, 5, 300, 60), {-10, 0, 0}, true, {-5, 0, 0}},
        {"ellipse, along its normal", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5), onE + normalE * 2.0, false, onE},
        {"ellipse, on its minor axis", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5), {0, 8, 0}, false, {0, 5, 0}},
        {"half ellipse, off its ends", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5, 0, OdaPI), {3, -8, 0}, false,
         {10, 0, 0}},
        {"parabola, above its top", parabola(), {5, 8, 0}, false, {5, 5, 0}},
        {"parabola, past its end", parabola(), {12, -3, 0}, false, {10, 0, 0}},
        {"polyline, below its arc", lwPolyline(shapeP(), true), {5, -8, 0}, false, {5, -5, 0}},
        {"polyline, right of its side", lwPolyline(shapeP(), true), {14, 6, 0}, false, {10, 6, 0}},
        {"2D polyline", polyline2d(shapeP(), true), {5, -8, 0}, false, {5, -5, 0}},
        {"open polyline extended", lwPolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false), {10, 15, 0}, true,
         {10, 15, 0}},
        {"3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, false), {10, 5, 5}, false, {10, 5, 5}},
        {"ray, behind it", ray(0, 0, 1, 0), {-3, 4, 0}, false, {0, 0, 0}},
        {"ray extended", ray(0, 0, 1, 0), {-3, 4, 0}, true, {-3, 0, 0}},
        {"construction line", xline(0, 0, 1, 1), {0, 10, 0}, false, {5, 5, 0}},
    };
    for (const auto& c : cases) {
        OdGePoint3d p;
        // Here ASSERT stands in the test body itself, so a failed call ends the whole test and the
        // later rows do not run.
        ASSERT_EQ(curve(c.e)->getClosestPointTo(c.given, p, c.extend), eOk) << c.what;
        EXPECT_LE(p.distanceTo(c.expected), kTol) << c.what << ": " << p.x << ", " << p.y << ", " << p.z;
    }
}

// Each row states one place on a curve three ways, as parameter, point and distance from the
// start, and the loop converts between them in every direction. A mistake in one conversion shows
// up as a disagreement with the other two.
TEST(CurveQuery, ParametersPointsAndDistances) {
    // The arc ends at 60 degrees, but its parameters must increase from start to end, so the end
    // counts as 60 + 360 = 420.
    const double rad300 = OdaToRadian(300), rad420 = OdaToRadian(420);
    // The parabola's length: 2.5 * integral of sqrt(1 + s^2) for s in -2..2.
    const double parabolaLength = 5.0 * (std::sqrt(5.0) + std::asinh(2.0) / 2.0);
    // An ellipse's circumference has no elementary formula, hence the literal. Symmetry makes a
    // quarter turn from one axis to the next exactly a quarter of it, which the elliptical arc row
    // relies on.
    const double ellipseLength = 48.44224110273838;  // half axes 10 and 5
    // A line's parameter is its length, and a circle's or an arc's is its angle in radians. A
    // polyline's is the vertex index plus the fraction of the segment: 2.5 on P is the middle of
    // the third segment, at 5 pi for the half circle, 10 for the side and 5 along the top. The
    // arc's point (4,3) is at 2 pi + 0.6435, which is 1.6907 past the start, so its distance is 5
    // * 1.6907 = 8.45.
    const struct {
        const char* what;
        OdDbEntityPtr e;
        double start, end;
        double param;        // a parameter along it ...
        OdGePoint3d point;   // ... its point ...
        double dist;         // ... and the distance to it from the start
    } cases[] = {
        {"line", line(0, 0, 10, 0), 0, 10, 4, {4, 0, 0}, 4},
        {"circle", circle(0, 0, 5), 0, Oda2PI, OdaPI2, {0, 5, 0}, 5 * OdaPI2},
        // The arc's parameter runs past 2pi where it crosses angle 0.
        {"arc across its start angle", arc(0, 0, 5, 300, 60), rad300, rad420, Oda2PI + std::atan2(3.0, 4.0),
         {4, 3, 0}, 5 * (Oda2PI + std::atan2(3.0, 4.0) - rad300)},
        {"ellipse", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5), 0, Oda2PI, OdaPI, {-10, 0, 0}, ellipseLength / 2},
        {"elliptical arc", ellipse(0, 0, OdGeVector3d(0, 10, 0), 0.5, OdaPI2, OdaPI), OdaPI2, OdaPI, OdaPI,
         {0, -10, 0}, ellipseLength / 4},
        {"parabola", parabola(), 0, 1, 0.5, {5, 5, 0}, parabolaLength / 2},
        {"polyline, along its arc", lwPolyline(shapeP(), true), 0, 4, 0.5, {5, -5, 0}, 2.5 * OdaPI},
        {"polyline, along its top", lwPolyline(shapeP(), true), 0, 4, 2.5, {5, 10, 0}, 5 * OdaPI + 15},
        {"2D polyline", polyline2d(shapeP(), true), 0, 4, 3.5, {0, 5, 0}, 5 * OdaPI + 25},
        {"3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, false), 0, 2, 1.5, {10, 5, 5},
         10 + std::sqrt(50.0)},
    };
    for (const auto& c : cases) {
        OdDbCurvePtr k = curve(c.e);
        double s, e, p, d;
        OdGePoint3d q;
        ASSERT_EQ(k->getStartParam(s), eOk) << c.what;
        ASSERT_EQ(k->getEndParam(e), eOk) << c.what;
        EXPECT_NEAR(s, c.start, kTol) << c.what;
        EXPECT_NEAR(e, c.end, kTol) << c.what;
        ASSERT_EQ(k->getPointAtParam(c.param, q), eOk) << c.what;
        EXPECT_LE(q.distanceTo(c.point), kTol) << c.what;
        ASSERT_EQ(k->getParamAtPoint(c.point, p), eOk) << c.what;
        EXPECT_NEAR(p, c.param, kTol) << c.what;
        ASSERT_EQ(k->getDistAtParam(c.param, d), eOk) << c.what;
        EXPECT_NEAR(d, c.dist, kTol) << c.what;
        ASSERT_EQ(k->getParamAtDist(c.dist, p), eOk) << c.what;
        // Ten times looser than the other checks, because going from length back to parameter has
        // no elementary formula on an ellipse or a spline. The point found from a distance below
        // gets the same allowance.
        EXPECT_NEAR(p, c.param, 1e-8) << c.what;
        ASSERT_EQ(k->getDistAtPoint(c.point, d), eOk) << c.what;
        EXPECT_NEAR(d, c.dist, kTol) << c.what;
        ASSERT_EQ(k->getPointAtDist(c.dist, q), eOk) << c.what;
        EXPECT_LE(q.distanceTo(c.point), 1e-8) << c.what;
        // Off the curve, outside its parameters, beyond its length: refused.
        EXPECT_EQ(k->getParamAtPoint(c.point + OdGeVector3d(0.01, 0.02, 0.03), p), eInvalidInput) << c.what;
        // A periodic curve is left out, since a parameter beyond one turn can still name a point
        // on it.
        if (!k->isPeriodic()) {
            EXPECT_EQ(k->getPointAtParam(c.end + 1.0, q), eInvalidInput) << c.what;
        }
        // The length is taken from the curve itself, as the rows hold only the distance to one
        // place on it. Distances one unit past either end are refused for periodic curves too.
        double whole;
        ASSERT_EQ(k->getDistAtParam(c.end, whole), eOk) << c.what;
        EXPECT_EQ(k->getParamAtDist(whole + 1.0, p), eInvalidInput) << c.what;
        EXPECT_EQ(k->getParamAtDist(-1.0, p), eInvalidInput) << c.what;
    }
}

// Two kinds of refusal are kept apart: eNotApplicable when the curve has no such thing at all,
// like the end of a ray, and eInvalidInput when the value given lies outside the curve's range.
TEST(CurveQuery, UnboundedCurvesHaveNoEnd) {
    // Both have a direction of length one, so on them a parameter step equals a distance.
    OdDbCurvePtr r = curve(ray(1, 2, 0, 1)), x = curve(xline(1, 2, 0, 1));
    double p;
    OdGePoint3d q;
    EXPECT_EQ(r->getStartParam(p), eOk);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(r->getEndParam(p), eNotApplicable);
    EXPECT_EQ(r->getEndPoint(q), eNotApplicable);
    // Three units up from the base point (1,2) is (1,5).
    ASSERT_EQ(r->getPointAtDist(3.0, q), eOk);
    EXPECT_EQ(q, OdGePoint3d(1, 5, 0));
    EXPECT_EQ(r->getPointAtParam(-1.0, q), eInvalidInput);
    // A construction line accepts negative parameters, which a ray refuses: one step back from
    // (1,2) is (1,1).
    ASSERT_EQ(x->getPointAtParam(-1.0, q), eOk);
    EXPECT_EQ(q, OdGePoint3d(1, 1, 0));
    EXPECT_EQ(x->getStartParam(p), eNotApplicable);
    // Distances count from the start of a curve, and a construction line has none.
    EXPECT_EQ(x->getDistAtParam(1.0, p), eNotApplicable);
    double area;
    EXPECT_EQ(r->getArea(area), eNotApplicable);
}

// The derivative is compared with its length, not just its direction, so it pins down how fast
// each kind runs through its parameter.
TEST(CurveQuery, DerivativesFollowTheParameter) {
    // The parabola is x = 10t, y = 20t(1-t), so its derivative is (10, 20 - 40t): (10,20) at the
    // start and (10,0) at the top. One unit of a polyline's parameter covers a whole segment,
    // which gives the half circle a speed equal to its length, 5 pi, and the side a speed of 10.
    // The arc is asked at 2 pi, inside its range of 300 to 420 degrees.
    const struct {
        const char* what;
        OdDbEntityPtr e;
        double param;
        OdGeVector3d expected;
    } cases[] = {
        {"ellipse at its start", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5), 0.0, {0, 5, 0}},
        {"parabola at its start", parabola(), 0.0, {10, 20, 0}},
        {"parabola at its top", parabola(), 0.5, {10, 0, 0}},
        {"polyline along its arc", lwPolyline(shapeP(), true), 0.5, {5 * OdaPI, 0, 0}},
        {"polyline up its side", lwPolyline(shapeP(), true), 1.5, {0, 10, 0}},
        {"arc", arc(0, 0, 5, 300, 60), Oda2PI, {0, 5, 0}},
    };
    for (const auto& c : cases) {
        OdGeVector3d d;
        ASSERT_EQ(curve(c.e)->getFirstDeriv(c.param, d), eOk) << c.what;
        EXPECT_LE((d - c.expected).length(), 1e-9) << c.what << ": " << d.x << ", " << d.y;
    }
}

// An open curve is measured as if a straight chord closed it, and a curve in space must be flat to
// have an area at all.
TEST(CurveQuery, Areas) {
    OdDbSplinePtr square = OdDbSpline::createObject();
    // P is a square of 100 plus half a disc of radius 5, 12.5 pi. The parabola fills two thirds of
    // its 10 by 5 box, 100/3. The tilted triangle has edge vectors (10,0,0) and (10,10,10), whose
    // cross product (0,-100,100) has half length 50 sqrt(2).
    const struct {
        const char* what;
        OdDbEntityPtr e;
        double expected;
    } cases[] = {
        {"polyline with a half circle", lwPolyline(shapeP(), true), 100 + 12.5 * OdaPI},
        {"2D polyline with a half circle", polyline2d(shapeP(), true), 100 + 12.5 * OdaPI},
        {"ellipse", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5), 50 * OdaPI},
        {"half ellipse closed by its chord", ellipse(0, 0, OdGeVector3d(10, 0, 0), 0.5, 0, OdaPI), 25 * OdaPI},
        {"arc closed by its chord", arc(0, 0, 5, 0, 180), 12.5 * OdaPI},
        {"parabola closed by its chord", parabola(), 100.0 / 3.0},
        {"flat 3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true), 50},
        {"tilted 3D polyline", polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}}, true), 50 * std::sqrt(2.0)},
        {"line", line(0, 0, 10, 10), 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no area can have, so a call that reports success without writing a
        // result fails, even for the line, whose area is 0.
        double a = -1;
        ASSERT_EQ(curve(c.e)->getArea(a), eOk) << c.what;
        EXPECT_NEAR(a, c.expected, 1e-9) << c.what;
    }
    double a;
    // The first three points lie in the plane z = y, but (0,10,-5) does not, so the outline
    // encloses no flat area.
    EXPECT_EQ(curve(polyline3d({{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, -5}}, true))->getArea(a), eNotApplicable);
}

// Separates degenerate curves that still have a place from those with no data. The first kind can
// answer where it is, while both must refuse whatever needs a length or a direction.
TEST(CurveQuery, DegenerateCurvesRefuseWhatNeedsADirection) {
    OdDbPolylinePtr onePlace = OdDbPolyline::createObject();
    onePlace->addVertexAt(0, OdGePoint2d(3, 3));
    onePlace->addVertexAt(1, OdGePoint2d(3, 3));
    const struct {
        const char* what;
        OdDbEntityPtr e;
        bool isAPoint;  // it has a place: its closest point and its ends are there
    } cases[] = {
        {"line of zero length", line(3, 3, 3, 3), true},
        {"circle of radius zero", OdDbEntityPtr(new OdDbCircle(OdGePoint3d(3, 3, 0), OdGeVector3d::kZAxis, 0.0)), true},
        {"polyline whose vertices coincide", OdDbEntityPtr(onePlace.get()), true},
        {"3D polyline whose vertices coincide", polyline3d({{3, 3, 0}, {3, 3, 0}}, false), true},
        {"empty 2D polyline", OdDbEntityPtr(OdDb2dPolyline::createObject().get()), false},
        {"spline never given points", OdDbEntityPtr(OdDbSpline::createObject().get()), false},
    };
    for (const auto& c : cases) {
        OdDbCurvePtr k = curve(c.e);
        double p;
        OdGePoint3d q;
        OdGeVector3d d;
        double area;
        // The point asked about is the very place where the collapsed curves lie, and it is
        // refused even so, because no single parameter belongs to it.
        EXPECT_EQ(k->getParamAtPoint(OdGePoint3d(3, 3, 0), p), eDegenerateGeometry) << c.what;
        EXPECT_EQ(k->getParamAtDist(0.0, p), eDegenerateGeometry) << c.what;
        EXPECT_EQ(k->getFirstDeriv(0.0, d), eDegenerateGeometry) << c.what;
        // The area of a point, where a kind gives one, is none.
        if (k->getArea(area) == eOk) {
            // The result is read only after eOk, since area has no value of its own before the
            // call.
            EXPECT_EQ(area, 0.0) << c.what;
        }
        // From (10,10) a collapsed curve has just one candidate, (3,3), so the call can succeed
        // without any direction to work with.
        OdResult r = k->getClosestPointTo(OdGePoint3d(10, 10, 0), q);
        if (c.isAPoint) {
            EXPECT_EQ(r, eOk) << c.what;
            EXPECT_LE(q.distanceTo(OdGePoint3d(3, 3, 0)), 1e-9) << c.what;
            ASSERT_EQ(k->getEndPoint(q), eOk) << c.what;
            EXPECT_LE(q.distanceTo(OdGePoint3d(3, 3, 0)), 1e-9) << c.what;
        } else {
            // Without points or vertices there is no place to return, so even the closest point
            // and the start are errors.
            EXPECT_EQ(r, eDegenerateGeometry) << c.what;
            EXPECT_EQ(k->getStartPoint(q), eDegenerateGeometry) << c.what;
        }
    }
}

// Reads single segments of an open polyline with four vertices: two arcs of opposite turn, with a
// straight side between them.
TEST(CurveQuery, PolylineSegments) {
    // The sign of the bulge gives the turn. 1.0 runs counter-clockwise from (0,0) to (10,0), below
    // the chord through (5,-5), and -1.0 runs clockwise from (10,10) to (0,10) about (5,10),
    // through (5,5).
    OdDbPolylinePtr p = OdDbPolyline::cast(lwPolyline({{0, 0, 1.0}, {10, 0, 0}, {10, 10, -1.0}, {0, 10, 0}}, false).get());
    OdGeCircArc2d arc2;
    ASSERT_EQ(p->getArcSegAt(0, arc2), eOk);
    EXPECT_EQ(arc2.center(), OdGePoint2d(5, 0));
    EXPECT_DOUBLE_EQ(arc2.radius(), 5.0);
    EXPECT_FALSE(arc2.isClockWise());
    EXPECT_TRUE(arc2.isOn(OdGePoint2d(5, -5)));
    EXPECT_FALSE(arc2.isOn(OdGePoint2d(5, 5)));
    ASSERT_EQ(p->getArcSegAt(2, arc2), eOk);
    EXPECT_TRUE(arc2.isClockWise());
    EXPECT_TRUE(arc2.isOn(OdGePoint2d(5, 10 - 5)));  // clockwise from (10,10) to (0,10): below the chord
    OdGeCircArc3d arc3;
    ASSERT_EQ(p->getArcSegAt(2, arc3), eOk);
    // The 3D arc must keep the polyline's direction although the segment turns clockwise, so its
    // start is the vertex with index 2.
    EXPECT_LE(arc3.startPoint().distanceTo(OdGePoint3d(10, 10, 0)), 1e-12);
    EXPECT_LE(arc3.endPoint().distanceTo(OdGePoint3d(0, 10, 0)), 1e-12);
    OdGeLineSeg3d line3;
    ASSERT_EQ(p->getLineSegAt(1, line3), eOk);
    EXPECT_EQ(line3.endPoint(), OdGePoint3d(10, 10, 0));
    OdGeLineSeg2d line2;
    // Asking for the wrong kind of segment gives eNotApplicable, while an index past the last
    // vertex gives eInvalidIndex.
    EXPECT_EQ(p->getLineSegAt(0, line2), eNotApplicable);
    EXPECT_EQ(p->getArcSegAt(1, arc2), eNotApplicable);
    EXPECT_EQ(p->getLineSegAt(3, line2), eNotApplicable);  // the last vertex of an open polyline starts none
    EXPECT_EQ(p->getLineSegAt(4, line2), eInvalidIndex);
    double param;
    // The parameter that comes back belongs to the whole polyline, not to the segment: (10,2.5) is
    // a quarter of the way up the segment with index 1, so it is 1.25.
    ASSERT_TRUE(p->onSegAt(0, OdGePoint2d(5, -5), param));
    EXPECT_NEAR(param, 0.5, 1e-12);
    ASSERT_TRUE(p->onSegAt(1, OdGePoint2d(10, 2.5), param));
    EXPECT_NEAR(param, 1.25, 1e-12);
    ASSERT_TRUE(p->onSegAt(2, OdGePoint2d(5, 5), param));
    EXPECT_NEAR(param, 2.5, 1e-12);
    // The point is on the polyline, but on the segment with index 0, so the test for index 1 must
    // refuse it.
    EXPECT_FALSE(p->onSegAt(1, OdGePoint2d(5, -5), param));
}

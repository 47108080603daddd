// The curve geometry classes on their own: interpolation through fit
// points, rational splines, elliptical arcs under affine maps, chains
// under one parameter, and curve-curve intersections with parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "OdDbAll.h"

TEST(GeCurve, InterpolationPassesThroughTheFitPointsWithTheTangentsAsked) {
    OdGePoint3dArray fit;
    for (int i = 0; i < 8; ++i) fit.append(OdGePoint3d(i * 3.0, (i % 2) ? 2.0 : -1.0, i * 0.5));
    const struct {
        int degree;
        OdGeVector3d start, end;
    } cases[] = {{3, {}, {}}, {3, {1, 0, 0}, {0, 1, 0}}, {2, {0, 1, 0}, {}}, {5, {}, {1, 1, 0}}, {1, {}, {}}};
    for (const auto& c : cases) {
        OdGeNurbCurve3d n;
        ASSERT_EQ(n.setFitData(fit, c.degree, c.start, c.end), OdGe::kOk) << c.degree;
        EXPECT_EQ(n.degree(), c.degree);
        for (const OdGePoint3d& p : fit) EXPECT_LE(n.distanceTo(p), 1e-9) << c.degree;
        OdGeInterval i = n.interval();
        OdGeVector3dArray d;
        n.evalPoint(i.lowerBound(), 1, d);
        if (!c.start.isZeroLength()) {
            EXPECT_TRUE(d[0].isCodirectionalTo(c.start, OdGeTol(1e-9, 1e-9)));
        }
        n.evalPoint(i.upperBound(), 1, d);
        if (!c.end.isZeroLength()) {
            EXPECT_TRUE(d[0].isCodirectionalTo(c.end, OdGeTol(1e-9, 1e-9)));
        }
    }
    // Too few points for the degree: it is lowered.
    OdGePoint3dArray three;
    for (int i = 0; i < 3; ++i) three.append(fit[(unsigned)i]);
    OdGeNurbCurve3d n;
    ASSERT_EQ(n.setFitData(three, 4, OdGeVector3d(), OdGeVector3d()), OdGe::kOk);
    EXPECT_EQ(n.degree(), 2);
    ASSERT_EQ(n.setFitData(three, 4, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0)), OdGe::kOk);
    EXPECT_EQ(n.degree(), 4);
    EXPECT_EQ(n.numControlPoints(), 5);
    // Coincident neighbours cannot be interpolated.
    three[1] = three[0];
    EXPECT_EQ(n.setFitData(three, 3, OdGeVector3d(), OdGeVector3d()), OdGe::kEqualArg1Arg2);
    EXPECT_EQ(n.degree(), 4);  // as it was
}

TEST(GeCurve, RationalQuadraticIsACircle) {
    // The quarter circle of radius 5 as a rational quadratic: the middle
    // weight is cos 45 degrees.
    OdGePoint3dArray pts;
    pts.append(OdGePoint3d(5, 0, 0));
    pts.append(OdGePoint3d(5, 5, 0));
    pts.append(OdGePoint3d(0, 5, 0));
    OdGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
    for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
    OdGeNurbCurve3d q(2, knots, pts, weights);
    ASSERT_TRUE(q.isRational());
    for (int i = 0; i <= 10; ++i) EXPECT_NEAR(q.evalPoint(i / 10.0).distanceTo(OdGePoint3d::kOrigin), 5.0, 1e-12);
    EXPECT_NEAR(q.length(0.0, 1.0), 2.5 * OdaPI, 1e-10);
    OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0);
    OdGeCurveCurveInt3d touch(q, circle);
    EXPECT_GT(touch.overlapCount(), 0);
    EXPECT_EQ(touch.numIntPoints(), 0);
}

TEST(GeCurve, EllipticalArcUnderAnAffineMapKeepsItsPoints) {
    OdGeEllipArc3d e(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10, 4, 0.5, 3.0);
    OdGeMatrix3d m;
    m.entry[0][1] = 0.8;  // a shear
    m.entry[1][1] = 0.5;
    OdGeEllipArc3d t = e;
    t.transformBy(m);
    EXPECT_TRUE(t.majorAxis().isPerpendicularTo(t.minorAxis()));
    EXPECT_GE(t.majorRadius(), t.minorRadius());
    for (int i = 0; i <= 8; ++i) {
        double p = 0.5 + 2.5 * i / 8;
        EXPECT_LE(t.evalPoint(p - (e.startAng() - t.startAng())).distanceTo(m * e.evalPoint(p)), 1e-9) << p;
    }
    EXPECT_LE(t.startPoint().distanceTo(m * e.startPoint()), 1e-9);
    EXPECT_LE(t.endPoint().distanceTo(m * e.endPoint()), 1e-9);
}

TEST(GeCurve, ChainParametersAndGaps) {
    // Segment 0 to 1, a gap (a segment of zero length) 1 to 2, an arc 2 to 3.
    OdGeCompositeCurve3d chain;
    chain.append(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)), OdGeInterval(0.0, 1.0));
    chain.append(new OdGeCircArc3d(OdGePoint3d(10, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, -1, 0), 5, 0, OdaPI),
                 OdGeInterval(2.0, 3.0));
    EXPECT_EQ(chain.evalPoint(0.5), OdGePoint3d(5, 0, 0));
    EXPECT_EQ(chain.evalPoint(1.5), OdGePoint3d(10, 0, 0));  // in the gap: where the chain stands
    EXPECT_LE(chain.evalPoint(2.5).distanceTo(OdGePoint3d(15, 5, 0)), 1e-12);
    EXPECT_NEAR(chain.length(0.0, 3.0), 10 + 5 * OdaPI, 1e-12);
    EXPECT_NEAR(chain.paramAtLength(0.0, 10 + 2.5 * OdaPI), 2.5, 1e-12);
    EXPECT_NEAR(chain.paramAtLength(3.0, 5 * OdaPI, false), 2.0, 1e-12);
    EXPECT_NEAR(chain.paramOf(OdGePoint3d(20, 5, 0)), 2.5, 1e-12);
    OdGeVector3dArray d;
    chain.evalPoint(2.5, 1, d);
    EXPECT_LE((d[0] - OdGeVector3d(0, 5 * OdaPI, 0)).length(), 1e-12);  // per unit of the chain's parameter
    const struct {
        OdGeLine3d line;
        double onChain, onLine;
    } crossings[] = {{OdGeLine3d(OdGePoint3d(6, -10, 0), OdGeVector3d(0, 1, 0)), 0.6, 10.0},
                     {OdGeLine3d(OdGePoint3d(0, 5, 0), OdGeVector3d(2, 0, 0)), 2.5, 7.5}};
    for (const auto& c : crossings) {
        OdGeCurveCurveInt3d hits(chain, c.line);
        ASSERT_EQ(hits.numIntPoints(), 1);
        double p1, p2;
        hits.getIntParams(0, p1, p2);
        EXPECT_NEAR(p1, c.onChain, 1e-12);
        EXPECT_NEAR(p2, c.onLine, 1e-12);
    }
}

TEST(GeCurve, CurveIntersectionsGiveParametersOnBoth) {
    OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10, 5);
    OdGeCircArc3d c(OdGePoint3d(6, 0, 0), OdGeVector3d::kZAxis, 4);
    OdGeCurveCurveInt3d hits(e, c);
    ASSERT_EQ(hits.numIntPoints(), 3);
    for (int i = 0; i < 3; ++i) {
        double a, b;
        hits.getIntParams(i, a, b);
        EXPECT_LE(e.evalPoint(a).distanceTo(hits.intPoint(i)), 1e-9);
        EXPECT_LE(c.evalPoint(b).distanceTo(hits.intPoint(i)), 1e-9);
    }
    OdGeLineSeg3d zero(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(zero, c).status(), OdGe::kDegenerateGeometry);
}

// KpGeo's angles, points and coordinate systems, row by row against the
// values the suite's drawing code relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "KpGeo.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

const double kPi = 3.141592653589793;

void expectPoint(const OdGePoint3d& got, const OdGePoint3d& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

}  // namespace

TEST(KpGeoAngles, NormalisedIntoOnePeriod) {
    // fixed is the angle brought into a period of pi, where a direction and its reverse are the
    // same; fixed2 uses the full turn. For -7 pi, adding 7 pi gives 0 and adding 8 pi gives pi.
    struct Case {
        double angle, fixed, fixed2;
    };
    const Case cases[] = {
        {-0.5, kPi - 0.5, 2 * kPi - 0.5},
        {kPi, 0.0, kPi},
        {3 * kPi / 2, kPi / 2, 3 * kPi / 2},
        {-kPi / 2, kPi / 2, 3 * kPi / 2},
        {2 * kPi, 0.0, 0.0},
        {3.0, 3.0, 3.0},
        {-7 * kPi, 0.0, kPi},
        {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KpGeo::FixAngle(c.angle), c.fixed, 1e-12) << c.angle;
        EXPECT_NEAR(KpGeo::Fix2Angle(c.angle), c.fixed2, 1e-12) << c.angle;
        // The bounds catch what the tolerance above lets through: a rounding remainder of -1e-13
        // would pass as 0 but lies outside the range.
        EXPECT_GE(KpGeo::FixAngle(c.angle), 0.0) << c.angle;
        EXPECT_LT(KpGeo::Fix2Angle(c.angle), 2 * kPi) << c.angle;
    }
}

TEST(KpGeoAngles, DirectionsAndAnglesBetweenLines) {
    struct ToHor {
        OdGePoint3d from, to;
        double angle;
    };
    // Angles are counted anticlockwise from the x axis and are not negative, so straight down is 3
    // pi / 2 and not -pi / 2. Two equal points have no direction and give 0.
    const ToHor toHor[] = {
        {{0, 0, 0}, {0, -1, 0}, 3 * kPi / 2},
        {{1, 1, 0}, {0, 1, 0}, kPi},
        {{2, 2, 0}, {2, 2, 0}, 0.0},
        {{0, 0, 0}, {1, 1, 0}, kPi / 4},
    };
    for (const ToHor& c : toHor) {
        EXPECT_NEAR(KpGeo::GetAngelToHor(c.from, c.to), c.angle, 1e-12) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(KpGeo::GetAngelToHor(c.from.convert2d(), c.to.convert2d()), c.angle, 1e-12);
    }

    struct InLines {
        OdGePoint2d a1, a2, b1, b2;
        double angle;
    };
    // The result is the turn from the direction of the first line to that of the second, wherever
    // the lines lie. The order of a line's points counts: (3,0) to (1,0) points left, which gives
    // pi.
    const InLines inLines[] = {
        {{0, 0}, {1, 0}, {0, 0}, {0, -1}, 3 * kPi / 2},
        {{0, 0}, {1, 0}, {5, 5}, {5, 6}, kPi / 2},
        {{0, 0}, {1, 0}, {3, 0}, {1, 0}, kPi},
        {{1, 1}, {1, 1}, {0, 0}, {0, 1}, 0.0},  // the first line has no length
        {{0, 0}, {1, 0}, {2, 2}, {2, 2}, 0.0},  // nor the second
    };
    for (const InLines& c : inLines) {
        EXPECT_NEAR(KpGeo::GetAngleInLines(c.a1, c.a2, c.b1, c.b2), c.angle, 1e-12) << c.b2.x << "," << c.b2.y;
        EXPECT_NEAR(KpGeo::GetAngleInLines(OdGePoint3d(c.a1.x, c.a1.y, 0), OdGePoint3d(c.a2.x, c.a2.y, 0),
                                           OdGePoint3d(c.b1.x, c.b1.y, 0), OdGePoint3d(c.b2.x, c.b2.y, 0)),
                    c.angle, 1e-12);
    }

    // The path rises to (1,1) and turns right, which is clockwise. Three points in line make no
    // turn and give false.
    EXPECT_TRUE(KpGeo::IsClockWise({0, 0, 0}, {1, 1, 0}, {2, 0, 0}));
    EXPECT_FALSE(KpGeo::IsClockWise({0, 0, 0}, {1, -1, 0}, {2, 0, 0}));
    EXPECT_FALSE(KpGeo::IsClockWise({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
}

TEST(KpGeoPoints, PolarMidMirrorAndFoot) {
    expectPoint(KpGeo::Polar(OdGePoint3d(1, 1, 5), kPi / 2, 2), OdGePoint3d(1, 3, 5), "polar keeps z");
    OdGePoint2d polar2d = KpGeo::Polar(OdGePoint2d(1, 1), kPi, 2);
    EXPECT_NEAR(polar2d.x, -1, 1e-12);
    EXPECT_NEAR(polar2d.y, 1, 1e-12);
    expectPoint(KpGeo::Mid(OdGePoint3d(0, 2, 4), OdGePoint3d(2, 4, -4)), OdGePoint3d(1, 3, 0), "mid");

    // The vector's role depends on the overload. After a single point it is the normal of the
    // mirror plane; after a point and another vector, the two vectors span the plane. With y and z
    // spanning x = 5, an x of 1 becomes 2 * 5 - 1 = 9.
    const OdGeVector3d z = OdGeVector3d::kZAxis;
    expectPoint(KpGeo::Mirror(OdGePoint3d(1, 2, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), z),
                OdGePoint3d(1, -2, 0), "about a line in plan");
    expectPoint(KpGeo::Mirror(OdGePoint3d(3, 1, 7), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0), z),
                OdGePoint3d(1, 3, 7), "about a diagonal, z kept");
    expectPoint(KpGeo::Mirror(OdGePoint3d(1, 2, 3), OdGePoint3d(0, 0, 1), z), OdGePoint3d(1, 2, -1),
                "in the plane z = 1");
    expectPoint(KpGeo::Mirror(OdGePoint3d(1, 2, 3), OdGePoint3d(5, 0, 0), OdGeVector3d::kYAxis, z),
                OdGePoint3d(9, 2, 3), "in the plane x = 5");

    OdGePoint3d foot;
    // The foot comes back through the first argument and the distance as the result. The foot is
    // taken on the endless line, so x -3 below is not moved to the start at 0.
    EXPECT_DOUBLE_EQ(KpGeo::GetUprightPoint(foot, {0, 0, 0}, {10, 0, 0}, {3, 4, 0}), 4.0);
    expectPoint(foot, OdGePoint3d(3, 0, 0), "foot");
    EXPECT_DOUBLE_EQ(KpGeo::GetUprightPoint(foot, {0, 0, 0}, {10, 0, 0}, {-3, 4, 0}), 4.0);
    expectPoint(foot, OdGePoint3d(-3, 0, 0), "foot beyond the start");
    // Without a direction the line is a single point, and the distance to it is the 5 of a 3-4-5
    // triangle.
    EXPECT_DOUBLE_EQ(KpGeo::GetUprightPoint(foot, {1, 1, 0}, {1, 1, 0}, {4, 5, 0}), 5.0);
    expectPoint(foot, OdGePoint3d(1, 1, 0), "a line of no length");
}

TEST(KpGeoPoints, ViewsShareTheCoordinates) {
    OdGePoint3d p(1, 2, 3);
    double* xyz = KpGeo::asDblArray(p);
    xyz[1] = 20;
    EXPECT_EQ(p.y, 20);
    // Equal addresses prove that the view is p itself and not a copy, so xyz is usable just as
    // long as p lives.
    EXPECT_EQ(&KpGeo::asPnt3d(xyz), &p);
    OdGeVector2d v(4, 5);
    EXPECT_EQ(KpGeo::asDblArray(v)[1], 5);
    EXPECT_EQ(KpGeo::asVec3d(xyz).z, 3);

    double out[3];
    KpGeo::Trans2dToPt(out, OdGePoint2d(7, 8), 9);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[2], 9);
    expectPoint(KpGeo::Trans2dTo3d(OdGePoint2d(7, 8), 9), OdGePoint3d(7, 8, 9), "2d to 3d");
}

TEST(KpGeoCoords, EntitySystemOfANormal) {
    struct Case {
        OdGeVector3d normal;
        OdGePoint3d ecs, wcs;
    };
    const double r = std::sqrt(0.5);
    // For the normal (0,0,-1) the x and y parts are below 1/64, so the x axis is Wy x N = (-1,0,0)
    // and the y axis is (0,1,0); thus (0,1,2) becomes (0,1,-2). For (r,r,0), Wz x N gives
    // (-r,r,0), as in the last row.
    const Case cases[] = {
        {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}},
        {{0, 0, -1}, {0, 1, 2}, {0, 1, -2}},
        {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}},        // the world system
        {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}},        // Wz x N is the x axis
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0.01, 1}, {1, 0, 0}, {1, 0, 0}},     // below 1/64: Wy x N
        {{r, r, 0}, {1, 0, 0}, {-r, r, 0}},
    };
    for (const Case& c : cases) {
        OdGeVector3d n = c.normal;
        // The row with 0.01 is not of unit length as written, so it is scaled before it serves as
        // a normal.
        if (!n.isUnitLength()) n.normalize();
        OdGePoint3d wcs = KpGeo::Ecs2Wcs(c.ecs, n, false);
        EXPECT_NEAR(wcs.x, c.wcs.x, 1e-4) << n.x << "," << n.y << "," << n.z;
        EXPECT_NEAR(wcs.y, c.wcs.y, 1e-4) << n.x << "," << n.y << "," << n.z;
        EXPECT_NEAR(wcs.z, c.wcs.z, 1e-4) << n.x << "," << n.y << "," << n.z;
        OdGePoint3d back = KpGeo::Wcs2Ecs(wcs, n, true);
        EXPECT_TRUE(back.isEqualTo(c.ecs, OdGeTol(1e-9))) << n.x << "," << n.y << "," << n.z;
    }
}

// The user system lives in the host; its drawing starts in the world
// system, so the conversions through it are the host's identity.
TEST(KpGeoCoords, UserSystemThroughTheHost) {
    vaelmor::host::SessionOptions options;
    options.root = vaelmor::testing::makeTempDir("root");
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    EXPECT_TRUE(KpGeo::GetNormal().isEqualTo(OdGeVector3d::kZAxis));
    expectPoint(KpGeo::Ucs2Wcs(OdGePoint3d(1, 2, 3), false), OdGePoint3d(1, 2, 3), "ucs to wcs");
    expectPoint(KpGeo::Wcs2Ucs(OdGePoint3d(1, 2, 3), true), OdGePoint3d(1, 2, 3), "wcs to ucs");
    // With the user system equal to the world system, this repeats the first row of
    // EntitySystemOfANormal, where x changes sign. The Ucs2Ecs call below undoes it.
    expectPoint(KpGeo::Ecs2Ucs(OdGePoint3d(1, 0, 0), OdGeVector3d(0, 0, -1), false), OdGePoint3d(-1, 0, 0),
                "ecs to ucs");
    expectPoint(KpGeo::Ucs2Ecs(OdGePoint3d(-1, 0, 0), OdGeVector3d(0, 0, -1), false), OdGePoint3d(1, 0, 0),
                "ucs to ecs");
    vaelmor::host::endSession();
}

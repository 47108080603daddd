// The geometry classes: transformations, coordinate systems, extents.
#include <gtest/gtest.h>

#include <cmath>

#include "OddbTestSupport.h"

namespace {
// Compares each coordinate on its own with an absolute tolerance of 1e-9, so rounding in sines and
// cosines passes. The label tells which table row failed, since all rows share the same lines.
void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}
}  // namespace

TEST(Geometry, TransformationsOfAPoint) {
    struct Case {
        const char* what;
        OdGeMatrix3d m;
        OdGePoint3d in, out;
    };
    // Each matrix must take in to out. For the turn through (1,0,0), the point (2,0,0) lies at
    // offset (1,0,0) from the centre, which turns to (0,1,0) and lands on (1,1,0).
    const Case cases[] = {
        {"translation", OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)), {1, 1, 1}, {2, 3, 4}},
        {"quarter turn about z through (1,0,0)", OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis, {1, 0, 0}), {2, 0, 0}, {1, 1, 0}},
        {"turn about x", OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kXAxis), {0, 1, 0}, {0, 0, 1}},
        {"scaling about (1,1,0)", OdGeMatrix3d::scaling(2.0, {1, 1, 0}), {2, 2, 0}, {3, 3, 0}},
        {"non-uniform scaling", OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 1)), {1, 1, 1}, {2, 3, 1}},
        {"mirroring in the plane x = 1", OdGeMatrix3d::mirroring(OdGePlane({1, 0, 0}, OdGeVector3d::kXAxis)), {3, 5, 0}, {-1, 5, 0}},
        {"mirroring in a point", OdGeMatrix3d::mirroring(OdGePoint3d(1, 1, 1)), {2, 3, 4}, {0, -1, -2}},
        {"coordinate system", OdGeMatrix3d().setCoordSystem({10, 0, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis), {1, 0, 0}, {10, 1, 0}},
    };
    for (const Case& c : cases) {
        expectNear(c.m * c.in, c.out, c.what);
        // The way back needs an invertible matrix, so a row with a zero scale factor cannot be
        // added here.
        expectNear(c.m.inverse() * c.out, c.in, c.what);
    }
    EXPECT_TRUE(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane).isMirroring());
    EXPECT_TRUE(OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis).isUniScaledOrtho());
    // The axes are still perpendicular, but their lengths 2, 3 and 1 differ.
    EXPECT_FALSE(OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 1)).isUniScaledOrtho());
    EXPECT_DOUBLE_EQ(OdGeMatrix3d::scaling(2.5).scale(), 2.5);
}

TEST(Geometry, ArbitraryAxisSystemOfANormal) {
    // For the normal (0,0,-1) the x axis is (-1,0,0).
    OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, -1));
    // The x axis is the cross product of world y and the normal: (0,1,0) x (0,0,-1) = (-1,0,0).
    expectNear(toWorld * OdGePoint3d(1, 0, 0), OdGePoint3d(-1, 0, 0), "x of -z");
    expectNear(OdGeMatrix3d::worldToPlane(OdGeVector3d(0, 0, -1)) * OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 0), "back");
    EXPECT_TRUE(OdGeMatrix3d::planeToWorld(OdGeVector3d::kZAxis).isIdentity());
}

TEST(Geometry, EmptyBoxAndAddingPoints) {
    OdGeExtents3d e;
    EXPECT_FALSE(e.isValidExtents());
    // The empty box is inverted, minimum above maximum, so the first point added replaces both
    // corners.
    EXPECT_EQ(e.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(e.maxPoint(), OdGePoint3d(-1e20, -1e20, -1e20));
    e.addPoint(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(e.minPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(e.maxPoint(), OdGePoint3d(1, 2, 3));
    // Each axis grows separately: x and z lower the minimum, y raises the maximum.
    e.addPoint(OdGePoint3d(-1, 5, 0));
    EXPECT_EQ(e.minPoint(), OdGePoint3d(-1, 2, 0));
    EXPECT_EQ(e.maxPoint(), OdGePoint3d(1, 5, 3));
    e.addExt(OdGeExtents3d());  // an empty box adds nothing
    EXPECT_EQ(e.maxPoint(), OdGePoint3d(1, 5, 3));
}

TEST(Geometry, AnglesBetweenVectors) {
    // With a reference axis the angle runs counterclockwise about it, giving 270 degrees here, not
    // the 90 between the two directions.
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(OdGeVector3d(0, -1, 0), OdGeVector3d::kZAxis), 3 * OdaPI / 2, 1e-12);
    EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(OdGeVector3d(-1, 0, 0)), OdaPI, 1e-12);
    EXPECT_NEAR(OdGeVector2d(0, -1).angle(), 3 * OdaPI / 2, 1e-12);
    // No tolerance is passed, so this pair brackets the default one between 1e-11 and 1e-9.
    EXPECT_TRUE(OdGePoint3d(1, 1, 1).isEqualTo(OdGePoint3d(1, 1, 1 + 1e-11)));
    EXPECT_FALSE(OdGePoint3d(1, 1, 1).isEqualTo(OdGePoint3d(1, 1, 1 + 1e-9)));
}

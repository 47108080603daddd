// KpGeo: the suite's geometry toolbox - angles normalised and measured,
// points built (polar, midpoint, mirror image, foot of a perpendicular),
// conversions between the world, the user and the entity coordinate
// systems, tests of a point against a line, a box and a polygon, circles
// through three points and tangent points, intersections of lines with
// lines and circles, polygon areas, and the sorting of numbers and of
// points along a direction.
//
// Angles are radians, counter-clockwise about the world Z axis from the
// world X axis. Points and vectors are equal within the drawing library's
// global tolerance; the point tests take the fixed tolerance 1e-5. A 2D
// overload works on z = 0 and drops z from what it returns.
#pragma once

#include "GeExtents3d.h"
#include "GePoint2d.h"
#include "GePoint3d.h"
#include "GeVector2d.h"
#include "GeVector3d.h"
#include "OdArray.h"
#include "OdDbDefs.h"

#include "cadutil_export.h"

class CADUTIL_API KpGeo {
public:
    KpGeo() = default;
    virtual ~KpGeo();

    // --- Angles
    // The angle brought into [0, pi): the direction of an undirected line.
    static double FixAngle(double angle);
    // The angle brought into [0, 2pi).
    static double Fix2Angle(double angle);
    // The angle from the first line's direction to the second's,
    // counter-clockwise about Z, in [0, 2pi); 0 when a line has no length.
    static double GetAngleInLines(OdGePoint3d a1, OdGePoint3d a2, OdGePoint3d b1, OdGePoint3d b2);
    static double GetAngleInLines(OdGePoint2d a1, OdGePoint2d a2, OdGePoint2d b1, OdGePoint2d b2);
    // The direction from one point to another, in [0, 2pi); 0 for equal points.
    static double GetAngelToHor(OdGePoint3d from, OdGePoint3d to);
    static double GetAngelToHor(OdGePoint2d from, OdGePoint2d to);
    // True when the three points turn clockwise in plan (false when they
    // lie on one line).
    static bool IsClockWise(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3);

    // --- Points
    static OdGePoint3d Trans2dTo3d(OdGePoint2d point, double z);
    static void Trans2dToPt(double (&out)[3], OdGePoint2d point, double z);
    static OdGePoint3d Polar(OdGePoint3d base, double angle, double distance);
    static OdGePoint2d Polar(OdGePoint2d base, double angle, double distance);
    static OdGePoint3d Mid(OdGePoint3d a, OdGePoint3d b);
    // The reflection of p in a plane: through a point with a normal;
    // through a spanned by a - b and the normal (with the Z axis as normal,
    // p mirrored about the line a-b in plan); through an origin spanned by
    // two vectors.
    static OdGePoint3d Mirror(OdGePoint3d p, OdGePoint3d planePoint, OdGeVector3d normal);
    static OdGePoint3d Mirror(OdGePoint3d p, OdGePoint3d a, OdGePoint3d b, OdGeVector3d normal);
    static OdGePoint3d Mirror(OdGePoint3d p, OdGePoint3d origin, OdGeVector3d u, OdGeVector3d v);
    // The foot of the perpendicular from p on the line through a and b
    // (a itself when a and b coincide); returns the distance from p to it.
    static double GetUprightPoint(OdGePoint3d& foot, OdGePoint3d a, OdGePoint3d b, OdGePoint3d p);

    // Views of a point or vector as the three doubles the host's command
    // line takes, and back; nothing is copied.
    static double* asDblArray(const OdGePoint2d& point);
    static double* asDblArray(const OdGePoint3d& point);
    static double* asDblArray(const OdGeVector2d& vector);
    static double* asDblArray(const OdGeVector3d& vector);
    static OdGePoint2d& asPnt2d(const double* values);
    static OdGePoint3d& asPnt3d(const double* values);
    static OdGeVector2d& asVec2d(const double* values);
    static OdGeVector3d& asVec3d(const double* values);

    // --- Coordinate systems
    // The Z axis of the current user coordinate system.
    static OdGeVector3d GetNormal();
    // Through the host's transformation; a displacement is turned, not
    // moved. The point comes back as it was when the host refuses.
    static OdGePoint3d Ucs2Wcs(OdGePoint3d point, bool displacement);
    static OdGePoint3d Wcs2Ucs(OdGePoint3d point, bool displacement);
    // The entity coordinate system of a normal (the arbitrary axis rule
    // of the drawing format); its origin is the world origin.
    static OdGePoint3d Ucs2Ecs(OdGePoint3d point, OdGeVector3d normal, bool displacement);
    static OdGePoint3d Wcs2Ecs(OdGePoint3d point, OdGeVector3d normal, bool displacement);
    static OdGePoint3d Ecs2Wcs(OdGePoint3d point, OdGeVector3d normal, bool displacement);
    static OdGePoint3d Ecs2Ucs(OdGePoint3d point, OdGeVector3d normal, bool displacement);

    // --- Tests of points
    // -1 the line has no length, 0 p is off the line, 1 on the segment
    // (ends included), 2 on the line before the start, 3 beyond the end.
    static int IsPointInLine(OdGePoint3d start, OdGePoint3d end, OdGePoint3d p);
    static int IsPointInLine(OdGePoint2d start, OdGePoint2d end, OdGePoint2d p);
    // 2 strictly inside, 1 on the boundary, 0 outside or an unusable box;
    // z counts only with withZ.
    static int IsPointInExtents(OdGePoint3d p, OdGeExtents3d box, int withZ);
    // -1 fewer than three points, 0 outside, 1 on the outline, 2 inside.
    // The 3D form closes the caller's polygon (the first point appended
    // after the last when they differ); the 2D form leaves it as it was.
    static int IsPointInPolygon(OdGePoint3dArray& polygon, OdGePoint3d p);
    static int IsPointInPolygon(OdGePoint2dArray& polygon, OdGePoint2d p);

    // --- Circles
    // The circle through three points; 0 (outputs untouched) when they lie
    // on one line.
    static int GetCircleByTrePoints(OdGePoint3d& center, double& radius, OdGePoint3d p1, OdGePoint3d p2,
                                    OdGePoint3d p3);
    // The tangent points of the tangents from p to the circle, in plan: t1
    // on the tangent turned counter-clockwise from the direction to the
    // centre, t2 on the one turned clockwise. 0 when p lies inside or on
    // the circle, or the radius is not positive.
    static int GetCircleQPoint(OdGePoint3d& t1, OdGePoint3d& t2, OdGePoint3d center, double radius,
                               OdGePoint3d p);

    // --- Intersections, by the drawing library's entities
    // 1 and the point when the lines meet in exactly one point.
    static int IsLinesInter(OdGePoint3d& point, OdGePoint3d a1, OdGePoint3d a2, OdGePoint3d b1, OdGePoint3d b2,
                            OdDb::Intersect mode);
    static int IsLinesInter(OdGePoint2d& point, OdGePoint2d a1, OdGePoint2d a2, OdGePoint2d b1, OdGePoint2d b2,
                            OdDb::Intersect mode);
    // The points where the line a-b meets the circle (normal Z); 1 when
    // there is at least one.
    static int IsLineInterCir(OdGePoint3dArray& points, OdGePoint3d a, OdGePoint3d b, OdGePoint3d center,
                              double radius, OdDb::Intersect mode);
    static int IsLineInterCir(OdGePoint2dArray& points, OdGePoint2d a, OdGePoint2d b, OdGePoint2d center,
                              double radius, OdDb::Intersect mode);

    // --- Areas
    // The area of the closed outline through the points.
    static double CalArea(OdGePoint2dArray& points);
    // The same for points of the plane through the origin with the normal.
    static double CalArea(OdGePoint3dArray points, OdGeVector3d normal);

    // --- Sorting and extremes
    // Selection sort in place: ascending when the flag is non-zero.
    static void SortArray(OdArray<double>& values, int ascending);
    static void SortArray(OdArray<int>& values, int ascending);
    // 0 for an empty array (min and max untouched), else 1.
    static int GetArrayMinMax(OdArray<double>& values, double& min, double& max);
    static int GetArrayMinMax(OdArray<int>& values, int& min, int& max);
    // Ascending along the direction; points level along it end up in the
    // reverse of their input order.
    static void SortPointsByVec(OdGePoint3dArray& points, OdGeVector3d direction);
};

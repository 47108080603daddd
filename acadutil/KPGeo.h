// KPGeo: plane and space geometry of the library for the other CAD host -
// point conversions, polar points, point tests against segments, polygons
// and boxes, line and circle intersections, angles, the foot of a
// perpendicular, the circle through three points and sorting along a
// direction. Angles are radians, counter-clockwise about +Z, in [0, 2π);
// the one tolerance is 1e-5. Where a rule is cadutil's KpGeo's, KpGeo does
// the work; a 2d form lifts its points to z = 0 and calls the 3d form.
#pragma once

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPGeo {
public:
    KPGeo() = default;
    virtual ~KPGeo();

    static AcGePoint2d Trans3dTo2d(AcGePoint3d p);
    static AcGePoint3d Trans2dTo3d(AcGePoint2d p, double z);
    static void Trans2dToPt(double (&out)[3], AcGePoint2d p, double z);
    static void Trans3dToPt(double (&out)[3], AcGePoint3d p);
    static AcGePoint3d TransPtTo3d(double* pt);
    static AcGePoint2d TransPtTo2d(double* pt);

    // The distance comes before the angle.
    static AcGePoint2d Polar2d(AcGePoint2d base, double distance, double angle);
    static AcGePoint3d Polar3d(AcGePoint3d base, double distance, double angle);

    // 0 off the line (and for a zero-length line), 1 on the segment, 2 on
    // the line beyond start, 3 beyond end.
    static int IsPointInLine(AcGePoint3d start, AcGePoint3d end, AcGePoint3d p);
    static int IsPointInLine(AcGePoint2d start, AcGePoint2d end, AcGePoint2d p);
    static int IsLinesInter(AcGePoint3d& out, AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2,
                            AcDb::Intersect mode);
    static int IsLinesInter(AcGePoint2d& out, AcGePoint2d a1, AcGePoint2d a2, AcGePoint2d b1, AcGePoint2d b2,
                            AcDb::Intersect mode);
    static int IsLineInterCir(AcGePoint3dArray& points, AcGePoint3d start, AcGePoint3d end, AcGePoint3d center,
                              double radius, AcDb::Intersect mode);
    static int IsLineInterCir(AcGePoint2dArray& points, AcGePoint2d start, AcGePoint2d end, AcGePoint2d center,
                              double radius, AcDb::Intersect mode);
    static double GetAngleInLines(AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2);
    static double GetAngleInLines(AcGePoint2d a1, AcGePoint2d a2, AcGePoint2d b1, AcGePoint2d b2);
    static double GetAngelToHor(AcGePoint3d from, AcGePoint3d to);
    static double GetAngelToHor(AcGePoint2d from, AcGePoint2d to);
    // 0 outside, 1 on the boundary, 2 inside; the polygon is taken as given
    // (a closed one repeats its first point).
    static int IsPointInPolygon(AcGePoint3dArray& polygon, AcGePoint3d p);
    static int IsPointInPolygon(AcGePoint2dArray& polygon, AcGePoint2d p);
    static void SortPointsByVec(AcGePoint3dArray& points, AcGeVector3d direction);
    // 0 outside, 1 on the boundary, 2 inside; with use3d only z decides
    // once x and y lie in their closed ranges.
    static int IsPointInExtents(AcGePoint3d p, AcDbExtents box, int use3d);
    static double GetUprightPoint(AcGePoint3d& foot, AcGePoint3d start, AcGePoint3d end, AcGePoint3d p);
    static int GetCircleByTrePoints(AcGePoint3d& center, double& radius, AcGePoint3d p1, AcGePoint3d p2,
                                    AcGePoint3d p3);
};

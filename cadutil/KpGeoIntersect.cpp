// KpGeo's intersections and areas. They are computed by temporary entities
// of the drawing library (a line, a circle, a lightweight polyline) that
// never join a drawing, so that the suite's geometry answers exactly as the
// library's intersection and area routines do for drawn entities.
#include "KpGeo.h"

#include "DbCircle.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "GePlane.h"

int KpGeo::IsLinesInter(OdGePoint3d& point, OdGePoint3d a1, OdGePoint3d a2, OdGePoint3d b1, OdGePoint3d b2,
                        OdDb::Intersect mode) {
    OdDbLinePtr first = OdDbLine::createObject();
    first->setStartPoint(a1);
    first->setEndPoint(a2);
    OdDbLinePtr second = OdDbLine::createObject();
    second->setStartPoint(b1);
    second->setEndPoint(b2);
    OdGePoint3dArray points;
    if (first->intersectWith(second.get(), mode, points) != eOk || points.size() != 1) return 0;
    point = points[0];
    return 1;
}

int KpGeo::IsLinesInter(OdGePoint2d& point, OdGePoint2d a1, OdGePoint2d a2, OdGePoint2d b1, OdGePoint2d b2,
                        OdDb::Intersect mode) {
    OdGePoint3d found;
    if (!IsLinesInter(found, Trans2dTo3d(a1, 0.0), Trans2dTo3d(a2, 0.0), Trans2dTo3d(b1, 0.0), Trans2dTo3d(b2, 0.0),
                      mode))
        return 0;
    point = found.convert2d();
    return 1;
}

int KpGeo::IsLineInterCir(OdGePoint3dArray& points, OdGePoint3d a, OdGePoint3d b, OdGePoint3d center, double radius,
                          OdDb::Intersect mode) {
    if (radius < 0.0) return 0;
    points.clear();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setNormal(OdGeVector3d::kZAxis);
    circle->setRadius(radius);
    OdGePoint3dArray found;
    line->intersectWith(circle.get(), mode, found);
    points.append(found);
    return points.isEmpty() ? 0 : 1;
}

int KpGeo::IsLineInterCir(OdGePoint2dArray& points, OdGePoint2d a, OdGePoint2d b, OdGePoint2d center, double radius,
                          OdDb::Intersect mode) {
    points.clear();
    OdGePoint3dArray found;
    int result = IsLineInterCir(found, Trans2dTo3d(a, 0.0), Trans2dTo3d(b, 0.0), Trans2dTo3d(center, 0.0), radius, mode);
    for (const OdGePoint3d& p : found) points.append(p.convert2d());
    return result;
}

double KpGeo::CalArea(OdGePoint2dArray& points) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i) outline->addVertexAt(i, points[i], 0.0, -1.0, -1.0);
    outline->setClosed(true);
    // The library's status is not looked at: an outline it cannot measure
    // has no area.
    double area = 0.0;
    outline->getArea(area);
    return area;
}

double KpGeo::CalArea(OdGePoint3dArray points, OdGeVector3d normal) {
    OdGePlane plane(OdGePoint3d::kOrigin, normal);
    OdGePoint2dArray flat;
    flat.reserve(points.size());
    for (const OdGePoint3d& p : points) flat.append(p.convert2d(plane));
    return CalArea(flat);
}

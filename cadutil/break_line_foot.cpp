// The foot of a break line on a line, an arc or a circle.
#include "break_line_foot.h"

#include "DbArc.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "GePoint3dArray.h"
#include "KpGeo.h"

namespace cadutil {

namespace {

// Of two crossings, the second when it is strictly nearer to the end
// point, else the first.
const OdGePoint3d& nearerOfTwo(const OdGePoint3dArray& points, const OdGePoint3d& endPoint) {
    return points[1].distanceTo(endPoint) < points[0].distanceTo(endPoint) ? points[1] : points[0];
}

}  // namespace

bool breakLineFoot(OdGePoint3d& foot, const OdGePoint3d& endPoint, const OdGePoint3d& start, const OdGePoint3d& end,
                   const OdGePoint3d& centre, double radius, int kind) {
    if (kind == 1) {
        KpGeo::GetUprightPoint(foot, start, end, endPoint);
        return true;
    }
    if (kind != 2 && kind != 3) return false;
    OdDbLinePtr ray = OdDbLine::createObject();
    ray->setStartPoint(endPoint);
    ray->setEndPoint(centre);
    OdGePoint3dArray points;
    if (kind == 2) {
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(centre);
        arc->setRadius(radius);
        arc->setStartAngle(start.x);
        arc->setEndAngle(end.x);
        arc->intersectWith(ray.get(), OdDb::kExtendArg, points);
        if (points.size() == 1) {
            foot = points[0];
            return true;
        }
        if (points.size() != 2) return false;
        foot = nearerOfTwo(points, endPoint);
        return true;
    }
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(centre);
    circle->setNormal(OdGeVector3d::kZAxis);
    circle->setRadius(radius);
    circle->intersectWith(ray.get(), OdDb::kExtendArg, points);
    if (points.size() != 2) return false;
    foot = nearerOfTwo(points, endPoint);
    return true;
}

}  // namespace cadutil

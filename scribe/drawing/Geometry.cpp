// Geometry and look-ups of the text tools; see Geometry.h.
#include "scribe/drawing/Geometry.h"

#include <cmath>

#include "DbDatabase.h"
#include "DbPolyline.h"
#include "DbRay.h"
#include "OdError.h"
#include "odre.h"

// Makes points and answers small geometric questions for the text tools: look-ups in string and
// point lists, the meeting points of two entities, and whether a point lies inside a polygon. The
// polygon test draws on the others: it builds a temporary polyline, crosses it with a ray through
// GetIntersections, and drops corner hits with FindPointInArray. The look-ups return 1 or 0 and
// write the index of the first match, so a miss leaves the caller's index as it was.
OdGePoint3d PolarPointDeg(OdGePoint3d base, double distance, double angleDegrees) {
    // The factor is pi / 180. From base (1, 2), distance 5 at 90 degrees gives about (1, 7), with
    // z carried over from the base.
    const double a = angleDegrees * 0.017453292519943295;
    return OdGePoint3d(base.x + distance * std::cos(a), base.y + distance * std::sin(a), base.z);
}

OdGePoint2d MakePoint2d(double x, double y) { return OdGePoint2d(x, y); }

OdGePoint3d MakePoint3d(double x, double y, double z) { return OdGePoint3d(x, y, z); }

int FindTrimmedString(CStringArray& list, CString text, int* index) {
    CString wanted = text;
    wanted.Trim();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CString element = list[i];
        element.Trim();
        if (element == wanted) {
            if (index) *index = (int)i;
            return 1;
        }
    }
    return 0;
}

OdGePoint3dArray GetIntersections(OdDbEntity* first, OdDbEntity* second, int mode) {
    OdGePoint3dArray points;
    if (!first || !second) return points;
    try {
        first->intersectWith(second, (OdDb::Intersect)mode, points, 0, 0);
    } catch (const OdError&) {
        // Points gathered before the throw are dropped, so callers see a failed intersection as no
        // intersection.
        points.clear();
    }
    return points;
}

int FindPointInArray(OdGePoint3dArray points, OdGePoint3d point, int* index) {
    for (unsigned i = 0; i < points.size(); ++i) {
        if (points[i].distanceTo(point) < 0.1) {
            if (index) *index = (int)i;
            return 1;
        }
    }
    return 0;
}

// Returns 2 on the boundary, 1 inside and 0 outside.
int PointInPolygonByRay(OdGePoint3dArray polygon, OdGePoint3d point) {
    if (polygon.size() < 3) {
        // No area to be inside: on one of the points or not.
        for (const OdGePoint3d& corner : polygon)
            if (OdGePoint3d(corner.x, corner.y, point.z).distanceTo(point) < 0.001) return 2;
        if (polygon.size() == 2) {
            // A box of zero width: on its one edge counts as on the boundary.
            const OdGePoint3d a(polygon[0].x, polygon[0].y, point.z), b(polygon[1].x, polygon[1].y, point.z);
            const OdGeVector3d edge = b - a;
            const double length = edge.length();
            if (length > 0) {
                // t is the projection of the point on the edge as a fraction of its length: for an
                // edge from x = 0 to x = 10, a point at x = 4 gives 0.4. Values outside 0 to 1 lie
                // beyond an end.
                const double t = (point - a).dotProduct(edge) / (length * length);
                if (t >= 0 && t <= 1 && (a + edge * t).distanceTo(point) < 0.001) return 2;
            }
        }
        return 0;
    }
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    for (unsigned i = 0; i < polygon.size(); ++i)
        outline->addVertexAt(i, OdGePoint2d(polygon[i].x, polygon[i].y), 0.0, -1.0, -1.0);
    outline->setClosed(true);
    OdGePoint3d nearest;
    if (outline->getClosestPointTo(point, nearest, false) == eOk &&
        OdGePoint3d(nearest.x, nearest.y, point.z).distanceTo(point) < 0.001)
        return 2;
    OdDbDatabase* db = odreGetDatabase();
    OdGeVector3d direction = db ? db->getUCSXDIR() : OdGeVector3d::kXAxis;
    if (direction.isZeroLength()) direction = OdGeVector3d::kXAxis;
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setBasePoint(OdGePoint3d(point.x, point.y, 0.0));
    ray->setUnitDir(direction.normal());
    OdGePoint3dArray crossings = GetIntersections(ray.get(), outline.get(), 0);
    int unused = 0;
    for (unsigned i = 0; i < crossings.size();) {
        // A crossing at a corner would count once for each of its edges.
        if (FindPointInArray(polygon, crossings[i], &unused)) crossings.removeAt(i);
        else ++i;
    }
    // For a square from 0 to 10 and a ray along x, (5, 5) crosses once and is inside, while (-5,
    // 5) crosses twice and is outside.
    return crossings.size() % 2 == 1 ? 1 : 0;
}

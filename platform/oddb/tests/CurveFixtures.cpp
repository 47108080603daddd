// The curves the curve tests share.
#include "CurveFixtures.h"

#include <cstdio>

namespace curvetest {

OdDbEntityPtr line(double x1, double y1, double x2, double y2) {
    return OdDbEntityPtr(new OdDbLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0)));
}

OdDbEntityPtr line3d(const OdGePoint3d& a, const OdGePoint3d& b) { return OdDbEntityPtr(new OdDbLine(a, b)); }

OdDbEntityPtr circle(double cx, double cy, double r) {
    return OdDbEntityPtr(new OdDbCircle(OdGePoint3d(cx, cy, 0), OdGeVector3d::kZAxis, r));
}

// The angles a and b are in degrees, unlike the ellipse's parameters, which are passed on
// unchanged in radians.
OdDbEntityPtr arc(double cx, double cy, double r, double a, double b) {
    return OdDbEntityPtr(new OdDbArc(OdGePoint3d(cx, cy, 0), r, OdaToRadian(a), OdaToRadian(b)));
}

// The normal is +Z, so majorAxis must lie in the XY plane and not be zero; the ratio must be above
// 0 and at most 1.
OdDbEntityPtr ellipse(double cx, double cy, const OdGeVector3d& majorAxis, double ratio, double startParam,
                      double endParam) {
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(cx, cy, 0), OdGeVector3d::kZAxis, majorAxis, ratio);
    e->setStartParam(startParam);
    e->setEndParam(endParam);
    // The returned pointer holds its own reference, so the ellipse outlives the local one.
    return OdDbEntityPtr(e.get());
}

OdDbEntityPtr spline(const std::vector<OdGePoint3d>& fitPoints, int degree) {
    OdDbSplinePtr s = OdDbSpline::createObject();
    OdGePoint3dArray pts;
    for (const auto& p : fitPoints) pts.append(p);
    // Zero vectors mean that no end tangents are given.
    s->setFitData(pts, degree, 0.0, OdGeVector3d(), OdGeVector3d());
    return OdDbEntityPtr(s.get());
}

// The curve is y = x(10 - x) / 5. Its control points are (0, 0), (5, 10), (10, 0), so the control
// polygon reaches twice as high as the curve, which the extents test relies on.
OdDbEntityPtr parabola() { return spline({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}); }

OdDbEntityPtr ray(double x, double y, double dx, double dy) {
    OdDbRayPtr r = OdDbRay::createObject();
    r->setBasePoint(OdGePoint3d(x, y, 0));
    // The direction may have any length but zero.
    r->setUnitDir(OdGeVector3d(dx, dy, 0));
    return OdDbEntityPtr(r.get());
}

OdDbEntityPtr xline(double x, double y, double dx, double dy) {
    OdDbXlinePtr r = OdDbXline::createObject();
    r->setBasePoint(OdGePoint3d(x, y, 0));
    r->setUnitDir(OdGeVector3d(dx, dy, 0));
    return OdDbEntityPtr(r.get());
}

OdDbEntityPtr lwPolyline(const std::vector<Vertex>& vertices, bool closed) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (unsigned i = 0; i < vertices.size(); ++i)
        p->addVertexAt(i, OdGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
    p->setClosed(closed);
    return OdDbEntityPtr(p.get());
}

OdDbEntityPtr polyline2d(const std::vector<Vertex>& vertices, bool closed) {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    // Only position and bulge are given, so the widths stay at the constructor's defaults.
    for (const Vertex& v : vertices) p->appendVertex(new OdDb2dVertex(OdGePoint3d(v.x, v.y, 0), v.bulge));
    if (closed) p->makeClosed();
    return OdDbEntityPtr(p.get());
}

OdDbEntityPtr polyline3d(const std::vector<OdGePoint3d>& points, bool closed) {
    OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& q : points) p->appendVertex(new OdDb3dPolylineVertex(q));
    if (closed) p->makeClosed();
    return OdDbEntityPtr(p.get());
}

// A square of side 10 whose bottom side is replaced by a half circle outwards. Closed, its area is
// 100 + 12.5π and its box runs from (0, -5) to (10, 10); tests have these numbers written in, so a
// change here breaks them.
const std::vector<Vertex>& shapeP() {
    static const std::vector<Vertex> v = {{0, 0, 1.0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    return v;
}

std::vector<OdGePoint3d> pointsOf(const OdGePoint3dArray& a) { return std::vector<OdGePoint3d>(a.begin(), a.end()); }

// Compares two lists of points regardless of order and returns an empty string when they match,
// otherwise a text with both lists.
std::string samePoints(const std::vector<OdGePoint3d>& found, const std::vector<OdGePoint3d>& expected, double tol) {
    auto text = [](const std::vector<OdGePoint3d>& v) {
        std::string s;
        char buf[96];
        for (const auto& p : v) {
            // With twelve digits a number takes at most 19 characters, so a point needs at most 3
            // * 19 + 7 = 64 and fits the buffer.
            std::snprintf(buf, sizeof buf, " (%.12g, %.12g, %.12g)", p.x, p.y, p.z);
            s += buf;
        }
        return s.empty() ? std::string(" none") : s;
    };
    // Each found point can answer for one expected point only, so duplicates must occur equally
    // often in both lists. The first free point within tol is taken, so tol should be small
    // against the distance between different points.
    std::vector<bool> used(found.size(), false);
    bool ok = found.size() == expected.size();
    for (const auto& e : expected) {
        bool matched = false;
        for (size_t i = 0; i < found.size() && !matched; ++i)
            if (!used[i] && found[i].distanceTo(e) <= tol) used[i] = matched = true;
        ok = ok && matched;
    }
    return ok ? std::string() : "found" + text(found) + ", expected" + text(expected);
}

}  // namespace curvetest

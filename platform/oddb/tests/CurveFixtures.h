// Curves the curve tests share, each small enough that its intersections
// and lengths can be worked out by hand: the circle C of radius 5 at the
// origin, the ellipse E of half axes 10 and 5, the parabola y = x(10-x)/5
// as a spline through (0,0), (5,5), (10,0), and the polyline P: a half
// circle below the x axis from (0,0) to (10,0), then up to (10,10), across
// to (0,10) and closed.
#pragma once

#include <vector>

#include "OdDbAll.h"

namespace curvetest {

OdDbEntityPtr line(double x1, double y1, double x2, double y2);
OdDbEntityPtr line3d(const OdGePoint3d& a, const OdGePoint3d& b);
OdDbEntityPtr circle(double cx, double cy, double r);
// Counter-clockwise from a to b, in degrees.
OdDbEntityPtr arc(double cx, double cy, double r, double fromDegrees, double toDegrees);
OdDbEntityPtr ellipse(double cx, double cy, const OdGeVector3d& majorAxis, double ratio, double startParam = 0.0,
                      double endParam = Oda2PI);
OdDbEntityPtr spline(const std::vector<OdGePoint3d>& fitPoints, int degree = 3);
OdDbEntityPtr parabola();
OdDbEntityPtr ray(double x, double y, double dx, double dy);
OdDbEntityPtr xline(double x, double y, double dx, double dy);

// A lightweight polyline (x, y, bulge per vertex), and the same as a 2D polyline.
struct Vertex {
    double x, y, bulge;
};
OdDbEntityPtr lwPolyline(const std::vector<Vertex>& vertices, bool closed);
OdDbEntityPtr polyline2d(const std::vector<Vertex>& vertices, bool closed);
OdDbEntityPtr polyline3d(const std::vector<OdGePoint3d>& points, bool closed);
// P of the header comment.
const std::vector<Vertex>& shapeP();

// The points of an array, and a comparison of two point sets in any order.
std::vector<OdGePoint3d> pointsOf(const OdGePoint3dArray& a);
// "" when each expected point is matched by one found point within tol.
std::string samePoints(const std::vector<OdGePoint3d>& found, const std::vector<OdGePoint3d>& expected, double tol);

}  // namespace curvetest

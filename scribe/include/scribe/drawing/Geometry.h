// Small geometry and look-up functions of the text tools: a polar point
// with the angle in degrees, point makers, a search of a list of texts
// that ignores surrounding blanks, the crossings of two entities, a search
// of a point list and the point-in-polygon test by a ray, with which a
// pick is tested against the box of a run of characters.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "GePoint2d.h"
#include "GePoint3d.h"
#include "GePoint3dArray.h"

class OdDbEntity;

// (base.x + d cos a, base.y + d sin a, base.z), a in degrees counter-clockwise.
OdGePoint3d PolarPointDeg(OdGePoint3d base, double distance, double angleDegrees);
OdGePoint2d MakePoint2d(double x, double y);
OdGePoint3d MakePoint3d(double x, double y, double z);

// The first element equal to the text once both are trimmed (case
// matters): 1 with its index; 0 with the index untouched.
int FindTrimmedString(CStringArray& list, CString text, int* index);
// Where the first entity meets the second; mode is the drawing library's
// (0 neither extended, 1 the first, 2 the second, 3 both).
OdGePoint3dArray GetIntersections(OdDbEntity* first, OdDbEntity* second, int mode);
// The first point nearer than 0.1 to the given one: 1 with its index; 0
// with the index untouched.
int FindPointInArray(OdGePoint3dArray points, OdGePoint3d point, int* index);
// 2 when the point lies within 0.001 of the closed outline of the points
// (x and y), else 1 inside and 0 outside by the crossings of a ray along
// the drawing's UCS x axis, a crossing within 0.1 of a corner not
// counted. Fewer than three points have no inside: 2 on them, else 0.
int PointInPolygonByRay(OdGePoint3dArray polygon, OdGePoint3d point);

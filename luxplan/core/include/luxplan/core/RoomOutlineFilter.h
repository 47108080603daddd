// Whether the points of a room grid lie inside the room's outline or on
// it, as KpGeo::IsPointInPolygon answers (non-zero), at the cost of a few
// multiplications a point: a point farther from every edge than a narrow
// band is decided by its winding number, which is what the angle sum of
// KpGeo comes to away from the outline; a point in the band is asked of
// KpGeo itself, whose tolerances decide what lies on the outline.
#pragma once

#include "GePoint3d.h"
#include "OdArray.h"

class RoomOutlineFilter {
public:
    // The outline's vertices in order, closed or not.
    explicit RoomOutlineFilter(const OdGePoint3dArray& ring);
    bool Contains(const OdGePoint3d& p);

private:
    OdGePoint3dArray ring_;   // closed: the first vertex again at the end
    double band_ = 0.0;       // squared distance from an edge within which KpGeo decides
};

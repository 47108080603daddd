// The room grid's filter of points against the outline; see
// RoomOutlineFilter.h.
#include "luxplan/core/RoomOutlineFilter.h"

#include <algorithm>

#include "KpGeo.h"

namespace {

// KpGeo counts a point as on an edge when the edge is seen from it under
// an angle within 1e-5 of pi, which holds up to about 1e-5 x a quarter of
// the edge's length away from it, or within 1e-5 of a vertex: the band is
// ten times wider than the widest of these.
const double kBandPerLength = 1e-4;
const double kBandAtLeast = 1e-4;

double squaredDistanceToSegment(double px, double py, const OdGePoint3d& a, const OdGePoint3d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

}  // namespace

RoomOutlineFilter::RoomOutlineFilter(const OdGePoint3dArray& ring) : ring_(ring) {
    if (ring_.size() >= 3 && !ring_.last().isEqualTo(ring_.first())) ring_.append(OdGePoint3d(ring_.first()));
    double longest = 0.0;
    for (unsigned i = 0; i + 1 < ring_.size(); ++i) {
        const double dx = ring_[i + 1].x - ring_[i].x, dy = ring_[i + 1].y - ring_[i].y;
        longest = std::max(longest, dx * dx + dy * dy);
    }
    const double band = std::max(kBandAtLeast, kBandPerLength * std::sqrt(longest));
    band_ = band * band;
}

bool RoomOutlineFilter::Contains(const OdGePoint3d& p) {
    // An outline of fewer than three corners is KpGeo's alone.
    if (ring_.size() < 4) return KpGeo::IsPointInPolygon(ring_, p) > 0;
    int winding = 0;
    for (unsigned i = 0; i + 1 < ring_.size(); ++i) {
        const OdGePoint3d& a = ring_[i];
        const OdGePoint3d& b = ring_[i + 1];
        if (squaredDistanceToSegment(p.x, p.y, a, b) <= band_) return KpGeo::IsPointInPolygon(ring_, p) > 0;
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0) ++winding;
        } else if (b.y <= p.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

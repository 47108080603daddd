// A curve cut at a point into copies of itself: what the break lines of
// both hosts' libraries do to the curves they meet.
#pragma once

#include <functional>
#include <vector>

#include "DbCurve.h"
#include "GePoint2d.h"
#include "GePoint3d.h"

#include "cadutil_export.h"

namespace cadutil {

struct CurveSplit {
    // The pieces stand apart by twice gapFactor times the smaller of 150
    // and half the shorter part; 0 cuts without a gap.
    double gapFactor = 0.0;
    // A piece of a line no longer than this is not made.
    double shortestLine = 0.00001;
    // The vertex a cut point of a polyline (in the world) becomes; without
    // it polylines are not split.
    std::function<OdGePoint2d(const OdGePoint3d&)> vertexOf;
};

// Copies of a line, an arc or an open lightweight polyline, cut at the
// point (moved onto the curve), appended to pieces; they keep every
// property of the curve. A bulged polyline segment that is cut keeps its
// circle on both sides. False, with nothing appended, for any other curve,
// a point not strictly inside an arc, a line that gives no piece, or a
// query of the curve that fails.
CADUTIL_API bool splitCurve(std::vector<OdDbEntityPtr>& pieces, const OdDbCurve* curve, const OdGePoint3d& point,
                            const CurveSplit& how);

}  // namespace cadutil

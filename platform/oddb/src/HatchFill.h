// The geometry of filling a hatch's boundary: how its loops nest, which of
// them a hatch style fills between, the pattern lines clipped to them, and
// the polygons a solid fill draws. Loops come as closed chains of points in
// the hatch's plane (curved edges already broken into chords).
#pragma once

#include <vector>

#include "GePoint2d.h"
#include "HatchPatterns.h"

namespace oddb {

typedef std::vector<OdGePoint2d> Ring;  // closed: the last point joins the first

// Twice the signed area (positive counter-clockwise).
double ringArea2(const Ring& ring);
bool pointInRing(const OdGePoint2d& p, const Ring& ring);

// How deep each ring lies among the others: 0 for an outermost one, 1 for
// an island in it, 2 for an island in that island, ...
std::vector<int> nestingDepths(const std::vector<Ring>& rings);

// The rings a hatch style takes part with: all of them (normal, 0), the
// outermost and their islands (outer, 1), the outermost only (ignore, 2).
std::vector<Ring> ringsForStyle(const std::vector<Ring>& rings, int style);

struct HatchSegment {
    OdGePoint2d start;
    OdGePoint2d end;  // equal to start for a dot
};

// The pattern lines inside the rings (alternately in and out across every
// ring, so that islands stay clear), broken into their dashes. False, with
// nothing appended, when they would number more than maxSegments, and for
// a family whose lines have no spacing.
bool clipPattern(const std::vector<Ring>& rings, const std::vector<HatchLineFamily>& families, size_t maxSegments,
                 std::vector<HatchSegment>& out);

// The areas a solid fill covers: each ring at an even depth with its
// islands joined to it by bridges that run there and back, islands turned
// against it, so that one polygon shows the area under either fill rule.
std::vector<Ring> fillPolygons(const std::vector<Ring>& rings);

}  // namespace oddb

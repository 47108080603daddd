// A hatch's loops as geometry: the ends of edges, loops broken into chords,
// loops read from boundary objects (put head to tail), and how a
// transformation of space carries points, vectors and edges of the
// hatch's plane.
#pragma once

#include <vector>

#include "DbHatch.h"
#include "HatchFill.h"

namespace oddb {

// The start (end false) or end point of an edge.
OdGePoint2d edgeEnd(const OdDbHatch::Edge& edge, bool end);

// A loop as a closed chain of chords. False for a loop that does not
// close, bounds no area, or holds coordinates that are no numbers.
bool polylineRing(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, Ring& ring);
bool edgeRing(const OdDbHatch::EdgeList& edges, Ring& ring);

struct BoundaryLoop {
    bool isPolyline = false;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    OdDbHatch::EdgeList edges;
};

// The loops boundary objects close, seen in the plane of the normal.
// eInvalidInput for an id that is no curve of a drawing,
// eDegenerateGeometry when some of the objects close no loop (the loops
// they do close are given).
OdResult loopsFromObjects(const OdDbObjectIdArray& ids, const OdGeVector3d& normal, std::vector<BoundaryLoop>& loops);

// What a transformation of space does to the hatch's plane.
class PlaneMap {
public:
    PlaneMap(const OdGeMatrix3d& m, const OdGeVector3d& normal, double elevation);
    OdGePoint2d point(const OdGePoint2d& p) const;
    OdGeVector2d vector(const OdGeVector2d& v) const;
    // An edge carried along (arcs turn the other way when mirrored).
    void edge(OdDbHatch::Edge& e) const;
    bool mirrors() const { return m_mirror; }
    double scale() const { return m_scale; }
    OdGeVector3d normal() const { return m_newNormal; }
    double elevation() const { return m_newElevation; }

private:
    OdGeMatrix3d m_m;
    OdGeVector3d m_normal, m_newNormal;
    double m_elevation, m_newElevation;
    double m_scale;
    bool m_mirror;
    OdGePoint2d m_origin;  // where the plane's origin goes
};

}  // namespace oddb

// Where the reader of a HATCH record stands: the record is one stream of
// groups whose meaning depends on the groups before them.
struct OdDbHatch::ReadState {
    enum Phase { kHead, kPaths, kPattern, kFamilies, kSeeds };
    Phase phase = kHead;
    bool solid = false;
    bool hasBulges = false;       // of the polyline path being read
    std::vector<std::vector<OdUInt64>> handles;  // per loop
    std::vector<Family> families;
};

// How entities become curve pieces: the geometry of chains of vertices
// with bulges (the polylines), the pieces of a curve extended at its open
// ends, the pieces of entities that are no curves (through their
// explode), and the intersection of two entities built on them.
#pragma once

#include <memory>
#include <vector>

#include "DbCurve.h"
#include "GeCompositeCurve3d.h"
#include "GeCurvePiece.h"
#include "GePlane.h"

class OdGiWorldDraw;

namespace oddb {

// One vertex of a chain in the plane of a normal: its point in that
// plane's coordinates and the bulge of the segment that starts there.
struct ChainVertex {
    OdGePoint2d point;
    double bulge = 0.0;
};

// The chain as a composite: segment i takes the parameters i to i + 1;
// segments of zero length leave their stretch empty.
std::unique_ptr<OdGeCompositeCurve3d> bulgeChain(const std::vector<ChainVertex>& vertices, bool closed,
                                                 const OdGeVector3d& normal, double elevation);
// A chain of straight segments through points in space.
std::unique_ptr<OdGeCompositeCurve3d> pointChain(const std::vector<OdGePoint3d>& points, bool closed);

// The centre, radius, start angle and signed sweep of the arc of a bulge
// from a to b (in the chain's plane).
struct BulgeArc {
    OdGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;  // counter-clockwise when positive
};
BulgeArc bulgeArc(const OdGePoint2d& a, const OdGePoint2d& b, double bulge);

// The curve's geometry (eDegenerateGeometry when it is a point or less).
OdResult geCurveOf(const OdDbCurve* curve, std::unique_ptr<OdGeCurve3d>& out);

// The pieces of a curve, extended at its open ends when asked.
OdResult curvePieces(const OdDbCurve* curve, bool extend, std::vector<MappedPiece>& out);

// The pieces of any entity: a curve's own, else those of what its explode
// gives (entities with no pieces, texts say, add none).
OdResult entityPieces(const OdDbEntity* entity, bool extend, std::vector<CurvePiece>& out);

// intersectWith of the library: the points of a (the points of a whose
// projections meet when a plane is given), in the order of a's pieces.
OdResult intersectEntities(const OdDbEntity* a, const OdDbEntity* b, OdDb::Intersect mode, const OdGePlane* plane,
                           OdGePoint3dArray& points);

// A chain drawn: runs of straight segments as polylines, arcs by three
// points; and exploded: a line or an arc (counter-clockwise about the
// normal) per segment, with the properties of the source.
void drawChain(OdGiWorldDraw* worldDraw, const OdGeCompositeCurve3d& chain, const OdGeVector3d* normal);
void explodeChain(const OdGeCompositeCurve3d& chain, const OdDbEntity* source, const OdGeVector3d& normal,
                  double thickness, OdRxObjectPtrArray& entities);

// Points of the curve along it, for drawing those kinds that the world
// draw has no primitive for (ellipses, splines): every chord within a
// small share of the curve's size.
void samplePoints(const OdGeCurve3d& curve, std::vector<OdGePoint3d>& points);

}  // namespace oddb

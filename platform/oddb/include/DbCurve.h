// OdDbCurve: an entity along which a parameter runs (lines, arcs, circles,
// ellipses, splines, polylines, rays, construction lines, leaders).
//
// A kind of curve joins the library's curve queries by overriding
// getOdGeCurve: it gives its geometry as an OdGeCurve3d (a chain of
// segments and arcs as an OdGeCompositeCurve3d) whose parameter is the
// entity's own. The defaults below then answer every query from it:
// start and end parameters and points, points, parameters and distances
// along the curve, derivatives, closest points (extended: a line without
// bound, an arc as its circle, an open chain from its first and last
// pieces), areas, and intersectWith with every other entity, which is
// computed piece by piece. An entity that is no curve takes part in
// intersections through the pieces its explode gives (block references,
// dimensions, multilines). A kind may still answer a query itself.
//
// Degenerate geometry (a line of zero length, a circle of radius zero, a
// spline whose points coincide, a polyline whose vertices do) gives
// eDegenerateGeometry; the closest point of a curve that is a single
// point is that point.
#pragma once

#include "DbEntity.h"

class OdGeCurve3d;

class OdDbCurve : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbCurve);

public:
    OdDbCurve() = default;

    virtual bool isClosed() const { return false; }
    virtual bool isPeriodic() const { return false; }
    virtual OdResult getStartParam(double& param) const;
    virtual OdResult getEndParam(double& param) const;
    virtual OdResult getStartPoint(OdGePoint3d& point) const;
    virtual OdResult getEndPoint(OdGePoint3d& point) const;
    virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    virtual OdResult getDistAtParam(double param, double& dist) const;
    virtual OdResult getParamAtDist(double dist, double& param) const;
    virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
    virtual OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
    virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool extend = false) const;
    // The area of the region the curve bounds in its plane, an open curve
    // closed by the chord from its end to its start; eNotApplicable for a
    // curve that is not planar or not bounded.
    virtual OdResult getArea(double& area) const;

    // The curve's geometry, its parameter the entity's; the caller deletes
    // it. eNotApplicable for a kind that has none.
    virtual OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;

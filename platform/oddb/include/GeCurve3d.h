// OdGeCurve3d: a parametric curve in space, the base of the line, ray,
// segment, circular and elliptical arc, NURBS and composite curves. The
// queries every curve answers (closest point, parameter of a point,
// lengths, box) work through the curve's pieces, so a new kind of curve
// only evaluates itself and gives its pieces.
#pragma once

#include "GeExtents3d.h"
#include "GeInterval.h"
#include "GeMatrix3d.h"
#include "GeVector3dArray.h"

namespace OdGe {
// The kinds of curve, as type() reports them.
enum EntityId {
    kLine3d = 1, kRay3d = 2, kLineSeg3d = 3, kCircArc3d = 4, kEllipArc3d = 5, kNurbCurve3d = 6,
    kCompositeCrv3d = 7
};
}  // namespace OdGe

class OdGeCurve3d {
public:
    virtual ~OdGeCurve3d() = default;

    virtual OdGe::EntityId type() const = 0;
    // A new curve equal to this one; the caller deletes it.
    virtual OdGeCurve3d* copy() const = 0;

    virtual void getInterval(OdGeInterval& interval) const = 0;
    OdGeInterval interval() const {
        OdGeInterval i;
        getInterval(i);
        return i;
    }
    virtual OdGePoint3d evalPoint(double param) const = 0;
    // The point and its first numDeriv derivatives (0 to 2).
    virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const = 0;
    virtual OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) = 0;

    // The ends of a bounded side; false for an unbounded one.
    bool hasStartPoint(OdGePoint3d& point) const;
    bool hasEndPoint(OdGePoint3d& point) const;
    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    // True when the curve is a point or less (a zero-length segment, a
    // circle of radius zero, a spline whose control points coincide) or
    // its data do not make a curve.
    virtual bool isDegenerate(const OdGeTol& tol = OdGeContext::gTol) const;

    // The point of the curve nearest to a point, and its parameter.
    OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // The parameter too, when the point is on the curve.
    bool isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol = OdGeContext::gTol) const;

    // The length between two parameters (in either order).
    double length(double fromParam, double toParam, double tol = 1e-10) const;
    // The parameter at a length from the datum, forward or back, clamped
    // to the ends of a bounded curve.
    double paramAtLength(double datumParam, double length, bool posParamDir = true, double tol = 1e-10) const;
    // The box of a bounded curve; false for an unbounded or degenerate one.
    bool getGeomExtents(OdGeExtents3d& extents) const;
};

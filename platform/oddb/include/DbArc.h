// OdDbArc: a circular arc, counter-clockwise about its normal from the
// start angle to the end angle (angles in the arc's plane, radians).
#pragma once

#include "DbCurve.h"

// Holds a circular arc as centre, normal, radius and two angles, and answers the curve queries
// that follow directly from these. Parameter and distance lookups at a point, derivatives, closest
// points and area stay with the base class, which works them out from getOdGeCurve. isClosed is
// not overridden either, so it gives false even when the sweep is a full turn.
class OdDbArc : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbArc);

public:
    OdDbArc() = default;
    OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle)
        : m_center(center), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle) {}
    // The normal is stored as given, with no scaling to unit length here.
    OdDbArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double startAngle,
            double endAngle)
        : m_center(center), m_normal(normal), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle) {}

    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    // May be less than the start angle: from 3pi/2 to pi/2 the arc passes through angle 0 and
    // sweeps pi. Equal angles mean a full turn, as the sweep is never 0.
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double angle);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    // The swept angle, in (0, 2pi].
    double sweepAngle() const;

    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getDistAtParam(double param, double& dist) const override;
    // The curve's parameter must agree with getStartParam, getEndParam and getPointAtParam, or the
    // inherited queries would contradict them. The caller deletes the curve.
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    OdGePoint3d m_center;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;

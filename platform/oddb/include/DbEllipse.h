// OdDbEllipse: an ellipse or elliptical arc in the plane of its normal:
// the centre, the major axis (a vector as long as the major radius), the
// ratio of the minor radius to the major one, and the parameters where
// the arc starts and ends (the entity's parameter t gives the point
// center + majorAxis cos t + minorAxis sin t). Angles, where asked for,
// are the angles seen from the centre counter-clockwise from the major axis.
#pragma once

#include "DbCurve.h"

class OdDbEllipse : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbEllipse);

public:
    OdDbEllipse() = default;
    OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = Oda2PI);

    // eInvalidInput for a ratio outside (0, 1], a zero major axis or normal,
    // or a major axis that is not in the plane of the normal.
    OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                 double radiusRatio, double startAngle = 0.0, double endAngle = Oda2PI);
    void get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
             double& startAngle, double& endAngle) const;

    OdGePoint3d center() const { return m_center; }
    OdResult setCenter(const OdGePoint3d& center);
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d majorAxis() const { return m_major; }
    // As long as the minor radius, at a quarter turn from the major axis.
    OdGeVector3d minorAxis() const;
    double radiusRatio() const { return m_ratio; }
    OdResult setRadiusRatio(double ratio);
    double majorRadius() const { return m_major.length(); }
    double minorRadius() const { return m_major.length() * m_ratio; }

    double startAngle() const { return angleAtParam(m_startParam); }
    double endAngle() const { return angleAtParam(m_endParam); }
    OdResult setStartAngle(double angle);
    OdResult setEndAngle(double angle);
    double startParam() const { return m_startParam; }
    double endParam() const { return m_endParam; }
    OdResult setStartParam(double param);
    OdResult setEndParam(double param);
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    bool isClosed() const override;
    bool isPeriodic() const override { return isClosed(); }
    OdResult getArea(double& area) const override;
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    // Any affine transformation: the axes are found anew.
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    void setParams(double start, double end);

    OdGePoint3d m_center;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};  // unit
    OdGeVector3d m_major{1.0, 0.0, 0.0};   // the major half axis
    double m_ratio = 1.0;                  // minor radius / major radius, in (0, 1]
    double m_startParam = 0.0;             // in [0, 2pi)
    double m_endParam = Oda2PI;            // above the start by at most 2pi
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;

// OdGeCircArc3d: a circular arc in the plane of its normal. Its parameter
// is the angle from the reference vector, counter-clockwise about the
// normal, from the start angle to the end angle (a circle runs 0 to 2pi).
// It stays circular: it is meant for moves, rotations, uniform scalings
// and mirrorings.
#pragma once

#include "GeCurve3d.h"

class OdGeCircArc3d : public OdGeCurve3d {
public:
    OdGeCircArc3d() = default;
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                  double startAngle = 0.0, double endAngle = Oda2PI);

    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    // The arc from startPoint through point to endPoint; kLinearlyDependentArg1Arg2Arg3
    // when the three are on one line (the arc is then left as it was).
    OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& point, const OdGePoint3d& endPoint,
                       OdGe::ErrorCondition& status);
    OdGeCircArc3d& setAngles(double startAngle, double endAngle);
    OdGeCircArc3d& setRadius(double radius) { m_radius = radius; return *this; }
    OdGeCircArc3d& setCenter(const OdGePoint3d& center) { m_center = center; return *this; }

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    OdGePoint3d startPoint() const { return evalPoint(m_start); }
    OdGePoint3d endPoint() const { return evalPoint(m_end); }

    OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
    OdGeCurve3d* copy() const override { return new OdGeCircArc3d(*this); }
    void getInterval(OdGeInterval& interval) const override { interval.set(m_start, m_end); }
    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;

private:
    OdGePoint3d m_center;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};  // unit
    OdGeVector3d m_refVec{1.0, 0.0, 0.0};  // unit, perpendicular to the normal: angle 0
    double m_radius = 1.0;
    double m_start = 0.0;
    double m_end = Oda2PI;                  // above the start, by at most 2pi
};

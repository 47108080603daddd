// OdGeEllipArc3d: an elliptical arc, center + majorAxis * majorRadius *
// cos t + minorAxis * minorRadius * sin t for t from the start to the end
// angle (parameters, not angles seen from the centre, except on a
// circle). Any affine map carries an ellipse into an ellipse; transformBy
// finds the new axes and shifts the parameters to match.
#pragma once

#include "GeCircArc3d.h"

class OdGeEllipArc3d : public OdGeCurve3d {
public:
    OdGeEllipArc3d() = default;
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                   double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
    explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);

    OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                        double majorRadius, double minorRadius, double startAngle = 0.0, double endAngle = Oda2PI);
    OdGeEllipArc3d& setAngles(double startAngle, double endAngle);

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d majorAxis() const { return m_major; }
    OdGeVector3d minorAxis() const { return m_minor; }
    OdGeVector3d normal() const { return m_major.crossProduct(m_minor).normal(); }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    OdGePoint3d startPoint() const { return evalPoint(m_start); }
    OdGePoint3d endPoint() const { return evalPoint(m_end); }

    OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
    OdGeCurve3d* copy() const override { return new OdGeEllipArc3d(*this); }
    void getInterval(OdGeInterval& interval) const override { interval.set(m_start, m_end); }
    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;

    // The axes of the ellipse c + u cos t + v sin t (u and v any two
    // conjugate half diameters): the unit major and minor axes, their half
    // lengths, and the shift s with t = s + the parameter on the new axes.
    // The minor axis keeps the sense in which the curve runs.
    static void principalAxes(const OdGeVector3d& u, const OdGeVector3d& v, OdGeVector3d& majorAxis,
                              OdGeVector3d& minorAxis, double& majorRadius, double& minorRadius, double& shift);

private:
    OdGePoint3d m_center;
    OdGeVector3d m_major{1.0, 0.0, 0.0};  // unit
    OdGeVector3d m_minor{0.0, 1.0, 0.0};  // unit, perpendicular to the major axis
    double m_majorRadius = 1.0;
    double m_minorRadius = 1.0;
    double m_start = 0.0;
    double m_end = Oda2PI;
};

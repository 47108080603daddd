// OdGeLinearEnt3d: the straight curves (line, ray, segment). A point of
// one is origin + t * vector over its interval of t.
#pragma once

#include "GeCurve3d.h"

class OdGeLinearEnt3d : public OdGeCurve3d {
public:
    OdGePoint3d pointOnLine() const { return m_origin; }
    // The unit direction.
    OdGeVector3d direction() const { return m_vector.normal(); }
    // The step per unit of the parameter.
    OdGeVector3d vector() const { return m_vector; }

    void getInterval(OdGeInterval& interval) const override;
    OdGePoint3d evalPoint(double param) const override { return m_origin + m_vector * param; }
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) override;

    bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // The one point both have; false when they miss, are parallel or overlap.
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGeLinearEnt3d() = default;
    OdGeLinearEnt3d(const OdGePoint3d& origin, const OdGeVector3d& vector, bool boundedBelow, double lo,
                    bool boundedAbove, double hi)
        : m_origin(origin), m_vector(vector), m_lo(lo), m_hi(hi), m_boundedBelow(boundedBelow),
          m_boundedAbove(boundedAbove) {}

    OdGePoint3d m_origin;
    OdGeVector3d m_vector{1.0, 0.0, 0.0};
    double m_lo = 0.0;             // the interval of the parameter, where bounded
    double m_hi = 1.0;
    bool m_boundedBelow = false;
    bool m_boundedAbove = false;
};

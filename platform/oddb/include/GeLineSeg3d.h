// OdGeLineSeg3d: a straight segment. From two points its parameter runs
// from 0 at the start to 1 at the end; set with an origin, a vector and an
// interval it runs as given (the drawing library's lines run by distance).
#pragma once

#include "GeLinearEnt3d.h"

class OdGeLineSeg3d : public OdGeLinearEnt3d {
public:
    OdGeLineSeg3d() { m_boundedBelow = m_boundedAbove = true; }
    OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint) { set(startPoint, endPoint); }

    OdGeLineSeg3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    OdGeLineSeg3d& set(const OdGePoint3d& origin, const OdGeVector3d& vector, const OdGeInterval& interval);

    OdGePoint3d startPoint() const { return evalPoint(m_lo); }
    OdGePoint3d endPoint() const { return evalPoint(m_hi); }
    OdGePoint3d midPoint() const { return evalPoint(0.5 * (m_lo + m_hi)); }
    double length() const { return m_vector.length() * (m_hi - m_lo); }
    using OdGeCurve3d::length;

    OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
    OdGeCurve3d* copy() const override { return new OdGeLineSeg3d(*this); }
};

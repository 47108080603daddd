// OdGeRay3d: a half line from a base point along a vector (parameter 0
// and up).
#pragma once

#include "GeLinearEnt3d.h"

class OdGeRay3d : public OdGeLinearEnt3d {
public:
    OdGeRay3d() { m_boundedBelow = true; }
    OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector) { set(point, vector); }
    OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2) { set(point1, point2); }

    OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);
    OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) { return set(point1, point2 - point1); }

    OdGe::EntityId type() const override { return OdGe::kRay3d; }
    OdGeCurve3d* copy() const override { return new OdGeRay3d(*this); }
};

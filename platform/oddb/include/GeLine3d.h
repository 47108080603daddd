// OdGeLine3d: an unbounded straight line through a point along a vector.
#pragma once

#include "GeLinearEnt3d.h"

// Both filling constructors go through set, and the base's bound flags stay false by default,
// which leaves the parameter without limits on either side.
class OdGeLine3d : public OdGeLinearEnt3d {
public:
    OdGeLine3d() = default;
    OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector) { set(point, vector); }
    OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2) { set(point1, point2); }

    OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);
    // Order matters: (2,0,0) then (5,0,0) passes on the vector (3,0,0).
    OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2) { return set(point1, point2 - point1); }

    OdGe::EntityId type() const override { return OdGe::kLine3d; }
    OdGeCurve3d* copy() const override { return new OdGeLine3d(*this); }
};

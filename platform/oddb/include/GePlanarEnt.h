// OdGePlanarEnt: what a planar surface of the geometry library gives: a
// point of it, its normal and its own 2d coordinate system. OdGePlane is
// the kind the drawing library uses.
#pragma once

#include "GePoint3d.h"

class OdGePlanarEnt {
public:
    virtual ~OdGePlanarEnt() = default;

    virtual OdGePoint3d pointOnPlane() const = 0;
    virtual OdGeVector3d normal() const = 0;
    // The origin and the two unit axes of the 2d coordinates in the plane.
    virtual void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const = 0;
};

// OdGePlane: an unbounded plane given by a point and a normal, with its own
// 2d coordinate system (origin and two axes). The curve geometry of the
// drawing library builds on it.
#pragma once

#include "GePlanarEnt.h"

class OdGePlane : public OdGePlanarEnt {
public:
    OdGePlane();  // the world XY plane
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
    // The plane through origin spanned by two axes (not parallel).
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

    static const OdGePlane kXYPlane;
    static const OdGePlane kYZPlane;
    static const OdGePlane kZXPlane;

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

    OdGePoint3d pointOnPlane() const override { return m_origin; }
    OdGeVector3d normal() const override { return m_normal; }
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const override;
    OdGePoint3d evaluate(const OdGePoint2d& uv) const { return m_origin + m_u * uv.x + m_v * uv.y; }
    OdGePoint2d paramOf(const OdGePoint3d& p) const;

    double signedDistanceTo(const OdGePoint3d& p) const { return (p - m_origin).dotProduct(m_normal); }
    double distanceTo(const OdGePoint3d& p) const;
    bool isOn(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const {
        return distanceTo(p) <= tol.equalPoint();
    }
    OdGePoint3d closestPointTo(const OdGePoint3d& p) const { return p - m_normal * signedDistanceTo(p); }
    // The point of the plane hit by the line through p along direction;
    // false when the direction lies in the plane.
    bool project(const OdGePoint3d& p, const OdGeVector3d& direction, OdGePoint3d& projected) const;

private:
    OdGePoint3d m_origin;                  // a point of the plane
    OdGeVector3d m_normal{0.0, 0.0, 1.0};  // unit normal
    OdGeVector3d m_u{1.0, 0.0, 0.0};       // unit first axis of the 2d system
    OdGeVector3d m_v{0.0, 1.0, 0.0};       // unit second axis (normal x u)
};

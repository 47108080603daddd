// OdGeExtents3d: an axis-aligned box. The empty box has the minimum
// (1e20, 1e20, 1e20) and the maximum (-1e20, -1e20, -1e20); adding a point
// to an empty box makes the box that point.
#pragma once

#include "GePoint3d.h"

class OdGeMatrix3d;

class OdGeExtents3d {
public:
    OdGeExtents3d() = default;
    OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}

    static const OdGeExtents3d kInvalid;

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    OdGePoint3d center() const { return m_min + (m_max - m_min) * 0.5; }
    OdGeVector3d diagonal() const { return m_max - m_min; }

    OdGeExtents3d& set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) {
        m_min = minPoint;
        m_max = maxPoint;
        return *this;
    }
    // Sets the box spanned by two corners in any order.
    OdGeExtents3d& comparingSet(const OdGePoint3d& a, const OdGePoint3d& b);
    OdGeExtents3d& addPoint(const OdGePoint3d& p);
    OdGeExtents3d& addPoints(const OdGePoint3dArray& points);
    OdGeExtents3d& addExt(const OdGeExtents3d& other);
    OdGeExtents3d& expandBy(const OdGeVector3d& v);
    // The box around the eight transformed corners.
    OdGeExtents3d& transformBy(const OdGeMatrix3d& m);

    // True when the minimum is not above the maximum on any axis.
    bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
    bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
    bool contains(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isDisjoint(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isEqualTo(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const {
        return m_min.isEqualTo(e.m_min, tol) && m_max.isEqualTo(e.m_max, tol);
    }

private:
    OdGePoint3d m_min{1e20, 1e20, 1e20};
    OdGePoint3d m_max{-1e20, -1e20, -1e20};
};

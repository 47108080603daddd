// OdGeLineSeg2d: a straight segment in a plane (a polyline's segment in
// the polyline's own coordinates). Its parameter runs 0 to 1.
#pragma once

#include "GePoint2d.h"

// Holds just the two end points and works everything else out from them on each call. The nearness
// queries form one chain: paramOf gives the parameter, evalPoint turns it into a point, and
// distanceTo and isOn measure from there.
class OdGeLineSeg2d {
public:
    OdGeLineSeg2d() = default;
    OdGeLineSeg2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint) : m_start(startPoint), m_end(endPoint) {}

    OdGeLineSeg2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint) {
        m_start = startPoint;
        m_end = endPoint;
        return *this;
    }
    OdGePoint2d startPoint() const { return m_start; }
    OdGePoint2d endPoint() const { return m_end; }
    OdGePoint2d midPoint() const { return OdGePoint2d(0.5 * (m_start.x + m_end.x), 0.5 * (m_start.y + m_end.y)); }
    OdGeVector2d direction() const { return (m_end - m_start).normal(); }
    double length() const { return m_start.distanceTo(m_end); }
    // Does not clamp: from (0,0) to (4,0), parameter 2 gives (8,0), beyond the end.
    OdGePoint2d evalPoint(double param) const { return m_start + (m_end - m_start) * param; }

    double paramOf(const OdGePoint2d& point) const;  // of the nearest point, 0 to 1
    OdGePoint2d closestPointTo(const OdGePoint2d& point) const { return evalPoint(paramOf(point)); }
    double distanceTo(const OdGePoint2d& point) const { return closestPointTo(point).distanceTo(point); }
    // Compares a distance, not a parameter, so a point just past an end still counts within the
    // tolerance.
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const {
        return distanceTo(point) <= tol.equalPoint();
    }

private:
    OdGePoint2d m_start;
    OdGePoint2d m_end;
};

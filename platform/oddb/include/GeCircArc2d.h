// OdGeCircArc2d: a circular arc in a plane (a polyline's arc segment in
// the polyline's own coordinates): angles from the x axis, run
// counter-clockwise from the start to the end angle, or clockwise.
#pragma once

#include "GePoint2d.h"

class OdGeCircArc2d {
public:
    OdGeCircArc2d() = default;
    OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle, bool isClockWise = false)
        : m_center(center), m_radius(radius), m_start(startAngle), m_end(endAngle), m_clockwise(isClockWise) {}

    OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                       bool isClockWise = false) {
        m_center = center;
        m_radius = radius;
        m_start = startAngle;
        m_end = endAngle;
        m_clockwise = isClockWise;
        return *this;
    }
    OdGePoint2d center() const { return m_center; }
    double radius() const { return m_radius; }
    double startAng() const { return m_start; }
    double endAng() const { return m_end; }
    bool isClockWise() const { return m_clockwise; }
    // The angle swept from start to end in the arc's sense, in (0, 2pi].
    double sweep() const;
    OdGePoint2d pointAtAngle(double angle) const {
        return OdGePoint2d(m_center.x + m_radius * std::cos(angle), m_center.y + m_radius * std::sin(angle));
    }
    OdGePoint2d startPoint() const { return pointAtAngle(m_start); }
    OdGePoint2d endPoint() const { return pointAtAngle(m_end); }
    double length() const { return m_radius * sweep(); }

    // True when the angle of a direction from the centre lies on the arc.
    bool containsAngle(double angle, double angleTol = 0.0) const;
    OdGePoint2d closestPointTo(const OdGePoint2d& point) const;
    double distanceTo(const OdGePoint2d& point) const { return closestPointTo(point).distanceTo(point); }
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const {
        return distanceTo(point) <= tol.equalPoint();
    }

private:
    OdGePoint2d m_center;
    double m_radius = 1.0;
    double m_start = 0.0;
    double m_end = Oda2PI;
    bool m_clockwise = false;
};

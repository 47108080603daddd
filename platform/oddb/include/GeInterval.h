// OdGeInterval: the range of a curve's parameter, bounded on neither, one
// or both sides (a line, a ray, a segment).
#pragma once

#include "GeTol.h"

class OdGeInterval {
public:
    // Unbounded on both sides.
    explicit OdGeInterval(double tol = 1e-12) : m_tol(tol) {}
    OdGeInterval(double lower, double upper, double tol = 1e-12)
        : m_lower(lower), m_upper(upper), m_boundedBelow(true), m_boundedAbove(true), m_tol(tol) {}
    // Bounded on one side: below by bound when boundedBelow, else above.
    OdGeInterval(bool boundedBelow, double bound, double tol = 1e-12) : m_tol(tol) { set(boundedBelow, bound); }

    OdGeInterval& set(double lower, double upper) {
        m_lower = lower;
        m_upper = upper;
        m_boundedBelow = m_boundedAbove = true;
        return *this;
    }
    OdGeInterval& set(bool boundedBelow, double bound) {
        m_boundedBelow = boundedBelow;
        m_boundedAbove = !boundedBelow;
        (boundedBelow ? m_lower : m_upper) = bound;
        return *this;
    }
    OdGeInterval& set() {
        m_boundedBelow = m_boundedAbove = false;
        return *this;
    }

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    void getBounds(double& lower, double& upper) const {
        lower = m_lower;
        upper = m_upper;
    }
    bool isBoundedBelow() const { return m_boundedBelow; }
    bool isBoundedAbove() const { return m_boundedAbove; }
    bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
    bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
    // The length of a bounded interval; -1 when it is not bounded.
    double length() const { return isBounded() ? m_upper - m_lower : -1.0; }
    bool contains(double value) const {
        return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
    }
    double tolerance() const { return m_tol; }

private:
    double m_lower = 0.0;
    double m_upper = 0.0;
    bool m_boundedBelow = false;
    bool m_boundedAbove = false;
    double m_tol;  // how far outside a value still counts as inside
};

// OdGeCurveCurveInt3d: the points where two curves meet, with their
// parameters on each. Curves that run together along a stretch meet
// there in more than points: such a stretch gives no point and is counted
// in overlapCount; curves that only touch give the point where they do.
#pragma once

#include <vector>

#include "GeCurve3d.h"

class OdGeCurveCurveInt3d {
public:
    OdGeCurveCurveInt3d() = default;
    OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, const OdGeTol& tol = OdGeContext::gTol) {
        set(curve1, curve2, tol);
    }

    OdGeCurveCurveInt3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                             const OdGeTol& tol = OdGeContext::gTol);

    int numIntPoints() const { return (int)m_points.size(); }
    OdGePoint3d intPoint(int index) const { return m_points[(size_t)index]; }
    void getIntParams(int index, double& param1, double& param2) const {
        param1 = m_params1[(size_t)index];
        param2 = m_params2[(size_t)index];
    }
    int overlapCount() const { return m_overlaps; }
    // kDegenerateGeometry when either curve is degenerate (nothing is found then).
    OdGe::ErrorCondition status() const { return m_status; }

private:
    std::vector<OdGePoint3d> m_points;
    std::vector<double> m_params1, m_params2;
    int m_overlaps = 0;
    OdGe::ErrorCondition m_status = OdGe::kOk;
};

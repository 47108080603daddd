// OdDbSpline: a NURBS curve, given by its control points (with knots and,
// when rational, weights) or made through fit points by global
// interpolation (chord-length parameters). A spline made from fit points
// keeps them, with its fit tolerance and end tangents. Its parameter is
// the knot parameter.
#pragma once

#include <vector>

#include "DbCurve.h"
#include "GeDoubleArray.h"
#include "GePoint3dArray.h"

class OdDbSpline : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbSpline);

public:
    OdDbSpline() = default;

    // The spline through the points. The degree is lowered to what the
    // number of points (and tangents) allows: three points and no tangents
    // make a quadratic. A zero tangent is none. eInvalidInput for fewer
    // than two points or a degree below 1; eDegenerateGeometry when two
    // consecutive points coincide. The spline is left as it was on failure.
    OdResult setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                        const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
    OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                        OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
    // eInvalidInput when the counts, knots or weights do not make a spline.
    // Setting control points drops the fit data.
    OdResult setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                          const OdGeDoubleArray& knots, const OdGeDoubleArray& weights,
                          double controlPtTol = 1e-10, double knotTol = 1e-10);
    OdResult getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                          OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPtTol,
                          double& knotTol) const;

    int degree() const { return m_degree; }
    bool isRational() const { return !m_weights.empty(); }
    bool hasFitData() const { return !m_fitPoints.empty(); }
    void purgeFitData();
    double fitTolerance() const { return m_fitTolerance; }
    int numFitPoints() const { return (int)m_fitPoints.size(); }
    OdResult getFitPointAt(int index, OdGePoint3d& point) const;
    int numControlPoints() const { return (int)m_controlPoints.size(); }
    OdResult getControlPointAt(int index, OdGePoint3d& point) const;
    double weightAt(int index) const;

    bool isClosed() const override;
    bool isPeriodic() const override { return m_periodic; }
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    // Any affine transformation (a spline's points are carried as they are).
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

private:
    int m_degree = 3;
    bool m_closed = false;
    bool m_periodic = false;
    std::vector<OdGePoint3d> m_controlPoints;
    std::vector<double> m_knots;
    std::vector<double> m_weights;  // empty when not rational
    double m_controlPtTol = 1e-10;
    double m_knotTol = 1e-10;
    std::vector<OdGePoint3d> m_fitPoints;
    double m_fitTolerance = 0.0;
    OdGeVector3d m_startTangent;  // zero when none
    OdGeVector3d m_endTangent;
    int m_fitDegree = 3;          // the degree asked of the fit
    int m_flagsRead = 0;          // group 70 while reading
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;

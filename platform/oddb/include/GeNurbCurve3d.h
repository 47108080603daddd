// OdGeNurbCurve3d: a B-spline curve, rational when it has weights. Its
// parameter runs over the knots from knot[degree] to knot[numControlPoints].
// It can also be made by global interpolation through fit points.
#pragma once

#include <memory>

#include "GeCurve3d.h"
#include "GePoint3dArray.h"

namespace oddb {
struct NurbsData;
}

class OdGeNurbCurve3d : public OdGeCurve3d {
public:
    OdGeNurbCurve3d();
    // weights empty: not rational.
    OdGeNurbCurve3d(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);

    OdGeNurbCurve3d& set(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                         const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
    // The spline through the fit points, of the degree asked for or less
    // when the points are too few for it, leaving each end along its
    // tangent when one is given (a zero vector gives none). kEqualArg1Arg2
    // when two consecutive points coincide (within tol), k0Arg1 for fewer
    // than two points; the curve is then left as it was.
    OdGe::ErrorCondition setFitData(const OdGePoint3dArray& fitPoints, int degree, const OdGeVector3d& startTangent,
                                    const OdGeVector3d& endTangent, const OdGeTol& tol = OdGeContext::gTol);

    int degree() const;
    bool isRational() const;
    bool isPeriodic() const { return m_periodic; }
    // True when the knots, weights and counts describe a curve.
    bool isValid() const;
    int numControlPoints() const;
    OdGePoint3d controlPointAt(int index) const;
    double weightAt(int index) const;  // 1 when not rational
    int numKnots() const;
    double knotAt(int index) const;
    void getControlPoints(OdGePoint3dArray& points) const;
    void getKnots(OdGeDoubleArray& knots) const;
    void getWeights(OdGeDoubleArray& weights) const;

    OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
    OdGeCurve3d* copy() const override { return new OdGeNurbCurve3d(*this); }
    void getInterval(OdGeInterval& interval) const override;
    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) override;

    // The library's own access to the spline's data (shared between copies).
    const std::shared_ptr<const oddb::NurbsData>& data() const { return m_data; }

private:
    std::shared_ptr<const oddb::NurbsData> m_data;  // shared by copies, replaced on change
    bool m_periodic = false;
};

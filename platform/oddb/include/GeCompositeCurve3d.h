// OdGeCompositeCurve3d: a chain of curves (the segments of a polyline, the
// pieces of a leader) under one parameter. Each curve takes a stretch of
// it, by default curve i the stretch i to i + 1; stretches given with the
// curves may leave gaps (the place of a segment of zero length), where
// the chain stands at the end of the curve before.
#pragma once

#include <memory>
#include <vector>

#include "GeCurve3d.h"

class OdGeCompositeCurve3d : public OdGeCurve3d {
public:
    OdGeCompositeCurve3d() = default;
    OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other);
    OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& other);

    // Takes the curves over (they are deleted with the chain). ranges, when
    // given, holds the stretch of each curve, in ascending order.
    OdGeCompositeCurve3d& setCurveList(const std::vector<OdGeCurve3d*>& curves,
                                       const std::vector<OdGeInterval>& ranges = {});
    // Appends a curve, taken over, with the next stretch of one unit (or the one given).
    OdGeCompositeCurve3d& append(OdGeCurve3d* curve);
    OdGeCompositeCurve3d& append(OdGeCurve3d* curve, const OdGeInterval& range);

    int numCurves() const { return (int)m_curves.size(); }
    const OdGeCurve3d& curveAt(int index) const { return *m_curves[(size_t)index]; }
    OdGeInterval curveRange(int index) const { return m_ranges[(size_t)index]; }
    // The curve whose stretch holds a parameter (the one before a gap), or -1.
    int curveIndexAt(double param) const;
    // A parameter of the chain as the parameter of curve index, and back.
    double toCurveParam(int index, double param) const;
    double toChainParam(int index, double curveParam) const;

    OdGe::EntityId type() const override { return OdGe::kCompositeCrv3d; }
    OdGeCurve3d* copy() const override { return new OdGeCompositeCurve3d(*this); }
    void getInterval(OdGeInterval& interval) const override;
    OdGePoint3d evalPoint(double param) const override;
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    OdGeCurve3d& transformBy(const OdGeMatrix3d& xform) override;
    bool isDegenerate(const OdGeTol& tol = OdGeContext::gTol) const override;

private:
    std::vector<std::unique_ptr<OdGeCurve3d>> m_curves;
    std::vector<OdGeInterval> m_ranges;  // the stretch of each curve
};

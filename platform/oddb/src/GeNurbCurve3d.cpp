// The B-spline curve class over the library's spline data.
#include "GeNurbCurve3d.h"

#include "GeCurvePiece.h"

using oddb::NurbsData;

// Keeps a spline behind a shared pointer and answers queries by reading it. Changing the curve
// means filling a fresh NurbsData and then replacing the pointer, so the data in use is not edited
// in place. The general setter stores its arrays unchecked, and validity is tested on demand,
// before an interval or a point is computed. The fit setter tests its points first and leaves the
// curve as it was on failure.
OdGeNurbCurve3d::OdGeNurbCurve3d() : m_data(std::make_shared<NurbsData>()) {}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
    set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeDoubleArray& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
    auto d = std::make_shared<NurbsData>();
    d->degree = degree;
    d->knots.assign(knots.begin(), knots.end());
    d->points.assign(controlPoints.begin(), controlPoints.end());
    d->weights.assign(weights.begin(), weights.end());
    // Weights that are all one make no rational curve.
    bool allOne = true;
    for (double w : d->weights)
        if (w != 1.0) allOne = false;
    // Exact ones are dropped, so weights 1, 1, 1 leave an empty list, while 2, 2, 2 are kept
    // although they draw the same curve.
    if (allOne) d->weights.clear();
    m_data = d;
    m_periodic = isPeriodic;
    return *this;
}

OdGe::ErrorCondition OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, int degree,
                                                 const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                                 const OdGeTol& tol) {
    if (fitPoints.size() < 2) return OdGe::k0Arg1;
    // Neighbours alone are compared, so a closed fit whose last point repeats its first passes.
    for (unsigned i = 1; i < fitPoints.size(); ++i)
        if (fitPoints[i].distanceTo(fitPoints[i - 1]) <= tol.equalPoint()) return OdGe::kEqualArg1Arg2;
    auto d = std::make_shared<NurbsData>();
    std::vector<OdGePoint3d> q(fitPoints.begin(), fitPoints.end());
    // The degree may come out lower than asked: two points without tangents give a line of degree
    // 1. A tangent of zero length sets no end condition.
    if (!oddb::interpolateNurbs(q, degree, startTangent, endTangent, tol.equalPoint(), *d))
        return OdGe::kDegenerateGeometry;
    m_data = d;
    m_periodic = false;
    return OdGe::kOk;
}

int OdGeNurbCurve3d::degree() const { return m_data->degree; }
bool OdGeNurbCurve3d::isRational() const { return m_data->isRational(); }
bool OdGeNurbCurve3d::isValid() const { return m_data->isValid(); }
int OdGeNurbCurve3d::numControlPoints() const { return (int)m_data->points.size(); }
OdGePoint3d OdGeNurbCurve3d::controlPointAt(int i) const { return m_data->points.at((size_t)i); }
double OdGeNurbCurve3d::weightAt(int i) const { return m_data->weights.empty() ? 1.0 : m_data->weights.at((size_t)i); }
int OdGeNurbCurve3d::numKnots() const { return (int)m_data->knots.size(); }
// A negative index becomes a huge size_t, so at() throws for it as it does past the end.
double OdGeNurbCurve3d::knotAt(int i) const { return m_data->knots.at((size_t)i); }

void OdGeNurbCurve3d::getControlPoints(OdGePoint3dArray& points) const {
    points.clear();
    for (const OdGePoint3d& p : m_data->points) points.append(p);
}

void OdGeNurbCurve3d::getKnots(OdGeDoubleArray& knots) const {
    knots.clear();
    for (double k : m_data->knots) knots.append(k);
}

// Gives an empty array for a curve without weights, where weightAt answers 1.
void OdGeNurbCurve3d::getWeights(OdGeDoubleArray& weights) const {
    weights.clear();
    for (double w : m_data->weights) weights.append(w);
}

void OdGeNurbCurve3d::getInterval(OdGeInterval& interval) const {
    if (isValid()) interval.set(m_data->lo(), m_data->hi());
    else interval.set(0.0, 0.0);
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const {
    if (!isValid()) return OdGePoint3d::kOrigin;
    OdGePoint3d p;
    m_data->eval(param, p);
    return p;
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
    derivatives.clear();
    if (!isValid()) return OdGePoint3d::kOrigin;
    OdGePoint3d p;
    OdGeVector3d d1, d2;
    // Second derivatives are the highest: asking for three still yields two vectors.
    m_data->eval(param, p, numDeriv >= 1 ? &d1 : nullptr, numDeriv >= 2 ? &d2 : nullptr);
    if (numDeriv >= 1) derivatives.append(d1);
    if (numDeriv >= 2) derivatives.append(d2);
    return p;
}

OdGeCurve3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& xform) {
    auto d = std::make_shared<NurbsData>(*m_data);
    // Moving the control points moves the curve under an affine map, so knots and weights stay.
    for (OdGePoint3d& p : d->points) p = xform * p;
    m_data = d;
    return *this;
}

// Chains of curves under one parameter.
#include "GeCompositeCurve3d.h"

#include <algorithm>

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other) : OdGeCurve3d(other) { *this = other; }

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& other) {
    // Without this check the clear below would drop the very curves that are to be copied.
    if (this == &other) return *this;
    m_curves.clear();
    for (const auto& c : other.m_curves) m_curves.emplace_back(c->copy());
    m_ranges = other.m_ranges;
    return *this;
}

// Curves beyond the end of the list of ranges get a range of length 1 after the one before: two
// curves with the single range 0 to 5 take 0 to 5 and 5 to 6. The pointers are stored as they are,
// not copied.
OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const std::vector<OdGeCurve3d*>& curves,
                                                         const std::vector<OdGeInterval>& ranges) {
    m_curves.clear();
    m_ranges.clear();
    for (size_t i = 0; i < curves.size(); ++i) {
        if (i < ranges.size()) append(curves[i], ranges[i]);
        else append(curves[i]);
    }
    return *this;
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::append(OdGeCurve3d* curve) {
    double lo = m_ranges.empty() ? 0.0 : m_ranges.back().upperBound();
    return append(curve, OdGeInterval(lo, lo + 1.0));
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::append(OdGeCurve3d* curve, const OdGeInterval& range) {
    // A null curve adds neither a curve nor a range, so both lists keep the same length and an
    // index means the same entry in each. The ranges must be appended in rising order, since
    // curveIndexAt and getInterval rely on it.
    if (!curve) return *this;
    m_curves.emplace_back(curve);
    m_ranges.push_back(range);
    return *this;
}

// A parameter on a joint belongs to the earlier curve. With ranges 0 to 1 and 2 to 3, 1.5 gives
// curve 0, anything below 0 gives curve 0 and anything above 3 gives curve 1. An empty chain gives
// -1, which the callers test for.
int OdGeCompositeCurve3d::curveIndexAt(double param) const {
    if (m_curves.empty()) return -1;
    int before = 0;
    for (size_t i = 0; i < m_ranges.size(); ++i) {
        if (param <= m_ranges[i].upperBound()) {
            if (param >= m_ranges[i].lowerBound()) return (int)i;
            return i == 0 ? 0 : before;  // in a gap: the curve before it
        }
        before = (int)i;
    }
    return (int)m_curves.size() - 1;
}

double OdGeCompositeCurve3d::toCurveParam(int index, double param) const {
    OdGeInterval own = m_curves[(size_t)index]->interval();
    const OdGeInterval& r = m_ranges[(size_t)index];
    double f = r.upperBound() > r.lowerBound() ? (param - r.lowerBound()) / (r.upperBound() - r.lowerBound()) : 0.0;
    // A parameter in a gap or outside the chain is held to the end of the curve that curveIndexAt
    // chose. Within the range it is carried over in proportion: 3 in the range 2 to 4 becomes 5 on
    // a curve running from 0 to 10.
    f = std::min(1.0, std::max(0.0, f));
    return own.lowerBound() + f * (own.upperBound() - own.lowerBound());
}

// The reverse of toCurveParam, but without holding the result to the range: a curve parameter
// outside the curve's interval lands outside the range too.
double OdGeCompositeCurve3d::toChainParam(int index, double curveParam) const {
    OdGeInterval own = m_curves[(size_t)index]->interval();
    const OdGeInterval& r = m_ranges[(size_t)index];
    double len = own.upperBound() - own.lowerBound();
    double f = len > 0.0 ? (curveParam - own.lowerBound()) / len : 0.0;
    return r.lowerBound() + f * (r.upperBound() - r.lowerBound());
}

void OdGeCompositeCurve3d::getInterval(OdGeInterval& interval) const {
    if (m_ranges.empty()) interval.set(0.0, 0.0);
    else interval.set(m_ranges.front().lowerBound(), m_ranges.back().upperBound());
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param) const {
    int i = curveIndexAt(param);
    if (i < 0) return OdGePoint3d::kOrigin;
    return m_curves[(size_t)i]->evalPoint(toCurveParam(i, param));
}

OdGePoint3d OdGeCompositeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
    derivatives.clear();
    int i = curveIndexAt(param);
    if (i < 0) return OdGePoint3d::kOrigin;
    OdGePoint3d p = m_curves[(size_t)i]->evalPoint(toCurveParam(i, param), numDeriv, derivatives);
    // The chain's parameter runs at its own rate along each curve.
    OdGeInterval own = m_curves[(size_t)i]->interval();
    const OdGeInterval& r = m_ranges[(size_t)i];
    double rate = r.length() > 0.0 ? own.length() / r.length() : 0.0;
    double f = rate;
    // By the chain rule the first derivative takes the rate once, the second its square, and so
    // on. A curve of 0 to 10 over the range 2 to 4 has rate 5, so the factors are 5 and 25.
    for (unsigned k = 0; k < derivatives.size(); ++k, f *= rate) derivatives[k] *= f;
    return p;
}

OdGeCurve3d& OdGeCompositeCurve3d::transformBy(const OdGeMatrix3d& xform) {
    // The ranges stay as they are, so the chain's parameters survive even if a curve's own
    // interval shifts, as an elliptical arc's angles may: toCurveParam asks for the interval
    // afresh each time.
    for (auto& c : m_curves) c->transformBy(xform);
    return *this;
}

// One curve with extent is enough to make the chain a real one; a chain without curves counts as
// degenerate.
bool OdGeCompositeCurve3d::isDegenerate(const OdGeTol& tol) const {
    for (const auto& c : m_curves)
        if (!c->isDegenerate(tol)) return false;
    return true;
}

// The straight curves: lines, rays and segments.
#include "GeLine3d.h"
#include "GeLineSeg3d.h"
#include "GeRay3d.h"

#include <vector>

#include "GeCurvePiece.h"

// The flag given to the one-sided form says which end the value bounds: true for a lower bound, as
// on a ray, false for an upper one.
void OdGeLinearEnt3d::getInterval(OdGeInterval& interval) const {
    if (m_boundedBelow && m_boundedAbove) interval.set(m_lo, m_hi);
    else if (m_boundedBelow) interval.set(true, m_lo);
    else if (m_boundedAbove) interval.set(false, m_hi);
    else interval.set();
}

// The position is linear in the parameter, so the first derivative is the stored vector everywhere
// and the second is zero. Asking for more than two still gives two entries.
OdGePoint3d OdGeLinearEnt3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
    derivatives.clear();
    if (numDeriv >= 1) derivatives.append(m_vector);
    if (numDeriv >= 2) derivatives.append(OdGeVector3d());
    return evalPoint(param);
}

// The interval stays as it is: each parameter now names the image of the point it named before,
// and a change of length is carried by the vector.
OdGeCurve3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xform) {
    m_origin = xform * m_origin;
    m_vector = xform * m_vector;
    return *this;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    if (!isParallelTo(line, tol)) return false;
    OdGeVector3d d = direction();
    OdGeVector3d w = line.m_origin - m_origin;
    // Taking from w its part along d leaves the offset at right angles to the line. With d = (1,
    // 0, 0) and w = (5, 0.1, 0) the offset is 0.1.
    return (w - d * w.dotProduct(d)).length() <= tol.equalPoint();
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const {
    std::vector<oddb::MappedPiece> a, b;
    oddb::piecesOf(*this, a);
    oddb::piecesOf(line, b);
    if (a[0].piece.isDegenerate(tol.equalPoint()) || b[0].piece.isDegenerate(tol.equalPoint())) return false;
    std::vector<oddb::PieceHit> hits;
    int overlaps = 0;
    oddb::intersectPieces(a[0].piece, b[0].piece, tol.equalPoint(), hits, &overlaps);
    if (hits.size() != 1 || overlaps) return false;
    // The parameter s belongs to the first piece, so this relies on a straight piece sharing the
    // parameter of its entity.
    point = evalPoint(hits[0].s);
    return true;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_origin = point;
    m_vector = vector;
    m_boundedBelow = m_boundedAbove = false;
    return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_origin = point;
    m_vector = vector;
    m_lo = 0.0;
    m_boundedBelow = true;
    m_boundedAbove = false;
    return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint) {
    // The step is the whole chord, not a unit vector, so parameter 0.5 is the midpoint.
    m_origin = startPoint;
    m_vector = endPoint - startPoint;
    m_lo = 0.0;
    m_hi = 1.0;
    m_boundedBelow = m_boundedAbove = true;
    return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& origin, const OdGeVector3d& vector, const OdGeInterval& interval) {
    m_origin = origin;
    m_vector = vector;
    m_lo = interval.lowerBound();
    m_hi = interval.upperBound();
    m_boundedBelow = m_boundedAbove = true;
    return *this;
}

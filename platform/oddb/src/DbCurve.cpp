// The default answers of curves, and the line.
#include "DbCurve.h"
#include "DbLine.h"

#include "DbCurveGeometry.h"
#include "DxfIo.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GeLineSeg3d.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Answers the questions common to curves by turning the entity into a geometry curve, or a list of
// pieces, and measuring that; the line is two world points with a normal and a thickness.
// Questions that join distance and point go through the parameter: getDistAtPoint and
// getPointAtDist find it first, then ask the method that takes a parameter. Failures come back as
// result codes, so outputs count only after eOk.
ODDB_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve)

using namespace oddb;

// --- What every curve answers from its geometry


namespace {

// How far outside its interval a parameter may lie and still count.
double paramSlack(const OdGeInterval& i) {
    // The slack grows with the interval but not below 1e-9: a length of 5000 allows 5e-6. An
    // interval with an open end counts as length 1.
    double span = i.isBounded() ? i.length() : 1.0;
    return 1e-9 * std::max(1.0, std::fabs(span));
}

bool inInterval(const OdGeInterval& i, double& param) {
    // A bound is tested only if there is one. An accepted parameter is also clamped in place, so
    // callers evaluate inside the interval: for 0 to 10 the slack is 1e-8, so 10.000000005 becomes
    // 10, while 10.1 is refused.
    double slack = paramSlack(i);
    if (i.isBoundedBelow() && param < i.lowerBound() - slack) return false;
    if (i.isBoundedAbove() && param > i.upperBound() + slack) return false;
    if (i.isBoundedBelow()) param = std::max(param, i.lowerBound());
    if (i.isBoundedAbove()) param = std::min(param, i.upperBound());
    return true;
}

// The distance under which a point counts as on the curve.
double onCurveTolerance(const OdGeCurve3d& c, const OdGePoint3d& p) {
    OdGeExtents3d box;
    box.addPoint(p);
    OdGeExtents3d e;
    if (c.getGeomExtents(e)) box.addExt(e);
    // Large coordinates carry larger rounding errors, so the tolerance grows with them: a
    // magnitude of 1e6 gives 1e-3. If the curve has no extents, the point alone sets the scale.
    return std::max(OdGeContext::gTol.equalPoint(), 1e-9 * magnitudeOf(box));
}

// The start or end of a curve that has pieces (a curve that is a point
// has them too, there); false for one that has none.
bool endOf(const OdDbCurve* c, bool atEnd, OdGePoint3d& point) {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(c, g);
    if (r != eOk && r != eDegenerateGeometry) return false;
    std::vector<MappedPiece> pieces;
    if (!g || !piecesOf(*g, pieces) || pieces.empty()) return false;
    const CurvePiece& p = atEnd ? pieces.back().piece : pieces.front().piece;
    double t = atEnd ? p.hi : p.lo;
    // An open end has an infinite parameter, which names no point.
    if (!std::isfinite(t)) return false;
    point = p.point(t);
    return true;
}

}  // namespace

OdResult OdDbCurve::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    // Set to null even though the call fails, so that the caller isn't left with a stale pointer.
    curve = nullptr;
    return eNotApplicable;
}

OdResult OdDbCurve::getStartParam(double& param) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    OdGeInterval i = g->interval();
    // A curve without a lower bound has no start, which isn't the same as failing to build its
    // geometry.
    if (!i.isBoundedBelow()) return eNotApplicable;
    param = i.lowerBound();
    return eOk;
}

OdResult OdDbCurve::getEndParam(double& param) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    OdGeInterval i = g->interval();
    if (!i.isBoundedAbove()) return eNotApplicable;
    param = i.upperBound();
    return eOk;
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    // A degenerate curve goes on, because a curve shrunk to a point still has ends. If none is
    // found, it reports its own degeneracy, while a sound curve without an end reports
    // eNotApplicable.
    if (r != eOk && r != eDegenerateGeometry) return r;
    if (!endOf(this, false, point)) return r == eOk ? eNotApplicable : r;
    return eOk;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk && r != eDegenerateGeometry) return r;
    if (!endOf(this, true, point)) return r == eOk ? eNotApplicable : r;
    return eOk;
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& point) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    if (!inInterval(g->interval(), param)) return eInvalidInput;
    point = g->evalPoint(param);
    return eOk;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    double p = g->paramOf(point);
    // paramOf gives a parameter for points off the curve too, so it is evaluated again and the
    // distance decides. param is written only on success.
    if (g->evalPoint(p).distanceTo(point) > onCurveTolerance(*g, point)) return eInvalidInput;
    param = p;
    return eOk;
}

OdResult OdDbCurve::getDistAtParam(double param, double& dist) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    OdGeInterval i = g->interval();
    // Distance is measured from the start, so a curve without one has no distances.
    if (!i.isBoundedBelow()) return eNotApplicable;
    if (!inInterval(i, param)) return eInvalidInput;
    dist = g->length(i.lowerBound(), param);
    return eOk;
}

OdResult OdDbCurve::getParamAtDist(double dist, double& param) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    OdGeInterval i = g->interval();
    if (!i.isBoundedBelow()) return eNotApplicable;
    // Relative to the distance: at 1e6 the slack is 1e-3, which lets a caller pass back a length
    // that was rounded.
    double slack = 1e-9 * std::max(1.0, std::fabs(dist));
    if (dist < -slack) return eInvalidInput;
    // The upper limit applies just to curves with an end; along a ray no distance is too great.
    if (i.isBoundedAbove() && dist > g->length(i.lowerBound(), i.upperBound()) + slack) return eInvalidInput;
    // A tiny negative distance that passed the slack becomes 0, the start itself.
    param = g->paramAtLength(i.lowerBound(), std::max(0.0, dist));
    return eOk;
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
    double p;
    OdResult r = getParamAtPoint(point, p);
    return r == eOk ? getDistAtParam(p, dist) : r;
}

OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& point) const {
    double p;
    OdResult r = getParamAtDist(dist, p);
    return r == eOk ? getPointAtParam(p, point) : r;
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(this, g);
    if (r != eOk) return r;
    if (!inInterval(g->interval(), param)) return eInvalidInput;
    OdGeVector3dArray d;
    g->evalPoint(param, 1, d);
    // d begins with the first derivative, not with the point.
    firstDeriv = d[0];
    return eOk;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
    std::vector<MappedPiece> pieces;
    OdResult r = curvePieces(this, extend, pieces);
    // A curve that is a single point is nearest there.
    if (r == eDegenerateGeometry && endOf(this, false, pointOnCurve)) return eOk;
    if (r != eOk) return r;
    double best = 0.0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const CurvePiece& c = pieces[k].piece;
        OdGePoint3d q = c.point(c.closestParam(givenPoint));
        double d = q.distanceTo(givenPoint);
        // The first piece always sets the measure; later ones must be strictly nearer, so at equal
        // distance the earlier piece wins.
        if (k == 0 || d < best) {
            best = d;
            pointOnCurve = q;
        }
    }
    return eOk;
}

OdResult OdDbCurve::getArea(double& area) const {
    OdGePlane plane;
    OdDb::Planarity planarity;
    // Planar and linear curves go on; a curve without a plane has no area.
    if (getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar) return eNotApplicable;
    std::vector<MappedPiece> pieces;
    OdResult r = curvePieces(this, false, pieces);
    if (r != eOk) return r;
    // Twice the vector area swept from the start point; the chord back to
    // the start sweeps none.
    OdGePoint3d ref = pieces.front().piece.point(pieces.front().piece.lo);
    OdGeVector3d sum;
    for (const MappedPiece& m : pieces) {
        // An unbounded piece encloses nothing, so the whole curve has no area.
        if (!m.piece.isBounded()) return eNotApplicable;
        sum += m.piece.areaVector(ref, m.piece.lo, m.piece.hi);
    }
    // The pieces are summed as vectors from one reference point, so parts that turn opposite ways
    // cancel. A half circle of radius 2, closed by its chord, sums to length 4π and gives the area
    // 2π.
    area = 0.5 * sum.length();
    return eOk;
}

// --- Line

void OdDbLine::setStartPoint(const OdGePoint3d& p) {
    oddb::requireFinite(p, L"A line's start point");
    assertWriteEnabled();
    m_start = p;
}
void OdDbLine::setEndPoint(const OdGePoint3d& p) {
    oddb::requireFinite(p, L"A line's end point");
    assertWriteEnabled();
    m_end = p;
}
void OdDbLine::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
// Unit length, so that normal times thickness is the true extrusion vector.
void OdDbLine::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }

OdResult OdDbLine::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    // Needs the old normal, so it comes before m_normal changes. No test of the scale is needed,
    // as with circles, because a line stays a line under an uneven scale.
    OdGeVector3d thick = m * (m_normal * m_thickness);
    m_start = m * m_start;
    m_end = m * m_end;
    m_normal = transformNormal(m, m_normal);
    m_thickness = thick.dotProduct(m_normal);
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    ext.addPoint(m_start);
    ext.addPoint(m_end);
    // A thick line is a strip, so its far edge counts towards the box.
    if (m_thickness != 0.0) {
        ext.addPoint(m_start + m_normal * m_thickness);
        ext.addPoint(m_end + m_normal * m_thickness);
    }
    return eOk;
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    OdGeVector3d d = m_end - m_start;
    // Without length there is no direction to build a plane from.
    if (d.isZeroLength()) {
        planarity = OdDb::kNonPlanar;
        return eDegenerateGeometry;
    }
    planarity = OdDb::kLinear;
    // Many planes contain a line; this picks the one facing along m_normal as nearly as it can.
    // For d = (1, 0, 0) and normal (0, 0, 1), n is (0, -1, 0) and the plane's normal (0, 0, -1). A
    // line parallel to its normal gives a zero product, so another perpendicular is taken.
    OdGeVector3d n = d.crossProduct(m_normal);
    if (n.isZeroLength()) n = d.perpVector();
    plane.set(m_start, d.crossProduct(n).normal());
    return eOk;
}

bool OdDbLine::worldDraw(OdGiWorldDraw* wd) const {
    OdGePoint3d pts[2] = {m_start, m_end};
    wd->geometry().polyline(2, pts, &m_normal);
    return true;
}

void OdDbLine::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbLine");
    if (m_thickness != 0.0) out.real(39, m_thickness);
    // Both points are written in world coordinates, unlike a circle's centre, so reading them back
    // needs no conversion by the normal.
    out.point(10, m_start);
    out.point(11, m_end);
    out.normal(m_normal);
}

bool OdDbLine::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_start.x = in.real(g); return true;
        case 20: m_start.y = in.real(g); return true;
        case 30: m_start.z = in.real(g); return true;
        case 11: m_end.x = in.real(g); return true;
        case 21: m_end.y = in.real(g); return true;
        case 31: m_end.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}

// Splines: control points or fit points, and their DXF.
#include "DbSpline.h"

#include "CurveClasses.h"
#include "DbCurveGeometry.h"
#include "DxfIo.h"
#include "GeNurbCurve3d.h"
#include "GiWorldDraw.h"

// Holds a spline as NURBS data, and beside it the fit points it was made from when it has them.
// setFitData interpolates new NURBS data from fit points, while setNurbsData takes the data
// directly and drops the fit points. Closedness, extents and drawing are answered by a curve
// object obtained through geCurveOf. DXF reading gathers lists and flags in dxfInField; dxfInEnd
// must follow to interpret the flags and, if need be, rebuild the control points.
ODDB_DEFINE_CURVE_MEMBERS(OdDbSpline, OdDbCurve)

using namespace oddb;

// Leaves the calling function with an error code, so it fits only functions that return OdResult.
// It stands after the checks of the input, so refused data leaves the spline unchanged.
#define WRITE_OR_RETURN                                  \
    do {                                                 \
        if (!isWriteEnabled()) return eNotOpenForWrite;  \
        assertWriteEnabled();                            \
    } while (0)

namespace {

// Gathers the parts for checking and drops weights that are all 1, since they change nothing:
// {1,1,1} becomes empty, {1,2,1} is kept. An empty weight list thus stands for a plain, unweighted
// spline.
NurbsData dataOf(int degree, const std::vector<OdGePoint3d>& points, const std::vector<double>& knots,
                 const std::vector<double>& weights) {
    NurbsData d;
    d.degree = degree;
    d.points = points;
    d.knots = knots;
    d.weights = weights;
    bool allOne = true;
    for (double w : d.weights)
        if (w != 1.0) allOne = false;
    if (allOne) d.weights.clear();
    return d;
}

}  // namespace

// The interpolation runs on local data first, and the members are replaced only when it succeeds
// and the object is open for write.
OdResult OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
    if (fitPoints.size() < 2 || degree < 1) return eInvalidInput;
    std::vector<OdGePoint3d> q(fitPoints.begin(), fitPoints.end());
    NurbsData d;
    if (!interpolateNurbs(q, degree, startTangent, endTangent, OdGeContext::gTol.equalPoint(), d))
        return eDegenerateGeometry;
    WRITE_OR_RETURN;
    // m_degree takes the degree the interpolation returned, while m_fitDegree below keeps the one
    // asked for, which getFitData gives back.
    m_degree = d.degree;
    m_controlPoints = d.points;
    m_knots = d.knots;
    // Weights left from earlier data would not belong to the new control points.
    m_weights.clear();
    m_periodic = false;
    m_closed = q.front().isEqualTo(q.back());
    m_fitPoints = q;
    m_fitTolerance = fitTolerance;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_fitDegree = degree;
    geometryChanged();
    return eOk;
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
    if (m_fitPoints.empty()) return eNotApplicable;
    fitPoints.clear();
    for (const OdGePoint3d& p : m_fitPoints) fitPoints.append(p);
    degree = m_fitDegree;
    fitTolerance = m_fitTolerance;
    // True when either tangent is set, so the other may still come back as a zero vector.
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return eOk;
}

// Weights are looked at only when rational is set, and then there must be one for each control
// point.
OdResult OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                  const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                                  const OdGeDoubleArray& weights, double controlPtTol, double knotTol) {
    std::vector<OdGePoint3d> pts(controlPoints.begin(), controlPoints.end());
    std::vector<double> k(knots.begin(), knots.end());
    std::vector<double> w;
    if (rational) {
        if (weights.size() != controlPoints.size()) return eInvalidInput;
        w.assign(weights.begin(), weights.end());
    }
    // Checked before the members are touched, so data that do not agree leave the old spline
    // whole.
    if (!dataOf(degree, pts, k, w).isValid()) return eInvalidInput;
    WRITE_OR_RETURN;
    m_degree = degree;
    m_controlPoints = pts;
    m_knots = k;
    m_weights = dataOf(degree, pts, k, w).weights;
    m_closed = closed;
    m_periodic = periodic;
    m_controlPtTol = controlPtTol;
    m_knotTol = knotTol;
    // The old fit points and tangents no longer describe this curve, so they go.
    m_fitPoints.clear();
    m_startTangent = m_endTangent = OdGeVector3d();
    geometryChanged();
    return eOk;
}

OdResult OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                  OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                                  double& controlPtTol, double& knotTol) const {
    degree = m_degree;
    rational = isRational();
    // Asked of the curve's geometry, not read back from the flag given to setNurbsData, so the two
    // can differ.
    closed = isClosed();
    periodic = m_periodic;
    controlPoints.clear();
    for (const OdGePoint3d& p : m_controlPoints) controlPoints.append(p);
    knots.clear();
    for (double k : m_knots) knots.append(k);
    weights.clear();
    for (double w : m_weights) weights.append(w);
    controlPtTol = m_controlPtTol;
    knotTol = m_knotTol;
    return eOk;
}

// The control points, knots and weights stay, so the shape does not change; getFitData returns
// eNotApplicable from then on.
void OdDbSpline::purgeFitData() {
    assertWriteEnabled();
    m_fitPoints.clear();
    m_startTangent = m_endTangent = OdGeVector3d();
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const {
    if (index < 0 || index >= (int)m_fitPoints.size()) return eInvalidIndex;
    point = m_fitPoints[(size_t)index];
    return eOk;
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const {
    if (index < 0 || index >= (int)m_controlPoints.size()) return eInvalidIndex;
    point = m_controlPoints[(size_t)index];
    return eOk;
}

// Gives 1 for an unweighted spline and also for an index out of range, so the result does not show
// that an index was wrong.
double OdDbSpline::weightAt(int index) const {
    if (m_weights.empty() || index < 0 || index >= (int)m_weights.size()) return 1.0;
    return m_weights[(size_t)index];
}

// A spline from which no curve can be made counts as open.
bool OdDbSpline::isClosed() const {
    std::unique_ptr<OdGeCurve3d> g;
    if (geCurveOf(this, g) != eOk) return false;
    return g->isClosed();
}

// Copies the lists into a new curve and hands it out through the pointer; later edits of the
// spline must go through the spline itself.
OdResult OdDbSpline::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    OdGeNurbCurve3d* n = new OdGeNurbCurve3d;
    OdGePoint3dArray pts;
    for (const OdGePoint3d& p : m_controlPoints) pts.append(p);
    OdGeDoubleArray knots, weights;
    for (double k : m_knots) knots.append(k);
    for (double w : m_weights) weights.append(w);
    n->set(m_degree, knots, pts, weights, m_periodic);
    curve = n;
    return eOk;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    // A B-spline's points carry it under any affine map; fit points stay on it.
    for (OdGePoint3d& p : m_controlPoints) p = m * p;
    for (OdGePoint3d& p : m_fitPoints) p = m * p;
    // A zero tangent means none was given and must stay zero. The others are brought back to unit
    // length after scaling.
    if (!m_startTangent.isZeroLength()) m_startTangent = (m * m_startTangent).normal();
    if (!m_endTangent.isZeroLength()) m_endTangent = (m * m_endTangent).normal();
    return eOk;
}

OdResult OdDbSpline::getGeomExtents(OdGeExtents3d& extents) const {
    std::unique_ptr<OdGeCurve3d> g;
    if (geCurveOf(this, g) != eOk) return eInvalidExtents;
    return g->getGeomExtents(extents) ? eOk : eInvalidExtents;
}

// Tries a true plane first, then a straight line. On the error returns planarity stays kNonPlanar,
// which dxfOutFields relies on, as it reads planarity without looking at the result.
OdResult OdDbSpline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    planarity = OdDb::kNonPlanar;
    NurbsData d = dataOf(m_degree, m_controlPoints, m_knots, m_weights);
    if (!d.isValid()) return eDegenerateGeometry;
    CurvePiece c = CurvePiece::spline(std::make_shared<NurbsData>(d));
    OdGeVector3d n;
    if (c.planeNormal(n)) {
        plane.set(m_controlPoints.front(), n);
        planarity = OdDb::kPlanar;
        return eOk;
    }
    // Control points on one line make a straight spline.
    OdGeVector3d dir;
    // The control point farthest from the first gives the longest and so the steadiest direction.
    // It stays zero when the points coincide.
    for (const OdGePoint3d& p : m_controlPoints)
        if ((p - m_controlPoints.front()).lengthSqrd() > dir.lengthSqrd()) dir = p - m_controlPoints.front();
    if (dir.isZeroLength()) return eDegenerateGeometry;
    // The cross product with a unit direction is the distance from the line. The limit grows with
    // the spline: a length of 100 allows 1e-7.
    for (const OdGePoint3d& p : m_controlPoints)
        if ((p - m_controlPoints.front()).crossProduct(dir.normal()).length() > 1e-9 * dir.length())
            return eNotApplicable;
    OdGeVector3d side = dir.crossProduct(OdGeVector3d::kZAxis);
    // A line along z has no cross product with the z axis, so another perpendicular is taken.
    if (side.isZeroLength()) side = dir.perpVector();
    plane.set(m_controlPoints.front(), dir.crossProduct(side).normal());
    planarity = OdDb::kLinear;
    return eOk;
}

bool OdDbSpline::worldDraw(OdGiWorldDraw* wd) const {
    std::unique_ptr<OdGeCurve3d> g;
    // Without a curve there is nothing to draw, and the call still reports that it is done.
    if (geCurveOf(this, g) != eOk) return true;
    std::vector<OdGePoint3d> pts;
    samplePoints(*g, pts);
    if (pts.size() >= 2) wd->geometry().polyline((OdInt32)pts.size(), pts.data());
    return true;
}

void OdDbSpline::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbSpline");
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    getPlane(plane, planarity);
    // The normal is written only for a true plane; for a straight spline getPlane merely picked
    // one of many.
    if (planarity == OdDb::kPlanar) out.point(210, plane.normal());
    // A straight spline sets both 8 and 16, giving 24 when open and unweighted; a closed flat one
    // gives 1 + 8 = 9.
    int flags = (isClosed() ? 1 : 0) | (m_periodic ? 2 : 0) | (isRational() ? 4 : 0) |
                (planarity != OdDb::kNonPlanar ? 8 : 0) | (planarity == OdDb::kLinear ? 16 : 0);
    out.i16(70, flags);
    out.i16(71, m_degree);
    out.i16(72, (int)m_knots.size());
    out.i16(73, (int)m_controlPoints.size());
    out.i16(74, (int)m_fitPoints.size());
    out.real(42, m_knotTol);
    out.real(43, m_controlPtTol);
    // The tolerance and tangents belong to the fit points and are left out without them, and a
    // zero tangent is left out as not given.
    if (!m_fitPoints.empty()) {
        out.real(44, m_fitTolerance);
        if (!m_startTangent.isZeroLength()) out.point(12, m_startTangent);
        if (!m_endTangent.isZeroLength()) out.point(13, m_endTangent);
    }
    for (double k : m_knots) out.real(40, k);
    for (double w : m_weights) out.real(41, w);
    for (const OdGePoint3d& p : m_controlPoints) out.point(10, p);
    for (const OdGePoint3d& p : m_fitPoints) out.point(11, p);
}

// The x group of a point, 10 or 11, starts a new one in its list with y and z at 0; the y and z
// groups that follow fill it in.
bool OdDbSpline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    auto last = [](std::vector<OdGePoint3d>& v) -> OdGePoint3d* { return v.empty() ? nullptr : &v.back(); };
    switch (g.code) {
        case 70: m_flagsRead = in.i16(g); return true;
        case 71: m_degree = in.i16(g); return true;
        case 72: case 73: case 74: return true;  // counts: the lists say how many
        case 42: m_knotTol = in.real(g); return true;
        case 43: m_controlPtTol = in.real(g); return true;
        case 44: m_fitTolerance = in.real(g); return true;
        case 40: m_knots.push_back(in.real(g)); return true;
        case 41: m_weights.push_back(in.real(g)); return true;
        case 10: m_controlPoints.push_back(OdGePoint3d(in.real(g), 0.0, 0.0)); return true;
        case 11: m_fitPoints.push_back(OdGePoint3d(in.real(g), 0.0, 0.0)); return true;
        case 12: m_startTangent.x = in.real(g); return true;
        case 22: m_startTangent.y = in.real(g); return true;
        case 32: m_startTangent.z = in.real(g); return true;
        case 13: m_endTangent.x = in.real(g); return true;
        case 23: m_endTangent.y = in.real(g); return true;
        case 33: m_endTangent.z = in.real(g); return true;
        case 210: case 220: case 230: return true;  // the plane is found from the points
        default: break;
    }
    // Stays null when a y or z comes before its x; the group then goes to the base class.
    OdGePoint3d* p = nullptr;
    if (g.code == 20 || g.code == 30) p = last(m_controlPoints);
    if (g.code == 21 || g.code == 31) p = last(m_fitPoints);
    if (p) {
        (g.code < 30 ? p->y : p->z) = in.real(g);
        return true;
    }
    return OdDbCurve::dxfInField(in, g);
}

// The flags are used only now, because what they say about weights can be judged only against the
// full lists.
void OdDbSpline::dxfInEnd(OdDxfIn& in) {
    m_periodic = (m_flagsRead & 2) != 0;
    m_closed = (m_flagsRead & 1) != 0;
    m_fitDegree = m_degree;
    // Without the rational bit, weights that do not match the points in number are dropped. With
    // the bit set they stay, and the check below judges them.
    if (!(m_flagsRead & 4) && m_weights.size() != m_controlPoints.size()) m_weights.clear();
    m_weights = dataOf(m_degree, m_controlPoints, m_knots, m_weights).weights;
    // Control data that agree win over the fit points, which are then kept beside them without a
    // new interpolation.
    if (dataOf(m_degree, m_controlPoints, m_knots, m_weights).isValid()) return;
    // No usable control points: made from its fit points when it has them.
    if (m_fitPoints.size() >= 2) {
        NurbsData d;
        // A degree below 1, as from a file that gives none, is raised to 1 for the interpolation.
        if (interpolateNurbs(m_fitPoints, std::max(1, m_degree), m_startTangent, m_endTangent,
                             OdGeContext::gTol.equalPoint(), d)) {
            m_degree = d.degree;
            m_controlPoints = d.points;
            m_knots = d.knots;
            m_weights.clear();
            return;
        }
    }
    // Reached when the control data do not agree and the fit points cannot replace them; the lists
    // are left in place.
    in.warn("a spline whose control points, knots and weights do not agree was kept as read");
}

// Hatch loops as geometry: chords of edges and bulges, loops gathered from
// boundary objects, and loops carried by transformations.
#include "HatchLoops.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbCircle.h"
#include "DbCurve.h"
#include "DbImpl.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "GeHelpers.h"

namespace oddb {

namespace {

// Turns hatch loops into rings of points, builds loops from drawing objects and carries edges
// through a transformation. polylineRing and edgeRing break curves into chords and pass the result
// to finishRing, which decides whether it bounds an area. loopsFromObjects has ObjectReader lay
// each object into the hatch's plane as a chain of edges, then joins the chains into closed loops.
// The joining and the closing checks rest on edgeEnd, so it must agree with the points edgePoints
// gives. PlaneMap takes points, directions and edges from the old plane to the new one.
typedef OdDbHatch::Edge Edge;

// Chords per full turn of an arc: fine enough that a boundary reads as
// its curve at any scale a drawing is looked at.
const double kChordAngle = Oda2PI / 128.0;

OdGeVector2d leftOf(const OdGeVector2d& v) { return OdGeVector2d(-v.y, v.x); }

bool finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The angle swept from start to end in the edge's sense; a whole turn when
// the angles are a turn (or more) apart.
double sweepOf(double start, double end, bool clockwise) {
    // Tested first, because a full turn reduced to a single period cannot be told from no turn at
    // all.
    if (std::fabs(end - start) >= Oda2PI - 1e-12) return Oda2PI;
    // The operands change places for a clockwise edge, so its sweep counts in its own sense: from
    // 0 to -90 degrees clockwise is 90.
    return clockwise ? normalizeAngle(start - end) : normalizeAngle(end - start);
}

// t is the ellipse's parameter, not the direction seen from the centre. The minor axis is not
// stored; it lies to the left of the major one, so t = pi/2 gives the centre plus the minor axis.
OdGePoint2d ellipsePoint(const Edge& e, double t) {
    OdGeVector2d minor = leftOf(e.majorAxis) * e.minorRatio;
    return e.center + e.majorAxis * std::cos(t) + minor * std::sin(t);
}

bool splineValid(const Edge& e) {
    int p = e.degree;
    size_t n = e.controlPoints.size();
    // splinePoint indexes without checks and relies on this. The degree stops at 16 because its
    // arrays hold 17 entries, and a cubic with 4 points needs 4 + 3 + 1 = 8 knots.
    if (p < 1 || p > 16 || n < (size_t)p + 1 || e.knots.size() != n + (size_t)p + 1) return false;
    if (e.rational && e.weights.size() != n) return false;
    for (size_t i = 1; i < e.knots.size(); ++i)
        if (!(e.knots[i] >= e.knots[i - 1])) return false;
    // The curve runs from knots[p] to knots[n], and that range must not be empty.
    return e.knots[n] > e.knots[(size_t)p];
}

// De Boor's algorithm in homogeneous coordinates.
OdGePoint2d splinePoint(const Edge& e, double t) {
    const int p = e.degree;
    const size_t n = e.controlPoints.size();
    const auto& U = e.knots;
    size_t k = (size_t)(std::upper_bound(U.begin() + p, U.begin() + (long)n, t) - U.begin()) - 1;
    // The clamp keeps k on a span of the curve's range: at t = knots[n] the search gives n - 1,
    // the last span, and a t before the range falls back to the first.
    k = std::min(std::max(k, (size_t)p), n - 1);
    double x[17], y[17], w[17];
    for (int j = 0; j <= p; ++j) {
        size_t i = k - (size_t)p + (size_t)j;
        double wi = e.rational ? e.weights[i] : 1.0;
        x[j] = e.controlPoints[i].x * wi;
        y[j] = e.controlPoints[i].y * wi;
        w[j] = wi;
    }
    // j runs downwards because x[j - 1] must still hold the value of the round before when x[j] is
    // worked out.
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            double lo = U[k - (size_t)p + (size_t)j], hi = U[k + 1 + (size_t)j - (size_t)r];
            // Repeated knots can make a span of no width; a is then 0, which avoids dividing by
            // zero.
            double a = hi > lo ? (t - lo) / (hi - lo) : 0.0;
            x[j] = (1 - a) * x[j - 1] + a * x[j];
            y[j] = (1 - a) * y[j - 1] + a * y[j];
            w[j] = (1 - a) * w[j - 1] + a * w[j];
        }
    return w[p] != 0.0 ? OdGePoint2d(x[p] / w[p], y[p] / w[p]) : e.controlPoints[k];
}

// The points of an edge from its start up to (not including) its end.
bool edgePoints(const Edge& e, Ring& out) {
    switch (e.type) {
        case OdDbHatch::kLine:
            out.push_back(e.start);
            return true;
        case OdDbHatch::kCirArc:
        case OdDbHatch::kEllArc: {
            // Written as negated comparisons so that a NaN radius, axis or ratio is refused along
            // with zero and negative ones.
            if (e.type == OdDbHatch::kCirArc ? !(e.radius > 0.0) : !(e.majorAxis.length() > 0.0 && e.minorRatio > 0.0))
                return false;
            double sweep = sweepOf(e.startAngle, e.endAngle, e.clockwise);
            if (!std::isfinite(sweep)) return false;
            // Rounded up, so that no chord spans more than kChordAngle: an arc of 10 degrees, at
            // 2.8125 a chord, gets 4. A sweep of 0 still gives one point.
            int n = std::max(1, (int)std::ceil(sweep / kChordAngle));
            double step = (e.clockwise ? -sweep : sweep) / n;
            for (int i = 0; i < n; ++i) {
                double a = e.startAngle + step * i;
                out.push_back(e.type == OdDbHatch::kCirArc
                                  ? OdGePoint2d(e.center.x + e.radius * std::cos(a), e.center.y + e.radius * std::sin(a))
                                  : ellipsePoint(e, a));
            }
            return true;
        }
        case OdDbHatch::kSpline: {
            if (!splineValid(e)) return false;
            double lo = e.knots[(size_t)e.degree], hi = e.knots[e.controlPoints.size()];
            // 16 chords for each span between the end knots: 7 control points of degree 3 give 16
            // * 4 = 64. The cap of 2048 is reached at 128 spans.
            int n = std::min(2048, 16 * (int)(e.controlPoints.size() - (size_t)e.degree));
            for (int i = 0; i < n; ++i) out.push_back(splinePoint(e, lo + (hi - lo) * i / n));
            return true;
        }
    }
    return false;
}

// A ring with repeated points dropped, checked to bound an area.
bool finishRing(Ring& r) {
    Ring clean;
    double size = 1.0;
    for (const OdGePoint2d& p : r) {
        if (!finite(p)) return false;
        size = std::max(size, std::fabs(p.x) + std::fabs(p.y));
    }
    // The tolerance grows with the coordinates, since rounding does too. Points at the end that
    // repeat the first are dropped as well, because a Ring closes itself.
    for (const OdGePoint2d& p : r)
        if (clean.empty() || !clean.back().isEqualTo(p, OdGeTol(1e-12 * size))) clean.push_back(p);
    while (clean.size() > 1 && clean.back().isEqualTo(clean.front(), OdGeTol(1e-12 * size))) clean.pop_back();
    r.swap(clean);
    // Fewer than three points or next to no area is refused. The limit goes with the square of the
    // size, as an area does. r holds the cleaned points even when the answer is false.
    return r.size() >= 3 && std::fabs(ringArea2(r)) > 1e-20 * size * size;
}

}  // namespace

OdGePoint2d edgeEnd(const Edge& e, bool end) {
    switch (e.type) {
        case OdDbHatch::kLine: return end ? e.end : e.start;
        case OdDbHatch::kCirArc: {
            double a = end ? e.endAngle : e.startAngle;
            return OdGePoint2d(e.center.x + e.radius * std::cos(a), e.center.y + e.radius * std::sin(a));
        }
        case OdDbHatch::kEllArc: return ellipsePoint(e, end ? e.endAngle : e.startAngle);
        case OdDbHatch::kSpline:
            // The curve is evaluated at the ends of its range, because a spline need not pass
            // through its first and last control points. Those stand in only when the spline is
            // not valid.
            if (splineValid(e)) return splinePoint(e, e.knots[end ? e.controlPoints.size() : (size_t)e.degree]);
            if (e.controlPoints.isEmpty()) return OdGePoint2d();
            return end ? e.controlPoints.last() : e.controlPoints.first();
    }
    return OdGePoint2d();
}

bool polylineRing(const OdGePoint2dArray& v, const OdGeDoubleArray& bulges, Ring& ring) {
    ring.clear();
    const size_t n = v.size();
    // Two vertices are enough here, as bulges can give them an area: with a bulge of 1 on both
    // sides they make a circle. Two straight sides are turned down by finishRing.
    if (n < 2 || (!bulges.isEmpty() && bulges.size() != n)) return false;
    for (size_t i = 0; i < n; ++i) {
        const OdGePoint2d& a = v[i];
        const OdGePoint2d& b = v[(i + 1) % n];
        ring.push_back(a);
        double bulge = bulges.isEmpty() ? 0.0 : bulges[i];
        OdGeVector2d chord = b - a;
        double len = chord.length();
        // Besides leaving straight sides alone, this keeps the divisions by len and by the tangent
        // below from meeting zero.
        if (bulge == 0.0 || !(len > 0.0) || !std::isfinite(bulge)) continue;
        // The arc of the bulge: it sweeps four times the bulge's arc tangent.
        double sweep = 4.0 * std::atan(bulge);
        // The signed distance from the chord's middle to the centre, to the left when positive.
        // From (0,0) to (2,0) with a bulge of tan(pi/8) the sweep is 90 degrees and d is 1, so the
        // centre is (1,1) and the radius the square root of 2.
        double d = (len / 2.0) / std::tan(sweep / 2.0);
        OdGePoint2d mid(a.x + chord.x / 2.0, a.y + chord.y / 2.0);
        OdGePoint2d c = mid + leftOf(chord / len) * d;
        double r = c.distanceTo(a);
        double start = std::atan2(a.y - c.y, a.x - c.x);
        int steps = std::max(1, (int)std::ceil(std::fabs(sweep) / kChordAngle));
        // Only the points between the vertices: a is already in the ring, and b is added in its
        // own turn.
        for (int k = 1; k < steps; ++k) {
            double t = start + sweep * k / steps;
            ring.push_back(OdGePoint2d(c.x + r * std::cos(t), c.y + r * std::sin(t)));
        }
    }
    return finishRing(ring);
}

bool edgeRing(const OdDbHatch::EdgeList& edges, Ring& ring) {
    ring.clear();
    if (edges.isEmpty()) return false;
    double size = 1.0;
    for (const Edge& e : edges) {
        OdGePoint2d s = edgeEnd(e, false), f = edgeEnd(e, true);
        size = std::max(size, std::max(std::fabs(s.x) + std::fabs(s.y), std::fabs(f.x) + std::fabs(f.y)));
    }
    // Edges meet where their ends lie this close; a gap beyond it leaves
    // the loop open.
    OdGeTol tol(std::max(1e-8, 1e-6 * size));
    // Edges are taken in the order and direction they stand in; none is turned round to fit. The
    // last must meet the first, and a single whole circle meets itself. At a size of 1000 the ends
    // may lie 0.001 apart.
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const Edge& next = edges[(i + 1) % edges.size()];
        if (!edgeEnd(e, true).isEqualTo(edgeEnd(next, false), tol)) return false;
        if (!edgePoints(e, ring)) return false;
    }
    return finishRing(ring);
}

// --- Loops from boundary objects

namespace {

// Edges that run on from one another. start and end read the first and last edge, so a chain must
// not be empty when they are asked.
struct Chain {
    std::vector<Edge> edges;
    OdGePoint2d start() const { return edgeEnd(edges.front(), false); }
    OdGePoint2d end() const { return edgeEnd(edges.back(), true); }
};

Edge reversed(const Edge& e) {
    Edge r = e;
    switch (e.type) {
        case OdDbHatch::kLine:
            std::swap(r.start, r.end);
            break;
        case OdDbHatch::kCirArc:
        case OdDbHatch::kEllArc:
            // Swapping the angles and turning the sense go together: 0 to 90 counter-clockwise
            // becomes 90 to 0 clockwise, the same arc. Either change alone would give the rest of
            // the circle.
            std::swap(r.startAngle, r.endAngle);
            r.clockwise = !e.clockwise;
            break;
        case OdDbHatch::kSpline: {
            r.controlPoints.reverse();
            r.weights.reverse();
            r.fitPoints.reverse();
            double a = e.knots.first(), b = e.knots.last();
            r.knots.clear();
            // The knots are mirrored within their own range and taken backwards, so they still
            // rise: 0 0 0 1 3 3 3 becomes 0 0 0 2 3 3 3.
            for (size_t i = e.knots.size(); i-- > 0;) r.knots.append(a + b - e.knots[i]);
            r.startTangent = -e.endTangent;
            r.endTangent = -e.startTangent;
            break;
        }
    }
    return r;
}

void reverseChain(Chain& c) {
    std::reverse(c.edges.begin(), c.edges.end());
    for (Edge& e : c.edges) e = reversed(e);
}

// The arc between two points of the plane with a bulge.
Edge bulgeEdge(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
    // Needs two different points and a bulge other than zero; chainOf skips equal points and makes
    // a line for a zero bulge.
    OdGeVector2d chord = b - a;
    double len = chord.length();
    double sweep = 4.0 * std::atan(bulge);
    double d = (len / 2.0) / std::tan(sweep / 2.0);
    OdGePoint2d c = OdGePoint2d(a.x + chord.x / 2.0, a.y + chord.y / 2.0) + leftOf(chord / len) * d;
    return Edge::circularArc(c, c.distanceTo(a), std::atan2(a.y - c.y, a.x - c.x), std::atan2(b.y - c.y, b.x - c.x),
                             bulge < 0.0);
}

class ObjectReader {
public:
    explicit ObjectReader(const OdGeVector3d& normal) : m_normal(normal) {}

    // The height above the plane is dropped, so objects off the plane are projected onto it along
    // the normal.
    OdGePoint2d inPlane(const OdGePoint3d& world) const {
        OdGePoint3d o = wcsToOcs(world, m_normal);
        return OdGePoint2d(o.x, o.y);
    }
    double angleOf(const OdGePoint2d& c, const OdGePoint2d& p) const { return std::atan2(p.y - c.y, p.x - c.x); }
    // Whether a curve's plane faces the hatch's way.
    bool sameFacing(const OdGeVector3d& n) const { return n.dotProduct(m_normal) >= 0.0; }

    // The chain of one object, or false when it is no curve.
    bool chainOf(const OdDbEntity* e, Chain& c, BoundaryLoop* wholeLoop) const {
        if (const OdDbLine* l = OdDbLine::cast(e).get()) {
            OdGePoint2d a = inPlane(l->startPoint()), b = inPlane(l->endPoint());
            // A line of no length adds no edge but is still accepted, so it does not make the
            // whole selection fail.
            if (!a.isEqualTo(b)) c.edges.push_back(Edge::line(a, b));
            return true;
        }
        if (const OdDbArc* a = OdDbArc::cast(e).get()) {
            // The end points are mapped and the angles taken from them, because the arc's own
            // angles are measured in its own plane. An arc facing the other way runs clockwise as
            // seen here.
            OdGePoint3d s, f;
            a->getStartPoint(s);
            a->getEndPoint(f);
            OdGePoint2d center = inPlane(a->center());
            c.edges.push_back(Edge::circularArc(center, a->radius(), angleOf(center, inPlane(s)),
                                                angleOf(center, inPlane(f)), !sameFacing(a->normal())));
            return true;
        }
        if (const OdDbCircle* k = OdDbCircle::cast(e).get()) {
            bool cw = !sameFacing(k->normal());
            // The angles stay a full turn apart, so sweepOf sees a whole circle and not an empty
            // arc.
            c.edges.push_back(Edge::circularArc(inPlane(k->center()), k->radius(), 0.0, cw ? -Oda2PI : Oda2PI, cw));
            return true;
        }
        if (const OdDbPolyline* p = OdDbPolyline::cast(e).get()) {
            unsigned n = p->numVerts();
            bool flip = !sameFacing(p->normal());
            std::vector<OdGePoint2d> pts;
            for (unsigned i = 0; i < n; ++i) {
                OdGePoint3d w;
                p->getPointAt(i, w);
                pts.push_back(inPlane(w));
            }
            // Only a closed polyline that is the sole object is kept as vertices and bulges; with
            // others it is broken into edges to be joined.
            if (wholeLoop && p->isClosed() && n >= 2) {
                wholeLoop->isPolyline = true;
                bool bulged = p->hasBulges();
                for (unsigned i = 0; i < n; ++i) {
                    wholeLoop->vertices.append(pts[i]);
                    if (bulged) wholeLoop->bulges.append(flip ? -p->getBulgeAt(i) : p->getBulgeAt(i));
                }
                return true;
            }
            // Closed, 4 vertices give 4 segments, open they give 3. n is unsigned, so n - 1 for an
            // empty polyline would wrap round.
            unsigned segments = p->isClosed() ? n : (n ? n - 1 : 0);
            for (unsigned i = 0; i < segments; ++i) {
                const OdGePoint2d& a = pts[i];
                const OdGePoint2d& b = pts[(i + 1) % n];
                if (a.isEqualTo(b)) continue;
                double bulge = flip ? -p->getBulgeAt(i) : p->getBulgeAt(i);
                c.edges.push_back(bulge == 0.0 ? Edge::line(a, b) : bulgeEdge(a, b, bulge));
            }
            return true;
        }
        if (const OdDbCurve* k = OdDbCurve::cast(e).get()) {
            // Any other curve (an ellipse, a spline, a 2d polyline) by chords.
            double lo, hi;
            // This test comes last, since lines, arcs, circles and polylines are curves too and
            // would lose their exact shape to chords.
            if (k->getStartParam(lo) != eOk || k->getEndParam(hi) != eOk || !(hi > lo)) return false;
            const int n = 64;
            OdGePoint3d prev;
            if (k->getPointAtParam(lo, prev) != eOk) return false;
            for (int i = 1; i <= n; ++i) {
                OdGePoint3d p;
                if (k->getPointAtParam(lo + (hi - lo) * i / n, p) != eOk) return false;
                OdGePoint2d a = inPlane(prev), b = inPlane(p);
                if (!a.isEqualTo(b)) c.edges.push_back(Edge::line(a, b));
                prev = p;
            }
            return true;
        }
        return false;
    }

private:
    OdGeVector3d m_normal;
};

}  // namespace

OdResult loopsFromObjects(const OdDbObjectIdArray& ids, const OdGeVector3d& normal, std::vector<BoundaryLoop>& loops) {
    ObjectReader reader(normal);
    std::vector<Chain> chains;
    for (const OdDbObjectId& id : ids) {
        OdDbStub* s = (OdDbStub*)id;
        // Anything that is not a live entity fails the call with nothing added to loops; the cast
        // below relies on this test.
        if (!s || !s->object || s->erased || !s->object->isKindOf(OdDbEntity::desc())) return eInvalidInput;
        BoundaryLoop whole;
        Chain c;
        if (!reader.chainOf(static_cast<const OdDbEntity*>(s->object), c, ids.size() == 1 ? &whole : nullptr))
            return eInvalidInput;
        if (whole.isPolyline) {
            loops.push_back(whole);
            return eOk;
        }
        if (!c.edges.empty()) chains.push_back(std::move(c));
    }
    double size = 1.0;
    for (const Chain& c : chains)
        size = std::max(size, std::fabs(c.start().x) + std::fabs(c.start().y) + std::fabs(c.end().x) + std::fabs(c.end().y));
    OdGeTol tol(std::max(1e-8, 1e-6 * size));
    // Head to tail: each chain goes on with the one that starts (or,
    // turned round, ends) where it ends, until it comes back to its start.
    bool open = false;
    while (!chains.empty()) {
        Chain current = std::move(chains.front());
        chains.erase(chains.begin());
        // A circle is closed from the start and takes no neighbour. With lines (0,0)-(1,0),
        // (1,1)-(1,0) and (1,1)-(0,0) the second is turned round to start at (1,0), and the third
        // then leads back to (0,0).
        while (!current.end().isEqualTo(current.start(), tol)) {
            auto next = std::find_if(chains.begin(), chains.end(), [&](const Chain& c) {
                return c.start().isEqualTo(current.end(), tol) || c.end().isEqualTo(current.end(), tol);
            });
            if (next == chains.end()) break;
            if (!next->start().isEqualTo(current.end(), tol)) reverseChain(*next);
            // The edges are copied before the erase, which makes next invalid.
            current.edges.insert(current.edges.end(), next->edges.begin(), next->edges.end());
            chains.erase(next);
        }
        // A chain that does not close is left out, but the others are still joined. The caller
        // then gets eDegenerateGeometry although loops may hold the closed ones.
        if (!current.end().isEqualTo(current.start(), tol)) {
            open = true;
            continue;
        }
        BoundaryLoop l;
        for (const Edge& e : current.edges) l.edges.append(e);
        loops.push_back(l);
    }
    return open || loops.empty() ? eDegenerateGeometry : eOk;
}

// --- Transformations

PlaneMap::PlaneMap(const OdGeMatrix3d& m, const OdGeVector3d& normal, double elevation)
    : m_m(m), m_normal(normal), m_elevation(elevation) {
    // The order matters: point needs m_newNormal, and vector needs m_origin as well, so m_scale
    // comes last. It is measured along x alone and fits radii only where the plane is scaled
    // evenly.
    m_newNormal = transformNormal(m, normal);
    m_mirror = mirrorsPlane(m);
    OdGePoint3d o = wcsToOcs(m * ocsToWcs(OdGePoint3d(0, 0, elevation), normal), m_newNormal);
    m_newElevation = o.z;
    m_origin = OdGePoint2d(o.x, o.y);
    m_scale = vector(OdGeVector2d(1.0, 0.0)).length();
}

OdGePoint2d PlaneMap::point(const OdGePoint2d& p) const {
    OdGePoint3d o = wcsToOcs(m_m * ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal), m_newNormal);
    return OdGePoint2d(o.x, o.y);
}

OdGeVector2d PlaneMap::vector(const OdGeVector2d& v) const {
    // Taking away the image of the origin removes the shift: under a move by (5,3), (1,0) goes to
    // (6,3) and comes back as (1,0).
    return point(OdGePoint2d(v.x, v.y)) - m_origin;
}

void PlaneMap::edge(OdDbHatch::Edge& e) const {
    switch (e.type) {
        case OdDbHatch::kLine:
            e.start = point(e.start);
            e.end = point(e.end);
            break;
        case OdDbHatch::kCirArc: {
            bool whole = std::fabs(e.endAngle - e.startAngle) >= Oda2PI - 1e-12;
            double turn = e.endAngle - e.startAngle;
            // Both ends are worked out before the centre, radius and angles change, since edgeEnd
            // reads all of them.
            OdGePoint2d s = point(edgeEnd(e, false)), f = point(edgeEnd(e, true));
            e.center = point(e.center);
            e.radius *= m_scale;
            e.startAngle = std::atan2(s.y - e.center.y, s.x - e.center.x);
            // The ends of a whole circle fall on one point, and angles taken from them would leave
            // no sweep. The old turn is added again instead, with its sign changed by a mirror: pi
            // and a turn of 2 pi give -pi.
            e.endAngle = whole ? e.startAngle + (m_mirror ? -turn : turn) : std::atan2(f.y - e.center.y, f.x - e.center.x);
            if (m_mirror) e.clockwise = !e.clockwise;
            break;
        }
        case OdDbHatch::kEllArc:
            // Mirrored, the point at parameter t lies at -t of the new ellipse.
            e.center = point(e.center);
            e.majorAxis = vector(e.majorAxis);
            // Only the major axis is mapped, and ellipsePoint always puts the minor one to its
            // left. A mirror moves it to the right, which negating the parameters makes up for.
            if (m_mirror) {
                e.startAngle = -e.startAngle;
                e.endAngle = -e.endAngle;
                e.clockwise = !e.clockwise;
            }
            break;
        case OdDbHatch::kSpline:
            for (auto& p : e.controlPoints) p = point(p);
            for (auto& p : e.fitPoints) p = point(p);
            // Tangents are directions and must not take up the shift, so they go through vector
            // and not point.
            e.startTangent = vector(e.startTangent);
            e.endTangent = vector(e.endTangent);
            break;
    }
}

}  // namespace oddb

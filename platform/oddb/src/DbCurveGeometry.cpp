// Entities as curve pieces, and intersectWith for every pair of entities.
#include "DbCurveGeometry.h"

#include <algorithm>

#include "DbArc.h"
#include "DbLine.h"
#include "GeCircArc3d.h"
#include "GeHelpers.h"
#include "GeLineSeg3d.h"
#include "GiWorldDraw.h"

namespace oddb {

// Turns entities into curve pieces and intersects, draws, explodes and samples them. Vertices with
// bulges become a composite curve through bulgeArc and bulgeChain; a curve entity is cut into
// pieces by curvePieces, and an entity without usable curve geometry is exploded and its parts are
// tried in turn. intersectEntities then compares the pieces of both entities pair by pair.
// Failures travel up as result codes, and eNotApplicable is the one that sends an entity on to its
// explode.
BulgeArc bulgeArc(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
    BulgeArc arc;
    double sweep = 4.0 * std::atan(bulge);
    OdGeVector2d chord = b - a;
    double c = chord.length();
    // A chord is 2 r sin(sweep / 2), solved here for r. The points must differ and the bulge must
    // not be zero, or the division has no meaning; bulgeChain sorts out both cases before it
    // calls. Bulge 0.4142 from (0,0) to (2,0) is a sweep of 90 degrees: radius 1.414, h 1, centre
    // (1,1).
    arc.radius = c / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies on the chord's perpendicular bisector, to the left of
    // a counter-clockwise arc of less than half a turn.
    double h = arc.radius * std::cos(std::fabs(sweep) / 2.0);
    OdGePoint2d mid(a.x + chord.x / 2.0, a.y + chord.y / 2.0);
    OdGeVector2d perp = chord.perpVector();
    perp.normalize();
    // Beyond half a turn the cosine has made h negative, which moves the centre across the chord
    // without a case of its own.
    arc.center = mid + perp * (h * (bulge > 0.0 ? 1.0 : -1.0));
    arc.startAngle = std::atan2(a.y - arc.center.y, a.x - arc.center.x);
    arc.sweep = sweep;
    return arc;
}

std::unique_ptr<OdGeCompositeCurve3d> bulgeChain(const std::vector<ChainVertex>& vertices, bool closed,
                                                 const OdGeVector3d& normal, double elevation) {
    auto chain = std::make_unique<OdGeCompositeCurve3d>();
    size_t n = vertices.size();
    size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    OdGeVector3d nn = normal.normal();
    auto world = [&](const OdGePoint2d& p) { return ocsToWcs(OdGePoint3d(p.x, p.y, elevation), normal); };
    for (size_t i = 0; i < segments; ++i) {
        const ChainVertex& a = vertices[i];
        const ChainVertex& b = vertices[(i + 1) % n];
        // Skipped without renumbering: the next segment still takes its own index as parameter, so
        // a parameter's whole part names the vertex it follows.
        if (a.point.isEqualTo(b.point)) continue;
        OdGeInterval range((double)i, (double)(i + 1));
        OdGePoint3d pa = world(a.point), pb = world(b.point);
        // A zero bulge would divide by zero in bulgeArc, and one that is not finite gives no
        // usable arc; both are drawn straight.
        if (a.bulge == 0.0 || !std::isfinite(a.bulge)) {
            chain->append(new OdGeLineSeg3d(pa, pb), range);
            continue;
        }
        BulgeArc arc = bulgeArc(a.point, b.point, a.bulge);
        OdGePoint3d c = world(arc.center);
        // A clockwise arc runs counter-clockwise about the reversed normal.
        OdGeVector3d axis = arc.sweep > 0.0 ? nn : -nn;
        // Measuring angles from the direction of pa puts the start of the arc at 0, so the chain
        // runs from a to b in either turning sense.
        chain->append(new OdGeCircArc3d(c, axis, pa - c, arc.radius, 0.0, std::fabs(arc.sweep)), range);
    }
    // Vertices all in one place: a chain that is a point, there.
    if (chain->numCurves() == 0 && n > 0) {
        OdGePoint3d p = world(vertices[0].point);
        // A single vertex gives the range 0 to 0, three equal vertices of a closed chain 0 to 3.
        // With no vertices at all the chain stays empty.
        chain->append(new OdGeLineSeg3d(p, p), OdGeInterval(0.0, (double)segments));
    }
    return chain;
}

// Follows bulgeChain in its numbering, its skipped segments and its single-point case, but takes
// points already in space, so no normal or elevation is needed.
std::unique_ptr<OdGeCompositeCurve3d> pointChain(const std::vector<OdGePoint3d>& points, bool closed) {
    auto chain = std::make_unique<OdGeCompositeCurve3d>();
    size_t n = points.size();
    size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        const OdGePoint3d& a = points[i];
        const OdGePoint3d& b = points[(i + 1) % n];
        if (a.isEqualTo(b)) continue;
        chain->append(new OdGeLineSeg3d(a, b), OdGeInterval((double)i, (double)(i + 1)));
    }
    if (chain->numCurves() == 0 && n > 0) chain->append(new OdGeLineSeg3d(points[0], points[0]), OdGeInterval(0.0, (double)segments));
    return chain;
}

OdResult geCurveOf(const OdDbCurve* curve, std::unique_ptr<OdGeCurve3d>& out) {
    OdGeCurve3d* g = nullptr;
    OdResult r = curve->getOdGeCurve(g);
    // Taken over before the result is looked at, so a curve handed out along with an error is
    // freed as well.
    out.reset(g);
    if (r != eOk) return r;
    if (!g) return eNotApplicable;
    if (g->isDegenerate()) return eDegenerateGeometry;
    return eOk;
}

OdResult curvePieces(const OdDbCurve* curve, bool extend, std::vector<MappedPiece>& out) {
    std::unique_ptr<OdGeCurve3d> g;
    OdResult r = geCurveOf(curve, g);
    if (r != eOk) return r;
    // Gathered apart from out, which therefore stays untouched when the curve fails.
    std::vector<MappedPiece> pieces;
    if (!piecesOf(*g, pieces) || pieces.empty()) return eDegenerateGeometry;
    if (extend && !curve->isClosed()) {
        // A lone piece owns both open ends. Otherwise the first piece grows backwards and the last
        // forwards, and the joints between pieces stay put. A closed curve has no open end and is
        // left alone.
        if (pieces.size() == 1) {
            pieces[0].piece = pieces[0].piece.extended(true, true);
        } else {
            pieces.front().piece = pieces.front().piece.extended(true, false);
            pieces.back().piece = pieces.back().piece.extended(false, true);
        }
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
    return eOk;
}

namespace {

// Bounds the recursion through nested explodes. At the limit an entity adds nothing and still
// reports success, so the outer levels keep what they have found.
const int kMaxExplodeDepth = 16;

OdResult piecesAt(const OdDbEntity* e, bool extend, std::vector<CurvePiece>& out, int depth) {
    if (const OdDbCurve* c = OdDbCurve::cast(e).get()) {
        std::vector<MappedPiece> mapped;
        OdResult r = curvePieces(c, extend, mapped);
        if (r == eOk) {
            for (const MappedPiece& m : mapped) out.push_back(m.piece);
            return eOk;
        }
        // Only eNotApplicable goes on to the explode; a degenerate curve, for one, ends here with
        // its error.
        if (r != eNotApplicable) return r;
    }
    if (depth >= kMaxExplodeDepth) return eOk;
    OdRxObjectPtrArray parts;
    OdResult r = e->explode(parts);
    if (r != eOk) return r;
    for (const OdRxObjectPtr& part : parts) {
        OdDbEntityPtr pe = OdDbEntity::cast(part.get());
        if (pe.isNull()) continue;
        // A degenerate piece of a block adds nothing; it does not spoil the rest.
        std::vector<CurvePiece> sub;
        // Parts are never extended, because their ends are not the open ends of the entity that
        // was asked about. Collecting into sub first keeps a failed part from leaving half its
        // pieces in out.
        if (piecesAt(pe.get(), false, sub, depth + 1) == eOk) out.insert(out.end(), sub.begin(), sub.end());
    }
    return eOk;
}

// Projection onto a plane along its normal.
OdGeMatrix3d projectionOnto(const OdGePlane& plane) {
    OdGeVector3d n = plane.normal().normal();
    double d = plane.pointOnPlane().asVector().dotProduct(n);
    OdGeMatrix3d m;
    double nn[3] = {n.x, n.y, n.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m.entry[i][j] = (i == j ? 1.0 : 0.0) - nn[i] * nn[j];
        m.entry[i][3] = d * nn[i];
    }
    return m;
}

}  // namespace

OdResult entityPieces(const OdDbEntity* entity, bool extend, std::vector<CurvePiece>& out) {
    return piecesAt(entity, extend, out, 0);
}

OdResult intersectEntities(const OdDbEntity* a, const OdDbEntity* b, OdDb::Intersect mode, const OdGePlane* plane,
                           OdGePoint3dArray& points) {
    if (!a || !b) return eInvalidInput;
    std::vector<CurvePiece> pa, pb;
    bool extendA = mode == OdDb::kExtendThis || mode == OdDb::kExtendBoth;
    bool extendB = mode == OdDb::kExtendArg || mode == OdDb::kExtendBoth;
    OdResult r = entityPieces(a, extendA, pa);
    if (r != eOk) return r;
    r = entityPieces(b, extendB, pb);
    if (r != eOk) return r;
    // The projected copies keep the order of the originals, so index i names the same piece in pa
    // and qa. Meetings are sought on the copies and the points read from the originals.
    std::vector<CurvePiece> qa = pa, qb = pb;
    if (plane) {
        OdGeMatrix3d m = projectionOnto(*plane);
        for (CurvePiece& c : qa) c = c.transformed(m);
        for (CurvePiece& c : qb) c = c.transformed(m);
    }
    double tol = OdGeContext::gTol.equalPoint();
    std::vector<OdGePoint3d> found;
    for (size_t i = 0; i < qa.size(); ++i) {
        for (size_t j = 0; j < qb.size(); ++j) {
            const CurvePiece& x = qa[i];
            const CurvePiece& y = qb[j];
            double eps = pieceTolerance(x, &y, tol);
            std::vector<PieceHit> hits;
            if (x.isDegenerate(eps)) {
                // A piece seen end on (a line along the projection's
                // direction) is a point there: it meets what passes through it.
                if (y.isDegenerate(eps) || !x.isBounded()) continue;
                OdGePoint3d p = x.point(x.lo);
                // Only the parameter on a is read further down, so the one on y is left at 0.
                if (p.distanceTo(y.point(y.closestParam(p))) <= eps) hits.push_back({x.lo, 0.0});
            } else if (y.isDegenerate(eps)) {
                if (!y.isBounded()) continue;
                OdGePoint3d p = y.point(y.lo);
                double s = x.closestParam(p);
                if (p.distanceTo(x.point(s)) <= eps) hits.push_back({s, y.lo});
            } else {
                intersectPieces(x, y, tol, hits);
            }
            double merge = 10.0 * eps;
            for (const PieceHit& h : hits) {
                // Evaluated on the unprojected piece: with a plane given, the result lies on a
                // itself and not in the plane. This relies on a piece keeping its parameters when
                // it is transformed.
                OdGePoint3d p = pa[i].point(h.s);
                bool seen = false;
                // Compared with the hits of all earlier pairs, so a crossing at a corner, found
                // once for each of the two pieces that meet there, is reported once. Points the
                // caller already had in the array are not compared.
                for (const OdGePoint3d& q : found)
                    if (q.distanceTo(p) <= merge) seen = true;
                if (!seen) found.push_back(p);
            }
        }
    }
    for (const OdGePoint3d& p : found) points.append(p);
    return eOk;
}

void drawChain(OdGiWorldDraw* wd, const OdGeCompositeCurve3d& chain, const OdGeVector3d* normal) {
    std::vector<OdGePoint3d> run;
    // Sends the collected straight run and starts over; a run of fewer than two points draws
    // nothing.
    auto flush = [&]() {
        if (run.size() >= 2) wd->geometry().polyline((OdInt32)run.size(), run.data(), normal);
        run.clear();
    };
    for (int i = 0; i < chain.numCurves(); ++i) {
        const OdGeCurve3d& c = chain.curveAt(i);
        OdGeInterval r = c.interval();
        OdGePoint3d a = c.evalPoint(r.lowerBound()), b = c.evalPoint(r.upperBound());
        if (c.type() != OdGe::kCircArc3d) {
            // A segment that does not start where the run ended opens a new run, so no stroke is
            // drawn across the gap.
            if (run.empty() || !run.back().isEqualTo(a)) {
                flush();
                run.push_back(a);
            }
            run.push_back(b);
            continue;
        }
        // The run before the arc goes out first, which keeps the drawing in chain order.
        flush();
        wd->geometry().circularArc(a, c.evalPoint(0.5 * (r.lowerBound() + r.upperBound())), b);
    }
    flush();
}

void explodeChain(const OdGeCompositeCurve3d& chain, const OdDbEntity* source, const OdGeVector3d& normal,
                  double thickness, OdRxObjectPtrArray& entities) {
    OdGeVector3d n = normal.normal();
    for (int i = 0; i < chain.numCurves(); ++i) {
        const OdGeCurve3d& c = chain.curveAt(i);
        if (c.type() != OdGe::kCircArc3d) {
            // The cast takes everything that is not an arc for a line segment. That holds for
            // chains from bulgeChain and pointChain, which append these two kinds only.
            const auto& seg = static_cast<const OdGeLineSeg3d&>(c);
            OdDbLinePtr line = OdDbLine::createObject();
            line->setPropertiesFrom(source);
            line->setStartPoint(seg.startPoint());
            line->setEndPoint(seg.endPoint());
            line->setNormal(n);
            line->setThickness(thickness);
            entities.append(OdRxObjectPtr(line.get()));
            continue;
        }
        const auto& a = static_cast<const OdGeCircArc3d&>(c);
        OdGePoint3d s = a.startPoint(), e = a.endPoint();
        // An arc entity runs counter-clockwise about its normal: a clockwise
        // segment is the same arc from its end to its start.
        if (a.normal().dotProduct(n) < 0.0) std::swap(s, e);
        OdDbArcPtr arc = OdDbArc::createObject();
        arc->setPropertiesFrom(source);
        arc->setNormal(n);
        arc->setCenter(a.center());
        arc->setRadius(a.radius());
        // Angles are taken about n, the normal the entity gets, and not about the axis of the
        // segment, which points the other way for a clockwise one.
        arc->setStartAngle(ocsAngle(s - a.center(), n));
        arc->setEndAngle(ocsAngle(e - a.center(), n));
        arc->setThickness(thickness);
        entities.append(OdRxObjectPtr(arc.get()));
    }
}

void samplePoints(const OdGeCurve3d& curve, std::vector<OdGePoint3d>& points) {
    std::vector<MappedPiece> pieces;
    if (!piecesOf(curve, pieces)) return;
    for (const MappedPiece& m : pieces) {
        // An unbounded piece has no ends to sample between.
        if (!m.piece.isBounded()) continue;
        std::vector<double> ts;
        m.piece.tessellate(ts, 2e-4);
        for (double t : ts) {
            OdGePoint3d p = m.piece.point(t);
            // Where two pieces join, the end of one and the start of the next are the same point,
            // and it is kept once. The test also covers the last point the caller had in the list.
            if (points.empty() || !points.back().isEqualTo(p)) points.push_back(p);
        }
    }
}

}  // namespace oddb

// What every curve answers through its pieces (closest points, lengths,
// boxes), the pieces of each kind of curve, and the intersection of two
// curves.
#include "GeCurve3d.h"

#include <algorithm>

#include "GeCircArc3d.h"
#include "GeCompositeCurve3d.h"
#include "GeCurveCurveInt3d.h"
#include "GeCurvePiece.h"
#include "GeEllipArc3d.h"
#include "GeLinearEnt3d.h"
#include "GeNurbCurve3d.h"

namespace oddb {

// Pieces are added to the end of out. False means that the curve cannot be taken apart as a whole,
// and out may then already hold some pieces of a chain, so it must not be used. Outside chains a
// piece's parameter is the curve's own.
bool piecesOf(const OdGeCurve3d& curve, std::vector<MappedPiece>& out) {
    switch (curve.type()) {
        case OdGe::kLine3d:
        case OdGe::kRay3d:
        case OdGe::kLineSeg3d: {
            const auto& l = static_cast<const OdGeLinearEnt3d&>(curve);
            OdGeInterval i = l.interval();
            MappedPiece m;
            m.piece = CurvePiece::linear(l.pointOnLine(), l.vector(), i.isBoundedBelow() ? i.lowerBound() : -kInfinity,
                                         i.isBoundedAbove() ? i.upperBound() : kInfinity);
            out.push_back(m);
            return true;
        }
        case OdGe::kCircArc3d: {
            const auto& a = static_cast<const OdGeCircArc3d&>(curve);
            MappedPiece m;
            // The axes carry the radius, so the piece's angle is the arc's angle and needs no
            // mapping.
            OdGeVector3d ref = a.refVec() * a.radius();
            m.piece = CurvePiece::conic(a.center(), ref, a.normal().crossProduct(a.refVec()) * a.radius(), a.startAng(),
                                        a.endAng());
            out.push_back(m);
            return true;
        }
        case OdGe::kEllipArc3d: {
            const auto& e = static_cast<const OdGeEllipArc3d&>(curve);
            MappedPiece m;
            m.piece = CurvePiece::conic(e.center(), e.majorAxis() * e.majorRadius(), e.minorAxis() * e.minorRadius(),
                                        e.startAng(), e.endAng());
            out.push_back(m);
            return true;
        }
        case OdGe::kNurbCurve3d: {
            const auto& n = static_cast<const OdGeNurbCurve3d&>(curve);
            if (!n.isValid()) return false;
            MappedPiece m;
            m.piece = CurvePiece::spline(n.data());
            out.push_back(m);
            return true;
        }
        case OdGe::kCompositeCrv3d: {
            const auto& c = static_cast<const OdGeCompositeCurve3d&>(curve);
            for (int i = 0; i < c.numCurves(); ++i) {
                std::vector<MappedPiece> sub;
                if (!piecesOf(c.curveAt(i), sub)) return false;
                for (MappedPiece& m : sub) {
                    // Mapping a piece onto its place in the chain divides by its parameter length,
                    // which an endless one does not have.
                    if (!m.piece.isBounded()) return false;
                    // A piece from a chain within the chain already carries a range in the inner
                    // chain's parameter, and that one has to be mapped on. It must be read before
                    // it is overwritten below.
                    double lo = m.identity ? m.piece.lo : m.outerLo, hi = m.identity ? m.piece.hi : m.outerHi;
                    m.outerLo = c.toChainParam(i, lo);
                    m.outerHi = c.toChainParam(i, hi);
                    m.identity = false;
                    out.push_back(m);
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace oddb

using namespace oddb;

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& point) const {
    OdGeInterval i = interval();
    // An endless side has no point to give; the caller's point is left untouched.
    if (!i.isBoundedBelow()) return false;
    point = evalPoint(i.lowerBound());
    return true;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& point) const {
    OdGeInterval i = interval();
    if (!i.isBoundedAbove()) return false;
    point = evalPoint(i.upperBound());
    return true;
}

bool OdGeCurve3d::isClosed(const OdGeTol& tol) const {
    OdGePoint3d a, b;
    return hasStartPoint(a) && hasEndPoint(b) && a.isEqualTo(b, tol);
}

bool OdGeCurve3d::isDegenerate(const OdGeTol& tol) const {
    std::vector<MappedPiece> pieces;
    // A curve that cannot be taken apart or has no pieces counts as degenerate, which lets the
    // intersection below turn it away.
    if (!piecesOf(*this, pieces) || pieces.empty()) return true;
    for (const MappedPiece& m : pieces)
        if (!m.piece.isDegenerate(tol.equalPoint())) return false;
    return true;
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    std::vector<MappedPiece> pieces;
    if (!piecesOf(*this, pieces) || pieces.empty()) return interval().lowerBound();
    double best = kInfinity, param = 0.0;
    for (const MappedPiece& m : pieces) {
        double t = m.piece.closestParam(point);
        double d = m.piece.point(t).distanceTo(point);
        // Only a strictly nearer piece replaces the best one, so a point nearest to the joint of
        // two pieces normally gets the earlier piece's parameter.
        if (d < best) {
            best = d;
            param = m.toOuter(t);
        }
    }
    return param;
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
    double p;
    return isOn(point, p, tol);
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const {
    double p = paramOf(point, tol);
    // The parameter is handed out only on success; otherwise the caller's variable keeps its
    // value.
    if (evalPoint(p).distanceTo(point) > tol.equalPoint()) return false;
    param = p;
    return true;
}

double OdGeCurve3d::length(double fromParam, double toParam, double) const {
    // The order of the two parameters does not matter: the length is never negative.
    if (toParam < fromParam) std::swap(fromParam, toParam);
    std::vector<MappedPiece> pieces;
    if (!piecesOf(*this, pieces)) return 0.0;
    double sum = 0.0;
    for (const MappedPiece& m : pieces) {
        double lo = m.identity ? m.piece.lo : m.outerLo, hi = m.identity ? m.piece.hi : m.outerHi;
        // Each piece adds the part of it inside the asked stretch. Gaps between the ranges add
        // nothing, and a piece whose range is empty is passed over before toPiece would divide by
        // its length.
        double a = std::max(fromParam, lo), b = std::min(toParam, hi);
        if (b > a) sum += m.piece.length(m.toPiece(a), m.toPiece(b));
    }
    return sum;
}

double OdGeCurve3d::paramAtLength(double datum, double len, bool posParamDir, double) const {
    if (!posParamDir) len = -len;
    std::vector<MappedPiece> pieces;
    if (!piecesOf(*this, pieces) || pieces.empty()) return datum;
    auto outerLo = [](const MappedPiece& m) { return m.identity ? m.piece.lo : m.outerLo; };
    auto outerHi = [](const MappedPiece& m) { return m.identity ? m.piece.hi : m.outerHi; };
    // Walks forward, using up the length piece by piece. With two straight pieces 10 long over 0
    // to 1 and 1 to 2, going 8 from 0.5 uses 5 on the first and 3 on the second, which gives 1.3.
    if (len >= 0.0) {
        double rest = len, at = datum;
        for (const MappedPiece& m : pieces) {
            if (outerHi(m) <= at) continue;
            double from = std::max(at, outerLo(m));
            double avail = m.piece.length(m.toPiece(from), m.piece.hi);
            if (rest <= avail) return m.toOuter(m.piece.paramAtLength(m.toPiece(from), rest));
            rest -= avail;
            at = outerHi(m);
        }
        // The length runs past the curve: the answer stops at its end instead of going beyond.
        return outerHi(pieces.back());
    }
    // The same walk backwards: pieces are taken from the last to the first, and the piece is asked
    // with a negative length. Past the beginning, the answer is the start of the first piece.
    double rest = -len, at = datum;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        const MappedPiece& m = *it;
        if (outerLo(m) >= at) continue;
        double from = std::min(at, outerHi(m));
        double avail = m.piece.length(m.piece.lo, m.toPiece(from));
        if (rest <= avail) return m.toOuter(m.piece.paramAtLength(m.toPiece(from), -rest));
        rest -= avail;
        at = outerLo(m);
    }
    return outerLo(pieces.front());
}

bool OdGeCurve3d::getGeomExtents(OdGeExtents3d& extents) const {
    std::vector<MappedPiece> pieces;
    if (!piecesOf(*this, pieces) || pieces.empty()) return false;
    OdGeExtents3d box;
    for (const MappedPiece& m : pieces) {
        // The box is gathered aside, so an endless piece leaves the caller's extents unchanged.
        if (!m.piece.isBounded()) return false;
        box.addExt(m.piece.box());
    }
    extents = box;
    return true;
}

// --- Intersections of two curves

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                              const OdGeTol& tol) {
    m_points.clear();
    m_params1.clear();
    m_params2.clear();
    m_overlaps = 0;
    m_status = OdGe::kOk;
    std::vector<MappedPiece> a, b;
    // Degenerate input is reported by the status, with the lists already emptied so that no
    // earlier result is left standing.
    if (!piecesOf(curve1, a) || !piecesOf(curve2, b) || curve1.isDegenerate(tol) || curve2.isDegenerate(tol)) {
        m_status = OdGe::kDegenerateGeometry;
        return *this;
    }
    for (const MappedPiece& pa : a) {
        // A chain may hold a point-like piece although the chain as a whole has length; such a
        // piece is skipped.
        if (pa.piece.isDegenerate(tol.equalPoint())) continue;
        for (const MappedPiece& pb : b) {
            if (pb.piece.isDegenerate(tol.equalPoint())) continue;
            std::vector<PieceHit> hits;
            intersectPieces(pa.piece, pb.piece, tol.equalPoint(), hits, &m_overlaps);
            // Hits closer than ten times the tolerance of the pair count as one point, because
            // both pieces find it only to within that tolerance.
            double merge = 10.0 * pieceTolerance(pa.piece, &pb.piece, tol.equalPoint());
            for (const PieceHit& h : hits) {
                OdGePoint3d p = pa.piece.point(h.s);
                // The joint of two pieces of a chain is found on both.
                bool seen = false;
                for (const OdGePoint3d& q : m_points)
                    if (q.distanceTo(p) <= merge) seen = true;
                if (seen) continue;
                m_points.push_back(p);
                // Entry i of the three lists belongs to the same hit. The points stand in the
                // order the pairs of pieces yield them and are not sorted along either curve.
                m_params1.push_back(pa.toOuter(h.s));
                m_params2.push_back(pb.toOuter(h.t));
            }
        }
    }
    return *this;
}

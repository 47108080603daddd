// Where two curve pieces meet. Straight pieces against straight pieces and
// conics, and circles against circles, are solved in closed form, with
// tangency decided by distance (a line as far from a circle's centre as
// its radius touches it once). Every other pair is solved numerically:
// both pieces become chains of chords, chords whose boxes (grown by their
// deviation) meet give starting points, and Gauss-Newton on the distance
// between the pieces finds the points. Stretches along which two pieces
// coincide are found by probing beside each point, and give no points.
#include <algorithm>
#include <memory>

#include "GeCurvePiece.h"

namespace oddb {

namespace {

// A parameter of a conic brought into its interval [lo, hi] (angles are
// taken modulo a turn); false when it lies outside by more than tolerance.
bool intoArc(double& t, double lo, double hi, double angTol) {
    if (hi - lo >= Oda2PI - 1e-12) {
        double d = std::fmod(t - lo, Oda2PI);
        if (d < 0.0) d += Oda2PI;
        t = lo + d;
        return true;
    }
    double d = std::fmod(t - lo, Oda2PI);
    if (d < 0.0) d += Oda2PI;
    if (lo + d <= hi + angTol) {
        t = std::min(hi, lo + d);
        return true;
    }
    if (d >= Oda2PI - angTol) {
        t = lo;
        return true;
    }
    return false;
}

bool intoRange(double& t, double lo, double hi, double paramTol) {
    if (t < lo - paramTol || t > hi + paramTol) return false;
    t = std::min(hi, std::max(lo, t));
    return true;
}

// The smallest half axis of a conic: how far an angle error reaches.
double minorRadius(const CurvePiece& c) {
    // The half axes are the singular values of the 3x2 matrix [u v].
    double a = c.u.lengthSqrd(), b = c.u.dotProduct(c.v), d = c.v.lengthSqrd();
    double m = 0.5 * (a + d), det = a * d - b * b;
    double disc = std::sqrt(std::max(0.0, m * m - det));
    return std::sqrt(std::max(0.0, m - disc));
}

double majorRadius(const CurvePiece& c) {
    double a = c.u.lengthSqrd(), b = c.u.dotProduct(c.v), d = c.v.lengthSqrd();
    double m = 0.5 * (a + d), det = a * d - b * b;
    return std::sqrt(m + std::sqrt(std::max(0.0, m * m - det)));
}

// The parameter of a point of a conic's plane: its angle in the affine
// frame of the two half diameters.
double conicAngle(const CurvePiece& c, const OdGePoint3d& p) {
    OdGeVector3d g = c.u.crossProduct(c.v);
    OdGeVector3d w = p - c.origin;
    double g2 = g.lengthSqrd();
    double x = w.crossProduct(c.v).dotProduct(g) / g2;
    double y = c.u.crossProduct(w).dotProduct(g) / g2;
    return std::atan2(y, x);
}

void lineLine(const CurvePiece& a, const CurvePiece& b, double eps, std::vector<PieceHit>& out, int* overlaps) {
    const OdGeVector3d& d1 = a.u;
    const OdGeVector3d& d2 = b.u;
    double l1 = d1.length(), l2 = d2.length();
    OdGeVector3d w = a.origin - b.origin;
    OdGeVector3d n = d1.crossProduct(d2);
    if (n.length() <= 1e-12 * l1 * l2) {
        // Parallel: apart, or on one line, where they overlap, touch or miss.
        if ((b.origin - a.origin).crossProduct(d1).length() / l1 > eps) return;
        double dd = d1.dotProduct(d2) / (l1 * l1);
        double s0 = (b.origin - a.origin).dotProduct(d1) / (l1 * l1);
        double sa = s0 + dd * b.lo, sb = s0 + dd * b.hi;
        if (sa > sb) std::swap(sa, sb);
        double lo = std::max(a.lo, sa), hi = std::min(a.hi, sb);
        double tol = eps / l1;
        if (hi < lo - tol) return;
        if ((hi - lo) * l1 > eps) {
            if (overlaps) ++*overlaps;
            return;
        }
        double s = 0.5 * (lo + hi);
        if (!std::isfinite(s)) return;
        double t = (a.point(s) - b.origin).dotProduct(d2) / (l2 * l2);
        out.push_back({std::min(a.hi, std::max(a.lo, s)), std::min(b.hi, std::max(b.lo, t))});
        return;
    }
    double A = d1.dotProduct(d1), B = d1.dotProduct(d2), C = d2.dotProduct(d2);
    double D = d1.dotProduct(w), E = d2.dotProduct(w);
    double den = A * C - B * B;
    double s = (B * E - C * D) / den;
    double t = (A * E - B * D) / den;
    if (a.point(s).distanceTo(b.point(t)) > eps) return;
    if (!intoRange(s, a.lo, a.hi, eps / l1) || !intoRange(t, b.lo, b.hi, eps / l2)) return;
    out.push_back({s, t});
}

// A straight piece against a conic whose half diameters span a plane.
void lineConic(const CurvePiece& l, const CurvePiece& c, double eps, std::vector<PieceHit>& out, bool swapped) {
    OdGeVector3d g = c.u.crossProduct(c.v);
    OdGeVector3d gn = g.normal();
    double dl = l.u.length();
    double rmin = minorRadius(c), rmax = majorRadius(c);
    double angTol = eps / std::max(rmin, 1e-300);
    double z0 = (l.origin - c.origin).dotProduct(gn), dz = l.u.dotProduct(gn);
    auto emit = [&](double s, double t) {
        if (!intoRange(s, l.lo, l.hi, eps / dl) || !intoArc(t, c.lo, c.hi, angTol)) return;
        if (swapped) out.push_back({t, s});
        else out.push_back({s, t});
    };
    // In the plane when it stays within eps of it across the conic.
    bool inPlane = std::fabs(z0) <= eps && std::fabs(dz) / dl * 2.0 * rmax <= eps;
    if (!inPlane) {
        if (dz == 0.0) return;
        double s = -z0 / dz;
        OdGePoint3d q = l.point(s);
        double t = conicAngle(c, q);
        if (q.distanceTo(c.point(t)) > eps) return;
        emit(s, t);
        return;
    }
    // In the conic's affine frame it is the unit circle: a quadratic in s.
    double g2 = g.lengthSqrd();
    auto frame = [&](const OdGeVector3d& w, double& x, double& y) {
        x = w.crossProduct(c.v).dotProduct(g) / g2;
        y = c.u.crossProduct(w).dotProduct(g) / g2;
    };
    double x0, y0, xd, yd;
    frame(l.origin - c.origin, x0, y0);
    frame(l.u, xd, yd);
    double A = xd * xd + yd * yd, B = 2.0 * (x0 * xd + y0 * yd), C = x0 * x0 + y0 * y0 - 1.0;
    if (!(A > 0.0)) return;
    double sMid = -B / (2.0 * A);
    OdGePoint3d near = l.point(sMid);
    double tNear = std::atan2(y0 + yd * sMid, x0 + xd * sMid);
    double gap = near.distanceTo(c.point(tNear));
    double h2 = (x0 + xd * sMid) * (x0 + xd * sMid) + (y0 + yd * sMid) * (y0 + yd * sMid);
    if (gap <= eps) {
        // Touching (or two points closer than the tolerance): one point.
        emit(sMid, tNear);
        return;
    }
    if (h2 > 1.0) return;
    double disc = std::sqrt(std::max(0.0, B * B - 4.0 * A * C));
    // The root of larger size by the usual formula, the other from the
    // product of the roots, so that neither loses its digits.
    double q = -0.5 * (B + (B >= 0.0 ? disc : -disc));
    double r1 = q / A, r2 = q != 0.0 ? C / q : sMid;
    if (r1 > r2) std::swap(r1, r2);
    for (double s : {r1, r2}) emit(s, std::atan2(y0 + yd * s, x0 + xd * s));
}

double circleAngle(const CurvePiece& c, const OdGePoint3d& p) {
    OdGeVector3d w = p - c.origin;
    return std::atan2(w.dotProduct(c.v), w.dotProduct(c.u));
}

void circleCircle(const CurvePiece& a, const CurvePiece& b, double eps, std::vector<PieceHit>& out, int* overlaps) {
    double ra = a.u.length(), rb = b.u.length();
    OdGeVector3d na = a.u.crossProduct(a.v).normal(), nb = b.u.crossProduct(b.v).normal();
    double angA = eps / ra, angB = eps / rb;
    auto emit = [&](const OdGePoint3d& p) {
        double s = circleAngle(a, p), t = circleAngle(b, p);
        if (intoArc(s, a.lo, a.hi, angA) && intoArc(t, b.lo, b.hi, angB)) out.push_back({s, t});
    };
    bool parallel = na.crossProduct(nb).length() <= 1e-12;
    if (!parallel) {
        // The line where the planes meet, against each circle.
        OdGeVector3d dir = na.crossProduct(nb);
        double da = na.dotProduct(a.origin.asVector()), db = nb.dotProduct(b.origin.asVector());
        double nn = na.dotProduct(nb);
        double det = 1.0 - nn * nn;
        OdGeVector3d pv = na * ((da - db * nn) / det) + nb * ((db - da * nn) / det);
        CurvePiece line = CurvePiece::linear(OdGePoint3d::kOrigin + pv, dir.normal(), -kInfinity, kInfinity);
        CurvePiece fullA = a;
        fullA.hi = fullA.lo + Oda2PI;
        std::vector<PieceHit> onA;
        lineConic(line, fullA, eps, onA, false);
        for (const PieceHit& h : onA) {
            OdGePoint3d p = line.point(h.s);
            if (std::fabs(p.distanceTo(b.origin) - rb) > eps) continue;
            emit(p);
        }
        return;
    }
    if (std::fabs((b.origin - a.origin).dotProduct(na)) > eps) return;
    OdGeVector3d w = b.origin - a.origin;
    w -= na * w.dotProduct(na);
    double d = w.length();
    if (d <= eps && std::fabs(ra - rb) <= eps) {
        // One circle: the arcs meet where their angle ranges do. A range
        // met at a single angle is a touching point, unless that angle lies
        // in a stretch they share (two whole circles meet so at the seam).
        double alpha0 = circleAngle(a, b.point(0.0));
        double sigma = na.dotProduct(nb) > 0.0 ? 1.0 : -1.0;
        double bLo = sigma > 0 ? alpha0 + b.lo : alpha0 - b.hi;
        double bHi = sigma > 0 ? alpha0 + b.hi : alpha0 - b.lo;
        std::vector<std::pair<double, double>> shared;
        std::vector<double> touching;
        for (int k = -3; k <= 3; ++k) {
            double lo = std::max(a.lo, bLo + k * Oda2PI), hi = std::min(a.hi, bHi + k * Oda2PI);
            if (hi < lo - angA) continue;
            if ((hi - lo) * ra > eps) shared.push_back({lo, hi});
            else touching.push_back(0.5 * (lo + hi));
        }
        if (overlaps && !shared.empty()) ++*overlaps;
        for (double s : touching) {
            bool inside = false;
            for (const auto& r : shared)
                if (s >= r.first - angA && s <= r.second + angA) inside = true;
            if (!inside) emit(a.point(s));
        }
        return;
    }
    if (d > ra + rb + eps || d < std::fabs(ra - rb) - eps || d <= eps) return;
    OdGeVector3d e = w / d;
    if (std::fabs(d - (ra + rb)) <= eps) {
        emit(a.origin + e * ra);
        return;
    }
    if (std::fabs(d - std::fabs(ra - rb)) <= eps) {
        emit(ra >= rb ? a.origin + e * ra : a.origin - e * ra);
        return;
    }
    double x = (ra * ra - rb * rb + d * d) / (2.0 * d);
    double h = std::sqrt(std::max(0.0, ra * ra - x * x));
    OdGePoint3d base = a.origin + e * x;
    OdGeVector3d perp = na.crossProduct(e);
    emit(base - perp * h);
    emit(base + perp * h);
}

// --- The numerical path

// A bounded stand-in for an unbounded straight piece: the part of it that
// runs through the box (grown by margin); false when it misses the box.
bool clipToBox(const CurvePiece& l, const OdGeExtents3d& box, double margin, CurvePiece& out) {
    double lo = l.lo, hi = l.hi;
    for (unsigned i = 0; i < 3; ++i) {
        double o = l.origin[i], d = l.u[i];
        double bmin = box.minPoint()[i] - margin, bmax = box.maxPoint()[i] + margin;
        if (d == 0.0) {
            if (o < bmin || o > bmax) return false;
            continue;
        }
        double t0 = (bmin - o) / d, t1 = (bmax - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    if (!(hi >= lo)) return false;
    out = l;
    out.lo = lo;
    out.hi = hi;
    return true;
}

// A tree of chord boxes over a chain of chords, split by index.
struct ChordTree {
    struct Node {
        OdGeExtents3d box;
        int first, last;  // chords first .. last - 1
        int left = -1, right = -1;
    };
    std::vector<double> params;
    std::vector<OdGePoint3d> points;
    std::vector<Node> nodes;

    void build(const CurvePiece& c, double grow) {
        double dev = c.tessellate(params);
        points.resize(params.size());
        for (size_t i = 0; i < params.size(); ++i) points[i] = c.point(params[i]);
        nodes.clear();
        nodes.reserve(2 * params.size());
        make(0, (int)params.size() - 1, dev + grow);
    }

    int make(int first, int last, double grow) {
        int id = (int)nodes.size();
        nodes.push_back(Node{OdGeExtents3d(), first, last});
        if (last - first <= 1) {
            OdGeExtents3d b;
            b.addPoint(points[(size_t)first]);
            b.addPoint(points[(size_t)last]);
            OdGeVector3d g(grow, grow, grow);
            b.set(b.minPoint() - g, b.maxPoint() + g);
            nodes[(size_t)id].box = b;
            return id;
        }
        int mid = (first + last) / 2;
        int l = make(first, mid, grow);
        int r = make(mid, last, grow);
        OdGeExtents3d b = nodes[(size_t)l].box;
        b.addExt(nodes[(size_t)r].box);
        nodes[(size_t)id].box = b;
        nodes[(size_t)id].left = l;
        nodes[(size_t)id].right = r;
        return id;
    }
};

// Chord trees of the splines met last: a spline against the pieces of a
// polyline is cut into chords once, not once for each piece.
struct CachedTree {
    std::weak_ptr<const NurbsData> data;
    double lo, hi, grow;
    std::shared_ptr<ChordTree> tree;
};

std::shared_ptr<ChordTree> chordTree(const CurvePiece& c, double grow) {
    thread_local std::vector<CachedTree> cache;
    if (c.kind == CurvePiece::kNurbs) {
        for (const CachedTree& t : cache)
            if (t.data.lock() == c.nurbs && t.lo == c.lo && t.hi == c.hi && t.grow == grow) return t.tree;
    }
    auto tree = std::make_shared<ChordTree>();
    tree->build(c, grow);
    if (c.kind == CurvePiece::kNurbs) {
        if (cache.size() >= 8) cache.erase(cache.begin());
        cache.push_back(CachedTree{c.nurbs, c.lo, c.hi, grow, tree});
    }
    return tree;
}

template <class F>
void overlappingChords(const ChordTree& a, int na, const ChordTree& b, int nb, const F& f) {
    const auto& A = a.nodes[(size_t)na];
    const auto& B = b.nodes[(size_t)nb];
    if (A.box.isDisjoint(B.box, OdGeTol(0.0, 0.0))) return;
    if (A.left < 0 && B.left < 0) {
        f(A.first, B.first);
        return;
    }
    bool splitA = B.left < 0 || (A.left >= 0 && A.last - A.first >= B.last - B.first);
    if (splitA) {
        overlappingChords(a, A.left, b, nb, f);
        overlappingChords(a, A.right, b, nb, f);
    } else {
        overlappingChords(a, na, b, B.left, f);
        overlappingChords(a, na, b, B.right, f);
    }
}

// The parameters (on each segment, 0..1) of the closest points of two segments.
void segmentClosest(const OdGePoint3d& p1, const OdGePoint3d& q1, const OdGePoint3d& p2, const OdGePoint3d& q2,
                    double& s, double& t) {
    OdGeVector3d d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    double a = d1.dotProduct(d1), e = d2.dotProduct(d2), f = d2.dotProduct(r);
    if (a <= 0.0 && e <= 0.0) {
        s = t = 0.0;
        return;
    }
    if (a <= 0.0) {
        s = 0.0;
        t = std::min(1.0, std::max(0.0, f / e));
        return;
    }
    double c = d1.dotProduct(r);
    if (e <= 0.0) {
        t = 0.0;
        s = std::min(1.0, std::max(0.0, -c / a));
        return;
    }
    double b = d1.dotProduct(d2), den = a * e - b * b;
    s = den > 0.0 ? std::min(1.0, std::max(0.0, (b * f - c * e) / den)) : 0.0;
    t = (b * s + f) / e;
    if (t < 0.0) {
        t = 0.0;
        s = std::min(1.0, std::max(0.0, -c / a));
    } else if (t > 1.0) {
        t = 1.0;
        s = std::min(1.0, std::max(0.0, (b - c) / a));
    }
}

// Gauss-Newton (damped) on |A(s) - B(t)|^2, kept inside both intervals;
// gives the distance it ends at. It goes on until the steps vanish, so
// that a point where the pieces touch is found to the digits it has.
double refinePair(const CurvePiece& a, const CurvePiece& b, double& s, double& t) {
    double sRange = a.hi - a.lo, tRange = b.hi - b.lo;
    double best = kInfinity, bestS = s, bestT = t;
    double lambda = 1e-12;
    for (int i = 0; i < 80; ++i) {
        OdGePoint3d pa, pb;
        OdGeVector3d da, db;
        a.eval(s, pa, &da);
        b.eval(t, pb, &db);
        OdGeVector3d r = pa - pb;
        double dist = r.length();
        if (dist < best) {
            best = dist;
            bestS = s;
            bestT = t;
        }
        if (dist == 0.0) break;
        double m11 = da.dotProduct(da), m12 = -da.dotProduct(db), m22 = db.dotProduct(db);
        double g1 = da.dotProduct(r), g2 = -db.dotProduct(r);
        double damp = lambda * (m11 + m22);
        m11 += damp;
        m22 += damp;
        double det = m11 * m22 - m12 * m12;
        if (!(det > 0.0)) {
            lambda = lambda * 100.0 + 1e-9;
            if (lambda > 1.0) break;
            continue;
        }
        double ds = -(m22 * g1 - m12 * g2) / det;
        double dt = -(m11 * g2 - m12 * g1) / det;
        // Steps of more than a quarter of an interval are cut back.
        double scale = 1.0;
        if (std::fabs(ds) > 0.25 * sRange) scale = std::min(scale, 0.25 * sRange / std::fabs(ds));
        if (std::fabs(dt) > 0.25 * tRange) scale = std::min(scale, 0.25 * tRange / std::fabs(dt));
        double ns = std::min(a.hi, std::max(a.lo, s + ds * scale));
        double nt = std::min(b.hi, std::max(b.lo, t + dt * scale));
        bool still = std::fabs(ns - s) <= 1e-15 * std::max(1.0, std::fabs(s)) &&
                     std::fabs(nt - t) <= 1e-15 * std::max(1.0, std::fabs(t));
        s = ns;
        t = nt;
        if (still) break;
    }
    s = bestS;
    t = bestT;
    return best;
}

// True when the pieces also run together just beside the point (at s on
// a, t on b): the point belongs to a stretch they share.
bool besideOverlap(const CurvePiece& a, double s, const CurvePiece& b, double t, double probeTol) {
    double step = 1e-3 * (a.hi - a.lo);
    for (double ds : {-step, step}) {
        double s2 = s + ds;
        if (s2 < a.lo || s2 > a.hi) continue;
        OdGePoint3d p = a.point(s2);
        if (p.distanceTo(b.point(b.closestParamNear(p, t))) <= probeTol) return true;
    }
    return false;
}

// Where two pieces touch, the distance between them has a double zero,
// which Gauss-Newton only reaches to the square root of the precision.
// The angle between their tangents changes sign there instead: a simple
// zero, found by the secant method with s alone, t following as the foot
// of A(s) on B. Needs the plane both lie in.
void polishTangent(const CurvePiece& a, const CurvePiece& b, PieceHit& h, double accept) {
    OdGeVector3d n;
    if (!a.planeNormal(n) && !b.planeNormal(n)) return;
    OdGeVector3d da = a.deriv(h.s), db = b.deriv(h.t);
    double la = da.length(), lb = db.length();
    if (!(la > 0.0 && lb > 0.0) || da.crossProduct(db).length() > 1e-3 * la * lb) return;
    double t = h.t;
    auto g = [&](double s) {
        t = b.closestParamNear(a.point(s), t);
        return a.deriv(s).crossProduct(b.deriv(t)).dotProduct(n) / (la * lb);
    };
    double w = 1e-4 * (a.hi - a.lo);
    double s0 = std::max(a.lo, h.s - w), s1 = std::min(a.hi, h.s + w);
    double g0 = g(s0), g1 = g(s1);
    if (!(s1 > s0) || (g0 > 0.0) == (g1 > 0.0)) return;
    // Regula falsi (Illinois), kept inside the bracket.
    double side = 0.0;
    for (int i = 0; i < 100 && s1 - s0 > 1e-16 * std::max(1.0, std::fabs(s0)); ++i) {
        double s = (s0 * g1 - s1 * g0) / (g1 - g0);
        double gs = g(s);
        if (gs == 0.0) {
            s0 = s1 = s;
            break;
        }
        if ((gs > 0.0) == (g1 > 0.0)) {
            s1 = s;
            g1 = gs;
            if (side == 1.0) g0 *= 0.5;
            side = 1.0;
        } else {
            s0 = s;
            g0 = gs;
            if (side == -1.0) g1 *= 0.5;
            side = -1.0;
        }
    }
    double s = 0.5 * (s0 + s1);
    double tt = b.closestParamNear(a.point(s), h.t);
    if (a.point(s).distanceTo(b.point(tt)) <= accept) {
        h.s = s;
        h.t = tt;
    }
}

bool sameParam(const CurvePiece& c, double s, double t) { return std::fabs(s - t) <= 1e-6 * (c.hi - c.lo); }

void numeric(const CurvePiece& a0, const CurvePiece& b0, double eps, std::vector<PieceHit>& out, int* overlaps) {
    CurvePiece a = a0, b = b0;
    if (!a.isBounded() && !clipToBox(a0, b0.hullBox(), 10.0 * eps + 1e-6 * b0.hullBox().diagonal().length(), a))
        return;
    if (!b.isBounded() && !clipToBox(b0, a0.hullBox(), 10.0 * eps + 1e-6 * a0.hullBox().diagonal().length(), b))
        return;
    std::shared_ptr<ChordTree> treeA = chordTree(a, eps), treeB = chordTree(b, eps);
    const ChordTree& ta = *treeA;
    const ChordTree& tb = *treeB;
    double size = std::max(a.hullBox().diagonal().length(), b.hullBox().diagonal().length());
    double accept = 4.0 * eps;
    std::vector<PieceHit> found;
    overlappingChords(ta, 0, tb, 0, [&](int i, int j) {
        double u, w;
        segmentClosest(ta.points[(size_t)i], ta.points[(size_t)i + 1], tb.points[(size_t)j], tb.points[(size_t)j + 1],
                       u, w);
        double s = ta.params[(size_t)i] + (ta.params[(size_t)i + 1] - ta.params[(size_t)i]) * u;
        double t = tb.params[(size_t)j] + (tb.params[(size_t)j + 1] - tb.params[(size_t)j]) * w;
        if (refinePair(a, b, s, t) > accept) return;
        PieceHit h{s, t};
        polishTangent(a, b, h, accept);
        found.push_back(h);
    });
    // Starting points near one point all lead to it (a piece that passes
    // one point twice, as a projection can, meets there twice).
    double merge = std::max(10.0 * eps, 1e-7 * size);
    std::vector<PieceHit> unique;
    for (const PieceHit& h : found) {
        OdGePoint3d p = a.point(h.s);
        bool seen = false;
        for (const PieceHit& u : unique)
            if (a.point(u.s).distanceTo(p) <= merge && sameParam(a, u.s, h.s) && sameParam(b, u.t, h.t)) seen = true;
        if (!seen) unique.push_back(h);
    }
    double probeTol = std::max(10.0 * eps, 1e-9 * size);
    bool shared = false;
    for (const PieceHit& h : unique) {
        if (besideOverlap(a, h.s, b, h.t, probeTol) || besideOverlap(b, h.t, a, h.s, probeTol)) {
            shared = true;
            continue;
        }
        out.push_back(h);
    }
    if (shared && overlaps) ++*overlaps;
}

bool spansPlane(const CurvePiece& c) {
    OdGeVector3d g = c.u.crossProduct(c.v);
    return g.length() > 1e-12 * c.u.length() * c.v.length() && minorRadius(c) > 0.0;
}

}  // namespace

void intersectPieces(const CurvePiece& a, const CurvePiece& b, double tol, std::vector<PieceHit>& out,
                     int* overlaps) {
    double eps = pieceTolerance(a, &b, tol);
    std::vector<PieceHit> hits;
    if (a.isBounded() && b.isBounded() && a.hullBox().isDisjoint(b.hullBox(), OdGeTol(4.0 * eps, 4.0 * eps))) return;
    using K = CurvePiece;
    if (a.kind == K::kLinear && b.kind == K::kLinear) {
        lineLine(a, b, eps, hits, overlaps);
    } else if (a.kind == K::kLinear && b.kind == K::kConic && spansPlane(b)) {
        lineConic(a, b, eps, hits, false);
    } else if (a.kind == K::kConic && b.kind == K::kLinear && spansPlane(a)) {
        lineConic(b, a, eps, hits, true);
    } else if (a.isCircle() && b.isCircle()) {
        circleCircle(a, b, eps, hits, overlaps);
    } else {
        numeric(a, b, eps, hits, overlaps);
    }
    std::sort(hits.begin(), hits.end(), [](const PieceHit& x, const PieceHit& y) { return x.s < y.s; });
    // Two roots that fell within tolerance of each other are one point.
    size_t first = out.size();
    for (const PieceHit& h : hits) {
        if (out.size() > first && a.point(out.back().s).distanceTo(a.point(h.s)) <= 10.0 * eps &&
            (!a.isBounded() || std::fabs(out.back().s - h.s) <= 1e-6 * (a.hi - a.lo)))
            continue;
        out.push_back(h);
    }
}

}  // namespace oddb

// The pieces of curves: evaluation, boxes, closest points, lengths, areas
// and chord chains. Straight pieces and circles are answered exactly;
// ellipses and splines by sampling refined with Newton's method, and by
// adaptive Gauss-Legendre quadrature for lengths.
#include <algorithm>
#include <functional>

#include "GeCurvePiece.h"

namespace oddb {

namespace {

// Ten-point Gauss-Legendre nodes and weights on [-1, 1].
const double kGaussX[10] = {-0.9739065285171717, -0.8650633666889845, -0.6794095682990244, -0.4333953941292472,
                            -0.1488743389816312, 0.1488743389816312,  0.4333953941292472,  0.6794095682990244,
                            0.8650633666889845,  0.9739065285171717};
// Each weight goes with the node at the same index. The weights add up to 2, the length of [-1,
// 1], and the half length in gauss scales that to the interval.
const double kGaussW[10] = {0.0666713443086881, 0.1494513491505806, 0.2190863625159820, 0.2692667193099963,
                            0.2955242247147529, 0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                            0.1494513491505806, 0.0666713443086881};

template <class F>
double gauss(const F& f, double a, double b) {
    // The nodes are moved to [a, b] by its middle and half length: for 2 to 6 they become 4 + 2x.
    // The rule is exact, up to rounding, for polynomials up to degree 19.
    double h = 0.5 * (b - a), m = 0.5 * (a + b), s = 0.0;
    for (int i = 0; i < 10; ++i) s += kGaussW[i] * f(m + h * kGaussX[i]);
    return s * h;
}

// Adaptive: halves until the two halves agree with the whole.
template <class F>
double integrate(const F& f, double a, double b, double whole, int depth) {
    double m = 0.5 * (a + b);
    double left = gauss(f, a, m), right = gauss(f, m, b);
    double both = left + right;
    // The agreement asked for is relative above 1 and absolute below it. A value that is not
    // finite stops the halving at once; an undefined one would never pass the comparison and would
    // be split down to the full depth.
    if (depth <= 0 || !std::isfinite(both) || std::fabs(both - whole) <= 1e-13 * std::max(1.0, std::fabs(both)))
        return both;
    return integrate(f, a, m, left, depth - 1) + integrate(f, m, b, right, depth - 1);
}

template <class F>
double integrate(const F& f, double a, double b) {
    // Written so that an undefined bound gives 0 as well as an empty or reversed interval.
    if (!(b > a)) return 0.0;
    return integrate(f, a, b, gauss(f, a, b), 18);
}

template <class F>
OdGeVector3d integrateVector(const F& f, double a, double b) {
    OdGeVector3d r;
    // Each component is integrated on its own, so each is split only as finely as it needs, at the
    // price of evaluating f separately for all three.
    for (int k = 0; k < 3; ++k)
        r[(unsigned)k] = integrate([&](double t) { return f(t)[(unsigned)k]; }, a, b);
    return r;
}

// Newton's method on (P(t) - p) . P'(t) = 0 from t, kept inside [lo, hi].
double refineClosest(const CurvePiece& c, const OdGePoint3d& p, double t, double lo, double hi) {
    // A step covers at most a quarter of the range, so that a nearly flat derivative cannot throw
    // the search across it.
    double maxStep = 0.25 * (hi - lo);
    for (int i = 0; i < 60; ++i) {
        OdGePoint3d q;
        OdGeVector3d d1, d2;
        c.eval(t, q, &d1, &d2);
        OdGeVector3d w = q - p;
        double g = w.dotProduct(d1);
        double gp = d1.dotProduct(d1) + w.dotProduct(d2);
        // Where the full derivative is not positive, the Newton step could head for a farthest
        // point. Without the second-derivative term the step goes towards smaller distance. If the
        // curve's own derivative vanishes too, there is no direction and the search stops.
        if (!(gp > 0.0)) gp = d1.dotProduct(d1);
        if (!(gp > 0.0)) break;
        double step = -g / gp;
        if (std::fabs(step) > maxStep) step = step > 0 ? maxStep : -maxStep;
        double next = std::min(hi, std::max(lo, t + step));
        // This also ends a search pressed against lo or hi, where the clamped step no longer
        // moves.
        if (std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t))) {
            t = next;
            break;
        }
        t = next;
    }
    return t;
}

// The sample parameters a numerical search starts from.
std::vector<double> sampleParams(const CurvePiece& c) {
    std::vector<double> ts;
    if (c.kind == CurvePiece::kConic) {
        // Samples are spread at 64 to a turn but never fewer than 8 steps: half a turn takes about
        // 32, an arc of 5 degrees still 8.
        int n = std::max(8, (int)std::ceil(64.0 * (c.hi - c.lo) / Oda2PI));
        for (int i = 0; i <= n; ++i) ts.push_back(c.lo + (c.hi - c.lo) * i / n);
        return ts;
    }
    std::vector<double> br = c.nurbs->breaks();
    int per = 4 * (c.nurbs->degree + 1);
    // Each knot span gives its start but not its end, which the next span gives; the last break is
    // therefore added after the loop. A cubic takes 16 samples a span, and each break is itself a
    // sample.
    for (size_t k = 0; k + 1 < br.size(); ++k)
        for (int i = 0; i < per; ++i) ts.push_back(br[k] + (br[k + 1] - br[k]) * i / per);
    ts.push_back(br.back());
    return ts;
}

void addConicExtremes(OdGeExtents3d& box, const CurvePiece& c) {
    box.addPoint(c.point(c.lo));
    box.addPoint(c.point(c.hi));
    for (unsigned i = 0; i < 3; ++i) {
        if (c.u[i] == 0.0 && c.v[i] == 0.0) continue;
        // On one axis the curve is u cos t + v sin t, which turns at atan2(v, u) and half a turn
        // later. Only turns inside the arc count: on the unit circle from 45 to 135 degrees that
        // is the top at 90, while those at 0 and 180 fall outside.
        double t0 = std::atan2(c.v[i], c.u[i]);
        for (double t : {t0, t0 + OdaPI}) {
            double d = std::fmod(t - c.lo, Oda2PI);
            // fmod keeps the sign of its argument, so a turning point before lo is moved up by one
            // turn before it is compared with hi.
            if (d < 0.0) d += Oda2PI;
            if (c.lo + d <= c.hi) box.addPoint(c.point(c.lo + d));
        }
    }
}

// A spline's box: its ends and, on each axis, the points where the
// derivative changes sign between samples, found by bisection.
void addSplineExtremes(OdGeExtents3d& box, const CurvePiece& c) {
    std::vector<double> ts = sampleParams(c);
    std::vector<OdGeVector3d> ds(ts.size());
    for (size_t i = 0; i < ts.size(); ++i) {
        OdGePoint3d p;
        c.eval(ts[i], p, &ds[i]);
        box.addPoint(p);
    }
    for (unsigned axis = 0; axis < 3; ++axis) {
        for (size_t i = 0; i + 1 < ts.size(); ++i) {
            double fa = ds[i][axis], fb = ds[i + 1][axis];
            // A sample with a derivative of exactly 0 is itself the turning point and already in
            // the box, so only a true change of sign needs the bisection.
            if (fa == 0.0 || (fa > 0.0) == (fb > 0.0)) continue;
            double a = ts[i], b = ts[i + 1];
            for (int k = 0; k < 60 && b - a > 1e-15 * std::max(1.0, std::fabs(a)); ++k) {
                double m = 0.5 * (a + b);
                OdGePoint3d p;
                OdGeVector3d d;
                c.eval(m, p, &d);
                // The lower bound keeps the sign found at the first sample, so the change of sign
                // stays between a and b.
                if ((d[axis] > 0.0) == (fa > 0.0)) a = m;
                else b = m;
            }
            box.addPoint(c.point(0.5 * (a + b)));
        }
    }
}

}  // namespace

// The step is the movement per unit of parameter and need not have length one. Either bound may be
// infinite, for rays and whole lines.
CurvePiece CurvePiece::linear(const OdGePoint3d& origin, const OdGeVector3d& step, double lo, double hi) {
    CurvePiece c;
    c.kind = kLinear;
    c.origin = origin;
    c.u = step;
    c.lo = lo;
    c.hi = hi;
    return c;
}

// The two vectors need be neither perpendicular nor equal: any pair describes an ellipse, so a
// transformed piece can keep its mapped vectors and its parameters.
CurvePiece CurvePiece::conic(const OdGePoint3d& centre, const OdGeVector3d& u, const OdGeVector3d& v, double lo,
                             double hi) {
    CurvePiece c;
    c.kind = kConic;
    c.origin = centre;
    c.u = u;
    c.v = v;
    c.lo = lo;
    c.hi = hi;
    return c;
}

CurvePiece CurvePiece::spline(std::shared_ptr<const NurbsData> data) {
    CurvePiece c;
    c.kind = kNurbs;
    // The bounds are read before the pointer is moved away. The data is shared and constant, so
    // copies of a piece are cheap and must not change it.
    c.lo = data->lo();
    c.hi = data->hi();
    c.nurbs = std::move(data);
    return c;
}

bool CurvePiece::isCircle() const {
    if (kind != kConic) return false;
    double lu = u.length(), lv = v.length();
    double scale = std::max(lu, lv);
    if (scale == 0.0) return false;
    // Equal length and a right angle are both needed, judged relative to the size. The closed
    // formulas for closest points and lengths hold only under this condition; other conics go the
    // numerical way.
    return std::fabs(lu - lv) <= 1e-12 * scale && std::fabs(u.dotProduct(v)) <= 1e-12 * scale * scale;
}

bool CurvePiece::isDegenerate(double tol) const {
    switch (kind) {
        // A step of zero is degenerate at any bounds. An endless line with a real step never is; a
        // bounded one is judged by its length.
        case kLinear: return !(u.length() > 0.0) || (isBounded() && u.length() * (hi - lo) <= tol);
        case kConic: return u.length() <= tol && v.length() <= tol;
        case kNurbs: {
            const auto& pts = nurbs->points;
            for (const OdGePoint3d& p : pts)
                if (p.distanceTo(pts.front()) > tol) return false;
            return true;
        }
    }
    return true;
}

OdGePoint3d CurvePiece::point(double t) const {
    switch (kind) {
        case kLinear: return origin + u * t;
        case kConic: return origin + u * std::cos(t) + v * std::sin(t);
        case kNurbs: {
            OdGePoint3d p;
            nurbs->eval(t, p);
            return p;
        }
    }
    return origin;
}

void CurvePiece::eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const {
    switch (kind) {
        case kLinear:
            p = origin + u * t;
            if (d1) *d1 = u;
            if (d2) *d2 = OdGeVector3d();
            return;
        case kConic: {
            double c = std::cos(t), s = std::sin(t);
            OdGeVector3d r = u * c + v * s;
            p = origin + r;
            if (d1) *d1 = v * c - u * s;
            // Differentiating cosine and sine twice gives them back with the opposite sign, so the
            // second derivative points to the centre.
            if (d2) *d2 = -r;
            return;
        }
        case kNurbs: nurbs->eval(t, p, d1, d2); return;
    }
}

OdGeVector3d CurvePiece::deriv(double t) const {
    OdGePoint3d p;
    OdGeVector3d d;
    eval(t, p, &d);
    return d;
}

OdGeExtents3d CurvePiece::box() const {
    OdGeExtents3d b;
    switch (kind) {
        case kLinear:
            if (std::isfinite(lo)) b.addPoint(point(lo));
            if (std::isfinite(hi)) b.addPoint(point(hi));
            // An endless line gives only the ends it has, or its origin if it has none. The box is
            // valid then but does not enclose the line, so callers that need true extents must ask
            // isBounded first.
            if (!b.isValidExtents()) b.addPoint(origin);
            break;
        case kConic: addConicExtremes(b, *this); break;
        case kNurbs: addSplineExtremes(b, *this); break;
    }
    return b;
}

// Takes the control points instead of searching for turning points: cheaper, and with positive
// weights it encloses the spline, though often with room to spare.
OdGeExtents3d CurvePiece::hullBox() const {
    if (kind != kNurbs) return box();
    OdGeExtents3d b;
    for (const OdGePoint3d& q : nurbs->points) b.addPoint(q);
    return b;
}

double CurvePiece::closestParam(const OdGePoint3d& p) const {
    if (kind == kLinear) {
        double l2 = u.lengthSqrd();
        double t = l2 > 0.0 ? (p - origin).dotProduct(u) / l2 : 0.0;
        return std::min(hi, std::max(lo, t));
    }
    if (isCircle()) {
        OdGeVector3d w = p - origin;
        double t = std::atan2(w.dotProduct(v), w.dotProduct(u));
        // Measures how far past lo the direction lies, within one turn, so that arcs across the
        // zero angle need no special case. On an arc of 0 to 90 degrees a direction of 200 lies
        // outside and the end at 90 is nearer.
        double d = std::fmod(t - lo, Oda2PI);
        if (d < 0.0) d += Oda2PI;
        if (lo + d <= hi) return lo + d;
        // Outside the arc: the nearer end (the gap is measured both ways round).
        return p.distanceTo(point(lo)) <= p.distanceTo(point(hi)) ? lo : hi;
    }
    std::vector<double> ts = sampleParams(*this);
    std::vector<double> dist(ts.size());
    for (size_t i = 0; i < ts.size(); ++i) dist[i] = point(ts[i]).distanceTo(p);
    // Newton from every local minimum of the samples: an ellipse has up to
    // two, a spline as many as it turns.
    double best = ts.front(), bestDist = dist.front();
    for (size_t i = 0; i < ts.size(); ++i) {
        // An end sample has only one neighbour to compare with, so the ends of the curve are
        // candidates too.
        bool minimum = (i == 0 || dist[i] <= dist[i - 1]) && (i + 1 == ts.size() || dist[i] <= dist[i + 1]);
        if (!minimum) continue;
        // The search stays between the neighbouring samples, so each start settles its own minimum
        // and does not wander into another.
        double a = i > 0 ? ts[i - 1] : lo, b = i + 1 < ts.size() ? ts[i + 1] : hi;
        double t = refineClosest(*this, p, ts[i], a, b);
        double d = point(t).distanceTo(p);
        if (d < bestDist) {
            bestDist = d;
            best = t;
        }
    }
    return best;
}

// Follows the closest point from a known parameter instead of sampling the whole curve. On
// ellipses and splines the answer is a nearest point in the neighbourhood of t, not necessarily
// the nearest of all.
double CurvePiece::closestParamNear(const OdGePoint3d& p, double t) const {
    if (kind == kLinear || isCircle()) return closestParam(p);
    if (isFullConic()) {
        // A whole ellipse has no ends: the search may run across its seam.
        double r = refineClosest(*this, p, t, t - OdaPI, t + OdaPI);
        // Brings a result from across the seam back into the turn that begins at lo.
        double d = std::fmod(r - lo, Oda2PI);
        return lo + (d < 0.0 ? d + Oda2PI : d);
    }
    double r = refineClosest(*this, p, std::min(hi, std::max(lo, t)), lo, hi);
    // A closed spline's ends are one place: near one, try the other too.
    double span = hi - lo;
    bool nearEnd = t - lo < 0.01 * span || hi - t < 0.01 * span;
    if (kind == kNurbs && nearEnd && point(lo).distanceTo(point(hi)) <= 1e-12 * (1.0 + hullBox().diagonal().length())) {
        // Within a hundredth of one end, the second search starts from the opposite one, since the
        // clamping to lo and hi keeps the first from crossing the joint. The nearer result wins.
        double other = refineClosest(*this, p, t - lo < hi - t ? hi : lo, lo, hi);
        if (point(other).distanceTo(p) < point(r).distanceTo(p)) r = other;
    }
    return r;
}

bool CurvePiece::planeNormal(OdGeVector3d& normal) const {
    // A straight piece lies in endlessly many planes, so there is no one normal to give.
    if (kind == kLinear) return false;
    if (kind == kConic) {
        normal = u.crossProduct(v);
        if (normal.isZeroLength(OdGeTol(0.0, 0.0))) return false;
        normal.normalize();
        return true;
    }
    // A spline is planar when its control points are: the plane through
    // the first point spanned by the two directions farthest apart.
    const auto& pts = nurbs->points;
    // The farthest point from the first gives a long first direction, and the point giving the
    // largest cross product with it lies farthest off that line. Long vectors keep rounding from
    // tilting the normal.
    OdGeVector3d far;
    for (const OdGePoint3d& q : pts)
        if ((q - pts[0]).lengthSqrd() > far.lengthSqrd()) far = q - pts[0];
    OdGeVector3d best;
    for (const OdGePoint3d& q : pts) {
        OdGeVector3d n = far.crossProduct(q - pts[0]);
        if (n.lengthSqrd() > best.lengthSqrd()) best = n;
    }
    // All control points lie on one line, which again fixes no plane.
    if (best.isZeroLength(OdGeTol(0.0, 0.0))) return false;
    best.normalize();
    double size = far.length();
    for (const OdGePoint3d& q : pts)
        if (std::fabs((q - pts[0]).dotProduct(best)) > 1e-9 * size) return false;
    normal = best;
    return true;
}

double CurvePiece::length(double a, double b) const {
    // The length has a sign: going from the larger parameter to the smaller gives a negative
    // value, which paramAtLength relies on for steps backwards.
    if (b < a) return -length(b, a);
    // The speed is constant here. For a circle it is the radius times the angle: radius 2 over 90
    // degrees gives about 3.14.
    if (kind == kLinear || isCircle()) return u.length() * (b - a);
    auto speed = [this](double t) { return deriv(t).length(); };
    if (kind == kConic) return integrate(speed, a, b);
    double sum = 0.0;
    std::vector<double> br = nurbs->breaks();
    for (size_t k = 0; k + 1 < br.size(); ++k) {
        // A spline is integrated span by span, because its derivatives may jump at a knot and
        // would make the quadrature converge slowly there.
        double s0 = std::max(a, br[k]), s1 = std::min(b, br[k + 1]);
        if (s1 > s0) sum += integrate(speed, s0, s1);
    }
    return sum;
}

double CurvePiece::paramAtLength(double from, double len) const {
    if (kind == kLinear || isCircle()) {
        double sp = u.length();
        if (!(sp > 0.0)) return from;
        return std::min(hi, std::max(lo, from + len / sp));
    }
    if (len == 0.0) return from;
    // Bracketed Newton on the length measured from "from".
    double a = len > 0.0 ? from : lo, b = len > 0.0 ? hi : from;
    double total = length(a, b);
    // More length than the piece has left stops at its end instead of running past it.
    if (std::fabs(len) >= total) return len > 0.0 ? hi : lo;
    // The first guess supposes even speed. A negative len makes the step negative, so the same
    // formula serves both directions.
    double t = from + (b - a) * len / total;
    for (int i = 0; i < 60; ++i) {
        double f = length(from, t) - len;
        if (std::fabs(f) <= 1e-12 * std::max(1.0, total)) break;
        // The signed length grows with t, so the sign of f tells on which side the answer lies.
        // The bracket narrows at every step, and a Newton step that would leave it is replaced by
        // its middle.
        if (f > 0.0) b = t;
        else a = t;
        double sp = deriv(t).length();
        double next = sp > 0.0 ? t - f / sp : 0.5 * (a + b);
        if (!(next > a && next < b)) next = 0.5 * (a + b);
        t = next;
    }
    return t;
}

// The integral of (P - ref) x P', which is twice the area swept as seen from ref, directed along
// the normal. A whole unit circle gives 2 pi, not pi, so a caller wanting the area must halve the
// result.
OdGeVector3d CurvePiece::areaVector(const OdGePoint3d& ref, double a, double b) const {
    switch (kind) {
        case kLinear: return (origin - ref).crossProduct(u) * (b - a);
        case kConic: {
            OdGeVector3d chord = u * (std::cos(b) - std::cos(a)) + v * (std::sin(b) - std::sin(a));
            // The second term is exact because the radius vector crossed with its derivative is u
            // x v at every angle; the first accounts for a centre away from ref.
            return (origin - ref).crossProduct(chord) + u.crossProduct(v) * (b - a);
        }
        case kNurbs: {
            OdGeVector3d sum;
            std::vector<double> br = nurbs->breaks();
            auto f = [&](double t) {
                OdGePoint3d p;
                OdGeVector3d d;
                eval(t, p, &d);
                return (p - ref).crossProduct(d);
            };
            for (size_t k = 0; k + 1 < br.size(); ++k) {
                double s0 = std::max(a, br[k]), s1 = std::min(b, br[k + 1]);
                if (s1 > s0) sum += integrateVector(f, s0, s1);
            }
            return sum;
        }
    }
    return OdGeVector3d();
}

CurvePiece CurvePiece::transformed(const OdGeMatrix3d& m) const {
    CurvePiece c = *this;
    c.origin = m * origin;
    c.u = m * u;
    c.v = m * v;
    if (kind == kNurbs) {
        // The control points are shared with other pieces, so they are copied before being moved.
        // The bounds stay as they are: every parameter now gives the mapped image of its former
        // point.
        auto data = std::make_shared<NurbsData>(*nurbs);
        for (OdGePoint3d& p : data->points) p = m * p;
        c.nurbs = data;
    }
    return c;
}

CurvePiece CurvePiece::extended(bool atStart, bool atEnd) const {
    CurvePiece c = *this;
    if (kind == kLinear) {
        if (atStart) c.lo = -kInfinity;
        if (atEnd) c.hi = kInfinity;
    } else if (kind == kConic && (atStart || atEnd)) {
        // Either flag completes the ellipse, since both ends run along the same closed curve. The
        // start stays at lo, so the old parameters keep their meaning. Splines are returned
        // unchanged.
        c.hi = c.lo + Oda2PI;
    }
    return c;
}

// Fills params with rising parameters whose points form the chain, and returns an allowance for
// how far the curve strays from its chords. relTol must be above 0, and a straight piece must be
// bounded for its ends to be usable.
double CurvePiece::tessellate(std::vector<double>& params, double relTol) const {
    params.clear();
    if (kind == kLinear) {
        params.push_back(lo);
        params.push_back(hi);
        return 0.0;
    }
    if (kind == kConic) {
        // A chord over the angle s strays from its circle by r (1 - cos(s / 2)), which is solved
        // here for s. With relTol 0.01 the step is about 16.2 degrees, so a whole circle takes 23
        // chords.
        double step = 2.0 * std::acos(1.0 - relTol);
        int n = std::max(1, (int)std::ceil((hi - lo) / step));
        for (int i = 0; i <= n; ++i) params.push_back(lo + (hi - lo) * i / n);
        // The root of the summed squares is never less than the largest radius, so the returned
        // distance errs on the large side; for a circle it is 1.41 times the radius.
        double rmax = std::sqrt(u.lengthSqrd() + v.lengthSqrd());
        return rmax * (1.0 - std::cos(0.5 * (hi - lo) / n));
    }
    OdGeExtents3d hull = hullBox();
    double size = hull.diagonal().length();
    double target = relTol * size;
    double worst = 0.0;
    // Even steps in each knot span, each point found once; a chord whose
    // middle strays too far is halved (its middle is already known).
    std::function<void(double, const OdGePoint3d&, double, const OdGePoint3d&, int)> chord =
        [&](double a, const OdGePoint3d& pa, double b, const OdGePoint3d& pb, int depth) {
            double m = 0.5 * (a + b);
            OdGePoint3d pm = point(m);
            OdGeVector3d ab = pb - pa;
            double l2 = ab.lengthSqrd();
            // The distance of the curve's middle from the line through the chord's ends. Where the
            // ends coincide there is no line, and the distance to that point is taken.
            double dev = l2 > 0.0 ? ((pm - pa) - ab * ((pm - pa).dotProduct(ab) / l2)).length() : pm.distanceTo(pa);
            if (dev > target && depth > 0) {
                // The first half must be done before the second, as the parameters are appended in
                // rising order.
                chord(a, pa, m, pm, depth - 1);
                chord(m, pm, b, pb, depth - 1);
                return;
            }
            worst = std::max(worst, dev);
            // Only the end is added: the start is already there, as the end of the chord before or
            // as lo.
            params.push_back(b);
        };
    std::vector<double> br = nurbs->breaks();
    int per = 2 * (nurbs->degree + 1);
    params.push_back(lo);
    OdGePoint3d prev = point(lo);
    double prevT = lo;
    for (size_t k = 0; k + 1 < br.size(); ++k)
        for (int i = 1; i <= per; ++i) {
            double t = br[k] + (br[k + 1] - br[k]) * i / per;
            OdGePoint3d pt = point(t);
            // Each even step may be halved six times over, so it yields at most 64 chords, however
            // sharply the curve turns.
            chord(prevT, prev, t, pt, 6);
            prevT = t;
            prev = pt;
        }
    // A chord's worst point is not always its middle one: allow for it.
    return 2.0 * worst + 1e-9 * size;
}

double MappedPiece::toOuter(double t) const {
    if (identity) return t;
    // Carries the parameter over in proportion: 5 on a piece of 0 to 10 placed at 2 to 4 gives 3.
    // Nothing is held to the range, and the piece must have a parameter length above 0.
    return outerLo + (t - piece.lo) * (outerHi - outerLo) / (piece.hi - piece.lo);
}

double MappedPiece::toPiece(double outer) const {
    if (identity) return outer;
    return piece.lo + (outer - outerLo) * (piece.hi - piece.lo) / (outerHi - outerLo);
}

double magnitudeOf(const OdGeExtents3d& box) {
    if (!box.isValidExtents()) return 1.0;
    // The largest absolute coordinate, but at least 1, so that tolerances derived from it do not
    // vanish near the origin: a box from (-500, 0, 0) to (20, 30, 0) gives 500.
    double m = 1.0;
    for (unsigned i = 0; i < 3; ++i)
        m = std::max(m, std::max(std::fabs(box.minPoint()[i]), std::fabs(box.maxPoint()[i])));
    return m;
}

double pieceTolerance(const CurvePiece& a, const CurvePiece* b, double tol) {
    OdGeExtents3d box;
    double size = 0.0;
    for (const CurvePiece* c : {&a, b}) {
        if (!c) continue;
        OdGeExtents3d e = c->hullBox();
        box.addExt(e);
        size = std::max(size, e.diagonal().length());
    }
    // The precision of a double falls as coordinates grow, so the tolerance grows with them: at
    // coordinates of a million it is at least 1e-5, even if the caller asked for 1e-9. The second
    // piece may be null.
    return std::max(tol, std::max(1e-11 * magnitudeOf(box), 1e-11 * size));
}

}  // namespace oddb

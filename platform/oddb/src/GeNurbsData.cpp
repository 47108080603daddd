// B-splines: evaluation with derivatives (rational ones through their
// homogeneous form) and global interpolation through fit points, after
// Piegl and Tiller's The NURBS Book.
#include <algorithm>

#include "GeCurvePiece.h"

namespace oddb {

namespace {

// The basis functions of degree p at t in span i, and their first n
// derivatives: ders[k][j] is the k-th derivative of N(i - p + j, p).
void basisDerivs(const std::vector<double>& U, int i, double t, int p, int n, double ders[3][16]) {
    // Sixteen entries hold the p + 1 functions of degree 15 at most. On and above its diagonal ndu
    // keeps function values, column j for degree j; below it, the knot differences that the
    // derivatives divide by.
    double ndu[16][16], left[16], right[16], a[2][16] = {};
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = t - U[(size_t)(i + 1 - j)];
        right[j] = U[(size_t)(i + j)] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            // Repeated knots can make a difference zero, and the quotient then counts as zero.
            // With p = 1, knots 0, 0, 1, 1, i = 1 and t = 0.25, left is 0.25 and right 0.75, so
            // the two functions become 0.75 and 0.25.
            double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
    // Orders above the degree are not reached by the loop below and must read as zero.
    for (int k = 1; k <= n; ++k)
        for (int j = 0; j <= p; ++j) ders[k][j] = 0.0;
    for (int r = 0; r <= p; ++r) {
        // The two rows of a take turns: s1 holds the coefficients of order k - 1, s2 receives
        // those of order k, and the swap at the end of each step exchanges them.
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= n && k <= p; ++k) {
            double d = 0.0;
            int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = ndu[pk + 1][rk] == 0.0 ? 0.0 : a[s1][0] / ndu[pk + 1][rk];
                d = a[s2][0] * ndu[rk][pk];
            }
            // These limits keep rk + j inside the filled part of ndu; the first and last
            // coefficients are handled by the separate branches.
            int j1 = rk >= -1 ? 1 : -rk;
            int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = ndu[pk + 1][rk + j] == 0.0 ? 0.0 : (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = ndu[pk + 1][r] == 0.0 ? 0.0 : -a[s1][k - 1] / ndu[pk + 1][r];
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The loop above leaves out the factor p (p - 1) ... (p - k + 1). For p = 3 the first
    // derivatives are multiplied by 3 and the second by 6.
    double f = p;
    for (int k = 1; k <= n; ++k) {
        for (int j = 0; j <= p; ++j) ders[k][j] *= f;
        f *= (p - k);
    }
}

// A banded linear system solved by Gaussian elimination with partial
// pivoting; the interpolation matrices have a band of the degree's width.
class BandedSystem {
public:
    // The upper band grows by the lower one, because a row swapped up brings its later columns
    // along. With lower = upper = 4, m_ku is 8 and each row stores 13 entries.
    BandedSystem(int n, int lower, int upper)
        : m_n(n), m_kl(lower), m_ku(lower + upper), m_width(2 * lower + upper + 1),
          m_a((size_t)n * (size_t)m_width, 0.0) {}

    // Rows keep the columns row - lower .. row + lower + upper: pivoting
    // moves rows up by at most the lower band.
    double& at(int row, int col) { return m_a[(size_t)row * (size_t)m_width + (size_t)(col - row + m_kl)]; }
    // at() does not check its column, and one outside the band would land in another row's
    // storage, so the loops in solve ask here first.
    bool inBand(int row, int col) const { return col - row + m_kl >= 0 && col - row + m_kl < m_width; }

    // Solves for three right-hand sides at once (x, y and z).
    bool solve(std::vector<OdGeVector3d>& rhs) {
        for (int k = 0; k < m_n; ++k) {
            // Rows further down than the lower band have nothing in column k.
            int last = std::min(m_n - 1, k + m_kl);
            int pivot = k;
            for (int r = k + 1; r <= last; ++r)
                if (std::fabs(at(r, k)) > std::fabs(at(pivot, k))) pivot = r;
            // A column without a usable pivot means a singular system. By then rhs may already be
            // partly reduced, so the caller must discard it.
            if (std::fabs(at(pivot, k)) < 1e-300) return false;
            int lastCol = std::min(m_n - 1, k + m_ku);
            if (pivot != k) {
                // Columns before k are already eliminated and are not read again, so the swap
                // starts at k.
                for (int c = k; c <= lastCol; ++c)
                    if (inBand(pivot, c) && inBand(k, c)) std::swap(at(pivot, c), at(k, c));
                std::swap(rhs[(size_t)pivot], rhs[(size_t)k]);
            }
            for (int r = k + 1; r <= last; ++r) {
                double f = at(r, k) / at(k, k);
                if (f == 0.0) continue;
                for (int c = k; c <= lastCol; ++c)
                    if (inBand(r, c) && inBand(k, c)) at(r, c) -= f * at(k, c);
                rhs[(size_t)r] -= rhs[(size_t)k] * f;
            }
        }
        // Back substitution runs upwards and overwrites rhs with the solution, so the entries
        // after k are already final when row k uses them.
        for (int k = m_n - 1; k >= 0; --k) {
            OdGeVector3d s = rhs[(size_t)k];
            int lastCol = std::min(m_n - 1, k + m_ku);
            for (int c = k + 1; c <= lastCol; ++c)
                if (inBand(k, c)) s -= rhs[(size_t)c] * at(k, c);
            rhs[(size_t)k] = s / at(k, k);
        }
        return true;
    }

private:
    // m_a must stay declared after m_n and m_width: members are initialized in declaration order,
    // and its size is computed from both.
    int m_n, m_kl, m_ku, m_width;
    std::vector<double> m_a;
};

}  // namespace

// Finds the index i, from degree to n, of a span that is not empty. With degree 2 and knots 0, 0,
// 0, 0.5, 1, 1, 1, t = 0 gives 2, while t = 0.5 and t = 1 both give 3. The knots must be
// ascending.
int NurbsData::span(double t) const {
    int n = (int)points.size() - 1;
    if (t >= knots[(size_t)(n + 1)]) {
        // The last span that is not empty.
        int i = n;
        while (i > degree && knots[(size_t)i] >= knots[(size_t)(n + 1)]) --i;
        return i;
    }
    if (t <= knots[(size_t)degree]) {
        int i = degree;
        while (i < n && knots[(size_t)(i + 1)] <= knots[(size_t)degree]) ++i;
        return i;
    }
    // Here t lies strictly inside the domain. Taking the first knot greater than t puts a
    // parameter equal to a knot into the span that begins there, past any repeats.
    auto it = std::upper_bound(knots.begin() + degree, knots.begin() + n + 1, t);
    return (int)(it - knots.begin()) - 1;
}

void NurbsData::eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const {
    // Parameters outside the domain give the end point; the curve is not extended.
    t = std::min(hi(), std::max(lo(), t));
    int i = span(t);
    int nd = d2 ? 2 : (d1 ? 1 : 0);
    double ders[3][16];
    basisDerivs(knots, i, t, degree, nd, ders);
    // Homogeneous sums: A^(k) (the weighted points) and w^(k).
    OdGeVector3d A[3];
    double w[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k <= nd; ++k) {
        for (int j = 0; j <= degree; ++j) {
            size_t idx = (size_t)(i - degree + j);
            double wj = weights.empty() ? 1.0 : weights[idx];
            A[k] += points[idx].asVector() * (ders[k][j] * wj);
            w[k] += ders[k][j] * wj;
        }
    }
    // The positive weights that isValid demands keep this divisor above zero. Without weights the
    // sum is 1 and its derivatives vanish, up to rounding.
    OdGeVector3d C0 = A[0] / w[0];
    p = OdGePoint3d::kOrigin + C0;
    // The second derivative is built from the first, so d2 is filled only when d1 is given as
    // well.
    if (!d1) return;
    // The quotient rule: from A = w C follows A' = w' C + w C', solved for C'. The second
    // derivative below comes from differentiating once more.
    OdGeVector3d C1 = (A[1] - C0 * w[1]) / w[0];
    *d1 = C1;
    if (!d2) return;
    *d2 = (A[2] - C1 * (2.0 * w[1]) - C0 * w[2]) / w[0];
}

std::vector<double> NurbsData::breaks() const {
    std::vector<double> out;
    size_t n = points.size();
    // Only the knots that bound the domain count, each value once: degree 2 with knots 0, 0, 0,
    // 0.5, 1, 1, 1 gives 0, 0.5, 1.
    for (size_t i = (size_t)degree; i <= n; ++i)
        if (out.empty() || knots[i] > out.back()) out.push_back(knots[i]);
    return out;
}

bool NurbsData::isValid() const {
    // The upper limit matches the arrays of 16 in basisDerivs and eval; raising it means enlarging
    // those too.
    if (degree < 1 || degree > 15) return false;
    if (points.size() < (size_t)degree + 1) return false;
    if (knots.size() != points.size() + (size_t)degree + 1) return false;
    if (!weights.empty() && weights.size() != points.size()) return false;
    // The negated comparison also rejects NaN, which fails every ordering test.
    for (size_t i = 1; i < knots.size(); ++i)
        if (!(knots[i] >= knots[i - 1]) || !std::isfinite(knots[i])) return false;
    if (!(hi() > lo())) return false;
    for (double w : weights)
        if (!(w > 0.0) || !std::isfinite(w)) return false;
    for (const OdGePoint3d& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// Sets up one linear equation for each fit point and each given tangent, with the control points
// as unknowns. The result is left untouched until the system is solved, but a failure of the final
// validity test leaves it overwritten.
bool interpolateNurbs(const std::vector<OdGePoint3d>& Q, int degree, const OdGeVector3d& startTangent,
                      const OdGeVector3d& endTangent, double tol, NurbsData& out) {
    size_t count = Q.size();
    if (count < 2) return false;
    for (size_t i = 1; i < count; ++i)
        if (Q[i].distanceTo(Q[i - 1]) <= tol) return false;
    bool d0 = !startTangent.isZeroLength(), dn = !endTangent.isZeroLength();
    int n = (int)count - 1;
    int conditions = (int)count + (d0 ? 1 : 0) + (dn ? 1 : 0);
    // A degree p needs at least p + 1 conditions. Four points with both tangents make 6 and allow
    // cubic; two points alone make 2 and reduce any higher degree to 1.
    int p = std::max(1, std::min(degree, conditions - 1));
    p = std::min(p, 15);
    // Chord-length parameters on [0, 1].
    std::vector<double> ub(count, 0.0);
    double total = 0.0;
    for (size_t i = 1; i < count; ++i) total += Q[i].distanceTo(Q[i - 1]);
    for (size_t i = 1; i < count; ++i) ub[i] = ub[i - 1] + Q[i].distanceTo(Q[i - 1]) / total;
    // Summing the quotients can miss 1 by rounding, and the end must match the last knots exactly.
    ub[count - 1] = 1.0;
    int ncp = conditions;
    std::vector<double> U((size_t)(ncp + p + 1), 0.0);
    // The first p + 1 knots are already zero; with the last p + 1 at one, the curve starts and
    // ends at its outer control points.
    for (int j = 0; j <= p; ++j) U[(size_t)(ncp + j)] = 1.0;
    // Interior knots by averaging the parameters (Piegl and Tiller 9.8),
    // so that every row of the system keeps its diagonal. An end with a
    // derivative counts its parameter twice, which gives their 9.22.
    std::vector<double> ext;
    ext.reserve((size_t)ncp);
    if (d0) ext.push_back(0.0);
    ext.insert(ext.end(), ub.begin(), ub.end());
    if (dn) ext.push_back(1.0);
    // Five evenly spaced points with p = 3 and no tangents have one interior knot, (0.25 + 0.5 +
    // 0.75) / 3 = 0.5. When ncp is p + 1 there is none.
    for (int j = 1; j <= ncp - p - 1; ++j) {
        double s = 0.0;
        for (int i = j; i <= j + p - 1; ++i) s += ext[(size_t)i];
        U[(size_t)(j + p)] = s / p;
    }
    BandedSystem sys(ncp, p + 1, p + 1);
    std::vector<OdGeVector3d> rhs((size_t)ncp);
    // Serves span alone, which reads the degree, the knots and the number of points, so the points
    // themselves can stay unset.
    NurbsData probe;
    probe.degree = p;
    probe.knots = U;
    probe.points.resize((size_t)ncp);
    int row = 0;
    auto addPointRow = [&](double t, const OdGePoint3d& q) {
        int i = probe.span(t);
        double ders[3][16];
        basisDerivs(U, i, t, p, 0, ders);
        // The p + 1 functions that can be nonzero at t belong to the control points i - p to i,
        // which are the columns filled here.
        for (int j = 0; j <= p; ++j) sys.at(row, i - p + j) = ders[0][j];
        rhs[(size_t)row] = q.asVector();
        ++row;
    };
    auto addDerivRow = [&](double t, const OdGeVector3d& d) {
        int i = probe.span(t);
        double ders[3][16];
        basisDerivs(U, i, t, p, 1, ders);
        for (int j = 0; j <= p; ++j) sys.at(row, i - p + j) = ders[1][j];
        rhs[(size_t)row] = d;
        ++row;
    };
    // A tangent gives the direction; its size is the polygon's length, so
    // that the curve leaves the point as a chord-length spline would.
    addPointRow(0.0, Q[0]);
    if (d0) addDerivRow(0.0, startTangent.normal() * total);
    for (int k = 1; k < n; ++k) addPointRow(ub[(size_t)k], Q[(size_t)k]);
    // The derivative row precedes the last point row, mirroring the start: it involves the last
    // two control points and the point row just the last, so both keep a diagonal entry.
    if (dn) addDerivRow(1.0, endTangent.normal() * total);
    addPointRow(1.0, Q[(size_t)n]);
    if (!sys.solve(rhs)) return false;
    // Starting from empty data also drops any weights the caller's object held.
    out = NurbsData();
    out.degree = p;
    out.knots = U;
    out.points.reserve((size_t)ncp);
    for (const OdGeVector3d& r : rhs) out.points.push_back(OdGePoint3d::kOrigin + r);
    return out.isValid();
}

}  // namespace oddb

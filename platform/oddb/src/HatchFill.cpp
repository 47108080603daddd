// Filling hatch boundaries: nesting, pattern lines clipped by scan lines
// across every loop, and solid areas with their islands cut out.
#include "HatchFill.h"

#include <algorithm>
#include <cmath>

namespace oddb {

double ringArea2(const Ring& r) {
    double a = 0.0;
    for (size_t i = 0, n = r.size(); i < n; ++i) {
        const OdGePoint2d& p = r[i];
        const OdGePoint2d& q = r[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool pointInRing(const OdGePoint2d& p, const Ring& r) {
    bool inside = false;
    for (size_t i = 0, n = r.size(), j = n - 1; i < n; j = i++) {
        const OdGePoint2d& a = r[i];
        const OdGePoint2d& b = r[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

namespace {

// A point well inside the ring's first edge's neighbourhood is still on
// the boundary; the middle of the first edge stands for the ring (a ring
// that touches another at a vertex is not taken to be inside it).
OdGePoint2d probe(const Ring& r) {
    const OdGePoint2d& a = r[0];
    const OdGePoint2d& b = r[1 % r.size()];
    return OdGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

}  // namespace

std::vector<int> nestingDepths(const std::vector<Ring>& rings) {
    std::vector<int> depth(rings.size(), 0);
    for (size_t i = 0; i < rings.size(); ++i) {
        if (rings[i].empty()) continue;
        OdGePoint2d p = probe(rings[i]);
        for (size_t j = 0; j < rings.size(); ++j)
            if (j != i && rings[j].size() >= 3 && pointInRing(p, rings[j])) ++depth[i];
    }
    return depth;
}

std::vector<Ring> ringsForStyle(const std::vector<Ring>& rings, int style) {
    if (style != 1 && style != 2) return rings;
    std::vector<int> depth = nestingDepths(rings);
    int deepest = style == 1 ? 1 : 0;
    std::vector<Ring> out;
    for (size_t i = 0; i < rings.size(); ++i)
        if (depth[i] <= deepest) out.push_back(rings[i]);
    return out;
}

bool clipPattern(const std::vector<Ring>& rings, const std::vector<HatchLineFamily>& families, size_t maxSegments,
                 std::vector<HatchSegment>& out) {
    std::vector<HatchSegment> segments;
    std::vector<double> hits;
    size_t steps = 0;  // dashes and gaps walked: a pattern of gaps alone draws nothing, but must end
    for (const HatchLineFamily& f : families) {
        const OdGeVector2d d(std::cos(f.angle), std::sin(f.angle));
        const OdGeVector2d n(-d.y, d.x);
        const double spacing = f.offset.dotProduct(n);
        const double shift = f.offset.dotProduct(d);
        // Lines closer than this fraction of the boundary's size would be
        // a line per rounding error, not a pattern.
        double vmin = 1e300, vmax = -1e300, size = 0.0;
        for (const Ring& r : rings)
            for (const OdGePoint2d& p : r) {
                double v = p.asVector().dotProduct(n);
                vmin = std::min(vmin, v);
                vmax = std::max(vmax, v);
                size = std::max(size, std::fabs(p.x) + std::fabs(p.y));
            }
        if (vmin > vmax) continue;
        if (!(std::fabs(spacing) > 1e-9 * (1.0 + size)) || !std::isfinite(spacing)) return false;
        const double baseV = f.base.asVector().dotProduct(n), baseU = f.base.asVector().dotProduct(d);
        double k0 = std::ceil((vmin - baseV) / spacing), k1 = std::floor((vmax - baseV) / spacing);
        if (k0 > k1) std::swap(k0, k1);
        if (k1 - k0 + 1 > (double)maxSegments) return false;
        double patternLength = 0.0;
        for (double dash : f.dashes) patternLength += std::fabs(dash);
        bool solidLines = f.dashes.empty() || !(patternLength > 1e-12 * (1.0 + size));
        // Counted, not stepped: far from the origin k + 1 may equal k.
        const long count = (long)(k1 - k0) + 1;
        for (long i = 0; i < count; ++i) {
            const double k = k0 + (double)i;
            const double c = baseV + k * spacing;
            // Where the line crosses the rings: an edge counts when its ends
            // lie on either side (one end on the line counts as above it).
            hits.clear();
            for (const Ring& r : rings)
                for (size_t i = 0, m = r.size(); i < m; ++i) {
                    const OdGePoint2d& p = r[i];
                    const OdGePoint2d& q = r[(i + 1) % m];
                    double pv = p.asVector().dotProduct(n), qv = q.asVector().dotProduct(n);
                    if ((pv > c) == (qv > c)) continue;
                    double pu = p.asVector().dotProduct(d), qu = q.asVector().dotProduct(d);
                    hits.push_back(pu + (c - pv) * (qu - pu) / (qv - pv));
                }
            std::sort(hits.begin(), hits.end());
            const double origin = baseU + k * shift;
            auto at = [&](double u) { return OdGePoint2d(d.x * u + n.x * c, d.y * u + n.y * c); };
            for (size_t h = 0; h + 1 < hits.size(); h += 2) {
                double u0 = hits[h], u1 = hits[h + 1];
                if (solidLines) {
                    segments.push_back({at(u0), at(u1)});
                } else {
                    // The dash under u0, then dash after dash up to u1.
                    double phase = std::fmod(u0 - origin, patternLength);
                    if (phase < 0.0) phase += patternLength;
                    double u = u0 - phase;
                    size_t i = 0;
                    while (u < u1) {
                        double dash = f.dashes[i];
                        double len = std::fabs(dash);
                        double a = u, b = u + len;
                        if (dash > 0.0 && b > u0) segments.push_back({at(std::max(a, u0)), at(std::min(b, u1))});
                        else if (dash == 0.0 && a >= u0) segments.push_back({at(a), at(a)});
                        u = b;
                        i = (i + 1) % f.dashes.size();
                        if (segments.size() > maxSegments || ++steps > 4 * maxSegments) return false;
                    }
                }
                if (segments.size() > maxSegments) return false;
            }
        }
    }
    out.insert(out.end(), segments.begin(), segments.end());
    return true;
}

std::vector<Ring> fillPolygons(const std::vector<Ring>& rings) {
    std::vector<int> depth = nestingDepths(rings);
    std::vector<Ring> out;
    for (size_t i = 0; i < rings.size(); ++i) {
        if (depth[i] % 2 != 0 || rings[i].size() < 3) continue;
        Ring poly = rings[i];
        if (ringArea2(poly) < 0.0) std::reverse(poly.begin(), poly.end());
        const OdGePoint2d start = poly.front();
        for (size_t j = 0; j < rings.size(); ++j) {
            if (depth[j] != depth[i] + 1 || rings[j].size() < 3 || !pointInRing(probe(rings[j]), rings[i])) continue;
            Ring hole = rings[j];
            if (ringArea2(hole) > 0.0) std::reverse(hole.begin(), hole.end());
            // Out along the bridge, round the island, back to the start.
            poly.push_back(start);
            poly.insert(poly.end(), hole.begin(), hole.end());
            poly.push_back(hole.front());
        }
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace oddb

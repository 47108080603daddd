// intersectWith and getClosestPointTo over 100,000 pairs of curves of mixed
// kinds (lines, arcs, circles, ellipses, splines, polylines with bulges,
// rays), placed so that most pairs meet, with the time per call for each
// kind of pair and the points found.
//
//   oddb_curves_bench [PAIRS]      (default 100000)
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "OdDbAll.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A fixed sequence, so that every run measures the same pairs.
struct Random {
    unsigned long long state = 88172645463325252ull;
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (double)(state >> 11) / 9007199254740992.0;
    }
    double in(double lo, double hi) { return lo + (hi - lo) * next(); }
};

const char* const kKinds[] = {"line", "arc", "circle", "ellipse", "spline", "polyline", "ray"};
const int kKindCount = 7;

// A curve of a kind around a centre, about 10 units across.
OdDbEntityPtr make(int kind, const OdGePoint3d& c, Random& r) {
    switch (kind) {
        case 0: {
            OdGeVector3d d(r.in(-6, 6), r.in(-6, 6), 0);
            return OdDbEntityPtr(new OdDbLine(c - d, c + d));
        }
        case 1: return OdDbEntityPtr(new OdDbArc(c, r.in(2, 6), r.in(0, Oda2PI), r.in(0, Oda2PI)));
        case 2: return OdDbEntityPtr(new OdDbCircle(c, OdGeVector3d::kZAxis, r.in(2, 6)));
        case 3: {
            OdDbEllipsePtr e = OdDbEllipse::createObject();
            double a = r.in(0, OdaPI);
            e->set(c, OdGeVector3d::kZAxis, OdGeVector3d(std::cos(a), std::sin(a), 0) * r.in(3, 7), r.in(0.2, 1.0),
                   0.0, r.next() < 0.5 ? Oda2PI : r.in(1, 6));
            return OdDbEntityPtr(e.get());
        }
        case 4: {
            OdDbSplinePtr s = OdDbSpline::createObject();
            OdGePoint3dArray fit;
            for (int i = 0; i < 5; ++i) fit.append(c + OdGeVector3d(-6 + 3 * i, r.in(-4, 4), 0));
            s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
            return OdDbEntityPtr(s.get());
        }
        case 5: {
            OdDbPolylinePtr p = OdDbPolyline::createObject();
            for (unsigned i = 0; i < 6; ++i)
                p->addVertexAt(i, OdGePoint2d(c.x + r.in(-6, 6), c.y + r.in(-6, 6)), r.next() < 0.4 ? r.in(-1, 1) : 0.0);
            p->setClosed(r.next() < 0.5);
            return OdDbEntityPtr(p.get());
        }
        default: {
            OdDbRayPtr ray = OdDbRay::createObject();
            double a = r.in(0, Oda2PI);
            ray->setBasePoint(c - OdGeVector3d(std::cos(a), std::sin(a), 0) * 6.0);
            ray->setUnitDir(OdGeVector3d(std::cos(a), std::sin(a), 0));
            return OdDbEntityPtr(ray.get());
        }
    }
}

struct Tally {
    long calls = 0;
    long points = 0;
    double seconds = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    long pairs = argc > 1 ? std::atol(argv[1]) : 100000;
    Random r;
    struct Pair {
        int ka, kb;
        OdDbEntityPtr a, b;
    };
    std::vector<Pair> all;
    all.reserve((size_t)pairs);
    double t0 = now();
    for (long i = 0; i < pairs; ++i) {
        OdGePoint3d c(r.in(0, 1000), r.in(0, 1000), 0);
        int ka = (int)(r.next() * kKindCount) % kKindCount, kb = (int)(r.next() * kKindCount) % kKindCount;
        OdDbEntityPtr a = make(ka, c, r);
        OdDbEntityPtr b = make(kb, c + OdGeVector3d(r.in(-3, 3), r.in(-3, 3), 0), r);
        all.push_back(Pair{ka, kb, a, b});
    }
    std::printf("%ld pairs made in %.2f s\n\n", pairs, now() - t0);

    std::map<std::pair<int, int>, Tally> byKind;
    Tally total;
    OdGePoint3dArray pts;
    for (const Pair& p : all) {
        pts.clear();
        double s = now();
        p.a->intersectWith(p.b.get(), OdDb::kOnBothOperands, pts);
        double dt = now() - s;
        Tally& t = byKind[{std::min(p.ka, p.kb), std::max(p.ka, p.kb)}];
        ++t.calls;
        t.points += (long)pts.size();
        t.seconds += dt;
        ++total.calls;
        total.points += (long)pts.size();
        total.seconds += dt;
    }
    std::printf("intersectWith: %ld calls, %ld points, %.2f s, %.1f us a call\n", total.calls, total.points,
                total.seconds, 1e6 * total.seconds / (double)total.calls);
    std::printf("  %-20s %8s %8s %10s\n", "pair", "calls", "points", "us a call");
    for (const auto& [k, t] : byKind) {
        std::string name = std::string(kKinds[k.first]) + " x " + kKinds[k.second];
        std::printf("  %-20s %8ld %8ld %10.1f\n", name.c_str(), t.calls, t.points, 1e6 * t.seconds / (double)t.calls);
    }

    std::vector<Tally> closest(kKindCount);
    double worst = 0.0;
    for (const Pair& p : all) {
        OdDbCurvePtr c = OdDbCurve::cast(p.a.get());
        OdGePoint3d given(r.in(0, 1000), r.in(0, 1000), 0), on;
        OdGePoint3d start;
        c->getStartPoint(start);
        given = start + OdGeVector3d(r.in(-8, 8), r.in(-8, 8), 0);
        double s = now();
        OdResult res = c->getClosestPointTo(given, on);
        double dt = now() - s;
        Tally& t = closest[(size_t)p.ka];
        ++t.calls;
        t.seconds += dt;
        // No point of the curve is nearer than the one found (checked at its start).
        if (res == eOk) worst = std::max(worst, on.distanceTo(given) - start.distanceTo(given));
    }
    std::printf("\ngetClosestPointTo, by kind:\n  %-10s %8s %10s\n", "kind", "calls", "us a call");
    double sum = 0.0;
    for (int k = 0; k < kKindCount; ++k) {
        sum += closest[(size_t)k].seconds;
        std::printf("  %-10s %8ld %10.1f\n", kKinds[k], closest[(size_t)k].calls,
                    1e6 * closest[(size_t)k].seconds / (double)std::max(1L, closest[(size_t)k].calls));
    }
    std::printf("  all        %8ld %10.1f   (%.2f s)\n", pairs, 1e6 * sum / (double)pairs, sum);
    // More than rounding here would mean a nearer point was missed.
    std::printf("  most the point found lies farther than the curve's start: %.3g\n", worst);
    return 0;
}

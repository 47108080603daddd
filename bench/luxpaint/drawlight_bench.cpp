// The result drawer on luxplan's default density, 50 × 75 cells of a room
// 9 m × 6 m (51 × 76 = 3876 result points): the time of DrawLight in each
// mode, in a host session of its own on the install tree, and the time of
// the isolines' boundary points and chains with the k-d tree against the
// plain scan that copies the list for every point. The two must give the
// same lines; the goal is the tree at least ten times faster.
//
//   luxpaint_bench [ROUNDS]     default 3, the best round counts
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "colour_scale.h"
#include "isoline_scan.h"
#include "isolines.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "odre.h"
#include "vaelmor/host.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

const double kWidth = 9000.0, kDepth = 6000.0;
const int kCountX = 50, kCountY = 75;

// Six luminaires 2.2 m above the working plane, 1200 cd each downwards.
double illuminance(double x, double y) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            double dx = x / 1000.0 - kWidth * (2 * i + 1) / 6000.0, dy = y / 1000.0 - kDepth * (2 * j + 1) / 4000.0;
            double d2 = dx * dx + dy * dy + 2.2 * 2.2;
            sum += 1200.0 * 2.2 * 2.2 / (d2 * d2);
        }
    return sum;
}

OdArray<OdGePoint3d> field(bool plane) {
    OdArray<OdGePoint3d> points;
    for (int i = 0; i <= kCountX; ++i)
        for (int j = 0; j <= kCountY; ++j) {
            double x = i * kWidth / kCountX, y = j * kDepth / kCountY;
            points.append(OdGePoint3d(x, y, plane ? illuminance(x, kDepth - y) / 2.0 : illuminance(x, y)));
        }
    return points;
}

OdDbObjectId room() {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->addVertexAt(0, OdGePoint2d(0, 0));
    outline->addVertexAt(1, OdGePoint2d(kWidth, 0));
    outline->addVertexAt(2, OdGePoint2d(kWidth, kDepth));
    outline->addVertexAt(3, OdGePoint2d(0, kDepth));
    outline->setClosed(true);
    OdDbBlockTableRecordPtr ms = odreGetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(outline.get());
}

// One DrawLight in a new drawing; seconds.
double drawOnce(unsigned calType, int mode) {
    vaelmor::host::runScript("NEW\n");
    KpLXPDrawDll drawer;
    drawer.SetCalCount(kCountX, kCountY);
    drawer.SetCalType(calType);
    drawer.SetDim(1);
    drawer.SetDrawMode(mode);
    drawer.SetEffectName("蓝红色系");
    drawer.SetEffectType(0);
    drawer.SetLayer("电气-照明-照度计算点", "电气-照明-照度标注");
    drawer.SetStandUGR(19);
    CStringArray effects;
    drawer.GetCurEffects(effects);
    OdArray<OdGePoint3d> points = field(calType == 1);
    if (calType == 2)
        for (auto& p : points) p.z = 10.0 + p.z / 30.0;
    double low = 1e300, high = -1e300;
    for (const auto& p : points) {
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    drawer.SetCalValue(points, high, low);
    OdDbObjectId outline = room();
    drawer.SetWallId(outline);
    double seconds = -1.0;
    vaelmor::host::addCommand("BENCH_DRAW_LIGHT", "LUXPAINTBENCH", [&] {
        double start = now();
        if (drawer.DrawLight()) seconds = now() - start;
    });
    // A plane is placed at the origin once it is drawn.
    vaelmor::host::runScript(calType == 1 ? "BENCH_DRAW_LIGHT\n0,0\n" : "BENCH_DRAW_LIGHT\n");
    if (seconds < 0) {
        fprintf(stderr, "DrawLight drew nothing:\n%s\n", vaelmor::host::transcript().c_str());
        exit(1);
    }
    return seconds;
}

struct Lines {
    size_t groups = 0, lines = 0, vertices = 0;
    std::vector<std::vector<std::vector<OdGePoint3d>>> all;
};

Lines isolines(luxpaint::SearchFactory search) {
    OdArray<OdGePoint3d> points = field(false);
    std::vector<OdGePoint3d> list(points.begin(), points.end());
    double low = 1e300, high = -1e300;
    for (const auto& p : list) {
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    OdArray<double> levels;
    luxpaint::buildLevels(levels, low, high);
    Lines result;
    for (const auto& group : luxpaint::findIsolineGroups(list, levels, search)) {
        std::vector<OdGePoint3d> members;
        for (int i : group.members) members.push_back(list[(size_t)i]);
        auto lines = luxpaint::chainIsolines(members, 1000.0, true, search);
        ++result.groups;
        result.lines += lines.size();
        for (const auto& l : lines) result.vertices += l.size();
        result.all.push_back(lines);
    }
    return result;
}

template <class Work>
double best(int rounds, Work work) {
    double fastest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        double start = now();
        work();
        fastest = std::min(fastest, now() - start);
    }
    return fastest;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    Lines indexed, scanned;
    double tree = best(rounds, [&] { indexed = isolines(luxpaint::indexedSearch); });
    double scan = best(rounds, [&] { scanned = isolines(luxpainttest::scanSearch); });
    bool same = indexed.all == scanned.all;
    printf("isolines of %d x %d points: %zu groups, %zu lines, %zu vertices\n", kCountX + 1, kCountY + 1,
           indexed.groups, indexed.lines, indexed.vertices);
    printf("  k-d tree  %8.4f s\n  scan      %8.4f s\n  the tree is %.0f times faster (goal: at least 10), lines %s\n",
           tree, scan, scan / tree, same ? "the same" : "DIFFERENT");

    vaelmor::host::SessionOptions options;
    options.root = VAELMOR_BUILD_ROOT;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) {
        fprintf(stderr, "the host session did not start\n");
        return 1;
    }
    const struct {
        const char* name;
        unsigned calType;
        int mode;
    } modes[] = {{"values", 0, 0},        {"isolines", 0, 1},        {"cells", 0, 2},       {"glare", 2, 0},
                 {"plane values", 1, 0}, {"plane isolines", 1, 1}, {"plane cells", 1, 2}};
    printf("DrawLight of %d x %d points, with texts (best of %d):\n", kCountX + 1, kCountY + 1, rounds);
    for (const auto& m : modes) {
        // The time of DrawLight itself, not of setting up its drawing.
        double fastest = 1e300;
        for (int r = 0; r < rounds; ++r) fastest = std::min(fastest, drawOnce(m.calType, m.mode));
        printf("  %-15s %8.3f s\n", m.name, fastest);
    }
    vaelmor::host::endSession();
    return same && scan >= 10.0 * tree ? 0 : 2;
}

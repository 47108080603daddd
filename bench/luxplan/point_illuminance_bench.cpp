// The illuminance of 100 luminaires at 100 x 100 points of a room's grid:
// one million luminaire-point pairs, as the horizontal calculation of the
// point dialog sums them. The calculation keeps the scale and each
// luminaire's curves once and prepares each luminaire, so that a pair
// costs no query, no scale read and no trigonometry. Printed: pairs per
// second on one core beside the goal, the single request's rate beside it,
// and the largest deviation of the prepared form from the steps as written.
//
//   luxplan_point_illuminance_bench [REPEATS]     default 20
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CalculationInputs.h"
#include "CurveTable.h"
#include "luxplan/core/PointIlluminance.h"
#include "bench_room.h"

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    luxbench::useShippedDatabases();
    LuminaireArray luminaires;
    luxbench::fillRoom(luminaires, 10, 10, 20000, 15000);
    const IlluminanceCalculation calculation = ResolveIlluminanceCalculation(luminaires);
    for (int i = 0; i < calculation.LuminaireCount(); ++i)
        if (!calculation.HasCurves(i)) {
            std::printf("the curves of luminaire %d did not load; build the install tree first\n", i);
            return 1;
        }
    const int side = 100, points = side * side;
    std::vector<double> x(points), y(points), sum(points);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            x[(size_t)(j * side + i)] = (i + 0.5) * 20000 / side;
            y[(size_t)(j * side + i)] = (j + 0.5) * 15000 / side;
        }
    const double pairs = (double)points * calculation.LuminaireCount();

    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        std::fill(sum.begin(), sum.end(), 0.0);
        const double start = luxbench::now();
        calculation.AddIlluminance(x.data(), y.data(), 0.0, points, sum.data());
        best = std::min(best, luxbench::now() - start);
    }
    const double rate = pairs / best;

    // The steps as written, for the deviation, pair by pair.
    double deviation = 0, worstLux = 0;
    for (int p = 0; p < points; ++p) {
        double written = 0;
        for (int l = 0; l < calculation.LuminaireCount(); ++l)
            written += calculation.IlluminanceAt(OdGePoint3d(x[(size_t)p], y[(size_t)p], 0), l);
        deviation = std::max(deviation, std::fabs(sum[(size_t)p] - written) / std::max(written, 1e-9));
        worstLux = std::max(worstLux, std::fabs(sum[(size_t)p] - written));
    }

    // The single request of the steps, which converts the curves and works
    // out the luminaire's plane at every call, on a sample of the pairs.
    CurveTable a, b;
    LoadCurveTable(luminaires[0].curveTable, &a, &b);
    const int sample = 20000;
    const double start = luxbench::now();
    double sink = 0;
    for (int k = 0; k < sample; ++k)
        sink += PointIlluminance(OdGePoint3d(x[(size_t)(k % points)], y[(size_t)(k % points)], 0), luminaires[0],
                                 CurveArrayOf(a), CurveArrayOf(b), calculation.Scale());
    const double singleRate = sample / (luxbench::now() - start);

    std::printf("point illuminance, %d x %d points x %d luminaires (%.0f pairs)\n", side, side,
                calculation.LuminaireCount(), pairs);
    std::printf("  kept calculation: %8.1f M pairs/s   goal >= 150 M pairs/s on one core   %s\n", rate / 1e6,
                rate >= 150e6 ? "met" : "NOT MET");
    std::printf("  one grid in %.2f ms (best of %d)\n", best * 1e3, repeats);
    std::printf("  single requests:  %8.3f M pairs/s (the curves converted per call)\n",
                singleRate / 1e6);
    std::printf("  largest deviation from the steps as written: %.3g relative, %.3g lx (sum %.6g)\n", deviation,
                worstLux, sink);
    return 0;
}

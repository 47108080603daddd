// The illuminance of 100 luminaires at 100 x 100 points of a room's grid:
// one million luminaire-point pairs, as the horizontal calculation of the
// point dialog sums them. The calculation keeps the scale and each
// luminaire's curves once and prepares each luminaire, so that a pair
// costs no query, no scale read and no trigonometry. Printed: pairs per
// second on one core beside the goal (and of the slower kernels a processor
// without the fastest one's extension runs), its ratio to a plain scalar loop of
// the same formula built here beside it (an arc cosine for each angle, the
// intensities by whole degree looked up, one point after the other) beside
// the ratio's goal, the single request's rate, and the largest deviation
// of the prepared form from the steps as written. The rates count the
// thread's processor time, the best of the repeats, so that a busy
// machine slows neither side of the ratio.
//
//   luxplan_point_illuminance_bench [REPEATS]     default 20
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CalculationInputs.h"
#include "CurveTable.h"
#include "IlluminanceKernels.h"
#include "luxplan/core/PointIlluminance.h"
#include "bench_room.h"

namespace {

const double kRadians = 0.017453292519943295;   // pi / 180
const double kDegrees = 57.29577951308232;      // 180 / pi

// One luminaire as a plain loop keeps it: its plane and its intensities at
// every whole degree.
struct PlainLuminaire {
    OdGePoint3d position;
    OdGeVector3d normal, unitNormal, axis;
    double turn, flux;
    double a[91], b[91];
};

std::vector<PlainLuminaire> plainLuminaires(const IlluminanceCalculation& calculation) {
    std::vector<PlainLuminaire> list;
    for (int l = 0; l < calculation.LuminaireCount(); ++l) {
        const LuminaireRecord& record = calculation.Luminaire(l);
        const CalculationPlane plane(record);
        PlainLuminaire p{record.position, plane.normal, plane.unitNormal, plane.firstAxis,
                         plane.turn * kRadians, (double)record.flux, {}, {}};
        for (int d = 0; d <= 90; ++d) {
            p.a[d] = InterpolateIntensity(d, calculation.PlaneA(l));
            p.b[d] = InterpolateIntensity(d, calculation.PlaneB(l));
        }
        list.push_back(p);
    }
    return list;
}

// The formula written out pair by pair: E = flux cos^3 theta I / h^2, I
// from the two planes at the whole degrees of theta and the azimuth phi.
void addPlainly(const std::vector<PlainLuminaire>& luminaires, const double* x, const double* y, double z,
                int count, double scale, double* sum) {
    for (const PlainLuminaire& l : luminaires)
        for (int i = 0; i < count; ++i) {
            const double dx = x[i] - l.position.x, dy = y[i] - l.position.y, dz = z - l.position.z;
            const double distance = std::sqrt(dx * dx + dy * dy + dz * dz) * scale;
            const double height = -(dx * l.unitNormal.x + dy * l.unitNormal.y + dz * l.unitNormal.z) * scale;
            if (height < 0.00001) continue;
            const double theta = std::acos(std::min(height / distance, 1.0)) * kDegrees;
            const double length = std::sqrt(dx * dx + dy * dy + z * z);
            double phi = 0.0;
            if (length >= 0.00001) {
                const double along = (dx * l.axis.x + dy * l.axis.y + z * l.axis.z) / length;
                phi = std::acos(std::clamp(along, -1.0, 1.0));
                // The side of the axis the point lies on: normal . (toPoint x axis).
                const double side = l.normal.x * (dy * l.axis.z - z * l.axis.y) +
                                    l.normal.y * (z * l.axis.x - dx * l.axis.z) +
                                    l.normal.z * (dx * l.axis.y - dy * l.axis.x);
                if (side < 0) phi = 2 * 3.14159265358979323846 - phi;
                phi += l.turn;
            }
            const int degrees = (int)theta;
            const double ia = l.a[degrees] * std::cos(phi), ib = l.b[degrees] * std::sin(phi);
            const double c = std::cos(theta * kRadians);
            const double metres = height * 0.001;
            sum[i] += l.flux * c * c * c * std::sqrt(ia * ia + ib * ib) / (metres * metres * 1000.0);
        }
}

}  // namespace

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

    // The best time of the grid with the kernels chosen.
    auto bestGrid = [&] {
        double best = 1e30;
        for (int r = 0; r < repeats; ++r) {
            std::fill(sum.begin(), sum.end(), 0.0);
            const double start = luxbench::threadTime();
            calculation.AddIlluminance(x.data(), y.data(), 0.0, points, sum.data());
            best = std::min(best, luxbench::threadTime() - start);
        }
        return best;
    };
    // Every kernel set this processor runs, the fastest last, which the
    // calculations use and whose sums stay for the comparisons.
    using namespace illuminance_kernels;
    std::vector<double> setRates;
    for (size_t s = runnableKernels().size(); s-- > 1;) {
        chooseKernels(runnableKernels()[s]);
        setRates.push_back(pairs / bestGrid());
    }
    chooseKernels(nullptr);
    const double best = bestGrid();
    const double rate = pairs / best;

    // The plain loop, beside it.
    const std::vector<PlainLuminaire> plain = plainLuminaires(calculation);
    std::vector<double> plainSum(points);
    double bestPlain = 1e30;
    for (int r = 0; r < std::max(5, repeats / 2); ++r) {
        std::fill(plainSum.begin(), plainSum.end(), 0.0);
        const double start = luxbench::threadTime();
        addPlainly(plain, x.data(), y.data(), 0.0, points, calculation.Scale(), plainSum.data());
        bestPlain = std::min(bestPlain, luxbench::threadTime() - start);
    }
    const double plainRate = pairs / bestPlain;
    double plainDeviation = 0;
    for (int p = 0; p < points; ++p)
        plainDeviation = std::max(plainDeviation, std::fabs(sum[(size_t)p] - plainSum[(size_t)p]) /
                                                      std::max(plainSum[(size_t)p], 1e-9));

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
    std::printf("  one grid in %.2f ms (best of %d), the %s kernels\n", best * 1e3, repeats, chosenKernels().name);
    for (size_t s = 0; s < setRates.size(); ++s)
        std::printf("    the %s kernels, as a processor without %s runs them: %.1f M pairs/s\n",
                    runnableKernels()[runnableKernels().size() - 1 - s]->name,
                    runnableKernels()[runnableKernels().size() - 2 - s]->name, setRates[s] / 1e6);
    std::printf("  plain scalar loop: %7.1f M pairs/s; the kept calculation %.1fx it   goal >= 14x   %s\n",
                plainRate / 1e6, rate / plainRate, rate >= 14 * plainRate ? "met" : "NOT MET");
    std::printf("    (the plain loop's largest deviation from the kept calculation: %.3g relative)\n",
                plainDeviation);
    std::printf("  single requests:  %8.3f M pairs/s (the curves converted per call)\n",
                singleRate / 1e6);
    std::printf("  largest deviation from the steps as written: %.3g relative, %.3g lx (sum %.6g)\n", deviation,
                worstLux, sink);
    return 0;
}

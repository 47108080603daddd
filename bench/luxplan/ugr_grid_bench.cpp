// The glare rating over a room's grid: 21 x 21 = 441 points, each the
// greatest rating of 36 viewing directions over 30 luminaires. As written,
// every rating loads every luminaire's curve (two queries) and asks the
// index table once per luminaire, some 1 M queries for the grid; the kept
// calculation reads the curves and the index table once. Printed: the
// grid's time beside the goal, the single requests' time for a sample of
// points with the grid's time they point to, and the largest difference
// between the two, and the database queries of each. The grid's times are
// the best of 10 runs in the thread's processor time.
//
//   luxplan_ugr_grid_bench [SAMPLE]     default 12 points asked as written
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CalculationInputs.h"
#include "GlareRating.h"
#include "adodb.h"
#include "bench_room.h"

namespace {

// The greatest rating of the 36 directions, by single requests.
double greatestAsWritten(const OdGePoint3d& eye, const LuminaireArray& luminaires) {
    double greatest = 0;
    for (int k = 0; k < kGlareDirections; ++k) {
        const double u = UgrAtPoint(eye, GlareDirection(k), luminaires);
        if (u > greatest) greatest = u;
    }
    return greatest;
}

}  // namespace

int main(int argc, char** argv) {
    const int sample = argc > 1 ? std::max(1, atoi(argv[1])) : 12;
    luxbench::useShippedDatabases();
    LuminaireArray luminaires;
    luxbench::fillRoom(luminaires, 6, 5, 12000, 10000);
    for (int i = 0; i < (int)luminaires.GetSize(); ++i) luminaires[i].tiltX = 0;  // glare is rated for upright luminaires
    const int side = 21, points = side * side;
    std::vector<OdGePoint3d> grid;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) grid.emplace_back((i + 0.5) * 12000 / side, (j + 0.5) * 10000 / side, 0);

    double best = 1e30, bestLoad = 1e30;
    long long queries = 0;
    std::vector<double> kept((size_t)points);
    for (int r = 0; r < 10; ++r) {
        const long long before = vaelmor::ado::statementsRun();
        const double start = luxbench::threadTime();
        const GlareCalculation calculation = ResolveGlareCalculation(luminaires);
        const double loaded = luxbench::threadTime();
        for (int p = 0; p < points; ++p) kept[(size_t)p] = calculation.GreatestUgr(grid[(size_t)p]);
        best = std::min(best, luxbench::threadTime() - start);
        bestLoad = std::min(bestLoad, loaded - start);
        queries = vaelmor::ado::statementsRun() - before;
    }
    // The same reads apart: the curves, then the index table.
    long long mark = vaelmor::ado::statementsRun();
    const IlluminanceCalculation curves = ResolveIlluminanceCalculation(luminaires);
    const long long curveStatements = vaelmor::ado::statementsRun() - mark;
    mark = vaelmor::ado::statementsRun();
    GuthIndexTable index;
    index.Load();
    const long long indexStatements = vaelmor::ado::statementsRun() - mark;
    // What a single rating asks, for comparison.
    const long long beforeSingle = vaelmor::ado::statementsRun();
    UgrAtPoint(grid[(size_t)points / 2], 0, luminaires);
    const long long singleQueries = vaelmor::ado::statementsRun() - beforeSingle;

    double difference = 0, highest = 0;
    const double start = luxbench::now();
    for (int s = 0; s < sample; ++s) {
        const int p = (int)((long long)s * points / sample);
        difference = std::max(difference, std::fabs(greatestAsWritten(grid[(size_t)p], luminaires) - kept[(size_t)p]));
    }
    const double perPoint = (luxbench::now() - start) / sample;
    for (double v : kept) highest = std::max(highest, v);

    std::printf("glare rating, %d points x %d luminaires x %d directions\n", points, (int)luminaires.GetSize(),
                kGlareDirections);
    std::printf("  kept calculation: %8.2f ms for the grid   goal < 7 ms on a quiet machine   %s\n", best * 1e3,
                best < 0.007 ? "met" : "NOT MET");
    std::printf("    of which %.2f ms read the curves and the index table (%.0f %%)   goal under a tenth   %s\n",
                bestLoad * 1e3, 100 * bestLoad / best, bestLoad < best / 10 ? "met" : "NOT MET");
    // A curve read is two statements: the table's existence, then its rows.
    const long long curveReads = curveStatements / 2;
    const bool readsMet = curveReads <= (long long)luminaires.GetSize() && indexStatements == 1 &&
                          queries == curveStatements + indexStatements;
    std::printf("  database statements of the grid: %lld - %lld curve reads of 2 statements for %d luminaires, "
                "%lld read of the index table\n",
                queries, curveReads, (int)luminaires.GetSize(), indexStatements);
    std::printf("    goal: at most one curve read per luminaire and one read of the index table   %s\n",
                readsMet ? "met" : "NOT MET");
    std::printf("  database statements of one rating (one eye, one direction) as written: %lld\n", singleQueries);
    std::printf("  as written:       %8.1f ms a point on %d points, %.1f s for the grid\n", perPoint * 1e3, sample,
                perPoint * points);
    std::printf("  largest difference from the single requests: %.3g (greatest rating %.2f)\n", difference, highest);
    return 0;
}

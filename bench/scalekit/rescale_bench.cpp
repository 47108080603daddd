// COM_CBLKS as an engineer runs it on a large plan: the block coefficient
// set, then the command typed and every block and wire of the plan taken
// with one window. The plan is a grid of small blocks, each with a line
// from it to its neighbour, so that every wire ends on two blocks and
// follows both. Run at 100, 1,000 and 10,000 blocks (and as many wires):
// a block's cost must not grow with the size of the selection: the goal is
// the processor time per block at each size within 1.3x of that at the
// size below (linear). Its wall time, which on a shared machine also counts
// other work, is printed beside it.
//
//   scalekit_bench [LARGEST [RUNS]]     default 10000, 3 runs
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/step_timing.h"
#include "AccessCommonRegValue.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "ScaleKitModule.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace {

const double kPitch = 10.0;       // between blocks
const int kColumns = 100;

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

void startHost() {
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    vaelmor::host::startSession(options);
    ScaleKitLoad(vaelmor::thisModule());
    vaelmor::host::addCommand("COM_CBLKS", kScaleKitCommandGroup, COM_CBLKS);
}

// A new drawing with n blocks "BOX" (the square -1..1) on a grid, each but
// the last of a row with a line from its right edge to the left edge of the
// next one. The far corner of the grid.
OdGePoint3d buildPlan(int n) {
    run("NEW\n");
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId box;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString("BOX"));
        box = blocks->add(record);
        const OdGePoint3d c[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        for (int i = 0; i < 4; ++i) record->appendOdDbEntity(new OdDbLine(c[i], c[(i + 1) % 4]));
    }
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < n; ++i) {
        const double x = (i % kColumns) * kPitch, y = (i / kColumns) * kPitch;
        space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(x, y, 0), box));
        if (i % kColumns == kColumns - 1 || i + 1 == n) continue;
        space->appendOdDbEntity(new OdDbLine(OdGePoint3d(x + 1, y, 0), OdGePoint3d(x + kPitch - 1, y, 0)));
    }
    const int rows = (n + kColumns - 1) / kColumns;
    return OdGePoint3d(kColumns * kPitch, rows * kPitch, 0);
}

// The lines whose both ends followed their blocks (each end moved by the
// coefficient about its block's insertion point), and all lines.
int followed(double coefficient, int& lines) {
    int ok = 0;
    lines = 0;
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbLinePtr line = OdDbLine::cast(it->entity());
        if (line.isNull()) continue;
        ++lines;
        const double x0 = std::floor(line->startPoint().x / kPitch) * kPitch;
        ok += std::fabs(line->startPoint().x - (x0 + coefficient)) < 1e-9 &&
              std::fabs(line->endPoint().x - (x0 + kPitch - coefficient)) < 1e-9;
    }
    return ok;
}

constexpr double kLinearRatio = 1.3;
constexpr int kSizes = 3;

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (largest < 100) largest = 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int sizes[kSizes] = {largest / 100, largest / 10, largest};
    startHost();
    double coefficient = 2;
    AccessCommonRegValue(1, "", "BlockScale", "1", nullptr, nullptr, &coefficient);
    vaelmor::bench::StepTiming best[kSizes] = {};
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < kSizes; ++k) {
            const int n = sizes[k];
            const OdGePoint3d far = buildPlan(n);
            char script[160];
            std::snprintf(script, sizeof script, "COM_CBLKS\nW -5,-5 %g,%g\n\n", far.x, far.y);
            bool done = false;
            vaelmor::bench::keepBest(best[k], vaelmor::bench::timeStep([&] { done = run(script); }));
            int lines = 0;
            const int good = followed(coefficient, lines);
            if (round == 0) std::printf("%d blocks: %d of %d wires followed\n", n, good, lines);
            if (!done || good != lines)
                std::printf("%d blocks: %s, %d of %d wires followed\n", n, done ? "run" : "failed", good, lines);
        }
    }
    std::printf("COM_CBLKS on a grid of blocks with a wire between each two, everything selected, least of %d runs\n",
                runs);
    std::printf("%-8s %-5s %12s %12s %10s\n", "blocks", "time", "ms", "us/block", "ratio");
    bool linear = true;
    for (int k = 0; k < kSizes; ++k) {
        for (const bool cpu : {true, false}) {
            const double seconds = cpu ? best[k].cpu : best[k].wall;
            const double per = seconds * 1e6 / sizes[k];
            if (k == 0) {
                std::printf("%-8d %-5s %12.1f %12.2f %10s\n", sizes[k], cpu ? "cpu" : "wall", seconds * 1e3, per, "");
                continue;
            }
            const double below = (cpu ? best[k - 1].cpu : best[k - 1].wall) * 1e6 / sizes[k - 1];
            const double ratio = per / below;
            if (cpu && k == kSizes - 1) linear = ratio <= kLinearRatio;
            std::printf("%-8d %-5s %12.1f %12.2f %10.2f\n", sizes[k], cpu ? "cpu" : "wall", seconds * 1e3, per, ratio);
        }
    }
    std::printf("Goal: the processor time per block at %d within %.1fx that at %d (linear): %s\n", sizes[kSizes - 1],
                kLinearRatio, sizes[kSizes - 2], linear ? "met" : "NOT met");
    ScaleKitUnload();
    vaelmor::host::endSession();
    return 0;
}

// Elevation marks as an engineer places them from the annotation palette:
// COM_BZ, the elevation typed, the elevation button, and then one mark
// after another in the same run, each a point and a side point, until Esc.
// Every mark is built, grouped under a name of its own and the drawing
// regenerated. Run at 100, 1,000 and 10,000 marks; a mark's cost must not
// grow with the marks already drawn: the goal is the processor time per
// mark at each size within 1.3x of that at the size below (linear). Its
// wall time, which on a shared machine also counts other work, is printed
// beside it.
//
//   rovadad_bench [LARGEST [RUNS]]     default 10000, 3 runs
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/step_timing.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "odre.h"
#include "rovadad/module/AnnotationModule.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

void startHost() {
    vaelmor::host::SessionOptions options;
    options.root = std::string(VAELMOR_BUILD_ROOT);
    options.echoToStdout = false;
    vaelmor::host::startSession(options);
    AnnotationModuleLoad(vaelmor::thisModule());
    // This program lies outside the install tree: the module's folders are
    // pointed at the tree, as they are for the module file in its arx folder.
    AnnotationModuleGlobals& g = RovadadGlobals();
    g.paths.rootPath = vaelmor::toWindowsPath(VAELMOR_BUILD_ROOT).c_str();
    if (g.paths.rootPath.Right(1) != "\\") g.paths.rootPath += "\\";
    g.paths.txtPath = g.paths.rootPath + "KpTxt\\";
    g.paths.libPath = g.paths.rootPath + "Lib\\";
    g.moduleFolder = g.paths.rootPath.Left(g.paths.rootPath.GetLength() - 1);
}

// The points of n marks on a grid, each followed by its side point.
std::string marks(int n) {
    std::string script;
    char line[96];
    for (int i = 0; i < n; ++i) {
        const double x = (i % 100) * 2000.0, y = (i / 100) * 1500.0;
        std::snprintf(line, sizeof line, "%g,%g\n%g,%g\n", x, y, x + 200, y + 500);
        script += line;
    }
    return script;
}

size_t groupsOf(OdDbDatabase* db) {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
    return groups->numEntries();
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
    vaelmor::bench::StepTiming best[kSizes] = {};
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < kSizes; ++k) {
            const int n = sizes[k];
            run("NEW\nCOM_BZ\n@window 3200\n@select 1034 0.000\n@set 1011 3\n");
            const std::string script = "@click 3400\n" + marks(n) + "ESC\n";
            bool done = false;
            vaelmor::bench::keepBest(best[k], vaelmor::bench::timeStep([&] { done = run(script); }));
            const size_t groups = groupsOf(odreGetDatabase());
            if (!done || groups != (size_t)n) std::printf("%d marks: %s, %zu groups\n", n, done ? "run" : "failed", groups);
            run("@window 3200\n@close\n");
        }
    }
    std::printf("Elevation marks placed in one run of the elevation command, each grouped, least of %d runs\n", runs);
    std::printf("%-8s %-5s %12s %12s %10s\n", "marks", "time", "ms", "us/mark", "ratio");
    bool linear = true;
    for (int k = 0; k < kSizes; ++k) {
        for (const bool cpu : {true, false}) {
            const double seconds = cpu ? best[k].cpu : best[k].wall;
            const double per = seconds * 1e6 / sizes[k];
            double ratio = 0;
            if (k > 0) {
                const double below = (cpu ? best[k - 1].cpu : best[k - 1].wall) * 1e6 / sizes[k - 1];
                ratio = per / below;
                if (cpu && k == kSizes - 1) linear = ratio <= kLinearRatio;
            }
            if (k > 0) std::printf("%-8d %-5s %12.1f %12.2f %10.2f\n", sizes[k], cpu ? "cpu" : "wall", seconds * 1e3, per, ratio);
            else std::printf("%-8d %-5s %12.1f %12.2f %10s\n", sizes[k], cpu ? "cpu" : "wall", seconds * 1e3, per, "");
        }
    }
    std::printf("Goal: the processor time per mark at %d within %.1fx that at %d (linear): %s\n", sizes[kSizes - 1],
                kLinearRatio, sizes[kSizes - 2], linear ? "met" : "NOT met");
    AnnotationModuleUnload();
    vaelmor::host::endSession();
    return 0;
}

// A material table of many rows drawn as a module draws it: the shipped
// style "材料表" of "KpMtbStyle.ini" (20 rows a page), placed with its drag
// preview (KpMTbStyle::DrawGnTb), in a host session on an empty drawing.
// Each size runs in a process of its own, and so does a process that
// starts the same session and draws nothing: the peak memory per row is
// the difference of the two peaks over the rows. The time per row is that
// of the drawing call alone, from the command to the placed entities.
//
//   equiplist_bench [LARGEST [RUNS]]      default 100000 rows, 3 runs
//   equiplist_bench --child ROWS FILE     one drawing; its time into FILE
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/step_timing.h"
#include "../common/whole_process.h"
#include "KpMTbEnv.h"
#include "equiplist/KpMTbStyle.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

// The goals: at most this much memory a row above the empty drawing's,
// and a drawing that stays this fast a row.
const double kGoalKbPerRow = 4.0;
const double kGoalMicrosecondsPerRow = 82.0;

// The rows of a table: a header of field names, then one line a row.
void tableRows(CStringArray& rows, int count) {
    rows.RemoveAll();
    rows.Add("序号$名称$型号$规格$单位$数量");
    CString line;
    for (int i = 1; i <= count; ++i) {
        line.Format("%d$钢管%d$SC$%d$m$%d", i, i % 97, 15 + i % 6 * 5, 10 + i % 500);
        rows.Add(line);
    }
}

int child(int count, const char* timeFile) {
    const std::string base = fs::temp_directory_path().string() + "/equiplist-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base + "suite");
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt", base + "suite/KpTxt", fs::copy_options::recursive);
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/Lib", base + "suite/Lib", fs::copy_options::recursive);
    vaelmor::host::SessionOptions options;
    options.root = std::string(VAELMOR_BUILD_ROOT);
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) return 2;
    const CString styleFile = vaelmor::toWindowsPath(base + "suite/KpTxt/KpMtbStyle.ini").c_str();
    if (TheMTbEnv().FindRootPath(styleFile) != 1) return 3;
    CStringArray rows;
    tableRows(rows, count);
    int result = -1;
    OdDbObjectIdArray ids;
    vaelmor::host::addCommand("EQL_BENCH", "EQLBENCH", [&] {
        result = KpMTbStyle::DrawGnTb(ids, styleFile, "材料", "材料表", rows, 1, OdGePoint3d(0, 0, 0), OdDbObjectId(),
                                      OdDbObjectId(), 1.0);
    });
    vaelmor::bench::StepTiming timing;
    if (count > 0) {
        timing = vaelmor::bench::timeStep(
            [] { vaelmor::host::runScript("EQL_BENCH\n~500,300\n~1000,600\n1000,600\n"); });
        if (result != 1 || ids.isEmpty()) return 4;
    }
    if (FILE* f = std::fopen(timeFile, "w")) {
        std::fprintf(f, "%.6f %.6f %d\n", timing.wall, timing.cpu, (int)ids.size());
        std::fclose(f);
    }
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}

struct Measured {
    double peakMb = 0, cpu = 0, wall = 0;
    int entities = 0;
    bool ok = false;
};

Measured measure(const std::string& self, int rows, int runs) {
    const std::string file = fs::temp_directory_path().string() + "/equiplist-bench-time-" + std::to_string(getpid());
    std::vector<double> peaks, cpus, walls;
    Measured m;
    for (int r = 0; r < runs; ++r) {
        vaelmor::bench::ProcessRun run = vaelmor::bench::runOnce({self, "--child", std::to_string(rows), file});
        if (run.status != 0) {
            std::fprintf(stderr, "the drawing of %d rows failed (exit %d): run it by hand to see why\n", rows,
                         run.status);
            return m;
        }
        double wall = 0, cpu = 0;
        int entities = 0;
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            if (std::fscanf(f, "%lf %lf %d", &wall, &cpu, &entities) != 3) wall = cpu = 0;
            std::fclose(f);
        }
        peaks.push_back(run.peakMb);
        cpus.push_back(cpu);
        walls.push_back(wall);
        m.entities = entities;
    }
    std::remove(file.c_str());
    m.peakMb = vaelmor::bench::Figures::median(peaks);
    m.cpu = vaelmor::bench::Figures::median(cpus);
    m.wall = vaelmor::bench::Figures::median(walls);
    m.ok = true;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return child(std::atoi(argv[2]), argv[3]);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string self = vaelmor::bench::ownFolder() + "/equiplist_bench";

    const Measured empty = measure(self, 0, runs);
    if (!empty.ok) return 1;
    std::printf("A material table drawn with its drag, each size in a process of its own (medians of %d)\n", runs);
    std::printf("the empty drawing's process: peak %.1f MiB\n\n", empty.peakMb);
    std::printf("%9s %10s %12s %12s %14s %14s\n", "rows", "entities", "cpu s", "us a row", "peak MiB", "KB a row");
    bool timeMet = true, memoryMet = true;
    double firstPerRow = 0;
    for (int rows = 100; rows <= largest; rows *= 10) {
        const Measured m = measure(self, rows, runs);
        if (!m.ok) return 1;
        const double usPerRow = m.cpu / rows * 1e6;
        const double kbPerRow = (m.peakMb - empty.peakMb) * 1024.0 / rows;
        std::printf("%9d %10d %12.3f %12.1f %14.1f %14.2f\n", rows, m.entities, m.cpu, usPerRow, m.peakMb, kbPerRow);
        if (rows >= 1000) {
            if (kbPerRow > kGoalKbPerRow) memoryMet = false;
            if (usPerRow > kGoalMicrosecondsPerRow) timeMet = false;
        }
        if (firstPerRow == 0 && rows >= 1000) firstPerRow = usPerRow;
    }
    std::printf("\ngoal: at most %.0f KB a row above the empty drawing's peak: %s\n", kGoalKbPerRow,
                memoryMet ? "met" : "NOT met");
    std::printf("goal: at most %.0f us a row of processor time, flat from 1,000 rows on: %s\n",
                kGoalMicrosecondsPerRow, timeMet ? "met" : "NOT met");
    std::printf("(at 100 rows the fixed costs of a drawing - the template, the style - weigh on each row)\n");
    return 0;
}

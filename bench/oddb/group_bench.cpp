// Anonymous groups made one by one, as a module groups each annotation it
// draws: the group dictionary opened for write, a group entered under "*"
// (named "*A1", "*A2", ...), one new line made its member. 1,000, 10,000
// and 100,000 groups in a new drawing; and 1,000 more in a drawing of each
// size read back from DXF. The time per group is printed at each size; the
// goal is that at the largest size it is within 1.3 times that at the size
// below (a cost that does not grow with the groups already made). The goal
// is read on the processor time; the wall time is printed beside it.
//
//   oddb_groups [SCALE [RUNS]]   SCALE 1 the sizes above (default), 0.1 a
//                                tenth of each; 3 runs, the least time of
//                                each counts
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/step_timing.h"
#include "OdDbAll.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLinearRatio = 1.3;
constexpr int kMoreAfterRead = 1000;

// Makes count anonymous groups of one new line each; the name of the last.
OdString makeGroups(OdDbDatabase* db, int count) {
    OdString last;
    for (int i = 0; i < count; ++i) {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId line = space->appendOdDbEntity(
            new OdDbLine(OdGePoint3d(i * 10.0, 0, 0), OdGePoint3d(i * 10.0 + 5, 5, 0)));
        space.release();
        OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr group = OdDbGroup::createObject();
        groups->setAt(OdString(L"*"), group);
        group->append(line);
        last = group->name();
    }
    return last;
}

OdString numbered(int n) { return OdString().format(L"*A%d", n); }

}  // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::max(0.001, std::atof(argv[1])) : 1.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    int kSizes[3];
    for (int k = 0; k < 3; ++k) kSizes[k] = std::max(1, (int)(std::pow(10, 3 + k) * scale));
    const std::string folder = fs::temp_directory_path().string() + "/oddb-groups-" + std::to_string(getpid()) + "/";
    fs::create_directories(folder);
    vaelmor::bench::StepTiming made[3] = {}, afterRead[3] = {};
    bool right = true;
    for (int round = 0; round < runs; ++round) {
        // The sizes take turns, the other way every other round, so that what
        // the shared machine does meanwhile falls on all alike.
        for (int step = 0; step < 3; ++step) {
            const int k = round % 2 ? 2 - step : step;
            const int n = kSizes[k];
            OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
            OdString last;
            vaelmor::bench::keepBest(made[k], vaelmor::bench::timeStep([&] { last = makeGroups(db, n); }));
            right = right && last == numbered(n);
            if (round) continue;
            // Read back once per size; the more groups then made count on
            // after the highest read.
            const std::string file = folder + "groups-" + std::to_string(n) + ".dxf";
            const OdString windows(vaelmor::toWindowsPath(file).c_str(), CP_ANSI_936);
            db->writeFile(windows, OdDb::kDxf, OdDb::vAC24);
            db.release();
            OdDbDatabasePtr read = odDbDefaultAppServices()->readFile(windows);
            vaelmor::bench::keepBest(afterRead[k],
                                     vaelmor::bench::timeStep([&] { last = makeGroups(read, kMoreAfterRead); }));
            right = right && last == numbered(n + kMoreAfterRead);
        }
    }
    fs::remove_all(folder);

    std::printf("Anonymous groups made one by one, least of %d runs; the time per group at each size\n", runs);
    std::printf("%-34s %-5s %8s %8s %8s %10s %10s %10s %7s %s\n", "groups", "time", "n1", "n2", "n3", "us/group 1",
                "us/group 2", "us/group 3", "ratio", "goal");
    bool all = true;
    struct Row {
        const char* name;
        const vaelmor::bench::StepTiming* timing;
        bool fixed;  // the same number of groups at every size
    };
    const Row rows[] = {{"in a new drawing", made, false},
                        {"1000 more in the drawing read", afterRead, true}};
    for (const Row& row : rows) {
        for (const bool cpu : {true, false}) {
            double per[3];
            for (int k = 0; k < 3; ++k)
                per[k] = (cpu ? row.timing[k].cpu : row.timing[k].wall) * 1e6 / (row.fixed ? kMoreAfterRead : kSizes[k]);
            const double ratio = per[1] > 0 ? per[2] / per[1] : 0;
            const bool met = ratio <= kLinearRatio;
            if (cpu) all = all && met;
            std::printf("%-34s %-5s %8d %8d %8d %10.2f %10.2f %10.2f %7.2f %s\n", cpu ? row.name : "",
                        cpu ? "cpu" : "wall", kSizes[0], kSizes[1], kSizes[2], per[0], per[1], per[2], ratio,
                        cpu ? (met ? "met" : "NOT met") : "");
        }
    }
    if (!right) std::printf("The groups were not named \"*A1\" on, after the highest read: the work is wrong\n");
    std::printf("Goal: the processor time per group at the largest size within %.1fx that at the size below: %s\n",
                kLinearRatio, all && right ? "met" : "NOT met");
    return 0;
}

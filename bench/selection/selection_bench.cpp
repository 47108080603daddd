// Selections on plans of 1,000 to 1,000,000 entities, as an engineer makes
// them one after another: windows, crossing windows and point picks of a
// fixed size at places across the plan (a window takes a dozen entities,
// a pick one), each a call of sds_ssget; and COM_CBLKR turning blocks with
// their wires, box by box (one command and one window per block) and all
// at once (one command, every block selected), on plans of 100, 1,000 and
// 10,000 blocks. A selection goes through the drawing's index of boxes, so
// its time stays flat as the plan grows: the goal is the time per
// selection (per block) at each size within 1.3x that at the size below.
// The first selection of a plan makes the index; its time is printed on
// its own. Times are the process's processor time, the least of the
// rounds (wall time on a shared machine counts other work too).
//
//   selection_bench [LARGEST [ROUNDS [PART]]]   default 1000000 entities, 3 rounds,
//                                               both parts ("selections" or "blocks" for one)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/step_timing.h"
#include "AccessCommonRegValue.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "ScaleKitModule.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;
using vaelmor::bench::StepTiming;

namespace {

const double kLinearRatio = 1.3;
const double kCell = 10.0;  // one entity a cell of the plan

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

OdDbObjectId defineBlock(OdDbDatabase* db, const char* name, double hx, double hy, bool withCircle) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    if (blocks->has(OdString(name))) return blocks->getAt(OdString(name));
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    OdDbObjectId id = blocks->add(record);
    OdGePoint3d c[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    for (int i = 0; i < 4; ++i) record->appendOdDbEntity(new OdDbLine(c[i], c[(i + 1) % 4]));
    if (withCircle) record->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, hx * 0.6));
    return id;
}

// A new drawing of count entities, one a cell on a square plan: lines,
// circles, texts, lamps (references) and small rooms (closed polylines).
int newPlan(int count) {
    run("NEW\n");
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId lamp = defineBlock(db, "LAMP", 2, 2, true);
    const int side = (int)std::ceil(std::sqrt((double)count));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % side) * kCell, y = (i / side) * kCell;
        switch (i % 5) {
        case 0: space->appendOdDbEntity(new OdDbLine(OdGePoint3d(x, y, 0), OdGePoint3d(x + 6, y + 3, 0))); break;
        case 1: space->appendOdDbEntity(new OdDbCircle(OdGePoint3d(x + 3, y + 3, 0), OdGeVector3d::kZAxis, 2.5)); break;
        case 2: {
            OdDbTextPtr text = OdDbText::createObject();
            text->setPosition(OdGePoint3d(x, y, 0));
            text->setHeight(2.5);
            text->setTextString(KpGlb::TransToOdStr("WL1"));
            space->appendOdDbEntity(text);
            break;
        }
        case 3: space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(x + 3, y + 3, 0), lamp)); break;
        default: {
            OdDbPolylinePtr room = OdDbPolyline::createObject();
            room->addVertexAt(0, OdGePoint2d(x, y));
            room->addVertexAt(1, OdGePoint2d(x + 7, y));
            room->addVertexAt(2, OdGePoint2d(x + 7, y + 7));
            room->addVertexAt(3, OdGePoint2d(x, y + 7));
            room->setClosed(true);
            space->appendOdDbEntity(room);
        }
        }
    }
    // A view as an engineer works in: a few rooms across, whatever the plan.
    run("ZOOM W 0,0 200,150\n");
    return side;
}

long selectionSize(const char* mode, const sds_point a, const sds_point b) {
    sds_name set;
    if (sds_ssget(mode, a, b, nullptr, set) != RTNORM) return 0;
    long n = 0;
    sds_sslength(set, &n);
    sds_ssfree(set);
    return n;
}

struct Kind {
    const char* name;
    const char* mode;                   // of sds_ssget; "" with one point is a pick
    double width, height;               // of the window
    bool pick;
};
const Kind kKinds[] = {{"window", "W", 45, 35, false}, {"crossing", "C", 45, 35, false}, {"pick", "", 0, 0, true}};
const int kSelections = 400;            // windows of each kind, a round
const int kPicks = 20000;               // picks, a round

struct SelectionFigures {
    StepTiming first;                   // the first selection: the index is made
    StepTiming kinds[3];                // all selections of a kind in a round
    long found[3] = {0, 0, 0};          // entities those took
};

void timeSelections(int count, SelectionFigures& f) {
    const int side = newPlan(count);
    const double span = side * kCell;
    sds_point a = {span / 2, span / 2, 0}, b = {span / 2 + 45, span / 2 + 35, 0};
    vaelmor::bench::keepBest(f.first, vaelmor::bench::timeStep([&] { selectionSize("C", a, b); }));
    unsigned state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    };
    for (int k = 0; k < 3; ++k) {
        const Kind& kind = kKinds[k];
        std::vector<std::pair<double, double>> places;
        const int selections = kind.pick ? kPicks : kSelections;
        for (int i = 0; i < selections; ++i) {
            if (!kind.pick) {
                places.push_back({next() * (span - 50), next() * (span - 50)});
                continue;
            }
            // A pick on the start of a line, as an engineer picks a wire.
            int cell = 5 * (int)(next() * (count / 5));
            places.push_back({(cell % side) * kCell + 1.0, (cell / side) * kCell + 0.5});
        }
        long found = 0;
        StepTiming t = vaelmor::bench::timeStep([&] {
            for (const auto& p : places) {
                sds_point p1 = {p.first, p.second, 0}, p2 = {p.first + kind.width, p.second + kind.height, 0};
                found += selectionSize(kind.mode, p1, kind.pick ? nullptr : p2);
            }
        });
        vaelmor::bench::keepBest(f.kinds[k], t);
        f.found[k] = found;
    }
}

// The registry value the block commands read.
void setRegistry(const char* name, double value) { AccessCommonRegValue(1, "", name, "", nullptr, nullptr, &value); }

// count blocks in a row of cells, each with a wire into its east and its
// north side (three entities a block).
void newBlockPlan(int count) {
    run("NEW\n");
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectId box = defineBlock(db, "BOX", 1, 1, false);
    const int side = (int)std::ceil(std::sqrt((double)count));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % side) * 20.0, y = (i / side) * 20.0;
        space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(x, y, 0), box));
        space->appendOdDbEntity(new OdDbLine(OdGePoint3d(x + 1, y, 0), OdGePoint3d(x + 9, y, 0)));
        space->appendOdDbEntity(new OdDbLine(OdGePoint3d(x, y + 1, 0), OdGePoint3d(x, y + 9, 0)));
    }
    run("ZOOM W 0,0 200,150\n");
}

struct TurnFigures {
    StepTiming boxByBox, allAtOnce;
};

bool turnedRight(int count, double degrees) {
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    int turned = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr r = OdDbBlockReference::cast(it->entity());
        if (!r.isNull() && std::fabs(r->rotation() - degrees * 0.017453292519943295) < 1e-9) ++turned;
    }
    return turned == count;
}

void timeTurns(int count, TurnFigures& f) {
    const int side = (int)std::ceil(std::sqrt((double)count));
    newBlockPlan(count);
    setRegistry("BlockAngle", 90);
    std::string script;
    for (int i = 0; i < count; ++i) {
        double x = (i % side) * 20.0, y = (i / side) * 20.0;
        char line[160];
        std::snprintf(line, sizeof line, "COM_CBLKR\nW %g,%g %g,%g\n\n", x - 2.5, y - 2.5, x + 2.5, y + 2.5);
        script += line;
    }
    vaelmor::bench::keepBest(f.boxByBox, vaelmor::bench::timeStep([&] { run(script); }));
    if (!turnedRight(count, 90)) std::printf("box by box at %d: not every block turned\n", count);
    setRegistry("BlockAngle", 180);
    char all[160];
    std::snprintf(all, sizeof all, "COM_CBLKR\nW -5,-5 %g,%g\n\n", side * 20.0, side * 20.0);
    vaelmor::bench::keepBest(f.allAtOnce, vaelmor::bench::timeStep([&] { run(all); }));
    if (!turnedRight(count, 180)) std::printf("all at once at %d: not every block turned\n", count);
}

void printRow(const char* what, const char* unit, const std::vector<int>& sizes, const std::vector<double>& seconds,
              const std::vector<double>& items, bool& met) {
    std::printf("%-26s", what);
    std::vector<double> per;
    for (size_t i = 0; i < sizes.size(); ++i) {
        per.push_back(seconds[i] * 1e6 / items[i]);
        std::printf(" %10.2f", per.back());
    }
    double ratio = per.size() > 1 ? per[per.size() - 1] / per[per.size() - 2] : 1.0;
    bool ok = ratio <= kLinearRatio;
    met = met && ok;
    std::printf("   %s  %5.2f (goal <= %.1f) %s\n", unit, ratio, kLinearRatio, ok ? "met" : "NOT met");
}

void printSelections(const std::vector<int>& sizes, const std::vector<SelectionFigures>& selections, int rounds,
                     bool& met) {
    std::printf("Selections on plans of one entity a cell (sds_ssget, processor time, least of %d rounds)\n", rounds);
    std::printf("%-26s", "entities");
    for (int n : sizes) std::printf(" %10d", n);
    std::printf("\n%-26s", "first selection, ms");
    for (const auto& s : selections) std::printf(" %10.1f", s.first.cpu * 1e3);
    std::printf("   (the index is made)\n");
    for (int k = 0; k < 3; ++k) {
        std::vector<double> seconds, items;
        for (const auto& s : selections) {
            seconds.push_back(s.kinds[k].cpu);
            items.push_back(kKinds[k].pick ? kPicks : kSelections);
        }
        char what[64];
        std::snprintf(what, sizeof what, "%s (%.1f found)", kKinds[k].name,
                      (double)selections.back().found[k] / items.back());
        printRow(what, "us a selection; ratio", sizes, seconds, items, met);
    }
}

void printTurns(const std::vector<int>& blockSizes, const std::vector<TurnFigures>& turns, int rounds, bool& met) {
    std::printf("\nCOM_CBLKR turning blocks with their wires (processor time, least of %d rounds)\n", rounds);
    std::printf("%-26s", "blocks");
    for (int n : blockSizes) std::printf(" %10d", n);
    std::printf("\n");
    std::vector<double> seconds, items;
    for (size_t i = 0; i < blockSizes.size(); ++i) {
        seconds.push_back(turns[i].boxByBox.cpu);
        items.push_back(blockSizes[i]);
    }
    printRow("box by box", "us a block; ratio", blockSizes, seconds, items, met);
    seconds.clear();
    for (const auto& t : turns) seconds.push_back(t.allAtOnce.cpu);
    printRow("all at once", "us a block; ratio", blockSizes, seconds, items, met);
}

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    if (largest < 1000) largest = 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string part = argc > 3 ? argv[3] : "";
    const bool doSelections = part != "blocks", doBlocks = part != "selections";
    const std::string base = fs::temp_directory_path().string() + "/selection-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base);
    setenv("VAELMOR_REGISTRY", (base + "registry.ini").c_str(), 1);
    setenv("VAELMOR_DRIVES", (base + "drives").c_str(), 1);
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) return 1;
    ScaleKitLoad(vaelmor::thisModule());
    ScaleKit().iniFile = vaelmor::toWindowsPath(base + "scalekit.ini").c_str();
    vaelmor::host::addCommand("COM_CBLKR", kScaleKitCommandGroup, COM_CBLKR);

    std::vector<int> sizes;
    if (doSelections)
        for (int n = 1000; n <= largest; n *= 10) sizes.push_back(n);
    std::vector<int> blockSizes;
    if (doBlocks) blockSizes = {100, 1000, 10000};
    std::vector<SelectionFigures> selections(sizes.size());
    std::vector<TurnFigures> turns(blockSizes.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < sizes.size(); ++i) timeSelections(sizes[i], selections[i]);
        for (size_t i = 0; i < blockSizes.size(); ++i) timeTurns(blockSizes[i], turns[i]);
        vaelmor::host::clearTranscript();
    }

    bool met = true;
    if (doSelections) printSelections(sizes, selections, rounds, met);
    if (doBlocks) printTurns(blockSizes, turns, rounds, met);
    std::printf("Goal: the time per selection (per block) at the largest size within %.1fx that at the size below: %s\n",
                kLinearRatio, met ? "met" : "NOT met");
    ScaleKitUnload();
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}

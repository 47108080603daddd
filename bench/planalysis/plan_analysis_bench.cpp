// The system analysis over a floor plan of many tagged devices, as the
// dialog runs it: 1,000 and 10,000 luminaires in 50 boxes of 10 circuits
// each (2 and 20 devices a circuit), extracted three ways - the collection
// alone over every entity, the whole drawing through the dialog's
// "提取本图系统" (selection, collection, loads, rule check, grids), and a
// window round the first box's first device through LUMQ_XTFX_SEL, which
// still gathers the whole box from the drawing. Model space is read once
// per extraction, so the time per device stays flat as the plan grows; a
// search of the drawing per box or per circuit would make it grow.
//
// Then a plan whose boxes grow with it, as a real floor's do: one box per
// 20 devices, 4 circuits of 5 luminaires each (10 lamps, under the limit),
// three circuits on L1 and one on L2, so that every box is out of balance.
// At 1,000, 10,000 and 100,000 devices it is extracted through the dialog
// and balanced with "自动三相平衡"; each step is linear in the devices and
// the boxes together when the time per device stays flat.
//
//   planalysis_bench [LARGEST [all|growing [RUNS]]]
//       LARGEST default 10000 (the growing plan: ten times as many);
//       "growing": that plan alone; RUNS of the growing plan, default 5
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../common/step_timing.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "ResBuf.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "lightsys/plantools/analysis_commands.h"
#include "lightsys/plantools/plan_collection.h"
#include "odre.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

using vaelmor::bench::keepBest;
using vaelmor::bench::timeStep;
using Timing = vaelmor::bench::StepTiming;

double now() { return vaelmor::bench::secondsOf(CLOCK_MONOTONIC); }

const int kBoxes = 50;
const int kCircuitsPerBox = 10;
const double kSpacing = 3000.0;   // between luminaires, in millimetres
const int kDevicesPerGrowingBox = 20;
// How much more a device may cost in the larger plan for a step to count
// as linear: what the noise of one run leaves.
constexpr double kLinearRatio = 1.3;

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

// A private install tree with the library drawings the command checks,
// the module's globals on it, the host session with the analysis commands.
std::string startHost() {
    const std::string base = fs::temp_directory_path().string() + "/planalysis-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base + "suite/arx");
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt", base + "suite/KpTxt", fs::copy_options::recursive);
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/Lib", base + "suite/Lib", fs::copy_options::recursive);
    for (const char* drawing : {"LumqModel.dxf", "DlxtModel.dxf"})
        if (!fs::exists(base + "suite/Lib/" + drawing))
            fs::copy_file(base + "suite/Lib/LTSys.dxf", base + "suite/Lib/" + drawing);
    DllMain(vaelmor::thisModule(), LS_DLL_PROCESS_ATTACH, nullptr);
    LsModuleGlobals& g = lightsysGlobals;
    g.rootPath = vaelmor::toWindowsPath(base + "suite/").c_str();
    g.txtPath = g.rootPath + "KpTxt\\";
    g.libPath = g.rootPath + "Lib\\";
    g.settingsFile = g.txtPath + "lightsys.ini";
    g.equipmentDatabase = g.txtPath + "低压设备数据库.mdb";
    g.cableDatabase = g.txtPath + "低压线路数据库.mdb";
    g.planDatabase = g.txtPath + "plane.mdb";
    g.blockClassFile = g.txtPath + "Blockm_libfileclass.txt";
    g.blockClassConfig = g.txtPath + "file.cfg";
    g.standardList = g.txtPath + "LSTAND.TXT";
    g.styleFile = g.txtPath + "lumq.syl";
    g.circuitTemplateFile = g.txtPath + "LumqHlModel.txt";
    g.lightingComponentLibrary = g.libPath + "LTSys.dwg";
    g.lightingSchemeLibrary = g.libPath + "LumqModel.dwg";
    g.defaultDemandFactor = 0.8;
    vaelmor::host::SessionOptions options;
    options.root = std::string(VAELMOR_BUILD_ROOT);
    options.echoToStdout = false;
    vaelmor::host::startSession(options);
    const std::pair<const char*, void (*)()> commands[] = {{"LUMQ_XTFX", Lumq_Xtfx}, {"LUMQ_XTFX_SEL", Lumq_Xtfx_Sel}};
    for (const auto& [name, handler] : commands) vaelmor::host::addCommand(name, kLsCommandGroup, handler);
    // The highlight sub-command the grids type is not needed here.
    vaelmor::host::addCommand("LUMQ_HLFP_HIGHLIGHT", kLsCommandGroup, [] {});
    return base;
}

// How the devices of a plan are spread over boxes and circuits: device i
// is on box i % boxes and that box's circuit (i / boxes) % circuits, so
// that every box and circuit spreads over the plan.
struct Layout {
    int boxes;
    int circuitsPerBox;
    const char* (*phaseOf)(int circuit);
};

const char* phaseInTurn(int circuit) {
    static const char* phases[] = {"L1", "L2", "L3"};
    return phases[circuit % 3];
}

// Three circuits on L1 and the fourth on L2: nothing on L3.
const char* phaseOutOfBalance(int circuit) { return circuit % 4 == 3 ? "L2" : "L1"; }

// A new drawing with the devices in rows.
void buildPlan(const std::string& folder, int count, const Layout& layout) {
    run("NEW\nSAVEAS " + folder + "plan.dxf\n");
    OdDbDatabase* db = odreGetDatabase();
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId block;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr lamp = OdDbBlockTableRecord::createObject();
        lamp->setName(OdString("YG2-2"));
        block = blocks->add(lamp);
        OdDbPolylinePtr outline = OdDbPolyline::createObject();
        outline->addVertexAt(0, OdGePoint2d(-600, -150));
        outline->addVertexAt(1, OdGePoint2d(600, -150));
        outline->addVertexAt(2, OdGePoint2d(600, 150));
        outline->addVertexAt(3, OdGePoint2d(-600, 150));
        outline->setClosed(true);
        lamp->appendOdDbEntity(outline);
    }
    const char* apps[] = {"名称", "型号", "功率", "安装", "设备高", "配电箱编号", "回路编号", "回路相序"};
    for (const char* app : apps) db->newRegApp(KpGlb::TransToOdStr(app));
    for (int i = 0; i < count; ++i) {
        const int box = i % layout.boxes, circuit = (i / layout.boxes) % layout.circuitsPerBox;
        const std::string boxNumber = "AL" + std::to_string(box + 1);
        const std::string circuitNumber = "WL" + std::to_string(circuit + 1);
        const char* values[] = {"双管荧光灯", "YG2-2", "2x36", "吸顶", "3.0",
                                boxNumber.c_str(), circuitNumber.c_str(), layout.phaseOf(circuit)};
        OdDbBlockReferencePtr lamp =
            new OdDbBlockReference(OdGePoint3d((i % 100) * kSpacing, (i / 100) * kSpacing, 0), block);
        OdResBufPtr head;
        OdResBuf* tail = nullptr;
        for (int k = 0; k < 8; ++k) {
            OdResBufPtr name = OdResBuf::newRb(1001, KpGlb::TransToOdStr(apps[k]));
            OdResBuf* value = name->setNext(OdResBuf::newRb(1000, KpGlb::TransToOdStr(values[k])));
            if (tail) tail->setNext(name);
            else head = name;
            tail = value;
        }
        lamp->setXData(head.get());
        space->appendOdDbEntity(lamp);
    }
}

int devicesIn(const LsPlanSet& set) {
    int n = 0;
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b)
        for (INT_PTR c = 0; c < set.boxes[b].circuits.GetSize(); ++c) n += (int)set.boxes[b].circuits[c].devices.GetSize();
    return n;
}

struct Step {
    const char* name;
    double seconds[2] = {0, 0};
    int devices[2] = {0, 0};   // collected
};

// The plan whose boxes grow with it, at a hundredth, a tenth and all of
// the largest size: built, extracted through the dialog and balanced
// runs times over, the sizes in turn, the least time of each step kept. The goal is read on
// the processor time; the wall time is printed beside it.
void growingPlan(const std::string& base, int largest, int runs) {
    const int sizes[3] = {largest / 100, largest / 10, largest};
    const char* names[2] = {"this drawing, dialog", "balance every box"};
    Timing timings[2][3];
    int boxes[3] = {}, unbalancedAfter[3] = {};
    // The sizes take turns, so that what the shared machine does meanwhile
    // falls on all of them alike.
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 3; ++k) {
            const int n = sizes[k];
            buildPlan(base, n, {n / kDevicesPerGrowingBox, 4, phaseOutOfBalance});
            run("LUMQ_XTFX\n@window 131\n");
            keepBest(timings[0][k], timeStep([n] {
                if (!run("@click 1016\n")) std::printf("the extraction of %d devices failed\n", n);
            }));
            boxes[k] = (int)lightsysGlobals.planSet.boxes.GetSize();
            keepBest(timings[1][k], timeStep([n] {
                if (!run("@click 248\n")) std::printf("the balancing of %d devices failed\n", n);
            }));
            unbalancedAfter[k] = 0;
            for (INT_PTR b = 0; b < lightsysGlobals.planSet.boxes.GetSize(); ++b) {
                const LsPlanBox& box = lightsysGlobals.planSet.boxes[b];
                bool onL3 = false;
                for (INT_PTR c = 0; c < box.circuits.GetSize(); ++c) onL3 = onL3 || box.circuits[c].phase == "L3";
                unbalancedAfter[k] += !onL3;
            }
            run("@close\n");
        }
    }
    std::printf("\nThe system analysis on a plan whose boxes grow with it (%d devices a box, 4 circuits of 5), "
                "least of %d runs\n",
                kDevicesPerGrowingBox, runs);
    std::printf("%-24s %-5s %9s %9s %9s %10s %10s %10s %8s\n", "step", "time", "ms 1st", "ms 2nd", "ms 3rd",
                "us/dev 1st", "us/dev 2nd", "us/dev 3rd", "ratio");
    bool linear = true;
    for (int s = 0; s < 2; ++s) {
        for (const bool cpu : {true, false}) {
            double ms[3], per[3];
            for (int k = 0; k < 3; ++k) {
                const double seconds = cpu ? timings[s][k].cpu : timings[s][k].wall;
                ms[k] = seconds * 1e3;
                per[k] = seconds * 1e6 / sizes[k];
            }
            std::printf("%-24s %-5s %9.1f %9.1f %9.1f %10.2f %10.2f %10.2f %8.2f\n", cpu ? names[s] : "",
                        cpu ? "cpu" : "wall", ms[0], ms[1], ms[2], per[0], per[1], per[2], per[2] / per[1]);
            if (cpu) linear = linear && per[2] / per[1] <= kLinearRatio;
        }
    }
    std::printf("boxes: %d, %d and %d; boxes without L3 after the balancing: %d, %d and %d\n", boxes[0], boxes[1],
                boxes[2], unbalancedAfter[0], unbalancedAfter[1], unbalancedAfter[2]);
    std::printf("devices: %d, %d and %d. Goal: the processor time per device at %d within %.1fx that at %d "
                "(linear): %s\n",
                sizes[0], sizes[1], sizes[2], sizes[2], kLinearRatio, sizes[1], linear ? "met" : "NOT met");
}

// A tenth of the largest and the largest in the 50 boxes: the collection
// alone, the dialog, a window.
void fixedBoxes(const std::string& base, int largest) {
    const int sizes[2] = {largest / 10, largest};
    Step steps[3] = {{"collection alone"}, {"this drawing, dialog"}, {"window on one device"}};
    for (int k = 0; k < 2; ++k) {
        const int n = sizes[k];
        buildPlan(base, n, {kBoxes, kCircuitsPerBox, phaseInTurn});
        OdDbDatabase* db = odreGetDatabase();

        OdDbObjectIdArray all;
        double start = now();
        KpGlb::SelectObjects(all, "", nullptr, nullptr, nullptr, 1);
        LsPlanSet set;
        CollectPlanSystems(set, all, db);
        steps[0].seconds[k] = now() - start;
        steps[0].devices[k] = devicesIn(set);

        run("LUMQ_XTFX\n@window 131\n");
        start = now();
        if (!run("@click 1016\n")) std::printf("the extraction of %d devices failed\n", n);
        steps[1].seconds[k] = now() - start;
        steps[1].devices[k] = devicesIn(lightsysGlobals.planSet);

        start = now();
        if (!run("@click 247\nC -700,-200 -500,200\n\n")) std::printf("the window of %d devices failed\n", n);
        steps[2].seconds[k] = now() - start;
        steps[2].devices[k] = devicesIn(lightsysGlobals.planSet);
        if (lightsysGlobals.planSet.boxes.GetSize() != 1) std::printf("the window gave %d boxes\n", (int)lightsysGlobals.planSet.boxes.GetSize());
        run("@close\n");
    }
    std::printf("The system analysis on a plan of luminaires in %d boxes of %d circuits\n", kBoxes, kCircuitsPerBox);
    std::printf("%-24s %10s %10s %12s %12s %8s %14s\n", "step", "ms 1st", "ms 2nd", "us/dev 1st", "us/dev 2nd", "ratio",
                "devices found");
    bool linear = true;
    for (const Step& s : steps) {
        const double per0 = s.seconds[0] * 1e6 / sizes[0], per1 = s.seconds[1] * 1e6 / sizes[1];
        std::printf("%-24s %10.1f %10.1f %12.2f %12.2f %8.2f %7d %6d\n", s.name, s.seconds[0] * 1e3, s.seconds[1] * 1e3,
                    per0, per1, per1 / per0, s.devices[0], s.devices[1]);
        linear = linear && per1 / per0 < 2.0;
    }
    std::printf("devices: %d and %d. Goal: the time per device at %d within twice that at %d (linear): %s\n",
                sizes[0], sizes[1], sizes[1], sizes[0], linear ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (largest < 1000) largest = 10000;
    const bool growingOnly = argc > 2 && std::string(argv[2]) == "growing";
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const std::string base = startHost();
    if (!growingOnly) fixedBoxes(base, largest);
    growingPlan(base, largest * 10, runs);
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}

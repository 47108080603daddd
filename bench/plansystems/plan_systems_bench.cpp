// The plan tools on a floor plan whose boxes grow with it, as a real
// floor's do: one box per 20 luminaires, each box a row of its own with 4
// circuits of 5. At 1,000, 10,000 and 100,000 devices, as the engineer
// works them:
//
//   - the allocation palette: for every box 添加配电箱, then for each of
//     its circuits 添加回路 and 回路赋值 with a window round the circuit's
//     five luminaires, labelled as they are tagged (time per circuit);
//   - closing the palette, which writes the lists of every box and
//     circuit into the allocation list file, and opening it again, which
//     reads them back (time per box);
//   - 清除赋值 with a window round each box's row, its labels in it (time
//     per box);
//   - the system analysis of the tagged plan and 绘制系统图, which
//     generates a diagram box for every box of the plan and draws them
//     all: the generation alone (the drawing sub-command doing nothing),
//     then both (time per device).
//
// Each step is linear in the plan when its time per item stays flat from
// one size to the next; a search of every box, circuit or entity per item
// makes it grow with the plan (ten times, from 10,000 to 100,000). The goal
// is read on the processor time at the largest size against the size below
// it; the wall time, which on a shared machine also counts other work, is
// printed beside it.
//
//   plansystems_bench [LARGEST [RUNS]]     default 100000 (sizes: a hundredth, a
//                                          tenth and all of it), 1 run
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
#include "DbPolyline.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/design/drawing_commands.h"
#include "lightsys/model/plan_paths.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "lightsys/plantools/allocation_commands.h"
#include "lightsys/plantools/analysis_commands.h"
#include "odre.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

using vaelmor::bench::keepBest;
using vaelmor::bench::timeStep;
using Timing = vaelmor::bench::StepTiming;

const double kSpacing = 3000.0;     // between luminaires of a row, in millimetres
const double kRowSpacing = 4000.0;  // between the rows of two boxes
const int kDevicesPerBox = 20;
const int kCircuitsPerBox = 4;
const int kDevicesPerCircuit = kDevicesPerBox / kCircuitsPerBox;
// How much more an item may cost in the larger plan for a step to count
// as linear: what the noise of one run leaves.
constexpr double kLinearRatio = 1.3;

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

// A private install tree with the library drawings the commands read, the
// module's globals on it, the host session with the commands the palette
// and the analysis dialog type.
std::string startHost() {
    const std::string base = fs::temp_directory_path().string() + "/plansystems-bench-" + std::to_string(getpid()) + "/";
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
    UseStyleTextFolder(g.txtPath);
    vaelmor::host::SessionOptions options;
    options.root = std::string(VAELMOR_BUILD_ROOT);
    options.echoToStdout = false;
    vaelmor::host::startSession(options);
    const std::pair<const char*, void (*)()> commands[] = {
        {"LUMQ_HLFP", Lumq_Hlfp},
        {"LUMQ_HLFP_HLFZ", Lumq_Hlfp_Hlfz},
        {"LUMQ_HLFP_DELHLFZ", Lumq_Hlfp_DelHlfz},
        {"LUMQ_HLFP_HIGHLIGHT", Lumq_Hlfp_HighLight},
        {"LUMQ_XTFX", Lumq_Xtfx},
        {"LUMQ_XTFX_SEL", Lumq_Xtfx_Sel},
        {"LUMQ_DRAWXT", Lumq_DrawXT},
    };
    for (const auto& [name, handler] : commands) vaelmor::host::addCommand(name, kLsCommandGroup, handler);
    return base;
}

// A new drawing at 1:100 with the luminaires of each box in a row of its
// own, untagged: box b's row on y = b * kRowSpacing.
void buildPlan(const std::string& folder, int count) {
    run("NEW\nSAVEAS " + folder + "plan.dxf\n");
    OdDbDatabase* db = odreGetDatabase();
    db->newRegApp(OdString("KP_DWGINFO"));
    OdResBufPtr scales = OdResBuf::newRb(1001, OdString("KP_DWGINFO"));
    scales->setNext(OdResBuf::newRb(1000, OdString("1")))->setNext(OdResBuf::newRb(1000, OdString("100")));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->setXData(scales.get());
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
    const char* apps[] = {"名称", "型号", "功率", "安装", "设备高"};
    const char* values[] = {"双管荧光灯", "YG2-2", "2x36", "吸顶", "3.0"};
    for (const char* app : apps) db->newRegApp(KpGlb::TransToOdStr(app));
    for (int i = 0; i < count; ++i) {
        const int box = i / kDevicesPerBox, place = i % kDevicesPerBox;
        OdDbBlockReferencePtr lamp =
            new OdDbBlockReference(OdGePoint3d(place * kSpacing, box * kRowSpacing, 0), block);
        OdResBufPtr head;
        OdResBuf* tail = nullptr;
        for (int k = 0; k < 5; ++k) {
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

std::string window(double x0, double y0, double x1, double y1) {
    char text[128];
    std::snprintf(text, sizeof text, "W %g,%g %g,%g\n\n", x0, y0, x1, y1);
    return text;
}

// The devices tagged with a circuit and the plan labels of the drawing.
void countTags(int& tagged, int& labels) {
    tagged = labels = 0;
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        CString value;
        OdDbEntityPtr e = it->entity();
        if (KpXData::GetEntXData(value, e.get(), "回路编号") == eOk && !value.IsEmpty()) ++tagged;
        if (KpXData::GetEntXData(value, e.get(), "平面设备") == eOk) ++labels;
    }
}

struct Step {
    const char* name;
    const char* item;
    Timing timings[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (largest < 2000) largest = 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const int sizes[3] = {largest / 100, largest / 10, largest};
    const std::string base = startHost();
    enum { kAssign, kCloseOpen, kClear, kGenerate, kDraw, kSteps };
    Step steps[kSteps] = {{"assign circuit by circuit", "circuit"},
                          {"close and open the palette", "box"},
                          {"clear box by box", "box"},
                          {"generate the boxes", "device"},
                          {"generate and draw them", "device"}};
    // The sizes take turns over the runs, so that what the shared machine
    // does meanwhile falls on all of them alike; the least time counts.
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 3; ++k) {
            const int n = sizes[k], boxes = n / kDevicesPerBox;
            buildPlan(base, n);
            // A list file of an earlier size would hold its boxes.
            fs::remove(base + kLightingListFileName);
            run("LUMQ_HLFP\n@window 130\n@select 261 箱号回路\n@check 262\n");
            keepBest(steps[kAssign].timings[k], timeStep([&] {
                for (int b = 0; b < boxes; ++b) {
                    std::string script = "@set 1001 AL" + std::to_string(b + 1) + "\n@click 213\n";
                    const double y = b * kRowSpacing;
                    for (int c = 0; c < kCircuitsPerBox; ++c) {
                        const double x0 = c * kDevicesPerCircuit * kSpacing - kSpacing / 2;
                        script += "@set 1003 WL" + std::to_string(c + 1) + "\n@click 215\n@click 217\n" +
                                  window(x0, y - 1000, x0 + kDevicesPerCircuit * kSpacing, y + 1000);
                    }
                    if (!run(script)) std::printf("the allocation of box %d of %d devices failed\n", b + 1, n);
                }
            }));
            int tagged = 0, labels = 0;
            countTags(tagged, labels);
            if (tagged != n || labels != n)
                std::printf("allocation at %d devices: %d tagged, %d labels\n", n, tagged, labels);
            keepBest(steps[kCloseOpen].timings[k], timeStep([&] { run("@close\nLUMQ_HLFP\n@window 130\n"); }));
            if (KpDlgLumqEHlfp* palette = KpDlgLumqEHlfp::Current())
                if (palette->m_lists.boxes.GetSize() != boxes)
                    std::printf("the palette read %d boxes of %d\n", (int)palette->m_lists.boxes.GetSize(), boxes);

            // The analysis and the drawing of the tagged plan, the palette
            // closed (the analysis asks for that).
            run("@close\nLUMQ_XTFX\n@window 131\n@click 1016\n");
            if (lightsysGlobals.planSet.boxes.GetSize() != boxes)
                std::printf("the analysis found %d boxes of %d\n", (int)lightsysGlobals.planSet.boxes.GetSize(), boxes);
            // The boxes generated alone: the drawing sub-command does nothing.
            vaelmor::host::addCommand("LUMQ_DRAWXT", kLsCommandGroup, [] {});
            keepBest(steps[kGenerate].timings[k], timeStep([&] {
                if (!run("@click 1026\n")) std::printf("generating the boxes of %d devices failed\n", n);
            }));
            if (lightsysGlobals.systemsToDraw.GetSize() != boxes)
                std::printf("%d boxes generated of %d\n", (int)lightsysGlobals.systemsToDraw.GetSize(), boxes);
            vaelmor::host::addCommand("LUMQ_DRAWXT", kLsCommandGroup, Lumq_DrawXT);
            keepBest(steps[kDraw].timings[k], timeStep([&] {
                if (!run("@click 1026\n0,-100000\n")) std::printf("drawing the systems of %d devices failed\n", n);
            }));
            if (lightsysGlobals.systemsToDraw.GetSize() != boxes)
                std::printf("the drawing generated %d boxes of %d\n", (int)lightsysGlobals.systemsToDraw.GetSize(), boxes);
            run("@close\nLUMQ_HLFP\n@window 130\n");

            keepBest(steps[kClear].timings[k], timeStep([&] {
                for (int b = 0; b < boxes; ++b) {
                    const double y = b * kRowSpacing;
                    if (!run("@click 248\n" + window(-kSpacing, y - 1000, kDevicesPerBox * kSpacing, y + 1000)))
                        std::printf("clearing box %d of %d devices failed\n", b + 1, n);
                }
            }));
            countTags(tagged, labels);
            if (tagged || labels) std::printf("left over at %d: %d tagged, %d labels\n", n, tagged, labels);
            run("@close\n");
        }
    }
    std::printf("The plan tools on a plan whose boxes grow with it (%d devices a box, %d circuits of %d), "
                "least of %d runs\n",
                kDevicesPerBox, kCircuitsPerBox, kDevicesPerCircuit, runs);
    std::printf("%-28s %-5s %9s %9s %9s %9s %9s %9s %8s\n", "step", "time", "ms 1st", "ms 2nd", "ms 3rd", "us 1st",
                "us 2nd", "us 3rd", "ratio");
    bool linear = true;
    for (const Step& s : steps) {
        for (const bool cpu : {true, false}) {
            double ms[3], per[3];
            for (int k = 0; k < 3; ++k) {
                const double seconds = cpu ? s.timings[k].cpu : s.timings[k].wall;
                const int items = std::string(s.item) == "device" ? sizes[k]
                                  : std::string(s.item) == "box"  ? sizes[k] / kDevicesPerBox
                                                                  : sizes[k] / kDevicesPerCircuit;
                ms[k] = seconds * 1e3;
                per[k] = seconds * 1e6 / items;
            }
            char label[64];
            std::snprintf(label, sizeof label, "%s (us a %s)", s.name, s.item);
            std::printf("%-28s %-5s %9.1f %9.1f %9.1f %9.2f %9.2f %9.2f %8.2f\n", cpu ? label : "",
                        cpu ? "cpu" : "wall", ms[0], ms[1], ms[2], per[0], per[1], per[2], per[2] / per[1]);
            if (cpu) linear = linear && per[2] / per[1] <= kLinearRatio;
        }
    }
    std::printf("devices: %d, %d and %d. Goal: the processor time per item at %d within %.1fx that at %d "
                "(linear): %s\n",
                sizes[0], sizes[1], sizes[2], sizes[2], kLinearRatio, sizes[1], linear ? "met" : "NOT met");
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}

// The allocation sub-commands over a floor plan of many devices, as the
// palette runs them: tagging and labelling every device of a row of 1,000
// and of 10,000 luminaires; tagging them again with their labels selected
// (each label rewritten in place); clearing them with only the devices
// selected (each label found by its device's handle); tagging and
// labelling once more and clearing with the labels selected. Each step is
// one command on the whole row, selection included. The labels are looked
// up through one index per command, so the time per device stays flat as
// the plan grows; a search of model space per device, or of the whole
// selection per entity selected, would make it grow with the plan (ten
// times, from 10,000 to 100,000). The goal is read on each step's
// processor time; its wall time, which on a shared machine also counts
// other work, is printed beside it.
//
//   plantools_bench [LARGEST [RUNS]]     default 100000, 3 runs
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
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "lightsys/plantools/allocation_commands.h"
#include "odre.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {


const double kSpacing = 3000.0;   // between luminaires, in millimetres

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

// A private install tree and a drawing folder, the module's globals on
// them, the host session with the module's commands.
std::string startHost() {
    const std::string base = fs::temp_directory_path().string() + "/plantools-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base + "suite/arx");
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt", base + "suite/KpTxt", fs::copy_options::recursive);
    DllMain(vaelmor::thisModule(), LS_DLL_PROCESS_ATTACH, nullptr);
    LsModuleGlobals& g = lightsysGlobals;
    g.rootPath = vaelmor::toWindowsPath(base + "suite/").c_str();
    g.txtPath = g.rootPath + "KpTxt\\";
    g.settingsFile = g.txtPath + "lightsys.ini";
    UseStyleTextFolder(g.txtPath);
    vaelmor::host::SessionOptions options;
    options.root = std::string(VAELMOR_BUILD_ROOT);
    options.echoToStdout = false;
    vaelmor::host::startSession(options);
    const std::pair<const char*, void (*)()> commands[] = {
        {"LUMQ_HLFP", Lumq_Hlfp},           {"LUMQ_HLFP_HLFZ", Lumq_Hlfp_Hlfz},
        {"LUMQ_HLFP_DELHLFZ", Lumq_Hlfp_DelHlfz}, {"LUMQ_HLFP_HIGHLIGHT", Lumq_Hlfp_HighLight},
    };
    for (const auto& [name, handler] : commands) vaelmor::host::addCommand(name, kLsCommandGroup, handler);
    return base;
}

// A new drawing at 1:100 with a row of luminaires on their centre line y 0.
void buildRow(const std::string& folder, int count) {
    run("NEW\nSAVEAS " + folder + "row.dxf\n");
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
        OdDbBlockReferencePtr lamp = new OdDbBlockReference(OdGePoint3d(i * kSpacing, 0, 0), block);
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

int countLabels() {
    int labels = 0;
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        CString value;
        OdDbEntityPtr e = it->entity();
        labels += KpXData::GetEntXData(value, e.get(), "平面设备") == eOk;
    }
    return labels;
}

// How much more a device may cost in the larger plan for the steps to
// count as linear: what the noise of one run leaves.
constexpr double kLinearRatio = 1.3;

struct Step {
    const char* name;
    vaelmor::bench::StepTiming timings[2] = {};
};

}  // namespace

int main(int argc, char** argv) {
    int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (largest < 10) largest = 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int sizes[2] = {largest / 10, largest};
    const std::string base = startHost();
    Step steps[4] = {{"tag and label"}, {"tag again, labels selected"}, {"clear, devices selected"},
                     {"clear, labels selected"}};
    // The sizes take turns over the runs, so that what the shared machine
    // does meanwhile falls on both alike; the least time of each step counts.
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int n = sizes[k];
            buildRow(base, n);
            run("LUMQ_HLFP\n@window 130\n@set 1001 1AL1\n@click 213\n@set 1003 WL1\n@click 215\n"
                "@select 55583 1,0\n@select 261 箱号回路\n@check 262\n");
            char everything[128], devicesOnly[128];
            std::snprintf(everything, sizeof everything, "W -1000,-1000 %g,1000\n\n", n * kSpacing);
            // A band through the luminaires' lower edges: no label reaches it.
            std::snprintf(devicesOnly, sizeof devicesOnly, "C -1000,-160 %g,-140\n\n", n * kSpacing);
            const std::string scripts[4] = {
                std::string("@click 217\n") + everything, std::string("@click 217\n") + everything,
                std::string("@click 248\n") + devicesOnly, std::string("@click 248\n") + everything};
            for (int s = 0; s < 4; ++s) {
                if (s == 3) run(std::string("@click 217\n") + everything);
                bool done = false;
                const auto timing = vaelmor::bench::timeStep([&] { done = run(scripts[s]); });
                vaelmor::bench::keepBest(steps[s].timings[k], timing);
                if (!done) std::printf("step %d at %d devices failed\n", s, n);
                if (s < 2 && countLabels() != n) std::printf("step %d at %d devices: %d labels\n", s, n, countLabels());
            }
            // What the run left: every device untagged again, no label.
            OdDbObjectIdArray tagged;
            int labels = 0;
            OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
            for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
                CString value;
                OdDbEntityPtr e = it->entity();
                if (KpXData::GetEntXData(value, e.get(), "回路编号") == eOk && !value.IsEmpty())
                    tagged.append(it->objectId());
                if (KpXData::GetEntXData(value, e.get(), "平面设备") == eOk) ++labels;
            }
            if (tagged.size() || labels)
                std::printf("left over at %d: %d tagged, %d labels\n", n, (int)tagged.size(), labels);
            run("@close\n");
        }
    }
    std::printf("The allocation sub-commands on a row of luminaires (one command per step, selection included), "
                "least of %d runs\n",
                runs);
    std::printf("%-28s %-5s %10s %10s %12s %12s %8s\n", "step", "time", "ms 1st", "ms 2nd", "us/dev 1st", "us/dev 2nd",
                "ratio");
    bool linear = true;
    for (const Step& s : steps) {
        for (const bool cpu : {true, false}) {
            const double seconds[2] = {cpu ? s.timings[0].cpu : s.timings[0].wall,
                                       cpu ? s.timings[1].cpu : s.timings[1].wall};
            const double per0 = seconds[0] * 1e6 / sizes[0], per1 = seconds[1] * 1e6 / sizes[1];
            std::printf("%-28s %-5s %10.1f %10.1f %12.2f %12.2f %8.2f\n", cpu ? s.name : "", cpu ? "cpu" : "wall",
                        seconds[0] * 1e3, seconds[1] * 1e3, per0, per1, per1 / per0);
            if (cpu) linear = linear && per1 / per0 <= kLinearRatio;
        }
    }
    std::printf("devices: %d and %d. Goal: the processor time per device at %d within %.1fx that at %d (linear): %s\n",
                sizes[0], sizes[1], sizes[1], kLinearRatio, sizes[0], linear ? "met" : "NOT met");
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}

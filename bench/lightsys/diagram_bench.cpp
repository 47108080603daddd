// The system diagram of boxes of 20 and 200 circuits, each circuit with a
// breaker, in the three shipped style forms (horizontal and vertical with
// labels, horizontal with a table): the time of the drawing (the working
// copy and the layout engine, as the hand-draw command runs them before
// its drag) and the entities it makes, in a host session on the install
// tree. The goal is a flat cost per circuit: the 200-circuit box may take
// at most 1.5 times as long per circuit as the 20-circuit one.
//
//   lightsys_bench [ROUNDS]     default 3, the best round counts
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/design/box_record_xdata.h"
#include "lightsys/design/drawing_commands.h"
#include "lightsys/model/LsDistBox.h"
#include "odre.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "winbase.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

LsComponent component(const char* name, const char* type, const char* model, const char* current) {
    LsComponent c;
    c.blockName = name;
    c.blockType = type;
    c.model = model;
    c.settingCurrent = current;
    return c;
}

LsDistBox box(int circuits, const char* styleName) {
    LsDistBox b;
    b.schemeName = "测速配电箱";
    b.styleName = styleName;
    b.boxNumber = "AL1";
    b.saveFlag = 0;
    b.style.styleFile = lightsysGlobals.styleFile;
    b.ReadStyle();
    b.mainCircuit.phase = "L1L2L3";
    b.mainCircuit.components.Add(component("LHG1", "刀开关", "HD13", "400"));
    b.mainCircuit.components.Add(component("LHA1", "自动开关", "C120N", "125"));
    const char* phases[] = {"L1", "L2", "L3"};
    for (int i = 0; i < circuits; ++i) {
        LsCircuit c;
        c.number.Format("WL%d", i + 1);
        c.load.Format("%d", 800 + 100 * (i % 7));
        c.wireType = "BV-450";
        c.wireSize = "3x2.5";
        c.conduitMaterial = "JDG紧定式钢导管";
        c.conduitSize = "16";
        c.laying = "CC暗敷设在顶板内";
        c.phase = phases[i % 3];
        c.use = "照明";
        c.demandFactor = "0.9";
        c.cosPhi = "0.9";
        c.current = "6.06";
        c.components.Add(component("LHA1", "自动开关", "C65N", "16"));
        b.circuits.Add(c);
    }
    b.load.Format("%d", 1000 * circuits);
    return b;
}

long modelSpaceEntities() {
    OdDbBlockTableRecordPtr ms = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    long n = 0;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) ++n;
    return n;
}

void clearModelSpace() {
    OdDbBlockTableRecordPtr ms = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        e->upgradeOpen();
        e->erase(true);
    }
}

struct Run {
    double seconds = 1e300;
    double readBack = 1e300;  // the box record read back from the bus
    long entities = 0;
    int result = 0;
};

Run draw(int circuits, const char* styleName, int rounds) {
    Run best;
    for (int r = 0; r < rounds; ++r) {
        clearModelSpace();
        LsDistBox b = box(circuits, styleName);
        lightsysGlobals.drawingBox = b;
        OdDbObjectIdArray ids;
        const double start = now();
        best.result = DrawDistBox(ids, b, odreGetDatabase(), OdGePoint3d::kOrigin);
        best.seconds = std::min(best.seconds, now() - start);
        best.entities = modelSpaceEntities();
        for (const OdDbObjectId& id : ids) {
            CString type;
            KpXData::GetEntXData(type, id, "类型");
            if (type != "中间线") continue;
            LsDistBox read;
            const double from = now();
            ReadBoxXData(read, id);
            best.readBack = std::min(best.readBack, now() - from);
            if (read.circuits.GetSize() != circuits) best.result = -1;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // The module's own file as its instance, so that its globals find the
    // install tree.
    void* module = dlopen(LIGHTSYS_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    DllMain(vaelmor::moduleOfLibrary(module), LS_DLL_PROCESS_ATTACH, nullptr);
    vaelmor::host::SessionOptions options;
    options.root = VAELMOR_BUILD_ROOT;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) {
        fprintf(stderr, "the host session did not start\n");
        return 1;
    }
    lightsysGlobals.Init();
    bool flat = true;
    printf("system diagrams, best of %d (goal: per circuit, 200 circuits at most 1.5 x 20 circuits)\n", rounds);
    for (const char* styleName : {"横排标注", "竖排标注", "横排列表"}) {
        Run small = draw(20, styleName, rounds), large = draw(200, styleName, rounds);
        const double perSmall = small.seconds / 20 * 1000, perLarge = large.seconds / 200 * 1000;
        const double ratio = perLarge / perSmall;
        flat = flat && ratio <= 1.5 && small.result == 0 && large.result == 0;
        printf("  %s\n", vaelmor::gbkToUtf8(styleName).c_str());
        printf("     20 circuits %8.3f s %6ld entities  %6.3f ms per circuit, record read back in %6.2f ms\n",
               small.seconds, small.entities, perSmall, small.readBack * 1000);
        printf("    200 circuits %8.3f s %6ld entities  %6.3f ms per circuit, record read back in %6.2f ms  (%.2f x)\n",
               large.seconds, large.entities, perLarge, large.readBack * 1000, ratio);
    }
    vaelmor::host::endSession();
    return flat ? 0 : 2;
}

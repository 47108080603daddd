// A host module of cadutil's tests: commands that type, cancel, pick and
// select through KpGlb the way the suite's palettes and commands do, and
// print what they got so that a cadhost script can be checked by its
// transcript. Loaded by cadhost with --load.
#include <string>

#include "DbEntity.h"
#include "KpGlb.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/hostui.h"

namespace {

const char* const kGroup = "CADUTILTEST";

const char* resultName(int r) {
    switch (r) {
    case RTNORM: return "RTNORM";
    case RTNONE: return "RTNONE";
    case RTCAN: return "RTCAN";
    default: return "other";
    }
}

// Command names of 253 and 254 letters: with the blank after them, the
// longest text the host takes and one byte more.
std::string longName(size_t length) { return "CT_" + std::string(length - 3, 'L'); }

int pickStyle() {
    sds_resbuf rb;
    sds_getvar("PICKSTYLE", &rb);
    return rb.resval.rint;
}

void printPick(const char* label, const OdDbObjectId& id, const OdGePoint3d& point) {
    if (id.isNull()) {
        sds_printf("\n%s nothing at %g,%g", label, point.x, point.y);
        return;
    }
    OdDbEntityPtr entity = id.safeOpenObject();
    sds_printf("\n%s %s at %g,%g", label, (const char*)entity->isA()->dxfName(), point.x, point.y);
}

}  // namespace

extern "C" {

// A command that starts a sub-command as a palette button does.
void CtSend() {
    sds_printf("\nCT_SEND begins");
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("CT_SUB ", 1);
    sds_printf("\nCT_SEND ends");
}

void CtSub() { sds_printf("\nCT_SUB ran"); }

// Asks for points until an answer is not one, and says how it ended.
void CtWait() {
    sds_point p;
    int r;
    while ((r = sds_getpoint(nullptr, "\nPoint: ", p)) == RTNORM) sds_printf("\nCT_WAIT point %g,%g", p[0], p[1]);
    sds_printf("\nCT_WAIT ended with %s", resultName(r));
}

void CtLong() {
    KpGlb::SendCommandToZwCad((longName(253) + " ").c_str(), 1);
    KpGlb::SendCommandToZwCad((longName(254) + " ").c_str(), 0);
}
void CtLong253() { sds_printf("\nCT_LONG 254 bytes ran"); }
void CtLong254() { sds_printf("\nCT_LONG 255 bytes ran"); }

// Two picks; the point of a cancelled pick stays as it was.
void CtPick() {
    for (int i = 1; i <= 2; ++i) {
        OdGePoint3d point(-1, -1, 0);
        OdDbObjectId id = KpGlb::PickObject(point, nullptr, "\n选择对象:");
        printPick(i == 1 ? "CT_PICK first" : "CT_PICK second", id, point);
    }
}

// The whole drawing's lines, a crossing window (the corners win over the
// whole-drawing flag), and the interactive selection; PICKSTYLE before
// and after.
void CtSelect() {
    sds_resbuf* lines = sds_buildlist(RTDXF0, "LINE", 0);
    OdDbObjectIdArray ids;
    int before = pickStyle();
    int n = KpGlb::SelectObjects(ids, "", lines, nullptr, nullptr, 1);
    sds_printf("\nCT_SELECT all lines %d, PICKSTYLE %d then %d", n, before, pickStyle());
    OdGePoint3d first(-1, -1, 5), second(4, 1, 5);
    n = KpGlb::SelectObjects(ids, "", nullptr, &first, &second, 1);
    sds_printf("\nCT_SELECT crossing %d", n);
    n = KpGlb::SelectObjects(ids, "\n选择灯具<右键确认>:", lines, &first, nullptr, 0);
    sds_printf("\nCT_SELECT prompted %d, PICKSTYLE %d", n, pickStyle());
    sds_relrb(lines);
}

void CtView() {
    sds_printf("\nCT_VIEW snap %.4f text %.4f %.4f", KpGlb::GetSnapRange(), KpGlb::getViewTxtHeight(3.0),
               KpGlb::getViewTxtHeight(-3.0));
}

void ExModuleLoad() {
    odreMountCommand("CT_SEND", kGroup, "CtSend", 0, 0, 0, 0);
    odreMountCommand("ct_sub", kGroup, "CtSub", 0, 0, 0, 0);
    odreMountCommand("CT_WAIT", kGroup, "CtWait", 0, 0, 0, 0);
    odreMountCommand("CT_LONG", kGroup, "CtLong", 0, 0, 0, 0);
    odreMountCommand(longName(253).c_str(), kGroup, "CtLong253", 0, 0, 0, 0);
    odreMountCommand(longName(254).c_str(), kGroup, "CtLong254", 0, 0, 0, 0);
    odreMountCommand("CT_PICK", kGroup, "CtPick", 0, 0, 0, 0);
    odreMountCommand("CT_SELECT", kGroup, "CtSelect", 0, 0, 0, 0);
    odreMountCommand("CT_VIEW", kGroup, "CtView", 0, 0, 0, 0);
    // A palette button: cancel what runs, then type the sub-command.
    vaelmor::host::registerUiAction("palette", [](const std::string& command) {
        KpGlb::CancelLastZwCadCommand();
        KpGlb::SendCommandToZwCad((command + " ").c_str(), 1);
    });
}

void ExModuleUnload() {
    odreUnmountCmdGroup(kGroup);
    vaelmor::host::unregisterUiAction("palette");
}

}  // extern "C"

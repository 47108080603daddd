// The module's start and end; see LuxModule.h.
#include "luxplan/module/LuxModule.h"

#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/lumencalc/LumenCommands.h"
#include "luxplan/pointcalc/LuminairesFromDrawing.h"
#include "luxplan/pointcalc/PointDialogCommands.h"
#include "luxplan/pointcalc/PointExcelReport.h"
#include "odre.h"
#include "sds.h"

const char kLuxCommandGroup[] = "KPOrlum";

// The order in which the commands are mounted. The handlers of the lumen
// dialog and of the sub-commands come with them.
const LuxCommand kLuxCommands[] = {
    {"DrawRectOnLight", "DrawRectOnLight", DrawRectOnLight},
    {"DRAW_LIGHT", "DRAW_LIGHT", DRAW_LIGHT},
    {"ORLUM_CALH_PERDOT", "ORLUM_CALH_PERDOT", ORLUM_CALH_PERDOT},
    {"KPOrlum_LYXS", "KPOrlum_LYXS", KPOrlum_LYXS},
    {"KPOrlum_LYXS_RECT", "KPOrlum_LYXS_RECT", KPOrlum_LYXS_RECT},
    {"KPOrlum_LYXS_POLYGON", "KPOrlum_LYXS_POLYGON", KPOrlum_LYXS_POLYGON},
    {"ORLUM_DOT", "Orlum_DOT", Orlum_DOT},
    {"ORLUM_LIGHTOFF", "ORLUM_LIGHTOFF", ORLUM_LIGHTOFF},
    {"ORLUM_LIGHTON", "KPOrlum_DOT_LIGHTON", KPOrlum_DOT_LIGHTON},
    {"KPOrlum_DOT_RECT", "KPOrlum_DOT_RECT", KPOrlum_DOT_RECT},
    {"KPOrlum_DOT_POLYGON", "KPOrlum_DOT_POLYGON", KPOrlum_DOT_POLYGON},
    {"KPOrlum_DOT_JSS", "KPOrlum_DOT_JSS", KPOrlum_DOT_JSS},
    {"KPOrlum_DOT_CalUGRPt", "KPOrlum_DOT_CalUGRPt", KPOrlum_DOT_CalUGRPt},
};
const int kLuxCommandCount = sizeof kLuxCommands / sizeof kLuxCommands[0];

namespace {

void destroyDialog(CDialog*& dialog) {
    if (!dialog) return;
    if (::IsWindow(dialog->GetSafeHwnd())) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

}  // namespace

int LuxModuleLoad(HINSTANCE instance) {
    sds_printf("\n欢迎使用Vaelmor软件!\n");
    int mounted = 0;
    for (int i = 0; i < kLuxCommandCount; ++i) {
        if (!kLuxCommands[i].function) continue;
        odreMountCommand(kLuxCommands[i].name, kLuxCommandGroup, kLuxCommands[i].handler, 0, 0, 0, 0);
        ++mounted;
    }
    SetLuxFolders(instance);
    return mounted;
}

void LuxModuleUnload() {
    odreUnmountCmdGroup(kLuxCommandGroup);
    CloseDbConnections();
    ForgetDeviceKinds();
    destroyDialog(LuxGlobals().lumenDialog);
    destroyDialog(LuxGlobals().pointDialog);
}

// The module protocol of lightsys; see lightsys_entry.h.
#include "lightsys/common/lightsys_entry.h"

#include <afxwin.h>

#include "lightsys/common/LsModuleGlobals.h"
#include "odre.h"
#include "sds.h"

// Connects the module to its host: it remembers the module handle, mounts the commands on load and
// removes them on unload. DllMain must have stored the handle before ExModuleLoad runs, because
// lightsysGlobals.Init derives the module's folders from it. The group name ties mounting and
// unmounting together.
const char kLsCommandGroup[] = "KPLUMQ";

namespace {

HINSTANCE moduleInstance = nullptr;

}  // namespace

HINSTANCE LsModuleInstance() { return moduleInstance; }

// Each entry pairs a command name with the name of its handler, given as text; a renamed handler
// must be changed here too, as the compiler does not check it.
const std::vector<LsCommandEntry>& LsCommandTable() {
    // In the host's mounting order.
    static const std::vector<LsCommandEntry> table = {
        {"LUMQ_HZXT", "Lumq_Hzxt"},
        {"LUMQ_HANDDRAW", "Lumq_HandDraw"},
        {"LUMQ_HLFP", "Lumq_Hlfp"},
        {"LUMQ_HLFP_HLFZ", "Lumq_Hlfp_Hlfz"},
        {"LUMQ_HLFP_DELHLFZ", "Lumq_Hlfp_DelHlfz"},
        {"LUMQ_HLFP_TQHL", "Lumq_Hlfp_Tqhl"},
        {"LUMQ_HLFP_HIGHLIGHT", "Lumq_Hlfp_HighLight"},
        {"LUMQ_HLFP_DELPMDIM", "Lumq_Hlfp_DelPmDim"},
        {"LUMQ_DRAWXT", "Lumq_DrawXT"},
        {"LUMQ_XTFX", "Lumq_Xtfx"},
        {"LUMQ_XTFX_SEL", "Lumq_Xtfx_Sel"},
        {"LUMQ_TMBJ", "Lumq_Tmbj"},
        {"LUMQ_TMBJ_ADD", "Lumq_Tmbj_Add"},
        {"LUMQ_TMBJ_DEL", "Lumq_Tmbj_Del"},
        {"LUMQ_TMBJ_COPY", "Lumq_Tmbj_Copy"},
        {"LUMQ_TMBJ_REPLACE", "Lumq_Tmbj_Replace"},
        {"LUMQ_TMBJ_MOVE", "Lumq_Tmbj_Move"},
        {"LUMQ_HZXT_TMDQ", "Lumq_Hzxt_Tmdq"},
        {"LUMQ_DLHZXT", "Lumq_DlHzxt"},
        {"LUMQ_DLHLFP", "Lumq_DlHlfp"},
        {"LUMQ_DLXTFX", "Lumq_DlXtfx"},
    };
    return table;
}

__attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == LS_DLL_PROCESS_ATTACH) moduleInstance = instance;
    return TRUE;
}

extern "C" {

__attribute__((visibility("default"))) int ExModuleLoad() {
    sds_printf("\n欢迎使用Vaelmor软件!\n");
    for (const LsCommandEntry& command : LsCommandTable())
        odreMountCommand(command.name, kLsCommandGroup, command.handlerExport, 0, 0, 0, 0);
    AfxEnableControlContainer();
    AfxInitRichEdit();
    // Init's result becomes the result of the load.
    return lightsysGlobals.Init();
}

__attribute__((visibility("default"))) void ExModuleUnload() {
    // The commands go first, so none of them is left to open a dialog after CloseDialogs.
    odreUnmountCmdGroup(kLsCommandGroup);
    lightsysGlobals.CloseDialogs();
}

}  // extern "C"

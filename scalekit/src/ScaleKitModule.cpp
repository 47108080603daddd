// The drawing-scale module's start and end; see ScaleKitModule.h.
#include "ScaleKitModule.h"

#include "CDlgSetBlockParam.h"
#include "KpCommon.h"
#include "odre.h"
#include "sds.h"

const char kScaleKitCommandGroup[] = "VAELMORQMX_BORDER";

// The commands in the order they are mounted. Sixteen belong to the menu of
// a fuller drawing tool and are mounted so that its menu finds them; this
// module has no code for them, so the host runs nothing when they are typed.
const ScaleKitCommand kScaleKitCommands[] = {
    {"COM_SCALESET", COM_SCALESET},
    {"COM_BLOCKSET", COM_BLOCKSET},
    {"COM_CBLKR", COM_CBLKR},
    {"COM_CBLKS", COM_CBLKS},
    {"COM_DRAWM", nullptr},
    {"COM_BORDERM", nullptr},
    {"COM_BORDERA", nullptr},
    {"COM_TITLE", nullptr},
    {"COM_INSTRUC", nullptr},
    {"COM_TABLE1", nullptr},
    {"COM_TABLE2", nullptr},
    {"COM_DRAWA", nullptr},
    {"COM_LAYER", nullptr},
    {"XTL_LAYER_OPERATION", nullptr},
    {"RZ", nullptr},
    {"TK_ZHIXING", nullptr},
    {"COM_ENGLISH", nullptr},
    {"COM_CHANGEDATE", nullptr},
    {"OPEN_ELELAYER", nullptr},
    {"CLOSE_ELELAYER", nullptr},
};
const int kScaleKitCommandCount = sizeof kScaleKitCommands / sizeof kScaleKitCommands[0];

ScaleKitGlobals& ScaleKit() {
    static ScaleKitGlobals globals;
    return globals;
}

int ScaleKitLoad(HINSTANCE instance) {
    sds_printf("\n欢迎使用Vaelmor软件!\n");
    for (int i = 0; i < kScaleKitCommandCount; ++i)
        odreMountCommand(kScaleKitCommands[i].name, kScaleKitCommandGroup, kScaleKitCommands[i].name, 0, 0, 0, 0);
    ScaleKitGlobals& g = ScaleKit();
    g.instance = instance;
    g.rootPath = KpCommon::GetRootPath(instance);
    g.txtPath = KpCommon::GetTxtPath(instance);
    g.iniFile = g.txtPath + "scalekit.ini";
    return kScaleKitCommandCount;
}

void ScaleKitUnload() {
    odreUnmountCmdGroup(kScaleKitCommandGroup);
    ScaleKitGlobals& g = ScaleKit();
    if (CDlgSetBlockParam* dialog = g.blockDialog) {
        g.blockDialog = nullptr;
        dialog->DestroyWindowAndForget();
    }
}

bool SetSysVarShort(const char* name, short value) {
    sds_resbuf variable;
    variable.rbnext = nullptr;
    variable.restype = RTSHORT;
    variable.resval.rint = value;
    return sds_setvar(name, &variable) == RTNORM;
}

// The module-wide values of luxplan; see LuxModuleGlobals.h.
#include "luxplan/common/LuxModuleGlobals.h"

#include "KpCommon.h"

LuxModuleGlobals& LuxGlobals() {
    static LuxModuleGlobals globals;
    return globals;
}

void SetLuxFolders(HINSTANCE instance) {
    LuxModuleGlobals& g = LuxGlobals();
    g.instance = instance;
    g.rootPath = KpCommon::GetRootPath(instance);
    g.txtPath = KpCommon::GetTxtPath(instance);
    g.libPath = KpCommon::GetLibPath(instance);
    // The settings file is named after the module's own file, so a renamed
    // module keeps settings of its own.
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(instance, path, sizeof path);
    CString title = path;
    const int slash = title.ReverseFind('\\');
    if (slash >= 0) title = title.Mid(slash + 1);
    const int dot = title.ReverseFind('.');
    if (dot > 0) title = title.Left(dot);
    g.iniFile = g.txtPath + title + ".ini";
    g.tintFile = g.txtPath + "Tintset.syl";
}

CString KpDataPath() { return LuxGlobals().txtPath + "KpData.mdb"; }

CString OrlumDotPath() { return LuxGlobals().txtPath + "OrlumDot.mdb"; }

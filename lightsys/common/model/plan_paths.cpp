// The drawing's path parts and its allocation list file; see plan_paths.h.
#include "lightsys/model/plan_paths.h"

#include <cstdlib>

#include "lightsys/common/LsModuleGlobals.h"
#include "sds.h"

// Splits the current drawing's path, taken from system variables, and derives from its folder
// where the allocation list file lies. The folder and name come back in upper case.
const char kLightingListFileName[] = "LTSYSINFO.TXT";
const char kPowerListFileName[] = "DLSYSINFO.TXT";

namespace {

CString textVariable(const char* name) {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTNONE;
    // Anything but a string counts as an empty text.
    if (sds_getvar(name, &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring) return CString();
    CString text = value.resval.rstring;
    // sds_getvar allocates the string for the caller, so it is freed once CString has copied it.
    std::free(value.resval.rstring);
    return text;
}

}  // namespace

void GetDrawingPathParts(CString& fullPath, CString& folder, CString& title, CString& extension) {
    folder = textVariable("DWGPREFIX");
    folder.MakeUpper();
    CString name = textVariable("DWGNAME");
    name.MakeUpper();
    fullPath = folder + name;
    const int dot = name.Find('.');
    title = dot >= 0 ? name.Left(dot) : name;
    extension = dot >= 0 ? name.Mid(dot + 1) : CString();
}

CString AllocationListFile(int systemMode) {
    CString fullPath, folder, title, extension;
    GetDrawingPathParts(fullPath, folder, title, extension);
    if (folder.IsEmpty()) return CString();
    // Appended directly, since DWGPREFIX ends with a separator.
    return folder + (systemMode == kLsPowerMode ? kPowerListFileName : kLightingListFileName);
}

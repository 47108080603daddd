// The plan tools' allocation list ("LTSYSINFO.TXT", "DLSYSINFO.TXT"): the
// boxes, their circuits and phases read back as the allocation dialog
// opens them, and written out again.
#include "fuzz_support.h"
#include "lightsys/model/LsPlanSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("LTSYSINFO.TXT", data, size);
    const CString path(file.windowsPath.c_str());
    LsPlanSet set;
    set.LoadLists(path);
    // What was read is written and read again as the dialog would.
    set.SaveLists(path);
    LsPlanSet back;
    back.LoadLists(path);
    return 0;
}

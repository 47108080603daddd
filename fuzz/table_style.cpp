// The general-table style file as engineers and the table style dialog
// leave it: every style listed (all, and those of one use), each read as
// a table style record, the first written back and the last removed.
#include "KPGnTb.h"
#include "KpStTableSyl.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("TbStyle.ini", data, size);
    const CString path(file.windowsPath.c_str());
    CStringArray names, ofUse;
    KPGnTb::GetStyleName(names, path, -1);
    KPGnTb::GetStyleName(ofUse, path, 1);
    for (INT_PTR i = 0; i < names.GetSize() && i < 6; ++i) {
        KpStTableSyl style;
        style.readDataFromFile(path, names[i]);
        if (i == 0) style.writeDataToFile(path);
    }
    if (names.GetSize() > 0) {
        KpStTableSyl style;
        style.deleteDataFromFile(path, names[names.GetSize() - 1]);
    }
    return 0;
}

// The class file of the template blocks ("Blockm_libfileclass.txt") as
// engineers edit it: read into the registry, and block names of every kind
// tested against it and chosen by style type, use and direction.
#include "KpMTbBlockClasses.h"
#include "equiplist/KpStMTBInfo.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("Blockm_libfileclass.txt", data, size);
    KpMTbBlockClasses classes;
    classes.ReadClassFile(CString(file.windowsPath.c_str()), 1);
    for (const char* name : {"MXT2", "MXTB12", "BTMXB1", "BTET", "BTETB1", "BTE1", "BTFT1", "BTF1", "", "A", "12"}) {
        for (int kind = 0; kind < KpMTbBlockClasses::kKindCount; ++kind) classes.IsOfKind(kind, name);
        KpMTbBlockClasses::StemOf(name);
        classes.SetCurBlockName(name);
    }
    CStringArray blocks;
    for (int styleType = 0; styleType < 3; ++styleType)
        for (int use = 0; use < 3; ++use)
            for (int direction = 0; direction < 2; ++direction) {
                classes.GetDefBlockName(styleType, use, direction);
                classes.GetTempletBlocks(blocks, styleType, use, direction);
            }
    return 0;
}

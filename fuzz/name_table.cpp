// The Chinese-English luminaire names of the English reports
// ("照度灯具中英文对照.txt", one "中文=English" a line), loaded and used to
// translate names as the reports translate them.
#include "fuzz_support.h"
#include "luxplan/common/ChineseEnglishNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("names.txt", data, size);
    NamePairArray pairs;
    LoadChineseEnglishNames(pairs, CString(file.windowsPath.c_str()));
    for (const char* name : {"格栅灯", "T8荧光灯 YG-01", "", "筒灯\\", "\x81'"}) {
        CString text(name);
        TranslateToEnglish(text, pairs);
    }
    for (INT_PTR i = 0; i < pairs.GetSize() && i < 8; ++i) {
        CString text = pairs[i].BlockPrefix + "灯";
        TranslateToEnglish(text, pairs);
    }
    return 0;
}

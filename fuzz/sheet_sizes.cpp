// The sheet-size table "tufu.txt" ("A1+0.25#D#6" per line) as the frame
// definition page reads it, with the A1-equivalent and the zoning looked
// up for every size and factor it yields.
#include "frametool/SheetSizes.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = vaelmor::fuzz::inputText(data, size, 1 << 16);
    std::vector<frametool::SheetSizeGroup> groups = frametool::ParseSheetSizeTable(text.c_str());
    for (const auto& g : groups)
        for (int i = 0; i < g.factors.GetSize(); ++i) {
            CString a1, rows, columns;
            frametool::ComputeA1Equivalent(a1, g.name, g.factors[i], 0);
            frametool::ComputeA1Equivalent(a1, g.name, g.factors[i], 1);
            frametool::LookupZoning(rows, columns, groups, g.name, g.factors[i]);
        }
    return 0;
}

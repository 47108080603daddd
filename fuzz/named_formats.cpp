// The parameter dialog's named formats as "st.syl" holds them: a file of
// any bytes is read (a count beyond the lines, a negative or huge count,
// lines cut anywhere), written anew and read back, which must give the
// same formats, field for field.
#include <cstdlib>

#include "fuzz_support.h"
#include "scribe/settings/NamedFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    vaelmor::fuzz::ScratchFile input = vaelmor::fuzz::writeScratch("st.syl", data, size);
    std::vector<NamedFormat> formats;
    if (!ReadNamedFormats(input.windowsPath.c_str(), formats)) std::abort();
    // No format is made of lines the file does not hold.
    if (formats.size() * 7 > size + 7) std::abort();
    vaelmor::fuzz::ScratchFile output = vaelmor::fuzz::writeScratch("saved.syl", nullptr, 0);
    if (!WriteNamedFormats(output.windowsPath.c_str(), formats)) std::abort();
    std::vector<NamedFormat> back;
    if (!ReadNamedFormats(output.windowsPath.c_str(), back)) std::abort();
    if (back.size() != formats.size()) std::abort();
    for (size_t i = 0; i < back.size(); ++i) {
        const NamedFormat& a = formats[i];
        const NamedFormat& b = back[i];
        if (a.name != b.name || a.style != b.style || a.chineseHeight != b.chineseHeight ||
            a.englishHeight != b.englishHeight || a.rowSpacing != b.rowSpacing || a.widthRatio != b.widthRatio ||
            a.alignment != b.alignment)
            std::abort();
    }
    return 0;
}

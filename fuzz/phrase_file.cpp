// A category of the phrase library as users keep it: a file of any bytes
// is read (empty lines and repeats left out), written back at the
// phrases' numbers and read again, which must give the same phrases in
// the same order; the first read holds no empty line and no repeat.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scribe/text/PhraseFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    vaelmor::fuzz::ScratchFile input = vaelmor::fuzz::writeScratch("phrases.txt", data, size);
    CStringArray phrases;
    if (!ReadPhraseFile(input.windowsPath.c_str(), phrases)) std::abort();
    std::set<std::string> seen;
    for (INT_PTR i = 0; i < phrases.GetSize(); ++i) {
        if (phrases[i].IsEmpty()) std::abort();
        if (!seen.insert(std::string((LPCSTR)phrases[i], (size_t)phrases[i].GetLength())).second) std::abort();
    }
    // Written in the reverse of their order, each at its number.
    std::vector<NumberedPhrase> rows;
    for (INT_PTR i = phrases.GetSize() - 1; i >= 0; --i) rows.push_back({phrases[i], (int)i});
    vaelmor::fuzz::ScratchFile output = vaelmor::fuzz::writeScratch("saved.txt", nullptr, 0);
    if (!WritePhraseFile(output.windowsPath.c_str(), rows)) std::abort();
    CStringArray back;
    if (!ReadPhraseFile(output.windowsPath.c_str(), back)) std::abort();
    if (back.GetSize() != phrases.GetSize()) std::abort();
    for (INT_PTR i = 0; i < back.GetSize(); ++i)
        if (back[i] != phrases[i]) std::abort();
    CompareGbkBytes(phrases.GetSize() ? phrases[0] : CString(), back.GetSize() ? back[back.GetSize() - 1] : CString());
    return 0;
}

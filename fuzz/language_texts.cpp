// Texts of table cells as runs of Chinese and of other characters
// (KpStLangText), put into English through a word list: the first line of
// the input is the text (a NUL-free line of any bytes), the rest the word
// list file. The runs must join back into the text, each of one kind.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "equiplist/KpStLangText.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    const std::string input = vaelmor::fuzz::inputText(data, size);
    const size_t lineEnd = input.find('\n');
    const std::string line = input.substr(0, lineEnd);
    const std::string words = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
    const vaelmor::fuzz::ScratchFile list =
        vaelmor::fuzz::writeScratch("kpWords.wds", (const uint8_t*)words.data(), words.size());

    KpStLangText text;
    text.SetText(CString(line.c_str()));
    CString joined;
    for (int i = 0; i < text.GetRunCount(); ++i) {
        const CString kind = text.GetRunLang(i);
        if (kind != "C" && kind != "E" && !(kind.IsEmpty() && text.GetRunCount() == 1)) std::abort();
        joined += text.GetRunText(i);
    }
    if (joined != line.c_str()) {
        std::fprintf(stderr, "runs \"%s\" of \"%s\"\n", (LPCSTR)joined, line.c_str());
        std::abort();
    }
    KpStLangText copy(text);
    if (!copy.IsEqual(text)) std::abort();
    const int runs = text.TranslateToEnglish(CString(list.windowsPath.c_str()));
    if (runs != text.GetRunCount() || runs > copy.GetRunCount()) std::abort();
    text.GetRunText(runs);  // past the end: ""
    return 0;
}

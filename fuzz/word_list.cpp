// Word lists as users keep them, through CWordsLt: a file of any bytes is
// loaded (or refused, leaving the list as it was), looked up, added to,
// saved and loaded again, which must give back the same entries.
#include <cstdlib>

#include "fuzz_support.h"
#include "scribe/words/CWordsLt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    vaelmor::fuzz::ScratchFile input = vaelmor::fuzz::writeScratch("kpWords.wds", data, size);
    CWordsLt words;
    words.SetWord("照明", "lighting");
    if (!words.LoadFile(input.windowsPath.c_str()) &&
        (words.m_entries.GetSize() != 1 || words.m_entries[0] != "照明@lighting@0"))
        std::abort();
    for (INT_PTR i = 0; i < words.m_entries.GetSize() && i < 8; ++i) {
        CString chinese, english, sequence;
        CWordsLt::SplitEntry(words.m_entries[i], chinese, english, sequence);
        words.LookupEnglish(chinese);
    }
    words.LookupEnglish(" ");
    words.SetWord("插 座", "socket-outlet");
    vaelmor::fuzz::ScratchFile output = vaelmor::fuzz::writeScratch("saved.wds", nullptr, 0);
    if (!words.SaveFile(output.windowsPath.c_str())) std::abort();
    CWordsLt back;
    if (!back.LoadFile(output.windowsPath.c_str())) std::abort();
    if (back.m_entries.GetSize() != words.m_entries.GetSize()) std::abort();
    for (INT_PTR i = 0; i < back.m_entries.GetSize(); ++i)
        if (back.m_entries[i] != words.m_entries[i]) std::abort();
    return 0;
}

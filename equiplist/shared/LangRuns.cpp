// Language runs put into English; see LangRuns.h.
#include "equiplist_shared/LangRuns.h"

#include "equiplist_shared/TableTexts.h"
#include "scribe/words/CWordsLt.h"
#include "winerror.h"
#include "winreg.h"

namespace {

const char* const kWordListValue = "KPWORDSFILE";
const char* const kDefaultWordList = "C:\\kpWords.wds";

}  // namespace

CString WordListFile() {
    // The suite's registry values are read as cadutil's AccessCommonRegValue
    // reads them, which the Excel table library does not link: a value
    // that is missing, empty or longer than 253 bytes reads as the default,
    // written back in its place.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vaelmor\\Common", 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return CString();
    char path[254] = "";
    DWORD type = 0, size = sizeof path;
    const LONG read = RegQueryValueEx(key, kWordListValue, nullptr, &type, (BYTE*)path, &size);
    path[sizeof path - 1] = '\0';
    CString file = path;
    if (read != ERROR_SUCCESS || file.IsEmpty()) {
        file = kDefaultWordList;
        // A default that cannot be written back gives no path, as there.
        if (RegSetValueEx(key, kWordListValue, 0, REG_SZ, (const BYTE*)file.GetString(),
                          (DWORD)file.GetLength() + 1) != ERROR_SUCCESS)
            file.Empty();
    }
    RegCloseKey(key);
    return file;
}

int TranslateRuns(CStringArray& runs, CStringArray& kinds, const CString& wordListFile) {
    CWordsLt words;
    words.LoadFile(wordListFile);  // a list that does not load finds nothing
    CStringArray joined, joinedKinds;
    for (INT_PTR i = 0; i < runs.GetSize(); ++i) {
        CString run = runs[i];
        CString kind = i < kinds.GetSize() ? kinds[i] : CString();
        if (IsChineseRun(kind)) {
            const CString english = words.LookupEnglish(run);
            if (!english.IsEmpty()) run = english, kind = "E";
        }
        const INT_PTR last = joined.GetSize() - 1;
        if (last >= 0 && joinedKinds[last] == kind) joined[last] += run;
        else joined.Add(run), joinedKinds.Add(kind);
    }
    runs.RemoveAll();
    runs.Append(joined);
    kinds.RemoveAll();
    kinds.Append(joinedKinds);
    return (int)runs.GetSize();
}

int TranslateRuns(CStringArray& runs, CStringArray& kinds) {
    bool hasChinese = false;
    for (INT_PTR i = 0; i < kinds.GetSize() && !hasChinese; ++i) hasChinese = IsChineseRun(kinds[i]) != 0;
    // The registry and the word list are not touched for a text without
    // Chinese, which is most of a table's numbers.
    if (!hasChinese) return (int)runs.GetSize();
    return TranslateRuns(runs, kinds, WordListFile());
}

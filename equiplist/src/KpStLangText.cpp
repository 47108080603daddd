// A text as runs of Chinese and of other characters; see KpStLangText.h.
#include "equiplist/KpStLangText.h"

#include "AccessCommonRegValue.h"
#include "equiplist/TableTexts.h"
#include "scribe/words/CWordsLt.h"

KpStLangText::KpStLangText() = default;

KpStLangText::KpStLangText(const KpStLangText& other) : KpStLangText() { *this = other; }

KpStLangText& KpStLangText::operator=(const KpStLangText& other) {
    if (this == &other) return *this;
    m_runs.RemoveAll();
    m_runs.Append(other.m_runs);
    m_kinds.RemoveAll();
    m_kinds.Append(other.m_kinds);
    return *this;
}

KpStLangText::~KpStLangText() = default;

void KpStLangText::SetText(CString text) { SplitTextByLang(m_runs, m_kinds, text); }

CString KpStLangText::GetRunText(int index) const {
    return index >= 0 && index < GetRunCount() ? m_runs[index] : CString();
}

CString KpStLangText::GetRunLang(int index) const {
    return index >= 0 && index < GetRunCount() ? m_kinds[index] : CString();
}

int KpStLangText::IsEqual(const KpStLangText& other) const {
    if (GetRunCount() != other.GetRunCount()) return 0;
    for (int i = 0; i < GetRunCount(); ++i)
        if (m_runs[i] != other.m_runs[i] || m_kinds[i] != other.m_kinds[i]) return 0;
    return 1;
}

CString KpStLangText::WordListFile() {
    char path[254] = "";
    AccessCommonRegValue(0, "", "KPWORDSFILE", "C:\\kpWords.wds", path, nullptr, nullptr, sizeof path);
    return path;
}

int KpStLangText::TranslateToEnglish() {
    bool hasChinese = false;
    for (int i = 0; i < GetRunCount() && !hasChinese; ++i) hasChinese = IsChineseRun(m_kinds[i]) != 0;
    // The registry and the word list are not touched for a text without
    // Chinese, which is most of a table's numbers.
    if (!hasChinese) return GetRunCount();
    return TranslateToEnglish(WordListFile());
}

int KpStLangText::TranslateToEnglish(CString wordListFile) {
    CWordsLt words;
    words.LoadFile(wordListFile);  // a list that does not load finds nothing
    CStringArray runs, kinds;
    for (int i = 0; i < GetRunCount(); ++i) {
        CString run = m_runs[i];
        CString kind = m_kinds[i];
        if (IsChineseRun(kind)) {
            const CString english = words.LookupEnglish(run);
            if (!english.IsEmpty()) run = english, kind = "E";
        }
        const INT_PTR last = runs.GetSize() - 1;
        if (last >= 0 && kinds[last] == kind) runs[last] += run;
        else runs.Add(run), kinds.Add(kind);
    }
    m_runs.RemoveAll();
    m_runs.Append(runs);
    m_kinds.RemoveAll();
    m_kinds.Append(kinds);
    return GetRunCount();
}

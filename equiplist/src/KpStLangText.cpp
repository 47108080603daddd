// A text as runs of Chinese and of other characters; see KpStLangText.h.
#include "equiplist/KpStLangText.h"

#include "equiplist_shared/LangRuns.h"
#include "equiplist_shared/TableTexts.h"

// Holds a text as two parallel arrays, the runs in m_runs and the kind of each run in m_kinds,
// which SetText fills through SplitTextByLang. Item i of one belongs to item i of the other, so
// both are copied, compared and passed to TranslateRuns together.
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

// An index outside 0 to GetRunCount() - 1 gives an empty string: with two runs, -1 and 2 both do.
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

CString KpStLangText::WordListFile() { return ::WordListFile(); }

int KpStLangText::TranslateToEnglish() { return TranslateRuns(m_runs, m_kinds); }

int KpStLangText::TranslateToEnglish(CString wordListFile) { return TranslateRuns(m_runs, m_kinds, wordListFile); }

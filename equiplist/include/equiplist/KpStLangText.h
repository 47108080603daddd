// KpStLangText: a text kept as runs of Chinese ("C") and of other
// characters ("E"), so that a table cell can write each run in its own
// height and put the Chinese runs into English through the word list.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equiplist/equiplist_export.h"

class EQUIPLIST_API KpStLangText {
public:
    KpStLangText();
    KpStLangText(const KpStLangText& other);
    KpStLangText& operator=(const KpStLangText& other);
    virtual ~KpStLangText();

    // Replaces the runs by those of the text (SplitTextByLang).
    void SetText(CString text);
    int GetRunCount() const { return (int)m_runs.GetSize(); }
    // The run or its kind; "" for an index out of range.
    CString GetRunText(int index) const;
    CString GetRunLang(int index) const;
    // 1 when both have the same runs of the same kinds.
    int IsEqual(const KpStLangText& other) const;
    // Every Chinese run that the word list knows becomes its English text
    // (kind "E"), and neighbouring runs of one kind are joined. The word
    // list is the file named by the registry value KPWORDSFILE, loaded
    // afresh, and only when there is a Chinese run. The run count after.
    int TranslateToEnglish();
    // The same with the word list of that file ("" finds nothing).
    int TranslateToEnglish(CString wordListFile);

    // The path of the word list the material tables use: the registry
    // value KPWORDSFILE, "C:\kpWords.wds" when it is missing or empty.
    static CString WordListFile();

private:
    CStringArray m_runs;   // the pieces of the text, in order
    CStringArray m_kinds;  // "C" or "E" per run (empty for the run of an empty text)
};

// A text's runs of Chinese and of other characters (SplitTextByLang) put
// into English through the Chinese-English word list: what KpStLangText
// does with its runs, and what the Excel table library does with a cell
// written in English.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equiplist_shared/shared_marks.h"

EQUIPLIST_SHARED_BEGIN

// The path of the word list the material tables use: the registry value
// KPWORDSFILE, "C:\kpWords.wds" when it is missing or empty.
CString WordListFile();
// Every Chinese run that the word list of the file knows becomes its
// English text (kind "E"), and neighbouring runs of one kind are joined;
// a list that does not load finds nothing. The run count after.
int TranslateRuns(CStringArray& runs, CStringArray& kinds, const CString& wordListFile);
// The same with the list of WordListFile, which is read (the registry and
// the list) only when there is a Chinese run.
int TranslateRuns(CStringArray& runs, CStringArray& kinds);

EQUIPLIST_SHARED_END

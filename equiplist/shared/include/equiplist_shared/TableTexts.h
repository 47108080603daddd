// The small text and list operations of the material tables, compiled into
// the Excel table library as well: names sorted by length, a name added without
// repeats, empty brackets and trailing separators removed, the number
// test, the cut of a text into Chinese and other runs, and the digits at
// the end of a block name.
//
// Texts are GBK. Every test and cut goes by whole characters: the second
// byte of a double-byte character never counts as a character of its own.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "equiplist_shared/shared_marks.h"

EQUIPLIST_SHARED_BEGIN

// The longest first (shortestFirst 0) or the shortest first, by bytes; of
// equal lengths the later item comes first. The number of items.
int SortStrArrByLength(CStringArray& items, int shortestFirst);
// Appends the text as it stands unless it is blank or an item equals it
// (both upper-cased and trimmed).
void AddStrNoRepeat(CStringArray& items, CString text);
// The text without its empty bracket pairs ("()", "[]", "（）", ...), nested
// ones too; a pair with anything inside, a blank even, stays.
CString RemoveEmptyBrackets(CString text);
// The text without the separators ("+-_,:;" and their full-width forms)
// at its end.
CString TrimEndSeparators(CString text);
// 1 when the trimmed text is a decimal number with an optional sign and an
// optional signed exponent ("12", "-3.5", "5.", ".", "1E+5"); the value
// (atof of the trimmed text) is stored when value is not null.
int IsNumberStr(CString text, double* value);
// Cuts the text into maximal runs of Chinese ("C": every double-byte
// character) and other characters ("E"); an empty text gives one empty
// run of an empty kind. The number of runs.
int SplitTextByLang(CStringArray& runs, CStringArray& kinds, CString text);
// 1 for the kind of a Chinese run.
int IsChineseRun(CString kind);
// The name without the digits at its end (full-width digits too), removed
// one character at a time while, when keep is positive, more than keep
// characters remain. «BTET12» with keep 0 gives «BTET».
CString StripTrailingDigits(CString name, int keep);

EQUIPLIST_SHARED_END

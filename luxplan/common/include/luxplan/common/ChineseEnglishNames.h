// The Chinese-English luminaire and lamp names of the English reports:
// "照度灯具中英文对照.txt" in the text folder, one "中文=English" a line,
// loaded into pairs when a calculation dialog opens. A name is written in
// English only when one pair alone turns it into a text without Chinese
// characters; the first such pair in the file wins.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "KpStBlockLayerArray.h"

typedef CArray<sBlockLayer, const sBlockLayer&> NamePairArray;

// Fills the pairs from the file (Chinese in the first text, English in the
// second); a file that cannot be read leaves them as they were.
void LoadChineseEnglishNames(NamePairArray& pairs);
// The same from a file of the caller's.
void LoadChineseEnglishNames(NamePairArray& pairs, const CString& file);

// 1 when the text was replaced by its translation, else 0 and unchanged.
int TranslateToEnglish(CString& text, const NamePairArray& pairs);

// The suite's word list as the text helpers of this library use it: read
// only, from the file that the registry value KPWORDSFILE names, and kept
// loaded while that file stays as it was. Library-internal.
#pragma once

#include <afx.h>

#include "scribe/words/CWordsLt.h"

namespace acadutil {

// The path the registry value KPWORDSFILE gives (default "C:\kpWords.wds",
// written back when missing or empty).
CString wordFilePath();

// The word list of the file: read when first asked for and again only when
// the file's size or modification time has changed since; an empty list
// when the file is missing, empty or unreadable. The reference stays good
// until the next call.
const CWordsLt& wordList(const CString& path);

// How often a word file has been read (the tests and the benchmark).
long wordListReads();

}  // namespace acadutil

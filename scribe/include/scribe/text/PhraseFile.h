// A category of the phrase library: a GBK text file of one phrase a line
// (CR LF), "word\防雷接地说明书.txt" and its neighbours. On reading, empty
// lines and lines equal byte for byte to an earlier one are left out and
// the rest numbered 0, 1, 2 ... in file order (the input order); on
// writing each phrase goes to the line of its number, so that the file
// keeps the input order however the phrases are shown.
#pragma once

#include <vector>

#include <afx.h>
#include <afxcoll.h>

struct NumberedPhrase {
    CString text;
    int number = 0;
};

// The phrases of the file in input order; false, with the list as it was,
// when the file does not open.
bool ReadPhraseFile(const CString& path, CStringArray& phrases);
// The n phrases written at the lines of their numbers among n + 1 lines (a
// number no phrase holds, and the last, give empty lines; a number outside
// 0 .. n is left out), through a private file and a rename; false when
// the file cannot be written.
bool WritePhraseFile(const CString& path, const std::vector<NumberedPhrase>& phrases);
// The byte order of two GBK texts (the first-level characters of GB 2312
// in pinyin order): negative, 0 or positive.
int CompareGbkBytes(const CString& a, const CString& b);

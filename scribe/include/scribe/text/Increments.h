// The parts of a text that count on from copy to copy ("第3章" → "第4章",
// "B栋" → "C栋", "二层" → "三层"): the character classes that can count, how
// a class run is found in a text, and how a run steps by a whole number.
// Plain string functions over GBK text; every scan goes by whole
// characters, so a class member never matches inside a double-byte
// character.
#pragma once

#include <afx.h>
#include <afxcoll.h>

enum IncrementKind {
    kDigit = 0,           // runs of "1234567890", stepped as a decimal number
    kStem = 1,            // one of 甲乙丙丁戊己庚辛壬癸, cyclic
    kLetter = 2,          // one letter, cyclic within its case
    kNumeral = 3,         // runs of 一二三四五六七八九零十百千万
    kCapitalNumeral = 4,  // runs of 壹贰叁肆伍陆柒捌玖零拾佰仟万
};
const int kIncrementKindCount = 5;

// Kinds 0, 3, 4: the number of maximal runs of class members; kinds 1, 2:
// the number of class characters. start and length: the byte position and
// length of the first (for kinds 1 and 2 length is always the member width,
// 1 or 2); untouched when nothing is found (but that length). 0 for an
// empty or blank text.
int CountCharClassRuns(CString text, int* start, int* length, IncrementKind kind);
// The same by reference, as the picking calls it.
int FindIncrementRun(CString text, int& start, int& length, int kind);

// The part stepped on by n (negative steps back). Digits: the decimal
// value, padded with "0" to the run's width; a value below 0 leaves the
// run as it was, with *refused set. Stems and letters wrap. Numerals are
// read with their units (十五 is 15, 一百零一 101) and written in the
// standard form (十, 十一, 二十一, 一百, 一百零一); a run of several numerals
// without a unit (二零零九, a year) steps digit by digit with its width; a
// value below 1, or beyond 99999999, leaves the run as it was (with
// *refused set). n = 0 gives the part unchanged.
CString StepCharClassRun(CString text, IncrementKind kind, int n, bool* refused = nullptr);

// The value of a numeral run of the kind (3 or 4) read with its units, and
// the standard form of a value; -1 / "" when they cannot be.
long long ReadNumeralValue(const CString& run, IncrementKind kind);
CString WriteNumeralValue(long long value, IncrementKind kind);

// The text cut into display characters: "%" and the two bytes after it, a
// byte of 128 or more with the next, any other byte alone (a unit at the
// end may be shorter); 1.
int SplitTextChars(CString text, CStringArray& chars);

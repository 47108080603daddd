// The text tools' small string functions over GBK CStrings: fields cut by
// a separator, every occurrence replaced, the number format of the
// dialogs, the character tests of number fields, and a text file read and
// written as lines. Every search goes by whole characters, so a separator
// never matches the trail byte of a double-byte character.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// 1 when the two texts are equal once each is trimmed of white space
// (case matters). IsSameTrimmed(" ", text) tells whether a text is blank.
int IsSameTrimmed(CString a, CString b);

// The text before and after the first occurrence of the separator, when
// the text is longer than the separator and holds it; else "".
CString TextBefore(CString text, CString separator);
CString TextAfter(CString text, CString separator);

// The field of that index, counted from 0; an index past the last field
// gives the last, and a separator at the very end opens no field.
CString GetSeparatedField(CString text, CString separator, int index);
// How many fields: 0 for an empty text, 1 for a text without the separator.
int CountSeparatedFields(CString text, CString separator);
// The lines of a text with "\r\n" between them, by the two functions
// above: an empty line between two breaks is a line, a break at the very
// end adds none, an empty text has none. The list is emptied first.
void SplitTextLines(CString text, CStringArray& lines);
// Every occurrence of the pattern, from the left and not overlapping,
// replaced; an empty pattern gives the text unchanged.
CString ReplaceAll(CString text, CString pattern, CString replacement);

// The value with six decimals, the fraction's trailing zeros and the
// integer part's leading zeros removed: 2.8 "2.8", 100 "100", 1e-7 "0",
// -0.25 "-0.25".
CString FormatNumber(double value);
// 1 when the trimmed text is empty or only digits with at most a leading
// "+" or "-" (IsRealText also allows "."; "1.2.3" passes, as the test
// looks at the characters only).
int IsIntegerText(CString text);
int IsRealText(CString text);

// The text files of the text tools, line by line. They stand in the
// module's namespace: lightsys has a reader of the same name that trims
// its lines and drops the empty ones, and a program that links both must
// reach each one from its own calls.
namespace scribe {

// The lines with CR LF after each (an empty list writes one line end),
// written whole over the file; 1, or 0 for an empty path or a failed write.
int WriteTextLines(CStringArray& lines, CString path);
// Every line of the file without its line end (CR LF or LF), empty lines
// kept; 1, or 0 with the list as it was for an empty path or a file that
// does not open.
int ReadTextLines(CStringArray& lines, CString path);

}  // namespace scribe

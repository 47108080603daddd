// Finding and replacing a text in a string, as the find and replace
// dialog matches: without match case the letters a to z and A to Z are
// alike (double-byte characters are compared as they are); with whole
// word a pattern of ASCII letters and digits only matches where neither
// the character before nor the one after is such a letter or digit, and
// the search goes on to the next occurrence when one is part of a longer
// word. Every search goes by whole GBK characters: a hit never starts in
// the middle of a double-byte character, and the trail byte of one is
// never taken for a letter. Indexes and lengths are in bytes.
//
// The contents of a multi-line text are matched in their visible text
// only: a format code ("\H2.5;", "\P", "{", ...) is neither matched nor
// cut, and a hit never runs across one.
#pragma once

#include <afx.h>

// 1 for the letters A to Z, a to z and the digits 0 to 9.
int IsWordChar(char c);
// 1 when the text is empty or made of such characters only.
int IsWordText(CString text);

// The byte index of the first hit of the pattern, or -1.
int FindInText(CString& text, CString pattern, int wholeWord, int matchCase);
// Every hit, from the left and not overlapping, replaced; the number of
// replacements. An empty find text replaces nothing.
int ReplaceInText(CString& text, CString find, CString replacement, int wholeWord, int matchCase);

// The same over the stored contents of a multi-line text, by its visible
// text: the index in the contents of the first hit, or -1; the number of
// replacements, the codes left as they were.
int FindInMTextContents(const CString& contents, CString pattern, int wholeWord, int matchCase);
int ReplaceInMTextContents(CString& contents, CString find, CString replacement, int wholeWord, int matchCase);

// How the text tools tell Chinese text from Western text, and the
// character units of a text's content. A byte is printable ASCII from 32
// to 126; a text holding anything else (a Chinese character, a tab, a
// line end) takes the Chinese height, any other the English height.
#pragma once

#include <afx.h>

// 1 when the text holds a character outside printable ASCII; 0 for an
// empty text or one of printable ASCII only.
int HasNonAsciiChars(const CString& text);
// The bytes of the text's characters outside printable ASCII: both bytes
// of a double-byte character (whose trail byte may look like a letter),
// one for a control character. Its parity tells whether a cut at a byte
// position splits a character.
int CountNonAsciiBytes(const CString& text);

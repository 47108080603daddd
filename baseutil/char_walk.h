// The character walk of baseutil's own loops, over the platform's lead-byte
// test: a GBK lead byte with a byte after it starts a two-byte character,
// whose second byte may look like "\\", "]" or a letter and must never be
// taken for one. Private to the library.
#pragma once

#include <afx.h>
#include <windows.h>
#include "vaelmor/codepage.h"

namespace baseutil {

// Length (1 or 2) of the character that starts at byte pos of a text of len bytes.
inline int charLengthAt(const char* text, int pos, int len) {
    return (int)vaelmor::gbkCharLength(text + pos, text + len);
}

// Byte position of the last character of the text, -1 when it is empty.
inline int lastCharStart(const char* text, int len) {
    int last = -1;
    for (int i = 0; i < len; i += charLengthAt(text, i, len)) last = i;
    return last;
}

// True when the last character is a backslash of its own: the second byte
// of "乗" is 5C too, and a folder that ends in it still needs its separator.
inline bool endsWithBackslash(const CString& text) {
    return !text.IsEmpty() && text.ReverseFind('\\') == text.GetLength() - 1;
}

}  // namespace baseutil

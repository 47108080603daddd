// How the text tools walk a text character by character. A TEXT's content
// is cut into units: a control code ("%" and the two bytes after it, as
// "%%d"), a double-byte character, or a single byte; positions and lengths
// stay byte offsets into the GBK text. A phrase set upright is cut into
// characters, one line each: a GBK lead byte (0x81 to 0xFE) with the byte
// after it, any other byte alone.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// Empties units and fills it with the content's units in order; 1.
int SplitTextUnits(CString text, CStringArray& units);
// Empties characters and fills it with the phrase's characters in order:
// never half a Chinese character, never a blank paired with one.
void SplitPhraseCharacters(CString phrase, CStringArray& characters);

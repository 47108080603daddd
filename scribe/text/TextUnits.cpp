// The character units of texts; see TextUnits.h.
#include "scribe/text/TextUnits.h"

#include "vaelmor/codepage.h"

// Cuts a text into units in two ways: SplitTextUnits keeps "%" and the two bytes after it
// together, while SplitPhraseCharacters goes by GBK characters alone.
int SplitTextUnits(CString text, CStringArray& units) {
    units.RemoveAll();
    const char* p = text;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        const unsigned char c = (unsigned char)p[i];
        const int length = c == '%' ? 3 : c >= 0x80 ? 2 : 1;
        // A unit cut off by the end is taken short, so i lands on n.
        const int taken = i + length > n ? n - i : length;
        units.Add(CString(p + i, taken));
        i += taken;
    }
    return 1;
}

void SplitPhraseCharacters(CString phrase, CStringArray& characters) {
    characters.RemoveAll();
    const char* p = phrase;
    const char* end = p + phrase.GetLength();
    for (const char* q = p; q < end;) {
        const size_t step = vaelmor::gbkCharLength(q, end);
        characters.Add(CString(q, (int)step));
        q += step;
    }
}

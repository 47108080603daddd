// The byte classes of texts; see CharClasses.h.
#include "scribe/text/CharClasses.h"

#include "vaelmor/codepage.h"

namespace {

// Finds bytes outside the range 32 to 126, as a yes or no or as a count that takes double-byte
// characters whole.
bool printable(char c) { return c >= 32 && c <= 126; }

}  // namespace

int HasNonAsciiChars(const CString& text) {
    const char* p = text;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!printable(p[i])) return 1;
    return 0;
}

int CountNonAsciiBytes(const CString& text) {
    const char* p = text;
    const char* end = p + text.GetLength();
    int count = 0;
    for (const char* q = p; q < end;) {
        const size_t step = vaelmor::gbkCharLength(q, end);
        // Both bytes of a double-byte character count, even when the second alone would be
        // printable.
        if (step == 2 || !printable(*q)) count += (int)step;
        q += step;
    }
    return count;
}

// The phrase files; see PhraseFile.h.
#include "scribe/text/PhraseFile.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "scribe/text/StringFields.h"

// Reads a phrase file to a list without empty or repeated lines, writes numbered phrases back to
// the lines of their numbers, and orders texts by their bytes.
bool ReadPhraseFile(const CString& path, CStringArray& phrases) {
    CStringArray lines;
    if (!scribe::ReadTextLines(lines, path)) return false;
    // Cleared only after a successful read, so a failure leaves the caller's list alone.
    phrases.RemoveAll();
    std::set<std::string> seen;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.IsEmpty()) continue;
        if (!seen.insert(std::string((LPCSTR)line, (size_t)line.GetLength())).second) continue;
        phrases.Add(line);
    }
    return true;
}

bool WritePhraseFile(const CString& path, const std::vector<NumberedPhrase>& phrases) {
    CStringArray lines;
    // One more than the phrases, so numbers 1 to size fit; unused lines stay empty, and
    // ReadPhraseFile skips them.
    lines.SetSize((INT_PTR)phrases.size() + 1);
    for (const NumberedPhrase& p : phrases)
        if (p.number >= 0 && p.number <= (int)phrases.size()) lines[p.number] = p.text;
    return scribe::WriteTextLines(lines, path) != 0;
}

int CompareGbkBytes(const CString& a, const CString& b) {
    const size_t n = (size_t)std::min(a.GetLength(), b.GetLength());
    const int c = std::memcmp((LPCSTR)a, (LPCSTR)b, n);
    if (c != 0) return c;
    return a.GetLength() - b.GetLength();
}

// Finding and replacing in strings and in multi-line text contents; see
// FindReplace.h.
#include "scribe/text/FindReplace.h"

#include <cstring>
#include <vector>

#include "vaelmor/codepage.h"

namespace {

int CharLength(const CString& text, int at) {
    const char* p = text;
    return (int)vaelmor::gbkCharLength(p + at, p + text.GetLength());
}

// The start of the character before the one at `at`, or -1 at the start.
int PreviousCharStart(const CString& text, int at) {
    int previous = -1;
    for (int i = 0; i < at; i += CharLength(text, i)) previous = i;
    return previous;
}

// A single-byte word character starts at `at`.
bool WordCharAt(const CString& text, int at) {
    return at >= 0 && at < text.GetLength() && CharLength(text, at) == 1 && IsWordChar(text[at]);
}

bool StandsAlone(const CString& text, int at, int length) {
    return !WordCharAt(text, PreviousCharStart(text, at)) && !WordCharAt(text, at + length);
}

// The first hit at or after `from` (both already in the case compared).
int FindFrom(const CString& text, const CString& pattern, int from, bool wholeWord) {
    for (int i = text.Find(pattern, from); i >= 0; i = text.Find(pattern, i + 1))
        if (!wholeWord || StandsAlone(text, i, pattern.GetLength())) return i;
    return -1;
}

struct Compared {
    CString text, pattern;
    bool wholeWord;
};

Compared AsCompared(const CString& text, const CString& pattern, int wholeWord, int matchCase) {
    Compared c{text, pattern, wholeWord && !pattern.IsEmpty() && IsWordText(pattern)};
    if (!matchCase) {
        c.text.MakeUpper();
        c.pattern.MakeUpper();
    }
    return c;
}

// A piece of multi-line text contents: visible text or one format code.
struct ContentsPiece {
    CString text;
    bool visible;
};

// The length of the format code that starts at `at` (a "\" or a brace).
int CodeLength(const CString& contents, int at) {
    const int n = contents.GetLength();
    if (contents[at] != '\\') return 1;
    if (at + 1 >= n) return 1;
    const char code = contents[at + 1];
    if (CharLength(contents, at + 1) != 1) return 1;
    // Codes that end with a ";": heights, widths, fonts, colours, stacks...
    if (strchr("HWQTACcFfpS", code)) {
        const int end = contents.Find(';', at + 2);
        return (end < 0 ? n : end + 1) - at;
    }
    if (code == 'U' && at + 7 <= n && contents[at + 2] == '+') return 7;
    if (code == 'M' && at + 8 <= n && contents[at + 2] == '+') return 8;
    // "\P", "\~", "\L" and the like, and the escaped "\\", "\{", "\}".
    return 2;
}

std::vector<ContentsPiece> SplitContents(const CString& contents) {
    std::vector<ContentsPiece> pieces;
    const int n = contents.GetLength();
    for (int i = 0; i < n;) {
        const bool code = contents[i] == '\\' || contents[i] == '{' || contents[i] == '}';
        const int length = code ? CodeLength(contents, i) : CharLength(contents, i);
        if (!code && !pieces.empty() && pieces.back().visible) pieces.back().text += contents.Mid(i, length);
        else pieces.push_back({contents.Mid(i, length), !code});
        i += length;
    }
    return pieces;
}

}  // namespace

int IsWordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int IsWordText(CString text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsWordChar(text[i])) return 0;
    return 1;
}

int FindInText(CString& text, CString pattern, int wholeWord, int matchCase) {
    const Compared c = AsCompared(text, pattern, wholeWord, matchCase);
    return FindFrom(c.text, c.pattern, 0, c.wholeWord);
}

int ReplaceInText(CString& text, CString find, CString replacement, int wholeWord, int matchCase) {
    if (find.IsEmpty()) return 0;
    const Compared c = AsCompared(text, find, wholeWord, matchCase);
    CString out;
    int from = 0, count = 0;
    for (int i; (i = FindFrom(c.text, c.pattern, from, c.wholeWord)) >= 0; ++count) {
        out += text.Mid(from, i - from) + replacement;
        from = i + find.GetLength();
    }
    if (count) text = out + text.Mid(from);
    return count;
}

int FindInMTextContents(const CString& contents, CString pattern, int wholeWord, int matchCase) {
    int at = 0;
    for (ContentsPiece& piece : SplitContents(contents)) {
        if (piece.visible) {
            const int hit = FindInText(piece.text, pattern, wholeWord, matchCase);
            if (hit >= 0) return at + hit;
        }
        at += piece.text.GetLength();
    }
    return pattern.IsEmpty() ? 0 : -1;
}

int ReplaceInMTextContents(CString& contents, CString find, CString replacement, int wholeWord, int matchCase) {
    CString out;
    int count = 0;
    for (ContentsPiece& piece : SplitContents(contents)) {
        if (piece.visible) count += ReplaceInText(piece.text, find, replacement, wholeWord, matchCase);
        out += piece.text;
    }
    if (count) contents = out;
    return count;
}

// Text conversion at the edges of the suite. Narrow text inside the suite is
// GBK (code page 936); the terminal, file names, DXF, SQLite and OOXML are
// UTF-8. Conversion never fails: a byte that does not convert becomes "?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vaelmor {

std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);

// GBK to UTF-16/UTF-32 wide text (wchar_t) and back, for the drawing
// library's wide strings and the Win32 wide-character functions.
std::wstring gbkToWide(std::string_view gbk);
std::string wideToGbk(std::wstring_view wide);

// UTF-8 to wide text and back (code page 65001 of the Win32 calls).
std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);

// True when every byte of the text converts (nothing would become "?").
bool isValidGbk(std::string_view gbk);
bool isValidUtf8(std::string_view utf8);

// True when the byte can start a two-byte GBK character (0x81..0xFE).
inline bool isGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when the byte can end a two-byte GBK character (0x40..0xFE but 0x7F).
inline bool isGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Length in bytes of the character that starts at p: 2 for a lead byte
// followed by a trail byte, else 1. A lead byte before anything else (a
// quote, a digit, a line end, the end of the text) is a byte of its own,
// which the converter turns into one "?" and then reads the next byte
// afresh; every walk must agree with it, or a quote after a stray lead
// byte would be hidden from a search and still reach the database as a
// quote. The one character walker of the suite: every search, split, case
// change and cut steps with it.
inline size_t gbkCharLength(const char* p, const char* end) {
    return (isGbkLeadByte((unsigned char)p[0]) && p + 1 < end && isGbkTrailByte((unsigned char)p[1])) ? 2 : 1;
}

// The same for a text ended by a NUL (a NUL is never a trail byte).
inline size_t gbkCharLength(const char* p) {
    return (isGbkLeadByte((unsigned char)p[0]) && isGbkTrailByte((unsigned char)p[1])) ? 2 : 1;
}

// The longest head of the text, at most limit bytes, that ends on a whole
// character: where a text is cut to fit a buffer, half a character would
// swallow the byte after it.
inline size_t gbkCutLength(std::string_view text, size_t limit) {
    const char* p = text.data();
    const char* end = p + text.size();
    size_t n = 0;
    while (n < text.size()) {
        size_t step = gbkCharLength(p + n, end);
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

// Copies the longest head of the text that ends on a whole character and
// leaves room for the terminating NUL into a buffer of size bytes, then the
// NUL; the number of bytes copied before it. A buffer of no size is left
// alone. The copy of every fixed-size field and caller's buffer.
inline size_t gbkCopyCut(char* buffer, size_t size, std::string_view text) {
    if (!buffer || size == 0) return 0;
    const size_t n = gbkCutLength(text, size - 1);
    for (size_t i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = '\0';
    return n;
}

// The characters of a text, one at a time, each as the view of its one or
// two bytes cut as gbkCharLength cuts them:
//
//     for (std::string_view c : GbkChars(text))
//         if (c == "\\") ...   // a "\" of its own, never the trail byte of 乗
//
// A character's place in the text is c.data() - text.data().
class GbkChars {
public:
    class iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(const char* at, const char* end) : at_(at), end_(end) {}
        std::string_view operator*() const { return std::string_view(at_, gbkCharLength(at_, end_)); }
        iterator& operator++() {
            at_ += gbkCharLength(at_, end_);
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const char* at_ = nullptr;
        const char* end_ = nullptr;
    };

    explicit GbkChars(std::string_view text) : text_(text) {}
    iterator begin() const { return iterator(text_.data(), text_.data() + text_.size()); }
    iterator end() const { return iterator(text_.data() + text_.size(), text_.data() + text_.size()); }

private:
    std::string_view text_;
};

// The position of the first or the last character of the text that is one
// of the single-byte characters of the set, found by whole characters (the
// trail byte of "誠" is 0x5C and is no "\"); npos when there is none.
inline size_t gbkFindFirstOf(std::string_view text, std::string_view set) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (const char* q = p; q < end; q += gbkCharLength(q, end))
        if (set.find(*q) != std::string_view::npos) return (size_t)(q - p);
    return std::string_view::npos;
}

inline size_t gbkFindLastOf(std::string_view text, std::string_view set) {
    const char* p = text.data();
    const char* end = p + text.size();
    size_t last = std::string_view::npos;
    for (const char* q = p; q < end; q += gbkCharLength(q, end))
        if (set.find(*q) != std::string_view::npos) last = (size_t)(q - p);
    return last;
}

// The position of the text's last character; npos for an empty text.
inline size_t gbkLastCharStart(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    size_t last = std::string_view::npos;
    for (const char* q = p; q < end; q += gbkCharLength(q, end)) last = (size_t)(q - p);
    return last;
}

// True when the text's last whole character is a "\".
inline bool endsWithBackslash(std::string_view text) {
    return !text.empty() && gbkFindLastOf(text, "\\") == text.size() - 1;
}

}  // namespace vaelmor

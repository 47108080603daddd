// The characters of the package parts' text, for the XML reader and writer
// and for the sheets' text pools alike: which characters XML can hold, the
// spreadsheet's _xHHHH_ escapes of those it cannot, and UTF-8 out.
#pragma once

#include <cstddef>
#include <string>

namespace vaelmor::office {

inline bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

inline int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return (int)(c - '0');
    if (c >= 'a' && c <= 'f') return (int)(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return (int)(c - 'A' + 10);
    return -1;
}

// "_xHHHH_" at i of a text of characters (wide or decoded UTF-8).
template <class Text>
bool isEscapeAt(const Text& s, size_t i) {
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    for (size_t k = 2; k < 6; ++k)
        if (hexValue((char32_t)s[i + k]) < 0) return false;
    return true;
}

// The character the escape at i stands for (isEscapeAt holds there).
template <class Text>
char32_t escapedChar(const Text& s, size_t i) {
    int v = 0;
    for (size_t k = 2; k < 6; ++k) v = v * 16 + hexValue((char32_t)s[i + k]);
    return (char32_t)v;
}

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += (char)c;
    } else if (c < 0x800) {
        out += (char)(0xC0 | (c >> 6));
        out += (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += (char)(0xE0 | (c >> 12));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    } else {
        out += (char)(0xF0 | (c >> 18));
        out += (char)(0x80 | ((c >> 12) & 0x3F));
        out += (char)(0x80 | ((c >> 6) & 0x3F));
        out += (char)(0x80 | (c & 0x3F));
    }
}

}  // namespace vaelmor::office

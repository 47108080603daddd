// Narrow text conversions of the drawing library: GBK through the
// platform's converter, UTF-8 and ASCII directly (they are most of what a
// drawing holds, and DXF files hold a great deal of it), other code pages
// of old DXF files through iconv.
#pragma once

#include <string>
#include <string_view>

#include "OdString.h"

namespace oddb {

std::wstring decodeNarrow(std::string_view text, OdCodePageId codePage);
std::string encodeNarrow(const std::wstring& text, OdCodePageId codePage);

std::wstring utf8ToWideFast(std::string_view utf8);
std::string wideToUtf8Fast(std::wstring_view wide);
void appendUtf8(std::string& out, std::wstring_view wide);
bool isValidUtf8Fast(std::string_view text);
// The bytes of the valid UTF-8 character text begins with; 0 when it does
// not begin with one.
inline size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    unsigned char c = (unsigned char)text[0];
    if (c < 0x80) return 1;
    size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || c == 0xC0 || c == 0xC1 || len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if (((unsigned char)text[k] & 0xC0) != 0x80) return 0;
    return len;
}

// The code page a DXF $DWGCODEPAGE names ("ANSI_936"); CP_ANSI_1252 when unknown.
OdCodePageId codePageFromDxfName(std::string_view name);
const char* dxfNameOfCodePage(OdCodePageId codePage);

}  // namespace oddb

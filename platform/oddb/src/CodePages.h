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
// not begin with one. Three bytes are looked for first: a Chinese character.
inline size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text.data());
    if (b[0] < 0x80) return 1;
    auto follow = [&](size_t n) {  // the n bytes after the first continue it
        if (text.size() <= n) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((b[k] & 0xC0) != 0x80) return false;
        return true;
    };
    if ((b[0] & 0xF0) == 0xE0) return follow(2) ? 3 : 0;
    if ((b[0] & 0xE0) == 0xC0) return b[0] >= 0xC2 && follow(1) ? 2 : 0;
    if ((b[0] & 0xF8) == 0xF0) return follow(3) ? 4 : 0;
    return 0;
}

// The code page a DXF $DWGCODEPAGE names ("ANSI_936"); CP_ANSI_1252 when unknown.
OdCodePageId codePageFromDxfName(std::string_view name);
const char* dxfNameOfCodePage(OdCodePageId codePage);

}  // namespace oddb

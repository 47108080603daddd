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

// The code page a DXF $DWGCODEPAGE names ("ANSI_936"); CP_ANSI_1252 when unknown.
OdCodePageId codePageFromDxfName(std::string_view name);
const char* dxfNameOfCodePage(OdCodePageId codePage);

}  // namespace oddb

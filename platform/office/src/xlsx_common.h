// What the .xlsx reader and writer share: the built-in number formats, the
// pixel arithmetic of column widths, and the relationship and content
// type names of the package.
#pragma once

#include <string>

#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office::xlsx {

inline constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The code of a built-in format id, or "" for an id without one.
std::wstring builtinFormat(int id);
// The built-in id that writes a code portably, or -1.
int builtinFormatId(std::wstring_view code);

// A width in characters and the width a file stores (padding included).
double fileColumnWidth(double characters, const FontStyle& font);
double charactersFromFileWidth(double fileWidth, const FontStyle& font);

}  // namespace vaelmor::office::xlsx

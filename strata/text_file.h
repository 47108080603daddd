// The two file moves of the layer standard and the block-to-layer map:
// reading a text file whole before anything is replaced, and rewriting one
// through a temporary file beside it. Private to the library.
#pragma once

#include <vector>

#include <afx.h>

namespace strata {

// The lines of a text file as text mode reads them (a CR before the LF
// belongs to the line break; a last line without a line break counts).
// False when the file cannot be opened or read; lines is then untouched.
bool readTextLines(const CString& path, std::vector<CString>& lines);

// Writes the lines, each followed by CR LF as text mode writes it, to a new
// temporary file in the target's folder and renames that over the target.
// False when any step fails; the target is then as it was and no
// temporary file is left behind.
bool replaceTextFile(const CString& path, const std::vector<CString>& lines);

}  // namespace strata

// The named formats of the parameter dialog: each a saved set of the six
// text parameters under a name, kept in "st.syl" in the install root. The
// file is GBK text with CR LF line ends: the number of formats, then seven
// lines a format (name, style, Chinese height, English height, row
// spacing, width ratio, alignment "左", "中" or "右"), the numbers as the
// texts that stood in the dialog's edits.
#pragma once

#include <vector>

#include <afx.h>

struct NamedFormat {
    CString name;
    CString style;
    CString chineseHeight;
    CString englishHeight;
    CString rowSpacing;
    CString widthRatio;
    CString alignment;
};

// The file's path: the root folder and "st.syl".
CString NamedFormatsFile();

// The formats of the file, in file order, replacing what the list held.
// The count is the first line's leading number; the lines the file lacks
// read as empty texts, but a format of which not one line is in the file
// is not made (a count far beyond the file gives only the formats it
// holds). false, with the list emptied, when the file does not open.
bool ReadNamedFormats(const CString& path, std::vector<NamedFormat>& formats);
// The whole file written anew through a private file beside it and a
// rename, so that a failed write leaves the old file; false then.
bool WriteNamedFormats(const CString& path, const std::vector<NamedFormat>& formats);
// An empty file where none is; true when the file exists afterwards.
bool CreateEmptyFormatsFile(const CString& path);

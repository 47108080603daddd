// LsTableStyle: a table style of "lumqtable.syl"; see LsTableStyle.h.
#include "styledesk/records/LsTableStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KpIniFile.h"
#include "styledesk/records/record_names.h"
#include "styledesk/records/style_file.h"

// Keeps a table style as two parallel arrays, where index i of both describes the same row, and
// stores them as numbered keys in one ini section. Load empties and refills both arrays together,
// and Save walks them side by side. Copying takes the file path along, but comparing ignores it.
LsTableStyle::LsTableStyle() : styleFile(StyleTextFolder() + "lumqtable.syl") {}

LsTableStyle::LsTableStyle(const LsTableStyle& other) { *this = other; }

LsTableStyle& LsTableStyle::operator=(const LsTableStyle& other) {
    if (this == &other) return *this;
    styleFile = other.styleFile;
    styleName = other.styleName;
    // The MFC arrays have no usable assignment operator, so their elements are copied with Copy,
    // which replaces what the target held.
    rowContents.Copy(other.rowContents);
    rowHeights.Copy(other.rowHeights);
    return *this;
}

LsTableStyle::~LsTableStyle() = default;

int LsTableStyle::Load(CString name) {
    if (styleFile.IsEmpty() || name.IsEmpty()) return 0;
    styleName = name;
    const long count = KpIniFile::ReadKeyInRange(name, "数量", 0L, 0L, kMostCountedEntries, styleFile);
    rowContents.RemoveAll();
    rowHeights.RemoveAll();
    // Keys count from 1 and the arrays from 0: "元件1标高" fills rowHeights[0]. A missing key still
    // adds an entry, height 0 or empty content, which keeps the arrays aligned.
    for (int i = 1; i <= (int)count; ++i) {
        CString key;
        key.Format("元件%d标高", i);
        rowHeights.Add(std::atof(ReadProfileText(name, key, "", styleFile)));
        key.Format("元件%d类型", i);
        rowContents.Add(ReadProfileText(name, key, "", styleFile));
    }
    return 1;
}

void LsTableStyle::Save() {
    if (styleFile.IsEmpty()) return;
    if (!CheckRecordName(styleName, "样式")) return;
    // No old row keys are deleted here. After saving 3 rows over 5, the count of 3 is what keeps
    // Load from reaching rows 4 and 5.
    KpIniFile::WriteKey(styleName, "数量", (int)rowContents.GetSize(), styleFile);
    for (INT_PTR i = 0; i < rowContents.GetSize() && i < rowHeights.GetSize(); ++i) {
        CString key;
        key.Format("元件%d类型", (int)i + 1);
        KpIniFile::WriteKey(styleName, key, rowContents[i], styleFile);
        key.Format("元件%d标高", (int)i + 1);
        KpIniFile::WriteKey(styleName, key, rowHeights[i], styleFile);
    }
}

int LsTableStyle::operator==(const LsTableStyle& other) const {
    if (styleName != other.styleName) return 0;
    if (rowContents.GetSize() != other.rowContents.GetSize()) return 0;
    if (rowHeights.GetSize() != other.rowHeights.GetSize()) return 0;
    // The size checks above make it valid to index the other record's arrays with i.
    for (INT_PTR i = 0; i < rowContents.GetSize(); ++i)
        if (rowContents[i] != other.rowContents[i]) return 0;
    for (INT_PTR i = 0; i < rowHeights.GetSize(); ++i)
        if (std::fabs(rowHeights[i] - other.rowHeights[i]) > 0.01) return 0;
    return 1;
}

int LsTableStyle::GetAllStyleName(CStringArray& names) {
    return KpIniFile::GetAllSeg(names, styleFile) ? 1 : 0;
}

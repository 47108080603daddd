// The sheet sizes of the frame library: the table "tufu.txt" of standard
// sizes with their extension factors and zoning ("A1+0.25#D#6": size,
// factor, rows, columns), its lines grouped by size in file order, the
// A1-equivalent of a sheet and the zoning of a size and factor.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

namespace frametool {

// One run of consecutive lines of the same size; the three lists are
// parallel, one element per line.
struct SheetSizeGroup {
    CString name;           // the size of the run's first line ("A1")
    CStringArray factors;   // extension factors ("0", "0.25")
    CStringArray rows;      // zoning rows ("D")
    CStringArray columns;   // zoning columns ("6")

    SheetSizeGroup() = default;
    SheetSizeGroup(const SheetSizeGroup& other);
    SheetSizeGroup& operator=(const SheetSizeGroup& other);
};

// Groups the table's lines (GBK text, LF or CRLF). A line of fewer than
// three "#" pieces, or whose first piece has no "+", is skipped. The last
// group is always appended: a text without one accepted line gives one
// group with an empty name.
std::vector<SheetSizeGroup> ParseSheetSizeTable(const CString& text);

// The A1-equivalent of a sheet: method 1 gives (1 + f) x 2^(1-n), method 0
// gives 2^(1-n) + f x 2^(-n), n the sheet number 0-4 of the size and f the
// factor, trailing zeros trimmed. 0 (and "") for an empty size or factor,
// a size without a number, a factor that is no number; 1 otherwise, with
// "" for a sheet number outside 0-4.
int ComputeA1Equivalent(CString& out, CString size, CString factor, int method);

// The zoning of the first group of that size (without regard to case)
// whose factors hold the factor; both empty when none does.
void LookupZoning(CString& rows, CString& columns, const std::vector<SheetSizeGroup>& groups, const CString& size,
                  const CString& factor);

}  // namespace frametool

// The sheet-size table, the A1-equivalent and the zoning lookup; see
// frametool/SheetSizes.h.
#include "frametool/SheetSizes.h"

#include <cstdlib>

#include "KpStr.h"

namespace frametool {

// Parses the sheet-size text into groups and answers lookups on sheet sizes. Each accepted line
// adds one entry to factors, rows and columns alike, and LookupZoning uses the index found in
// factors to read the other two, so the three arrays must stay equally long. ComputeA1Equivalent
// works without the table. The copy operations are spelled out because CStringArray has none,
// while the vector of groups needs them.
SheetSizeGroup::SheetSizeGroup(const SheetSizeGroup& other) : name(other.name) {
    factors.Copy(other.factors);
    rows.Copy(other.rows);
    columns.Copy(other.columns);
}

SheetSizeGroup& SheetSizeGroup::operator=(const SheetSizeGroup& other) {
    if (this == &other) return *this;
    name = other.name;
    factors.Copy(other.factors);
    rows.Copy(other.rows);
    columns.Copy(other.columns);
    return *this;
}

std::vector<SheetSizeGroup> ParseSheetSizeTable(const CString& text) {
    std::vector<SheetSizeGroup> groups;
    SheetSizeGroup current;
    bool first = true;
    CStringArray lines;
    int count = KpStr::SplitStrBySymbol(lines, text, "\n");
    for (int i = 0; i < count; ++i) {
        CString line = lines[i];
        line.Trim();
        if (line.IsEmpty()) continue;
        CStringArray pieces, sizeParts;
        // A line "A2+0.5#4#6" gives size A2, factor 0.5, rows 4 and columns 6; a line with too few
        // parts is skipped.
        if (KpStr::SplitStrBySymbol(pieces, line, "#") < 3) continue;
        if (KpStr::SplitStrBySymbol(sizeParts, pieces[0], "+") < 2) continue;
        const CString& size = sizeParts[0];
        if (first) {
            current.name = size;
            first = false;
        } else if (size.CompareNoCase(current.name) != 0) {
            // Only neighbouring lines share a group: A1, A2, A1 makes three.
            groups.push_back(current);
            current = SheetSizeGroup();
            current.name = size;
        }
        current.factors.Add(sizeParts[1]);
        current.rows.Add(pieces[1]);
        current.columns.Add(pieces[2]);
    }
    // The last group is still open here. Text without a usable line therefore yields one group
    // with an empty name, not an empty vector.
    groups.push_back(current);
    return groups;
}

int ComputeA1Equivalent(CString& out, CString size, CString factor, int method) {
    out = "";
    if (size.IsEmpty() || factor.IsEmpty()) return 0;
    CString textPart, numberPart;
    if (!KpStr::SplitStrInTwoPart(textPart, numberPart, size)) return 0;
    // The sheet number; a long run of digits is no sheet, not an overflow.
    const long n = strtol(numberPart, nullptr, 10);
    double f = 0;
    if (!KpStr::IsDigit(&f, factor)) return 0;
    // Returns 1 with out still empty, so the result alone does not prove a value; the bound also
    // keeps the shift below in range.
    if (n < 0 || n > 4) return 1;
    // 2^(1-n): A0 is two A1 sheets, A2 half of one.
    const double a1Sheets = 2.0 / (double)(1 << n);
    // For A2 with factor 0.5, a1Sheets is 0.5: method 0 gives 0.625, any other 0.75.
    const double value = method == 0 ? a1Sheets + f * a1Sheets / 2 : (1 + f) * a1Sheets;
    out = KpStr::FormatDouble(value);
    return 1;
}

void LookupZoning(CString& rows, CString& columns, const std::vector<SheetSizeGroup>& groups, const CString& size,
                  const CString& factor) {
    rows = "";
    columns = "";
    for (const SheetSizeGroup& g : groups) {
        if (g.name.CompareNoCase(size) != 0) continue;
        int at = KpStr::FindStrInStrArr(g.factors, factor, 0);
        // The search goes on, since a later group may repeat the size and hold the factor.
        if (at < 0) continue;
        rows = g.rows[at];
        columns = g.columns[at];
        return;
    }
}

}  // namespace frametool

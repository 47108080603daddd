// Cell and range names: "A1", "$B$3", "A1:C3", whole columns "A:C" and
// whole rows "2:4", as the spreadsheet reads them.
#include <cwctype>

#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office {

std::wstring columnName(int column) {
    std::wstring letters;
    while (column > 0) {
        int r = (column - 1) % 26;
        letters.insert(letters.begin(), (wchar_t)(L'A' + r));
        column = (column - 1) / 26;
    }
    return letters;
}

int columnNumber(std::wstring_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    int n = 0;
    for (wchar_t c : letters) {
        c = (wchar_t)std::towupper((wint_t)c);
        if (c < L'A' || c > L'Z') return 0;
        n = n * 26 + (c - L'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

std::wstring cellName(int row, int column) { return columnName(column) + std::to_wstring(row); }

namespace {

// One side of a range: letters, digits, or both; "$" allowed before each.
bool parsePart(std::wstring_view text, int& row, int& column) {
    size_t i = 0;
    if (i < text.size() && text[i] == L'$') ++i;
    size_t letters = i;
    while (i < text.size() && std::iswalpha((wint_t)text[i]) && text[i] < 128) ++i;
    std::wstring_view col = text.substr(letters, i - letters);
    if (i < text.size() && text[i] == L'$') ++i;
    size_t digits = i;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i;
    std::wstring_view rowText = text.substr(digits, i - digits);
    if (i != text.size() || (col.empty() && rowText.empty())) return false;
    column = 0;
    row = 0;
    if (!col.empty() && (column = columnNumber(col)) == 0) return false;
    if (!rowText.empty()) {
        if (rowText.size() > 7) return false;
        for (wchar_t c : rowText) row = row * 10 + (c - L'0');
        if (row < 1 || row > kMaxRows) return false;
    }
    return true;
}

std::wstring_view trimmed(std::wstring_view s) {
    while (!s.empty() && std::iswspace((wint_t)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::iswspace((wint_t)s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool parseCellName(std::wstring_view text, int& row, int& column) {
    int r, c;
    if (!parsePart(trimmed(text), r, c) || r == 0 || c == 0) return false;
    row = r;
    column = c;
    return true;
}

bool parseRangeName(std::wstring_view text, CellRect& rect) {
    text = trimmed(text);
    size_t colon = text.find(L':');
    int r1, c1, r2, c2;
    if (colon == std::wstring_view::npos) {
        if (!parsePart(text, r1, c1) || r1 == 0 || c1 == 0) return false;
        rect = {r1, c1, r1, c1};
        return true;
    }
    if (!parsePart(text.substr(0, colon), r1, c1) || !parsePart(text.substr(colon + 1), r2, c2)) return false;
    bool wholeColumns = r1 == 0 && r2 == 0 && c1 && c2;
    bool wholeRows = c1 == 0 && c2 == 0 && r1 && r2;
    if (wholeColumns) r1 = 1, r2 = kMaxRows;
    else if (wholeRows) c1 = 1, c2 = kMaxColumns;
    else if (!r1 || !c1 || !r2 || !c2) return false;
    rect = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
    return true;
}

std::wstring rangeName(const CellRect& rect) {
    std::wstring first = cellName(rect.top, rect.left);
    if (rect.top == rect.bottom && rect.left == rect.right) return first;
    return first + L":" + cellName(rect.bottom, rect.right);
}

}  // namespace vaelmor::office

// Inserting whole rows, as the spreadsheet does it: the rows from the
// insertion point down move by the count, with their cells, heights,
// formats and formulas; merged areas move or grow; the new rows take the
// formats of the row above; and every formula of the workbook that refers
// to the moved rows of the sheet is rewritten to follow them, so that a
// sum over rows 3 to 12 becomes one over rows 3 to 14 when two rows go in
// above row 12, and a reference pushed off the sheet becomes #REF!.
#include <cwctype>

#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office {

namespace {

bool isNameChar(wchar_t c) { return std::iswalnum((wint_t)c) || c == L'_' || c == L'.' || c > 0x7F; }
bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool sameNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower((wint_t)a[i]) != std::towlower((wint_t)b[i])) return false;
    return true;
}

struct RowShift {
    int from;   // the first row that moves
    int count;  // how far
    // The new number of a row, 0 when it falls off the sheet.
    long long moved(long long row) const {
        if (row < from) return row;
        row += count;
        return row > kMaxRows ? 0 : row;
    }
};

// A row number at text[at] (digits, after an optional "$"): its end and value.
bool readRow(std::wstring_view text, size_t at, size_t& end, long long& row) {
    size_t i = at;
    if (i < text.size() && text[i] == L'$') ++i;
    size_t digits = i;
    row = 0;
    while (i < text.size() && isDigit(text[i]) && i - digits < 8) row = row * 10 + (text[i++] - L'0');
    if (i == digits || row < 1) return false;
    end = i;
    return true;
}

// A cell reference at text[at]: [$]letters[$]digits, not part of a longer
// name and not a function name. rowAt receives where its row begins.
bool readCell(std::wstring_view text, size_t at, size_t& end, size_t& rowAt, long long& row) {
    if (at > 0 && (isNameChar(text[at - 1]) || text[at - 1] == L'$')) return false;
    size_t i = at;
    if (i < text.size() && text[i] == L'$') ++i;
    size_t letters = i;
    while (i < text.size() && isLetter(text[i]) && i - letters < 3) ++i;
    if (i == letters || (i < text.size() && isLetter(text[i]))) return false;
    if (columnNumber(text.substr(letters, i - letters)) == 0) return false;
    rowAt = i;
    if (!readRow(text, i, end, row)) return false;
    if (end < text.size() && (isNameChar(text[end]) || text[end] == L'(' || text[end] == L'!')) return false;
    return true;
}

// The formula with every reference to a moved row of the sheet rewritten.
// ownSheet: references without a sheet name are the sheet's own.
std::wstring shiftReferences(std::wstring_view text, const RowShift& shift, std::wstring_view sheetName,
                             bool ownSheet) {
    std::wstring out;
    out.reserve(text.size() + 8);
    bool applies = ownSheet;  // whether the next reference is to the sheet
    size_t i = 0;
    auto writeRow = [&](std::wstring_view token, size_t rowAt, long long row) -> bool {
        long long now = shift.moved(row);
        if (now == 0) return false;
        out.append(token.substr(0, rowAt));
        if (token[rowAt] == L'$') out += L'$';
        out += std::to_wstring(now);
        return true;
    };
    while (i < text.size()) {
        wchar_t c = text[i];
        if (c == L'"') {  // a text literal, "" inside it
            size_t j = i + 1;
            while (j < text.size() && !(text[j] == L'"' && (j + 1 >= text.size() || text[j + 1] != L'"')))
                j += text[j] == L'"' ? 2 : 1;
            out.append(text.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        // A sheet name before "!": 'Name x'!A1 or Name!A1.
        if (c == L'\'' || (isNameChar(c) && (i == 0 || !isNameChar(text[i - 1])))) {
            size_t j = i;
            std::wstring name;
            if (c == L'\'') {
                for (j = i + 1; j < text.size(); ++j) {
                    if (text[j] == L'\'') {
                        if (j + 1 < text.size() && text[j + 1] == L'\'') { name += L'\''; ++j; continue; }
                        break;
                    }
                    name += text[j];
                }
                ++j;
            } else {
                while (j < text.size() && isNameChar(text[j])) name += text[j++];
            }
            if (j < text.size() && text[j] == L'!') {
                out.append(text.substr(i, j + 1 - i));
                applies = sameNoCase(name, sheetName);
                i = j + 1;
                continue;
            }
        }
        size_t end, rowAt;
        long long row;
        if (readCell(text, i, end, rowAt, row)) {
            // A block A1:B2 is one reference: both ends move, or neither.
            size_t end2 = end, rowAt2 = 0;
            long long row2 = 0;
            bool block = end < text.size() && text[end] == L':' && readCell(text, end + 1, end2, rowAt2, row2);
            if (applies) {
                size_t mark = out.size();
                bool ok = writeRow(text.substr(i, end - i), rowAt - i, row);
                if (ok && block) {
                    out += L':';
                    ok = writeRow(text.substr(end + 1, end2 - end - 1), rowAt2 - end - 1, row2);
                }
                if (!ok) out.resize(mark), out += L"#REF!";
            } else {
                out.append(text.substr(i, (block ? end2 : end) - i));
            }
            i = block ? end2 : end;
            applies = ownSheet;
            continue;
        }
        // Whole rows, 3:5 or $3:$5.
        if ((isDigit(c) || c == L'$') && (i == 0 || (!isNameChar(text[i - 1]) && text[i - 1] != L'$'))) {
            size_t endTop, endBottom;
            long long top, bottom;
            if (readRow(text, i, endTop, top) && endTop < text.size() && text[endTop] == L':' &&
                readRow(text, endTop + 1, endBottom, bottom) &&
                (endBottom >= text.size() || !isNameChar(text[endBottom]))) {
                if (applies) {
                    size_t mark = out.size();
                    bool ok = writeRow(text.substr(i, endTop - i), 0, top);
                    if (ok) {
                        out += L':';
                        ok = writeRow(text.substr(endTop + 1, endBottom - endTop - 1), 0, bottom);
                    }
                    if (!ok) out.resize(mark), out += L"#REF!";
                } else {
                    out.append(text.substr(i, endBottom - i));
                }
                i = endBottom;
                applies = ownSheet;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// The ref="..." of a shared or array formula's attributes follows its cells.
std::string shiftAttributes(const std::string& attrs, const RowShift& shift) {
    const std::string key = "ref=\"";
    size_t at = attrs.find(key);
    if (at == std::string::npos) return attrs;
    size_t begin = at + key.size(), end = attrs.find('"', begin);
    if (end == std::string::npos) return attrs;
    std::wstring ref(attrs.begin() + (long)begin, attrs.begin() + (long)end);
    std::wstring moved = shiftReferences(ref, shift, L"", true);
    return attrs.substr(0, begin) + std::string(moved.begin(), moved.end()) + attrs.substr(end);
}

}  // namespace

std::wstring shiftRowReferences(std::wstring_view formula, int fromRow, int count, std::wstring_view sheetName,
                                bool ownSheet) {
    return shiftReferences(formula, RowShift{fromRow, count}, sheetName, ownSheet);
}

void Worksheet::insertRows(int row, int count) {
    if (row < 1 || row > kMaxRows || count < 1) return;
    const RowShift shift{row, count};
    // Rows, with their cells, from the bottom up so that none is overwritten.
    std::map<int, RowInfo> moved;
    for (auto& [r, info] : rows) {
        long long to = shift.moved(r);
        if (to == 0) {
            for (CellEntry& e : info.cells) release(e);
            continue;
        }
        moved.emplace((int)to, std::move(info));
    }
    rows = std::move(moved);
    std::unordered_map<uint64_t, CellFormula> formulas;
    for (auto& [key, f] : formulas_) {
        long long to = shift.moved((long long)(key >> 16));
        if (to) formulas.emplace(formulaKey((int)to, (int)(key & 0xFFFF)), std::move(f));
    }
    formulas_ = std::move(formulas);
    // A merged area below moves; one the new rows fall into grows.
    std::vector<CellRect> merges2;
    for (CellRect m : merges) {
        long long top = shift.moved(m.top), bottom = shift.moved(m.bottom);
        if (top == 0) continue;
        m.top = (int)top;
        m.bottom = bottom ? (int)bottom : kMaxRows;
        merges2.push_back(m);
    }
    merges = std::move(merges2);
    // The new rows look like the row above them.
    auto above = row > 1 ? rows.find(row - 1) : rows.end();
    if (above != rows.end()) {
        const RowInfo source = above->second;
        for (int r = row; r < row + count && r <= kMaxRows; ++r) {
            RowInfo& info = rows[r];
            info.height = source.height;
            info.hidden = source.hidden;
            info.hasStyle = source.hasStyle;
            info.style = source.style;
            for (const CellEntry& e : source.cells)
                if (e.style != 0) setStyle(r, e.column, e.style);
        }
    }
}

void Workbook::insertRows(Worksheet& sheet, int row, int count) {
    if (row < 1 || row > kMaxRows || count < 1) return;
    sheet.insertRows(row, count);
    const RowShift shift{row, count};
    for (const auto& each : sheets) {
        const bool own = each.get() == &sheet;
        std::vector<std::pair<uint64_t, CellFormula>> changed;
        for (const auto& [key, f] : each->formulas()) {
            CellFormula g{shiftReferences(f.text, shift, sheet.name, own), own ? shiftAttributes(f.attrs, shift) : f.attrs};
            if (g.text != f.text || g.attrs != f.attrs) changed.emplace_back(key, std::move(g));
        }
        for (auto& [key, f] : changed) {
            const int r = (int)(key >> 16), c = (int)(key & 0xFFFF);
            std::optional<Cell> cell = each->cell(r, c);
            each->setFormula(r, c, std::move(f.text), std::move(f.attrs), cell ? cell->value : CellValue{});
        }
    }
}

}  // namespace vaelmor::office

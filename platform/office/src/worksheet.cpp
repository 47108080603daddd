// Worksheets and workbooks: cells, sizes, merged areas and the used block,
// with column widths kept on the whole-pixel grid the spreadsheet shows.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "vaelmor/office/spreadsheet.h"

namespace vaelmor::office {

namespace {

// Maximum digit width in pixels of a font at 96 dpi: what one "character"
// of column width means.
double digitWidthPixels(const FontStyle& font) {
    return std::max(1.0, std::round(font.size * 96.0 / 72.0 * 0.5));
}

bool sameNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower((wint_t)a[i]) != std::towlower((wint_t)b[i])) return false;
    return true;
}

}  // namespace

const Cell* Worksheet::cell(int row, int col) const {
    auto r = rows.find(row);
    if (r == rows.end()) return nullptr;
    auto c = r->second.cells.find(col);
    return c == r->second.cells.end() ? nullptr : &c->second;
}

Cell& Worksheet::cellAt(int row, int col) {
    RowInfo& r = rows[row];
    auto it = r.cells.find(col);
    if (it != r.cells.end()) return it->second;
    Cell& c = r.cells[col];
    c.style = styleOf(row, col);
    return c;
}

uint32_t Worksheet::styleOf(int row, int col) const {
    auto r = rows.find(row);
    if (r != rows.end()) {
        auto c = r->second.cells.find(col);
        if (c != r->second.cells.end()) return c->second.style;
        if (r->second.hasStyle) return r->second.style;
    }
    auto c = columns.find(col);
    return c != columns.end() && c->second.hasStyle ? c->second.style : 0;
}

void Worksheet::setValue(int row, int col, CellValue value) {
    Cell& c = cellAt(row, col);
    c.value = std::move(value);
    c.formula.clear();
    c.formulaAttrs.clear();
}

void Worksheet::clearContents(int row, int col) {
    auto r = rows.find(row);
    if (r == rows.end()) return;
    auto c = r->second.cells.find(col);
    if (c == r->second.cells.end()) return;
    c->second.value = {};
    c->second.formula.clear();
    c->second.formulaAttrs.clear();
}

double Worksheet::columnWidth(int col) const {
    auto c = columns.find(col);
    if (c == columns.end() || c->second.width <= 0) return c != columns.end() && c->second.hidden ? 0 : defaultColumnWidth;
    return c->second.hidden ? 0 : c->second.width;
}

void Worksheet::setColumnWidth(int col, double characters) {
    ColumnInfo& c = columns[col];
    if (characters <= 0) {
        c.hidden = true;
        return;
    }
    c.hidden = false;
    c.width = std::round(characters * 100) / 100;
}

double Worksheet::rowHeight(int row) const {
    auto r = rows.find(row);
    if (r == rows.end()) return defaultRowHeight;
    if (r->second.hidden) return 0;
    return r->second.height > 0 ? r->second.height : defaultRowHeight;
}

void Worksheet::setRowHeight(int row, double points) {
    RowInfo& r = rows[row];
    r.hidden = points <= 0;
    if (points > 0) r.height = std::round(points * 100) / 100;
}

double Worksheet::columnWidthPoints(int col, const FontStyle& standardFont) const {
    double chars = columnWidth(col);
    if (chars <= 0) return 0;
    double mdw = digitWidthPixels(standardFont);
    double pixels = std::round(chars * mdw) + 5;
    return pixels * 0.75;
}

const CellRect* Worksheet::mergeAt(int row, int col) const {
    for (const CellRect& m : merges)
        if (m.contains(row, col)) return &m;
    return nullptr;
}

CellRect Worksheet::usedRange() const {
    bool any = false;
    CellRect used;
    auto extend = [&](int r, int c) {
        if (!any) {
            used = {r, c, r, c};
            any = true;
            return;
        }
        used.top = std::min(used.top, r);
        used.bottom = std::max(used.bottom, r);
        used.left = std::min(used.left, c);
        used.right = std::max(used.right, c);
    };
    // Formatted cells count as used, as the spreadsheet counts them.
    for (const auto& [r, row] : rows)
        for (const auto& [c, cell] : row.cells)
            if (!cell.empty() || cell.style != 0) extend(r, c);
    for (const CellRect& m : merges) extend(m.top, m.left), extend(m.bottom, m.right);
    return any ? used : CellRect{};
}

Workbook::Workbook() = default;

std::unique_ptr<Workbook> Workbook::create(int sheetCount) {
    auto book = std::make_unique<Workbook>();
    for (int i = 1; i <= std::max(1, sheetCount); ++i) {
        auto sheet = std::make_shared<Worksheet>();
        sheet->name = L"Sheet" + std::to_wstring(i);
        book->sheets.push_back(sheet);
    }
    return book;
}

std::shared_ptr<Worksheet> Workbook::sheet(std::wstring_view name) const {
    for (const auto& s : sheets)
        if (sameNoCase(s->name, name)) return s;
    return nullptr;
}

bool isValidSheetName(std::wstring_view name) {
    if (name.empty() || name.size() > 31) return false;
    if (name.front() == L'\'' || name.back() == L'\'') return false;
    for (wchar_t c : name)
        if (c == L':' || c == L'\\' || c == L'/' || c == L'?' || c == L'*' || c == L'[' || c == L']' || c < 0x20)
            return false;
    return true;
}

}  // namespace vaelmor::office

// The spreadsheet model behind the "Excel.Application" stand-in: workbooks
// of worksheets of cells, with values, formulas and shared cell styles,
// column widths, row heights, merged areas and drawn lines, read from and
// written to .xlsx files. The automation objects are a view on it; tests
// and the benchmark use it directly.
//
// Rows and columns count from 1. Column widths are in characters of the
// standard font, as the spreadsheet counts them; heights and positions in
// points. Texts are wide (UTF-32), as automation passes them; a sheet
// stores them compactly (see cell_store.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vaelmor/office/cell_store.h"

namespace vaelmor::office {

struct CellRect {
    int top = 1, left = 1, bottom = 1, right = 1;  // inclusive
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool intersects(const CellRect& o) const {
        return !(o.left > right || o.right < left || o.top > bottom || o.bottom < top);
    }
    bool containsRect(const CellRect& o) const { return contains(o.top, o.left) && contains(o.bottom, o.right); }
    bool operator==(const CellRect&) const = default;
};

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// "A".."XFD" and back; 0 for text that names no column.
std::wstring columnName(int column);
int columnNumber(std::wstring_view letters);
// "B3"; parse accepts "$B$3" and lower case.
std::wstring cellName(int row, int column);
bool parseCellName(std::wstring_view text, int& row, int& column);
// "A1", "A1:C3", "A:C" (whole columns), "2:4" (whole rows), with "$" anywhere.
bool parseRangeName(std::wstring_view text, CellRect& rect);
std::wstring rangeName(const CellRect& rect);

// A colour as a file gives it: an RGB value, a palette index or a theme
// colour with a tint. rgb() resolves it with the standard palette and theme.
struct ColorSpec {
    enum Kind { None, Rgb, Indexed, Theme, Auto } kind = None;
    uint32_t rgb = 0;     // 0xRRGGBB for Rgb
    int index = 0;        // palette index or theme number
    double tint = 0;      // theme tint, -1..1
    bool operator==(const ColorSpec&) const = default;
    uint32_t resolved(uint32_t fallback) const;
    static ColorSpec fromRgb(uint32_t rgb) { return {Rgb, rgb, 0, 0}; }
};

// The standard 56-colour palette of ColorIndex (1-based).
uint32_t paletteColor(int colorIndex);
int nearestPaletteIndex(uint32_t rgb);

struct FontStyle {
    std::wstring name = L"宋体";
    double size = 11;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    std::string underline;   // "" none, "single", "double", ...
    std::string vertAlign;   // "" baseline, "subscript", "superscript"
    ColorSpec color;
    int family = 0;          // font family code from a file, 0 unset
    int charset = -1;        // charset from a file, -1 unset
    std::string scheme;      // "minor"/"major" from a file
    bool operator==(const FontStyle&) const = default;
};

struct FillStyle {
    std::string pattern = "none";  // "none", "solid", "gray125", ...
    ColorSpec foreground;
    ColorSpec background;
    bool operator==(const FillStyle&) const = default;
};

struct BorderLine {
    std::string style;  // "" none, or the file's style: "thin", "medium", "dashed", "double", ...
    ColorSpec color;
    bool operator==(const BorderLine&) const = default;
};

struct BorderStyle {
    BorderLine left, right, top, bottom, diagonal;
    bool diagonalUp = false;    // lower left to upper right
    bool diagonalDown = false;  // upper left to lower right
    bool operator==(const BorderStyle&) const = default;
};

struct CellStyle {
    std::wstring numberFormat = L"General";
    FontStyle font;
    FillStyle fill;
    BorderStyle border;
    std::string horizontal;  // "" general, "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"
    std::string vertical;    // "" bottom, "top", "center", "justify", "distributed"
    bool wrapText = false;
    bool shrinkToFit = false;
    int indent = 0;
    int rotation = 0;
    bool locked = true;
    bool hidden = false;
    bool operator==(const CellStyle&) const = default;
};

// Every distinct style once; cells refer to styles by index (0 the default).
class StyleTable {
public:
    StyleTable();
    uint32_t intern(const CellStyle& style);
    const CellStyle& at(uint32_t index) const { return styles_[index < styles_.size() ? index : 0]; }
    size_t size() const { return styles_.size(); }
    // The default font of the workbook (style 0's), which sizes columns.
    const FontStyle& defaultFont() const { return styles_[0].font; }
    void setDefault(const CellStyle& style);

private:
    std::vector<CellStyle> styles_;
    std::unordered_map<std::string, uint32_t> index_;  // serialised style to index
};

struct CellValue {
    enum Kind { Empty, Number, Text, Boolean, Error } kind = Empty;
    double number = 0;   // Number; Boolean as 0/1
    std::wstring text;   // Text; Error as "#N/A", "#DIV/0!", ...
    static CellValue ofNumber(double v) { return {Number, v, {}}; }
    static CellValue ofText(std::wstring t) { return {Text, 0, std::move(t)}; }
    static CellValue ofBoolean(bool b) { return {Boolean, b ? 1.0 : 0.0, {}}; }
    static CellValue ofError(std::wstring e) { return {Error, 0, std::move(e)}; }
    bool operator==(const CellValue&) const = default;
};

inline bool CellEntry::holdsText() const { return kind == CellValue::Text || kind == CellValue::Error; }

// What a cell holds, as the sheet answers it (a copy).
struct Cell {
    CellValue value;             // the value, or a formula's last result as a file gave it (never saved)
    std::wstring formula;        // without the "="; empty when none
    std::string formulaAttrs;    // a file's shared/array formula attributes, kept as they were
    uint32_t style = 0;
    bool empty() const { return value.kind == CellValue::Empty && formula.empty() && formulaAttrs.empty(); }
};

// A cell's formula, kept beside the cells (few cells have one).
struct CellFormula {
    std::wstring text;           // without the "="; may be empty with attrs (a shared formula's other cells)
    std::string attrs;           // a file's shared/array formula attributes, kept as they were
};

struct RowInfo {
    double height = 0;           // points; 0 uses the sheet's default
    bool hidden = false;
    bool hasStyle = false;
    uint32_t style = 0;          // style of cells that hold nothing of their own
    CellRow cells;               // in column order; change them through the sheet
};

struct ColumnInfo {
    double width = 0;            // characters; 0 uses the sheet's default
    bool hidden = false;
    bool hasStyle = false;
    uint32_t style = 0;
};

// How a sheet prints, as the spreadsheet's page set-up says: fitted to so
// many pages across and down (0: as many as it takes) when fitToPage is
// set, else at full size; the paper turned when landscape.
struct SheetPrint {
    bool fitToPage = false;
    int pagesWide = 1, pagesTall = 1;
    bool landscape = false;
};

struct LineShape {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // points from the sheet's top-left corner
    std::wstring name;
};

class Worksheet {
public:
    std::wstring name;
    double defaultColumnWidth = 8.43;    // characters
    double defaultRowHeight = 13.5;      // points
    std::map<int, RowInfo> rows;
    std::map<int, ColumnInfo> columns;
    std::vector<CellRect> merges;
    std::vector<LineShape> lines;
    // Its page set-up. A sheet read from a file keeps the file's own
    // set-up elements as they were (preserved below), these read from them.
    SheetPrint print;
    // Elements of a template's sheet that this model does not describe
    // (page set-up, print options, ...), carried over as XML.
    std::vector<std::pair<std::string, std::string>> preserved;
    int nextShapeId = 1;

    // What a cell holds; nothing for a cell never written (or erased).
    std::optional<Cell> cell(int row, int col) const;
    const CellEntry* entry(int row, int col) const;
    // The value and formula of a stored cell.
    CellValue valueOf(const CellEntry& entry) const;
    const CellFormula* formulaOf(int row, int col) const;
    // A stored text as the sheet's part holds it (see cell_store.h).
    std::string_view pooledText(const CellEntry& entry) const { return texts_.at(entry.text); }
    // The style a cell shows: its own, else its row's, else its column's.
    uint32_t styleOf(int row, int col) const;
    // A value drops the cell's formula; a formula the cell's value, or
    // keeps the last result a file gave. Both keep the cell's style.
    void setValue(int row, int col, const CellValue& value);
    void setFormula(int row, int col, std::wstring formula, std::string fileAttrs = {}, const CellValue& lastResult = {});
    // Makes the cell (with the style it shows) when it does not exist.
    void setStyle(int row, int col, uint32_t style);
    // The value and formula go; the cell and its style stay.
    void clearContents(int row, int col);
    // The cell goes, formats too.
    void eraseCell(int row, int col);
    // count empty rows before row: the rows from there down move with their
    // cells, formats and formulas (whose texts Workbook::insertRows then
    // rewrites), merged areas move or grow, and the new rows take the
    // formats of the row above. Rows pushed off the sheet are lost.
    void insertRows(int row, int count);
    // The pool of texts and the formulas, for the file reader and writer.
    const CellTexts& texts() const { return texts_; }
    CellTexts& texts() { return texts_; }
    const std::unordered_map<uint64_t, CellFormula>& formulas() const { return formulas_; }
    static uint64_t formulaKey(int row, int col) { return (uint64_t)row << 16 | (uint64_t)col; }
    // Stores an entry as a file gives it (a text already in the pool), with its formula.
    void storeFromFile(int row, int col, const CellEntry& entry, CellFormula* formula);

    double columnWidth(int col) const;                // characters
    void setColumnWidth(int col, double characters);  // rounded to whole pixels, as shown
    double rowHeight(int row) const;                  // points
    void setRowHeight(int row, double points);
    // Widths in points, with the workbook's default font.
    double columnWidthPoints(int col, const FontStyle& standardFont) const;

    const CellRect* mergeAt(int row, int col) const;
    // The block of all cells that hold something, or A1 when none do.
    CellRect usedRange() const;

private:
    CellEntry& obtain(int row, int col);
    void release(CellEntry& entry);
    void storeValue(CellEntry& entry, const CellValue& value);
    // Drops the texts no cell names any longer, when they have come to
    // outnumber those in use.
    void collectTexts();

    CellTexts texts_;
    std::unordered_map<uint64_t, CellFormula> formulas_;  // by formulaKey
    size_t releasedTexts_ = 0;     // texts given up since the last collection
    size_t collectAt_ = 4096;      // pool size that starts the next collection
    size_t widthHint_ = 0;         // cells in the row last begun
    std::string scratch_;
};

class Workbook {
public:
    std::vector<std::shared_ptr<Worksheet>> sheets;
    StyleTable styles;
    size_t activeSheet = 0;

    Workbook();
    // An empty workbook with sheets "Sheet1" ... "SheetN".
    static std::unique_ptr<Workbook> create(int sheetCount);

    std::shared_ptr<Worksheet> sheet(std::wstring_view name) const;  // case-insensitive

    // Rows inserted into one of the sheets, with every formula of the
    // workbook that refers to its moved rows following them.
    void insertRows(Worksheet& sheet, int row, int count);

    // .xlsx files (Linux paths). A failed load leaves the workbook empty
    // and says why; a failed save leaves the file as it was.
    bool load(const std::string& linuxPath, std::string& error);
    bool save(const std::string& linuxPath, std::string& error) const;

    // Parts of a template carried over unchanged (its theme).
    std::map<std::string, std::string> keptParts;
    // Defined names of a template, each with the sheet it is local to.
    struct DefinedName {
        std::string xml;                   // the element as it was
        std::weak_ptr<Worksheet> localTo;  // empty for workbook names
        bool local = false;
    };
    std::vector<DefinedName> definedNames;
    std::string keptStylesXml;  // dxfs and the colour palette of a template
};

// A formula with its references to rows from fromRow down moved by count,
// as inserting rows moves them: a block that spans fromRow grows, one
// pushed off the sheet becomes #REF!. References naming sheetName (case
// aside) are to the sheet; so are those without a sheet name when
// ownSheet, that is, when the formula lies on that sheet.
std::wstring shiftRowReferences(std::wstring_view formula, int fromRow, int count, std::wstring_view sheetName,
                                bool ownSheet);

// Sheet names as the spreadsheet allows them: 1 to 31 characters, none of
// : \ / ? * [ ], not starting or ending with an apostrophe.
bool isValidSheetName(std::wstring_view name);

// The text a cell shows for a value under a number format, as the
// spreadsheet displays it in a column wide enough.
std::wstring formatValue(const CellValue& value, std::wstring_view numberFormat);
bool isDateFormat(std::wstring_view numberFormat);

// What the spreadsheet makes of typed text: a number, a percentage, a
// date or time, a truth value, a formula ("=..."), or text ("'" forces it).
// numberFormat receives the format the input implies, or stays untouched.
struct TypedInput {
    CellValue value;
    std::wstring formula;
    std::wstring numberFormat;  // empty when the input implies none
};
TypedInput parseTypedText(std::wstring_view text);

}  // namespace vaelmor::office

// KpExcel's cell work on the current sheet: alignment, merging, borders,
// row heights and column widths, where a cell lies in points, and lines
// drawn over the sheet. Cells are named the old spreadsheet's way, columns
// A to IV and rows up to 65535, which is what the suite's reports fit in.
#include "KpExcel.h"

#include "KpStr.h"
#include "automation_call.h"

using baseutil::dispatchCall;
using baseutil::dispatchBool;
using baseutil::dispatchDouble;
using baseutil::dispatchObject;
using baseutil::dispatchPut;
using baseutil::kGet;
using baseutil::kMethod;

namespace {

enum : DISPID {
    kWidth = 0x7A,                // Range, in points
    kHeight = 0x7B,               // Range, in points
    kHorizontalAlignment = 0x88,  // Range
    kVerticalAlignment = 0x89,    // Range
    kBorderItem = 0xAA,           // Borders
    kMergeCells = 0xD0,           // Range
    kColumnWidth = 0xF2,          // Range, in characters
    kRowHeight = 0x110,           // Range, in points
    kBorders = 0x1B3,             // Range
    kMergeArea = 0x569,           // Range
    kLineStyle = 0x77,            // Border
    kShapes = 0x561,              // Worksheet
    kAddLine = 0x6BA,             // Shapes
};

// The edges of the bit mask, in the order they are set, with the
// spreadsheet's border index of each.
struct BorderEdge {
    int bit;          // in the caller's mask
    long index;       // Borders.Item
    bool singleCell;  // also drawn by the one-cell form
};
const BorderEdge kBorderEdges[] = {
    {1, 7, true},    {2, 11, false}, {4, 10, true},  {8, 8, true},
    {16, 12, false}, {32, 9, true},  {64, 6, true},  {128, 5, true},
};

struct AlignmentCodes {
    long horizontal;
    long vertical;
};

AlignmentCodes alignmentOf(int code) {
    switch (code) {
    case 1: return {-4108, -4108};  // centre
    case 2: return {-4152, -4107};  // right, bottom
    case 3: return {-4130, -4130};  // justify
    default: return {-4131, -4160}; // left, top
    }
}

// A column the old sheet has: A to Z or AA to IV, upper case.
bool isSheetColumn(const CString& col) {
    const int n = col.GetLength();
    if (n == 1) return col[0] >= 'A' && col[0] <= 'Z';
    if (n != 2) return false;
    const char first = col[0], second = col[1];
    if (first < 'A' || first > 'I' || second < 'A' || second > 'Z') return false;
    return first < 'I' || second <= 'V';
}

bool isSheetCell(int row, const CString& col) { return row >= 1 && row <= 65535 && isSheetColumn(col); }

CString cellAddress(const CString& col, int row) {
    CString address;
    address.Format("%s%d", (LPCSTR)col, row);
    return address;
}

// The column the given number of columns on, never past IV.
CString columnAfter(const CString& col, int offset) {
    return KpStr::ExcelColNoToName(KpStr::ExcelColNameToNo(col) + offset);
}

int clampLineStyle(int style) { return style < 0 ? 0 : style > 13 ? 13 : style; }

CString lineStyleText(int style) {
    CString text;
    text.Format("%d", style);
    return text;
}

}  // namespace

int KpExcel::SetCellsBorders(int code) {
    if (code < 0 || code > 13) return 0;
    nCellsBorders = code;
    return 1;
}

int KpExcel::SetFontSize(int size) {
    if (size < 6 || size > 72) return 0;
    nFontSize = size;
    return 1;
}

int KpExcel::SetCellStyle(int row, CString col, int horizontal, int vertical) {
    col.MakeUpper();
    col.Trim();
    if (!isSheetCell(row, col) || !oSheet) return 0;
    const long h = alignmentOf(horizontal).horizontal, v = alignmentOf(vertical).vertical;
    storeRange(cellAddress(col, row));
    dispatchPut(oRange, kHorizontalAlignment, _variant_t(h));
    dispatchPut(oRange, kVerticalAlignment, _variant_t(v));
    return 1;
}

int KpExcel::MergeCells(int row, CString col, int rows, int cols) {
    col.Trim();
    if (!isSheetCell(row, col) || !oSheet) return 0;
    if (rows < 1 || cols < 1 || (rows < 2 && cols < 2)) return 0;
    storeRange(cellAddress(col, row) + ":" + cellAddress(columnAfter(col, cols - 1), row + rows - 1));
    dispatchPut(oRange, kMergeCells, _variant_t("TRUE"));
    return 1;
}

int KpExcel::SetCellBorder(int row, CString col, int rows, int cols, int edges, int lineStyle) {
    col.Trim();
    if (!isSheetCell(row, col) || !oSheet) return 0;
    if (rows < 1 || cols < 1) return 0;
    const CString style = lineStyleText(clampLineStyle(lineStyle));
    storeRange(cellAddress(col, row), cellAddress(columnAfter(col, cols - 1), row + rows - 1));
    IDispatchPtr borders = dispatchObject(oRange, kBorders);
    for (const BorderEdge& edge : kBorderEdges) {
        if (!(edges & edge.bit)) continue;
        IDispatchPtr border = dispatchObject(borders, kBorderItem, kGet, {_variant_t(edge.index)});
        dispatchPut(border, kLineStyle, _variant_t((LPCSTR)style));
    }
    return 1;
}

int KpExcel::SetCellBorder(int row, CString col, int edges, int lineStyle) {
    col.Trim();
    if (col.IsEmpty() || row < 1) return 0;
    const CString style = lineStyleText(clampLineStyle(lineStyle));
    if (!oSheet) return 0;
    storeRange(cellAddress(col, row));
    // A cell of a merged area is bordered as the whole area.
    if (dispatchBool(oRange, kMergeCells)) oRange = dispatchObject(oRange, kMergeArea);
    IDispatchPtr borders = dispatchObject(oRange, kBorders);
    for (const BorderEdge& edge : kBorderEdges) {
        if (!edge.singleCell || !(edges & edge.bit)) continue;
        IDispatchPtr border = dispatchObject(borders, kBorderItem, kGet, {_variant_t(edge.index)});
        dispatchPut(border, kLineStyle, _variant_t((LPCSTR)style));
    }
    return 1;
}

int KpExcel::SetCellHeightWidth(int row, CString col, double height, double width) {
    if (height < 0 || width < 0) return 0;
    col.MakeUpper();
    col.Trim();
    if (!isSheetCell(row, col) || !oSheet) return 0;
    CString heightText, widthText;
    heightText.Format("%f", height);
    widthText.Format("%f", width);
    storeRange(cellAddress(col, row));
    dispatchPut(oRange, kRowHeight, _variant_t((LPCSTR)heightText));
    dispatchPut(oRange, kColumnWidth, _variant_t((LPCSTR)widthText));
    return 1;
}

int KpExcel::GetCellHeightWidth(double& height, double& width, int row, CString col) {
    col.MakeUpper();
    col.Trim();
    if (!isSheetCell(row, col) || !oSheet) return 0;
    storeRange(cellAddress(col, row));
    height = dispatchDouble(oRange, kRowHeight);
    width = dispatchDouble(oRange, kColumnWidth);
    return 1;
}

int KpExcel::SetColWidth(const CArray<double, double>& widths, CString fileName, CString sheetName) {
    return baseutil::withMemoryMessage("Excel 执行错误!", [&] {
        for (int i = 0; i < (int)widths.GetSize(); ++i)
            if (widths[i] < -1e-7) return 0;
        if (!OpenSheet(fileName, sheetName)) return 0;
        for (int i = 0; i < (int)widths.GetSize(); ++i) {
            storeRange(cellAddress(KpStr::ExcelColNoToName(i + 1), 1));
            dispatchPut(oRange, kColumnWidth, _variant_t(widths[i]));
        }
        return 1;
    });
}

int KpExcel::GetCellRect(double& left, double& right, double& top, double& bottom, int row, CString col) {
    col.MakeUpper();
    col.Trim();
    if (!isSheetCell(row, col)) return 0;
    double l = 0, t = 0;
    if (!oSheet) return 0;
    const bool afterFirstRow = row > 1, afterFirstColumn = col != "A";
    const int previousRow = afterFirstRow ? row - 1 : row;
    const CString previousCol = afterFirstColumn ? columnAfter(col, -1) : CString("A");
    // The block before the cell gives its top-left corner, the block up to
    // and with it the bottom-right one.
    const CString before = cellAddress(previousCol, previousRow);
    storeRange(before == "A1" ? before : "A1:" + before);
    if (afterFirstRow) t = dispatchDouble(oRange, kHeight);
    if (afterFirstColumn) l = dispatchDouble(oRange, kWidth);
    const CString cell = cellAddress(col, row);
    storeRange(cell == "A1" ? cell : "A1:" + cell);
    const double b = dispatchDouble(oRange, kHeight);
    const double r = dispatchDouble(oRange, kWidth);
    left = l;
    right = r;
    top = t;
    bottom = b;
    return 1;
}

int KpExcel::DrawLine(double x1, double y1, double x2, double y2) {
    if (!oSheet) return 0;
    IDispatchPtr shapes = dispatchObject(oSheet, kShapes);
    // The new line is not kept: the sheet holds it.
    dispatchCall(shapes, kAddLine, kMethod,
                 {_variant_t((float)x1), _variant_t((float)y1), _variant_t((float)x2), _variant_t((float)y2)});
    return 1;
}

// Range: a block of cells of a sheet, or its rows or columns. Values go in
// as the spreadsheet takes typed input and come out typed by their number
// format; Text is what the cell shows; sizes, alignment, merging and the
// format objects act on every cell of the block.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "comdef.h"
#include "excel_objects.h"

namespace vaelmor::office::excel {

namespace {

VARIANT nullValue() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_NULL;
    return v;
}

struct AlignmentCode {
    long code;
    const char* name;
};

const AlignmentCode kHorizontal[] = {{1, ""},           {-4131, "left"},   {-4108, "center"}, {-4152, "right"},
                                     {5, "fill"},       {-4130, "justify"}, {7, "centerContinuous"},
                                     {-4117, "distributed"}};
const AlignmentCode kVertical[] = {{-4160, "top"}, {-4108, "center"}, {-4107, ""}, {-4130, "justify"}, {-4117, "distributed"}};

template <size_t N>
const char* alignmentName(const AlignmentCode (&table)[N], long code, const wchar_t* property) {
    for (const AlignmentCode& a : table)
        if (a.code == code) return a.name;
    raiseApplicationError(std::wstring(L"不能设置 Range 类的 ") + property + L" 属性：对齐方式 " +
                          std::to_wstring(code) + L" 无效。");
}

template <size_t N>
long alignmentCode(const AlignmentCode (&table)[N], const std::string& name) {
    for (const AlignmentCode& a : table)
        if (name == a.name) return a.code;
    return table[0].code;
}

bool isCurrencyFormat(std::wstring_view f) {
    bool quoted = false;
    for (wchar_t c : f) {
        if (c == L'"') quoted = !quoted;
        if (!quoted && (c == L'¥' || c == L'$' || c == 0xFFE5)) return true;
    }
    return false;
}

// Errors as the spreadsheet passes them through automation (CVErr values).
struct ErrorCode {
    long code;
    const wchar_t* text;
};
const ErrorCode kErrors[] = {{2000, L"#NULL!"}, {2007, L"#DIV/0!"}, {2015, L"#VALUE!"}, {2023, L"#REF!"},
                             {2029, L"#NAME?"}, {2036, L"#NUM!"},   {2042, L"#N/A"}};

class Range final : public ExcelObject {
public:
    Range(Application* app, CellBlock block, RangeKind kind) : ExcelObject(app), block_(std::move(block)), kind_(kind) {}
    const CellBlock& block() const { return block_; }

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {
            {L"_Default", 0},          {L"Item", 0xAA},         {L"Cells", 0xEE},          {L"Rows", 0x102},
            {L"Columns", 0xF1},        {L"Count", 0x76},        {L"Row", 0x101},           {L"Column", 0xF0},
            {L"Value", 0x6},           {L"Value2", 0x56C},      {L"Text", 0x8A},           {L"Formula", 0x105},
            {L"NumberFormat", 0xC1},   {L"NumberFormatLocal", 0x449}, {L"ColumnWidth", 0xF2}, {L"RowHeight", 0x110},
            {L"Width", 0x7A},          {L"Height", 0x7B},       {L"Left", 0x7F},           {L"Top", 0x7E},
            {L"HorizontalAlignment", 0x88}, {L"VerticalAlignment", 0x89}, {L"WrapText", 0x114}, {L"Font", 0x92},
            {L"Interior", 0x81},       {L"Borders", 0x1B3},     {L"MergeCells", 0xD0},     {L"MergeArea", 0x569},
            {L"Merge", 0x234},         {L"UnMerge", 0x568},     {L"Address", 0xEC},        {L"ClearContents", 0x71},
            {L"Clear", 0x6F},          {L"Select", 0xEB},       {L"Activate", 0x130},      {L"Offset", 0xFE},
            {L"Resize", 0x100},        {L"EntireRow", 0xF7},    {L"EntireColumn", 0xF6},   {L"Worksheet", 0x15C},
            {L"Insert", 0xFC},         {L"Application", 0x94}};
        return members;
    }

    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        block_.check();
        Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        switch (id) {
        case 0:
            if (args.has(0)) return item(args, result);
            [[fallthrough]];
        case 0x6:
        case 0x56C:
            if (put) return putValue(args.value());
            return getValue(result, id == 0x56C);
        case 0xAA: return item(args, result);
        case 0xEE:
            if (args.has(0)) return item(args, result);
            return com::setResult(result, newRange(app(), block_.book, block_.sheet, r), false);
        case 0x102: return com::setResult(result, newRange(app(), block_.book, block_.sheet, r, RangeKind::Rows), false);
        case 0xF1: return com::setResult(result, newRange(app(), block_.book, block_.sheet, r, RangeKind::Columns), false);
        case 0x76: {
            double n = kind_ == RangeKind::Rows ? r.rows() : kind_ == RangeKind::Columns ? r.columns()
                                                                                         : (double)r.rows() * r.columns();
            return com::setResult(result, (long)n);
        }
        case 0x101: return com::setResult(result, (long)r.top);
        case 0xF0: return com::setResult(result, (long)r.left);
        case 0x8A: return getText(result);
        case 0x105:
            if (put) return putFormula(args.valueToString());
            return getFormula(result);
        case 0xC1:
        case 0x449:
            if (put) {
                std::wstring format = args.valueToString();
                changeStyle(block_, [&](CellStyle& s) { s.numberFormat = format; });
                return;
            }
            return uniform([](const CellStyle& s) { return s.numberFormat; }, result);
        case 0xF2: return columnWidth(put, args, result);
        case 0x110: return rowHeight(put, args, result);
        case 0x7A: return com::setResult(result, columnsWidth(sheet, block_.workbook(), r.left, r.right));
        case 0x7B: return com::setResult(result, rowsHeight(sheet, r.top, r.bottom));
        case 0x7F: return com::setResult(result, r.left > 1 ? columnsWidth(sheet, block_.workbook(), 1, r.left - 1) : 0.0);
        case 0x7E: return com::setResult(result, r.top > 1 ? rowsHeight(sheet, 1, r.top - 1) : 0.0);
        case 0x88:
            if (put) {
                std::string name = alignmentName(kHorizontal, args.valueToLong(), L"HorizontalAlignment");
                changeStyle(block_, [&](CellStyle& s) { s.horizontal = name; });
                return;
            }
            return uniformLong([](const CellStyle& s) { return alignmentCode(kHorizontal, s.horizontal); }, result);
        case 0x89:
            if (put) {
                std::string name = alignmentName(kVertical, args.valueToLong(), L"VerticalAlignment");
                changeStyle(block_, [&](CellStyle& s) { s.vertical = name; });
                return;
            }
            return uniformLong([](const CellStyle& s) { return alignmentCode(kVertical, s.vertical); }, result);
        case 0x114:
            if (put) {
                bool wrap = args.valueToBool();
                changeStyle(block_, [&](CellStyle& s) { s.wrapText = wrap; });
                return;
            }
            {
                bool wrap = false;
                if (!uniformStyle(block_, [](const CellStyle& s) { return s.wrapText; }, wrap))
                    return com::setResult(result, nullValue());
                return com::setResult(result, wrap);
            }
        case 0x92: return com::setResult(result, newFont(app(), block_), false);
        case 0x81: return com::setResult(result, newInterior(app(), block_), false);
        case 0x1B3: return com::setResult(result, newBorders(app(), block_), false);
        case 0xD0:
            if (put) {
                if (args.valueToBool()) merge(false);
                else unmerge();
                return;
            }
            return mergeCells(result);
        case 0x569: {
            const CellRect* m = sheet.mergeAt(r.top, r.left);
            return com::setResult(result, newRange(app(), block_.book, block_.sheet, m ? *m : r), false);
        }
        case 0x234: return merge(args.toBool(0, false));
        case 0x568: return unmerge();
        case 0xEC: return address(args, result);
        case 0x71:
        case 0x6F:
            clear(id == 0x6F);
            return;
        case 0xEB:
        case 0x130: return;
        case 0xFE: {
            long dr = args.toLong(0, 0), dc = args.toLong(1, 0);
            return moved(r.top + dr, r.left + dc, r.rows(), r.columns(), result);
        }
        case 0x100: {
            long rows = args.toLong(0, r.rows()), cols = args.toLong(1, r.columns());
            return moved(r.top, r.left, rows, cols, result);
        }
        case 0xF7: return com::setResult(result, newRange(app(), block_.book, block_.sheet, {r.top, 1, r.bottom, kMaxColumns}, RangeKind::Rows), false);
        case 0xF6: return com::setResult(result, newRange(app(), block_.book, block_.sheet, {1, r.left, kMaxRows, r.right}, RangeKind::Columns), false);
        case 0x15C: return com::setResult(result, newWorksheet(app(), block_.book, block_.sheet), false);
        case 0xFC: return insert(result);
        case 0x94: return com::setResult(result, static_cast<IDispatch*>(app()), true);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    CellBlock block_;
    RangeKind kind_;

    template <class Read>
    void uniform(Read read, VARIANT* result) {
        decltype(read(std::declval<const CellStyle&>())) value{};
        if (!uniformStyle(block_, read, value)) return com::setResult(result, nullValue());
        com::setResult(result, value);
    }
    template <class Read>
    void uniformLong(Read read, VARIANT* result) {
        long value = 0;
        if (!uniformStyle(block_, read, value)) return com::setResult(result, nullValue());
        com::setResult(result, value);
    }

    void moved(long top, long left, long rows, long cols, VARIANT* result) {
        if (top < 1 || left < 1 || rows < 1 || cols < 1 || top + rows - 1 > kMaxRows || left + cols - 1 > kMaxColumns)
            raiseApplicationError(L"区域超出了工作表的边界。");
        com::setResult(result, newRange(app(), block_.book, block_.sheet,
                                        {(int)top, (int)left, (int)(top + rows - 1), (int)(left + cols - 1)}), false);
    }

    // Item(row [, column]) counts from the block's first cell; rows and
    // columns of a block are items of their own kind.
    void item(const DispatchArguments& args, VARIANT* result) {
        const CellRect& r = block_.rect;
        long a = args.toLong(0);
        if (kind_ == RangeKind::Rows && !args.has(1))
            return moved(r.top + a - 1, r.left, 1, r.columns(), result);
        if (kind_ == RangeKind::Columns && !args.has(1))
            return moved(r.top, r.left + a - 1, r.rows(), 1, result);
        long row, col;
        if (args.has(1)) {
            row = a;
            col = args.at(1).vt == VT_BSTR ? columnNumber(args.toString(1)) : args.toLong(1);
        } else {
            // One index walks the block row by row.
            long width = r.columns();
            row = (a - 1) / width + 1;
            col = (a - 1) % width + 1;
        }
        moved(r.top + row - 1, r.left + col - 1, 1, 1, result);
    }

    void getValue(VARIANT* result, bool value2) {
        const CellRect& r = block_.rect;
        if (r.rows() == 1 && r.columns() == 1) return cellValue(r.top, r.left, value2, result);
        if ((long long)r.rows() * r.columns() > 4000000) raiseApplicationError(L"区域太大，无法取得其值。");
        SAFEARRAYBOUND bounds[2] = {{(ULONG)r.rows(), 1}, {(ULONG)r.columns(), 1}};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
        if (!array) com::raiseDispatchError(E_OUTOFMEMORY);
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) {
                VARIANT v;
                VariantInit(&v);
                cellValue(row, col, value2, &v);
                LONG at[2] = {row - r.top + 1, col - r.left + 1};
                SafeArrayPutElement(array, at, &v);
                VariantClear(&v);
            }
        if (!result) {
            SafeArrayDestroy(array);
            return;
        }
        VariantClear(result);
        result->vt = VT_ARRAY | VT_VARIANT;
        result->parray = array;
    }

    void cellValue(int row, int col, bool value2, VARIANT* result) {
        std::optional<Cell> c = block_.sheet->cell(row, col);
        if (!result) return;
        VariantClear(result);
        if (!c) return;
        const CellValue& v = c->value;
        const std::wstring& format = block_.workbook().styles.at(c->style).numberFormat;
        switch (v.kind) {
        case CellValue::Empty: return;
        case CellValue::Text: return com::setResult(result, v.text);
        case CellValue::Boolean: return com::setResult(result, v.number != 0);
        case CellValue::Error:
            result->vt = VT_ERROR;
            result->scode = (SCODE)0x800A07FA;
            for (const ErrorCode& e : kErrors)
                if (v.text == e.text) result->scode = (SCODE)(0x800A0000 | e.code);
            return;
        case CellValue::Number:
            if (!value2 && isDateFormat(format) && v.number >= 0 && v.number < 2958466) {
                result->vt = VT_DATE;
                result->date = v.number;
                return;
            }
            if (!value2 && isCurrencyFormat(format) && std::fabs(v.number) < 9e14) {
                result->vt = VT_CY;
                result->cyVal.int64 = std::llround(v.number * 10000);
                return;
            }
            return com::setResult(result, v.number);
        }
    }

    // One value into one cell, as the spreadsheet takes it.
    void putCell(int row, int col, const VARIANT& value) {
        Worksheet& sheet = *block_.sheet;
        StyleTable& styles = block_.workbook().styles;
        auto setFormatIfGeneral = [&](const std::wstring& format) {
            CellStyle s = styles.at(sheet.styleOf(row, col));
            if (s.numberFormat != L"General") return;
            s.numberFormat = format;
            sheet.setStyle(row, col, styles.intern(s));
        };
        switch (value.vt) {
        case VT_EMPTY:
        case VT_NULL: sheet.clearContents(row, col); return;
        case VT_BSTR: {
            std::wstring text(value.bstrVal ? value.bstrVal : L"", SysStringLen(value.bstrVal));
            if (text.empty()) return sheet.clearContents(row, col);
            if (styles.at(sheet.styleOf(row, col)).numberFormat == L"@")
                return sheet.setValue(row, col, CellValue::ofText(text));
            TypedInput in = parseTypedText(text);
            if (!in.formula.empty()) return sheet.setFormula(row, col, in.formula);
            sheet.setValue(row, col, in.value);
            if (!in.numberFormat.empty()) setFormatIfGeneral(in.numberFormat);
            return;
        }
        case VT_BOOL: sheet.setValue(row, col, CellValue::ofBoolean(value.boolVal != VARIANT_FALSE)); return;
        case VT_DATE:
            sheet.setValue(row, col, CellValue::ofNumber(value.date));
            setFormatIfGeneral(value.date == std::floor(value.date) ? L"yyyy-m-d" : L"yyyy-m-d h:mm");
            return;
        case VT_CY:
            sheet.setValue(row, col, CellValue::ofNumber((double)value.cyVal.int64 / 10000));
            setFormatIfGeneral(L"\"¥\"#,##0.00;\"¥\"-#,##0.00");
            return;
        case VT_ERROR: {
            long code = value.scode & 0xFFFF;
            for (const ErrorCode& e : kErrors)
                if (e.code == code) return sheet.setValue(row, col, CellValue::ofError(e.text));
            return sheet.clearContents(row, col);
        }
        case VT_DISPATCH: {
            CellBlock other;
            if (!value.pdispVal || !rangeOf(value.pdispVal, other)) com::raiseDispatchError(DISP_E_TYPEMISMATCH);
            VARIANT v;
            VariantInit(&v);
            std::optional<Cell> c = other.sheet->cell(other.rect.top, other.rect.left);
            if (c && c->value.kind == CellValue::Text) v.vt = VT_BSTR, v.bstrVal = SysAllocString(c->value.text.c_str());
            else if (c && c->value.kind == CellValue::Number) v.vt = VT_R8, v.dblVal = c->value.number;
            putCell(row, col, v);
            VariantClear(&v);
            return;
        }
        default: {
            VARIANT number;
            VariantInit(&number);
            if (FAILED(VariantChangeType(&number, &value, 0, VT_R8))) com::raiseDispatchError(DISP_E_TYPEMISMATCH);
            sheet.setValue(row, col, CellValue::ofNumber(number.dblVal));
            return;
        }
        }
    }

    void putValue(const VARIANT& value) {
        const CellRect& r = block_.rect;
        if ((long long)r.rows() * r.columns() > 4000000) raiseApplicationError(L"区域太大，无法设置其值。");
        if (value.vt & VT_ARRAY) {
            SAFEARRAY* a = value.parray;
            VARTYPE vt;
            if (!a || FAILED(SafeArrayGetVartype(a, &vt)) || vt != VT_VARIANT) com::raiseDispatchError(DISP_E_TYPEMISMATCH);
            UINT dims = SafeArrayGetDim(a);
            LONG lo1 = 0, hi1 = -1, lo2 = 0, hi2 = 0;
            SafeArrayGetLBound(a, 1, &lo1);
            SafeArrayGetUBound(a, 1, &hi1);
            if (dims >= 2) SafeArrayGetLBound(a, 2, &lo2), SafeArrayGetUBound(a, 2, &hi2);
            // A one-dimensional array fills a row; cells beyond the array get #N/A, as there.
            for (int row = r.top; row <= r.bottom; ++row)
                for (int col = r.left; col <= r.right; ++col) {
                    LONG at[2];
                    if (dims >= 2) at[0] = lo1 + (row - r.top), at[1] = lo2 + (col - r.left);
                    else at[0] = lo1 + (col - r.left);
                    bool inside = dims >= 2 ? at[0] <= hi1 && at[1] <= hi2 : at[0] <= hi1;
                    if (!inside) {
                        block_.sheet->setValue(row, col, CellValue::ofError(L"#N/A"));
                        continue;
                    }
                    VARIANT v;
                    VariantInit(&v);
                    SafeArrayGetElement(a, at, &v);
                    putCell(row, col, v);
                    VariantClear(&v);
                }
        } else {
            for (int row = r.top; row <= r.bottom; ++row)
                for (int col = r.left; col <= r.right; ++col) putCell(row, col, value);
        }
        block_.changed();
    }

    void getText(VARIANT* result) {
        const CellRect& r = block_.rect;
        auto textOf = [&](int row, int col) {
            std::optional<Cell> c = block_.sheet->cell(row, col);
            if (!c) return std::wstring();
            return formatValue(c->value, block_.workbook().styles.at(c->style).numberFormat);
        };
        std::wstring first = textOf(r.top, r.left);
        if ((long long)r.rows() * r.columns() <= 100000)
            for (int row = r.top; row <= r.bottom; ++row)
                for (int col = r.left; col <= r.right; ++col)
                    if (textOf(row, col) != first) return com::setResult(result, nullValue());
        com::setResult(result, first);
    }

    void putFormula(const std::wstring& text) {
        const CellRect& r = block_.rect;
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) {
                VARIANT v;
                VariantInit(&v);
                v.vt = VT_BSTR;
                v.bstrVal = SysAllocString(text.c_str());
                putCell(row, col, v);
                VariantClear(&v);
            }
        block_.changed();
    }

    void getFormula(VARIANT* result) {
        std::optional<Cell> c = block_.sheet->cell(block_.rect.top, block_.rect.left);
        if (!c) return com::setResult(result, L"");
        if (!c->formula.empty()) return com::setResult(result, L"=" + c->formula);
        if (c->value.kind == CellValue::Text) return com::setResult(result, c->value.text);
        if (c->value.kind == CellValue::Number) return com::setResult(result, formatValue(c->value, L"General"));
        if (c->value.kind == CellValue::Boolean) return com::setResult(result, c->value.number ? L"TRUE" : L"FALSE");
        com::setResult(result, c->value.text);
    }

    // Whole rows go in above the block's rows, as many as it has; the cells
    // below and the formulas that refer to them follow (Workbook::insertRows).
    // Shifting part of a sheet's rows or columns aside is not offered.
    void insert(VARIANT* result) {
        const CellRect& r = block_.rect;
        const bool wholeRows = kind_ == RangeKind::Rows || (r.left == 1 && r.right == kMaxColumns);
        if (!wholeRows) raiseApplicationError(L"Range 类的 Insert 方法只能插入整行。");
        const Worksheet& sheet = *block_.sheet;
        // The spreadsheet refuses what would push filled cells off the sheet.
        if (!sheet.rows.empty() && std::prev(sheet.rows.end())->first + r.rows() > kMaxRows)
            for (auto it = sheet.rows.lower_bound(kMaxRows - r.rows() + 1); it != sheet.rows.end(); ++it)
                for (const CellEntry& e : it->second.cells)
                    if (!e.empty()) raiseApplicationError(L"为了防止可能的数据丢失，不能移去工作表中的非空白单元格。");
        block_.workbook().insertRows(*block_.sheet, r.top, r.rows());
        block_.changed();
        com::setResult(result, true);
    }

    void columnWidth(bool put, const DispatchArguments& args, VARIANT* result) {
        Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        if (put) {
            double width = args.valueToDouble();
            if (width < 0 || width > 255) raiseApplicationError(L"不能设置 Range 类的 ColumnWidth 属性：列宽须在 0 到 255 之间。");
            for (int c = r.left; c <= r.right; ++c) sheet.setColumnWidth(c, width);
            block_.changed();
            return;
        }
        double first = sheet.columnWidth(r.left);
        for (auto it = sheet.columns.lower_bound(r.left); it != sheet.columns.end() && it->first <= r.right; ++it)
            if (sheet.columnWidth(it->first) != first) return com::setResult(result, nullValue());
        if (r.columns() > (int)sheet.columns.size() && first != sheet.defaultColumnWidth) {
            for (int c = r.left; c <= r.right; ++c)
                if (!sheet.columns.count(c)) return com::setResult(result, nullValue());
        }
        com::setResult(result, first);
    }

    void rowHeight(bool put, const DispatchArguments& args, VARIANT* result) {
        Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        if (put) {
            double height = args.valueToDouble();
            if (height < 0 || height > 409) raiseApplicationError(L"不能设置 Range 类的 RowHeight 属性：行高须在 0 到 409 之间。");
            if ((long long)r.rows() > 100000) raiseApplicationError(L"区域太大，无法设置行高。");
            for (int row = r.top; row <= r.bottom; ++row) sheet.setRowHeight(row, height);
            block_.changed();
            return;
        }
        double first = sheet.rowHeight(r.top);
        for (auto it = sheet.rows.lower_bound(r.top); it != sheet.rows.end() && it->first <= r.bottom; ++it)
            if (sheet.rowHeight(it->first) != first) return com::setResult(result, nullValue());
        if (first != sheet.defaultRowHeight)
            for (int row = r.top; row <= r.bottom; ++row)
                if (!sheet.rows.count(row)) return com::setResult(result, nullValue());
        com::setResult(result, first);
    }

    // Merging keeps the first cell's value, as the spreadsheet does.
    void merge(bool across) {
        const CellRect& r = block_.rect;
        if (across && r.rows() > 1) {
            for (int row = r.top; row <= r.bottom; ++row) mergeBlock({row, r.left, row, r.right});
        } else {
            mergeBlock(r);
        }
        block_.changed();
    }

    void mergeBlock(const CellRect& r) {
        Worksheet& sheet = *block_.sheet;
        if (r.rows() == 1 && r.columns() == 1) return;
        if ((long long)r.rows() * r.columns() > 4000000) raiseApplicationError(L"区域太大，无法合并。");
        for (const CellRect& m : sheet.merges)
            if (m.intersects(r) && !r.containsRect(m)) raiseApplicationError(L"不能对合并单元格作部分更改。");
        sheet.merges.erase(std::remove_if(sheet.merges.begin(), sheet.merges.end(),
                                          [&](const CellRect& m) { return r.containsRect(m); }),
                           sheet.merges.end());
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col)
                if (row != r.top || col != r.left) sheet.clearContents(row, col);
        sheet.merges.push_back(r);
    }

    void unmerge() {
        Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        sheet.merges.erase(std::remove_if(sheet.merges.begin(), sheet.merges.end(),
                                          [&](const CellRect& m) { return m.intersects(r); }),
                           sheet.merges.end());
        block_.changed();
    }

    void mergeCells(VARIANT* result) {
        const Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        bool any = false;
        for (const CellRect& m : sheet.merges) {
            if (m.containsRect(r)) return com::setResult(result, true);
            if (m.intersects(r)) any = true;
        }
        if (!any) return com::setResult(result, false);
        // Merged only if the block is made of whole merged areas.
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col) {
                const CellRect* m = sheet.mergeAt(row, col);
                if (!m || !r.containsRect(*m)) return com::setResult(result, nullValue());
            }
        com::setResult(result, true);
    }

    void address(const DispatchArguments& args, VARIANT* result) {
        bool rowAbsolute = args.toBool(0, true), colAbsolute = args.toBool(1, true);
        auto part = [&](int row, int col) {
            return (colAbsolute ? L"$" : L"") + columnName(col) + (rowAbsolute ? L"$" : L"") + std::to_wstring(row);
        };
        const CellRect& r = block_.rect;
        std::wstring text = part(r.top, r.left);
        if (r.rows() > 1 || r.columns() > 1) text += L":" + part(r.bottom, r.right);
        com::setResult(result, text);
    }

    void clear(bool formatsToo) {
        Worksheet& sheet = *block_.sheet;
        const CellRect& r = block_.rect;
        std::vector<std::pair<int, int>> inside;
        for (auto it = sheet.rows.lower_bound(r.top); it != sheet.rows.end() && it->first <= r.bottom; ++it)
            for (const CellEntry& e : it->second.cells)
                if (e.column >= r.left && e.column <= r.right) inside.emplace_back(it->first, e.column);
        for (const auto& [row, col] : inside) {
            if (formatsToo) sheet.eraseCell(row, col);
            else sheet.clearContents(row, col);
        }
        if (formatsToo)
            sheet.merges.erase(std::remove_if(sheet.merges.begin(), sheet.merges.end(),
                                              [&](const CellRect& m) { return r.containsRect(m); }),
                               sheet.merges.end());
        block_.changed();
    }
};

}  // namespace

IDispatch* newRange(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet,
                    CellRect rect, RangeKind kind) {
    return new Range(app, CellBlock{std::move(book), std::move(sheet), rect}, kind);
}

bool rangeOf(IDispatch* object, CellBlock& block) {
    auto* range = dynamic_cast<Range*>(object);
    if (!range) return false;
    block = range->block();
    return true;
}

}  // namespace vaelmor::office::excel

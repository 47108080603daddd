// The worksheet collection of a workbook, its worksheets (names, order,
// ranges by name or by row and column, the used block) and the lines
// drawn over a sheet.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "comdef.h"
#include "excel_objects.h"

namespace vaelmor::office::excel {

namespace {

bool sameNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower((wint_t)a[i]) != std::towlower((wint_t)b[i])) return false;
    return true;
}

void checkOpen(const OpenWorkbook& book) {
    if (book.closed) com::raiseDispatchError(kObjectGone, L"工作簿已关闭，对象不再可用。");
}

class Worksheets final : public ExcelObject {
public:
    Worksheets(Application* app, std::shared_ptr<OpenWorkbook> book) : ExcelObject(app), book_(std::move(book)) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"_Default", 0}, {L"Count", 0x76}, {L"Item", 0xAA}, {L"Add", 0xB5}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        checkOpen(*book_);
        auto& sheets = book_->book->sheets;
        if (put) raiseApplicationError(L"此属性为只读。");
        switch (id) {
        case 0x76: return com::setResult(result, (long)sheets.size());
        case 0:
        case 0xAA: {
            args.require(0);
            if (args.at(0).vt == VT_BSTR) {
                auto s = book_->book->sheet(args.toString(0));
                if (!s) com::raiseDispatchError(DISP_E_BADINDEX);
                return com::setResult(result, newWorksheet(app(), book_, s), false);
            }
            long i = args.toLong(0);
            if (i < 1 || i > (long)sheets.size()) com::raiseDispatchError(DISP_E_BADINDEX);
            return com::setResult(result, newWorksheet(app(), book_, sheets[(size_t)i - 1]), false);
        }
        case 0xB5: return add(args, result);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    // New sheets go before the active one unless Before or After says where.
    void add(const DispatchArguments& args, VARIANT* result) {
        auto& sheets = book_->book->sheets;
        size_t at = std::min(book_->book->activeSheet, sheets.size() - 1);
        auto position = [&](size_t i, bool after) {
            auto target = worksheetOf(args.toDispatch(i));
            auto it = std::find(sheets.begin(), sheets.end(), target);
            if (!target || it == sheets.end()) raiseApplicationError(L"参数所指的工作表不在此工作簿中。");
            at = (size_t)(it - sheets.begin()) + (after ? 1 : 0);
        };
        if (args.has(0)) position(0, false);
        else if (args.has(1)) position(1, true);
        long count = args.toLong(2, 1);
        if (count < 1) raiseApplicationError(L"添加的工作表数目无效。");
        std::shared_ptr<Worksheet> added;
        for (long k = 0; k < count; ++k) {
            auto s = std::make_shared<Worksheet>();
            do s->name = L"Sheet" + std::to_wstring(++book_->sheetsCreated);
            while (book_->book->sheet(s->name));
            sheets.insert(sheets.begin() + (long)at, s);
            added = s;
        }
        book_->book->activeSheet = at + (size_t)count - 1;
        book_->saved = false;
        com::setResult(result, newWorksheet(app(), book_, added), false);
    }

    std::shared_ptr<OpenWorkbook> book_;
};

class WorksheetObject final : public ExcelObject {
public:
    WorksheetObject(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet)
        : ExcelObject(app), block_{std::move(book), std::move(sheet), {}} {}
    const std::shared_ptr<Worksheet>& sheet() const { return block_.sheet; }

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Name", 0x6E},      {L"Activate", 0x130}, {L"Select", 0xEB},
                                         {L"Delete", 0x75},    {L"Range", 0xC5},     {L"Cells", 0xEE},
                                         {L"UsedRange", 0x19C}, {L"Shapes", 0x561},   {L"Index", 0x1E6},
                                         {L"Rows", 0x102},     {L"Columns", 0xF1},   {L"Parent", 0x96},
                                         {L"Visible", 0x22E},  {L"Application", 0x94}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        block_.check();
        Workbook& book = block_.workbook();
        Worksheet& sheet = *block_.sheet;
        auto index = [&] {
            return (size_t)(std::find(book.sheets.begin(), book.sheets.end(), block_.sheet) - book.sheets.begin());
        };
        const CellRect all{1, 1, kMaxRows, kMaxColumns};
        switch (id) {
        case 0x6E:
            if (!put) return com::setResult(result, sheet.name);
            rename(args.valueToString());
            return;
        case 0x130:
        case 0xEB:
            book.activeSheet = index();
            app()->activate(block_.book);
            return;
        case 0x75:
            if (book.sheets.size() < 2) raiseApplicationError(L"工作簿内至少应含有一张可视工作表。");
            book.sheets.erase(book.sheets.begin() + (long)index());
            book.activeSheet = std::min(book.activeSheet, book.sheets.size() - 1);
            block_.changed();
            return;
        case 0xC5: return com::setResult(result, newRange(app(), block_.book, block_.sheet, rangeOfArguments(args)), false);
        case 0xEE:
            if (args.has(0)) {
                // Cells(row, column).
                long r = args.toLong(0), c = args.has(1) ? columnOf(args, 1) : 1;
                if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns) raiseApplicationError(L"单元格的行号或列号无效。");
                return com::setResult(result, newRange(app(), block_.book, block_.sheet, {(int)r, (int)c, (int)r, (int)c}), false);
            }
            return com::setResult(result, newRange(app(), block_.book, block_.sheet, all), false);
        case 0x19C: return com::setResult(result, newRange(app(), block_.book, block_.sheet, sheet.usedRange()), false);
        case 0x561: return com::setResult(result, newShapes(app(), block_.book, block_.sheet), false);
        case 0x1E6: return com::setResult(result, (long)index() + 1);
        case 0x102: return com::setResult(result, newRange(app(), block_.book, block_.sheet, all, RangeKind::Rows), false);
        case 0xF1: return com::setResult(result, newRange(app(), block_.book, block_.sheet, all, RangeKind::Columns), false);
        case 0x96: return com::setResult(result, newWorkbook(app(), block_.book), false);
        case 0x22E:
            if (!put) com::setResult(result, -1L);
            return;
        case 0x94: return com::setResult(result, static_cast<IDispatch*>(app()), true);
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    void rename(const std::wstring& name) {
        if (!isValidSheetName(name))
            raiseApplicationError(L"工作表名称“" + name +
                                  L"”无效：名称须为 1 到 31 个字符，不得含有 : \\ / ? * [ ]。");
        for (const auto& other : block_.workbook().sheets)
            if (other != block_.sheet && sameNoCase(other->name, name))
                raiseApplicationError(L"工作表名称“" + name + L"”已被另一张工作表使用（名称不区分大小写）。");
        block_.sheet->name = name;
        block_.changed();
    }

    long columnOf(const DispatchArguments& args, size_t i) {
        if (args.at(i).vt == VT_BSTR) {
            int c = columnNumber(args.toString(i));
            if (!c) raiseApplicationError(L"列标“" + args.toString(i) + L"”无效。");
            return c;
        }
        return args.toLong(i);
    }

    CellRect cornerOf(const DispatchArguments& args, size_t i) {
        if (IDispatch* object = args.toDispatch(i)) {
            CellBlock other;
            if (!rangeOf(object, other) || other.sheet != block_.sheet)
                raiseApplicationError(L"参数不是此工作表的单元格区域。");
            return other.rect;
        }
        std::wstring text = args.toString(i);
        CellRect rect;
        if (!parseRangeName(text, rect)) raiseApplicationError(L"区域“" + text + L"”的引用无效。");
        return rect;
    }

    // Range(Cell1 [, Cell2]): one name, or the block spanned by two.
    CellRect rangeOfArguments(const DispatchArguments& args) {
        args.require(0);
        CellRect a = cornerOf(args, 0);
        if (!args.has(1)) return a;
        CellRect b = cornerOf(args, 1);
        return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                std::max(a.right, b.right)};
    }

    CellBlock block_;
};

class Shape final : public ExcelObject {
public:
    Shape(Application* app, CellBlock block, size_t index) : ExcelObject(app), block_(std::move(block)), index_(index) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"Name", 0x6E}, {L"Delete", 0x75}, {L"Left", 0x7F},
                                         {L"Top", 0x7E},  {L"Width", 0x7A},  {L"Height", 0x7B}};
        return members;
    }
    void member(DISPID id, bool put, const DispatchArguments& args, VARIANT* result) override {
        block_.check();
        auto& lines = block_.sheet->lines;
        if (index_ >= lines.size()) com::raiseDispatchError(kObjectGone, L"图形已删除。");
        LineShape& line = lines[index_];
        switch (id) {
        case 0x6E:
            if (put) line.name = args.valueToString(), block_.changed();
            else com::setResult(result, line.name);
            return;
        case 0x75:
            lines.erase(lines.begin() + (long)index_);
            index_ = (size_t)-1;
            block_.changed();
            return;
        case 0x7F: return com::setResult(result, std::min(line.x1, line.x2));
        case 0x7E: return com::setResult(result, std::min(line.y1, line.y2));
        case 0x7A: return com::setResult(result, std::fabs(line.x2 - line.x1));
        case 0x7B: return com::setResult(result, std::fabs(line.y2 - line.y1));
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    CellBlock block_;
    size_t index_;
};

class Shapes final : public ExcelObject {
public:
    Shapes(Application* app, CellBlock block) : ExcelObject(app), block_(std::move(block)) {}

protected:
    std::span<const Member> dispatchMembers() const override {
        static const Member members[] = {{L"AddLine", 0x6BA}, {L"Count", 0x76}, {L"Item", 0xAA}, {L"_Default", 0}};
        return members;
    }
    void member(DISPID id, bool, const DispatchArguments& args, VARIANT* result) override {
        block_.check();
        auto& lines = block_.sheet->lines;
        switch (id) {
        case 0x6BA: {
            LineShape line;
            line.x1 = args.toDouble(0);
            line.y1 = args.toDouble(1);
            line.x2 = args.toDouble(2);
            line.y2 = args.toDouble(3);
            line.name = L"Line " + std::to_wstring(block_.sheet->nextShapeId++);
            lines.push_back(line);
            block_.changed();
            return com::setResult(result, new Shape(app(), block_, lines.size() - 1), false);
        }
        case 0x76: return com::setResult(result, (long)lines.size());
        case 0:
        case 0xAA: {
            long i = args.toLong(0);
            if (i < 1 || i > (long)lines.size()) com::raiseDispatchError(DISP_E_BADINDEX);
            return com::setResult(result, new Shape(app(), block_, (size_t)i - 1), false);
        }
        }
        com::raiseDispatchError(DISP_E_MEMBERNOTFOUND);
    }

private:
    CellBlock block_;
};

}  // namespace

IDispatch* newWorksheets(Application* app, std::shared_ptr<OpenWorkbook> book) {
    return new Worksheets(app, std::move(book));
}

IDispatch* newWorksheet(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet) {
    return new WorksheetObject(app, std::move(book), std::move(sheet));
}

IDispatch* newShapes(Application* app, std::shared_ptr<OpenWorkbook> book, std::shared_ptr<Worksheet> sheet) {
    return new Shapes(app, CellBlock{std::move(book), std::move(sheet), {}});
}

std::shared_ptr<Worksheet> worksheetOf(IDispatch* object) {
    auto* ws = dynamic_cast<WorksheetObject*>(object);
    return ws ? ws->sheet() : nullptr;
}

double columnsWidth(const Worksheet& sheet, const Workbook& book, int first, int last) {
    const FontStyle& font = book.styles.defaultFont();
    // Columns without a width of their own share the default: counted at once.
    double standard = sheet.columnWidthPoints(kMaxColumns + 1, font);
    double total = 0;
    long counted = 0;
    for (auto it = sheet.columns.lower_bound(first); it != sheet.columns.end() && it->first <= last; ++it) {
        total += sheet.columnWidthPoints(it->first, font);
        ++counted;
    }
    return total + standard * (double)((last - first + 1) - counted);
}

double rowsHeight(const Worksheet& sheet, int first, int last) {
    double total = sheet.defaultRowHeight * (double)(last - first + 1);
    for (auto it = sheet.rows.lower_bound(first); it != sheet.rows.end() && it->first <= last; ++it)
        total += sheet.rowHeight(it->first) - sheet.defaultRowHeight;
    return total;
}

}  // namespace vaelmor::office::excel

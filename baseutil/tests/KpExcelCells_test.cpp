// KpExcel's cell work, checked in the saved file: borders of a block and
// of a merged area, merges, alignments, row heights and column widths, the
// position of a cell against the sizes set, drawn lines, and the cell rule
// that every operation applies before it touches the sheet.
#include <gtest/gtest.h>

#include <memory>

#include "KpExcel.h"
#include "KpStr.h"
#include "office_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/spreadsheet.h"

using officetest::Folder;
using vaelmor::gbkToWide;
using vaelmor::office::BorderStyle;
using vaelmor::office::CellRect;
using vaelmor::office::CellStyle;
using vaelmor::office::Workbook;
using vaelmor::office::Worksheet;

namespace {

// A workbook with one sheet made current, closed (and so saved) on demand
// and read back from its file.
class CellsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(excel.CreateSheet(file(), "格式"), 1); }
    void TearDown() override { excel.Quit(); }

    CString file() const { return folder.windows("格式.xls"); }

    const Worksheet& closeAndLoad() {
        EXPECT_EQ(excel.Close(), 1);
        book = std::make_unique<Workbook>();
        std::string error;
        EXPECT_TRUE(book->load(folder.stored("格式.xls"), error)) << error;
        auto sheet = book->sheet(gbkToWide("格式"));
        EXPECT_TRUE(sheet);
        return *sheet;
    }
    const CellStyle& styleAt(const Worksheet& sheet, int row, int col) const {
        return book->styles.at(sheet.styleOf(row, col));
    }

    Folder folder;
    KpExcel excel;
    std::unique_ptr<Workbook> book;
};

}  // namespace

TEST_F(CellsTest, BordersMergesWidthsAndAlignmentsAreInTheSavedFile) {
    // B2:C3, every edge bit: outline, inside lines and both diagonals.
    ASSERT_EQ(excel.SetCellBorder(2, "B", 2, 2, 255, 1), 1);
    // E2:G3 merged, bordered from one of its cells: the outline only.
    ASSERT_EQ(excel.MergeCells(2, "E", 2, 3), 1);
    ASSERT_EQ(excel.SetCellBorder(3, " F ", 255, 1), 1);
    ASSERT_EQ(excel.MergeCells(5, "B", 1, 3), 1);
    // A style beyond the codes is clamped to the last one.
    ASSERT_EQ(excel.SetCellBorder(7, "A", 1, 1, 1, 20), 1);
    struct AlignCase {
        int col;
        int code;
        const char* horizontal;
        const char* vertical;
    };
    const AlignCase aligns[] = {{1, 1, "center", "center"}, {2, 2, "right", ""}, {3, 3, "justify", "justify"},
                                {4, 0, "left", "top"},      {5, 9, "left", "top"}};
    for (const AlignCase& a : aligns) {
        CString col = KpStr::ExcelColNoToName(a.col);
        col.MakeLower();  // upper-cased first
        ASSERT_EQ(excel.SetCellStyle(9, col, a.code, a.code), 1) << a.code;
    }
    ASSERT_EQ(excel.SetCellHeightWidth(9, "c", 30, 12.25), 1);
    CArray<double, double> widths;
    widths.Add(10);
    widths.Add(20.5);
    ASSERT_EQ(excel.SetColWidth(widths, file(), "格式"), 1);
    double height = 0, width = 0;
    ASSERT_EQ(excel.GetCellHeightWidth(height, width, 9, "C"), 1);
    EXPECT_DOUBLE_EQ(height, 30);
    EXPECT_DOUBLE_EQ(width, 12.25);

    const Worksheet& sheet = closeAndLoad();
    for (int row = 2; row <= 3; ++row)
        for (int col = 2; col <= 3; ++col) {
            const BorderStyle& b = styleAt(sheet, row, col).border;
            EXPECT_EQ(b.left.style, "thin") << row << "," << col;
            EXPECT_EQ(b.right.style, "thin") << row << "," << col;
            EXPECT_EQ(b.top.style, "thin") << row << "," << col;
            EXPECT_EQ(b.bottom.style, "thin") << row << "," << col;
            EXPECT_TRUE(b.diagonalUp && b.diagonalDown) << row << "," << col;
        }
    const BorderStyle& topMiddle = styleAt(sheet, 2, 6).border;
    EXPECT_EQ(topMiddle.top.style, "thin");
    EXPECT_EQ(topMiddle.left.style, "") << "no inside lines in a merged area";
    EXPECT_EQ(topMiddle.bottom.style, "");
    EXPECT_EQ(styleAt(sheet, 2, 5).border.left.style, "thin");
    EXPECT_EQ(styleAt(sheet, 3, 7).border.right.style, "thin");
    EXPECT_EQ(styleAt(sheet, 3, 7).border.bottom.style, "thin");
    EXPECT_EQ(styleAt(sheet, 7, 1).border.left.style, "slantDashDot");

    const CellRect e2g3{2, 5, 3, 7}, b5d5{5, 2, 5, 4};
    ASSERT_TRUE(sheet.mergeAt(2, 5) && sheet.mergeAt(5, 3));
    EXPECT_EQ(*sheet.mergeAt(2, 5), e2g3);
    EXPECT_EQ(*sheet.mergeAt(5, 3), b5d5);

    for (const AlignCase& a : aligns) {
        EXPECT_EQ(styleAt(sheet, 9, a.col).horizontal, a.horizontal) << a.code;
        EXPECT_EQ(styleAt(sheet, 9, a.col).vertical, a.vertical) << a.code;
    }
    // Widths are stored as the spreadsheet shows them, in whole pixels.
    EXPECT_DOUBLE_EQ(sheet.rowHeight(9), 30);
    EXPECT_NEAR(sheet.columnWidth(1), 10, 0.1);
    EXPECT_NEAR(sheet.columnWidth(2), 20.5, 0.1);
    EXPECT_NEAR(sheet.columnWidth(3), 12.25, 0.1);
}

TEST_F(CellsTest, CellRectAgreesWithTheSizesSet) {
    const double heights[] = {15, 20, 30};
    const double widths[] = {10, 20, 5};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(excel.SetCellHeightWidth(i + 1, KpStr::ExcelColNoToName(i + 1), heights[i], widths[i]), 1);
    struct Rect {
        double left, right, top, bottom;
    };
    auto rectOf = [&](int row, const char* col) {
        Rect r{-1, -1, -1, -1};
        EXPECT_EQ(excel.GetCellRect(r.left, r.right, r.top, r.bottom, row, col), 1) << col << row;
        return r;
    };
    const Rect a1 = rectOf(1, "A"), c1 = rectOf(1, "C"), a3 = rectOf(3, "a"), c3 = rectOf(3, "C");
    const Worksheet& sheet = closeAndLoad();
    const auto& font = book->styles.defaultFont();
    const double a = sheet.columnWidthPoints(1, font), b = sheet.columnWidthPoints(2, font),
                 c = sheet.columnWidthPoints(3, font);
    EXPECT_DOUBLE_EQ(a1.left, 0);
    EXPECT_DOUBLE_EQ(a1.top, 0);
    EXPECT_DOUBLE_EQ(a1.right, a);
    EXPECT_DOUBLE_EQ(a1.bottom, 15);
    EXPECT_DOUBLE_EQ(c1.top, 0);
    EXPECT_DOUBLE_EQ(c1.left, a + b);
    EXPECT_DOUBLE_EQ(c1.right, a + b + c);
    EXPECT_DOUBLE_EQ(a3.left, 0);
    EXPECT_DOUBLE_EQ(a3.top, 35);
    EXPECT_DOUBLE_EQ(a3.bottom, 65);
    EXPECT_DOUBLE_EQ(c3.left, c1.left);
    EXPECT_DOUBLE_EQ(c3.top, a3.top);
    EXPECT_DOUBLE_EQ(c3.right, c1.right);
    EXPECT_DOUBLE_EQ(c3.bottom, a3.bottom);
}

TEST_F(CellsTest, LinesAreDrawnOverTheSheet) {
    ASSERT_EQ(excel.DrawLine(10, 20, 110.5, 20), 1);
    ASSERT_EQ(excel.DrawLine(0, 0, 50, 75), 1);
    const Worksheet& sheet = closeAndLoad();
    ASSERT_EQ(sheet.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(sheet.lines[0].x1, 10);
    EXPECT_DOUBLE_EQ(sheet.lines[0].y1, 20);
    EXPECT_DOUBLE_EQ(sheet.lines[0].x2, 110.5);
    EXPECT_DOUBLE_EQ(sheet.lines[1].y2, 75);
}

TEST_F(CellsTest, TheCellRuleComesBeforeTheSheet) {
    struct CellCase {
        int row;
        const char* col;
        int style;  // SetCellStyle: upper-cases first
        int merge;  // MergeCells: trims only
    };
    const CellCase cases[] = {
        {1, "J", 1, 1},      {1, "Z", 1, 1},      {1, "AA", 1, 1},   {1, "IV", 1, 1},     {1, "iv", 1, 0},
        {1, "IW", 0, 0},     {1, "JA", 0, 0},     {1, "A1", 0, 0},   {1, "AAA", 0, 0},    {1, "", 0, 0},
        {65535, "A", 1, 0},  {65536, "A", 0, 0},  {0, "A", 0, 0},    {1, " B ", 1, 1},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(excel.SetCellStyle(c.row, c.col, 1, 1), c.style) << c.col << c.row;
        double h, w;
        EXPECT_EQ(excel.GetCellHeightWidth(h, w, c.row, c.col), c.style) << c.col << c.row;
        // 65535 passes the rule, but a block of two rows from it is past the old sheet's end.
        if (c.row < 65535) {
            EXPECT_EQ(excel.MergeCells(c.row, c.col, 2, 1), c.merge) << c.col << c.row;
        }
    }
    EXPECT_EQ(excel.MergeCells(2, "B", 1, 1), 0) << "a single cell is not merged";
    EXPECT_EQ(excel.MergeCells(2, "B", 0, 3), 0);
    EXPECT_EQ(excel.SetCellBorder(2, "B", 0, 2, 255, 1), 0);
    EXPECT_EQ(excel.SetCellBorder(0, "B", 255, 1), 0);
    EXPECT_EQ(excel.SetCellBorder(70000, "B", 1, 1), 1) << "the one-cell form has no upper row limit";
    EXPECT_EQ(excel.SetCellHeightWidth(2, "B", -1, 5), 0);
    EXPECT_EQ(excel.SetCellHeightWidth(2, "B", 0, 0), 1) << "0 is a size";
    // The spreadsheet refuses line style 0, which -5 becomes.
    EXPECT_THROW(excel.SetCellBorder(2, "B", 1, 1, 1, -5), _com_error);
}

TEST(KpExcelCells, NothingIsTouchedWithoutACurrentSheet) {
    KpExcel excel;
    double a = 7, b = 7, c = 7, d = 7;
    EXPECT_EQ(excel.SetCellStyle(1, "A", 1, 1), 0);
    EXPECT_EQ(excel.MergeCells(1, "A", 2, 2), 0);
    EXPECT_EQ(excel.SetCellBorder(1, "A", 2, 2, 255, 1), 0);
    EXPECT_EQ(excel.SetCellBorder(1, "A", 255, 1), 0);
    EXPECT_EQ(excel.SetCellHeightWidth(1, "A", 10, 10), 0);
    EXPECT_EQ(excel.GetCellHeightWidth(a, b, 1, "A"), 0);
    EXPECT_EQ(excel.GetCellRect(a, b, c, d, 1, "A"), 0);
    EXPECT_EQ(excel.DrawLine(0, 0, 1, 1), 0);
    EXPECT_TRUE(a == 7 && b == 7 && c == 7 && d == 7) << "outputs untouched";

    // A width below zero is refused before the workbook is opened.
    Folder folder;
    ASSERT_EQ(excel.CreateSheet(folder.windows("w.xls"), "s"), 1);
    excel.Quit();
    KpExcel fresh;
    CArray<double, double> widths;
    widths.Add(-0.001);
    EXPECT_EQ(fresh.SetColWidth(widths, folder.windows("w.xls"), "s"), 0);
    EXPECT_TRUE(*fresh.GetoBook() == nullptr) << "not opened";
    widths.RemoveAll();
    EXPECT_EQ(fresh.SetColWidth(widths, folder.windows("w.xls"), "s"), 1) << "nothing to set, the sheet opened";
    EXPECT_TRUE(*fresh.GetoSheet() != nullptr);
    fresh.Quit();
}

TEST(KpExcelCells, KeptSettingsStayWithinTheirBounds) {
    struct Bound {
        int value;
        int fontResult;
        int bordersResult;
    };
    const Bound bounds[] = {{-1, 0, 0}, {0, 0, 1}, {5, 0, 1}, {6, 1, 1}, {13, 1, 1}, {14, 1, 0}, {72, 1, 0}, {73, 0, 0}};
    KpExcel excel;
    EXPECT_EQ(excel.GetFontSize(), 12);
    EXPECT_EQ(excel.GetCellsBorders(), 0);
    for (const Bound& b : bounds) {
        const int font = excel.GetFontSize(), borders = excel.GetCellsBorders();
        EXPECT_EQ(excel.SetFontSize(b.value), b.fontResult) << b.value;
        EXPECT_EQ(excel.GetFontSize(), b.fontResult ? b.value : font) << b.value;
        EXPECT_EQ(excel.SetCellsBorders(b.value), b.bordersResult) << b.value;
        EXPECT_EQ(excel.GetCellsBorders(), b.bordersResult ? b.value : borders) << b.value;
    }
    excel.Quit();
}

// The pieces of writing a table: cell references, column letters, where
// composed rows go on the sheet page by page, the state of a workbook file
// and the copy of the template over it.
#include <gtest/gtest.h>

#include <filesystem>

#include <windows.h>

#include "KpStr.h"
#include "SheetParts.h"
#include "equipsheet_fixture.h"
#include "vaelmor/testing.h"

TEST(SheetPartsTest, CellReferencesTakeOneOrTwoLetters) {
    EXPECT_STREQ(ExcelCellName(12, 0), "A12");
    EXPECT_STREQ(ExcelCellName(5, 27), "AB5");
    EXPECT_STREQ(ExcelCellName(1, 25), "Z1");
    EXPECT_STREQ(ExcelCellName(1, 26), "AA1");
    EXPECT_STREQ(ExcelCellName(3, 255), "IV3");
    EXPECT_STREQ(ExcelCellName(1, -1), "");
    EXPECT_STREQ(ExcelCellName(1, 257), "");
}

TEST(SheetPartsTest, ColumnLettersInAnyCaseAndSpacingAreOneColumn) {
    EXPECT_EQ(KpStr::ExcelColNameToNo("AB"), 28);
    EXPECT_EQ(KpStr::ExcelColNameToNo("ab"), 28);
    EXPECT_EQ(KpStr::ExcelColNameToNo("A B"), 28);
    EXPECT_EQ(KpStr::ExcelColNameToNo("IV"), 256);
    EXPECT_EQ(KpStr::ExcelColNameToNo("IW"), 256);   // held at the last column
    EXPECT_EQ(KpStr::ExcelColNameToNo("ZZZZ"), 256);
    // The cell of letters AB: column 28, reference AB.
    EXPECT_STREQ(ExcelCellName(8, KpStr::ExcelColNameToNo("a b") - 1), "AB8");
}

TEST(SheetPartsTest, RowsGoPageByPageWithTheFreeRowsBetween) {
    // 8 the first sheet row, 30 rows a page, 2 free rows between pages.
    EXPECT_EQ(SheetRowOf(0, 8, 30, 2), 8);
    EXPECT_EQ(SheetRowOf(29, 8, 30, 2), 37);
    EXPECT_EQ(SheetRowOf(30, 8, 30, 2), 40);
    EXPECT_EQ(SheetRowOf(59, 8, 30, 2), 69);
    EXPECT_EQ(SheetRowOf(60, 8, 30, 2), 72);
    EXPECT_EQ(SheetRowOf(5, 4, 1, 0), 9);
    // A style's largest numbers give rows past the sheet, not wrapped ones.
    EXPECT_GT(SheetRowOf(1, 2147483647, 1, 2147483647), kLastSheetRow);
    EXPECT_GT(SheetRowOf(3, 1, 1, 2147483647), kLastSheetRow);
}

class SheetFilesTest : public EquipSheetTest {};

TEST_F(SheetFilesTest, TheStateOfAWorkbookFile) {
    EXPECT_EQ(GetFileState(""), -1);
    const CString file = newWindowsFile("表.xls");
    EXPECT_EQ(GetFileState(file), 2);
    vaelmor::testing::writeFile(linuxOf(file), "x");
    EXPECT_EQ(GetFileState(file), 0);
    ASSERT_TRUE(SetFileAttributesA(file, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileState(file), 3);
    ASSERT_TRUE(SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL));
    // What cannot be opened for writing is taken as held by another program.
    const CString folder = newWindowsFile("held.xls");
    std::filesystem::create_directories(linuxOf(folder));
    EXPECT_EQ(GetFileState(folder), 1);
}

TEST_F(SheetFilesTest, TheTemplateIsCopiedIntoNewFoldersAndOverAReadOnlyCopy) {
    const CString source = newWindowsFile("模板.xls");
    vaelmor::testing::writeFile(linuxOf(source), "template");
    const CString base = newWindowsFile("");
    const CString target = base + "工程\\表格\\材料表.xls";
    EXPECT_EQ(CopyTemplateFile(source, target), 1);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(target)), "template");
    ASSERT_TRUE(SetFileAttributesA(target, FILE_ATTRIBUTE_READONLY));
    vaelmor::testing::writeFile(linuxOf(source), "template 2");
    EXPECT_EQ(CopyTemplateFile(source, target), 1);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(target)), "template 2");
    // No source: nothing copied, the folders made all the same.
    const CString other = base + "其它\\材料表.xls";
    EXPECT_EQ(CopyTemplateFile(base + "无此模板.xls", other), 0);
    EXPECT_TRUE(std::filesystem::is_directory(linuxOf(base + "其它")));
    EXPECT_TRUE(printed().empty()) << console();
}

TEST_F(SheetFilesTest, ATargetThatCannotBeReplacedIsAskedAbout) {
    const CString source = newWindowsFile("模板.xls");
    vaelmor::testing::writeFile(linuxOf(source), "template");
    const CString held = newWindowsFile("held.xls");
    std::filesystem::create_directories(linuxOf(held));
    answer("retry");
    answer("abort");
    EXPECT_EQ(CopyTemplateFile(source, held), -1);
    EXPECT_TRUE(printedText("[Vaelmor软件] 程序正在运行，请先关闭该程序，点击重试！\n  (警告) [中止(A)*] [重试(R)] [忽略(I)]"))
        << console();
    clearPrinted();
    answer("ignore");
    EXPECT_EQ(CopyTemplateFile(source, held), 1);  // the target is used as it is
    EXPECT_TRUE(std::filesystem::is_directory(linuxOf(held)));
}

// Writing a material table into a workbook through the spreadsheet's
// automation: page by page from the style's start row, the sheet found
// whatever its letter case, cells as composed or in English or untouched,
// and every refusal - with its message or silent - leaving the workbook on
// disk as it was. What the spreadsheet shows is read back from the file it
// kept in the output folder for a workbook left open unsaved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AccessCommonRegValue.h"
#include "KpExcelMTbEnv.h"
#include "KpStTable.h"
#include "equipsheet/EquipSheet.h"
#include "equipsheet_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/comserver.h"
#include "vaelmor/office/office.h"
#include "vaelmor/testing.h"

namespace {

class CreateWorkbookTest : public EquipSheetTest {
protected:
    void SetUp() override {
        EquipSheetTest::SetUp();
        styleFile = newWindowsFile("equipsheet.ini");
        writeTemplate("清单模板.xlsx", L"Sheet1");
    }

    // A style of the class 照明 in the test's style file.
    void writeStyle(const char* name, const std::string& keys) {
        std::string text = vaelmor::testing::fileExists(linuxOf(styleFile))
                               ? vaelmor::testing::readFile(linuxOf(styleFile))
                               : std::string();
        if (text.empty()) text = "[照明]\r\n材料表样式=\r\n";
        const size_t list = text.find("材料表样式=") + std::string("材料表样式=").size();
        text.insert(list, std::string(name) + "$");
        text += "[照明_" + std::string(name) + "]\r\n材料表样式的名称=" + name + "\r\n" + keys;
        vaelmor::testing::writeFile(linuxOf(styleFile), text);
    }

    // Rows numbered from 1: 序号 and 名称.
    static void numberedRows(CStringArray& rows, int count) {
        rows.RemoveAll();
        rows.Add("序号$名称");
        for (int k = 1; k <= count; ++k) {
            CString row;
            row.Format("%d$名%d", k, k);
            rows.Add(row);
        }
    }

    std::string templateBytes() const {
        return vaelmor::testing::readFile(rootLinux() + "KpTxt/" + vaelmor::gbkToUtf8("清单模板.xlsx"));
    }
    // Whether a workbook on disk is the template, byte for byte.
    bool isTheTemplate(const CString& windowsFile) const {
        return vaelmor::testing::readFile(linuxOf(windowsFile)) == templateBytes();
    }

    CString styleFile;
};

const char* const kPagedKeys =
    "表格用途=0\r\n起始行=8\r\n换页行=2\r\n单页行数=30\r\n栏目=序号$名称$\r\n列号=A$a b$\r\n"
    "Excel文件=清单模板.xls\r\nSheet页=SHEET1\r\n";

}  // namespace

TEST_F(CreateWorkbookTest, RowsGoPageByPageIntoTheSheetWhateverItsLetterCase) {
    writeStyle("分页", kPagedKeys);
    CStringArray rows;
    numberedRows(rows, 61);
    const CString output = newWindowsFile("分页表.xls");
    ASSERT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", output, 1, 0), 1) << console();
    EXPECT_TRUE(printed().empty()) << console();
    // The copy on disk is the template; the filled workbook is what the
    // spreadsheet holds, kept in the output folder when it was left open.
    EXPECT_TRUE(isTheTemplate(output));
    const std::string kept = rescued(output);
    ASSERT_FALSE(kept.empty());
    auto book = load(kept);
    const auto& sheet = *book->sheet(L"Sheet1");
    EXPECT_EQ(cellText(sheet, 1, 1), "材料表");  // the template's own text stays
    EXPECT_EQ(cellText(sheet, 7, 1), "");       // no titles line
    EXPECT_EQ(cellText(sheet, 8, 1), "1");
    EXPECT_EQ(cellText(sheet, 8, 28), "名1");   // letters "a b": column AB
    EXPECT_EQ(cellText(sheet, 8, 2), "");
    EXPECT_EQ(cellText(sheet, 37, 1), "30");
    EXPECT_EQ(cellText(sheet, 38, 1), "");
    EXPECT_EQ(cellText(sheet, 39, 1), "");
    EXPECT_EQ(cellText(sheet, 40, 1), "31");
    EXPECT_EQ(cellText(sheet, 69, 1), "60");
    EXPECT_EQ(cellText(sheet, 69, 28), "名60");
    EXPECT_EQ(cellText(sheet, 72, 1), "61");
    // The numbers are numbers, as typed into a cell.
    EXPECT_EQ(sheet.cell(8, 1)->value.kind, vaelmor::office::CellValue::Number);
}

TEST_F(CreateWorkbookTest, TheTableFormWritesItsValueRecords) {
    writeStyle("分页", kPagedKeys);
    KpStTable data;
    Lines header{"名称", "序号"};
    data.SetLableRecord(header);
    Lines first{"配电箱", "1"}, second{"开关", "2"};
    data.AddValueRecord(first);
    data.AddValueRecord(second);
    const CString output = newWindowsFile("表格式.xls");
    ASSERT_EQ(EquipSheet::CreateExcelMtb(data, styleFile, "照明", "分页", output, 1, 0), 1) << console();
    auto book = load(rescued(output));
    const auto& sheet = *book->sheets[0];
    EXPECT_EQ(cellText(sheet, 8, 1), "1");
    EXPECT_EQ(cellText(sheet, 8, 28), "配电箱");
    EXPECT_EQ(cellText(sheet, 9, 28), "开关");
    EXPECT_EQ(cellText(sheet, 10, 28), "");
    // A table without value records is no table to write.
    KpStTable empty;
    empty.SetLableRecord(header);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(empty, styleFile, "照明", "分页", newWindowsFile("空.xls"), 1, 0), 0);
}

TEST_F(CreateWorkbookTest, AHeaderWithoutRowsWritesNothing) {
    writeStyle("分页", kPagedKeys);
    const CString output = newWindowsFile("只有表头.xls");
    Lines header{"序号$名称"};
    EXPECT_EQ(EquipSheet::CreateExcelMtb(header, styleFile, "照明", "分页", output, 1, 0), 0);
    Lines none{};
    EXPECT_EQ(EquipSheet::CreateExcelMtb(none, styleFile, "照明", "分页", output, 1, 0), 0);
    EXPECT_TRUE(printed().empty()) << console();
    EXPECT_FALSE(vaelmor::testing::fileExists(linuxOf(output)));
    EXPECT_TRUE(rescued(output).empty());
}

TEST_F(CreateWorkbookTest, AMissingSheetIsSaidAndTheWorkbookStaysAsItWas) {
    writeStyle("清单", "表格用途=0\r\n起始行=4\r\n换页行=0\r\n单页行数=20\r\n栏目=序号$名称$\r\n列号=A$B$\r\n"
                       "Excel文件=清单模板.xls\r\nSheet页=清单\r\n");
    CStringArray rows;
    numberedRows(rows, 3);
    const CString output = newWindowsFile("缺页.xls");
    answer("ok");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "清单", output, 1, 0), 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] Sheet页<清单>不存在，请检查！\n  (错误)")) << console();
    EXPECT_TRUE(isTheTemplate(output));
    EXPECT_TRUE(rescued(output).empty());
}

TEST_F(CreateWorkbookTest, CellsInEnglishOrLeftUntouched) {
    writeStyle("分页", kPagedKeys);
    const CString words = wordList({{"灯具", "Lamp"}, {"开关", "Switch"}});
    ASSERT_EQ(AccessCommonRegValue(1, "", "KPWORDSFILE", "", (char*)words.GetString(), nullptr, nullptr), 0);
    Lines rows{"序号$名称", "1$灯具", "2$开关20A"};
    const CString english = newWindowsFile("英文.xls");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", english, 1, 1), 1) << console();
    {
        auto book = load(rescued(english));
        const auto& sheet = *book->sheets[0];
        EXPECT_EQ(cellText(sheet, 8, 28), "Lamp");
        EXPECT_EQ(cellText(sheet, 9, 28), "Switch20A");  // runs translated one by one, joined
        EXPECT_EQ(cellText(sheet, 8, 1), "1");
    }
    // Any other choice opens, shows and writes nothing.
    const CString untouched = newWindowsFile("不写.xls");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", untouched, 1, 2), 1) << console();
    EXPECT_TRUE(isTheTemplate(untouched));
    EXPECT_TRUE(rescued(untouched).empty()) << "nothing changed, nothing kept";
    ASSERT_EQ(AccessCommonRegValue(1, "", "KPWORDSFILE", "", (char*)"C:\\kpWords.wds", nullptr, nullptr), 0);
}

TEST_F(CreateWorkbookTest, AWorkbookOfTheCallersOwnIsFilledWhenFree) {
    writeStyle("分页", kPagedKeys);
    CStringArray rows;
    numberedRows(rows, 2);
    // Given, not copied: the caller's workbook.
    const CString own = newWindowsFile("自有.xls");
    std::filesystem::copy_file(rootLinux() + "KpTxt/" + vaelmor::gbkToUtf8("清单模板.xlsx"), linuxOf(own));
    ASSERT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", own, 0, 0), 1) << console();
    auto book = load(rescued(own));
    EXPECT_EQ(cellText(*book->sheets[0], 9, 28), "名2");
    // Held by another program: said, nothing opened.
    const CString held = newWindowsFile("占用.xls");
    std::filesystem::create_directories(linuxOf(held));
    answer("ok");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", held, 0, 0), 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] 文件<" + std::string(held.GetString()) + ">已打开，请关闭！\n  (错误)"))
        << console();
    // Missing: silent.
    clearPrinted();
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", newWindowsFile("无.xls"), 0, 0), 0);
    EXPECT_TRUE(printed().empty()) << console();
}

TEST_F(CreateWorkbookTest, AWorkbookTheSpreadsheetCannotOpenIsLeftAsItWas) {
    writeStyle("分页", kPagedKeys);
    CStringArray rows;
    numberedRows(rows, 2);
    const CString broken = newWindowsFile("坏.xls");
    vaelmor::testing::writeFile(linuxOf(broken), "not a workbook");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", broken, 0, 0), 0);
    EXPECT_TRUE(printed().empty()) << console();
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(broken)), "not a workbook");
    EXPECT_TRUE(rescued(broken).empty());
}

TEST_F(CreateWorkbookTest, RefusalsBeforeAnyWorkbookIsTouched) {
    writeStyle("分页", kPagedKeys);
    writeStyle("无模板", "栏目=序号$\r\n列号=A$\r\nExcel文件=\r\n");
    writeStyle("缺模板", "栏目=序号$\r\n列号=A$\r\nExcel文件=没有这个模板.xls\r\n");
    writeStyle("坏样式", "单页行数=0\r\n栏目=序号$\r\n列号=A$\r\nExcel文件=清单模板.xls\r\n");
    CStringArray rows;
    numberedRows(rows, 2);
    const CString output = newWindowsFile("拒绝.xls");
    // Silent: an empty text, an output that is no file name, a style
    // without a template, a template that is not there.
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, "", "照明", "分页", output, 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "", "分页", output, 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "", output, 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", "", 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", "a<b.xls", 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "无模板", output, 1, 0), 0);
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "缺模板", output, 1, 0), 0);
    EXPECT_TRUE(printed().empty()) << console();
    // Said: a style that is not there, one that cannot be used.
    answer("ok");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "没有", output, 1, 0), 0);
    EXPECT_TRUE(printedText(std::string("[Vaelmor软件] 样式内容读取错误 !请检查[配置文件:") + styleFile.GetString() +
                            ",样式:没有]是否正确!\n  (警告)"))
        << console();
    clearPrinted();
    answer("ok");
    EXPECT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "坏样式", output, 1, 0), 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] 材料表样式不正确.\n  (警告)")) << console();
    EXPECT_FALSE(vaelmor::testing::fileExists(linuxOf(output)));
}

TEST_F(CreateWorkbookTest, CompositionByTheStyleFileIsTheCompositionByTheRecord) {
    const CString inText = TheExcelMTbEnv().textFolder + "test-equipsheet.ini";
    styleFile = inText;
    writeStyle("合并", "表格用途=0\r\n栏目=序号$名称(型号)$数量$\r\n列号=A$B$C$\r\nSheet页=Sheet1\r\n");
    Lines rows{"序号$名称$型号$数量", "1$荧光灯$T5 28W$12", "2$插座$$3"};
    CStringArray byFile, byRecord;
    ASSERT_EQ(EquipSheet::GetMtbTableData(byFile, styleFile, "照明", "合并", rows), 1);
    KpStExcelMtb style;
    ASSERT_EQ(style.ReadStyleDataFromFile(styleFile, "照明", "合并"), 1);
    ASSERT_EQ(EquipSheet::GetMtbTableData(byRecord, style, styleFile, "照明", rows), 1);
    ASSERT_EQ(byFile.GetSize(), 3);
    ASSERT_EQ(byRecord.GetSize(), 3);
    for (INT_PTR i = 0; i < byFile.GetSize(); ++i) EXPECT_STREQ(byFile[i], byRecord[i]);
    EXPECT_STREQ(byFile[0], "序号$名称(型号)$数量$");  // the titles line
    EXPECT_STREQ(byFile[1], "1$荧光灯(T5 28W)$12$");
    EXPECT_STREQ(byFile[2], "2$插座$3$");  // no empty brackets
    KpStTable table, data;
    Lines header{"序号", "名称", "型号", "数量"}, record{"1", "荧光灯", "T5 28W", "12"};
    data.SetLableRecord(header);
    data.AddValueRecord(record);
    ASSERT_EQ(EquipSheet::GetMtbTableData(table, styleFile, "照明", "合并", data), 1);
    CStringArray cells;
    ASSERT_EQ(table.GetTableLogicSize(), 1);
    table.GetValueRecord(cells, 0);
    EXPECT_STREQ(cells[1], "荧光灯(T5 28W)");
    // An empty input is no refusal; a style that cannot be used is.
    Lines none{};
    EXPECT_EQ(EquipSheet::GetMtbTableData(byFile, style, styleFile, "照明", none), 1);
    EXPECT_EQ(byFile.GetSize(), 0);
    style.SetMaxRowNo(0);
    answer("ok");
    EXPECT_EQ(EquipSheet::GetMtbTableData(byFile, style, styleFile, "照明", rows), 0);
    EXPECT_TRUE(printedText("材料表样式不正确.")) << console();
    std::filesystem::remove(linuxOf(inText));
}

TEST_F(CreateWorkbookTest, RowsPastTheSheetsLastRowAreNotWritten) {
    writeStyle("超长", "起始行=1048575\r\n换页行=2147483647\r\n单页行数=1\r\n栏目=序号$名称$\r\n列号=A$B$\r\n"
                       "Excel文件=清单模板.xls\r\n");
    CStringArray rows;
    numberedRows(rows, 3);
    const CString output = newWindowsFile("超长.xls");
    ASSERT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "超长", output, 1, 0), 1) << console();
    auto book = load(rescued(output));
    const auto& sheet = *book->sheets[0];
    EXPECT_EQ(cellText(sheet, 1048575, 2), "名1");  // the first page's row, the last but one of the sheet
    EXPECT_EQ(cellText(sheet, 1048576, 2), "");     // the second page lies past the sheet
}

TEST_F(CreateWorkbookTest, NoSpreadsheetInstalledIsSaidAndTheCopyStaysAsItWas) {
    writeStyle("分页", kPagedKeys);
    CStringArray rows;
    numberedRows(rows, 2);
    namespace com = vaelmor::com;
    using vaelmor::office::kExcelApplicationClass;
    com::unregisterClass(kExcelApplicationClass);
    const CString output = newWindowsFile("无软件.xls");
    answer("ok");
    const int written = EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "分页", output, 1, 0);
    for (const wchar_t* progId : {L"Excel.Application", L"Excel.Application.11"})
        com::registerClass(progId, kExcelApplicationClass,
                           [] { return static_cast<IUnknown*>(vaelmor::office::createExcelApplication()); });
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(printedText("[Vaelmor软件] 运行Excel软件出错, 请检查软件安装是否正确!\n  (错误)")) << console();
    EXPECT_TRUE(isTheTemplate(output));
    EXPECT_TRUE(rescued(output).empty());
}

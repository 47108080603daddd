// KpExcel's workbooks, sheets and tables, driven against the spreadsheet
// stand-in and checked in the files it saves: a new workbook saved at
// once, the sheet-name rules, a table that comes back whole with its
// titles, a used block read where it lies, the last sheet kept, and what
// happens to unsaved work when the object goes without closing.
#include <gtest/gtest.h>

#include <memory>

#include "KpExcel.h"
#include "access_fixture.h"
#include "office_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/comserver.h"
#include "vaelmor/office/office.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/testing.h"

using accesstest::labelOf;
using accesstest::rowsOf;
using accesstest::textsOf;
using officetest::Folder;
using vaelmor::gbkToWide;
using vaelmor::office::CellValue;
using vaelmor::office::Workbook;
using vaelmor::testing::fileExists;

namespace {

std::unique_ptr<Workbook> loadBook(const std::string& linuxPath) {
    auto book = std::make_unique<Workbook>();
    std::string error;
    EXPECT_TRUE(book->load(linuxPath, error)) << linuxPath << ": " << error;
    return book;
}

std::vector<std::string> sheetNames(const Workbook& book) {
    std::vector<std::string> names;
    for (const auto& s : book.sheets) names.push_back(vaelmor::wideToGbk(s->name));
    return names;
}

KpStTable tableOf(const std::vector<std::string>& titles, const std::vector<std::vector<std::string>>& rows) {
    KpStTable table;
    CStringArray label;
    for (const auto& t : titles) label.Add(t.c_str());
    table.SetLableRecord(label);
    for (const auto& row : rows) {
        CStringArray values;
        for (const auto& v : row) values.Add(v.c_str());
        table.AddValueRecord(values);
    }
    return table;
}

// The number of workbooks the spreadsheet has open.
long openBooks(KpExcel& excel) {
    IDispatchPtr books = *excel.GetoBooks();
    DISPPARAMS none = {};
    _variant_t count;
    EXPECT_EQ(books->Invoke(0x76, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &count, nullptr, nullptr), S_OK);
    return (long)count;
}

}  // namespace

TEST(KpExcelWorkbook, CreateSheetSavesANewWorkbookAtOnce) {
    Folder folder;
    KpExcel excel;
    const CString file = folder.windows("照度报表.xls");
    ASSERT_EQ(excel.CreateSheet(file, "计算结果"), 1);
    ASSERT_TRUE(fileExists(folder.stored("照度报表.xls"))) << "saved before anything is written";
    auto book = loadBook(folder.stored("照度报表.xls"));
    EXPECT_TRUE(book->sheet(gbkToWide("计算结果"))) << "the named sheet is in the saved file";

    // The same workbook is found again, whatever the letter case of its path.
    CString upper = file;
    upper.MakeUpper();
    EXPECT_EQ(excel.CreateSheet(upper, "Sheet9"), 1);
    EXPECT_EQ(openBooks(excel), 1) << "found open, not opened twice";
    EXPECT_EQ(excel.OpenSheet(upper, "计算结果"), 1);

    // A folder that does not exist: nothing is made.
    EXPECT_EQ(excel.CreateSheet(folder.windows("无此目录\\报表.xls"), "计算结果"), 0);
    EXPECT_FALSE(fileExists(folder.linuxFolder() + vaelmor::gbkToUtf8("无此目录")));
    EXPECT_EQ(openBooks(excel), 1);
    EXPECT_EQ(excel.CreateSheet("", "计算结果"), 0) << "no file name";
    excel.Quit();
}

TEST(KpExcelWorkbook, SheetNamesAreCheckedAsTheSpreadsheetTakesThem) {
    struct NameCase {
        const char* given;
        int result;
        const char* stored;  // the sheet's name in the file when made
    };
    const std::string thirty(30, 'x'), thirtyOne(31, 'x');
    const NameCase cases[] = {
        {"  材料表 ", 1, "材料表"},
        {thirty.c_str(), 1, thirty.c_str()},
        {"一二三四五六七八九十一二三四五", 1, "一二三四五六七八九十一二三四五"},  // 30 bytes
        {thirtyOne.c_str(), 0, nullptr},
        {"a/b", 0, nullptr},
        {"a?b", 0, nullptr},
        {"a*b", 0, nullptr},
        {"[a]", 0, nullptr},
        {"   ", 0, nullptr},
        {"", 0, nullptr},
    };
    Folder folder;
    KpExcel excel;
    const CString file = folder.windows("names.xls");
    for (const NameCase& c : cases) {
        EXPECT_EQ(excel.CreateSheet(file, c.given), c.result) << "'" << c.given << "'";
    }
    ASSERT_EQ(excel.Close(), 1);
    auto book = loadBook(folder.stored("names.xls"));
    for (const NameCase& c : cases) {
        if (c.stored) {
            EXPECT_TRUE(book->sheet(gbkToWide(c.stored))) << c.stored;
        }
    }
}

TEST(KpExcelWorkbook, NamesTheSpreadsheetRefusesComeBackAsItsError) {
    Folder folder;
    KpExcel excel;
    const CString file = folder.windows("refused.xls");
    ASSERT_EQ(excel.CreateSheet(file, "Data"), 1);
    // These pass the class's own checks; the spreadsheet refuses them.
    EXPECT_THROW(excel.CreateSheet(file, "a:b"), _com_error);
    EXPECT_THROW(excel.CreateSheet(file, "a\\b"), _com_error);
    // Sheets are matched with regard to case, the spreadsheet's names without.
    EXPECT_THROW(excel.CreateSheet(file, "DATA"), _com_error);
    excel.Quit();
}

TEST(KpExcelTable, ComesBackAsWrittenTitlesIncluded) {
    Folder folder;
    const CString file = folder.windows("材料表.xls");
    const std::vector<std::string> titles = {"序号", "名称", "型号", "数量", "备注"};
    const std::vector<std::vector<std::string>> rows = {
        {"1", "荧光灯", "YG2-1 2x36W", "24", ""},
        {"2", "电缆", "BV-3x2.5", "12.5", "穿管"},
        {"3", "配电箱", "AL-1", "1", "明装"},
    };
    KpStTable written = tableOf(titles, rows);
    {
        KpExcel excel;
        ASSERT_EQ(excel.WriteDataToSheet(written, file, "材料"), 1);
        KpStTable read;
        ASSERT_EQ(excel.GetDataOneSheet(read, file, "材料"), 1);
        EXPECT_EQ(labelOf(read), titles);
        EXPECT_EQ(rowsOf(read), rows);
        ASSERT_EQ(excel.Close(), 1);
    }
    // And from the file, by a spreadsheet of its own.
    auto book = loadBook(folder.stored("材料表.xls"));
    auto sheet = book->sheet(gbkToWide("材料"));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->cell(1, 1));
    EXPECT_EQ(sheet->cell(1, 1)->value, CellValue::ofText(gbkToWide("序号"))) << "titles head the sheet";
    KpExcel again;
    KpStTable read;
    ASSERT_EQ(again.GetDataOneSheet(read, file, "材料"), 1);
    EXPECT_EQ(labelOf(read), titles);
    EXPECT_EQ(rowsOf(read), rows);
    again.Quit();
}

TEST(KpExcelTable, TitleLimitAndTablesWithoutTitles) {
    Folder folder;
    const CString file = folder.windows("limits.xls");
    KpExcel excel;
    std::vector<std::string> titles(254, "t");
    KpStTable wide = tableOf(titles, {{"v"}});
    EXPECT_EQ(excel.WriteDataToSheet(wide, file, "254"), 1);
    titles.push_back("t");
    KpStTable tooWide = tableOf(titles, {{"v"}});
    EXPECT_EQ(excel.WriteDataToSheet(tooWide, file, "255"), 0);
    CStringArray names;
    ASSERT_EQ(excel.GetAllSheetName(names, file), 1);
    EXPECT_EQ(textsOf(names), (std::vector<std::string>{"254", "Sheet1", "Sheet2", "Sheet3"}))
        << "refused before its sheet is made";

    // Without titles the records start at row 1, so the first reads back as titles.
    KpStTable bare = tableOf({}, {{"a", "b"}, {"c", "d"}});
    ASSERT_EQ(excel.WriteDataToSheet(bare, file, "bare"), 1);
    KpStTable read;
    EXPECT_EQ(excel.GetDataOneSheet(read, file, "bare"), 1);
    EXPECT_EQ(labelOf(read), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rowsOf(read), (std::vector<std::vector<std::string>>{{"c", "d"}}));
    excel.Quit();
}

TEST(KpExcelTable, ReadsTheUsedBlockWhereItLies) {
    Folder folder;
    {
        auto book = Workbook::create(1);
        auto& sheet = *book->sheets[0];
        sheet.name = gbkToWide("数据");
        const wchar_t* cells[3][2] = {{L"灯具", L"数量"}, {L"筒灯", L"12"}, {L"射灯", L"4"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) sheet.setValue(3 + r, 3 + c, CellValue::ofText(cells[r][c]));
        std::string error;
        ASSERT_TRUE(book->save(folder.stored("c3.xls"), error)) << error;
    }
    const CString file = folder.windows("c3.xls");
    KpExcel excel;
    KpStTable read;
    ASSERT_EQ(excel.GetDataOneSheet(read, file, "数据"), 1);
    EXPECT_EQ(labelOf(read), (std::vector<std::string>{"灯具", "数量"}));
    EXPECT_EQ(rowsOf(read), (std::vector<std::vector<std::string>>{{"筒灯", "12"}, {"射灯", "4"}}));

    // Emptying the sheet empties that block too.
    ASSERT_EQ(excel.DeleteDataFromSheet(file, "数据"), 1);
    ASSERT_EQ(excel.Close(), 1);
    auto book = loadBook(folder.stored("c3.xls"));
    auto sheet = book->sheet(gbkToWide("数据"));
    ASSERT_TRUE(sheet);
    for (int r = 3; r <= 5; ++r)
        for (int c = 3; c <= 4; ++c) EXPECT_TRUE(!sheet->cell(r, c) || sheet->cell(r, c)->empty()) << r << "," << c;
}

TEST(KpExcelTable, OneRowGivesTitlesOnly) {
    Folder folder;
    const CString file = folder.windows("one.xls");
    KpExcel excel;
    KpStTable titlesOnly = tableOf({"序号", "名称"}, {});
    ASSERT_EQ(excel.WriteDataToSheet(titlesOnly, file, "表"), 1);
    KpStTable read = tableOf({"旧"}, {{"old"}});
    EXPECT_EQ(excel.GetDataOneSheet(read, file, "表"), 0);
    EXPECT_EQ(labelOf(read), (std::vector<std::string>{"序号", "名称"}));
    EXPECT_EQ(read.GetTableLogicSize(), 0) << "old records are removed first";
    EXPECT_EQ(excel.GetDataOneSheet(read, file, "无此表"), 0);
    excel.Quit();
}

TEST(KpExcelWorkbook, DeleteSheetKeepsTheLastSheet) {
    Folder folder;
    {
        auto book = Workbook::create(2);
        std::string error;
        ASSERT_TRUE(book->save(folder.stored("two.xls"), error)) << error;
        auto single = Workbook::create(1);
        ASSERT_TRUE(single->save(folder.stored("single.xls"), error)) << error;
    }
    KpExcel excel;
    EXPECT_EQ(excel.DeleteSheet(folder.windows("single.xls"), "Sheet1"), 0);
    EXPECT_EQ(excel.DeleteSheet(folder.windows("two.xls"), "无此表"), 0);
    EXPECT_EQ(excel.DeleteSheet(folder.windows("missing.xls"), "Sheet1"), 0);
    EXPECT_EQ(excel.DeleteSheet(folder.windows("two.xls"), "Sheet1"), 1);
    EXPECT_EQ(excel.DeleteSheet(folder.windows("two.xls"), "Sheet2"), 0) << "now the last one";
    excel.Quit();  // nothing saved by quitting: the deletion was saved at once
    EXPECT_EQ(sheetNames(*loadBook(folder.stored("two.xls"))), (std::vector<std::string>{"Sheet2"}));
    EXPECT_EQ(sheetNames(*loadBook(folder.stored("single.xls"))), (std::vector<std::string>{"Sheet1"}));
}

TEST(KpExcelLifecycle, CloseSavesQuitDropsAndNothingRunsAfter) {
    Folder folder;
    const CString kept = folder.windows("kept.xls"), dropped = folder.windows("dropped.xls");
    {
        KpExcel excel;
        KpStTable table = tableOf({"名称"}, {{"保存"}});
        ASSERT_EQ(excel.WriteDataToSheet(table, kept, "表"), 1);
        ASSERT_EQ(excel.Close(), 1);
        EXPECT_EQ(excel.Close(), 0);
        EXPECT_EQ(excel.OpenBook(kept), 0);
        EXPECT_EQ(excel.CreateSheet(kept, "表"), 0);
        excel.Quit();  // does nothing
    }
    KpStTable read;
    {
        KpExcel excel;
        ASSERT_EQ(excel.GetDataOneSheet(read, kept, "表"), 1) << "Close saved the written cells";
        KpStTable table = tableOf({"名称"}, {{"不存"}});
        ASSERT_EQ(excel.WriteDataToSheet(table, dropped, "表"), 1);
        excel.Quit();
        EXPECT_EQ(excel.OpenBook(dropped), 0);
    }
    KpExcel excel;
    EXPECT_EQ(excel.GetDataOneSheet(read, dropped, "表"), 0) << "Quit saved nothing after the first save";
    EXPECT_EQ(labelOf(read), (std::vector<std::string>{""}));
    excel.Quit();
}

TEST(KpExcelLifecycle, UnsavedWorkOfAnObjectGoneWithoutClosingIsKept) {
    Folder folder;
    const CString file = folder.windows("未关闭报表.xls");
    {
        KpExcel excel;
        KpStTable table = tableOf({"名称"}, {{"未保存"}});
        ASSERT_EQ(excel.WriteDataToSheet(table, file, "表"), 1);
        KpExcel copy(excel);  // copies share the spreadsheet
        EXPECT_EQ(copy.OpenSheet(file, "表"), 1);
    }
    // The file holds what was saved when it was made; the visible spreadsheet,
    // released with changes, left them in the output folder.
    auto saved = loadBook(folder.stored("未关闭报表.xls"));
    auto sheet = saved->sheet(gbkToWide("表"));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(!sheet->cell(2, 1) || sheet->cell(2, 1)->empty());
    std::string rescued = officetest::rescuedFile("未关闭报表.xls", ".xlsx");
    ASSERT_NE(rescued, "");
    auto kept = loadBook(rescued);
    auto keptSheet = kept->sheet(gbkToWide("表"));
    ASSERT_TRUE(keptSheet && keptSheet->cell(2, 1));
    EXPECT_EQ(keptSheet->cell(2, 1)->value, CellValue::ofText(gbkToWide("未保存")));
}

TEST(KpExcelLifecycle, NoSpreadsheetInstalledIsSaidOnceAndEveryOperationFails) {
    namespace com = vaelmor::com;
    using vaelmor::office::kExcelApplicationClass;
    com::unregisterClass(kExcelApplicationClass);
    {
        officetest::MessageWatch messages;
        KpExcel excel;
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Microsoft Excel 安装错误!"}));
        EXPECT_EQ(messages.captions(), (std::vector<std::string>{"Vaelmor软件"}));
        Folder folder;
        KpStTable table = tableOf({"a"}, {{"b"}});
        EXPECT_EQ(excel.CreateSheet(folder.windows("x.xls"), "s"), 0);
        EXPECT_EQ(excel.WriteDataToSheet(table, folder.windows("x.xls"), "s"), 0);
        EXPECT_EQ(excel.Close(), 0);
        EXPECT_FALSE(fileExists(folder.stored("x.xls")));
    }
    for (const wchar_t* progId : {L"Excel.Application", L"Excel.Application.11"})
        com::registerClass(progId, kExcelApplicationClass,
                           [] { return static_cast<IUnknown*>(vaelmor::office::createExcelApplication()); });
    KpExcel excel;
    EXPECT_TRUE(*excel.GetoApp() != nullptr) << "registered again";
    excel.Quit();
}

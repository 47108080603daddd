// What an office suite shows of the files written here: a workbook filled
// through the automation objects, a template whose sum covers the filled
// cells, and a report document with headings, a formula with subscripts,
// a table and a picture, each converted to text by LibreOffice. Skipped
// where LibreOffice is not installed.
#include <gtest/gtest.h>

#include "comdef.h"
#include "fixtures.h"
#include "office_suite.h"
#include "vaelmor/codepage.h"
#include "vaelmor/dispatchcall.h"
#include "vaelmor/office/document.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace vaelmor::office;
namespace com = vaelmor::com;

namespace {

// Literals here are GBK at run time; LibreOffice answers in UTF-8.
std::string u(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string suiteText(const std::string& file) {
    std::string text, why;
    if (!vaelmor::office::testing::officeSuiteText(file, text, why)) ADD_FAILURE() << why;
    return text;
}

const char kNoSuite[] = "LibreOffice (soffice) is not installed";

}  // namespace

TEST(OfficeSuite, ShowsTheWorkbookAsTheSpreadsheetWouldShowIt) {
    if (!vaelmor::office::testing::haveOfficeSuite()) GTEST_SKIP() << kNoSuite;
    const std::string dir = vaelmor::testing::makeTempDir();
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
        IDispatchPtr app(L"Excel.Application");
        IDispatchPtr book = com::object(com::get(com::object(com::get(app, L"Workbooks")), L"Add"));
        IDispatchPtr sheets = com::object(com::get(book, L"Worksheets"));
        IDispatchPtr sheet = com::object(com::get(sheets, L"Item", {_variant_t((short)1)}));
        auto range = [&](const wchar_t* name) { return com::object(com::get(sheet, L"Range", {_variant_t(name), vtMissing})); };
        const wchar_t* typed[][2] = {
            {L"A1", L"序号"}, {L"B1", L"001"}, {L"C1", L"12.50"}, {L"D1", L"15%"},
            {L"E1", L"'0012"}, {L"F1", L"<&>\"配电箱\""}, {L"A2", L"=B1+C1"},
        };
        for (auto& [cell, value] : typed) com::put(range(cell), L"Value", _variant_t(value));
        com::put(range(L"B2:D2"), L"MergeCells", _variant_t(true));
        com::put(range(L"B2"), L"Value", _variant_t(L"合并"));
        const std::wstring file = vaelmor::gbkToWide(vaelmor::toWindowsPath(dir)) + L"\\typed.xls";
        com::call(book, L"SaveAs", {_variant_t(file.c_str())});
        com::call(app, L"Quit");
    }
    CoUninitialize();
    const std::string shown = suiteText(dir + "typed.xlsx");
    EXPECT_EQ(shown, u(u8"序号,1,12.5,15%,0012,\"<&>\"\"配电箱\"\"\"\n13.5,合并,,,,\n"));

    // A template's sum over cells filled since: computed, not its stale 0.
    const std::string templ = dir + "template.xlsx";
    vaelmor::office::testing::zipFixture("template", templ);
    Workbook book;
    std::string error;
    ASSERT_TRUE(book.load(templ, error)) << error;
    for (int r = 3; r <= 7; ++r) book.sheets[0]->setValue(r, 3, CellValue::ofNumber(r));
    ASSERT_TRUE(book.save(dir + "filled.xlsx", error)) << error;
    const std::string filled = suiteText(dir + "filled.xlsx");
    EXPECT_NE(filled.find(u(u8"\n总计,,25.0 ,2024/1/3")), std::string::npos) << filled;
}

TEST(OfficeSuite, ShowsTheReportDocumentInItsOrder) {
    if (!vaelmor::office::testing::haveOfficeSuite()) GTEST_SKIP() << kNoSuite;
    Document d;
    d.insert(0, L"照度计算书\r一、工程概况\rEav=ΦNUK/A <平均> & \"照度\"\r");
    auto paragraphs = d.paragraphs();
    d.story[(size_t)paragraphs[0].second - 1].paragraph = d.internParagraph({1, 0, 12, 1});
    d.story[(size_t)paragraphs[1].second - 1].paragraph = d.internParagraph({0, 0, 12, 2});
    CharFormat sub = d.formatAt(paragraphs[2].first);
    sub.script = 1;
    d.story[(size_t)paragraphs[2].first + 1].format = d.internFormat(sub);
    d.story[(size_t)paragraphs[2].first + 2].format = d.internFormat(sub);
    Picture picture;
    picture.bytes = vaelmor::testing::readFile(std::string(VAELMOR_TEST_DIR) + "/fixtures/lamp.png");
    picture.extension = "png";
    picture.width = 20;
    picture.height = 10;
    picture.altText = L"灯具";
    d.insertPicture(d.length() - 1, picture);
    d.insert(d.length() - 1, L"\r表1\r");
    uint32_t table = d.insertTable(d.length() - 1, 2, 2);
    const wchar_t* cells[2][2] = {{L"灯具", L"数量"}, {L"筒灯", L"12"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) {
            long s, e;
            ASSERT_TRUE(d.cellRange(table, r, c, s, e));
            d.insert(s, cells[r - 1][c - 1]);
        }
    d.insert(d.length() - 1, L"完");
    const std::string file = vaelmor::testing::makeTempDir() + "report.docx";
    std::string error;
    ASSERT_TRUE(d.save(file, error)) << error;
    const std::string shown = suiteText(file);
    // The picture's paragraph is an empty line; each cell is a line of its own.
    EXPECT_EQ(shown, u(u8"照度计算书\n一、工程概况\nEav=ΦNUK/A <平均> & \"照度\"\n\n表1\n"
                       u8"灯具\n数量\n筒灯\n12\n完\n"));
}

// A sheet's page set-up: a sheet of thirty-two columns prints on several
// pages across, and on one when it is fitted to one page wide; the set-up
// is in the file, reads back, and survives a template's fill and save.
TEST(OfficeSuite, ASheetFittedToOnePageWidePrintsOnOne) {
    const std::string dir = vaelmor::testing::makeTempDir();
    auto wide = [&](bool fitted, const char* name) {
        auto book = Workbook::create(1);
        Worksheet& sheet = *book->sheets[0];
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c <= 32; ++c) sheet.setValue(r, c, CellValue::ofNumber(r * 100 + c));
        for (int c = 1; c <= 32; ++c) sheet.setColumnWidth(c, 14);
        if (fitted) {
            sheet.print.fitToPage = true;
            sheet.print.pagesWide = 1;
            sheet.print.pagesTall = 0;
            sheet.print.landscape = true;
        }
        std::string error;
        EXPECT_TRUE(book->save(dir + name, error)) << error;
        return dir + name;
    };
    const std::string spread = wide(false, "spread.xlsx"), fitted = wide(true, "fitted.xlsx");
    std::string error;
    auto back = std::make_unique<Workbook>();
    ASSERT_TRUE(back->load(fitted, error)) << error;
    const SheetPrint& print = back->sheets[0]->print;
    EXPECT_TRUE(print.fitToPage);
    EXPECT_EQ(print.pagesWide, 1);
    EXPECT_EQ(print.pagesTall, 0);
    EXPECT_TRUE(print.landscape);
    Workbook plain;
    ASSERT_TRUE(plain.load(spread, error)) << error;
    EXPECT_FALSE(plain.sheets[0]->print.fitToPage);
    // Filled and saved again, as the report fills its template.
    back->sheets[0]->setValue(20, 1, CellValue::ofText(L"计算照度平均值"));
    ASSERT_TRUE(back->save(dir + "refilled.xlsx", error)) << error;

    if (!vaelmor::office::testing::haveOfficeSuite()) GTEST_SKIP() << kNoSuite;
    int pages = 0;
    std::string why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuitePageCount(spread, pages, why)) << why;
    EXPECT_GT(pages, 1);
    for (const std::string& file : {fitted, dir + "refilled.xlsx"}) {
        ASSERT_TRUE(vaelmor::office::testing::officeSuitePageCount(file, pages, why)) << why;
        EXPECT_EQ(pages, 1) << file;
    }
}

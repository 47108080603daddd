// Inserting whole rows: the cells, heights, merges and formats below move,
// the new rows look like the row above, and the formulas of the workbook
// follow the rows they refer to - a sum whose block spans the insertion
// grows, one above it stays, references from other sheets move when they
// name the sheet, text literals and function names are left alone.
// Driven as the suite drives it: Range("A12").EntireRow.Insert, then the
// file saved and read back.
#include <gtest/gtest.h>

#include "comdef.h"
#include "office_suite.h"
#include "vaelmor/codepage.h"
#include "vaelmor/dispatchcall.h"
#include "vaelmor/office/office.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace vaelmor::office;
namespace com = vaelmor::com;

TEST(ShiftRowReferences, FollowTheRowsTheyReferTo) {
    struct Case { const wchar_t* formula; const wchar_t* shifted; };
    // Two rows inserted before row 5 of sheet "Sheet1", the formula on it.
    const Case cases[] = {
        {L"SUM(M3:M12)", L"SUM(M3:M14)"},
        {L"SUM(M3:M4)", L"SUM(M3:M4)"},
        {L"SUM($M$5:$M$9)", L"SUM($M$7:$M$11)"},
        {L"A4+A5*B10", L"A4+A7*B12"},
        {L"LOG10(A5)+ATAN2(1,2)", L"LOG10(A7)+ATAN2(1,2)"},
        {L"\"A5\"&A5", L"\"A5\"&A7"},
        {L"SUM(5:6)+SUM($1:$4)", L"SUM(7:8)+SUM($1:$4)"},
        {L"Other!A5+A5", L"Other!A5+A7"},
        {L"Sheet1!A5+'Sheet1'!B6", L"Sheet1!A7+'Sheet1'!B8"},
        {L"A1048575", L"#REF!"},
        {L"SUM(A1:A1048575)", L"SUM(#REF!)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shiftRowReferences(c.formula, 5, 2, L"Sheet1", true), c.shifted) << vaelmor::wideToUtf8(c.formula);
    EXPECT_EQ(shiftRowReferences(L"Sheet1!A5+A5", 5, 2, L"Sheet1", false), L"Sheet1!A7+A5")
        << "on another sheet only the references naming the sheet move";
}

namespace {

// A report-like sheet: titles in row 2, rows 3 and 4 for entries, a 总计
// row 5 that sums them, a note merged over A6:C6, and a second sheet that
// refers to the sum.
std::unique_ptr<Workbook> reportBook() {
    auto book = Workbook::create(2);
    Worksheet& s = *book->sheets[0];
    CellStyle framed;
    framed.border.bottom.style = "thin";
    const uint32_t style = book->styles.intern(framed);
    s.setValue(2, 1, CellValue::ofText(L"序号"));
    for (int r = 3; r <= 4; ++r) {
        s.setValue(r, 1, CellValue::ofNumber(r - 2));
        s.setStyle(r, 13, style);
        s.setRowHeight(r, 20);
    }
    s.setValue(5, 1, CellValue::ofText(L"总计"));
    s.setFormula(5, 13, L"SUM(M3:M4)");
    s.setValue(6, 1, CellValue::ofText(L"说明"));
    s.merges.push_back({6, 1, 6, 3});
    book->sheets[1]->setFormula(1, 1, L"Sheet1!M5*2");
    return book;
}

}  // namespace

TEST(InsertRows, TheRowsBelowMoveAndTheSumsGrow) {
    const std::string dir = vaelmor::testing::makeTempDir();
    std::string error;
    ASSERT_TRUE(reportBook()->save(dir + "report.xlsx", error)) << error;
    const std::wstring file = vaelmor::gbkToWide(vaelmor::toWindowsPath(dir)) + L"\\report.xls";

    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
        IDispatchPtr app(L"Excel.Application");
        IDispatchPtr book = com::object(com::call(com::object(com::get(app, L"Workbooks")), L"Open", {_variant_t(file.c_str())}));
        IDispatchPtr sheet = com::object(com::get(com::object(com::get(book, L"Worksheets")), L"Item", {_variant_t((short)1)}));
        auto range = [&](const wchar_t* name) { return com::object(com::get(sheet, L"Range", {_variant_t(name), vtMissing})); };
        // Three rows above the last entry row: inside the sum's block.
        EXPECT_TRUE((bool)com::call(com::object(com::get(range(L"A4:A6"), L"EntireRow")), L"Insert"));
        EXPECT_EQ(std::wstring((_bstr_t)com::get(range(L"M8"), L"Formula")), L"=SUM(M3:M7)");
        EXPECT_EQ(std::wstring((_bstr_t)com::get(range(L"A8"), L"Text")), L"总计");
        EXPECT_EQ(std::wstring((_bstr_t)com::get(range(L"A7"), L"Text")), L"2") << "the entry row moved down";
        EXPECT_EQ(std::wstring((_bstr_t)com::get(range(L"A4"), L"Text")), L"") << "the new rows are empty";
        EXPECT_THROW(com::call(range(L"B2:C3"), L"Insert"), _com_error) << "only whole rows";
        com::call(book, L"Save");
        com::call(app, L"Quit");
    }
    CoUninitialize();

    Workbook back;
    ASSERT_TRUE(back.load(dir + "report.xlsx", error)) << error;
    const Worksheet& s = *back.sheets[0];
    for (int r = 4; r <= 6; ++r) {
        EXPECT_EQ(s.rowHeight(r), 20) << "row " << r << " is as high as the row above";
        EXPECT_EQ(back.styles.at(s.styleOf(r, 13)).border.bottom.style, "thin") << "row " << r;
    }
    ASSERT_EQ(s.merges.size(), 1u);
    EXPECT_EQ(s.merges[0], (CellRect{9, 1, 9, 3}));
    EXPECT_EQ(s.cell(8, 13)->formula, L"SUM(M3:M7)");
    EXPECT_EQ(back.sheets[1]->cell(1, 1)->formula, L"Sheet1!M8*2") << "the other sheet follows the sum";
    EXPECT_EQ(s.cell(3, 1)->value, CellValue::ofNumber(1)) << "rows above stay";

    // Where LibreOffice is at hand: it computes the grown sum over the
    // numbers filled into all five entry rows.
    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    for (int r = 3; r <= 7; ++r) back.sheets[0]->setValue(r, 13, CellValue::ofNumber(r));
    ASSERT_TRUE(back.save(dir + "filled.xlsx", error)) << error;
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(dir + "filled.xlsx", shown, why)) << why;
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("总计,,,,,,,,,,,,25")), std::string::npos) << shown;
}

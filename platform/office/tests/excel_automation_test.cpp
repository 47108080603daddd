// "Excel.Application" as the suite drives it: by dispatch id with the
// argument shapes of the spreadsheet automation (omitted arguments, 16-bit
// indexes, numbers passed as text) and by name as COleDispatchDriver does;
// files saved and re-read; sheet-name rules; bad files refused without
// change; and the rule that a visible application released with unsaved
// work leaves it in the output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "comdef.h"
#include "package_check.h"
#include "vaelmor/codepage.h"
#include "vaelmor/dispatchcall.h"
#include "vaelmor/office/office.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace vaelmor::office;
namespace com = vaelmor::com;

namespace {

const WORD kGet = DISPATCH_PROPERTYGET;
const WORD kMethod = DISPATCH_METHOD;

_variant_t i2(short v) { return _variant_t(v); }
_variant_t i4(long v) { return _variant_t(v); }
_variant_t text(const wchar_t* v) { return _variant_t(v); }

IDispatchPtr obj(const _variant_t& v) { return com::object(v); }

// A Windows path for a file in a fresh folder of this test.
std::wstring windowsPathIn(const std::string& linuxDir, const wchar_t* name) {
    return vaelmor::gbkToWide(vaelmor::toWindowsPath(linuxDir)) + L"\\" + name;
}

std::string linuxPathOf(const std::wstring& windowsPath) {
    return vaelmor::resolveWindowsPath(vaelmor::wideToGbk(windowsPath));
}

class ExcelAutomation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        ASSERT_EQ(app.CreateInstance(L"Excel.Application"), S_OK);
    }
    void TearDown() override {
        app = nullptr;
        CoUninitialize();
    }
    IDispatchPtr app;
};

}  // namespace

TEST_F(ExcelAutomation, WorkbookMadeSavedAndReopenedByDispatchId) {
    com::put(app, 0x22E, _variant_t(true));
    com::put(app, 0x157, _variant_t(false));
    IDispatchPtr books = obj(com::invoke(app, 0x23C, kGet));
    IDispatchPtr book = obj(com::invoke(books, 0xB5, kMethod, {vtMissing}));
    IDispatchPtr sheets = obj(com::invoke(book, 0x1EE, kGet));
    EXPECT_EQ((long)com::invoke(sheets, 0x76, kGet), 3) << "a new workbook has three sheets";
    IDispatchPtr sheet = obj(com::invoke(sheets, 0xB5, kMethod, {vtMissing, vtMissing, vtMissing, vtMissing}));
    com::put(sheet, 0x6E, text(L"材料表"));
    com::invoke(sheet, 0x130, kMethod);
    EXPECT_EQ((long)com::invoke(sheets, 0x76, kGet), 4);
    EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(obj(com::invoke(sheets, 0xAA, kGet, {i2(1)})), 0x6E, kGet),
                  L"材料表")
        << "an added sheet goes before the active one";

    struct Typed {
        const wchar_t* cell;
        const wchar_t* typed;
        VARTYPE vt;
        const wchar_t* shown;
    };
    const Typed cells[] = {
        {L"A1", L"序号", VT_BSTR, L"序号"},      {L"A2", L"001", VT_R8, L"1"},
        {L"B2", L"BV-3x2.5", VT_BSTR, L"BV-3x2.5"}, {L"C2", L"12.50", VT_R8, L"12.5"},
        {L"D2", L"2024-1-3", VT_DATE, L"2024-1-3"}, {L"E2", L"15%", VT_R8, L"15%"},
        {L"F2", L"'0012", VT_BSTR, L"0012"},     {L"G2", L"<&>\"", VT_BSTR, L"<&>\""},
    };
    for (const Typed& c : cells) {
        IDispatchPtr range = obj(com::invoke(sheet, 0xC5, kGet, {text(c.cell), vtMissing}));
        com::put(range, 0x6, text(c.typed));
        _variant_t value = com::invoke(range, 0x6, kGet);
        EXPECT_EQ(value.vt, c.vt) << c.typed;
        EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(range, 0x8A, kGet), c.shown) << c.typed;
    }
    // Numbers, as the report writes them: 16-bit and 32-bit integers, doubles.
    com::put(obj(com::invoke(sheet, 0xC5, kGet, {text(L"H2"), vtMissing})), 0x6, i2(7));
    com::put(obj(com::invoke(sheet, 0xC5, kGet, {text(L"I2"), vtMissing})), 0x6, i4(3200));
    com::put(obj(com::invoke(sheet, 0xC5, kGet, {text(L"J2"), vtMissing})), 0x6, _variant_t(2.8 * 100 * 0.001));
    EXPECT_FALSE((bool)com::invoke(book, 0x12A, kGet)) << "changed since created";

    std::string dir = vaelmor::testing::makeTempDir();
    std::wstring file = windowsPathIn(dir, L"材料表.xls");
    com::invoke(book, 0x11C, kMethod,
                {text(file.c_str()), i4(-4143), vtMissing, vtMissing, vtMissing, vtMissing, i4(3), vtMissing,
                 vtMissing, vtMissing, vtMissing});
    EXPECT_TRUE((bool)com::invoke(book, 0x12A, kGet));
    EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(book, 0x6E, kGet), L"材料表.xls");
    std::wstring full = std::wstring((const wchar_t*)(_bstr_t)com::invoke(book, 0x123, kGet)) + L"\\" +
                        (const wchar_t*)(_bstr_t)com::invoke(book, 0x6E, kGet);
    EXPECT_EQ(full, file);
    std::string stored = dir + vaelmor::gbkToUtf8("材料表.xlsx");
    ASSERT_TRUE(vaelmor::testing::fileExists(stored)) << "a .xls name is stored as .xlsx";
    EXPECT_EQ(vaelmor::office::testing::checkPackage(stored), "");

    com::invoke(books, 0x115, kMethod);
    EXPECT_EQ((long)com::invoke(books, 0x76, kGet), 0);
    EXPECT_THROW(com::invoke(book, 0x6E, kGet), _com_error) << "a closed workbook is gone";

    // Opened again by its .xls name, cell by cell as it was written.
    IDispatchPtr again = obj(com::invoke(books, 0x2AA, kMethod,
                                         {text(file.c_str()), vtMissing, vtMissing, vtMissing, vtMissing, vtMissing,
                                          vtMissing, vtMissing, vtMissing, vtMissing, vtMissing, vtMissing, vtMissing}));
    IDispatchPtr first = obj(com::invoke(obj(com::invoke(again, 0x1EE, kGet)), 0xAA, kGet, {i2(1)}));
    for (const Typed& c : cells)
        EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(obj(com::invoke(first, 0xC5, kGet, {text(c.cell), vtMissing})),
                                                          0x8A, kGet),
                     c.shown)
            << c.cell;
    EXPECT_EQ((double)com::invoke(obj(com::invoke(first, 0xC5, kGet, {text(L"J2"), vtMissing})), 0x6, kGet), 0.28);
    com::invoke(app, 0x12E, kMethod);
    EXPECT_THROW(com::invoke(app, 0x23C, kGet), _com_error) << "nothing answers after Quit";
}

TEST_F(ExcelAutomation, CellFormatsReachTheFile) {
    com::put(app, 0x157, _variant_t(false));
    IDispatchPtr book = obj(com::invoke(obj(com::invoke(app, 0x23C, kGet)), 0xB5, kMethod, {vtMissing}));
    IDispatchPtr sheet = obj(com::invoke(obj(com::invoke(book, 0x1EE, kGet)), 0xAA, kGet, {i2(1)}));
    auto range = [&](const wchar_t* a, const wchar_t* b = nullptr) {
        return obj(com::invoke(sheet, 0xC5, kGet, {text(a), b ? text(b) : vtMissing}));
    };
    // The block border of B2:C3 with every edge, as the border codes 1..128 ask.
    IDispatchPtr borders = obj(com::invoke(range(L"B2", L"C3"), 0x1B3, kGet));
    for (long edge : {7, 11, 10, 8, 12, 9, 6, 5})
        com::put(obj(com::invoke(borders, 0xAA, kGet, {i4(edge)})), 0x77, text(L"1"));
    EXPECT_EQ((long)com::invoke(obj(com::invoke(borders, 0xAA, kGet, {i4(11)})), 0x77, kGet), 1);
    try {
        com::put(obj(com::invoke(borders, 0xAA, kGet, {i4(7)})), 0x77, text(L"2"));
        FAIL() << "line style 2 is no line style";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), (HRESULT)0x800A03EC);
        EXPECT_NE(std::wstring((const wchar_t*)e.Description()).find(L"LineStyle"), std::wstring::npos);
    }
    EXPECT_FALSE((bool)com::invoke(range(L"B5:D5"), 0xD0, kGet));
    com::put(range(L"B5:D5"), 0xD0, text(L"TRUE"));
    IDispatchPtr c5 = range(L"C5");
    EXPECT_TRUE((bool)com::invoke(c5, 0xD0, kGet));
    EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(obj(com::invoke(c5, 0x569, kGet)), 0xEC, kGet), L"$B$5:$D$5");
    // A single-cell border on a merged cell borders the merged area.
    IDispatchPtr area = obj(com::invoke(c5, 0x569, kGet));
    com::put(obj(com::invoke(obj(com::invoke(area, 0x1B3, kGet)), 0xAA, kGet, {i4(9)})), 0x77, text(L"13"));
    com::put(range(L"E7"), 0x88, i4(-4108));
    com::put(range(L"E7"), 0x89, i4(-4107));
    EXPECT_THROW(com::put(range(L"E7"), 0x88, i4(3)), _com_error);
    com::put(range(L"E7"), 0x110, text(L"20.000000"));
    com::put(range(L"E7"), 0xF2, text(L"12.000000"));
    com::put(range(L"F1"), 0xF2, _variant_t(0.5));
    com::put(range(L"G7"), 0xC1, text(L"0.00"));
    com::put(range(L"G7"), 0x6, _variant_t(3.14159));
    EXPECT_STREQ((const wchar_t*)(_bstr_t)com::invoke(range(L"G7"), 0x8A, kGet), L"3.14");
    com::put(obj(com::invoke(range(L"G7"), 0x92, kGet)), 0x60, _variant_t(true));
    com::put(obj(com::invoke(range(L"G7"), 0x81, kGet)), 0x63, i4(RGB(255, 204, 0)));
    EXPECT_EQ((long)com::invoke(obj(com::invoke(range(L"G7"), 0x81, kGet)), 0x63, kGet), RGB(255, 204, 0));

    // Positions in points from A1, as a cell rectangle is measured.
    double widthE = com::invoke(range(L"E1"), 0x7A, kGet);
    double heightA7 = com::invoke(range(L"A7"), 0x7B, kGet);
    EXPECT_DOUBLE_EQ((double)com::invoke(range(L"E7"), 0xF2, kGet), 12);
    EXPECT_DOUBLE_EQ((double)com::invoke(range(L"E7"), 0x110, kGet), 20);
    EXPECT_DOUBLE_EQ(heightA7, 20);
    EXPECT_DOUBLE_EQ(widthE, (std::round(12 * 7.0) + 5) * 0.75);
    double left = com::invoke(range(L"A1", L"D6"), 0x7A, kGet);
    EXPECT_DOUBLE_EQ((double)com::invoke(range(L"E7"), 0x7F, kGet), left);
    EXPECT_DOUBLE_EQ((double)com::invoke(range(L"A1", L"E7"), 0x7B, kGet),
                     (double)com::invoke(range(L"E7"), 0x7E, kGet) + 20);

    IDispatchPtr shapes = obj(com::invoke(sheet, 0x561, kGet));
    com::invoke(shapes, 0x6BA, kMethod, {_variant_t(10.0f), _variant_t(20.0f), _variant_t(200.0f), _variant_t(20.0f)});

    std::string dir = vaelmor::testing::makeTempDir();
    std::wstring file = windowsPathIn(dir, L"formats.xls");
    com::invoke(book, 0x11C, kMethod, {text(file.c_str()), i4(-4143)});
    Workbook back;
    std::string error;
    ASSERT_TRUE(back.load(linuxPathOf(file), error)) << error;
    const Worksheet& s = *back.sheets[0];
    auto style = [&](int r, int c) { return back.styles.at(s.styleOf(r, c)); };
    EXPECT_EQ(style(2, 2).border.left.style, "thin");
    EXPECT_EQ(style(2, 2).border.right.style, "thin") << "the inside vertical line";
    EXPECT_EQ(style(3, 3).border.top.style, "thin") << "the inside horizontal line";
    EXPECT_TRUE(style(2, 2).border.diagonalUp && style(2, 2).border.diagonalDown);
    EXPECT_EQ(style(5, 3).border.bottom.style, "slantDashDot");
    EXPECT_EQ(style(5, 2).border.bottom.style, "slantDashDot") << "the whole merged area";
    ASSERT_EQ(s.merges.size(), 1u);
    EXPECT_EQ(s.merges[0], (CellRect{5, 2, 5, 4}));
    EXPECT_EQ(style(7, 5).horizontal, "center");
    EXPECT_EQ(style(7, 5).vertical, "");
    EXPECT_DOUBLE_EQ(s.columnWidth(5), 12);
    EXPECT_DOUBLE_EQ(s.rowHeight(7), 20);
    EXPECT_EQ(style(7, 7).numberFormat, L"0.00");
    EXPECT_TRUE(style(7, 7).font.bold);
    EXPECT_EQ(style(7, 7).fill.foreground.resolved(0), 0xFFCC00u);
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(s.lines[0].x2, 200);
}

TEST_F(ExcelAutomation, SheetNamesFollowTheSpreadsheetsRules) {
    IDispatchPtr book = obj(com::invoke(obj(com::invoke(app, 0x23C, kGet)), 0xB5, kMethod, {vtMissing}));
    IDispatchPtr sheets = obj(com::invoke(book, 0x1EE, kGet));
    IDispatchPtr second = obj(com::invoke(sheets, 0xAA, kGet, {i2(2)}));
    struct Case {
        std::wstring name;
        bool accepted;
    };
    const Case cases[] = {
        {L"sheet1", false},  // differs from "Sheet1" only in case
        {std::wstring(31, L'表'), true},
        {std::wstring(32, L'a'), false},
        {L"", false},
        {L"a:b", false}, {L"a\\b", false}, {L"a/b", false}, {L"a?b", false},
        {L"a*b", false}, {L"[a]", false},  {L"'a", false},
        {L"照明 (2)", true},
        {L"SHEET2", true},  // its own name in other letters
    };
    for (const Case& c : cases) {
        std::wstring before = (const wchar_t*)(_bstr_t)com::invoke(second, 0x6E, kGet);
        bool accepted = true;
        try {
            com::put(second, 0x6E, _variant_t(c.name.c_str()));
        } catch (const _com_error& e) {
            accepted = false;
            EXPECT_EQ(e.Error(), (HRESULT)0x800A03EC);
            EXPECT_EQ(std::wstring((const wchar_t*)(_bstr_t)com::invoke(second, 0x6E, kGet)), before);
        }
        EXPECT_EQ(accepted, c.accepted) << vaelmor::wideToUtf8(c.name);
    }
    // Items by name ignore case; deleting down to one sheet stops there.
    EXPECT_NO_THROW(com::invoke(sheets, 0xAA, kGet, {text(L"sheet3")}));
    com::put(app, 0x157, _variant_t(false));
    com::invoke(obj(com::invoke(sheets, 0xAA, kGet, {i2(1)})), 0x75, kMethod);
    com::invoke(obj(com::invoke(sheets, 0xAA, kGet, {i2(1)})), 0x75, kMethod);
    EXPECT_THROW(com::invoke(obj(com::invoke(sheets, 0xAA, kGet, {i2(1)})), 0x75, kMethod), _com_error);
    EXPECT_EQ((long)com::invoke(sheets, 0x76, kGet), 1);
    EXPECT_THROW(com::invoke(second, 0x6E, kGet), _com_error) << "a deleted sheet's object no longer answers";
}

TEST_F(ExcelAutomation, UsedBlockAndValuesReadBack) {
    IDispatchPtr book = obj(com::invoke(obj(com::invoke(app, 0x23C, kGet)), 0xB5, kMethod, {vtMissing}));
    IDispatchPtr sheet = obj(com::invoke(obj(com::invoke(book, 0x1EE, kGet)), 0xAA, kGet, {i2(1)}));
    IDispatchPtr block = obj(com::invoke(sheet, 0xC5, kGet, {text(L"C3"), text(L"E4")}));
    SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
    SAFEARRAY* values = SafeArrayCreate(VT_VARIANT, 2, bounds);
    for (LONG r = 1; r <= 2; ++r)
        for (LONG c = 1; c <= 3; ++c) {
            LONG at[2] = {r, c};
            _variant_t v(r * 10 + c);
            SafeArrayPutElement(values, at, &v);
        }
    _variant_t array;
    array.vt = VT_ARRAY | VT_VARIANT;
    array.parray = values;
    com::put(block, 0x6, array);
    IDispatchPtr used = obj(com::invoke(sheet, 0x19C, kGet));
    EXPECT_EQ((long)com::invoke(obj(com::invoke(used, 0x102, kGet)), 0x76, kGet), 2);
    EXPECT_EQ((long)com::invoke(obj(com::invoke(used, 0xF1, kGet)), 0x76, kGet), 3);
    EXPECT_EQ((long)com::invoke(used, 0x101, kGet), 3) << "the used block starts where it is, not at A1";
    EXPECT_EQ((long)com::invoke(used, 0xF0, kGet), 3);
    _variant_t back = com::invoke(used, 0x6, kGet);
    ASSERT_EQ(back.vt, VT_ARRAY | VT_VARIANT);
    LONG at[2] = {2, 3};
    VARIANT v;
    SafeArrayGetElement(back.parray, at, &v);
    EXPECT_EQ(v.dblVal, 23);
    EXPECT_EQ((long)com::invoke(obj(com::invoke(sheet, 0xEE, kGet, {i4(4), i4(4)})), 0x6, kGet), 22)
        << "Cells(row, column)";
    EXPECT_EQ(com::invoke(block, 0x8A, kGet).vt, VT_NULL) << "cells that show different texts have no one text";
}

TEST_F(ExcelAutomation, ByNameAsTheDispatchDriverCalls) {
    std::string dir = vaelmor::testing::makeTempDir();
    auto made = Workbook::create(2);
    made->sheets[1]->name = L"材料表";
    std::string error;
    std::wstring file = windowsPathIn(dir, L"输出.xls");
    ASSERT_TRUE(made->save(linuxPathOf(file), error)) << error;

    IDispatchPtr books = obj(com::get(app, L"Workbooks"));
    std::initializer_list<_variant_t> open = {text(file.c_str()), vtMissing, vtMissing, vtMissing, vtMissing,
                                               vtMissing, vtMissing, vtMissing, vtMissing, vtMissing,
                                               vtMissing, vtMissing, vtMissing};
    IDispatchPtr book = obj(com::call(books, L"Open", open));
    IDispatchPtr sheets = obj(com::get(book, L"Worksheets"));
    long count = com::get(sheets, L"Count");
    IDispatchPtr target;
    for (short i = 1; i <= count; ++i) {
        IDispatchPtr s = obj(com::get(sheets, L"Item", {i2(i)}));
        if (std::wstring((const wchar_t*)(_bstr_t)com::get(s, L"Name")) == L"材料表") target = s;
    }
    ASSERT_TRUE(target);
    com::put(obj(com::get(target, L"Range", {text(L"A8"), vtMissing})), L"Value", text(L"YJV-4x25+1x16"));
    com::put(app, L"Visible", _variant_t(true));
    // The workbook is left open and unsaved for the user, as the table writer leaves it.
}

// What a user would have found on the screen is not lost: a visible
// application released with unsaved work leaves it in the output folder.
TEST(ExcelRelease, VisibleUnsavedWorkIsKeptInTheOutputFolder) {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    std::string output = std::getenv("VAELMOR_OUTPUT");
    struct Case {
        bool visible;
        bool quit;
        bool kept;
    };
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    int made = 0;
    for (const Case& c : cases) {
        IDispatchPtr app(L"Excel.Application");
        com::put(app, 0x22E, _variant_t(c.visible));
        IDispatchPtr book = obj(com::invoke(obj(com::invoke(app, 0x23C, kGet)), 0xB5, kMethod, {vtMissing}));
        std::wstring name = (const wchar_t*)(_bstr_t)com::invoke(book, 0x6E, kGet);
        IDispatchPtr sheet = obj(com::invoke(obj(com::invoke(book, 0x1EE, kGet)), 0xAA, kGet, {i2(1)}));
        com::put(obj(com::invoke(sheet, 0xC5, kGet, {text(L"A1"), vtMissing})), 0x6, text(L"未保存的结果"));
        if (c.quit) {
            com::put(app, 0x157, _variant_t(false));
            com::invoke(app, 0x12E, kMethod);
        }
        sheet = nullptr;
        book = nullptr;
        ::testing::internal::CaptureStdout();
        app = nullptr;
        std::string printed = ::testing::internal::GetCapturedStdout();
        std::string file = output + "/" + vaelmor::wideToUtf8(name) + ".xlsx";
        EXPECT_EQ(vaelmor::testing::fileExists(file), c.kept) << "visible " << c.visible << " quit " << c.quit;
        if (!c.kept) continue;
        ++made;
        EXPECT_NE(printed.find(file), std::string::npos) << "the path is told: " << printed;
        Workbook back;
        std::string error;
        ASSERT_TRUE(back.load(file, error)) << error;
        EXPECT_EQ(back.sheets[0]->cell(1, 1)->value.text, L"未保存的结果");
        std::remove(file.c_str());  // each application numbers its new workbooks from 1
    }
    EXPECT_EQ(made, 1);
    CoUninitialize();
}

TEST_F(ExcelAutomation, BadFilesAreRefusedAndNothingChanges) {
    std::string dir = vaelmor::testing::makeTempDir();
    vaelmor::testing::writeFile(dir + "text.xlsx", "plain text");
    IDispatchPtr books = obj(com::invoke(app, 0x23C, kGet));
    for (const wchar_t* name : {L"missing.xls", L"text.xls"}) {
        std::wstring file = windowsPathIn(dir, name);
        try {
            com::invoke(books, 0x2AA, kMethod, {text(file.c_str())});
            FAIL() << "opened " << vaelmor::wideToUtf8(name);
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), (HRESULT)0x800A03EC);
            EXPECT_NE(std::wstring((const wchar_t*)e.Description()).find(file), std::wstring::npos)
                << "the message names the file";
        }
    }
    EXPECT_EQ((long)com::invoke(books, 0x76, kGet), 0);
    EXPECT_EQ(vaelmor::testing::readFile(dir + "text.xlsx"), "plain text");
    IDispatchPtr book = obj(com::invoke(books, 0xB5, kMethod));
    EXPECT_THROW(com::invoke(book, 0x11C, kMethod, {text(windowsPathIn(dir + "nowhere", L"x.xls").c_str())}),
                 _com_error)
        << "a folder that does not exist";
    EXPECT_THROW(com::invoke(books, 0xB5, kMethod, {text(windowsPathIn(dir, L"text.xls").c_str())}), _com_error)
        << "a template that is no workbook";
}

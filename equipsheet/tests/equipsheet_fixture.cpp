// The Excel table test session; see equipsheet_fixture.h.
#include "equipsheet_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KpExcelMTbEnv.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::office::CellValue;
using vaelmor::office::Workbook;
using vaelmor::office::Worksheet;

void EquipSheetTest::SetUp() {
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setStrictMessageBoxes(true);
    // The callback captures this fixture, so TearDown has to detach it before the object goes
    // away.
    vaelmor::ui::setConsole([this](const std::string& gbk) {
        // The spreadsheet's word of a workbook it kept for the user comes on
        // this console too; what the tests look at is what the boxes say.
        if (gbk.rfind("\n未保存的文件已存入 ", 0) == 0) rescuedLines_ += gbk;
        else printed_ += gbk;
    });
    // The first reference path of the process fixes the library's folders.
    ASSERT_EQ(TheExcelMTbEnv().FindRootPath(rootWindows() + "KpTxt\\equipsheet.ini"), 1);
    // The root is found once and then kept, so this catches an earlier path in the process having
    // fixed another folder.
    ASSERT_EQ(TheExcelMTbEnv().rootFolder, rootWindows());
}

void EquipSheetTest::TearDown() {
    // Counted before the queue is cleared: an answer left over means that its box never appeared.
    EXPECT_EQ(vaelmor::ui::queuedActions(), 0u) << "a message box that was expected did not come:\n" << console();
    // A leftover answer would otherwise be taken by a box of the next test.
    vaelmor::ui::clearQueuedActions();
    vaelmor::ui::setConsole(nullptr);
    vaelmor::ui::setStrictMessageBoxes(false);
}

std::string EquipSheetTest::console() const { return vaelmor::gbkToUtf8(printed_); }

// Answers queue up in call order, so "retry" then "abort" serves two boxes in a row.
void EquipSheetTest::answer(const char* button) { vaelmor::ui::queueAction(std::string("msgbox ") + button); }

CString EquipSheetTest::rootWindows() {
    CString root = vaelmor::toWindowsPath(vaelmor::testing::installTree()).c_str();
    // Callers append "KpTxt\\..." directly, so the root must end in a backslash.
    if (root.Right(1) != "\\") root += "\\";
    return root;
}

std::string EquipSheetTest::rootLinux() { return vaelmor::testing::installTree(); }

// Only the path is made here; the file itself does not exist until a test or the library writes
// it.
CString EquipSheetTest::newWindowsFile(const std::string& name) {
    // The name is GBK, as the test's literals are; the folder's path UTF-8.
    return vaelmor::toWindowsPath(vaelmor::testing::makeTempDir("sheet") + vaelmor::gbkToUtf8(name)).c_str();
}

std::string EquipSheetTest::linuxOf(const CString& windowsPath) {
    return vaelmor::resolveWindowsPath(windowsPath.GetString());
}

CString EquipSheetTest::wordList(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    CWordsLt words;
    for (const auto& p : pairs) words.SetWord(p.first, p.second);
    const CString path = newWindowsFile("kpWords.wds");
    // EXPECT and not ASSERT, since a fatal gtest assertion returns void and cannot stand in a
    // function with a result.
    EXPECT_EQ(words.SaveFile(path), 1);
    return path;
}

// The template goes into the install tree's text folder, not a temporary one, because styles name
// their workbook relative to that folder.
void EquipSheetTest::writeTemplate(const std::string& file, const wchar_t* sheetName) {
    auto book = Workbook::create(1);
    book->sheets[0]->name = sheetName;
    book->sheets[0]->setValue(1, 1, CellValue::ofText(L"材料表"));
    std::string error;
    ASSERT_TRUE(book->save(rootLinux() + "KpTxt/" + vaelmor::gbkToUtf8(file), error)) << error;
}

// Looks up the kept workbook by base name alone, with the extension replaced: "C:\\x\\a.xls" is
// sought as "a.xlsx". Tests therefore need distinct file names, or one could find another's
// workbook.
std::string EquipSheetTest::rescued(const CString& windowsFile) {
    const char* output = std::getenv("VAELMOR_OUTPUT");
    // An unset or empty variable means the current directory.
    std::string folder = output && *output ? output : ".";
    if (folder.back() != '/') folder += '/';
    std::string name = vaelmor::gbkToUtf8(windowsFile.Mid(windowsFile.ReverseFind('\\') + 1).GetString());
    const size_t dot = name.rfind('.');
    const std::string path = folder + (dot == std::string::npos ? name : name.substr(0, dot)) + ".xlsx";
    return vaelmor::testing::fileExists(path) ? path : std::string();
}

std::unique_ptr<Workbook> EquipSheetTest::load(const std::string& linuxPath) {
    auto book = std::make_unique<Workbook>();
    std::string error;
    // A failed load marks the test as failed but still returns the workbook object, never null.
    EXPECT_TRUE(book->load(linuxPath, error)) << linuxPath << ": " << error;
    return book;
}

std::string EquipSheetTest::cellText(const Worksheet& sheet, int row, int column) {
    const auto cell = sheet.cell(row, column);
    if (!cell) return "";
    const CellValue& v = cell->value;
    if (v.kind == CellValue::Number) {
        char text[64];
        // Whole numbers avoid %g, which keeps six significant digits and would turn 1234567 into
        // 1.23457e+06.
        if (std::floor(v.number) == v.number) std::snprintf(text, sizeof text, "%.0f", v.number);
        else std::snprintf(text, sizeof text, "%g", v.number);
        return text;
    }
    // Converted to GBK so that it compares equal to the tests' literals.
    return vaelmor::wideToGbk(v.text);
}

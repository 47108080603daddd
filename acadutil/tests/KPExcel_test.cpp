// A general table written to a workbook by KPExcel::OutputExcelFiles: the
// titles told apart and named, every cell a text, the sheet's name, the
// workbook handed to the shell, a workbook that cannot be written leaving
// the old file whole; and the workbook opened in LibreOffice, read back as
// text and as a page.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdio>
#include <string>

#include "KPExcel.h"
#include "dialog_fixture.h"
#include "office_suite.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;
using acadutiltest::DialogSession;
using acadutiltest::utf8;

namespace {

class Workbook : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        titles.Add("序号");
        titles.Add("名称");
        titles.Add("名称");
        titles.Add("");
        titles.Add("名称");
        rows.Add("1$电缆$YJV-4x25$$甲$");
        rows.Add("002$\"引号\"$1.50$");
        rows.Add("3");
    }
    void TearDown() override {
        vaelmor::win32::renameHook = nullptr;
        DialogSession::TearDown();
    }
    static std::string linux(const std::string& windows) { return vaelmor::resolveWindowsPath(windows); }
    // The workbook as the platform's reader has it.
    static vaelmor::office::Workbook read(const std::string& windows) {
        vaelmor::office::Workbook book;
        std::string error;
        EXPECT_TRUE(book.load(linux(windows), error)) << error;
        return book;
    }
    static std::wstring text(const vaelmor::office::Worksheet& s, int row, int col) {
        auto cell = s.cell(row, col);
        return cell ? cell->value.text : std::wstring();
    }
    CStringArray titles, rows;
};

}  // namespace

TEST_F(Workbook, EqualTitlesAreToldApartAndEveryCellIsAText) {
    const std::string file = folder + "材料.xlsx";
    ASSERT_EQ(KPExcel::OutputExcelFiles(file.c_str(), "主要材料表", titles, rows), 1) << printed();
    // The caller's list is changed too.
    ASSERT_EQ(titles.GetSize(), 5);
    EXPECT_EQ(titles[1], CString("名称"));
    EXPECT_EQ(titles[2], CString("名称2"));
    EXPECT_EQ(titles[3], CString("无标题"));
    EXPECT_EQ(titles[4], CString("名称22"));
    const vaelmor::office::Workbook book = read(file);
    ASSERT_EQ(book.sheets.size(), 1u);
    const vaelmor::office::Worksheet& s = *book.sheets[0];
    EXPECT_EQ(s.name, L"主要材料表");
    EXPECT_EQ(text(s, 1, 1), L"序号");
    EXPECT_EQ(text(s, 1, 3), L"名称2");
    EXPECT_EQ(text(s, 1, 4), L"无标题");
    EXPECT_EQ(text(s, 1, 5), L"名称22");
    // Numbers stay as typed: texts, leading zeros and all.
    EXPECT_EQ(s.cell(2, 1)->value.kind, vaelmor::office::CellValue::Text);
    EXPECT_EQ(text(s, 3, 1), L"002");
    EXPECT_EQ(text(s, 3, 3), L"1.50");
    EXPECT_EQ(text(s, 3, 2), L"\"引号\"");
    EXPECT_EQ(text(s, 2, 5), L"甲");
    // A row without "$" is one cell; missing cells are empty.
    EXPECT_EQ(text(s, 4, 1), L"3");
    EXPECT_FALSE(s.cell(4, 2));
    EXPECT_FALSE(s.cell(2, 4));
    // The shell is asked to open it.
    EXPECT_NE(printed().find(utf8("[打开]")), std::string::npos) << printed();
    EXPECT_NE(printed().find(utf8("材料.xlsx")), std::string::npos) << printed();
}

TEST_F(Workbook, TheSheetNameLosesWhatASheetNameMayNotHold) {
    struct Case {
        const char* sheet;
        const wchar_t* name;
    } cases[] = {
        {"a/b\\c?d*e[f]g:h", L"abcdefgh"},
        {"'引号'", L"引号"},
        {"", L"Sheet1"},
        {"[]", L"Sheet1"},
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三", L"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = folder + "s" + std::to_string(n++) + ".xlsx";
        CStringArray t;
        t.Add("甲");
        CStringArray r;
        ASSERT_EQ(KPExcel::OutputExcelFiles(file.c_str(), c.sheet, t, r), 1) << c.sheet;
        EXPECT_EQ(read(file).sheets[0]->name, c.name) << c.sheet;
    }
}

TEST_F(Workbook, AWorkbookThatCannotBeWrittenLeavesTheOldFile) {
    const std::string file = folder + "旧.xlsx";
    vaelmor::testing::writeFile(linux(file), "the old file");
    vaelmor::win32::FailingRenames failing(EACCES);
    ui::queueAction("msgbox ok");
    EXPECT_EQ(KPExcel::OutputExcelFiles(file.c_str(), "表", titles, rows), 0);
    EXPECT_EQ(vaelmor::testing::readFile(linux(file)), "the old file");
    EXPECT_NE(printed().find(utf8("不能写入文件")), std::string::npos) << printed();
    EXPECT_EQ(printed().find(utf8("[打开]")), std::string::npos) << "nothing is opened";
    // Nothing is left beside it.
    std::string listing;
    vaelmor::testing::runCommand("ls -A '" + linux(folder) + "'", &listing);
    EXPECT_EQ(listing, utf8("旧.xlsx") + "\n");

    // A folder that is not there.
    failing.end();
    ui::queueAction("msgbox ok");
    EXPECT_EQ(KPExcel::OutputExcelFiles((folder + "没有\\表.xlsx").c_str(), "表", titles, rows), 0);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

// The workbook in LibreOffice: its first sheet as comma-separated text,
// and as a printed page for looking at.
TEST_F(Workbook, LibreOfficeOpensIt) {
    if (!vaelmor::office::testing::haveOfficeSuite()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::string file = folder + "table.xlsx";
    ASSERT_EQ(KPExcel::OutputExcelFiles(file.c_str(), "主要材料表", titles, rows), 1);
    std::string csv, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(linux(file), csv, why)) << why;
    EXPECT_EQ(csv, utf8("序号,名称,名称2,无标题,名称22\n"
                        "1,电缆,YJV-4x25,,甲\n"
                        "002,\"\"\"引号\"\"\",1.50,,\n"
                        "3,,,,\n"))
        << csv;

    const std::string dir = vaelmor::testing::makeTempDir("page");
    std::string output;
    vaelmor::testing::runCommand("timeout 180 soffice -env:UserInstallation=file://" + dir +
                                     "profile --headless --convert-to pdf --outdir '" + dir + "' '" +
                                     linux(file) + "' 2>&1",
                                 &output);
    ASSERT_TRUE(vaelmor::testing::fileExists(dir + "table.pdf")) << output;
    if (vaelmor::testing::runCommand("command -v pdftoppm >/dev/null 2>&1") != 0) return;
    ASSERT_EQ(vaelmor::testing::runCommand("pdftoppm -png -r 60 -singlefile '" + dir + "table.pdf' '" + dir +
                                           "workbook-page'"),
              0);
    std::printf("workbook-page: %sworkbook-page.png\n", dir.c_str());
    EXPECT_GT(vaelmor::testing::inkOf(dir + "workbook-page.png"), 200);
}

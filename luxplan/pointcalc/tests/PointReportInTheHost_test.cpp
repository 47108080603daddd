// The Excel report of the built module in cadhost, as an engineer makes
// it on the sample office: the room picked, 水平照度 and the drawing of the
// result points, then 生成计算书 with two of those points picked and the
// file chosen. The workbook is read back (twelve luminaires in a template
// of ten rows: rows inserted, the label row and the sums below them), the
// drawing keeps the two marks and passes the DXF audit, and where
// LibreOffice is installed it shows the sums over all twelve rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "KpGlb.h"
#include "office_suite.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

TEST(PointReportInTheHost, TwoResultPointsOfTheSampleOfficeGiveTheWorkbookAndStayMarked) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const std::string dir = vaelmor::testing::makeTempDir("report");
    std::filesystem::copy_file(OFFICE_ROOM, dir + "office_room.dxf");
    const std::string workbook = vaelmor::toWindowsPath(dir) + "报告.xls";
    const std::string script = "ORLUM_DOT\n@window 214\n@click 335\n0,0\n10000,6000\n@set 338 10*6\n@click 337\n"
                               "@click 336\n@click 351\n5000,3000\n2000,1000\n\n@file " + workbook + "\n"
                               "SAVEAS " + dir + "reported.dxf\nPNG " + dir + "reported.png\n";
    const auto run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script),
                                                  "--root '" + root + "' --load luxplan '" + dir + "office_room.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;
    // The save dialog starts beside the drawing (it started in the install
    // tree's text folder), and its type is what is written.
    vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("[另存为] 目录：" + vaelmor::toWindowsPath(dir) +
                                                         "  类型：Microsoft Excel 工作簿 (*.xlsx)  文件名：照度计算报告书"));

    vaelmor::office::Workbook book;
    std::string error;
    ASSERT_TRUE(book.load(vaelmor::resolveWindowsPath(workbook), error)) << error << run.output;
    const vaelmor::office::Worksheet& s = *book.sheets[0];
    auto text = [&](int row, int col) {
        std::optional<vaelmor::office::Cell> c = s.cell(row, col);
        return c ? vaelmor::wideToGbk(c->value.text) : std::string();
    };
    EXPECT_EQ(text(1, 13), "P1点照度");
    EXPECT_EQ(text(1, 14), "P2点照度");
    ASSERT_TRUE(s.cell(14, 1));
    EXPECT_EQ(s.cell(14, 1)->value, vaelmor::office::CellValue::ofNumber(12)) << "the sample's twelve luminaires";
    EXPECT_EQ(text(15, 1), "总计");
    EXPECT_EQ(s.cell(15, 12)->formula, L"SUM(L3:L14)");
    EXPECT_EQ(text(16, 1).rfind("计算照度平均值： ", 0), 0u) << text(16, 1);
    for (int row = 3; row <= 14; ++row)
        EXPECT_EQ(s.cell(row, 13)->value.kind, vaelmor::office::CellValue::Number) << "row " << row;

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "reported.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    std::vector<std::string> marks;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbTextPtr t = OdDbText::cast(it->entity().get());
        if (!t.isNull() && KpGlb::TransToCStr(t->textString()).Left(1) == "P")
            marks.push_back(KpGlb::TransToCStr(t->textString()).GetString());
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"P1", "P2"}));
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "reported.dxf'", &out), 0) << out;
    }
    printf("the picture: %sreported.png\n", dir.c_str());

    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(vaelmor::resolveWindowsPath(workbook), shown, why)) << why;
    // Lamps 3 x 8 + 2 x 2 + 2 x 1, the flux of all twelve.
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("\n总计,,,,,30,,,,0,,38800,")), std::string::npos) << shown;
}

// KPOrlum_DOT_JSS as an engineer runs it from the point dialog: result
// points picked in the drawing (each marked), the file chosen and the
// questions answered through "@" lines, then the workbook read back cell
// by cell - headings, the luminaire rows with the types the spreadsheet
// gets, the point values as numbers of one decimal, the sentence below the
// label row - and, where LibreOffice is installed, the sums it computes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpXData.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/pointcalc/PointExcelReport.h"
#include "office_suite.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace fs = std::filesystem;
using vaelmor::office::CellValue;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

// The numeric core's two-plane curve (cd per 1000 lm, every 5 degrees).
const int kPlaneA[19] = {200, 199, 197, 193, 188, 181, 173, 164, 153, 141, 128, 114, 99, 83, 67, 50, 33, 17, 5};
const int kPlaneB[19] = {200, 198, 192, 182, 170, 156, 140, 123, 105, 88, 71, 56, 42, 30, 20, 12, 6, 2, 0};

class PointReportTest : public PointDialogTest {
protected:
    void SetUp() override {
        PointDialogTest::SetUp();
        startOnNewDrawing();
        vaelmor::host::addCommand("KPOrlum_DOT_JSS", "KPOrlum", KPOrlum_DOT_JSS);
        ASSERT_TRUE(open());
        std::string sql = "CREATE TABLE [双平面AB] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL)";
        ASSERT_TRUE(execute("OrlumDot.mdb", sql));
        for (int i = 0; i < 19; ++i)
            ASSERT_TRUE(execute("OrlumDot.mdb", "INSERT INTO [双平面AB] VALUES (" + std::to_string(i * 5) + ", " +
                                                    std::to_string(kPlaneA[i]) + ", " + std::to_string(kPlaneB[i]) + ")"));
        CKPDrawIsolineDlg* d = dialog();
        d->m_nReportKind = 1;
        d->m_sAvgValue = "18.02";
        d->m_dAvgValue = 18.02;
        // A standard chosen: the dialog shows and keeps it.
        d->m_nStandLx = 300;
        d->m_dStandLx = 300;
        reportFile = vaelmor::toWindowsPath(drawingDir) + "照度计算报告书.xls";
    }

    // A luminaire 3 m up at the origin with 1000 lm on the two-plane curve.
    static LuminaireRecord luminaire(const char* name, double x = 0) {
        LuminaireRecord r;
        r.position = OdGePoint3d(x, 0, 3000);
        r.curveTable = "双平面AB";
        r.flux = 1000;
        r.name = name;
        r.lamp1.lampName = "直管荧光灯", r.lamp1.lampModel = "T5-28W", r.lamp1.power = 28, r.lamp1.count = 2;
        r.lamp2.lampName = "", r.lamp2.lampModel = "", r.lamp2.power = 0, r.lamp2.count = 0;
        return r;
    }

    static void add(LuminaireArray& list, LuminaireRecord record) { list.Add(record); }

    OdDbObjectId addPoint(double x, double y, const char* values = nullptr) {
        OdDbPointPtr p = OdDbPoint::createObject();
        p->setPosition(OdGePoint3d(x, y, 0));
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId id = space->appendOdDbEntity(p);
        p = nullptr;
        space = nullptr;
        if (values) {
            EXPECT_EQ(KpXData::SetEntXData(id, "计算值", values), eOk);
        }
        return id;
    }

    // The texts of model space that mark points ("P1", ...), in drawing order.
    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbTextPtr t = OdDbText::cast(it->entity().get());
            if (!t.isNull()) out.push_back(vaelmor::wideToGbk(std::wstring(t->textString().c_str())));
        }
        return out;
    }

    // The rings about the picked points: open polylines of three vertices.
    int rings() const {
        int count = 0;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbPolylinePtr p = OdDbPolyline::cast(it->entity().get());
            count += !p.isNull() && !p->isClosed() && p->numVerts() == 3 && p->colorIndex() == 7;
        }
        return count;
    }

    bool runReport(const std::string& picks, const std::string& answers = "") {
        return run("KPOrlum_DOT_JSS\n" + picks + "\n@file " + reportFile + "\n" + answers);
    }

    std::unique_ptr<vaelmor::office::Workbook> workbook() const {
        auto book = std::make_unique<vaelmor::office::Workbook>();
        std::string error;
        EXPECT_TRUE(book->load(vaelmor::resolveWindowsPath(reportFile), error)) << error;
        return book;
    }

    std::string reportFile;  // Windows path (GBK)
};

std::string textOf(const vaelmor::office::Worksheet& s, int row, int col) {
    std::optional<vaelmor::office::Cell> c = s.cell(row, col);
    return c && c->value.kind == CellValue::Text ? vaelmor::wideToGbk(c->value.text) : "";
}

CellValue valueOf(const vaelmor::office::Worksheet& s, int row, int col) {
    std::optional<vaelmor::office::Cell> c = s.cell(row, col);
    return c ? c->value : CellValue{};
}

}  // namespace

TEST_F(PointReportTest, EachLuminaireGetsARowAndEachPickedPointAColumnOfNumbers) {
    add(dialog()->m_luminaires, luminaire("格栅灯"));
    add(dialog()->m_luminaires, luminaire("筒灯", 2000));
    addPoint(1000, 0);
    addPoint(0, 1000);
    ASSERT_TRUE(runReport("1000,0\n0,1000\n1000,0\n")) << utf8(printed());
    EXPECT_EQ(marks(), (std::vector<std::string>{"P1", "P2", "P3"})) << "the marks stay after the report";
    EXPECT_EQ(rings(), 3);
    // The marks as the drawing keeps them: read by a DXF client, and drawn
    // (the first point's two labels and rings, picked twice).
    ASSERT_TRUE(run("SAVEAS " + drawingDir + "marked.dxf\n_.zoom W 990,-8 1010,8\nPNG " + drawingDir + "marked.png\n"));
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string said;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + drawingDir + "marked.dxf'", &said), 0) << said;
    }

    auto book = workbook();
    const vaelmor::office::Worksheet& s = *book->sheets[0];
    EXPECT_EQ(textOf(s, 1, 13), "P1点照度");
    EXPECT_EQ(textOf(s, 1, 15), "P3点照度");
    EXPECT_EQ(textOf(s, 2, 1), "序号") << "the template's titles";
    struct Expected { int col; CellValue value; };
    const Expected row3[] = {
        {1, CellValue::ofNumber(1)},   {2, CellValue::ofText(L"格栅灯")}, {3, CellValue::ofNumber(3)},
        {4, CellValue::ofText(L"直管荧光灯")}, {5, CellValue::ofText(L"T5-28W")}, {6, CellValue::ofNumber(2)},
        {7, CellValue::ofNumber(28)},  {12, CellValue::ofNumber(1000)},
        {13, CellValue::ofNumber(18.0)}, {14, CellValue::ofNumber(16.6)}, {15, CellValue::ofNumber(18.0)},
    };
    for (const Expected& e : row3) EXPECT_EQ(valueOf(s, 3, e.col), e.value) << "column " << e.col;
    EXPECT_EQ(valueOf(s, 4, 1), CellValue::ofNumber(2));
    EXPECT_EQ(valueOf(s, 4, 13), CellValue::ofNumber(18.0)) << "1 m from the second luminaire too";
    EXPECT_EQ(textOf(s, 13, 1), "总计");
    EXPECT_EQ(textOf(s, 14, 1), "计算照度平均值： 18.02(lx)； 标准照度平均值： 300(lx)。");

    // What LibreOffice shows: the template's sums over the numbers.
    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(vaelmor::resolveWindowsPath(reportFile), shown, why)) << why;
    EXPECT_NE(shown.find(utf8("\n总计,,,,,4,,,,0,,2000,36.0,")), std::string::npos) << shown;
}

TEST_F(PointReportTest, ALongListGetsRowsAboveTheLabelRowAndTheSumsGrow) {
    for (int i = 0; i < 12; ++i) add(dialog()->m_luminaires, luminaire("格栅灯", i * 10000));
    addPoint(1000, 0);
    ASSERT_TRUE(runReport("1000,0\n")) << utf8(printed());
    auto book = workbook();
    const vaelmor::office::Worksheet& s = *book->sheets[0];
    EXPECT_EQ(valueOf(s, 14, 1), CellValue::ofNumber(12)) << "the twelfth luminaire in row 14";
    EXPECT_EQ(textOf(s, 15, 1), "总计");
    EXPECT_EQ(s.cell(15, 12)->formula, L"SUM(L3:L14)");
    EXPECT_EQ(s.cell(15, 13)->formula, L"IF(COUNT(M3:M14)=0,\"\",SUM(M3:M14))");
    EXPECT_EQ(textOf(s, 16, 1), "计算照度平均值： 18.02(lx)； 标准照度平均值： 300(lx)。");
}

// Without a chosen standard the dialog shows 0 and gives no verdict; the
// horizontal calculation's stand-in (the average rounded down to 50 lx)
// is no standard, and the report states what the dialog shows. (It once
// stated the stand-in, 200 lx, of a room the dialog showed none for.)
TEST_F(PointReportTest, TheSentenceStatesTheStandardTheDialogShows) {
    CKPDrawIsolineDlg* d = dialog();
    d->m_dStandLx = 0.0;
    d->m_nStandLx = 200;
    add(d->m_luminaires, luminaire("格栅灯"));
    addPoint(1000, 0);
    ASSERT_TRUE(runReport("1000,0\n")) << utf8(printed());
    auto book = workbook();
    EXPECT_EQ(textOf(*book->sheets[0], 14, 1), "计算照度平均值： 18.02(lx)； 标准照度平均值： 0(lx)。");
}

TEST_F(PointReportTest, TheLanguageFileSwitchesTemplateNamesAndSentence) {
    vaelmor::testing::writeFile(txt + vaelmor::gbkToUtf8("材料表语言设置.txt"), "[语言设置]\r\n材料表=1\r\n");
    dialog()->m_nameMap.RemoveAll();
    dialog()->m_nameMap.Add(sBlockLayer("格栅灯", "Grille luminaire"));
    dialog()->m_nameMap.Add(sBlockLayer("直管荧光灯", "Linear fluorescent lamp"));
    add(dialog()->m_luminaires, luminaire("格栅灯"));
    addPoint(1000, 0);
    ASSERT_TRUE(runReport("1000,0\n")) << utf8(printed());
    auto book = workbook();
    const vaelmor::office::Worksheet& s = *book->sheets[0];
    EXPECT_EQ(textOf(s, 1, 13), "Illumination at P1 point");
    EXPECT_EQ(textOf(s, 2, 1), "No.");
    EXPECT_EQ(textOf(s, 3, 2), "Grille luminaire");
    EXPECT_EQ(textOf(s, 3, 4), "Linear fluorescent lamp");
    EXPECT_EQ(textOf(s, 13, 1), "Total");
    EXPECT_EQ(textOf(s, 14, 1),
              "Calculating illuminance average value: 18.02(lx); standard illuminance average value: 300(lx).");
}

TEST_F(PointReportTest, VerticalPlaneValuesComeFromThePointsAndAMismatchEndsTheRow) {
    dialog()->m_nReportKind = 2;
    add(dialog()->m_planeLuminaires, luminaire("格栅灯"));
    add(dialog()->m_planeLuminaires, luminaire("筒灯"));
    add(dialog()->m_luminaires, luminaire("不用的灯"));
    addPoint(0, 0, "12.34# 5.66");
    addPoint(100, 0, "1#2#3");
    addPoint(200, 0, "7#8");
    ASSERT_TRUE(runReport("0,0\n100,0\n200,0\n")) << utf8(printed());
    auto book = workbook();
    const vaelmor::office::Worksheet& s = *book->sheets[0];
    EXPECT_EQ(textOf(s, 3, 2), "格栅灯") << "the list of the vertical plane";
    EXPECT_EQ(valueOf(s, 3, 13), CellValue::ofNumber(12.3));
    EXPECT_EQ(valueOf(s, 4, 13), CellValue::ofNumber(5.7));
    for (int row : {3, 4})
        for (int col : {14, 15}) EXPECT_EQ(valueOf(s, row, col).kind, CellValue::Empty) << row << "," << col;
}

TEST_F(PointReportTest, AVerticalPlanePointWithoutValuesLeavesItsColumnEmpty) {
    dialog()->m_nReportKind = 2;
    add(dialog()->m_planeLuminaires, luminaire("格栅灯"));
    addPoint(0, 0);
    addPoint(100, 0, "9.96");
    ASSERT_TRUE(runReport("0,0\n100,0\n")) << utf8(printed());
    auto book = workbook();
    const vaelmor::office::Worksheet& s = *book->sheets[0];
    EXPECT_EQ(valueOf(s, 3, 13).kind, CellValue::Empty) << "no 计算值 is not one value of 0";
    EXPECT_EQ(valueOf(s, 3, 14).kind, CellValue::Empty) << "the points after it stay empty too";
    EXPECT_EQ(textOf(s, 3, 2), "格栅灯");
}

TEST_F(PointReportTest, WhatEndsTheReportEarlyKeepsOrDeletesTheMarks) {
    add(dialog()->m_luminaires, luminaire("格栅灯"));
    addPoint(1000, 0);
    const std::string stored = vaelmor::resolveWindowsPath(reportFile);
    struct Case {
        const char* name;
        std::string answers;          // after the file
        bool existing, locked, noTemplate;
        const char* said;
        bool marksKept;
    };
    const Case cases[] = {
        {"No to overwriting", "@msgbox no\n", true, false, false, "是否覆盖已存在文件?", false},
        {"a locked file", "@msgbox yes\n@msgbox ok\n", true, true, false, "文件当前处于打开编辑状态，不能被覆盖!", true},
        {"no template", "@msgbox ok\n", false, false, true, "没找到照度模板文件<", false},
    };
    for (const Case& c : cases) {
        fs::remove(stored);
        if (c.existing) vaelmor::testing::writeFile(stored, "an earlier report");
        if (c.locked) chmod(stored.c_str(), 0444);
        const std::string templ = txt + vaelmor::gbkToUtf8("逐点法照度计算书模板.xlsx");
        if (c.noTemplate) fs::rename(templ, templ + ".away");
        clearPrinted();
        ASSERT_TRUE(runReport("1000,0\n", c.answers)) << c.name << utf8(printed());
        EXPECT_TRUE(shows(c.said)) << c.name << utf8(printed());
        EXPECT_EQ(marks().size(), c.marksKept ? 1u : 0u) << c.name;
        if (c.existing) EXPECT_EQ(vaelmor::testing::readFile(stored), "an earlier report") << c.name;
        else EXPECT_FALSE(fs::exists(stored)) << c.name;
        if (c.locked) chmod(stored.c_str(), 0644);
        if (c.noTemplate) fs::rename(templ + ".away", templ);
        // The marks kept go before the next case.
        OdArray<OdDbObjectId> kept;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (OdDbPoint::cast(it->entity().get()).isNull()) kept.append(it->objectId());
        space = nullptr;
        DeleteEntityList(kept);
    }

    // Cancelling the file dialog deletes the marks; a report that ends well
    // keeps them, and the next one counts from P1 again.
    fs::remove(stored);
    ASSERT_TRUE(run("KPOrlum_DOT_JSS\n1000,0\n\n@file cancel\n"));
    EXPECT_TRUE(marks().empty());
    ASSERT_TRUE(runReport("1000,0\n"));
    ASSERT_TRUE(runReport("1000,0\n", "@msgbox yes\n"));
    EXPECT_EQ(marks(), (std::vector<std::string>{"P1", "P1"}));
}

TEST_F(PointReportTest, AWorkbookTheSpreadsheetCannotOpenIsAnExecutionErrorAndTheMarksStay) {
    add(dialog()->m_luminaires, luminaire("格栅灯"));
    addPoint(1000, 0);
    vaelmor::testing::writeFile(txt + vaelmor::gbkToUtf8("逐点法照度计算书模板.xlsx"), "not a workbook");
    ASSERT_TRUE(runReport("1000,0\n", "@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("Excel 执行错误!"));
    EXPECT_EQ(marks().size(), 1u);
    // The template is filled in memory and saved under the report's name:
    // one that cannot be opened leaves no report at all.
    EXPECT_FALSE(fs::exists(vaelmor::resolveWindowsPath(reportFile))) << "no unfilled copy is left";
}

// The report is the template filled and saved under the chosen name: an
// old report is not deleted first, so a save that cannot finish leaves it
// whole; one reached through a link is written where the link points,
// with its permissions; the template stays as it is.
TEST_F(PointReportTest, AFailedSaveKeepsTheOldReportAndALinkStaysALink) {
    add(dialog()->m_luminaires, luminaire("格栅灯"));
    addPoint(1000, 0);
    const std::string stored = vaelmor::resolveWindowsPath(reportFile);
    const std::string templ = txt + vaelmor::gbkToUtf8("逐点法照度计算书模板.xlsx");
    const std::string templateBefore = vaelmor::testing::readFile(templ);
    ASSERT_TRUE(runReport("1000,0\n")) << utf8(printed());
    const std::string real = txt + "reports/report.xlsx";
    fs::create_directories(txt + "reports");
    fs::rename(stored, real);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), stored.c_str()), 0);
    const std::string before = vaelmor::testing::readFile(real);

    vaelmor::win32::FailingRenames failing(EIO);
    clearPrinted();
    const bool ran = runReport("1000,0\n", "@msgbox yes\n@msgbox ok\n");
    failing.end();
    ASSERT_TRUE(ran) << utf8(printed());
    EXPECT_TRUE(shows("Excel 执行错误!")) << utf8(printed());
    EXPECT_EQ(vaelmor::testing::readFile(real), before);

    ASSERT_TRUE(runReport("1000,0\n", "@msgbox yes\n")) << utf8(printed());
    struct stat st;
    ASSERT_EQ(lstat(stored.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(textOf(*workbook()->sheets[0], 1, 13), "P1点照度");
    EXPECT_EQ(vaelmor::testing::readFile(templ), templateBefore);
}

TEST_F(PointReportTest, WithoutACalculationOrADialogNothingIsPicked) {
    dialog()->m_nReportKind = 0;
    ASSERT_TRUE(run("KPOrlum_DOT_JSS\n@msgbox ok\n"));
    EXPECT_TRUE(shows("还没有计算结果!"));
    EXPECT_FALSE(shows("请选择要生成计算书的点"));
    dialog()->DestroyWindow();
    clearPrinted();
    ASSERT_TRUE(run("KPOrlum_DOT_JSS\n"));
    EXPECT_TRUE(shows("\n对话框已关闭!"));
    EXPECT_FALSE(shows("请选择要生成计算书的点"));
}

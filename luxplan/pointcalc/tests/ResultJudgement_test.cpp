// What the point dialog makes of a result: the statistics and the legend
// range, the legend's columns and colours, the range applied with Enter,
// the standard taken from the average when none is set, the power-density
// limit converted below the standard, the verdicts as tooltips and red
// text, the density texts and the report button; and the room's values -
// its name, its power density and the uniformity over the luminaires.
#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "point_dialog_fixture.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"

namespace ui = vaelmor::ui;

namespace {

// Turns GBK text, the encoding of the literals and of the dialog's output, into UTF-8 so that a
// failure message can be read.
std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

OdArray<double> valuesOf(std::initializer_list<double> values) {
    OdArray<double> out;
    for (double v : values) out.append(v);
    return out;
}

}  // namespace

// Each test starts on a new drawing with the dialog open, then sets the dialog's members itself
// and calls the one step it judges, so no sample room or real calculation is needed.
class ResultJudgementTest : public PointDialogTest {
protected:
    void SetUp() override {
        PointDialogTest::SetUp();
        startOnNewDrawing();
        // A fatal failure here makes gtest skip the test body, so no test goes on to use a null d.
        ASSERT_TRUE(open()) << utf8(printed());
        d = dialog();
    }
    // The text colour the dialog gives a control as it paints it.
    COLORREF paintedColour(int id) {
        const HWND control = ::GetDlgItem(d->GetSafeHwnd(), id);
        // The device context is given a colour that is neither black nor red before the dialog is
        // asked, so a handler that sets nothing shows up as that colour and red() is false. The
        // answer has to be read before the context is released.
        HDC dc = ::GetDC(control);
        ::SetTextColor(dc, RGB(1, 2, 3));
        ::SendMessageA(d->GetSafeHwnd(), WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)control);
        const COLORREF colour = ::GetTextColor(dc);
        ::ReleaseDC(control, dc);
        return colour;
    }
    bool red(int id) { return paintedColour(id) == RGB(255, 0, 0); }
    std::string tip(int id) { return ui::tooltipText(d->GetDlgItem(id)->m_hWnd); }
    // Row 0 holds the level numbers, row 1 the level values and row 2 the colours; column 0 is the
    // caption, so levels count from column 1.
    std::string legend(int row, int column) { return d->m_pResultGrid->GetItemText(row, column).GetString(); }
    // The text is passed through TransToOdStr because the literals are GBK while the drawing holds
    // Unicode strings. Model space must be open for writing to take the new entity.
    void addText(const char* text, double x, double y) {
        OdDbTextPtr t = OdDbText::createObject();
        t->setPosition(OdGePoint3d(x, y, 0));
        t->setTextString(KpGlb::TransToOdStr(text));
        t->setHeight(300);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        space->appendOdDbEntity(t);
    }
    void addMText(const char* text, double x, double y) {
        OdDbMTextPtr t = OdDbMText::createObject();
        t->setLocation(OdGePoint3d(x, y, 0));
        t->setContents(KpGlb::TransToOdStr(text));
        t->setTextHeight(300);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        space->appendOdDbEntity(t);
    }
    // Borrowed from dialog() in SetUp; the fixture does not delete it.
    CKPDrawIsolineDlg* d = nullptr;
};

// The lower end is the minimum taken down to a ten (37.5 gives 30) and the upper end lies ten
// above the shown maximum (120 gives 130). In the last row 5000 is shown as 3000.00 and the range
// ends at 3010, while the average stays (5000 + 100) / 2 = 2550.
TEST_F(ResultJudgementTest, TheStatisticsAndTheLegendRangeOfTheValues) {
    struct Case {
        OdArray<double> values;
        bool glare;
        const char *maximum, *minimum, *average;
        double rangeMin, rangeMax;
        int step;
    };
    const Case cases[] = {
        {valuesOf({120, 80, 95.5}), false, "120.00", "80.00", "98.50", 80, 130, 20},
        {valuesOf({400, 300, 200}), false, "400.00", "200.00", "300.00", 200, 410, 50},
        {valuesOf({37.5, 60}), false, "60.00", "37.50", "48.75", 30, 70, 10},
        // The cap holds what is shown, not the average.
        {valuesOf({5000, 100}), true, "3000.00", "100.00", "2550.00", 100, 3010, 370},
    };
    for (const Case& c : cases) {
        d->SetResultStatistics(c.values, c.glare);
        EXPECT_EQ(std::string(d->m_sMaxValue), c.maximum);
        EXPECT_EQ(std::string(d->m_sMinValue), c.minimum);
        EXPECT_EQ(std::string(d->m_sAvgValue), c.average);
        EXPECT_EQ(d->m_dRangeMin, c.rangeMin) << c.average;
        EXPECT_EQ(d->m_dRangeMax, c.rangeMax) << c.average;
        EXPECT_EQ(d->m_nRangeStep, c.step) << c.average;
    }
}

// The count is the whole steps in the range plus one, and level i is the lower end plus i steps.
// For 80 to 130 by 20 that is 50 / 20 = 2, plus 1, so 3 columns, the last at 80 + 3 * 20 = 140.
// For 0 to 10000 by 10 it would be 1001, so the limit of 200 holds and the last is 2000.
TEST_F(ResultJudgementTest, TheLegendHasALevelAStepAboveTheLowerEndPerColumnAtMostTwoHundred) {
    struct Case {
        double low, high;
        int step;
        int columns;
        const char* last;
    };
    const Case cases[] = {{0, 100, 10, 11, "110"}, {0, 10000, 10, 200, "2000"}, {80, 130, 20, 3, "140"}};
    for (const Case& c : cases) {
        d->m_dRangeMin = c.low;
        d->m_dRangeMax = c.high;
        d->m_nRangeStep = c.step;
        // Writes the members to the edit fields first, so that a later read of the fields cannot
        // bring the old range back.
        d->UpdateData(FALSE);
        d->FillLegendGrid();
        // The one more is the caption column. This is an assertion because the cells below are
        // read by these column numbers.
        ASSERT_EQ(d->m_pResultGrid->GetColumnCount(), c.columns + 1) << c.high;
        EXPECT_EQ(legend(0, 1), "1");
        EXPECT_EQ(legend(1, 1), std::to_string((int)c.low + c.step));
        EXPECT_EQ(legend(1, c.columns), c.last);
        EXPECT_EQ(legend(1, 0), "照度");
    }
    // Ten levels: the eight colours and two of 7.
    d->m_levelColors.clear();
    for (int colour : {8, 5, 4, 3, 2, 1, 6, 7}) d->m_levelColors.append(colour);
    // 90 / 10 + 1 gives ten levels for eight colours, so the fill has to lengthen the colour array
    // by two.
    d->m_dRangeMin = 0;
    d->m_dRangeMax = 90;
    d->m_nRangeStep = 10;
    // Type 2 is the glare result, which changes the caption of the level row from 照度 to 统一眩光.
    d->m_nCalType = 2;
    d->UpdateData(FALSE);
    d->FillLegendGrid();
    ASSERT_EQ(d->m_levelColors.size(), 10u);
    EXPECT_EQ(d->m_levelColors[8], 7);
    EXPECT_EQ(d->m_levelColors[9], 7);
    // The mask drops the top byte of the value, leaving the three colour bytes that a COLORREF is
    // compared by. Column 1 takes the first entry of the array, 8, and column 10 the last, 7.
    EXPECT_EQ(d->m_pResultGrid->GetItemBkColour(2, 1), (COLORREF)(sds_getrgbvalue(8) & 0xFFFFFF));
    EXPECT_EQ(d->m_pResultGrid->GetItemBkColour(2, 10), (COLORREF)(sds_getrgbvalue(7) & 0xFFFFFF));
    EXPECT_EQ(legend(1, 0), "统一眩光");

    // A step of 0 leaves the columns as they are.
    d->m_nRangeStep = 0;
    d->UpdateData(FALSE);
    // No count can be had from a step of 0, so the 11 columns are still the ten levels and the
    // caption of the fill before.
    d->FillLegendGrid();
    EXPECT_EQ(d->m_pResultGrid->GetColumnCount(), 11);
}

TEST_F(ResultJudgementTest, EnterAppliesTheRangeAndRefusesALowerEndThatIsNotBelow) {
    d->SetDlgItemText(IDC_PD_RANGEMIN, "0");
    d->SetDlgItemText(IDC_PD_RANGEMAX, "50");
    d->SetDlgItemText(IDC_PD_RANGESTEP, "10");
    ASSERT_TRUE(run("@enter\n")) << utf8(printed());
    // 50 / 10 + 1 = 6 levels and the caption column.
    EXPECT_EQ(d->m_pResultGrid->GetColumnCount(), 7);

    // Equal ends are refused too, although the message speaks only of a greater minimum. The typed
    // texts stay in the fields and the legend keeps its 7 columns.
    d->SetDlgItemText(IDC_PD_RANGEMIN, "100");
    d->SetDlgItemText(IDC_PD_RANGEMAX, "100");
    ASSERT_TRUE(run("@enter\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("最小值 不可大于 最大值!"));
    EXPECT_EQ(controlText(IDC_PD_RANGEMIN), "100");
    EXPECT_EQ(controlText(IDC_PD_RANGEMAX), "100");
    EXPECT_EQ(d->m_pResultGrid->GetColumnCount(), 7);
}

TEST_F(ResultJudgementTest, TheRangeStepSpinsByTenAndNeverBelowTen) {
    d->m_dRangeMin = 0;
    d->m_dRangeMax = 100;
    d->m_nRangeStep = 20;
    d->UpdateData(FALSE);
    // The notification an up-down control sends its parent before it moves, built by hand so that
    // the test chooses the delta.
    NMUPDOWN spin{};
    spin.hdr.hwndFrom = d->GetDlgItem(IDC_PD_RANGE_SPIN)->m_hWnd;
    spin.hdr.idFrom = IDC_PD_RANGE_SPIN;
    spin.hdr.code = UDN_DELTAPOS;
    // A positive delta lowers the step and a negative one raises it; the second 1 meets the lower
    // bound of 10.
    for (int delta : {1, 1, -1}) {
        spin.iDelta = delta;
        d->SendMessage(WM_NOTIFY, IDC_PD_RANGE_SPIN, (LPARAM)&spin);
    }
    EXPECT_EQ(d->m_nRangeStep, 20);   // 20, 10, stays 10, 20
    // The spin also fills the legend again: 100 / 20 + 1 = 6 levels and the caption.
    EXPECT_EQ(d->m_pResultGrid->GetColumnCount(), 7);
}

TEST_F(ResultJudgementTest, WithoutAStandardTheAverageRoundedDownToFiftyStandsIn) {
    struct Case {
        double average;
        int standard;
        double limit;
        const char* shown;
    };
    // A standard power density of 11: the limit follows the average.
    const Case cases[] = {{312.45, 300, 11.45, "11.45"}, {299.99, 250, 13.19, "13.19"}, {49.80, 0, 0.0, "0"}};
    for (const Case& c : cases) {
        d->m_nStandLx = 0;
        d->m_dStandLPD = 11.0;
        d->FinishHorizontalResult(valuesOf({c.average}));
        EXPECT_EQ(d->m_nStandLx, c.standard) << c.average;
        EXPECT_DOUBLE_EQ(d->m_dShownStandLPD, c.limit) << c.average;
        EXPECT_EQ(controlText(IDC_PD_STANDLPD), c.shown) << c.average;
    }
}

TEST_F(ResultJudgementTest, TheVerdictsOfTheAverageThePowerDensityAndTheUniformity) {
    d->ApplyStandard(11.0, 300, 19);
    // Reached: the standard limit.
    d->m_sAvgValue = "300.00";
    d->m_dAvgValue = 300.0;
    d->m_dLPD = 9.0;
    // The limit has to be converted after the average is set and before the verdicts, which
    // compare the density with it. An average that reaches the standard leaves it at 11.
    d->m_dShownStandLPD = d->ConvertedLPD(d->m_dStandLPD);
    d->ShowVerdicts();
    d->UpdateData(FALSE);
    EXPECT_DOUBLE_EQ(d->m_dShownStandLPD, 11.0);
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "标准功率密度");
    EXPECT_EQ(tip(IDC_PD_AVGVALUE), "计算照度大于等于标准照度,通过!");
    EXPECT_EQ(tip(IDC_PD_LPD), "计算功率密度小于标准功率密度,通过!");
    EXPECT_EQ(tip(IDC_PD_STANDLPD), "计算照度大于等于标准照度,采用标准功率密度");
    EXPECT_FALSE(red(IDC_PD_AVGVALUE));
    EXPECT_FALSE(red(IDC_PD_LPD));

    // 240 of 300: the limit converted to 8.8, a density of 9.0 fails.
    d->m_sAvgValue = "240.00";
    d->m_dAvgValue = 240.0;
    // 11 * 240 / 300 = 8.8, so the density of 9.0 that passed against 11 now fails.
    d->m_dShownStandLPD = d->ConvertedLPD(d->m_dStandLPD);
    d->ShowVerdicts();
    d->UpdateData(FALSE);
    EXPECT_NEAR(d->m_dShownStandLPD, 8.8, 1e-12);
    EXPECT_EQ(controlText(IDC_PD_STANDLPD), "8.8");
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "折算功率密度");
    EXPECT_EQ(tip(IDC_PD_LPD), "计算功率密度大于等于折算功率密度,不通过!建议调整光源或灯具");
    EXPECT_EQ(tip(IDC_PD_LPD_LABEL), "计算功率密度不得大于折算功率密度");
    EXPECT_EQ(tip(IDC_PD_AVGVALUE), "计算照度小于标准照度,不通过!建议调整光源或灯具");
    EXPECT_TRUE(red(IDC_PD_LPD));
    EXPECT_TRUE(red(IDC_PD_AVGVALUE));

    struct Uniformity {
        double value;
        bool red;
        const char* tip;
    };
    const Uniformity uniformities[] = {{0.69, true, "均匀度小于标准均匀度,不通过!建议调整光源或灯具"},
                                       {0.70, false, "均匀度大于等于标准均匀度,通过!"},
                                       {0.0, false, "均匀度小于标准均匀度,不通过!建议调整光源或灯具"}};
    for (const Uniformity& u : uniformities) {
        // The bound is 0.7 and belongs to the passing side. A uniformity of 0 keeps the failing
        // tooltip but is not painted red.
        d->m_dUniformity = u.value;
        d->ShowVerdicts();
        EXPECT_EQ(red(IDC_PD_UNIFORMITY), u.red) << u.value;
        EXPECT_EQ(tip(IDC_PD_UNIFORMITY), u.tip) << u.value;
    }
}

TEST_F(ResultJudgementTest, DensityTextsAreReadOrRefused) {
    struct Case {
        const char* text;
        // The counts expected after the text. A refused text leaves the counts of the last
        // accepted row, 60 by 60 and later 1 by 1, so the order of the rows matters.
        int x, y;
        const char* after;
    };
    const Case cases[] = {{"50*75", 50, 75, "50*75"}, {"50x75", 50, 75, "50x75"}, {"50X75", 50, 75, "50X75"},
                          {"50×75", 50, 75, "50*75"}, {"60", 60, 60, "60"},       {"50*", 60, 60, "80"},
                          {"abc", 60, 60, "80"},
                          // A grid of no cells is none: refused where it is
                          // typed (it was taken, and every value text drawn
                          // 0 high).
                          {"0*24", 60, 60, "80"},  {"-10", 60, 60, "80"},     {"24*0", 60, 60, "80"},
                          {"0.5", 60, 60, "80"},   {"1*1", 1, 1, "1*1"},
                          // Nor is a count that no int holds.
                          {"99999999999", 1, 1, "80"}, {"10*1e10", 1, 1, "80"}, {"100000", 100000, 100000, "100000"}};
    for (const Case& c : cases) {
        // Without this the refusal printed for an earlier row would still be found by shows().
        clearPrinted();
        // A refusal is recognised by the field going back to 80, so an accepted row must not
        // expect that text. Only a refused row gets the line that answers the message box.
        const bool refused = std::string(c.after) == "80";
        ASSERT_TRUE(run(std::string("@set 338 ") + c.text + "\n" + (refused ? "@msgbox ok\n" : "")))
            << c.text << utf8(printed());
        EXPECT_EQ(d->m_nCalCountX, c.x) << c.text;
        EXPECT_EQ(d->m_nCalCountY, c.y) << c.text;
        EXPECT_EQ(shows("你输入的数据不合理!"), refused) << c.text;
        if (refused) {
            EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "80") << c.text;
        }
    }
}

TEST_F(ResultJudgementTest, TheReportButtonTypesTheReportButNotForAGlareResult) {
    int reports = 0;
    // The command here only counts its calls, which shows whether the button typed it. The counter
    // is a local taken by reference, so the command must not run after this test.
    vaelmor::host::addCommand("KPOrlum_DOT_JSS", "KPOrlum", [&reports] { ++reports; });
    d->m_nCalType = 0;
    ASSERT_TRUE(run("@click 351\n")) << utf8(printed());
    EXPECT_EQ(reports, 1);
    d->m_nCalType = 2;
    ASSERT_TRUE(run("@click 351\n")) << utf8(printed());
    EXPECT_TRUE(shows("\n眩光计算暂时不提供计算书!"));
    EXPECT_EQ(reports, 1);
}

// A text placed on the outline counts as inside, and among several the one added last wins: 办公室
// over 会议室.
TEST_F(ResultJudgementTest, TheRoomIsNamedByTheLastTextInsideOrElseByAMultiLineText) {
    const OdDbObjectId room = addOutline(0, 0, 4000, 5000);
    d->m_roomId = room;
    addText("走廊", 6000, 1000);   // outside
    addText("会议室", 1000, 1000);
    addText("办公室", 4000, 2000);  // on the outline
    d->FindRoomName();
    EXPECT_EQ(controlText(IDC_PD_ROOMNAME), "办公室");

    // Blank texts inside: the multi-line ones are asked.
    const OdDbObjectId second = addOutline(10000, 0, 14000, 5000);
    d->m_roomId = second;
    addText("  ", 11000, 1000);
    // The name is taken without the blanks around it.
    addMText("  储藏室 ", 11000, 3000);
    d->FindRoomName();
    EXPECT_EQ(controlText(IDC_PD_ROOMNAME), "储藏室");
}

// Lamp and ballast power both count: 4 * (36 + 9) = 180 W over 4 m by 5 m, which is 20 m2, gives
// 9.
TEST_F(ResultJudgementTest, ThePowerDensityOfTheRoom) {
    LuminaireRecord lamp;
    lamp.lamp1.power = 36;
    lamp.lamp1.ballastPower = 9;
    lamp.lamp1.count = 1;
    lamp.lamp2.count = 0;
    for (int i = 0; i < 4; ++i) d->m_luminaires.Add(lamp);
    d->m_roomId = addOutline(0, 0, 4000, 5000);
    EXPECT_DOUBLE_EQ(d->CalcPowerDensity(), 9.0);
    // A room this small gives 0 instead of the 225000 that 180 / 0.0008 would make, and so does a
    // null room id.
    d->m_roomId = addOutline(0, 0, 20, 40);   // 0.0008 m2
    EXPECT_EQ(d->CalcPowerDensity(), 0.0);
    d->m_roomId = OdDbObjectId();
    EXPECT_EQ(d->CalcPowerDensity(), 0.0);
}

TEST_F(ResultJudgementTest, TheUniformityOverTheLuminairesBoxCutToTwoDecimals) {
    // Two luminaire blocks 200 x 200 about (1000, 1000) and (3000, 2000):
    // the box runs 900..3100 by 900..2100.
    for (const OdGePoint3d& at : {OdGePoint3d(1000, 1000, 0), OdGePoint3d(3000, 2000, 0)}) {
        LuminaireRecord r;
        r.blockId = addBlockReference("YGD-试验", at, 0.0, {});
        d->m_luminaires.Add(r);
    }
    d->m_sAvgValue = "300.00";
    d->m_dAvgValue = 300.0;
    // A start value that differs from the expected result, so that a calculation which changes
    // nothing is noticed.
    d->m_dUniformity = 0.5;
    d->m_resultPoints.clear();
    // The z of a result point is its illuminance. The fourth point lies outside the box, so its 10
    // is left out and the minimum is 200: 200 / 300 = 0.666, cut to 0.66.
    for (const OdGePoint3d& p : {OdGePoint3d(1500, 1500, 200), OdGePoint3d(2000, 1500, 300),
                                 OdGePoint3d(2500, 1500, 400), OdGePoint3d(100, 100, 10)})
        d->m_resultPoints.append(p);
    d->CalcWorkAreaUniformity();
    EXPECT_DOUBLE_EQ(d->m_dUniformity, 0.66);

    // A point on the box's edge only: the value stays.
    d->m_dUniformity = 0.5;
    d->m_resultPoints.clear();
    // x = 900 is the left edge, which does not count as inside. If it did, this point would give
    // 0.66 again.
    d->m_resultPoints.append(OdGePoint3d(900, 1500, 200));
    d->CalcWorkAreaUniformity();
    EXPECT_DOUBLE_EQ(d->m_dUniformity, 0.5);
}

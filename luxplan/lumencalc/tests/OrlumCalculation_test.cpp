// The lumen-method calculation worked through the dialog: 计算 on the worked
// examples keeps the count it found (the dialog's own write-back of the
// rounded-up illuminance does not count again), a count typed rounds
// down, an illuminance typed with nothing to divide by keeps the count;
// what 计算 refuses, with its messages; the verdict's label, tooltips and
// the red density, an equal density failing; and the measuring of picked
// outlines (a rectangle, a circle, a scale, none). The tests' tables
// 恒定50 and 恒定626 hold one utilisation factor everywhere, so that the
// room can change while the CU stays.
#include "lumen_dialog_fixture.h"

#include <cmath>
#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "KpScale.h"
#include "odre.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

const char kConstantSchemes[] =
    "[恒定50]\r\n利用系数表=恒定50\r\n照度标准=300\r\n减光系数=0.8\r\n标准功率密度=16\r\n"
    "[恒定626]\r\n利用系数表=恒定626\r\n照度标准=300\r\n减光系数=0.8\r\n"
    "[没有的表]\r\n利用系数表=没有的表\r\n照度标准=300\r\n减光系数=0.8\r\n"
    "[无标准]\r\n利用系数表=恒定50\r\n照度标准=300\r\n减光系数=0.8\r\n";

// A closed outline in model space: a polygon, or a circle of two
// half-circle arcs.
OdDbObjectId addOutline(const std::vector<OdGePoint2d>& points, double bulge = 0) {
    OdDbDatabase* db = odreGetDatabase();
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    outline->setDatabaseDefaults(db);
    for (unsigned i = 0; i < points.size(); ++i) outline->addVertexAt(i, points[i], bulge);
    outline->setClosed(true);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(outline.get());
}

}  // namespace

class LumenCalculation : public LumenDialogTest {
protected:
    void SetUp() override {
        LumenDialogTest::SetUp();
        writeText(schemes(), kConstantSchemes);
        open();
        ASSERT_NE(dialog(), nullptr);
    }
    // The text colour the dialog gives a control as it paints it.
    COLORREF paintedColour(int id) {
        const HWND control = ::GetDlgItem(dialog()->GetSafeHwnd(), id);
        HDC dc = ::GetDC(control);
        ::SetTextColor(dc, RGB(1, 2, 3));
        ::SendMessageA(dialog()->GetSafeHwnd(), WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)control);
        const COLORREF colour = ::GetTextColor(dc);
        ::ReleaseDC(control, dc);
        return colour;
    }
};

TEST_F(LumenCalculation, TheWorkedExamplesKeepTheCountTheyFound) {
    // Es 300, MF 0.8, CU 0.5, one lamp of 3000 lm.
    actAll({"set 287 10", "select 229 参考灯"});
    ASSERT_EQ(text(IDC_ORLUM_CU), "0.5");
    ASSERT_EQ(text(IDC_ORLUM_FLUX1), "3000");
    act("click 239");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "25");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "300");
    // A 97 m2: 25 luminaires give 309.278, shown rounded up; not 26 for
    // that 309.3 and the 321.6 of 26.
    act("set 288 9.7");
    act("click 239");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "25");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "309.3");
    // Typed, the same count rounds down.
    act("set 228 25");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "309.2");
    // An illuminance typed gives the count it needs: 97 x 250 / 1200.
    act("set 227 250");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "21");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "250");

    // CU 0.626 on 100 m2: 20 and 300.5, not 21 and 315.5. Choosing the
    // scheme clears the results first.
    act("select 388 恒定626");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "0");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "0");
    actAll({"set 288 10", "select 229 参考灯", "click 239"});
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.626");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "20");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "300.5");
}

TEST_F(LumenCalculation, TheCountSpinStepsAndRecomputes) {
    actAll({"set 287 10", "select 229 参考灯", "click 239"});
    ASSERT_EQ(text(IDC_ORLUM_COUNT), "25");
    act("spin 339 up");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "26");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "312");
    act("spin 339 down 2");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "24");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "288");
    // At 1 the down arrow leaves 1, and still recomputes.
    act("set 228 1");
    act("set 227 0");
    ASSERT_EQ(text(IDC_ORLUM_COUNT), "0");
    act("set 228 1");
    act("spin 339 down");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "1");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "12");
}

TEST_F(LumenCalculation, AnIlluminanceTypedWithNothingToDivideByKeepsTheCount) {
    actAll({"set 287 10", "select 229 参考灯", "click 239"});
    ASSERT_EQ(text(IDC_ORLUM_COUNT), "25");
    // No flux: no lamps in group 1, and group 2 off.
    act("set 270 0");
    ASSERT_EQ(text(IDC_ORLUM_FLUX1), "0");
    act("set 227 320");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "25");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "320");
    // Nor a CU that could not be had (a table that does not exist, -1).
    act("select 388 没有的表");
    actAll({"set 287 10", "select 229 参考灯", "set 228 7"});
    ASSERT_EQ(text(IDC_ORLUM_CU), "-1");
    act("set 227 300");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "7");
}

TEST_F(LumenCalculation, WhatTheCalculationRefuses) {
    act("select 229 参考灯");
    const struct {
        const char* scheme;
        const char* width;
        const char* length;
        const char* height;
        const char* flux;
        const char* message;    // null: computed
    } cases[] = {
        // RCR = 5 h (W + L) / (W L): exactly 15 is accepted, 15.5 not.
        {"恒定50", "2", "2", "3", "3000", nullptr},
        {"恒定50", "2", "2", "3.1", "3000", "室形系数RCR = 15.5,远大于10,不适合使用利用系数法计算!"},
        // No floor under a height (a height of none is refused where it
        // is typed): the RCR is infinite.
        {"恒定50", "0", "10", "2.8", "3000", "室形系数RCR = inf,远大于10,不适合使用利用系数法计算!"},
        {"没有的表", "10", "10", "2.8", "3000", "利用系数 == 0"},
        {"恒定50", "10", "10", "2.8", "0", "光源光通量 == 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? vaelmor::gbkToUtf8(c.message) : "computed");
        act(std::string("select 388 ") + c.scheme);
        actAll({std::string("set 288 ") + c.width, std::string("set 287 ") + c.length,
                std::string("set 264 ") + c.height, "select 229 参考灯", std::string("set 284 ") + c.flux,
                "set 228 0"});
        forget();
        act("click 239");
        if (c.message) {
            EXPECT_TRUE(said(c.message)) << vaelmor::gbkToUtf8(said());
            EXPECT_EQ(text(IDC_ORLUM_COUNT), "0");
        } else {
            EXPECT_EQ(said().find("=="), std::string::npos) << vaelmor::gbkToUtf8(said());
            EXPECT_EQ(said().find("RCR"), std::string::npos);
            EXPECT_NE(text(IDC_ORLUM_COUNT), "0");
        }
    }
    // A first opening's CU of 0 is refused as well.
    dialog()->DestroyWindow();
    vaelmor::testing::writeFile(schemes(), "");
    vaelmor::testing::writeFile(settings(), "");
    open();
    forget();
    act("click 239");
    EXPECT_TRUE(said("利用系数 == 0"));
}

TEST_F(LumenCalculation, TheVerdictItsTooltipsAndTheRedDensity) {
    // 5 x 10 m, T8 36 W with a 4 W ballast, two lamps: 6700 lm, 80 W a
    // luminaire; Es 300, LPDs 16.
    actAll({"set 288 5", "set 287 10", "select 229 T8直管荧光灯", "select 230 T8 36W", "set 324 4", "set 270 2"});
    ASSERT_EQ(text(IDC_ORLUM_FLUX1), "6700");
    ASSERT_EQ(text(IDC_ORLUM_POWER1), "36");
    act("click 239");
    // 6 luminaires, 321.6 lx, 9.6 W/m2 against 16.
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "6");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "321.6");
    EXPECT_EQ(text(IDC_ORLUM_DENSITY), "9.6");
    EXPECT_EQ(text(IDC_ORLUM_LIMIT), "16");
    EXPECT_EQ(text(IDC_ORLUM_LIMIT_LABEL), "标准功率密度w/m2");
    EXPECT_EQ(tip(IDC_ORLUM_LIMIT), "计算照度大于等于标准照度,采用标准功率密度");
    EXPECT_EQ(tip(IDC_ORLUM_DENSITY), "计算功率密度小于标准功率密度,通过!");
    EXPECT_EQ(tip(IDC_ORLUM_ACTUAL_LUX), "计算照度大于等于标准照度,通过!");
    EXPECT_EQ(paintedColour(IDC_ORLUM_DENSITY), RGB(0, 0, 0));
    // Ten: 16 W/m2, equal to the limit, fails.
    act("set 228 10");
    EXPECT_EQ(text(IDC_ORLUM_DENSITY), "16");
    EXPECT_EQ(tip(IDC_ORLUM_DENSITY), "计算功率密度大于等于标准功率密度,不通过!建议调整光源或灯具");
    EXPECT_EQ(paintedColour(IDC_ORLUM_DENSITY), RGB(255, 0, 0));
    // A picture of the dialog with its result, the focus on 计算.
    ::SetFocus(::GetDlgItem(dialog()->GetSafeHwnd(), IDC_ORLUM_CALCULATE));
    act("png " + vaelmor::testing::makeTempDir("lumen") + "dialog215.png");
    // Four: 214.4 lx, below the standard; the limit converted, 11.43, truncated.
    act("set 228 4");
    EXPECT_EQ(text(IDC_ORLUM_ACTUAL_LUX), "214.4");
    EXPECT_EQ(text(IDC_ORLUM_LIMIT), "11.43");
    EXPECT_EQ(text(IDC_ORLUM_LIMIT_LABEL), "折算功率密度w/m2");
    EXPECT_EQ(tip(IDC_ORLUM_LIMIT), "计算照度小于标准照度,采用折算功率密度");
    EXPECT_EQ(tip(IDC_ORLUM_DENSITY), "计算功率密度小于折算功率密度,通过!");
    EXPECT_EQ(tip(IDC_ORLUM_ACTUAL_LUX), "计算照度小于标准照度,不通过!建议调整光源或灯具");
    EXPECT_EQ(paintedColour(IDC_ORLUM_DENSITY), RGB(0, 0, 0));
    act("set 228 3");
    EXPECT_EQ(tip(IDC_ORLUM_DENSITY), "计算功率密度小于折算功率密度,通过!");

    // Without a standard density the field keeps the colour of the others.
    act("select 388 无标准");
    actAll({"set 288 5", "select 229 T8直管荧光灯", "select 230 T8 36W", "set 270 2", "click 239", "set 228 40"});
    EXPECT_EQ(text(IDC_ORLUM_LIMIT), "0");
    EXPECT_EQ(paintedColour(IDC_ORLUM_DENSITY), paintedColour(IDC_ORLUM_LIMIT));
}

TEST_F(LumenCalculation, APickedOutlineGivesTheRoomsSides) {
    act("set 287 10");
    COrlumDlg& d = *dialog();
    struct Case {
        std::vector<OdGePoint2d> points;
        double bulge;
        const char* width;
        const char* length;
    };
    const Case cases[] = {
        {{{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}}, 0, "12", "6"},
        // A circle of radius 5000: the square of its area, 8862.27 units.
        {{{-5000, 0}, {5000, 0}}, 1, "8.86226", "8.86226"},
        // An L of 8 x 6 less 4 x 3, 36 m2 and 28 m round: the rectangle of
        // that area and perimeter, 10605.55 x 3394.45.
        {{{0, 0}, {8000, 0}, {8000, 3000}, {4000, 3000}, {4000, 6000}, {0, 6000}}, 0, "10.60555", "3.39445"},
    };
    for (const Case& c : cases) {
        d.m_idRoom = addOutline(c.points, c.bulge);
        d.MeasureRoom();
        EXPECT_EQ(text(IDC_ORLUM_WIDTH), c.width);
        EXPECT_EQ(text(IDC_ORLUM_LENGTH), c.length);
    }
    // The CU follows with three decimals: the sides are the room's now.
    EXPECT_NEAR(d.m_dArea, 10.60555 * 3.39445, 1e-9);
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.5");

    // No outline, an erased one, one of no area: the message, and the
    // fields stay (an outline of no area leaves its own area and length).
    forget();
    d.m_idRoom = OdDbObjectId();
    d.MeasureRoom();
    EXPECT_EQ(timesSaid("房间面积=0!"), 1);
    OdDbObjectId erased = addOutline({{0, 0}, {1000, 0}, {1000, 1000}});
    { OdDbObjectPtr(erased.safeOpenObject(OdDb::kForWrite))->erase(); }
    d.m_idRoom = erased;
    d.MeasureRoom();
    EXPECT_EQ(timesSaid("房间面积=0!"), 2);
    d.m_idRoom = addOutline({{0, 0}, {5000, 0}});
    d.MeasureRoom();
    EXPECT_EQ(timesSaid("房间面积=0!"), 3);
    EXPECT_DOUBLE_EQ(d.m_dPerimeter, 10000);
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "10.60555");
}

// A number no field's arithmetic can hold (a count times a flux in an int,
// a count made whole from a real) is refused where it is typed, with the
// framework's range message, and nothing is computed from it; the count
// the calculation would need beyond the most luminaires is said.
TEST_F(LumenCalculation, NumbersBeyondWhatTheArithmeticHoldsAreRefused) {
    // An integer field refuses a number no int holds as no integer at all,
    // and one an int holds beyond its range with the range. (The driver
    // types a text key by key, so what a field's shorter starts give is
    // computed on the way; the arithmetic holds each.)
    const struct {
        int id;
        const char* typed;
        const char* message;
    } fields[] = {
        {IDC_ORLUM_WIDTH, "99999999999", "请输入一个介于 0 和 10000 之间的数字。"},
        {IDC_ORLUM_STANDARD_LUX, "99999999999", "请输入一个介于 0 和 100000 之间的数字。"},
        {IDC_ORLUM_WINDOW_RATIO, "99999999999", "请输入一个介于 0 和 100 之间的数字。"},
        {IDC_ORLUM_LAMPS1, "99999999999", "请输入一个整数。"},
        {IDC_ORLUM_LAMPS1, "2000000000", "请输入一个介于 0 和 1000 之间的整数。"},
        {IDC_ORLUM_BALLAST1, "99999999999", "请输入一个介于 0 和 100000 之间的数字。"},
        {IDC_ORLUM_ACTUAL_LUX, "99999999999", "请输入一个介于 -1000000000 和 1000000000 之间的数字。"},
        {IDC_ORLUM_COUNT, "99999999999", "请输入一个整数。"},
        {IDC_ORLUM_COUNT, "2000000", "请输入一个介于 0 和 1000000 之间的整数。"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(std::to_string(f.id) + " " + f.typed);
        actAll({"select 388 恒定50", "set 288 10", "set 287 10", "select 229 参考灯", "set 228 0", "set 227 0"});
        ASSERT_EQ(text(IDC_ORLUM_FLUX1), "3000");
        forget();
        act("set " + std::to_string(f.id) + " " + f.typed);
        act("click 239");
        EXPECT_TRUE(said(f.message)) << vaelmor::gbkToUtf8(said());
        // 计算 computed nothing from it.
        EXPECT_EQ(said().find("=="), std::string::npos) << vaelmor::gbkToUtf8(said());
        if (f.id != IDC_ORLUM_COUNT) {
            EXPECT_LE(std::atof(text(IDC_ORLUM_COUNT).c_str()), 1000000);
        }
        act("set " + std::to_string(f.id) + (f.id == IDC_ORLUM_LAMPS1 ? " 1" : " 0"));
    }
    // Within every range, a room the count would have to be beyond the
    // most luminaires for: said, and the count stays.
    actAll({"set 288 10000", "set 287 10000", "set 226 100000", "set 270 1", "set 284 1", "set 228 0"});
    forget();
    act("click 239");
    EXPECT_TRUE(said("所需灯具数超过1000000,请检查房间和光源的参数!")) << vaelmor::gbkToUtf8(said());
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "0");
}

// The saved state is a file a person can edit: a number in it beyond what
// its field believes is said on opening, and the field keeps its default.
TEST_F(LumenDialogTest, ASavedStateBeyondItsRangesIsSaidAndLeftOut) {
    writeText(settings(), "[COrlumDlg]\r\n灯数量=2000000000\r\n房间宽=1e300\r\n灯具数=-5\r\n镇流器功率=99999999999\r\n"
                          "房间长=12\r\n");
    open();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(said("灯数量=2000000000")) << vaelmor::gbkToUtf8(said());
    EXPECT_TRUE(said("房间宽=1e300"));
    EXPECT_TRUE(said("灯具数=-5"));
    EXPECT_TRUE(said("镇流器功率=99999999999"));
    EXPECT_EQ(text(IDC_ORLUM_LAMPS1), "1");
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "10");
    EXPECT_EQ(text(IDC_ORLUM_COUNT), "0");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "12");
}

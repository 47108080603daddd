// The point dialog's sub-commands worked as an engineer works them on the
// sample room: a room picked as a rectangle or a polygon from the dialog's
// buttons (its luminaires, name and grid steps; Enter right after the
// start, Esc, a cancelled corner), every sub-command with the dialog
// closed and with the dialog closed while the user picks, luminaires
// switched off and on again with their own colours, the marks round the
// luminaires picked in the grid, drawing that fails, the glare at a point
// in its box and on the command line, and the room with its values drawn.
#include <cmath>
#include <set>

#include "CalculationInputs.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GridCtrl.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/core/PointIlluminance.h"
#include "luxplan/core/RoundedAsShown.h"
#include "luxplan/pointcalc/PointDialogCommands.h"
#include "point_dialog_fixture.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

int timesIn(const std::string& text, const std::string& part) {
    int times = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
    return times;
}

// A window selection round a point, as the user drags it.
std::string windowRound(double x, double y, double half = 350.0) {
    return vaelmor::format("W %g,%g %g,%g\n", x - half, y - half, x + half, y + half);
}

}  // namespace

class PointCommandsTest : public PointDialogTest {
protected:
    // The sample room open in the dialog, and two driver verbs for the
    // middle of a pick: one notes whether the dialog is shown, one closes it.
    void openSampleRoom() {
        startOnSampleRoom();
        ASSERT_TRUE(open()) << utf8(printed());
        ui::registerVerb("note-shown", [this](const std::string&, std::string&) {
            shownWhilePicking.push_back(dialog() && ::IsWindowVisible(dialog()->m_hWnd));
            return true;
        });
        ui::registerVerb("close-point-dialog", [this](const std::string&, std::string&) {
            if (dialog()) dialog()->DestroyWindow();
            return true;
        });
    }
    void pickWholeRoom() { ASSERT_TRUE(run("KPOrlum_DOT_RECT\n0,0\n10000,6000\n")) << utf8(printed()); }

    int closedPolylines() const {
        int count = 0;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbPolylinePtr p = OdDbPolyline::cast(it->entity().get());
            count += !p.isNull() && p->isClosed();
        }
        return count;
    }

    std::vector<bool> shownWhilePicking;
};

TEST_F(PointCommandsTest, TheRectangleButtonPicksTheRoomAndFillsItsLuminairesNameAndSteps) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    d->m_resultPoints.append(OdGePoint3d(1, 1, 300));
    d->m_offIds.append(blockAt(1250, 1500));
    ASSERT_TRUE(run("@click 335\n0,0\n@note-shown\n10000,6000\n")) << utf8(printed());
    EXPECT_EQ(typed("KPOrlum_DOT_RECT"), 1);
    EXPECT_EQ(shownWhilePicking, std::vector<bool>{false});
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_TRUE(d->m_offIds.isEmpty());
    EXPECT_TRUE(d->m_resultPoints.isEmpty());

    ASSERT_FALSE(d->m_roomId.isNull());
    OdGeExtents3d box;
    ASSERT_EQ(KpEnt::GetEntExtents(box, d->m_roomId), eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(10000, 6000, 0)));
    EXPECT_EQ(d->m_luminaires.GetSize(), 12);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 13);
    EXPECT_EQ(cell(1, 1), "GS-314");
    EXPECT_EQ(cell(12, 1), "XQ-128");
    EXPECT_EQ(controlText(IDC_PD_ROOMNAME), "办公室");
    // The default density 50 x 75 over 10 x 6 m.
    EXPECT_DOUBLE_EQ(d->m_dStepX, 200.0);
    EXPECT_DOUBLE_EQ(d->m_dStepY, 80.0);

    // The next room erases this outline first.
    const OdDbObjectId first = d->m_roomId;
    ASSERT_TRUE(run("@click 335\n5000,6000\n0,0\n")) << utf8(printed());
    EXPECT_TRUE(first.isErased());
    EXPECT_NE(d->m_roomId, first);
    EXPECT_EQ(d->m_luminaires.GetSize(), 7);   // west of 5 m: four louvres, a downlight, both wall washers
}

TEST_F(PointCommandsTest, APolygonRoomEnterAfterTheStartAndEscAndACancelledCorner) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_TRUE(run("@click 334\n0,0\n5000,0\n@note-shown\n5000,6000\n0,6000\n\n")) << utf8(printed());
    EXPECT_EQ(typed("KPOrlum_DOT_POLYGON"), 1);
    EXPECT_EQ(shownWhilePicking, std::vector<bool>{false});
    // West of 5 m: four louvres, a downlight and both wall washers.
    EXPECT_EQ(d->m_luminaires.GetSize(), 7);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 8);
    EXPECT_EQ(controlText(IDC_PD_ROOMNAME), "办公室");

    // Enter right after the start: an outline of one vertex, no luminaire.
    const OdDbObjectId polygon = d->m_roomId;
    ASSERT_TRUE(run("KPOrlum_DOT_POLYGON\n1250,1500\n\n")) << utf8(printed());
    EXPECT_TRUE(polygon.isErased());
    OdDbPolylinePtr dot = OdDbPolyline::cast(d->m_roomId.openObject().get());
    ASSERT_FALSE(dot.isNull());
    EXPECT_EQ(dot->numVerts(), 1u);
    EXPECT_EQ(d->m_luminaires.GetSize(), 0);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // Esc during the drag: no outline, the one before gone, the room empty.
    pickWholeRoom();
    const OdDbObjectId whole = d->m_roomId;
    const int outlines = closedPolylines();
    ASSERT_TRUE(run("KPOrlum_DOT_POLYGON\n0,0\n5000,0\nESC\n")) << utf8(printed());
    EXPECT_TRUE(d->m_roomId.isNull());
    EXPECT_TRUE(whole.isErased());
    EXPECT_EQ(closedPolylines(), outlines - 1);
    EXPECT_EQ(d->m_luminaires.GetSize(), 0);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // A rectangle without its second corner: the erased outline stays
    // named, and nothing lies inside it.
    pickWholeRoom();
    const OdDbObjectId before = d->m_roomId;
    ASSERT_TRUE(run("KPOrlum_DOT_RECT\n0,0\nESC\n")) << utf8(printed());
    EXPECT_EQ(d->m_roomId, before);
    EXPECT_TRUE(before.isErased());
    EXPECT_EQ(d->m_luminaires.GetSize(), 0);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
}

TEST_F(PointCommandsTest, EverySubCommandWithTheDialogClosedSaysSoButTheGlareAtAPoint) {
    startOnSampleRoom();
    struct Case { const char* command; const char* said; };
    const Case cases[] = {
        {"KPOrlum_DOT_RECT", "对话框已关闭!"},  {"KPOrlum_DOT_POLYGON", "对话框已关闭!"},
        {"DrawRectOnLight", "对话框已关闭!"},   {"DRAW_LIGHT", "对话框已关闭!"},
        {"ORLUM_LIGHTOFF", "\n对话框已关闭!"},  {"ORLUM_LIGHTON", "\n对话框已关闭!"},
        {"KPOrlum_DOT_CalUGRPt", nullptr},
    };
    for (const Case& c : cases) {
        clearPrinted();
        ASSERT_TRUE(run(std::string(c.command) + "\n")) << c.command << utf8(printed());
        if (c.said) EXPECT_EQ(timesIn(printed(), c.said), 1) << c.command;
        else EXPECT_FALSE(shows("对话框已关闭")) << c.command;
        // Nothing was asked.
        EXPECT_FALSE(shows("选择")) << c.command;
    }
}

TEST_F(PointCommandsTest, ADialogClosedWhileTheUserPicksIsNotTouchedAgain) {
    struct Case { const char* script; const char* said; };
    const Case cases[] = {
        {"KPOrlum_DOT_RECT\n0,0\n@close-point-dialog\n10000,6000\n", "对话框已关闭!"},
        {"KPOrlum_DOT_POLYGON\n0,0\n10000,0\n@close-point-dialog\n10000,6000\n\n", "对话框已关闭!"},
        {"ORLUM_LIGHTOFF\n@close-point-dialog\nW 0,0 10000,6000\n\n", "\n对话框已关闭!"},
        {"ORLUM_LIGHTON\n@close-point-dialog\nW 0,0 10000,6000\n\n", "\n对话框已关闭!"},
        {"KPOrlum_DOT_CalUGRPt\n5000,500\n@close-point-dialog\n5000,5000\n", nullptr},
    };
    for (const Case& c : cases) {
        openSampleRoom();
        pickWholeRoom();
        const int outlines = closedPolylines();
        const int colour = colourOf(blockAt(1250, 1500));
        clearPrinted();
        ASSERT_TRUE(run(c.script)) << c.script << utf8(printed());
        EXPECT_EQ(dialog(), nullptr);
        if (c.said) EXPECT_EQ(timesIn(printed(), c.said), 1) << c.script;
        else EXPECT_FALSE(shows("对话框已关闭")) << c.script;
        // The closing erased the old outline, and the new one went with it.
        EXPECT_EQ(closedPolylines(), outlines - 1) << c.script;
        EXPECT_EQ(colourOf(blockAt(1250, 1500)), colour) << c.script;
        TearDown();
        SetUp();
    }
}

TEST_F(PointCommandsTest, SwitchingOnGivesOnlyTheBlocksSwitchedOffTheirOwnColoursBack) {
    openSampleRoom();
    pickWholeRoom();
    CKPDrawIsolineDlg* d = dialog();
    const OdDbObjectId full = blockAt(1250, 1500), byBlock = blockAt(3750, 1500), byLayer = blockAt(6250, 1500);
    const OdDbObjectId other = blockAt(8750, 1500), light = blockAt(1250, 4500);
    const OdDbObjectId switchBlock = blockAt(7900, 1300), corridor = blockAt(8650, -700);
    ASSERT_FALSE(full.isNull() || byBlock.isNull() || byLayer.isNull() || switchBlock.isNull() || corridor.isNull());
    setColour(full, 255);
    setColour(byBlock, 0);
    setColour(switchBlock, 5);
    ASSERT_EQ(colourOf(byLayer), 256);

    // Off: the three luminaires and the switch selected; the switch is
    // no luminaire of the list.
    ASSERT_TRUE(run("@click 333\n" + windowRound(1250, 1500) + windowRound(3750, 1500) + windowRound(6250, 1500) +
                    windowRound(7900, 1300, 300) + "\n"))
        << utf8(printed());
    EXPECT_EQ(typed("ORLUM_LIGHTOFF"), 1);
    EXPECT_TRUE(shows("\n请选择要关闭的灯:"));
    EXPECT_EQ(colourOf(full), 254);
    EXPECT_EQ(colourOf(byBlock), 0);
    EXPECT_EQ(colourOf(byLayer), 255);
    EXPECT_EQ(colourOf(switchBlock), 5);
    EXPECT_EQ(d->m_offIds.size(), 3u);
    EXPECT_EQ(d->m_luminaires.GetSize(), 9);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 10);
    EXPECT_FALSE(listed(full));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // A luminaire that left the list otherwise (a new room's list) keeps
    // its colour when it joins again.
    for (INT_PTR i = 0; i < d->m_luminaires.GetSize(); ++i)
        if (d->m_luminaires[i].blockId == other) d->m_luminaires.RemoveAt(i);
    setColour(other, 40);
    d->FillLightGrid();

    // On: the three, the other one, the switch, one still on and the
    // corridor light outside the room.
    clearPrinted();
    ASSERT_TRUE(run("@click 323\n" + windowRound(1250, 1500) + windowRound(3750, 1500) + windowRound(6250, 1500) +
                    windowRound(8750, 1500) + windowRound(7900, 1300, 300) + windowRound(1250, 4500) +
                    "W 8500,-800 8800,600\n\n"))
        << utf8(printed());
    EXPECT_TRUE(shows("\n请选择要打开的灯:"));
    EXPECT_EQ(colourOf(full), 255);
    EXPECT_EQ(colourOf(byBlock), 0);
    EXPECT_EQ(colourOf(byLayer), 256);
    EXPECT_EQ(colourOf(other), 40);
    EXPECT_EQ(colourOf(switchBlock), 5);
    EXPECT_EQ(timesIn(printed(), "\n灯已经打开!"), 1);
    EXPECT_TRUE(d->m_offIds.isEmpty());
    EXPECT_TRUE(listed(full) && listed(byBlock) && listed(byLayer) && listed(other) && listed(light));
    EXPECT_FALSE(listed(switchBlock) || listed(corridor));
    EXPECT_EQ(d->m_luminaires.GetSize(), 12);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 13);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // Switched off and on twice, a block's colour is its own again.
    ASSERT_TRUE(run("ORLUM_LIGHTOFF\n" + windowRound(1250, 1500) + "\nORLUM_LIGHTOFF\n" + windowRound(1250, 1500) +
                    "\n"))
        << utf8(printed());
    EXPECT_EQ(colourOf(full), 254);   // the second found it out of the list
    ASSERT_TRUE(run("ORLUM_LIGHTON\n" + windowRound(1250, 1500) + "\n")) << utf8(printed());
    EXPECT_EQ(colourOf(full), 255);
}

TEST_F(PointCommandsTest, ASelectionOfNothingChangesNothingAndShowsTheDialog) {
    openSampleRoom();
    pickWholeRoom();
    for (const char* command : {"ORLUM_LIGHTOFF", "ORLUM_LIGHTON"}) {
        ASSERT_TRUE(run(std::string(command) + "\n\n")) << command << utf8(printed());
        EXPECT_EQ(dialog()->m_luminaires.GetSize(), 12) << command;
        EXPECT_TRUE(::IsWindowVisible(dialog()->m_hWnd)) << command;
    }
}

TEST_F(PointCommandsTest, DrawRectOnLightOutlinesEachPickedLuminaireInGreen) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    d->m_markIds.append(blockAt(1250, 1500));
    d->m_markIds.append(blockAt(400, 2000));
    ASSERT_TRUE(run("REDRAW\nDrawRectOnLight\n")) << utf8(printed());
    const auto& vectors = vaelmor::host::temporaryVectors().primitives();
    ASSERT_EQ(vectors.size(), 8u);
    std::set<std::pair<long, long>> corners;
    for (const auto& v : vectors) {
        EXPECT_EQ(v.traits.color, 3);
        ASSERT_EQ(v.points.size(), 2u);
        for (const OdGePoint3d& p : v.points) {
            EXPECT_DOUBLE_EQ(p.z, 0.0);
            corners.insert({std::lround(p.x), std::lround(p.y)});
        }
    }
    // The louvre's 600 x 600 and the turned wall washer's 160 x 1200.
    const std::set<std::pair<long, long>> expected = {{950, 1200}, {1550, 1200}, {1550, 1800}, {950, 1800},
                                                          {320, 1400}, {480, 1400},  {480, 2600},  {320, 2600}};
    EXPECT_EQ(corners, expected);
    // The marks go with the next redraw; an empty list draws nothing.
    d->m_markIds.clear();
    ASSERT_TRUE(run("REDRAW\nDrawRectOnLight\n")) << utf8(printed());
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
}

TEST_F(PointCommandsTest, DrawingThatThrowsSaysErrorShowsTheDialogAndRegeneratesNothing) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    const sds_point from = {0, 0, 0}, to = {100, 100, 0};
    d->ShowWindow(SW_HIDE);
    sds_grdraw(from, to, 1, 0);
    clearPrinted();
    DrawResultsAndShow(d, []() -> int { throw OdError(eInvalidInput); });
    EXPECT_TRUE(shows("\nERROR!!!!"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_FALSE(vaelmor::host::temporaryVectors().empty());

    d->ShowWindow(SW_HIDE);
    clearPrinted();
    DrawResultsAndShow(d, [] { return 1; });
    EXPECT_FALSE(shows("ERROR"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
}

TEST(UgrPointVerdict, ComparesAboveAStandardOfOneAndOtherwiseSaysItIsTooSmall) {
    struct Case { int standard; double computed; const char* text; };
    const Case cases[] = {
        {19, 19.04, "\n标准统一眩光值是:19\n该点的眩光值:19.0\n满足标准!"},
        {19, 19.16, "\n标准统一眩光值是:19\n该点的眩光值:19.1\n不满足标准!建议调整灯具或光源"},
        {19, 12.5, "\n标准统一眩光值是:19\n该点的眩光值:12.5\n满足标准!"},
        {1, 19.04, "\n该点的眩光值:19.0\n标准统一眩光值是:1\n标准值过小，不做比较!"},
        {0, 0.0, "\n该点的眩光值:0.0\n标准统一眩光值是:0\n标准值过小，不做比较!"},
    };
    for (const Case& c : cases) {
        double ugr = c.computed;
        RoundDown(ugr, 1);
        EXPECT_STREQ(UgrPointVerdict(c.standard, ugr), c.text) << c.standard << " " << c.computed;
    }
}

TEST_F(PointCommandsTest, TheGlareAtAPointIsJudgedInABoxAndOnTheCommandLine) {
    openSampleRoom();
    pickWholeRoom();
    CKPDrawIsolineDlg* d = dialog();
    d->m_nUGR = 19;
    d->m_sAvgValue = "312.45";
    d->m_dAvgValue = 312.45;
    d->UpdateData(FALSE);
    clearPrinted();
    // A seated eye at 1.2 m in the middle of the room, looking north.
    ASSERT_TRUE(run("@click 367\n5000,3000,1200\n@note-shown\n5000,5000\n@msgbox ok\n")) << utf8(printed());
    EXPECT_EQ(typed("KPOrlum_DOT_CalUGRPt"), 1);
    EXPECT_EQ(shownWhilePicking, std::vector<bool>{false});
    EXPECT_TRUE(shows("\n选择计算点"));
    EXPECT_TRUE(shows("\n选择观看方向:"));
    double ugr = d->CalcUgrAtPoint(OdGePoint3d(5000, 3000, 1200), M_PI / 2);
    EXPECT_GT(ugr, 0.0);
    RoundDown(ugr, 1);
    const std::string verdict = UgrPointVerdict(19, ugr).GetString();
    // Once in the box, once on the command line.
    EXPECT_EQ(timesIn(printed(), verdict), 2) << utf8(printed());
    EXPECT_TRUE(shows("Vaelmor软件"));
    EXPECT_EQ(controlText(IDC_PD_AVGVALUE), "0.0");
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "折算功率密度");
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // A direction not given: no value, the dialog back.
    clearPrinted();
    ASSERT_TRUE(run("KPOrlum_DOT_CalUGRPt\n5000,500\nESC\n")) << utf8(printed());
    EXPECT_FALSE(shows("眩光值"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
}

// The sample room as an engineer takes it through the dialog: the room
// picked from its button, the illuminance of its luminaires put on a grid
// of 1 m by the numeric core, drawn as values with DRAW_LIGHT, saved,
// audited and drawn by LibreCAD. The sample drawing itself is audited too.
TEST_F(PointCommandsTest, TheSampleRoomWithItsValuesDrawnPassesAnAuditAndIsDrawn) {
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + std::string(OFFICE_ROOM) + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    openSampleRoom();
    ASSERT_TRUE(run("@set 338 10*6\n@click 330\n@check 356\n@click 335\n0,0\n10000,6000\n")) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_EQ(d->m_luminaires.GetSize(), 12);
    ASSERT_EQ(d->ReadLightGrid(), 1);
    const IlluminanceCalculation light = ResolveIlluminanceCalculation(d->m_luminaires);
    double maximum = 0.0, minimum = 1e300;
    d->m_resultPoints.clear();
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 6; ++j) {
            const OdGePoint3d p(i * 1000.0, j * 1000.0, 0.0);
            const double value = light.IlluminanceAt(p);
            d->m_resultPoints.append(OdGePoint3d(p.x, p.y, value));
            maximum = std::max(maximum, value);
            minimum = std::min(minimum, value);
        }
    EXPECT_GT(minimum, 50.0);
    EXPECT_LT(maximum, 2000.0);
    d->m_sMaxValue.Format("%.2f", maximum);
    d->m_sMinValue.Format("%.2f", minimum);
    d->m_dMaxValue = RoundedAsShown(maximum, 2);
    d->m_dMinValue = RoundedAsShown(minimum, 2);
    d->m_nCalType = 0;
    d->UpdateData(FALSE);
    ASSERT_TRUE(run("@click 336\n")) << utf8(printed());
    EXPECT_EQ(typed("DRAW_LIGHT"), 1);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    const std::string dir = vaelmor::testing::makeTempDir("valued");
    ASSERT_TRUE(run("ZOOM\nE\nPNG " + dir + "room_values.png\nSAVEAS " + dir + "room_values.dxf\n")) << utf8(printed());
    OdDbDatabasePtr saved =
        odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "room_values.dxf").c_str()));
    ASSERT_FALSE(saved.isNull());
    int values = 0;
    OdDbBlockTableRecordPtr space = saved->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbTextPtr text = OdDbText::cast(it->entity().get());
        values += !text.isNull() && KpGlb::TransToCStr(text->textString()) != "办公室";
    }
    EXPECT_EQ(values, 11 * 7);
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "room_values.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    vaelmor::testing::expectLibreCadPicture(dir + "room_values.dxf", dir + "librecad.png");
    printf("the pictures: %sroom_values.png, librecad.png\n", dir.c_str());
}

// The point dialog opened and closed as an engineer does it: what it shows
// without settings, the settings and the window place it keeps and brings
// back, the point display and the room outline when it closes, a missing
// colour file or database, one dialog at a time, its tooltips, the colour
// pick on the legend, and the buttons that type lights-on and the
// vertical plane.
#include <filesystem>

#include "GridCtrl.h"
#include "KpIniFile.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/module/LuxModule.h"
#include "point_dialog_fixture.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

namespace {

// Holds the dialog's own settings; the window place is kept in another section, 窗口位置, under this
// same name followed by X or Y.
const char kSection[] = "CKPDrawIsolineDlg";

// Used only on text streamed into failure messages, to make GBK readable there; the comparisons
// themselves work on the raw strings.
std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

// The name must be that of an integer variable, since rint shares its storage with rreal and
// restype is not looked at. The buffer starts zeroed, so a read that fills nothing gives 0.
int systemVariableInt(const char* name) {
    sds_resbuf value{};
    sds_getvar(name, &value);
    return value.resval.rint;
}

// The same for a variable that holds a real; asking it for an integer variable would read the
// wrong member of the union.
double systemVariableReal(const char* name) {
    sds_resbuf value{};
    sds_getvar(name, &value);
    return value.resval.rreal;
}

}  // namespace

TEST_F(PointDialogTest, WithoutSettingsItOpensWithTheDefaultsAtTheDefaultPlace) {
    startOnNewDrawing();
    ASSERT_TRUE(open()) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "50*75");
    // The text "50*75" is split at the sign: the number before it goes to X, the one after it to
    // Y.
    EXPECT_EQ(d->m_nCalCountX, 50);
    EXPECT_EQ(d->m_nCalCountY, 75);
    // The mode is the position in the list: 0 for 相对 here, 1 for 绝对 as the next test finds it
    // stored.
    EXPECT_EQ(d->m_nRangeMode, 0);
    EXPECT_EQ(controlText(IDC_PD_RANGE_MODE), "相对");
    EXPECT_EQ(d->m_nCalType, -1);
    // No effect was kept: the first tone of the colour file is taken.
    EXPECT_EQ(std::string(d->m_sCurEffect), "蓝红色系");
    EXPECT_EQ(d->m_nEffectIndex, 0);
    CRect place;
    d->GetWindowRect(&place);
    EXPECT_EQ(place.left, 100);
    EXPECT_EQ(place.top, 50);
    // The legend and the luminaire grid lie on their frames.
    ASSERT_NE(d->m_pResultGrid, nullptr);
    ASSERT_NE(d->m_pLightGrid, nullptr);
    // Column 0 holds the row headings, and columns 1 to 4 hold one level each.
    EXPECT_EQ(d->m_pResultGrid->GetRowCount(), 3);
    EXPECT_EQ(d->m_pResultGrid->GetColumnCount(), 5);
    EXPECT_STREQ(d->m_pResultGrid->GetItemText(2, 0), "颜色");
    EXPECT_EQ(d->m_pLightGrid->GetColumnCount(), 18);
    // Only the heading row, as no luminaire was read; each luminaire adds one row below it.
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 1);
    EXPECT_STREQ(d->m_pLightGrid->GetItemText(0, 17), "改变配光曲线");
    EXPECT_EQ(d->m_pLightGrid->GetColumnWidth(0), 85);
    EXPECT_TRUE(d->IsDlgButtonChecked(IDC_PD_DRAW_POINTS));
    // Nothing in the standard section: no limits, the uniformity 0.7.
    EXPECT_EQ(controlText(IDC_PD_STANDLX), "0");
    EXPECT_EQ(controlText(IDC_PD_STANDUNIFORMITY), "0.7");
    EXPECT_EQ(d->SendMessage(3333), 1);
}

// Makes a round trip: values are changed through the controls, closing writes them to the
// settings, and a second dialog has to read them back from there.
TEST_F(PointDialogTest, ClosingKeepsTheSettingsAndThePlaceWhichReopeningRestores) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    // The numbers name controls: 338 ends up as m_sCalCount, 399 as 绘制样式 and 388 as 当前颜色效果. The
    // close comes last because the lines before it need the open window.
    ASSERT_TRUE(run("@set 338 60*40\n@select 399 绝对\n@select 388 会议室\n@move 300 200\n@close\n")) << utf8(printed());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(LuxGlobals().pointDialog, nullptr);
    EXPECT_EQ(setting(kSection, "m_sCalCount"), "60*40");
    // The mode is stored as its list position, while the colour effect below is stored by name.
    EXPECT_EQ(setting(kSection, "绘制样式"), "1");
    EXPECT_EQ(setting(kSection, "当前颜色效果"), "会议室");
    EXPECT_EQ(setting("窗口位置", "CKPDrawIsolineDlgX"), "300");
    EXPECT_EQ(setting("窗口位置", "CKPDrawIsolineDlgY"), "200");

    ASSERT_TRUE(open()) << utf8(printed());
    // Fetched again because the pointer of the closed dialog is no longer valid.
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "60*40");
    EXPECT_EQ(d->m_nCalCountX, 60);
    EXPECT_EQ(d->m_nCalCountY, 40);
    EXPECT_EQ(controlText(IDC_PD_RANGE_MODE), "绝对");
    EXPECT_EQ(controlText(IDC_PD_EFFECT), "会议室");
    CRect place;
    d->GetWindowRect(&place);
    EXPECT_EQ(place.TopLeft(), CPoint(300, 200));
}

TEST_F(PointDialogTest, ClosingSetsThePointDisplayByTheScalesAndErasesTheRoomOutline) {
    struct Case {
        bool sampleRoom;
        // A new drawing has a ratio of 1, so 0.3 stays 0.3; the sample room has 100, which gives
        // 0.3 x 100 = 30.
        double pointSize;   // 0.3 x plot scale / condition-drawing scale
    };
    for (const Case& c : {Case{false, 0.3}, Case{true, 30.0}}) {
        SCOPED_TRACE(c.sampleRoom ? "the sample room at 1:100" : "a new drawing");
        // Each case needs a drawing with its own scales, so the session of the case before is
        // ended first.
        if (started) {
            vaelmor::host::endSession();
            started = false;
        }
        c.sampleRoom ? startOnSampleRoom() : startOnNewDrawing();
        sds_resbuf value{};
        value.restype = RTSHORT;
        // Begins at 3, an X at each point; the expected 35 is 3 + 32, the same X with a circle
        // round it. The value differs from the start, so closing must have set it.
        value.resval.rint = 3;
        sds_setvar("PDMODE", &value);
        ASSERT_TRUE(open()) << utf8(printed());
        const OdDbObjectId outline = addOutline(0, 0, 10000, 6000);
        // Handed over by id after opening; closing erases whatever entity m_roomId names, which
        // the id itself then reports.
        dialog()->m_roomId = outline;
        ASSERT_TRUE(run("@close\n")) << utf8(printed());
        EXPECT_EQ(systemVariableInt("PDMODE"), 35);
        EXPECT_DOUBLE_EQ(systemVariableReal("PDSIZE"), c.pointSize);
        EXPECT_TRUE(outline.isErased());
    }
}

TEST_F(PointDialogTest, AMissingColourFileIsReportedAndTheEffectButtonStaysDisabled) {
    // Removed before the dialog opens, since the file is read while it opens.
    fs::remove(txt + "Tintset.syl");
    startOnNewDrawing();
    // The message box comes up during opening, so its answer has to travel with the call that
    // opens the dialog.
    ASSERT_TRUE(open("@msgbox ok\n")) << utf8(printed());
    const std::string message =
        "重要文件: " + std::string(LuxGlobals().tintFile) + " 丢失!请联系软件供应商获取文件。";
    EXPECT_TRUE(shows(message)) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->GetDlgItem(IDC_PD_EFFECT_DIALOG)->IsWindowEnabled());
    // Without effects the name stays empty, and 绝对 enables nothing.
    EXPECT_TRUE(d->m_sCurEffect.IsEmpty());
    EXPECT_EQ(d->m_cmbEffect.GetCount(), 0);
    ASSERT_TRUE(run("@select 399 绝对\n")) << utf8(printed());
    EXPECT_FALSE(d->GetDlgItem(IDC_PD_EFFECT_DIALOG)->IsWindowEnabled());
    EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "50*75");
}

TEST_F(PointDialogTest, WithoutThePointDatabaseTheDialogStillOpensAndClosesWritingNothing) {
    fs::remove(txt + "OrlumDot.db");
    startOnSampleRoom();
    // The database layer says it cannot connect, then the cache its error.
    ASSERT_TRUE(open("@msgbox ok\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("ADO ERR!"));
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    // The names come from the database, so the map stays empty without it.
    EXPECT_EQ(d->m_nameMap.GetSize(), 0);
    // Without the database no luminaire of the room is read; the grid
    // still holds luminaires put in by hand, whose lamps closing cannot
    // remember.
    loadRoomLuminaires();
    EXPECT_EQ(d->m_luminaires.GetSize(), 0);
    LuminaireRecord light;
    light.name = "格栅荧光灯";
    light.model = "GS-314";
    light.position.z = 2800.0;
    // The records go straight into the array, so the grid shows them only after FillLightGrid:
    // eight luminaires and the heading row make nine rows.
    for (int i = 0; i < 8; ++i) d->m_luminaires.Add(light);
    d->FillLightGrid();
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 9);
    ASSERT_TRUE(run("@close\n")) << utf8(printed());
    EXPECT_EQ(setting(kSection, "m_sCalCount"), "50*75");
    // The attempt to remember the lamps must not leave a fresh, empty database behind at that
    // path.
    EXPECT_FALSE(fs::exists(txt + "OrlumDot.db"));
}

TEST_F(PointDialogTest, OrlumDotShowsOneDialogAndAfterClosingMakesANewOne) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* first = dialog();
    ASSERT_NE(first, nullptr);
    // Minimised first, so that the second ORLUM_DOT has to restore the window and not merely find
    // it.
    first->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(run("ORLUM_DOT\n"));
    EXPECT_EQ(dialog(), first);
    EXPECT_FALSE(first->IsIconic());
    EXPECT_EQ(ui::findWindow(214u), first->m_hWnd);
    // The script first turns to window 214, the dialog, so that the close reaches it; the command
    // then runs with no dialog open.
    ASSERT_TRUE(run("@window 214\n@close\nORLUM_DOT\n"));
    // The new pointer is not compared with the first one: a new object may be given the address of
    // the old.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(LuxGlobals().pointDialog, dialog());
}

TEST_F(PointDialogTest, TheControlsTellWhatTheyAreFor) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* d = dialog();
    const struct {
        int control;
        const char* tip;
    } tips[] = {
        {IDC_PD_LPD, "W/m2"},
        {IDC_PD_STANDLPD, "标准功率密度"},
        {IDC_PD_UNIFORMITY, "工作区的照度均匀度不应小于0.7\n灯具均匀布置可提高照明均匀度."},
        {IDC_PD_CALCOUNT, "输入'x'、'X'、'*'、'×'表示'长乘宽'"},
        {IDC_PD_LIGHT_FRAME, "点击'灯具名称'在图中显示对应灯具"},
        {IDC_PD_BATCH_MODIFY, "灯具批量修改编辑"},
        {IDC_PD_RANGE_MODE, "由当前计算的最大、最小照度值作为绘制照度分布的照度范围"},
        {IDC_PD_EFFECT, "选择绘制照度分布的色系名称"},
        {IDC_PD_ROOMNAME, ""},
    };
    // The control number is streamed so that a failure names its row of the table. The last row
    // expects an empty text, a control without a tooltip.
    for (const auto& t : tips) EXPECT_EQ(ui::tooltipText(d->GetDlgItem(t.control)->m_hWnd), t.tip) << t.control;
    // The template's spare button is there, hidden and disabled.
    CWnd* spare = d->GetDlgItem(IDC_PD_BUTTON1);
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->IsWindowVisible());
    EXPECT_FALSE(spare->IsWindowEnabled());
}

// Cells are given as row,column. The colours lie in row 2, and column n belongs to m_levelColors[n
// - 1].
TEST_F(PointDialogTest, OnlyAClickOnALevelsColourPicksAColour) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* d = dialog();
    // Taken from column 1 but used for column 4 as well: both cells start with the same
    // background, although their levels start at colours 8 and 3.
    const COLORREF before = d->m_pResultGrid->GetItemBkColour(2, 1);
    // The header column and the rows of numbers and values ask nothing.
    ASSERT_TRUE(run("@select 4511 2,0\n@select 4511 0,1\n@select 4511 1,2\n")) << utf8(printed());
    EXPECT_FALSE(shows("acad_colordlg"));
    EXPECT_EQ(d->m_levelColors[0], 8);

    // The line after the selection answers the colour question, whose default in angle brackets is
    // the level's present colour, 8.
    ASSERT_TRUE(run("@select 4511 2,1\n3\n")) << utf8(printed());
    EXPECT_TRUE(shows("acad_colordlg) <8>"));
    EXPECT_EQ(d->m_levelColors[0], 3);
    // The level keeps the colour's index, while the grid cell gets the RGB value of that index.
    EXPECT_EQ(d->m_pResultGrid->GetItemBkColour(2, 1), (COLORREF)sds_getrgbvalue(3));
    EXPECT_NE(d->m_pResultGrid->GetItemBkColour(2, 1), before);

    // A cancelled colour dialog changes nothing.
    ASSERT_TRUE(run("@select 4511 2,4\nESC\n")) << utf8(printed());
    // Column 4 is level index 3, whose starting colour happens to be 3 too; this is not the colour
    // picked for column 1.
    EXPECT_EQ(d->m_levelColors[3], 3);
    EXPECT_EQ(d->m_pResultGrid->GetItemBkColour(2, 4), before);
    ASSERT_TRUE(run("@select 4511 2,4\n1\n")) << utf8(printed());
    EXPECT_EQ(d->m_levelColors[3], 1);
    // Picking replaces a colour in place; the list keeps its eight entries.
    EXPECT_EQ(d->m_levelColors.size(), 8u);
}

TEST_F(PointDialogTest, LightsOnRemembersTheLampsAndTypesRedrawAndTheCommand) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    // Emptied first, so that the row found afterwards can only have come from the click.
    ASSERT_TRUE(execute("OrlumDot.mdb", "DELETE FROM [默认光源]"));
    ASSERT_TRUE(run("@click 323\n\n")) << utf8(printed());
    EXPECT_EQ(typed("ORLUM_LIGHTON"), 1);
    // The lamp's flux is stored under the luminaire's model.
    EXPECT_EQ(rows("OrlumDot.mdb", "SELECT [光通量] FROM [默认光源] WHERE [灯具型号] = 'GS-314'"),
              std::vector<std::string>{"3600"});
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "标准功率密度");
}

TEST_F(PointDialogTest, TheVerticalPlaneButtonReadsTheGridHidesTheDialogAndTypesTheCommand) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    CKPDrawIsolineDlg* d = dialog();
    // Results are put in by hand and sent to the controls by UpdateData(FALSE), so that the zeros
    // expected at the end show that the button cleared them.
    d->m_sAvgValue = "312.45";
    d->m_dAvgValue = 312.45;
    d->m_dLPD = 9.0;
    d->UpdateData(FALSE);
    // Row 3 of the grid is luminaire index 2, because row 0 is the heading. The typed 30 has to
    // reach its rotationZ before the command runs.
    ASSERT_TRUE(run("@cell 4512 3,3 30\n@click 353\n")) << utf8(printed());
    EXPECT_EQ(typed("ORLUM_CALH_PERDOT"), 1);
    // Hidden, not destroyed, so d can still be used below.
    EXPECT_FALSE(::IsWindowVisible(d->m_hWnd));
    EXPECT_EQ(d->m_nCalType, 1);
    EXPECT_EQ(d->m_luminaires[2].rotationZ, 30.0);
    EXPECT_EQ(controlText(IDC_PD_AVGVALUE), "0.0");
    EXPECT_EQ(controlText(IDC_PD_LPD), "0");
}

TEST_F(PointDialogTest, HelpOpensThePointMethodsTopicAndTheStandardsDocument) {
    startOnNewDrawing();
    ASSERT_TRUE(open("@key F1\n@click 374\n")) << utf8(printed());
    EXPECT_TRUE(shows("RE.VEV::/ME/逐点法照度计算/逐点法照度计算.htm")) << utf8(printed());
    // Only the end of the path is compared; the folder in front depends on where the program's
    // files lie.
    EXPECT_TRUE(shows("\\照明规范.chm::/建筑照明设计规范GB50034-2004/outline_0.htm")) << utf8(printed());
}

TEST_F(PointDialogTest, TheModulesUnloadDestroysTheOpenDialogOnce) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    // The handle is kept because dialog() has nothing to ask once the dialog is gone.
    const HWND window = dialog()->m_hWnd;
    LuxModuleUnload();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(LuxGlobals().pointDialog, nullptr);
    // It closed as the user closes it: its settings were kept.
    EXPECT_EQ(setting(kSection, "m_sCalCount"), "50*75");
}

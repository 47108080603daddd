// The point dialog's exchange with the result drawer and its small
// controls, worked through "@" lines: the range mode with its tones or
// effects and the effect button, the effect dialog confirmed and
// cancelled, the density spin, the hand-off of 绘制照度分布 with the
// drawer's options, results and room, the standard shown, and the
// luminaire database opened from its button.
#include <cmath>

#include "CKPDrawIsolineDlg.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpIniFile.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/core/RoundedAsShown.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

// What the drawer was handed, read as luxpaint's own tests read it.
class KpLXPDrawDllTestAccess {
public:
    explicit KpLXPDrawDllTestAccess(KpLXPDrawDll& drawer) : d(drawer) {}
    int countX() const { return d.m_countX; }
    int countY() const { return d.m_countY; }
    unsigned calType() const { return d.m_calType; }
    int dim() const { return d.m_dim; }
    int drawMode() const { return d.m_drawMode; }
    int effectType() const { return d.m_effectType; }
    std::string effectName() const { return d.m_effectName.GetString(); }
    std::string pointsLayer() const { return d.m_pointsLayer.GetString(); }
    std::string textLayer() const { return d.m_textLayer.GetString(); }
    size_t points() const { return d.m_points.size(); }
    double maximum() const { return d.m_maximum; }
    double minimum() const { return d.m_minimum; }
    OdDbObjectId wall() const { return d.m_wallId; }
    double cellWidth() const { return d.m_cellWidth; }
    double cellHeight() const { return d.m_cellHeight; }

private:
    // Held by reference, so each getter reads the drawer's state at the moment of the call; the
    // dialog that owns the drawer must still exist then.
    KpLXPDrawDll& d;
};

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

std::vector<std::string> entries(CComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        out.push_back(text.GetString());
    }
    return out;
}

// The result points of a grid over the sample room, brightest under its
// luminaires, as a horizontal calculation leaves them.
void putResults(CKPDrawIsolineDlg& d, int countX, int countY) {
    // Leaves (countX + 1) * (countY + 1) points, both edges of the room included, so 20 and 12
    // give 273. Neither count may be zero, and the luminaires must already be loaded, or each
    // value stays 0.
    d.m_resultPoints.clear();
    double maximum = 0.0, minimum = 1e300;
    for (int i = 0; i <= countX; ++i)
        for (int j = 0; j <= countY; ++j) {
            // The floating constants keep the division from being cut to whole numbers. With 20
            // and 12 the points lie 500 apart both ways, the cell size the drawer later reports.
            const double x = i * 10000.0 / countX, y = j * 6000.0 / countY;
            double value = 0.0;
            for (int k = 0; k < (int)d.m_luminaires.GetSize(); ++k) {
                const OdGePoint3d& at = d.m_luminaires[k].position;
                // Drawing units are millimetres, and the inverse square needs metres.
                const double dx = (x - at.x) / 1000.0, dy = (y - at.y) / 1000.0, h = at.z / 1000.0;
                const double d2 = dx * dx + dy * dy + h * h;
                // The cosine is h / d and the distance law 1 / d², together h / d³, which is d2 to
                // the power 1.5. Straight below a luminaire at 3 m this adds 900 * 3 / 27 = 100
                // lx.
                value += 900.0 * h / std::pow(d2, 1.5);   // 900 cd, the cosine law
            }
            // The z coordinate carries the illuminance, not a height.
            d.m_resultPoints.append(OdGePoint3d(x, y, value));
            maximum = std::max(maximum, value);
            minimum = std::min(minimum, value);
        }
    // The extremes are kept twice, as text with two decimals and as numbers rounded by
    // RoundedAsShown to the same two decimals, so both forms agree.
    d.m_sMaxValue.Format("%.2f", maximum);
    d.m_sMinValue.Format("%.2f", minimum);
    d.m_dMaxValue = RoundedAsShown(maximum, 2);
    d.m_dMinValue = RoundedAsShown(minimum, 2);
    d.m_nCalType = 0;
    // Puts the members into their controls; without it a later UpdateData(TRUE) would read the
    // controls' old contents back over the bound members.
    d.UpdateData(FALSE);
}

}  // namespace

// One combo box serves both range modes: four tones for the relative one, which a new dialog
// starts in, and thirteen effects for the absolute one. Changing the mode swaps the entries, the
// tooltips and the state of the effect button together.
TEST_F(PointDialogTest, TheRangeModeListsTonesOrEffectsAndEnablesTheEffectButton) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* d = dialog();
    CWnd* effectButton = d->GetDlgItem(IDC_PD_EFFECT_DIALOG);
    EXPECT_EQ(entries(d->m_cmbEffect), (std::vector<std::string>{"蓝红色系", "绿黄色系", "黑白色系", "蓝绿色系"}));
    EXPECT_FALSE(effectButton->IsWindowEnabled());

    ASSERT_TRUE(run("@select 399 绝对\n")) << utf8(printed());
    const std::vector<std::string> effects = entries(d->m_cmbEffect);
    ASSERT_EQ(effects.size(), 13u);
    EXPECT_EQ(effects.front(), "普通办公室");
    EXPECT_EQ(effects.back(), "走廊");
    EXPECT_TRUE(effectButton->IsWindowEnabled());
    EXPECT_EQ(d->m_nRangeMode, 1);
    // The tone that was current is no effect: the first effect is taken.
    EXPECT_EQ(std::string(d->m_sCurEffect), "普通办公室");
    EXPECT_EQ(ui::tooltipText(d->GetDlgItem(IDC_PD_RANGE_MODE)->m_hWnd),
              "由当前选择的“效果”设定好的最大、最小照度值作为绘制照度分布的照度范围");
    EXPECT_EQ(ui::tooltipText(d->GetDlgItem(IDC_PD_EFFECT)->m_hWnd), "选择绘制照度分布的效果名称");

    // The last effect is chosen before going back, so the current entry has an index, 12, that the
    // list of four tones does not have.
    ASSERT_TRUE(run("@select 388 走廊\n@select 399 相对\n")) << utf8(printed());
    EXPECT_EQ(entries(d->m_cmbEffect).size(), 4u);
    EXPECT_FALSE(effectButton->IsWindowEnabled());
    EXPECT_EQ(ui::tooltipText(d->GetDlgItem(IDC_PD_EFFECT)->m_hWnd), "选择绘制照度分布的色系名称");
}

// Control numbers 387 and 388 exist in both dialogs: 387 opens the effect dialog from the point
// dialog but confirms inside it. The scripts therefore name the window, 234 for the effect dialog
// and 214 for the point dialog, before each change of target.
TEST_F(PointDialogTest, TheEffectDialogGivesTheEffectAndACancelledOneKeepsIt) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_TRUE(run("@select 399 绝对\n@select 388 会议室\n")) << utf8(printed());
    ASSERT_EQ(std::string(d->m_sCurEffect), "会议室");

    // Cancelled: the effect and its entry stay.
    ASSERT_TRUE(run("@click 387\n@window 234\n@select 388 走廊\n@click 393\n@window 214\n")) << utf8(printed());
    EXPECT_EQ(std::string(d->m_sCurEffect), "会议室");
    EXPECT_EQ(controlText(IDC_PD_EFFECT), "会议室");

    // Confirmed: the effect chosen there is current here.
    ASSERT_TRUE(run("@click 387\n@window 234\n@select 388 走廊\n@click 387\n@window 214\n")) << utf8(printed());
    EXPECT_EQ(std::string(d->m_sCurEffect), "走廊");
    EXPECT_EQ(controlText(IDC_PD_EFFECT), "走廊");
    // Counted from zero, the last of the thirteen effects; index and name have to change together.
    EXPECT_EQ(d->m_nEffectIndex, 12);
}

TEST_F(PointDialogTest, TheSpinStepsTheDensityByTenAndNeverBelowTen) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    struct Case {
        const char* text;
        const char* direction;
        const char* result;
    };
    // Each factor steps by itself, and one that a step would take below ten keeps its value: 8*75
    // goes down to 8*65, with the 8 neither lowered nor lifted to ten. An x is read as the
    // separator but written back as *, and a single number stays single.
    const Case cases[] = {
        {"50*75", "up", "60*85"},   {"50*75", "down", "40*65"}, {"8*75", "down", "8*65"},
        {"50x75", "up", "60*85"},   {"60", "up", "70"},         {"10", "down", "10"},
    };
    for (const Case& c : cases) {
        // The text is set afresh before each step, so no case depends on the one before.
        ASSERT_TRUE(run(std::string("@set 338 ") + c.text + "\n@spin 339 " + c.direction + "\n")) << utf8(printed());
        EXPECT_EQ(controlText(IDC_PD_CALCOUNT), c.result) << c.text << " " << c.direction;
    }
    // A text that is no density is refused when the edit is left.
    ASSERT_TRUE(run("@set 338 50*\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("你输入的数据不合理!"));
    // The refused text gives way to 80, not to the 10 that the last case left in the edit.
    EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "80");
}

TEST_F(PointDialogTest, DrawingHandsTheOptionsResultsAndRoomToTheDrawerAndTypesDrawLight) {
    startOnSampleRoom();
    ASSERT_TRUE(open());
    loadRoomLuminaires();
    CKPDrawIsolineDlg* d = dialog();
    d->m_roomId = addOutline(0, 0, 10000, 6000);
    // The absolute mode has to be selected before the effect, because 普通办公室 is listed only in that
    // mode.
    ASSERT_TRUE(run("@set 338 20*12\n@click 331\n@check 356\n@select 399 绝对\n@select 388 普通办公室\n"))
        << utf8(printed());
    putResults(*d, 20, 12);
    clearPrinted();
    // Polylines already in the drawing, the room outline among them, are counted first so that the
    // cells can be told from them in the saved file.
    int polylinesBefore = 0;
    {
        // The inner scope releases model space and its iterator before DRAW_LIGHT has to add
        // entities to it.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            polylinesBefore += it->entity()->isKindOf(OdDbPolyline::desc());
    }
    ASSERT_TRUE(run("@click 336\n")) << utf8(printed());
    // The dialog was hidden when DRAW_LIGHT began, and DRAW_LIGHT drew the
    // cells into the room and showed it again.
    EXPECT_EQ(typed("DRAW_LIGHT"), 1);
    EXPECT_FALSE(shownWhenTyped("DRAW_LIGHT"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    KpLXPDrawDllTestAccess drawer(d->m_drawer);
    EXPECT_EQ(drawer.countX(), 20);
    EXPECT_EQ(drawer.countY(), 12);
    EXPECT_EQ(drawer.calType(), 0u);
    EXPECT_EQ(drawer.dim(), 1);
    EXPECT_EQ(drawer.drawMode(), 2);
    EXPECT_EQ(drawer.effectType(), 1);
    EXPECT_EQ(drawer.effectName(), "普通办公室");
    EXPECT_EQ(drawer.pointsLayer(), "电气-照明-照度计算点");
    EXPECT_EQ(drawer.textLayer(), "电气-照明-照度标注");
    // Twenty by twelve intervals have 21 by 13 grid points, 273 in all.
    EXPECT_EQ(drawer.points(), 21u * 13u);
    // The drawer gets the extremes as the dialog shows them, with two decimals, so the expected
    // value is read from the text and not from the unrounded maximum.
    EXPECT_DOUBLE_EQ(drawer.maximum(), atof(d->m_sMaxValue));
    EXPECT_DOUBLE_EQ(drawer.minimum(), atof(d->m_sMinValue));
    EXPECT_EQ(drawer.wall(), d->m_roomId);
    // The room came after the counts: its cells are the room's size over them.
    EXPECT_DOUBLE_EQ(drawer.cellWidth(), 500.0);
    // 6000 over 12 rows, just as 10000 over 20 columns is 500.
    EXPECT_DOUBLE_EQ(drawer.cellHeight(), 500.0);

    const std::string dir = vaelmor::testing::makeTempDir("drawn");
    ASSERT_TRUE(run("ZOOM\nE\nPNG " + dir + "cells.png\nSAVEAS " + dir + "cells.dxf\n")) << utf8(printed());
    // The count is taken from the file read back, so it covers what was really saved and not just
    // what the open drawing holds.
    OdDbDatabasePtr saved = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "cells.dxf").c_str()));
    ASSERT_FALSE(saved.isNull());
    int cells = 0;
    OdDbBlockTableRecordPtr space = saved->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        cells += it->entity()->isKindOf(OdDbPolyline::desc());
    // One polyline is drawn for each result point, 273, not one for each of the 20 * 12 = 240 grid
    // intervals.
    EXPECT_EQ(cells, 21 * 13 + polylinesBefore);   // the cells beside what the room had
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    // An empty path skips the audit, while the count of cells above is checked either way.
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "cells.dxf'", &out), 0) << out;
    }
    printf("the picture: %scells.png\n", dir.c_str());
}

TEST_F(PointDialogTest, TheStandardShowsItsLimitsFromTheSettingsAndFromAChoice) {
    // The keys are written before the dialog opens, since the values expected below are those it
    // shows straight after opening.
    const CString settings = vaelmor::toWindowsPath(txt + "luxplan.ini").c_str();
    KpIniFile::WriteKey("照度标准—Vaelmor软件", "m_dStandLPD", 9.0, settings);
    KpIniFile::WriteKey("照度标准—Vaelmor软件", "m_nStandLx", 300, settings);
    KpIniFile::WriteKey("照度标准—Vaelmor软件", "m_nUGR", 19, settings);
    startOnNewDrawing();
    ASSERT_TRUE(open());
    CKPDrawIsolineDlg* d = dialog();
    EXPECT_EQ(d->m_nStandLx, 300);
    EXPECT_EQ(d->m_nUGR, 19);
    EXPECT_EQ(controlText(IDC_PD_STANDLX), "300");
    EXPECT_EQ(controlText(IDC_PD_STANDLPD), "9");
    // No uniformity is among the three keys written above, so this value does not come from them.
    EXPECT_EQ(controlText(IDC_PD_STANDUNIFORMITY), "0.7");

    // The label is first given the text that a glare calculation at a point leaves there, so that
    // the check below proves ApplyStandard puts the standard's own label back.
    d->SetDlgItemText(IDC_PD_STANDLPD_LABEL, "折算功率密度");
    // The arguments are power density, illuminance and glare limit, in the order of the three keys
    // above.
    d->ApplyStandard(11.0, 500, 22);
    EXPECT_EQ(controlText(IDC_PD_STANDLX), "500");
    EXPECT_EQ(controlText(IDC_PD_STANDLPD), "11");
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "标准功率密度");
    EXPECT_EQ(ui::tooltipText(d->GetDlgItem(IDC_PD_STANDLPD)->m_hWnd), "标准功率密度");
    EXPECT_EQ(d->m_nUGR, 22);
}

TEST_F(PointDialogTest, TheLuminaireDatabaseOpensFromItsButtonAndComesBack) {
    startOnNewDrawing();
    ASSERT_TRUE(open());
    bool shown = false;
    // Both actions are queued before the click because the database window opens and closes within
    // that one run. The first notes that the window exists, the second closes it; in the other
    // order there would be nothing left to find.
    ui::queueAction([&] { shown = ui::findWindow(221u) != nullptr; });
    ui::queueAction("close");
    ASSERT_TRUE(run("@click 209\n")) << utf8(printed());
    EXPECT_TRUE(shown);
    // The database window must be gone while the point dialog that opened it is still there.
    EXPECT_EQ(ui::findWindow(221u), nullptr);
    EXPECT_NE(dialog(), nullptr);
}

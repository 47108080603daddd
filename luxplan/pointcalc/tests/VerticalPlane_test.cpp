// The illuminance on a vertical plane worked from the point dialog as an
// engineer works it: button 353, the plane's start, end and viewing side
// picked, the turned grid with its values; the same plane picked the other
// way round, a luminaire on the plane, a plane without width, a cancelled
// pick; then the plane drawn through DRAW_LIGHT, placed as one group,
// saved, audited and drawn.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "CalculationInputs.h"
#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "KpGlb.h"
#include "luxplan/core/PointIlluminance.h"
#include "luxplan/pointcalc/PointDialogCommands.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

class VerticalPlaneTest : public PointDialogTest {
protected:
    // The sample room picked in the dialog, its luminaires then replaced by
    // ones of its first type at the places given, upright and unturned;
    // the real plane command.
    void openWith(const std::vector<OdGePoint3d>& places, const char* density = "10*7") {
        startOnSampleRoom();
        vaelmor::host::addCommand("ORLUM_CALH_PERDOT", "KPOrlum", [this] {
            ++subCommands["ORLUM_CALH_PERDOT"];
            ORLUM_CALH_PERDOT();
        });
        ASSERT_TRUE(open(std::string("@set 338 ") + density + "\n@click 335\n0,0\n10000,6000\n")) << utf8(printed());
        const LuminaireArray& room = dialog()->m_luminaires;
        ASSERT_GT(room.GetSize(), 0);
        LuminaireArray lights;
        for (const OdGePoint3d& at : places) {
            LuminaireRecord r = room[0];
            r.blockId = OdDbObjectId();
            r.position = at;
            r.rotationZ = r.tiltX = r.tiltY = 0.0;
            lights.Add(r);
        }
        dialog()->m_luminaires.Copy(lights);
        dialog()->FillLightGrid();
        clearPrinted();
    }
    // The result points as (x, y, value), in order of place.
    std::vector<std::tuple<long, long, double>> picture() const {
        std::vector<std::tuple<long, long, double>> out;
        for (const OdGePoint3d& p : dialog()->m_resultPoints) out.emplace_back(std::lround(p.x), std::lround(p.y), p.z);
        std::sort(out.begin(), out.end());
        return out;
    }
};

const std::vector<OdGePoint3d> kTwoInFront = {{2500, 1500, 2800}, {7000, 4500, 2800}};

}  // namespace

TEST_F(VerticalPlaneTest, APlaneSeenFromTheFrontIsTheTurnedGridMirroredAboutItsMiddle) {
    openWith(kTwoInFront);
    ASSERT_TRUE(run("@click 353\n0,0\n10000,0\n5000,3000\n")) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    EXPECT_EQ(typed("ORLUM_CALH_PERDOT"), 1);
    EXPECT_TRUE(shows("\n选择垂直面的起点:") && shows("\n选择垂直面的终点:") && shows("\n选择观看的方向:"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_EQ(d->m_nReportKind, 2);
    EXPECT_EQ(d->m_nCalType, 1);
    ASSERT_EQ(d->m_resultPoints.size(), 88u);
    EXPECT_DOUBLE_EQ(d->m_dStepX, 1000.0);
    EXPECT_DOUBLE_EQ(d->m_dStepY, 400.0);
    // Column by column, the first from the turned top down to the floor,
    // mirrored about x = 5000: the first column lies at x = 10000.
    EXPECT_DOUBLE_EQ(d->m_resultPoints[0].x, 10000.0);
    EXPECT_DOUBLE_EQ(d->m_resultPoints[0].y, -2800.0);
    EXPECT_DOUBLE_EQ(d->m_resultPoints[7].y, 0.0);
    EXPECT_DOUBLE_EQ(d->m_resultPoints[8].x, 9000.0);
    EXPECT_DOUBLE_EQ(d->m_resultPoints[87].x, 0.0);
    // The luminaires turned: in front, a height below the middle in y and
    // the distance in front as the height, mirrored like the points.
    ASSERT_EQ(d->m_planeLuminaires.GetSize(), 2);
    EXPECT_TRUE(d->m_planeLuminaires[0].position.isEqualTo(OdGePoint3d(7500, -2800, 1500))) << d->m_planeLuminaires[0].position.x;
    EXPECT_TRUE(d->m_planeLuminaires[1].position.isEqualTo(OdGePoint3d(3000, -2800, 4500)));
    // Tipped onto the plane about world X, after its own tilts.
    EXPECT_DOUBLE_EQ(d->m_planeLuminaires[0].viewTiltX, -90.0);
    EXPECT_DOUBLE_EQ(d->m_planeLuminaires[0].tiltX, 0.0);
    EXPECT_DOUBLE_EQ(d->m_planeLuminaires[0].rotationZ, 0.0);
    double highest = 0;
    for (const OdGePoint3d& p : d->m_resultPoints) highest = std::max(highest, p.z);
    EXPECT_GT(highest, 1.0);
    EXPECT_EQ(controlText(IDC_PD_MAXVALUE), vaelmor::format("%.2f", highest));

    // From E to S, seen from the same side, the plane is seen from behind:
    // no mirroring, and the same picture.
    const auto fromStart = picture();
    ASSERT_TRUE(run("@click 353\n10000,0\n0,0\n5000,3000\n")) << utf8(printed());
    const auto fromEnd = picture();
    ASSERT_EQ(fromEnd.size(), fromStart.size());
    for (size_t i = 0; i < fromEnd.size(); ++i) {
        EXPECT_EQ(std::get<0>(fromEnd[i]), std::get<0>(fromStart[i])) << i;
        EXPECT_EQ(std::get<1>(fromEnd[i]), std::get<1>(fromStart[i])) << i;
        EXPECT_NEAR(std::get<2>(fromEnd[i]), std::get<2>(fromStart[i]), 1e-9 * std::max(1.0, std::get<2>(fromStart[i])))
            << i;
    }
    // Unmirrored, each value is the point formula's sum over the turned luminaires.
    const IlluminanceCalculation turned = ResolveIlluminanceCalculation(d->m_planeLuminaires);
    for (const OdGePoint3d& p : d->m_resultPoints)
        EXPECT_NEAR(p.z, turned.IlluminanceAt(OdGePoint3d(p.x, p.y, 0)), 1e-9 * std::max(1.0, p.z)) << p.x << "," << p.y;
}

TEST_F(VerticalPlaneTest, ALuminaireOnThePlaneCountsAsBehindAndOneBehindAsItsMirrorImage) {
    openWith({{3000, 0, 2800}, {3000, 100, 2800}, {6000, -1500, 2800}});
    ASSERT_TRUE(run("@click 353\n0,0\n10000,0\n5000,3000\n")) << utf8(printed());
    const LuminaireArray& turned = dialog()->m_planeLuminaires;
    ASSERT_EQ(turned.GetSize(), 3);
    EXPECT_DOUBLE_EQ(turned[0].rotationZ, 180.0);   // on the plane: behind
    EXPECT_DOUBLE_EQ(turned[1].rotationZ, 0.0);     // in front
    EXPECT_DOUBLE_EQ(turned[2].rotationZ, 180.0);   // behind
    EXPECT_TRUE(turned[0].position.isEqualTo(OdGePoint3d(7000, -2800, 0)));
    // Behind at 1500 counts as 1500 in front.
    EXPECT_TRUE(turned[2].position.isEqualTo(OdGePoint3d(4000, -2800, 1500)));
}

TEST_F(VerticalPlaneTest, APlaneWithoutWidthOrACancelledPickComputesNothing) {
    openWith(kTwoInFront);
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_TRUE(run("@click 353\n0,0\n10000,0\n5000,3000\n")) << utf8(printed());
    const auto before = picture();
    ASSERT_TRUE(run("@click 353\n4000,0\n4000,0\n4000,3000\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("没发现灯具！或房间面积为0！"));
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));
    EXPECT_EQ(picture(), before);

    for (const char* cancelled : {"ESC\n", "0,0\nESC\n", "0,0\n10000,0\nESC\n"}) {
        clearPrinted();
        ASSERT_TRUE(run(std::string("@click 353\n") + cancelled)) << utf8(printed());
        EXPECT_TRUE(shows("\n命令取消!")) << cancelled;
        EXPECT_TRUE(::IsWindowVisible(d->m_hWnd)) << cancelled;
        EXPECT_EQ(picture(), before) << cancelled;
    }
    // A dialog closed while the user picks is not touched again.
    ui::registerVerb("close-point-dialog", [this](const std::string&, std::string&) {
        if (dialog()) dialog()->DestroyWindow();
        return true;
    });
    ASSERT_TRUE(run("@click 353\n0,0\n@close-point-dialog\n10000,0\n5000,3000\n")) << utf8(printed());
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(open()) << utf8(printed());
    ASSERT_TRUE(run("@click 353\n0,0\n@close-point-dialog\nESC\n")) << utf8(printed());
    EXPECT_EQ(dialog(), nullptr);
    // With the dialog gone the command says so.
    ASSERT_TRUE(open()) << utf8(printed());
    dialog()->DestroyWindow();
    clearPrinted();
    ASSERT_TRUE(run("ORLUM_CALH_PERDOT\n")) << utf8(printed());
    EXPECT_TRUE(shows("对话框已关闭!"));
}

// The plane's values drawn through DRAW_LIGHT and dragged into place: one
// group, saved, audited by a DXF client and drawn by LibreCAD.
TEST_F(VerticalPlaneTest, ThePlaneDrawnThroughTheDrawerIsPlacedAsOneGroupAndPassesAnAudit) {
    openWith(kTwoInFront);
    // Coloured cells with their values.
    ASSERT_TRUE(run("@click 331\n@check 356\n@click 353\n0,0\n10000,0\n5000,3000\n")) << utf8(printed());
    ASSERT_EQ(dialog()->m_resultPoints.size(), 88u);
    ASSERT_TRUE(run("@click 336\n20000,-10000\n")) << utf8(printed());
    EXPECT_EQ(typed("DRAW_LIGHT"), 1);
    EXPECT_TRUE(::IsWindowVisible(dialog()->m_hWnd));

    const std::string dir = vaelmor::testing::makeTempDir("plane");
    ASSERT_TRUE(run("SAVEAS " + dir + "plane_values.dxf\n")) << utf8(printed());
    OdDbDatabasePtr saved =
        odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "plane_values.dxf").c_str()));
    ASSERT_FALSE(saved.isNull());
    OdDbDictionaryPtr groups = saved->getGroupDictionaryId().safeOpenObject();
    int groupCount = 0;
    size_t members = 0;
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
        if (group.isNull()) continue;
        ++groupCount;
        members = group->numEntities();
    }
    EXPECT_EQ(groupCount, 1);
    ASSERT_TRUE(run("PNG " + dir + "plane_values.png\n")) << utf8(printed());
    // The 88 values and the height scale at least.
    EXPECT_GT(members, 88u);
    bool metres = false;
    OdDbBlockTableRecordPtr space = saved->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbTextPtr text = OdDbText::cast(it->entity().get());
        if (!text.isNull() && KpGlb::TransToCStr(text->textString()) == "2.8m") metres = true;
    }
    EXPECT_TRUE(metres);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "plane_values.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    vaelmor::testing::expectLibreCadPicture(dir + "plane_values.dxf", dir + "librecad.png");
    printf("the pictures: %splane_values.png, librecad.png\n", dir.c_str());
}

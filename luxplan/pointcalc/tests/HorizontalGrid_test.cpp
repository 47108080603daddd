// The horizontal illuminance of the point dialog, pressed as an engineer
// presses 水平照度: the grid over rectangular and L-shaped rooms, the
// reference values of single luminaires with curves of the test's own
// (worked out apart from this code: E = flux x cos^3 x I / (h^2 x 1000),
// h in metres), coincident luminaires, and what stops the calculation -
// no luminaire, an outline without area, a curve that is not there.
#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "luxplan/core/PointIlluminance.h"
#include "luxplan/core/RoomGrid.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

const double kPi = 3.14159265358979323846;

}  // namespace

class HorizontalGridTest : public PointDialogTest {
protected:
    void SetUp() override {
        PointDialogTest::SetUp();
        startOnNewDrawing();
        ASSERT_TRUE(open()) << utf8(printed());
        // A flat curve of 200 and one of 100, and one of 200 straight down
        // falling by 10 each 5 degrees.
        curve("试验平光200", [](int) { return 200; });
        curve("试验平光100", [](int) { return 100; });
        curve("试验下照200", [](int row) { return 200 - 10 * row; });
    }
    template <class Intensity>
    void curve(const std::string& name, Intensity intensity) {
        ASSERT_TRUE(execute("OrlumDot.mdb", "CREATE TABLE [" + name +
                                                "] ([角度] INT NOT NULL, [光强A] INT NOT NULL, [光强B] INT NOT NULL)"));
        for (int row = 0; row < 19; ++row) {
            const std::string i = std::to_string(intensity(row));
            ASSERT_TRUE(execute("OrlumDot.mdb", "INSERT INTO [" + name + "] VALUES (" + std::to_string(5 * row) + ", " +
                                                    i + ", " + i + ")"));
        }
    }
    void addLuminaire(double x, double y, double z, int flux, const char* curveTable) {
        LuminaireRecord r;
        r.position = OdGePoint3d(x, y, z);
        r.flux = flux;
        r.curveTable = curveTable;
        r.name = "试验灯";
        r.model = "T-1";
        dialog()->m_luminaires.Add(r);
    }
    // The room, the density typed into 338, the luminaires into the grid,
    // then 水平照度.
    bool calculate(const OdDbObjectId& room, const std::string& density, const std::string& more = "") {
        dialog()->m_roomId = room;
        dialog()->FillLightGrid();
        return run("@set 338 " + density + "\n@click 337\n" + more);
    }
    double valueAt(double x, double y) const {
        for (const OdGePoint3d& p : dialog()->m_resultPoints)
            if (std::fabs(p.x - x) < 1e-6 && std::fabs(p.y - y) < 1e-6) return p.z;
        return -1.0;
    }
    OdDbObjectId addPolygon(const std::vector<OdGePoint2d>& corners) {
        OdDbPolylinePtr outline = OdDbPolyline::createObject();
        for (unsigned i = 0; i < corners.size(); ++i) outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(outline);
    }
};

TEST_F(HorizontalGridTest, ARectangleGivesEveryLatticePointItsOutlineIncluded) {
    addLuminaire(5000, 3000, 3000, 1000, "试验平光200");
    ASSERT_TRUE(calculate(addOutline(0, 0, 10000, 6000), "10*6")) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_EQ(d->m_resultPoints.size(), 77u);
    EXPECT_DOUBLE_EQ(d->m_dStepX, 1000.0);
    EXPECT_DOUBLE_EQ(d->m_dStepY, 1000.0);
    // Column by column, each from the bottom up.
    EXPECT_TRUE(d->m_resultPoints[0].isEqualTo(OdGePoint3d(0, 0, d->m_resultPoints[0].z)));
    EXPECT_TRUE(d->m_resultPoints[1].isEqualTo(OdGePoint3d(0, 1000, d->m_resultPoints[1].z)));
    EXPECT_TRUE(d->m_resultPoints[7].isEqualTo(OdGePoint3d(1000, 0, d->m_resultPoints[7].z)));
    EXPECT_GE(valueAt(10000, 6000), 0.0);
    EXPECT_EQ(d->m_nCalType, 0);
    EXPECT_EQ(d->m_nReportKind, 1);
    // Brightest straight under the luminaire.
    CString brightest;
    brightest.Format("%.2f", valueAt(5000, 3000));
    EXPECT_EQ(controlText(IDC_PD_MAXVALUE), brightest.GetString());
}

TEST_F(HorizontalGridTest, AnLShapeDropsTheLatticePointsOfItsCutOut) {
    addLuminaire(2000, 2000, 3000, 1000, "试验平光200");
    // 10 x 6 m with the corner x > 5000, y > 3000 cut away.
    const OdDbObjectId room = addPolygon({{0, 0}, {10000, 0}, {10000, 3000}, {5000, 3000}, {5000, 6000}, {0, 6000}});
    ASSERT_TRUE(calculate(room, "10*6")) << utf8(printed());
    // 77 less the 5 x 3 points strictly beyond both inner edges.
    EXPECT_EQ(dialog()->m_resultPoints.size(), 77u - 15u);
    EXPECT_LT(valueAt(8000, 5000), 0.0);
    EXPECT_GE(valueAt(5000, 6000), 0.0);   // on the outline
    EXPECT_GE(valueAt(10000, 3000), 0.0);
}

TEST_F(HorizontalGridTest, TheReferenceValuesOfSingleLuminaires) {
    struct Case {
        OdGePoint3d luminaire;
        int flux;
        const char* curve;
        OdGePoint3d point;
        double lux;
        double tolerance;
        const char* what;
    };
    const double twoAndAHalf = 3000 * std::tan(2.5 * kPi / 180);
    const double c = std::cos(std::atan(twoAndAHalf / 3000));
    const Case cases[] = {
        {{0, 0, 3000}, 1000, "试验下照200", {0, 0, 0}, 22.222, 0.0005, "straight below, I(0) 200"},
        {{0, 0, 3000}, 1000, "试验平光200", {3000, 0, 0}, 7.857, 0.0005, "flat 200 at 45 degrees"},
        {{4000, 0, 2000}, 3000, "试验平光100", {0, 0, 0}, 6.708, 0.0005, "flat 100, 3000 lm, 2 m high, 4 m away"},
        // 2.5 degrees count as 2: 196 between 200 and 190.
        {{0, 0, 3000}, 1000, "试验下照200", {twoAndAHalf, 0, 0}, 1000 * c * c * c * 196.0 / (9 * 1000), 1e-9, "at 2 degrees"},
    };
    for (const Case& k : cases) {
        dialog()->m_luminaires.SetSize(0);
        addLuminaire(k.luminaire.x, k.luminaire.y, k.luminaire.z, k.flux, k.curve);
        const double x1 = k.point.x > 0 ? k.point.x : 1000.0;
        ASSERT_TRUE(calculate(addOutline(0, 0, x1, 1000), "1*1")) << k.what << utf8(printed());
        EXPECT_NEAR(valueAt(k.point.x, k.point.y), k.lux, k.tolerance) << k.what;
    }
}

// The dialog's values are the engine's: its records, the curves of the
// test's tables and the drawing's scale handed to the calculation apart
// from any dialog give every point of the room's grid to the bit.
TEST_F(HorizontalGridTest, TheDialogsValuesAreTheEnginesFedTheSameRecords) {
    addLuminaire(2500, 1500, 2800, 3000, "试验下照200");
    addLuminaire(7000, 4000, 3000, 1000, "试验平光200");
    dialog()->m_luminaires[0].rotationZ = 30;
    dialog()->m_luminaires[0].tiltX = 15;
    ASSERT_TRUE(calculate(addOutline(0, 0, 10000, 6000), "20*12")) << utf8(printed());
    const OdArray<OdGePoint3d>& shown = dialog()->m_resultPoints;

    auto curveOf = [](int (*intensity)(int)) {
        CurveArray c;
        c.empty = false;
        for (int row = 0; row < CurveArray::kRows; ++row) c.rows[(size_t)row] = intensity(row);
        return c;
    };
    LuminaireCurves curves;
    curves.planesA = curves.planesB = {curveOf([](int row) { return 200 - 10 * row; }), curveOf([](int) { return 200; })};
    curves.loaded = {true, true};
    const IlluminanceCalculation light(dialog()->m_luminaires, curves, 1.0);
    OdGePoint3dArray ring;
    for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(10000, 0, 0), OdGePoint3d(10000, 6000, 0),
                                      OdGePoint3d(0, 6000, 0), OdGePoint3d(0, 0, 0)})
        ring.append(corner);
    RoomGrid grid;
    ASSERT_TRUE(LayRoomGrid(ring, OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10000, 6000, 0)), 20, 12, grid));
    ASSERT_EQ(grid.points.size(), shown.size());
    std::vector<double> x, y, sums(grid.points.size(), 0.0);
    for (const OdGePoint3d& p : grid.points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    light.AddIlluminance(x.data(), y.data(), 0.0, (int)x.size(), sums.data());
    for (unsigned i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].x, x[i]) << i;
        EXPECT_EQ(shown[i].y, y[i]) << i;
        EXPECT_EQ(shown[i].z, sums[i]) << i;
    }
}

TEST_F(HorizontalGridTest, TwoCoincidentLuminairesDoubleEveryValue) {
    addLuminaire(3000, 2000, 2800, 2500, "试验下照200");
    const OdDbObjectId room = addOutline(0, 0, 8000, 5000);
    ASSERT_TRUE(calculate(room, "8*5")) << utf8(printed());
    const OdArray<OdGePoint3d> single = dialog()->m_resultPoints;
    addLuminaire(3000, 2000, 2800, 2500, "试验下照200");
    ASSERT_TRUE(calculate(room, "8*5")) << utf8(printed());
    const OdArray<OdGePoint3d>& both = dialog()->m_resultPoints;
    ASSERT_EQ(both.size(), single.size());
    for (unsigned i = 0; i < single.size(); ++i) EXPECT_DOUBLE_EQ(both[i].z, 2 * single[i].z) << i;
}

TEST_F(HorizontalGridTest, NothingToCalculateEndsWithoutResultsAndWithoutAMessage) {
    CKPDrawIsolineDlg* d = dialog();
    d->m_resultPoints.append(OdGePoint3d(1, 1, 100));
    ASSERT_TRUE(calculate(addOutline(0, 0, 4000, 3000), "4*3")) << utf8(printed());
    EXPECT_TRUE(d->m_resultPoints.isEmpty());
    EXPECT_EQ(controlText(IDC_PD_AVGVALUE), "0.0");
    EXPECT_FALSE(shows("房间没有面积"));

    // An outline of no width: said on the command line.
    addLuminaire(0, 0, 3000, 1000, "试验平光200");
    clearPrinted();
    ASSERT_TRUE(calculate(addOutline(0, 0, 0, 3000), "4*3")) << utf8(printed());
    EXPECT_TRUE(shows("\n房间没有面积!"));
    EXPECT_TRUE(d->m_resultPoints.isEmpty());

    // An outline erased since it was picked: nothing at all.
    const OdDbObjectId gone = addOutline(0, 0, 4000, 3000);
    { OdDbObjectPtr outline = gone.safeOpenObject(OdDb::kForWrite); outline->erase(); }
    clearPrinted();
    ASSERT_TRUE(calculate(gone, "4*3")) << utf8(printed());
    EXPECT_FALSE(shows("房间没有面积"));
    EXPECT_TRUE(d->m_resultPoints.isEmpty());
}

TEST_F(HorizontalGridTest, ACurveThatIsNotThereStopsWithItsMessageKeepingTheLuminairesBefore) {
    addLuminaire(1000, 1000, 3000, 1000, "试验平光200");
    addLuminaire(2000, 1000, 3000, 1000, "已删除的曲线");
    addLuminaire(3000, 1000, 3000, 1000, "试验平光100");
    ASSERT_TRUE(calculate(addOutline(0, 0, 4000, 2000), "4*2", "@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("<已删除的曲线>数据已删除,请在(灯具扩充)中修改!"));
    EXPECT_TRUE(shows("在数据库中没有找到配光曲线:已删除的曲线\n参考解决方法:"));
    // The first luminaire's light alone, the fields reset.
    CKPDrawIsolineDlg* d = dialog();
    ASSERT_EQ(d->m_resultPoints.size(), 15u);
    EXPECT_NEAR(valueAt(1000, 1000), 1000 * 200.0 / 9000, 1e-9);
    EXPECT_EQ(controlText(IDC_PD_AVGVALUE), "0.0");
}

// A density of no cells is refused where it is typed; one that comes
// another way counts as one cell: the extents' corners, not endless steps.
TEST_F(HorizontalGridTest, ADensityOfNoCellsGivesTheExtentsCornersInsteadOfEndlessSteps) {
    addLuminaire(2000, 1500, 3000, 1000, "试验平光200");
    for (const char* density : {"0", "0*0", "-5*-5"}) {
        clearPrinted();
        ASSERT_TRUE(run(std::string("@set 338 ") + density + "\n@msgbox ok\n")) << density << utf8(printed());
        EXPECT_TRUE(shows("你输入的数据不合理!")) << density;
        EXPECT_EQ(controlText(IDC_PD_CALCOUNT), "80") << density;
    }
    const OdDbObjectId room = addOutline(0, 0, 4000, 3000);
    for (int count : {0, -5}) {
        dialog()->m_roomId = room;
        dialog()->FillLightGrid();
        dialog()->m_nCalCountX = dialog()->m_nCalCountY = count;
        ASSERT_TRUE(run("@click 337\n")) << count << utf8(printed());
        EXPECT_EQ(dialog()->m_resultPoints.size(), 4u) << count;
        EXPECT_GE(valueAt(4000, 3000), 0.0) << count;
    }
}

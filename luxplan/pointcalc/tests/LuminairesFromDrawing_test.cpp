// The luminaires of the floor plan: the device kind of a block name, which
// kinds 平面设备表 makes luminaire kinds (and what happens without
// plane.mdb), a luminaire block read into its record (height by the
// drawing's scale, rotation, tilts, a quote in its texts), the curve found
// by model, remembered or chosen in the replacement dialog, the word said
// of a luminaire without lamps, and the luminaires collected inside the
// sample room.
#include <cmath>
#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "GeExtents3d.h"
#include "KpEnt.h"
#include "KpScale.h"
#include "drawing_scale_fixture.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/pointcalc/LuminairesFromDrawing.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

int timesIn(const std::string& text, const std::string& part) {
    int times = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++times;
    return times;
}

}  // namespace

TEST(DeviceKind, IsThreeBytesAndAFourthUpperCaseLetter) {
    struct Case { const char* name; const char* kind; };
    const Case cases[] = {{"ABC123", "ABC"}, {"ABCD12", "ABCD"}, {"ABCd12", "ABC"}, {"AB1", ""},  {"ABC", ""},
                          {"ABCD", "ABCD"},  {"YGD-GS314", "YGD"}, {"YGDF1", "YGDF"}, {"", ""}};
    for (const Case& c : cases) EXPECT_STREQ(DeviceKindFromBlockName(c.name), c.kind) << c.name;
    // The first byte of a Chinese character in the fourth place is not added.
    EXPECT_STREQ(DeviceKindFromBlockName("YGD荧光灯"), "YGD");
}

class LuminairesTest : public PointDialogTest {
protected:
    bool setKinds(const std::vector<std::pair<const char*, const char*>>& rows) {
        if (!execute("plane.mdb", "DELETE FROM [平面设备表]")) return false;
        for (const auto& r : rows)
            if (!execute("plane.mdb", std::string("INSERT INTO [平面设备表] ([种类], [类型]) VALUES ('") + r.first +
                                          "', '" + r.second + "')"))
                return false;
        CloseDbConnections();
        return true;
    }
    // A luminaire of the kind YGD with its texts.
    OdDbObjectId addLuminaire(const OdGePoint3d& at, const std::string& name, const std::string& model,
                              const std::string& height = "2.8", double rotation = 0.0) {
        return addBlockReference("YGD-T", at, rotation, {{"名称", name}, {"型号", model}, {"设备高", height}});
    }
};

TEST_F(LuminairesTest, TheFirstProperTypeOfAKindWinsAndOnlyLuminaireKindsAreLuminaires) {
    startOnNewDrawing();
    ASSERT_TRUE(setKinds({{"AAA", "其它"}, {"AAA", "灯具"}, {"BBB", "灯具"}, {"BBB", "其它"}, {"CCC", "开关"},
                          {"CCC", "灯具"}, {"DDD", ""}, {"DDD", " 灯具 "}, {"EEEF", "灯具"}}));
    struct Case { const char* block; int luminaire; };
    const Case cases[] = {{"AAA-1", 1}, {"BBB-1", 1}, {"CCC-1", 0}, {"DDD-1", 1}, {"EEEF1", 1},
                          {"EEE-1", 0}, {"XYZ-1", 0}, {"AB1", 0}};
    for (const Case& c : cases) EXPECT_EQ(IsLuminaireBlock(c.block), c.luminaire) << c.block;

    // The kinds stay as read while the module lives.
    ASSERT_TRUE(setKinds({}));
    EXPECT_EQ(IsLuminaireBlock("AAA-1"), 1);
}

TEST_F(LuminairesTest, WithoutThePlaneDatabaseNothingIsALuminaireAndTheLoadIsTriedAgain) {
    startOnNewDrawing();
    const std::string plane = txt + "plane.db", aside = txt + "plane.aside";
    fs::rename(plane, aside);
    EXPECT_EQ(IsLuminaireBlock("YGD-GS314"), 0);
    const OdDbObjectId block = addLuminaire(OdGePoint3d(0, 0, 0), "格栅荧光灯", "GS-314");
    LuminaireRecord light;
    EXPECT_EQ(ReadLuminaireById(block, &light), 0);
    fs::rename(aside, plane);
    EXPECT_EQ(IsLuminaireBlock("YGD-GS314"), 1);
    EXPECT_EQ(IsLuminaireBlock("KGD-1"), 0);
    EXPECT_EQ(ReadLuminaireById(block, &light), 1);
}

TEST_F(LuminairesTest, ABlockIsReadWithItsHeightByTheScaleItsRotationTiltsLampsAndCurve) {
    startOnNewDrawing();
    const OdDbObjectId block =
        addBlockReference("YGD-T", OdGePoint3d(1200, 3400, 0), M_PI / 2,
                          {{"名称", "格栅荧光灯"}, {"型号", "GS-314"}, {"设备高", "3"}, {"X轴旋转", "20"}, {"Y轴旋转", "-15"}});
    LuminaireRecord light;
    ASSERT_EQ(ReadLuminaireById(block, &light), 1) << utf8(printed());
    EXPECT_DOUBLE_EQ(light.position.x, 1200.0);
    EXPECT_DOUBLE_EQ(light.position.y, 3400.0);
    EXPECT_DOUBLE_EQ(light.position.z, 3000.0);
    EXPECT_DOUBLE_EQ(light.rotationZ, 90.0);
    EXPECT_DOUBLE_EQ(light.tiltX, 20.0);
    EXPECT_DOUBLE_EQ(light.tiltY, -15.0);
    EXPECT_EQ(light.blockId, block);
    EXPECT_STREQ(light.name, "格栅荧光灯");
    EXPECT_STREQ(light.model, "GS-314");
    EXPECT_STREQ(light.curveTable, "T5直管荧光灯GS-314配光曲线");
    EXPECT_STREQ(light.lamp1.lampModel, "T5 HE 14W/840");
    EXPECT_EQ(light.lamp1.count, 3);
    EXPECT_EQ(light.lamp1.power, 14);
    EXPECT_EQ(light.lamp1.ballastPower, 2);
    EXPECT_EQ(light.flux, 3600);
    // A model of 灯具型号 asks nothing and says nothing.
    EXPECT_FALSE(shows("采用记忆值"));

    WriteDrawingScales(db, "100");
    ASSERT_DOUBLE_EQ(KpScale::GetArchScale(db), 100.0);
    LuminaireRecord scaled;
    ASSERT_EQ(ReadLuminaireById(block, &scaled), 1);
    EXPECT_DOUBLE_EQ(scaled.position.z, 30.0);

    // What is not a luminaire block is not read.
    const OdDbObjectId sw = addBlockReference("KGD-1", OdGePoint3d(0, 0, 0), 0, {{"名称", "单控开关"}});
    EXPECT_EQ(ReadLuminaireById(sw, &light), 0);
    EXPECT_EQ(ReadLuminaireById(addOutline(0, 0, 1, 1), &light), 0);
    EXPECT_EQ(ReadLuminaireById(OdDbObjectId(), &light), 0);
}

TEST_F(LuminairesTest, ARememberedLuminaireSaysSoAtEveryReadAndQuotesAreLookedUpAsTheyStand) {
    startOnNewDrawing();
    ASSERT_TRUE(execute("OrlumDot.mdb",
                        "INSERT INTO [默认光源] ([灯具名称], [灯具型号], [配光曲线表], [光源名称], [光源型号], [功率], "
                        "[镇流器功率], [数量], [光源名称1], [光源型号1], [功率1], [镇流器功率1], [数量1], [光通量]) VALUES "
                        "('O''灯', 'X''1', '紧凑型荧光灯TD-218配光曲线', '紧凑型荧光灯', 'TC-D 18W/840', 18, 3, 2, "
                        "'T5直管荧光灯', 'T5 HE 14W/840', 14, 2, 1, 3600)"));
    const OdDbObjectId block = addLuminaire(OdGePoint3d(0, 0, 0), "O'灯", "X'1");
    for (int read = 1; read <= 2; ++read) {
        LuminaireRecord light;
        ASSERT_EQ(ReadLuminaireById(block, &light), 1);
        EXPECT_STREQ(light.curveTable, "紧凑型荧光灯TD-218配光曲线");
        EXPECT_STREQ(light.name, "O'灯");
        EXPECT_EQ(light.lamp1.count, 2);
        EXPECT_STREQ(light.lamp2.lampModel, "T5 HE 14W/840");
        EXPECT_EQ(light.lamp2.count, 1);
        EXPECT_EQ(light.flux, 3600);
        EXPECT_EQ(timesIn(printed(), "\n采用记忆值!\n"), read);
    }
}

TEST_F(LuminairesTest, AnUnknownCurveIsChosenInTheReplacementDialogAndRemembered) {
    startOnNewDrawing();
    const OdDbObjectId block = addLuminaire(OdGePoint3d(0, 0, 0), "O'Neil灯", "Q'9");
    std::string message;
    ui::queueAction([&] {
        if (CWnd* shown = CWnd::FromHandle(ui::findWindow(219u))) {
            CString text;
            shown->GetDlgItemText(354, text);
            message = text.GetString();
        }
    });
    ui::queueAction("select 304 T5直管荧光灯");
    ui::queueAction("select 379 通用");
    ui::queueAction("select 353 #0");
    ui::queueAction("click IDOK");
    LuminaireRecord light;
    ASSERT_EQ(ReadLuminaireById(block, &light), 1) << utf8(printed());
    EXPECT_EQ(message, "在数据库中没有找到灯具:\n名称为:O'Neil灯\n型号为:Q'9\n的配光曲线!\n是否用其他配光曲线代替?");
    EXPECT_STREQ(light.curveTable, "T5直管荧光灯GS-314配光曲线");
    EXPECT_EQ(rows("OrlumDot.mdb", "SELECT [配光曲线表] FROM [默认光源] WHERE [灯具名称] = 'O''Neil灯' AND [灯具型号] = 'Q''9'"),
              std::vector<std::string>{"T5直管荧光灯GS-314配光曲线"});
    // Without lamps remembered its flux is 0, which it says.
    EXPECT_EQ(light.flux, 0);
    EXPECT_TRUE(shows("\n灯具O'Neil灯 Q'9的光通量为0!"));

    // The next read finds the choice and asks nothing.
    clearPrinted();
    LuminaireRecord again;
    ASSERT_EQ(ReadLuminaireById(block, &again), 1);
    EXPECT_STREQ(again.curveTable, "T5直管荧光灯GS-314配光曲线");
    EXPECT_TRUE(shows("\n采用记忆值!\n"));
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(LuminairesTest, ACancelledReplacementLeavesTheCurveEmptyAndRemembersNothing) {
    startOnNewDrawing();
    const OdDbObjectId block = addLuminaire(OdGePoint3d(0, 0, 0), "无名灯", "W-1");
    bool asked = false;
    ui::queueAction([&] { asked = ui::findWindow(219u) != nullptr; });
    ui::queueAction("click IDCANCEL");
    LuminaireRecord light;
    EXPECT_EQ(ReadLuminaireById(block, &light), 1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(light.curveTable.IsEmpty());
    EXPECT_TRUE(rows("OrlumDot.mdb", "SELECT [配光曲线表] FROM [默认光源] WHERE [灯具型号] = 'W-1'").empty());

    // A model of 灯具型号 opens no dialog: the action queued stays queued.
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(ReadLuminaireById(addLuminaire(OdGePoint3d(0, 0, 0), "任意名", "JS-136"), &light), 1);
    EXPECT_EQ(ui::queuedActions(), 1u);
    ui::clearQueuedActions();
}

TEST_F(LuminairesTest, ATypeWithoutLampsIsNamedOncePerCollection) {
    startOnNewDrawing();
    const OdDbObjectId room = addOutline(0, 0, 10000, 6000);
    for (double x : {1000.0, 3000.0, 5000.0}) addLuminaire(OdGePoint3d(x, 1000, 0), "裸灯", "JS-136");
    addLuminaire(OdGePoint3d(7000, 1000, 0), "格栅荧光灯", "GS-314");
    addLuminaire(OdGePoint3d(9000, 1000, 0), "另一裸灯", "GS-314");
    LuminaireArray lights;
    for (int collection = 1; collection <= 2; ++collection) {
        CollectLuminairesInRoom(room, &lights);
        ASSERT_EQ(lights.GetSize(), 5);
        EXPECT_EQ(timesIn(printed(), "\n灯具裸灯 JS-136的光通量为0!"), collection);
        EXPECT_EQ(timesIn(printed(), "\n灯具另一裸灯 GS-314的光通量为0!"), collection);
        EXPECT_EQ(timesIn(printed(), "格栅荧光灯 GS-314的光通量"), 0);
    }
    EXPECT_EQ(lights[0].flux, 0);
    EXPECT_EQ(lights[3].flux, 3600);
    // Read one by one, each says it.
    clearPrinted();
    LuminaireRecord one;
    ReadLuminaireById(lights[0].blockId, &one);
    ReadLuminaireById(lights[1].blockId, &one);
    EXPECT_EQ(timesIn(printed(), "\n灯具裸灯 JS-136的光通量为0!"), 2);
}

TEST_F(LuminairesTest, TheSampleRoomGivesItsLuminairesInsideAndNotTheSwitchOrTheCorridorLight) {
    startOnSampleRoom();
    const OdDbObjectId room = sampleRoomOutline();
    ASSERT_FALSE(room.isNull());
    LuminaireArray lights;
    CollectLuminairesInRoom(room, &lights);
    ASSERT_EQ(lights.GetSize(), 12) << utf8(printed());
    int louvres = 0, downlights = 0, washers = 0;
    for (INT_PTR i = 0; i < lights.GetSize(); ++i) {
        const LuminaireRecord& l = lights[i];
        EXPECT_GT(l.position.x, 0.0);
        EXPECT_LT(l.position.y, 6000.0);
        EXPECT_GT(l.flux, 0) << utf8(l.name.GetString());
        EXPECT_FALSE(l.curveTable.IsEmpty());
        if (l.model == "GS-314") {
            ++louvres;
            EXPECT_DOUBLE_EQ(l.position.z, 2800.0);
            EXPECT_EQ(l.flux, 3600);
        } else if (l.model == "TD-218") {
            ++downlights;
            EXPECT_EQ(l.flux, 2400);
        } else if (l.model == "XQ-128") {
            ++washers;
            EXPECT_DOUBLE_EQ(l.position.z, 2600.0);
            EXPECT_DOUBLE_EQ(l.rotationZ, 90.0);
            EXPECT_DOUBLE_EQ(l.tiltX, 20.0);
            EXPECT_STREQ(l.curveTable, "T8直管荧光灯JS-136配光曲线");
            EXPECT_STREQ(l.lamp1.lampModel, "T5 HE 28W/840");
            EXPECT_EQ(l.flux, 2600);
        }
    }
    EXPECT_EQ(louvres, 8);
    EXPECT_EQ(downlights, 2);
    EXPECT_EQ(washers, 2);
    // The two wall washers are remembered types; nothing is without lamps.
    EXPECT_EQ(timesIn(printed(), "\n采用记忆值!\n"), 2);
    EXPECT_FALSE(shows("光通量为0"));

    // The corridor light reaches into the room, but stands outside it; the
    // switch stands inside, but is no luminaire.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    bool sawCorridor = false, sawSwitch = false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr block = OdDbBlockReference::cast(it->entity().get());
        if (block.isNull()) continue;
        const std::string model = xdata(it->objectId(), "型号");
        if (model == "JS-136") {
            sawCorridor = true;
            OdGeExtents3d box;
            ASSERT_EQ(KpEnt::GetEntExtents(box, it->objectId()), eOk);
            EXPECT_GT(box.maxPoint().y, 400.0);
            EXPECT_LT(block->position().y, 0.0);
            for (INT_PTR i = 0; i < lights.GetSize(); ++i) EXPECT_NE(lights[i].blockId, it->objectId());
        }
        if (model == "86K11-10") {
            sawSwitch = true;
            for (INT_PTR i = 0; i < lights.GetSize(); ++i) EXPECT_NE(lights[i].blockId, it->objectId());
        }
    }
    EXPECT_TRUE(sawCorridor);
    EXPECT_TRUE(sawSwitch);
}

TEST_F(LuminairesTest, AnOutlineThatIsNoneOrTooSmallHoldsNoLuminaire) {
    startOnSampleRoom();
    LuminaireArray lights;
    LuminaireRecord stale;
    lights.Add(stale);
    CollectLuminairesInRoom(OdDbObjectId(), &lights);
    EXPECT_EQ(lights.GetSize(), 0);
    // An erased outline, and text that is not a polyline.
    const OdDbObjectId erased = addOutline(0, 0, 10000, 6000);
    erased.openObject(OdDb::kForWrite)->erase();
    lights.Add(stale);
    CollectLuminairesInRoom(erased, &lights);
    EXPECT_EQ(lights.GetSize(), 0);
    // An outline of one vertex at a luminaire's own place.
    OdDbPolylinePtr dot = OdDbPolyline::createObject();
    dot->addVertexAt(0, OdGePoint2d(1250, 1500));
    dot->setClosed(true);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId one = space->appendOdDbEntity(dot);
    space.release();
    CollectLuminairesInRoom(one, &lights);
    EXPECT_EQ(lights.GetSize(), 0);
}

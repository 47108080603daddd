// The luminaire record: its defaults, copies that keep every field, and
// the unit conversions every grid and reader applies.
#include <gtest/gtest.h>

#include "luxplan/core/LuminaireRecord.h"

TEST(LuminaireRecord, ADefaultRecordHasCountsOfOneAndNothingElse) {
    const LuminaireRecord r;
    EXPECT_EQ(r.position, OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(r.curveTable.IsEmpty());
    EXPECT_TRUE(r.blockId.isNull());
    EXPECT_EQ(r.flux, 0);
    EXPECT_EQ(r.tiltX, 0.0);
    EXPECT_EQ(r.tiltY, 0.0);
    EXPECT_EQ(r.rotationZ, 0.0);
    EXPECT_TRUE(r.name.IsEmpty());
    EXPECT_TRUE(r.model.IsEmpty());
    for (const LampGroup* g : {&r.lamp1, &r.lamp2}) {
        EXPECT_TRUE(g->lampName.IsEmpty());
        EXPECT_TRUE(g->lampModel.IsEmpty());
        EXPECT_EQ(g->power, 0);
        EXPECT_EQ(g->ballastPower, 0);
        EXPECT_EQ(g->count, 1);
    }
}

TEST(LuminaireRecord, CopiesInArraysKeepEveryField) {
    LuminaireRecord r;
    r.position = OdGePoint3d(1, 2, 30);
    r.curveTable = "T8格栅灯配光曲线";
    r.flux = 6700;
    r.tiltX = 5;
    r.tiltY = -10;
    r.rotationZ = 90;
    r.name = "格栅灯";
    r.model = "GS-236";
    r.lamp1.lampName = "T8直管荧光灯";
    r.lamp1.count = 2;
    r.lamp2.ballastPower = 4;
    LuminaireArray list;
    list.Add(r);
    LuminaireArray copy;
    copy.Copy(list);
    r.name = "改了";
    const LuminaireRecord& c = copy[0];
    EXPECT_EQ(c.position, OdGePoint3d(1, 2, 30));
    EXPECT_STREQ(c.curveTable, "T8格栅灯配光曲线");
    EXPECT_EQ(c.flux, 6700);
    EXPECT_EQ(c.tiltY, -10.0);
    EXPECT_EQ(c.rotationZ, 90.0);
    EXPECT_STREQ(c.name, "格栅灯");
    EXPECT_STREQ(c.model, "GS-236");
    EXPECT_STREQ(c.lamp1.lampName, "T8直管荧光灯");
    EXPECT_EQ(c.lamp1.count, 2);
    EXPECT_EQ(c.lamp2.ballastPower, 4);
}

TEST(LuminaireRecord, HeightsAndAnglesConvertAsTheGridsShowThem) {
    struct HeightCase { double metres, scale, z; const char* shown; };
    const HeightCase heights[] = {{3, 100, 30, "3.0"}, {3, 1, 3000, "3.0"}, {2.85, 1, 2850, "2.9"}, {0, 50, 0, "0.0"}};
    for (const auto& c : heights) {
        const double z = MountingHeightToDrawing(c.metres, c.scale);
        EXPECT_DOUBLE_EQ(z, c.z) << c.metres << " m at 1:" << c.scale;
        EXPECT_STREQ(FormatMountingHeight(z, c.scale), c.shown) << c.metres << " m at 1:" << c.scale;
    }
    EXPECT_STREQ(FormatRecordAngle(RotationFromRadians(3.14159265358979323846 / 2)), "90");
    EXPECT_STREQ(FormatRecordAngle(RotationFromRadians(-3.14159265358979323846)), "-180");
    EXPECT_STREQ(FormatRecordAngle(12.5), "13");
}

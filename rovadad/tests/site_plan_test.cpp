// The site plan's base point and coordinates: the base record and its
// defaults, the coordinate texts in metres from the condition-drawing scale
// and the base, the base field's numbers, the re-basing of the existing
// texts when the base moves, the collector of the tagged annotations; then
// ROVADAD_BASE and ROVADAD_COORD worked in the host, the coordinate command
// typing itself again until Esc.
#include "annotation_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "rovadad/builders/SitePlan.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "vaelmor/testing.h"

namespace {

std::vector<std::string> coordinateTexts(OdDbDatabase* db) {
    std::vector<std::string> texts;
    OdDbObjectIdArray bases, coordinates;
    CollectPlanAnnotations(db, bases, coordinates);
    for (const OdDbObjectId& id : coordinates)
        if (OdDbText* t = OdDbText::cast(id.safeOpenObject().get()).get())
            texts.push_back(KpGlb::TransToCStr(t->textString()).GetString());
    return texts;
}

}  // namespace

TEST(SitePlanTexts, CoordinatesAreMetresFromTheBasesOrigin) {
    // No base: the origin is the drawing's; condition scale 100.
    EXPECT_STREQ(CoordinateText(OdGePoint3d(1000, 2000, 0), OdGePoint3d::kOrigin, 100), "(100.00, 200.00)");
    // A base at (500, 500) given the site coordinates 10, 20 (metres).
    OdGePoint3d q;
    EXPECT_STREQ(BaseTextFromField("10,20", q), "(10,20)");
    EXPECT_EQ(q, OdGePoint3d(10000, 20000, 0));
    const OdGePoint3d o = PlanOrigin(OdGePoint3d(500, 500, 0), q, 100);
    EXPECT_EQ(o, OdGePoint3d(400, 300, 0));
    EXPECT_STREQ(CoordinateText(OdGePoint3d(500, 500, 0), o, 100), "(10.00, 20.00)");
    // The base moved from (0, 0) to (10, 20) at the same drawing point.
    const OdGePoint3d before = PlanOrigin(OdGePoint3d(500, 500, 0), OdGePoint3d::kOrigin, 100);
    EXPECT_STREQ(RebasedCoordinateText("(1.00, 2.00)", before, o, 100), "(11.00, 22.00)");
    EXPECT_STREQ(RebasedCoordinateText("no numbers", before, o, 100), "(10.00, 20.00)");
}

TEST(SitePlanTexts, TheBaseFieldGivesTheBaseTextAndTheRealCoordinates) {
    OdGePoint3d q(1, 2, 3);
    EXPECT_STREQ(BaseTextFromField("", q), "(0,0,0)");
    EXPECT_EQ(q, OdGePoint3d::kOrigin);
    q = OdGePoint3d(1, 2, 3);
    EXPECT_STREQ(BaseTextFromField("(12.5,30)", q), "(12.5,30)");
    EXPECT_EQ(q, OdGePoint3d(12500, 30000, 3)) << "z is not typed and keeps its value";
    EXPECT_STREQ(BaseTextFromField(",1,2,3,", q), "(1,2,3)");
    EXPECT_EQ(q, OdGePoint3d(1000, 2000, 3000));
    EXPECT_STREQ(StoredBaseText(OdGePoint3d(12500, 30000, 0)), "(12.50,30.00,0.00)");
    EXPECT_STREQ(StoredBaseText(OdGePoint3d::kOrigin), "(0.00,0.00,0.00)");
}

using SitePlan = AnnotationTest;

TEST_F(SitePlan, TheBaseRecordReadsAsTheOriginUntilWritten) {
    OdGePoint3d a(9, 9, 9), b(9, 9, 9);
    ReadPlanBase(db, a, b);
    EXPECT_EQ(a, OdGePoint3d::kOrigin);
    EXPECT_EQ(b, OdGePoint3d::kOrigin);
    EXPECT_EQ(WritePlanBase(db, OdGePoint3d(500, 500, 0), OdGePoint3d(10000, 20000, 0)), 0);
    ReadPlanBase(db, a, b);
    EXPECT_EQ(a, OdGePoint3d(500, 500, 0));
    EXPECT_EQ(b, OdGePoint3d(10000, 20000, 0));
    // A record whose first item is no point: the base point stays at the
    // origin and the coordinates are read from the next one.
    OdDbObjectPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(kPlanBaseApplication));
    head->setNext(OdResBuf::newRb(1000, OdString("x")))->setNext(OdResBuf::newRb(1010, OdGePoint3d(7, 8, 0)));
    space->setXData(head.get());
    space.release();
    ReadPlanBase(db, a, b);
    EXPECT_EQ(a, OdGePoint3d::kOrigin);
    EXPECT_EQ(b, OdGePoint3d(7, 8, 0));
}

TEST_F(SitePlan, TheCollectorFindsTheTaggedBaseAndCoordinateTexts) {
    AnnotationTextSizes sizes;
    sizes.scaleRatio = 1;
    OdDbObjectIdArray all;
    for (int i = 0; i < 3; ++i)
        WriteCoordinateAnnotation(db, 0, OdGePoint3d(100.0 * i, 0, 0), "", OdGePoint3d::kOrigin, OdGePoint3d::kOrigin,
                                  1, OdDbObjectId(), sizes);
    // Two base points written past the builder, which keeps only one.
    for (int i = 0; i < 2; ++i) {
        OdDbObjectIdArray ids;
        ids.append(AddLine(OdGePoint3d(0, 10.0 * i, 0), OdGePoint3d(1, 10.0 * i, 0)));
        KpXData::SetEntsXData(ids, kPlanApplication, kPlanBaseAnnotation);
    }
    OdDbObjectIdArray bases, coordinates;
    CollectPlanAnnotations(db, bases, coordinates);
    EXPECT_EQ(bases.size(), 2u);
    EXPECT_EQ(coordinates.size(), 9u);  // two lines and a text each
    EXPECT_EQ(coordinateTexts(db).size(), 3u);
}

// A new base erases the earlier base point and re-bases every coordinate
// text, so that it keeps showing true coordinates.
TEST_F(SitePlan, ANewBaseReBasesTheCoordinatesAndLeavesOneBasePoint) {
    setScales(100, 100);
    AnnotationTextSizes sizes;
    sizes.scaleRatio = 1;
    WriteCoordinateAnnotation(db, 1, OdGePoint3d(500, 500, 0), "(0,0,0)", OdGePoint3d(500, 500, 0),
                              OdGePoint3d::kOrigin, 100, OdDbObjectId(), sizes);
    WriteCoordinateAnnotation(db, 0, OdGePoint3d(510, 520, 0), "", OdGePoint3d(500, 500, 0), OdGePoint3d::kOrigin, 100,
                              OdDbObjectId(), sizes);
    EXPECT_EQ(coordinateTexts(db), (std::vector<std::string>{"(1.00, 2.00)"}));
    WriteCoordinateAnnotation(db, 1, OdGePoint3d(500, 500, 0), "(10,20)", OdGePoint3d(500, 500, 0),
                              OdGePoint3d(10000, 20000, 0), 100, OdDbObjectId(), sizes);
    EXPECT_EQ(coordinateTexts(db), (std::vector<std::string>{"(11.00, 22.00)"}));
    OdDbObjectIdArray bases, coordinates;
    CollectPlanAnnotations(db, bases, coordinates);
    EXPECT_EQ(bases.size(), 4u) << "one base point: two lines, a circle and a text";
    OdGePoint3d b, q;
    ReadPlanBase(db, b, q);
    EXPECT_EQ(q, OdGePoint3d(10000, 20000, 0));
}

// The commands as the palette starts them: a base point from the field
// 基准坐标, then coordinate annotations one after the other until Esc.
TEST_F(SitePlan, TheBaseAndCoordinateCommandsWorkFromThePalette) {
    setScales(100, 100);
    ASSERT_TRUE(openPalette());
    ASSERT_TRUE(run("@window 3200\n@click 3409\n@set 1057 10,20\n"
                    "@click 1044\n~400,400\n500,500\n"
                    "@click 1055\n510,520\n600,700\nESC\n"))
        << printed();
    // At 1:100 from the base (500, 500) = (10, 20): (510, 520) and (600, 700).
    EXPECT_EQ(coordinateTexts(db), (std::vector<std::string>{"(11.00, 22.00)", "(20.00, 40.00)"}));
    ASSERT_TRUE(run("ZOOM W 300,300 900,900\nPNG " + outputDir + "site-plan.png\n"));
    printf("the site plan: %ssite-plan.png\n", outputDir.c_str());
    expectDxfClientsRead("site-plan.dxf");
}

TEST_F(SitePlan, EscAtTheFirstCoordinatePromptEndsTheSeries) {
    ASSERT_TRUE(run("ROVADAD_COORD\nESC\n")) << printed();
    EXPECT_TRUE(coordinateTexts(db).empty());
    EXPECT_EQ(printed().find("ROVADAD_COORD", printed().find("ROVADAD_COORD") + 1), std::string::npos) << printed();
}

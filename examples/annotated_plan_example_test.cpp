// The annotation palette's main road end to end: cadhost runs
// annotated-plan.scr on a copy of the install tree and of the sample floor
// plan - rovadad loaded, the plan opened, COM_BZ, two elevation marks (the
// office's floor ±0.000 and the meeting room's ＋0.150, each its own run
// with its typed value, three decimals) and a leader to a luminaire with
// its type above the shelf and its lamps below, the drawing saved with its
// picture - and the drawing is read back: the marks' texts and triangles
// on the annotation layer, each annotation in a group of its own, sized
// for the plan's 1:100; the drawing passes a DXF client's audit and
// LibreCAD draws it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "example_test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using namespace example_test;

namespace {

const ExampleRun& example() {
    static ExampleRun run = runExample(copyInstallTree({"rovadad.so"}), "annotation-example", "floor_plan.dxf", "",
                                       "annotated-plan.scr");
    return run;
}

struct Text {
    std::string text;
    OdGePoint3d position;
    double height;
    std::string layer;
};

}  // namespace

TEST(AnnotatedPlanExample, TheMarksAndTheLeaderStandOnThePlanEachInItsGroup) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "annotated-plan.dxf");
    ASSERT_FALSE(db.isNull());
    std::map<std::string, Text> texts;
    int triangles = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        const std::string layer = KpGlb::TransToCStr(e->layer()).GetString();
        if (OdDbText* t = OdDbText::cast(e.get()).get()) {
            const std::string s = KpGlb::TransToCStr(t->textString()).GetString();
            texts[s] = {s, t->position(), t->height(), layer};
        }
        if (OdDbPolyline* p = OdDbPolyline::cast(e.get()).get(); p && p->isClosed() && p->numVerts() == 3) {
            ++triangles;
            EXPECT_EQ(layer, "电气-标注");
        }
    }
    // The plan's room names are there too; the annotations' texts are ours.
    ASSERT_TRUE(texts.count("±0.000")) << run.output;
    ASSERT_TRUE(texts.count("＋0.150")) << run.output;
    ASSERT_TRUE(texts.count("YG2-2")) << run.output;
    ASSERT_TRUE(texts.count("2x36W")) << run.output;
    EXPECT_EQ(triangles, 2);
    // At 1:100 a Chinese-text height of 2.8 mm on paper is 280 in the drawing.
    EXPECT_DOUBLE_EQ(texts["±0.000"].height, 280);
    EXPECT_DOUBLE_EQ(texts["YG2-2"].height, 280);
    EXPECT_EQ(texts["±0.000"].layer, "电气-标注");
    // The office's mark over the office, the meeting room's over that room;
    // the leader's texts above and below its shelf, right of the luminaire.
    EXPECT_LT(texts["±0.000"].position.x, 7200);
    EXPECT_GT(texts["＋0.150"].position.x, 7200);
    EXPECT_GT(texts["YG2-2"].position.y, 4700);
    EXPECT_LT(texts["2x36W"].position.y, 4700);
    EXPECT_GT(texts["YG2-2"].position.x, 3400);

    OdDbDictionaryPtr groups = db->getGroupDictionaryId(false).safeOpenObject();
    std::vector<std::string> names;
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
        names.push_back(KpGlb::TransToCStr(it->name()).GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"gonggongrovadad0", "gonggongrovadad1", "gonggongrovadad2"}));
    for (const char* picture : {"annotated-plan.png", "annotation-palette.png"})
        EXPECT_TRUE(isPng(readFile(run.dir + picture))) << picture;
    printf("the drawing: %sannotated-plan.png\nthe palette: %sannotation-palette.png\n", run.dir.c_str(),
           run.dir.c_str());
}

TEST(AnnotatedPlanExample, TheDrawingPassesADxfClientsAuditAndLibreCadDrawsIt) {
    if (!haveDxfClients()) GTEST_SKIP() << "dxf-audit and dxf-to-png are not on this machine";
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    expectDxfClientsAccept(run.dir + "annotated-plan.dxf", run.dir + "annotated-plan.librecad.png");
}

// The text tools' main road end to end: cadhost runs noted-plan.scr on a
// copy of the install tree, of the sample floor plan and of the note
// plan-note.txt - scribe loaded, the plan opened, the text window opened
// by QMX_HZ_WB, the note read into it from the file (从文件读取) and placed
// with 放置 below the plan, the drawing saved with its picture and the
// window's - and the drawing is read back: the note's three lines in their
// order on the text layer, one row apart, sized for the plan's 1:100, in
// one group; the drawing passes a DXF client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbText.h"
#include "KpGlb.h"
#include "example_test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using namespace example_test;

namespace {

const ExampleRun& example() {
    static ExampleRun run = runExample(vaelmor::testing::makeInstallTree("tree"), "note-example",
                                       {"floor_plan.dxf", "plan-note.txt"}, "", "noted-plan.scr");
    return run;
}

struct NoteLine {
    std::string text;
    OdGePoint3d position;
    double height;
    std::string layer;
    OdDbObjectId id;
};

std::vector<NoteLine> noteLines(OdDbDatabase* db) {
    std::vector<NoteLine> lines;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbText* t = OdDbText::cast(it->entity().get()).get();
        if (!t) continue;
        const std::string layer = KpGlb::TransToCStr(t->layer()).GetString();
        if (layer != "电气-文字") continue;
        lines.push_back({KpGlb::TransToCStr(t->textString()).GetString(), t->position(),
                         t->height(), layer, t->objectId()});
    }
    return lines;
}

}  // namespace

TEST(NotedPlanExample, TheNotesThreeLinesStandBelowThePlanInOneGroup) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "noted-plan.dxf");
    ASSERT_FALSE(db.isNull());
    const std::vector<NoteLine> lines = noteLines(db);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0].text, "说明：");
    EXPECT_EQ(lines[1].text, "1. 照明配电箱 1AL1 嵌墙安装，底边距地 1.5m。");
    EXPECT_EQ(lines[2].text, "2. 照明线路 BV-450 2x2.5、插座线路 BV-450 3x2.5，均穿 SC15 管沿或跨柱敷设。");
    // At 1:100 the 2.8 mm of paper are 280 and the 5 mm rows 500; the
    // lines start at the picked point below the plan and go down.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].height, 280) << i;
        EXPECT_NEAR(lines[i].position.x, 300, 1e-6) << i;
        EXPECT_LT(lines[i].position.y, 0) << "below the plan";
        if (i) { EXPECT_NEAR(lines[i - 1].position.y - lines[i].position.y, 500, 1e-6) << i; }
    }
    // One anonymous group holds the three lines.
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(false).safeOpenObject();
    int found = 0;
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = it->objectId().safeOpenObject();
        if (!group->isAnonymous()) continue;
        ++found;
        OdDbObjectIdArray members;
        group->allEntityIds(members);
        EXPECT_EQ(members.size(), 3u);
        for (const NoteLine& line : lines) EXPECT_TRUE(members.contains(line.id));
    }
    EXPECT_EQ(found, 1);
    for (const char* picture : {"noted-plan.png", "text-window.png"})
        EXPECT_TRUE(isPng(readFile(run.dir + picture))) << picture;
    printf("the drawing: %snoted-plan.png\nthe text window: %stext-window.png\n", run.dir.c_str(), run.dir.c_str());
}

TEST(NotedPlanExample, TheDrawingPassesADxfClientsAuditAndLibreCadDrawsIt) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    expectDxfClientsAccept(run.dir + "noted-plan.dxf", run.dir + "noted-plan.librecad.png");
}

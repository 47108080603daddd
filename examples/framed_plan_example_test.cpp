// The last step of the main job end to end: cadhost runs framed-plan.scr
// on a copy of the install tree and of the sample floor plan with its
// scales (plot scale 100) - frametool loaded, the frame call dialog on the
// landscape category, automatic placement over a range around the plan,
// the title block's scale typed in (ATTEDIT), the drawing saved with its
// picture - and the drawing is read back: an A4 frame at 1:100 (29700 x
// 21000) around the whole plan, its title block carrying the sheet's
// information and the plan's scale, everything of the frame on the frame
// layer; the drawing passes a DXF client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbObject.h"
#include "KpEnt.h"
#include "KpScale.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "example_test_support.h"
#include "vaelmor/testing.h"

using namespace example_test;

TEST(FramedPlanExample, ThePlanStandsInItsFittedFrameWithTheTitleBlockFilled) {
    const std::string root = vaelmor::testing::makeInstallTree("tree");
    ExampleRun run = runExample(root, "framed-example", "floor_plan.dxf", "", "framed-plan.scr");
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "framed-plan.dxf");
    ASSERT_FALSE(db.isNull());
    OdGeExtents3d frame, plan;
    int titleBlocks = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        OdGeExtents3d box;
        if (e->getGeomExtents(box) != eOk) continue;
        if (e->layer() == OdString("电气-图框")) frame.addExt(box);
        else plan.addExt(box);
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(e.get());
        if (ref.isNull() || KpEnt::GetEntName(it->objectId()).Left(3) != "BTA") continue;
        ++titleBlocks;
        CString size, a1;
        EXPECT_EQ(KpXData::GetEntXData(size, it->objectId(), "标准图幅"), eOk);
        EXPECT_EQ(KpXData::GetEntXData(a1, it->objectId(), "折合A1"), eOk);
        EXPECT_STREQ(size, "A4");
        EXPECT_STREQ(a1, "0.125");
        // The scale typed into the title block (ATTEDIT) is the plan's.
        std::map<std::string, std::string> title;
        for (OdDbObjectIteratorPtr at = ref->attributeIterator(); !at->done(); at->step()) {
            OdDbAttributePtr attribute = at->objectId().safeOpenObject();
            title[attribute->tag().toNarrow()] = attribute->textString().toNarrow();
        }
        EXPECT_EQ(title["比例"], "1:100");
        EXPECT_DOUBLE_EQ(KpScale::GetDrawScale(db.get()) / KpScale::GetArchScale(db.get()), 100.0);
        EXPECT_EQ(title["工程名称"], "办公楼电气设计");
    }
    EXPECT_EQ(titleBlocks, 1);
    EXPECT_NEAR(frame.maxPoint().x - frame.minPoint().x, 29700, 1);
    EXPECT_NEAR(frame.maxPoint().y - frame.minPoint().y, 21000, 1);
    EXPECT_LT(frame.minPoint().x, plan.minPoint().x);
    EXPECT_LT(frame.minPoint().y, plan.minPoint().y);
    EXPECT_GT(frame.maxPoint().x, plan.maxPoint().x);
    EXPECT_GT(frame.maxPoint().y, plan.maxPoint().y);
    EXPECT_TRUE(isPng(vaelmor::testing::readFile(run.dir + "framed-plan.png")));
    EXPECT_TRUE(isPng(vaelmor::testing::readFile(run.dir + "frame-call-dialog.png")));
    expectDxfClientsAccept(run.dir + "framed-plan.dxf", run.dir + "framed-plan-librecad.png");
}

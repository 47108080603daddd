// The first step of the main job end to end: cadhost runs
// drawing-scales.scr on a copy of the install tree and of the sample floor
// plan - scalekit loaded, the plan opened, COM_SCALESET with the
// condition-drawing scale 1 and the plot scale 100 typed into its boxes,
// the plan saved under its own name for the later steps - and the drawing
// is read back: its drawing-information record holds the two scales as
// typed and the three further fields empty, every module reads 1 and 100,
// the status line showed them, and the drawing passes a DXF client's audit.
#include <gtest/gtest.h>

#include "DbObject.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "ResBuf.h"
#include "example_test_support.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using namespace example_test;

TEST(DrawingScalesExample, ThePlanCarriesTheScalesTypedInTheDialog) {
    const std::string root = copyInstallTree({"scalekit.so"});
    ExampleRun run = runExample(root, "scales-example", "floor_plan.dxf", "", "drawing-scales.scr");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("[状态栏] 条件图比例<1:1> 出图比例<1:100> ")), std::string::npos)
        << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "floor_plan.dxf");
    ASSERT_FALSE(db.isNull());
    EXPECT_DOUBLE_EQ(KpScale::GetArchScale(db.get()), 1.0);
    EXPECT_DOUBLE_EQ(KpScale::GetDrawScale(db.get()), 100.0);
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject();
    std::vector<std::string> fields;
    for (OdResBufPtr rb = ms->xData(OdString("KP_DWGINFO")); !rb.isNull(); rb = rb->next())
        fields.push_back((LPCSTR)KpGlb::TransToCStr(rb->getString()));
    EXPECT_EQ(fields, (std::vector<std::string>{"KP_DWGINFO", "1", "100", "", "", ""}));
    EXPECT_TRUE(isPng(vaelmor::testing::readFile(run.dir + "drawing-scales-dialog.png")));
    expectDxfClientsAccept(run.dir + "floor_plan.dxf", run.dir + "floor_plan-librecad.png");
}

// The main job's sheet end to end: cadhost runs, in one folder, the steps
// the sheet is made of - the lighting-system diagram (lighting-diagram.scr),
// the plan's systems (plan-systems.scr) and the room's illuminance
// (room-illuminance.scr) - and then drawing-sheet.scr, which opens the plan
// with its systems, annotates it, writes its note, drags its equipment
// schedule beside it, inserts the diagram and the illuminance drawings as
// blocks and frames the whole on its fitted sheet. The sheet is read back:
// every part is there, inside the frame and clear of the others and of the
// title block, which carries the sheet's information; the drawing passes a
// DXF client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "example_test_support.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using namespace example_test;

namespace {

// The steps of the job in one folder, each building on the files of the
// ones before, as dev/run-example runs them.
ExampleRun runSheetJob() {
    const std::string root = vaelmor::testing::makeInstallTree("tree");
    addSchemeLibraries(root);
    ExampleRun run = runExample(root, "sheet-example", {"floor_plan.dxf", "office_room.dxf", "plan-note.txt"},
                                " --load lightsys", "lighting-diagram.scr");
    for (const char* step : {"plan-systems.scr", "room-illuminance.scr"})
        if (run.status == 0) runNextStep(run, root, "", step);
    if (run.status == 0) runNextStep(run, root, std::string(" --load ") + EQUIPLISTTEST_MODULE, "drawing-sheet.scr");
    return run;
}

const ExampleRun& example() {
    static ExampleRun run = runSheetJob();
    return run;
}

bool inside(const OdGeExtents3d& part, const OdGeExtents3d& frame) {
    return part.minPoint().x >= frame.minPoint().x && part.minPoint().y >= frame.minPoint().y &&
           part.maxPoint().x <= frame.maxPoint().x && part.maxPoint().y <= frame.maxPoint().y;
}

bool apart(const OdGeExtents3d& a, const OdGeExtents3d& b) {
    return a.maxPoint().x < b.minPoint().x || b.maxPoint().x < a.minPoint().x || a.maxPoint().y < b.minPoint().y ||
           b.maxPoint().y < a.minPoint().y;
}

std::string layerOf(OdDbEntity* e) { return KpGlb::TransToCStr(e->layer()).GetString(); }

}  // namespace

TEST(DrawingSheetExample, EveryPartOfTheSheetStandsInsideItsFrameClearOfTheOthers) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "drawing-sheet.dxf");
    ASSERT_FALSE(db.isNull());
    std::map<std::string, OdGeExtents3d> parts;  // by the name of the part
    std::map<std::string, int> texts;             // GBK texts of the model space, counted
    OdGeExtents3d frame;
    CString sheetSize;
    int titleBlocks = 0, schedules = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        OdGeExtents3d box;
        if (e->getGeomExtents(box) != eOk) continue;
        const std::string layer = layerOf(e.get());
        if (OdDbTextPtr text = OdDbText::cast(e.get()); !text.isNull())
            ++texts[KpGlb::TransToCStr(text->textString()).GetString()];
        const CString block = OdDbBlockReference::cast(e.get()).isNull() ? CString() : KpEnt::GetEntName(it->objectId());
        if (layer == "电气-图框") {
            frame.addExt(box);
            if (block.Left(3) == "BTA") {
                ++titleBlocks;
                parts["title block"].addExt(box);
                KpXData::GetEntXData(sheetSize, it->objectId(), "标准图幅");
            }
        } else if (block == "lighting-diagram") {
            parts["lighting-system diagram"].addExt(box);
        } else if (block == "room-illuminance") {
            parts["room illuminance"].addExt(box);
        } else if (layer == "电气-表格线" || layer == "电气-表格文字" || block == "MXT2") {
            parts["equipment schedule"].addExt(box);
            schedules += block == "MXT2";
        } else if (!xdata(e.get(), "照明系统").empty() || layer.rfind("电气-系统", 0) == 0) {
            // The diagrams with their stamp, and the labels on the systems' layers.
            parts["plan systems"].addExt(box);
        } else {
            // The plan with what stands on it: its annotations and its note.
            parts["floor plan"].addExt(box);
        }
    }
    ASSERT_EQ(titleBlocks, 1) << run.output;
    EXPECT_EQ(schedules, 1);
    for (const char* part : {"floor plan", "plan systems", "lighting-system diagram", "room illuminance",
                             "equipment schedule"})
        EXPECT_TRUE(parts.count(part)) << part;
    for (const auto& [part, box] : parts) {
        EXPECT_TRUE(inside(box, frame)) << part;
        for (const auto& [other, otherBox] : parts)
            if (other < part) { EXPECT_TRUE(apart(box, otherBox)) << part << " and " << other; }
    }
    // The sheet that fits the range dragged around it, its title block filled.
    EXPECT_STREQ(sheetSize, "A2");
    // The plan's annotations, its note and its schedule's rows.
    for (const char* text : {"±0.000", "＋0.150", "YG2-2", "说明：", "双管荧光灯", "照明配电箱"})
        EXPECT_TRUE(texts.count(text)) << vaelmor::gbkToUtf8(text);
    // Both boxes of the plan have their diagram beside it.
    int buses = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        buses += xdata(it->entity().get(), "类型") == "中间线";
    EXPECT_EQ(buses, 2);

    EXPECT_TRUE(isPng(readFile(run.dir + "drawing-sheet.png")));
    printf("the sheet: %sdrawing-sheet.png\n", run.dir.c_str());
    expectDxfClientsAccept(run.dir + "drawing-sheet.dxf", run.dir + "drawing-sheet-librecad.png");
}

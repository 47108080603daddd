// The main job's sheet end to end: cadhost runs, in one folder, the steps
// the sheet is made of - the lighting-system diagram (lighting-diagram.scr),
// the plan's systems (plan-systems.scr) and the room's illuminance
// (room-illuminance.scr) - and then drawing-sheet.scr, which opens the plan
// with its systems, annotates it, writes its note, drags its equipment
// schedule beside it, inserts the diagram and the illuminance drawings as
// blocks and frames the whole on its fitted sheet. The sheet is read back:
// every part is there, inside the frame and clear of the others and of the
// title block, which carries the sheet's information; the drawing passes a
// DXF client's audit and LibreCAD draws it. And it is one design: each box
// number names one box, the illuminance is that of a room of the plan, the
// note says what the systems say, the plan carries its circuits and its
// box, the inserted drawings lie on a layer of their own, and the title
// block's scale is the drawing's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpScale.h"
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
    ExampleRun run = runExample(root, "sheet-example", {"floor_plan.dxf", "plan-note.txt"},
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
        } else if (!xdata(e.get(), "平面设备").empty()) {
            // A device's label on the plan.
            parts["floor plan"].addExt(box);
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

namespace {

OdDbBlockTableRecordPtr blockNamed(OdDbDatabase* db, const char* name) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    const OdDbObjectId id = blocks->getAt(OdString(name));
    return id.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecordPtr(id.safeOpenObject());
}

std::string textOf(OdDbEntity* e) {
    OdDbTextPtr text = OdDbText::cast(e);
    return text.isNull() ? std::string() : KpGlb::TransToCStr(text->textString()).GetString();
}

}  // namespace

TEST(DrawingSheetExample, TheSheetIsOneDesign) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "drawing-sheet.dxf");
    ASSERT_FALSE(db.isNull());
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    OdDbBlockTableRecordPtr diagram = blockNamed(db.get(), "lighting-diagram");
    OdDbBlockTableRecordPtr illuminance = blockNamed(db.get(), "room-illuminance");
    ASSERT_FALSE(diagram.isNull());
    ASSERT_FALSE(illuminance.isNull());

    // One box numbering: every diagram's bus, on the sheet or in the
    // inserted diagram, names a box of its own, and the boxes the plan's
    // devices are tagged with are among them.
    std::map<std::string, int> buses;
    std::set<std::string> tagged, texts, rooms;
    std::vector<OdGeExtents3d> outlines;  // the plan's closed wall outlines
    std::map<std::string, std::string> title;
    std::set<std::string> insertedLayers, otherLayers;
    for (OdDbBlockTableRecord* owner : {space.get(), diagram.get()})
        for (OdDbObjectIteratorPtr it = owner->newIterator(); !it->done(); it->step())
            if (xdata(it->entity().get(), "类型") == "中间线") ++buses[xdata(it->entity().get(), "配电箱编号")];
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        const std::string box = xdata(e.get(), "配电箱编号");
        if (!box.empty() && xdata(e.get(), "类型").empty()) tagged.insert(box);
        if (!textOf(e.get()).empty()) texts.insert(textOf(e.get()));
        OdDbPolylinePtr wall = OdDbPolyline::cast(e.get());
        OdGeExtents3d extents;
        if (!wall.isNull() && wall->isClosed() && layerOf(e.get()) == "建筑-墙体" && wall->getGeomExtents(extents) == eOk)
            outlines.push_back(extents);
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(e.get());
        if (reference.isNull()) {
            otherLayers.insert(layerOf(e.get()));
            continue;
        }
        const CString name = KpEnt::GetEntName(it->objectId());
        if (name == "lighting-diagram" || name == "room-illuminance") {
            insertedLayers.insert(layerOf(e.get()));
            continue;
        }
        otherLayers.insert(layerOf(e.get()));
        if (name.Left(3) != "BTA") continue;
        for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step()) {
            OdDbAttributePtr attribute = a->objectId().safeOpenObject();
            title[attribute->tag().toNarrow()] = attribute->textString().toNarrow();
        }
    }
    EXPECT_EQ(buses, (std::map<std::string, int>{{"1AL1", 1}, {"1AL2", 1}, {"2AL1", 1}}));
    EXPECT_EQ(tagged, (std::set<std::string>{"1AL1", "1AL2"}));

    // The plan carries its circuits, each labelled with its box, and its box.
    for (const char* label : {"1AL1-WL1", "1AL1-WL2", "1AL1-WL3", "1AL1-WL4", "1AL1-WL5", "1AL1-WL6", "1AL2-WX1",
                              "1AL2-WX2", "1AL1"})
        EXPECT_TRUE(texts.count(label)) << label;

    // The note names a box drawn and the cables and conduit the systems
    // were drawn with.
    std::string note;
    for (const std::string& t : texts)
        if (t.rfind("1. ", 0) == 0 || t.rfind("2. ", 0) == 0) note += t + "\n";
    EXPECT_NE(note.find("照明配电箱 1AL1 "), std::string::npos) << vaelmor::gbkToUtf8(note);
    for (const char* said : {"BV-450 2x2.5", "BV-450 3x2.5", "SC15"})
        EXPECT_NE(note.find(said), std::string::npos) << said << "\n" << vaelmor::gbkToUtf8(note);
    for (const char* drawn : {"BV-450", "2x2.5", "3x2.5", "SC", "15"}) EXPECT_TRUE(texts.count(drawn)) << drawn;

    // The illuminance of a room of this plan: its cells lie within one of
    // the plan's room outlines (the office), in the inserted drawing's own
    // coordinates, which are the plan's.
    OdGeExtents3d cells;
    for (OdDbObjectIteratorPtr it = illuminance->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        OdGeExtents3d extents;
        if (layerOf(e.get()) == "电气-照度-计算点" && e->getGeomExtents(extents) == eOk) cells.addExt(extents);
    }
    ASSERT_TRUE(cells.isValidExtents());
    // A room's outline holds no other (the building's outer wall holds both).
    auto holdsAnother = [&](const OdGeExtents3d& outer) {
        for (const OdGeExtents3d& inner : outlines)
            if (&inner != &outer && inner.minPoint().x > outer.minPoint().x && inner.maxPoint().x < outer.maxPoint().x &&
                inner.minPoint().y > outer.minPoint().y && inner.maxPoint().y < outer.maxPoint().y)
                return true;
        return false;
    };
    int roomsHoldingTheCells = 0;
    for (const OdGeExtents3d& room : outlines) {
        if (holdsAnother(room)) continue;
        const double slack = 200;  // half a cell reaches over the wall line
        roomsHoldingTheCells += cells.minPoint().x > room.minPoint().x - slack && cells.minPoint().y > room.minPoint().y - slack &&
                  cells.maxPoint().x < room.maxPoint().x + slack && cells.maxPoint().y < room.maxPoint().y + slack &&
                  cells.maxPoint().x - cells.minPoint().x > (room.maxPoint().x - room.minPoint().x) / 2;
    }
    EXPECT_EQ(roomsHoldingTheCells, 1) << "the cells span " << cells.minPoint().x << "," << cells.minPoint().y << " to "
                         << cells.maxPoint().x << "," << cells.maxPoint().y;

    // The inserted drawings lie on a layer of their own, which nothing else
    // of the sheet uses (freezing the texts leaves them shown).
    EXPECT_EQ(insertedLayers, std::set<std::string>{"电气-插图"});
    for (const std::string& layer : insertedLayers) EXPECT_FALSE(otherLayers.count(layer)) << layer;

    // The title block's scale is the drawing's plot scale.
    const double plot = KpScale::GetDrawScale(db.get()) / KpScale::GetArchScale(db.get());
    char scale[32];
    std::snprintf(scale, sizeof scale, "1:%g", plot);
    EXPECT_EQ(title["比例"], scale);
    EXPECT_EQ(title.size(), 5u);
}

// The main job end to end: cadhost runs lighting-diagram.scr on a copy of
// the install tree - LUMQ_HZXT, the shipped scheme 办公照明配电箱 and the
// style 横排标注 chosen in the design dialog, 绘制系统, the diagram placed
// at the origin, the drawing saved - and the drawing is read back: one
// diagram, its bus carrying the scheme's record, a row per circuit with its
// labels on the diagram's layers, the pictures of the dialog and of the
// drawing; the drawing passes a DXF client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "example_test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using namespace example_test;

namespace {

// A copy of the built install tree, so that what the dialog saves when the
// host ends stays there, and the script run in a folder of its own.
ExampleRun runDiagramExample() {
    return runExample(vaelmor::testing::makeInstallTree("tree"), "example", nullptr, " --load lightsys",
                      "lighting-diagram.scr");
}

const ExampleRun& example() {
    static ExampleRun run = runDiagramExample();
    return run;
}

}  // namespace

TEST(DiagramExample, DrawsTheShippedSchemeAsADiagram) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "lighting-diagram.dxf");
    ASSERT_FALSE(db.isNull());
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    std::vector<OdDbEntityPtr> buses;
    std::set<std::string> stamps, texts, layers;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        layers.insert(e->layer().toNarrow());
        if (xdata(e.get(), "类型") == "中间线") buses.push_back(e);
        std::string stamp = xdata(e.get(), "照明系统");
        if (!stamp.empty()) stamps.insert(stamp);
        if (OdDbTextPtr text = OdDbText::cast(e.get()); !text.isNull()) texts.insert(text->textString().toNarrow());
    }
    // One diagram: one bus, one creation stamp on everything tagged.
    ASSERT_EQ(buses.size(), 1u);
    EXPECT_EQ(stamps.size(), 1u);
    OdDbEntity* bus = buses[0].get();
    EXPECT_EQ(xdata(bus, "系统名称"), "办公照明配电箱");
    EXPECT_EQ(xdata(bus, "绘制样式名称"), "横排标注");
    // Numbered apart from the floor plan's own boxes (1AL1, 1AL2), which
    // share the sheet with it.
    EXPECT_EQ(xdata(bus, "配电箱编号"), "2AL1");
    EXPECT_EQ(xdata(bus, "回路数目"), "7");
    for (int i = 1; i <= 7; ++i) {
        std::string number = "WL" + std::to_string(i);
        EXPECT_EQ(xdata(bus, ("回路 " + std::to_string(i) + " 编号").c_str()), number);
        bool labelled = false;
        for (const std::string& t : texts) labelled |= t.find(number) != std::string::npos;
        EXPECT_TRUE(labelled) << number;
    }
    // The layers of the shipped layer standard for the wires, the bus, the
    // components and the labels of a lighting system.
    for (const char* layer : {"电气-系统-导线", "电气-系统-母线", "电气-系统-元件", "电气-系统-标注"})
        EXPECT_TRUE(layers.count(layer)) << layer;

    EXPECT_TRUE(isPng(readFile(run.dir + "lighting-diagram.png")));
    EXPECT_TRUE(isPng(readFile(run.dir + "design-dialog.png")));
    printf("the diagram: %slighting-diagram.png\nthe dialog: %sdesign-dialog.png\n", run.dir.c_str(),
           run.dir.c_str());
}

TEST(DiagramExample, TheDiagramPassesADxfClientsAuditAndLibreCadDrawsIt) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    expectDxfClientsAccept(run.dir + "lighting-diagram.dxf", run.dir + "lighting-diagram.librecad.png");
}

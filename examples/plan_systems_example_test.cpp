// The main road of the plan tools end to end: cadhost runs
// plan-systems.scr on a copy of the install tree and of the sample floor
// plan - lightsys loaded, the plan opened and tagged from the allocation
// palette (every lighting circuit on L1, two socket circuits of a second
// box), LUMQ_XTFX, 提取本图系统, 自动三相平衡 and 绘制系统图, the diagrams
// placed, the drawing saved with its pictures - and the drawing is read
// back: one diagram per box of the plan, its bus carrying the plan's
// circuit numbers and the balanced phases, its table the same, and the
// plan's devices tagged with those phases; the drawing passes a DXF
// client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "example_test_support.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using namespace example_test;

namespace {

// A copy of the built install tree, so that what the dialogs keep when
// the host ends stays there, and the script run beside a copy of the plan.
ExampleRun runPlanExample() {
    const std::string root = vaelmor::testing::makeInstallTree("tree");
    addSchemeLibraries(root);
    return runExample(root, "plan-example", "floor_plan.dxf", "", "plan-systems.scr");
}

const ExampleRun& example() {
    static ExampleRun run = runPlanExample();
    return run;
}

struct Diagram {
    std::string stamp;
    std::vector<std::string> numbers, phases, wires;  // of the bus record, in order
    std::set<std::string> texts;                // of its table and labels
};

}  // namespace

TEST(PlanSystemsExample, EveryBoxOfThePlanIsDrawnWithItsCircuitsAndBalancedPhases) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "plan-systems.dxf");
    ASSERT_FALSE(db.isNull());
    std::map<std::string, Diagram> diagrams;           // by box number
    std::map<std::string, std::string> boxOfStamp;
    std::map<std::string, std::set<std::string>> devicePhases;  // "box circuit" -> phases
    std::vector<std::pair<std::string, std::string>> stampedTexts;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        const std::string stamp = xdata(e.get(), "照明系统");
        if (xdata(e.get(), "类型") == "中间线") {
            Diagram& d = diagrams[xdata(e.get(), "配电箱编号")];
            d.stamp = stamp;
            boxOfStamp[stamp] = xdata(e.get(), "配电箱编号");
            const int count = std::atoi(xdata(e.get(), "回路数目").c_str());
            for (int i = 1; i <= count; ++i) {
                d.numbers.push_back(xdata(e.get(), ("回路 " + std::to_string(i) + " 编号").c_str()));
                d.phases.push_back(xdata(e.get(), ("回路 " + std::to_string(i) + " 相序").c_str()));
                d.wires.push_back(xdata(e.get(), ("回路 " + std::to_string(i) + " 导线规格").c_str()));
            }
        }
        if (OdDbTextPtr text = OdDbText::cast(e.get()); !text.isNull() && !stamp.empty())
            stampedTexts.emplace_back(stamp, text->textString().toNarrow());
        if (OdDbBlockReference::cast(e.get()).get() && stamp.empty()) {
            const std::string box = xdata(e.get(), "配电箱编号");
            if (!box.empty()) devicePhases[box + " " + xdata(e.get(), "回路编号")].insert(xdata(e.get(), "回路相序"));
        }
    }
    for (const auto& [stamp, text] : stampedTexts) diagrams[boxOfStamp[stamp]].texts.insert(text);

    // One diagram per box of the plan, each with a stamp of its own.
    ASSERT_EQ(diagrams.size(), 2u) << run.output;
    EXPECT_NE(diagrams["1AL1"].stamp, diagrams["1AL2"].stamp);
    // The lighting circuits, all tagged L1, balanced: 115, 115, 115, 115,
    // 58 and 29 W dealt out to 144, 173 and 230 W. The socket box has two
    // circuits only and keeps its phases.
    const std::vector<std::string> lighting = {"WL1", "WL2", "WL3", "WL4", "WL5", "WL6"};
    const std::vector<std::string> balanced = {"L1", "L2", "L3", "L3", "L2", "L1"};
    EXPECT_EQ(diagrams["1AL1"].numbers, lighting);
    EXPECT_EQ(diagrams["1AL1"].phases, balanced);
    EXPECT_EQ(diagrams["1AL2"].numbers, (std::vector<std::string>{"WX1", "WX2"}));
    EXPECT_EQ(diagrams["1AL2"].phases, (std::vector<std::string>{"L1", "L2"}));
    // The tables of the list form show numbers and phases.
    for (const auto& [box, d] : diagrams)
        for (size_t i = 0; i < d.numbers.size(); ++i) {
            EXPECT_TRUE(d.texts.count(d.numbers[i])) << box << " " << d.numbers[i];
            EXPECT_TRUE(d.texts.count(d.phases[i])) << box << " " << d.phases[i];
        }
    // The plan's devices carry the phases the diagram shows.
    for (size_t i = 0; i < lighting.size(); ++i)
        EXPECT_EQ(devicePhases["1AL1 " + lighting[i]], std::set<std::string>{balanced[i]}) << lighting[i];
    EXPECT_EQ(devicePhases["1AL2 WX1"], std::set<std::string>{"L1"});
    EXPECT_EQ(devicePhases["1AL2 WX2"], std::set<std::string>{"L2"});
    // The incomers follow the phases their circuits use: three poles for the
    // balanced lighting box, two for the sockets on L1 and L2 (both were
    // drawn "C65N-1P"); the socket circuits are on three cores, with their
    // protective conductor, the lighting circuits on two.
    auto labelled = [&](const char* box, const std::string& start) {
        for (const std::string& text : diagrams[box].texts)
            if (text.rfind(start, 0) == 0) return true;
        return false;
    };
    // (Their outgoing lighting circuits keep their one-pole breakers.)
    EXPECT_TRUE(labelled("1AL1", "C65N-3P/")) << run.output;
    EXPECT_TRUE(labelled("1AL2", "C65N-2P/"));
    EXPECT_EQ(diagrams["1AL2"].wires, (std::vector<std::string>{"3x2.5", "3x2.5"}));
    EXPECT_EQ(diagrams["1AL1"].wires, std::vector<std::string>(6, "2x2.5"));
    // The socket box was too small to balance, and said so.
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("回路数少于3条无法自动平衡!")), std::string::npos);

    for (const char* picture : {"plan-systems.png", "plan-analysis.png", "plan-analysis-extracted.png"})
        EXPECT_TRUE(isPng(readFile(run.dir + picture))) << picture;
    printf("the drawing: %splan-systems.png\nthe dialog: %splan-analysis.png\n", run.dir.c_str(), run.dir.c_str());
}

TEST(PlanSystemsExample, TheDrawingPassesADxfClientsAuditAndLibreCadDrawsIt) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    expectDxfClientsAccept(run.dir + "plan-systems.dxf", run.dir + "plan-systems.librecad.png");
}

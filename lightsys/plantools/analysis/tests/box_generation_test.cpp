// 绘制系统图 of the analysis dialog: what it refuses (no drawing style, no
// typical circuit template, a box handed to the design dialog that is
// still open), the boxes it generates from the plan set in both modes -
// their texts, main circuits, circuits and setting currents, the template
// a circuit without one gets and keeps - a second press that starts the
// list anew, and the drawing command it types, which draws one diagram
// per box.
#include <filesystem>
#include <set>

#include "DbBlockTableRecord.h"
#include "KpIniFile.h"
#include "KpXData.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/circuit_templates.h"
#include "lightsys/model/electrical_calc.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

CArray<LsDistBox, const LsDistBox&>& generated() { return lightsysGlobals.systemsToDraw; }

// What the template file gives a circuit of that template.
std::vector<std::string> templateBlocks(const char* name, bool main) {
    LsCircuit mainCircuit, circuit;
    LoadCircuitTemplate(mainCircuit, circuit, name);
    std::vector<std::string> blocks;
    const LsCircuit& of = main ? mainCircuit : circuit;
    for (INT_PTR i = 0; i < of.components.GetSize(); ++i) blocks.emplace_back(of.components[i].blockName.GetString());
    return blocks;
}

std::vector<std::string> blocksOf(const LsCircuit& circuit) {
    std::vector<std::string> blocks;
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i)
        blocks.emplace_back(circuit.components[i].blockName.GetString());
    return blocks;
}

// Every component of the circuit carries its setting current.
void expectSettingCurrent(const LsCircuit& circuit, const char* current) {
    EXPECT_STREQ(circuit.current, current) << circuit.number.GetString();
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i)
        EXPECT_STREQ(circuit.components[i].settingCurrent, current) << circuit.number.GetString() << " " << i;
}

}  // namespace

TEST_F(AnalysisTest, WithoutAStyleOrATemplateNothingIsGenerated) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    fs::rename(txt + "lumq.syl", txt + "lumq.aside");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@click 1026\n@msgbox ok\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(shows("没有绘制样式，无法进行绘制!")) << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(generated().GetSize(), 0);
    ASSERT_TRUE(run("@close\n"));

    fs::rename(txt + "lumq.aside", txt + "lumq.syl");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    // A template file without templates.
    const std::string templates = vaelmor::testing::readFile(txt + "LumqHlModel.txt");
    vaelmor::testing::writeFile(txt + "LumqHlModel.txt", "; 没有模板\r\n");
    clearPrinted();
    ASSERT_TRUE(run("@click 1026\n@msgbox ok\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(shows("没有典型回路模板，无法进行绘制!")) << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(generated().GetSize(), 0);
    EXPECT_FALSE(shows("Lumq_DrawXT"));
    vaelmor::testing::writeFile(txt + "LumqHlModel.txt", templates);
}

TEST_F(AnalysisTest, WhileTheDesignDialogWorksOnAHandedOverBoxTheButtonOnlySaysSo) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@click 1020\n@window 131\n"));
    ASSERT_EQ(lightsysGlobals.handOverState, 100);
    clearPrinted();
    ASSERT_TRUE(run("@click 1026\n"));
    EXPECT_TRUE(shows("\n您已从“定义配电箱”中打开绘制照明系统对话框，请在该对话框进行绘制!\n"))
        << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(generated().GetSize(), 0);
    // The design dialog clears the flag when it closes.
    lightsysGlobals.handOverState = 0;
    ASSERT_TRUE(run("@click 1026\nESC\n"));
    EXPECT_EQ(generated().GetSize(), 1);
}

TEST_F(AnalysisTest, EveryPlanBoxBecomesABoxToDrawWithItsCircuitsAndSettingCurrents) {
    setScales(1, 100);
    // AL1: two luminaire circuits and a socket circuit, one spare circuit
    // of devices without power; AL2: nothing but such devices.
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1", "双管荧光灯", "2x36");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL1", "L1", "双管荧光灯", "2x36");
    addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL2", "L2L3", "双管荧光灯", "80x100");
    addDevice(OdGePoint3d(9000, 0, 0), "AL1", "WX1", "L3", "单相插座", "200");
    addDevice(OdGePoint3d(12000, 0, 0), "AL1", "WL3", "L2", "应急灯", "0");
    addDevice(OdGePoint3d(0, 5000, 0), "AL2", "WL1", "L1", "应急灯", "0");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@select 227 竖排标注\n")) << vaelmor::gbkToUtf8(printed());
    // Only the first box was shown, so only its circuits have a template.
    EXPECT_TRUE(lightsysGlobals.planSet.boxes[1].circuits[0].templateName.IsEmpty());
    // The placement cancelled: the boxes stay for the next drawing.
    ASSERT_TRUE(run("@click 1026\nESC\n")) << vaelmor::gbkToUtf8(printed());
    ASSERT_EQ(generated().GetSize(), 2);
    EXPECT_TRUE(shows("Lumq_DrawXT")) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(shows("取消绘制照明系统图!"));

    const LsModuleGlobals& g = lightsysGlobals;
    const LsDistBox& first = generated()[0];
    EXPECT_STREQ(first.boxNumber, "AL1");
    EXPECT_STREQ(first.styleName, "竖排标注");
    EXPECT_STREQ(first.style.styleName, "竖排标注") << "the style is read";
    EXPECT_STREQ(first.libraryDrawing, g.lightingComponentLibrary);
    EXPECT_STREQ(first.load, g.planSet.boxes[0].load);
    EXPECT_STREQ(first.averageCos, "0.8");
    // The main circuit: the box's load at 0.8 on the phases its circuits
    // use, all three here (it was fed on L1 alone, a one-pole incomer for
    // circuits on three phases), its setting current calculated from it.
    LsCircuit main = first.mainCircuit;
    EXPECT_STREQ(main.load, first.load);
    EXPECT_STREQ(main.phase, "L1L2L3");
    EXPECT_STREQ(main.cosPhi, "0.8");
    LsCircuit calculated = main;
    const CString mainCurrent = CalcSettingCurrent(calculated, g.floorCurrentTable);
    EXPECT_STREQ(calculated.current, "12.68") << "6675 W on three phases at 0.8";
    expectSettingCurrent(main, mainCurrent);
    EXPECT_STREQ(first.settingCurrent, mainCurrent);

    const char* const numbers[] = {"WL1", "WL2", "WL3", "WX1"};
    ASSERT_EQ(first.circuits.GetSize(), 4);
    for (int c = 0; c < 4; ++c) {
        const LsCircuit& circuit = first.circuits[c];
        const LsPlanCircuit& plan = g.planSet.boxes[0].circuits[c];
        SCOPED_TRACE(numbers[c]);
        EXPECT_STREQ(circuit.number, numbers[c]);
        EXPECT_STREQ(circuit.phase, plan.phase);
        EXPECT_STREQ(circuit.load, plan.load);
        EXPECT_STREQ(circuit.demandFactor, "0.80");
        EXPECT_STREQ(circuit.wireType, "BV-450");
        // The socket circuit takes the use and the three cores (line,
        // neutral, protective conductor) of its shipped template; it was a
        // 照明 circuit on two cores.
        const bool socket = c == 3;
        EXPECT_STREQ(circuit.wireSize, socket ? "3x2.5" : "2x2.5");
        EXPECT_STREQ(circuit.conduitMaterial, "SC 钢管");
        EXPECT_STREQ(circuit.conduitSize, "15");
        EXPECT_STREQ(circuit.laying, "AC 吊顶内暗设");
        EXPECT_STREQ(circuit.use, socket ? "插座" : "照明");
        EXPECT_STREQ(circuit.cosPhi, "0.8");
    }
    // The socket circuit is built from the template the correspondence
    // proposed, a residual current breaker in its first place; the short
    // links of the unused places are gone.
    EXPECT_STREQ(g.planSet.boxes[0].circuits[3].templateName, "插座回路");
    EXPECT_EQ(blocksOf(first.circuits[3]), std::vector<std::string>{"LHB1"});
    EXPECT_EQ(templateBlocks("插座回路", false).size(), 3u);
    // The circuit of 6400 W on two phases has its own setting current; the
    // one without load takes the main circuit's.
    LsCircuit wl2 = first.circuits[1];
    const CString wl2Current = CalcSettingCurrent(wl2, g.floorCurrentTable);
    expectSettingCurrent(first.circuits[1], wl2Current);
    EXPECT_NE(wl2Current, mainCurrent);
    expectSettingCurrent(first.circuits[2], mainCurrent);

    // AL2 carries no load: its main circuit and its circuit have 16 A; its
    // one circuit on L1 feeds it on L1.
    const LsDistBox& second = generated()[1];
    EXPECT_STREQ(second.boxNumber, "AL2");
    EXPECT_STREQ(second.mainCircuit.phase, "L1");
    expectSettingCurrent(second.mainCircuit, "16");
    ASSERT_EQ(second.circuits.GetSize(), 1);
    expectSettingCurrent(second.circuits[0], "16");
    // Its circuit had no template: it was drawn from the first of the file
    // and keeps it.
    CStringArray templates;
    KpIniFile::GetAllSeg(templates, g.txtPath + "LumqHlModel.txt");
    EXPECT_STREQ(g.planSet.boxes[1].circuits[0].templateName, templates[0]);
    EXPECT_EQ(blocksOf(second.mainCircuit), templateBlocks(templates[0], true));
    // Its two short links go, as no circuit of the box uses their places.
    EXPECT_EQ(blocksOf(second.circuits[0]), std::vector<std::string>{templateBlocks(templates[0], false).front()});

    EXPECT_EQ(g.planSet.boxTexts.GetSize(), 0);
    EXPECT_DOUBLE_EQ(g.scaleRatio, 100.0);
}

TEST_F(AnalysisTest, APowerBoxIsFedOnThreePhasesWithThreeCoreWires) {
    KpIniFile::WriteKey("动力系统默认值设定", "最小线路规格", CString("2.5#4"), lightsysGlobals.settingsFile);
    addDevice(OdGePoint3d(0, 0, 0), "AP1", "WP1", "L1", "水泵", "3000");
    addDevice(OdGePoint3d(3000, 0, 0), "AP1", "WP2", "L2", "风机", "1500");
    addDevice(OdGePoint3d(6000, 0, 0), "AP1", "WP3", "L3", "备用", "0");
    openAnalysis("LUMQ_DLXTFX");
    ASSERT_TRUE(run("@click 1016\n@click 1026\nESC\n")) << vaelmor::gbkToUtf8(printed());
    ASSERT_EQ(generated().GetSize(), 1);
    const LsDistBox& box = generated()[0];
    EXPECT_STREQ(box.mainCircuit.phase, "L1L2L3");
    EXPECT_STREQ(box.libraryDrawing, lightsysGlobals.powerComponentLibrary);
    ASSERT_EQ(box.circuits.GetSize(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_STREQ(box.circuits[c].wireSize, "3x2.5");
        EXPECT_STREQ(box.circuits[c].wireType, "YJV");
        EXPECT_STREQ(box.circuits[c].use, "动力");
    }
    // The power templates: metered for a loaded circuit, plain for the spare.
    EXPECT_STREQ(lightsysGlobals.planSet.boxes[0].circuits[0].templateName, "自动开关带表");
    EXPECT_STREQ(lightsysGlobals.planSet.boxes[0].circuits[2].templateName, "自动开关");
}

TEST_F(AnalysisTest, ASecondPressGeneratesTheListAnewAndTheDiagramsAreDrawn) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L2");
    addDevice(OdGePoint3d(0, 5000, 0), "AL2", "WL1", "L3");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@click 1026\n0,0\n")) << vaelmor::gbkToUtf8(printed());
    ASSERT_EQ(generated().GetSize(), 2);
    ASSERT_TRUE(run("@window 131\n@cell 55581 1,0 WL7\n@click 1026\n50000,0\n")) << vaelmor::gbkToUtf8(printed());
    ASSERT_EQ(generated().GetSize(), 2);
    EXPECT_STREQ(generated()[0].circuits[0].number, "WL7");

    // Each press drew one diagram per box: four buses with their box
    // numbers and circuit numbers.
    std::multiset<std::string> boxes;
    std::set<std::string> stamps;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        if (xdata(it->objectId(), "类型") != "中间线") continue;
        boxes.insert(xdata(it->objectId(), "配电箱编号"));
        stamps.insert(xdata(it->objectId(), "照明系统"));
    }
    EXPECT_EQ(boxes, (std::multiset<std::string>{"AL1", "AL1", "AL2", "AL2"}));
    EXPECT_EQ(stamps.size(), 4u);
    EXPECT_NE(analysis(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(analysis()->GetSafeHwnd())) << "shown again after the drawing";
}

// Collecting the plan systems from the devices' tags and showing them in
// the two grids: box and circuit numbers of any letter case, the power of
// a device, the phase of a circuit, devices whose tags cannot be read, a
// window on one device of a box, the grid columns with their loads per
// phase and verdicts, and the clicks that change the current box.
#include "GridCtrl.h"
#include "KpXData.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/plan_collection.h"
#include "odre.h"
#include "vaelmor/codepage.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Returns the ids of all model space objects in the iterator's order, texts included. The tests
// hand this unfiltered list to CollectPlanSystems, so passing over what is not a device is left to
// the collection.
OdDbObjectIdArray modelSpace(OdDbDatabase* db) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
    return ids;
}

}  // namespace

// A text with a separator is multiplied and comes back with six decimals: "2x36" gives 2 x 36 =
// "72.000000" and two lamps. A plain "36" is kept as written, and an empty text becomes "0" with
// one lamp. A missing second factor counts as zero, and a third factor is ignored, so "2x36x2"
// still gives 72.
TEST(ReadDevicePower, ALampCountTimesALampOrWatts) {
    struct Case {
        const char* text;
        const char* power;
        int lamps;
    } cases[] = {
        {"2x36", "72.000000", 2}, {"3X18", "54.000000", 3}, {"36", "36", 1},
        {"", "0", 1},             {"1x", "0.000000", 1},    {"2x36x2", "72.000000", 2},
    };
    for (const Case& c : cases) {
        LsPlanDevice device;
        ReadDevicePower(device, c.text);
        EXPECT_STREQ(device.power, c.power) << c.text;
        EXPECT_EQ(device.lampCount, c.lamps) << c.text;
    }
}

// AL10 is drawn first yet listed last, and WL2 comes before WL10: numbers are ordered by the value
// of their digits, not letter by letter. The device tagged al2/wl1 joins AL2/WL1, which therefore
// counts two devices, and the box keeps the spelling AL2.
TEST_F(AnalysisTest, BoxNumbersOfAnyCaseAreOneBoxWithAllItsDevices) {
    addDevice(OdGePoint3d(0, 0, 0), "AL10", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL2", "WL1", "L2");
    addDevice(OdGePoint3d(6000, 0, 0), "al2", "wl1", "L2");
    addDevice(OdGePoint3d(9000, 0, 0), "AL2", "WL10", "L3");
    addDevice(OdGePoint3d(12000, 0, 0), "AL2", "WL2", "L3");
    LsPlanSet set;
    OdDbObjectIdArray ids = modelSpace(db);
    ASSERT_EQ(CollectPlanSystems(set, ids, db), 1);
    EXPECT_EQ(planSetText(set), "AL2: WL1 2, WL2 1, WL10 1; AL10: WL1 1");
    EXPECT_STREQ(set.boxes[0].circuits[0].phase, "L2");
}

TEST_F(AnalysisTest, WhatEachDeviceSaysOfItself) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1", "双管荧光灯", "2x36");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL1", "L2", "单管荧光灯", "36");
    addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL1", "L1", "应急灯", "");
    OdDbObjectIdArray ids = modelSpace(db);
    // One circuit holds all three devices although the second is tagged L2: a differing phase
    // neither splits the circuit nor changes its phase, which comes from the device met first.
    ASSERT_EQ(CollectPlanSystems(lightsysGlobals.planSet, ids, db), 1);
    const LsPlanCircuit& circuit = lightsysGlobals.planSet.boxes[0].circuits[0];
    EXPECT_STREQ(circuit.phase, "L1") << "the first device's phase";
    ASSERT_EQ(circuit.devices.GetSize(), 3);
    const struct {
        const char* name;
        const char* power;
        int lamps;
    } expected[] = {{"双管荧光灯", "72.000000", 2}, {"单管荧光灯", "36", 1}, {"应急灯", "0", 1}};
    for (int i = 0; i < 3; ++i) {
        const LsPlanDevice& device = circuit.devices[i];
        EXPECT_STREQ(device.name, expected[i].name);
        EXPECT_STREQ(device.power, expected[i].power) << i;
        EXPECT_EQ(device.lampCount, expected[i].lamps) << i;
        EXPECT_STREQ(device.model, "YG2-2");
        EXPECT_STREQ(device.installation, "吸顶");
        EXPECT_STREQ(device.height, "3.0");
    }
}

// Covers the two ways of getting 0: no candidates at all, and candidates without a usable box
// number. The text reads "AL1", but that is its content and not a tag, so it makes no box.
TEST_F(AnalysisTest, NoCandidateOrNoBoxTagCollectsNothing) {
    LsPlanSet set;
    OdDbObjectIdArray none;
    EXPECT_EQ(CollectPlanSystems(set, none, db), 0);
    addDevice(OdGePoint3d(0, 0, 0), "", "WL1", "L1");
    addText(OdGePoint3d(0, 1000, 0), 300, "AL1");
    OdDbObjectIdArray ids = modelSpace(db);
    EXPECT_EQ(CollectPlanSystems(set, ids, db), 0);
    EXPECT_EQ(set.boxes.GetSize(), 0);
}

// One device without a circuit number and one without a phase are left
// out, named; their box and circuit keep the rest.
TEST_F(AnalysisTest, ADeviceWhoseTagCannotBeReadIsLeftOutAlone) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    const OdDbObjectId noCircuit = addDevice(OdGePoint3d(3000, 0, 0), "AL1", "", "L1", "筒灯", "18");
    const OdDbObjectId noPhase = addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL1", "");
    addDevice(OdGePoint3d(9000, 0, 0), "AL1", "WL2", "L2");
    openAnalysis();
    // Button 1016 extracts the whole drawing. Of the four devices two remain, one in WL1 and one
    // in WL2, so a missing circuit number or phase costs only the device itself.
    ASSERT_TRUE(run("@click 1016\n"));
    EXPECT_EQ(planSetText(), "AL1: WL1 1, WL2 1");
    const std::vector<std::string> notes = {
        "配电箱 AL1 的设备 筒灯(句柄 " + handleOf(noCircuit) + ") 没有回路编号，未计入系统!",
        "配电箱 AL1 回路 WL1 的设备 双管荧光灯(句柄 " + handleOf(noPhase) + ") 没有回路相序，未计入系统!",
    };
    const auto shown = warningList();
    ASSERT_GE(shown.size(), 2u);
    // Only the first two entries are compared as a block: the notes on left-out devices head the
    // list in drawing order, and the load line is looked for at its end. What stands between them
    // is left open.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 2), notes);
    // The two devices kept have 72 W each: 144 x 0.8 = 115.2, shown as 115. Had the 18 W device or
    // the one without a phase been counted, the figure would be higher.
    EXPECT_EQ(shown.back(), "配电箱 AL1 负荷为 115W.") << "144 W x 0.8";
}

TEST_F(AnalysisTest, AWindowOnOneDeviceYieldsItsWholeBox) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(50000, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(90000, 0, 0), "AL1", "WL2", "L2");
    addDevice(OdGePoint3d(0, 50000, 0), "AL2", "WL1", "L1");
    openAnalysis();
    // The window lies around the first device, and the next one of the box is 50000 units away.
    // The expected set still has all three AL1 devices in both circuits, so the selection only
    // names the box and its devices are gathered from the drawing. AL2 is not touched and stays
    // out.
    ASSERT_TRUE(run("@click 247\n" + around(OdGePoint3d(600, 0, 0)))) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(shows("请选择平面图形<右键确认>："));
    EXPECT_EQ(planSetText(), "AL1: WL1 2, WL2 1");
    EXPECT_TRUE(::IsWindowVisible(analysis()->GetSafeHwnd()));
    // Three devices of 72 W make 216 W; at the default factor of 0.8 that is 172.8, shown rounded
    // as 173.
    EXPECT_EQ(boxRows(), (Rows{{"AL1", "173"}}));
}

// The box grid by box, the circuit grid of the first box by circuit with
// its ten columns; loads at a demand factor of 1.0.
TEST_F(AnalysisTest, TheGridsShowBoxesAndTheCircuitsOfTheCurrentBox) {
    // Set before the extraction, because that is when the circuits take the factor. With 1.0 the
    // loads in the grids equal the sums of the device powers.
    lightsysGlobals.defaultDemandFactor = 1.0;
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1", "筒灯", "1000");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L1L2", "单相插座", "1000");
    addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL3", "L1L2L3", "单相插座", "3000");
    addDevice(OdGePoint3d(9000, 0, 0), "AL2", "WL1", "L1", "双管荧光灯", "2x36");
    openAnalysis();
    ASSERT_TRUE(run("@check 1019\n@click 1016\n"));
    KpDlgLumqEXtfx* dialog = analysis();
    // A circuit's load is shared equally among its phases: WL2 puts 500 W on each of L1 and L2,
    // WL3 puts 1000 W on each of the three. The box grid shows the sum, 1000 + 1000 + 3000 = 5000.
    EXPECT_EQ(boxRows(), (Rows{{"AL1", "5000"}, {"AL2", "72"}}));
    // L1 carries 2500 W of 5000, L3 1000: both more than 35 % off 1666.7.
    EXPECT_EQ(circuitRows(), (Rows{
                                 {"WL1", "1", "1000", "L1", "1000", "0", "0", "?", "1.00", "照明回路"},
                                 {"WL2", "1", "1000", "L1L2", "500", "500", "0", "?", "1.00", "插座回路"},
                                 {"WL3", "1", "3000", "L1L2L3", "1000", "1000", "1000", "?", "1.00", "插座回路"},
                             }));
    const auto warnings = warningList();
    // L2 carries 500 + 1000 = 1500 W, which lies within the band of about 1083 to 2250 W around
    // the mean, so the message names L1 and L3 only.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "配电箱 AL1 的 L1,L3 分相负荷不平衡，分相负荷应在配电箱平均负荷的±35﹪之间!"),
              warnings.end());
    ASSERT_EQ(dialog->m_unbalancedBoxes.GetSize(), 2) << "AL2 is on L1 alone";
    EXPECT_STREQ(dialog->m_unbalancedBoxes[0], "AL1");
    // Grid row 0 holds the titles, so the first box and the first circuit are row 1.
    EXPECT_EQ(dialog->m_nCurBoxRow, 1);
    EXPECT_EQ(dialog->m_nCurCircuitRow, 1);

    // The columns: titles, widths from the frame, read-only results.
    CGridCtrl* grid = dialog->m_pCircuitGrid;
    CRect frame;
    dialog->GetDlgItem(IDC_XTFX_CIRCUIT_FRAME)->GetClientRect(&frame);
    const char* titles[] = {"编号", "设备数", "负荷(W)", "相序", "L1负荷(W)", "L2负荷(W)", "L3负荷(W)", "结果", "需用系数", "回路模板"};
    // Each width is the frame's width times its share, cut to whole pixels as the cast below does.
    // The shares add up to about 0.93, so the columns do not fill the frame.
    const double shares[] = {1.0 / 14, 1.0 / 18, 1.0 / 13, 1.0 / 13, 0.1, 0.1, 0.1, 1.0 / 16, 1.0 / 12, 0.2};
    for (int c = 0; c < 10; ++c) {
        EXPECT_STREQ(grid->GetItemText(0, c), titles[c]);
        EXPECT_EQ(grid->GetColumnWidth(c), (int)(frame.Width() * shares[c])) << c;
        // Only the number, phase, demand factor and circuit template can be edited; the device
        // count, the loads and the verdict are results.
        EXPECT_EQ(grid->IsCellEditable(1, c) != 0, c == 0 || c == 3 || c == 8 || c == 9) << c;
    }
    EXPECT_STREQ(dialog->m_pBoxGrid->GetItemText(0, 1), "负荷(W)");
    EXPECT_FALSE(dialog->m_pBoxGrid->IsCellEditable(1, 0));

    // Another box: its circuits, and the highlight fields follow.
    ASSERT_TRUE(run("@select 55580 2,0\n"));
    EXPECT_EQ(circuitRows(), (Rows{{"WL1", "1", "72", "L1", "72", "0", "0", "?", "1.00", "照明回路"}}));
    EXPECT_STREQ(lightsysGlobals.selectedBoxNumber, "AL2");
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL1");
}

TEST_F(AnalysisTest, ClickingTheCurrentBoxRefillsNothing) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL2", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 3000, 0), "AL2", "WL2", "L2");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@select 55580 2,0\n@select 55581 2,0\n"));
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL2");
    // The mark is written into the grid only, not into the plan set. A refill would replace it
    // with WL1 and set the current circuit back to row 1, so the mark and row 2 together show that
    // the second click on the same box did nothing.
    analysis()->m_pCircuitGrid->SetItemText(1, 0, "marked");
    ASSERT_TRUE(run("@select 55580 2,1\n"));
    EXPECT_STREQ(analysis()->m_pCircuitGrid->GetItemText(1, 0), "marked");
    EXPECT_EQ(analysis()->m_nCurCircuitRow, 2);
}

// A box whose devices carry no circuit number has no circuits: an empty
// circuit grid, the highlight fields left as they were.
TEST_F(AnalysisTest, ABoxWithoutCircuitsShowsAnEmptyCircuitGrid) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL2", "", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@select 55580 2,0\n"));
    EXPECT_TRUE(circuitRows().empty());
    // -1 stands for no current circuit, since row 0 is the title row and would be a wrong answer
    // here.
    EXPECT_EQ(analysis()->m_nCurCircuitRow, -1);
    // The click moved to AL2, but without a circuit to point at, the selection fields keep the
    // pair AL1/WL1 from the extraction. Code that reads them must not take them for the current
    // grid row.
    EXPECT_STREQ(lightsysGlobals.selectedBoxNumber, "AL1");
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "WL1");
    // The box itself is kept, with load 0, even though its only device was left out for want of a
    // circuit number.
    EXPECT_EQ(boxRows(), (Rows{{"AL1", "58"}, {"AL2", "0"}}));
}

// The phase tables of the balancing and the write-back of numbers and
// phases into the plan devices: which circuits a box lists, how a table
// goes back into the plan set, and which devices the writes reach - those
// of the box and circuit in any letter case, on locked layers too, and
// only the tag that was given.
#include <string>
#include <vector>

#include "KpXData.h"
#include "analysis_fixture.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"

namespace {

using Boxes = CArray<LsPlanBox, const LsPlanBox&>;

LsPlanBox boxOf(const char* number, std::initializer_list<std::pair<const char*, const char*>> circuits) {
    LsPlanBox box;
    box.number = number;
    int load = 100;
    for (const auto& [circuitNumber, phase] : circuits) {
        LsPlanCircuit circuit;
        circuit.number = circuitNumber;
        circuit.phase = phase;
        circuit.load.Format("%d", load);
        load += 100;
        circuit.checkResult = 2;
        box.circuits.Add(circuit);
    }
    return box;
}

// The table's records as "number phase load".
std::vector<std::string> recordsOf(KpStTable& table) {
    std::vector<std::string> records;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray record;
        table.GetValueRecord(record, r);
        std::string text;
        for (INT_PTR i = 0; i < record.GetSize(); ++i) {
            if (i) text += " ";
            text += record[i].GetString();
        }
        records.push_back(text);
    }
    return records;
}

KpStTable tableOf(std::initializer_list<std::pair<const char*, const char*>> records) {
    KpStTable table;
    for (const auto& [number, phase] : records) {
        CStringArray record;
        record.Add(number);
        record.Add(phase);
        record.Add("100");
        table.AddValueRecord(record);
    }
    return table;
}

}  // namespace

TEST(PhaseTables, OnlyTheSinglePhaseCircuitsOfTheFirstBoxOfTheNumberAreListed) {
    Boxes boxes;
    boxes.Add(boxOf("AL1", {{"HL1", "L1"}, {"HL2", "L2L3"}, {"HL3", "A"}, {"HL4", "L1L2L3"}, {"HL5", "l2"}}));
    boxes.Add(boxOf("AL1", {{"HL9", "L3"}}));
    boxes.Add(boxOf("AL2", {{"WL1", "C"}}));
    KpStTable table;
    KpDlgLumqEXtfx::ListSinglePhaseCircuits(table, boxes, "AL1");
    EXPECT_EQ(recordsOf(table), (std::vector<std::string>{"HL1 L1 100", "HL3 A 300"}));

    // A box that is not in the set lists nothing, and what the table held
    // goes.
    KpDlgLumqEXtfx::ListSinglePhaseCircuits(table, boxes, "AL7");
    EXPECT_EQ(table.GetTableLogicSize(), 0);
    // Without a number, or without boxes, the table is left as it was.
    table = tableOf({{"HL1", "L1"}});
    KpDlgLumqEXtfx::ListSinglePhaseCircuits(table, boxes, "");
    EXPECT_EQ(table.GetTableLogicSize(), 1);
    Boxes none;
    KpDlgLumqEXtfx::ListSinglePhaseCircuits(table, none, "AL1");
    EXPECT_EQ(table.GetTableLogicSize(), 1);
}

TEST(PhaseTables, ATableGoesBackIntoTheFirstBoxOfTheNumberByTheFirstRecordOfACircuit) {
    Boxes boxes;
    boxes.Add(boxOf("AL1", {{"HL1", "L1"}, {"HL2", "L1"}, {"HL3", "L1"}}));
    boxes.Add(boxOf("AL1", {{"HL1", "L1"}}));
    KpStTable table = tableOf({{"HL1", "L2"}, {"HL3", "L3"}, {"HL1", "L3"}, {"hl2", "L2"}});
    KpDlgLumqEXtfx::ApplyPhaseTable(boxes, table, "AL1");
    const LsPlanBox& box = boxes[0];
    EXPECT_STREQ(box.circuits[0].phase, "L2") << "the first record of HL1";
    EXPECT_EQ(box.circuits[0].checkResult, 0);
    EXPECT_STREQ(box.circuits[1].phase, "L1") << "hl2 names no circuit of the set";
    EXPECT_EQ(box.circuits[1].checkResult, 2);
    EXPECT_STREQ(box.circuits[2].phase, "L3");
    EXPECT_STREQ(boxes[1].circuits[0].phase, "L1") << "the second box of the number is not looked at";

    KpStTable empty;
    KpDlgLumqEXtfx::ApplyPhaseTable(boxes, empty, "AL1");
    KpDlgLumqEXtfx::ApplyPhaseTable(boxes, table, "");
    EXPECT_STREQ(box.circuits[2].phase, "L3");
}

TEST_F(AnalysisTest, WritingACircuitReachesItsDevicesInAnyCaseOnLockedLayersAndOnlyWhatIsGiven) {
    addLayer("灯具", true);
    const OdDbObjectId locked = addBlock("YG2-2", OdGePoint3d(0, 0, 0),
                                         {{"配电箱编号", "AL1"}, {"回路编号", "HL1"}, {"回路相序", "L1"}}, "灯具");
    const OdDbObjectId otherCase = addDevice(OdGePoint3d(3000, 0, 0), "Al1", "hL1", "L1");
    const OdDbObjectId otherCircuit = addDevice(OdGePoint3d(6000, 0, 0), "AL1", "HL2", "L1");
    const OdDbObjectId otherBox = addDevice(OdGePoint3d(9000, 0, 0), "AL2", "HL1", "L1");
    // Not a block reference: not a device, as the collection sees it.
    const OdDbObjectId text = addText(OdGePoint3d(0, 3000, 0), 300, "AL1-HL1");
    KpXData::SetEntXData(text, "配电箱编号", "AL1");
    KpXData::SetEntXData(text, "回路编号", "HL1");

    // An empty new number with L2: only the phase.
    KpDlgLumqEXtfx::WriteCircuitToDevices("AL1", "HL1", "", " L2 ");
    for (const OdDbObjectId& id : {locked, otherCase}) {
        EXPECT_EQ(xdata(id, "回路相序"), "L2");
        EXPECT_NE(xdata(id, "回路编号"), "L2");
    }
    EXPECT_EQ(xdata(locked, "回路编号"), "HL1");
    EXPECT_EQ(xdata(otherCase, "回路编号"), "hL1");
    EXPECT_EQ(xdata(otherCircuit, "回路相序"), "L1");
    EXPECT_EQ(xdata(otherBox, "回路相序"), "L1");
    EXPECT_EQ(xdata(text, "回路相序"), "(none)");
    EXPECT_TRUE(layerLocked("灯具"));

    // A new number only, trimmed.
    KpDlgLumqEXtfx::WriteCircuitToDevices("AL1", "HL1", " HL5 ", "");
    EXPECT_EQ(xdata(locked, "回路编号"), "HL5");
    EXPECT_EQ(xdata(otherCase, "回路编号"), "HL5");
    EXPECT_EQ(xdata(locked, "回路相序"), "L2");
    EXPECT_TRUE(layerLocked("灯具"));

    // Without a box or a circuit nothing is written.
    KpDlgLumqEXtfx::WriteCircuitToDevices("", "HL2", "HL6", "L3");
    KpDlgLumqEXtfx::WriteCircuitToDevices("AL1", "", "HL6", "L3");
    EXPECT_EQ(xdata(otherCircuit, "回路编号"), "HL2");
    EXPECT_EQ(xdata(otherCircuit, "回路相序"), "L1");
}

TEST_F(AnalysisTest, WritingAPhaseTableReachesTheDevicesOfEachRecordsCircuit) {
    const OdDbObjectId first = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    const OdDbObjectId firstOtherCase = addDevice(OdGePoint3d(3000, 0, 0), "al1", "hl1", "L1");
    const OdDbObjectId second = addDevice(OdGePoint3d(6000, 0, 0), "AL1", "HL2", "L1");
    const OdDbObjectId untouched = addDevice(OdGePoint3d(9000, 0, 0), "AL1", "HL3", "L1");
    KpStTable table = tableOf({{"HL1", "L3"}, {"HL2", "L2"}, {"HL8", "L2"}});
    KpDlgLumqEXtfx::WritePhasesToDevices(table, "AL1");
    EXPECT_EQ(xdata(first, "回路相序"), "L3");
    EXPECT_EQ(xdata(firstOtherCase, "回路相序"), "L3");
    EXPECT_EQ(xdata(second, "回路相序"), "L2");
    EXPECT_EQ(xdata(untouched, "回路相序"), "L1");
    EXPECT_EQ(xdata(first, "回路编号"), "HL1");
}

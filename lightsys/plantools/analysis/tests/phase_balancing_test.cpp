// The automatic three-phase balancing: the greedy split on the loads of a
// box's single-phase circuits (which rows go to L1, L2 and L3), a box of
// three such circuits or fewer left alone, and the button end to end -
// a box without load on L1 flagged and balanced in the grid and in the
// devices, circuits on two or three phases never moved, the letters A, B
// and C ending as L1, L2 and L3, and nothing to balance said so.
#include <string>
#include <vector>

#include "GridCtrl.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "phase_balance.h"
#include "vaelmor/codepage.h"

namespace {

using Groups = std::vector<std::vector<int>>;

Groups partition(std::initializer_list<double> values) {
    LsLoadList loads;
    for (double v : values) loads.Add(v);
    LsRowList groups[3];
    PartitionLoads(groups, loads);
    Groups rows;
    for (const LsRowList& group : groups) {
        std::vector<int> g;
        for (INT_PTR i = 0; i < group.GetSize(); ++i) g.push_back(group[i]);
        rows.push_back(g);
    }
    return rows;
}

KpStTable phaseTable(std::initializer_list<std::pair<const char*, const char*>> circuits) {
    KpStTable table;
    for (const auto& [phase, load] : circuits) {
        CStringArray record;
        record.Add(CString("HL") + load);
        record.Add(phase);
        record.Add(load);
        table.AddValueRecord(record);
    }
    return table;
}

std::vector<std::string> phasesOf(KpStTable& table) {
    std::vector<std::string> phases;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray record;
        table.GetValueRecord(record, r);
        phases.emplace_back(record[1].GetString());
    }
    return phases;
}

}  // namespace

TEST(PhaseBalance, TheLargestLoadGoesToTheLightestGroupAndTheGroupsEndInOrderOfTheirSums) {
    const struct {
        std::initializer_list<double> loads;
        Groups groups;  // rows of L1, L2, L3
    } cases[] = {
        // The first 200 and the first 100 on L1, the second pair on L2,
        // the 300 on L3: 300 each.
        {{300, 200, 200, 100, 100}, {{1, 3}, {2, 4}, {0}}},
        {{500, 100, 100, 100}, {{1}, {2, 3}, {0}}},
        // Equal loads: the earlier rows to the lower groups.
        {{100, 100, 100, 100}, {{0}, {1}, {2, 3}}},
        {{1000, 1000, 500, 500}, {{2, 3}, {0}, {1}}},
        {{50}, {{}, {}, {0}}},
        {{}, {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        std::string loads;
        for (double v : c.loads) loads += std::to_string((int)v) + " ";
        EXPECT_EQ(partition(c.loads), c.groups) << loads;
    }
}

// The split as its small pieces define it: each load dealt to the group
// that ReorderBinsBySum puts first, the rows found by MapValuesToPositions.
Groups partitionByThePieces(const LsLoadList& loads) {
    LsLoadList sorted, bins[3], working;
    sorted.Append(loads);
    SortDescending(sorted);
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
        bins[0].Add(sorted[i]);
        ReorderBinsBySum(bins);
    }
    working.Append(loads);
    Groups rows;
    for (const LsLoadList& bin : bins) {
        LsRowList group;
        MapValuesToPositions(group, bin, working);
        rows.emplace_back(group.GetData(), group.GetData() + group.GetSize());
    }
    return rows;
}

// Boxes of many circuits, with equal loads, loads a few thousandths apart
// and loads within 0.001 of each other: the split gives the rows the
// pieces give, load for load.
TEST(PhaseBalance, ManyLoadsSplitAsTheirPiecesSplitThem) {
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int n : {4, 7, 40, 333, 1000}) {
        for (int spread : {3, 50, 5000}) {
            LsLoadList loads;
            for (int i = 0; i < n; ++i) {
                const double base = 100.0 * (double)(next() % (unsigned)spread);
                loads.Add(base + 0.0004 * (double)(next() % 4));  // some within 0.001 of another
            }
            LsRowList groups[3];
            PartitionLoads(groups, loads);
            Groups rows;
            for (const LsRowList& group : groups) rows.emplace_back(group.GetData(), group.GetData() + group.GetSize());
            EXPECT_EQ(rows, partitionByThePieces(loads)) << n << " loads, spread " << spread;
        }
    }
}

TEST(PhaseBalance, TheSmallPiecesOfTheSplit) {
    LsLoadList values;
    for (double v : {100.0, 100.0005, 300.0}) values.Add(v);
    EXPECT_EQ(FindAndMark(values, 100.0004), 0) << "within 0.001";
    EXPECT_EQ(FindAndMark(values, 100.0004), 1) << "the first found is not found again";
    EXPECT_EQ(FindAndMark(values, 100.0), -1);
    EXPECT_EQ(FindAndMark(values, 300.002), -1) << "0.002 away";
    EXPECT_DOUBLE_EQ(SumValues(LsLoadList()), 0.0);

    LsLoadList sorted;
    for (double v : {2.0, 5.0, 1.0, 5.0}) sorted.Add(v);
    SortDescending(sorted);
    EXPECT_EQ((std::vector<double>{sorted[0], sorted[1], sorted[2], sorted[3]}), (std::vector<double>{5, 5, 2, 1}));

    // Groups of equal sums keep their order.
    LsLoadList groups[3];
    groups[0].Add(300);
    groups[1].Add(100);
    groups[1].Add(200);
    groups[2].Add(50);
    ReorderBinsBySum(groups);
    EXPECT_EQ(groups[0].GetSize(), 1);
    EXPECT_DOUBLE_EQ(groups[0][0], 50);
    EXPECT_EQ(groups[1].GetSize(), 1) << "the 300 came first";
    EXPECT_DOUBLE_EQ(groups[1][0], 300);
    EXPECT_EQ(groups[2].GetSize(), 2);
}

TEST_F(AnalysisTest, ABoxOfThreeSinglePhaseCircuitsOrFewerIsLeftAlone) {
    KpStTable three = phaseTable({{"L1", "300"}, {"L1", "200"}, {"L1", "100"}});
    EXPECT_EQ(KpDlgLumqEXtfx::BalanceBox(three), 0);
    EXPECT_TRUE(shows("\n回路数少于3条无法自动平衡!\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(phasesOf(three), (std::vector<std::string>{"L1", "L1", "L1"}));

    clearPrinted();
    KpStTable empty;
    EXPECT_EQ(KpDlgLumqEXtfx::BalanceBox(empty), 0);
    EXPECT_FALSE(shows("回路数少于3条"));

    KpStTable letters = phaseTable({{"A", "100"}, {"B", "100"}, {"C", "100"}, {"A", "100"}});
    EXPECT_EQ(KpDlgLumqEXtfx::BalanceBox(letters), 1);
    EXPECT_EQ(phasesOf(letters), (std::vector<std::string>{"L1", "L2", "L3", "L3"}));
}

TEST_F(AnalysisTest, ABoxWithoutLoadOnL1IsBalancedInTheGridAndInTheDevices) {
    lightsysGlobals.defaultDemandFactor = 1.0;
    const OdDbObjectId devices[] = {
        addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L2", "筒灯", "1000"),
        addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L2", "筒灯", "1000"),
        addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL3", "L3", "筒灯", "500"),
        // Tagged in another letter case: written all the same.
        addDevice(OdGePoint3d(9000, 0, 0), "al1", "wl4", "L3", "筒灯", "500"),
    };
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    ASSERT_EQ(analysis()->m_unbalancedBoxes.GetSize(), 1);
    EXPECT_STREQ(analysis()->m_unbalancedBoxes[0], "AL1");

    ASSERT_TRUE(run("@click 248\n")) << vaelmor::gbkToUtf8(printed());
    const auto rows = circuitRows();
    ASSERT_EQ(rows.size(), 4u);
    const char* const expected[] = {"L2", "L3", "L1", "L1"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[r][3], expected[r]) << rows[r][0];
        EXPECT_EQ(rows[r][7], "√") << rows[r][0];
        EXPECT_EQ(xdata(devices[r], "回路相序"), expected[r]) << rows[r][0];
    }
    const LsPlanBox& box = lightsysGlobals.planSet.boxes[0];
    EXPECT_EQ((std::vector<std::string>{box.loadL1.GetString(), box.loadL2.GetString(), box.loadL3.GetString()}),
              (std::vector<std::string>{"1000", "1000", "1000"}));
    EXPECT_EQ(analysis()->m_unbalancedBoxes.GetSize(), 0);

    // Balanced, there is nothing left to do.
    clearPrinted();
    ASSERT_TRUE(run("@click 248\n@msgbox ok\n"));
    EXPECT_TRUE(shows("当前没有三相不平衡的配电箱!")) << vaelmor::gbkToUtf8(printed());
}

TEST_F(AnalysisTest, OnlySinglePhaseCircuitsMoveAndEveryUnbalancedBoxIsTried) {
    lightsysGlobals.defaultDemandFactor = 1.0;
    // AL1: four single-phase circuits, one written with a letter, beside a
    // two-phase and a three-phase one.
    const OdDbObjectId a = addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "A", "筒灯", "400");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "WL2", "L1", "筒灯", "300");
    addDevice(OdGePoint3d(6000, 0, 0), "AL1", "WL3", "L1", "筒灯", "200");
    addDevice(OdGePoint3d(9000, 0, 0), "AL1", "WL4", "B", "筒灯", "100");
    const OdDbObjectId twoPhase = addDevice(OdGePoint3d(12000, 0, 0), "AL1", "WL5", "L1L2", "筒灯", "600");
    const OdDbObjectId threePhase = addDevice(OdGePoint3d(15000, 0, 0), "AL1", "WL6", "L1L2L3", "筒灯", "900");
    // AL2: out of balance too, with three single-phase circuits only.
    for (int i = 0; i < 3; ++i) addDevice(OdGePoint3d(3000.0 * i, 5000, 0), "AL2", ("WL" + std::to_string(i + 1)).c_str(), "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    ASSERT_EQ(analysis()->m_unbalancedBoxes.GetSize(), 2);

    ASSERT_TRUE(run("@click 248\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(timesShown("\n回路数少于3条无法自动平衡!\n"), 1);
    const LsPlanBox& first = lightsysGlobals.planSet.boxes[0];
    // 400, 300, 200, 100: the 200 and the 100 share L1, the 300 goes to
    // L2, the 400 to L3.
    const char* const phases[] = {"L3", "L2", "L1", "L1", "L1L2", "L1L2L3"};
    for (int c = 0; c < 6; ++c) EXPECT_STREQ(first.circuits[c].phase, phases[c]) << first.circuits[c].number.GetString();
    EXPECT_EQ(xdata(a, "回路相序"), "L3") << "A ends as an L phase";
    EXPECT_EQ(xdata(twoPhase, "回路相序"), "L1L2");
    EXPECT_EQ(xdata(threePhase, "回路相序"), "L1L2L3");
    const LsPlanBox& second = lightsysGlobals.planSet.boxes[1];
    for (int c = 0; c < 3; ++c) EXPECT_STREQ(second.circuits[c].phase, "L1");
}

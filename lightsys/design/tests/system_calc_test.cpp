// The calculations carried by LsSystemCalc: the short links removed before
// a box is drawn, and the loads and design rules of the systems extracted
// from floor plans - the lamp table and the phase balance table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightsys/model/LsPlanSet.h"
#include "lightsys/model/LsSystemCalc.h"

namespace {

LsComponent component(const char* block, const char* type) {
    LsComponent c;
    c.blockName = block;
    c.blockType = type;
    return c;
}

const char* const kLink = "短接线";

// A circuit of the three slots given by their kinds ("短接线" is a link).
LsCircuit slots(std::vector<const char*> kinds) {
    LsCircuit c;
    for (const char* kind : kinds) c.components.Add(component(std::string(kind) == kLink ? "LHF1" : "LHA1", kind));
    return c;
}

std::vector<size_t> componentCounts(const LsDistBox& box) {
    std::vector<size_t> counts;
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) counts.push_back((size_t)box.circuits[i].components.GetSize());
    return counts;
}

LsPlanDevice device(const char* name, const char* power, int lamps = 1) {
    LsPlanDevice d;
    d.name = name;
    d.power = power;
    d.lampCount = lamps;
    return d;
}

LsPlanCircuit planCircuit(const char* number, const char* phase, std::vector<LsPlanDevice> devices,
                          const char* kx = "1") {
    LsPlanCircuit c;
    c.number = number;
    c.phase = phase;
    c.demandFactor = kx;
    for (const LsPlanDevice& d : devices) c.devices.Add(d);
    return c;
}

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

}  // namespace

TEST(AdjustShortLinks, DropsTheSlotsNoCircuitUses) {
    struct Case {
        std::vector<std::vector<const char*>> circuits;
        std::vector<size_t> kept;
    } cases[] = {
        {{{"自动开关", kLink, kLink}, {"漏电开关", kLink, kLink}}, {1, 1}},
        {{{"自动开关", "漏电开关", kLink}, {"自动开关", kLink, kLink}}, {2, 2}},
        {{{"自动开关", kLink, kLink}, {"自动开关", kLink, "热继电器"}}, {3, 3}},
        // Only the circuits before the first one without components count.
        {{{"自动开关", kLink, kLink}, {}, {"自动开关", "漏电开关", "热继电器"}}, {1, 0, 3}},
    };
    for (const Case& c : cases) {
        LsDistBox box;
        box.mainCircuit.components.Add(component("LHA1", "自动开关"));
        box.mainCircuit.components.Add(component("LHF1", kLink));
        for (const auto& kinds : c.circuits) box.circuits.Add(slots(kinds));
        LsSystemCalc::AdjustShortLinks(box);
        EXPECT_EQ(componentCounts(box), c.kept);
        EXPECT_EQ(box.mainCircuit.components.GetSize(), 2);
    }
}

TEST(AdjustShortLinks, TheBoxKeepsItsSecondComponentBehindALink) {
    LsDistBox box;
    box.mainCircuit.components.Add(component("LHF1", kLink));
    box.mainCircuit.components.Add(component("LHA1", "自动开关"));
    box.circuits.Add(slots({"自动开关", kLink, kLink}));
    LsSystemCalc::AdjustShortLinks(box);
    ASSERT_EQ(box.mainCircuit.components.GetSize(), 1);
    EXPECT_STREQ(box.mainCircuit.components[0].blockType, "自动开关");

    // A box without components is left as it is, its circuits included.
    LsDistBox bare;
    bare.circuits.Add(slots({"自动开关", kLink, kLink}));
    LsSystemCalc::AdjustShortLinks(bare);
    EXPECT_EQ(bare.circuits[0].components.GetSize(), 3);

    // A circuit short of slots counts its missing slots as empty.
    LsDistBox short_;
    short_.mainCircuit.components.Add(component("LHA1", "自动开关"));
    short_.circuits.Add(slots({"自动开关"}));
    short_.circuits.Add(slots({"自动开关", kLink, kLink}));
    LsSystemCalc::AdjustShortLinks(short_);
    EXPECT_EQ(componentCounts(short_), (std::vector<size_t>{1, 1}));
}

TEST(CalcPlanLoads, CircuitAndBoxLoadsByPhase) {
    LsPlanSet set;
    EXPECT_EQ(LsSystemCalc::CalcPlanLoads(set), 0);
    LsPlanBox box;
    box.number = "1AL1";
    box.circuits.Add(planCircuit("WL1", "L1", {device("荧光灯", "36"), device("荧光灯", "36")}, "0.8"));
    box.circuits.Add(planCircuit("WL2", "L2L3", {device("插座", "1000")}, "0"));
    box.circuits.Add(planCircuit("WL3", "L1", {}));
    box.circuits.Add(planCircuit("WL4", "无相", {device("插座", "500")}));
    set.boxes.Add(box);
    set.boxes.Add(LsPlanBox());
    ASSERT_EQ(LsSystemCalc::CalcPlanLoads(set), 1);
    const LsPlanBox& b = set.boxes[0];
    EXPECT_STREQ(b.circuits[0].load, "58");  // 72 W x 0.8 = 57.6
    EXPECT_STREQ(b.circuits[0].loadL1, "58");
    EXPECT_STREQ(b.circuits[0].loadL2, "0");
    EXPECT_STREQ(b.circuits[1].load, "1000");  // a factor of 0 is no factor
    EXPECT_STREQ(b.circuits[1].loadL2, "500");
    EXPECT_STREQ(b.circuits[1].loadL3, "500");
    EXPECT_STREQ(b.circuits[2].load, "0");
    EXPECT_STREQ(b.circuits[3].load, "500");
    EXPECT_STREQ(b.circuits[3].loadL1, "0");
    EXPECT_STREQ(b.load, "1558");
    EXPECT_STREQ(b.loadL1, "58");
    EXPECT_STREQ(b.loadL2, "500");
    EXPECT_STREQ(set.boxes[1].load, "");
}

TEST(CheckPlanRules, LampCountsOfACircuit) {
    struct Case {
        int chandeliers;
        int others;
        const char* message;  // empty: no message
    } cases[] = {
        {0, 30, "配电箱 1AL1 回路 WL1 的普通光源个数大于25个，不符合规范!"},
        {10, 20, "配电箱 1AL1 回路 WL1 的花灯光源个数为 10 个，普通光源个数为 20 个，请酌情考虑调整!"},
        {70, 0, "配电箱 1AL1 回路 WL1 的花灯光源个数大于60个，不符合规范!"},
        {70, 10, "配电箱 1AL1 回路 WL1 的花灯光源个数大于60个，不符合规范!"},
        {61, 26, "配电箱 1AL1 回路 WL1 的花灯光源个数大于60个，普通光源个数大于25个，不符合规范!"},
        {40, 26, "配电箱 1AL1 回路 WL1 的普通光源个数大于25个，不符合规范!"},
        {0, 25, ""},
        {60, 0, ""},
    };
    for (const Case& c : cases) {
        LsPlanSet set;
        LsPlanBox box;
        box.number = "1AL1";
        std::vector<LsPlanDevice> devices;
        if (c.chandeliers) devices.push_back(device("花灯", "500", c.chandeliers));
        if (c.others) devices.push_back(device("筒灯", "100", c.others));
        // On all three phases, so that the box is balanced and only the
        // lamps speak.
        box.circuits.Add(planCircuit("WL1", "L1L2L3", devices));
        set.boxes.Add(box);
        LsSystemCalc::CalcPlanLoads(set);
        CStringArray messages, unbalanced;
        LsSystemCalc::CheckPlanRules(set, messages, unbalanced);
        std::vector<std::string> expected;
        if (*c.message) expected.push_back(c.message);
        CString load;
        load.Format("配电箱 1AL1 负荷为 %dW.", (c.chandeliers ? 500 : 0) + (c.others ? 100 : 0));
        expected.push_back(load.GetString());
        EXPECT_EQ(toVector(messages), expected) << c.chandeliers << "/" << c.others;
        EXPECT_EQ(set.boxes[0].circuits[0].checkResult, *c.message ? 1 : 0);
    }
}

TEST(CheckPlanRules, PhasesOutsideThirtyFivePerCentOfTheAverage) {
    struct Case {
        double l1, l2, l3;
        const char* unbalanced;  // the phases named, empty for none
    } cases[] = {
        {1000, 1000, 1600, ""},    // 1600 is not above 1.35 x 1200 = 1620
        {1000, 1000, 1700, "L3"},  // above 1.35 x 1233.3 = 1665
        {0, 1000, 1000, "L1,L2,L3"},  // a phase without load is out of balance: 0 and 1000 are off 666.7
        {0, 0, 1000, "L1,L2,L3"},     // a box on one phase alone
        {0, 0, 0, ""},                // no load: nothing to balance
        {400, 1000, 1000, "L1"},   // below 0.65 x 800 = 520
    };
    for (const Case& c : cases) {
        LsPlanSet set;
        LsPlanBox box;
        box.number = "2AL1";
        const double loads[] = {c.l1, c.l2, c.l3};
        const char* const phases[] = {"L1", "L2", "L3"};
        for (int k = 0; k < 3; ++k) {
            if (loads[k] <= 0) continue;
            CString power;
            power.Format("%.f", loads[k]);
            box.circuits.Add(planCircuit(phases[k], phases[k], {device("筒灯", power)}));
        }
        set.boxes.Add(box);
        LsSystemCalc::CalcPlanLoads(set);
        CStringArray messages, unbalanced;
        LsSystemCalc::CheckPlanRules(set, messages, unbalanced);
        std::string expected = std::string("配电箱 2AL1 的 ") + c.unbalanced +
                               " 分相负荷不平衡，分相负荷应在配电箱平均负荷的±35﹪之间!";
        bool said = false;
        for (INT_PTR i = 0; i < messages.GetSize(); ++i) said |= expected == messages[i].GetString();
        EXPECT_EQ(said, *c.unbalanced != 0) << c.l1 << "/" << c.l2 << "/" << c.l3;
        EXPECT_EQ(toVector(unbalanced), *c.unbalanced ? std::vector<std::string>{"2AL1"} : std::vector<std::string>{});
        for (INT_PTR i = 0; i < set.boxes[0].circuits.GetSize(); ++i) {
            const LsPlanCircuit& circuit = set.boxes[0].circuits[i];
            const bool onMarked = std::string(c.unbalanced).find(circuit.phase.GetString()) != std::string::npos;
            EXPECT_EQ(circuit.checkResult, onMarked ? 2 : 0) << circuit.phase.GetString();
        }
    }
}

// Two- and three-phase circuits share their load among their phases before
// the balance is judged: L1 2500, L2 1500, L3 1000 of 5000 W (average
// 1666.7, allowed 1083.3 to 2250).
TEST(CheckPlanRules, CircuitsOnSeveralPhasesShareTheirLoadBeforeTheBalance) {
    LsPlanSet set;
    LsPlanBox box;
    box.number = "4AL1";
    box.circuits.Add(planCircuit("WL1", "L1", {device("筒灯", "1000")}));
    box.circuits.Add(planCircuit("WL2", "L1L2", {device("插座", "1000")}));
    box.circuits.Add(planCircuit("WL3", "L1L2L3", {device("插座", "3000")}));
    set.boxes.Add(box);
    ASSERT_EQ(LsSystemCalc::CalcPlanLoads(set), 1);
    const LsPlanBox& b = set.boxes[0];
    EXPECT_STREQ(b.load, "5000");
    EXPECT_STREQ(b.loadL1, "2500");
    EXPECT_STREQ(b.loadL2, "1500");
    EXPECT_STREQ(b.loadL3, "1000");
    CStringArray messages, unbalanced;
    LsSystemCalc::CheckPlanRules(set, messages, unbalanced);
    EXPECT_EQ(toVector(messages), (std::vector<std::string>{
                                      "配电箱 4AL1 的 L1,L3 分相负荷不平衡，分相负荷应在配电箱平均负荷的±35﹪之间!",
                                      "配电箱 4AL1 负荷为 5000W.",
                                  }));
    EXPECT_EQ(toVector(unbalanced), std::vector<std::string>{"4AL1"});
    // Every circuit touches L1 or L3.
    for (INT_PTR i = 0; i < b.circuits.GetSize(); ++i) EXPECT_EQ(b.circuits[i].checkResult, 2) << i;
}

TEST(CheckPlanRules, CircuitsWithoutDevicesAndTheOrderOfTheMessages) {
    LsPlanSet set;
    LsPlanBox box;
    box.number = "3AL1";
    box.circuits.Add(planCircuit("WL1", "L1", {}));
    box.circuits.Add(planCircuit("WL2", "L2", {device("花灯", "100", 5), device("筒灯", "100", 5)}));
    box.circuits.Add(planCircuit("WL3", "L3", {}));
    box.circuits.Add(planCircuit("WL4", "L1", {device("筒灯", "800")}));
    box.circuits.Add(planCircuit("WL5", "L3", {device("筒灯", "800")}));
    box.circuits.Add(planCircuit("WL6", "B", {device("筒灯", "100")}));
    set.boxes.Add(box);
    LsSystemCalc::CalcPlanLoads(set);
    // A circuit marked unbalanced before and balanced now is cleared.
    set.boxes[0].circuits[3].checkResult = 2;
    CStringArray messages, unbalanced;
    LsSystemCalc::CheckPlanRules(set, messages, unbalanced);
    // L2 carries 300 of 1900 W, below 0.65 x 633.3.
    EXPECT_EQ(toVector(messages),
              (std::vector<std::string>{
                  "指定平面图中没有发现连接于配电箱 3AL1 回路 WL1,WL3 的设备!",
                  "配电箱 3AL1 回路 WL2 的花灯光源个数为 5 个，普通光源个数为 5 个，请酌情考虑调整!",
                  "配电箱 3AL1 的 L2 分相负荷不平衡，分相负荷应在配电箱平均负荷的±35﹪之间!",
                  "配电箱 3AL1 负荷为 1900W.",
              }));
    const LsPlanBox& b = set.boxes[0];
    EXPECT_EQ(b.circuits[0].checkResult, 1);
    EXPECT_EQ(b.circuits[1].checkResult, 1);  // a rule mark is never cleared
    EXPECT_EQ(b.circuits[3].checkResult, 0);
    EXPECT_EQ(b.circuits[4].checkResult, 0);
    EXPECT_EQ(b.circuits[5].checkResult, 2);
    EXPECT_EQ(toVector(unbalanced), std::vector<std::string>{"3AL1"});
}

TEST(CalcPlanLoads, APowerOrFactorWrittenAsAFractionIsNoNumber) {
    LsPlanSet set;
    LsPlanBox box;
    box.circuits.Add(planCircuit("WL1", "L1", {device("荧光灯", "1/2"), device("荧光灯", "36")}, "1/2"));
    set.boxes.Add(box);
    ASSERT_EQ(LsSystemCalc::CalcPlanLoads(set), 1);
    // The fraction's device adds nothing, the fraction's factor is none.
    EXPECT_STREQ(set.boxes[0].circuits[0].load, "36");
}

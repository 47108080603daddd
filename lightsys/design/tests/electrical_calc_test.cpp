// The electrical arithmetic: phase texts, setting currents from a small
// setting-current table (a current equal to a rating, above every rating,
// below the minimum), the box load and summary, and the calculated power
// and current of the incoming line with and without demand factors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/electrical_calc.h"
#include "test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

LsComponent component(const char* block, const char* type) {
    LsComponent c;
    c.blockName = block;
    c.blockType = type;
    c.settingCurrent = "旧";
    return c;
}

LsCircuit circuit(const char* load, const char* phase, const char* cosPhi = "1", const char* kx = "") {
    LsCircuit c;
    c.number = "WL1";
    c.load = load;
    c.phase = phase;
    c.cosPhi = cosPhi;
    c.demandFactor = kx;
    c.components.Add(component("LHA1", "自动开关"));
    c.components.Add(component("LHF1", "短接线"));
    return c;
}

// A setting-current table in a fresh folder: breakers (A) 6 to 20 A, fuses
// (D) with notes behind "_", and a second breaker line with larger ratings.
struct CurrentTable {
    std::string linuxPath = makeTempDir("floor") + "LtsysFloorCurrent.txt";
    CString path = windowsPath(linuxPath);
    explicit CurrentTable(const std::string& content) { writeFile(linuxPath, content); }
};

const char kTable[] =
    "A#微型断路器#6,10,16,20#\r\n"
    "  D#熔断器#2_gG,4_gG,6_gG,10_gG\r\n"
    "C 电度表 5(20),10(40)\r\n";

}  // namespace

TEST(SplitPhases, ReadsBothFormsExactly) {
    struct Case {
        const char* phase;
        int count;
        std::vector<std::string> phases;
    } cases[] = {
        {"L1", 1, {"L1"}},           {"B", 1, {"B"}},
        {"L1L3", 2, {"L1", "L3"}},   {"L2L3", 2, {"L2", "L3"}},
        {"AC", 2, {"A", "C"}},       {"BC", 2, {"B", "C"}},
        {"ABC", 3, {"A", "B", "C"}}, {"L1L2L3", 3, {"L1", "L2", "L3"}},
        {"l1", -1, {}},              {"L1L2L3L1", -1, {}},
        {"", -1, {}},                {"L3L1", -1, {}},
    };
    for (const Case& c : cases) {
        CStringArray phases;
        phases.Add("旧");
        EXPECT_EQ(SplitPhases(phases, c.phase), c.count) << c.phase;
        EXPECT_EQ(toVector(phases), c.phases) << c.phase;
    }
}

TEST(LookupSettingCurrent, TakesTheSmallestRatingNotBelowTheCurrent) {
    CurrentTable table(kTable);
    struct Case {
        const char* kind;
        double current;
        const char* rating;
    } cases[] = {
        {"A", 3, "6"},   {"A", 6, "6"},   {"A", 10, "10"}, {"A", 10.01, "16"}, {"A", 12, "16"},
        {"A", 20, "20"}, {"A", 25, ""},   {"D", 3, "4"},   {"D", 10, "10"},    {"B", 3, ""},
        {"", 3, ""},     {"AB", 12, "16"},
    };
    for (const Case& c : cases) EXPECT_STREQ(LookupSettingCurrent(table.path, c.kind, c.current), c.rating) << c.kind << c.current;

    CString largest;
    EXPECT_STREQ(LookupSettingCurrent(table.path, "A", 25, &largest), "");
    EXPECT_STREQ(largest, "20");
    EXPECT_STREQ(LookupSettingCurrent(windowsPath(table.linuxPath + ".none"), "A", 3), "");

    // Two lines of one kind: the fitting rating of either, not the later line's.
    CurrentTable two("A#C65#6,10,16,20,25,32\r\nA#NS#63,80,100\r\n");
    EXPECT_STREQ(LookupSettingCurrent(two.path, "A", 12), "16");
    EXPECT_STREQ(LookupSettingCurrent(two.path, "A", 40), "63");
}

TEST(CalcSettingCurrent, CurrentRatingAndTheMinimum) {
    CurrentTable table(kTable);
    ModeScope lighting(kLsLightingMode);
    lightsysGlobals.minSettingCurrent[kLsLightingMode] = 16;
    struct Case {
        const char* load;
        const char* phase;
        const char* cosPhi;
        const char* current;
        const char* setting;
    } cases[] = {
        {"2200", "L1", "1", "10.00", "16"},        // equal to the rating 10, raised to the minimum
        {"2640", "L1", "1", "12.00", "16"},        // 12 A takes 16
        {"4180", "L2", "0.95", "20.00", "20"},     // equal to the largest rating
        {"660", "A", "1", "3.00", "16"},           // 3 A takes 6, raised to 16
        {"7600", "L1L2", "1", "20.00", "20"},      // two phases: 380 V
        {"13163", "L1L2L3", "1", "20.00", "20"},   // three phases: 658.16 V
        {"0", "L1", "1", "0.00", "16"},            // a spare circuit gets the minimum
        {"2200", "L1", "", "0.00", "16"},          // no power factor, no current
        {"2200", "L4", "1", "0.00", "16"},         // no phase, no current
    };
    for (const Case& c : cases) {
        LsCircuit row = circuit(c.load, c.phase, c.cosPhi);
        EXPECT_STREQ(CalcSettingCurrent(row, table.path), c.setting) << c.load << " " << c.phase;
        EXPECT_STREQ(row.current, c.current) << c.load << " " << c.phase;
        for (INT_PTR i = 0; i < row.components.GetSize(); ++i) EXPECT_STREQ(row.components[i].settingCurrent, c.setting);
    }

    // The minimum of the power mode is the power mode's.
    ModeScope power(kLsPowerMode);
    lightsysGlobals.minSettingCurrent[kLsPowerMode] = 6.5;
    LsCircuit row = circuit("660", "L1");
    EXPECT_STREQ(CalcSettingCurrent(row, table.path), "6.5");
    lightsysGlobals.minSettingCurrent[kLsPowerMode] = 16;

    // Without a table the lookup finds nothing: the minimum.
    row = circuit("2640", "L1");
    EXPECT_STREQ(CalcSettingCurrent(row, windowsPath(table.linuxPath + ".none")), "16");
}

TEST(CalcSettingCurrent, ACurrentAboveEveryRatingIsSaidNotHidden) {
    CurrentTable table(kTable);
    ModeScope lighting(kLsLightingMode);
    ConsoleRecord console;
    LsCircuit row = circuit("5500", "L1");  // 25 A, the table stops at 20
    row.number = "WL7";
    // Neither the largest rating nor the minimum: "—", which no later step
    // raises (it once became 16 A on the way to the drawing).
    EXPECT_STREQ(CalcSettingCurrent(row, table.path), kLsNoRating);
    EXPECT_STREQ(row.current, "25.00");
    EXPECT_STREQ(row.components[0].settingCurrent, kLsNoRating);
    EXPECT_TRUE(IsNoRating(row.components[0].settingCurrent));
    EXPECT_FALSE(IsNoRating("16"));
    EXPECT_FALSE(IsNoRating(""));
    EXPECT_TRUE(console.shows("回路WL7的计算电流为25.00A,大于整定电流表中该类元件的最大额定电流20A")) << console.text();
}

TEST(ComponentKindLetter, IsTheLetterPartFromItsThirdCharacter) {
    EXPECT_STREQ(ComponentKindLetter("LHA1"), "A");
    EXPECT_STREQ(ComponentKindLetter("LHEV12"), "EV");
    EXPECT_STREQ(ComponentKindLetter("LH1"), "");
    EXPECT_STREQ(ComponentKindLetter(""), "");
}

TEST(CalcBoxLoad, SharesLoadsAmongPhasesAndTriplesTheLargest) {
    LsDistBox box;
    box.circuits.Add(circuit("1000", "L1"));
    box.circuits.Add(circuit("1000", "L1L2"));
    box.circuits.Add(circuit("3000", "L1L2L3"));
    box.circuits.Add(circuit("800", "no phase"));
    double total = 0, l1 = 0, l2 = 0, l3 = 0;
    EXPECT_EQ(CalcBoxLoad(total, l1, l2, l3, box), 1);
    EXPECT_EQ(l1, 2500);
    EXPECT_EQ(l2, 1500);
    EXPECT_EQ(l3, 1000);
    EXPECT_EQ(total, 7500);
    // The box load is in watts; kilowatts are only for showing.
    EXPECT_STREQ(box.load, "7500.00");
    EXPECT_STREQ(KilowattText(total), "7.50");

    LsDistBox empty;
    EXPECT_EQ(CalcBoxLoad(total, l1, l2, l3, empty), 1);
    EXPECT_STREQ(empty.load, "0.00");
}

TEST(UpdateBoxSummary, AveragePowerFactorAndThePhasesUsed) {
    LsDistBox box;
    box.circuits.Add(circuit("1000", "L1", "0.9"));
    box.circuits.Add(circuit("1000", "C", "0.8"));
    CString phases, average;
    UpdateBoxSummary(box, phases, average);
    EXPECT_STREQ(average, "0.85");
    EXPECT_STREQ(box.averageCos, "0.85");
    EXPECT_STREQ(box.mainCircuit.cosPhi, "0.85");
    EXPECT_STREQ(phases, "L1L3");
    EXPECT_STREQ(box.mainCircuit.phase, "L1L3");

    // A box without circuits has no average, and no division by zero.
    LsDistBox empty;
    empty.averageCos = "0.9";
    phases.Empty();
    UpdateBoxSummary(empty, phases, average);
    EXPECT_STREQ(average, "");
    EXPECT_STREQ(empty.averageCos, "");
    EXPECT_STREQ(phases, "");
}

TEST(CalcBoxPowerAndCurrent, PjsAndIjsOfTheIncomingLine) {
    ASSERT_EQ(lightsysGlobals.demandFactorSwitch, 1);
    struct Case {
        std::vector<LsCircuit> circuits;
        double power;
        double current;
    } cases[] = {
        // One phase: P 800, Q 600 on L1, tripled, over 660 V.
        {{circuit("1000", "L1", "0.8", "0.8")}, 2400, 3000 / 660.0},
        // Three phases, cos 0.8: 3000 W, 3750 VA at 658.16 V.
        {{circuit("3000", "L1L2L3", "0.8", "1")}, 3000, 3750 / 658.16},
        // An empty and a zero demand factor count as 1, as they do everywhere.
        {{circuit("1000", "L1", "1", ""), circuit("1000", "L2", "1", "0")}, 3000, 3000 / 658.16},
        // A power factor of 0 gives no reactive power, not an infinite one.
        {{circuit("1000", "L1", "0", "1")}, 3000, 3000 / 660.0},
        // A circuit without a phase adds nothing.
        {{circuit("1000", "L1", "1", "1"), circuit("5000", "X", "1", "1")}, 3000, 3000 / 660.0},
    };
    for (const Case& c : cases) {
        CArray<LsCircuit, const LsCircuit&> circuits;
        for (const LsCircuit& row : c.circuits) circuits.Add(row);
        double power = -1, current = -1;
        CalcBoxPowerAndCurrent(power, current, circuits);
        EXPECT_NEAR(power, c.power, 1e-9);
        EXPECT_NEAR(current, c.current, 1e-9);
    }

    CArray<LsCircuit, const LsCircuit&> none;
    double power = 7, current = 8;
    CalcBoxPowerAndCurrent(power, current, none);
    EXPECT_EQ(power, 7);
    EXPECT_EQ(current, 8);
}

TEST(CalcBoxPowerAndCurrent, TheSwitchAtZeroCountsEveryFactorAsOne) {
    CArray<LsCircuit, const LsCircuit&> circuits;
    circuits.Add(circuit("1000", "L1", "1", "0.5"));
    double power = 0, current = 0;
    CalcBoxPowerAndCurrent(power, current, circuits);
    EXPECT_EQ(power, 1500);
    lightsysGlobals.demandFactorSwitch = 0;
    CalcBoxPowerAndCurrent(power, current, circuits);
    lightsysGlobals.demandFactorSwitch = 1;
    EXPECT_EQ(power, 3000);
    EXPECT_NEAR(current, 3000 / 660.0, 1e-9);
}

TEST(NumberOf, AFractionIsNoNumberAndADecimalIsItsValue) {
    struct Case {
        const char* text;
        double value;
        int decimal;  // IsDecimalNumber
    } cases[] = {
        {"1200", 1200, 1},  {" 0.75 ", 0.75, 1}, {"-3", -3, 1},  {"1E+3", 1000, 1},
        {"1/2", 0, 0},      {"3/4", 0, 0},       {"50%", 0, 0},  {"5‰", 0, 0},
        {"", 0, 0},         {"abc", 0, 0},
        // A number with a unit is read as the C library reads it, as before;
        // it is no decimal number to be typed.
        {"20A", 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumberOf(c.text), c.value) << c.text;
        double value = -1;
        EXPECT_EQ(IsDecimalNumber(c.text, &value), c.decimal) << c.text;
        if (c.decimal) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberOf, TheCalculationsReadAFractionAsNoNumberEverywhere) {
    // A load of "1/2" is no load, not 1 W; a demand factor of "1/2" is no
    // factor (1), as an empty one; a power factor of "1/2" gives no current.
    LsDistBox box;
    box.circuits.Add(circuit("1/2", "L1"));
    box.circuits.Add(circuit("600", "L2", "1", "1/2"));
    double total = 0, l1 = 0, l2 = 0, l3 = 0;
    CalcBoxLoad(total, l1, l2, l3, box);
    EXPECT_EQ(l1, 0);
    EXPECT_EQ(l2, 600);
    double power = 0, current = 0;
    CalcBoxPowerAndCurrent(power, current, box.circuits);
    EXPECT_EQ(power, 1800);

    CurrentTable table(kTable);
    LsCircuit fraction = circuit("2200", "L1", "1/2");
    CalcSettingCurrent(fraction, table.path);
    EXPECT_STREQ(fraction.current, "0.00");
    LsCircuit load = circuit("1/2", "L1");
    CalcSettingCurrent(load, table.path);
    EXPECT_STREQ(load.current, "0.00");

    LsDistBox cosines;
    cosines.circuits.Add(circuit("1000", "L1", "1/2"));
    cosines.circuits.Add(circuit("1000", "L1", "0.8"));
    CString phases, average;
    UpdateBoxSummary(cosines, phases, average);
    EXPECT_STREQ(average, "0.4");
}

TEST(LookupSettingCurrent, ARatingWrittenAsAFractionIsNoRating) {
    CurrentTable table("A#微型断路器#6,1/2,16#\r\n");
    EXPECT_STREQ(LookupSettingCurrent(table.path, "A", 0.4), "6");
}

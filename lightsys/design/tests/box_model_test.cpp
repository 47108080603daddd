// The box model: what new components, circuits and boxes hold, and what
// their assignment copies - a circuit's components replaced, not merged; a
// box's circuits and style carried over; a self-assignment harmless.
#include <gtest/gtest.h>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDistBox.h"
#include "lightsys/model/LsSystemCalc.h"
#include "lightsys/model/LsSystemQuery.h"

namespace {

// The block's library and setting current are not set here, so they keep what a new component
// holds. Without a third argument the model is the empty text, as for a short link.
LsComponent component(const char* block, const char* type, const char* model = "") {
    LsComponent c;
    c.blockName = block;
    c.blockType = type;
    c.model = model;
    return c;
}

// The components are identical, so tests can tell circuits apart only by number and component
// count. A count of 0 gives a circuit without components.
LsCircuit circuit(const char* number, int components) {
    LsCircuit c;
    c.number = number;
    c.load = "1200";
    c.phase = "L1";
    c.cosPhi = "0.9";
    for (int i = 0; i < components; ++i) c.components.Add(component("LHA1", "自动开关", "C65N"));
    return c;
}

}  // namespace

TEST(LsDistBoxModel, NewBoxHoldsTheRootFolderAndTheSaveFlag) {
    LsDistBox box;
    EXPECT_STREQ(box.schemeFile, lightsysGlobals.rootPath);
    EXPECT_EQ(box.saveFlag, 1);
    EXPECT_STREQ(box.schemeName, "");
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    EXPECT_EQ(box.circuits.GetSize(), 0);
    EXPECT_EQ(box.style.circuitSpacing, 16.0);
    LsSystemCalc calc;
    LsSystemQuery query;
    EXPECT_EQ(calc.saveFlag, 1);
    EXPECT_EQ(query.circuits.GetSize(), 0);
}

TEST(LsDistBoxModel, CircuitAssignmentReplacesTheComponents) {
    // Five components meet two: a merge would end with seven, and a copy slot by slot would leave
    // three old ones behind the new.
    LsCircuit target = circuit("HL9", 5);
    // Only the target has a use. The empty use of the source must overwrite it, so an assignment
    // that skipped empty texts would fail below.
    target.use = "插座";
    LsCircuit source = circuit("HL1", 0);
    source.components.Add(component("LHA1", "自动开关", "C65N"));
    source.components.Add(component("LHF1", "短接线"));
    source.demandFactor = "0.8";
    source.current = "5.45";
    target = source;
    EXPECT_STREQ(target.number, "HL1");
    EXPECT_STREQ(target.use, "");
    EXPECT_STREQ(target.demandFactor, "0.8");
    EXPECT_STREQ(target.current, "5.45");
    ASSERT_EQ(target.components.GetSize(), 2);
    EXPECT_STREQ(target.components[0].blockName, "LHA1");
    EXPECT_STREQ(target.components[1].blockType, "短接线");
}

TEST(LsDistBoxModel, BoxAssignmentCopiesEverything) {
    LsDistBox source;
    source.schemeFile = "Z:\\x\\住宅.txt";
    source.schemeName = "住宅";
    source.saveFlag = 0;
    source.boxNumber = "1AL1";
    source.mainCircuit.components.Add(component("LHA2", "自动开关", "C65N"));
    source.circuits.Add(circuit("WL1", 3));
    source.circuits.Add(circuit("WL2", 3));
    source.style.styleName = "横排";
    source.style.drawDirection = 0;

    LsDistBox target;
    // The target starts with more circuits than the source, so the array has to shrink from three
    // to two and not just be overwritten at the front.
    target.circuits.Add(circuit("X", 1));
    target.circuits.Add(circuit("Y", 1));
    target.circuits.Add(circuit("Z", 1));
    target = source;
    EXPECT_STREQ(target.schemeFile, "Z:\\x\\住宅.txt");
    EXPECT_STREQ(target.schemeName, "住宅");
    EXPECT_EQ(target.saveFlag, 0);
    EXPECT_STREQ(target.boxNumber, "1AL1");
    ASSERT_EQ(target.mainCircuit.components.GetSize(), 1);
    ASSERT_EQ(target.circuits.GetSize(), 2);
    EXPECT_STREQ(target.circuits[1].number, "WL2");
    // The count reaches one level down: the components inside the copied circuits must come along,
    // not only the circuits' own texts.
    EXPECT_EQ(target.circuits[1].components.GetSize(), 3);
    EXPECT_STREQ(target.style.styleName, "横排");
    EXPECT_EQ(target.style.drawDirection, 0);

    // A box without circuits leaves the target without circuits.
    LsDistBox empty;
    target = empty;
    EXPECT_EQ(target.circuits.GetSize(), 0);

    LsDistBox copy(source);
    // An assignment that emptied its target before reading the source would lose both circuits
    // here, because the two are the same object.
    copy = copy;
    EXPECT_EQ(copy.circuits.GetSize(), 2);
    EXPECT_STREQ(copy.circuits[0].components[0].model, "C65N");
}

TEST(LsDistBoxModel, ResetRecordEmptiesWhatARecordCarries) {
    LsDistBox box;
    box.schemeFile = "Z:\\x\\a.txt";
    // Both values differ from those of a new box, so a reset that rebuilt the whole box would show
    // up in the checks of what stays.
    box.saveFlag = 0;
    box.libraryDrawing = "Lib\\LumqModel.dwg";
    box.schemeName = "a";
    box.styleName = "横排";
    box.settingCurrent = "40";
    box.boxNumber = "1AL1";
    box.load = "100";
    box.averageCos = "0.9";
    box.mainCircuit.components.Add(component("LHA1", "自动开关"));
    box.circuits.Add(circuit("WL1", 3));
    box.style.styleName = "横排";
    box.ResetRecord();
    for (const CString* text : {&box.libraryDrawing, &box.schemeName, &box.styleName, &box.settingCurrent,
                                &box.boxNumber, &box.load, &box.averageCos})
        EXPECT_STREQ(*text, "");
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    EXPECT_EQ(box.circuits.GetSize(), 0);
    // What is no part of the record stays.
    EXPECT_STREQ(box.schemeFile, "Z:\\x\\a.txt");
    EXPECT_EQ(box.saveFlag, 0);
    // The box has two style names: box.styleName belongs to the record and is emptied, while the
    // name inside the loaded style is left alone.
    EXPECT_STREQ(box.style.styleName, "横排");
}

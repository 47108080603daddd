// The label texts of the system diagram: component labels by the style's
// format for the component's type, circuit labels in their one-line and
// column forms, the Latin letters of conduit and laying texts, and the
// table cell texts.
#include <gtest/gtest.h>

#include "DbText.h"
#include "KpGlb.h"
#include "LsDrawnComponent.h"
#include "diagram_fixture.h"
#include "diagram_labels.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/electrical_calc.h"

namespace {

using diagramtest::component;
using diagramtest::labelledStyle;

// The style of the worked examples: the style editor's type list, 自动开关
// taking 元件1标注格式 and 电度表 元件3标注格式.
KpStLumqStyle exampleStyle(const char* breakerFormat) {
    KpStLumqStyle style = labelledStyle(true);
    style.componentFormats.SetAt(0, breakerFormat);
    return style;
}

LsDrawnComponent breaker(const char* phase) {
    return LsDrawnComponent(component("LHA1", "自动开关", "C65N", "16"), phase);
}

TEST(ComponentLabel, FollowsTheFormatOfItsType) {
    struct Case {
        const char* format;
        const char* phase;
        const char* label;
    };
    const Case cases[] = {
        {"型号#-#极数#/#电流", "L1", "C65N-1P/16A"},
        {"型号#-#极数#/#电流", "L1L2L3", "C65N-3P/16A"},
        {"型号#-#极数#/#电流", "AB", "C65N-2P/16A"},
        {"型号#-#极数#/#电流", "", "C65N-3P/16A"},      // no phase: three poles
        {"空格#型号#空格", "L1", "C65N"},                 // trimmed
        {"", "L1", "C65N"},                                // no format: the model
        {"额定电流", "L1", "16A"},                         // containment
        {"分断电流", "L1", "16A"},                         // both words, once
        {"<<<型号>>>", "L1", "C65N型号"},                  // fixed text meets the 型号 rule too
        {"<<<>>>#型号", "L1", "C65N"},                     // bare markers yield nothing
        {"-#空格#-", "L1", "- -"},
        {"#空格##", "L1", "C65N"},                         // only blanks: the model
        {"元件类型#(#型号#)", "L1", "自动开关(C65N)"},
        {" 型号 # - #电流", "L1", "C65N-16A"},             // items are trimmed
        {"型号#未知", "L1", "C65N"},                       // a word of no rule yields nothing
    };
    for (const Case& c : cases) {
        KpStLumqStyle style = exampleStyle(c.format);
        EXPECT_STREQ(breaker(c.phase).GetLabelText(&style), c.label) << c.format << " / " << c.phase;
    }
}

// A breaker whose current no rating carries, or whose rating is empty, is
// labelled "—" in place of the rating: never "C65N-1P/A", never a rating
// it does not have.
TEST(ComponentLabel, AMissingRatingIsShownAsADash) {
    KpStLumqStyle style = exampleStyle("型号#-#极数#/#电流");
    for (const char* rating : {kLsNoRating, "", " — "}) {
        LsDrawnComponent c(component("LHA1", "自动开关", "C65N", rating), "L1");
        EXPECT_STREQ(c.GetLabelText(&style), "C65N-1P/—") << "[" << rating << "]";
    }
    EXPECT_STREQ(RatingText("16"), "16A");
}

TEST(ComponentLabel, FindsItsFormatByItsTypeAfterTheCircuitLabelEntry) {
    KpStLumqStyle style = labelledStyle(true);
    // 电度表 is the third device type: 元件3标注格式 (型号#空格#电流).
    LsDrawnComponent meter(component("LHC1", "电度表", "DDS", "20"), "L1");
    EXPECT_STREQ(meter.GetLabelText(&style), "DDS 20A");
    // The first entry stands for the circuit label and never matches.
    LsDrawnComponent circuitLabel(component("LHA1", "回路标注", "C65N", "16"), "L1");
    EXPECT_STREQ(circuitLabel.GetLabelText(&style), "C65N");
    // Types are compared exactly.
    LsDrawnComponent other(component("LHA1", "自动开关 ", "C65N", "16"), "L1");
    EXPECT_STREQ(other.GetLabelText(&style), "C65N");
    // A type past the formats the style holds has an empty format.
    style.componentFormats.SetSize(2);
    EXPECT_STREQ(meter.GetLabelText(&style), "DDS");

    for (const char* types : {"", "回路标注#"}) {
        style.componentTypes = types;
        EXPECT_STREQ(breaker("L1").GetLabelText(&style), "C65N") << types;
    }
}

LsCircuit exampleCircuit() {
    LsCircuit c;
    c.number = "N1";
    c.wireType = "BV-450";
    c.wireSize = "3x2.5";
    c.conduitMaterial = "SC焊接钢管";
    c.conduitSize = "15";
    c.laying = "WC暗敷";
    c.phase = "L1";
    return c;
}

CString circuitLabel(const LsCircuit& c, const char* format, int direction) {
    KpStLumqStyle style = labelledStyle(direction != 0);
    style.circuitLabelFormat = format;
    return c.GetLabelText(&style);
}

TEST(CircuitLabel, WorkedExamplesInBothForms) {
    const char* wiring = "回路编号#-#线路型号#-#线路规格#-#管槽材料#管槽规格#-#敷设";
    EXPECT_STREQ(circuitLabel(exampleCircuit(), wiring, 1), "N1-BV-450-(3x2.5)-SC15-WC");
    EXPECT_STREQ(circuitLabel(exampleCircuit(), wiring, 0), "N1#-BV-450#-3x2.5#-SC#15#-WC#");

    LsCircuit n3 = exampleCircuit();
    n3.number = "N3";
    EXPECT_STREQ(circuitLabel(n3, "<<<照明>>>#回路编号", 1), "照明N3");

    LsCircuit loaded = exampleCircuit();
    loaded.load = "1500";
    loaded.current = "7.58";
    loaded.demandFactor = "0.8";
    EXPECT_STREQ(circuitLabel(loaded, "回路负荷#/#回路整定电流#/#需用系数", 1), "1.50kW/7.58A/0.8");
    EXPECT_STREQ(circuitLabel(loaded, "回路负荷#/#回路整定电流#/#需用系数", 0), "1.50kW#/7.58A#/0.8#");
}

TEST(CircuitLabel, EdgeCases) {
    struct Case {
        const char* format;
        const char* load;
        int direction;
        const char* label;
    };
    const Case cases[] = {
        {"回路负荷", "", 1, ""},               // no load: not even "kW"
        {"回路负荷", "", 0, ""},
        {"回路负荷", "0", 1, "0kW"},
        {"回路负荷", "800", 1, "0.80kW"},
        {"回路负荷", "800", 0, "0.80kW#"},
        {" 回路编号 #空格#相序", "", 1, "N1 L1"},  // items are trimmed, the label is not
        {"#回路编号#", "", 1, " N1"},            // an empty item is a blank in both forms
        {"#回路编号#", "", 0, " N1#"},
        {"(#回路编号#)#空格", "", 0, "N1#"},      // brackets and 空格 drop out of the column form
        {"(#回路编号#)#空格", "", 1, "(N1) "},
        {"COSφ", "", 1, ""},                     // case counts
        {"", "", 1, ""},
        {"", "", 0, ""},
        {"管槽材料#敷设", "", 1, "SCWC"},
    };
    for (const Case& c : cases) {
        LsCircuit circuit = exampleCircuit();
        circuit.load = c.load;
        EXPECT_STREQ(circuitLabel(circuit, c.format, c.direction), c.label)
            << c.format << " / " << c.load << " / " << c.direction;
    }
}

TEST(CircuitLabel, PowerModeHidesAPhaseOfThreeSinglePhases) {
    struct Case {
        int mode;
        const char* phase;
        const char* shown;
    };
    const Case cases[] = {
        {kLsPowerMode, "L1L2L3", ""},
        {kLsPowerMode, "ABC", ""},
        {kLsPowerMode, "L2", "L2"},
        {kLsLightingMode, "L1L2L3", "L1L2L3"},
        {kLsLightingMode, "L2", "L2"},
    };
    for (const Case& c : cases) {
        ModeScope mode(c.mode);
        LsCircuit circuit = exampleCircuit();
        circuit.phase = c.phase;
        EXPECT_STREQ(circuitLabel(circuit, "回路编号#相序", 1), CString("N1") + c.shown) << c.mode << " " << c.phase;
    }
}

TEST(LatinLetters, KeepsTheLettersOfWholeSingleByteCharacters) {
    struct Case {
        const char* text;
        const char* letters;
    };
    const Case cases[] = {
        {"SC焊接钢管", "SC"},
        {"穿PVC管暗敷", "PVC"},
        {"WC/CC暗敷", "WCCC"},
        {"JDG紧定式钢导管 20", "JDG"},
        // 丄 is 0x81 0x41 in GBK: its trail byte is an "A" that must not be taken.
        {"丄SC丄", "SC"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(LatinLetters(c.text), c.letters) << c.text;
}

TEST(LoadKilowatts, TwoDecimalsUnlessExactlyZero) {
    EXPECT_STREQ(LoadKilowatts("1500"), "1.50");
    EXPECT_STREQ(LoadKilowatts("800"), "0.80");
    EXPECT_STREQ(LoadKilowatts("0"), "0");
    EXPECT_STREQ(LoadKilowatts("12500W"), "12.50");  // the leading number
    EXPECT_STREQ(LoadKilowatts("kW"), "0");
}

using TableText = DiagramSession;

TEST_F(TableText, CentredOnTheTableTextLayerUnlessNoLabelLayerIsSet) {
    KpStLumqStyle style = labelledStyle(true);
    lightsysGlobals.scaleRatio = 2.0;
    OdDbObjectId id;
    ASSERT_EQ(CreateTableText(id, "WL1", &style, OdGePoint3d(10, 20, 0), nullptr, db), 0);
    ASSERT_FALSE(id.isNull());
    OdDbTextPtr text = OdDbText::cast(id.openObject().get());
    ASSERT_FALSE(text.isNull());
    EXPECT_STREQ(KpGlb::TransToCStr(text->textString()), "WL1");
    EXPECT_EQ(text->horizontalMode(), OdDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), OdDb::kTextVertMid);
    EXPECT_DOUBLE_EQ(text->height(), 7.0);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_EQ(layerOf(text.get()), "电气-系统-表格文字");

    // An empty text succeeds and makes nothing; the id stays as it was.
    OdDbObjectId kept = id;
    EXPECT_EQ(CreateTableText(kept, "", &style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    EXPECT_EQ(kept, id);
    // No label layer: 95 whatever the text.
    style.labelLayer.Empty();
    OdDbObjectId none;
    EXPECT_EQ(CreateTableText(none, "WL2", &style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(entities(OdDbText::desc()).size(), 1u);
    // A layer standard without the table text layer: 95.
    style.labelLayer = "标注层";
    dropLayerMeaning("电气-照明系统-表格文字");
    EXPECT_EQ(CreateTableText(none, "WL2", &style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_EQ(entities(OdDbText::desc()).size(), 1u);
}

}  // namespace

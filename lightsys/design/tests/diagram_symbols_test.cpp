// The pieces of every row of a diagram and the incoming row: the wire's
// width and colour from the layer standard, the component symbol from the
// shipped library with its turn, layer, label and extent along the row,
// and the incoming row, which takes back all it drew when it fails.
#include <gtest/gtest.h>

#include <cmath>

#include "DbBlockReference.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpStLayerParam.h"
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "diagram_fixture.h"
#include "diagram_symbols.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

using diagramtest::component;
using diagramtest::labelledStyle;

using RowPieces = DiagramSession;

// Crosses two sources of look with two ratios. The base width, 0.5 with a record and 0.4 without,
// is multiplied by the scale ratio, so 0.4 x 2.5 gives 1.0 just as 0.5 x 2.0 does. The colour does
// not depend on the ratio. The polyline is never added to a database, so no session is needed.
TEST(WireLook, TheLayerRecordsLineWeightOrTheStylesColour) {
    KpStLumqStyle style = labelledStyle(true);
    // Must differ from 256, or the cases with and without a record could not be told apart by
    // colour.
    style.wireColor = 5;
    struct Case {
        bool recorded;
        double ratio;
        double width;
        OdUInt16 colour;
    };
    const Case cases[] = {
        {true, 1.0, 0.5, 256},   // line weight 50: 0.5 wide, the layer's colour
        {true, 2.0, 1.0, 256},
        {false, 1.0, 0.4, 5},    // no record: 0.4 wide in the style's colour
        {false, 2.5, 1.0, 5},
    };
    // A plain TEST has no fixture, so the global ratio is put back by hand at the end. The loop
    // uses EXPECT and not ASSERT: a failed ASSERT would return early and leave the changed ratio
    // to later tests.
    const double saved = lightsysGlobals.scaleRatio;
    for (const Case& c : cases) {
        lightsysGlobals.scaleRatio = c.ratio;
        KpStLayerParam record;
        record.LineWeight = 50;
        OdDbPolylinePtr wire = OdDbPolyline::createObject();
        wire->addVertexAt(0, OdGePoint2d(0, 0));
        wire->addVertexAt(1, OdGePoint2d(10, 0));
        SetWireLook(wire.get(), c.recorded ? &record : nullptr, style);
        EXPECT_DOUBLE_EQ(wire->getConstantWidth(), c.width) << c.recorded << " " << c.ratio;
        EXPECT_EQ(wire->colorIndex(), c.colour) << c.recorded << " " << c.ratio;
    }
    lightsysGlobals.scaleRatio = saved;
}

// Both points lie at z 3, yet the wire is expected at elevation 0. The second half removes the
// wire layer's meaning and checks that the call then gives 95, leaves the id null and adds no
// polyline.
TEST_F(RowPieces, AWireSegmentLiesOnTheWireLayerAsWideAsItsLineWeight) {
    KpStLumqStyle style = labelledStyle(true);
    OdDbObjectId id;
    ASSERT_EQ(DrawWireSegment(id, OdGePoint3d(0, 0, 3), OdGePoint3d(15, 0, 3), style, nullptr, db), 0);
    OdDbPolylinePtr wire = OdDbPolyline::cast(id.openObject().get());
    ASSERT_FALSE(wire.isNull());
    EXPECT_EQ(layerOf(wire.get()), "电气-系统-导线");
    EXPECT_DOUBLE_EQ(wire->getConstantWidth(), 0.5);  // the shipped line weight 50
    EXPECT_EQ(wire->colorIndex(), 256);
    ASSERT_EQ(wire->numVerts(), 2u);
    // The overload with a 3D point includes the polyline's elevation, so comparing with z 0 shows
    // that the 3 was dropped.
    OdGePoint3d end;
    wire->getPointAt(1, end);
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(15, 0, 0)));

    // Takes the meaning, 电气-照明系统-导线, and not the name of the layer it stands for, 电气-系统-导线.
    dropLayerMeaning("电气-照明系统-导线");
    OdDbObjectId none;
    EXPECT_EQ(DrawWireSegment(none, OdGePoint3d(0, 0, 0), OdGePoint3d(15, 0, 0), style, nullptr, db), 95);
    EXPECT_TRUE(none.isNull());
    // The one polyline is the segment drawn at the start of the test.
    EXPECT_EQ(entities(OdDbPolyline::desc()).size(), 1u);
}

// Gives the first block reference in the order of the ids, or a null pointer when there is none,
// so callers assert on isNull before using it.
OdDbBlockReferencePtr referenceOf(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject().get());
        if (!reference.isNull()) return reference;
    }
    return OdDbBlockReferencePtr();
}

// Stops at the first text. For a row of several components that is the label of the first one,
// which the incoming row's test relies on.
OdDbTextPtr textIn(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        OdDbTextPtr text = OdDbText::cast(id.openObject().get());
        if (!text.isNull()) return text;
    }
    return OdDbTextPtr();
}

// The row advances from the insertion point by the symbol's length, 10 + 10 = 20. The label starts
// at the insertion point's x, 4.5 above the wire.
TEST_F(RowPieces, AHorizontalSymbolAdvancesTheRowByItsWidthWithItsLabelAbove) {
    KpStLumqStyle style = labelledStyle(true);
    // The phase given here shows up in the label: L1 gives 1P, while the incoming row's L1L2L3
    // gives 3P.
    LsDrawnComponent breaker(component("LHA1", "自动开关", "C65N", "16"), "L1");
    // The library the component names is not the one the symbol comes from.
    breaker.libraryName = "Z:\\elsewhere\\other.dwg";
    OdDbObjectIdArray ids;
    // Starts away from the expected result, so an end point that Draw did not write cannot pass.
    OdGePoint3d end(-1, -1, -1);
    ASSERT_EQ(breaker.Draw(ids, end, style, OdGePoint3d(10, 0, 0), nullptr, db), 0);
    EXPECT_STREQ(breaker.libraryName, lightsysGlobals.lightingComponentLibrary);
    // The order matters to the casts below: the symbol comes first, its label second.
    ASSERT_EQ(ids.length(), 2u);
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(ids[0].openObject().get());
    ASSERT_FALSE(reference.isNull());
    EXPECT_STREQ(KpEnt::GetEntName(ids[0]).GetString(), "LHA1");
    EXPECT_DOUBLE_EQ(reference->rotation(), 0.0);
    EXPECT_TRUE(reference->position().isEqualTo(OdGePoint3d(10, 0, 0)));
    EXPECT_EQ(layerOf(reference.get()), "电气-系统-元件");  // the map's LH entry
    // The breaker is 10 long in the library.
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(20, 0, 0))) << end.x << "," << end.y;
    OdDbTextPtr label = OdDbText::cast(ids[1].openObject().get());
    ASSERT_FALSE(label.isNull());
    EXPECT_STREQ(KpGlb::TransToCStr(label->textString()), "C65N-1P/16A");
    EXPECT_TRUE(label->alignmentPoint().isEqualTo(OdGePoint3d(10, 4.5, 0)));
    EXPECT_EQ(label->horizontalMode(), OdDb::kTextLeft);
}

// A vertical row runs downwards, so the symbol is turned by 270 degrees and the end point lies
// below the start: 100 - 12 x 2 = 76. The ratio scales the symbol in x but leaves z at 1.
TEST_F(RowPieces, AVerticalSymbolTurnsThreeQuartersWithItsLabelOnTheRight) {
    lightsysGlobals.scaleRatio = 2.0;
    KpStLumqStyle style = labelledStyle(false);
    LsDrawnComponent meter(component("LHC1", "电度表", "DDS", "20"), "L1");
    OdDbObjectIdArray ids;
    OdGePoint3d end;
    ASSERT_EQ(meter.Draw(ids, end, style, OdGePoint3d(0, 100, 0), nullptr, db), 0);
    OdDbBlockReferencePtr reference = referenceOf(ids);
    ASSERT_FALSE(reference.isNull());
    // The turn brings in rounding, so angles and points are compared with a tolerance here, not
    // exactly as in the horizontal case.
    EXPECT_NEAR(reference->rotation(), 3 * M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sx, 2.0);
    EXPECT_DOUBLE_EQ(reference->scaleFactors().sz, 1.0);
    EXPECT_EQ(layerOf(reference.get()), "电气-系统-元件");  // LHC by its text part
    // The meter is 12 long and 5 high: turned and doubled it runs from y 100
    // down to 76, its box 10 wide across the wire.
    EXPECT_NEAR(end.x, 0.0, 1e-9);
    EXPECT_NEAR(end.y, 76.0, 1e-9);
    OdDbTextPtr label = textIn(ids);
    ASSERT_FALSE(label.isNull());
    // Half of the turned box is 5 and the label stands 4 further out, at x 9. Its y is the middle
    // of the symbol, (100 + 76) / 2 = 88.
    EXPECT_NEAR(label->alignmentPoint().x, 9.0, 1e-9);
    EXPECT_NEAR(label->alignmentPoint().y, 88.0, 1e-9);
    EXPECT_DOUBLE_EQ(label->height(), 7.0);
}

// Each line of the map is a block name prefix, a bar and a layer meaning. LHC1 matches both LHC
// and LH in the first case, and LHC wins. An empty prefix does not match every name. Finding no
// layer is no failure: Draw still returns 0 and the symbol lands on the current layer.
TEST_F(RowPieces, TheBlockLayerMapDecidesTheSymbolsLayer) {
    KpStLumqStyle style = labelledStyle(true);
    struct Case {
        const char* map;
        const char* layer;  // "0" is the current layer
    };
    const Case cases[] = {
        {"LHC|电气-照明系统-元件\nLH|电气-设备\n", "电气-系统-元件"},  // the longest prefix
        {"LHX|电气-设备\n|电气-设备\n", "0"},  // no prefix of the name
        {"LHC|电气-没有的层\n", "0"},  // a meaning of no record
    };
    for (const Case& c : cases) {
        // The file is rewritten within one session, so the cases hold only if Draw picks up the
        // new map; one kept from the first case would fail the second.
        writeText("BlockLayerSetup.txt", c.map);
        LsDrawnComponent meter(component("LHC1", "电度表", "DDS", "20"), "L1");
        OdDbObjectIdArray ids;
        OdGePoint3d end;
        ASSERT_EQ(meter.Draw(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, db), 0) << c.map;
        OdDbBlockReferencePtr reference = referenceOf(ids);
        ASSERT_FALSE(reference.isNull());
        EXPECT_EQ(layerOf(reference.get()), c.layer) << c.map;
    }
}

// Two failures at different points: first the block itself is not found, then the block is there
// but its label has no layer. Either way the caller's ids and end point must stay as they were.
TEST_F(RowPieces, AMissingBlockOrLabelLayerTakesBackTheSymbol) {
    KpStLumqStyle style = labelledStyle(true);
    LsDrawnComponent unknown(component("LHZ9", "自动开关", "C65N", "16"), "L1");
    OdDbObjectIdArray ids;
    ids.append(OdDbObjectId());  // what the caller held stays
    OdGePoint3d end(1, 2, 3);
    EXPECT_NE(unknown.Draw(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    EXPECT_EQ(ids.length(), 1u);
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(1, 2, 3)));

    // LHA1 exists in the library, so this failure comes from the label. The empty drawing checked
    // below shows that no symbol is left without its label.
    dropLayerMeaning("电气-照明系统-标注文字");
    LsDrawnComponent breaker(component("LHA1", "自动开关", "C65N", "16"), "L1");
    EXPECT_EQ(breaker.Draw(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_EQ(ids.length(), 1u);
    EXPECT_TRUE(entities().empty());
}

// Checks the same two components in both directions, and a row without components between them.
// The length of 75 is the same each way; only the axis and the sign change.
TEST_F(RowPieces, TheIncomingRowIsAWireBeforeEveryComponentAndALeadAfter) {
    KpStLumqStyle style = labelledStyle(true);
    LsDrawnCircuit incoming;
    incoming.phase = "L1L2L3";
    incoming.components.Add(component("LHG1", "刀开关", "HD13", "100"));
    incoming.components.Add(component("LHA1", "自动开关", "C65N", "63"));
    OdDbObjectIdArray ids;
    OdGePoint3d end;
    ASSERT_EQ(incoming.DrawIncoming(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    // wire 15, isolator 10, wire 15, breaker 10, lead 25
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(75, 0, 0))) << end.x;
    std::vector<OdDbEntityPtr> made = entities();
    ASSERT_EQ(made.size(), 7u);  // 3 wires, 2 symbols, 2 labels
    // As many ids as entities in the drawing: the caller can reach everything the row made.
    EXPECT_EQ(ids.length(), 7u);
    std::vector<double> symbolsAt;
    for (const OdDbEntityPtr& e : made) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(e.get());
        if (!reference.isNull()) symbolsAt.push_back(reference->position().x);
    }
    // The second symbol follows the first wire, the first symbol and another wire: 15 + 10 + 15 =
    // 40.
    EXPECT_EQ(symbolsAt, (std::vector<double>{15, 40}));
    OdDbTextPtr label = textIn(ids);
    EXPECT_STREQ(KpGlb::TransToCStr(label->textString()), "HD13-3P/100A");

    // Without components: one lead of 进线长 (x the ratio).
    lightsysGlobals.scaleRatio = 2.0;
    LsDrawnCircuit bare;
    OdDbObjectIdArray leadIds;
    ASSERT_EQ(bare.DrawIncoming(leadIds, end, style, OdGePoint3d(0, -20, 0), nullptr, db), 0);
    // The lead of 25 is doubled by the ratio, and the row keeps the y it started at.
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(50, -20, 0)));
    ASSERT_EQ(leadIds.length(), 1u);

    // Vertical: the row runs downwards.
    lightsysGlobals.scaleRatio = 1.0;
    KpStLumqStyle vertical = labelledStyle(false);
    OdDbObjectIdArray down;
    ASSERT_EQ(incoming.DrawIncoming(down, end, vertical, OdGePoint3d(100, 0, 0), nullptr, db), 0);
    EXPECT_NEAR(end.x, 100.0, 1e-9);
    EXPECT_NEAR(end.y, -75.0, 1e-9);
}

// The good component stands first on purpose: its pieces precede the unknown block, so the failure
// has something to take back. With the unknown block first, the test would show much less.
TEST_F(RowPieces, AFailingIncomingRowLeavesNothingBehind) {
    KpStLumqStyle style = labelledStyle(true);
    LsDrawnCircuit incoming;
    incoming.components.Add(component("LHA1", "自动开关", "C65N", "63"));
    incoming.components.Add(component("LHZ9", "自动开关", "C65N", "63"));  // no such block
    OdDbObjectIdArray ids;
    OdGePoint3d end;
    EXPECT_NE(incoming.DrawIncoming(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(entities().empty());
    // Without a database the row gives 66, a code of its own.
    EXPECT_EQ(incoming.DrawIncoming(ids, end, style, OdGePoint3d(0, 0, 0), nullptr, nullptr), 66);
}

}  // namespace

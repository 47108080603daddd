// The single entities of a diagram: component and circuit labels, use
// texts and free texts with the label-layer switch, the ground line beside
// a segment and the frame around the diagram.
#include <gtest/gtest.h>

#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "LsDrawnComponent.h"
#include "diagram_fixture.h"
#include "diagram_texts.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

using diagramtest::circuit;
using diagramtest::component;
using diagramtest::labelledStyle;

using DiagramTexts = DiagramSession;

// Null when the entity is not a text, so the tests assert that the creation succeeded before they
// use the result.
OdDbTextPtr textOf(const OdDbObjectId& id) { return OdDbText::cast(id.openObject().get()); }

// The component's label does not depend on the style's labelLayer: it is made although that is
// empty, while the circuit label, the use text and the free text all give 95.
TEST_F(DiagramTexts, AnEmptyLabelLayerStopsEveryTextButTheComponentLabels) {
    KpStLumqStyle style = labelledStyle(true);
    style.labelLayer.Empty();
    LsDrawnComponent breaker(component("LHA1", "自动开关", "C65N", "16"), "L1");
    LsCircuit wl1 = circuit("WL1", "1500", "L1");
    OdDbObjectId id;
    EXPECT_EQ(breaker.CreateLabelText(id, &style, OdGePoint3d(0, 4.5, 0), nullptr, db), 0);
    ASSERT_FALSE(id.isNull());
    EXPECT_STREQ(KpGlb::TransToCStr(textOf(id)->textString()), "C65N-1P/16A");

    // Shared by the three failing calls, so one check at the end shows that none of them set it.
    OdDbObjectId none;
    EXPECT_EQ(wl1.CreateLabelText(none, &style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_EQ(wl1.CreateUseText(none, &style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_EQ(CreateAnnotationText(none, "Pe = 1.50kW", &style, OdGePoint3d(0, 0, 0), nullptr, db), 95);
    EXPECT_TRUE(none.isNull());
    // The one text is the breaker's label.
    EXPECT_EQ(entities(OdDbText::desc()).size(), 1u);
}

// After the good label come two ways to get no text, with different results: 14 for a format that
// yields nothing, 0 for an empty use. A result of 0 therefore does not promise a text; a caller
// must look at the id too.
TEST_F(DiagramTexts, LabelsAreLeftMiddleTextsOnTheLabelLayerScaledByTheRatio) {
    lightsysGlobals.scaleRatio = 2.0;
    KpStLumqStyle style = labelledStyle(true);
    LsCircuit wl1 = circuit("WL1", "1500", "L1");
    OdDbObjectId id;
    ASSERT_EQ(wl1.CreateLabelText(id, &style, OdGePoint3d(30, 5, 0), nullptr, db), 0);
    OdDbTextPtr text = textOf(id);
    EXPECT_STREQ(KpGlb::TransToCStr(text->textString()), "WL1 BV-450-(3x2.5)-SC15-WC");
    EXPECT_EQ(text->horizontalMode(), OdDb::kTextLeft);
    EXPECT_EQ(text->verticalMode(), OdDb::kTextVertMid);
    EXPECT_DOUBLE_EQ(text->height(), 7.0);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_EQ(layerOf(text.get()), "电气-系统-标注");

    // A format that yields nothing gives 14; a circuit without a use gives
    // 0; neither makes a text.
    style.circuitLabelFormat = "未知";
    OdDbObjectId none;
    EXPECT_EQ(wl1.CreateLabelText(none, &style, OdGePoint3d(0, 0, 0), nullptr, db), 14);
    // Emptied only now, after the label calls, so that the use text alone is tested by it.
    wl1.use.Empty();
    EXPECT_EQ(wl1.CreateUseText(none, &style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(entities(OdDbText::desc()).size(), 1u);
}

// The gap is multiplied by the ratio, 5 x 2 = 10, and runs along the row: to the right in a
// horizontal diagram, x 100 to 110, and downwards in a vertical one, y 20 to 10.
TEST_F(DiagramTexts, TheUseTextStandsFiveUnitsAfterThePoint) {
    lightsysGlobals.scaleRatio = 2.0;
    struct Case {
        // 1 is a horizontal diagram and 0 a vertical one.
        int direction;
        OdGePoint3d at;
        OdDb::TextHorzMode mode;
    };
    const Case cases[] = {
        {1, OdGePoint3d(110, 20, 0), OdDb::kTextLeft},  // right of the point
        {0, OdGePoint3d(100, 10, 0), OdDb::kTextMid},   // under it, centred
    };
    for (const Case& c : cases) {
        KpStLumqStyle style = labelledStyle(c.direction != 0);
        LsCircuit wl1 = circuit("WL1", "1500", "L1");
        OdDbObjectId id;
        ASSERT_EQ(wl1.CreateUseText(id, &style, OdGePoint3d(100, 20, 0), nullptr, db), 0) << c.direction;
        OdDbTextPtr text = textOf(id);
        EXPECT_STREQ(KpGlb::TransToCStr(text->textString()), "照明");
        // The alignment point is compared because a text that is not left on the baseline is
        // placed by it and not by its position.
        EXPECT_TRUE(text->alignmentPoint().isEqualTo(c.at)) << c.direction;
        EXPECT_EQ(text->horizontalMode(), c.mode) << c.direction;
        EXPECT_EQ(text->verticalMode(), OdDb::kTextVertMid);
    }
}

// Making the text also changes the drawing's Standard text style. The big font is expected there
// although this text holds no Chinese characters.
TEST_F(DiagramTexts, AnAnnotationTextGivesStandardTheChineseBigFont) {
    KpStLumqStyle style = labelledStyle(true);
    OdDbObjectId id;
    ASSERT_EQ(CreateAnnotationText(id, "Pjs = 1.20kW", &style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    OdDbTextPtr text = textOf(id);
    EXPECT_EQ(text->horizontalMode(), OdDb::kTextLeft);
    EXPECT_EQ(layerOf(text.get()), "电气-系统-标注");
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
    OdDbTextStyleTableRecordPtr standard = styles->getAt(OdString(L"Standard"), OdDb::kForRead);
    ASSERT_FALSE(standard.isNull());
    EXPECT_STREQ(KpGlb::TransToCStr(standard->bigFontFileName()), "hzdx.shx");
    // An empty text makes nothing and succeeds.
    OdDbObjectId none;
    // Success with a null id, as for a circuit without a use.
    EXPECT_EQ(CreateAnnotationText(none, "", &style, OdGePoint3d(0, 0, 0), nullptr, db), 0);
    EXPECT_TRUE(none.isNull());
}

// The line is shifted by 3 times the ratio: y 10 - 3 = 7 at ratio 1, and 10 - 6 = 4 at ratio 2.
// The style's direction chooses the axis of the shift, not the run of the segment: the vertical
// case passes the same segment along x and gets both ends moved from x 0 and 100 to -3 and 97.
TEST_F(DiagramTexts, TheGroundLineRunsBesideTheSegmentAtElevationZero) {
    // Opened for writing because the line is added to the record handed in; the pointer keeps it
    // open for the whole test.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    struct Case {
        int direction;
        double ratio;
        OdGePoint3d from, to;
    };
    const Case cases[] = {
        {1, 1.0, OdGePoint3d(0, 7, 0), OdGePoint3d(100, 7, 0)},    // below a horizontal row
        {0, 1.0, OdGePoint3d(-3, 10, 0), OdGePoint3d(97, 10, 0)},  // left of a vertical one
        {1, 2.0, OdGePoint3d(0, 4, 0), OdGePoint3d(100, 4, 0)},
    };
    for (const Case& c : cases) {
        lightsysGlobals.scaleRatio = c.ratio;
        KpStLumqStyle style = labelledStyle(c.direction != 0);
        OdDbObjectId id;
        // Here 1 means that a line was drawn and 0 that none was, the reverse of the text
        // functions, where 0 is success.
        ASSERT_EQ(DrawGroundLine(id, &style, OdGePoint3d(0, 10, 5), OdGePoint3d(100, 10, 5), ms.get(), db), 1);
        OdDbLinePtr line = OdDbLine::cast(id.openObject().get());
        ASSERT_FALSE(line.isNull());
        EXPECT_TRUE(line->startPoint().isEqualTo(c.from)) << c.direction << " " << c.ratio;
        EXPECT_TRUE(line->endPoint().isEqualTo(c.to)) << c.direction << " " << c.ratio;
        EXPECT_EQ(layerOf(line.get()), "电气-系统-接地线");
    }
    KpStLumqStyle none = labelledStyle(true);
    none.drawGroundLine = 0;
    OdDbObjectId id;
    EXPECT_EQ(DrawGroundLine(id, &none, OdGePoint3d(0, 10, 0), OdGePoint3d(100, 10, 0), ms.get(), db), 0);
    dropLayerMeaning("电气-照明系统-接地线");
    KpStLumqStyle style = labelledStyle(true);
    // A missing layer gives 0 just like a ground line that is switched off, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(DrawGroundLine(id, &style, OdGePoint3d(0, 10, 0), OdGePoint3d(100, 10, 0), ms.get(), db), 0);
    // One line for each of the three cases; the two calls that returned 0 added none.
    EXPECT_EQ(entities(OdDbLine::desc()).size(), 3u);
}

// The two points are opposite corners. A result of 1 covers both a drawn frame and one left out
// because of drawMode, so only the id shows whether there is a frame.
TEST_F(DiagramTexts, TheFrameIsAClosedRectangleOfTheCorners) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    KpStLumqStyle style = labelledStyle(true);
    OdDbObjectId id;
    ASSERT_EQ(DrawDiagramFrame(id, &style, OdGePoint3d(0, 0, 0), OdGePoint3d(50, 20, 0), ms.get(), db), 1);
    OdDbPolylinePtr frame = OdDbPolyline::cast(id.openObject().get());
    ASSERT_FALSE(frame.isNull());
    // Four vertices and not five: the closed flag supplies the last side.
    ASSERT_EQ(frame->numVerts(), 4u);
    EXPECT_TRUE(frame->isClosed());
    // The order counts, since vertices are compared by index: from the first point up the left
    // side, across the top and down the right.
    const OdGePoint2d corners[] = {{0, 0}, {0, 20}, {50, 20}, {50, 0}};
    for (unsigned i = 0; i < 4; ++i) {
        OdGePoint2d p;
        frame->getPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(corners[i])) << i;
        // A bulge of 0 is a straight side.
        EXPECT_EQ(frame->getBulgeAt(i), 0.0);
    }
    // The frame shares the ground line's layer, which is why dropping that meaning below makes it
    // fail.
    EXPECT_EQ(layerOf(frame.get()), "电气-系统-接地线");

    // Asked for with the list form: no frame, and that is no failure.
    style.drawMode = 0;
    OdDbObjectId none;
    EXPECT_EQ(DrawDiagramFrame(none, &style, OdGePoint3d(0, 0, 0), OdGePoint3d(50, 20, 0), ms.get(), db), 1);
    EXPECT_TRUE(none.isNull());
    // Back to 1 so that a frame is wanted again. The missing layer is then reported as 95, while
    // the ground line answers the same loss with 0.
    style.drawMode = 1;
    dropLayerMeaning("电气-照明系统-接地线");
    EXPECT_EQ(DrawDiagramFrame(none, &style, OdGePoint3d(0, 0, 0), OdGePoint3d(50, 20, 0), ms.get(), db), 95);
    EXPECT_EQ(entities(OdDbPolyline::desc()).size(), 1u);
}

}  // namespace

// The preview drawing of entities, recorded: lines and polylines by their
// segments (without widths, bulges kept), ellipses and splines always ten
// arcs, a multi-line text as a box at the copy's point, a text shifted by
// its alignment only when the entity's traits are not used, block
// references through their block, and the kinds it does not draw.
#include "scribe_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbEllipse.h"
#include "DbHatch.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "DbText.h"
#include "GeNurbCurve3d.h"
#include "scribe/previews/EntityPreviewDrawing.h"
#include "vaelmor/recording_world_draw.h"

namespace {

using vaelmor::render::RecordedPrimitive;
using vaelmor::render::RecordingWorldDraw;

// Each test builds an entity in memory, has DrawEntityPreview draw it into a recorder and checks
// the recorded primitives. The database session of TextCommandTest is needed by the block test,
// which adds to the block table and model space.
class PreviewDrawing : public TextCommandTest {
protected:
    // What the entity draws, moved from (0,0) to the point.
    RecordingWorldDraw drawn(OdDbEntity* entity, OdGePoint3d to = OdGePoint3d::kOrigin, int traits = 1) {
        // The base point stays at the origin, so `to` is also the displacement: a line from (1,1)
        // drawn to (10,0) starts at (11,1). The default traits value 1 keeps the entity's own
        // position and colour; tests of the other path pass 0.
        RecordingWorldDraw recording;
        DrawEntityPreview(&recording, entity, OdGePoint3d::kOrigin, to, OdGeMatrix3d::kIdentity, traits);
        return recording;
    }
    // Counts segments however they were recorded: a polyline of 5 points gives 4, and every other
    // primitive gives 1. A closed square thus counts 4 whether it comes as one polyline or as four
    // pieces.
    static int segments(const RecordingWorldDraw& r) {
        int n = 0;
        for (const RecordedPrimitive& p : r.primitives())
            n += p.kind == RecordedPrimitive::Polyline ? (int)p.points.size() - 1 : 1;
        return n;
    }
    static int count(const RecordingWorldDraw& r, RecordedPrimitive::Kind kind) {
        int n = 0;
        for (const RecordedPrimitive& p : r.primitives()) n += p.kind == kind;
        return n;
    }
};

// A square of side 10, counter-clockwise from the origin. With the flag, each vertex gets width 2
// at both ends, but only vertex 1 gets a bulge of 1, which makes the side from (10,0) to (10,10) a
// half circle.
OdDbPolylinePtr square(bool closed, bool withWidthAndBulge = false) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned i = 0; i < 4; ++i)
        p->addVertexAt(i, OdGePoint2d(xy[i][0], xy[i][1]), withWidthAndBulge && i == 1 ? 1.0 : 0.0,
                       withWidthAndBulge ? 2.0 : 0.0, withWidthAndBulge ? 2.0 : 0.0);
    p->setClosed(closed);
    return p;
}

}  // namespace

TEST_F(PreviewDrawing, LinesAndPolylinesBySegments) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 1, 0));
    line->setEndPoint(OdGePoint3d(4, 5, 0));
    const RecordingWorldDraw l = drawn(line.get(), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(segments(l), 1);
    ASSERT_EQ(l.primitives().size(), 1u);
    EXPECT_TRUE(l.primitives()[0].points[0].isEqualTo(OdGePoint3d(11, 1, 0)));
    // Closing adds the side from (0,10) back to (0,0), hence 4 segments against 3 for the open
    // square.
    EXPECT_EQ(segments(drawn(square(true).get())), 4);
    EXPECT_EQ(segments(drawn(square(false).get())), 3);
    // Widths are left out; an arc segment keeps its bulge.
    const RecordingWorldDraw wide = drawn(square(false, true).get());
    // A width drawn as a filled outline would show up as a polygon, so none may be recorded. The
    // one arc is the bulged side.
    EXPECT_EQ(count(wide, RecordedPrimitive::Polygon), 0);
    EXPECT_EQ(count(wide, RecordedPrimitive::Arc), 1);
}

// The two ellipses differ a thousandfold in major radius, 500 against 0.5, so a division that
// depended on size would not give ten for both.
TEST_F(PreviewDrawing, EllipsesAndSplinesAreTenArcs) {
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(500, 0, 0), 0.3);
    EXPECT_EQ(count(drawn(ellipse.get()), RecordedPrimitive::Arc), 10);
    OdDbEllipsePtr small = OdDbEllipse::createObject();
    small->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0.5, 0, 0), 0.5);
    EXPECT_EQ(count(drawn(small.get()), RecordedPrimitive::Arc), 10);
    OdDbSplinePtr spline = OdDbSpline::createObject();
    OdGePoint3dArray fit;
    // The fit points lie on y = x²/10: (0,0), (5,2.5), (10,10) and (15,22.5).
    for (double x : {0.0, 5.0, 10.0, 15.0}) fit.push_back(OdGePoint3d(x, x * x / 10, 0));
    spline->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    EXPECT_EQ(count(drawn(spline.get()), RecordedPrimitive::Arc), 10);
}

TEST_F(PreviewDrawing, AMultilineTextIsABoxAtThePointOfTheCopy) {
    OdDbMTextPtr text = OdDbMText::createObject();
    // The text's own location is deliberately far from the target. Moved like a line, the box
    // would start at (107,108); it has to start at (7,8).
    text->setLocation(OdGePoint3d(100, 100, 0));
    text->setTextHeight(2.0);
    text->setContents(OdString("ABCD"));
    const RecordingWorldDraw r = drawn(text.get(), OdGePoint3d(7, 8, 0));
    ASSERT_EQ(count(r, RecordedPrimitive::Polygon), 1);
    const RecordedPrimitive& box = r.primitives()[0];
    ASSERT_EQ(box.points.size(), 4u);
    EXPECT_TRUE(box.points[0].isEqualTo(OdGePoint3d(7, 8, 0))) << "the lower left corner at the copy's point";
    // The corners run from the lower left upwards, so corner 1 gives the height and corner 3 the
    // width. The width of 4 is 4 characters × 0.5 × height 2.
    EXPECT_NEAR(box.points[1].y - 8.0, 2.0, 1e-9);
    EXPECT_NEAR(box.points[3].x - 7.0, 4.0, 1e-9);
}

// "WL12" right aligned, 2 high, width factor 1: 4 wide.
TEST_F(PreviewDrawing, ATextShiftsByItsAlignmentOnlyWithoutItsTraits) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(20, 10, 0));
    text->setHeight(2.0);
    text->setTextString(OdString("WL12"));
    text->setHorizontalMode(OdDb::kTextRight);
    text->setVerticalMode(OdDb::kTextVertMid);
    text->setColorIndex(5);
    // Traits 0 makes the drawing work out the alignment itself: right aligned takes the full width
    // off x, 20 - 4 = 16, and vertically middle takes half the height off y, 10 - 1 = 9. Both are
    // measured from the position, as the test sets no alignment point.
    const RecordingWorldDraw own = drawn(text.get(), OdGePoint3d::kOrigin, 0);
    ASSERT_EQ(count(own, RecordedPrimitive::Text), 1);
    EXPECT_NEAR(own.primitives()[0].position.x, 16.0, 1e-9) << "one width before its position";
    EXPECT_NEAR(own.primitives()[0].position.y, 9.0, 1e-9) << "half its height below";
    // With traits 1 the same text stays at its stored x of 20 and brings its colour 5 along;
    // shifting it here as well would move it by one width too far.
    const RecordingWorldDraw stored = drawn(text.get(), OdGePoint3d::kOrigin, 1);
    EXPECT_NEAR(stored.primitives()[0].position.x, 20.0, 1e-9);
    EXPECT_EQ(stored.primitives()[0].traits.color, 5);
}

TEST_F(PreviewDrawing, ABlockReferenceDrawsItsBlockAndOtherKindsNothing) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("BOX"));
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    // The block goes into the table before it is filled, because the reference below needs the id
    // that add returns.
    const OdDbObjectId blockId = blocks->add(block);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(line.get());
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(5, 5, 0));
    reference->setScaleFactors(OdGeScale3d(3, 3, 1));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(reference.get());
    const RecordingWorldDraw r = drawn(reference.get());
    ASSERT_EQ(r.primitives().size(), 1u);
    // The line's end (1,0) is scaled by 3 to (3,0) and then moved by the insertion point (5,5),
    // which gives (8,5). The wrong order, moving before scaling, would give (18,15).
    EXPECT_TRUE(r.primitives()[0].points[1].isEqualTo(OdGePoint3d(8, 5, 0)));

    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(0, OdGePoint3d(0, 0, 0));
    solid->setPointAt(1, OdGePoint3d(1, 0, 0));
    // A solid stores its corners in zigzag order, with the third above the first. The outline has
    // to exchange the last two, so polygon point 2 is expected at (1,1); taken in stored order the
    // sides would cross.
    solid->setPointAt(2, OdGePoint3d(0, 1, 0));
    solid->setPointAt(3, OdGePoint3d(1, 1, 0));
    const RecordingWorldDraw filled = drawn(solid.get(), OdGePoint3d::kOrigin, 0);
    ASSERT_EQ(count(filled, RecordedPrimitive::Polygon), 1);
    EXPECT_EQ(filled.primitives()[0].traits.fill, kOdGiFillAlways);
    EXPECT_TRUE(filled.primitives()[0].points[2].isEqualTo(OdGePoint3d(1, 1, 0)));

    OdDbHatchPtr hatch = OdDbHatch::createObject();
    EXPECT_TRUE(drawn(hatch.get()).empty());
    // There is no result to check: the call only has to return for a null id, without using the
    // null drawing it is given.
    DrawEntityPreviewById(nullptr, OdDbObjectId(), OdGePoint3d::kOrigin, OdGePoint3d::kOrigin,
                          OdGeMatrix3d::kIdentity, 1);
}

// KpView into a drag preview, read from the primitives recorded: a block
// placed by M, its base point and the insertion point, at the host's drag
// samples; multi-line texts after their format code or whole; the modes
// (colours, outlines of references, texts that stop the routine); nested
// blocks of other base points; and definitions of files and other drawings
// copied into the current drawing once, before the drag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "DbArc.h"
#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "EdJig.h"
#include "KpBlock.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"
#include "KpView.h"
#include "block_fixture.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/recording_world_draw.h"

using namespace kpenttest;
using vaelmor::render::RecordedPrimitive;
using vaelmor::render::RecordingWorldDraw;

namespace {

const double kPi = 3.141592653589793;

OdDbLinePtr newLine(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    return line;
}

OdDbMTextPtr newMText(const char* contents, const OdGePoint3d& at, double height) {
    OdDbMTextPtr mtext = OdDbMText::createObject();
    mtext->setLocation(at);
    mtext->setTextHeight(height);
    mtext->setContents(KpGlb::TransToOdStr(contents));
    return mtext;
}

void setOrigin(OdDbObjectId blockId, const OdGePoint3d& origin) {
    OdDbBlockTableRecordPtr(blockId.openObject(OdDb::kForWrite))->setOrigin(origin);
}

int blockCount(OdDbDatabase* db) {
    OdDbBlockTablePtr table = db->getBlockTableId().openObject();
    int n = 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ++n;
    return n;
}

std::vector<const RecordedPrimitive*> ofKind(const RecordingWorldDraw& wd, RecordedPrimitive::Kind kind) {
    std::vector<const RecordedPrimitive*> out;
    for (const RecordedPrimitive& p : wd.primitives())
        if (p.kind == kind) out.push_back(&p);
    return out;
}

// A preview that draws what the test gives it at the cursor, and the drag
// that moves it: a click ends the drag, after its own sample was drawn.
class CursorPreview : public OdDbEntity {
public:
    std::function<void(OdGiWorldDraw*, const OdGePoint3d&)> draw;
    OdGePoint3d cursor;
    bool worldDraw(OdGiWorldDraw* wd) const override {
        draw(wd, cursor);
        return true;
    }
};

class CursorJig : public OdEdJig {
public:
    explicit CursorJig(OdSmartPtr<CursorPreview> preview) : OdEdJig(odreGetUiBase()), preview_(preview) {}
    DragStatus sampler() override { return acquirePoint(point_); }
    bool update() override {
        preview_->cursor = point_;
        return true;
    }
    OdDbEntity* entity() const override { return preview_.get(); }

private:
    OdSmartPtr<CursorPreview> preview_;
    OdGePoint3d point_;
};

class DragPreviews : public HostDrawing {
protected:
    // Runs a drag of the preview inside a host command; the drag's status.
    int drag(std::function<void(OdGiWorldDraw*, const OdGePoint3d&)> draw, const std::string& answers) {
        OdSmartPtr<CursorPreview> preview(new CursorPreview);
        preview->draw = std::move(draw);
        int status = 99;
        vaelmor::host::addCommand("T_VIEWDRAG", "KPVIEWTEST", [&] {
            CursorJig jig(preview);
            status = jig.drag();
        });
        vaelmor::host::runScript("T_VIEWDRAG\n" + answers);
        return status;
    }
    const RecordingWorldDraw& sample(size_t i) { return *vaelmor::host::lastDragPreviews().at(i); }
};

}  // namespace

// ---- Placement

TEST_F(DragPreviews, ABlockIsMovedByInsertionMinusBasePointAfterM) {
    // The base point (5,0); a line from (10,0,7) to (10,3,7); M scales by 2.
    OdDbObjectId seat = addBlock(db, "座", {newLine(OdGePoint3d(10, 0, 7), OdGePoint3d(10, 3, 7)).get()});
    setOrigin(seat, OdGePoint3d(5, 0, 0));
    ASSERT_EQ(drag([&](OdGiWorldDraw* wd, const OdGePoint3d& at) {
                  EXPECT_EQ(KpView::ViewBlock(wd, OdGePoint3d(at.x, at.y, 9), CString("座"), 0.0, OdGeScale3d(2.0)),
                            eOk);
              },
              "~100,0\n130,40\n"),
              OdEdJig::kNormal);
    ASSERT_EQ(vaelmor::host::lastDragPreviews().size(), 2u);
    struct Case {
        size_t sample;
        OdGePoint3d from, to;
    };
    // 2 * (10,0) + (100,0) - (5,0) = (115,0); a line is flat, whatever the z.
    const Case cases[] = {{0, {115, 0, 0}, {115, 6, 0}}, {1, {145, 40, 0}, {145, 46, 0}}};
    for (const Case& c : cases) {
        auto lines = ofKind(sample(c.sample), RecordedPrimitive::Polyline);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0]->points.size(), 2u);
        EXPECT_TRUE(lines[0]->points[0].isEqualTo(c.from)) << c.sample;
        EXPECT_TRUE(lines[0]->points[1].isEqualTo(c.to)) << c.sample;
    }
}

TEST_F(DragPreviews, MultiLineTextsAreDrawnAfterTheirFormatCodeOrWhole) {
    OdDbTextStyleTableRecordPtr big = OdDbTextStyleTableRecord::createObject();
    big->setName(OdString("BIG"));
    big->setTextSize(4.0);
    OdDbObjectId bigId = OdDbTextStyleTablePtr(db->getTextStyleTableId().openObject(OdDb::kForWrite))->add(big.get());
    struct Case {
        const char* contents;
        bool bigStyle;
        std::vector<const char*> drawn;
        double height;  // of every text drawn
    };
    const Case cases[] = {
        {"\\A1;照明", false, {"照明"}, 5.0},          // the mtext's own 2.5, scaled by 2
        {"\\A1;\\H2;配电", false, {"\\H2;配电", "配电"}, 5.0},
        {"a;;b", false, {";b"}, 5.0},                // the character after a ";" is never a separator
        {"照明箱", false, {"照明箱"}, 5.0},           // no format code: the whole contents
        {"\\A1;插座", true, {"插座"}, 4.0},           // a style with a size of its own keeps it
    };
    for (const Case& c : cases) {
        OdDbMTextPtr mtext = newMText(c.contents, OdGePoint3d(1, 2, 0), 2.5);
        mtext->setDirection(OdGeVector3d(0, 1, 0));
        OdDbObjectId id = append(db, mtext.get());
        if (c.bigStyle) OdDbMTextPtr(id.openObject(OdDb::kForWrite))->setTextStyle(bigId);
        ASSERT_EQ(drag([&](OdGiWorldDraw* wd, const OdGePoint3d& at) {
                      EXPECT_EQ(KpView::ViewEnt(wd, id, OdGePoint3d(), at, OdGeMatrix3d::scaling(2.0), 0), eOk);
                  },
                  "50,60\n"),
                  OdEdJig::kNormal)
            << c.contents;
        auto texts = ofKind(sample(0), RecordedPrimitive::Text);
        ASSERT_EQ(texts.size(), c.drawn.size()) << c.contents;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_STREQ(KpGlb::TransToCStr(texts[i]->text), c.drawn[i]) << c.contents;
            EXPECT_TRUE(texts[i]->position.isEqualTo(OdGePoint3d(52, 64, 0))) << c.contents;
            EXPECT_TRUE(texts[i]->direction.isEqualTo(OdGeVector3d(0, 1, 0))) << c.contents;  // not transformed
            EXPECT_DOUBLE_EQ(texts[i]->height, c.height) << c.contents;
        }
    }
}

// ---- Kinds and modes, straight into a recording

class ViewIntoRecording : public HostDrawing {
protected:
    RecordingWorldDraw wd;
};

// Entities of no drawing, coloured: one by layer would have no layer to ask.
TEST_F(ViewIntoRecording, CirclesArcsAndSolids) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setColorIndex(1);
    circle->setCenter(OdGePoint3d(1, 1, 0));
    circle->setRadius(2);
    EXPECT_EQ(KpView::ViewEnt(&wd, circle.get(), OdGePoint3d(1, 0, 0), OdGePoint3d(11, 0, 0),
                              OdGeMatrix3d::scaling(3.0), 0),
              eOk);
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_TRUE(wd.primitives()[0].center.isEqualTo(OdGePoint3d(13, 3, 0)));
    EXPECT_DOUBLE_EQ(wd.primitives()[0].radius, 6.0);

    wd.clear();
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setColorIndex(1);
    arc->setCenter(OdGePoint3d(0, 0, 0));
    arc->setRadius(10);
    arc->setStartAngle(0);
    arc->setEndAngle(kPi / 2);
    EXPECT_EQ(KpView::ViewEnt(&wd, arc.get(), OdGePoint3d(), OdGePoint3d(5, 5, 0), OdGeMatrix3d(), 0), eOk);
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_EQ(wd.primitives()[0].kind, RecordedPrimitive::Arc);
    EXPECT_TRUE(wd.primitives()[0].center.isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_NEAR(wd.primitives()[0].sweep, kPi / 2, 1e-9);
    // An arc of no sweep draws nothing and says so.
    wd.clear();
    arc->setEndAngle(0.000001);
    EXPECT_EQ(KpView::ViewEnt(&wd, arc.get(), OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), 0), eInvalidInput);
    EXPECT_TRUE(wd.empty());

    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setColorIndex(1);
    const OdGePoint3d corners[4] = {{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0}};
    for (int i = 0; i < 4; ++i) solid->setPointAt(i, corners[i]);
    EXPECT_EQ(KpView::ViewEnt(&wd, solid.get(), OdGePoint3d(), OdGePoint3d(1, 1, 0), OdGeMatrix3d(), 0), eOk);
    auto polygons = ofKind(wd, RecordedPrimitive::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // Corners 0, 1, 3, 2: round the outline.
    const OdGePoint3d outline[4] = {{1, 1, 0}, {5, 1, 0}, {5, 3, 0}, {1, 3, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(polygons[0]->points[i].isEqualTo(outline[i])) << i;
    EXPECT_EQ(polygons[0]->traits.fill, kOdGiFillAlways);
}

TEST_F(ViewIntoRecording, ModesSetColoursStopAtTextsAndOutlineReferences) {
    // Mode 1: the entity's colour, a by-layer colour its layer's.
    OdDbObjectId blue = addLayer(db, "蓝");
    OdDbLayerTableRecordPtr(blue.openObject(OdDb::kForWrite))->setColorIndex(5);
    OdDbObjectId line = append(db, newLine(OdGePoint3d(), OdGePoint3d(1, 0, 0)).get());
    OdDbEntityPtr(line.openObject(OdDb::kForWrite))->setLayer(blue);
    EXPECT_EQ(KpView::ViewEnt(&wd, line, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), 1), eOk);
    ASSERT_FALSE(wd.empty());
    EXPECT_EQ(wd.primitives()[0].traits.color, 5);
    EXPECT_EQ(KpView::ViewEnt(&wd, OdDbObjectId(), OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), 1), eInvalidInput);
    EXPECT_EQ(KpView::ViewEnt(&wd, db->getLayerZeroId(), OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), 1),
              eNullObjectPointer);

    // Mode 5: a text stops its own routine, not the block's.
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(0, 0, 0));
    text->setHeight(2);
    text->setTextString(OdString("T"));
    OdDbObjectId sign = addBlock(db, "牌", {text.get(), newLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 4, 0)).get()});
    wd.clear();
    EXPECT_EQ(KpView::ViewBlock(&wd, sign, OdGePoint3d(), OdGeMatrix3d(), 5), eOk);
    EXPECT_TRUE(ofKind(wd, RecordedPrimitive::Text).empty());
    EXPECT_EQ(ofKind(wd, RecordedPrimitive::Polyline).size(), 1u);
    OdDbBlockTableRecordPtr signBlock = sign.openObject();
    OdDbObjectIteratorPtr first = signBlock->newIterator();
    EXPECT_EQ(KpView::ViewEnt(&wd, first->objectId(), OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), 5),
              eInvalidInput);

    // Mode -1: a reference as the outline of its extents; a flat one skips
    // the segment that would run back along its height.
    struct Case {
        OdGePoint3d to;
        size_t polylines;
    };
    const Case cases[] = {{{6, 3, 0}, 3}, {{6, 0, 0}, 2}, {{0, 3, 0}, 2}};
    for (const Case& c : cases) {
        OdDbObjectId shape = addBlock(db, c.to.y == 0 ? "横" : c.to.x == 0 ? "竖" : "框",
                                      {newLine(OdGePoint3d(), c.to).get()});
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(shape);
        reference->setPosition(OdGePoint3d(1, 1, 0));
        reference->setColorIndex(1);
        wd.clear();
        EXPECT_EQ(KpView::ViewEnt(&wd, reference.get(), OdGePoint3d(), OdGePoint3d(10, 0, 0), OdGeMatrix3d(), -1),
                  eOk);
        auto lines = ofKind(wd, RecordedPrimitive::Polyline);
        ASSERT_EQ(lines.size(), c.polylines) << c.to.x << "," << c.to.y;
        EXPECT_TRUE(lines[0]->points[0].isEqualTo(OdGePoint3d(11, 1, 0)));
        EXPECT_TRUE(lines[0]->points[2].isEqualTo(OdGePoint3d(11 + c.to.x, 1 + c.to.y, 0)));
    }
}

TEST_F(ViewIntoRecording, ConstantAttributeDefinitionsKeepTheirRotationAndAreScaledByY) {
    OdDbAttributeDefinitionPtr tag = OdDbAttributeDefinition::createObject();
    tag->setPosition(OdGePoint3d(0, 0, 0));
    tag->setHeight(2.5);
    tag->setTag(OdString("NO"));
    tag->setTextString(OdString("1"));
    tag->setConstant(true);
    OdDbObjectId lamp = addBlock(db, "灯", {tag.get()});
    OdGeMatrix3d turnedAndStretched =
        OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(OdGeScale3d(3, 2, 1));
    EXPECT_EQ(KpView::ViewBlock(&wd, lamp, OdGePoint3d(), turnedAndStretched, 0), eOk);
    auto texts = ofKind(wd, RecordedPrimitive::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_DOUBLE_EQ(texts[0]->height, 5.0);
    EXPECT_TRUE(texts[0]->direction.isEqualTo(OdGeVector3d(1, 0, 0)));
}

// What a reference shows of its block's variable attribute definitions is
// the attributes made from them, with the definitions' default texts: the
// preview draws just that, where a placed reference with its attributes
// has them, and nothing for an invisible one.
TEST_F(ViewIntoRecording, VariableAttributeDefinitionsAreDrawnAsTheAttributesAReferenceGets) {
    OdDbAttributeDefinitionPtr title = OdDbAttributeDefinition::createObject();
    title->setTag(OdString("表名"));
    title->setTextString(OdString("设备表"));
    title->setHeight(5);
    title->setHorizontalMode(OdDb::kTextCenter);
    title->setVerticalMode(OdDb::kTextVertMid);
    title->setAlignmentPoint(OdGePoint3d(90, 27, 0));
    title->setPosition(OdGePoint3d(90, 27, 0));  // as a file may hold it: not adjusted
    OdDbAttributeDefinitionPtr hidden = OdDbAttributeDefinition::createObject();
    hidden->setTag(OdString("编号"));
    hidden->setTextString(OdString("7"));
    hidden->setHeight(5);
    hidden->setInvisible(true);
    OdDbObjectId head = addBlock(db, "表头", {title.get(), hidden.get()});
    const OdGeMatrix3d turned = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
    EXPECT_EQ(KpView::ViewBlock(&wd, head, OdGePoint3d(1000, 0, 0), turned, 0), eOk);
    auto texts = ofKind(wd, RecordedPrimitive::Text);
    ASSERT_EQ(texts.size(), 1u);

    // The placed reference's attribute, drawn as the drawing draws it.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(head);
    reference->setPosition(OdGePoint3d(1000, 0, 0));
    reference->setRotation(kPi / 2);
    reference->setScaleFactors(OdGeScale3d(2.0));
    OdDbAttributePtr placed = OdDbAttribute::createObject();
    placed->setAttributeFromBlock(title.get(), reference->blockTransform());
    placed->setTextString(title->textString());
    RecordingWorldDraw drawn;
    placed->worldDraw(&drawn);
    auto expected = ofKind(drawn, RecordedPrimitive::Text);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_STREQ(KpGlb::TransToCStr(texts[0]->text), "设备表");
    EXPECT_TRUE(texts[0]->position.isEqualTo(expected[0]->position));
    EXPECT_TRUE(texts[0]->direction.isEqualTo(expected[0]->direction));
    EXPECT_DOUBLE_EQ(texts[0]->height, expected[0]->height);
}

// A centred or right-aligned text is drawn from where the drawing draws it,
// whatever its stored position says.
TEST_F(ViewIntoRecording, AlignedTextsAreDrawnWhereTheDrawingDrawsThem) {
    struct Case {
        OdDb::TextHorzMode horizontal;
        OdDb::TextVertMode vertical;
    };
    const Case cases[] = {{OdDb::kTextCenter, OdDb::kTextBase}, {OdDb::kTextRight, OdDb::kTextVertMid},
                          {OdDb::kTextMid, OdDb::kTextBase}, {OdDb::kTextLeft, OdDb::kTextTop},
                          {OdDb::kTextLeft, OdDb::kTextBase}};
    for (const Case& c : cases) {
        OdDbTextPtr text = OdDbText::createObject();
        text->setColorIndex(1);
        text->setTextString(OdString("序号"));
        text->setHeight(4);
        text->setPosition(OdGePoint3d(3, 1, 0));
        text->setHorizontalMode(c.horizontal);
        text->setVerticalMode(c.vertical);
        text->setAlignmentPoint(OdGePoint3d(20, 10, 0));
        wd.clear();
        EXPECT_EQ(KpView::ViewEnt(&wd, text.get(), OdGePoint3d(), OdGePoint3d(100, 0, 0), OdGeMatrix3d::scaling(2.0),
                                  0),
                  eOk);
        auto texts = ofKind(wd, RecordedPrimitive::Text);
        ASSERT_EQ(texts.size(), 1u);
        OdDbTextPtr placed = OdDbText::cast(text->clone().get());
        placed->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)) * OdGeMatrix3d::scaling(2.0));
        RecordingWorldDraw drawn;
        placed->worldDraw(&drawn);
        auto expected = ofKind(drawn, RecordedPrimitive::Text);
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_TRUE(texts[0]->position.isEqualTo(expected[0]->position))
            << c.horizontal << "/" << c.vertical << ": " << texts[0]->position.x << "," << texts[0]->position.y
            << " for " << expected[0]->position.x << "," << expected[0]->position.y;
        EXPECT_DOUBLE_EQ(texts[0]->height, expected[0]->height);
    }
}

TEST_F(ViewIntoRecording, ANestedBlockLandsWithTheEntitiesBesideIt) {
    // The inner block's base point (2,0), the outer one's (5,0): the inner
    // block's point (2,0), placed at (10,0) of the outer block, is the outer
    // block's own point (10,0), and is drawn where that one is.
    OdDbObjectId inner = addBlock(db, "芯", {newLine(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 1, 0)).get()});
    setOrigin(inner, OdGePoint3d(2, 0, 0));
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(inner);
    reference->setPosition(OdGePoint3d(10, 0, 0));
    OdDbObjectId outer =
        addBlock(db, "壳", {newLine(OdGePoint3d(10, 0, 0), OdGePoint3d(10, -1, 0)).get(), reference.get()});
    setOrigin(outer, OdGePoint3d(5, 0, 0));
    EXPECT_EQ(KpView::ViewBlock(&wd, outer, OdGePoint3d(100, 0, 0), OdGeMatrix3d::scaling(2.0), 0), eOk);
    auto lines = ofKind(wd, RecordedPrimitive::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]->points[0].isEqualTo(OdGePoint3d(115, 0, 0)));
    EXPECT_TRUE(lines[1]->points[0].isEqualTo(OdGePoint3d(115, 0, 0)));
    EXPECT_TRUE(lines[1]->points[1].isEqualTo(OdGePoint3d(115, 2, 0)));
}

// ---- Definitions of files and other drawings

TEST_F(DragPreviews, AFileDefinitionIsCopiedOnceBeforeTheDragAndTheDragChangesNothing) {
    std::string file = blocktest::writeTemplateDrawing();
    OdDbObjectId copied;
    int before = blockCount(db);
    ASSERT_EQ(KpView::CopyBlockForDrag(copied, CString(file.c_str()), "灯具"), eOk);
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.database(), db);
    EXPECT_EQ(blockCount(db), before + 1);
    // The file is not needed again: the drag finds the copy by name.
    ASSERT_EQ(std::remove(vaelmor::resolveWindowsPath(file).c_str()), 0);
    int counted = -1;
    ASSERT_EQ(drag([&](OdGiWorldDraw* wd, const OdGePoint3d& at) {
                  EXPECT_EQ(KpView::ViewBlock(wd, at, CString(file.c_str()), "灯具", 0.0, OdGeScale3d(1.0)), eOk);
                  counted = blockCount(db);
              },
              "~10,10\n~20,10\n30,10\n"),
              OdEdJig::kNormal);
    EXPECT_EQ(counted, before + 1);
    ASSERT_EQ(vaelmor::host::lastDragPreviews().size(), 3u);
    // The template's circle of radius 5 at each sample.
    auto circles = ofKind(sample(2), RecordedPrimitive::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(circles[0]->center.isEqualTo(OdGePoint3d(30, 10, 0)));
}

// A world draw never changes the drawing: a definition that the current
// drawing lacks is drawn only once it was copied before the drag, and
// until then the preview draws nothing and says it was not found.
TEST_F(DragPreviews, ADefinitionOfAnotherDrawingIsDrawnOnlyOnceCopiedBeforeTheDrag) {
    std::string file = blocktest::writeTemplateDrawing();
    OdDbDatabasePtr library = blocktest::readDrawing(file);
    ASSERT_FALSE(library.isNull());
    int before = blockCount(db);
    RecordingWorldDraw wd;
    EXPECT_EQ(KpView::ViewBlock(&wd, OdGePoint3d(1, 2, 0), library.get(), "开关", 0.0, OdGeScale3d(1.0)), eNotFound);
    EXPECT_EQ(KpView::ViewBlock(&wd, OdGePoint3d(1, 2, 0), CString(file.c_str()), "灯具", 0.0, OdGeScale3d(1.0)),
              eNotFound);
    EXPECT_TRUE(wd.empty());
    EXPECT_EQ(blockCount(db), before);

    OdDbObjectId copied;
    ASSERT_EQ(KpView::CopyBlockForDrag(copied, library.get(), "开关"), eOk);
    EXPECT_EQ(copied.database(), db);
    EXPECT_EQ(blockCount(db), before + 1);
    for (int call = 0; call < 2; ++call) {
        wd.clear();
        EXPECT_EQ(KpView::ViewBlock(&wd, OdGePoint3d(1, 2, 0), library.get(), "开关", 0.0, OdGeScale3d(1.0)), eOk);
        EXPECT_EQ(blockCount(db), before + 1) << "call " << call;
        EXPECT_FALSE(wd.empty());
    }
    OdDbObjectId found;
    EXPECT_EQ(KpView::CopyBlockForDrag(found, library.get(), "开关"), eOk);
    EXPECT_EQ(found, copied);
    EXPECT_EQ(blockCount(db), before + 1);

    struct Case {
        const char* what;
        OdResult result, expected;
    };
    const Case cases[] = {
        {"no world draw", KpView::ViewBlock(nullptr, OdGePoint3d(), library.get(), "开关", 0.0, OdGeScale3d(1.0)),
         eInvalidInput},
        {"no database",
         KpView::ViewBlock(&wd, OdGePoint3d(), (OdDbDatabase*)nullptr, "开关", 0.0, OdGeScale3d(1.0)),
         eInvalidInput},
        {"no name", KpView::ViewBlock(&wd, OdGePoint3d(), library.get(), "", 0.0, OdGeScale3d(1.0)), eInvalidInput},
        {"not in the library", KpView::ViewBlock(&wd, OdGePoint3d(), library.get(), "插座", 0.0, OdGeScale3d(1.0)),
         eNotFound},
        {"not copied from the library", KpView::CopyBlockForDrag(found, library.get(), "插座"), eInvalidInput},
        {"not in the drawing", KpView::ViewBlock(&wd, OdGePoint3d(), CString("插座"), 0.0, OdGeScale3d(1.0)),
         eNotFound},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_EQ(blockCount(db), before + 1);
}

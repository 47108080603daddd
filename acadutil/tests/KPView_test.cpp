// KPView, read from the GDI calls and the world-draw primitives it makes:
// the three-point arc, entities in one black pen, texts only in mode 1, a
// block fitted into a window (scale, centre, the turn about the top left
// corner, a block with no size), and a block in a drag preview (base
// point and insertion point, angle and scale, the modes, texts and
// multiline texts, nested blocks of another base point), with pictures.
#include <cmath>
#include <iostream>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "GiTextStyle.h"
#include "KPView.h"
#include "acadutil_fixture.h"
#include "gdi_fixture.h"
#include "vaelmor/picture.h"
#include "vaelmor/recording_world_draw.h"
#include "vaelmor/testing.h"

using namespace acadutiltest;
using vaelmor::render::RecordedPrimitive;
using vaelmor::render::RecordingWorldDraw;

namespace {

const double kPi = 3.141592653589793;


AcDbText* text(const char* s, AcGePoint3d at, double height) {
    auto* t = new AcDbText;
    t->setPosition(at);
    t->setHeight(height);
    t->setTextString(OdString(s));
    return t;
}

AcGeMatrix3d moved(double x, double y) { return AcGeMatrix3d::translation(AcGeVector3d(x, y, 0)); }

std::string drawnLines(const RecordedDC& dc) {
    return calls(dc.named("MoveToEx")) + calls(dc.named("LineTo")) + calls(dc.named("Arc"));
}

bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.isEqualTo(b, AcGeTol(1e-6)); }

}  // namespace

// ---- Into a device context

TEST(KPViewDrawArc, LinesForDegenerateArcsAndRadiusTwoAtLeast) {
    struct Case { const char* what; AcGePoint3d a, b, c; const char* expected; };
    const Case cases[] = {
        {"collinear", {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, "MoveToEx(0,0) LineTo(10,0) "},
        {"first meets last", {3, 3, 0}, {8, 8, 0}, {3.0005, 3, 0}, "MoveToEx(3,3) LineTo(3,3) "},
        // Radius 1.5 about (100, 100) becomes 2.
        {"radius 1.5", {100, 101.5, 0}, {101.5, 100, 0}, {100, 98.5, 0}, "Arc(98,102,102,98,100,101,100,98) "},
    };
    for (const Case& c : cases) {
        RecordedDC dc;
        EXPECT_EQ(KPView::drawArc(dc.dc(), c.a, c.b, c.c), 1) << c.what;
        EXPECT_EQ(drawnLines(dc), c.expected) << c.what;
    }
    EXPECT_EQ(KPView::drawArc(nullptr, AcGePoint3d(), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0)), 0);
}

TEST_F(HostSession, EntitiesInOneBlackPen) {
    RecordedDC dc(400, 300);
    auto drawn = [&](AcDbEntity* entity, const AcGeMatrix3d& m, int mode) {
        AcDbObjectId id = addToModelSpace(db, entity);
        dc.clear();
        EXPECT_EQ(KPView::DisplayEntByDC(dc.dc(), id, m, mode), Acad::eOk);
        return drawnLines(dc) + calls(dc.named("Ellipse")) + calls(dc.named("TextOut"));
    };
    auto* red = line(1, 2, 30, 40);
    red->setColorIndex(1);
    EXPECT_EQ(drawn(red, moved(10, 10), 0), "MoveToEx(11,12) LineTo(40,50) ");
    std::vector<vaelmor::gdi::GdiCall> pens = dc.named("SelectObject");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].args, (std::vector<long>{PS_SOLID, 1, (long)RGB(0, 0, 0)}));  // not red

    auto* point = new AcDbPoint(AcGePoint3d(9.6, 20.2, 0));
    EXPECT_EQ(drawn(point, moved(0.5, 0), 0), "Ellipse(9,21,11,19) ");
    // Radius 0.3 is drawn as 1 (and each half on radius 2).
    EXPECT_EQ(drawn(circle(50, 50, 0.3), AcGeMatrix3d(), 0), "Arc(48,52,52,48,50,51,50,49) Arc(48,52,52,48,50,49,50,51) ");

    // Texts: only in mode 1, only when more than one unit high.
    EXPECT_EQ(drawn(text("WL1", AcGePoint3d(10, 10, 0), 5), AcGeMatrix3d(), 0), "");
    EXPECT_EQ(drawn(text("WL1", AcGePoint3d(10, 10, 0), 5), AcGeMatrix3d(), 1), "TextOut(10,10,\"WL1\") ");
    EXPECT_EQ(drawn(text("WL1", AcGePoint3d(10, 10, 0), 0.9), AcGeMatrix3d(), 1), "");

    // A solid and an MText draw nothing.
    auto* solid = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 5, 0));
    EXPECT_EQ(drawn(solid, AcGeMatrix3d(), 1), "");
    EXPECT_EQ(KPView::DisplayEntByDC(dc.dc(), db->getLayerZeroId(), AcGeMatrix3d(), 0), Acad::eWrongObjectType);
    EXPECT_EQ(KPView::DisplayEntByDC(nullptr, db->getLayerZeroId(), AcGeMatrix3d(), 0), Acad::eInvalidInput);
    EXPECT_EQ(KPView::DisplayBlockByDC(dc.dc(), db->getLayerZeroId(), AcGeMatrix3d(), 0), Acad::eWrongObjectType);
}

TEST_F(HostSession, NestedBlocksUnderTheProductOfTheirTransformations) {
    AcDbObjectId inner = addBlock(db, "INNER", {line(0, 0, 10, 0)});
    auto* ref = new AcDbBlockReference(AcGePoint3d(5, 5, 0), inner);
    ref->setScaleFactors(AcGeScale3d(2, 2, 2));
    AcDbObjectId outer = addBlock(db, "OUTER", {ref});
    RecordedDC dc;
    ASSERT_EQ(KPView::DisplayBlockByDC(dc.dc(), outer, moved(100, 0), 0), Acad::eOk);
    EXPECT_EQ(drawnLines(dc), "MoveToEx(105,5) LineTo(125,5) ");
}

// A window whose client area is 200 x 200.
class KPViewWindow : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "预览", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    }
    void TearDown() override {
        window.DestroyWindow();
        HostSession::TearDown();
    }
    std::string drawn() const {
        return calls(picture.named("MoveToEx")) + calls(picture.named("LineTo")) + calls(picture.named("Arc"));
    }
    WindowPicture picture{200, 200};
    CWnd window;
};

TEST_F(KPViewWindow, ABlockIsFittedCentredAndTurnedAboutTheCorner) {
    // 100 x 50 in a 200 x 200 client area: scale 2, centred, y up.
    AcDbObjectId box = addBlock(db, "BOX", {line(0, 0, 100, 0), line(0, 50, 100, 50), line(0, 0, 0, 50)});
    ASSERT_EQ(KPView::DisplayBlockInWnd(&window, box, 0, 0.0), Acad::eOk);
    EXPECT_EQ(drawn(), "MoveToEx(0,150) MoveToEx(0,50) MoveToEx(0,150) LineTo(200,150) LineTo(200,50) LineTo(0,50) ");
    std::string path = picture.save("box-in-window.png");
    ASSERT_FALSE(path.empty());
    std::cout << "picture of a block fitted into a window: " << path << "\n";

    // A quarter turn about the client area's top left corner, not its centre:
    // the bottom edge from (0,150)-(200,150) goes to (-150,0)-(-150,200).
    picture.clear();
    ASSERT_EQ(KPView::DisplayBlockInWnd(&window, db, "BOX", 0, kPi / 2), Acad::eOk);
    std::vector<vaelmor::gdi::GdiCall> moves = picture.named("MoveToEx");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0].args[0], -150, 1);
    EXPECT_NEAR(moves[0].args[1], 0, 1);

    // A block with neither width nor height draws nothing and says so.
    AcDbObjectId dot = addBlock(db, "DOT", {new AcDbPoint(AcGePoint3d(3, 4, 0))});
    picture.clear();
    EXPECT_EQ(KPView::DisplayBlockInWnd(&window, dot, 0, 0.0), Acad::eDegenerateGeometry);
    EXPECT_TRUE(picture.named("Ellipse").empty());

    // The forms by database and by file.
    EXPECT_EQ(KPView::DisplayBlockInWnd(&window, db, "NONE", 0, 0.0), Acad::eNotInSideDatabase);
    EXPECT_EQ(KPView::DisplayBlockInWnd(&window, (AcDbDatabase*)nullptr, "BOX", 0, 0.0), Acad::eInvalidInput);
    EXPECT_EQ(KPView::DisplayBlockInWnd(nullptr, box, 0, 0.0), Acad::eInvalidInput);
    const std::string file = saveDrawing(db, "view.dwg");
    picture.clear();
    ASSERT_EQ(KPView::DisplayBlockInWnd(&window, CString(file.c_str()), "BOX", 0, 0.0), Acad::eOk);
    EXPECT_EQ(picture.named("LineTo").size(), 3u);
    EXPECT_EQ(KPView::DisplayBlockInWnd(&window, CString(file.c_str()), "NONE", 0, 0.0), Acad::eNotInSideDatabase);
    EXPECT_NE(KPView::DisplayBlockInWnd(&window, CString("Z:\\nowhere\\none.dwg"), "BOX", 0, 0.0), Acad::eOk);
}

TEST_F(KPViewWindow, APictureOfALampWithItsLabel) {
    auto* label = text("WL1", AcGePoint3d(-4, -9, 0), 2.5);
    auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 7, 0, kPi);
    AcDbObjectId lamp = addBlock(db, "灯具", {circle(0, 0, 5), line(-5, 0, 5, 0), line(0, -5, 0, 5), arc, label});
    ASSERT_EQ(KPView::DisplayBlockInWnd(&window, lamp, 1, 0.0), Acad::eOk);
    EXPECT_EQ(picture.named("TextOut").size(), 1u);
    std::string path = picture.save("lamp-in-window.png");
    ASSERT_FALSE(path.empty());
    std::cout << "picture of a lamp block in a window: " << path << "\n";
}

// ---- Into a world draw

namespace {

std::vector<RecordedPrimitive> viewed(AcDbObjectId blockId, AcGePoint3d insertion, const AcGeMatrix3d& m, int mode) {
    RecordingWorldDraw recording;
    EXPECT_EQ(KPView::ViewBlock(&recording, blockId, insertion, m, mode), Acad::eOk);
    return recording.primitives();
}

}  // namespace

TEST_F(HostSession, ABlockPlacedByItsBasePointAndTheInsertionPoint) {
    // Base point (10, 0), drawn at (110, 0): everything moves by (100, 0).
    AcDbObjectId block = addBlock(db, "B", {line(10, 0, 20, 0), circle(15, 5, 2)}, AcGePoint3d(10, 0, 0));
    std::vector<RecordedPrimitive> p = viewed(block, AcGePoint3d(110, 0, 0), AcGeMatrix3d(), 0);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].kind, RecordedPrimitive::Polyline);
    EXPECT_TRUE(near(p[0].points.front(), AcGePoint3d(110, 0, 0)));
    EXPECT_TRUE(near(p[0].points.back(), AcGePoint3d(120, 0, 0)));
    ASSERT_EQ(p[1].kind, RecordedPrimitive::Circle);
    EXPECT_TRUE(near(p[1].center, AcGePoint3d(115, 5, 0)));
    EXPECT_DOUBLE_EQ(p[1].radius, 2.0);

    // Angle pi/2 and scale (2, 2, 1) at the base point: a unit line along x
    // becomes a line of 2 along y.
    AcDbObjectId unit = addBlock(db, "UNIT", {line(0, 0, 1, 0)});
    RecordingWorldDraw recording;
    EXPECT_EQ(KPView::ViewBlock(&recording, AcGePoint3d(0, 0, 0), unit, kPi / 2, AcGeScale3d(2, 2, 1)), Acad::eOk);
    ASSERT_EQ(recording.primitives().size(), 1u);
    EXPECT_TRUE(near(recording.primitives()[0].points.back(), AcGePoint3d(0, 2, 0)));
    // The forms by name.
    recording.clear();
    EXPECT_EQ(KPView::ViewBlock(&recording, AcGePoint3d(5, 5, 0), CString("UNIT"), 0.0, AcGeScale3d(1, 1, 1)),
              Acad::eOk);
    EXPECT_EQ(recording.primitives().size(), 1u);
    EXPECT_EQ(KPView::ViewBlock(&recording, AcGePoint3d(), CString(""), 0.0, AcGeScale3d(1, 1, 1)),
              Acad::eInvalidInput);
    EXPECT_EQ(KPView::ViewBlock(&recording, AcGePoint3d(), CString("NONE"), 0.0, AcGeScale3d(1, 1, 1)),
              Acad::eKeyNotFound);
    EXPECT_EQ(KPView::ViewBlock(&recording, db->getLayerZeroId(), AcGePoint3d(), AcGeMatrix3d(), 0),
              Acad::eWrongObjectType);
    EXPECT_EQ(KPView::ViewBlock(nullptr, unit, AcGePoint3d(), AcGeMatrix3d(), 0), Acad::eInvalidInput);
}

TEST_F(HostSession, PolylinesModesAndNestedBlocks) {
    auto square = [](bool closed) {
        auto* p = new AcDbPolyline;
        p->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 3.0, 3.0);  // widths are never drawn
        p->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
        p->addVertexAt(2, AcGePoint2d(10, 10), 0.0);
        p->addVertexAt(3, AcGePoint2d(0, 10), 0.0);
        p->setClosed(closed);
        return p;
    };
    std::vector<RecordedPrimitive> closed = viewed(addBlock(db, "C", {square(true)}), AcGePoint3d(), AcGeMatrix3d(), 0);
    std::vector<RecordedPrimitive> open = viewed(addBlock(db, "O", {square(false)}), AcGePoint3d(), AcGeMatrix3d(), 0);
    EXPECT_EQ(closed.size(), 4u);
    EXPECT_EQ(open.size(), 3u);
    ASSERT_GE(open.size(), 2u);
    EXPECT_EQ(open[1].kind, RecordedPrimitive::Arc);  // the bulge as an arc
    for (const RecordedPrimitive& p : closed) EXPECT_EQ(p.traits.fill, kOdGiFillNever);

    // Mode 1: own colours, by layer as 7.
    auto* red = line(0, 0, 1, 0);
    red->setColorIndex(1);
    AcDbObjectId colours = addBlock(db, "COLOURS", {red, line(0, 1, 1, 1)});
    std::vector<RecordedPrimitive> coloured = viewed(colours, AcGePoint3d(), AcGeMatrix3d(), 1);
    ASSERT_EQ(coloured.size(), 2u);
    EXPECT_EQ(coloured[0].traits.color, 1);
    EXPECT_EQ(coloured[1].traits.color, 7);

    // A nested reference: drawn by its definition under M x its transform,
    // beside its siblings whatever its own base point; in mode -1 only the
    // outline of its extents, from the insertion point.
    AcDbObjectId inner = addBlock(db, "INNER", {line(50, 50, 60, 50)}, AcGePoint3d(50, 50, 0));
    auto* ref = new AcDbBlockReference(AcGePoint3d(20, 0, 0), inner);
    AcDbObjectId outer = addBlock(db, "OUTER", {line(0, 0, 20, 0), ref}, AcGePoint3d(0, 0, 0));
    std::vector<RecordedPrimitive> nested = viewed(outer, AcGePoint3d(100, 100, 0), AcGeMatrix3d(), 0);
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_TRUE(near(nested[0].points.back(), AcGePoint3d(120, 100, 0)));
    EXPECT_TRUE(near(nested[1].points.front(), AcGePoint3d(120, 100, 0)));  // joins its sibling
    EXPECT_TRUE(near(nested[1].points.back(), AcGePoint3d(130, 100, 0)));
    std::vector<RecordedPrimitive> outline = viewed(outer, AcGePoint3d(100, 100, 0), AcGeMatrix3d(), -1);
    // The line, then the outline of a box of no height: the three points
    // along its bottom, no right side, and the left side as a segment of
    // no length back to the corner.
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[1].points.size(), 3u);
    EXPECT_TRUE(near(outline[1].points[0], AcGePoint3d(120, 100, 0)));
    EXPECT_TRUE(near(outline[1].points[1], AcGePoint3d(130, 100, 0)));
    ASSERT_EQ(outline[2].points.size(), 2u);
    EXPECT_TRUE(near(outline[2].points[0], outline[2].points[1]));
}

TEST_F(HostSession, TextsInAPreview) {
    AcDbObjectId styleId;
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(acdbGetTextStyleTable(db, styles, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord;
    acdbSetName(style, "HZ");
    style->setFileName(OdString(""));
    style->setBigFontFileName(OdString("hzdx.shx"));
    style->setFlagBits(2);
    ASSERT_EQ(acdbTableAdd(styles, style, &styleId), Acad::eOk);
    acdbClose(style);
    acdbClose(styles);

    auto* centred = text("WL1", AcGePoint3d(), 4);
    centred->setTextStyle(styleId);
    centred->setHorizontalMode(OdDb::kTextCenter);
    centred->setAlignmentPoint(AcGePoint3d(50, 20, 0));
    auto* left = text("N1", AcGePoint3d(5, 5, 0), 2);
    left->setTextStyle(styleId);
    auto* mtext = new AcDbMText;
    mtext->setLocation(AcGePoint3d(0, 40, 0));
    mtext->setTextHeight(3);
    mtext->setContents(OdString("\\fSimSun;\\H3;照明配电箱"));
    AcDbObjectId block = addBlock(db, "T", {centred, left, mtext});

    // Every text starts where the drawing's own text starts.
    std::vector<RecordedPrimitive> texts = viewed(block, AcGePoint3d(), AcGeMatrix3d::scaling(2.0), 3);
    ASSERT_EQ(texts.size(), 3u);
    RecordingWorldDraw own;
    AcDbText* shown = nullptr;
    AcDbObjectIdArray ids;
    ASSERT_EQ(acadutiltest::kindsOf(block).size(), 3u);
    {
        AcDbBlockTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForRead), Acad::eOk);
        OdDbObjectIteratorPtr it = record->newIterator();
        ASSERT_EQ(acdbOpenObject(shown, it->objectId(), AcDb::kForRead), Acad::eOk);
        acdbClose(record);
        shown->worldDraw(&own);
        acdbClose(shown);
    }
    ASSERT_FALSE(own.primitives().empty());
    EXPECT_TRUE(near(texts[0].position, own.primitives()[0].position * 2.0)) << texts[0].position.x << ","
                                                                              << texts[0].position.y;
    EXPECT_DOUBLE_EQ(texts[0].height, 8.0);
    // The text's own mirroring decides, not the style's flags.
    EXPECT_FALSE(texts[0].backward);
    EXPECT_TRUE(near(texts[1].position, AcGePoint3d(10, 10, 0)));
    // The multiline text shows what follows its last ";".
    EXPECT_STREQ(texts[2].text.toNarrow().c_str(), "照明配电箱");
    EXPECT_DOUBLE_EQ(texts[2].height, 6.0);

    // Mode 5 leaves the single-line texts out, not the multiline one.
    std::vector<RecordedPrimitive> mode5 = viewed(block, AcGePoint3d(), AcGeMatrix3d(), 5);
    ASSERT_EQ(mode5.size(), 1u);
    EXPECT_STREQ(mode5[0].text.toNarrow().c_str(), "照明配电箱");

    // A style without a font file, and no alternate font: simplex.shx.
    AcGiTextStyle loaded;
    ASSERT_EQ(KPView::LoadGiTextStyle(loaded, styleId), Acad::eOk);
    EXPECT_STREQ(loaded.fileName().toNarrow().c_str(), "simplex.shx");
    EXPECT_STREQ(loaded.bigFontFileName().toNarrow().c_str(), "hzdx.shx");
    EXPECT_STREQ(loaded.styleName().toNarrow().c_str(), "HZ");
    EXPECT_TRUE(loaded.isBackward());  // flag 2
    EXPECT_FALSE(loaded.isUpsideDown());
    EXPECT_EQ(KPView::LoadGiTextStyle(loaded, AcDbObjectId()), Acad::eNullObjectId);
}

TEST_F(HostSession, APictureOfABlockInADrag) {
    AcDbObjectId lamp = addBlock(db, "灯具",
                                 {circle(0, 0, 5), line(-5, 0, 5, 0), line(0, -5, 0, 5), text("WL1", AcGePoint3d(6, -1, 0), 2.5)});
    RecordingWorldDraw drawing, preview;
    drawing.setDragging(false);
    preview.setDragging(true);
    vaelmor::render::recordDrawing(db, drawing);
    preview.subEntityTraits().setColor(2);
    ASSERT_EQ(KPView::ViewBlock(&preview, AcGePoint3d(30, 10, 0), lamp, kPi / 6, AcGeScale3d(2, 2, 1)), Acad::eOk);
    ASSERT_EQ(preview.primitives().size(), 4u);
    vaelmor::render::PictureOptions options;
    options.width = 600;
    options.height = 400;
    options.useWindow = true;
    options.window = AcDbExtents(AcGePoint3d(0, -10, 0), AcGePoint3d(60, 30, 0));
    std::string error;
    std::string path = vaelmor::testing::makeTempDir("pictures") + "lamp-in-drag.png";
    ASSERT_TRUE(vaelmor::render::writePng({&drawing, &preview}, path, options, error)) << error;
    std::cout << "picture of a block in a drag preview: " << path << "\n";
}

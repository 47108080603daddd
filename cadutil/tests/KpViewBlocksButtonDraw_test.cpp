// How the block gallery draws a cell, read from the GDI calls it makes on
// a recorded device context and from the pixels: the block scaled into the
// cell's margins, entity colours (by layer, by block, the cell pen when
// entity colours are off), texts too small to read left out and texts of
// turned references turned, cells with nothing to draw, the frames of the
// three backgrounds, polylines with and without closing segments and
// bulges, solids and hatches filled (three a level), and a picture of a
// page of the sample library of electrical symbols.
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHatch.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "gallery_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

using Access = KpViewBlocksButtonTestAccess;
using namespace gallerytest;
using vaelmor::gdi::GdiCall;
using vaelmor::gdi::GdiCallLog;

namespace {

OdDbObjectId addBlock(OdDbDatabase* db, const char* name, std::initializer_list<OdDbEntity*> entities) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(KpGlb::TransToOdStr(name));
    OdDbObjectId id = table->add(block.get());
    for (OdDbEntity* entity : entities) block->appendOdDbEntity(entity);
    return id;
}

OdDbLine* line(double x1, double y1, double x2, double y2) {
    return new OdDbLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0));
}

OdDbBlockReference* reference(OdDbObjectId block, const OdGePoint3d& at, double rotation = 0) {
    OdDbBlockReference* r = new OdDbBlockReference();
    r->setBlockTableRecord(block);
    r->setPosition(at);
    r->setRotation(rotation);
    return r;
}

OdDbText* text(const char* string, const OdGePoint3d& at, double height, bool definition = false) {
    OdDbText* t = definition ? new OdDbAttributeDefinition() : new OdDbText();
    t->setPosition(at);
    t->setHeight(height);
    t->setTextString(KpGlb::TransToOdStr(string));
    return t;
}

OdDbHatch* squareHatch(double x, double y, double side) {
    OdDbHatch* h = new OdDbHatch();
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    OdGePoint2dArray corners;
    corners.append(OdGePoint2d(x, y));
    corners.append(OdGePoint2d(x + side, y));
    corners.append(OdGePoint2d(x + side, y + side));
    corners.append(OdGePoint2d(x, y + side));
    OdGeDoubleArray bulges;
    for (int i = 0; i < 4; ++i) bulges.append(0.0);
    h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, corners, bulges);
    return h;
}

// A cell drawn into a DC of its own, every call recorded.
class RecordedCell {
public:
    RecordedCell(int width, int height) : hdc_(vaelmor::gdi::createSurfaceDC(width, height)) {
        log = vaelmor::gdi::startRecording(hdc_);
        dc.Attach(hdc_);
    }
    ~RecordedCell() {
        dc.Detach();
        DeleteDC(hdc_);
    }
    RecordedCell(const RecordedCell&) = delete;
    RecordedCell& operator=(const RecordedCell&) = delete;

    int count(const std::string& name) const { return (int)log->named(name).size(); }
    // The index of the first call that reads so, from the index on; -1 when none does.
    int find(const std::string& call, int from = 0) const {
        const auto& calls = log->calls();
        for (size_t i = (size_t)from; i < calls.size(); ++i)
            if (calls[i].toString() == call) return (int)i;
        return -1;
    }
    // The colour of the pen that was selected when the call at the index was made.
    long penAt(int index) const {
        const auto& calls = log->calls();
        for (int i = index; i >= 0; --i)
            if (calls[(size_t)i].name == "SelectObject" && calls[(size_t)i].text == "pen") return calls[(size_t)i].args[2];
        return -1;
    }
    std::vector<GdiCall> fonts() const {
        std::vector<GdiCall> out;
        for (const GdiCall& c : log->named("SelectObject"))
            if (c.text.rfind("font ", 0) == 0) out.push_back(c);
        return out;
    }
    COLORREF pixel(int x, int y) const { return GetPixel(hdc_, x, y); }

    CDC dc;
    std::shared_ptr<GdiCallLog> log;

private:
    HDC hdc_;
};

class GalleryCell : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        db = odDbDefaultAppServices()->createDatabase(true);
        gallery.setDwgDb(db.get());
    }
    void draw(RecordedCell& cell, CRect rect, const char* name, int selected = 0) {
        Access::drawCell(gallery, &cell.dc, rect, name, selected);
    }

    OdDbDatabasePtr db;
    KpViewBlocksButton gallery;
};

}  // namespace

TEST_F(GalleryCell, ABlockFillsItsCellWithinTwoPixelMargins) {
    // Scale 5 (50 / 10; the height gives none), centred on the cell.
    addBlock(db.get(), "线", {line(0, 0, 10, 0)});
    RecordedCell cell(200, 100);
    draw(cell, CRect(100, 50, 154, 94), "线");
    int move = cell.find("MoveToEx(102,72)");
    ASSERT_GE(move, 0) << cell.log->text();
    EXPECT_EQ(cell.find("LineTo(152,72)", move), move + 1) << cell.log->text();
}

TEST_F(GalleryCell, EntitiesTakeTheirColoursOrTheCellPen) {
    OdDbObjectId red;
    {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(L"红"));
        layer->setColorIndex(1);
        red = layers->add(layer.get());
    }
    struct Case {
        int colourIndex, entityColours, selected;
        COLORREF pen;
    };
    const Case cases[] = {
        {256, 1, 0, RGB(255, 0, 0)},    // by layer: the layer's red
        {0, 1, 0, RGB(255, 255, 255)},  // by block: white
        {3, 1, 0, RGB(0, 255, 0)},
        {5, 1, 1, RGB(0, 0, 255)},      // the entity's own, selected or not
        {255, 1, 0, RGB(255, 255, 255)},
        {256, 0, 0, RGB(255, 255, 255)},  // entity colours off: the cell pen
        {256, 0, 1, RGB(0, 255, 0)},      // ... green in a selected cell
    };
    int n = 0;
    for (const Case& c : cases) {
        OdDbLine* l = line(0, 0, 10, 0);
        l->setLayer(red);
        l->setColorIndex((OdUInt16)c.colourIndex);
        std::string name = "色" + std::to_string(n++);
        addBlock(db.get(), name.c_str(), {l});
        Access::setEntityColours(gallery, c.entityColours);
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), name.c_str(), c.selected);
        int move = cell.find("MoveToEx(2,22)");
        ASSERT_GE(move, 0) << cell.log->text();
        EXPECT_EQ(cell.penAt(move), (long)c.pen) << "colour " << c.colourIndex << " flag " << c.entityColours;
    }
}

TEST_F(GalleryCell, TextsOfAPixelOrLessAreLeftOut) {
    // A line of 100 sets the scale at 0.5 (50 / 100); the text's box (its
    // byte count times its height high) is lower than the cell.
    struct Case {
        double height;
        int fontHeight;  // 0: not drawn
    };
    const Case cases[] = {{1, 0}, {2, 0}, {2.5, -1}, {4, -2}, {20, -10}};
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "字" + std::to_string(n++);
        addBlock(db.get(), name.c_str(), {line(0, 0, 100, 0), text("AL", OdGePoint3d(0, 0, 0), c.height)});
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), name.c_str());
        auto fonts = cell.fonts();
        if (c.fontHeight == 0) {
            EXPECT_EQ(cell.count("TextOut"), 0) << "height " << c.height;
            continue;
        }
        ASSERT_EQ(fonts.size(), 1u) << "height " << c.height;
        EXPECT_EQ(fonts[0].args[0], c.fontHeight) << "height " << c.height;
        EXPECT_EQ(fonts[0].args[8], 134) << "GB2312";
        EXPECT_EQ(cell.count("TextOut"), 1) << "height " << c.height;
    }
}

TEST_F(GalleryCell, AnAttributeTurnsWithItsReferenceAndATextKeepsItsOwnAngle) {
    OdDbObjectId inner = addBlock(db.get(), "内", {text("TAG", OdGePoint3d(0, 0, 0), 10, true),
                                                   text("AL", OdGePoint3d(0, 20, 0), 10)});
    // References add nothing to the extents: the outer block's own line
    // (100 high, no width) sets the scale at 0.4.
    addBlock(db.get(), "外", {line(0, 0, 0, 100), reference(inner, OdGePoint3d(0, 0, 0), OdaPI2)});
    RecordedCell cell(54, 44);
    draw(cell, CRect(0, 0, 54, 44), "外");
    auto fonts = cell.fonts();
    ASSERT_EQ(fonts.size(), 2u) << cell.log->text();
    EXPECT_EQ(fonts[0].args[0], -4);
    EXPECT_EQ(fonts[0].args[2], 900) << "the attribute definition turns with the reference";
    EXPECT_EQ(fonts[1].args[2], 0) << "the text keeps its own rotation";
}

TEST_F(GalleryCell, CellsWithNothingToDrawShowBackgroundAndFrameOnly) {
    OdDbObjectId lonely = addBlock(db.get(), "线", {line(0, 0, 10, 0)});
    addBlock(db.get(), "套", {reference(lonely, OdGePoint3d(0, 0, 0))});  // nothing of its own to measure
    addBlock(db.get(), "空", {});
    for (const char* name : {"", "无此块", "套", "空"}) {
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), name);
        // The two pairs of frame edges and nothing else.
        EXPECT_EQ(cell.count("MoveToEx"), 2) << name;
        EXPECT_EQ(cell.count("LineTo"), 4) << name;
        for (const char* figure : {"Ellipse", "Arc", "Polygon", "Chord", "TextOut"})
            EXPECT_EQ(cell.count(figure), 0) << name << " " << figure;
        EXPECT_EQ(cell.pixel(27, 22), RGB(0, 0, 0)) << name;
    }
}

TEST_F(GalleryCell, FramesFollowTheBackgroundAndTheSelection) {
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128),
                   green = RGB(0, 255, 0), face = RGB(192, 192, 192);
    struct Case {
        int mode, selected;
        COLORREF outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight, fill;
    };
    const Case cases[] = {
        {0, 0, grey, black, grey, black, black},    {0, 1, green, black, green, black, black},
        {1, 0, white, white, black, grey, face},    {1, 1, black, grey, black, white, face},
        {2, 0, black, face, black, face, face},     {2, 1, black, face, black, face, face},
    };
    for (const Case& c : cases) {
        Access::setBackground(gallery, c.mode);
        RecordedCell cell(40, 30);
        draw(cell, CRect(0, 0, 40, 30), "", c.selected);
        std::string what = "mode " + std::to_string(c.mode) + (c.selected ? " selected" : "");
        EXPECT_EQ(cell.pixel(0, 10), c.outerTopLeft) << what;
        EXPECT_EQ(cell.pixel(10, 0), c.outerTopLeft) << what;
        EXPECT_EQ(cell.pixel(1, 10), c.innerTopLeft) << what;
        EXPECT_EQ(cell.pixel(39, 10), c.outerBottomRight) << what;
        EXPECT_EQ(cell.pixel(10, 29), c.outerBottomRight) << what;
        EXPECT_EQ(cell.pixel(38, 10), c.innerBottomRight) << what;
        EXPECT_EQ(cell.pixel(20, 15), c.fill) << what;
    }
}

TEST_F(GalleryCell, PolylinesCloseWhenTheirKindDoesAndBulgesBecomeArcs) {
    auto lightweight = [](bool closed, double bulge) {
        OdDbPolyline* p = new OdDbPolyline();
        p->addVertexAt(0, OdGePoint2d(0, 0), bulge);
        p->addVertexAt(1, OdGePoint2d(10, 0));
        p->addVertexAt(2, OdGePoint2d(10, 10));
        p->setClosed(closed);
        return p;
    };
    addBlock(db.get(), "开", {lightweight(false, 0)});
    addBlock(db.get(), "闭", {lightweight(true, 0)});
    addBlock(db.get(), "弧", {lightweight(false, 1)});
    OdDb2dPolyline* old = new OdDb2dPolyline();
    addBlock(db.get(), "旧", {old});
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)})
        old->appendVertex(new OdDb2dVertex(p));
    old->makeClosed();

    struct Case {
        const char* name;
        int lines, arcs;
    };
    // A closed lightweight polyline goes back to its first vertex; a 2D
    // polyline draws no closing segment, closed or not.
    const Case cases[] = {{"开", 2, 0}, {"闭", 3, 0}, {"旧", 2, 0}, {"弧", 1, 1}};
    for (const Case& c : cases) {
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), c.name);
        EXPECT_EQ(cell.count("LineTo") - 4, c.lines) << c.name;  // less the frame's
        EXPECT_EQ(cell.count("Arc"), c.arcs) << c.name;
    }
    // The semicircle below the first segment makes the block 15 high:
    // scale 40 / 15, base (5, 2.5). The arc runs from (0,0) to (10,0)
    // counter-clockwise on the square of its circle of radius 5.
    RecordedCell cell(54, 44);
    draw(cell, CRect(0, 0, 54, 44), "弧");
    auto arcs = cell.log->named("Arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].toString(), "Arc(14,16,40,42,14,28,40,28)") << cell.log->text();
}

TEST_F(GalleryCell, TheBulgeCentreAndTheArcsMiddle) {
    struct Case {
        double bulge;
        double radius;
        OdGePoint3d centre, middle;
    };
    const double b = std::tan(OdaPI / 8);  // a quarter circle
    const Case cases[] = {
        {1, 1, OdGePoint3d(1, 0, 0), OdGePoint3d(1, -1, 0)},
        {-1, 1, OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)},
        {b, std::sqrt(2.0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1 - std::sqrt(2.0), 0)},
    };
    for (const Case& c : cases) {
        double radius = 0;
        OdGePoint3d centre, middle;
        Access::centerForArc(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), c.bulge, radius, centre, middle);
        EXPECT_NEAR(radius, c.radius, 1e-9) << c.bulge;
        EXPECT_NEAR(centre.distanceTo(c.centre), 0, 1e-9) << c.bulge;
        EXPECT_NEAR(middle.distanceTo(c.middle), 0, 1e-9) << c.bulge;
    }
}

TEST_F(GalleryCell, SolidsAndTheFirstThreeHatchesOfALevelAreFilled) {
    addBlock(db.get(), "实", {new OdDbSolid(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0),
                                            OdGePoint3d(10, 10, 0))});
    addBlock(db.get(), "四", {squareHatch(0, 0, 4), squareHatch(6, 0, 4), squareHatch(12, 0, 4),
                              squareHatch(18, 0, 4)});
    const COLORREF fill = RGB(212, 208, 202);
    {
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), "实");
        EXPECT_EQ(cell.count("Polygon"), 2) << "two triangles";
        // Scale 4: the square runs from (7,2) to (47,42), its diagonal
        // from (7,2) to (47,42) is the triangles' shared outline.
        EXPECT_EQ(cell.pixel(15, 32), fill) << "triangle 0, 1, 2";
        EXPECT_EQ(cell.pixel(40, 10), fill) << "triangle 1, 2, 3";
    }
    {
        RecordedCell cell(54, 44);
        draw(cell, CRect(0, 0, 54, 44), "四");
        EXPECT_EQ(cell.count("Polygon"), 3) << cell.log->text();
        // The fourth square is outlined, not filled.
        EXPECT_EQ(cell.pixel(6, 22), fill) << "first square";
        EXPECT_EQ(cell.pixel(47, 22), RGB(0, 0, 0)) << "fourth square";
    }
}

TEST_F(GalleryCell, APageOfTheSymbolLibraryShowsEveryBlock) {
    DrawingFile library = libraryDrawing();
    CStringArray names, comments;
    ASSERT_EQ(KpBlock::GetBlocksNameFromDb(names, comments, library.db.get(), ""), eOk);
    ASSERT_EQ(names.GetSize(), 6);

    // One strip of eight cells, the last two the pick and page cells, with
    // each block's name under its cell, as a dialog would label it.
    const int cellWidth = 72, cellHeight = 60, columns = 8;
    GalleryWindow window;
    KpViewBlocksButton strip;
    strip.setRowNum(1);
    strip.setColNum(columns);
    ASSERT_TRUE(window.open(strip, cellWidth * columns, cellHeight, 24));
    strip.init();
    ASSERT_EQ(strip.setDwgDb(library.db.get()), 1);
    strip.setDisplayBlocksName(names);
    CStringArray shown, tips;
    ASSERT_EQ(strip.GetDisplayBlocksName(shown, tips), 6);
    std::vector<std::unique_ptr<CStatic>> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(std::make_unique<CStatic>());
        CRect at(i * cellWidth, cellHeight + 4, (i + 1) * cellWidth, cellHeight + 22);
        ASSERT_TRUE(labels.back()->Create(shown[i], WS_CHILD | WS_VISIBLE | SS_CENTER, at, &window));
    }
    strip.setSeledBlockName(shown[0]);
    strip.refreshWindow();

    // Each cell shows something besides its black background and frame.
    for (int i = 0; i < 6; ++i) {
        int drawn = 0;
        for (int y = 3; y < cellHeight - 3; ++y)
            for (int x = i * cellWidth + 3; x < (i + 1) * cellWidth - 3; ++x) drawn += pixelOf(strip, x, y) != RGB(0, 0, 0);
        EXPECT_GT(drawn, 20) << (const char*)shown[i];
    }
    // No order file appears beside the library.
    EXPECT_FALSE(vaelmor::testing::fileExists(orderFilePath(library, reinterpret_cast<const char*>(u8"灯具库"))));

    std::string png = library.folder + "gallery.png";
    ASSERT_TRUE(vaelmor::ui::renderPng(window.m_hWnd, png)) << vaelmor::ui::lastError();
    std::printf("the gallery page: %s\n", png.c_str());
}

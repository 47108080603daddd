// Pictures read back pixel by pixel: colours by index, line weights, fills,
// texts in the boxes the font metric model gives them, what a drawing
// shows (and what its hidden layers keep back), a plan's hatch, dimension
// and Chinese note where they stand, and writes that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "OdDbAll.h"
#include "PngPixels.h"
#include "vaelmor/picture.h"
#include "vaelmor/testing.h"

using vaelmor::render::PictureOptions;
using vaelmor::render::RecordedPrimitive;
using vaelmor::render::RecordingWorldDraw;

namespace {

// A picture of 1000 x 750 pixels showing the world from (0, 0) to
// (100, 75): ten pixels a unit, y up.
PictureOptions tenPixelsAUnit() {
    PictureOptions o;
    o.margin = 0.0;
    o.useWindow = true;
    o.window = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 75, 0));
    return o;
}
int px(double x) { return (int)std::lround(x * 10); }
int py(double y) { return (int)std::lround(750 - y * 10); }

std::string paint(const RecordingWorldDraw& r, const PictureOptions& o, const char* name) {
    std::string path = vaelmor::testing::makeTempDir("picture") + name;
    std::string error;
    EXPECT_TRUE(vaelmor::render::writePng({&r}, path, o, error)) << error;
    return path;
}

OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name, OdUInt16 colour, bool off = false) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::createObject();
    l->setName(OdString(name));
    l->setColorIndex(colour);
    l->setIsOff(off);
    return layers->add(l);
}

OdDbObjectId add(OdDbDatabase* db, OdDbEntity* e) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(e);
}

}  // namespace

TEST(Picture, ColoursAndWeightsOfThePage) {
    const struct {
        int index;
        unsigned rgb;
    } colours[] = {
        {1, 0xFF0000}, {3, 0x00FF00}, {5, 0x0000FF},
        {7, 0x000000}, {0, 0x000000}, {256, 0x000000},
        // Yellow and white would vanish on the page: darkened.
        {2, 0x8C8C00}, {255, 0x8C8C8C},
    };
    for (const auto& c : colours) EXPECT_EQ(vaelmor::render::pageColour(c.index), c.rgb) << c.index;
    EXPECT_DOUBLE_EQ(vaelmor::render::lineWidthPixels(OdDb::kLnWtByLayer), 1.0);
    EXPECT_DOUBLE_EQ(vaelmor::render::lineWidthPixels(OdDb::kLnWt000), 1.0);
    EXPECT_NEAR(vaelmor::render::lineWidthPixels(OdDb::kLnWt200), 2.0 * 96 / 25.4, 1e-12);
}

TEST(Picture, LinesFillsAndOutlinesLandWhereTheWorldIs) {
    RecordingWorldDraw r;
    OdGiSubEntityTraits& t = r.subEntityTraits();
    OdGiWorldGeometry& g = r.geometry();
    const OdGePoint3d thin[] = {{10, 10, 0}, {90, 10, 0}};
    t.setColor(1);
    g.polyline(2, thin);
    const OdGePoint3d thick[] = {{10, 30, 0}, {90, 30, 0}};
    t.setColor(5);
    t.setLineWeight(OdDb::kLnWt200);
    g.polyline(2, thick);
    t.setLineWeight(OdDb::kLnWtByLwDefault);
    t.setColor(3);
    const OdGePoint3d filled[] = {{60, 50, 0}, {80, 50, 0}, {80, 70, 0}, {60, 70, 0}};
    t.setFillType(kOdGiFillAlways);
    g.polygon(4, filled);
    const OdGePoint3d open[] = {{20, 50, 0}, {40, 50, 0}, {40, 70, 0}, {20, 70, 0}};
    t.setFillType(kOdGiFillNever);
    g.polygon(4, open);
    t.setColor(7);
    g.circle(OdGePoint3d(50, 60, 0), 5, OdGeVector3d::kZAxis);

    PngPixels png(paint(r, tenPixelsAUnit(), "lines.png"));
    ASSERT_EQ(png.width(), 1000);
    ASSERT_EQ(png.height(), 750);
    for (double x : {15.0, 50.0, 85.0}) {
        // A line without a weight is one pixel: on a pixel edge, two half ones.
        EXPECT_EQ(png.showing(0xFF0000, px(x), py(10) - 5, px(x), py(10) + 5), 2) << x;
        EXPECT_EQ(png.painted(px(x), py(10) - 5, px(x), py(10) + 5), 2) << x;
        // Two millimetres are 7.6 pixels across.
        int across = png.showing(0x0000FF, px(x), py(30) - 10, px(x), py(30) + 10);
        EXPECT_GE(across, 7) << x;
        EXPECT_LE(across, 9) << x;
    }
    // Filled inside, outlined all round.
    EXPECT_EQ(png.showing(0x00FF00, px(60) + 2, py(70) + 2, px(80) - 2, py(50) - 2), 197 * 197);
    EXPECT_EQ(png.at(px(30), py(60)), 0xFFFFFFu);
    EXPECT_EQ(png.painted(px(20) + 2, py(70) + 2, px(40) - 2, py(50) - 2), 0);
    for (auto [x, y] : {std::pair{30.0, 50.0}, {30.0, 70.0}, {20.0, 60.0}, {40.0, 60.0}})
        EXPECT_GT(png.showing(0x00FF00, px(x) - 1, py(y) - 1, px(x) + 1, py(y) + 1), 0) << x << ", " << y;
    // The circle crosses its axes five units from its centre, and nothing is inside.
    for (auto [x, y] : {std::pair{55.0, 60.0}, {45.0, 60.0}, {50.0, 65.0}, {50.0, 55.0}})
        EXPECT_GT(png.showing(0x000000, px(x) - 1, py(y) - 1, px(x) + 1, py(y) + 1), 0) << x << ", " << y;
    EXPECT_EQ(png.painted(px(47), py(63), px(53), py(57)), 0);
}

TEST(Picture, TextsStandInTheirMetricBoxes) {
    RecordingWorldDraw r;
    // "照明AB": 6 bytes, 30 units wide at height 10, from (10, 20).
    r.geometry().text(OdGePoint3d(10, 20, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 10.0, 1.0, 0.0,
                      OdString(L"照明AB"));
    // The same turned a quarter: up the y axis from (80, 5).
    r.geometry().text(OdGePoint3d(80, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 10.0, 1.0, 0.0,
                      OdString(L"照明AB"));
    PngPixels png(paint(r, tenPixelsAUnit(), "texts.png"));
    ASSERT_EQ(png.width(), 1000);
    // Each character is painted inside its own cell of the box.
    const struct {
        const char* what;
        double x0, y0, x1, y1;
    } cells[] = {
        {"照", 10, 20, 20, 30}, {"明", 20, 20, 30, 30}, {"A", 30, 20, 35, 30}, {"B", 35, 20, 40, 30},
        {"照 turned", 70, 5, 80, 15}, {"B turned", 70, 30, 80, 35},
    };
    for (const auto& c : cells) EXPECT_GT(png.painted(px(c.x0), py(c.y1), px(c.x1), py(c.y0)), 30) << c.what;
    // Nothing beyond the boxes but what a glyph wider than its cell and a
    // descender below the baseline take (a tenth and a fifth of the height).
    int all = png.painted(0, 0, 999, 749);
    int inBoxes = png.painted(px(10) - 10, py(30) - 10, px(40) + 10, py(20) + 20) +
                  png.painted(px(70) - 20, py(35) - 10, px(80) + 10, py(5) + 10);
    EXPECT_EQ(all, inBoxes);
}

TEST(Picture, ADrawingShowsWhatIsShownInTheColoursOfItsLayers) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    OdDbObjectId red = addLayer(db, L"电气-照明", 1);
    OdDbObjectId hidden = addLayer(db, L"关闭层", 5, true);
    OdDbLinePtr byLayer = new OdDbLine(OdGePoint3d(10, 10, 0), OdGePoint3d(90, 10, 0));
    byLayer->setLayer(red);
    add(db, byLayer);
    OdDbLinePtr own = new OdDbLine(OdGePoint3d(10, 20, 0), OdGePoint3d(90, 20, 0));
    own->setLayer(red);
    own->setColorIndex(3);
    add(db, own);
    OdDbLinePtr off = new OdDbLine(OdGePoint3d(10, 30, 0), OdGePoint3d(90, 30, 0));
    off->setLayer(hidden);
    add(db, off);
    OdDbLinePtr invisible = new OdDbLine(OdGePoint3d(10, 40, 0), OdGePoint3d(90, 40, 0));
    invisible->setVisibility(OdDb::kInvisible);
    add(db, invisible);
    OdDbSolidPtr solid = new OdDbSolid(OdGePoint3d(40, 50, 0), OdGePoint3d(60, 50, 0), OdGePoint3d(40, 70, 0),
                                       OdGePoint3d(60, 70, 0));
    solid->setColorIndex(5);
    add(db, solid);

    RecordingWorldDraw r;
    vaelmor::render::recordDrawing(db, r);
    PngPixels png(paint(r, tenPixelsAUnit(), "drawing.png"));
    EXPECT_EQ(png.showing(0xFF0000, px(50), py(10) - 1, px(50), py(10) + 1), 2);
    EXPECT_EQ(png.showing(0x00FF00, px(50), py(20) - 1, px(50), py(20) + 1), 2);
    EXPECT_EQ(png.painted(0, py(30) - 3, 999, py(30) + 3), 0);
    EXPECT_EQ(png.painted(0, py(40) - 3, 999, py(40) + 3), 0);
    EXPECT_EQ(png.at(px(50), py(60)), 0x0000FFu);
}

TEST(Picture, APlanShowsItsHatchDimensionAndNoteWhereTheyStand) {
    // A room of 6000 x 4000 hatched, its width dimensioned below it, and a
    // note in it; the picture shows 8000 x 6000 from (-1000, -1500), so
    // eight units a pixel.
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    OdDbPolylinePtr room = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
    for (unsigned i = 0; i < 4; ++i) room->addVertexAt(i, corners[i]);
    room->setClosed(true);
    OdDbObjectId roomId = add(db, room);
    OdDbHatchPtr tiles = OdDbHatch::createObject();
    tiles->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI31"));
    tiles->setPatternScale(40.0);
    tiles->setColorIndex(1);
    tiles->setAssociative(true);
    tiles->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{roomId});
    tiles->evaluateHatch();
    add(db, tiles);
    OdDbDimStyleTablePtr dims = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(OdString(L"建筑"));
    style->setDimtxt(250.0);
    style->setDimasz(150.0);
    style->setDimgap(100.0);
    style->setDimdec(0);
    OdDbObjectId styleId = dims->add(style);
    dims.release();
    OdDbAlignedDimensionPtr width = OdDbAlignedDimension::createObject();
    width->setXLine1Point(OdGePoint3d(0, 0, 0));
    width->setXLine2Point(OdGePoint3d(6000, 0, 0));
    width->setDimLinePoint(OdGePoint3d(0, -800, 0));
    width->setDimensionStyle(styleId);
    width->setColorIndex(5);
    add(db, width);
    OdDbTextPtr note = OdDbText::createObject();
    note->setTextString(OdString(L"配电箱"));
    note->setHeight(400);
    note->setPosition(OdGePoint3d(1000, 3000, 0));
    note->setColorIndex(3);
    add(db, note);

    RecordingWorldDraw r;
    vaelmor::render::recordDrawing(db, r);
    PictureOptions o;
    o.margin = 0.0;
    o.useWindow = true;
    o.window = OdGeExtents3d(OdGePoint3d(-1000, -1500, 0), OdGePoint3d(7000, 4500, 0));
    PngPixels png(paint(r, o, "plan.png"));
    auto X = [](double x) { return (int)std::lround((x + 1000) / 8); };
    auto Y = [](double y) { return (int)std::lround((4500 - y) / 8); };

    // The hatch's lines cross the room, and stop at its walls.
    EXPECT_GT(png.showing(0xFF0000, X(3000), Y(2000) - 40, X(5000), Y(2000) + 40), 500);
    EXPECT_EQ(png.showing(0xFF0000, X(6100), Y(4400), X(6900), Y(-1400)), 0);
    EXPECT_EQ(png.showing(0xFF0000, X(-900), Y(4400), X(-100), Y(-1400)), 0);
    // The dimension's text "6000" stands in the middle, its gap above its
    // line, in the dimension's colour; the line runs at -800.
    const RecordedPrimitive* measured = nullptr;
    for (const auto& p : r.primitives())
        if (p.kind == RecordedPrimitive::Text && p.text == OdString(L"6000")) measured = &p;
    ASSERT_NE(measured, nullptr);
    OdGePoint3d box[4];
    vaelmor::render::textCorners(*measured, box);
    EXPECT_NEAR((box[0].x + box[1].x) / 2, 3000, 1e-6);
    EXPECT_NEAR(box[0].y, -700, 1e-6);
    EXPECT_NEAR(box[3].y, -450, 1e-6);
    EXPECT_GT(png.showing(0x0000FF, X(box[0].x), Y(box[3].y), X(box[1].x), Y(box[0].y)), 40);
    EXPECT_GT(png.showing(0x0000FF, X(500), Y(-800) - 1, X(5500), Y(-800) + 1), 600);
    // The note: three Chinese characters, 1200 wide, over the hatch.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(png.showing(0x00FF00, X(1000 + 400 * i), Y(3400), X(1400 + 400 * i), Y(3000)), 40) << i;
}

TEST(Picture, AFailedWriteLeavesWhatWasThere) {
    RecordingWorldDraw r;
    const OdGePoint3d line[] = {{0, 0, 0}, {1, 1, 0}};
    r.geometry().polyline(2, line);
    std::string folder = vaelmor::testing::makeTempDir("failed");
    std::string error;
    EXPECT_FALSE(vaelmor::render::writePng({&r}, folder + "no/such/folder/p.png", PictureOptions(), error));
    EXPECT_NE(error.find("p.png"), std::string::npos) << error;
    // A folder where the picture should go stays a folder, and no
    // temporary file is left beside it.
    std::filesystem::create_directory(folder + "taken.png");
    error.clear();
    EXPECT_FALSE(vaelmor::render::writePng({&r}, folder + "taken.png", PictureOptions(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder + "taken.png"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    PictureOptions huge;
    huge.width = 100000;
    EXPECT_FALSE(vaelmor::render::writePng({&r}, folder + "huge.png", huge, error));
    EXPECT_FALSE(vaelmor::testing::fileExists(folder + "huge.png"));
}

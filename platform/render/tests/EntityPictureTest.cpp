// Pictures of drawings read back pixel by pixel for what the entities'
// own display gives: true colours painted as they are, wide polylines
// painted as the filled bands they cover, and points painted as the figure
// of the drawing's PDMODE, PDSIZE across.
#include <gtest/gtest.h>

#include <cmath>

#include "OdDbAll.h"
#include "PngPixels.h"
#include "vaelmor/picture.h"
#include "vaelmor/testing.h"

using vaelmor::render::PictureOptions;
using vaelmor::render::RecordingWorldDraw;

namespace {

// Ten pixels a unit over the world from (0, 0) to (100, 75), y up.
PictureOptions tenPixelsAUnit() {
    PictureOptions o;
    o.margin = 0.0;
    o.useWindow = true;
    o.window = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 75, 0));
    return o;
}
int px(double x) { return (int)std::lround(x * 10); }
int py(double y) { return (int)std::lround(750 - y * 10); }

OdDbObjectId add(OdDbDatabase* db, OdDbEntity* e) {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return ms->appendOdDbEntity(e);
}

OdCmColor rgb(int r, int g, int b) {
    OdCmColor c;
    c.setRGB((OdUInt8)r, (OdUInt8)g, (OdUInt8)b);
    return c;
}

PngPixels picture(OdDbDatabase* db, const char* name) {
    RecordingWorldDraw r;
    vaelmor::render::recordDrawing(db, r);
    std::string path = vaelmor::testing::makeTempDir("entities") + name;
    std::string error;
    EXPECT_TRUE(vaelmor::render::writePng({&r}, path, tenPixelsAUnit(), error)) << error;
    return PngPixels(path);
}

}  // namespace

TEST(EntityPicture, TrueColoursArePaintedAsTheyAre) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    OdDbLinePtr line = new OdDbLine(OdGePoint3d(10, 10, 0), OdGePoint3d(90, 10, 0));
    line->setColor(rgb(0, 120, 200));
    add(db.get(), line.get());
    // A colour too light for the page is darkened as index colours are.
    OdDbLinePtr pale = new OdDbLine(OdGePoint3d(10, 40, 0), OdGePoint3d(90, 40, 0));
    pale->setColor(rgb(250, 250, 250));
    add(db.get(), pale.get());
    PngPixels png = picture(db.get(), "truecolour.png");
    EXPECT_GT(png.showing(0x0078C8, px(50), py(10) - 3, px(50), py(10) + 3), 0);
    EXPECT_EQ(vaelmor::render::pageColourOfRgb(0x0078C8), 0x0078C8u);
    unsigned darkened = vaelmor::render::pageColourOfRgb(0xFAFAFA);
    EXPECT_LT(darkened & 0xFF, 0xA0u);
    EXPECT_GT(png.showing(darkened, px(50), py(40) - 3, px(50), py(40) + 3), 0);
}

TEST(EntityPicture, WidePolylinesAreFilled) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    // A cell of a colour field: two vertices 10 apart, 6 wide.
    OdDbPolylinePtr cell = OdDbPolyline::createObject();
    cell->addVertexAt(0, OdGePoint2d(20, 30));
    cell->addVertexAt(1, OdGePoint2d(30, 30));
    cell->setConstantWidth(6.0);
    cell->setColor(rgb(0, 200, 0));
    add(db.get(), cell.get());
    // A near-white cell, the brightest of a map, is painted near white,
    // not darkened as a line of that colour would be.
    OdDbPolylinePtr bright = OdDbPolyline::createObject();
    bright->addVertexAt(0, OdGePoint2d(20, 60));
    bright->addVertexAt(1, OdGePoint2d(30, 60));
    bright->setConstantWidth(6.0);
    bright->setColor(rgb(245, 240, 250));
    add(db.get(), bright.get());
    // The same without width is a line.
    OdDbPolylinePtr thin = OdDbPolyline::createObject();
    thin->addVertexAt(0, OdGePoint2d(60, 30));
    thin->addVertexAt(1, OdGePoint2d(70, 30));
    thin->setColorIndex(5);
    add(db.get(), thin.get());
    PngPixels png = picture(db.get(), "wide.png");
    EXPECT_EQ(png.showing(0xF5F0FA, px(20) + 2, py(63) + 2, px(30) - 2, py(57) - 2), 97 * 57);
    // From x 20 to 30 and y 27 to 33, filled; nothing beyond.
    EXPECT_EQ(png.showing(0x00C800, px(20) + 2, py(33) + 2, px(30) - 2, py(27) - 2), 97 * 57);
    EXPECT_EQ(png.painted(px(20) + 2, py(35), px(30) - 2, py(34)), 0);
    EXPECT_EQ(png.painted(px(60) + 2, py(33), px(70) - 2, py(31)), 0);
    EXPECT_GT(png.showing(0x0000FF, px(65), py(30) - 1, px(65), py(30) + 1), 0);
}

TEST(EntityPicture, PointsShowTheFigureOfTheirMode) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
    db->setPDSIZE(10.0);
    db->setPDMODE(35);
    for (double x : {20.0, 60.0}) {
        OdDbPointPtr p = new OdDbPoint(OdGePoint3d(x, 40, 0));
        p->setColorIndex(1);
        add(db.get(), p.get());
    }
    PngPixels png = picture(db.get(), "pdmode35.png");
    for (double x : {20.0, 60.0}) {
        // A circle 10 across: ink where it crosses its axes.
        for (auto [dx, dy] : {std::pair{5.0, 0.0}, {-5.0, 0.0}, {0.0, 5.0}, {0.0, -5.0}})
            EXPECT_GT(png.showing(0xFF0000, px(x + dx) - 1, py(40 + dy) - 1, px(x + dx) + 1, py(40 + dy) + 1), 0)
                << x << " " << dx << "," << dy;
        // A cross: ink on the diagonals, none on the axes inside the circle.
        EXPECT_GT(png.showing(0xFF0000, px(x + 2) - 1, py(42) - 1, px(x + 2) + 1, py(42) + 1), 0) << x;
        EXPECT_EQ(png.painted(px(x + 3) - 1, py(40) - 1, px(x + 3) + 1, py(40) + 1), 0) << x;
    }

    // Mode 2 is a plus: ink on the axes, none on the diagonals.
    db->setPDMODE(2);
    PngPixels plus = picture(db.get(), "pdmode2.png");
    EXPECT_GT(plus.showing(0xFF0000, px(23) - 1, py(40) - 1, px(23) + 1, py(40) + 1), 0);
    EXPECT_EQ(plus.painted(px(22) - 1, py(42) - 1, px(22) + 1, py(42) + 1), 0);
    EXPECT_EQ(plus.painted(px(25) + 2, py(40) - 1, px(25) + 4, py(40) + 1), 0);
}

// The main road of the point method end to end: cadhost runs
// room-illuminance.scr on a copy of the install tree and of the sample
// floor plan - luxplan loaded, the plan opened, ORLUM_DOT, the plan's
// office picked as a rectangle from the dialog, 水平照度, then 绘制照度分布
// as coloured cells, the drawing saved with its picture - and the drawing
// is read back: one cell per grid point over the office and none beyond
// it, the brightest cells in the middle of the office's two rows of
// luminaires and none in its corners, the darkest at the walls; the
// drawing passes a DXF client's audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "example_test_support.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::readFile;
using namespace example_test;

namespace {

// A copy of the built install tree, so that what the dialog keeps when
// the host ends stays there, and the script run beside a copy of the plan.
ExampleRun runRoomExample() {
    const std::string root = vaelmor::testing::makeInstallTree("tree");
    fs::remove(root + "KpTxt/luxplan.ini");
    return runExample(root, "room-example", "floor_plan.dxf", "", "room-illuminance.scr");
}

const ExampleRun& example() {
    static ExampleRun run = runRoomExample();
    return run;
}

struct Cell {
    OdGePoint2d centre;
    int brightness;  // red + green + blue of its true colour
};

}  // namespace

TEST(RoomIlluminanceExample, TheRoomIsCoveredByCellsBrightestUnderItsLuminaires) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "room-illuminance.dxf");
    ASSERT_FALSE(db.isNull());
    std::vector<Cell> cells;
    std::vector<OdGePoint2d> luminaires;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (OdDbBlockReferencePtr block = OdDbBlockReference::cast(e.get()); !block.isNull()) {
            const std::string name = KpGlb::TransToCStr(OdDbBlockTableRecordPtr(block->blockTableRecord().safeOpenObject())->getName()).GetString();
            if (name.rfind("YGD", 0) == 0 || name.rfind("TDD", 0) == 0)
                luminaires.emplace_back(block->position().x, block->position().y);
        }
        OdDbPolylinePtr cell = OdDbPolyline::cast(e.get());
        if (cell.isNull() || KpGlb::TransToCStr(cell->layer()) != "电气-照度-计算点") continue;
        OdGePoint2d a, b;
        cell->getPointAt(0, a);
        cell->getPointAt(cell->numVerts() - 1, b);
        const OdCmColor colour = cell->color();
        cells.push_back({OdGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2), colour.red() + colour.green() + colour.blue()});
    }
    // The density 36 x 30 over the office's 7.2 x 6 m: a cell every 200 mm,
    // the walls included; the office's eight luminaires and the meeting
    // room's four.
    ASSERT_EQ(cells.size(), 37u * 31u) << run.output;
    ASSERT_EQ(luminaires.size(), 12u);
    // The tone brightens steadily from the lowest value to the highest (its
    // colours once wrapped, the lowest values drawn in the brightest blue):
    // the brightest cells lie under the luminaires, the darkest at the walls.
    int top = 0, bottom = 1 << 30;
    for (const Cell& c : cells) {
        top = std::max(top, c.brightness);
        bottom = std::min(bottom, c.brightness);
    }
    EXPECT_GT(top - bottom, 200) << "the map has its range of colours";
    int brightest = 0;
    for (const Cell& c : cells) {
        EXPECT_TRUE(c.centre.x > -1 && c.centre.x < 7201 && c.centre.y > -1 && c.centre.y < 6001);
        const bool atWall = c.centre.x < 800 || c.centre.x > 6400 || c.centre.y < 800 || c.centre.y > 5200;
        if (c.brightness <= bottom + 10) {
            EXPECT_TRUE(atWall) << "a darkest cell at " << c.centre.x << "," << c.centre.y;
        }
        if (c.brightness < top - 30) continue;
        ++brightest;
        // Between the rows of luminaires (x 900 to 6300, y 1500 and 4000).
        EXPECT_TRUE(c.centre.x > 900 && c.centre.x < 6300 && c.centre.y > 1500 && c.centre.y < 4000)
            << c.centre.x << "," << c.centre.y;
    }
    EXPECT_GT(brightest, 0);
    for (const char* picture : {"room-illuminance.png", "room-illuminance-dialog.png"})
        EXPECT_TRUE(isPng(readFile(run.dir + picture))) << picture;
    printf("the drawing: %sroom-illuminance.png\nthe dialog: %sroom-illuminance-dialog.png\n", run.dir.c_str(),
           run.dir.c_str());
}

TEST(RoomIlluminanceExample, TheDrawingPassesADxfClientsAuditAndLibreCadDrawsIt) {
    const ExampleRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    const long ink = expectDxfClientsAccept(run.dir + "room-illuminance.dxf", run.dir + "room-illuminance.librecad.png");
    // The cells are filled: the office's map covers a good part of the page.
    int width = 0, height = 0;
    if (ink >= 0 && vaelmor::testing::pictureSize(run.dir + "room-illuminance.librecad.png", width, height)) {
        EXPECT_GT(ink, (long)width * height / 4);
    }
}

// The main road of the point method end to end: cadhost runs
// room-illuminance.scr on a copy of the install tree and of the sample
// office room - luxplan loaded, the room opened, ORLUM_DOT, the room
// picked as a rectangle from the dialog, 水平照度, then 绘制照度分布 as
// coloured cells, the drawing saved with its picture - and the drawing is
// read back: one cell per grid point over the whole room, the brightest
// cells (the tone's top colour, red) all close under a luminaire and none
// in the room's corners; the drawing passes a DXF client's audit and
// LibreCAD draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::readFile;
using vaelmor::testing::runCommand;

namespace {

struct RoomRun {
    std::string dir;  // where the script ran and left its files
    std::string output;
    int status = -1;
};

// A copy of the built install tree, so that what the dialog keeps when
// the host ends stays there, and the script run beside a copy of the room.
RoomRun runRoomExample() {
    RoomRun run;
    const std::string built = VAELMOR_BUILD_ROOT;
    const std::string root = vaelmor::testing::makeTempDir("tree");
    for (const char* folder : {"KpTxt", "Lib", "word"}) fs::copy(built + "/" + folder, root + folder, fs::copy_options::recursive);
    fs::create_directories(root + "arx");
    for (const char* module : {"luxplan.so", "luxpaint.so"}) fs::copy_file(built + "/arx/" + module, root + "arx/" + module);
    fs::remove(root + "KpTxt/luxplan.ini");
    run.dir = vaelmor::testing::makeTempDir("room-example");
    fs::copy_file(std::string(VAELMOR_TEST_DIR) + "/office_room.dxf", run.dir + "office_room.dxf");
    run.status = runCommand("cd '" + run.dir + "' && " + built + "/arx/cadhost --root '" + root + "' --script '" +
                                VAELMOR_TEST_DIR + "/room-illuminance.scr' </dev/null",
                            &run.output);
    return run;
}

const RoomRun& example() {
    static RoomRun run = runRoomExample();
    return run;
}

bool isPng(const std::string& bytes) { return bytes.size() > 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0; }

struct Cell {
    OdGePoint2d centre;
    int colour;
};

}  // namespace

TEST(RoomIlluminanceExample, TheRoomIsCoveredByCellsBrightestUnderItsLuminaires) {
    const RoomRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    OdDbDatabasePtr db =
        odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(run.dir + "room-illuminance.dxf").c_str()));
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
        cells.push_back({OdGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2), (int)cell->colorIndex()});
    }
    // The density 40 x 24 over 10 x 6 m: a cell every 250 mm, the walls included.
    ASSERT_EQ(cells.size(), 41u * 25u) << run.output;
    ASSERT_FALSE(luminaires.empty());
    int brightest = 0;
    for (const Cell& c : cells) {
        EXPECT_TRUE(c.centre.x > -1 && c.centre.x < 10001 && c.centre.y > -1 && c.centre.y < 6001);
        if (c.colour != 1) continue;
        ++brightest;
        double nearest = 1e30;
        for (const OdGePoint2d& l : luminaires) nearest = std::min(nearest, (l - c.centre).length());
        EXPECT_LT(nearest, 1000.0) << c.centre.x << "," << c.centre.y;
        const bool corner = (c.centre.x < 500 || c.centre.x > 9500) && (c.centre.y < 500 || c.centre.y > 5500);
        EXPECT_FALSE(corner) << c.centre.x << "," << c.centre.y;
    }
    EXPECT_GT(brightest, 0);
    for (const char* picture : {"room-illuminance.png", "room-illuminance-dialog.png"})
        EXPECT_TRUE(isPng(readFile(run.dir + picture))) << picture;
    printf("the drawing: %sroom-illuminance.png\nthe dialog: %sroom-illuminance-dialog.png\n", run.dir.c_str(),
           run.dir.c_str());
}

TEST(RoomIlluminanceExample, TheDrawingPassesADxfClientsAuditAndLibreCadDrawsIt) {
    std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    std::string draw = vaelmor::testing::sharedTool("dxf-to-png");
    if (audit.empty() && draw.empty()) GTEST_SKIP() << "dxf-audit and dxf-to-png are not on this machine";
    const RoomRun& run = example();
    ASSERT_EQ(run.status, 0) << run.output;
    std::string dxf = run.dir + "room-illuminance.dxf";
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(runCommand(audit + " '" + dxf + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    if (!draw.empty()) {
        std::string out;
        std::string png = run.dir + "room-illuminance.librecad.png";
        EXPECT_EQ(runCommand(draw + " '" + dxf + "' '" + png + "'", &out), 0) << out;
        EXPECT_TRUE(isPng(readFile(png))) << out;
        printf("LibreCAD's picture: %s\n", png.c_str());
    }
}

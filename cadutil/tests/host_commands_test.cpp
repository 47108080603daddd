// KpGlb in the host, end to end: cadhost scripts on the install tree with
// the test module loaded, checked by the transcript - typed sub-commands,
// the cancel of a palette button, the longest command text, picking and
// selecting in a small drawing, and the view-dependent sizes.
#include <gtest/gtest.h>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

using HostRun = vaelmor::testing::CadhostRun;

HostRun cadhost(const std::string& script, const std::string& arguments = "") {
    return vaelmor::testing::runCadhost(script, std::string("--load ") + CADUTILTEST_MODULE + " " + arguments);
}

size_t at(const HostRun& r, const std::string& text) { return vaelmor::testing::positionIn(r, text); }

// Two lines, (0,0)-(10,0) and (0,5)-(10,5), and a circle away from them;
// returns the Linux path of the drawing file.
std::string linesDrawing() {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (double y : {0.0, 5.0}) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0, y, 0));
        line->setEndPoint(OdGePoint3d(10, y, 0));
        modelSpace->appendOdDbEntity(line.get());
    }
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(18, 18, 0));
    circle->setRadius(1.0);
    modelSpace->appendOdDbEntity(circle.get());
    std::string path = makeTempDir("drawing") + "lines.dxf";
    db->writeFile(KpGlb::TransToOdStr(vaelmor::toWindowsPath(path).c_str()));
    return path;
}

// A view 30 units high: the pick box of 3 pixels is 0.12 units.
const char* const kZoom = "_.zoom W -10,-10 20,20 \n";

}  // namespace

TEST(HostCommands, CancelThenTypedSubCommandRunsNext) {
    HostRun r = cadhost("CT_SEND\nCT_WAIT\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_LT(at(r, "CT_SEND ends"), at(r, "CT_SUB ran"));
    EXPECT_LT(at(r, "CT_SUB ran"), at(r, "CT_WAIT ended with RTNONE"));
}

TEST(HostCommands, PaletteButtonEndsTheWaitingCommand) {
    HostRun r = cadhost("CT_WAIT\n1,2\n@palette CT_SUB\nCT_WAIT\n3,4\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t cancelled = at(r, "CT_WAIT ended with RTCAN");
    EXPECT_LT(at(r, "CT_WAIT point 1,2"), cancelled);
    EXPECT_LT(cancelled, at(r, "CT_SUB ran"));
    EXPECT_LT(at(r, "CT_SUB ran"), at(r, "CT_WAIT point 3,4"));
    at(r, "CT_WAIT ended with RTNONE");
}

TEST(HostCommands, CommandTextsUpTo254Bytes) {
    HostRun r = cadhost("CT_LONG\n");
    at(r, "CT_LONG 254 bytes ran");
    EXPECT_EQ(r.output.find("CT_LONG 255 bytes ran"), std::string::npos) << r.output;
}

TEST(HostCommands, CadutilLoadsAsAModule) {
    std::string cadutil = vaelmor::testing::installTree() + "arx/cadutil.so";
    HostRun r = cadhost("CT_SUB\n", "--load " + cadutil);
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "CT_SUB ran");
}

TEST(HostCommands, ViewDependentSizes) {
    HostRun r = cadhost(std::string(kZoom) + "CT_VIEW\n");
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "CT_VIEW snap 0.1200 text 0.2997 0.2997");
}

TEST(HostCommands, PickingTwiceOnTheSameSpot) {
    std::string drawing = linesDrawing();
    // The second pick's click repeats the first pick's point: it still picks.
    HostRun r = cadhost(std::string(kZoom) + "CT_PICK\n~3,1\n5,0\n5,0\n", drawing);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_LT(at(r, "CT_PICK first LINE at 5,0"), at(r, "CT_PICK second LINE at 5,0"));

    // Nothing under the cursor, then a cancel that leaves the point alone.
    r = cadhost(std::string(kZoom) + "CT_PICK\n5,2.5\nESC\n", drawing);
    EXPECT_LT(at(r, "CT_PICK first nothing at 5,2.5"), at(r, "CT_PICK second nothing at -1,-1"));
}

TEST(HostCommands, SelectionsRestorePickStyle) {
    std::string drawing = linesDrawing();
    HostRun r = cadhost(std::string(kZoom) + "CT_SELECT\nW -1,-1 11,6\n\n", drawing);
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "CT_SELECT all lines 2, PICKSTYLE 1 then 1");
    at(r, "CT_SELECT crossing 1");
    at(r, "CT_SELECT prompted 2, PICKSTYLE 1");

    // A cancelled selection gives nothing and still restores PICKSTYLE.
    r = cadhost(std::string(kZoom) + "CT_SELECT\nESC\n", drawing);
    at(r, "CT_SELECT prompted 0, PICKSTYLE 1");
}

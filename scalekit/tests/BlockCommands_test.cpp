// The two block commands typed and answered as a user does: the rescale
// moves the selected wires' ends with the block, the turn finds the wires
// that touch the block by itself and snaps them to its turned outline.
// The drawings are saved, audited by the DXF client and drawn as PNG.
#include "scalekit_fixture.h"

#include <cmath>

#include "AccessCommonRegValue.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "scalekit/BlockWires.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

void setRegistry(const char* name, double value) { AccessCommonRegValue(1, "", name, "", nullptr, nullptr, &value); }
// Stores the text as it stands, for values that setRegistry could not produce from a double, such
// as "abc" or "0x10".
void setRegistryText(const char* name, const char* text) {
    AccessCommonRegValue(1, "", name, "", (char*)text, nullptr, nullptr);
}

// Opens the object afresh on each call, so the checks see what the command left behind; cast gives
// null when the id belongs to another class.
OdDbLinePtr lineOf(const OdDbObjectId& id) { return OdDbLine::cast(id.safeOpenObject()); }
OdDbBlockReferencePtr refOf(const OdDbObjectId& id) { return OdDbBlockReference::cast(id.safeOpenObject()); }

void expectAudited(const std::string& dxf) {
    const std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    // GTEST_SKIP returns from this helper only: the calling test carries on with its remaining
    // checks, though it is reported as skipped if none of them fails.
    if (audit.empty()) GTEST_SKIP() << "dxf-audit is not on this machine";
    std::string output;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &output), 0) << output;
}

}  // namespace

class BlockCommands : public ScaleKitTest {
protected:
    void SetUp() override {
        ScaleKitTest::SetUp();
        // Needed before any insert of "BOX" or "BAR". The expected numbers below rest on BOX
        // reaching 1 unit from its insertion point on each side, and BAR 2 units in x and 1 in y.
        defineBlocks();
    }
};

TEST_F(BlockCommands, RescaleMovesTheEndsOfTheSelectedWires) {
    setRegistry("BlockScale", 2);
    OdDbObjectId box = insert("BOX", OdGePoint3d(10, 10, 0));
    OdDbObjectId selectedWire = addLine(OdGePoint3d(11, 10, 0), OdGePoint3d(20, 10, 0));
    OdDbObjectId otherWire = addLine(OdGePoint3d(10, 11, 0), OdGePoint3d(10, 30, 0));
    // The W window takes only what lies wholly inside it: the box and the first wire do, while the
    // other wire runs up to y = 30 and stays out. The empty line ends the selection.
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKS\nW 8,8 21,12\n\n")) << vaelmor::host::transcript();
    EXPECT_EQ(refOf(box)->scaleFactors().sx, 2);
    EXPECT_EQ(refOf(box)->scaleFactors().sy, 2);
    // The end lay 1 unit from the insertion point at x = 10; with coefficient 2 it goes to 10 + 1
    // * 2 = 12.
    EXPECT_NEAR(lineOf(selectedWire)->startPoint().x, 12, 1e-9);
    // Not selected: the rescale does not look for wires itself.
    EXPECT_NEAR(lineOf(otherWire)->startPoint().y, 11, 1e-9);
    std::string dxf = save("rescaled.dxf");
    ASSERT_TRUE(vaelmor::host::runScript("PNG " + dir + "rescaled.png\n"));
    expectAudited(dxf);
}

TEST_F(BlockCommands, TurnSnapsTheTouchingWiresToTheTurnedBlock) {
    // The registry holds degrees, while rotation() below answers in radians, so 90 is compared
    // with pi / 2.
    setRegistry("BlockAngle", 90);
    OdDbObjectId bar = insert("BAR", OdGePoint3d(0, 0, 0));
    // Both wires start in the middle of a side of the bar, and both reach out of the selection
    // window.
    OdDbObjectId east = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbObjectId north = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 8, 0));
    OdDbObjectId far = addLine(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0));
    // Only the block is selected; the wires are found by the block's box.
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKR\nW -2.5,-1.5 2.5,1.5\n\n")) << vaelmor::host::transcript();
    EXPECT_NEAR(refOf(bar)->rotation(), 3.141592653589793 / 2, 1e-12);
    // The lying bar reaches 2 in x and 1 in y, the upright one 1 and 2. Each wire stays on its own
    // side and is snapped to the new outline: this end goes from x = 2 to 1, the north one from y
    // = 1 to 2.
    EXPECT_NEAR(lineOf(east)->startPoint().x, 1, 1e-9);
    EXPECT_NEAR(lineOf(north)->startPoint().y, 2, 1e-9);
    EXPECT_NEAR(lineOf(far)->startPoint().x, 20, 1e-9);
    std::string dxf = save("turned.dxf");
    ASSERT_TRUE(vaelmor::host::runScript("PNG " + dir + "turned.png\n"));
    expectAudited(dxf);

    // Turned again to the angle it has: nothing moves.
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKR\nW -2.5,-2.5 2.5,2.5\n\n"));
    EXPECT_NEAR(refOf(bar)->position().x, 0, 1e-9);
    // This tells an absolute angle from an added one: with another 90 degrees on top, the bar
    // would lie flat again and this end would be back at 2.
    EXPECT_NEAR(lineOf(east)->startPoint().x, 1, 1e-9);
}

TEST_F(BlockCommands, NoBlockInTheSelectionChangesNothing) {
    // The window does catch this line, so the selection is not empty; it just holds no block.
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    for (const char* command : {"COM_CBLKS", "COM_CBLKR"}) {
        // Without this the message printed for the first command would also satisfy the check for
        // the second.
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript(std::string(command) + "\nW -1,-1 6,1\n\n");
        EXPECT_TRUE(printed("\n没有选择到有效实体\n")) << command << vaelmor::host::transcript();
    }
}

TEST_F(BlockCommands, EveryWireEndFollowsEachBlockItLiesOnInTurn) {
    setRegistry("BlockScale", 2);
    const double kPi = 3.141592653589793;
    // The left box covers x from -1 to 1 and the right one from 2 to 4; doubled they cover -2 to 2
    // and 1 to 5, so they overlap.
    OdDbObjectId left = insert("BOX", OdGePoint3d(0, 0, 0));
    OdDbObjectId right = insert("BOX", OdGePoint3d(3, 0, 0));
    OdDbObjectId alone = insert("BOX", OdGePoint3d(20, 0, 0));
    // From the left block to the right one: its start, moved by the left
    // block onto the right one's box, follows the right block too.
    OdDbObjectId between = addLine(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
    OdDbObjectId up = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 10, 0));
    OdDbObjectId far = addLine(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // A quarter circle from (3, 1), on the right box's upper side, to (7, 5), which touches no
    // block.
    OdDbObjectId arc = space->appendOdDbEntity(new OdDbArc(OdGePoint3d(3, 5, 0), 4, 1.5 * kPi, 0));
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // The path leaves the left box's lower side and comes up to the right box's lower side; its
    // two middle vertices touch nothing and must stay.
    const OdGePoint2d vertices[] = {{0, -1}, {0, -5}, {3, -5}, {3, -1}};
    for (unsigned i = 0; i < 4; ++i) polyline->addVertexAt(i, vertices[i]);
    OdDbObjectId path = space->appendOdDbEntity(polyline);
    // Lets go of model space, opened for write above, before the command works on the drawing.
    space.release();

    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKS\nW -5,-10 35,25\n\n")) << vaelmor::host::transcript();
    for (OdDbObjectId block : {left, right, alone}) EXPECT_EQ(refOf(block)->scaleFactors().sx, 2);
    // The left block moves the start from 1 to 2, onto the right box's side, and the right block
    // then takes it to 3 + (2 - 3) * 2 = 1. The end goes from 2 to 1 the same way. The result
    // depends on the left block coming first: in the other order both ends would finish at 2.
    EXPECT_NEAR(lineOf(between)->startPoint().x, 1, 1e-9);
    EXPECT_NEAR(lineOf(between)->endPoint().x, 1, 1e-9);
    EXPECT_NEAR(lineOf(up)->startPoint().y, 2, 1e-9);
    EXPECT_NEAR(lineOf(up)->endPoint().y, 10, 1e-9);
    // This wire was selected too, unlike the far one in the turn test; it stays because it lies on
    // no block.
    EXPECT_NEAR(lineOf(far)->startPoint().x, 20, 1e-9);
    OdDbArcPtr turned = OdDbArc::cast(arc.safeOpenObject());
    scalekit::ArcPoints ends = scalekit::PointsOfArc(*turned);
    // The arc is rebuilt through a moved start and an unmoved end: the start rises from y = 1 to 2
    // with the box's side, and the end keeps (7, 5).
    EXPECT_NEAR(ends.start.x, 3, 1e-9);
    EXPECT_NEAR(ends.start.y, 2, 1e-9);
    EXPECT_NEAR(ends.end.x, 7, 1e-9);
    EXPECT_NEAR(ends.end.y, 5, 1e-9);
    OdDbPolylinePtr moved = OdDbPolyline::cast(path.safeOpenObject());
    OdGePoint2d first, second, last;
    moved->getPointAt(0, first);
    moved->getPointAt(1, second);
    moved->getPointAt(3, last);
    EXPECT_NEAR(first.y, -2, 1e-9);
    EXPECT_NEAR(second.y, -5, 1e-9);
    EXPECT_NEAR(last.x, 3, 1e-9);
    EXPECT_NEAR(last.y, -2, 1e-9);
}

TEST_F(BlockCommands, ACoefficientTheWindowCouldNotHaveWrittenChangesNothing) {
    OdDbObjectId box = insert("BOX", OdGePoint3d(10, 10, 0));
    OdDbObjectId wire = addLine(OdGePoint3d(11, 10, 0), OdGePoint3d(20, 10, 0));
    // The last two are ordinary numbers just outside the range of 0.001 to 1000. "0x10" is the
    // subtle one: atof can read it as 16, which is within the range, so a check of the value alone
    // would let it through.
    for (const char* stored : {"-2", "1e308", "0", "inf", "nan", "0x10", "abc", "0.0001", "5000"}) {
        setRegistryText("BlockScale", stored);
        vaelmor::host::clearTranscript();
        ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKS\nW 8,8 21,12\n\n")) << vaelmor::host::transcript();
        EXPECT_TRUE(printed("\n图块插入系数应在0.001与1000之间, 请用COM_BLOCKSET重新设定!\n"))
            << stored << vaelmor::host::transcript();
        // The stored text is added to the failure message, since one loop runs through all the
        // values on the same box and wire.
        EXPECT_EQ(refOf(box)->scaleFactors().sx, 1) << stored;
        EXPECT_EQ(refOf(box)->scaleFactors().sy, 1) << stored;
        EXPECT_NEAR(lineOf(wire)->startPoint().x, 11, 1e-9) << stored;
    }
}

// The two block commands typed and answered as a user does: the rescale
// moves the selected wires' ends with the block, the turn finds the wires
// that touch the block by itself and snaps them to its turned outline.
// The drawings are saved, audited by the DXF client and drawn as PNG.
#include "scalekit_fixture.h"

#include "AccessCommonRegValue.h"
#include "DbBlockReference.h"
#include "DbLine.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

void setRegistry(const char* name, double value) { AccessCommonRegValue(1, "", name, "", nullptr, nullptr, &value); }

OdDbLinePtr lineOf(const OdDbObjectId& id) { return OdDbLine::cast(id.safeOpenObject()); }
OdDbBlockReferencePtr refOf(const OdDbObjectId& id) { return OdDbBlockReference::cast(id.safeOpenObject()); }

void expectAudited(const std::string& dxf) {
    const std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    if (audit.empty()) GTEST_SKIP() << "dxf-audit is not on this machine";
    std::string output;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &output), 0) << output;
}

}  // namespace

class BlockCommands : public ScaleKitTest {
protected:
    void SetUp() override {
        ScaleKitTest::SetUp();
        defineBlocks();
    }
};

TEST_F(BlockCommands, RescaleMovesTheEndsOfTheSelectedWires) {
    setRegistry("BlockScale", 2);
    OdDbObjectId box = insert("BOX", OdGePoint3d(10, 10, 0));
    OdDbObjectId selectedWire = addLine(OdGePoint3d(11, 10, 0), OdGePoint3d(20, 10, 0));
    OdDbObjectId otherWire = addLine(OdGePoint3d(10, 11, 0), OdGePoint3d(10, 30, 0));
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKS\nW 8,8 21,12\n\n")) << vaelmor::host::transcript();
    EXPECT_EQ(refOf(box)->scaleFactors().sx, 2);
    EXPECT_EQ(refOf(box)->scaleFactors().sy, 2);
    EXPECT_NEAR(lineOf(selectedWire)->startPoint().x, 12, 1e-9);
    // Not selected: the rescale does not look for wires itself.
    EXPECT_NEAR(lineOf(otherWire)->startPoint().y, 11, 1e-9);
    std::string dxf = save("rescaled.dxf");
    ASSERT_TRUE(vaelmor::host::runScript("PNG " + dir + "rescaled.png\n"));
    expectAudited(dxf);
}

TEST_F(BlockCommands, TurnSnapsTheTouchingWiresToTheTurnedBlock) {
    setRegistry("BlockAngle", 90);
    OdDbObjectId bar = insert("BAR", OdGePoint3d(0, 0, 0));
    OdDbObjectId east = addLine(OdGePoint3d(2, 0, 0), OdGePoint3d(10, 0, 0));
    OdDbObjectId north = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(0, 8, 0));
    OdDbObjectId far = addLine(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0));
    // Only the block is selected; the wires are found by the block's box.
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKR\nW -2.5,-1.5 2.5,1.5\n\n")) << vaelmor::host::transcript();
    EXPECT_NEAR(refOf(bar)->rotation(), 3.141592653589793 / 2, 1e-12);
    EXPECT_NEAR(lineOf(east)->startPoint().x, 1, 1e-9);
    EXPECT_NEAR(lineOf(north)->startPoint().y, 2, 1e-9);
    EXPECT_NEAR(lineOf(far)->startPoint().x, 20, 1e-9);
    std::string dxf = save("turned.dxf");
    ASSERT_TRUE(vaelmor::host::runScript("PNG " + dir + "turned.png\n"));
    expectAudited(dxf);

    // Turned again to the angle it has: nothing moves.
    ASSERT_TRUE(vaelmor::host::runScript("COM_CBLKR\nW -2.5,-2.5 2.5,2.5\n\n"));
    EXPECT_NEAR(refOf(bar)->position().x, 0, 1e-9);
    EXPECT_NEAR(lineOf(east)->startPoint().x, 1, 1e-9);
}

TEST_F(BlockCommands, NoBlockInTheSelectionChangesNothing) {
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0));
    for (const char* command : {"COM_CBLKS", "COM_CBLKR"}) {
        vaelmor::host::clearTranscript();
        vaelmor::host::runScript(std::string(command) + "\nW -1,-1 6,1\n\n");
        EXPECT_TRUE(printed("\n没有选择到有效实体\n")) << command << vaelmor::host::transcript();
    }
}

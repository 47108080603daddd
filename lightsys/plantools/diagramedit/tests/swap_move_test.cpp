// Swapping and moving circuits through the palette, in every drawing form:
// a moved circuit lands between the two circuits whose slot points enclose
// the drop and those between close up; a drop near its own place changes
// nothing; a swap exchanges two circuits along the circuits only. Neither
// command moves the bus, the ground line, the incoming circuit or the table.
#include "edit_fixture.h"

#include "DbBlockTableRecord.h"
#include "KpXData.h"
#include "lightsys/common/drawing_support.h"

namespace {

// What must stay where it was when circuits only change places.
void expectFrameKept(const DiagramReading& before, const DiagramReading& after) {
    EXPECT_TRUE(after.busStart.isEqualTo(before.busStart));
    EXPECT_TRUE(after.busEnd.isEqualTo(before.busEnd));
    EXPECT_EQ(after.hasGround, before.hasGround);
    EXPECT_TRUE(after.groundEnd.isEqualTo(before.groundEnd));
    EXPECT_TRUE(after.incoming.minPoint().isEqualTo(before.incoming.minPoint()));
    EXPECT_TRUE(after.incoming.maxPoint().isEqualTo(before.incoming.maxPoint()));
    EXPECT_EQ(after.tableLines, before.tableLines);
    EXPECT_EQ(after.tableEnds, before.tableEnds);
    EXPECT_EQ(after.wireCount, before.wireCount);
}

}  // namespace

TEST_F(DiagramEditTest, AMovedCircuitLandsBetweenTheCircuitsAroundTheDrop) {
    const struct {
        int picked;
        double drop;  // along the bus, in slots
        std::vector<std::string> order;
    } cases[] = {
        {2, 4.5, circuits({1, 3, 4, 2, 5})},   // towards the end, between 4 and 5
        {4, 1.5, circuits({1, 4, 2, 3, 5})},   // towards the start, between 1 and 2
        {4, 0.3, circuits({4, 1, 2, 3, 5})},   // above the first
        {2, 5.3, circuits({1, 3, 4, 5, 2})},   // below the last
        {5, 3.5, circuits({1, 2, 3, 5, 4})},
    };
    for (const DiagramForm& form : AllForms())
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.name) + " circuit " + std::to_string(c.picked) + " to " +
                         std::to_string(c.drop));
            newDrawing();
            const std::string stamp = drawDiagram(form, 5);
            openPalette();
            const DiagramReading before = read(stamp);
            ASSERT_TRUE(run("@click 1005\n" + onWire(stamp, c.picked) + "\n" + atSlot(stamp, c.drop) + "\n"))
                << printed();
            const DiagramReading after = read(stamp);
            EXPECT_EQ(joined(after.order), joined(c.order)) << printed();
            ExpectWholeCircuits(before, after);
            expectFrameKept(before, after);
            if (c.picked == 2 && c.drop == 4.5) {
                EXPECT_EQ(auditFailure(saveAndPicture(std::string("move-2-between-4-and-5-") + form.name)), "");
            }
        }
}

TEST_F(DiagramEditTest, ADropNearItsOwnPlaceOrACancelChangesNothing) {
    for (const DiagramForm& form : AllForms()) {
        SCOPED_TRACE(form.name);
        newDrawing();
        const std::string stamp = drawDiagram(form, 5);
        openPalette();
        const std::vector<std::string> before = snapshot();
        // Within one spacing of its place, either side.
        for (double drop : {3.0, 2.1, 3.9, 2.5})
            ASSERT_TRUE(run("@click 1005\n" + onWire(stamp, 3) + "\n" + atSlot(stamp, drop) + "\n")) << printed();
        EXPECT_EQ(snapshot(), before);
        clearPrinted();
        ASSERT_TRUE(run("@click 1005\n" + onWire(stamp, 3) + "\nESC\n"));
        EXPECT_TRUE(shows("\n取消移动回路!")) << printed();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(DiagramEditTest, SwappingExchangesTwoCircuitsAlongTheCircuitsOnly) {
    for (const DiagramForm& form : AllForms()) {
        SCOPED_TRACE(form.name);
        newDrawing();
        const std::string stamp = drawDiagram(form, 4);
        openPalette();
        const DiagramReading before = read(stamp);
        const auto across = acrossOf(stamp);
        // Circuit 3 is the longer one: it holds a residual-current breaker more.
        ASSERT_TRUE(run("@click 1004\n" + onWire(stamp, 1) + "\n" + onWire(stamp, 3) + "\n")) << printed();
        DiagramReading after = read(stamp);
        EXPECT_EQ(joined(after.order), joined(circuits({3, 2, 1, 4}))) << printed();
        ExpectWholeCircuits(before, after);
        expectFrameKept(before, after);
        EXPECT_EQ(acrossOf(stamp), across);
        // Adjacent circuits, picked the other way round.
        ASSERT_TRUE(run("@click 1004\n" + onWire(stamp, 4) + "\n" + onWire(stamp, 3) + "\n")) << printed();
        after = read(stamp);
        EXPECT_EQ(joined(after.order), joined(circuits({3, 2, 4, 1})));
        ExpectWholeCircuits(before, after);
        // The same circuit twice.
        const std::vector<std::string> kept = snapshot();
        ASSERT_TRUE(run("@click 1004\n" + onWire(stamp, 2) + "\n" + onWire(stamp, 2) + "\n")) << printed();
        EXPECT_EQ(snapshot(), kept);
    }
}

TEST_F(DiagramEditTest, CircuitsOfTwoBoxesAreNotSwapped) {
    const std::string first = drawDiagram(AllForms()[0], 3);
    const std::string second = drawDiagram(AllForms()[0], 3, OdGePoint3d(0, -300, 0), "AL2");
    openPalette();
    const std::vector<std::string> before = snapshot();
    ASSERT_TRUE(run("@click 1004\n" + onWire(first, 1) + "\n" + onWire(second, 2) + "\n")) << printed();
    EXPECT_TRUE(shows("\n请选择同一配电箱的回路!")) << printed();
    EXPECT_EQ(snapshot(), before);
}

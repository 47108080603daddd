// Edits one after the other, as an engineer reworks a diagram: at plot
// scale 100 the circuits land a hundred times the style's spacing apart;
// a sequence of appends, deletes, swaps, moves and copies leaves the
// circuits in the edited order, whole, with the bus and the rest in step,
// in a drawing that passes the DXF client's audit; and the built module,
// loaded by cadhost on a saved diagram, edits it through the palette.
#include "edit_fixture.h"

#include <filesystem>

#include "DbHostAppServices.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

TEST_F(DiagramEditTest, AtPlotScale100CircuitsLandAHundredSpacingsApart) {
    for (int f : {0, 1}) {
        const DiagramForm& form = AllForms()[f];
        SCOPED_TRACE(form.name);
        newDrawing();
        setScales(100, 1);
        const std::string stamp = drawDiagram(form, 4);
        const double s = spacingOf(stamp);
        EXPECT_DOUBLE_EQ(s, 100 * styleOf(form).circuitSpacing);
        // The host picks what the view shows: the drawing is a hundred times larger.
        ASSERT_TRUE(run("ZOOM E\n"));
        openPalette();
        const DiagramReading before = read(stamp);
        ASSERT_EQ(joined(before.order), joined(circuits({1, 2, 3, 4})));
        // Append circuit 2, move circuit 1 between 3 and 4, copy the first
        // two below the last.
        ASSERT_TRUE(run("@click 1000\n" + onWire(stamp, 2) + "\n")) << printed();
        ASSERT_TRUE(run("@click 1005\n" + onWire(stamp, 1) + "\n" + atSlot(stamp, 3.5) + "\n")) << printed();
        ASSERT_TRUE(run("@click 1003\n" + onWire(stamp, 1) + "\n" + onWire(stamp, 2) + "\n\n" + atSlot(stamp, 6.4) +
                        "\n"))
            << printed();
        const DiagramReading after = read(stamp);
        EXPECT_EQ(joined(after.order), joined(circuits({2, 3, 1, 4, 2, 2, 3}))) << printed();
        ExpectWholeCircuits(before, after);
        ExpectResizedBy(before, after, form, s, 3);
        EXPECT_EQ(auditFailure(saveAndPicture(std::string("scale-100-") + form.name)), "");
    }
}

TEST_F(DiagramEditTest, ASequenceOfEditsKeepsTheDiagramWhole) {
    for (int f : {0, 3}) {
        const DiagramForm& form = AllForms()[f];
        SCOPED_TRACE(form.name);
        newDrawing();
        const std::string stamp = drawDiagram(form, 5);
        openPalette();
        const DiagramReading before = read(stamp);
        const std::string script =
            "@click 1000\n" + onWire(stamp, 3) + "\n" +                                   // 1 2 3 4 5 3
            "@click 1001\n" + onWire(stamp, 1) + "\n";                                    // 2 3 4 5 3
        ASSERT_TRUE(run(script)) << printed();
        ASSERT_TRUE(run("@click 1004\n" + onWire(stamp, 1) + "\n" + onWire(stamp, 4) + "\n")) << printed();  // 5 3 4 2 3
        ASSERT_TRUE(run("@click 1005\n" + onWire(stamp, 2) + "\n" + atSlot(stamp, 5.3) + "\n")) << printed();  // 5 4 2 3 3
        ASSERT_TRUE(run("@click 1003\n" + onWire(stamp, 1) + "\n" + onWire(stamp, 2) + "\n\n" + atSlot(stamp, 2.5) +
                        "\n"))
            << printed();  // 5 4 5 4 2 3 3
        const DiagramReading after = read(stamp);
        EXPECT_EQ(joined(after.order), joined(circuits({5, 4, 5, 4, 2, 3, 3}))) << printed();
        ExpectWholeCircuits(before, after);
        ExpectResizedBy(before, after, form, spacingOf(stamp), 2);
        EXPECT_EQ(auditFailure(saveAndPicture(std::string("sequence-") + form.name)), "");
    }
}

// cadhost loads the built module from a copy of the install tree, opens a
// diagram saved from the engine, and the palette appends, moves and copies
// circuits; the drawing read back holds them in the edited order.
TEST_F(DiagramEditTest, TheBuiltModuleEditsASavedDiagramInTheHost) {
    const DiagramForm& form = AllForms()[0];
    const std::string stamp = drawDiagram(form, 4);
    const DiagramReading before = read(stamp);
    const std::string dir = vaelmor::testing::makeTempDir("host");
    ASSERT_TRUE(run("SAVEAS " + dir + "diagram.dxf\n")) << printed();
    const std::string tree = vaelmor::testing::makeInstallTree("suite");

    // The picks as the drawing lies: slot points do not move with the edits
    // before them, only the circuits in them.
    const std::string script = "LUMQ_TMBJ\n@window 129\n"
                               "@click 1000\n" + onWire(stamp, 4) + "\n" +                   // 1 2 3 4 4
                               "@click 1005\n" + onWire(stamp, 1) + "\n" + atSlot(stamp, 3.5) + "\n" +  // 2 3 1 4 4
                               "@click 1003\n" + onWire(stamp, 1) + "\n\n" + atSlot(stamp, 0.8) + "\n" +  // 2 2 3 1 4 4
                               "@png " + dir + "palette.png\n"
                               "ZOOM E\nPNG " + dir + "edited.png\nSAVEAS " + dir + "edited.dxf\n@close\n";
    vaelmor::testing::CadhostRun host = vaelmor::testing::runCadhost(
        vaelmor::gbkToUtf8(script), "--root '" + tree + "' --load lightsys '" + dir + "diagram.dxf'");
    ASSERT_EQ(host.status, 0) << host.output;
    EXPECT_EQ(host.output.find(vaelmor::gbkToUtf8("对话框已关闭")), std::string::npos) << host.output;

    OdDbDatabasePtr back =
        odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "edited.dxf").c_str()));
    ASSERT_FALSE(back.isNull());
    const DiagramReading after = read(stamp, back.get());
    EXPECT_EQ(joined(after.order), joined(circuits({2, 2, 3, 1, 4, 4}))) << host.output;
    EXPECT_EQ(joined(after.strays), "");
    ExpectResizedBy(before, after, form, spacingOf(stamp), 2);
    EXPECT_EQ(auditFailure(dir + "edited.dxf"), "");
    vaelmor::testing::expectLibreCadPicture(dir + "edited.dxf", dir + "edited-librecad.png");
}

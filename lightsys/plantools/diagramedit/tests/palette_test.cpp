// The diagram edit palette worked through "@" lines: one palette however
// often it is opened, the keys that must not close it, its place kept
// across a close, a button that cancels what runs in the host before its
// sub-command, and the sub-commands' answer once the palette is closed or
// no drawing is open.
#include "edit_fixture.h"

#include <afxwin.h>

#include "KpDlgLumqETmbj.h"
#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

const char kCaption[] = "图面编辑—Vaelmor软件";

// What the waiting command's point request gave.
int waitResult = 0;

}  // namespace

TEST_F(DiagramEditTest, OpeningTwiceGivesOnePaletteShownAndActive) {
    openPalette();
    KpDlgLumqETmbj* first = KpDlgLumqETmbj::Current();
    first->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(run("LUMQ_TMBJ\n"));
    EXPECT_EQ(KpDlgLumqETmbj::Current(), first);
    EXPECT_EQ(lightsysGlobals.diagramEditDialog, first);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_FALSE(first->IsIconic());
    EXPECT_EQ(::GetActiveWindow(), first->GetSafeHwnd());
    CString caption;
    first->GetWindowText(caption);
    EXPECT_STREQ(caption, kCaption);
    const std::string picture = vaelmor::testing::makeTempDir("palette") + "palette.png";
    ASSERT_TRUE(run("@window 129\n@png " + picture + "\n"));
    EXPECT_TRUE(vaelmor::testing::fileExists(picture));
}

TEST_F(DiagramEditTest, EscAndEnterLeaveThePaletteOpen) {
    openPalette();
    ASSERT_TRUE(run("@escape\n@enter\n@key Esc 1000\n@key Enter 1003\n"));
    KpDlgLumqETmbj* palette = KpDlgLumqETmbj::Current();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsWindowVisible());
    // Nor does Enter press a button.
    EXPECT_FALSE(shows("Lumq_Tmbj")) << printed();
}

TEST_F(DiagramEditTest, ThePaletteComesBackWhereItWasClosed) {
    openPalette();
    ASSERT_TRUE(run("@move 300 200\n@close\n"));
    EXPECT_EQ(KpDlgLumqETmbj::Current(), nullptr);
    EXPECT_EQ(lightsysGlobals.diagramEditDialog, nullptr);
    const CString settings = lightsysGlobals.settingsFile;
    EXPECT_EQ(KpIniFile::ReadKey("窗口位置", CString(kCaption) + "X", 0, settings), 300);
    EXPECT_EQ(KpIniFile::ReadKey("窗口位置", CString(kCaption) + "Y", 0, settings), 200);
    openPalette();
    CRect place;
    KpDlgLumqETmbj::Current()->GetWindowRect(&place);
    EXPECT_EQ(place.left, 300);
    EXPECT_EQ(place.top, 200);
    // The module's unload destroys the palette, which frees itself.
    lightsysGlobals.CloseDialogs();
    EXPECT_EQ(lightsysGlobals.diagramEditDialog, nullptr);
}

TEST_F(DiagramEditTest, AButtonCancelsTheRunningCommandFirst) {
    vaelmor::host::addCommand("TESTWAIT", "TESTS", [] {
        sds_point point;
        waitResult = sds_getpoint(nullptr, "\n等待一点:", point);
    });
    const std::string stamp = drawDiagram(AllForms()[0], 3);
    openPalette();
    waitResult = 0;
    ASSERT_TRUE(run("TESTWAIT\n@click 1000\n" + onWire(stamp, 1) + "\n")) << printed();
    EXPECT_EQ(waitResult, RTCAN);
    EXPECT_EQ(joined(read(stamp).order), joined(circuits({1, 2, 3, 1})));
}

TEST_F(DiagramEditTest, SubCommandsEndWhileThePaletteIsClosed) {
    const std::string stamp = drawDiagram(AllForms()[0], 3);
    const std::vector<std::string> before = snapshot();
    // Typed by hand with no palette open: each ends at once.
    for (const char* command : {"Lumq_Tmbj_Add", "Lumq_Tmbj_Del", "Lumq_Tmbj_Copy", "Lumq_Tmbj_Replace",
                                "Lumq_Tmbj_Move"})
        ASSERT_TRUE(run(std::string(command) + "\n")) << printed();
    EXPECT_EQ(timesShown("\n对话框已关闭!"), 5) << printed();
    // Closed while the engineer picks.
    openPalette();
    clearPrinted();
    ASSERT_TRUE(run("@click 1000\n@close\n" + onWire(stamp, 1) + "\n"));
    ASSERT_TRUE(run("LUMQ_TMBJ\n@window 129\n@click 1003\n@close\n" + onWire(stamp, 1) + "\n\n"));
    EXPECT_EQ(timesShown("\n对话框已关闭!"), 2) << printed();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DiagramEditTest, AButtonDoesNothingWithoutADrawing) {
    openPalette();
    ASSERT_TRUE(run("CLOSE\n"));
    clearPrinted();
    ASSERT_TRUE(run("@window 129\n@click 1000\n@click 1005\n"));
    EXPECT_FALSE(shows("Lumq_Tmbj")) << printed();
    EXPECT_NE(KpDlgLumqETmbj::Current(), nullptr);
    ASSERT_TRUE(run("NEW\n"));
}

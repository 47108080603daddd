// The folder chooser: the status line's cut at 35 bytes by whole
// characters, the folder a person chose, and what a cancel leaves.
#include "lux_fixture.h"

#include "luxplan/common/CFolderChooser.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

TEST(FolderChooserStatus, LongPathsAreCutAt35BytesByWholeCharacters) {
    struct Case { const char* path; const char* shown; };
    const Case cases[] = {
        {"C:\\", "C:\\"},
        {"C:\\12345678901234567890123456789012", "C:\\12345678901234567890123456789012"},     // 35 bytes
        {"C:\\123456789012345678901234567890123", "C:\\12345678901234567890123456789012..."},  // 36
        // A character that would straddle the 35th byte is left out whole.
        {"C:\\1234567890123456789012345678901照明", "C:\\1234567890123456789012345678901..."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(CFolderChooser::StatusTextOf(c.path), c.shown) << c.path;
}

using FolderChooser = LuxplanTest;

TEST_F(FolderChooser, GivesTheFolderChosenAndOpensAtTheInitialOne) {
    CreateDirectoryA("C:\\备份", nullptr);
    CreateDirectoryA("C:\\备份\\照度", nullptr);
    CFolderChooser chooser("C:\\备份", 0, nullptr);
    std::string status;
    ui::queueAction([&] { status = ui::describe(ui::targetWindow()); });
    ui::queueAction("folder C:\\备份\\照度");
    EXPECT_EQ(chooser.Browse(), 1);
    EXPECT_STREQ(chooser.GetSelectedFolder(), "C:\\备份\\照度");
    // It opened on the initial folder, shown as the status text.
    EXPECT_NE(status.find("C:\\备份"), std::string::npos) << vaelmor::gbkToUtf8(status);
    EXPECT_TRUE(printedText("当前选择的目录:")) << console();
}

TEST_F(FolderChooser, ACancelGivesTwo) {
    CFolderChooser chooser(nullptr, 0, nullptr);
    ui::queueAction("folder cancel");
    EXPECT_EQ(chooser.Browse(), 2);
    EXPECT_EQ(chooser.Browse(), 2);  // nobody there: cancelled as well
}

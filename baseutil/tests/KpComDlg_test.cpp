// KpComDlg's one-file and one-folder selection, answered by the UI driver:
// the default extension taken from a pattern, the browser kept to the
// start folder, and what a cancel leaves.
#include <gtest/gtest.h>

#include "KpComDlg.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"

namespace ui = vaelmor::ui;
using dialogtest::DialogTest;

namespace {
class SelectOneTest : public DialogTest {};
}  // namespace

TEST_F(SelectOneTest, AFileTakesTheDefaultExtensionOfAPattern) {
    for (const char* extension : {"*.dwg", ".dwg", "dwg"}) {
        printed.clear();
        CString path = "unchanged";
        ui::queueAction("file C:\\图纸\\一层");
        EXPECT_EQ(KpComDlg::SelectFile(path, extension, nullptr, "图纸(*.dwg)|*.dwg|所有文件(*.*)|*.*||", nullptr), 1)
            << extension;
        EXPECT_STREQ(path, "C:\\图纸\\一层.dwg") << extension;
        EXPECT_TRUE(printedText("[文件选择]")) << console();
    }
    // Only a file that exists is taken; a cancel leaves the path alone.
    CString path = "unchanged";
    ui::queueAction("file C:\\图纸\\五层");
    ui::queueAction("msgbox ok");
    ui::queueAction("file cancel");
    EXPECT_EQ(KpComDlg::SelectFile(path, "*.dwg", "一层.dwg", "图纸(*.dwg)|*.dwg||", nullptr), 0);
    EXPECT_STREQ(path, "unchanged");
    EXPECT_TRUE(printedText("找不到文件")) << console();
}

TEST_F(SelectOneTest, AFolderAtOrBelowTheStartFolder) {
    CString folder = "unchanged";
    ui::queueAction("folder C:\\");
    ui::queueAction("folder C:\\图纸\\子目录");
    EXPECT_EQ(KpComDlg::SelectPath(folder, "C:\\图纸"), 1);
    EXPECT_STREQ(folder, "C:\\图纸\\子目录");
    EXPECT_TRUE(printedText("选择目录: C:\\图纸  范围：C:\\图纸")) << console();

    // A start folder the shell cannot parse leaves the whole namespace open.
    printed.clear();
    ui::queueAction("folder C:\\");
    EXPECT_EQ(KpComDlg::SelectPath(folder, "C:\\没有"), 1);
    EXPECT_STREQ(folder, "C:\\");
    EXPECT_TRUE(printedText("选择目录: C:\\没有")) << console();
    EXPECT_FALSE(printedText("范围")) << console();

    // The start folder is named in the title only when it has a drive.
    printed.clear();
    folder = "unchanged";
    ui::queueAction("folder cancel");
    EXPECT_EQ(KpComDlg::SelectPath(folder, "图纸"), 0);
    EXPECT_STREQ(folder, "unchanged");
    EXPECT_TRUE(printedText("[浏览文件夹] 选择目录: ")) << console();
    EXPECT_FALSE(printedText("选择目录: 图纸")) << console();
    EXPECT_EQ(KpComDlg::SelectPath(folder, ""), 0);
    EXPECT_EQ(KpComDlg::SelectPath(folder, nullptr), 0);
}

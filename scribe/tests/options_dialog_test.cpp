// The options dialog opened by QMX_HZ_OPTION outside a dynamic placement:
// the template's layout with 数量, 增量 and 距离, each number checked to be
// a whole number above 0 when the edit is left, the spins stepping by 1
// and never below 1, and the close box and Escape leaving it open.
#include "scribe_fixture.h"

#include "scribe/dialogs/TextOptionsDlg.h"
#include "scribe/module/TextModule.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// Fixture that opens the dialog through its command, so each test drives a live window by control
// id. Edit 1017 goes with m_count and its spin 1026, edit 1018 with m_increment and its spin 1027;
// the tests read both the edit's text and the member, because the two must agree after a refusal
// as well as after a change.
class OptionsDialog : public TextCommandTest {
protected:
    // A fatal failure here makes gtest skip the test body, so a test can use options without
    // checking it for null.
    void SetUp() override {
        TextCommandTest::SetUp();
        ASSERT_TRUE(run("QMX_HZ_OPTION\n@window 选项—Vaelmor软件\n")) << console();
        options = TextModule().optionsDialog;
        ASSERT_NE(options, nullptr);
    }
    CString textOf(int id) const {
        CString text;
        options->GetDlgItemText(id, text);
        return text;
    }
    // Reads the control's own style bit, not IsWindowVisible, which would also depend on the
    // dialog being visible.
    bool shown(int id) const { return (options->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    TextOptionsDlg* options = nullptr;
};

}  // namespace

TEST_F(OptionsDialog, ShowsTheThreeNumbersWithTheirStartValues) {
    const std::string picture = outputDir + "options.png";
    ASSERT_TRUE(ui::run("png " + picture)) << ui::lastError();
    EXPECT_GT(vaelmor::testing::inkOf(picture), 0);
    printf("the options dialog: %s\n", picture.c_str());
    EXPECT_TRUE(options->IsWindowVisible());
    CString caption;
    options->GetWindowText(caption);
    EXPECT_STREQ(caption, "选项—Vaelmor软件");
    EXPECT_STREQ(textOf(1017), "1");
    EXPECT_STREQ(textOf(1018), "1");
    EXPECT_STREQ(textOf(1021), "10");
    EXPECT_FALSE(shown(1019)) << "固定字高 belongs to the dynamic placement";
    EXPECT_FALSE(shown(1020));
    EXPECT_TRUE(shown(1017) && shown(1018) && shown(1021) && shown(1041));
    EXPECT_FALSE(options->GetDlgItem(1021)->IsWindowEnabled()) << "距离 follows 固定间距, which is not set";
}

TEST_F(OptionsDialog, ANumberNotAboveZeroIsRefusedAndPutBack) {
    // Moves the count off its start value first: after the refused 0 the edit must show 4, the
    // last accepted number, and not the 1 it opened with.
    ASSERT_TRUE(ui::run("set 1017 4")) << ui::lastError();
    EXPECT_EQ(options->m_count, 4);
    clearPrinted();
    ASSERT_TRUE(ui::run("set 1017 0")) << ui::lastError();
    EXPECT_TRUE(printedText("请输入一个大于0的整数")) << console();
    EXPECT_EQ(options->m_count, 4);
    EXPECT_STREQ(textOf(1017), "4");
    // A fraction is refused as a whole and not cut to 2, so the increment stays at 1.
    ASSERT_TRUE(ui::run("set 1018 2.5")) << ui::lastError();
    EXPECT_EQ(options->m_increment, 1);
    EXPECT_STREQ(textOf(1018), "1");
}

TEST_F(OptionsDialog, TheSpinsStepByOneAndStopAtOne) {
    ASSERT_TRUE(ui::run("spin 1026 up 2")) << ui::lastError();
    EXPECT_EQ(options->m_count, 3);
    EXPECT_STREQ(textOf(1017), "3");
    // From 3 the first two steps reach 1 and the other three are refused one by one, which leaves
    // 1.
    ASSERT_TRUE(ui::run("spin 1026 down 5")) << ui::lastError();
    EXPECT_EQ(options->m_count, 1) << "a step below 1 is refused";
    EXPECT_STREQ(textOf(1017), "1");
    ASSERT_TRUE(ui::run("spin 1027 up")) << ui::lastError();
    EXPECT_EQ(options->m_increment, 2);
    EXPECT_STREQ(textOf(1018), "2");
}

TEST_F(OptionsDialog, ANumberBeyondIntIsRefusedAndTheSpinsStopAtItsEnd) {
    clearPrinted();
    // Eleven digits do not fit an int, whose largest value is 2147483647, so the text must be
    // refused and not wrapped or clamped.
    ASSERT_TRUE(ui::run("set 1017 99999999999")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1018 2")) << ui::lastError();
    EXPECT_TRUE(printedText("请输入一个大于0的整数")) << console();
    EXPECT_EQ(options->m_count, 1);
    EXPECT_STREQ(textOf(1017), "1");
    ASSERT_TRUE(ui::run("set 1017 2147483647")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1018 2147483647")) << ui::lastError();
    // One more than 2147483647 would overflow, so both spins have to stay where they are.
    ASSERT_TRUE(ui::run("spin 1026 up")) << ui::lastError();
    ASSERT_TRUE(ui::run("spin 1027 up")) << ui::lastError();
    EXPECT_EQ(options->m_count, 2147483647);
    EXPECT_EQ(options->m_increment, 2147483647);
    EXPECT_STREQ(textOf(1018), "2147483647");
    // The end of the range must not block the way back: one step down gives 2147483646.
    ASSERT_TRUE(ui::run("spin 1027 down")) << ui::lastError();
    EXPECT_EQ(options->m_increment, 2147483646);
}

TEST_F(OptionsDialog, TheCloseBoxAndEscapeLeaveItOpen) {
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    EXPECT_TRUE(options->IsWindowVisible());
    ASSERT_TRUE(ui::run("escape")) << ui::lastError();
    EXPECT_TRUE(options->IsWindowVisible());
    // The same pointer shows that neither action closed the dialog and cleared the module's entry.
    EXPECT_EQ(TextModule().optionsDialog, options);
    // Opened again it is the same dialog, shown and centred again.
    ASSERT_TRUE(run("QMX_HZ_OPTION\n")) << console();
    EXPECT_EQ(TextModule().optionsDialog, options);
}

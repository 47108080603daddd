// cadhost at a person's terminal, driven through a pseudo-terminal with
// readline in use: a dialog that says it opened, HELP, the Escape key and
// Ctrl-C that cancel, QUIT's question about unsaved work, a message box
// and a modal dialog that wait for their answer, a Linux path in a file
// dialog, and the signals that keep unsaved work. Each step waits for the
// text the console shows before the next key is typed.
#include <gtest/gtest.h>
#include <signal.h>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "drawing_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/terminal_session.h"
#include "vaelmor/testing.h"

using vaelmor::testing::fileExists;
using vaelmor::testing::readFile;
using vaelmor::testing::TerminalSession;

namespace {

// The console shows UTF-8; the literals of this file are GBK.
std::string u8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

std::vector<std::string> withModules(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"--load", HOSTTEST_MODULE, "--load", UITEST_MODULE};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

size_t entitiesIn(const std::string& linuxPath) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(windowsPathOf(linuxPath));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    return space->numEntities();
}

}  // namespace

TEST(Terminal, ADialogSaysItOpenedAndHowToWorkItAndSaysItClosed) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("UT_PALETTE");
    ASSERT_TRUE(t.waitFor(u8("[对话框 “照明工具” 打开]")));
    ASSERT_TRUE(t.waitFor("@print"));
    ASSERT_TRUE(t.waitFor("@close"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("@print");
    ASSERT_TRUE(t.waitFor(u8("“绘制”")));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("@close");
    ASSERT_TRUE(t.waitFor(u8("[对话框 “照明工具” 关闭]")));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
}

TEST(Terminal, HelpListsTheCommandsByModuleAndSaysWhoseACommandIs) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("HELP");
    ASSERT_TRUE(t.waitFor("The host's commands"));
    ASSERT_TRUE(t.waitFor("INSERT"));
    ASSERT_TRUE(t.waitFor("(HOSTTEST):"));
    ASSERT_TRUE(t.waitFor("ht_wait"));
    ASSERT_TRUE(t.waitFor("(UITEST):"));
    ASSERT_TRUE(t.waitFor("UT_PALETTE"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("? UT_MSG");
    ASSERT_TRUE(t.waitFor("UT_MSG is a command of the module"));
    ASSERT_TRUE(t.waitFor("(group UITEST)"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
}

TEST(Terminal, TheEscapeKeyCancelsThePromptAndEatsNothingTypedAfterIt) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("ht_wait");
    ASSERT_TRUE(t.waitFor("Point: "));
    t.type("\x1b");
    ASSERT_TRUE(t.waitFor("*Cancel*"));
    ASSERT_TRUE(t.waitFor("HT_WAIT ended with RTCAN"));
    // The next line is read whole: the Escape was no Meta prefix of it.
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("HT_SUB");
    ASSERT_TRUE(t.waitFor("HT_SUB ran"));
    ASSERT_TRUE(t.waitFor("Command: "));
    EXPECT_EQ(t.output().find("Unknown command"), std::string::npos) << t.output();
    // At an empty prompt it cancels nothing and says nothing.
    t.type("\x1b");
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(t.output().find("*Cancel*"), t.output().rfind("*Cancel*")) << "one cancel:\n" << t.output();
}

TEST(Terminal, CtrlCCancelsThePromptAndTwiceAtAnEmptyPromptLeaves) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("ht_wait");
    ASSERT_TRUE(t.waitFor("Point: "));
    t.type("\x03");
    ASSERT_TRUE(t.waitFor("HT_WAIT ended with RTCAN"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.type("\x03");
    ASSERT_TRUE(t.waitFor("Ctrl-C again"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.type("\x03");
    // Nothing is unsaved: it leaves without a question, as QUIT does.
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(t.output().find("Save changes"), std::string::npos) << t.output();
}

TEST(Terminal, QuitAsksAboutUnsavedChangesAndSavesWhenTold) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("HT_LINE");
    ASSERT_TRUE(t.waitFor("HT_LINE drawn"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: "));
    t.line("Cancel");
    // It stays, the change still there.
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg?"));
    t.line("");
    ASSERT_TRUE(t.waitFor("Save drawing as: "));
    t.line(t.folder() + "kept.dxf");
    EXPECT_EQ(t.finish(), 0) << t.output();
    ASSERT_TRUE(fileExists(t.folder() + "kept.dxf")) << t.output();
    EXPECT_EQ(entitiesIn(t.folder() + "kept.dxf"), 1u);
}

TEST(Terminal, AMessageBoxWaitsForItsAnswerAndRefusesAnythingElse) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("UT_MSG");
    ASSERT_TRUE(t.waitFor(u8("删除所选灯具？")));
    ASSERT_TRUE(t.waitFor(u8("回答 [1 是(Y) / 2 否(N)] <是(Y)>: ")));
    // A point is no answer: refused with the hint, not run as a command.
    t.line("0,0");
    ASSERT_TRUE(t.waitFor(u8("不是这个消息框的回答")));
    ASSERT_TRUE(t.waitFor(u8("回答 [")));
    t.line("2");
    ASSERT_TRUE(t.waitFor(u8("→ 否(N)")));
    ASSERT_TRUE(t.waitFor("UT_MSG IDNO"));
    ASSERT_TRUE(t.waitFor("Command: "));
    // By its name too.
    t.line("UT_MSG");
    ASSERT_TRUE(t.waitFor(u8("回答 [")));
    t.line(u8("否"));
    ASSERT_TRUE(t.waitFor("UT_MSG IDNO"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(t.output().find("Unknown command"), std::string::npos) << t.output();
    EXPECT_EQ(t.output().find(u8("没有后续操作")), std::string::npos) << t.output();
}

TEST(Terminal, AModalDialogWaitsAndTheEscapeKeyCancelsIt) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("UT_MODAL");
    ASSERT_TRUE(t.waitFor(u8("[对话框 “灯具数量” 打开]")));
    ASSERT_TRUE(t.waitFor(u8("对话框 “灯具数量”: ")));
    t.line("HT_LINE");
    ASSERT_TRUE(t.waitFor(u8("不作为命令运行")));
    t.line("@set 1401 12");
    ASSERT_TRUE(t.waitFor(u8("对话框 “灯具数量”: ")));
    t.line("@click IDOK");
    ASSERT_TRUE(t.waitFor("UT_MODAL IDOK 12"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("UT_MODAL");
    ASSERT_TRUE(t.waitFor(u8("对话框 “灯具数量”: ")));
    t.type("\x1b");
    ASSERT_TRUE(t.waitFor("UT_MODAL IDCANCEL 3"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(t.output().find("HT_LINE drawn"), std::string::npos) << t.output();
}

TEST(Terminal, AFileDialogTakesALinuxPath) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("UT_SAVE");
    ASSERT_TRUE(t.waitFor(u8("的文件名")));
    t.line("@file " + t.folder() + "report.txt");
    ASSERT_TRUE(t.waitFor("UT_SAVE "));
    ASSERT_TRUE(t.waitFor("Command: "));
    // A path typed as the answer, without @file.
    t.line("UT_SAVE");
    ASSERT_TRUE(t.waitFor(u8("的文件名")));
    t.line(t.folder() + "second.txt");
    ASSERT_TRUE(t.waitFor("UT_SAVE "));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(readFile(t.folder() + "report.txt"), "saved\n") << t.output();
    EXPECT_EQ(readFile(t.folder() + "second.txt"), "saved\n") << t.output();
}

TEST(Terminal, ASignalStopsTheHostAndKeepsTheUnsavedWork) {
    const int signals[] = {SIGTERM, SIGHUP};
    for (int signal : signals) {
        TerminalSession t(withModules());
        ASSERT_TRUE(t.waitFor("Command: "));
        t.line("HT_LINE");
        ASSERT_TRUE(t.waitFor("HT_LINE drawn"));
        ASSERT_TRUE(t.waitFor("Command: "));
        t.line("ht_wait");
        ASSERT_TRUE(t.waitFor("Point: "));
        t.signal(signal);
        ASSERT_TRUE(t.waitFor("are kept in " + t.folder() + "Drawing1_recover.dxf")) << signal;
        EXPECT_EQ(t.finish(), 1) << t.output();
        ASSERT_TRUE(fileExists(t.folder() + "Drawing1_recover.dxf")) << signal;
        EXPECT_EQ(entitiesIn(t.folder() + "Drawing1_recover.dxf"), 1u) << signal;
    }
}

TEST(Terminal, TheEndOfInputIsQuitAndAnEndForItsAnswerKeepsTheWork) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("HT_LINE");
    ASSERT_TRUE(t.waitFor("HT_LINE drawn"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.type("\x04");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg?"));
    t.type("\x04");
    ASSERT_TRUE(t.waitFor("are kept in " + t.folder() + "Drawing1_recover.dxf"));
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(entitiesIn(t.folder() + "Drawing1_recover.dxf"), 1u);
}

// NEW, OPEN and CLOSE put the drawing away: at the terminal each asks
// about unsaved changes as QUIT does, and Cancel (or Escape) leaves the
// drawing open and the command undone.
TEST(Terminal, NewOpenAndCloseAskAboutUnsavedChangesFirst) {
    TerminalSession t(withModules());
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("HT_LINE");
    ASSERT_TRUE(t.waitFor("HT_LINE drawn"));
    ASSERT_TRUE(t.waitFor("Command: "));
    // NEW: Cancel keeps the drawing and its change.
    t.line("NEW");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: "));
    t.line("Cancel");
    ASSERT_TRUE(t.waitFor("The drawing stays open."));
    ASSERT_TRUE(t.waitFor("Command: "));
    // CLOSE: the Escape key keeps it as well.
    t.line("CLOSE");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg?"));
    t.type("\x1b");
    ASSERT_TRUE(t.waitFor("The drawing stays open."));
    ASSERT_TRUE(t.waitFor("Command: "));
    // OPEN: Yes saves under a name asked for, then the drawing is opened.
    t.line("OPEN");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg?"));
    t.line("Yes");
    ASSERT_TRUE(t.waitFor("Save drawing as: "));
    t.line(t.folder() + "first.dxf");
    ASSERT_TRUE(t.waitFor("Drawing to open: "));
    t.line(t.folder() + "first.dxf");
    ASSERT_TRUE(t.waitFor("Opened "));
    ASSERT_TRUE(t.waitFor("Command: "));
    // Nothing unsaved: no question.
    t.line("NEW");
    ASSERT_TRUE(t.waitFor("A new drawing."));
    ASSERT_TRUE(t.waitFor("Command: "));
    // No lets the change go.
    t.line("HT_LINE");
    ASSERT_TRUE(t.waitFor("HT_LINE drawn"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("CLOSE");
    ASSERT_TRUE(t.waitFor("Save changes to Drawing1.dwg?"));
    t.line("No");
    ASSERT_TRUE(t.waitFor("no drawing is open"));
    ASSERT_TRUE(t.waitFor("Command: "));
    t.line("QUIT");
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(entitiesIn(t.folder() + "first.dxf"), 1u);
    // Asked four times: NEW, CLOSE, OPEN and the last CLOSE, never for
    // the drawing just saved, opened or made.
    const std::string shown = t.output();
    size_t asked = 0;
    for (size_t at = shown.find("Save changes"); at != std::string::npos; at = shown.find("Save changes", at + 1)) ++asked;
    EXPECT_EQ(asked, 4u) << shown;
}

// A script run from the terminal is asked nothing: NEW, CLOSE and OPEN
// put unsaved changes away, as scripts always have.
TEST(Terminal, AScriptIsNotAskedAboutUnsavedChanges) {
    const std::string folder = vaelmor::testing::makeTempDir("script-unsaved");
    const std::string script = folder + "steps.scr";
    vaelmor::testing::writeFile(script, "HT_LINE\nSAVEAS " + folder + "one.dxf\nHT_LINE\nNEW\nHT_LINE\nCLOSE\nOPEN " +
                                            folder + "one.dxf\nHT_LINE\nQUIT\n");
    TerminalSession t(withModules({"--script", script}));
    EXPECT_EQ(t.finish(), 0) << t.output();
    EXPECT_EQ(t.output().find("Save changes"), std::string::npos) << t.output();
    EXPECT_NE(t.output().find("Opened "), std::string::npos) << t.output();
    EXPECT_EQ(entitiesIn(folder + "one.dxf"), 1u);
}

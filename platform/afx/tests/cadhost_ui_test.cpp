// The window layer in cadhost, end to end: a module's modal dialog and
// message box answered by the script's "@" lines, and a modeless palette
// that stays up across commands, answers messages between them, and
// cancels a waiting command with WM_COPYDATA Esc Esc.
#include <gtest/gtest.h>

#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;

namespace {

using HostRun = vaelmor::testing::CadhostRun;

// Scripts and the output of cadhost are UTF-8; the texts of this file are GBK.
HostRun cadhost(const std::string& script) {
    return vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script), std::string("--load ") + UITEST_MODULE);
}

size_t at(const HostRun& r, const std::string& gbk) { return vaelmor::testing::positionIn(r, vaelmor::gbkToUtf8(gbk)); }

}  // namespace

TEST(CadhostUi, ModalDialogsAndMessageBoxesTakeTheScriptsAnswers) {
    HostRun r = cadhost("UT_MODAL\n@set 1401 7\n@click IDOK\n"
                        "UT_MODAL\n"
                        "UT_MSG\n@msgbox no\n"
                        "UT_MSG\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t first = at(r, "UT_MODAL IDOK 7");
    // The next line is a command, not an answer: the dialog has none and is cancelled.
    size_t second = at(r, "UT_MODAL IDCANCEL 3");
    EXPECT_LT(first, second);
    EXPECT_LT(at(r, "没有后续操作"), second);
    // The message box prints its text and buttons, and takes the answer.
    size_t box = at(r, "删除所选灯具？");
    at(r, "(询问) [是(Y)*] [否(N)]");
    EXPECT_LT(box, at(r, "UT_MSG IDNO"));
    // With the script ended, the default button.
    at(r, "UT_MSG IDYES");
}

TEST(CadhostUi, ModelessPaletteStaysUpAcrossCommands) {
    std::string dir = makeTempDir("png");
    HostRun r = cadhost("UT_PALETTE\nUT_ASK\n"
                        "@window 照明工具\n@set 1403 走廊照明\n"
                        "UT_WAIT\n@click 绘制\n"
                        "UT_ASK\n"
                        "@png " + dir + "palette.png\n"
                        "@close\nUT_ASK\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t shown = at(r, "UT_PALETTE shown");
    size_t ask1 = at(r, "UT_ASK 100");
    size_t note = at(r, "UT_PALETTE note 走廊照明");
    // The click cancelled the waiting request, then the typed command ran.
    size_t cancelled = at(r, "UT_WAIT RTCAN");
    size_t drawn = at(r, "UT_DRAW ran");
    size_t ask2 = at(r, "UT_ASK 101");
    size_t closed = at(r, "UT_PALETTE closed");
    size_t gone = at(r, "UT_ASK no palette");
    EXPECT_LT(shown, ask1);
    EXPECT_LT(ask1, note);
    EXPECT_LT(note, cancelled);
    EXPECT_LT(cancelled, drawn);
    EXPECT_LT(drawn, ask2);
    EXPECT_LT(ask2, closed);
    EXPECT_LT(closed, gone);
    std::string png = readFile(dir + "palette.png");
    EXPECT_EQ(png.compare(0, 4, "\x89PNG"), 0);
}

TEST(CadhostUi, AnActionThatCannotBeDoneFailsTheScriptAndItGoesOn) {
    HostRun r = cadhost("UT_PALETTE\n@click 没有的按钮\nUT_ASK\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_LT(at(r, "没有的按钮"), at(r, "UT_ASK 100"));
}

TEST(CadhostUi, AModuleStartsAProgramWhoseDialogTakesItsOwnScript) {
    // The program's script comes through the environment; the host's "@"
    // lines after the command stay the host's.
    std::string dir = makeTempDir("program");
    vaelmor::testing::writeFile(dir + "ui.scr", vaelmor::gbkToUtf8("@select 1002 竖向系统图\n@png style.png\n@click IDOK\n"));
    vaelmor::testing::ScopedEnvironment script("VAELMOR_UI_SCRIPT", dir + "ui.scr");
    vaelmor::testing::ScopedEnvironment pictures("VAELMOR_PNG_DIR", dir);
    HostRun r = cadhost("UT_STYLE\nUT_MODAL\n@set 1401 9\n@click IDOK\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t style = at(r, "UT_STYLE 竖向系统图 1");
    EXPECT_LT(style, at(r, "UT_MODAL IDOK 9"));
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + "style.png"));
}

TEST(CadhostUi, AFileDialogTakesALinuxPathAndARefusedNameFailsTheRun) {
    std::string dir = makeTempDir("save");
    // A Linux path names the file there, not a folder of that name inside
    // the dialog's own folder.
    HostRun saved = cadhost("UT_SAVE\n@file " + dir + "报告.txt\n");
    EXPECT_EQ(saved.status, 0) << saved.output;
    EXPECT_EQ(readFile(dir + vaelmor::gbkToUtf8("报告.txt")), "saved\n") << saved.output;
    at(saved, "UT_SAVE Z:");
    // A folder that does not exist: the dialog says so and waits; the run
    // hears of the answer that was not taken, and the dialog then ends as
    // cancelled.
    HostRun refused = cadhost("UT_SAVE\n@file " + dir + "没有/报告.txt\nUT_ASK\n");
    EXPECT_EQ(refused.status, 1) << refused.output;
    size_t why = at(refused, "路径不存在");
    size_t failed = at(refused, "文件对话框没有接受");
    EXPECT_LT(why, failed);
    EXPECT_LT(failed, at(refused, "UT_SAVE cancelled"));
}

TEST(CadhostUi, DialogsSayWhenTheyOpenAndCloseAndMessageBoxesNameTheButtonTaken) {
    HostRun r = cadhost("UT_PALETTE\n@close\nUT_MODAL\nUT_MSG\n@click 否\nUT_MSG\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t opened = at(r, "[对话框 “照明工具” 打开]");
    size_t how = at(r, "@print 看它的控件");
    size_t closed = at(r, "[对话框 “照明工具” 关闭]");
    EXPECT_LT(opened, how);
    EXPECT_LT(how, closed);
    EXPECT_LT(at(r, "[对话框 “灯具数量” 打开]"), at(r, "[对话框 “灯具数量” 关闭]"));
    // A message box is no dialog to announce: it prints its own text. A
    // click on one of its buttons answers it; with no answer it names the
    // default button it takes.
    EXPECT_EQ(r.output.find(vaelmor::gbkToUtf8("[对话框 “cadhost”")), std::string::npos) << r.output;
    size_t no = at(r, "UT_MSG IDNO");
    size_t taken = at(r, "没有后续操作，按默认按钮“是(Y)”关闭]");
    EXPECT_LT(no, taken);
    EXPECT_LT(taken, at(r, "UT_MSG IDYES"));
}

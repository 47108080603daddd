// The style exchange end to end, as the engineer has it: cadhost runs the
// lighting module's design dialog on a copy of the install tree, its style
// button 1020 starts the style editor arx/styledesk with " SETLUMQSYL",
// the editor's dialog is worked by its own script (VAELMOR_UI_SCRIPT, which
// the editor inherits through cadhost and the module), and the name it
// hands back through "TestMemShare" is the one the design dialog selects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using editortest::sectionLines;
using vaelmor::testing::ScopedEnvironment;

namespace {

struct ExchangeRun {
    std::string tree;       // the copy of the install tree, with a final "/"
    std::string pictures;   // where both programs' "@png" went
    std::string output;     // what cadhost printed (UTF-8), the editor's words included
    int status = -1;
};

// The design dialog opened on 横排标注, its style button pressed, and the
// dialog printed; the editor does what editorScript (GBK "@" lines) says.
ExchangeRun runExchange(const std::string& editorScript) {
    ExchangeRun run;
    run.tree = vaelmor::testing::makeInstallTree("tree");
    // The tree's arx holds the module and the editor the module starts.
    run.pictures = vaelmor::testing::makeTempDir("png");
    const std::string dir = vaelmor::testing::makeTempDir("scripts");
    vaelmor::testing::writeFile(dir + "editor.scr", vaelmor::gbkToUtf8(editorScript));
    vaelmor::testing::writeFile(dir + "host.scr", vaelmor::gbkToUtf8("LUMQ_HZXT\n"
                                                                     "@window 照明系统绘制—Vaelmor软件\n"
                                                                     "@select 1013 横排标注\n"
                                                                     "@click 1020\n"
                                                                     "@png design-dialog.png\n"
                                                                     "@print\n"));
    ScopedEnvironment script("VAELMOR_UI_SCRIPT", dir + "editor.scr");
    ScopedEnvironment strict("VAELMOR_STRICT_MSGBOX", "1");
    ScopedEnvironment pictures("VAELMOR_PNG_DIR", run.pictures);
    run.status = vaelmor::testing::runCommand("cd '" + dir + "' && " + run.tree + "arx/cadhost --root '" + run.tree +
                                                  "' --load lightsys --script '" + dir + "host.scr' </dev/null",
                                              &run.output);
    return run;
}

// The design dialog's style combo (1013) as the host's "@print" showed it last.
std::string printedStyleCombo(const std::string& output) {
    const size_t at = output.rfind(" 1013 ComboBox");
    if (at == std::string::npos) return "(not printed)";
    const std::string open = vaelmor::gbkToUtf8("“"), close = vaelmor::gbkToUtf8("”");
    const size_t from = output.find(open, at), to = output.find(close, at);
    if (from == std::string::npos || to == std::string::npos || to < from) return "(no text)";
    return output.substr(from + open.size(), to - from - open.size());
}

}  // namespace

TEST(DesignDialogStyleExchange, TheStyleTheEditorHandsBackIsSelected) {
    const ExchangeRun run = runExchange("@window 照明系统参数设置—Vaelmor软件\n"
                                        "@png editor.png\n"
                                        "@select 1158 竖排标注\n"
                                        "@close\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(printedStyleCombo(run.output), vaelmor::gbkToUtf8("竖排标注")) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("当前样式未保存")), std::string::npos)
        << "an unedited style asks nothing\n" << run.output;
    EXPECT_EQ(vaelmor::testing::readFile(run.tree + "KpTxt/lumq.syl"),
              vaelmor::testing::readFile(VAELMOR_SHIPPED_ROOT "/KpTxt/lumq.syl"));
    EXPECT_TRUE(vaelmor::testing::fileExists(run.pictures + "editor.png"));
    EXPECT_TRUE(vaelmor::testing::fileExists(run.pictures + "design-dialog.png"));
}

TEST(DesignDialogStyleExchange, AStyleSavedInTheEditorIsListedAndSelected) {
    // The editor starts on the style the design dialog had, saves it under
    // a new name with another circuit spacing, and closes.
    const ExchangeRun run = runExchange("@set 1158 新画法\n"
                                        "@set 1152 12.5\n"
                                        "@click 1168\n"
                                        "@msgbox ok\n"
                                        "@close\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(printedStyleCombo(run.output), vaelmor::gbkToUtf8("新画法")) << run.output;
    const std::string styles = vaelmor::testing::readFile(run.tree + "KpTxt/lumq.syl");
    const auto saved = sectionLines(styles, "新画法");
    const auto from = sectionLines(styles, "横排标注");
    ASSERT_EQ(saved.size(), from.size()) << vaelmor::gbkToUtf8(styles);
    // What the dialog does not edit is the style's own, the wire layer and colours too.
    for (size_t i = 0; i < saved.size(); ++i) {
        const std::string key = from[i].substr(0, from[i].find('='));
        if (key == "照明系统样式") EXPECT_EQ(saved[i], "照明系统样式=新画法");
        else if (key == "回路间距") EXPECT_EQ(saved[i], "回路间距=12.500000");
        else EXPECT_EQ(saved[i], from[i]) << vaelmor::gbkToUtf8(key);
    }
}

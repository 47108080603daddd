// The built program as a person starts it: "arx/glossedit" in an install
// tree of the test's own edits the shipped word list beside it, worked by
// a script of "@" lines; the text tools' list in the root stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scribe/words/CWordsLt.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

using Texts = std::vector<std::string>;

Texts entriesOf(const std::string& linuxPath) {
    CWordsLt words;
    Texts out;
    if (!words.LoadFile(vaelmor::toWindowsPath(linuxPath).c_str())) return out;
    for (INT_PTR i = 0; i < words.m_entries.GetSize(); ++i) out.emplace_back(words.m_entries[i].GetString());
    return out;
}

}  // namespace

TEST(GlossEditProgram, EditsTheShippedWordListBesideIt) {
    const std::string tree = vaelmor::testing::makeInstallTree("gloss");
    const Texts shipped = entriesOf(vaelmor::testing::shippedTree() + "arx/kpwords.wds");
    ASSERT_GT(shipped.size(), 50u);
    const std::string rootList = vaelmor::testing::readFile(tree + "kpWords.wds");

    // The script's literal is GBK, as every literal of the suite; the
    // program reads its script as UTF-8.
    const char* script =
        "@select 1000 #2\n"
        "@set 1001 照度标准值\n"
        "@set 1002 illuminance standard value\n"
        "@click 3\n"
        "@set 1003 照明\n"
        "@click 1004\n"
        "@png glossedit.png\n"
        "@click 2\n"
        "@file cancel\n";
    const vaelmor::testing::ProgramRun run =
        vaelmor::testing::runProgram(tree + "arx/glossedit", "", vaelmor::gbkToUtf8(script));
    ASSERT_EQ(run.status, 0) << run.output;
    const Texts edited = entriesOf(tree + "arx/kpwords.wds");
    ASSERT_EQ(edited.size(), shipped.size() + 1);
    EXPECT_TRUE(std::equal(shipped.begin(), shipped.end(), edited.begin()));
    EXPECT_EQ(edited.back(), std::string("照度标准值@illuminance standard value@") + std::to_string(shipped.size()));
    EXPECT_EQ(vaelmor::testing::readFile(tree + "kpWords.wds"), rootList);

    const std::string png = run.pictures + "glossedit.png";
    EXPECT_GT(vaelmor::testing::inkOf(png), 1000);
    std::printf("glossedit window: %s\n", png.c_str());
}

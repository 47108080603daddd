// The install tree that the build lays out from data/: the folders every
// module looks for beside arx/, each shipped text in GBK as the suite reads
// it, every other file byte for byte, each database script built into its
// database, and nothing of the repository's own bookkeeping (".keep"). And
// the tree a test works on: its own copy, so that what running the suite
// writes into the build's runnable tree (the examples' window positions,
// say) reaches no test, and what a test writes reaches nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::readFile;

namespace {

const fs::path kShipped = VAELMOR_SHIPPED_ROOT;
const fs::path kData = fs::path(VAELMOR_SOURCE_DIR) / "data";

bool isShippedText(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    for (const char* text : {".txt", ".ini", ".syl", ".cfg", ".lin", ".htm", ".html"})
        if (extension == text) return true;
    return false;
}

bool isHidden(const fs::path& relative) {
    for (const fs::path& part : relative)
        if (part.string()[0] == '.') return true;
    return false;
}

}  // namespace

TEST(InstallTree, HoldsTheFoldersOfTheSuite) {
    for (const char* folder : {"KpTxt", "Lib", "word"}) EXPECT_TRUE(fs::is_directory(kShipped / folder)) << folder;
    const fs::path tree = vaelmor::testing::installTree();
    for (const char* folder : {"arx", "KpTxt", "Lib", "word"}) EXPECT_TRUE(fs::is_directory(tree / folder)) << folder;
    EXPECT_TRUE(fs::is_regular_file(tree / "arx" / "cadhost"));
}

TEST(InstallTree, ShipsTextsInGbkAndOtherFilesAsTheyAre) {
    int shipped = 0;
    for (const char* area : {"KpTxt", "Lib", "word", "root"}) {
        const fs::path source = kData / area;
        const fs::path target = std::string(area) == "root" ? kShipped : kShipped / area;
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), source);
            fs::path installed = target / relative;
            if (isHidden(relative)) {
                EXPECT_FALSE(fs::exists(installed)) << relative;
                continue;
            }
            if (entry.path().extension() == ".sql") {
                EXPECT_TRUE(fs::is_regular_file(installed.replace_extension(".db"))) << relative;
                continue;
            }
            std::string bytes = readFile(entry.path());
            std::string expected = isShippedText(entry.path().extension()) ? vaelmor::utf8ToGbk(bytes) : bytes;
            EXPECT_EQ(readFile(installed), expected) << area << "/" << relative.string();
            ++shipped;
        }
    }
    EXPECT_GT(shipped, 0);
}

// A run of the suite writes its window positions into the install tree it
// runs from. The runs of a test go to the test's own tree, made from the
// shipped files, whatever the examples or a user left in the build's
// runnable tree; neither that tree nor the shipped one changes.
TEST(InstallTree, WhatARunWritesStaysInTheTestsOwnTree) {
    const std::string tree = vaelmor::testing::installTree();
    const std::string settings = "KpTxt/lightsys.ini";
    const std::string runnable = vaelmor::testing::programsFolder() + "../" + settings;
    const std::string shipped = readFile(kShipped / settings);
    const std::string runnableBefore = readFile(runnable);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(readFile(tree + settings), shipped) << "a fresh tree holds the shipped settings";
    EXPECT_NE(fs::canonical(tree), fs::canonical(vaelmor::testing::programsFolder() + ".."));

    const auto run = vaelmor::testing::runCadhost(
        vaelmor::gbkToUtf8("LUMQ_HZXT\n@window 照明系统绘制—Vaelmor软件\n@close\n"), "--load lightsys");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string written = readFile(tree + settings);
    EXPECT_NE(written, shipped) << "the design dialog keeps its place in the test's tree";
    EXPECT_EQ(readFile(kShipped / settings), shipped);
    EXPECT_EQ(readFile(runnable), runnableBefore);

    // Another tree of the same process starts from the shipped files again.
    EXPECT_EQ(readFile(vaelmor::testing::makeInstallTree() + settings), shipped);
}

// The installation of a setup folder: the archives in their order into
// their destinations, a missing one said and passed over, the host's menu
// caches removed, a folder that may not be installed into refused, and a
// cancel that keeps what was written and says so.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "FinalSteps.h"
#include "Installation.h"
#include "setup_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "zip_fixture.h"

using setuptest::makeZip;
using setuptest::SetupTest;
using vaelmor::testing::fileExists;
using vaelmor::testing::readFile;

namespace {

// Installs a setup folder of tiny archives and checks the same run from three sides: the result
// that InstallArchives returns, the warnings given to the recording ui, and the steps counted by
// the recording progress. SetUp empties the destinations and writes a good set of archives, and a
// test that needs a bad one overwrites it before installing. Fonts.zip is left out on purpose, so
// its warning stands at index 0 and a test's own warning at index 1.
class InstallationTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The drives are the process's: what an earlier test installed goes.
        for (const char* folder : {"D:\\QMX", "C:\\ZWCAD 2009", "C:\\WINDOWS\\system32"})
            std::filesystem::remove_all(linuxOf(folder));
        std::filesystem::create_directories(linuxOf("D:\\"));   // the drive chosen
        settings.installFolder = "D:\\QMX";
        settings.hostFolder = "C:\\ZWCAD 2009";
        writeSetupFile("Adll.zip", makeZip({{"zwdll.dll", "host dll"}}));
        writeSetupFile("wdll.zip", makeZip({{"kpsys.dll", "system dll"}}));
        writeSetupFile("others.zip", makeZip({{"kpWords.wds", "words"}, {"word/照明.txt", "灯"}}));
        writeSetupFile("arx.zip", makeZip({{"arx/", "", 0, 040755}, {"arx/scribe.so", "module"}}));
        writeSetupFile("kptxt.zip", makeZip({{"KpTxt/lumq.syl", "[甲]"}}));
        writeSetupFile("lib.zip", makeZip({{"Lib/Table.dxf", "0\nEOF\n"}}));
        // Fonts.zip is missing.
    }
    std::string installed(const std::string& name) const { return linuxOf("D:\\QMX\\" + CString(name.c_str())); }
};

}  // namespace

TEST_F(InstallationTest, EachArchiveGoesToItsFolderAndAMissingOneIsSaid) {
    vaelmor::testing::writeFile(linuxOf("D:\\QMX\\ToolBar1.cui"), "cache");
    vaelmor::testing::writeFile(linuxOf("D:\\QMX\\qv.mnr"), "cache");
    vaelmor::testing::writeFile(linuxOf("D:\\QMX\\qv.mnc"), "cache");
    // The menu source sits beside the three caches to show that only the caches are removed.
    vaelmor::testing::writeFile(linuxOf("D:\\QMX\\qv.mns"), "menu source");
    RemoveHostMenuCaches(settings.installFolder);
    MakeInstallFolders(settings.installFolder);
    // Adll, wdll, kptxt and lib hold one entry each, others and arx two each: 8. The missing
    // Fonts.zip adds none.
    EXPECT_EQ(CountArchiveEntries(settings), 8);
    setuptest::RecordingUi ui;
    setuptest::RecordingProgress progress;
    const InstallationResult result = InstallArchives(settings, &progress, ui);

    EXPECT_FALSE(fileExists(installed("ToolBar1.cui")));
    EXPECT_FALSE(fileExists(installed("qv.mnr")));
    EXPECT_FALSE(fileExists(installed("qv.mnc")));
    EXPECT_TRUE(fileExists(installed("qv.mns")));
    for (const char* folder : {"arx", "kptxt", "lib"}) EXPECT_TRUE(fileExists(installed(folder))) << folder;

    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0], "<" + std::string(settings.setupFolder) + "Fonts.zip>文件没有找到!");
    EXPECT_EQ(readFile(linuxOf("C:\\ZWCAD 2009\\zwdll.dll")), "host dll");
    EXPECT_EQ(readFile(linuxOf("C:\\WINDOWS\\system32\\kpsys.dll")), "system dll");
    EXPECT_EQ(readFile(installed("word\\照明.txt")), "灯");
    EXPECT_EQ(readFile(installed("arx\\scribe.so")), "module");
    // The archive spells this folder KpTxt. A Windows path finds it in any case.
    EXPECT_EQ(readFile(installed("kptxt\\lumq.syl")), "[甲]");
    EXPECT_EQ(readFile(installed("lib\\Table.dxf")), "0\nEOF\n");
    EXPECT_EQ(progress.steps, 8);
    // Seven, not eight: the folder entry arx/ takes a step of the progress but is no written file.
    EXPECT_EQ(result.written.size(), 7u);
    EXPECT_FALSE(result.cancelled);
    EXPECT_STREQ(RefusedEntriesReport(result), "");
}

TEST_F(InstallationTest, AnArchiveThatDoesNotOpenIsSaidAndTheRestGoesOn) {
    writeSetupFile("arx.zip", "not an archive");
    // The entry that climbs out comes first, so Table.dxf arriving shows that a refusal costs one
    // entry and not the archive.
    writeSetupFile("lib.zip", makeZip({{"../escape.txt", "x"}, {"Lib/Table.dxf", "0\nEOF\n"}}));
    setuptest::RecordingUi ui;
    // The progress may be null, and the installation then runs without one.
    const InstallationResult result = InstallArchives(settings, nullptr, ui);
    ASSERT_EQ(ui.warnings.size(), 2u);
    EXPECT_EQ(ui.warnings[1], "打开<" + std::string(settings.setupFolder) + "arx.zip>文件失败!");
    EXPECT_TRUE(fileExists(installed("lib\\Table.dxf")));
    ASSERT_EQ(result.refused.size(), 1u);
    // The report puts the archive's name before the entry and shows the entry's slash as a
    // backslash.
    EXPECT_NE(std::string(RefusedEntriesReport(result)).find("lib.zip: ..\\escape.txt"), std::string::npos);
    EXPECT_FALSE(fileExists(linuxOf("D:\\escape.txt")));
}

TEST_F(InstallationTest, AFolderTheDestinationPageRefusesIsNotInstalledInto) {
    // An illegal character, a folder without a drive, and a path that climbs above the root: one
    // ".." undoes a, the second has nothing left to undo.
    for (const char* folder : {"D:\\Q|MX", "QMX", "D:\\a\\..\\..\\QMX"}) {
        settings.installFolder = folder;
        setuptest::RecordingUi ui;
        const InstallationResult result = InstallArchives(settings, nullptr, ui);
        EXPECT_TRUE(result.refusedFolder) << folder;
        EXPECT_TRUE(result.written.empty()) << folder;
    }
    // Adll.zip goes to the host's folder, not the install folder, so this shows that the refusal
    // stops every archive and not just those bound for the bad path.
    EXPECT_FALSE(fileExists(linuxOf("C:\\ZWCAD 2009\\zwdll.dll")));
}

TEST_F(InstallationTest, ACancelKeepsWhatWasWrittenAndSaysSo) {
    setuptest::RecordingUi ui;
    setuptest::RecordingProgress progress;
    // Adll.zip and wdll.zip take one step each, so the third step is kpWords.wds, and 照明.txt after
    // it is not reached.
    progress.cancelAfter = 3;   // in others.zip
    const InstallationResult result = InstallArchives(settings, &progress, ui);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written.size(), 3u);
    EXPECT_TRUE(fileExists(installed("kpWords.wds")));
    EXPECT_FALSE(fileExists(installed("word\\照明.txt")));
    EXPECT_FALSE(fileExists(installed("arx\\scribe.so")));
    const std::string report = CancelledInstallationReport(result, settings.installFolder).GetString();
    EXPECT_NE(report.find("已写入的 3 个文件"), std::string::npos) << report;
}

TEST_F(InstallationTest, ACancelledInstallationTakesNoFinalStep) {
    // This fixture reads no setup.ini, so the names are set by hand. Without a profile name, the
    // missing key checked at the end would prove nothing.
    settings.profileName = "qv";
    settings.softwareName = "Vaelmor 电气设计 2009";
    settings.shortcutName = "Vaelmor软件 QMX";
    setuptest::RecordingUi ui;
    setuptest::RecordingProgress progress;
    progress.cancelAfter = 3;
    const InstallationResult result = InstallArchives(settings, &progress, ui);
    ASSERT_TRUE(result.cancelled);
    // The cancelled result is what holds the steps back: the call answers 0, sets aborted and
    // gives the report as a warning.
    EXPECT_EQ(FinishInstallation(settings, result, ui), 0);
    EXPECT_TRUE(settings.aborted);
    // The missing Fonts.zip was said first, then what the cancel kept.
    ASSERT_EQ(ui.warnings.size(), 2u);
    EXPECT_NE(ui.warnings[1].find("已写入的 3 个文件"), std::string::npos) << ui.warnings[1];
    EXPECT_FALSE(fileExists(installed("kp_about.txt")));
    EXPECT_FALSE(fileExists(installed("setup.ini")));
    HKEY profile = nullptr;
    // Opening must fail, so there is no handle to close.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, CString(kHostRegistryKey) + "\\Profiles\\qv", 0, KEY_READ, &profile),
              ERROR_SUCCESS);
}

TEST_F(InstallationTest, AnArchiveBeyondTheLimitIsSaidAndNoLaterOneOverwritesAnEarliersFile) {
    // The limit is in bytes here. The 2000 bytes of scribe.so exceed 1024, while the other
    // archives hold only a few bytes each.
    settings.unpackLimit = 1024;
    writeSetupFile("arx.zip", makeZip({{"arx/scribe.so", std::string(2000, 'm')}}));
    // kptxt.zip's file again, spelt in another case, from the last archive.
    writeSetupFile("lib.zip", makeZip({{"kptxt/LUMQ.SYL", "hostile"}, {"Lib/Table.dxf", "0\nEOF\n"}}));
    setuptest::RecordingUi ui;
    setuptest::RecordingProgress progress;
    const InstallationResult result = InstallArchives(settings, &progress, ui);
    ASSERT_EQ(ui.warnings.size(), 2u);
    // A search from the end that may start no later than 0 matches only at the beginning, which
    // leaves the figures later in the message open.
    EXPECT_EQ(ui.warnings[1].rfind("<" + std::string(settings.setupFolder) + "arx.zip>解压后有", 0), 0u)
        << ui.warnings[1];
    EXPECT_FALSE(fileExists(installed("arx\\scribe.so")));
    EXPECT_EQ(readFile(installed("kptxt\\lumq.syl")), "[甲]");
    EXPECT_TRUE(fileExists(installed("lib\\Table.dxf")));
    ASSERT_EQ(result.refused.size(), 1u);
    // The refused name keeps the spelling of the later archive, not that of the file already on
    // the disk.
    EXPECT_STREQ(result.refused[0].name, "lib.zip: kptxt\\LUMQ.SYL");
    // The entries are 1, 1, 2, 1, 1 and 2. The one in the archive refused whole still takes its
    // step, so the progress can reach its end.
    EXPECT_EQ(progress.steps, 8);
}

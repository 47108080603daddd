// The suite's own setup folder (the archives the build packs from the
// shipped data and the built programs) installed into a private drive as
// the wizard's last page and the final steps install it; then a fresh
// cadhost of the installed tree loads the suite's modules from there.
#include <gtest/gtest.h>

#include <filesystem>

#include <afx.h>

#include <string>

#include "FinalSteps.h"
#include "Installation.h"
#include "setup_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::fileExists;

TEST(InstallTree, TheBuiltSuiteInstallsAndItsModulesLoadFromTheInstalledTree) {
    SetupSettings settings;
    settings.setupFolder = (vaelmor::toWindowsPath(VAELMOR_SETUP_FOLDER) + "\\").c_str();
    ReadSetupSettings(settings);
    settings.installFolder = "D:\\Vaelmor\\QMX";
    std::filesystem::create_directories(vaelmor::resolveWindowsPath("D:\\"));   // the drive chosen
    settings.hostFolder = "C:\\ZWCAD 2009";
    settings.userName = "张工";
    settings.companyName = "示例设计院";
    RemoveHostMenuCaches(settings.installFolder);
    MakeInstallFolders(settings.installFolder);
    setuptest::RecordingUi ui;
    setuptest::RecordingProgress progress;
    progress.upper = CountArchiveEntries(settings);
    const InstallationResult result = InstallArchives(settings, &progress, ui);
    EXPECT_TRUE(ui.warnings.empty()) << ui.warnings.front();
    EXPECT_TRUE(result.refused.empty()) << RefusedEntriesReport(result).GetString();
    ASSERT_FALSE(result.refusedFolder);
    EXPECT_EQ(progress.steps, progress.upper) << result.written.size() << " written";
    ASSERT_FALSE(progress.captions.empty());
    EXPECT_EQ(progress.captions.back(), "安装进度 [100%]");
    RunFinalSteps(settings, ui);
    EXPECT_TRUE(ui.warnings.empty()) << ui.warnings.front();

    const std::string tree = vaelmor::resolveWindowsPath("D:\\Vaelmor\\QMX") + "/";
    for (const char* file : {"arx/cadhost", "arx/scribe.so", "arx/kpwords.wds", "KpTxt/lumq.syl", "kpWords.wds",
                             "setup.ini", "kp_about.txt"})
        EXPECT_TRUE(fileExists(tree + file)) << file;

    const std::string script = vaelmor::testing::makeTempDir("script") + "loads.scr";
    vaelmor::testing::writeFile(script, "ARX\n?\nQUIT\n");
    std::string output;
    const int status = vaelmor::testing::runCommand("'" + tree + "arx/cadhost' --load scribe --load rovadad --load lightsys"
                                                    " --load frametool --load scalekit --load luxplan --script '" +
                                                        script + "' 2>&1",
                                                    &output);
    EXPECT_EQ(status, 0) << output;
    for (const char* module : {"\nscribe", "\nrovadad", "\nlightsys", "\nframetool", "\nscalekit", "\nluxplan"})
        EXPECT_NE(output.find(module), std::string::npos) << module << "\n" << output;
}

// The built installer as a person runs it: "setup" in the installer's
// folder beside the suite's archives, its wizard worked by a script of "@"
// lines through the five pages, back and forth, a folder name refused;
// the suite then installed into a private drive and run from there by a
// fresh cadhost; a cancel in the middle of the unpacking; and the starts
// that end before the wizard (no settings file, no host, a running host).
#include <gtest/gtest.h>

#include <afx.h>
#include <synchapi.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "FinalSteps.h"
#include "SetupSettings.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::fileExists;

namespace {

const std::string kSetupProgram = std::string(VAELMOR_SETUP_FOLDER) + "/setup";

void registerHost(const char* location) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHostRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Location", 0, REG_SZ, (const BYTE*)location, (DWORD)strlen(location) + 1);
    RegCloseKey(key);
    fs::create_directories(vaelmor::resolveWindowsPath(location));
}

std::string registryValue(HKEY root, const std::string& key, const char* name) {
    char value[512] = "";
    LONG size = sizeof value;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return "";
    DWORD type = 0, bytes = sizeof value;
    RegQueryValueExA(opened, name, nullptr, &type, (BYTE*)value, &bytes);
    RegCloseKey(opened);
    (void)size;
    return value;
}

// The script's literals are GBK, as every literal of the suite; the
// program reads its script as UTF-8, and prints UTF-8.
std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

bool printed(const vaelmor::testing::ProgramRun& run, const char* gbk) {
    return run.output.find(utf8(gbk)) != std::string::npos;
}

// The pages up to the destination page, the names given.
const char kToDestination[] =
    "@png page1.png\n"
    "@click ID_WIZNEXT\n"
    "@print\n"
    "@png page2.png\n"
    "@check 1005\n"
    "@click ID_WIZNEXT\n"
    "@set 1015 示例设计院\n"
    "@set 1014 张工\n"
    "@png page3.png\n"
    "@click ID_WIZNEXT\n"
    "@click ID_WIZBACK\n"
    "@click ID_WIZNEXT\n";

// Every file of an installed tree is whole: it is the file it was packed
// from, and no private file of the unpacking is left.
void expectWholeFiles(const std::string& tree) {
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), tree).string();
        std::string source = std::string(VAELMOR_SHIPPED_ROOT) + relative;
        if (relative.rfind("arx/", 0) == 0 && !fileExists(source)) source = std::string(VAELMOR_ARX_DIR) + "/" + relative.substr(4);
        // The unpacking's private files are ".<name>.XXXXXX" beside their place.
        const bool hidden = entry.path().filename().string()[0] == '.';
        if (!fileExists(source)) {
            EXPECT_FALSE(hidden) << "a private file of the unpacking is left: " << relative;
            continue;
        }
        EXPECT_EQ(fs::file_size(entry.path()), fs::file_size(source)) << relative;
    }
}

// A setup folder of the test's own: the built program and a setup.ini.
std::string setupFolderWith(const std::string& setupIniGbk) {
    const std::string folder = vaelmor::testing::makeTempDir("setupfolder");
    fs::copy_file(kSetupProgram, folder + "setup");
    if (!setupIniGbk.empty()) vaelmor::testing::writeFile(folder + "setup.ini", setupIniGbk);
    return folder;
}

}  // namespace

TEST(SetupProgram, InstallsTheSuiteThroughTheWizardAndTheSuiteRunsFromThere) {
    registerHost("C:\\ZWCAD 2009");
    fs::create_directories(vaelmor::resolveWindowsPath("D:\\"));
    const std::string script = std::string(kToDestination) +
                               "@set 1002 D:\\Vaelmor|QMX\n"
                               "@msgbox ok\n"
                               "@set 1002 D:\\Vaelmor\\QMX\n"
                               "@png page4.png\n"
                               "@click ID_WIZNEXT\n"
                               "@png page5.png\n"
                               "@click ID_WIZFINISH\n";
    const vaelmor::testing::ProgramRun run = vaelmor::testing::runProgram(kSetupProgram, "", utf8(script));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(printed(run, "路径名非法!请重新输入!")) << run.output;
    // On the agreement page Next waits for 我同意.
    EXPECT_NE(run.output.find("12324"), std::string::npos) << run.output;

    const std::string tree = vaelmor::resolveWindowsPath("D:\\Vaelmor\\QMX") + "/";
    for (const char* file : {"arx/cadhost", "arx/scribe.so", "arx/glossedit", "KpTxt/lumq.syl", "setup.ini", "kp_about.txt"})
        EXPECT_TRUE(fileExists(tree + file)) << file;
    EXPECT_FALSE(fileExists(vaelmor::resolveWindowsPath("D:\\Vaelmor|QMX")));
    const std::string installedIni = vaelmor::testing::readFile(tree + "setup.ini");
    EXPECT_NE(installedIni.find("用户名称=张工"), std::string::npos) << utf8(installedIni);
    EXPECT_NE(installedIni.find("公司名称=示例设计院"), std::string::npos) << utf8(installedIni);
    EXPECT_EQ(registryValue(HKEY_CURRENT_USER, std::string(kHostRegistryKey) + "\\Profiles\\qv\\Config", "Drawing"),
              "D:\\Vaelmor\\QMX");
    std::string about;
    EXPECT_TRUE(DescrambleVersionText(vaelmor::testing::readFile(tree + "kp_about.txt"), 90, about));
    EXPECT_EQ(about.rfind("Vaelmor软件\r\n软件名称：", 0), 0u) << utf8(about);
    expectWholeFiles(tree);

    for (const char* page : {"page1.png", "page2.png", "page3.png", "page4.png", "page5.png"}) {
        EXPECT_GT(vaelmor::testing::inkOf(run.pictures + page), 1000) << page;
        std::printf("wizard page: %s%s\n", run.pictures.c_str(), page);
    }

    const std::string loads = vaelmor::testing::makeTempDir("script") + "loads.scr";
    vaelmor::testing::writeFile(loads, "ARX\n?\nQUIT\n");
    std::string output;
    const int status = vaelmor::testing::runCommand("'" + tree + "arx/cadhost' --load scribe --load rovadad --load lightsys"
                                                    " --load frametool --load scalekit --load luxplan --script '" +
                                                        loads + "' 2>&1",
                                                    &output);
    EXPECT_EQ(status, 0) << output;
    for (const char* module : {"\nscribe", "\nrovadad", "\nlightsys", "\nframetool", "\nscalekit", "\nluxplan"})
        EXPECT_NE(output.find(module), std::string::npos) << module << "\n" << output;
}

TEST(SetupProgram, ACancelDuringTheUnpackingKeepsWholeFilesAndTakesNoFinalStep) {
    registerHost("C:\\ZWCAD 2009");
    fs::create_directories(vaelmor::resolveWindowsPath("E:\\"));
    const std::string script = std::string(kToDestination) +
                               "@set 1002 E:\\QMX\n"
                               "@when \"安装进度 [50%]\" click 取消\n"
                               "@click ID_WIZNEXT\n"
                               "@msgbox yes\n"
                               "@msgbox ok\n";
    const vaelmor::testing::ProgramRun run = vaelmor::testing::runProgram(kSetupProgram, "", utf8(script));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(printed(run, "是否退出安装?")) << run.output;
    EXPECT_TRUE(printed(run, "安装已取消。")) << run.output;

    const std::string tree = vaelmor::resolveWindowsPath("E:\\QMX") + "/";
    ASSERT_TRUE(fs::exists(tree + "arx"));
    // others.zip brings the shipped setup.ini; the final step that writes
    // the names into it did not run.
    EXPECT_EQ(vaelmor::testing::readFile(tree + "setup.ini").find("用户名称=张工"), std::string::npos);
    EXPECT_FALSE(fileExists(tree + "kp_about.txt"));
    EXPECT_FALSE(fileExists(tree + "KpTxt/lumq.syl")) << "the unpacking went on after the cancel";
    EXPECT_NE(registryValue(HKEY_CURRENT_USER, std::string(kHostRegistryKey) + "\\Profiles\\qv\\Config", "Drawing"),
              "E:\\QMX");
    expectWholeFiles(tree);
}

TEST(SetupProgram, StartsThatEndBeforeTheWizardChangeNothing) {
    registerHost("C:\\ZWCAD 2009");
    struct Case {
        const char* setupIni;   // GBK, as the literals are; empty: no setup.ini
        bool hostRunning;
        const char* script;
        const char* message;    // GBK
    };
    const Case cases[] = {
        {"", false, "@msgbox ok\n", "安装配置文件 setup.ini 丢失! 安装无法继续!"},
        // Without CAD版本 the host generation is "15", which finds no host.
        {"[安装信息]\n默认安装路径=F:\\QMX\n", false, "@msgbox ok\n", "没有安装中望CAD, 请重新安装中望CAD!"},
        {"[安装信息]\n默认安装路径=F:\\QMX\nCAD版本=2009\n", true, "@msgbox no\n",
         "中望CAD正在运行!安装程序可能无法正确运行,请关闭中望CAD!"},
    };
    for (const Case& c : cases) {
        const std::string folder = setupFolderWith(c.setupIni);
        HANDLE host = c.hostRunning ? CreateMutexA(nullptr, TRUE, kHostInstanceMutex) : nullptr;
        const vaelmor::testing::ProgramRun run = vaelmor::testing::runProgram(folder + "setup", "", c.script);
        if (host) CloseHandle(host);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(printed(run, c.message)) << run.output;
        EXPECT_FALSE(printed(run, "管理员向导")) << run.output;
        EXPECT_FALSE(fs::exists(vaelmor::resolveWindowsPath("F:\\QMX"))) << c.message;
    }
}

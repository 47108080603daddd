// The final steps: the three profile values, the four shortcuts as
// desktop-entry files, the installed setup.ini with the user's names, the
// version file that descrambles to its three lines, and the program lists
// run in order, each once, as programs and never through a shell.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FinalSteps.h"
#include "setup_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using setuptest::SetupTest;
using vaelmor::testing::fileExists;
using vaelmor::testing::readFile;

namespace {

// Runs the closing steps of an installation one at a time and reads each result back from where
// the step left it: the registry, the desktop and group folders, the installed files, or a log
// that small shell scripts append to. The fixture prepares one set of settings, and the tests draw
// on it. A failed registry read comes back as text such as "(no key)", so one string comparison
// catches both a wrong value and an absent one. Paths are given in Windows form and go through
// linuxOf before a file is looked at.
std::string registryText(const CString& key, const char* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "(no key)";
    char value[512] = "";
    DWORD size = sizeof value, type = 0;
    // The call replaces size with the byte count it found, so size must hold the buffer's capacity
    // on entry. A value that does not fit fails and reads as "(no value)".
    const LONG r = RegQueryValueExA(opened, name, nullptr, &type, (LPBYTE)value, &size);
    RegCloseKey(opened);
    if (r != ERROR_SUCCESS) return "(no value)";
    // A DWORD is raw bytes, not text. The prefix keeps a stored number 1, "dword 1", apart from
    // the string "1".
    if (type == REG_DWORD) return "dword " + std::to_string(*(DWORD*)value);
    return value;
}

// A program of the list: a shell script that notes its own name.
std::string noteProgram(const std::string& path, const std::string& log) {
    // $0 is the path the script was started by, and >> appends, so a program run twice leaves two
    // lines.
    vaelmor::testing::writeFile(path, "#!/bin/sh\necho \"$0\" >> '" + log + "'\n");
    chmod(path.c_str(), 0755);
    return path;
}

class FinalStepsTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        writeSetupFile("setup.ini", "[安装信息]\r\nCAD版本=2009\r\n软件名称=Vaelmor 电气\r\n");
        // The assignments below must follow this call, which fills the settings from the file and
        // would replace them.
        ReadSetupSettings(settings);
        settings.installFolder = "D:\\QMX";
        settings.iconFile = "qmx.ico";
        settings.userName = "张工";
        settings.companyName = "示例设计院";
        // writeFile makes the missing folders of a path, so this empty file leaves D:\QMX and its
        // arx folder standing.
        vaelmor::testing::writeFile(linuxOf("D:\\QMX\\arx\\.keep"), "");
    }
};

}  // namespace

TEST_F(FinalStepsTest, TheHostProfileGetsItsThreeValuesAndAPathLikeNameNone) {
    ASSERT_EQ(RegisterWithHost(settings), 1);
    // The setup.ini of the fixture names no profile, so the default name, qv, is the one looked
    // up.
    const CString profile = CString(kHostRegistryKey) + "\\Profiles\\qv";
    EXPECT_EQ(registryText(profile + "\\Config", "Drawing"), "D:\\QMX");
    EXPECT_EQ(registryText(profile + "\\menu", "group0"), "QV D:\\QMX\\qv2009");
    EXPECT_EQ(registryText(profile + "\\Config", "_ZW_UUIDOFUSERMODULE"), "dword 1");

    // Read as a path this name climbs out of Profiles. The call must answer 0 and leave no key
    // behind.
    settings.profileName = "qv\\..\\..\\Run";
    EXPECT_EQ(RegisterWithHost(settings), 0);
    EXPECT_EQ(registryText(CString(kHostRegistryKey) + "\\Profiles\\qv\\..\\..\\Run\\Config", "Drawing"), "(no key)");
}

TEST_F(FinalStepsTest, ShortcutsAreDesktopEntriesOnTheDesktopAndInTheGroup) {
    CreateShortcuts(settings);
    // The folders of the desktop and the entries are UTF-8.
    const auto utf8 = [](const char* gbk) { return vaelmor::gbkToUtf8(gbk); };
    const std::string desktop = std::string(std::getenv("XDG_DESKTOP_DIR")) + "/";
    const std::string group = std::string(std::getenv("XDG_DATA_HOME")) + "/applications/" + utf8("Vaelmor软件") + "/";
    const std::string main = readFile(desktop + utf8("Vaelmor软件 QMX.desktop"));
    EXPECT_NE(main.find("[Desktop Entry]\nType=Application\nName=" + utf8("Vaelmor软件 QMX") + "\n"), std::string::npos)
        << main;
    EXPECT_NE(main.find("Exec=\"" + linuxOf("D:\\QMX\\Kpsoft.exe") + "\""), std::string::npos) << main;
    EXPECT_NE(main.find("Path=" + linuxOf("D:\\QMX")), std::string::npos) << main;
    EXPECT_NE(main.find("Icon=" + linuxOf("D:\\QMX\\qmx.ico")), std::string::npos) << main;
    // Both entries must match byte for byte, so the checks on the desktop one hold for the group's
    // as well.
    EXPECT_EQ(readFile(group + utf8("Vaelmor软件 QMX.desktop")), main);
    EXPECT_TRUE(fileExists(group + utf8("卸载Vaelmor软件 QMX.desktop")));
    const std::string tabconv = readFile(group + utf8("DWG 码表转换.lnk.desktop"));
    EXPECT_NE(tabconv.find("Path=" + linuxOf("D:\\QMX\\arx")), std::string::npos) << tabconv;
    // A shortcut without an icon has no Icon line at all. The leading newline ties the search to
    // the start of a line.
    EXPECT_EQ(tabconv.find("\nIcon="), std::string::npos);

    // A saved link loads back as it was set.
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link), S_OK);
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, (void**)&file), S_OK);
    WCHAR name[MAX_PATH] = {0};
    // The Windows name ends in .lnk, while the file read above has .desktop added after it.
    const std::string windowsName = vaelmor::toWindowsPath(group + utf8("DWG 码表转换.lnk"));
    // Load takes a wide string, and the length -1 converts the terminating zero too.
    MultiByteToWideChar(CP_ACP, 0, windowsName.c_str(), -1, name, MAX_PATH);
    ASSERT_EQ(file->Load(name, 0), S_OK);
    char text[MAX_PATH] = "";
    link->GetPath(text, sizeof text, nullptr, 0);
    EXPECT_STREQ(text, "D:\\QMX\\arx\\tabconv.exe");
    link->GetWorkingDirectory(text, sizeof text);
    EXPECT_STREQ(text, "D:\\QMX\\arx");
    // QueryInterface gave a second reference, so both pointers are released, and before
    // CoUninitialize.
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST_F(FinalStepsTest, TheInstalledSettingsCarryTheNamesAndAreNotReadOnly) {
    // With a read-only source, a copy that kept its mode would show the read-only attribute in the
    // last check.
    chmod((setupLinux + "setup.ini").c_str(), 0444);
    WriteInstalledSettings(settings);
    const CString installed = "D:\\QMX\\setup.ini";
    char value[256] = "";
    GetPrivateProfileStringA("安装信息", "用户名称", "", value, sizeof value, installed);
    EXPECT_STREQ(value, "张工");
    GetPrivateProfileStringA("安装信息", "公司名称", "", value, sizeof value, installed);
    EXPECT_STREQ(value, "示例设计院");
    GetPrivateProfileStringA("安装信息", "软件名称", "", value, sizeof value, installed);
    EXPECT_STREQ(value, "Vaelmor 电气");
    // The whole attribute word is compared, so an extra bit of any kind fails.
    EXPECT_EQ(GetFileAttributesA(installed), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FinalStepsTest, TheVersionFileDescramblesToItsThreeLinesWithTheUtcDate) {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    ASSERT_EQ(WriteVersionFile("D:\\QMX\\kp_about.txt", settings.softwareName, settings.versionFileKey), 1);
    const std::string bytes = readFile(linuxOf("D:\\QMX\\kp_about.txt"));
    std::string text;
    ASSERT_TRUE(DescrambleVersionText(bytes, settings.versionFileKey, text));
    char date[64];
    std::snprintf(date, sizeof date, "%04d年%02d月%02d日", utc.wYear, utc.wMonth, utc.wDay);
    // Two line breaks part the three lines, and none follows the date.
    EXPECT_EQ(text, std::string("Vaelmor软件\r\n软件名称：Vaelmor 电气\r\n安装日期：") + date);
    EXPECT_EQ(bytes.find("Vaelmor"), std::string::npos) << "the text is scrambled";
    EXPECT_FALSE(DescrambleVersionText(bytes, settings.versionFileKey + 1, text));
    EXPECT_EQ(WriteVersionFile("", "x", 90), 0);
    EXPECT_EQ(WriteVersionFile("D:\\QMX\\kp_about.txt", "", 90), 0);

    // A time just before midnight UTC is still that UTC day.
    SYSTEMTIME late{};
    // Hour 23 exposes a conversion to local time: eight hours east of UTC it would already be
    // 2010年01月01日.
    late.wYear = 2009;
    late.wMonth = 12;
    late.wDay = 31;
    late.wHour = 23;
    EXPECT_NE(std::string(VersionFileText("x", late)).find("2009年12月31日"), std::string::npos);
}

TEST_F(FinalStepsTest, ProgramListsRunInOrderOnceAndAsProgramsOnly) {
    // Two commands remain, a.exe and b.exe: the second a.exe is a repeat, the blank item names
    // nothing, and c.exe, which no star follows, is not counted.
    EXPECT_EQ(ProgramListCommands(" a.exe *b.exe*a.exe* * c.exe", "D:\\QMX", "Z:\\s\\").size(), 2u);
    // The setup folder ends in a backslash and the install folder does not, so the list writes one
    // only after %INSTALLDIR%.
    const std::vector<CString> commands = ProgramListCommands("%INSTALLDIR%\\x.exe*%SETUPDIR%tools\\y.exe*", "D:\\QMX", "Z:\\s\\");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_STREQ(commands[0], "D:\\QMX\\x.exe");
    EXPECT_STREQ(commands[1], "Z:\\s\\tools\\y.exe");

    const std::string log = setupLinux + "ran.log";
    noteProgram(setupLinux + "first", log);
    noteProgram(setupLinux + "tools/second", log);
    noteProgram(setupLinux + "third", log);
    const std::string witness = setupLinux + "shell-ran";
    // Text a shell would run as a second command is only a program's name.
    const CString list = CString("%SETUPDIR%first*%SETUPDIR%tools\\second*%SETUPDIR%first*") + "first; touch " +
                         witness.c_str() + "*%SETUPDIR%third";
    // The 2 stands for first and tools\second. The repeated first is dropped, the item with the
    // semicolon starts nothing, and third is not run.
    EXPECT_EQ(RunProgramList(list, "D:\\QMX", settings.setupFolder), 2);
    // Started in order and not waited for: both have run once they are done.
    const std::string both = setupLinux + "first\n" + setupLinux + "tools/second\n";
    // Polls for at most 300 times 10 ms, 3 seconds, and stops once the log is long enough.
    for (int i = 0; i < 300 && readFile(log).size() < both.size(); ++i) usleep(10000);
    // Gives a program that should not have run the time to show itself in the log.
    usleep(50000);
    const std::string ran = readFile(log);
    // The exact size rules out extra lines. The two searches below leave the order open, as the
    // programs run side by side and may write in either order.
    EXPECT_EQ(ran.size(), both.size()) << ran;
    EXPECT_NE(ran.find(setupLinux + "first\n"), std::string::npos) << ran;
    EXPECT_NE(ran.find(setupLinux + "tools/second\n"), std::string::npos) << ran;
    EXPECT_FALSE(fileExists(witness));
}

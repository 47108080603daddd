// The installer's settings: the keys of setup.ini with their defaults, the
// host's detection and running test, and the rules of the destination page.
#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "SetupSettings.h"
#include "setup_fixture.h"
#include "vaelmor/testing.h"

using setuptest::SetupTest;

namespace {

// Checks how the settings are read and the small rules built on them, mostly as tables of an input
// and its expected answer. The tests on setup.ini rewrite the file and read it again into the same
// settings object, so they also show that nothing is carried over from the reading before. Host
// detection looks at the registry, where this helper writes an install location. The running test
// instead starts a real cadhost, holds it open through a pipe, and polls until it is seen and then
// until it is gone.
void registerHost(const char* location) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kHostRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value counts its terminating zero, hence the + 1.
    RegSetValueExA(key, "Location", 0, REG_SZ, (const BYTE*)location, (DWORD)strlen(location) + 1);
    RegCloseKey(key);
}

}  // namespace

TEST_F(SetupTest, MissingKeysTakeTheirDefaultsAndOnlyHost2009IsFound) {
    registerHost("C:\\ZWCAD 2009");
    writeSetupFile("setup.ini", "[安装信息]\r\n软件名称=Vaelmor 电气\r\n");
    ReadSetupSettings(settings);
    EXPECT_STREQ(settings.installFolder, "C:\\QMX");
    // The tail is the default install folder without its drive, here C:\QMX less "C:".
    EXPECT_STREQ(settings.folderTail, "\\QMX");
    EXPECT_STREQ(settings.hostGeneration, "15");
    EXPECT_STREQ(settings.shortcutName, "Vaelmor软件 QMX");
    EXPECT_STREQ(settings.profileName, "qv");
    EXPECT_STREQ(settings.softwareName, "Vaelmor 电气");
    EXPECT_STREQ(settings.iconFile, "");
    EXPECT_EQ(settings.versionFileKey, 90);
    // Without CAD版本 the generation is 15: no host, though one is installed.
    EXPECT_STREQ(DetectHostFolder(settings.hostGeneration), "");
    EXPECT_STREQ(DetectHostFolder("2009"), "C:\\ZWCAD 2009");
    // The generation is compared exactly: one trailing blank and the host is no longer found.
    EXPECT_STREQ(DetectHostFolder("2009 "), "");

    writeSetupFile("setup.ini", "[安装信息]\r\n默认安装路径=D:\r\nCAD版本=2009\r\n版本文件扰码=300\r\n");
    ReadSetupSettings(settings);
    EXPECT_STREQ(settings.folderTail, "");   // a bare drive has no tail
    // Only the low byte of the key is kept: 300 - 256 = 44.
    EXPECT_EQ(settings.versionFileKey, 300 & 0xFF);
}

TEST_F(SetupTest, TheUnpackLimitIsAWholeNumberOfMegabytesOrTheDefault) {
    struct Case {
        const char* value;
        unsigned long long limit;
    };
    const Case cases[] = {
        {"", kDefaultUnpackLimit},   {"1", 1ull << 20},           {"4096", 4096ull << 20},
        {"0", kDefaultUnpackLimit},  {"-5", kDefaultUnpackLimit}, {"12MB", kDefaultUnpackLimit},
        {"1.5", kDefaultUnpackLimit}, {" 7 ", 7ull << 20},   // the blanks around a value are no part of it
        {"99999999999999999999999", kDefaultUnpackLimit},
    };
    // The order of the cases matters: "0" follows "4096" on the same settings, so a refused value
    // must set the default and not merely leave the old limit.
    for (const Case& c : cases) {
        writeSetupFile("setup.ini", std::string("[安装信息]\r\n解压上限=") + c.value + "\r\n");
        ReadSetupSettings(settings);
        // The limit is held in bytes, so "1" gives 1048576. The value of 23 digits does not fit 64
        // bits and falls back to the default.
        EXPECT_EQ(settings.unpackLimit, c.limit) << c.value;
    }
}

TEST(SetupFolderRules, TheTailIsAppendedWhereTheFolderLacksIt) {
    struct Case {
        const char* chosen;
        const char* result;
    };
    const Case cases[] = {
        {"D:\\", "D:\\QMX"},
        {"D:\\Work", "D:\\Work\\QMX"},
        {"D:\\Work\\", "D:\\Work\\QMX"},
        {"D:\\Work\\QMX", "D:\\Work\\QMX"},
        {"E:\\QMX\\Old", "E:\\QMX\\Old"},   // it holds the tail already
    };
    for (const Case& c : cases) EXPECT_STREQ(WithFolderTail(c.chosen, "\\QMX"), c.result) << c.chosen;
    EXPECT_STREQ(FolderTailOf("C:\\QMX"), "\\QMX");
    EXPECT_STREQ(FolderTailOf("C:\\Soft\\QMX"), "\\Soft\\QMX");
    // An empty tail, as a bare drive gives, leaves the chosen folder as it is.
    EXPECT_STREQ(WithFolderTail("D:\\Work", ""), "D:\\Work");
}

TEST(SetupFolderRules, IllegalCharactersAndFoldersThatCannotBeInstalledInto) {
    struct Case {
        const char* folder;
        char illegal;
        bool installable;
    };
    const Case cases[] = {
        {"C:\\QMX", 0, true},
        {"D:\\工程\\QMX", 0, true},
        {"C:\\Q|MX", '|', false},
        {"C:\\a<b>", '<', false},
        {"C:\\a,b='c'", ',', false},
        {"C:\\a'b", '\'', false},
        {"QMX", 0, false},                 // no drive
        {"\\\\server\\share", 0, false},
        {"C:\\a\\..\\..\\x", 0, false},
        {"C:\\a:b", 0, false},
        {"C:", 0, false},
    };
    for (const Case& c : cases) {
        // The first offending character in the folder is the one returned: in C:\a,b='c' the comma
        // comes before the equals sign and the quote. A 0 only means that no character is at
        // fault.
        EXPECT_EQ(IllegalFolderCharacter(c.folder), c.illegal) << c.folder;
        // This is the wider rule. C:\a:b has no illegal character to report and is still refused,
        // as are a path without a drive, a share and a bare drive.
        EXPECT_EQ(IsInstallableFolder(c.folder), c.installable) << c.folder;
    }
    EXPECT_TRUE(IsProfileName("qv"));
    EXPECT_FALSE(IsProfileName(""));
    EXPECT_FALSE(IsProfileName("qv\\..\\..\\Run"));
}

TEST(SetupFolderRules, TheBackdropFollowsTheScreenSize) {
    EXPECT_STREQ(BackdropPictureFor(800, 600), "setup1.bmp");
    EXPECT_STREQ(BackdropPictureFor(1280, 1024), "setup3.bmp");
    EXPECT_STREQ(BackdropPictureFor(1024, 768), "setup2.bmp");
    // The width alone does not decide: 800 by 1024 gets the middle picture, not the one for 800 by
    // 600.
    EXPECT_STREQ(BackdropPictureFor(800, 1024), "setup2.bmp");
}

TEST(SetupHost, ARunningCadhostIsSeenAndTheProbeCreatesNothing) {
    EXPECT_FALSE(HostIsRunning());
    EXPECT_FALSE(HostIsRunning()) << "asking made the mark";
    // A cadhost reading its commands from a pipe that stays open runs
    // until the pipe closes.
    const std::string folder = vaelmor::testing::makeTempDir("host");
    const std::string fifo = folder + "commands";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string cadhost = vaelmor::testing::programsFolder() + "cadhost";
    // Started in the background with nothing of its output left to this
    // process, so that starting it returns at once.
    const std::string start = "'" + cadhost + "' < '" + fifo + "' > '" + folder + "out' 2>&1 &";
    ASSERT_EQ(std::system(start.c_str()), 0);
    FILE* commands = fopen(fifo.c_str(), "w");   // waits for cadhost to open it
    ASSERT_NE(commands, nullptr);
    bool seen = false;
    // The host needs time to start, so it is asked for up to 200 times, 20 ms apart, about 4
    // seconds.
    for (int i = 0; i < 200 && !seen; ++i) {
        seen = HostIsRunning();
        if (!seen) usleep(20000);
    }
    EXPECT_TRUE(seen);
    fputs("QUIT\n", commands);
    fclose(commands);
    bool gone = false;
    // The end is polled too, for about 5 seconds, as the process may outlive the closing of the
    // pipe for a moment.
    for (int i = 0; i < 250 && !gone; ++i) {
        gone = !HostIsRunning();
        if (!gone) usleep(20000);
    }
    EXPECT_TRUE(gone) << vaelmor::testing::readFile(folder + "out");
}

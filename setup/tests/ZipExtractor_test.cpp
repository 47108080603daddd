// Unpacking one archive: folders made from the names, folder entries,
// the files' times, the progress, and what a hostile archive cannot do:
// write outside the folder it is unpacked into, through a link or at all.
#include <gtest/gtest.h>

#include <afx.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "ZipExtractor.h"
#include "setup_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "zip_fixture.h"

namespace fs = std::filesystem;
using setuptest::makeZip;
using setuptest::ZipFixtureEntry;
using vaelmor::testing::fileExists;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

struct Unpacked {
    std::string folder;         // the destination, Linux, final "/"
    CString destination;        // the same, Windows
    ZipExtractor zip;
    int walked = 0;
};

// Unpacks an archive made of the entries into a fresh folder.
void unpack(Unpacked& u, const std::vector<ZipFixtureEntry>& entries, UnpackProgress* progress = nullptr) {
    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    writeFile(folder + "archive.zip", makeZip(entries));
    u.folder = folder + "dest/";
    u.destination = vaelmor::toWindowsPath(folder + "dest").c_str();
    ASSERT_EQ(u.zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
    u.walked = u.zip.ExtractAll(u.destination, progress);
}

// Every file below a folder, as paths relative to it.
std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory()) files.push_back(fs::relative(e.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(ZipExtractor, ForwardSlashesMakeFoldersAndFilesKeepTheArchivesTime) {
    Unpacked u;
    unpack(u, {{"arx/", "", setuptest::dosDateTime(2009, 3, 14, 12, 0, 0), 040755},
               {"arx/scribe.ini", "[a]\r\n", setuptest::dosDateTime(2008, 7, 1, 9, 30, 10)},
               {"KpTxt/照明/说明.txt", "说明", setuptest::dosDateTime(2009, 1, 2, 3, 4, 6)},
               {"Lib\\frames\\A0.dxf", "0\r\nEOF\r\n"}});
    EXPECT_EQ(u.walked, 1);
    EXPECT_EQ(readFile(u.folder + "arx/scribe.ini"), "[a]\r\n");
    // The folder's names are Linux ones, UTF-8.
    const std::string chineseFile = vaelmor::gbkToUtf8("KpTxt/照明/说明.txt");
    EXPECT_EQ(readFile(u.folder + chineseFile), "说明");
    EXPECT_EQ(readFile(u.folder + "Lib/frames/A0.dxf"), "0\r\nEOF\r\n");
    EXPECT_EQ(u.zip.Written().size(), 3u);
    EXPECT_TRUE(u.zip.Refused().empty());
    struct stat st{};
    ASSERT_EQ(stat((u.folder + "arx/scribe.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, CTime(2008, 7, 1, 9, 30, 10).GetTime()) << "the DOS time is local time";
    // Nothing is left beside the files.
    EXPECT_EQ(filesBelow(u.folder), (std::vector<std::string>{chineseFile, "Lib/frames/A0.dxf", "arx/scribe.ini"}));
}

TEST(ZipExtractor, AFolderOnlyArchiveMakesNoFileAndStepsOncePerEntry) {
    Unpacked u;
    setuptest::RecordingProgress progress;
    unpack(u, {{"a/", "", 0, 040755}, {"a/b/", "", 0, 040755}, {"c/", "", 0, 040755}}, &progress);
    EXPECT_EQ(progress.steps, 3);
    EXPECT_TRUE(filesBelow(u.folder).empty());
    for (const std::string& status : progress.statuses) EXPECT_EQ(status, "正在安装文件");
}

TEST(ZipExtractor, TwoHundredEntriesShowHalfAfterTheHundredth) {
    std::vector<ZipFixtureEntry> entries;
    for (int i = 0; i < 200; ++i) entries.push_back({"f/" + std::to_string(i) + ".txt", std::to_string(i)});
    Unpacked u;
    setuptest::RecordingProgress progress;
    progress.upper = 200;
    progress.cancelAfter = 100;
    unpack(u, entries, &progress);
    EXPECT_EQ(progress.steps, 100);
    EXPECT_EQ(progress.captions.back(), "安装进度 [50%]");
    // A cancel stops after the current entry and keeps what was written.
    EXPECT_EQ(u.zip.Written().size(), 100u);
    EXPECT_TRUE(fileExists(u.folder + "f/99.txt"));
    EXPECT_FALSE(fileExists(u.folder + "f/100.txt"));
    EXPECT_EQ(ProgressPercent(7, 5, 5), 0);
}

TEST(ZipExtractor, AHostileArchiveWritesNothingOutsideAndEachEntryIsReported) {
    const std::string outside = vaelmor::testing::makeTempDir("outside");
    const std::string absolute = outside + "x";
    Unpacked u;
    unpack(u, {{"../x", "up"},
               {"a/../../x", "up twice"},
               {absolute, "absolute"},
               {"\\x", "rooted"},
               {"C:\\x", "drive"},
               {"C:x", "drive relative"},
               {"a/./b", "dot"},
               {"a//b", "empty part"},
               {"link", outside, 0x3A6E6000, 0120777},
               {"big.bin", "small", 0x3A6E6000, 0100644, true, 1LL << 30},
               {"good.txt", "good"}});
    EXPECT_EQ(u.zip.Written().size(), 1u);
    EXPECT_EQ(filesBelow(u.folder), (std::vector<std::string>{"good.txt"}));
    EXPECT_TRUE(filesBelow(outside).empty());
    EXPECT_FALSE(fileExists(fs::path(u.folder).parent_path().parent_path().string() + "/x"));
    ASSERT_EQ(u.zip.Refused().size(), 10u);
    EXPECT_STREQ(u.zip.Refused()[8].reason, "是符号链接");
    EXPECT_STREQ(u.zip.Refused()[9].reason, "无法完整写出");
}

TEST(ZipExtractor, ALinkAlreadyInTheFolderIsNeverFollowed) {
    const std::string outside = vaelmor::testing::makeTempDir("outside");
    writeFile(outside + "kept.txt", "kept");
    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    fs::create_directories(folder + "dest");
    ASSERT_EQ(symlink(outside.c_str(), (folder + "dest/arx").c_str()), 0);
    ASSERT_EQ(symlink((outside + "kept.txt").c_str(), (folder + "dest/file.txt").c_str()), 0);
    writeFile(folder + "archive.zip", makeZip({{"arx/kept.txt", "changed"}, {"file.txt", "changed"}}));
    ZipExtractor zip;
    ASSERT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
    zip.ExtractAll(vaelmor::toWindowsPath(folder + "dest").c_str(), nullptr);
    EXPECT_EQ(readFile(outside + "kept.txt"), "kept");
    EXPECT_EQ(zip.Refused().size(), 2u);
}

TEST(ZipExtractor, AFileThatDoesNotComeOutWholeLeavesTheOldOne) {
    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    writeFile(folder + "dest/a.txt", "old");
    std::string bytes = makeZip({{"a.txt", "new contents"}});
    bytes[30 + 5 + 2] ^= 0x20;      // a byte of the data: the check sum fails
    writeFile(folder + "archive.zip", bytes);
    ZipExtractor zip;
    ASSERT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
    zip.ExtractAll(vaelmor::toWindowsPath(folder + "dest").c_str(), nullptr);
    EXPECT_EQ(readFile(folder + "dest/a.txt"), "old");
    EXPECT_EQ(filesBelow(folder + "dest"), (std::vector<std::string>{"a.txt"}));
}

TEST(ZipExtractor, WhatIsNoArchiveDoesNotOpen) {
    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    writeFile(folder + "bad.zip", "PK\x03\x04 not really");
    ZipExtractor zip;
    EXPECT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "bad.zip").c_str()), 0);
    EXPECT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "none.zip").c_str()), 0);
    EXPECT_EQ(zip.EntryCount(), 0);
    EXPECT_EQ(zip.ExtractAll("C:\\QMX", nullptr), 0);
    CTime t;
    EXPECT_FALSE(DosTimeToTime(0, t));
    EXPECT_STREQ(EntryOutputPath("C:\\QMX", "arx\\a"), "C:\\QMX\\arx\\a");
    EXPECT_STREQ(EntryOutputPath("C:\\QMX\\", "a"), "C:\\QMX\\a");
}

// Unpacking one archive: folders made from the names, folder entries,
// the files' times, the progress, and what a hostile archive cannot do:
// write outside the folder it is unpacked into, through a link or at all,
// overwrite what it wrote under a name in another case, put a file where
// a folder is or a folder where a file is, or unpack more than the disk
// or the limit takes.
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
void unpack(Unpacked& u, const std::vector<ZipFixtureEntry>& entries, UnpackProgress* progress = nullptr,
            UnpackSession* session = nullptr) {
    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    writeFile(folder + "archive.zip", makeZip(entries));
    u.folder = folder + "dest/";
    u.destination = vaelmor::toWindowsPath(folder + "dest").c_str();
    ASSERT_EQ(u.zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
    u.zip.UseSession(session);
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
    // A limit above the 1 GiB that big.bin claims, so that the entry
    // itself is what fails.
    UnpackSession session(2ull << 30);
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
               {"good.txt", "good"}},
           nullptr, &session);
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

// The hostile archive of entries that differ in case only, and of a file
// that later entries take for a folder: the first of each stands, every
// other is refused and listed, and the shipped file keeps its contents.
TEST(ZipExtractor, NamesThatDifferInCaseOnlyAndAFileTakenForAFolderAreRefused) {
    Unpacked u;
    unpack(u, {{"KpTxt/a.ini", "first"},
               {"kptxt/A.INI", "second"},
               {"KPTXT/A.ini", "third"},
               {"f", "file"},
               {"F/child.txt", "child of a file"},
               {"g/inside.txt", "inside"},
               {"G", "a file where a folder is"}});
    EXPECT_EQ(u.walked, 1);
    EXPECT_EQ(filesBelow(u.folder), (std::vector<std::string>{"KpTxt/a.ini", "f", "g/inside.txt"}));
    EXPECT_EQ(readFile(u.folder + "KpTxt/a.ini"), "first");
    EXPECT_EQ(readFile(u.folder + "f"), "file");
    EXPECT_EQ(u.zip.Written().size(), 3u);
    ASSERT_EQ(u.zip.Refused().size(), 4u);
    const char* reasons[] = {"与先前安装的文件同名(不分大小写)", "与先前安装的文件同名(不分大小写)",
                             "其文件夹的位置已有同名的文件", "其位置已有同名的文件夹"};
    for (size_t i = 0; i < 4; ++i) EXPECT_STREQ(u.zip.Refused()[i].reason, reasons[i]) << i;
    EXPECT_STREQ(u.zip.Refused()[2].name, "F\\child.txt");
}

// Windows reads a part without its trailing dots and blanks: ".. " climbs
// as ".." does, and is refused for what it is.
TEST(ZipExtractor, TrailingDotsAndBlanksAreReadAsWindowsReadsThem) {
    Unpacked u;
    unpack(u, {{".. /x1.txt", "x"}, {"... /x2.txt", "x"}, {" /x3.txt", "x"}, {"a./b. ", "b"}, {"arx. /m.txt", "m"}});
    ASSERT_EQ(u.zip.Refused().size(), 3u);
    EXPECT_STREQ(u.zip.Refused()[0].reason, "含有 . 或 .. 路径");
    EXPECT_STREQ(u.zip.Refused()[1].reason, "含有 . 或 .. 路径");
    EXPECT_STREQ(u.zip.Refused()[2].reason, "含有空的路径");
    EXPECT_EQ(filesBelow(u.folder), (std::vector<std::string>{"a/b", "arx/m.txt"}));
    EXPECT_FALSE(fileExists(fs::path(u.folder).parent_path().parent_path().string() + "/x1.txt"));
}

// What an archive unpacks is summed in 64 bits from its entries before
// anything is written: beyond the limit, or beyond what the disk has left,
// nothing of it is written and the progress still counts its entries.
TEST(ZipExtractor, AnArchiveThatUnpacksMoreThanTheLimitOrTheDiskIsRefusedWhole) {
    struct Case {
        std::vector<ZipFixtureEntry> entries;
        unsigned long long limit;
        const char* said;
    };
    std::vector<ZipFixtureEntry> overDisk;
    for (int i = 0; i < 1200; ++i)
        overDisk.push_back({"d/" + std::to_string(i), "x", 0x3A6E6000, 0100644, true, 0xFFFFFFFELL});
    const Case cases[] = {
        {{{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}}, 1024, "超过了 setup.ini 的解压上限"},
        // Two entries of 3 GiB: 6 GiB, which no 32-bit sum holds.
        {{{"a.bin", "x", 0x3A6E6000, 0100644, true, 3LL << 30}, {"b.bin", "x", 0x3A6E6000, 0100644, true, 3LL << 30}},
         kDefaultUnpackLimit, "超过了 setup.ini 的解压上限"},
        // 1200 entries of 4 GiB, and no limit below them.
        {overDisk, ~0ull, "目标磁盘只剩"},
    };
    for (const Case& c : cases) {
        UnpackSession session(c.limit);
        const std::string folder = vaelmor::testing::makeTempDir("unpack");
        writeFile(folder + "archive.zip", makeZip(c.entries));
        ZipExtractor zip;
        zip.UseSession(&session);
        ASSERT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
        setuptest::RecordingProgress progress;
        EXPECT_EQ(zip.ExtractAll(vaelmor::toWindowsPath(folder + "dest").c_str(), &progress), 0);
        EXPECT_NE(std::string(zip.ArchiveRefusal()).find(c.said), std::string::npos) << zip.ArchiveRefusal();
        EXPECT_TRUE(filesBelow(folder + "dest").empty());
        EXPECT_EQ(progress.steps, (int)c.entries.size());
        EXPECT_TRUE(zip.Written().empty());
    }
}
// An entry of 2^31 bytes or more gives its sizes in the zip64 extra field,
// which minizip does not read: the extractor reads them itself, and checks
// the sum of such an entry, which minizip then leaves unchecked. (Small
// entries written as a zip64 writer writes them stand in for big ones,
// stored and deflated.)
TEST(ZipExtractor, AnEntryWhoseSizesAreInTheZip64FieldIsWrittenAndItsSumChecked) {
    Unpacked u;
    const std::string zeros(100000, '\0');
    unpack(u, {{"big.bin", "zip64 data", 0x3A6E6000, 0100644, true, -1, true},
               {"zeros.bin", zeros, 0x3A6E6000, 0100644, true, -1, true, true},
               {"after.txt", "after", 0x3A6E6000, 0100644, true, -1, false, true}});
    EXPECT_EQ(readFile(u.folder + "big.bin"), "zip64 data");
    EXPECT_EQ(readFile(u.folder + "zeros.bin"), zeros);
    EXPECT_EQ(readFile(u.folder + "after.txt"), "after");
    EXPECT_TRUE(u.zip.Refused().empty()) << (u.zip.Refused().empty() ? "" : u.zip.Refused()[0].reason.GetString());

    const std::string folder = vaelmor::testing::makeTempDir("unpack");
    std::string bytes = makeZip({{"a.txt", "zip64 data", 0x3A6E6000, 0100644, true, -1, true}});
    bytes[30 + 5 + 20 + 2] ^= 0x20;     // a byte of the data, after the name and the extra field
    writeFile(folder + "archive.zip", bytes);
    ZipExtractor zip;
    ASSERT_EQ(zip.Open(vaelmor::toWindowsPath(folder + "archive.zip").c_str()), 1);
    zip.ExtractAll(vaelmor::toWindowsPath(folder + "dest").c_str(), nullptr);
    ASSERT_EQ(zip.Refused().size(), 1u);
    EXPECT_STREQ(zip.Refused()[0].reason, "无法完整写出");
    EXPECT_TRUE(filesBelow(folder + "dest").empty());
}

// The settings-file calls against what Windows does: defaults, case,
// quotes, first match, buffer cuts, lists, deletes, the lines a write keeps,
// and a rewrite that cannot finish leaving the old file whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../src/win32_internal.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/profile_update.h"
#include "vaelmor/testing.h"
#include "windows.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

// A settings file as users keep them: LF and CRLF lines, blanks, quotes,
// a comment, a broken line, duplicates, GBK names.
const char kFixture[] =
    "; settings\n"
    "[General]\r\n"
    "  Name =  Plan A  \r\n"
    "quoted=\"  spaced  \"\n"
    "single='x'\n"
    "half=\"open\n"
    "Size=12\n"
    "size=99\n"
    "neg=-8\n"
    "hex=0x1F\n"
    "empty=\n"
    "broken line without equals\n"
    "\n"
    "[照明]\n"
    "灯具=荧光灯\n"
    "[General]\n"
    "Second=copy\n"
    "[ Spaced ]\n"
    "k=v";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = vt::makeTempDir("ini");
        vt::writeFile(dir_ + "suite.ini", kFixture);
        file_ = toWindowsPath(dir_) + "Suite.INI";
    }
    std::string read(const char* section, const char* key, const char* def, DWORD size = 256,
                     DWORD* count = nullptr) {
        std::vector<char> buf(size + 1, '#');
        DWORD n = GetPrivateProfileStringA(section, key, def, buf.data(), size, file_.c_str());
        if (count) *count = n;
        return std::string(buf.data(), n);
    }
    std::vector<std::string> list(const char* section, DWORD size, DWORD* count) {
        std::vector<char> buf(size + 4, '#');
        *count = GetPrivateProfileStringA(section, nullptr, "dflt", buf.data(), size, file_.c_str());
        std::vector<std::string> out;
        for (const char* p = buf.data(); *p; p += strlen(p) + 1) out.push_back(p);
        // The list always ends in two NULs within the buffer.
        EXPECT_EQ(buf[*count], '\0');
        return out;
    }
    std::string contents() { return vt::readFile(dir_ + "suite.ini"); }

    std::string dir_;
    std::string file_;
};

}  // namespace

TEST_F(ProfileTest, ReadsValuesAsWindowsDoes) {
    struct Case { const char* section; const char* key; const char* def; std::string expected; };
    const Case cases[] = {
        {"General", "Name", "d", "Plan A"},            // trimmed both sides
        {"GENERAL", "name", "d", "Plan A"},            // without regard to case
        {"  General ", " Name", "d", "Plan A"},        // the names asked for are trimmed too
        {"General", "quoted", "d", "  spaced  "},      // one pair of quotes goes, blanks inside stay
        {"General", "single", "d", "x"},
        {"General", "half", "d", "\"open"},            // unmatched quote stays
        {"General", "size", "d", "12"},                // the first key wins
        {"General", "Second", "d", "d"},               // only the first section is read
        {"General", "empty", "d", ""},                 // present but empty is not missing
        {"General", "broken line without equals", "d", "d"},
        {"General", "missing", "dflt  ", "dflt"},      // blanks at the end of a default go
        {"General", "missing", nullptr, ""},
        {"Missing", "Name", "d", "d"},
        {"照明", "灯具", "d", "荧光灯"},
        {"Spaced", "k", "d", "v"},                     // last line without a line end
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;

    std::string missing = toWindowsPath(dir_) + "none.ini";
    char buf[16];
    EXPECT_EQ(GetPrivateProfileStringA("a", "b", "def", buf, sizeof buf, missing.c_str()), 3u);
    EXPECT_STREQ(buf, "def");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(ProfileTest, CutsToTheBufferAsWindowsDoes) {
    struct Case { DWORD size; std::string expected; DWORD count; };
    const Case cases[] = {
        {256, "Plan A", 6}, {7, "Plan A", 6}, {6, "Plan ", 5}, {2, "P", 1}, {1, "", 0},
    };
    for (const Case& c : cases) {
        DWORD n = 0;
        EXPECT_EQ(read("General", "Name", "", c.size, &n), c.expected) << c.size;
        EXPECT_EQ(n, c.count) << c.size;
    }
    DWORD n = 0;
    EXPECT_EQ(read("General", "missing", "default", 4, &n), "def");
    EXPECT_EQ(n, 3u);
}

// A value or a list cut to the buffer ends on a whole character: half a
// "照" would swallow the byte after it in every later use of the text.
TEST(Profile, CutsFallOnCharacterBoundaries) {
    std::string dir = vt::makeTempDir("ini");
    std::string wide;
    for (int i = 0; i < 1500; ++i) wide += "照";
    std::string file = toWindowsPath(dir) + "long.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("照明", "值", wide.c_str(), file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("照明系统", "k", "1", file.c_str()));
    struct Case { const char* section; const char* key; const char* def; DWORD size; std::string expected; };
    const Case cases[] = {
        {"照明", "值", "", 2048, wide.substr(0, 2046)},
        {"照明", "值", "", 6, "照照"},
        {"照明", "缺", "a照照", 5, "a照"},
        {"照明", "缺", "照照", 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> buf(c.size, '#');
        DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buf.data(), c.size, file.c_str());
        EXPECT_EQ(std::string(buf.data()), c.expected) << c.size;
        EXPECT_EQ(n, c.expected.size()) << c.size;
    }
    // A list of section names cut inside a character of the second name
    // leaves that character out, ends in two NULs and is answered size-2,
    // as Windows answers a list it cut.
    char list[8];
    DWORD n = GetPrivateProfileSectionNamesA(list, sizeof list, file.c_str());
    EXPECT_EQ(n, sizeof list - 2);
    EXPECT_EQ(std::string(list, sizeof list), std::string("照明\0\0\0\0", 8));
}

TEST_F(ProfileTest, ListsSectionsAndKeysInDoubleNulLists) {
    DWORD n = 0;
    EXPECT_EQ(list(nullptr, 256, &n), (std::vector<std::string>{"General", "照明", "General", "Spaced"}));
    EXPECT_EQ(n, 8u + 5 + 8 + 7);
    std::vector<std::string> keys = {"Name", "quoted", "single", "half", "Size", "size", "neg", "hex", "empty"};
    EXPECT_EQ(list("general", 256, &n), keys);
    EXPECT_TRUE(list("Missing", 256, &n).empty());
    EXPECT_EQ(n, 0u);

    // Too small: size-2 bytes of the list, two NULs, and size-2 back.
    char buf[12];
    std::memset(buf, '#', sizeof buf);
    n = GetPrivateProfileSectionNamesA(buf, 10, file_.c_str());
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(std::string(buf, 10), std::string("General\0\0\0", 10));
    std::memset(buf, '#', sizeof buf);
    n = GetPrivateProfileStringA("General", nullptr, "", buf, 9, file_.c_str());
    EXPECT_EQ(n, 7u);
    EXPECT_EQ(std::string(buf, 9), std::string("Name\0qu\0\0", 9));

    char section[256];
    n = GetPrivateProfileSectionA("照明", section, sizeof section, file_.c_str());
    EXPECT_EQ(std::string(section, n), std::string("灯具=荧光灯\0", n));
    n = GetPrivateProfileSectionA("General", section, sizeof section, file_.c_str());
    std::string all(section, n);
    EXPECT_NE(all.find(std::string("Name=Plan A\0quoted=\"  spaced  \"\0", 32)), std::string::npos);
    EXPECT_NE(all.find(std::string("broken line without equals\0", 27)), std::string::npos);
}

TEST_F(ProfileTest, ReadsIntegersAsWindowsDoes) {
    struct Case { const char* key; INT def; INT expected; };
    const Case cases[] = {
        {"Size", 5, 12}, {"neg", 5, -8}, {"hex", 5, 31}, {"empty", 5, 5}, {"Name", 5, 0},
        {"missing", -3, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ((INT)GetPrivateProfileIntA("General", c.key, c.def, file_.c_str()), c.expected) << c.key;
}

TEST_F(ProfileTest, WritesKeepOtherLinesAndUseCrlf) {
    ASSERT_TRUE(WritePrivateProfileStringA("general", "SIZE", "13", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("General", "New", "1", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("照明", "功率", "36", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Added", "k", "v", file_.c_str()));
    EXPECT_EQ(read("General", "Size", ""), "13");
    EXPECT_EQ(read("General", "size", ""), "13");  // still the first one
    EXPECT_EQ(read("照明", "功率", ""), "36");
    std::string text = contents();
    // The stored key keeps its name; a new key follows the last non-blank line.
    EXPECT_NE(text.find("Size=13\r\nsize=99\r\n"), std::string::npos);
    EXPECT_NE(text.find("broken line without equals\r\nNew=1\r\n\r\n[照明]\r\n灯具=荧光灯\r\n功率=36\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("; settings\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 21), "k=v\r\n\r\n[Added]\r\nk=v\r\n");
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line ends in CRLF";
}

TEST_F(ProfileTest, DeletesKeysAndSections) {
    // A NULL value deletes a key, all its copies in the section.
    ASSERT_TRUE(WritePrivateProfileStringA("General", "size", nullptr, file_.c_str()));
    EXPECT_EQ(read("General", "Size", "gone"), "gone");
    EXPECT_EQ(read("General", "Name", ""), "Plan A");
    // A NULL key deletes a section, every copy of it.
    ASSERT_TRUE(WritePrivateProfileStringA("GENERAL", nullptr, nullptr, file_.c_str()));
    DWORD n;
    EXPECT_EQ(list(nullptr, 256, &n), (std::vector<std::string>{"照明", "Spaced"}));
    EXPECT_EQ(read("General", "Second", "gone"), "gone");
    EXPECT_NE(contents().find("; settings\r\n[照明]"), std::string::npos);
    // Deleting what is not there succeeds and changes nothing.
    std::string before = contents();
    EXPECT_TRUE(WritePrivateProfileStringA("Nope", nullptr, nullptr, file_.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("照明", "nope", nullptr, file_.c_str()));
    EXPECT_EQ(contents(), before);
}

// Deleted keys and sections leave no trace: written again, a key goes
// after the last line of its section that is not blank, a section at the
// end, as into a file that never held them; duplicates found by any
// spelling of their name go together.
TEST(Profile, WhatIsDeletedAndWrittenAgainGoesWhereANewOneGoes) {
    std::string dir = vt::makeTempDir("ini");
    vt::writeFile(dir + "again.ini", "[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[b]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n");
    const std::string file = toWindowsPath(dir) + "again.ini";
    for (bool inAnUpdate : {false, true}) {
        HANDLE update = inAnUpdate ? BeginUpdatePrivateProfileA(file.c_str()) : nullptr;
        ASSERT_TRUE(WritePrivateProfileStringA("a", "K", nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("A", "j", nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "new", file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("b", "z", "3", file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("A", "j", "4", file.c_str()));
        if (update) {
            ASSERT_TRUE(EndUpdatePrivateProfileA(update, FALSE));
        }
        EXPECT_EQ(vt::readFile(dir + "again.ini"), "[A]\r\nk=new\r\nj=4\r\n\r\n[b]\r\nz=3\r\n")
            << (inAnUpdate ? "in an update" : "call by call");
        vt::writeFile(dir + "again.ini", "[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[b]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n");
    }
}

TEST(Profile, CreatesMissingFilesAndFindsBareNamesInTheWindowsFolder) {
    std::string dir = vt::makeTempDir("ini");
    std::string file = toWindowsPath(dir) + "new.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("窗口位置", "MainX", "100", file.c_str()));
    EXPECT_EQ(vt::readFile(dir + "new.ini"), "[窗口位置]\r\nMainX=100\r\n");
    EXPECT_FALSE(WritePrivateProfileStringA("a", "b", "c", (toWindowsPath(dir) + "no\\x.ini").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "v", "bare.ini"));
    EXPECT_EQ(vt::readFile(windowsDrivesFolder() + "/c/WINDOWS/bare.ini"), "[s]\r\nk=v\r\n");
    char buf[8];
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buf, sizeof buf, "BARE.INI"), 1u);

    ASSERT_TRUE(WritePrivateProfileSectionA("s", "a=1\0b=2\0", "bare.ini"));
    EXPECT_EQ(vt::readFile(windowsDrivesFolder() + "/c/WINDOWS/bare.ini"), "[s]\r\na=1\r\nb=2\r\n");
    // "乗" ends in the byte "\\", which makes no folder of the name.
    ASSERT_TRUE(WritePrivateProfileStringA("s", "k", "v", "乗.ini"));
    EXPECT_EQ(vt::readFile(windowsDrivesFolder() + "/c/WINDOWS/" + gbkToUtf8("乗.ini")), "[s]\r\nk=v\r\n");
}

TEST(Profile, BadFilesReadWhatCanBeRead) {
    std::string dir = vt::makeTempDir("ini");
    std::string huge(1 << 20, 'x');
    struct Case { std::string bytes; const char* section; const char* key; std::string expected; };
    const Case cases[] = {
        {std::string("[a]\nk=v\0junk\nj=w\n", 17), "a", "j", "w"},  // NUL ends its line only
        {std::string("[a]\nk=v\0junk\n", 13), "a", "k", "v"},
        {"\xEF\xBB\xBF[a]\nk=bom", "a", "k", "bom"},
        {"[a\nk=1\n[b]\nk=2", "b", "k", "2"},                     // unclosed header is a broken line
        {"k=outside\n[a]\nk=in", "a", "k", "in"},
        {"[a]\nbig=" + huge + "\nafter=1", "a", "after", "1"},
        {"\r\r\n[a]\r\r\nk=cr\r\r\n", "a", "k", "cr"},
        {"[a]\n\xCA", "a", "k", "d"},                               // cut GBK at the end
    };
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "bad" + std::to_string(++i) + ".ini";
        vt::writeFile(dir + name, c.bytes);
        std::string file = toWindowsPath(dir) + name;
        char buf[64];
        GetPrivateProfileStringA(c.section, c.key, "d", buf, sizeof buf, file.c_str());
        EXPECT_EQ(std::string(buf), c.expected) << name;
        // A write to a bad file keeps its other lines.
        ASSERT_TRUE(WritePrivateProfileStringA("z", "k", "1", file.c_str())) << name;
        GetPrivateProfileStringA(c.section, c.key, "d", buf, sizeof buf, file.c_str());
        EXPECT_EQ(std::string(buf), c.expected) << name << " after a write";
    }
    char buf[16];
    EXPECT_EQ(GetPrivateProfileStringA("a", "big", "", buf, sizeof buf, (toWindowsPath(dir) + "bad6.ini").c_str()),
              15u);
}

TEST(Profile, ARewriteThatCannotFinishLeavesTheOldFileWhole) {
    std::string dir = vt::makeTempDir("ini");
    const std::string original = "[a]\r\nk=old\r\n";
    vt::writeFile(dir + "keep.ini", original);
    std::string file = toWindowsPath(dir) + "keep.ini";
    vaelmor::win32::FailingRenames failing(EACCES);
    BOOL ok = WritePrivateProfileStringA("a", "k", "new", file.c_str());
    failing.end();
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(vt::readFile(dir + "keep.ini"), original);
    // No temporary file is left behind.
    int entries = 0;
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = readdir(d)) entries += e->d_name[0] != '.' || std::strlen(e->d_name) > 2;
    closedir(d);
    EXPECT_EQ(entries, 1);
}

// A settings file reached through a symbolic link is rewritten where the
// link points, beside its target, and the link stays a link; the rewrite
// keeps the file's permissions.
TEST(Profile, ARewriteGoesThroughALinkAndKeepsTheMode) {
    std::string dir = vt::makeTempDir("ini");
    vt::writeFile(dir + "real/suite.ini", "[a]\r\nk=old\r\n");
    ASSERT_EQ(chmod((dir + "real/suite.ini").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real/suite.ini", (dir + "link.ini").c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("a", "k", "new", (toWindowsPath(dir) + "link.ini").c_str()));
    struct stat st;
    ASSERT_EQ(lstat((dir + "link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(vt::readFile(dir + "real/suite.ini"), "[a]\r\nk=new\r\n");
    ASSERT_EQ(stat((dir + "real/suite.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (const std::string& folder : {dir, dir + "real/"}) {
        int entries = 0;
        DIR* d = opendir(folder.c_str());
        while (const dirent* e = readdir(d)) entries += e->d_name[0] != '.';
        closedir(d);
        EXPECT_EQ(entries, folder == dir ? 2 : 1) << folder;
    }
}

// A file read key by key is parsed once while it stays as it is on disk,
// and every change to it is seen at the next call: a rewrite through the
// calls, a new file renamed over it by another program (same size), an
// edit in place that changes the size, one that keeps the size but not the
// time, a delete.
TEST(Profile, KeepsTheParsedFileWhileItIsUnchangedOnDisk) {
    using vaelmor::win32::profileFilesParsed;
    std::string dir = vt::makeTempDir("ini");
    vt::writeFile(dir + "list.ini", "[a]\r\nk=1\r\n");
    const std::string file = toWindowsPath(dir) + "list.ini";
    auto value = [&] { return (int)GetPrivateProfileIntA("a", "k", -1, file.c_str()); };

    unsigned long before = profileFilesParsed;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(value(), 1);
    char keys[64];
    EXPECT_EQ(GetPrivateProfileStringA("a", nullptr, "", keys, sizeof keys, file.c_str()), 2u);  // "k\0"
    EXPECT_EQ(profileFilesParsed - before, 1u);

    ASSERT_TRUE(WritePrivateProfileStringA("a", "k", "2", file.c_str()));
    EXPECT_EQ(value(), 2);

    vt::writeFile(dir + "other.tmp", "[a]\r\nk=3\r\n");
    ASSERT_EQ(rename((dir + "other.tmp").c_str(), (dir + "list.ini").c_str()), 0);
    EXPECT_EQ(value(), 3);

    vt::writeFile(dir + "list.ini", "[a]\r\nk=44\r\n");
    EXPECT_EQ(value(), 44);

    FILE* f = fopen((dir + "list.ini").c_str(), "r+");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, 7, SEEK_SET), 0);
    fputs("55", f);
    fclose(f);
    struct stat st;
    ASSERT_EQ(stat((dir + "list.ini").c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 10;
    ASSERT_EQ(utimensat(AT_FDCWD, (dir + "list.ini").c_str(), times, 0), 0);
    EXPECT_EQ(value(), 55);

    before = profileFilesParsed;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(value(), 55);
    EXPECT_EQ(profileFilesParsed - before, 0u);

    ASSERT_EQ(unlink((dir + "list.ini").c_str()), 0);
    EXPECT_EQ(value(), -1);
}

// A file written key by key through the calls (a typical scheme is
// thousands of keys) is parsed once, not again after every key, and reads
// back as a fresh parse of it would: a value written with a line break is
// two lines on disk, and an edit by another program right after a write is
// seen at the next call.
TEST(Profile, AFileWrittenKeyByKeyIsNotParsedAgainForEveryKey) {
    using vaelmor::win32::profileFilesParsed;
    std::string dir = vt::makeTempDir("ini");
    const std::string file = toWindowsPath(dir) + "scheme.txt";
    const unsigned long before = profileFilesParsed;
    for (int i = 0; i < 200; ++i) {
        const std::string key = "k" + std::to_string(i);
        ASSERT_TRUE(WritePrivateProfileStringA("s", key.c_str(), std::to_string(i).c_str(), file.c_str()));
        ASSERT_EQ(GetPrivateProfileIntA("s", key.c_str(), -1, file.c_str()), (UINT)i) << key;
    }
    EXPECT_EQ(profileFilesParsed - before, 0u);
    EXPECT_EQ(GetPrivateProfileIntA("s", "k0", -1, file.c_str()), 0u);

    char value[64];
    ASSERT_TRUE(WritePrivateProfileStringA("s", "broken", "x\r\ny=2", file.c_str()));
    GetPrivateProfileStringA("s", "broken", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "x");
    EXPECT_EQ(GetPrivateProfileIntA("s", "y", -1, file.c_str()), 2u);

    ASSERT_TRUE(WritePrivateProfileStringA("s", "k1", "11", file.c_str()));
    vt::writeFile(dir + "scheme.txt", "[s]\r\nk1=77\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("s", "k1", -1, file.c_str()), 77u);
}

// An update holds the file in memory: the calls inside it read what they
// wrote, the file on disk stays as it was until the end, which writes it
// once with every change (deleted keys and sections included), as the
// same calls made one by one would have left it.
TEST(ProfileUpdate, WritesEveryChangeAsOneRewrite) {
    using vaelmor::win32::profileFilesParsed;
    std::string dir = vt::makeTempDir("ini");
    const std::string original = "[keep]\r\nk=1\r\n\r\n[list]\r\nold=1\r\ngone=2\r\n\r\n[drop]\r\nx=1\r\n";
    vt::writeFile(dir + "one.ini", original);
    vt::writeFile(dir + "each.ini", original);
    const std::string one = toWindowsPath(dir) + "one.ini";
    const std::string each = toWindowsPath(dir) + "each.ini";
    auto changes = [](const std::string& file) {
        for (int i = 0; i < 300; ++i) {
            const std::string key = "k" + std::to_string(i);
            ASSERT_TRUE(WritePrivateProfileStringA("list", key.c_str(), std::to_string(i).c_str(), file.c_str()));
        }
        ASSERT_TRUE(WritePrivateProfileStringA("list", "gone", nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("DROP", nullptr, nullptr, file.c_str()));
        ASSERT_TRUE(WritePrivateProfileSectionA("new", "a=1\0b=2\0", file.c_str()));
    };
    changes(each);

    struct stat before;
    ASSERT_EQ(stat((dir + "one.ini").c_str(), &before), 0);
    const unsigned long parsed = profileFilesParsed;
    HANDLE update = BeginUpdatePrivateProfileA(one.c_str());
    ASSERT_NE(update, nullptr);
    changes(one);
    EXPECT_EQ(GetPrivateProfileIntA("list", "k299", -1, one.c_str()), 299u);
    EXPECT_EQ(GetPrivateProfileIntA("list", "gone", -1, one.c_str()), (UINT)-1);
    char names[64];
    DWORD n = GetPrivateProfileSectionNamesA(names, sizeof names, one.c_str());
    EXPECT_EQ(std::string(names, n), std::string("keep\0list\0new\0", 14));
    EXPECT_EQ(vt::readFile(dir + "one.ini"), original) << "nothing is written before the end";
    ASSERT_TRUE(EndUpdatePrivateProfileA(update, FALSE));

    EXPECT_EQ(vt::readFile(dir + "one.ini"), vt::readFile(dir + "each.ini"));
    struct stat after;
    ASSERT_EQ(stat((dir + "one.ini").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole, through a rename";
    EXPECT_LE(profileFilesParsed - parsed, 1u);
    EXPECT_FALSE(EndUpdatePrivateProfileA(update, FALSE)) << "a handle ends once";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

// A file of thousands of sections changed key by key: each name is found
// at its first section through every change - keys added to an earlier
// section, a section of two copies deleted, a section given a new body -
// and the file read back holds what was read before its end.
TEST(ProfileUpdate, EverySectionIsFoundAtItsFirstHeaderThroughTheChanges) {
    std::string dir = vt::makeTempDir("ini");
    vt::writeFile(dir + "many.ini", "[Box]\r\nk=first\r\n[照明]\r\nk=灯\r\n[box]\r\nk=second\r\n");
    const std::string file = toWindowsPath(dir) + "many.ini";
    auto read = [&](const char* section, const char* key) {
        char value[64];
        const DWORD n = GetPrivateProfileStringA(section, key, "-", value, sizeof value, file.c_str());
        return std::string(value, n);
    };
    auto expectAll = [&](const char* when) {
        EXPECT_EQ(read("S0", "n"), "0") << when;
        EXPECT_EQ(read("s1234", "N"), "1234") << when;
        EXPECT_EQ(read("S2999", "n"), "2999") << when;
        EXPECT_EQ(read("照明", "k"), "灯") << when;
        EXPECT_EQ(read("BOX", "k"), "-") << when;
        EXPECT_EQ(read("BOX", "added"), "-") << when;
        EXPECT_EQ(read("S5", "n"), "-") << when;
        EXPECT_EQ(read("S5", "m"), "x") << when;
        EXPECT_EQ(read("S6", "n"), "6") << when;
    };
    HANDLE update = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_NE(update, nullptr);
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(WritePrivateProfileStringA(("S" + std::to_string(i)).c_str(), "n", std::to_string(i).c_str(),
                                               file.c_str()));
    // A key added to the first section moves every header after it.
    ASSERT_TRUE(WritePrivateProfileStringA("bOX", "added", "1", file.c_str()));
    EXPECT_EQ(read("box", "k"), "first");
    EXPECT_EQ(read("box", "added"), "1");
    EXPECT_EQ(read("S2999", "n"), "2999");
    EXPECT_EQ(read("照明", "k"), "灯");
    // Both copies of the section go.
    ASSERT_TRUE(WritePrivateProfileStringA("BOX", nullptr, nullptr, file.c_str()));
    ASSERT_TRUE(WritePrivateProfileSectionA("S5", "m=x\0", file.c_str()));
    expectAll("in the update");
    ASSERT_TRUE(EndUpdatePrivateProfileA(update, FALSE));
    expectAll("on disk");
    EXPECT_EQ(vt::readFile(dir + "many.ini").rfind("[照明]\r\nk=灯\r\n", 0), 0u);
}

// A section's line or a key that the file reads back as a section's header
// ("[x]" in a section written whole, a key named "[y]") is read, in an
// update and out of one, as the file that was written reads: the header
// starts a section of its own.
TEST(ProfileUpdate, ALineWrittenThatReadsAsAHeaderIsReadAsTheFileReadsIt) {
    const std::string dir = vt::makeTempDir("ini");
    for (bool inAnUpdate : {true, false}) {
        const std::string name = inAnUpdate ? "update.ini" : "plain.ini";
        vt::writeFile(dir + name, "[a]\r\nk=1\r\n");
        const std::string file = toWindowsPath(dir) + name;
        auto read = [&](const char* section, const char* key) {
            char value[64];
            const DWORD n = GetPrivateProfileStringA(section, key, "-", value, sizeof value, file.c_str());
            return std::string(value, n);
        };
        auto expectAsTheFileReads = [&](const char* when) {
            EXPECT_EQ(read("a", "k"), "1") << name << " " << when;
            EXPECT_EQ(read("a", "m"), "-") << name << " " << when;
            EXPECT_EQ(read("x", "m"), "2") << name << " " << when;
            EXPECT_EQ(read("b", "[y]"), "-") << name << " " << when;
            EXPECT_EQ(read("y", "n"), "-") << name << " " << when;
        };
        HANDLE update = inAnUpdate ? BeginUpdatePrivateProfileA(file.c_str()) : nullptr;
        ASSERT_TRUE(WritePrivateProfileSectionA("a", "k=1\0[x]\0m=2\0", file.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("b", "[y]", "3", file.c_str()));
        expectAsTheFileReads("as written");
        if (update) {
            ASSERT_TRUE(EndUpdatePrivateProfileA(update, FALSE));
        }
        expectAsTheFileReads("once on disk");
        // Read again from the disk alone, the same.
        vt::writeFile(dir + "copy-" + name, vt::readFile(dir + name));
        const std::string copy = toWindowsPath(dir) + "copy-" + name;
        char value[64];
        EXPECT_EQ(std::string(value, GetPrivateProfileStringA("x", "m", "-", value, sizeof value, copy.c_str())), "2");
        EXPECT_EQ(std::string(value, GetPrivateProfileStringA("b", "[y]", "-", value, sizeof value, copy.c_str())), "-");
    }
}

// What an update that does not finish leaves: a discarded one, one that
// changes nothing and one whose write fails leave the file as it was (a
// missing file stays missing); a nested update joins the open one, and a
// discard inside stops the whole from being written.
TEST(ProfileUpdate, AnUpdateThatDoesNotFinishLeavesTheFileAsItWas) {
    std::string dir = vt::makeTempDir("ini");
    const std::string original = "[a]\r\nk=old\r\n";
    vt::writeFile(dir + "keep.ini", original);
    const std::string file = toWindowsPath(dir) + "keep.ini";
    const std::string missing = toWindowsPath(dir) + "missing.ini";

    HANDLE update = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_TRUE(WritePrivateProfileStringA("a", "k", "new", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("b", "k", "new", file.c_str()));
    EXPECT_TRUE(EndUpdatePrivateProfileA(update, TRUE));
    EXPECT_EQ(vt::readFile(dir + "keep.ini"), original);
    char value[16];
    GetPrivateProfileStringA("a", "k", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "old");

    update = BeginUpdatePrivateProfileA(missing.c_str());
    GetPrivateProfileStringA("a", "k", "d", value, sizeof value, missing.c_str());
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(EndUpdatePrivateProfileA(update, FALSE));
    EXPECT_FALSE(vt::fileExists(dir + "missing.ini"));

    HANDLE outer = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_TRUE(WritePrivateProfileStringA("a", "k", "outer", file.c_str()));
    HANDLE inner = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_NE(inner, outer);
    ASSERT_TRUE(WritePrivateProfileStringA("a", "j", "inner", file.c_str()));
    EXPECT_TRUE(EndUpdatePrivateProfileA(inner, FALSE));
    EXPECT_EQ(vt::readFile(dir + "keep.ini"), original) << "the outer update writes";
    GetPrivateProfileStringA("a", "j", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "inner");
    inner = BeginUpdatePrivateProfileA(file.c_str());
    EXPECT_TRUE(EndUpdatePrivateProfileA(inner, TRUE));
    EXPECT_FALSE(EndUpdatePrivateProfileA(outer, FALSE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CANCELLED);
    EXPECT_EQ(vt::readFile(dir + "keep.ini"), original);

    update = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_TRUE(WritePrivateProfileStringA("a", "k", "new", file.c_str()));
    vaelmor::win32::FailingRenames failing(ENOSPC);
    BOOL ok = EndUpdatePrivateProfileA(update, FALSE);
    failing.end();
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISK_FULL);
    EXPECT_EQ(vt::readFile(dir + "keep.ini"), original);
    GetPrivateProfileStringA("a", "k", "", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "old") << "the update is over: the calls read the file again";
}

// Inside an update a value written with a line break reads back as the
// file will once written, and the suite's own text readers of the file see
// the update's copy and can replace it.
TEST(ProfileUpdate, TheUpdatesTextIsWhatTheFileWillHold) {
    std::string dir = vt::makeTempDir("ini");
    const std::string file = toWindowsPath(dir) + "text.ini";
    std::string bytes;
    bool exists = true;
    EXPECT_FALSE(vaelmor::pendingProfileText(file.c_str(), bytes, exists));
    EXPECT_FALSE(vaelmor::replacePendingProfileText(file.c_str(), "[x]\r\n"));

    HANDLE update = BeginUpdatePrivateProfileA(file.c_str());
    ASSERT_TRUE(vaelmor::pendingProfileText(file.c_str(), bytes, exists));
    EXPECT_FALSE(exists);
    ASSERT_TRUE(WritePrivateProfileStringA("s", "broken", "x\r\ny=2", file.c_str()));
    EXPECT_EQ(GetPrivateProfileIntA("s", "y", -1, file.c_str()), 2u);
    ASSERT_TRUE(vaelmor::pendingProfileText(file.c_str(), bytes, exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(bytes, "[s]\r\nbroken=x\r\ny=2\r\n");
    ASSERT_TRUE(vaelmor::replacePendingProfileText(file.c_str(), "[t]\r\nz=3\r\n"));
    EXPECT_EQ(GetPrivateProfileIntA("t", "z", -1, file.c_str()), 3u);
    EXPECT_EQ(GetPrivateProfileIntA("s", "y", -1, file.c_str()), (UINT)-1);
    ASSERT_TRUE(EndUpdatePrivateProfileA(update, FALSE));
    EXPECT_EQ(vt::readFile(dir + "text.ini"), "[t]\r\nz=3\r\n");
}

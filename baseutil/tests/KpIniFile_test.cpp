// KpIniFile: keys through the profile functions, and the two operations
// that read the file themselves. Section deletion is checked byte for byte
// on the resulting file, and the folder is checked to hold nothing but the
// ini afterwards: the rewrite goes through a temporary file beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>


#include "KpIniFile.h"
#include "access_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace fs = std::filesystem;
using accesstest::textsOf;
using vaelmor::testing::fileExists;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

// An ini file in a fresh folder, known by both its names.
struct IniFixture {
    // The names are appended straight to this string, so it has to end in a separator. Members are
    // initialised in the order they are declared, and each path is built from the one before it,
    // so the order must stay.
    std::string folder = makeTempDir("ini");
    std::string linuxPath = folder + "settings.ini";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();

    // A directory iterator gives its entries in no fixed order, so comparing this list with an
    // expected one works only while the folder holds at most one entry.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
};

}  // namespace

// The type of the default picks the overload and with it the type of the result: 7 reads an int,
// 7L a long, 0.8 a double.
TEST(KpIniFileKeys, MissingFileGivesDefaultsAndWritesCreateIt) {
    IniFixture ini;
    EXPECT_STREQ(KpIniFile::ReadKey("照明", "样式", CString("缺省"), ini.windowsPath), "缺省");
    EXPECT_EQ(KpIniFile::ReadKey("照明", "数量", 7, ini.windowsPath), 7);
    EXPECT_EQ(KpIniFile::ReadKey("照明", "数量", 7L, ini.windowsPath), 7L);
    EXPECT_DOUBLE_EQ(KpIniFile::ReadKey("照明", "系数", 0.8, ini.windowsPath), 0.8);
    // Has to come before the first write: it shows that reading a missing file does not create it.
    EXPECT_FALSE(fileExists(ini.linuxPath));

    EXPECT_NE(KpIniFile::WriteKey("照明", "样式", CString("样式一"), ini.windowsPath), 0);
    EXPECT_NE(KpIniFile::WriteKey("照明", "数量", -12, ini.windowsPath), 0);
    EXPECT_NE(KpIniFile::WriteKey("照明", "总数", 123456L, ini.windowsPath), 0);
    EXPECT_NE(KpIniFile::WriteKey("照明", "系数", 2.0, ini.windowsPath), 0);
    EXPECT_NE(KpIniFile::WriteKey("照明", "坏值", CString("abc"), ini.windowsPath), 0);

    EXPECT_STREQ(KpIniFile::ReadKey("照明", "样式", CString(""), ini.windowsPath), "样式一");
    EXPECT_EQ(KpIniFile::ReadKey("照明", "数量", 0, ini.windowsPath), -12);
    EXPECT_EQ(KpIniFile::ReadKey("照明", "总数", 0L, ini.windowsPath), 123456L);
    EXPECT_DOUBLE_EQ(KpIniFile::ReadKey("照明", "系数", 0.0, ini.windowsPath), 2.0);
    // The default stands in for a missing key only. "abc" is present but holds no number, so the
    // double read gives 0.0 and not 5.0.
    EXPECT_DOUBLE_EQ(KpIniFile::ReadKey("照明", "坏值", 5.0, ini.windowsPath), 0.0);
    // Reading the double back as a string shows the text it was stored as, with six decimals.
    EXPECT_STREQ(KpIniFile::ReadKey("照明", "系数", CString(""), ini.windowsPath), "2.000000");
}

TEST(KpIniFileKeys, LongValuesComeBackCutTo2047Bytes) {
    IniFixture ini;
    std::string longValue(3000, 'v');
    // An assertion, because without the stored value the read below would return its short default
    // and test nothing about cutting.
    ASSERT_NE(KpIniFile::WriteKey("S", "k", CString(longValue.c_str()), ini.windowsPath), 0);
    CString read = KpIniFile::ReadKey("S", "k", CString(""), ini.windowsPath);
    EXPECT_EQ(read.GetLength(), 2047);
    // A default longer than the buffer is cut the same way, never overrun.
    CString def = KpIniFile::ReadKey("S", "missing", CString(longValue.c_str()), ini.windowsPath);
    EXPECT_EQ(def.GetLength(), 2047);
}

// Each character takes two bytes, so 1500 of them make 3000. A cut at 2047 bytes would split the
// 1024th character; the result stops after 1023 whole ones, at 2046.
TEST(KpIniFileKeys, LongGbkValuesAreCutOnACharacterBoundary) {
    IniFixture ini;
    CString wide;
    for (int i = 0; i < 1500; ++i) wide += "照";
    ASSERT_NE(KpIniFile::WriteKey("S", "k", wide, ini.windowsPath), 0);
    // The stored value and the default must be cut by the same rule, so both results go through
    // the same checks.
    for (const CString& read : {KpIniFile::ReadKey("S", "k", CString(""), ini.windowsPath),
                                KpIniFile::ReadKey("S", "missing", wide, ini.windowsPath)}) {
        EXPECT_EQ(read.GetLength(), 2046);
        EXPECT_TRUE(read == wide.Left(2046));
    }
}

TEST(KpIniFileDeleteSeg, RewritesTheFileWithoutTheSection) {
    struct Case {
        const char* name;
        const char* section;
        std::string before;
        std::string after;
    };
    // A section starts where the trimmed line begins with "[name]", and ends at the next line
    // whose very first character is "[". That ending line is copied without being tested as a head
    // itself: with [A] [A] [B] [A], the first head starts the skipping, the second ends it and
    // stays, and the last starts it again. Lines outside the section are trimmed and written with
    // CRLF, whatever line break they had.
    const Case cases[] = {
        {"the section and its blank line go, the rest is trimmed", "A",
         "  [A]  \r\nk=1\r\n\r\n[B]\r\n x = 2 \r\n", "[B]\r\nx = 2\r\n"},
        {"no such section: lines are trimmed, blank lines kept", "Q",
         " [A]\r\n k=1 \r\n\r\n[B]\r\n", "[A]\r\nk=1\r\n\r\n[B]\r\n"},
        {"the head is a prefix of the trimmed line, matched case-sensitively", "name",
         "[name] ; note\r\na=1\r\n[names]\r\nb=2\r\n[NAME]\r\nc=3\r\n", "[names]\r\nb=2\r\n[NAME]\r\nc=3\r\n"},
        {"a copy right after survives, a later one goes", "A",
         "[A]\r\na=1\r\n[A]\r\nb=2\r\n[B]\r\nc=3\r\n[A]\r\nd=4\r\n", "[A]\r\nb=2\r\n[B]\r\nc=3\r\n"},
        {"the line that ends the section is kept as it stands", "A",
         "[A]\r\na=1\r\n[B]  \r\n  [C]\r\n", "[B]  \r\n[C]\r\n"},
        {"an indented head does not end the section", "A",
         "[A]\r\n  [B]\r\nb=1\r\n[C]\r\n", "[C]\r\n"},
        {"LF lines and no final line break", "照明",
         "[照明]\nk=1\n[动力]\nj=2", "[动力]\r\nj=2\r\n"},
        {"the section runs to the end of the file", "B",
         "[A]\r\na=1\r\n[B]\r\nb=2\r\n", "[A]\r\na=1\r\n"},
        {"an empty file stays empty", "A", "", ""},
    };
    for (const Case& c : cases) {
        IniFixture ini;
        writeFile(ini.linuxPath, c.before);
        // The result is 1 also when no section matched, since it tells that the file was
        // rewritten, not that something was removed.
        EXPECT_EQ(KpIniFile::DeleteSeg(ini.windowsPath, c.section), 1) << c.name;
        EXPECT_EQ(readFile(ini.linuxPath), c.after) << c.name;
        EXPECT_EQ(ini.folderEntries(), std::vector<std::string>{"settings.ini"}) << c.name;
    }
}

TEST(KpIniFileDeleteSeg, MissingFileOrAFolderIsLeftAsItIs) {
    IniFixture ini;
    EXPECT_EQ(KpIniFile::DeleteSeg(ini.windowsPath, "A"), 0);
    EXPECT_TRUE(ini.folderEntries().empty());

    // A folder now stands under the ini file's own name, so the path exists but cannot be read as
    // a file. Both calls must report 0 and leave it there.
    fs::create_directory(ini.linuxPath);
    EXPECT_EQ(KpIniFile::DeleteSeg(ini.windowsPath, "A"), 0);
    CStringArray sections;
    EXPECT_EQ(KpIniFile::GetAllSeg(sections, ini.windowsPath), 0);
    EXPECT_TRUE(fs::is_directory(ini.linuxPath));
    EXPECT_EQ(ini.folderEntries(), std::vector<std::string>{"settings.ini"});
}

// The rewrite reaches the file a link points at, so that the section goes
// from the real file and the link stays; a read-only file stays read-only.
TEST(KpIniFileDeleteSeg, RewritesTheFileALinkPointsAtAndKeepsItsMode) {
    IniFixture ini;
    // The subfolder does not exist yet; the helper creates it along with the file.
    writeFile(ini.folder + "real/settings.ini", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n");
    // The mode is set after the content is written, because a file its owner may only read could
    // not be filled afterwards by an ordinary user.
    fs::permissions(ini.folder + "real/settings.ini", fs::perms::owner_read | fs::perms::group_read);
    // The relative target is resolved from the folder that holds the link, not from the current
    // directory.
    fs::create_symlink("real/settings.ini", ini.linuxPath);
    EXPECT_EQ(KpIniFile::DeleteSeg(ini.windowsPath, "A"), 1);
    EXPECT_TRUE(fs::is_symlink(ini.linuxPath));
    EXPECT_EQ(readFile(ini.folder + "real/settings.ini"), "[B]\r\nj=2\r\n");
    // The status call follows links, so this is the mode of the real file. A replacement is a new
    // file with a mode of its own, so the old one has to be carried over to it.
    EXPECT_EQ(fs::status(ini.folder + "real/settings.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read);
    // The temporary file belongs beside the real file, where a rename stays within one folder, so
    // this is where a leftover would show.
    EXPECT_EQ(std::distance(fs::directory_iterator(ini.folder + "real"), fs::directory_iterator()), 1);
}

TEST(KpIniFileDeleteSeg, FileThatCannotBeReplacedIsLeftWhole) {
    // The rename over the old file fails, as on a read-only or full disk
    // (and for the super-user too, whom a read-only folder does not stop).
    IniFixture ini;
    const std::string before = "[A]\r\nk=1\r\n[B]\r\n";
    writeFile(ini.linuxPath, before);
    vaelmor::win32::FailingRenames failing(EACCES);
    int removed = KpIniFile::DeleteSeg(ini.windowsPath, "A");
    // Ended before the checks, so that the forced failure covers the deletion alone.
    failing.end();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(readFile(ini.linuxPath), before);
    // The temporary file must be removed on the failing path too.
    EXPECT_EQ(ini.folderEntries(), std::vector<std::string>{"settings.ini"});
}

TEST(KpIniFileGetAllSeg, ListsBracketLinesInFileOrder) {
    IniFixture ini;
    // "乚" is 81 5D: its second byte is a "]" that closes nothing.
    writeFile(ini.linuxPath, "[A]\r\n[]\r\n  [B C]  \r\n[D\r\nk=[v]x\n[ ]\n[A]\n[乚\n[照明]");
    CStringArray sections;
    // An entry from earlier use, which must be gone after the call: the list is replaced, not
    // added to.
    sections.Add("stale");
    // The result is a success flag, not a count: five names are listed below.
    EXPECT_EQ(KpIniFile::GetAllSeg(sections, ini.windowsPath), 1);
    // "[]" has no name and "[D" no closing bracket, so both are left out, as is "k=[v]x", which
    // does not begin with a bracket. A single blank is a name, a repeated section is listed again,
    // and the last line counts without a line break.
    EXPECT_EQ(textsOf(sections), (std::vector<std::string>{"A", "B C", " ", "A", "照明"}));

    IniFixture missing;
    // The list still holds the five names from above; a missing file has to empty it as well as
    // report 0.
    EXPECT_EQ(KpIniFile::GetAllSeg(sections, missing.windowsPath), 0);
    EXPECT_EQ(sections.GetSize(), 0);
}

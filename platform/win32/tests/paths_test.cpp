// Windows paths to Linux paths: drives, case, GBK names, relative paths and
// the stored formats, on real folders under the test's private folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

// Runs the test body in a folder of its own and goes back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = vt::makeTempDir("paths");
        char buf[4096];
        old_ = getcwd(buf, sizeof buf) ? buf : "/";
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        win_ = toWindowsPath(dir_);  // "Z:\...\paths1\"
    }
    void TearDown() override { ASSERT_EQ(chdir(old_.c_str()), 0); }

    std::string dir_;  // Linux, with a final "/"
    std::string win_;  // the same folder in the Windows form, with a final "\"
    std::string old_;
};

std::string drives() { return std::getenv("VAELMOR_DRIVES"); }

}  // namespace

TEST_F(PathsTest, ResolvesWindowsPaths) {
    vt::writeFile(dir_ + "a/B.txt", "x");
    vt::writeFile(dir_ + "Lib/Old.dxf", "x");
    vt::writeFile(dir_ + "sheets/Cable.XLSX", "x");
    // 数 and 乗 (whose second byte is "\") in a folder name.
    vt::writeFile(dir_ + "\xE6\x95\xB0\xE4\xB9\x97/k.ini", "x");
    ASSERT_EQ(win_.back(), '\\');

    struct Case { std::string windows, linux; };
    const Case cases[] = {
        {win_ + "A\\b.TXT", dir_ + "a/B.txt"},                       // case of existing names
        {win_ + "a/b.txt", dir_ + "a/B.txt"},                        // either separator
        {win_ + "A\\new.txt", dir_ + "a/new.txt"},                   // a new name as written
        {win_ + "Missing\\Sub\\x.txt", dir_ + "Missing/Sub/x.txt"},
        {"Lib\\Table.dwg", dir_ + "Lib/Table.dxf"},                  // relative, format mapped
        {".\\LIB\\old.DWG", dir_ + "Lib/Old.dxf"},
        {"lib\\..\\a\\.\\b.txt", dir_ + "a/B.txt"},
        {"a\\b.txt.", dir_ + "a/B.txt"},                             // Windows drops final dots
        {"sheets\\cable.xls", dir_ + "sheets/Cable.XLSX"},
        {"KpTxt\\Cable.mdb", dir_ + "KpTxt/Cable.db"},
        {"数乗\\K.INI", dir_ + "\xE6\x95\xB0\xE4\xB9\x97/k.ini"},
        {"照明\\系统.ini", dir_ + "\xE7\x85\xA7\xE6\x98\x8E/\xE7\xB3\xBB\xE7\xBB\x9F.ini"},
        {win_ + "a\\", dir_ + "a/"},                                  // a folder keeps its "/"
        {"C:\\kpWords.wds", drives() + "/c/kpWords.wds"},
        {"c:\\KpTxt\\..\\..\\x.ini", drives() + "/c/x.ini"},         // never above the root
        {"D:", drives() + "/d"},
        {"Z:\\", "/"},
        {"Z:\\tmp\\..\\etc\\passwd", "/etc/passwd"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveWindowsPath(c.windows), c.linux) << c.windows;

    EXPECT_EQ(resolveWindowsPathExact("Lib\\Table.dwg"), dir_ + "Lib/Table.dwg");
    // A root-relative path stays on the current drive.
    EXPECT_EQ(resolveWindowsPath("\\etc\\passwd"), "/etc/passwd");
}

TEST_F(PathsTest, CurrentFolderOnAnotherDrive) {
    std::string c = drives() + "/c/Work";
    vt::writeFile(c + "/Plan.dxf", "x");
    ASSERT_EQ(chdir(c.c_str()), 0);
    EXPECT_EQ(toWindowsPath(c), "C:\\Work");
    EXPECT_EQ(resolveWindowsPath("plan.dwg"), c + "/Plan.dxf");
    EXPECT_EQ(resolveWindowsPath("\\x.ini"), drives() + "/c/x.ini");
    EXPECT_EQ(resolveWindowsPath("c:y.ini"), c + "/y.ini");       // C: is current
    EXPECT_EQ(resolveWindowsPath("d:y.ini"), drives() + "/d/y.ini");
}

TEST_F(PathsTest, LinuxPathsInTheWindowsForm) {
    struct Case { std::string linux, windows; };
    const Case cases[] = {
        {"/tmp/a.dxf", "Z:\\tmp\\a.dxf"},
        {"/", "Z:\\"},
        {drives() + "/c/KpTxt/a.ini", "C:\\KpTxt\\a.ini"},
        {drives() + "/c", "C:\\"},
        {drives() + "/c/", "C:\\"},
        {drives() + "/unc", "Z:" + [] {
             std::string w;
             for (char ch : drives() + "/unc") w += ch == '/' ? '\\' : ch;
             return w;
         }()},
        {"/x/\xE7\x85\xA7\xE6\x98\x8E", "Z:\\x\\照明"},
        {"rel/a", win_ + "rel\\a"},
        {"/a/./b/../c/", "Z:\\a\\c\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(toWindowsPath(c.linux), c.windows) << c.linux;
}

// Many paths into one folder: the same answers as resolveWindowsPathExact,
// the folder read once however many names are looked up in it, and what
// the resolver made found again under any case.
TEST_F(PathsTest, FolderNamesResolveAsThePathsDoAndReadEachFolderOnce) {
    vt::writeFile(dir_ + "Dest/KpTxt/Lumq.syl", "x");
    vt::writeFile(dir_ + "Dest/KpTxt/lumq.SYL", "y");
    vt::writeFile(dir_ + "Dest/" + gbkToUtf8("照明") + "/a.txt", "z");
    FolderNames names;
    const char* cases[] = {"Dest\\kptxt\\LUMQ.syl", "Dest\\KpTxt\\lumq.SYL", "dest\\KPTXT\\new.txt",
                           "Dest\\照明\\A.TXT", "Dest\\none\\deeper\\x.txt", "Dest\\KpTxt.\\lumq.syl ", "Dest\\"};
    for (const char* c : cases) EXPECT_EQ(names.resolveExact(win_ + c), resolveWindowsPathExact(win_ + c)) << c;
    const int read = names.foldersRead();
    for (int i = 0; i < 1000; ++i) names.resolveExact(win_ + "Dest\\KpTxt\\" + std::to_string(i) + ".txt");
    EXPECT_EQ(names.foldersRead(), read);

    // A folder and a file it was told it made.
    const std::string made = names.resolveExact(win_ + "Dest\\KpTxt\\Sub");
    ASSERT_EQ(mkdir(made.c_str(), 0777), 0);
    names.made(made, true);
    vt::writeFile(made + "/New.ini", "");
    names.made(made + "/New.ini", false);
    EXPECT_EQ(names.resolveExact(win_ + "dest\\kptxt\\SUB\\new.INI"), made + "/New.ini");
    EXPECT_EQ(names.resolveExact(win_ + "dest\\kptxt\\SUB\\new.INI"),
              resolveWindowsPathExact(win_ + "dest\\kptxt\\SUB\\new.INI"));
    EXPECT_EQ(names.foldersRead(), read) << "a folder made is known to be empty";
}

TEST(StoredNames, MapTheWindowsOnlyFormatsBothWays) {
    struct Case { const char* windows; const char* stored; };
    const Case cases[] = {
        {"Table.dwg", "Table.dxf"}, {"a.xls", "a.xlsx"}, {"k.mdb", "k.db"},
        {"照度计算书.doc", "照度计算书.docx"}, {"R.DOC", "R.DOCX"},
        {"B.DWG", "B.DXF"},         {"x.txt", "x.txt"},  {".dwg", ".dwg"},
        {"dwg", "dwg"},             {"a.dwg.bak", "a.dwg.bak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storedFileName(c.windows), c.stored) << c.windows;
        EXPECT_EQ(reportedFileName(c.stored), c.windows) << c.stored;
    }
}

TEST(StoredNames, AProgramIsBuiltWithoutItsExtension) {
    // One way only: a listing shows a program under the name it has.
    EXPECT_EQ(storedFileName("styledesk.exe"), "styledesk");
    EXPECT_EQ(storedFileName("SETUP.EXE"), "SETUP");
    EXPECT_EQ(storedFileName(".exe"), ".exe");
    EXPECT_EQ(reportedFileName("styledesk"), "styledesk");
    std::string arx = vaelmor::testing::makeTempDir("root") + "arx/";
    vaelmor::testing::writeFile(arx + "styledesk", "#!/bin/sh\n");
    EXPECT_EQ(resolveWindowsPath(toWindowsPath(arx) + "StyleDesk.exe"), arx + "styledesk");
}

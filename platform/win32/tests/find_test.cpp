// File search: patterns, case, the stored formats under the suite's names,
// GBK names, and the errors Windows gives for a missing file or folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/wildcard.h"
#include "windows.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

// Every name a search lists, in order; the error when it finds nothing.
std::vector<std::string> findAll(const std::string& pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) {
        if (error) *error = GetLastError();
        return names;
    }
    do names.push_back(data.cFileName);
    while (FindNextFile(h, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return names;
}

}  // namespace

TEST(Wildcard, MatchesAsWindowsSearchDoes) {
    struct Case { const char* pattern; const char* name; bool match; };
    const Case cases[] = {
        {"*", "a", true},           {"*.*", "readme", true},     {"*.*", "a.b.c", true},
        {"*.", "readme", true},     {"*.", "a.txt", false},      {"abc.*", "abc", true},
        {"*.dwg", "A.DWG", true},   {"*.dwg", "a.dwgx", false},  {"?.txt", "ab.txt", false},
        {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},  {"*a", "banana", true},
        {"数?", "数乗", true},       // "?" takes the whole two-byte character
        {"??", "数", false},
        {"*\\", "\x81\\", false},   // the "\" inside a character is no match for "\"
        {"乗", "\x81\x7C", false},  // trail bytes compared exactly: 5C is not 7C
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FindFirstFile, ListsStoredFormatsUnderTheSuitesNames) {
    std::string dir = vt::makeTempDir("find");
    for (const char* f : {"Table.dxf", "readme.TXT", "a.xlsx", "k.db", "r.docx", "\xE6\x95\xB0\xE4\xB9\x97.txt"})
        vt::writeFile(dir + f, "x");
    vt::writeFile(dir + "Sub/inner.txt", "x");
    std::string w = toWindowsPath(dir);

    struct Case { std::string pattern; std::vector<std::string> names; };
    const Case cases[] = {
        {"*.dwg", {"Table.dwg"}},
        {"*.DXF", {"Table.dxf"}},  // asked for by its stored name, it keeps it
        {"*.*", {".", "..", "a.xls", "k.mdb", "r.doc", "readme.TXT", "Sub", "Table.dwg", "数乗.txt"}},
        {"*.doc", {"r.doc"}},
        {"t*", {"Table.dwg"}},
        {"?ABLE.dwg", {"Table.dwg"}},
        {"table.DWG", {"Table.dwg"}},
        {"数?.txt", {"数乗.txt"}},
        {"*.", {".", "..", "Sub"}},
        {"sub", {"Sub"}},
        {"SUB\\*.txt", {"inner.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(findAll(w + c.pattern), c.names) << c.pattern;

    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile((w + "Sub").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
    h = FindFirstFile((w + "Table.dwg").c_str(), &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 1u);
    EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
}

TEST(FindFirstFile, FailsAsWindowsDoes) {
    std::string w = toWindowsPath(vt::makeTempDir("find"));
    struct Case { std::string pattern; DWORD error; };
    const Case cases[] = {
        {w + "nothing*", ERROR_FILE_NOT_FOUND},
        {w + "missing\\*.*", ERROR_PATH_NOT_FOUND},
        {w, ERROR_FILE_NOT_FOUND},  // a trailing "\" names no entry
    };
    for (const Case& c : cases) {
        DWORD error = 0;
        EXPECT_TRUE(findAll(c.pattern, &error).empty()) << c.pattern;
        EXPECT_EQ(error, c.error) << c.pattern;
    }
    WIN32_FIND_DATA data;
    int notAHandle = 0;
    EXPECT_FALSE(FindNextFile(&notAHandle, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(FindFirstFile, DriveRootsListNoDotEntries) {
    vt::writeFile(windowsDrivesFolder() + "/c/root.txt", "x");
    std::vector<std::string> names = findAll("C:\\*.*");
    EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "root.txt"), 1);
}

// A symbolic link is reported as a reparse point, as Windows reports a link
// or a junction, so that a walk over a folder can step over it; a link to a
// folder is a folder too, and a broken link is still listed.
TEST(FindFirstFile, ReportsSymbolicLinksAsReparsePoints) {
    std::string dir = vt::makeTempDir("find");
    vt::writeFile(dir + "outside/keep.txt", "keep");
    vt::writeFile(dir + "inside/plain.txt", "x");
    ASSERT_EQ(symlink("../outside", (dir + "inside/toFolder").c_str()), 0);
    ASSERT_EQ(symlink("plain.txt", (dir + "inside/toFile").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir + "inside/broken").c_str()), 0);
    std::string w = toWindowsPath(dir);

    struct Case { const char* name; bool folder, link; };
    const Case cases[] = {
        {"plain.txt", false, false}, {"toFolder", true, true}, {"toFile", false, true}, {"broken", false, true}};
    for (const Case& c : cases) {
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile((w + "inside\\" + c.name).c_str(), &data);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
        EXPECT_EQ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, c.folder) << c.name;
        EXPECT_EQ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, c.link) << c.name;
        FindClose(h);
    }
}

// Files and folders by Windows path: the calls, their results and the
// error codes that callers compare with, and the C runtime's path helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "../src/win32_internal.h"
#include "direct.h"
#include "io.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"
#include "windows.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = vt::makeTempDir("files");
        w_ = toWindowsPath(dir_);
    }
    std::string w(const std::string& name) const { return w_ + name; }
    std::string dir_;  // Linux, final "/"
    std::string w_;    // Windows, final "\"
};

}  // namespace

TEST_F(FilesTest, FoldersAreCreatedAndRemovedWithWindowsErrors) {
    EXPECT_TRUE(CreateDirectory(w("New").c_str(), nullptr));
    EXPECT_TRUE(vt::fileExists(dir_ + "New"));
    SetLastError(0);
    EXPECT_FALSE(CreateDirectory(w("new").c_str(), nullptr));  // exists, whatever its case
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryA(w("a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    vt::writeFile(dir_ + "New/f.txt", "x");
    EXPECT_FALSE(RemoveDirectory(w("NEW").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(RemoveDirectory(w("New\\f.txt").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
    EXPECT_TRUE(DeleteFile(w("new\\F.TXT").c_str()));
    EXPECT_FALSE(DeleteFileA(w("New\\f.txt").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(DeleteFile(w("Gone\\f.txt").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectory(w("New").c_str()));
    EXPECT_FALSE(vt::fileExists(dir_ + "New"));
}

TEST_F(FilesTest, TheFreeSpaceOfAFolderIsItsDisksAndAMissingFolderHasNone) {
    ULARGE_INTEGER available{}, total{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExA(w_.c_str(), &available, &total, &free));
    struct statvfs disk;
    ASSERT_EQ(statvfs(dir_.c_str(), &disk), 0);
    EXPECT_EQ(total.QuadPart, (ULONGLONG)disk.f_blocks * disk.f_frsize);
    EXPECT_GT(total.QuadPart, 0u);
    EXPECT_LE(available.QuadPart, free.QuadPart);
    EXPECT_LE(free.QuadPart, total.QuadPart);
    EXPECT_GT(available.QuadPart, 0xFFFFFFFFull >> 8) << "a count beyond 32 bits stays whole";
    EXPECT_TRUE(GetDiskFreeSpaceExA(w_.c_str(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(GetDiskFreeSpaceExA(w("none\\").c_str(), &available, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    vt::writeFile(dir_ + "file.txt", "x");
    EXPECT_FALSE(GetDiskFreeSpaceExA(w("file.txt").c_str(), &available, nullptr, nullptr));
}

// Many files written in a row with one wait for the disk at the end: each
// is whole in its place at once, and the temporary files are gone.
TEST_F(FilesTest, FilesCommittedUnflushedAreWholeAndTheFlushIsOneCall) {
    for (int i = 0; i < 3; ++i) {
        vaelmor::FileReplacement file(dir_ + "many" + std::to_string(i) + ".txt");
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(file.write("whole", 5));
        ASSERT_TRUE(file.commitUnflushed());
        EXPECT_FALSE(file.commit()) << "a file is committed once";
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vt::readFile(dir_ + "many" + std::to_string(i) + ".txt"), "whole");
    EXPECT_TRUE(vaelmor::flushFileSystem(dir_));
    EXPECT_FALSE(vaelmor::flushFileSystem(dir_ + "none/"));
    int entries = 0;
    if (DIR* d = opendir(dir_.c_str())) {
        while (const dirent* e = readdir(d)) entries += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(entries, 3);
}

TEST_F(FilesTest, CopyAndMoveKeepWindowsRules) {
    vt::writeFile(dir_ + "Plan.dxf", "drawing");
    vt::writeFile(dir_ + "other.dxf", "other");
    // The stored formats follow the suite's names through copy and move.
    EXPECT_TRUE(CopyFile(w("plan.dwg").c_str(), w("Copy.dwg").c_str(), TRUE));
    EXPECT_EQ(vt::readFile(dir_ + "Copy.dxf"), "drawing");
    EXPECT_FALSE(CopyFile(w("plan.dwg").c_str(), w("other.dwg").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    EXPECT_TRUE(CopyFile(w("plan.dwg").c_str(), w("other.dwg").c_str(), FALSE));
    EXPECT_EQ(vt::readFile(dir_ + "other.dxf"), "drawing");
    EXPECT_FALSE(CopyFile(w("none.dwg").c_str(), w("x.dwg").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(CopyFile(w("plan.dwg").c_str(), w("no\\x.dwg").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    EXPECT_FALSE(MoveFile(w("Plan.dwg").c_str(), w("Copy.dwg").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(vt::readFile(dir_ + "Copy.dxf"), "drawing");
    vt::writeFile(dir_ + "Copy.dxf", "old copy");
    EXPECT_TRUE(MoveFileEx(w("Plan.dwg").c_str(), w("Copy.dwg").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(vt::readFile(dir_ + "Copy.dxf"), "drawing");
    EXPECT_FALSE(vt::fileExists(dir_ + "Plan.dxf"));
    // A rename that only changes case renames, though the lookup is case-blind.
    EXPECT_TRUE(MoveFile(w("copy.dwg").c_str(), w("COPY.dwg").c_str()));
    EXPECT_TRUE(vt::fileExists(dir_ + "COPY.dxf"));
    EXPECT_FALSE(vt::fileExists(dir_ + "Copy.dxf"));
}

TEST_F(FilesTest, ALinkIsAReparsePointWhereverItPoints) {
    vt::writeFile(dir_ + "target.txt", "x");
    ASSERT_EQ(symlink((dir_ + "target.txt").c_str(), (dir_ + "file-link").c_str()), 0);
    ASSERT_EQ(symlink(dir_.c_str(), (dir_ + "folder-link").c_str()), 0);
    ASSERT_EQ(symlink("/nowhere/at/all", (dir_ + "dangling").c_str()), 0);
    EXPECT_EQ(GetFileAttributes(w("file-link").c_str()), (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_EQ(GetFileAttributes(w("folder-link").c_str()),
              (DWORD)(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_EQ(GetFileAttributes(w("dangling").c_str()), (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_EQ(GetFileAttributes(w("target.txt").c_str()), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(FilesTest, AttributesTellFoldersFilesAndMissing) {
    vt::writeFile(dir_ + "f.txt", "x");
    vt::writeFile(dir_ + "Sub/.hidden", "x");
    EXPECT_EQ(GetFileAttributes(w("SUB").c_str()), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(w("F.txt").c_str()), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(GetFileAttributes(w("sub\\.hidden").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(GetFileAttributes(w("none.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributes(w("none\\x.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(SetFileAttributes(w("f.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributes(w("f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFile(w("f.txt").c_str())) << "a read-only file is not deleted";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_TRUE(SetFileAttributes(w("f.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(GetFileAttributes(w("f.txt").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(_access(w("F.TXT").c_str(), 0), 0);
    EXPECT_EQ(_access(w("none.txt").c_str(), 0), -1);
}

TEST_F(FilesTest, CurrentFolderAndFullPaths) {
    char old[4096];
    ASSERT_GT(GetCurrentDirectory(sizeof old, old), 0u);
    vt::writeFile(dir_ + "Work/x.txt", "x");
    ASSERT_TRUE(SetCurrentDirectory(w("work").c_str()));
    char buf[MAX_PATH];
    DWORD n = GetCurrentDirectory(sizeof buf, buf);
    EXPECT_EQ(std::string(buf), w("Work"));
    EXPECT_EQ(n, std::strlen(buf));
    // Too small: the size needed, with the NUL.
    EXPECT_EQ(GetCurrentDirectory(3, buf), n + 1);
    EXPECT_FALSE(SetCurrentDirectory(w("Work\\x.txt").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);

    struct Case { const char* in; std::string full; const char* filePart; };
    const Case cases[] = {
        {"b.txt", w("Work\\b.txt"), "b.txt"},
        {"..\\b.txt", w("b.txt"), "b.txt"},
        {"c:\\a\\..\\b.txt", "C:\\b.txt", "b.txt"},
        {"C:/a/./Sub/", "C:\\a\\Sub\\", nullptr},
        {"\\\\server\\share\\x", "\\\\server\\share\\x", "x"},
        {"C:\\数乗\\k.ini", "C:\\数乗\\k.ini", "k.ini"},
    };
    for (const Case& c : cases) {
        LPSTR part = nullptr;
        DWORD len = GetFullPathName(c.in, sizeof buf, buf, &part);
        EXPECT_EQ(std::string(buf), c.full) << c.in;
        EXPECT_EQ(len, c.full.size()) << c.in;
        if (c.filePart) {
            ASSERT_NE(part, nullptr) << c.in;
            EXPECT_STREQ(part, c.filePart) << c.in;
        } else {
            EXPECT_EQ(part, nullptr) << c.in;
        }
    }
    ASSERT_TRUE(SetCurrentDirectory(old));
}

TEST_F(FilesTest, DrivesKeepTheirOwnCurrentFolder) {
    char old[4096];
    GetCurrentDirectory(sizeof old, old);
    vt::writeFile(windowsDrivesFolder() + "/c/Suite/x", "x");
    ASSERT_TRUE(SetCurrentDirectory(w_.c_str()));
    EXPECT_EQ(_getdrive(), 26);
    ASSERT_EQ(_chdrive(3), 0);
    ASSERT_EQ(_chdir("C:\\Suite"), 0);
    ASSERT_EQ(_chdrive(26), 0);
    char buf[MAX_PATH];
    GetCurrentDirectory(sizeof buf, buf);
    EXPECT_EQ(std::string(buf) + "\\", w_);
    ASSERT_EQ(_chdrive(3), 0);
    EXPECT_STREQ(_getcwd(buf, sizeof buf), "C:\\Suite");
    EXPECT_EQ(_chdrive(17), -1);  // Q: has no folder, so no drive
    EXPECT_EQ(GetLogicalDrives() & (1u << 16), 0u);
    SetCurrentDirectory(old);
}

TEST_F(FilesTest, TempFileNamesAreNewFilesInTheFolderGiven) {
    // 乗 ends in the byte "\\": a folder of that name still gets its separator.
    const std::string jou = "\xE4\xB9\x97";
    vt::writeFile(dir_ + jou + "/keep", "x");
    for (const std::string& folder : {w("乗"), w("乗\\")}) {
        char first[MAX_PATH], second[MAX_PATH];
        ASSERT_NE(GetTempFileName(folder.c_str(), "iniFile", 0, first), 0u) << folder;
        ASSERT_NE(GetTempFileName(folder.c_str(), "iniFile", 0, second), 0u) << folder;
        EXPECT_STRNE(first, second);
        for (const char* name : {first, second}) {
            EXPECT_EQ(std::string(name).rfind(w("乗\\ini"), 0), 0u) << name;
            std::string created = resolveWindowsPathExact(name);
            EXPECT_TRUE(vt::fileExists(created)) << name;
            EXPECT_EQ(created.substr(0, created.rfind('/') + 1), dir_ + jou + "/") << name;
        }
    }
    // A number of the caller's own names a file and creates nothing.
    char named[MAX_PATH];
    EXPECT_EQ(GetTempFileName(w("乗").c_str(), "k", 0x1F, named), 0x1Fu);
    EXPECT_EQ(std::string(named), w("乗\\k1F.TMP"));
    EXPECT_FALSE(vt::fileExists(resolveWindowsPathExact(named)));
    EXPECT_EQ(GetTempFileName(w("none").c_str(), "k", 0, named), 0u);
}

TEST(SplitPath, SplitsAndJoinsAsTheRuntimeDoes) {
    struct Case { const char* path; const char* drive; const char* dir; const char* fname; const char* ext; };
    const Case cases[] = {
        {"C:\\plans\\a1.dwg", "C:", "\\plans\\", "a1", ".dwg"},
        {"readme", "", "", "readme", ""},
        {"a/b.c/d", "", "a/b.c/", "d", ""},
        {"x.tar.gz", "", "", "x.tar", ".gz"},
        {"D:", "D:", "", "", ""},
        {"\\\\srv\\sh\\f.txt", "", "\\\\srv\\sh\\", "f", ".txt"},
        {"C:\\乗\\数.ini", "C:", "\\乗\\", "数", ".ini"},  // 乗 ends in a 5C byte
        {"C:\\dir\\", "C:", "\\dir\\", "", ""},
    };
    for (const Case& c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        char joined[_MAX_PATH];
        _makepath(joined, drive, dir, fname, ext);
        EXPECT_STREQ(joined, c.path) << c.path;
    }
    char out[_MAX_PATH];
    _makepath(out, "c", "dir", "name", "txt");
    EXPECT_STREQ(out, "c:dir\\name.txt");
    _makepath(out, nullptr, "数乗", "a", nullptr);  // no extra "\" mistaken inside 乗
    EXPECT_STREQ(out, "数乗\\a");
    _splitpath("a.b", nullptr, nullptr, nullptr, out);
    EXPECT_STREQ(out, ".b");
}

TEST(TempPath, IsAFolderInWindowsForm) {
    char buf[MAX_PATH];
    DWORD n = GetTempPath(sizeof buf, buf);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buf[n - 1], '\\');
    EXPECT_EQ(buf[1], ':');
    EXPECT_EQ(GetTempPath(2, buf), n + 1);
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
}

// A copy over a file that a link names writes the link's target, keeps the
// link and the target's permissions (a new file takes the source's); a copy
// whose last step fails leaves the old file whole and nothing beside it.
TEST_F(FilesTest, ACopyGoesThroughALinkKeepsTheModeAndFailsWhole) {
    vt::writeFile(dir_ + "source.txt", "new");
    ASSERT_EQ(chmod((dir_ + "source.txt").c_str(), 0604), 0);
    vt::writeFile(dir_ + "real/target.txt", "old");
    ASSERT_EQ(chmod((dir_ + "real/target.txt").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real/target.txt", (dir_ + "link.txt").c_str()), 0);
    ASSERT_TRUE(CopyFileA(w("source.txt").c_str(), w("link.txt").c_str(), FALSE));
    struct stat st;
    ASSERT_EQ(lstat((dir_ + "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(vt::readFile(dir_ + "real/target.txt"), "new");
    ASSERT_EQ(stat((dir_ + "real/target.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_TRUE(CopyFileA(w("source.txt").c_str(), w("fresh.txt").c_str(), TRUE));
    ASSERT_EQ(stat((dir_ + "fresh.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);

    vt::writeFile(dir_ + "source.txt", "newer");
    vaelmor::win32::FailingRenames failing(EIO);
    const BOOL copied = CopyFileA(w("source.txt").c_str(), w("link.txt").c_str(), FALSE);
    failing.end();
    EXPECT_FALSE(copied);
    EXPECT_EQ(vt::readFile(dir_ + "real/target.txt"), "new");
    int entries = 0;
    if (DIR* d = opendir((dir_ + "real").c_str())) {
        while (const dirent* e = readdir(d)) entries += e->d_name[0] != '.';
        closedir(d);
    }
    EXPECT_EQ(entries, 1);
}

// The test seam that makes rewrites fail gives the hook it found back, at
// end() or when it goes, one inside another included.
TEST(FailingRenames, GivesTheHookItFoundBack) {
    ASSERT_EQ(vaelmor::win32::renameHook, nullptr);
    {
        vaelmor::win32::FailingRenames outer(EACCES);
        auto* outerHook = vaelmor::win32::renameHook;
        ASSERT_NE(outerHook, nullptr);
        {
            vaelmor::win32::FailingRenames inner(ENOSPC);
            errno = 0;
            EXPECT_EQ(vaelmor::win32::renameHook("a", "b"), -1);
            EXPECT_EQ(errno, ENOSPC);
        }
        EXPECT_EQ(vaelmor::win32::renameHook, outerHook);
        errno = 0;
        EXPECT_EQ(vaelmor::win32::renameHook("a", "b"), -1);
        EXPECT_EQ(errno, EACCES);
        outer.end();
        EXPECT_EQ(vaelmor::win32::renameHook, nullptr);
    }
    EXPECT_EQ(vaelmor::win32::renameHook, nullptr);
}

// Files by Windows path: text files with CR LF and GBK, the failures of Open
// reported as Windows reports them, the refusals of Remove and Rename, file
// status, and files in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "afx.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

using vaelmor::testing::fileExists;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

// A fresh folder, as a Linux path and as the Windows path the suite uses.
struct Folder {
    std::string linux_ = vaelmor::testing::makeTempDir("files");
    CString windows(const char* name) const { return CString(vaelmor::toWindowsPath(linux_).c_str()) + name; }
    // Names on the Linux side are UTF-8.
    std::string linux(const char* name) const { return linux_ + vaelmor::gbkToUtf8(name); }
};

template <class Action>
int fileExceptionCause(Action action) {
    try {
        action();
    } catch (CFileException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(StdioFileText, WritesCrLfAndReadsLinesWithoutTheirEnds) {
    Folder folder;
    CString path = folder.windows("说明.txt");
    {
        CStdioFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        file.WriteString("第一行\n第二行\n");
        file.WriteString("third");
    }
    EXPECT_EQ(readFile(folder.linux("说明.txt")), std::string("第一行\r\n第二行\r\nthird"));

    CStdioFile file(path, CFile::modeRead | CFile::typeText);
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line)) lines.push_back(line.GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{"第一行", "第二行", "third"}));
}

TEST(StdioFileText, ReadsEveryLineEndAndKeepsWhatTextModeKeeps) {
    struct LineCase {
        const char* bytes;
        UINT mode;
        std::vector<std::string> lines;
    };
    const LineCase cases[] = {
        {"a\r\nb\nc\r\n\nd", CFile::typeText, {"a", "b", "c", "", "d"}},
        {"a\rb\r\r\n", CFile::typeText, {"a\rb\r"}},
        {"a\r\nb", CFile::typeBinary, {"a\r", "b"}},
        {"\n", CFile::typeText, {""}},
        {"", CFile::typeText, {}},
    };
    Folder folder;
    for (const auto& c : cases) {
        writeFile(folder.linux("lines.txt"), c.bytes);
        CStdioFile file(folder.windows("lines.txt"), CFile::modeRead | c.mode);
        std::vector<std::string> lines;
        CString line;
        while (file.ReadString(line)) lines.push_back(line.GetString());
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }

    // The buffer form keeps the line feed and stops one byte short of the size.
    writeFile(folder.linux("lines.txt"), "abc\r\ndefgh\n");
    CStdioFile file(folder.windows("lines.txt"), CFile::modeRead);
    char buffer[5];
    EXPECT_STREQ(file.ReadString(buffer, sizeof buffer), "abc\n");
    EXPECT_STREQ(file.ReadString(buffer, sizeof buffer), "defg");
    EXPECT_STREQ(file.ReadString(buffer, sizeof buffer), "h\n");
    EXPECT_EQ(file.ReadString(buffer, sizeof buffer), nullptr);
}

TEST(FileOpen, ReportsFailuresAsWindows) {
    Folder folder;
    writeFile(folder.linux("present.bin"), "x");
    writeFile(folder.linux("readonly.bin"), "kept");
    ASSERT_TRUE(SetFileAttributesA(folder.windows("readonly.bin"), FILE_ATTRIBUTE_READONLY));
    struct OpenCase {
        const char* name;
        CString path;
        UINT flags;
        int cause;
        LONG osError;
    };
    const OpenCase cases[] = {
        {"missing file", folder.windows("missing.bin"), CFile::modeRead, CFileException::fileNotFound, 2},
        {"missing folder", folder.windows("none\\x.bin"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath, 3},
        {"a folder", folder.windows(""), CFile::modeRead, CFileException::accessDenied, 5},
        {"empty name", "", CFile::modeRead, CFileException::badPath, 3},
        {"read-only for writing", folder.windows("readonly.bin"), CFile::modeWrite, CFileException::accessDenied, 5},
        {"read-only recreated", folder.windows("readonly.bin"), CFile::modeCreate | CFile::modeWrite,
         CFileException::accessDenied, 5},
    };
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.name;
        EXPECT_EQ(error.m_cause, c.cause) << c.name;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.name;
        EXPECT_EQ(error.m_strFileName, c.path) << c.name;
    }
    EXPECT_EQ(readFile(folder.linux("readonly.bin")), "kept") << "nothing was truncated";
    CFile reading;
    EXPECT_TRUE(reading.Open(folder.windows("readonly.bin"), CFile::modeRead)) << "reading is allowed";
    EXPECT_EQ(fileExceptionCause([&] { CFile file(folder.windows("missing.bin"), CFile::modeRead); }),
              CFileException::fileNotFound);

    CFileException error(CFileException::fileNotFound, 2, "C:\\数据\\表.txt");
    char message[256];
    ASSERT_TRUE(error.GetErrorMessage(message, sizeof message));
    EXPECT_NE(std::strstr(message, "C:\\数据\\表.txt"), nullptr) << message;
    // A short buffer cuts before a character, never inside it.
    char small[6];
    ASSERT_TRUE(error.GetErrorMessage(small, sizeof small));
    EXPECT_EQ(std::strlen(small) % 2, 0u) << "the message starts with double-byte characters";
}

TEST(FileOpen, CreatesTruncatesSeeksAndNamesAsAsked) {
    Folder folder;
    CString path = folder.windows("data.bin");
    writeFile(folder.linux("data.bin"), "old contents");
    {
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 12u) << "modeNoTruncate keeps the contents";
        EXPECT_EQ(file.SeekToEnd(), 12u);
        file.Write("+", 1);
        file.Seek(-5, CFile::end);
        char tail[6] = {};
        EXPECT_EQ(file.Read(tail, 5), 5u);
        EXPECT_STREQ(tail, "ents+");
        EXPECT_EQ(file.GetPosition(), 13u);
        EXPECT_EQ(file.GetFilePath(), path);
        EXPECT_EQ(file.GetFileName(), "data.bin");
        EXPECT_EQ(file.GetFileTitle(), "data");
        EXPECT_EQ(fileExceptionCause([&] { file.Seek(-20, CFile::current); }), CFileException::badSeek);
    }
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("new", 3);
    }
    EXPECT_EQ(readFile(folder.linux("data.bin")), "new");

    // Names are matched without regard to case, as Windows matches them.
    CFile file;
    EXPECT_TRUE(file.Open(folder.windows("DATA.BIN"), CFile::modeRead));
}

TEST(FileManage, RemoveRefusesWhatCanOnlyBeAMistake) {
    Folder folder;
    writeFile(folder.linux("keep.txt"), "k");
    writeFile(folder.linux("gone.txt"), "g");
    const std::pair<const char*, int> refused[] = {
        {"", CFileException::badPath},
        {"keep.txt", CFileException::badPath},
        {"\\keep.txt", CFileException::badPath},
        {"C:\\", CFileException::accessDenied},
        {"Z:\\", CFileException::accessDenied},
        {"Z:\\tmp\\..", CFileException::accessDenied},
    };
    for (const auto& [path, cause] : refused)
        EXPECT_EQ(fileExceptionCause([&] { CFile::Remove(path); }), cause) << "[" << path << "]";
    EXPECT_EQ(fileExceptionCause([&] { CFile::Remove(folder.windows("")); }), CFileException::accessDenied)
        << "a folder is not a file";
    EXPECT_EQ(fileExceptionCause([&] { CFile::Remove(folder.windows("none.txt")); }), CFileException::fileNotFound);
    EXPECT_EQ(fileExceptionCause([&] { CFile::Remove(folder.windows("gone.txt")); }), -1);
    EXPECT_FALSE(fileExists(folder.linux("gone.txt")));
    EXPECT_TRUE(fileExists(folder.linux("keep.txt")));
}

TEST(FileManage, RenameKeepsAnExistingTargetAndStatusDescribesFiles) {
    Folder folder;
    writeFile(folder.linux("a.txt"), "a");
    writeFile(folder.linux("b.txt"), "bb");
    EXPECT_EQ(fileExceptionCause([&] { CFile::Rename(folder.windows("a.txt"), folder.windows("b.txt")); }),
              CFileException::accessDenied);
    EXPECT_EQ(readFile(folder.linux("a.txt")), "a");
    EXPECT_EQ(readFile(folder.linux("b.txt")), "bb");
    EXPECT_EQ(fileExceptionCause([&] { CFile::Rename(folder.windows("a.txt"), folder.windows("c.txt")); }), -1);
    EXPECT_EQ(readFile(folder.linux("c.txt")), "a");
    EXPECT_EQ(fileExceptionCause([&] { CFile::Rename(folder.windows("a.txt"), folder.windows("d.txt")); }),
              CFileException::fileNotFound);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(folder.windows("b.txt"), status));
    EXPECT_EQ(status.m_size, 2u);
    EXPECT_FALSE(status.m_attribute & CFile::directory);
    EXPECT_STREQ(status.m_szFullName, folder.windows("b.txt"));
    ASSERT_TRUE(CFile::GetStatus(folder.windows(""), status));
    EXPECT_TRUE(status.m_attribute & CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(folder.windows("none.txt"), status));
}

TEST(FileFind, ListsEveryEntryIncludingTheLastAsTheSuiteNamesThem) {
    Folder folder;
    writeFile(folder.linux("a.txt"), "abc");
    writeFile(folder.linux("Table.dxf"), "0\nEOF\n");
    writeFile(folder.linux("sub/inner.txt"), "");
    CFileFind finder;
    std::set<std::string> names;
    BOOL more = finder.FindFile(folder.windows("*.*"));
    EXPECT_TRUE(more);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots()) continue;
        names.insert(finder.GetFileName().GetString());
        EXPECT_EQ(finder.GetFilePath(), finder.GetRoot() + finder.GetFileName());
        if (finder.GetFileName() == "sub") {
            EXPECT_TRUE(finder.IsDirectory());
        }
        if (finder.GetFileName() == "a.txt") {
            EXPECT_EQ(finder.GetLength(), 3u);
            EXPECT_FALSE(finder.IsDirectory());
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "Table.dwg", "sub"}));
    EXPECT_EQ(finder.GetRoot(), folder.windows(""));

    EXPECT_TRUE(finder.FindFile(folder.windows("*.dwg")));
    EXPECT_FALSE(finder.FindNextFile()) << "the one match is also the last";
    EXPECT_EQ(finder.GetFileTitle(), "Table");
    EXPECT_FALSE(finder.FindFile(folder.windows("*.none")));
}

TEST(MemFile, GrowsKeepsAFixedBufferFixedAndDetaches) {
    CMemFile grows(4);
    grows.Write("abcdef", 6);
    grows.Seek(8, CFile::begin);
    grows.Write("z", 1);
    EXPECT_EQ(grows.GetLength(), 9u);
    grows.SeekToBegin();
    char all[9];
    EXPECT_EQ(grows.Read(all, 9), 9u);
    EXPECT_EQ(std::string(all, 9), std::string("abcdef\0\0z", 9)) << "a gap reads as zeros";
    EXPECT_EQ(grows.Read(all, 9), 0u);
    BYTE* detached = grows.Detach();
    EXPECT_EQ(detached[8], 'z');
    std::free(detached);
    EXPECT_EQ(grows.GetLength(), 0u);

    BYTE fixed[4] = {'1', '2', '3', '4'};
    CMemFile attached(fixed, sizeof fixed);
    EXPECT_EQ(attached.GetLength(), 4u);
    attached.Write("xy", 2);
    EXPECT_EQ(fixed[1], 'y');
    try {
        attached.Write("overflow", 8);
        ADD_FAILURE() << "a fixed buffer grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(std::string((char*)fixed, 4), "xy34");
}

}  // namespace

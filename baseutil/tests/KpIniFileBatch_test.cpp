// KpIniFileBatch: a record written key by key inside a batch is one
// replacement of the file; KpIniFile's section calls see the batch; a
// batch abandoned, or one whose write fails, leaves the file as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "access_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace fs = std::filesystem;
using accesstest::textsOf;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

struct BatchFixture {
    std::string folder = makeTempDir("batch");
    std::string linuxPath = folder + "style.ini";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
    const std::string original = "[样式]\r\n列表=甲$乙$\r\n\r\n[样式_乙]\r\n字高=3.5\r\n";

    BatchFixture() { writeFile(linuxPath, original); }
    ino_t inode() const {
        struct stat st = {};
        stat(linuxPath.c_str(), &st);
        return st.st_ino;
    }
};

// The record as the same calls made without a batch leave it: keys,
// deleted keys and sections, all written by the one commit.
void writeRecord(const CString& file) {
    KpIniFile::WriteKey("样式", "列表", CString("甲$"), file);
    KpIniFile::DeleteSeg(file, "样式_乙");
    for (int i = 1; i <= 50; ++i) {
        CString key;
        key.Format("组合字段%d", i);
        KpIniFile::WriteKey("样式_甲", key, i, file);
    }
    KpIniFile::WriteKey("样式_甲", "字高", 2.5, file);
    KpIniFile::WriteKey("样式_甲", CString("组合字段50"), CString(), file);
    WritePrivateProfileStringA("样式_甲", "组合字段49", nullptr, file);
}

}  // namespace

TEST(KpIniFileBatch, ARecordWrittenKeyByKeyIsOneReplacement) {
    BatchFixture each;
    writeRecord(each.windowsPath);

    BatchFixture ini;
    const ino_t before = ini.inode();
    {
        KpIniFileBatch batch(ini.windowsPath);
        writeRecord(ini.windowsPath);
        EXPECT_EQ(KpIniFile::ReadKey("样式_甲", "组合字段7", 0, ini.windowsPath), 7);
        EXPECT_STREQ(KpIniFile::ReadKey("样式_乙", "字高", CString("无"), ini.windowsPath), "无");
        CStringArray sections;
        EXPECT_EQ(KpIniFile::GetAllSeg(sections, ini.windowsPath), 1);
        EXPECT_EQ(textsOf(sections), (std::vector<std::string>{"样式", "样式_甲"}));
        EXPECT_EQ(readFile(ini.linuxPath), ini.original);
        EXPECT_EQ(ini.inode(), before);
        EXPECT_EQ(batch.Commit(), 1);
    }
    EXPECT_EQ(readFile(ini.linuxPath), readFile(each.linuxPath));
    EXPECT_NE(ini.inode(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(ini.folder), fs::directory_iterator()), 1);
}

TEST(KpIniFileBatch, AnAbandonedOrFailedBatchLeavesTheFileAsItWas) {
    BatchFixture ini;
    {
        KpIniFileBatch batch(ini.windowsPath);
        writeRecord(ini.windowsPath);
    }  // dropped without a commit
    EXPECT_EQ(readFile(ini.linuxPath), ini.original);
    EXPECT_STREQ(KpIniFile::ReadKey("样式", "列表", CString(), ini.windowsPath), "甲$乙$");

    KpIniFileBatch batch(ini.windowsPath);
    writeRecord(ini.windowsPath);
    vaelmor::win32::FailingRenames failing(ENOSPC);
    const int written = batch.Commit();
    failing.end();
    EXPECT_EQ(written, 0);
    EXPECT_STREQ(batch.FailureReason(), "磁盘已满");
    EXPECT_EQ(readFile(ini.linuxPath), ini.original);
    EXPECT_EQ(std::distance(fs::directory_iterator(ini.folder), fs::directory_iterator()), 1);
    EXPECT_EQ(batch.Commit(), 0) << "a batch commits once";

    // A batch inside another joins it; abandoning the inner one keeps the
    // outer from writing.
    KpIniFileBatch outer(ini.windowsPath);
    KpIniFile::WriteKey("样式", "列表", CString("丙$"), ini.windowsPath);
    {
        KpIniFileBatch inner(ini.windowsPath);
        KpIniFile::WriteKey("样式_丙", "字高", 1, ini.windowsPath);
        EXPECT_EQ(inner.Commit(), 1);
    }
    EXPECT_EQ(readFile(ini.linuxPath), ini.original);
    EXPECT_EQ(outer.Commit(), 1);
    EXPECT_EQ(KpIniFile::ReadKey("样式_丙", "字高", 0, ini.windowsPath), 1);
}

// ShellExecute: what it says it opens or prints, and the errors of a
// missing file, a missing folder and a verb the shell does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shellapi.h"
#include "vaelmor/paths.h"
#include "vaelmor/shellexec.h"
#include "vaelmor/testing.h"
#include "windows.h"

using namespace vaelmor;
namespace vt = vaelmor::testing;

namespace {

class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override {
        setShellConsole([this](const std::string& gbk) { said.push_back(gbk); });
        folder = vt::makeTempDir("shellexec");
        vt::writeFile(folder + "report.txt", "x");
        windowsFolder = toWindowsPath(folder);
    }
    void TearDown() override { setShellConsole(nullptr); }

    std::vector<std::string> said;
    std::string folder;
    std::string windowsFolder;  // with a final backslash
};

const INT kShowNormal = 1;  // SW_SHOWNORMAL

long code(HINSTANCE h) { return (long)(intptr_t)h; }

}  // namespace

TEST_F(ShellExecuteTest, OpenAndPrintSayWhichFileTheyWouldShow) {
    struct Case { const char* verb; std::string file; const char* directory; std::string line; };
    const std::string full = windowsFolder + "report.txt";
    const Case cases[] = {
        {"open", full, nullptr, "\n[打开] " + full},
        {nullptr, full, nullptr, "\n[打开] " + full},
        {"OPEN", windowsFolder + "REPORT.TXT", nullptr, "\n[打开] " + windowsFolder + "REPORT.TXT"},
        {"print", full, nullptr, "\n[打印] " + full},
        {"open", "report.txt", windowsFolder.c_str(), "\n[打开] " + full},
        {"explore", windowsFolder, nullptr, "\n[打开] " + windowsFolder},
    };
    for (const Case& c : cases) {
        said.clear();
        EXPECT_GT(code(ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr, c.directory, kShowNormal)), 32) << c.file;
        EXPECT_EQ(said, std::vector<std::string>{c.line}) << c.file;
    }
}

TEST_F(ShellExecuteTest, MissingFilesAndUnknownVerbsFailAndSayNothing) {
    struct Case { const char* verb; std::string file; long result; };
    const Case cases[] = {
        {"open", windowsFolder + "EngReport.txt", SE_ERR_FNF},
        {"open", windowsFolder + "nowhere\\report.txt", SE_ERR_PNF},
        {"open", "", SE_ERR_FNF},
        {"runas", windowsFolder + "report.txt", SE_ERR_NOASSOC},
        {"print", windowsFolder, SE_ERR_NOASSOC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(ShellExecuteA(nullptr, c.verb, c.file.c_str(), nullptr, nullptr, kShowNormal)), c.result) << c.file;
        EXPECT_EQ(GetLastError(), (DWORD)c.result) << c.file;
    }
    EXPECT_TRUE(said.empty());
}

// The module-wide routines: stepping box and circuit numbers, listing the
// files of a folder, reading a list of lines, the current document, and
// waiting for a program while the windows' messages are answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <afxwin.h>

#include "lightsys/common/module_routines.h"
#include "test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

std::vector<std::string> toVector(const CStringArray& arr) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

}  // namespace

TEST(StepNumber, StepsTheNumberOrLetterAtTheEnd) {
    struct Case {
        const char* number;
        int up;
        const char* stepped;
    } cases[] = {
        {"HL1", 1, "HL2"},     {"HL9", 1, "HL10"},   {"HL2", 0, "HL1"},    {"WL01", 1, "WL02"},
        {"2a", 1, "2b"},    {"2c", 1, "2a"},      {"a", 0, "c"},
        {"b", 0, "a"},         {"1号", 1, "2号"},    {"12层", 0, "11层"},  {"  HL3 ", 1, "HL4"},
        {"   ", 1, ""},        {"", 0, ""},          {"回路", 1, "回路"},  {"AL-A", 1, "AL-A"},
    };
    for (const Case& c : cases) EXPECT_STREQ(StepNumber(c.number, c.up), c.stepped) << c.number << " " << c.up;
}

TEST(IsNonBlank, TrimsInPlace) {
    CString text = "  HL1 ";
    EXPECT_EQ(IsNonBlank(text), 1);
    EXPECT_STREQ(text, "HL1");
    text = " \t ";
    EXPECT_EQ(IsNonBlank(text), 0);
    EXPECT_STREQ(text, "");
}

TEST(FindFilesByPattern, ListsPathsAndNamesUpToTheFirstDot) {
    std::string folder = makeTempDir("schemes");
    CString windowsFolder = windowsPath(folder);
    CStringArray paths, names;
    paths.Add("kept");
    // An empty folder: nothing found, the lists stay as they were.
    EXPECT_EQ(FindFilesByPattern(windowsFolder, "*.txt", paths, names, 1), 0);
    EXPECT_EQ(toVector(paths), std::vector<std::string>{"kept"});
    EXPECT_EQ(names.GetSize(), 0);

    writeFile(folder + onDisk("住宅照明.txt"), "");
    writeFile(folder + "a.b.txt", "");
    writeFile(folder + "readme.doc", "");
    paths.RemoveAll();
    EXPECT_EQ(FindFilesByPattern(windowsFolder, "*.txt", paths, names, 1), 1);
    std::vector<std::string> found = toVector(names);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"a", "住宅照明"}));
    ASSERT_EQ(paths.GetSize(), 2);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        EXPECT_EQ(paths[i].Left(windowsFolder.GetLength()), windowsFolder) << paths[i].GetString();
}

TEST(ReadTextLines, KeepsLinesLeftTrimmedAndDropsEmptyOnes) {
    std::string file = makeTempDir("lines") + "LSTAND.TXT";
    writeFile(file, "照明\r\n   插座回路  \r\n\r\n   \r\n\t空调\r\n");
    CStringArray lines;
    lines.Add("前有");
    EXPECT_EQ(ReadTextLines(lines, windowsPath(file)), 1);
    EXPECT_EQ(toVector(lines), (std::vector<std::string>{"前有", "照明", "插座回路  ", "空调"}));
    EXPECT_EQ(ReadTextLines(lines, windowsPath(file + ".none")), 0);
    EXPECT_EQ(lines.GetSize(), 4);
}

TEST(GetCurrentDocument, NullWithoutAHostDrawing) { EXPECT_EQ(GetCurrentDocument(), nullptr); }

TEST(RunProcessAndWait, ReturnsOnlyOnceTheProgramHasEnded) {
    // The child writes its file after 700 ms: when the call returns, the
    // file is there, so the call waited for the end.
    std::string marker = makeTempDir("wait") + "ended.txt";
    CString program = windowsPath(LIGHTSYS_WAIT_CHILD) + ".exe";
    RunProcessAndWait(program, CString(" 700 ") + marker.c_str());
    EXPECT_EQ(vaelmor::testing::readFile(marker), "done");

    // A program that is not there: back at once, nothing started.
    RunProcessAndWait(windowsPath(makeTempDir("none") + "styledesk") + ".exe", " SETLUMQSYL");
}

namespace {

// A window whose one message notes whether the child's file was there yet.
class MarkerWitness : public CWnd {
public:
    std::string marker;
    int answered = 0;
    bool childStillRunning = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_USER + 5) return CWnd::WindowProc(message, wParam, lParam);
        ++answered;
        childStillRunning = !vaelmor::testing::fileExists(marker);
        return 0;
    }
};

}  // namespace

TEST(RunProcessAndWait, AnswersTheWindowsMessagesWhileItWaits) {
    MarkerWitness witness;
    ASSERT_TRUE(witness.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    witness.marker = makeTempDir("pump") + "ended.txt";
    ::PostMessage(witness.GetSafeHwnd(), WM_USER + 5, 0, 0);
    RunProcessAndWait(windowsPath(LIGHTSYS_WAIT_CHILD) + ".exe", CString(" 700 ") + witness.marker.c_str());
    EXPECT_EQ(witness.answered, 1);
    EXPECT_TRUE(witness.childStillRunning);
    EXPECT_TRUE(vaelmor::testing::fileExists(witness.marker));
    witness.DestroyWindow();
}

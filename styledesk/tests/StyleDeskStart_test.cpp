// The start of the style editor in-process: which command lines open which
// dialog, the mutex of each command word, and the shared memory of the
// style name with its limit of 127 bytes.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <memory>
#include <string>

#include "editor_fixture.h"
#include "styledesk/editor/StyleDeskApp.h"
#include "styledesk/records/StyleNameShare.h"
#include "styledesk_resource.h"
#include "vaelmor/afx/uidriver.h"

namespace ui = vaelmor::ui;
using editortest::EditorTest;
using editortest::StarterShare;

namespace {

// prefix, then piece times over, then suffix.
std::string repeated(const char* piece, int times, const char* prefix = "", const char* suffix = "") {
    std::string out = prefix;
    for (int i = 0; i < times; ++i) out += piece;
    return out += suffix;
}

bool mutexHeld(const char* name) {
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (h) CloseHandle(h);
    return h != nullptr;
}

class StyleDeskStartTest : public EditorTest {
protected:
    // Runs the start for a command line; the dialog that opened (and was
    // left: the plan-annotation dialog with Esc, the drawing-style dialog
    // through its close box, unsaved), or 0.
    UINT dialogOpened(const char* commandLine) {
        UINT opened = 0;
        ui::queueAction([&] {
            if (ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE)) {
                opened = IDD_PLAN_LABEL_STYLE;
                ui::queueAction("escape");
            } else if (ui::findWindow((UINT)IDD_LUMQ_STYLE)) {
                opened = IDD_LUMQ_STYLE;
                ui::queueAction("close");
                ui::queueAction("msgbox no");
            }
        });
        RunStyleDesk(commandLine, root);
        // Actions that no dialog took are not left for the next one.
        ui::clearQueuedActions();
        return opened;
    }
};

}  // namespace

TEST_F(StyleDeskStartTest, TheWholeTrimmedLineMustBeACommandWord) {
    struct Case {
        const char* commandLine;
        UINT opens;
    } cases[] = {
        {" SETPMDIM", IDD_PLAN_LABEL_STYLE},    // as the plan tools start it
        {" setpmdim ", IDD_PLAN_LABEL_STYLE},   // trimmed and upper-cased
        {"\tSetPmDim", IDD_PLAN_LABEL_STYLE},
        {" SETLUMQSYL", IDD_LUMQ_STYLE},        // as the design module starts it
        {"setlumqsyl\t", IDD_LUMQ_STYLE},
        {"SETPMDIM x", 0},                      // not the word alone
        {"SETPMDIMX", 0},
        {"SETLUMQSYL SETPMDIM", 0},
        {"", 0},
        {"  ", 0},
    };
    for (const auto& c : cases) {
        printed.clear();
        EXPECT_EQ(dialogOpened(c.commandLine), c.opens) << "\"" << c.commandLine << "\"";
        if (!c.opens) {
            EXPECT_EQ(printed, "") << "\"" << c.commandLine << "\": " << console();
        }
    }
    EXPECT_FALSE(mutexHeld(kPlanLabelStyleMutex)) << "let go when the dialog ended";
    EXPECT_FALSE(mutexHeld(kDrawingStyleMutex));
}

TEST_F(StyleDeskStartTest, EachWordHoldsItsOwnMutexWhileItRuns) {
    struct Case {
        const char* word;
        const char* own;
        const char* other;
    } cases[] = {{" SETPMDIM", kPlanLabelStyleMutex, kDrawingStyleMutex},
                 {" SETLUMQSYL", kDrawingStyleMutex, kPlanLabelStyleMutex}};
    for (const auto& c : cases) {
        bool own = false, other = true;
        ui::queueAction([&] {
            own = mutexHeld(c.own);
            other = mutexHeld(c.other);
        });
        EXPECT_NE(dialogOpened(c.word), 0u) << c.word;
        EXPECT_TRUE(own) << c.word;
        EXPECT_FALSE(other) << c.word;
        EXPECT_FALSE(mutexHeld(c.own)) << c.word;
    }
}

TEST_F(StyleDeskStartTest, ASecondInstanceOfAWordIsRefusedAndTheOtherWordIsNot) {
    HANDLE drawingRunning = CreateMutexA(nullptr, FALSE, kDrawingStyleMutex);
    ASSERT_NE(drawingRunning, nullptr);
    EXPECT_EQ(dialogOpened(" SETPMDIM"), (UINT)IDD_PLAN_LABEL_STYLE) << "the drawing styles' editor does not block it";
    EXPECT_FALSE(printedText("该程序已经打开")) << console();

    HANDLE planRunning = CreateMutexA(nullptr, FALSE, kPlanLabelStyleMutex);
    ASSERT_NE(planRunning, nullptr);
    ui::queueAction("msgbox ok");
    EXPECT_EQ(dialogOpened(" SETPMDIM"), 0u);
    EXPECT_TRUE(printedText("[Vaelmor软件] 该程序已经打开！\n  (错误)")) << console();
    CloseHandle(planRunning);
    CloseHandle(drawingRunning);
    EXPECT_FALSE(mutexHeld(kPlanLabelStyleMutex)) << "the refused start let go of its handle";
}

TEST(StyleNameShare, WithoutAStarterNothingIsReadOrWritten) {
    StyleNameShare share(kPlanLabelStyleShareName);
    CString name = "旧";
    EXPECT_EQ(share.ReadStyleNameShare(name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(share.WriteStyleNameShare("新"), 0);
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, kPlanLabelStyleShareName), nullptr) << "nothing was made";
}

TEST(StyleNameShare, TheStartersMemoryLivesAsLongAsItsObject) {
    {
        StyleNameShare starter(kDrawingStyleShareName);
        ASSERT_EQ(starter.CreateStyleNameShare(), 1);
        EXPECT_EQ(starter.CreateStyleNameShare(), 1) << "a second call keeps the one memory";
        EXPECT_EQ(starter.WriteStyleNameShare("办公照明"), 1);
        // The editor's side opens what the starter made and hands a name back.
        StyleNameShare editor(kDrawingStyleShareName);
        CString name;
        EXPECT_EQ(editor.ReadStyleNameShare(name), 1);
        EXPECT_STREQ(name, "办公照明");
        EXPECT_EQ(editor.WriteStyleNameShare("住宅照明"), 1);
        EXPECT_EQ(starter.ReadStyleNameShare(name), 1);
        EXPECT_STREQ(name, "住宅照明");
    }
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, kDrawingStyleShareName), nullptr) << "closed with its object";
}

TEST(StyleNameShare, ANameGoesBackWholeUpTo127BytesAndIsCutOnACharacterBeyond) {
    struct Case {
        std::string name;
        std::string back;
    } cases[] = {
        {repeated("A", 123, "照明"), repeated("A", 123, "照明")},         // 127 bytes: whole
        {repeated("照", 63, "", "A"), repeated("照", 63, "", "A")},               // 127 bytes of characters
        {repeated("A", 128), repeated("A", 127)},
        {repeated("照", 64, "A"), repeated("照", 63, "A")},               // 129 bytes: 127
        {repeated("照", 63, "AB"), repeated("照", 62, "AB")},             // byte 127 is a lead byte: 126
        {repeated("照", 200), repeated("照", 63)},
        {"", ""},
    };
    for (const auto& c : cases) {
        StarterShare starter(kDrawingStyleShareName, repeated("x", 127));
        StyleNameShare share(kDrawingStyleShareName);
        EXPECT_EQ(share.WriteStyleNameShare(c.name.c_str()), 1) << c.name.size();
        EXPECT_EQ(starter.name(), c.back) << c.name.size();
        CString read;
        EXPECT_EQ(share.ReadStyleNameShare(read), 1);
        EXPECT_EQ(std::string(read), c.back);
    }
}

TEST(StyleNameShare, AMemoryWithoutItsZeroOrTooSmallIsReadSafely) {
    {
        // A starter that filled all 128 bytes: the name is what fits before the end.
        HANDLE full = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 128, kPlanLabelStyleShareName);
        char* view = (char*)MapViewOfFile(full, FILE_MAP_WRITE, 0, 0, 0);
        std::string fill = repeated("照", 64, "A");  // 129 bytes, of which 128 are there
        std::memcpy(view, fill.data(), 128);
        UnmapViewOfFile(view);
        CString name;
        EXPECT_EQ(StyleNameShare(kPlanLabelStyleShareName).ReadStyleNameShare(name), 1);
        EXPECT_EQ(std::string(name), repeated("照", 63, "A"));
        CloseHandle(full);
    }
    // Smaller than the agreed size: neither read nor written past its end.
    HANDLE small = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, kPlanLabelStyleShareName);
    ASSERT_NE(small, nullptr);
    CString name;
    EXPECT_EQ(StyleNameShare(kPlanLabelStyleShareName).ReadStyleNameShare(name), 0);
    EXPECT_EQ(StyleNameShare(kPlanLabelStyleShareName).WriteStyleNameShare(repeated("A", 100).c_str()), 0);
    CloseHandle(small);
}

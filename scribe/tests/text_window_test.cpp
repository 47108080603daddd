// The text window as an engineer works it: opened by QMX_HZ_WB (once), its
// text typed into the editor with the history of the last 20 states behind
// Undo and Redo, 放置 narrowing the text to the selection or joining its
// lines, text files read and saved with CR LF, its option kept in
// "scribe.ini" over a close, and its two toolbars.
#include "scribe_fixture.h"

#include <fstream>
#include <sstream>

#include "DbText.h"
#include "afxext.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;

namespace {

class TextWindow : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        ASSERT_TRUE(run("QMX_HZ_WB\n@window 2750\n")) << console();
        window = TextModule().textWindow;
        ASSERT_NE(window, nullptr);
    }
    // What the editor shows.
    std::string editorText() const {
        CString text;
        window->m_editor.GetWindowText(text);
        return text.GetString();
    }
    // Types the characters one by one at the end of the editor, as a person
    // does, each a change of its own.
    void type(const std::string& characters) {
        window->m_editor.SetFocus();
        for (char c : characters) {
            const int end = window->m_editor.GetWindowTextLength();
            window->m_editor.SetSel(end, end);
            window->m_editor.SendMessage(WM_CHAR, (WPARAM)(unsigned char)c, 1);
        }
    }
    static std::string fileBytes(const std::string& linuxPath) {
        std::ifstream in(linuxPath, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    TextWindowDlg* window = nullptr;
};

}  // namespace

TEST_F(TextWindow, OpensOnceAndIsRestoredByItsCommand) {
    window->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(run("QMX_HZ_WB\n")) << console();
    EXPECT_EQ(TextModule().textWindow, window) << "no second text window";
    EXPECT_FALSE(window->IsIconic());
    CString caption;
    window->GetWindowText(caption);
    EXPECT_STREQ(caption, "文本—Vaelmor软件");
    EXPECT_EQ(window->SendMessage(3333), 1);
}

// Every character is a state; a line end just typed is none, the first
// character after it records the new line.
TEST_F(TextWindow, TheHistoryKeepsTheLastTwentyStates) {
    type("abcdefghijklmnopqrstuvwxy");   // 25 changes
    ASSERT_EQ(window->m_history.GetSize(), 20);
    EXPECT_STREQ(window->m_history[0], "abcdef");
    EXPECT_STREQ(window->m_history[19], "abcdefghijklmnopqrstuvwxy");
    for (int i = 0; i < 19; ++i) EXPECT_TRUE(ui::run("click 1037")) << ui::lastError();
    EXPECT_EQ(editorText(), "abcdef");
    EXPECT_TRUE(ui::run("click Undo")) << ui::lastError();
    EXPECT_EQ(editorText(), "abcdef") << "nothing before the oldest state";
    EXPECT_TRUE(ui::run("click Redo")) << ui::lastError();
    EXPECT_EQ(editorText(), "abcdefg");
    EXPECT_STREQ(window->m_text, "abcdefg");
    // A new state goes at the end, also after Undo.
    type("Z");
    EXPECT_STREQ(window->m_history[19], "abcdefgZ");
    EXPECT_EQ(window->m_historyPosition, 19);
    const INT_PTR before = window->m_history.GetSize();
    window->m_editor.SendMessage(WM_CHAR, '\r', 1);
    EXPECT_EQ(editorText(), "abcdefgZ\r\n");
    EXPECT_STREQ(window->m_history[19], "abcdefgZ") << "a line end just typed records nothing";
    EXPECT_EQ(window->m_history.GetSize(), before);
}

// An Undo with nothing before it leaves the next change to be recorded.
TEST_F(TextWindow, AnUndoAtTheOldestStateLosesNoLaterChange) {
    type("a");
    EXPECT_TRUE(ui::run("click 1037")) << ui::lastError();
    type("b");
    ASSERT_EQ(window->m_history.GetSize(), 2);
    EXPECT_STREQ(window->m_history[1], "ab");
    EXPECT_EQ(window->m_restoring, 0);
    // After an Undo that changed the text, the next change is recorded too.
    EXPECT_TRUE(ui::run("click 1037")) << ui::lastError();
    EXPECT_EQ(editorText(), "a");
    type("c");
    EXPECT_STREQ(window->m_history[window->m_history.GetSize() - 1], "ac");
}

TEST_F(TextWindow, PlacingNarrowsTheTextToTheSelectionOrJoinsItsLines) {
    ASSERT_TRUE(ui::run("set 1017 \"第一行\n第二行\"")) << ui::lastError();
    const int secondLine = window->m_editor.LineIndex(1);
    window->m_editor.SetSel(secondLine, window->m_editor.GetWindowTextLength());
    EXPECT_TRUE(ui::run("click 放置")) << ui::lastError();
    EXPECT_STREQ(window->m_text, "第二行");
    EXPECT_EQ(editorText(), "第一行\r\n第二行") << "the editor keeps both lines";
    int start = -1, end = -1;
    window->m_editor.GetSel(start, end);
    EXPECT_EQ(start, end) << "the selection is gone";
    ASSERT_TRUE(run("ESC\n")) << console();

    ASSERT_TRUE(ui::run("check 1071")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1017 \" ab \n\n cd \n\"")) << ui::lastError();
    EXPECT_TRUE(ui::run("click 1030")) << ui::lastError();
    EXPECT_STREQ(window->m_text, "abcd");
    EXPECT_EQ(editorText(), " ab \r\n\r\n cd \r\n");
    ASSERT_TRUE(run("100,100\nESC\n")) << console();
    ASSERT_EQ(texts().size(), 1u);
    OdDbTextPtr placed = texts()[0].safeOpenObject();
    EXPECT_EQ(placed->textString(), OdString("abcd"));
}

TEST_F(TextWindow, AnEmptyTextPlacesNothing) {
    EXPECT_TRUE(ui::run("click 1030")) << ui::lastError();
    EXPECT_TRUE(run("")) << console();
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(printedText("左键确定放置点")) << console();
}

TEST_F(TextWindow, TextFilesAreReadAndSavedWithCrLf) {
    const std::string dir = vaelmor::testing::makeTempDir("textfiles");
    {
        std::ofstream lines(dir + "three.txt", std::ios::binary);
        lines << "one\ntwo\r\nthree\n";
    }
    const std::string read = vaelmor::toWindowsPath(dir + "three.txt");
    EXPECT_TRUE(run("@click 从文件读取\n@file " + read + "\n")) << console();
    EXPECT_EQ(editorText(), "one\r\ntwo\r\nthree");
    EXPECT_STREQ(window->m_text, "one\r\ntwo\r\nthree");

    const std::string saved = dir + "saved.txt";
    EXPECT_TRUE(run("@click 保存为文件\n@file " + vaelmor::toWindowsPath(saved) + "\n")) << console();
    EXPECT_EQ(fileBytes(saved), "one\r\ntwo\r\nthree\r\n");

    // An empty text is one line end; a cancelled dialog writes nothing.
    window->m_editor.SetWindowText("");
    window->m_text.Empty();
    const std::string empty = dir + "empty.txt";
    EXPECT_TRUE(run("@click 1036\n@file " + vaelmor::toWindowsPath(empty) + "\n")) << console();
    EXPECT_EQ(fileBytes(empty), "\r\n");
    EXPECT_TRUE(run("@click 1036\n@file cancel\n")) << console();
    // A file that does not open changes nothing.
    EXPECT_TRUE(run("@click 1035\n@file " + vaelmor::toWindowsPath(dir + "missing.txt") + "\n")) << console();
    EXPECT_EQ(editorText(), "");
}

// A file longer than the editor holds: what was cut is told, and the cut
// text is never written over that file unasked (a save elsewhere is not
// asked about). A save that fails says so and keeps the text.
TEST_F(TextWindow, AFileLongerThanTheWindowIsToldAndNeverSavedOverUnasked) {
    const std::string dir = vaelmor::testing::makeTempDir("longfile");
    std::string bytes;
    for (int i = 1; i <= 2500; ++i) bytes += "第" + std::to_string(1000000 + i) + "行照明\r\n";  // 17 bytes a line
    ASSERT_GT(bytes.size(), 30000u);
    vaelmor::testing::writeFile(dir + "long.txt", bytes);
    const std::string path = vaelmor::toWindowsPath(dir + "long.txt");
    clearPrinted();
    EXPECT_TRUE(run("@click 从文件读取\n@file " + path + "\n")) << console();
    // The editor's limit, by whole characters: 29999 bytes, the next
    // character would not fit.
    const int held = window->m_editor.GetWindowTextLength();
    EXPECT_EQ(held, 29999);
    EXPECT_TRUE(printedText("超出了文本窗口的容量（最多 30000 个字节）")) << console();
    EXPECT_TRUE(printedText("只读入了前 29999 个字节（到第 1765 行），其余 12499 个字节没有读入")) << console();

    // The file dialog's own question (the file exists) is answered yes;
    // then the window's: no, or no answer, keeps the file.
    clearPrinted();
    EXPECT_TRUE(run("@click 保存为文件\n@file " + path + "\n@msgbox yes\n@msgbox no\n")) << console();
    EXPECT_TRUE(printedText("是否仍要覆盖?")) << console();
    EXPECT_EQ(vaelmor::testing::readFile(dir + "long.txt"), bytes);
    EXPECT_TRUE(run("@click 保存为文件\n@file " + path + "\n@msgbox yes\n")) << console();
    EXPECT_EQ(vaelmor::testing::readFile(dir + "long.txt"), bytes);
    clearPrinted();
    EXPECT_TRUE(run("@click 保存为文件\n@file " + vaelmor::toWindowsPath(dir + "part.txt") + "\n")) << console();
    EXPECT_FALSE(printedText("是否仍要覆盖")) << console();
    EXPECT_EQ(fileBytes(dir + "part.txt").size(), (size_t)held + 2);

    clearPrinted();
    {
        vaelmor::win32::FailingRenames full(ENOSPC);  // the disk is full
        EXPECT_TRUE(run("@click 保存为文件\n@file " + vaelmor::toWindowsPath(dir + "other.txt") + "\n")) << console();
    }
    EXPECT_TRUE(printedText("保存失败！原文件未被改动。")) << console();
    EXPECT_FALSE(vaelmor::testing::fileExists(dir + "other.txt"));
    EXPECT_EQ(window->m_editor.GetWindowTextLength(), held);

    // Asked and answered yes, the engineer's choice is made.
    EXPECT_TRUE(run("@click 保存为文件\n@file " + path + "\n@msgbox yes\n@msgbox yes\n")) << console();
    EXPECT_EQ(fileBytes(dir + "long.txt").size(), (size_t)held + 2);
}

TEST_F(TextWindow, ClosingKeepsTheOptionAndNothingElse) {
    ASSERT_TRUE(ui::run("check 1071")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1017 abc")) << ui::lastError();
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    EXPECT_EQ(TextModule().textWindow, nullptr);
    EXPECT_EQ(ReadDialogInt("文本—Vaelmor软件", "bCheckChangeRow", 0), 1);
    ASSERT_TRUE(run("QMX_HZ_WB\n@window 2750\n")) << console();
    TextWindowDlg* again = TextModule().textWindow;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_noLineBreakBox.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(again->m_text.IsEmpty());
    EXPECT_EQ(again->m_history.GetSize(), 0);
    // Escape and Return leave it open.
    EXPECT_TRUE(ui::run("escape")) << ui::lastError();
    EXPECT_TRUE(::IsWindow(again->GetSafeHwnd()));
}

TEST_F(TextWindow, TheEditToolbarAddsOkAndCancel) {
    const std::string normal = outputDir + "text-window.png";
    ASSERT_TRUE(ui::run("set 1017 \"照明配电箱\n回路编号 WL1\"")) << ui::lastError();
    ASSERT_TRUE(ui::run("png " + normal)) << ui::lastError();
    EXPECT_EQ(window->m_toolBar.GetCount(), 9);
    EXPECT_FALSE(ui::run("click 1039")) << "no 确定 in the normal toolbar";
    EXPECT_TRUE(ui::run("tooltip 1031")) << ui::lastError();
    EXPECT_TRUE(printedText("1031 提示 “动态拖动放置”")) << console();

    window->m_editedText = texts().empty() ? OdDbObjectId() : texts()[0];
    window->SetEditMode(2);
    EXPECT_EQ(window->m_toolBar.GetCount(), 11);
    EXPECT_EQ(window->m_toolBar.GetItemID(10), 1040u);
    const std::string editing = outputDir + "text-window-editing.png";
    ASSERT_TRUE(ui::run("png " + editing)) << ui::lastError();
    // 确定 and 取消 are not hidden under 不换行放置: the check box moves
    // right of them and the window widens to keep it.
    auto screenRect = [](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    };
    CRect cancelButton, box = screenRect(window->m_noLineBreakBox), frame = screenRect(*window);
    window->m_toolBar.GetItemRect(10, &cancelButton);
    window->m_toolBar.ClientToScreen(&cancelButton);
    EXPECT_GE(box.left, cancelButton.right);
    EXPECT_LE(box.right, frame.right);
    // 取消 leaves the edit form: the normal toolbar again, the check box in its place.
    EXPECT_TRUE(ui::run("click 取消")) << ui::lastError();
    EXPECT_EQ(window->m_toolBar.GetCount(), 9);
    CRect home = screenRect(window->m_noLineBreakBox);
    EXPECT_LT(home.left, box.left);
    EXPECT_GT(vaelmor::testing::inkOf(normal), 0);
    EXPECT_GT(vaelmor::testing::inkOf(editing), 0);
    printf("the text window: %s and %s\n", normal.c_str(), editing.c_str());
}

// The window grows with its frame: the editor in both directions, the
// toolbar in width only.
TEST_F(TextWindow, TheEditorAndTheToolbarFollowTheFrame) {
    CRect editor, bar;
    window->m_editor.GetWindowRect(&editor);
    window->m_toolBar.GetWindowRect(&bar);
    ASSERT_TRUE(ui::run("resize 700 400")) << ui::lastError();
    CRect grownEditor, grownBar;
    window->m_editor.GetWindowRect(&grownEditor);
    window->m_toolBar.GetWindowRect(&grownBar);
    EXPECT_GT(grownEditor.Width(), editor.Width());
    EXPECT_GT(grownEditor.Height(), editor.Height());
    EXPECT_EQ(grownBar.Height(), bar.Height());
    EXPECT_EQ(grownBar.Width() - bar.Width(), grownEditor.Width() - editor.Width());
}

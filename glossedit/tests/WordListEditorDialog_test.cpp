// The word-list editor's dialog (102) worked as a person works it: what it
// opens with, adding, inserting, changing and deleting rows with the file
// rewritten after each, searching, sorting by a click on a header,
// importing and exporting, closing, the files it cannot read or write,
// and a picture of the window.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "WordListEditorDialog.h"
#include "glossedit_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/gdi.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;

namespace {

using Texts = std::vector<std::string>;

// Looks the window up afresh on each call, because actions are queued before the dialog exists.
// The handle is good only while the dialog runs, so control() and the readers built on it belong
// inside queued actions.
HWND dialogWindow() { return ui::findWindow((UINT)IDD_GLOSSEDIT_DIALOG); }
HWND control(int id) { return ::GetDlgItem(dialogWindow(), id); }

// A window that is not there reads as "", just like an empty box, so a check for empty text does
// not prove that the control exists.
std::string textOf(HWND window) {
    char text[1024] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// The rows of the list as "中文|English|序号", top to bottom.
Texts listRows() {
    Texts out;
    HWND list = control(IDC_WORD_LIST);
    const int n = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        std::string row;
        for (int column = 0; column < 3; ++column) {
            char text[512] = "";
            LVITEMA item{};
            // The message takes the row in wParam and the column from iSubItem; a cell longer than
            // 511 bytes would come back cut.
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
            row += (column ? "|" : "") + std::string(text);
        }
        out.push_back(row);
    }
    return out;
}

std::string headerText(int column) {
    char text[256] = "";
    LVCOLUMNA col{};
    // Only the members named in the mask are filled in, so without LVCF_TEXT the buffer would stay
    // empty.
    col.mask = LVCF_TEXT;
    col.pszText = text;
    col.cchTextMax = sizeof text;
    ::SendMessageA(control(IDC_WORD_LIST), LVM_GETCOLUMNA, (WPARAM)column, (LPARAM)&col);
    return text;
}

std::vector<int> selectedRows() {
    std::vector<int> rows;
    HWND list = control(IDC_WORD_LIST);
    // The search starts after the row it is given, so -1 includes row 0, and it returns -1 when no
    // selected row is left. The rows therefore come out in ascending order, whatever order they
    // were picked in.
    for (int i = (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); i >= 0;
         i = (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

// What the window shows at one moment.
struct Shown {
    Texts rows;
    std::string chinese, english, header;
    std::vector<int> selected;
    bool previous = false, next = false;
};

// Makes an action that takes the snapshot when its turn in the queue comes, not when it is queued.
// It holds a reference, so the Shown must outlive run(); the tests declare it in their own body
// for that reason.
ui::Action look(Shown& shown) {
    return [&shown] {
        shown.rows = listRows();
        shown.chinese = textOf(control(IDC_CHINESE));
        shown.english = textOf(control(IDC_ENGLISH));
        // Only the heading of the first column is kept, as that is the one whose text tells the
        // sort order.
        shown.header = headerText(0);
        shown.selected = selectedRows();
        shown.previous = ::IsWindowEnabled(control(IDC_PREVIOUS));
        shown.next = ::IsWindowEnabled(control(IDC_NEXT));
    };
}

// A test first queues the whole session with act() and then calls run(), which blocks in DoModal
// while the queue is played. Expectations on a Shown, on the files or on the printed text
// therefore come after run(). The driver's hooks and the resource handle are global, so SetUp sets
// them and TearDown puts them back for the next test.
class GlossEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::clearQueuedActions();
        // The text is appended for the whole test, across several runs, so a check that something
        // was not printed has to come before a later run that may print it.
        ui::setConsole([this](const std::string& gbk) { printed += gbk; });
        ui::setFailureHandler([](const std::string& gbk) { ADD_FAILURE() << "the driver failed: " << vaelmor::gbkToUtf8(gbk); });
        ui::setStrictMessageBoxes(true);
        savedResources_ = AfxGetResourceHandle();
        // The dialog templates are looked up through this handle, so it must point at the module
        // that holds them before run() makes a dialog.
        AfxSetResourceHandle(vaelmor::thisModule());
        folder = vaelmor::testing::makeTempDir("gloss");
        wordFile = windowsPath("kpwords.wds");
    }
    void TearDown() override {
        // The count is checked before the queue is cleared, or leftovers would go unnoticed. This
        // also proves that each queued answer was used: an expected message box that never came
        // leaves its "msgbox" line behind.
        EXPECT_EQ(ui::queuedActions(), 0u) << "actions left over: a dialog ended early or never opened";
        ui::clearQueuedActions();
        ui::setStrictMessageBoxes(false);
        ui::setFailureHandler(nullptr);
        // The console hook captures this fixture, so it has to be taken away before the fixture is
        // destroyed.
        ui::setConsole(nullptr);
        AfxSetResourceHandle(savedResources_);
    }

    std::string linuxPath(const std::string& name) const { return folder + name; }
    // Names the same file as linuxPath(): the dialog and CWordsLt take the Windows form, the byte
    // helpers the Linux one.
    std::string windowsPath(const std::string& name) const { return vaelmor::toWindowsPath(folder + name); }

    // Saves the entries exactly as given, numbers included, so a test can start from a file whose
    // numbers are not its positions. ASSERT_EQ needs a function that returns void, and on failure
    // it leaves only this helper, not the test.
    void writeWords(const std::string& name, const Texts& entries) const {
        CWordsLt words;
        for (const std::string& e : entries) words.m_entries.Add(e.c_str());
        ASSERT_EQ(words.SaveFile(windowsPath(name).c_str()), 1);
    }
    void writeWords(const Texts& entries) const { writeWords("kpwords.wds", entries); }
    Texts words(const std::string& name = "kpwords.wds") const {
        CWordsLt read;
        Texts out;
        // A file that does not load gives one marker entry, so a comparison fails with a readable
        // text instead of passing for an empty list.
        if (!read.LoadFile(windowsPath(name).c_str())) return {"(unreadable)"};
        for (INT_PTR i = 0; i < read.m_entries.GetSize(); ++i) out.emplace_back(read.m_entries[i].GetString());
        return out;
    }
    // The file as it lies on disk, for the tests where it is damaged or empty or where not one
    // byte may change.
    std::string bytes(const std::string& name = "kpwords.wds") const {
        return vaelmor::testing::readFile(linuxPath(name));
    }

    // What the person will do, in order: an action line or a look.
    void act(const std::string& line) { ui::queueAction(line); }
    void act(ui::Action action) { ui::queueAction(std::move(action)); }
    // Runs the dialog over the word file with the actions queued. A closing
    // with rows asks where to save them: unanswered, that is cancelled.
    INT_PTR run() {
        // Each run makes a new dialog, so only the files carry over from one run to the next, not
        // the rows, the sort order or the selection.
        WordListEditorDialog dialog(wordFile.c_str());
        return dialog.DoModal();
    }

    bool printedText(const std::string& gbk) const { return printed.find(gbk) != std::string::npos; }
    std::string console() const { return vaelmor::gbkToUtf8(printed); }

    std::string folder;     // Linux, with a final "/"
    std::string wordFile;   // Windows
    std::string printed;    // GBK

private:
    HINSTANCE savedResources_ = nullptr;
};

// The numbers are already the positions 0 to 4, so a store that changes nothing writes these same
// texts and words() can be compared with kFive directly.
const Texts kFive = {"照明@lighting@0", "插座@socket-outlet@1", "开关@switch@2", "配电箱@distribution board@3",
                     "电缆@cable@4"};

}  // namespace

TEST_F(GlossEditTest, OpensWithTheFileRowsNumberedInFileOrderAndStoresThemSo) {
    // The numbers 5, 9 and 2 are neither positions nor in ascending order, so 0, 1, 2 in the list
    // can only come from numbering at load, and the unchanged order shows that the old numbers do
    // not sort the rows.
    writeWords({"甲@a@5", "乙@b@9", "丙@c@2"});
    Shown opened, picked;
    act(look(opened));
    act("select 1000 #1");
    act(look(picked));
    act("click 2");
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(opened.rows, (Texts{"甲|a|0", "乙|b|1", "丙|c|2"}));
    EXPECT_EQ(opened.header, "中文－输入顺序");
    EXPECT_EQ(opened.chinese, "");
    // Picking a row puts it into the boxes and stores the list as numbered.
    EXPECT_EQ(picked.chinese, "乙");
    EXPECT_EQ(picked.english, "b");
    EXPECT_EQ(words(), (Texts{"甲@a@0", "乙@b@1", "丙@c@2"}));
}

TEST_F(GlossEditTest, AddStripsTheBlanksOfTheChineseAndInsertKeepsThem) {
    writeWords(kFive);
    Shown added, inserted;
    act("set 1001 \" 接 地 \"");
    act("set 1002 earthing");
    act("click 3");
    act(look(added));
    // The row is picked before the boxes are set, because picking fills them with the row's own
    // texts.
    act("select 1000 #1");
    act("set 1001 \"接 地\"");
    act("set 1002 earth");
    act("click 6");
    act(look(inserted));
    act("click 2");
    run();
    EXPECT_EQ(added.rows.back(), "接地|earthing|5");
    EXPECT_EQ(added.chinese, "");
    EXPECT_EQ(added.english, "");
    ASSERT_EQ(inserted.rows.size(), 7u);
    EXPECT_EQ(inserted.rows[1], "接 地|earth|1");
    EXPECT_EQ(inserted.rows[2], "插座|socket-outlet|2");
    // The added row had number 5 and ends with 6: the insert took number 1 and moved every row
    // from there on up by one. "接 地" kept its blank and so stands beside "接地" as an entry of its
    // own.
    EXPECT_EQ(words(), (Texts{"照明@lighting@0", "接 地@earth@1", "插座@socket-outlet@2", "开关@switch@3",
                              "配电箱@distribution board@4", "电缆@cable@5", "接地@earthing@6"}));
}

TEST_F(GlossEditTest, InsertBeforeTheFourthRowTakesNumberThreeAndDeleteGivesItBack) {
    writeWords(kFive);
    Shown inserted, deleted;
    act("select 1000 #3");
    act("set 1001 照度");
    act("set 1002 illuminance");
    act("click 6");
    act(look(inserted));
    act("select 1000 #3");      // the new row: the one current already
    act("click 4");
    act("msgbox yes");
    act(look(deleted));
    act("click 2");
    run();
    EXPECT_EQ(inserted.rows, (Texts{"照明|lighting|0", "插座|socket-outlet|1", "开关|switch|2", "照度|illuminance|3",
                                    "配电箱|distribution board|4", "电缆|cable|5"}));
    EXPECT_EQ(inserted.chinese, "");
    EXPECT_EQ(deleted.rows, (Texts{"照明|lighting|0", "插座|socket-outlet|1", "开关|switch|2",
                                   "配电箱|distribution board|3", "电缆|cable|4"}));
    // 配电箱 went from 3 to 4 with the insert and back to 3 with the delete, so the file holds the
    // five entries it began with, numbers included.
    EXPECT_EQ(words(), kFive);
    EXPECT_TRUE(printedText("您确定要删除吗？")) << console();
}

TEST_F(GlossEditTest, AChineseTextThatIsThereAsksBeforeItIsReplacedAndKeepsItsNumber) {
    writeWords(kFive);
    Shown declined, replaced;
    act("set 1001 开关");
    act("set 1002 wall switch");
    act("click 3");
    act("msgbox no");
    act(look(declined));
    act("set 1001 开关");
    act("set 1002 wall switch");
    act("key enter 1002");      // Enter in a box is 新增
    act("msgbox yes");
    act(look(replaced));
    act("click 2");
    run();
    EXPECT_EQ(declined.rows[2], "开关|switch|2");
    EXPECT_EQ(declined.rows.size(), 5u);
    EXPECT_EQ(replaced.rows[2], "开关|wall switch|2");
    // Still five rows: neither answer appends a second 开关. A yes changes only the English of the
    // row that is there, a no changes nothing.
    EXPECT_EQ(replaced.rows.size(), 5u);
    EXPECT_EQ(words()[2], "开关@wall switch@2");
    EXPECT_TRUE(printedText("已存在该中文词条，是否替换？")) << console();
}

TEST_F(GlossEditTest, ChangingTheBoxesAndPickingAnotherRowAsksToChange) {
    writeWords(kFive);
    Shown kept, dropped;
    act("select 1000 #0");
    act("set 1002 lighting installation");
    // Picking row 1 while the boxes differ from row 0 brings up the question, so its answer has to
    // be the next action, before any look.
    act("select 1000 #1");
    act("msgbox yes");
    act(look(kept));
    act("set 1002 socket");
    act("select 1000 #2");
    act("msgbox no");
    act(look(dropped));
    act("click 2");
    run();
    EXPECT_EQ(kept.rows[0], "照明|lighting installation|0");
    // After the yes the boxes hold the newly picked row, not the text just saved; the change went
    // to row 0, the one being left.
    EXPECT_EQ(kept.english, "socket-outlet");
    EXPECT_EQ(dropped.rows[1], "插座|socket-outlet|1");
    EXPECT_EQ(dropped.chinese, "开关");
    EXPECT_EQ(words()[0], "照明@lighting installation@0");
    EXPECT_TRUE(printedText("您是否确定要修改？")) << console();
}

TEST_F(GlossEditTest, WithoutACurrentRowInsertAndDeleteAskForOne) {
    writeWords(kFive);
    Shown afterDelete;
    act("click 6");
    act("msgbox ok");
    act("click 4");
    act("msgbox ok");
    // Deleting the last row leaves no current row, so an insert asks again
    // rather than read the number of a row that is gone.
    act("select 1000 #4");
    act("click 4");
    act("msgbox yes");
    act("set 1001 照度");
    act("click 6");
    act("msgbox ok");
    act(look(afterDelete));
    act("click 2");
    run();
    // The text is printed by the first refusal already, so this check says nothing about the later
    // insert. That one is proved by its own "msgbox ok", which TearDown would find unused, and by
    // the row count staying at four.
    EXPECT_TRUE(printedText("请先选择要一项！")) << console();
    EXPECT_TRUE(printedText("请先选择一个词条！")) << console();
    EXPECT_EQ(afterDelete.rows.size(), 4u);
    EXPECT_EQ(afterDelete.chinese, "照度");
    EXPECT_EQ(words(), (Texts(kFive.begin(), kFive.begin() + 4)));
}

TEST_F(GlossEditTest, HeadersSortTheViewAndTheFileKeepsItsOrder) {
    // Two rows share an English text and two a Chinese one, so both sorts meet ties: the two
    // "lighting" rows keep the order 0, 2, while the two 插座 rows are ordered by their English,
    // outlet before socket.
    writeWords({"照明@lighting@0", "插座@socket@1", "A@lighting@2", "插座@outlet@3"});
    Shown byEnglish, alphabetic, byInput;
    act("column 1000 #1");
    act(look(byEnglish));
    act("select 1000 #0");      // a store: the file keeps its slots
    act("column 1000 #0");
    act(look(alphabetic));
    act("column 1000 #0");
    act(look(byInput));
    act("click 2");
    run();
    EXPECT_EQ(byEnglish.rows, (Texts{"照明|lighting|0", "A|lighting|2", "插座|outlet|3", "插座|socket|1"}));
    // Sorting by English leaves the first heading as it was, so that heading alone does not tell
    // the order of the view.
    EXPECT_EQ(byEnglish.header, "中文－输入顺序");
    EXPECT_EQ(alphabetic.rows, (Texts{"A|lighting|2", "插座|outlet|3", "插座|socket|1", "照明|lighting|0"}));
    EXPECT_EQ(alphabetic.header, "中文－－字母顺序");
    // Row 0 was selected before the click; the sort drops the selection, so a row number from
    // before it is not carried over to a different entry.
    EXPECT_TRUE(alphabetic.selected.empty());
    EXPECT_EQ(byInput.rows, (Texts{"照明|lighting|0", "插座|socket|1", "A|lighting|2", "插座|outlet|3"}));
    EXPECT_EQ(byInput.header, "中文－－输入顺序");
    EXPECT_EQ(words(), (Texts{"照明@lighting@0", "插座@socket@1", "A@lighting@2", "插座@outlet@3"}));
}

TEST_F(GlossEditTest, SearchWalksTheHitsWithPreviousAndNext) {
    writeWords(kFive);
    Shown first, second, last, back;
    act("click 1004");
    act("msgbox ok");           // no keyword
    act("set 1003 灯具");
    act("click 1004");
    act("msgbox ok");           // not found
    // The keyword is found inside the English texts: rows 1, 2 and 4 hold a "c", rows 0 and 3 do
    // not.
    act("set 1003 c");          // socket-outlet, switch, cable
    act("click 1004");
    act(look(first));
    act("click 1006");
    act(look(second));
    act("click 1006");
    act(look(last));
    act("click 1005");
    act(look(back));
    act("click 2");
    run();
    EXPECT_TRUE(printedText("请输入关键词!")) << console();
    EXPECT_TRUE(printedText("没有找到您要搜索的词！")) << console();
    EXPECT_TRUE(printedText("Vaelmor公司")) << console();
    EXPECT_EQ(first.selected, (std::vector<int>{1}));
    EXPECT_FALSE(first.previous);
    EXPECT_TRUE(first.next);
    EXPECT_EQ(second.selected, (std::vector<int>{1, 2}));   // earlier hits stay selected
    EXPECT_TRUE(second.previous);
    EXPECT_EQ(last.selected, (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(last.next);
    EXPECT_TRUE(last.previous);
    // Stepping back from the last hit, row 4, leaves a hit ahead again, so 下一个 is enabled once
    // more.
    EXPECT_TRUE(back.next);
}

TEST_F(GlossEditTest, ImportSkipsPairsThatAreThereAndExportReadsBack) {
    writeWords(kFive);
    // Blanks in the Chinese are dropped before comparing, so "照 明" with "lighting" is the pair
    // already there and is skipped. 照明 with another English text is a new pair, which makes 5 + 2
    // = 7 rows.
    writeWords("more.wds", {"照 明@lighting@0", "照明@illumination@1", "接地@earthing@2"});
    Shown imported;
    act("click 7");
    act("file " + windowsPath("more.wds"));
    act(look(imported));
    act("dblclick 1000 #0");    // every row selected
    act("click 5");
    act("file " + windowsPath("all.wds"));
    act("click 2");
    run();
    EXPECT_EQ(imported.rows.size(), 7u);
    EXPECT_EQ(imported.rows[5], "照明|illumination|5");
    EXPECT_EQ(imported.rows[6], "接地|earthing|6");
    const Texts all = words("all.wds");
    EXPECT_EQ(all.size(), 7u);
    // The view is in number order here, so the numbers given by the export equal those in the word
    // file; in a sorted view the two would differ.
    EXPECT_EQ(words(), all);

    // Into an editor that starts empty: the same rows, kept out of its own
    // file until they are saved.
    vaelmor::testing::writeFile(linuxPath("kpwords.wds"), "");
    Shown fresh;
    act("click 7");
    act("file " + windowsPath("all.wds"));
    act(look(fresh));
    act("click 2");
    act("file " + windowsPath("again.wds"));
    run();
    EXPECT_EQ(fresh.rows, imported.rows);
    // Importing alone did not write the word file: it is still empty after closing, and the rows
    // went only to the file named when closing.
    EXPECT_EQ(bytes(), "");
    EXPECT_EQ(words("again.wds"), all);
}

TEST_F(GlossEditTest, ExportWritesTheSelectedRowsNumberedInViewOrder) {
    writeWords(kFive);
    act("column 1000 #1");      // by English: cable, distribution board, lighting, socket-outlet, switch
    // Row 4 of this view is switch and row 0 is cable. They are picked in that order but exported
    // from top to bottom, so cable gets 0 and switch 1 in place of their own numbers 4 and 2.
    act("select 1000 #4");
    act("toggle 1000 #0");
    act("click 5");
    act("file " + windowsPath("two.wds"));
    act("select 1000 #2");      // one row: the boxes take it again
    act("click 5");
    act("file " + windowsPath("one.wds"));
    act("click 2");
    run();
    EXPECT_EQ(words("two.wds"), (Texts{"电缆@cable@0", "开关@switch@1"}));
    EXPECT_EQ(words("one.wds"), (Texts{"照明@lighting@0"}));
}

TEST_F(GlossEditTest, ClosingAsksWhereToSaveTheRowsOnlyWhenThereAreAny) {
    // No word file has been written yet, so the dialog has no rows and closes without asking. This
    // run has to come first, as the printed text is kept and the second run does ask.
    act("click 2");
    run();
    EXPECT_FALSE(printedText("另存为")) << console();

    writeWords(kFive);
    act("column 1000 #1");
    act("click 2");
    act("file " + windowsPath("closed.wds"));
    run();
    // View order, each row with its own number.
    EXPECT_EQ(words("closed.wds"), (Texts{"电缆@cable@4", "配电箱@distribution board@3", "照明@lighting@0",
                                         "插座@socket-outlet@1", "开关@switch@2"}));
    // Saving on closing writes a copy in view order; the word file keeps its own order even though
    // the view was sorted.
    EXPECT_EQ(words(), kFive);
}

TEST_F(GlossEditTest, AFileThatIsNoWordListIsSaidSoAndNeverWrittenOver) {
    writeWords(kFive);
    const std::string whole = bytes();
    // Three bytes short, the last entry is incomplete, which the loader must refuse rather than
    // hand over the entries before it.
    const std::string cut = whole.substr(0, whole.size() - 3);
    vaelmor::testing::writeFile(linuxPath("kpwords.wds"), cut);
    writeWords("good.wds", {"接地@earthing@0"});
    vaelmor::testing::writeFile(linuxPath("bad.wds"), cut);
    Shown opened, added;
    act("msgbox ok");           // the damaged file
    act(look(opened));
    act("set 1001 照度");
    act("click 3");
    act(look(added));
    act("click 7");
    // Two files at once: each name in quotes, the whole answer in quotes.
    act("file \"\"" + windowsPath("bad.wds") + "\" \"" + windowsPath("good.wds") + "\"\"");
    act("msgbox ok");           // the bad import
    act("click 2");
    // The row added by hand makes the closing ask where to save; cancelling leaves no file that
    // could hide a write to the damaged one.
    act("file cancel");
    run();
    EXPECT_TRUE(printedText("已损坏")) << console();
    EXPECT_TRUE(printedText("不是有效的词库文件")) << console();
    EXPECT_TRUE(opened.rows.empty());
    EXPECT_EQ(added.rows, (Texts{"照度||0"}));
    // The added row showed in the list with number 0, yet the file still has its damaged bytes:
    // after a failed load the add is not stored.
    EXPECT_EQ(bytes(), cut);
    EXPECT_EQ(bytes("bad.wds"), cut);
}

TEST_F(GlossEditTest, AStoreThatFailsIsSaidSoAndTheOldFileStays) {
    writeWords(kFive);
    const std::string before = bytes();
    // Set up only after writeWords() and bytes(), since the word file must be saved before renames
    // begin to fail. From here on the store that follows 新增 cannot finish.
    vaelmor::win32::FailingRenames failing(EIO);
    act("set 1001 照度");
    act("click 3");
    act("msgbox ok");
    act("click 2");
    run();
    failing.end();
    EXPECT_TRUE(printedText("保存失败")) << console();
    EXPECT_EQ(bytes(), before);
}

TEST_F(GlossEditTest, TheSystemMenuOpensTheAboutBox) {
    std::string about;
    // The call does not return until the about box is closed, so the next two actions are played
    // while it is open. "click IDOK" must come before "click 2", which is meant for the main
    // dialog.
    act([] { ::SendMessageA(dialogWindow(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0); });
    act([&about] { about = textOf(ui::findWindow((UINT)IDD_ABOUTBOX)); });
    act("click IDOK");
    act("click 2");
    run();
    EXPECT_EQ(about, "关于 中英文词库编辑器1.0");
}

TEST_F(GlossEditTest, APictureOfTheWindowShowsItsRows) {
    writeWords(kFive);
    // The picture goes to a folder of its own, and its path is printed at the end so that a person
    // can look at it.
    const std::string png = vaelmor::testing::makeTempDir("png") + "glossedit.png";
    act("select 1000 #1");
    act([&png] { ASSERT_TRUE(ui::renderPng(dialogWindow(), png)) << ui::lastError(); });
    act("click 2");
    run();
    int width = 0, height = 0;
    ASSERT_TRUE(vaelmor::testing::pictureSize(png, width, height));
    // 212 x 229 dialog units in 宋体 9 (6 x 12 pixels for 4 x 8 units).
    EXPECT_GE(width, 318);
    // 212 * 6 / 4 = 318 and 229 * 12 / 8 = 343.5 pixels are the client area alone; the caption and
    // frame add to it, hence at least and not equal.
    EXPECT_GE(height, 343);
    std::printf("glossedit window: %s\n", png.c_str());
}

// Nothing is written beforehand and no message-box answer is queued: a missing file opens as an
// empty list without a word, unlike a damaged one, and the first 新增 creates it with number 0.
TEST_F(GlossEditTest, AMissingWordFileIsMadeByTheFirstChange) {
    Shown opened;
    act(look(opened));
    act("set 1001 照明");
    act("set 1002 lighting");
    act("click 3");
    act("click 2");
    run();
    EXPECT_TRUE(opened.rows.empty());
    EXPECT_EQ(words(), (Texts{"照明@lighting@0"}));
}

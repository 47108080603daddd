// The phrase dialog as an engineer works it: opened by QMX_HZ_CZ on the
// categories of the library folder (Chinese file names included), the
// phrases of a category numbered in input order with their English from
// the word list, phrases added after the clicked one and deleted (a second
// 删 deleting nothing), categories added and deleted, the phrases sorted by
// pinyin (GBK byte order) or English, another folder chosen (never a
// wildcard in the registry), QMX_HZ_PICKCZ, 竖放 and 放置 placing the phrase,
// the dialog growing, and its rectangle kept over a close.
#include "scribe_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "KpGlb.h"
#include "scribe/dialogs/PhraseLibraryDlg.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;

namespace {

// open() puts this into its "@window" line, so it has to agree with the caption of the dialog.
const char kTitle[] = "词组调用—Vaelmor软件";

// Fixture that drives the real dialog. A test writes its category files and word list first and
// then calls open(), because the list of categories is compared right after opening. Control ids
// and the dialog's own members are both read, so a test can tell what is shown from what is
// stored.
class PhraseDialog : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        // The trailing backslash lets names be appended directly. It is also the form in which
        // control 1017 shows the folder and in which the registry file is compared.
        library = rootWindows + "词库\\";
        ::CreateDirectory(library, nullptr);
        // A file that is no category: the dialog opens with none chosen, so
        // that choosing one loads it (a click on the chosen entry changes
        // nothing).
        KpRegSetTextCzFile(library + "上次.txt");
    }
    // Fetches the dialog pointer anew at each call, which a test that closes and reopens the
    // dialog depends on. The ASSERTs leave this helper, not the calling test, so after a failure
    // here the test runs on with the pointer it had.
    void open() {
        ASSERT_TRUE(run(std::string("QMX_HZ_CZ\n@window ") + kTitle + "\n")) << console();
        dialog = TextModule().phraseDialog;
        ASSERT_NE(dialog, nullptr);
    }
    // For actions that need no answer. A click that raises a message box or asks for a point goes
    // through run() instead, where the lines after the click supply the answer.
    void act(const std::string& action) { ASSERT_TRUE(ui::run(action)) << action << ": " << ui::lastError(); }
    // Writes the bytes as given, with no line end added, so a test decides about blank lines,
    // repeats and the final CRLF itself.
    void category(const char* name, const std::string& bytes) {
        vaelmor::testing::writeFile(linuxOf(library + name + ".txt"), bytes);
    }
    std::string fileOf(const char* name) const { return vaelmor::testing::readFile(linuxOf(library + name + ".txt")); }
    bool exists(const char* name) const { return vaelmor::testing::fileExists(linuxOf(library + name + ".txt")); }
    // Each row as "中文#number".
    std::vector<std::string> rows() const {
        // Column 0 is the Chinese and column 2 the input number, counted from 0; the English of
        // column 1 is compared separately. The number travels with its phrase when the list is
        // sorted, so "安装#1" may stand in the third row.
        std::vector<std::string> out;
        for (int i = 0; i < dialog->m_phraseList.GetItemCount(); ++i)
            out.push_back(std::string(dialog->m_phraseList.GetItemText(i, 0)) + "#" +
                          std::string(dialog->m_phraseList.GetItemText(i, 2)));
        return out;
    }
    // Keeps the order of the list box, so comparisons check the order of the categories as well as
    // their names.
    std::vector<std::string> categories() const {
        std::vector<std::string> out;
        for (int i = 0; i < dialog->m_categoryList.GetCount(); ++i) {
            CString name;
            dialog->m_categoryList.GetText(i, name);
            out.push_back(name.GetString());
        }
        return out;
    }
    CString textOf(int id) const {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
    // GetColumn fills the buffer supplied through pszText, up to cchTextMax. The buffer belongs to
    // this call, and the return copies it into a CString before it goes.
    CString heading() const {
        char text[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        dialog->m_phraseList.GetColumn(0, &column);
        return text;
    }
    // A small word list of its own in the root.
    void writeWords(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        // Replaces kpWords.wds in the root with just these pairs. The tests call it before open(),
        // so the dialog finds the list when it starts.
        CWordsLt words;
        for (const auto& p : pairs) words.SetWord(p.first, p.second);
        ASSERT_TRUE(words.SaveFile(rootWindows + "kpWords.wds"));
    }
    CString library;
    // Not owned. Null until the first open(), and not reset by "close": after a close it must not
    // be used until open() has set it again.
    PhraseLibraryDlg* dialog = nullptr;
};

}  // namespace

TEST_F(PhraseDialog, OpensOnTheFoldersCategoriesWithTheCurrentOneChosenAndNoPhrases) {
    category("照明", "灯具\r\n");
    category("接地", "接地装置\r\n");
    category("A类", "A\r\n");
    // Replaces the file set in SetUp(), so this test opens with a category already chosen.
    KpRegSetTextCzFile(library + "照明.txt");
    open();
    // The files were written in the order 照明, 接地, A类; the list shows them as A类, 接地, 照明, which
    // makes 照明 entry 2.
    EXPECT_EQ(categories(), (std::vector<std::string>{"A类", "接地", "照明"}));
    EXPECT_EQ(dialog->m_categoryList.GetCurSel(), 2);
    EXPECT_TRUE(rows().empty()) << "no phrases until a category is chosen";
    EXPECT_STREQ(textOf(1017), library);
    EXPECT_STREQ(KpRegGetTextCzFile(""), library + "照明.txt");
    // Chinese ticked and English not is the starting state of the placement tests; "check 1029"
    // there makes it both.
    EXPECT_EQ(dialog->m_bChinese, 1);
    EXPECT_EQ(dialog->m_bEnglish, 0);
    // Another entry than the chosen 照明 has to be clicked, since a click on the chosen one would
    // load nothing.
    act("select 1026 接地");
    EXPECT_EQ(rows(), (std::vector<std::string>{"接地装置#0"}));
    EXPECT_STREQ(dialog->m_strFile, library + "接地.txt");
    EXPECT_STREQ(textOf(1030), "接地");
    // Opened again while open: nothing.
    ASSERT_TRUE(run("QMX_HZ_CZ\n")) << console();
    EXPECT_EQ(TextModule().phraseDialog, dialog);
}

TEST_F(PhraseDialog, EmptyAndRepeatedLinesAreLeftOutAndSavingKeepsInputOrder) {
    category("照明", "A\r\n\r\nB\r\nA\r\n");
    open();
    act("select 1026 照明");
    // The empty line takes no number, and the second A is dropped in favour of the first: A is 0
    // and B is 1, not 2.
    EXPECT_EQ(rows(), (std::vector<std::string>{"A#0", "B#1"}));
    dialog->SavePhraseFile();
    // Saving writes each phrase with a CRLF and then one empty line. Loading skips empty lines, so
    // that last one never becomes a phrase.
    EXPECT_EQ(fileOf("照明"), "A\r\nB\r\n\r\n");
}

TEST_F(PhraseDialog, APhraseAddedAfterTheClickedRowIsStoredRightAfterIt) {
    category("照明", "A\r\nB\r\nC\r\n");
    open();
    act("select 1026 照明");
    act("select 1027 #0");
    EXPECT_EQ(dialog->m_nSelRow, 0);
    // The click also copies the phrase into the edit, which is why the edit is set again before
    // adding.
    EXPECT_STREQ(textOf(1018), "A");
    act("set 1018 X");
    act("click 1022");
    // Row 0 was clicked, so X goes in at index 1. B moves from 1 to 2 and C from 2 to 3, and the
    // file follows the same order.
    EXPECT_EQ(fileOf("照明"), "A\r\nX\r\nB\r\nC\r\n\r\n");
    EXPECT_EQ(rows(), (std::vector<std::string>{"A#0", "X#1", "B#2", "C#3"}));
    // With no row clicked it goes to the end.
    dialog->m_nSelRow = -1;
    act("set 1018 Y");
    act("click 1022");
    EXPECT_EQ(rows().back(), "Y#4");
    // A phrase the list holds adds no row.
    act("set 1018 B");
    act("click 1022");
    EXPECT_EQ(rows().size(), 5u);
}

// A phrase file that cannot be written (a full disk): the dialog says so,
// the phrase stays listed where it was added and the file is as it was; the
// next change that saves writes it too.
TEST_F(PhraseDialog, AFailedSaveSaysSoAndKeepsTheChangeInTheDialog) {
    category("照明", "A\r\nB\r\n");
    open();
    act("select 1026 照明");
    act("set 1018 X");
    // Forgets what was printed before, so that the messages checked below can come only from the
    // failing click.
    clearPrinted();
    {
        // Makes renames fail with ENOSPC while it lives. The braces end it before the next click,
        // whose save has to succeed.
        vaelmor::win32::FailingRenames full(ENOSPC);  // the disk is full
        act("click 1022");
    }
    EXPECT_TRUE(printedText("词组文件")) << console();
    EXPECT_TRUE(printedText("保存失败！原文件未被改动。")) << console();
    EXPECT_TRUE(printedText("磁盘空间不足")) << console();
    EXPECT_EQ(fileOf("照明"), "A\r\nB\r\n");
    // No row was clicked, so X is at the end. It stays listed although the file does not have it.
    EXPECT_EQ(rows(), (std::vector<std::string>{"A#0", "B#1", "X#2"}));
    act("set 1018 Y");
    act("click 1022");
    // A save writes the whole list and not just the new phrase, so the X that failed before
    // reaches the file together with Y.
    EXPECT_EQ(fileOf("照明"), "A\r\nB\r\nX\r\nY\r\n\r\n");
    // A deletion the file cannot take stays made in the list.
    act("select 1027 #0");
    clearPrinted();
    {
        vaelmor::win32::FailingRenames full(ENOSPC);  // the disk is full
        act("click 1023");
    }
    EXPECT_TRUE(printedText("保存失败！原文件未被改动。")) << console();
    EXPECT_EQ(rows().size(), 3u);
    // The file still has A while the list is down to three rows; the two differ until a later save
    // succeeds.
    EXPECT_EQ(fileOf("照明"), "A\r\nB\r\nX\r\nY\r\n\r\n");
}

TEST_F(PhraseDialog, APhraseWithEnglishMayGoIntoTheWordList) {
    writeWords({{"照明", "lighting"}});
    category("照明", "照明\r\n");
    open();
    act("select 1026 照明");
    EXPECT_STREQ(dialog->m_phraseList.GetItemText(0, 1), "lighting");
    act("set 1018 插座");
    act("set 1019 socket-outlet");
    // Adding a phrase that has English raises a question, so the click and its answer go in one
    // script. The answer yes stores the pair in the word list.
    ASSERT_TRUE(run("@click 1022\n@msgbox yes\n")) << console();
    EXPECT_EQ(rows(), (std::vector<std::string>{"照明#0", "插座#1"}));
    EXPECT_STREQ(dialog->m_phraseList.GetItemText(1, 1), "socket-outlet");
    // A fresh object loaded from disk proves that the pair was saved, not just held in memory by
    // the dialog.
    CWordsLt words;
    ASSERT_TRUE(words.LoadFile(rootWindows + "kpWords.wds"));
    EXPECT_STREQ(words.LookupEnglish("插座"), "socket-outlet");
    // Already listed: no row, but the question still comes.
    act("set 1018 照明");
    act("set 1019 illumination");
    ASSERT_TRUE(run("@click 1022\n@msgbox no\n")) << console();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(PhraseDialog, ADeletionDeletesTheClickedRowAndASecondDeletesNothing) {
    category("照明", "A\r\nB\r\nC\r\n");
    open();
    act("select 1026 照明");
    act("select 1027 #0");
    act("click 1023");
    // The rows left are numbered again from 0: B goes from 1 to 0 and C from 2 to 1.
    EXPECT_EQ(rows(), (std::vector<std::string>{"B#0", "C#1"}));
    EXPECT_EQ(fileOf("照明"), "B\r\nC\r\n\r\n");
    EXPECT_STREQ(textOf(1018), "");
    // -1 means no row is clicked. Were the old index 0 kept, the next click on 1023 would delete
    // B, which has moved into that row.
    EXPECT_EQ(dialog->m_nSelRow, -1) << "nothing stays chosen";
    act("click 1023");
    EXPECT_EQ(rows().size(), 2u) << "B, never chosen, stays";
    act("select 1027 #1");
    act("click 1023");
    EXPECT_EQ(rows(), (std::vector<std::string>{"B#0"}));
}

TEST_F(PhraseDialog, ACategoryTypedWithItsExtensionIsAddedOnce) {
    category("照明", "A\r\n");
    open();
    act("set 1030 new.txt");
    act("click 1031");
    // The typed ".txt" is taken off for the list and not doubled in the file name. The new
    // category goes to the end, after 照明.
    EXPECT_EQ(categories(), (std::vector<std::string>{"照明", "new"}));
    EXPECT_TRUE(exists("new"));
    // The file is created empty at once, before any phrase is added.
    EXPECT_EQ(fileOf("new"), "");
    // Names are compared without regard to case, so NEW counts as the new that is already listed.
    act("set 1030 NEW");
    act("click 1031");
    EXPECT_EQ(categories().size(), 2u);
    // A Chinese name through the path mapping.
    act("set 1030 防雷");
    act("click 1031");
    EXPECT_TRUE(exists("防雷"));
}

TEST_F(PhraseDialog, DeletingACategoryAsksAndRemovesItsFile) {
    category("照明", "A\r\n");
    category("接地", "B\r\n");
    open();
    // With no category chosen the click must give a notice and no question, which is why its box
    // is answered with ok and not with yes or no.
    dialog->m_categoryList.SetCurSel(-1);
    clearPrinted();
    ASSERT_TRUE(run("@click 1032\n@msgbox ok\n")) << console();
    EXPECT_TRUE(printedText("请先选择需要删除的词组文件.")) << console();
    act("select 1026 接地");
    // The answer no has to leave the file in place; the same click answered with yes then removes
    // it.
    ASSERT_TRUE(run("@click 1032\n@msgbox no\n")) << console();
    EXPECT_TRUE(exists("接地"));
    clearPrinted();
    ASSERT_TRUE(run("@click 1032\n@msgbox yes\n")) << console();
    EXPECT_TRUE(printedText("确认要删除词组文件:")) << console();
    EXPECT_FALSE(exists("接地"));
    EXPECT_EQ(categories(), (std::vector<std::string>{"照明"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"B#0"})) << "the phrase list does not change";
}

TEST_F(PhraseDialog, PinyinOrderIsTheGbkByteOrderAndASecondClickGoesBack) {
    category("照明", "照明\r\n安装\r\nB\r\n电缆\r\na\r\n");
    open();
    act("select 1026 照明");
    // The column is given by its index because its heading text changes with the order.
    act("column 1027 #0");
    EXPECT_EQ(dialog->m_bPinyinOrder, 1);
    EXPECT_STREQ(heading(), "中文－拼音顺序");
    // In GBK, B is 42 and a is 61 (hex), so capitals come before small letters; 安 begins with B0,
    // 电 with B5 and 照 with D5. Single-byte text therefore precedes the Chinese.
    EXPECT_EQ(rows(), (std::vector<std::string>{"B#2", "a#4", "安装#1", "电缆#3", "照明#0"}));
    act("column 1027 #0");
    EXPECT_STREQ(heading(), "中文－输入顺序");
    // The way back uses the input numbers, which the first sort left with their phrases: 0, 1, 2,
    // 3, 4.
    EXPECT_EQ(rows(), (std::vector<std::string>{"照明#0", "安装#1", "B#2", "电缆#3", "a#4"}));
}

TEST_F(PhraseDialog, EnglishOrderFollowsTheWordList) {
    writeWords({{"照明", "lighting"}, {"插座", "socket-outlet"}, {"电缆", "cable"}, {"接地", "earthing"}});
    category("照明", "照明\r\n插座\r\n电缆\r\n接 地\r\n");
    open();
    act("select 1026 照明");
    // The row keeps "接 地" as it was typed; the blank is left out just for the lookup, which finds
    // 接地.
    EXPECT_STREQ(dialog->m_phraseList.GetItemText(3, 1), "earthing") << "looked up without its blanks";
    act("column 1027 English");
    // The order is cable, earthing, lighting, socket-outlet, which are the input numbers 2, 3, 0,
    // 1.
    EXPECT_EQ(rows(), (std::vector<std::string>{"电缆#2", "接 地#3", "照明#0", "插座#1"}));
    // This heading has an ASCII hyphen, while those shown after a click on column 0 have a
    // full-width dash. The strings are not interchangeable in a comparison.
    EXPECT_STREQ(heading(), "中文-输入顺序") << "the heading stays";
    const std::string picture = outputDir + "phrase-dialog.png";
    act("png " + picture);
    EXPECT_GT(vaelmor::testing::inkOf(picture), 0);
    printf("the phrase dialog: %s\n", picture.c_str());
}

TEST_F(PhraseDialog, WithoutTheWordListEnglishCannotBeTicked) {
    // Has to happen before open(), which is when WordListAvailable is expected to be 0. The result
    // is ignored because the file need not exist.
    std::remove(linuxOf(rootWindows + "kpWords.wds").c_str());
    category("照明", "照明\r\n");
    open();
    EXPECT_EQ(TextModule().WordListAvailable, 0);
    // Ticking the box raises a message, and once that is answered the tick is gone again, from the
    // control and from m_bEnglish.
    ASSERT_TRUE(run("@check 1029\n@msgbox ok\n")) << console();
    EXPECT_EQ(dialog->IsDlgButtonChecked(1029), BST_UNCHECKED);
    EXPECT_EQ(dialog->m_bEnglish, 0);
    act("select 1026 照明");
    EXPECT_STREQ(dialog->m_phraseList.GetItemText(0, 1), "");
}

TEST_F(PhraseDialog, AnotherFolderGivesItsFirstCategoryAndNeverAWildcard) {
    category("照明", "A\r\n");
    const CString other = rootWindows + "其他词库\\";
    ::CreateDirectory(other, nullptr);
    vaelmor::testing::writeFile(linuxOf(other + "动力.txt"), "电动机\r\n");
    vaelmor::testing::writeFile(linuxOf(other + "电缆.txt"), "电缆\r\n");
    const CString empty = rootWindows + "空目录\\";
    ::CreateDirectory(empty, nullptr);
    open();
    // The folder is given without its final backslash, and the dialog has to add it, as the text
    // of 1017 shows.
    ASSERT_TRUE(run("@click 1021\n@folder " + std::string(empty.Left(empty.GetLength() - 1)) + "\n")) << console();
    EXPECT_TRUE(categories().empty());
    EXPECT_STREQ(textOf(1017), empty);
    EXPECT_STREQ(KpRegGetTextCzFile(""), library + "上次.txt") << "a folder without categories keeps the file";
    ASSERT_TRUE(run("@click 1021\n@folder " + std::string(other.Left(other.GetLength() - 1)) + "\n")) << console();
    // In the order the file system lists them.
    EXPECT_EQ(categories(), (std::vector<std::string>{"电缆", "动力"}));
    EXPECT_STREQ(KpRegGetTextCzFile(""), other + "电缆.txt");
    EXPECT_EQ(dialog->m_categoryList.GetCurSel(), 0);
    // Unlike opening, changing the folder loads the phrases of the first category at once, with no
    // click on it.
    EXPECT_EQ(rows(), (std::vector<std::string>{"电缆#0"}));
}

TEST_F(PhraseDialog, TakingAMultiLineTextJoinsItsParagraphs) {
    // \P is the paragraph break of an MText; it must vanish from the phrase with nothing put in
    // its place.
    addMText("第一行\\P第二行", OdGePoint3d(0, 10, 0), 2.5);
    open();
    // The click starts a pick in the drawing, and the next line answers it with a point on the
    // text.
    ASSERT_TRUE(run("@click 1033\n1,10\n")) << console();
    EXPECT_STREQ(dialog->m_strChinese, "第一行第二行");
    EXPECT_STREQ(textOf(1018), "第一行第二行");
}

TEST_F(PhraseDialog, VerticalPlacementStripsTheBlanksButLeavesTheEdit) {
    open();
    act("set 1018 接 地");
    // The first line after the click is the point; ESC then ends the placing, which would
    // otherwise go on asking.
    ASSERT_TRUE(run("@click 1028\n10,10\nESC\n")) << console();
    EXPECT_STREQ(dialog->m_strChinese, "接地");
    EXPECT_STREQ(textOf(1018), "接 地");
    EXPECT_EQ(dialog->m_bVertical, 1);
    const std::vector<OdDbObjectId> placed = texts();
    // One text for each character, so the blank must have been removed before the split, or there
    // would be three.
    ASSERT_EQ(placed.size(), 2u);
    OdDbTextPtr first = placed[0].safeOpenObject(), second = placed[1].safeOpenObject();
    EXPECT_STREQ(KpGlb::TransToCStr(first->textString()), "接");
    EXPECT_STREQ(KpGlb::TransToCStr(second->textString()), "地");
    // The rows are 5 apart, so 地 stands at y = 5 when 接 is placed from y = 10.
    EXPECT_NEAR(second->position().y, 10 - 5, 1e-9) << "one row down";
    EXPECT_EQ(groups().size(), 1u);
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
}

TEST_F(PhraseDialog, APhrasePlacedOnATextBecomesItsString) {
    // With its base at 8.6 and a height of 2.8, the middle of this text is at 8.6 + 1.4 = 10, the
    // height of the point picked below.
    const OdDbObjectId old = addText("旧文字", OdGePoint3d(10, 8.6, 0), 2.8);
    open();
    act("set 1018 照明配电箱");
    ASSERT_TRUE(run("@click 1024\n10,10\nESC\n")) << console();
    const std::vector<OdDbObjectId> placed = texts();
    ASSERT_EQ(placed.size(), 1u) << "no text is added";
    // Read through the old id: the existing object gets the new string and is not replaced by
    // another.
    EXPECT_STREQ(KpGlb::TransToCStr(OdDbTextPtr(old.safeOpenObject())->textString()), "照明配电箱");
    // Elsewhere it is written anew, half its height below the point.
    ASSERT_TRUE(run("@click 1024\n100,100\nESC\n")) << console();
    const std::vector<OdDbObjectId> now = texts();
    ASSERT_EQ(now.size(), 2u);
    OdDbTextPtr added = now[1].safeOpenObject();
    // Half of the height 2.8 is 1.4, so the base lies at 98.6 and the middle of the text at the
    // point.
    EXPECT_NEAR(added->position().y, 100 - 1.4, 1e-9);
    EXPECT_EQ(added->verticalMode(), OdDb::kTextBase);
    // Both boxes ticked with an empty Chinese phrase: nothing.
    act("check 1029");
    act("set 1018  ");
    act("set 1019 lighting");
    ASSERT_TRUE(run("@click 1024\n200,200\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 2u);
}

TEST_F(PhraseDialog, ItGrowsAndKeepsItsRectangleOverAClose) {
    category("照明", "A\r\n");
    open();
    CRect before, list;
    dialog->GetWindowRect(&before);
    dialog->m_phraseList.GetWindowRect(&list);
    // The size is given for the whole window. The list is expected to take up all of the growth,
    // 120 across and 80 down.
    act("resize " + std::to_string(before.Width() + 120) + " " + std::to_string(before.Height() + 80));
    CRect grown, grownList;
    dialog->GetWindowRect(&grown);
    dialog->m_phraseList.GetWindowRect(&grownList);
    EXPECT_EQ(grownList.Width(), list.Width() + 120);
    EXPECT_EQ(grownList.Height(), list.Height() + 80);
    act("select 1026 照明");
    const std::string picture = outputDir + "phrase-dialog-grown.png";
    act("png " + picture);
    printf("the phrase dialog grown: %s\n", picture.c_str());
    // Closing saves the rectangle under "记忆" and clears the module's pointer, so the next open()
    // works with a new dialog.
    act("close");
    EXPECT_EQ(TextModule().phraseDialog, nullptr);
    EXPECT_EQ(ReadDialogInt("记忆", "right", 0) - ReadDialogInt("记忆", "left", 0), grown.Width());
    open();
    CRect again;
    dialog->GetWindowRect(&again);
    EXPECT_EQ(again, grown);
    // The phrases of 照明 are not loaded again, although it was chosen before the close.
    EXPECT_TRUE(rows().empty());
}

// The hand-edited or damaged rectangle of "记忆" (edges at the ends of int,
// whose width overflows) is as if none were saved: the dialog opens where
// its template puts it, its columns sized from that.
TEST_F(PhraseDialog, ASavedRectangleNoWindowCanHaveIsNotRestored) {
    category("照明", "A\r\n");
    open();
    // Measured before anything is written to "记忆" by hand, as the rectangle to expect when the
    // saved one is refused.
    CRect designed;
    dialog->GetWindowRect(&designed);
    act("close");
    // Written after the close, because closing saves the rectangle itself and would overwrite
    // these values. The width would be 2147483647 + 2147483648 = 4294967295, more than an int
    // holds, while the height of 100 is ordinary, so it is the width that must be refused.
    WriteDialogString("记忆", "left", "-2147483648");
    WriteDialogString("记忆", "right", "2147483647");
    WriteDialogString("记忆", "top", "0");
    WriteDialogString("记忆", "bottom", "100");
    open();
    CRect opened;
    dialog->GetWindowRect(&opened);
    EXPECT_EQ(opened, designed);
    EXPECT_GT(dialog->m_phraseList.GetColumnWidth(0), 0);
    // A column at least as wide as the dialog would mean that the widths came from the refused
    // rectangle.
    EXPECT_LT(dialog->m_phraseList.GetColumnWidth(0), designed.Width());
    act("close");
}

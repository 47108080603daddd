// The find and replace dialog as an engineer works it: opened by
// QMX_HZ_FIND (once), folded to 136 pixels or showing its list at 327,
// 匹配整个词 enabled only for a word, 全图查找 and 替换全部, the window
// selection of 框选查找 and 框选替换 through QMX_HZ_FIND_SEL, 替换选定 over the
// rows chosen, its state and position kept in "scribe.ini" over a close,
// and a double click on a hit zooming to it with a rectangle around it.
#include "scribe_fixture.h"

#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "scribe/dialogs/FindReplaceDlg.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// Names the window to the UI driver and also the section that the dialog's settings are read from,
// so it has to match the dialog's title exactly.
const char kTitle[] = "查找替换文本—Vaelmor软件";

// Fixture that opens the find dialog before each test. ui::run works the controls by their ids,
// run() also feeds the command line, and the checks compare the dialog's members and list with the
// strings in the drawing.
class FindDialog : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        open();
    }
    // Closing the dialog sets findDialog to null, so a test that closes it and opens it again has
    // to come through here to get a valid dialog pointer.
    void open() {
        ASSERT_TRUE(run(std::string("QMX_HZ_FIND\n@window ") + kTitle + "\n")) << console();
        dialog = static_cast<FindReplaceDlg*>(TextModule().globals.findDialog);
        ASSERT_NE(dialog, nullptr);
    }
    int height() const {
        CRect r;
        dialog->GetWindowRect(&r);
        return r.Height();
    }
    std::string rowText(int row) const { return dialog->m_resultList.GetItemText(row, 1).GetString(); }
    std::string stringOf(const OdDbObjectId& id) const {
        return KpGlb::TransToCStr(OdDbTextPtr(id.safeOpenObject())->textString()).GetString();
    }
    // Reads the real member of the resval union, so name has to be a variable of real type such as
    // VIEWSIZE.
    static double realVar(const char* name) {
        sds_resbuf v{};
        sds_getvar(name, &v);
        return v.resval.rreal;
    }
    static OdGePoint3d pointVar(const char* name) {
        sds_resbuf v{};
        sds_getvar(name, &v);
        return OdGePoint3d(v.resval.rpoint[0], v.resval.rpoint[1], v.resval.rpoint[2]);
    }
    FindReplaceDlg* dialog = nullptr;
};

}  // namespace

TEST_F(FindDialog, OpensOnceFoldedAndUnfoldsItsList) {
    ASSERT_TRUE(run("QMX_HZ_FIND\n")) << console();
    EXPECT_EQ(TextModule().globals.findDialog, dialog) << "a second QMX_HZ_FIND does nothing";
    EXPECT_EQ(height(), FindReplaceDlg::kFoldedHeight);
    CString label;
    dialog->m_showResults.GetWindowText(label);
    EXPECT_STREQ(label, "显示查找结果");
    const std::string folded = outputDir + "find-dialog-folded.png";
    ASSERT_TRUE(ui::run("png " + folded)) << ui::lastError();
    // Control 1062 is m_showResults. Its label names what the next click does, so it changes
    // together with the height.
    ASSERT_TRUE(ui::run("click 1062")) << ui::lastError();
    EXPECT_EQ(height(), FindReplaceDlg::kUnfoldedHeight);
    dialog->m_showResults.GetWindowText(label);
    EXPECT_STREQ(label, "隐藏查找结果");
    EXPECT_GT(vaelmor::testing::inkOf(folded), 0);
    printf("the folded dialog: %s\n", folded.c_str());
}

TEST_F(FindDialog, WholeWordIsOfferedForWordsOnly) {
    // 1052 is the text to find and 1054 the whole-word box. Chinese characters do not count as
    // word characters, while the ASCII letters and digits of abc12 do.
    ASSERT_TRUE(ui::run("set 1052 照明")) << ui::lastError();
    EXPECT_FALSE(dialog->GetDlgItem(1054)->IsWindowEnabled());
    ASSERT_TRUE(ui::run("set 1052 abc12")) << ui::lastError();
    EXPECT_TRUE(dialog->GetDlgItem(1054)->IsWindowEnabled());
}

TEST_F(FindDialog, FindingAndReplacingInTheWholeDrawing) {
    const OdDbObjectId a = addText("WL1 照明", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("wl1 插座", OdGePoint3d(0, 10, 0));
    addText("AL1", OdGePoint3d(0, 20, 0));
    ASSERT_TRUE(ui::run("click 1062")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1052 WL1")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1053 WL2")) << ui::lastError();
    ASSERT_TRUE(run("@click 全图查找\n")) << console();
    ASSERT_EQ(dialog->m_results.size(), 2u);
    EXPECT_EQ(dialog->m_resultList.GetItemCount(), 2);
    EXPECT_EQ(dialog->m_resultList.GetItemText(0, 0), CString("文字"));
    EXPECT_EQ(rowText(1), "wl1 插座");
    const std::string listed = outputDir + "find-dialog.png";
    ASSERT_TRUE(ui::run("png " + listed)) << ui::lastError();
    printf("the dialog with its hits: %s\n", listed.c_str());
    ASSERT_TRUE(run("@click 替换全部\n")) << console();
    EXPECT_EQ(stringOf(a), "WL2 照明");
    // The replacement goes in as typed: wl1 becomes WL2, not wl2.
    EXPECT_EQ(stringOf(b), "WL2 插座");
    // The list row shows the new string, while the hit stored behind it does not change.
    EXPECT_EQ(rowText(0), "WL2 照明");
    EXPECT_STREQ(dialog->m_results[0].text, "WL1 照明") << "the hit keeps the string of the search";
    // A second 替换全部 without a new search finds the texts changed.
    ASSERT_TRUE(ui::run("set 1053 WL3")) << ui::lastError();
    // WL3 stands in the edit control but has not reached the members, which still say WL1 to WL2,
    // and neither text has WL1 left to match.
    ASSERT_TRUE(run("@click 替换全部\n")) << console();
    EXPECT_EQ(stringOf(a), "WL2 照明") << "替换全部 uses the members as the last search took them";
    // 全图替换 finds again and replaces.
    ASSERT_TRUE(ui::run("set 1052 WL2")) << ui::lastError();
    ASSERT_TRUE(run("@click 全图替换\n")) << console();
    EXPECT_EQ(stringOf(a), "WL3 照明");
}

TEST_F(FindDialog, TheWindowSelectionFindsOrReplaces) {
    // Both texts read N1, so position alone decides: x = 0 is inside the window that ends at x =
    // 20, and x = 100 is not.
    const OdDbObjectId inside = addText("N1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId outside = addText("N1", OdGePoint3d(100, 0, 0));
    ASSERT_TRUE(ui::run("set 1052 N1")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1053 N2")) << ui::lastError();
    ASSERT_TRUE(run("@click 框选查找\nW -10,-10 20,10\n\n")) << console();
    EXPECT_EQ(dialog->m_selectionMode, 0);
    ASSERT_EQ(dialog->m_results.size(), 1u);
    EXPECT_EQ(stringOf(inside), "N1") << "框选查找 only lists";
    ASSERT_TRUE(run("@click 框选替换\nW -10,-10 20,10\n\n")) << console();
    EXPECT_EQ(stringOf(inside), "N2");
    EXPECT_EQ(stringOf(outside), "N1");
    // An empty selection empties the list and says so.
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_FIND_SEL\nW 500,500 600,600\n\n")) << console();
    EXPECT_TRUE(printedText("未选中实体！")) << console();
    EXPECT_TRUE(dialog->m_results.empty());
}

TEST_F(FindDialog, ReplaceSelectedTakesTheChosenRowsOnly) {
    const OdDbObjectId a = addText("K1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("K1 b", OdGePoint3d(0, 10, 0));
    const OdDbObjectId c = addText("K1 c", OdGePoint3d(0, 20, 0));
    ASSERT_TRUE(ui::run("click 1062")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1052 K1")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1053 K9")) << ui::lastError();
    ASSERT_TRUE(run("@click 全图查找\n")) << console();
    ASSERT_EQ(dialog->m_results.size(), 3u);
    // select leaves row 0 as the one chosen row and toggle adds row 2 to it, so row 1 stays out
    // and its text keeps K1.
    ASSERT_TRUE(ui::run("select 1061 #0")) << ui::lastError();
    ASSERT_TRUE(ui::run("toggle 1061 #2")) << ui::lastError();
    ASSERT_TRUE(run("@click 替换选定\n")) << console();
    EXPECT_EQ(stringOf(a), "K9");
    EXPECT_EQ(stringOf(b), "K1 b");
    EXPECT_EQ(stringOf(c), "K9 c");
}

TEST_F(FindDialog, ItsStateAndPositionAreKeptOverAClose) {
    ASSERT_TRUE(ui::run("click 1062")) << ui::lastError();
    // The word has to be set before 1054 is checked, because the whole-word box is enabled for a
    // word alone.
    ASSERT_TRUE(ui::run("set 1052 cat")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1053 dog")) << ui::lastError();
    ASSERT_TRUE(ui::run("check 1055")) << ui::lastError();
    ASSERT_TRUE(ui::run("check 1054")) << ui::lastError();
    ASSERT_TRUE(ui::run("uncheck 1059")) << ui::lastError();
    ASSERT_TRUE(ui::run("move 120 80")) << ui::lastError();
    CRect before;
    dialog->GetWindowRect(&before);
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    EXPECT_EQ(TextModule().globals.findDialog, nullptr);
    EXPECT_EQ(ReadDialogString(kTitle, "sFind", ""), CString("cat"));
    // The fallback is 0, so a 1 can come only from what the close stored.
    EXPECT_EQ(ReadDialogInt(kTitle, "DisplayResult", 0), 1);
    // The dialog is opened afresh, so the values checked next have to come from the settings and
    // not from the members of the one closed.
    open();
    EXPECT_STREQ(dialog->m_findText, "cat");
    EXPECT_STREQ(dialog->m_replacement, "dog");
    EXPECT_EQ(dialog->m_matchCase, 1);
    EXPECT_EQ(dialog->m_matchWord, 1);
    EXPECT_EQ(dialog->m_searchAttributes, 0);
    EXPECT_EQ(dialog->m_searchTexts, 1);
    EXPECT_EQ(dialog->m_showResults.GetCheck(), BST_CHECKED);
    EXPECT_EQ(height(), FindReplaceDlg::kUnfoldedHeight);
    CRect after;
    dialog->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    // Return and Escape leave it open.
    ASSERT_TRUE(ui::run("escape")) << ui::lastError();
    ASSERT_TRUE(ui::run("enter")) << ui::lastError();
    EXPECT_EQ(TextModule().globals.findDialog, dialog);
    // The dialog closed, the sub-command only says so.
    ASSERT_TRUE(ui::run("close")) << ui::lastError();
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_FIND_SEL\n")) << console();
    EXPECT_TRUE(printedText("对话框已关闭，命令结束!"));
}

TEST_F(FindDialog, ADoubleClickZoomsToTheHitAndFramesIt) {
    // Created first so that it becomes row 0. The second text at the origin matches too, which
    // shows that the zoom goes to the row clicked and not to just some hit.
    const OdDbObjectId text = addText("WL1", OdGePoint3d(100, 50, 0), 2.5);
    addText("WL1", OdGePoint3d(0, 0, 0), 2.5);
    ASSERT_TRUE(ui::run("click 1062")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1052 WL1")) << ui::lastError();
    ASSERT_TRUE(run("@click 全图查找\n")) << console();
    ASSERT_EQ(dialog->m_results.size(), 2u);
    ASSERT_EQ(dialog->m_results[0].entity, text);
    // REDRAW clears temporary vectors drawn earlier, so that the four counted below belong to this
    // hit.
    ASSERT_TRUE(run("REDRAW\n@dblclick 1061 #0\n")) << console();
    OdGeExtents3d box;
    OdDbTextPtr(text.safeOpenObject())->getGeomExtents(box);
    // The corners are pushed out along the diagonal by 7.5 times the box height, which is 7.5 * h
    // * sqrt(0.5) on each axis. For a box 2.5 high that is 18.75 along the diagonal and about
    // 13.26 in x and in y.
    const double h = box.maxPoint().y - box.minPoint().y, push = 7.5 * h * std::sqrt(0.5);
    const OdGePoint3d low(box.minPoint().x - push, box.minPoint().y - push, 0);
    const OdGePoint3d high(box.maxPoint().x + push, box.maxPoint().y + push, 0);
    // The view's centre is the middle of the window, one unit wider each way.
    const OdGePoint3d centre = pointVar("VIEWCTR");
    EXPECT_NEAR(centre.x, (low.x + high.x) / 2, 1e-3);
    EXPECT_NEAR(centre.y, (low.y + high.y) / 2, 1e-3);
    // The 2 is one unit above and one below. The height may come out larger, because a wide box
    // has to fit the width of the window as well.
    EXPECT_GE(realVar("VIEWSIZE"), high.y - low.y + 2 - 1e-3);
    // The rectangle around the pushed extents, four temporary vectors.
    const auto& vectors = vaelmor::host::temporaryVectors().primitives();
    ASSERT_EQ(vectors.size(), 4u);
    EXPECT_NEAR(vectors[0].points[0].x, low.x, 1e-6);
    EXPECT_NEAR(vectors[1].points[1].y, high.y, 1e-6);
    EXPECT_EQ(vectors[0].traits.color, 7);
    const std::string picture = outputDir + "zoomed-hit.png";
    ASSERT_TRUE(run("PNG " + picture + "\n")) << console();
    EXPECT_GT(vaelmor::testing::inkOf(picture), 0);
    printf("the hit zoomed to: %s\n", picture.c_str());
}

TEST_F(FindDialog, AFlatHitIsFramedByItsWidth) {
    // A height of zero would give a push of zero, so the width of 40 takes its place: 7.5 * 40 *
    // sqrt(0.5) is about 212.13.
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(40, 0, 0));
    // Called directly, without the list and a double click, because a line has no text to be found
    // by.
    dialog->ZoomToEntity(line, 1.0);
    const auto& vectors = vaelmor::host::temporaryVectors().primitives();
    ASSERT_EQ(vectors.size(), 4u);
    const double push = 7.5 * 40 * std::sqrt(0.5);
    EXPECT_NEAR(vectors[0].points[0].y, -push, 1e-6) << "a horizontal line still gets a height";
    ASSERT_TRUE(run("")) << console();
    // The framed box runs from about -212.13 to 212.13 in y, so the view has to be more than
    // 424.26 high.
    EXPECT_GT(realVar("VIEWSIZE"), 2 * push);
}

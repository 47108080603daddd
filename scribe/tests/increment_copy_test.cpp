// The increment copy as an engineer works it: QMX_HZ_DZ picks a text on
// the part that is to count, the increment dialog tells how many copies a
// placement makes and how far apart, and every click places them with the
// part counting on ("A1" → A2, A3, A4, then A5 at the next click); a text
// where a copy lands takes the copy's string, the source never; a count
// that cannot go lower stays and says so. The dialog in its two forms
// (增量 and 复制, each with its own settings), its boxes of which one is
// always ticked, its arrows, and Enter doing nothing. The copies pictured
// and read back.
#include "scribe_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbText.h"
#include "KpGlb.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

const char kIncrementTitle[] = "增量—Vaelmor软件";
const char kCopyTitle[] = "复制—Vaelmor软件";

class IncrementCopy : public TextCommandTest {
protected:
    void act(const std::string& action) { ASSERT_TRUE(ui::run(action)) << action << ": " << ui::lastError(); }
    // The middle of the bottom of the bytes' box: on the text's outline,
    // where the host's pick finds it, and inside the part.
    std::string pickOn(const OdDbObjectId& text, int start, int length) {
        OdGePoint3d c1, c2, c3, c4;
        EXPECT_EQ(GetSubTextBox(text, c1, c2, c3, c4, start, length), 1);
        const OdGePoint3d p = c1 + (c2 - c1) / 2;
        char point[64];
        std::snprintf(point, sizeof point, "%.6f,%.6f", p.x, p.y);
        return point;
    }
    // The strings and x positions of the texts, in drawing order.
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const OdDbObjectId& id : texts())
            out.push_back(KpGlb::TransToCStr(OdDbTextPtr(id.safeOpenObject())->textString()).GetString());
        return out;
    }
    OdGePoint3d positionOf(const OdDbObjectId& id) const { return OdDbTextPtr(id.safeOpenObject())->position(); }
    // The dialog values set before the drag: step and count (数量 alone).
    static std::string values(int step, int count) {
        return std::string("@window ") + kIncrementTitle + "\n@set 1066 " + std::to_string(step) + "\n@set 1065 " +
               std::to_string(count) + "\n";
    }
};

}  // namespace

TEST_F(IncrementCopy, ThreeCopiesShareTheDragAndTheSpacingFollows) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n" + values(1, 3) + "~30,0\n30,0\n" +
                    "@window " + kIncrementTitle + "\n@png " + outputDir + "increment-dialog.png\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(positionOf(texts()[i]).x, 10.0 * i, 1e-9);
        EXPECT_NEAR(positionOf(texts()[i]).y, 0.0, 1e-9);
    }
    // The spacing followed the cursor; the dialog, closed with the
    // command, keeps it under its title.
    EXPECT_EQ(OpenIncrementDialog(), nullptr);
    EXPECT_STREQ(ReadDialogString(kIncrementTitle, "Dist", ""), "10.000000");
    EXPECT_TRUE(printedText("选择递增的源文本<右键取消>:")) << console();
    EXPECT_TRUE(printedText("请确定放置点:")) << console();
    EXPECT_TRUE(printedText("*放弃.")) << console();
    EXPECT_GT(vaelmor::testing::inkOf(outputDir + "increment-dialog.png"), 0);
}

// Within one command the part goes on from the last copy placed; every
// placement starts again at the source.
TEST_F(IncrementCopy, ThePartCarriesOverToTheNextPlacement) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n" + values(1, 3) + "~0,-30\n0,-30\n" +
                    "@set 1065 1\n~0,-50\n0,-50\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
    EXPECT_TRUE(positionOf(texts()[3]).isEqualTo(OdGePoint3d(0, -30, 0)));
    EXPECT_TRUE(positionOf(texts()[4]).isEqualTo(OdGePoint3d(0, -50, 0)));
}

TEST_F(IncrementCopy, TheSpacingAloneFitsTheCopiesAndScalesByTheRatio) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n" + values(1, 1) +
                    "@check 1069\n@uncheck 1070\n@set 1064 10\n~35,0\n35,0\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_NEAR(positionOf(texts()[3]).x, 30.0, 1e-9);
    // The dialog's values stay in "scribe.ini" under its title.
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "Count", 0), 3) << "the count followed the cursor";
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "ChkDist", 0), 1);
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "ChkCount", 1), 0);
    EXPECT_STREQ(ReadDialogString(kIncrementTitle, "Dist", ""), "10.000000");
    // Plot scale 50, condition scale 100: 10 is 5 units; the dialog opens
    // as it was left.
    setScales(50, 100);
    const OdDbObjectId second = addText("B7", OdGePoint3d(0, 50, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(second, 1, 1) + "\n~20,50\n20,50\nESC\n")) << console();
    const std::vector<std::string> all = strings();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[5], "B8");
    EXPECT_NEAR(positionOf(texts()[5]).x, 5.0, 1e-9);
    EXPECT_NEAR(positionOf(texts()[8]).x, 20.0, 1e-9);
    EXPECT_EQ(all[8], "B11");
}

TEST_F(IncrementCopy, NumeralsLettersAndStemsCountOn) {
    const OdDbObjectId floor = addText("第一层", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(floor, 2, 2) + "\n" + values(1, 2) + "~0,-20\n0,-20\nESC\n"))
        << console();
    const OdDbObjectId building = addText("B栋", OdGePoint3d(50, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(building, 0, 1) + "\n~50,-20\n50,-20\nESC\n")) << console();
    const OdDbObjectId group = addText("甲组", OdGePoint3d(100, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(group, 0, 2) + "\n@set 1066 -1\n@set 1065 1\n~100,-10\n100,-10\nESC\n"))
        << console();
    const OdDbObjectId tens = addText("第九章", OdGePoint3d(150, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(tens, 2, 2) + "\n@set 1066 1\n@set 1065 3\n~150,-30\n150,-30\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"第一层", "第二层", "第三层", "B栋", "C栋", "D栋", "甲组", "癸组",
                                                   "第九章", "第十章", "第十一章", "第十二章"}));
}

// A copy that lands on a text writes its string there; the source and the
// copies of the same placement are never written over, however close.
TEST_F(IncrementCopy, ATextWhereACopyLandsTakesItsStringButNeverTheSource) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId there = addText("A9", OdGePoint3d(0, -10, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n" + values(1, 1) + "~0,-10\n0,-10\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1", "A2"})) << "no text added";
    EXPECT_EQ(texts()[1], there);
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n" + values(1, 3) + "~1.5,0\n1.5,0\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1", "A2", "A2", "A3", "A4"}));
}

TEST_F(IncrementCopy, ACountThatCannotGoLowerStaysAndSaysSo) {
    const OdDbObjectId source = addText("3号", OdGePoint3d(0, 0, 0));
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 0, 1) + "\n" + values(-5, 1) + "~0,-10\n0,-10\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"3号", "3号"})) << "never the absolute value 2";
    EXPECT_TRUE(printedText("保留原值")) << console();
}

TEST_F(IncrementCopy, NothingToCountIsToldAndChangesNothing) {
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
    const OdDbObjectId word = addText("配电", OdGePoint3d(0, 20, 0));
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_DZ\n10,0\n")) << console();
    EXPECT_TRUE(printedText("\n你选中的实体不是文本,请选择TEXT实体!")) << console();
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(word, 0, 2) + "\n")) << console();
    EXPECT_TRUE(printedText("\n没有要递增的类型!")) << console();
    ASSERT_TRUE(run("QMX_HZ_DZ\n500,500\nESC\n")) << console();
    EXPECT_TRUE(printedText("\n选择实体：")) << console();
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_EQ(OpenIncrementDialog(), nullptr);
}

TEST_F(IncrementCopy, WithTheDialogClosedDuringTheDragNothingIsPlaced) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 1, 1) + "\n@window " + kIncrementTitle + "\n@close\n" +
                    "~30,0\n30,0\n~0,-30\n0,-30\nESC\n"))
        << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(OpenIncrementDialog(), nullptr);
}

TEST_F(IncrementCopy, TheDialogKeepsOneBoxTickedAndItsArrowsTheirLimits) {
    ASSERT_NE(ShowIncrementDialog(), nullptr);
    act(std::string("window ") + kIncrementTitle);
    IncrementDlg* dialog = OpenIncrementDialog();
    EXPECT_EQ(dialog->m_chkCount, 1);
    EXPECT_EQ(dialog->m_chkDist, 0);
    EXPECT_EQ(dialog->m_nAddValue, 10);
    act("uncheck 1070");
    EXPECT_EQ(dialog->IsDlgButtonChecked(1070), BST_CHECKED) << "the last ticked box ticks again";
    act("check 1069");
    act("uncheck 1070");
    EXPECT_EQ(dialog->IsDlgButtonChecked(1070), BST_UNCHECKED);
    act("uncheck 1069");
    EXPECT_EQ(dialog->IsDlgButtonChecked(1069), BST_CHECKED);
    act("set 1065 2");
    act("spin 1067 down 3");
    EXPECT_EQ(dialog->m_nCount, 1) << "never below 1";
    act("spin 1067 up 2");
    EXPECT_EQ(dialog->m_nCount, 3);
    act("set 1066 1");
    act("spin 1068 down 3");
    EXPECT_EQ(dialog->m_nAddValue, -2) << "the step goes below 0";
    // A field left blank keeps its number.
    act("set 1064 ");
    dialog->Refresh();
    EXPECT_DOUBLE_EQ(dialog->m_dDist, 1.0);
    act("enter");
    act("escape");
    EXPECT_NE(OpenIncrementDialog(), nullptr) << "Enter and Escape do not close it";
    EXPECT_EQ(::SendMessage(dialog->GetSafeHwnd(), 3333, 0, 0), 1);
    act("close");
    EXPECT_EQ(OpenIncrementDialog(), nullptr);
    EXPECT_EQ(TextModule().globals.incrementDialog, nullptr);
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "AddValue", 0), -2);
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "Count", 0), 3);
}

// A count from 1 to as many as a placement makes, a step within int, a
// spacing of 0 or more: what lies beyond is refused with the message and
// changes nothing, the arrows stop at the ends (no overflow at INT_MAX), and
// what a hand-edited file holds beyond them is not taken.
TEST_F(IncrementCopy, TheFieldsTakeOnlyWhatAPlacementCanDrawAndTheArrowsStopAtTheirEnds) {
    WriteDialogString(kIncrementTitle, "Count", "99999999999");
    WriteDialogString(kIncrementTitle, "AddValue", "2147483648");
    WriteDialogString(kIncrementTitle, "Dist", "1e400");
    ASSERT_NE(ShowIncrementDialog(), nullptr);
    act(std::string("window ") + kIncrementTitle);
    IncrementDlg* dialog = OpenIncrementDialog();
    EXPECT_EQ(dialog->m_nCount, 1);
    EXPECT_EQ(dialog->m_nAddValue, 10);
    EXPECT_DOUBLE_EQ(dialog->m_dDist, 1.0);
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } refused[] = {{"1065", "99999999999", "请输入一个1到1000之间的整数"},
                   {"1065", "1001", "请输入一个1到1000之间的整数"},
                   {"1065", "0", "请输入一个1到1000之间的整数"},
                   {"1066", "99999999999", "请输入一个整数"},
                   {"1066", "1-2", "请输入一个整数"},
                   {"1064", "-1", "请输入一个不小于0的实数"},
                   {"1064", "1.2.3", "请输入一个不小于0的实数"}};
    act("set 1065 5");
    for (const auto& r : refused) {
        clearPrinted();
        act(std::string("set ") + r.field + " " + r.typed);
        // Leaving the field for another, set to what it holds, runs its check.
        act(std::string(r.field) == "1065" ? "set 1066 10" : "set 1065 5");
        EXPECT_TRUE(printedText(r.message)) << r.typed << ": " << console();
        EXPECT_EQ(dialog->m_nCount, 5) << r.typed;
        EXPECT_EQ(dialog->m_nAddValue, 10) << r.typed;
        EXPECT_DOUBLE_EQ(dialog->m_dDist, 1.0) << r.typed;
    }
    // The drags take the data at every sample: a refused text there is kept
    // out silently.
    dialog->SetDlgItemText(1065, "99999999999");
    dialog->Refresh();
    EXPECT_EQ(dialog->m_nCount, 5);
    act("set 1065 1000");
    act("spin 1067 up");
    EXPECT_EQ(dialog->m_nCount, 1000) << "no more copies than a placement makes";
    act("set 1066 2147483647");
    act("spin 1068 up");
    EXPECT_EQ(dialog->m_nAddValue, 2147483647);
    act("set 1066 -2147483648");
    act("spin 1068 down");
    EXPECT_EQ(dialog->m_nAddValue, -2147483647 - 1);
    act("close");
}

TEST_F(IncrementCopy, TheCopyFormHasItsTitleNoStepAndItsOwnSettings) {
    TextModule().globals.copyMode = kPlacementCopy;
    ASSERT_NE(ShowIncrementDialog(), nullptr);
    act(std::string("window ") + kCopyTitle);
    IncrementDlg* dialog = OpenIncrementDialog();
    EXPECT_FALSE(dialog->GetDlgItem(1066)->IsWindowVisible());
    CRect window, count;
    dialog->GetWindowRect(&window);
    dialog->GetDlgItem(1065)->GetWindowRect(&count);
    EXPECT_EQ(window.bottom, count.bottom + 4) << "cut below 数量";
    act("set 1065 7");
    act("png " + outputDir + "copy-dialog.png");
    act("close");
    TextModule().globals.copyMode = kPlacementNone;
    EXPECT_EQ(ReadDialogInt(kCopyTitle, "Count", 0), 7);
    EXPECT_EQ(ReadDialogInt(kIncrementTitle, "Count", 0), 0) << "the increment form keeps its own";
    ASSERT_NE(ShowIncrementDialog(), nullptr);
    dialog = OpenIncrementDialog();
    EXPECT_TRUE(dialog->GetDlgItem(1066)->IsWindowVisible());
    EXPECT_EQ(dialog->m_nCount, 1);
    CloseIncrementDialog();
    EXPECT_GT(vaelmor::testing::inkOf(outputDir + "copy-dialog.png"), 0);
}

TEST_F(IncrementCopy, ThePreviewShowsTheCopiesAndTheCountingPartInRed) {
    const OdDbObjectId source = addText("WL1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(source, 2, 1) + "\n" + values(1, 2) + "~0,-20\nESC\n")) << console();
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    std::vector<std::string> shown;
    int red = 0;
    for (const auto& p : previews.back()->primitives()) {
        if (p.kind == vaelmor::render::RecordedPrimitive::Text)
            shown.push_back(KpGlb::TransToCStr(p.text).GetString());
        else if (p.traits.color == 1)
            ++red;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"WL2", "WL3"}));
    EXPECT_GT(red, 0) << "the outline of the part";
    EXPECT_EQ(texts().size(), 1u) << "a cancelled drag writes nothing";
}

TEST_F(IncrementCopy, AnIncrementCopyReadsBackAndIsPictured) {
    for (double x : {0.0, 40.0, 80.0, 120.0}) addLine(OdGePoint3d(x, -5, 0), OdGePoint3d(x, 45, 0));
    const OdDbObjectId axis = addText("1", OdGePoint3d(-1, 47, 0), 3.5);
    const OdDbObjectId room = addText("配电间101", OdGePoint3d(5, 20, 0));
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(axis, 0, 1) + "\n" + values(1, 3) + "~119,47\n119,47\nESC\n")) << console();
    ASSERT_TRUE(run("QMX_HZ_DZ\n" + pickOn(room, 6, 3) + "\n" + values(1, 2) + "~85,20\n85,20\nESC\n")) << console();
    EXPECT_EQ(strings(), (std::vector<std::string>{"1", "配电间101", "2", "3", "4", "配电间102", "配电间103"}));
    const std::string dxf = saveWithPicture("increment-copy");
    OdDbDatabasePtr back = readBack(dxf);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(countTexts(back), 7);
    EXPECT_GT(vaelmor::testing::inkOf(outputDir + "increment-copy.png"), 0);
    printf("the increment copy: %sincrement-copy.png\n", outputDir.c_str());
    expectAuditPasses(dxf);
}

// The plan-annotation style dialog (130) worked as a person works it: which
// style it opens with, building a label from items, the spins, saving and
// what saving refuses, deleting, and the three ways out (the close box,
// which hands the name back before it asks, Esc and Enter, which hand
// nothing back), with a picture of the dialog.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>

#include "PlanLabelStyleDlg.h"
#include "editor_fixture.h"
#include "styledesk/records/StyleNameShare.h"
#include "styledesk_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/gdi.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using editortest::comboItems;
using editortest::EditorTest;
using editortest::listItems;
using editortest::StarterShare;
using editortest::textOf;
using editortest::Texts;

namespace {

// Finds the dialog afresh on every call, because each run makes a new window. It can therefore be
// called only from a queued action, while a dialog is open.
HWND control(int id) { return ::GetDlgItem(ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE), id); }

// What the dialog shows at one moment.
struct Shown {
    // The texts as they stand in the controls, not the numbers behind them: a stored 3.000000 is
    // expected here as "3".
    std::string name, height, widthFactor, xOffset, yOffset, display;
    Texts styles;
};

// The controls are read when the queue reaches the action, not when look() is called. The action
// holds a reference, so the Shown passed in must outlive run().
ui::Action look(Shown& shown) {
    return [&shown] {
        shown.name = textOf(control(IDC_PM_STYLE_NAME));
        shown.height = textOf(control(IDC_PM_HEIGHT));
        shown.widthFactor = textOf(control(IDC_PM_WIDTH_FACTOR));
        shown.xOffset = textOf(control(IDC_PM_X_OFFSET));
        shown.yOffset = textOf(control(IDC_PM_Y_OFFSET));
        shown.display = textOf(control(IDC_PM_CONTENT));
        shown.styles = comboItems(control(IDC_PM_STYLE_NAME));
    };
}

// Two styles, the second first in sorted order.
const char kTwoStyles[] =
    "[B]\r\n平面标注样式=B\r\n标注字高=4.000000\r\n标注字宽高比=0.800000\r\n标注字体样式=HZTXT\r\n"
    "标注文字X距离=1.000000\r\n标注文字Y距离=2.000000\r\n标注内容=回路编号#\r\n"
    "[A]\r\n平面标注样式=A\r\n标注字高=3.000000\r\n标注字宽高比=0.700000\r\n标注字体样式=HZTXT\r\n"
    "标注文字X距离=0.000000\r\n标注文字Y距离=1.500000\r\n标注内容=配电箱编号#-#回路编号#<<<照明>>>#\r\n";

// DoModal blocks until the dialog ends, so a test queues all its actions first and then calls
// run(). They are played in the order they were queued.
class PlanLabelStyleTest : public EditorTest {
protected:
    // Runs the dialog on the tree's style file with the actions queued.
    INT_PTR run() {
        // A new dialog for each call: whatever carries over between two runs in one test must have
        // gone through the style file or the shared memory.
        PlanLabelStyleDlg dialog(root);
        INT_PTR result = dialog.DoModal();
        content = dialog.m_strContent.GetString();
        return result;
    }
    // Copied after DoModal, when the window is gone but the C++ object still lives. It tells apart
    // contents that look the same in the display.
    std::string content;  // the dialog's label format when it ended
};

}  // namespace

TEST_F(PlanLabelStyleTest, OpensWithTheStartersStyleElseTheFirstOfTheFile) {
    writePlanStyles(kTwoStyles);
    struct Case {
        const char* shared;  // null: no shared memory
        Shown expected;
    };
    const Texts both = {"A", "B"};
    // The file holds B before A. With no memory B is opened, so file order decides, although the
    // list shows A first. A's stored 配电箱编号#-#回路编号#<<<照明>>># is displayed without the # after each
    // item and without the angle brackets, which gives 配电箱编号-回路编号照明.
    const Case cases[] = {
        {"A", {"A", "3", "0.7", "0", "1.5", "配电箱编号-回路编号照明", both}},
        {nullptr, {"B", "4", "0.8", "1", "2", "回路编号", both}},
        // A name the file lacks: the reader's defaults under that name.
        {"新样式", {"新样式", "2.5", "0.7", "0", "1", "回路编号", both}},
    };
    for (const Case& c : cases) {
        // Owned inside the loop body, so one case's memory is gone before the next begins.
        // Otherwise the null case could find the "A" left by the case before it.
        std::unique_ptr<StarterShare> share;
        if (c.shared) share = std::make_unique<StarterShare>(kPlanLabelStyleShareName, c.shared);
        Shown shown;
        // The look must come before Esc, as the controls no longer exist once the dialog has
        // ended.
        ui::queueAction(look(shown));
        ui::queueAction("escape");
        EXPECT_EQ(run(), IDCANCEL);
        EXPECT_EQ(shown.name, c.expected.name) << (c.shared ? c.shared : "no memory");
        EXPECT_EQ(shown.height, c.expected.height);
        EXPECT_EQ(shown.widthFactor, c.expected.widthFactor);
        EXPECT_EQ(shown.xOffset, c.expected.xOffset);
        EXPECT_EQ(shown.yOffset, c.expected.yOffset);
        EXPECT_EQ(shown.display, c.expected.display);
        EXPECT_EQ(shown.styles, c.expected.styles);
    }
}

TEST_F(PlanLabelStyleTest, WithoutStylesItOpensOnTheDialogsOwnValuesAndOffersTheItems) {
    // The memory names a style, but there is no style file. The name is then not taken over and
    // stays empty, unlike a name that is merely missing from an existing file, which is shown with
    // defaults.
    StarterShare share(kPlanLabelStyleShareName, "A");
    Shown shown;
    Texts items;
    ui::queueAction(look(shown));
    ui::queueAction([&] { items = listItems(control(IDC_PM_ITEMS)); });
    ui::queueAction("escape");
    run();
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.height, "2.5");
    EXPECT_EQ(shown.widthFactor, "0.7");
    EXPECT_EQ(shown.xOffset, "0");
    EXPECT_EQ(shown.yOffset, "1");
    EXPECT_EQ(shown.display, "");
    EXPECT_TRUE(shown.styles.empty());
    EXPECT_EQ(items, (Texts{"配电箱编号", "回路编号", "相序", ",", "_", "/", ";", "-", "(", ")", "空格", "固定文本"}));
    // Opening and leaving must not create a style file as a side effect.
    EXPECT_FALSE(planStylesExist());
}

TEST_F(PlanLabelStyleTest, AnEmptyNameInTheMemoryCannotBeRead) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "");
    Shown shown;
    // The failure message comes up before the dialog can be looked at, so its answer has to be
    // first in the queue.
    ui::queueAction("msgbox ok");
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 读取样式失败!")) << console();
    // An unreadable name does not fall back to the first style as a missing memory does. That
    // would have shown B with a height of 4.
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.height, "2.5");
}

TEST_F(PlanLabelStyleTest, ItemsAppendToTheContentAndTheDisplay) {
    // Filled in by an action while the window exists and used by a later one in the same run. The
    // dialog is a local of run(), so the pointer is dead afterwards, and the contents are copied
    // out into strings.
    PlanLabelStyleDlg* dialog = nullptr;
    Shown built, blank;
    std::string builtContent, blankContent, fixedCaption;
    // Starts from an empty content, so the expected strings hold nothing but the items appended
    // below.
    ui::queueAction("click 1020");
    // The last item, 固定文本, opens a second dialog from its append click. The actions queued after
    // the loop, up to IDOK, therefore work on that dialog and not on this one.
    for (const char* item : {"配电箱编号", "-", "回路编号", "固定文本"}) {
        ui::queueAction(std::string("select 1017 ") + item);
        ui::queueAction("click 1018");
    }
    ui::queueAction([&] { fixedCaption = textOf(ui::findWindow((UINT)IDD_FIXED_TEXT)); });
    ui::queueAction("set 1003 AB");
    ui::queueAction("click IDOK");
    ui::queueAction(look(built));
    ui::queueAction([&] {
        // MFC returns the object attached to the handle, which is the dialog made in run(), so the
        // cast reaches its real members.
        dialog = (PlanLabelStyleDlg*)CWnd::FromHandle(ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE));
        builtContent = dialog->m_strContent.GetString();
    });
    ui::queueAction("click 1020");
    ui::queueAction("select 1017 空格");
    ui::queueAction("click 1018");
    ui::queueAction(look(blank));
    ui::queueAction([&] { blankContent = dialog->m_strContent.GetString(); });
    ui::queueAction("escape");
    run();
    EXPECT_EQ(fixedCaption, "固定文本输入—Vaelmor软件");
    // Each item is stored with a # behind it, and a typed text is also wrapped in <<< and >>>. The
    // four steps give 配电箱编号#, -#, 回路编号# and <<<AB>>>#, joined in the order they were appended.
    EXPECT_EQ(builtContent, "配电箱编号#-#回路编号#<<<AB>>>#");
    EXPECT_EQ(built.display, "配电箱编号-回路编号AB");
    // The space item is stored as its word, and the display shows the word too, not a blank.
    EXPECT_EQ(blankContent, "空格#");
    EXPECT_EQ(blank.display, "空格");
}

TEST_F(PlanLabelStyleTest, ACancelledFixedTextAppendsNothing) {
    writePlanStyles(kTwoStyles);
    // Style B brings the content 回路编号#, so anything appended by mistake would stand behind it.
    StarterShare share(kPlanLabelStyleShareName, "B");
    Shown afterCancel, afterEmpty;
    ui::queueAction("select 1017 固定文本");
    ui::queueAction("click 1018");
    ui::queueAction("set 1003 不要");
    ui::queueAction("escape");  // swallowed: the fixed-text dialog stays
    ui::queueAction("enter");   // swallowed too
    ui::queueAction("click IDCANCEL");
    ui::queueAction(look(afterCancel));
    // Confirmed empty, a fixed text of nothing is appended as it was typed.
    ui::queueAction("click 1018");
    // This confirms the dialog opened by a second append click. The list item is still selected
    // after the cancel, and the text typed and cancelled before does not come back.
    ui::queueAction("click IDOK");
    ui::queueAction(look(afterEmpty));
    ui::queueAction("escape");
    run();
    EXPECT_EQ(afterCancel.display, "回路编号");
    EXPECT_EQ(afterEmpty.display, "回路编号");
    // The display is the same after the cancel and after the empty text, so the stored content has
    // to show the difference: one <<<>>># for the confirmed text and none for the cancelled one.
    EXPECT_EQ(content, "回路编号#<<<>>>#");
}

TEST_F(PlanLabelStyleTest, AppendingWithNoItemSelectedSaysSoAndClearingEmptiesTheContent) {
    writePlanStyles(kTwoStyles);
    Shown cleared;
    ui::queueAction("click 1018");
    ui::queueAction("msgbox ok");
    // The dialog opened on B, the first style of the file, so there is a content of 回路编号# to
    // clear.
    ui::queueAction("click 1020");
    ui::queueAction(look(cleared));
    ui::queueAction("escape");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 请先选择一标注内容!")) << console();
    EXPECT_EQ(cleared.display, "");
    EXPECT_EQ(content, "");
}

TEST_F(PlanLabelStyleTest, AppendingKeepsValuesTypedButNotYetRead) {
    Shown shown;
    // 1009 is the height and 1006 the name. Appending refreshes the display, and if it did so
    // without first reading the controls, the opening values 2.5 and an empty name would overwrite
    // what was typed.
    ui::queueAction("set 1009 7");
    ui::queueAction("set 1006 新名");
    ui::queueAction("select 1017 相序");
    ui::queueAction("click 1018");
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    run();
    EXPECT_EQ(shown.height, "7");
    EXPECT_EQ(shown.name, "新名");
    EXPECT_EQ(shown.display, "相序");
}

TEST_F(PlanLabelStyleTest, SpinsStepTheirValuesAndStopAtZero) {
    // The width factor steps by 0.1, the other three by 0.5. A step down that would pass zero ends
    // on it: 0.05 - 0.1 and 0.4 - 0.5 both give 0. A step up is not lifted to zero: -3 + 0.5 stays
    // at -2.5.
    struct Case {
        int edit, spin;
        const char* start;
        bool up;
        const char* result;
    } cases[] = {
        {IDC_PM_WIDTH_FACTOR, IDC_PM_WIDTH_SPIN, "0.05", false, "0"},
        {IDC_PM_WIDTH_FACTOR, IDC_PM_WIDTH_SPIN, "0.05", true, "0.15"},
        {IDC_PM_WIDTH_FACTOR, IDC_PM_WIDTH_SPIN, "0.7", false, "0.6"},
        {IDC_PM_HEIGHT, IDC_PM_HEIGHT_SPIN, "2.5", true, "3"},
        {IDC_PM_HEIGHT, IDC_PM_HEIGHT_SPIN, "0.5", false, "0"},
        {IDC_PM_HEIGHT, IDC_PM_HEIGHT_SPIN, "0.4", false, "0"},
        {IDC_PM_X_OFFSET, IDC_PM_X_SPIN, "0", true, "0.5"},
        {IDC_PM_X_OFFSET, IDC_PM_X_SPIN, "0", false, "0"},
        {IDC_PM_Y_OFFSET, IDC_PM_Y_SPIN, "1", false, "0.5"},
        {IDC_PM_Y_OFFSET, IDC_PM_Y_SPIN, "-3", true, "-2.5"},
    };
    for (const auto& c : cases) {
        std::string result;
        ui::queueAction("set " + std::to_string(c.edit) + " " + c.start);
        ui::queueAction("spin " + std::to_string(c.spin) + (c.up ? " up" : " down"));
        // Captures the case by reference, which is sound because run() plays the action before the
        // loop moves on.
        ui::queueAction([&] { result = textOf(control(c.edit)); });
        ui::queueAction("escape");
        run();
        EXPECT_EQ(result, c.result) << c.edit << " " << c.start << (c.up ? " up" : " down");
    }
}

TEST_F(PlanLabelStyleTest, SavingWritesTheStyleAndListsANewName) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "A");
    Shown saved, again;
    // The dialog opened on A, and typing a new name does not load anything. Values not typed over,
    // such as the width factor and the content, are saved under the new name as A had them.
    ui::queueAction("set 1006 新样式");
    ui::queueAction("set 1009 3.5");
    ui::queueAction("set 1014 0.75");
    ui::queueAction("click 1007");
    ui::queueAction("msgbox ok");
    ui::queueAction(look(saved));
    // The same name is saved again without a change, to show that the second save succeeds and
    // leaves the list as it was.
    ui::queueAction("click 1007");
    ui::queueAction("msgbox ok");
    ui::queueAction(look(again));
    ui::queueAction("escape");
    run();
    EXPECT_EQ(timesPrinted("[Vaelmor软件] 保存绘制样式成功!\n  (信息)"), 2) << console();
    EXPECT_EQ(saved.styles, (Texts{"A", "B", "新样式"}));
    EXPECT_EQ(again.styles, saved.styles) << "a name already listed is not listed twice";
    const std::string text = planStyles();
    // Numbers are written with six decimals whatever was typed: 3.5 becomes 3.500000 and 0.75
    // becomes 0.750000. A line's place in the file is not checked, only that it is there and ends
    // in CR LF.
    for (const char* line : {"[新样式]", "平面标注样式=新样式", "标注字高=3.500000", "标注字宽高比=0.700000",
                             "标注字体样式=HZTXT", "标注文字X距离=0.000000", "标注文字Y距离=0.750000",
                             "标注内容=配电箱编号#-#回路编号#<<<照明>>>#"})
        EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n" << vaelmor::gbkToUtf8(text);
    EXPECT_NE(text.find("[A]"), std::string::npos);
}

TEST_F(PlanLabelStyleTest, SavingChecksTheValuesInOrderAndWritesNothingOnAFailure) {
    writePlanStyles(kTwoStyles);
    const std::string before = planStyles();
    struct Case {
        const char* height;
        const char* widthFactor;
        const char* xOffset;
        const char* yOffset;
        const char* message;
        int zeroed;  // the field set to 0 and shown
    } cases[] = {
        {"2.5", "0.7", "0", "-1", "文字Y距离不能小于0!", IDC_PM_Y_OFFSET},
        {"2.5", "0.7", "-2", "-1", "文字X距离不能小于0!", IDC_PM_X_OFFSET},
        {"2.5", "-0.1", "-2", "-1", "宽高比例不能小于0!", IDC_PM_WIDTH_FACTOR},
        {"-0.5", "-0.1", "-2", "-1", "字高不能小于0!", IDC_PM_HEIGHT},
    };
    // From case to case one more field is negative, going backwards through the checks: Y alone,
    // then X, width factor and height as well. The message names the first bad field in the order
    // height, width factor, X, Y.
    for (const auto& c : cases) {
        // The printed text gathers over runs, so without this the count of one message below would
        // include those of earlier cases.
        printed.clear();
        Shown shown;
        std::string zeroed;
        ui::queueAction("set 1006 负值");
        ui::queueAction(std::string("set 1009 ") + c.height);
        ui::queueAction(std::string("set 1010 ") + c.widthFactor);
        ui::queueAction(std::string("set 1013 ") + c.xOffset);
        ui::queueAction(std::string("set 1014 ") + c.yOffset);
        ui::queueAction("click 1007");
        ui::queueAction("msgbox ok");
        // Read after the message is answered, as the refused field is reset to 0 while the others
        // wait for the next save.
        ui::queueAction([&] { zeroed = textOf(control(c.zeroed)); });
        ui::queueAction(look(shown));
        ui::queueAction("escape");
        run();
        EXPECT_TRUE(printedText(std::string("[Vaelmor软件] ") + c.message + "\n  (错误)")) << console();
        // Exactly one message although up to four fields are wrong: the checks stop at the first
        // failure.
        EXPECT_EQ(timesPrinted("[Vaelmor软件]"), 1) << console();
        EXPECT_EQ(zeroed, "0") << c.message;
        EXPECT_EQ(planStyles(), before) << c.message;
        EXPECT_EQ(shown.styles, (Texts{"A", "B"}));
    }
}

TEST_F(PlanLabelStyleTest, SavingRefusesANameNoSectionCanHold) {
    writePlanStyles(kTwoStyles);
    const std::string before = planStyles();
    struct Case {
        const char* name;
        const char* message;
        // How many messages the save raises. An empty name is refused with one, a bracket in the
        // name with two, the second saying that the file could not be written.
        int boxes;
    } cases[] = {
        {"", "样式名称不能为空!", 1},
        {"[新]", "不能含有", 2},
        {"新]样式", "不能含有", 2},
    };
    // A style's section header is its name in brackets, so 新]样式 would make the line [新]样式] and the
    // name could not be read back reliably.
    for (const auto& c : cases) {
        printed.clear();
        Shown shown;
        ui::queueAction(std::string("set 1006 ") + c.name);
        ui::queueAction("click 1007");
        // One answer for each box, so that the look that follows finds the dialog with no message
        // in front of it.
        for (int i = 0; i < c.boxes; ++i) ui::queueAction("msgbox ok");
        ui::queueAction(look(shown));
        ui::queueAction("escape");
        run();
        EXPECT_TRUE(printedText(c.message)) << c.name << "\n" << console();
        if (c.boxes == 2) {
            EXPECT_TRUE(printedText("[Vaelmor软件] 写文件失败!")) << console();
        }
        EXPECT_EQ(planStyles(), before) << c.name;
        EXPECT_EQ(shown.styles, (Texts{"A", "B"})) << c.name;
    }
}

TEST_F(PlanLabelStyleTest, SelectingAStyleShowsItAndDropsUnsavedValues) {
    writePlanStyles(kTwoStyles);
    Shown shown;
    ui::queueAction("set 1009 9");
    // Without a memory the dialog opened on B. Choosing A replaces the typed 9 with A's stored 3,
    // and no message box is answered because none is expected.
    ui::queueAction("select 1006 A");
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    run();
    EXPECT_EQ(shown.name, "A");
    EXPECT_EQ(shown.height, "3");
    EXPECT_EQ(shown.yOffset, "1.5");
    EXPECT_EQ(shown.display, "配电箱编号-回路编号照明");
}

TEST_F(PlanLabelStyleTest, DeletingRemovesTheStyleAndShowsTheFirstLeft) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "B");
    Shown kept, afterDelete;
    // Not a listed name: nothing to delete.
    ui::queueAction("set 1006 没有");
    ui::queueAction("click 1008");
    ui::queueAction("msgbox ok");
    // Answered No: the style stays.
    ui::queueAction("select 1006 A");
    ui::queueAction("click 1008");
    ui::queueAction("msgbox no");
    ui::queueAction(look(kept));
    // Typed in another case, the listed name is deleted.
    ui::queueAction("set 1006 a");
    // The typed "a" matches the listed "A", so the lookup ignores case, and it is section [A] that
    // goes from the file.
    ui::queueAction("click 1008");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(afterDelete));
    ui::queueAction("escape");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 请先选择一个样式!")) << console();
    EXPECT_TRUE(printedText("[Vaelmor软件] 删除后不可恢复，您是否确定要删除该样式吗?\n  (询问)")) << console();
    EXPECT_EQ(kept.styles, (Texts{"A", "B"}));
    EXPECT_EQ(afterDelete.styles, Texts{"B"});
    EXPECT_EQ(afterDelete.name, "B");
    EXPECT_EQ(afterDelete.height, "4");
    const std::string text = planStyles();
    // The file's text is GBK and is converted for the failure message alone. The search itself
    // works on the bytes as they are.
    EXPECT_EQ(text.find("[A]"), std::string::npos) << vaelmor::gbkToUtf8(text);
    // This fixed text stands in A's content line and nowhere else, so its absence shows that the
    // body of the section went with its header.
    EXPECT_EQ(text.find("<<<照明>>>"), std::string::npos);
    EXPECT_NE(text.find("[B]\r\n平面标注样式=B\r\n标注字高=4.000000\r\n"), std::string::npos);
}

TEST_F(PlanLabelStyleTest, DeletingTheOnlyStyleEmptiesTheListAndKeepsTheValues) {
    // A section with two of its lines only, and a height without decimals. The style gets its name
    // from the header, and the height reads as 5.
    writePlanStyles("[唯一]\r\n标注字高=5\r\n标注内容=相序#\r\n");
    Shown shown;
    ui::queueAction("click 1008");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    run();
    EXPECT_TRUE(shown.styles.empty());
    EXPECT_EQ(shown.name, "");
    // With no style left to show, just the name is emptied. The height and content of the deleted
    // style stay in the fields.
    EXPECT_EQ(shown.height, "5");
    EXPECT_EQ(shown.display, "相序");
    EXPECT_EQ(planStyles(), "");
}

TEST_F(PlanLabelStyleTest, TheCloseBoxHandsTheNameBackBeforeItAsks) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "A");
    std::string whileAsked;
    bool openAfterCancel = false;
    ui::queueAction("set 1006 未保存");
    ui::queueAction("set 1009 6");
    ui::queueAction("close");
    // Runs while the question is still open, so it proves that the name was handed over before any
    // answer was given.
    ui::queueAction([&] { whileAsked = share.name(); });
    ui::queueAction("msgbox cancel");
    // Cancel takes back the closing but not the name, which the starter's memory already holds.
    // The second close then asks again, hence the count of two below.
    ui::queueAction([&] { openAfterCancel = ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE) != nullptr; });
    ui::queueAction("close");
    ui::queueAction("msgbox no");
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(whileAsked, "未保存");
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(timesPrinted("[Vaelmor软件] 当前样式未保存，是否覆盖保存？\n  (警告) [是(Y)*] [否(N)] [取消]"), 2)
        << console();
    // The starter is left with a name for which the file has no section, since No ends the dialog
    // without saving.
    EXPECT_EQ(share.name(), "未保存");
    EXPECT_EQ(planStyles().find("[未保存]"), std::string::npos) << "No saves nothing";
}

TEST_F(PlanLabelStyleTest, TheCloseBoxAsksOnlyAboutChangesAndYesSaves) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "B");
    // Unchanged: no question.
    ui::queueAction("select 1006 A");
    // Choosing a style loads its stored values and does not count as a change, so the dialog
    // closes without a box and hands back A.
    ui::queueAction("close");
    run();
    EXPECT_EQ(share.name(), "A");
    EXPECT_FALSE(printedText("当前样式未保存")) << console();

    // This second run opens on A because the first one left that name in the memory. The expected
    // change in section [A] depends on it.
    ui::queueAction("set 1010 0.9");
    ui::queueAction("close");
    ui::queueAction("msgbox yes");
    run();
    EXPECT_EQ(share.name(), "A");
    EXPECT_NE(planStyles().find("[A]\r\n平面标注样式=A\r\n标注字高=3.000000\r\n标注字宽高比=0.900000\r\n"),
              std::string::npos)
        << vaelmor::gbkToUtf8(planStyles());
}

TEST_F(PlanLabelStyleTest, YesToTheCloseQuestionKeepsTheDialogWhenTheNameIsRefused) {
    writePlanStyles(kTwoStyles);
    const std::string before = planStyles();
    StarterShare share(kPlanLabelStyleShareName, "B");
    bool stillOpen = false;
    ui::queueAction("set 1006 坏]名");
    ui::queueAction("close");
    // Yes tries to save, the bracket in the name is refused, and the next action acknowledges
    // that. A save that fails must leave the dialog open, or the values typed would be lost.
    ui::queueAction("msgbox yes");
    ui::queueAction("msgbox ok");
    ui::queueAction([&] { stillOpen = ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE) != nullptr; });
    ui::queueAction("set 1006 好名");
    ui::queueAction("close");
    ui::queueAction("msgbox yes");
    run();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(printedText("不能含有")) << console();
    EXPECT_EQ(share.name(), "好名");
    EXPECT_NE(planStyles().find("[好名]"), std::string::npos);
    EXPECT_EQ(planStyles().find("坏"), std::string::npos);
    // The old text is still the beginning of the file, byte for byte: the new style was added
    // behind it and the refused attempt left no trace.
    EXPECT_EQ(planStyles().substr(0, before.size()), before);
}

TEST_F(PlanLabelStyleTest, EscAndEnterHandNothingBackAndAskNothing) {
    writePlanStyles(kTwoStyles);
    for (const char* key : {"escape", "enter"}) {
        // Made anew for each key, so both runs start from "B".
        StarterShare share(kPlanLabelStyleShareName, "B");
        ui::queueAction("set 1006 别的");
        ui::queueAction("set 1009 8");
        ui::queueAction(key);
        // The two keys differ in the result of DoModal, but Enter's IDOK does not mean that a name
        // was handed back: the memory still holds "B".
        EXPECT_EQ(run(), std::string(key) == "escape" ? IDCANCEL : IDOK) << key;
        EXPECT_EQ(share.name(), "B") << key;
    }
    EXPECT_FALSE(printedText("当前样式未保存")) << console();
}

TEST_F(PlanLabelStyleTest, AClosingWithAFieldThatIsNoNumberEndsWithoutHandingBack) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "B");
    ui::queueAction("set 1006 别的");
    ui::queueAction("set 1013 abc");
    // The fields are read before the name is handed back. "abc" in the X offset makes that reading
    // fail, so neither the handing back nor the question happens, yet the dialog still ends,
    // unlike after a refused name.
    ui::queueAction("close");
    ui::queueAction("msgbox ok");  // the framework's own word on the field
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(share.name(), "B");
    EXPECT_FALSE(printedText("当前样式未保存")) << console();
}

TEST_F(PlanLabelStyleTest, F1OpensTheEditorsHelpTopic) {
    // The key is sent to the height field, so help has to open from a control that has the focus
    // and not just from the dialog itself.
    ui::queueAction("key F1 1009");
    ui::queueAction("escape");
    run();
    EXPECT_TRUE(printedText("[帮助] " + std::string(root) + "RE.VEV::/照明横画/照明系统横画.html#照明系统参数设置"))
        << console();
}

TEST_F(PlanLabelStyleTest, APictureShowsEveryControlWithItsText) {
    writePlanStyles(kTwoStyles);
    StarterShare share(kPlanLabelStyleShareName, "A");
    const std::string png = vaelmor::testing::makeTempDir("png") + "dialog130.png";
    std::string description, tips;
    bool icon = false;
    ui::queueAction("select 1017 回路编号");
    ui::queueAction([&] {
        HWND dlg = ui::findWindow((UINT)IDD_PLAN_LABEL_STYLE);
        // Inside a lambda this assertion leaves the lambda alone and the test runs on. The file is
        // therefore checked once more after run().
        ASSERT_TRUE(ui::renderPng(dlg, png)) << ui::lastError();
        description = ui::describe(dlg);
        // WM_GETICON answers 0 when the window has no big icon set.
        icon = ::SendMessageA(dlg, WM_GETICON, ICON_BIG, 0) != 0;
        auto* dialog = (PlanLabelStyleDlg*)CWnd::FromHandle(dlg);
        for (int button : {IDC_PM_SAVE, IDC_PM_DELETE}) {
            // The tips are not part of the dialog's own text, so they are asked of the tooltip
            // control, button by button.
            CString tip;
            dialog->ButtonTips().GetText(tip, dialog->GetDlgItem(button));
            tips += std::string(tip) + ";";
        }
    });
    ui::queueAction("escape");
    run();
    ASSERT_TRUE(vaelmor::testing::fileExists(png));
    std::printf("dialog 130: %s\n", png.c_str());
    for (const char* text : {"平面标注样式设定—Vaelmor软件", "样式名", "保存", "删除", ">>", "清空", "字高",
                             "宽高比", "X起距", "Y起距", "标注内容"})
        EXPECT_NE(description.find(text), std::string::npos) << text << "\n" << vaelmor::gbkToUtf8(description);
    EXPECT_EQ(tips, "保存绘制样式;删除绘制样式;");
    EXPECT_TRUE(icon) << "the program's icon";
}

TEST_F(PlanLabelStyleTest, TheShippedStylesAreListedAndShownAsTheyAreStored) {
    // The shipped styles in the install tree, left with Esc: nothing is written there.
    const std::string before = vaelmor::testing::readFile(vaelmor::testing::installTree() + "KpTxt/lumqpm.syl");
    // The dialog gets the install tree as a Windows path, while the file checks of this test use
    // the path as installTree() gives it.
    CString shipped = vaelmor::toWindowsPath(vaelmor::testing::installTree()).c_str();
    struct Case {
        const char* name;
        const char* height;
        const char* display;
    } cases[] = {
        {"箱号回路2.5", "2.5", "配电箱编号-回路编号"},
        {"箱号回路相序", "3", "配电箱编号-回路编号空格相序"},
    };
    for (const auto& c : cases) {
        StarterShare share(kPlanLabelStyleShareName, c.name);
        Shown shown;
        ui::queueAction(look(shown));
        ui::queueAction("escape");
        // Made here and not through run(), which would open the test's own tree.
        PlanLabelStyleDlg dialog(shipped);
        dialog.DoModal();
        EXPECT_EQ(shown.name, c.name);
        EXPECT_EQ(shown.height, c.height) << c.name;
        EXPECT_EQ(shown.widthFactor, "0.7") << c.name;
        EXPECT_EQ(shown.display, c.display) << c.name;
        EXPECT_NE(std::find(shown.styles.begin(), shown.styles.end(), c.name), shown.styles.end()) << c.name;
        // A lower bound, so that styles may be added to the shipped file without breaking the
        // test.
        EXPECT_GE(shown.styles.size(), 4u);
        // The dialog object is still alive after DoModal, so its content can be read directly.
        // Making one side a std::string compares the names as text and not as pointers.
        EXPECT_STREQ(dialog.m_strContent, c.name == std::string("箱号回路2.5") ? "配电箱编号#-#回路编号#"
                                                                              : "配电箱编号#-#回路编号#空格#相序#");
    }
    EXPECT_EQ(vaelmor::testing::readFile(vaelmor::testing::installTree() + "KpTxt/lumqpm.syl"), before);
}

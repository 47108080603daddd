// The material-table style dialog and its controls: the number and digit
// edits' key filters and ranges, the font list's choice of fonts, the list
// fillers, and the dialog run as a person runs it (table kinds, style
// types, save and delete, the column grid with the technical-parameter
// dialogs behind a "技术参数" title and its tip, folding the parameter part,
// widening the dialog), with pictures of the dialogs.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "GridCtrl.h"
#include "KpMTbEnv.h"
#include "KpMTbStyleDlg.h"
#include "KpStr.h"
#include "ListFill.h"
#include "TecParamDialogs.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist/KpStMTb.h"
#include "equiplist_fixture.h"
#include "equiplist_resource.h"
#include "sds.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// --- The edits' key filters

struct Typed {
    // The sign mode decides which sign may be typed at the start of the text: in the rows below
    // mode 1 lets in a plus, mode 2 a minus and mode 3 either. The decimals are the number of
    // places allowed after the point.
    int signMode, decimals;
    // What the text would become is held against one end of the range in modes 1 and 2: "1" with a
    // 9 typed behind it is 19, refused under a maximum of 2, while a lone 0 passes although the
    // minimum is 0.01, since more digits may follow.
    double minimum, maximum;
    const char* text;
    // Offsets of the selection in characters. Equal values are a caret, and the end may lie before
    // the start, as with a selection dragged to the left.
    int selStart, selEnd;
    // A character code and not a key of the keyboard, so that Ctrl+C arrives as 3. VK_BACK has the
    // same value, 8, as the backspace character.
    UINT key;
    int accepted;
};

// The default range under short names for the table; the next test pins its numbers.
constexpr double kLow = KpNumberEdit::kDefaultMinimum, kHigh = KpNumberEdit::kDefaultMaximum;

// A row reads as range, text, selection, key and answer. For example {1, 2, 0.01, 2, "0.7", 3, 3,
// '5', 1} types a 5 behind "0.7": 0.75 has two places and is not above 2, so it passes.
const Typed kTyped[] = {
    // The text heights' edit: a plus sign, two places, 0 to 100000.
    {1, 2, 0, 100000, "", 0, 0, '1', 1},
    {1, 2, 0, 100000, "1", 1, 1, '0', 1},
    {1, 2, 0, 100000, "10", 2, 2, '0', 1},
    {1, 2, 0, 100000, "100", 3, 3, '0', 1},
    {1, 2, 0, 100000, "1000", 4, 4, '0', 1},
    {1, 2, 0, 100000, "10000", 5, 5, '0', 1},
    {1, 2, 0, 100000, "100000", 6, 6, '0', 0},    // 1000000 is above the maximum
    {1, 2, 0, 100000, "12.34", 5, 5, '5', 0},     // a third place
    {1, 2, 0, 100000, "12.3", 4, 4, '4', 1},
    {1, 2, 0, 100000, "12.3", 4, 4, '.', 0},      // a second point
    {1, 2, 0, 100000, "1234", 1, 1, '.', 1},      // the point itself is not measured: 1.234
    {1, 2, 0, 100000, "", 0, 0, '-', 0},
    {1, 2, 0, 100000, "5", 0, 0, '-', 0},
    {1, 2, 0, 100000, "", 0, 0, '+', 1},
    {1, 2, 0, 100000, "5", 0, 0, '+', 1},
    {1, 2, 0, 100000, "5", 1, 1, '+', 0},         // only at the start
    {1, 2, 0, 100000, "5", 0, 1, '+', 1},         // a selection from the start
    {1, 2, 0, 100000, "+5", 0, 0, '+', 0},        // only once
    {1, 2, 0, 100000, "99999", 3, 5, '1', 1},     // the selection replaced: 9991
    {1, 2, 0, 100000, "99999", 5, 5, '1', 0},     // 999991
    {1, 2, 0, 100000, "99999", 5, 3, '1', 1},     // a selection made backwards
    {1, 2, 0, 100000, "12", 2, 2, VK_BACK, 1},
    {1, 2, 0, 100000, "12", 2, 2, 'a', 0},
    {1, 2, 0, 100000, "12", 2, 2, ' ', 0},
    {1, 2, 0, 100000, "12", 2, 2, 3, 0},          // Ctrl+C
    {1, 2, 0, 100000, "12", 2, 2, 22, 0},         // Ctrl+V
    {1, 2, 0, 100000, "12", 2, 2, 24, 0},         // Ctrl+X
    // The width factor's: 0.01 to 2.
    {1, 2, 0.01, 2, "1", 1, 1, '9', 0},
    {1, 2, 0.01, 2, "0.7", 3, 3, '5', 1},
    {1, 2, 0.01, 2, "", 0, 0, '0', 1},            // 0 is not above the maximum
    // Sign mode 3 with the default range.
    {3, 2, kLow, kHigh, "", 0, 0, '-', 1},
    {3, 2, kLow, kHigh, "", 0, 0, '+', 1},
    {3, 2, kLow, kHigh, "-5", 0, 0, '+', 0},
    {3, 2, kLow, kHigh, "+5", 0, 0, '-', 0},
    {3, 2, kLow, kHigh, "5", 1, 1, '-', 0},
    {3, 2, kLow, kHigh, "-5", 2, 2, '5', 1},
    // Sign mode 2: the minimum holds, the minus sign may be typed.
    {2, 2, -10, 10, "", 0, 0, '-', 1},
    {2, 2, -10, 10, "", 0, 0, '+', 0},
    {2, 2, -10, 10, "-", 1, 1, '5', 1},
    {2, 2, -10, 10, "-5", 2, 2, '0', 0},          // -50 is below the minimum
    {2, 2, -10, 10, "5", 1, 1, '0', 1},           // 50: the maximum does not count
    // Three places allowed.
    {3, 3, kLow, kHigh, "1.23", 4, 4, '4', 1},
    {3, 3, kLow, kHigh, "1.234", 5, 5, '5', 0},
};

// Accepts gets the text and the selection as arguments, so no window is needed and every row can
// be tried on an edit that was never created.
TEST(NumberEditTest, TypedCharactersPassByTheSignModePlacesAndRange) {
    for (const Typed& t : kTyped) {
        // A new edit for each row, so that no range set for an earlier row can influence the
        // answer.
        KpNumberEdit edit;
        edit.SetRange(t.signMode, t.decimals, t.minimum, t.maximum);
        EXPECT_EQ(edit.Accepts(t.key, t.text, t.selStart, t.selEnd), t.accepted)
            << "mode " << t.signMode << " text \"" << t.text << "\" selection " << t.selStart << "-" << t.selEnd
            << " key " << t.key;
    }
}

// The three rules fall back independently: a sign mode outside 1 to 3 becomes 3, fewer than one
// decimal becomes 2, and a minimum not below the maximum replaces both limits. The valid values of
// the same call are kept, as {4, 2, 0, 1} shows, which keeps its range of 0 to 1.
TEST(NumberEditTest, RangesOutOfTheRulesFallBackToTheDefaults) {
    KpNumberEdit edit;
    EXPECT_EQ(edit.GetSignMode(), 3);
    EXPECT_EQ(edit.GetDecimals(), 2);
    // Exact comparison is right here: between 2^53 and 2^54 a double holds every even whole
    // number, and this is one.
    EXPECT_EQ(edit.GetMinimum(), -9999999999999998.0);
    EXPECT_EQ(edit.GetMaximum(), 9999999999999998.0);
    // Four arguments for SetRange, then the four values the getters must give afterwards.
    const struct {
        int signMode, decimals;
        double minimum, maximum;
        int wantMode, wantDecimals;
        double wantMinimum, wantMaximum;
    } cases[] = {
        {1, 2, 0, 100000, 1, 2, 0, 100000},
        {0, 2, 0, 1, 3, 2, 0, 1},
        {4, 2, 0, 1, 3, 2, 0, 1},
        {2, 0, 0, 1, 2, 2, 0, 1},
        {2, -3, 0, 1, 2, 2, 0, 1},
        {2, 5, 0, 1, 2, 5, 0, 1},
        {1, 2, 5, 5, 1, 2, kLow, kHigh},
        {1, 2, 6, 5, 1, 2, kLow, kHigh},
    };
    // One edit goes through all the rows on purpose. The row with the limits 5 and 5 comes after a
    // range of 0 to 1 and must still give the defaults, so an edit that merely kept its previous
    // range would fail.
    for (const auto& c : cases) {
        edit.SetRange(c.signMode, c.decimals, c.minimum, c.maximum);
        EXPECT_EQ(edit.GetSignMode(), c.wantMode);
        EXPECT_EQ(edit.GetDecimals(), c.wantDecimals);
        EXPECT_EQ(edit.GetMinimum(), c.wantMinimum);
        EXPECT_EQ(edit.GetMaximum(), c.wantMaximum);
    }
}

// --- The style dialog's session

// A Fonts folder of SHX files known by their first lines: two unifonts
// (one of them named as a TrueType face is) and two big fonts.
std::string makeFontsFolder() {
    // File names are appended without a separator, so the folder's path has to end with one; SetUp
    // relies on the same for its own directory.
    const std::string folder = vaelmor::testing::makeTempDir("Fonts");
    vaelmor::testing::writeFile(folder + "txt.shx", "AutoCAD-86 unifont 1.0\r\n\x1a");
    // This name is what keeps the TrueType face Arial out of the dialog's font list;
    // FontsTextStylesAndTheirChoice depends on it.
    vaelmor::testing::writeFile(folder + "arial.shx", "AutoCAD-86 unifont 1.0\r\n\x1a");
    vaelmor::testing::writeFile(folder + "hzdx.shx", "AutoCAD-86 bigfont 1.0\r\n\x1a");
    vaelmor::testing::writeFile(folder + "hztxt.shx", "AutoCAD-86 bigfont 1.0\r\n\x1a");
    return folder;
}

// Runs the modal style dialog on a private copy of the shipped style file. A test first queues its
// actions and checks in the order a person would act, then calls runDialog, which works them off
// while the dialog waits and returns when it has ended. The last queued action must therefore
// close the dialog, and checks on the outcome stand after the call.
class StyleDialogTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        // From here on a message box needs an answer, a "msgbox" line queued right behind the
        // action that brings it up. That also makes silence testable: an input for which no answer
        // is queued must not show a box.
        ui::setStrictMessageBoxes(true);
        KpMTbEnv& env = TheMTbEnv();
        // The font lists belong to the whole process and must be filled before a dialog opens, as
        // its font boxes are filled from them. The two counts are asserted because later tests
        // count the entries.
        env.LoadShxFontsFrom(vaelmor::toWindowsPath(makeFontsFolder()).c_str());
        ASSERT_EQ(env.unifonts.GetSize(), 2);
        ASSERT_EQ(env.bigfonts.GetSize(), 2);
        dir_ = vaelmor::testing::makeTempDir("style-dialog");
        styleLinux_ = dir_ + "KpMtbStyle.ini";
        // Saving and deleting change the copy only. Tests that must save nothing compare it byte
        // for byte with the shipped file.
        vaelmor::testing::writeFile(styleLinux_, vaelmor::testing::readFile(rootLinux() + "KpTxt/KpMtbStyle.ini"));
        styleFile_ = vaelmor::toWindowsPath(styleLinux_).c_str();
        // A refused action or an unanswered message box fails the test.
        ui::setFailureHandler([](const std::string& gbk) { ADD_FAILURE() << vaelmor::gbkToUtf8(gbk); });
    }
    // The counts are checked first, then the state shared by the process is put back, and the base
    // fixture goes last.
    void TearDown() override {
        // A check that never ran would pass unnoticed, for instance when the dialog closed too
        // early. Comparing the two counters turns that into a failure.
        EXPECT_EQ(ran_, queued_) << "checks left unrun";
        EXPECT_EQ(ui::queuedActions(), 0u) << "actions left undone";
        ui::setFailureHandler(nullptr);
        ui::setStrictMessageBoxes(false);
        // Choosing a font changes the environment: after Times New Roman the current character set
        // is 0. Without this reset the next test would start from the fonts and the character set
        // of this one.
        KpMTbEnv& env = TheMTbEnv();
        env.unifonts.RemoveAll();
        env.bigfonts.RemoveAll();
        env.currentCharSet = 134;
        env.currentPitchFamily = 100;
        EquipListTest::TearDown();
    }

    // The open style dialog (inside a queued action).
    static KpMTbStyleDlg* dialog() {
        // Gives null when no style dialog is open or when the window is of another class. The
        // helpers below use the result without a test, so they may be called only from queued
        // checks, while the dialog is up.
        HWND window = ui::findWindow(IDD_MTB_STYLE);
        return window ? dynamic_cast<KpMTbStyleDlg*>(CWnd::FromHandlePermanent(window)) : nullptr;
    }
    // The dialog opened on the style, the actions queued before doing what
    // a person does; the result.
    int runDialog(const char* styleName = "灯具设备表") {
        // Blocks until the dialog ends. The result is 1 for a style file that can be used, also
        // when the dialog is left with Escape and nothing was saved, and 0 for a path that is not
        // valid. The style itself comes back in result_.
        return KpMTbStyle::DlgDefineTableStyle(result_, styleFile_, "照明", styleName);
    }
    // Lines of text are not counted in queued_; TearDown finds the leftover ones through
    // queuedActions.
    static void queue(const std::string& line) { ui::queueAction(line); }
    // A check run while the dialogs wait; the test fails when one is left
    // unrun.
    void queue(std::function<void()> action) {
        ++queued_;
        // The action is copied into the closure because the caller's lambda is a temporary, gone
        // long before the dialog opens. The fixture itself outlives the run, so capturing this is
        // enough for the counter.
        ui::queueAction(ui::Action([this, action] {
            // Counted before the check runs: a failing ASSERT leaves only the action by a return,
            // and the check must still count as run.
            ++ran_;
            action();
        }));
    }
    static void act(const std::string& line) { EXPECT_TRUE(ui::run(line)) << vaelmor::gbkToUtf8(ui::lastError()); }
    static CString text(int id) {
        CString shown;
        dialog()->GetDlgItem(id)->GetWindowText(shown);
        return shown;
    }
    static bool checked(int id) { return dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool enabled(int id) { return dialog()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Windows calls a control visible only when its parents are visible too, so this can be true
    // only while the dialog itself is shown.
    static bool visible(int id) { return dialog()->GetDlgItem(id)->IsWindowVisible() != FALSE; }
    // GetWindowRect gives screen coordinates; converted to the dialog's client area, the bottom of
    // a control can be compared with WantedHeight.
    static CRect clientRectOf(int id) {
        CRect r;
        dialog()->GetDlgItem(id)->GetWindowRect(&r);
        dialog()->ScreenToClient(&r);
        return r;
    }
    // Read from the disk at each call, so a check sees what the dialog has really written up to
    // that moment.
    std::string styleText() const { return vaelmor::testing::readFile(styleLinux_); }
    std::string png(const char* name) const { return dir_ + name; }

    std::string dir_, styleLinux_;
    // The Windows form of styleLinux_, naming the same file: the dialog opens this one, the checks
    // read the other.
    CString styleFile_;
    KpStMTb result_;
    int queued_ = 0, ran_ = 0;
};

TEST_F(StyleDialogTest, TheDialogShowsTheStyleAndPicturesItExpandedAndFolded) {
    queue([this] {
        KpMTbStyleDlg* d = dialog();
        ASSERT_NE(d, nullptr);
        CString caption;
        d->GetWindowText(caption);
        EXPECT_STREQ(caption, "材料表样式设定—Vaelmor软件");
        EXPECT_STREQ(d->SettingsFile(), styleFile_);
        // While the dialog is open the environment points to the very style being edited, not to a
        // copy; the grid's tips depend on it. After the run the pointer must be null again.
        EXPECT_EQ(TheMTbEnv().editedStyle, &d->Style());
        EXPECT_TRUE(checked(IDC_STYLE_KIND_EQUIPMENT));
        EXPECT_TRUE(checked(IDC_STYLE_REGULAR));
        EXPECT_TRUE(checked(IDC_STYLE_DOWNWARD));
        EXPECT_STREQ(text(IDC_STYLE_NAME), "灯具设备表");
        EXPECT_STREQ(text(IDC_STYLE_ROW_HEIGHT), "8");
        EXPECT_STREQ(text(IDC_STYLE_ROWS), "20");
        EXPECT_STREQ(text(IDC_STYLE_HEIGHT), "3.5");
        EXPECT_STREQ(text(IDC_STYLE_WIDTH_FACTOR), "0.7");
        EXPECT_STREQ(text(IDC_STYLE_HEIGHT_E), "2.5");
        EXPECT_STREQ(text(IDC_STYLE_FONT), "txt.shx");
        EXPECT_STREQ(text(IDC_STYLE_BIG_FONT), "hzdx.shx");
        EXPECT_TRUE(enabled(IDC_STYLE_BIG_FONT));
        EXPECT_TRUE(checked(IDC_STYLE_CHINESE));
        EXPECT_FALSE(checked(IDC_STYLE_ENGLISH));
        // The column grid: titles and alignments of the style's six columns.
        CGridCtrl& grid = d->ColumnGrid();
        ASSERT_EQ(grid.GetRowCount(), 2);
        ASSERT_EQ(grid.GetColumnCount(), 6);
        const char* titles[] = {"序号", "名称", "型号", "单位", "数量", "备注"};
        for (int i = 0; i < 6; ++i) EXPECT_STREQ(grid.GetItemText(0, i), titles[i]);
        EXPECT_STREQ(grid.GetItemText(1, 1), "左对齐");
        // The mask over all three flags is needed because DT_LEFT is 0: a test for that bit alone
        // could never tell left alignment from the others.
        EXPECT_EQ(grid.GetItemFormat(0, 1) & (DT_LEFT | DT_CENTER | DT_RIGHT), (UINT)DT_LEFT);
        EXPECT_EQ(grid.GetItemFormat(1, 0) & (DT_LEFT | DT_CENTER | DT_RIGHT), (UINT)DT_CENTER);
        // Expanded, as the style file's class says by default.
        EXPECT_EQ(d->IsExpanded(), 1);
        EXPECT_STREQ(text(IDC_STYLE_EXPAND), "<<参数设置");
        CRect window;
        d->GetWindowRect(&window);
        EXPECT_EQ(window.Height(), d->WantedHeight());
        // The height follows from the lowest control shown plus 30: the text group when expanded,
        // the expand button itself when folded. Moving either control in the template changes the
        // wanted height with it.
        EXPECT_EQ(d->WantedHeight(), clientRectOf(IDC_STYLE_TEXT_GROUP).bottom + 30);
        EXPECT_STREQ(ui::tooltipText(d->GetDlgItem(IDC_STYLE_SAVE)->GetSafeHwnd()).c_str(), "保存当前编辑的样式");
        EXPECT_STREQ(ui::tooltipText(d->GetDlgItem(IDC_STYLE_KIND_CABLE)->GetSafeHwnd()).c_str(), "电缆导线统表");
    });
    queue("png " + png("style-dialog-expanded.png"));
    // Folds the parameter part; the same click further down opens it again.
    queue("click 5024");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_EQ(d->IsExpanded(), 0);
        EXPECT_STREQ(text(IDC_STYLE_EXPAND), ">>参数设置");
        // All the controls of the parameter part have to go, as one left visible would lie below
        // the edge of the shortened window.
        for (int id : KpMTbStyleDlg::kParameterIds) EXPECT_FALSE(visible(id)) << id;
        CRect window;
        d->GetWindowRect(&window);
        EXPECT_EQ(d->WantedHeight(), clientRectOf(IDC_STYLE_EXPAND).bottom + 30);
        EXPECT_EQ(window.Height(), d->WantedHeight());
    });
    queue("png " + png("style-dialog-folded.png"));
    queue("click 5024");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_EQ(d->IsExpanded(), 1);
        for (int id : KpMTbStyleDlg::kParameterIds) EXPECT_TRUE(visible(id)) << id;
        CRect window;
        d->GetWindowRect(&window);
        EXPECT_EQ(window.Height(), clientRectOf(IDC_STYLE_TEXT_GROUP).bottom + 30);
    });
    queue("escape");
    // Escape gives 1 as well, and the style is handed back all the same, so this result does not
    // say that anything was saved.
    EXPECT_EQ(runDialog(), 1);
    EXPECT_EQ(TheMTbEnv().editedStyle, nullptr);
    EXPECT_STREQ(result_.GetStyleName(), "灯具设备表");
    // The pictures can be examined only now, since they are made during the run. The ink threshold
    // catches a picture that has the right size but is practically blank.
    for (const char* name : {"style-dialog-expanded.png", "style-dialog-folded.png"}) {
        int width = 0, height = 0;
        ASSERT_TRUE(vaelmor::testing::pictureSize(png(name), width, height)) << name;
        EXPECT_GT(vaelmor::testing::inkOf(png(name)), 1000) << name;
    }
}

TEST_F(StyleDialogTest, TheCableKindForcesTheA4FormAndLocksTheStyleType) {
    // Selects the cable kind; 5021 further down goes back to the equipment table.
    queue("click 5023");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_TRUE(checked(IDC_STYLE_KIND_CABLE));
        // The table use is 0 for the equipment table and 2 for the cable table. In the next line
        // the style type is 0 for the A4 form; the regular form is 1.
        EXPECT_EQ(d->Style().GetTableUse(), 2);
        EXPECT_EQ(d->Style().GetMTBInfo().GetStyleType(), 0);
        EXPECT_STREQ(d->Style().GetMTBInfo().GetBlockNameA4(), "BTF1");
        EXPECT_TRUE(checked(IDC_STYLE_A4));
        EXPECT_FALSE(enabled(IDC_STYLE_REGULAR));
        EXPECT_FALSE(enabled(IDC_STYLE_A4));
        // The class 照明 has no cable style: the name stays empty.
        EXPECT_STREQ(text(IDC_STYLE_NAME), "");
        EXPECT_EQ(((CComboBox*)d->GetDlgItem(IDC_STYLE_NAME))->GetCount(), 0);
        // A whole-table form: no fill direction, the row height its own.
        EXPECT_FALSE(visible(IDC_STYLE_DOWNWARD));
        EXPECT_FALSE(visible(IDC_STYLE_UPWARD));
        EXPECT_FALSE(visible(IDC_STYLE_DIRECTION_LABEL));
        EXPECT_FALSE(enabled(IDC_STYLE_ROW_HEIGHT));
        EXPECT_FALSE(enabled(IDC_STYLE_ROW_HEIGHT_LABEL));
    });
    queue("png " + png("style-dialog-cable.png"));
    // Leaving the cable kind has to undo everything it forced: the name list is filled again, the
    // style type is unlocked, and the fill direction and the row height come back.
    queue("click 5021");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_EQ(d->Style().GetTableUse(), 0);
        EXPECT_STREQ(text(IDC_STYLE_NAME), "灯具设备表");
        EXPECT_TRUE(enabled(IDC_STYLE_REGULAR));
        EXPECT_TRUE(enabled(IDC_STYLE_A4));
        EXPECT_TRUE(visible(IDC_STYLE_DOWNWARD));
        EXPECT_TRUE(enabled(IDC_STYLE_ROW_HEIGHT));
    });
    // The A4 form for the equipment table, then back to the regular one.
    queue("click 5020");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_EQ(d->Style().GetMTBInfo().GetStyleType(), 0);
        EXPECT_FALSE(visible(IDC_STYLE_DOWNWARD));
        EXPECT_FALSE(d->Style().GetMTBInfo().GetBlockNameA4().IsEmpty());
    });
    queue("click 5019");
    queue([] { EXPECT_EQ(dialog()->Style().GetMTBInfo().GetStyleType(), 1); });
    queue("click 5026");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        // Direction 0 is upward, the opposite of the downward setting the style opens with.
        EXPECT_EQ(d->Style().GetMTBInfo().GetDirection(), 0);
        // Filled upward: the preview under the grid.
        CRect grid, preview;
        d->ColumnGrid().GetWindowRect(&grid);
        d->GetDlgItem(IDC_STYLE_PREVIEW)->GetWindowRect(&preview);
        // Screen coordinates grow downward, so the smaller top is the control higher up. The
        // checks after it make sure that the grid kept its columns and titles when it changed
        // places.
        EXPECT_LT(grid.top, preview.top);
        EXPECT_EQ(d->ColumnGrid().GetColumnCount(), 6);
        EXPECT_TRUE(d->ColumnGrid().IsWindowVisible());
        EXPECT_STREQ(d->ColumnGrid().GetItemText(0, 1), "名称");
    });
    queue("png " + png("style-dialog-upward.png"));
    queue("escape");
    runDialog();
    // Nothing was saved.
    EXPECT_EQ(styleText(), vaelmor::testing::readFile(rootLinux() + "KpTxt/KpMtbStyle.ini"));
}

TEST_F(StyleDialogTest, SaveWritesANewStyleAndDeleteRemovesItAfterAYes) {
    // The name is typed over the one of the open style, so the save makes a new style from the
    // current settings and leaves the old one in the file.
    queue("set 5000 走廊灯具表");
    queue("click 201");
    queue([this] {
        KpMTbStyleDlg* d = dialog();
        auto* names = (CComboBox*)d->GetDlgItem(IDC_STYLE_NAME);
        EXPECT_NE(names->FindStringExact(-1, "走廊灯具表"), CB_ERR);
        const std::string saved = styleText();
        EXPECT_NE(saved.find("[照明_走廊灯具表]"), std::string::npos);
        // The new name goes to the front of the class's list, before the two shipped ones, and
        // every name is closed by a dollar sign, the last one too.
        EXPECT_NE(saved.find("材料表样式=走廊灯具表$灯具设备表$灯具明细表A4$"), std::string::npos)
            << vaelmor::gbkToUtf8(saved);
        EXPECT_NE(saved.find("显示文字=1"), std::string::npos);
        EXPECT_STREQ(d->Style().GetStyleName(), "走廊灯具表");
    });
    // A No keeps it.
    queue("click 202");
    // The answer stands behind the click because the box appears while the click is being carried
    // out and takes the next action as its answer.
    queue("msgbox no");
    queue([this] { EXPECT_NE(styleText().find("[照明_走廊灯具表]"), std::string::npos); });
    queue("click 202");
    queue("msgbox yes");
    queue([this] {
        KpMTbStyleDlg* d = dialog();
        auto* names = (CComboBox*)d->GetDlgItem(IDC_STYLE_NAME);
        EXPECT_EQ(names->FindStringExact(-1, "走廊灯具表"), CB_ERR);
        const std::string left = styleText();
        EXPECT_EQ(left.find("[照明_走廊灯具表]"), std::string::npos);
        // The list is again exactly what it was before the save, so deleting took out one name and
        // its separator and touched no other.
        EXPECT_NE(left.find("材料表样式=灯具设备表$灯具明细表A4$"), std::string::npos);
        // The style at the deleted one's place is shown.
        EXPECT_FALSE(text(IDC_STYLE_NAME).IsEmpty());
        // The name shown and the style in memory must agree after the deletion; otherwise a
        // following save would write one style under the name of another.
        EXPECT_STREQ(text(IDC_STYLE_NAME), d->Style().GetStyleName());
    });
    queue("escape");
    runDialog();
    EXPECT_TRUE(printedText("当前正要删除的样式: 走廊灯具表")) << console();
}

TEST_F(StyleDialogTest, SaveAndDeleteRefuseWithoutAListedName) {
    // The quotes carry a single blank into the field. A name of blanks only counts as empty, which
    // gives the first of the three messages checked at the end.
    queue("set 5000 \" \"");
    queue("click 201");
    queue("msgbox ok");
    queue("click 5023");    // no cable style: the name is empty
    queue("click 202");
    queue("msgbox ok");
    queue("click 5021");
    // A name that was typed but never saved is not in the list, so there is nothing to delete;
    // this is the third message.
    queue("set 5000 未保存的样式");
    queue("click 202");
    queue("msgbox ok");
    queue("escape");
    runDialog();
    EXPECT_TRUE(printedText("样式名称不能为空!")) << console();
    EXPECT_TRUE(printedText("没有选定需要删除的样式名称!")) << console();
    EXPECT_TRUE(printedText("当前样式不在列表中!")) << console();
    // None of the three refusals may have written anything, not even an unchanged list in another
    // layout.
    EXPECT_EQ(styleText(), vaelmor::testing::readFile(rootLinux() + "KpTxt/KpMtbStyle.ini"));
}

TEST_F(StyleDialogTest, DeletingTheLastStyleOfAKindEmptiesTheNameAndKeepsTheStyle) {
    // A class with one style, so that deleting it leaves no neighbour to show. The 12 rows a page
    // set here differ from the shipped style's 20, which proves below that the values came from
    // this file.
    const std::string only =
        "[照明]\r\n材料表样式=唯一样式$\r\n[照明_唯一样式]\r\n材料表样式的名称=唯一样式\r\n图块名称=MXT2\r\n表格用途=0\r\n"
        "正文行高=9.000000\r\n换页行号=12\r\n单页行数=12\r\n栏目=序号$名称$型号$单位$数量$备注$\r\n";
    vaelmor::testing::writeFile(styleLinux_, only);
    queue("click 202");
    queue("msgbox yes");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_EQ(((CComboBox*)d->GetDlgItem(IDC_STYLE_NAME))->GetCount(), 0);
        EXPECT_STREQ(text(IDC_STYLE_NAME), "");
        // Only the name box is emptied. The style in memory keeps its name and its values, so the
        // user can still save it again.
        EXPECT_STREQ(d->Style().GetStyleName(), "唯一样式");
        EXPECT_EQ(d->Style().GetMaxRowNo(), 12);
    });
    queue("escape");
    runDialog("唯一样式");
    EXPECT_EQ(styleText().find("[照明_唯一样式]"), std::string::npos);
}

TEST_F(StyleDialogTest, TheNumberFieldsTestEveryChange) {
    // Typed characters go through the key filters.
    queue("set 215 3a5");
    queue([] {
        EXPECT_STREQ(text(IDC_STYLE_ROWS), "35");
        EXPECT_EQ(dialog()->Style().GetMaxRowNo(), 35);
        EXPECT_EQ(dialog()->Style().GetEndRowNo(), 35);
    });
    // The key filter keeps the places and the range of the height edit;
    // every keystroke is tested, and a text taller than the longest sheet
    // is no size: the height is the last one typed within it.
    queue("set 5003 123456.789");
    // The filter works key by key: 12345 passes, a 6 would make 123456 and exceed 100000, then the
    // point, the 7 and the 8 pass, and the 9 would be a third place. The style follows the field
    // only through 1, 12 and 123, because 1234 is already too tall.
    queue([] {
        EXPECT_STREQ(text(IDC_STYLE_HEIGHT), "12345.78");
        EXPECT_DOUBLE_EQ(dialog()->Style().GetTxtHeight(), 123);
    });
    queue("set 5003 4");
    queue("set 5004 0.5");
    queue([] {
        EXPECT_DOUBLE_EQ(dialog()->Style().GetTxtHeight(), 4);
        // The width is the height times the width factor: 4 x 0.5 = 2.
        EXPECT_DOUBLE_EQ(dialog()->Style().GetTxtWidth(), 2);
    });
    // Text put in by paste or by the program is not filtered, but tested.
    queue([] {
        KpMTbStyleDlg* d = dialog();
        // SetWindowText goes past the key filter, so the value test alone has to cope. 7.9 is cut
        // to 7, not rounded to 8.
        d->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("7.9");
        EXPECT_EQ(d->Style().GetMaxRowNo(), 7);
        EXPECT_EQ(d->Style().GetEndRowNo(), 7);
        // Scientific notation is read as a number: 1E+3 is 1000, which is exactly the largest
        // number of rows allowed.
        d->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("1E+3");
        EXPECT_EQ(d->Style().GetMaxRowNo(), 1000);
        d->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("7");
        d->GetDlgItem(IDC_STYLE_ROW_HEIGHT)->SetWindowText("7.5");
        EXPECT_DOUBLE_EQ(d->Style().GetTxtRowH(), 7.5);
        // A width factor of 0 or of text changes neither height nor width.
        d->GetDlgItem(IDC_STYLE_WIDTH_FACTOR)->SetWindowText("0");
        // No answer is queued for these inputs, so they have to be ignored without a message box,
        // unlike the row fields further down.
        d->GetDlgItem(IDC_STYLE_WIDTH_FACTOR)->SetWindowText("abc");
        EXPECT_DOUBLE_EQ(d->Style().GetTxtHeight(), 4);
        EXPECT_DOUBLE_EQ(d->Style().GetTxtWidth(), 2);
        d->GetDlgItem(IDC_STYLE_HEIGHT_E)->SetWindowText("3");
        EXPECT_DOUBLE_EQ(d->Style().GetTxtHeightE(), 3);
        // Neither a negative height nor one beyond the sheet replaces the 3 entered before them.
        d->GetDlgItem(IDC_STYLE_HEIGHT_E)->SetWindowText("-3");
        d->GetDlgItem(IDC_STYLE_HEIGHT_E)->SetWindowText("1E+308");
        EXPECT_DOUBLE_EQ(d->Style().GetTxtHeightE(), 3);
    });
    // Each box takes the answer queued behind the action that shows it.
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("1E5"); });
    queue("msgbox ok");
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("0.5"); });
    queue("msgbox ok");
    // More rows than a page of the longest sheet holds, however many an
    // int holds, are refused with the range, and so is a row taller than
    // that sheet.
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("2147483647"); });
    queue("msgbox ok");
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROWS)->SetWindowText("1E+20"); });
    queue("msgbox ok");
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROW_HEIGHT)->SetWindowText("1E+308"); });
    queue("msgbox ok");
    // A number too large for a double is no number.
    queue([] { dialog()->GetDlgItem(IDC_STYLE_ROW_HEIGHT)->SetWindowText("1E+400"); });
    queue("msgbox ok");
    // After all the refusals the style still has the last accepted values, 7.5 and 7: a refused
    // text stays in the field but never reaches the style.
    queue([] {
        EXPECT_DOUBLE_EQ(dialog()->Style().GetTxtRowH(), 7.5);
        EXPECT_EQ(dialog()->Style().GetMaxRowNo(), 7);
        EXPECT_EQ(dialog()->Style().GetEndRowNo(), 7);
    });
    // Emptied by the user: "请输入数字!"; the field becomes 0 when the focus
    // leaves it, which is "请输入正数!".
    queue("set 215 \"\"");
    queue("msgbox ok");
    // Two boxes from one action: the first for the empty text, the second for the 0 put in its
    // place. With one answer fewer the run would report an unanswered box.
    queue("msgbox ok");
    queue([] {
        EXPECT_STREQ(text(IDC_STYLE_ROWS), "0");
        EXPECT_EQ(dialog()->Style().GetMaxRowNo(), 7);
    });
    // A blank is no emptiness.
    queue([] {
        KpMTbStyleDlg* d = dialog();
        d->GetDlgItem(IDC_STYLE_HEIGHT)->SetWindowText(" ");
        // The focus goes in and out again to set off the repair of an empty field. As a blank is
        // not empty, the text must stay and no 0 may replace it.
        d->GetDlgItem(IDC_STYLE_HEIGHT)->SetFocus();
        d->GetDlgItem(IDC_STYLE_HEIGHT_E)->SetFocus();
        EXPECT_STREQ(text(IDC_STYLE_HEIGHT), " ");
    });
    queue("escape");
    runDialog();
    EXPECT_TRUE(printedText("请输入数字!")) << console();
    EXPECT_TRUE(printedText("请输入正数!")) << console();
    EXPECT_TRUE(printedText("请输入不大于1000的数!")) << console();
}

TEST_F(StyleDialogTest, UntickingBothLanguagesTicksChineseAgain) {
    // The language is 1 for Chinese alone, 0 for English alone and 2 for both, so the steps here
    // go from 1 to 2 to 0 and back to 1.
    queue("check 5028");
    queue([] { EXPECT_EQ(dialog()->Style().GetLanguage(), 2); });
    queue("uncheck 5027");
    queue([] { EXPECT_EQ(dialog()->Style().GetLanguage(), 0); });
    // Would leave neither language ticked, a state the three values cannot express; the dialog
    // falls back to Chinese.
    queue("uncheck 5028");
    queue([] {
        EXPECT_TRUE(checked(IDC_STYLE_CHINESE));
        EXPECT_FALSE(checked(IDC_STYLE_ENGLISH));
        EXPECT_EQ(dialog()->Style().GetLanguage(), 1);
    });
    queue("escape");
    runDialog();
}

TEST_F(StyleDialogTest, FontsTextStylesAndTheirChoice) {
    queue([] {
        KpMTbStyleDlg* d = dialog();
        KpFontCombo& fonts = d->FontCombo();
        KpFontCombo& bigFonts = d->BigFontCombo();
        // The big fonts with "无" first (sorted in the list), no SHX unifont.
        EXPECT_EQ(bigFonts.GetCount(), 3);
        EXPECT_NE(bigFonts.FindStringExact(-1, "无"), CB_ERR);
        EXPECT_EQ(bigFonts.FindStringExact(-1, "txt.shx"), CB_ERR);
        EXPECT_NE(fonts.FindStringExact(-1, "txt.shx"), CB_ERR);
        EXPECT_NE(fonts.FindStringExact(-1, "宋体"), CB_ERR);
        EXPECT_EQ(fonts.FindStringExact(-1, "hzdx.shx"), CB_ERR);
        // "arial.shx" is a unifont: the TrueType Arial is not offered.
        EXPECT_EQ(fonts.FindStringExact(-1, "Arial"), CB_ERR);
        EXPECT_EQ(fonts.FindStringExact(-1, "Marlett"), CB_ERR);
        EXPECT_EQ(fonts.FindStringExact(-1, "MS Gothic"), CB_ERR);
        // The text styles of the settings file, the style's own among them.
        auto* styles = (CComboBox*)d->GetDlgItem(IDC_STYLE_TEXT_STYLE);
        EXPECT_NE(styles->FindStringExact(-1, "Standard"), CB_ERR);
    });
    // A TrueType font takes no SHX big font, so the choice sets the big font to "无" and locks its
    // list. The character set comes from the font chosen.
    queue("select 5035 宋体");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_STREQ(d->Style().GetFont(), "宋体");
        EXPECT_STREQ(d->Style().GetBigFont(), "无");
        EXPECT_FALSE(enabled(IDC_STYLE_BIG_FONT));
        EXPECT_EQ(d->Style().GetCharSet(), 134);
    });
    queue("select 5035 Times New Roman");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_STREQ(d->Style().GetFont(), "Times New Roman");
        EXPECT_EQ(d->Style().GetCharSet(), 0);
        // The environment remembers the character set besides the style; this is the value the SHX
        // font chosen next takes over.
        EXPECT_EQ(TheMTbEnv().currentCharSet, 0);
    });
    // An SHX font keeps the character set of the TrueType font chosen last.
    queue("select 5035 txt.shx");
    queue("select 5039 hztxt.shx");
    queue([] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_TRUE(enabled(IDC_STYLE_BIG_FONT));
        EXPECT_STREQ(d->Style().GetFont(), "txt.shx");
        EXPECT_STREQ(d->Style().GetBigFont(), "hztxt.shx");
        EXPECT_EQ(d->Style().GetCharSet(), 0);
    });
    queue("set 209 工程字");
    queue([] { EXPECT_STREQ(dialog()->Style().GetTxtStyle(), "工程字"); });
    queue("png " + png("style-dialog-fonts.png"));
    queue("escape");
    runDialog();
    EXPECT_STREQ(result_.GetFont(), "txt.shx");
    EXPECT_STREQ(result_.GetTxtStyle(), "工程字");
}

TEST_F(StyleDialogTest, AFontThisMachineLacksStaysTheStyles) {
    std::string file = styleText();
    const std::string from = "字体名=txt.shx", to = "字体名=romans.shx";
    // Only the first occurrence is changed, so the test relies on it belonging to the style
    // runDialog opens. If the text were not in the file, find would give npos and replace would
    // throw.
    file.replace(file.find(from), from.size(), to);
    vaelmor::testing::writeFile(styleLinux_, file);
    queue([] {
        // The font is neither in the Fonts folder nor in the list, yet opening the dialog must not
        // replace it by one that is; otherwise looking at a style on another machine would change
        // it.
        EXPECT_STREQ(dialog()->Style().GetFont(), "romans.shx");
        EXPECT_STREQ(dialog()->Style().GetBigFont(), "hzdx.shx");
        EXPECT_TRUE(enabled(IDC_STYLE_BIG_FONT));
    });
    queue("escape");
    runDialog();
    EXPECT_STREQ(result_.GetFont(), "romans.shx");
}

TEST_F(StyleDialogTest, ATecParamTitleOpensItsDialogWhichCancelOrOkEnds) {
    // Cancelled: the column gets its title back.
    queue("pick 251 0,1 技术参数");
    queue([] {
        HWND tec = ui::findWindow(IDD_TEC_PARAM);
        ASSERT_NE(tec, nullptr);
        auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(tec, IDC_TEC_GRID)));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetColumnCount(), 3);
        EXPECT_EQ(grid->GetRowCount(), 14);   // the header and the template's thirteen types
        EXPECT_STREQ(grid->GetItemText(0, 0), "设备类型");
        EXPECT_STREQ(grid->GetItemText(1, 0), "灯具");
        EXPECT_STREQ(grid->GetItemText(1, 1), "");
        // The third column holds no value: its "..." is the button that opens the other-fields
        // dialog for the type in that row. It is read-only so that nobody can type over it.
        EXPECT_STREQ(grid->GetItemText(1, 2), "...");
        EXPECT_EQ(grid->GetItemState(1, 2) & (GVIS_READONLY | GVIS_FIXED), (UINT)(GVIS_READONLY | GVIS_FIXED));
    });
    queue("window 技术参数设置—Vaelmor软件");
    queue("png " + png("tec-param-dialog.png"));
    queue("click IDCANCEL");
    queue("window 材料表样式设定—Vaelmor软件");
    queue([] { EXPECT_STREQ(dialog()->ColumnGrid().GetItemText(0, 1), "名称"); });
    // OK: the column's fields, typed and built in the other-fields dialog.
    queue("pick 251 0,1 技术参数");
    queue("window 技术参数设置—Vaelmor软件");
    // Typed straight into the row of "灯具", the first type. The next line uses the "..." of row 2,
    // "开关", to build the fields from a list instead.
    queue("cell 252 1,1 编号#名称");
    queue("select 252 2,2");
    queue([] {
        HWND other = ui::findWindow(IDD_OTHER_FIELDS);
        ASSERT_NE(other, nullptr);
        char caption[128] = "";
        ::GetWindowTextA(other, caption, sizeof caption);
        EXPECT_STREQ(caption, "设置开关的技术参数—Vaelmor软件");
        CListBox* list = (CListBox*)CWnd::FromHandle(::GetDlgItem(other, IDC_FIELDS_LIST));
        // The switch's template fields, then the fixed texts of the class.
        ASSERT_GT(list->GetCount(), 5);
        CString first;
        list->GetText(0, first);
        EXPECT_STREQ(first, "编号");
        EXPECT_NE(list->FindStringExact(-1, "负荷"), LB_ERR);
        EXPECT_NE(list->FindStringExact(-1, "/"), LB_ERR);
    });
    queue("window 设置开关的技术参数—Vaelmor软件");
    queue("png " + png("other-fields-dialog.png"));
    // Each click of this button appends the selected list entry to the text. The three clicks that
    // follow, on 型号, / and 负荷, give "型号/负荷".
    queue("click 4613");    // nothing selected: nothing added
    queue("select 4609 型号");
    queue("click 4613");
    queue("select 4609 /");
    queue("click 4613");
    queue("select 4609 负荷");
    queue("click 4613");
    queue([] {
        char shown[64] = "";
        ::GetDlgItemTextA(ui::findWindow(IDD_OTHER_FIELDS), IDC_FIELDS_TEXT, shown, sizeof shown);
        EXPECT_STREQ(shown, "型号/负荷");
    });
    queue("click IDOK");
    queue("window 技术参数设置—Vaelmor软件");
    queue("select 252 3,2");
    queue("window 设置插座的技术参数—Vaelmor软件");
    queue("select 4609 型号");
    queue("click 4613");
    // Cancel in the inner dialog drops only what was built there for "插座". The entries of the
    // other two rows wait for the OK of the parameter dialog.
    queue("click IDCANCEL");    // the row stays as it was
    queue("window 技术参数设置—Vaelmor软件");
    queue("click IDOK");
    queue("window 材料表样式设定—Vaelmor软件");
    const std::string tipPng = png("title-tip.png");
    queue([tipPng] {
        KpMTbStyleDlg* d = dialog();
        EXPECT_STREQ(d->ColumnGrid().GetItemText(0, 1), "技术参数");
        EXPECT_FALSE(d->ColumnGrid().IsItemEditing(0, 1));
        KpStMTCmbParamColumns params;
        d->Style().GetTecParam(params);
        // The parameters are kept by column, so index 1 belongs to the second column, whose title
        // was picked above.
        ASSERT_GT(params.GetSize(), 1);
        EXPECT_STREQ(params[1].GetCmbNameByType("灯具"), "编号#名称");
        EXPECT_STREQ(params[1].GetCmbNameByType("开关"), "型号/负荷");
        EXPECT_STREQ(params[1].GetCmbNameByType("插座"), "");
        // The title's tip shows the column's parameters, a line per type.
        CGridCtrl& grid = d->ColumnGrid();
        CRect cell;
        grid.GetCellRect(0, 1, &cell);
        // The tip belongs to the mouse: it shows the cell under the pointer, so its text has to be
        // read before the pointer moves on.
        ASSERT_TRUE(ui::moveMouse(grid.GetSafeHwnd(), cell.CenterPoint()));
        CTitleTip& tip = grid.GetTitleTipWnd();
        EXPECT_TRUE(tip.IsShowing());
        CStringArray lines;
        KpStr::SplitStrBySymbol(lines, params[1].GetTitleTipString(), "\n");
        ASSERT_EQ(tip.GetLines().GetSize(), lines.GetSize());
        EXPECT_EQ(lines.GetSize(), 13);
        // The tip puts a blank on both sides of every line, which the comparison has to add.
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) EXPECT_STREQ(tip.GetLines()[i], " " + lines[i] + " ");
        EXPECT_TRUE(ui::renderPng(tip.GetSafeHwnd(), tipPng));
        // Another title shows its own text as ever.
        grid.GetCellRect(0, 0, &cell);
        ASSERT_TRUE(ui::moveMouse(grid.GetSafeHwnd(), cell.CenterPoint()));
    });
    queue("png " + png("style-dialog-tip.png"));
    // Up to here the parameters are only in the dialog's style; this save writes them to the file,
    // together with the new title.
    queue("click 201");
    queue("escape");
    runDialog();
    const std::string saved = styleText();
    EXPECT_NE(saved.find("栏目=序号$技术参数$型号$单位$数量$备注$"), std::string::npos) << vaelmor::gbkToUtf8(saved);
    // In the file an entry is the equipment type, a hyphen and the fields.
    EXPECT_NE(saved.find("灯具-编号#名称"), std::string::npos);
    EXPECT_NE(saved.find("开关-型号/负荷"), std::string::npos);
    EXPECT_EQ(TheMTbEnv().editedStyle, nullptr);
}

TEST_F(StyleDialogTest, TheA4StylesTecParamTitleShowsItsParametersAsTip) {
    queue([] {
        KpMTbStyleDlg* d = dialog();
        // A whole-table form: no fill direction, the row height its own.
        EXPECT_FALSE(visible(IDC_STYLE_DOWNWARD));
        EXPECT_FALSE(enabled(IDC_STYLE_ROW_HEIGHT));
        CGridCtrl& grid = d->ColumnGrid();
        ASSERT_GE(grid.GetColumnCount(), 3);
        EXPECT_STREQ(grid.GetItemText(0, 2), "技术参数");
        CRect cell;
        grid.GetCellRect(0, 2, &cell);
        ASSERT_TRUE(ui::moveMouse(grid.GetSafeHwnd(), cell.CenterPoint()));
        CTitleTip& tip = grid.GetTitleTipWnd();
        ASSERT_TRUE(tip.IsShowing());
        // A line per equipment type of the template, the file's fields in.
        KpStMTCmbParamColumns params;
        d->Style().GetTecParam(params);
        CStringArray lines;
        KpStr::SplitStrBySymbol(lines, params[2].GetTitleTipString(), "\n");
        ASSERT_EQ(tip.GetLines().GetSize(), lines.GetSize());
        EXPECT_GE(lines.GetSize(), 5);
        // The position is 1 and not 0 because of the blank the tip puts before each line.
        EXPECT_EQ(tip.GetLines()[0].Find("灯具"), 1);
        EXPECT_GE(tip.GetLines()[0].Find("型号 功率"), 0);
        // Over several lines the tip is taller than the title cell.
        CRect shown;
        tip.GetWindowRect(&shown);
        EXPECT_GT(shown.Height(), cell.Height() * 2);
    });
    queue("png " + png("style-dialog-a4.png"));
    queue("escape");
    runDialog("灯具明细表A4");
}

TEST_F(StyleDialogTest, WideningKeepsWhatWasTypedIntoTheGrid) {
    queue("cell 251 0,5 \"说明\"");
    // The alignment is picked in row 1 but applies to the whole column, so the title above it has
    // to turn right-aligned as well.
    queue("pick 251 1,5 右对齐");
    // Captured by reference in both checks. That holds because both run inside runDialog, while
    // this function is still active.
    int before = 0;
    queue([&before] {
        KpMTbStyleDlg* d = dialog();
        CGridCtrl& grid = d->ColumnGrid();
        EXPECT_STREQ(grid.GetItemText(0, 5), "说明");
        EXPECT_EQ(grid.GetItemFormat(0, 5) & (DT_LEFT | DT_CENTER | DT_RIGHT), (UINT)DT_RIGHT);
        for (int i = 0; i < grid.GetColumnCount(); ++i) before += grid.GetColumnWidth(i);
        CRect window;
        d->GetWindowRect(&window);
        // Only the width changes, by 200, so the columns have to be laid out anew while their
        // contents stay.
        EXPECT_TRUE(ui::resize(d->GetSafeHwnd(), window.Width() + 200, window.Height()));
    });
    queue([&before] {
        KpMTbStyleDlg* d = dialog();
        CGridCtrl& grid = d->ColumnGrid();
        EXPECT_STREQ(grid.GetItemText(0, 5), "说明");
        EXPECT_STREQ(grid.GetItemText(1, 5), "右对齐");
        int after = 0;
        for (int i = 0; i < grid.GetColumnCount(); ++i) after += grid.GetColumnWidth(i);
        // Most of the 200 gained must go to the columns; the margin leaves room for rounding each
        // width. The next check keeps the columns from running out of the grid.
        EXPECT_GT(after, before + 150);
        CRect gridRect;
        grid.GetClientRect(&gridRect);
        EXPECT_LE(after, gridRect.Width() + 2);
        // The style itself takes the titles only when saved.
        CStringArray names;
        d->Style().GetColName(names);
        EXPECT_STREQ(names[5], "备注");
    });
    queue("png " + png("style-dialog-wide.png"));
    queue("escape");
    runDialog();
}

TEST_F(StyleDialogTest, TheEditedStyleIsForgottenHoweverTheDialogEnds) {
    queue([] {
        EXPECT_EQ(TheMTbEnv().editedStyle, &dialog()->Style());
        // The tip's text comes from the environment's edited style, so it is there as long as the
        // dialog is.
        EXPECT_FALSE(dialog()->ColumnGrid().GetTecParamTipText(0, 1).IsEmpty());
        // Ended by the program, not by Cancel.
        dialog()->EndDialog(IDOK);
    });
    runDialog();
    EXPECT_EQ(TheMTbEnv().editedStyle, nullptr);
    // A grid without a window and outside the dialog. It finds no edited style and must give an
    // empty text instead of reaching into the style of a dialog that has ended.
    CGridCtrl probe;
    EXPECT_STREQ(probe.GetTecParamTipText(0, 1), "");
}

TEST_F(StyleDialogTest, EnterNeitherSavesNorCloses) {
    // Enter would normally press the default button of a dialog. Here it has to do nothing, which
    // the unchanged file at the end confirms.
    queue("enter");
    queue([] { EXPECT_NE(dialog(), nullptr); });
    // In a cell's editor Enter ends the cell's edit.
    queue("cell 251 0,0 编号");
    queue([] {
        EXPECT_STREQ(dialog()->ColumnGrid().GetItemText(0, 0), "编号");
        EXPECT_FALSE(dialog()->ColumnGrid().IsItemEditing(0, 0));
    });
    queue("escape");
    runDialog();
    EXPECT_EQ(styleText(), vaelmor::testing::readFile(rootLinux() + "KpTxt/KpMtbStyle.ini"));
}

TEST_F(StyleDialogTest, PathsThatDoNotDoAreSaidAndTheDialogOpensWithout) {
    // Windows allows no vertical bar in a file name, so this path can be neither read nor created.
    styleFile_ = "Z:\\tmp\\a|b\\KpMtbStyle.ini";
    queue([] {
        // No file to read or write: the defaults of the kind are shown.
        EXPECT_STREQ(dialog()->SettingsFile(), "");
        EXPECT_EQ(dialog()->TemplateDb(), nullptr);
        EXPECT_EQ(((CComboBox*)dialog()->GetDlgItem(IDC_STYLE_NAME))->GetCount(), 0);
        EXPECT_EQ(dialog()->ColumnGrid().GetColumnCount(), 6);
    });
    queue("escape");
    // 0 although the dialog did open and was closed in the ordinary way: the result reports the
    // unusable file.
    EXPECT_EQ(runDialog(), 0);
    EXPECT_TRUE(printedText("样式文件:Z:\\tmp\\a|b\\KpMtbStyle.ini不正确!")) << console();
    clearPrinted();
    KpStMTb style;
    // The second run has a good file but an empty class. The dialog opens here too, and this line
    // closes it; were it not to open, TearDown would find the action left over.
    queue("escape");
    KpMTbStyle::DlgDefineTableStyle(style, EquipListTest::rootWindows() + "KpTxt\\KpMtbStyle.ini", "", "x");
    EXPECT_TRUE(printedText("\n样式分类不能为空!\n")) << console();
}

// A dialog of the same id in a module searched before the library.
void fillOtherDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // Has the library dialog's id but a different caption, so the caption tells which template was
    // taken.
    rc.dialog(DIALOG(IDD_MTB_STYLE, "别的模块的对话框", 0, 0, 100, 50));
}

TEST_F(StyleDialogTest, TheLibrarysOwnTemplateIsFoundFirst) {
    vaelmor::afx::ResourceScript other(AfxGetResourceHandle(), fillOtherDialog);
    // The library may switch the resource handle to find its own template, but the host's handle
    // must be back once the dialog has ended.
    const HINSTANCE before = AfxGetResourceHandle();
    queue([] {
        char caption[128] = "";
        ::GetWindowTextA(ui::findWindow(IDD_MTB_STYLE), caption, sizeof caption);
        EXPECT_STREQ(caption, "材料表样式设定—Vaelmor软件");
    });
    queue("escape");
    runDialog();
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(EquipListTest, OpenEditTbDlgChecksTheStyleAndGetStyleNameListsAUse) {
    const CString file = rootWindows() + "KpTxt\\KpMtbStyle.ini";
    CStringArray rows;
    EXPECT_EQ(KpMTbStyle::OpenEditTbDlg(rows, file, "照明", "灯具设备表", OdDbObjectId(), OdDbObjectId(), 1), 1);
    // Queued before the call, because the box appears and has to be answered inside it.
    ui::queueAction("msgbox ok");
    EXPECT_EQ(KpMTbStyle::OpenEditTbDlg(rows, file, "照明", "没有的样式", OdDbObjectId(), OdDbObjectId(), 1), 0);
    CString expected;
    // The message names the settings file, the style and the template library, the last one
    // derived from the program's root folder.
    expected.Format("样式内容读取错误 !请检查[配置文件:%s,样式:没有的样式,模板库:%sLib\\Table.dwg]是否正确!",
                    file.GetString(), rootWindows().GetString());
    EXPECT_TRUE(printedText(expected)) << console();
    KpStMTb style;
    EXPECT_EQ(KpMTbStyle::OpenEditTbDlg(rows, style, file, "照明", OdDbObjectId(), OdDbObjectId(), 1), 1);
    CStringArray names;
    // The last argument is the table use. The result is the number of names found, and a use
    // without styles in the class gives 0, as the last line shows.
    EXPECT_EQ(KpMTbStyle::GetStyleName(names, file, "照明", 0), 2);
    EXPECT_STREQ(names[0], "灯具设备表");
    EXPECT_EQ(KpMTbStyle::GetStyleName(names, file, "材料", 1), 2);
    EXPECT_EQ(KpMTbStyle::GetStyleName(names, file, "材料", 0), 0);
}

// --- The font list

class FontListTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        KpMTbEnv& env = TheMTbEnv();
        env.unifonts.RemoveAll();
        env.bigfonts.RemoveAll();
        // In capitals on purpose: the face "Txt" must be recognized as this font whatever the case
        // of the file name.
        env.unifonts.Add("TXT.SHX");
        env.unifonts.Add("arial.shx");
        // CBS_HASSTRINGS makes an owner-drawn list keep its texts; without it FindStringExact and
        // GetLBText could not find the names.
        combo_.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL,
                      CRect(0, 0, 120, 200), CWnd::FromHandle(sds_getmainhwnd()), 5035);
    }
    void TearDown() override {
        combo_.DestroyWindow();
        TheMTbEnv().unifonts.RemoveAll();
        EquipListTest::TearDown();
    }
    // Hands one made-up font to the enumeration callback as GDI would and returns how many items
    // joined the list, 0 or 1. 0xFF for logCharSet means the same set as in the metrics; another
    // value makes the two differ, to show which of them is used.
    int offer(const char* face, BYTE charSet, DWORD type, BYTE logCharSet = 0xFF) {
        LOGFONTA font = {};
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
        font.lfCharSet = logCharSet == 0xFF ? charSet : logCharSet;
        font.lfPitchAndFamily = 0x22;
        TEXTMETRICA metrics = {};
        metrics.tmCharSet = charSet;
        const int before = combo_.GetCount();
        // The callback must return 1 for a refused font too: a 0 would end the enumeration and
        // lose all the fonts after it.
        EXPECT_EQ(KpFontCombo::AddEnumeratedFont(&font, &metrics, type, (LPARAM)&combo_), 1);
        return combo_.GetCount() - before;
    }
    KpFontCombo combo_;
};

TEST_F(FontListTest, OnlyTrueTypeFontsOfTheAcceptedCharacterSetsJoin) {
    KpMTbEnv& env = TheMTbEnv();
    // The recorded faces are counted and indexed below, so anything left from an earlier dialog
    // has to go first.
    env.windowsFaces.RemoveAll();
    env.windowsCharSets.RemoveAll();
    env.windowsPitchFamilies.RemoveAll();
    EXPECT_EQ(offer("Marlett", SYMBOL_CHARSET, TRUETYPE_FONTTYPE), 0);
    EXPECT_EQ(offer("marlett", SYMBOL_CHARSET, TRUETYPE_FONTTYPE), 1);    // letter case counts
    EXPECT_EQ(offer("Segoe Proxy", ANSI_CHARSET, TRUETYPE_FONTTYPE), 0);
    EXPECT_EQ(offer("Proxy", ANSI_CHARSET, TRUETYPE_FONTTYPE), 0);
    EXPECT_EQ(offer("proxy sans", ANSI_CHARSET, TRUETYPE_FONTTYPE), 1);
    EXPECT_EQ(offer("Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE), 0);        // arial.shx is a unifont
    EXPECT_EQ(offer("Txt", ANSI_CHARSET, TRUETYPE_FONTTYPE), 0);          // TXT.SHX too
    EXPECT_EQ(offer("MS Gothic", SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE), 0);
    EXPECT_EQ(offer("Batang", HANGUL_CHARSET, TRUETYPE_FONTTYPE), 0);
    EXPECT_EQ(offer("Courier", ANSI_CHARSET, RASTER_FONTTYPE), 0);
    EXPECT_EQ(offer("Modern", OEM_CHARSET, 0), 0);
    // The five accepted character sets. The added device flag shows that the type is tested as a
    // set of bits and not for equality.
    for (BYTE set : {ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET}) {
        const std::string face = "Face " + std::to_string(set);
        EXPECT_EQ(offer(face.c_str(), set, TRUETYPE_FONTTYPE | DEVICE_FONTTYPE), 1) << (int)set;
    }
    // The logical font's character set is recorded, the metrics' decided.
    EXPECT_EQ(offer("宋体", GB2312_CHARSET, TRUETYPE_FONTTYPE, DEFAULT_CHARSET), 1);
    // The accepted ones so far: marlett, proxy sans, the five faces of the loop and 宋体, which as
    // the last has index 7. The three lists run in parallel, so refused fonts may leave no gap in
    // any of them.
    ASSERT_EQ(env.windowsFaces.GetSize(), 8);
    EXPECT_STREQ(env.windowsFaces[0], "marlett");
    EXPECT_STREQ(env.windowsFaces[7], "宋体");
    EXPECT_EQ(env.windowsCharSets[7], DEFAULT_CHARSET);
    EXPECT_EQ(env.windowsPitchFamilies[7], 0x22);
    EXPECT_EQ(env.windowsCharSets.GetSize(), 8);
    const int song = combo_.FindStringExact(-1, "宋体");
    ASSERT_NE(song, CB_ERR);
    EXPECT_EQ(combo_.GetItemData(song), (DWORD_PTR)TRUETYPE_FONTTYPE);
}

struct Enumerated {
    std::vector<std::string> faces;
};

// States the rules of the font list a second time, independently of the combo, so that both can be
// run over the fonts installed here. A change of the accepted sets or of the excluded names has to
// be made here as well.
int CALLBACK collect(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data) {
    if (!(type & TRUETYPE_FONTTYPE)) return 1;
    const BYTE set = metrics->tmCharSet;
    // The same five sets as in the test above, by number: ANSI, default, symbol, GB2312 and Big5.
    if (set != 0 && set != 1 && set != 2 && set != 134 && set != 136) return 1;
    const std::string face = font->lfFaceName;
    if (face == "Marlett" || face.find("Proxy") != std::string::npos || face == "Arial") return 1;
    reinterpret_cast<Enumerated*>(data)->faces.push_back(face);
    return 1;
}

TEST_F(FontListTest, TheListOffersTheShxNamesAndTheInstalledTrueTypeFonts) {
    CStringArray shx, big;
    shx.Add("txt.shx");
    shx.Add("arial.shx");
    big.Add("hzdx.shx");
    // The wanted font is given with blanks around it, in capitals and cut short, and still has to
    // select "Times New Roman".
    combo_.InitList(shx, big, 0, "  TIMES ");
    EXPECT_EQ(combo_.GetListMode(), 0);
    CString chosen;
    combo_.GetLBText(combo_.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "Times New Roman");
    EXPECT_NE(combo_.FindStringExact(-1, "txt.shx"), CB_ERR);
    EXPECT_EQ(combo_.FindStringExact(-1, "hzdx.shx"), CB_ERR);
    for (const char* never : {"Marlett", "Arial", "MS Gothic", "MS Mincho"})
        EXPECT_EQ(combo_.FindStringExact(-1, never), CB_ERR) << never;
    for (int i = 0; i < combo_.GetCount(); ++i) {
        CString face;
        combo_.GetLBText(i, face);
        EXPECT_LT(face.Find("Proxy"), 0) << face.GetString();
    }
    // The environment's lists: a font each, in the order of enumeration.
    Enumerated expected;
    HDC dc = ::GetDC(combo_.GetSafeHwnd());
    ::EnumFontFamiliesA(dc, nullptr, collect, (LPARAM)&expected);
    ::ReleaseDC(combo_.GetSafeHwnd(), dc);
    KpMTbEnv& env = TheMTbEnv();
    ASSERT_EQ((size_t)env.windowsFaces.GetSize(), expected.faces.size());
    // Guards the comparison itself: with no fonts installed, two empty lists would agree and prove
    // nothing.
    ASSERT_GT(expected.faces.size(), 3u);
    for (size_t i = 0; i < expected.faces.size(); ++i) EXPECT_STREQ(env.windowsFaces[(INT_PTR)i], expected.faces[i].c_str());
    EXPECT_EQ(env.windowsCharSets.GetSize(), env.windowsFaces.GetSize());
    EXPECT_EQ(env.windowsPitchFamilies.GetSize(), env.windowsFaces.GetSize());
    // The two SHX names and one item for each TrueType font that was let through.
    EXPECT_EQ(combo_.GetCount(), 2 + (int)expected.faces.size());
    // Items are 15 + 2 pixels high.
    MEASUREITEMSTRUCT measure = {};
    combo_.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 17u);

    // A second InitList appends; the big-font mode lists the big fonts only.
    combo_.InitList(shx, big, 1, "nothing like it");
    EXPECT_EQ(combo_.GetListMode(), 1);
    EXPECT_EQ(combo_.GetCount(), 2);
    // A name that matches nothing selects the first item, so the list is never left without a
    // choice.
    EXPECT_EQ(combo_.GetCurSel(), 0);
    EXPECT_EQ(combo_.GetItemData(0), 0u);
}

// --- The list fillers

TEST_F(EquipListTest, AListBoxTakesNoItemThatAnEntryBeginsWith) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), CWnd::FromHandle(sds_getmainhwnd()), 4609));
    CStringArray items;
    items.Add("编号");
    items.Add("编号2");
    // The longer 编号2 joins although 编号 is there, since no item of the list begins with 编号2. The
    // order of the entries therefore matters, as the next call shows.
    FillListBoxNoRepeat(items, &list, TRUE);
    EXPECT_EQ(list.GetCount(), 2);
    items.RemoveAll();
    items.Add("编号2");
    items.Add("");
    items.Add("编号");
    items.Add("型号");
    items.Add("型号");
    // TRUE empties the list first. Then 编号2 joins, the empty entry is passed over, 编号 is refused
    // because 编号2 begins with it, and 型号 joins once: two items.
    FillListBoxNoRepeat(items, &list, TRUE);
    ASSERT_EQ(list.GetCount(), 2);
    CString first;
    list.GetText(0, first);
    EXPECT_STREQ(first, "编号2");
    items.RemoveAll();
    items.Add("XH");
    items.Add("xh");
    // FALSE keeps the two items. XH joins, and xh is refused because letter case does not count:
    // three.
    FillListBoxNoRepeat(items, &list, FALSE);
    EXPECT_EQ(list.GetCount(), 3);
    list.DestroyWindow();
}

TEST_F(EquipListTest, AComboIsFilledFromAListKeepingOrChoosingItsText) {
    CComboBox editable, dropList;
    CWnd* parent = CWnd::FromHandle(sds_getmainhwnd());
    ASSERT_TRUE(editable.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 100, 100), parent, 209));
    ASSERT_TRUE(dropList.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), parent, 205));
    CStringArray items;
    items.Add("Standard");
    items.Add("一个很长很长的文字样式名称");
    editable.SetWindowText("HZ");
    CString text;
    // The text is passed in empty and the box already shows "HZ": filling the list must neither
    // wipe what the user typed nor choose an item over it, and the text comes back through the
    // argument.
    FillComboBox(items, &editable, text, FALSE, TRUE, FALSE);
    EXPECT_EQ(editable.GetCount(), 2);
    EXPECT_STREQ(text, "HZ");
    CString shown;
    editable.GetWindowText(shown);
    EXPECT_STREQ(shown, "HZ");
    CDC* dc = editable.GetDC();
    // Measured with the combo's own device context, as the width depends on its font. The list
    // opens as wide as the longest item but never narrower than the control's 100.
    const int widest = dc->GetTextExtent(items[1]).cx;
    editable.ReleaseDC(dc);
    EXPECT_EQ(editable.GetDroppedWidth(), std::max(widest, 100));
    text = "standard";
    dropList.AddString("standard");
    dropList.SetCurSel(0);
    FillComboBox(items, &dropList, text, FALSE, TRUE, TRUE);
    EXPECT_EQ(dropList.GetCurSel(), 0);
    // Now with the fourth argument TRUE. The choice is found without regard to case, and the text
    // comes back in the spelling of the item, "Standard" for "standard".
    FillComboBox(items, &dropList, text, TRUE, TRUE, TRUE);
    EXPECT_EQ(dropList.GetCurSel(), 0);
    EXPECT_STREQ(text, "Standard");
    editable.DestroyWindow();
    dropList.DestroyWindow();
}

}  // namespace

// The text parameter dialog as an engineer works it: opened by QMX_HZ_SZ
// with the registry's parameters, every change written back at once, the
// spins stepping by 0.1 and never below 0.01, a number edit refusing what
// is no number above 0, the named formats of "st.syl" saved, chosen,
// overwritten and deleted, the format row folded away by its bitmap
// button, and the check boxes, the fold, the chosen format and the place
// kept over a close — also on the first opening, before "st.syl" exists.
#include "scribe_fixture.h"

#include "scribe/dialogs/TextParamDlg.h"
#include "scribe/drawing/TextStyles.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/settings/NamedFormats.h"
#include "scribe/settings/TextParameters.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace ui = vaelmor::ui;

namespace {

const char kTitle[] = "设置参数—Vaelmor软件";

class ParamDialog : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        formatsLinux = linuxOf(TextModule().globals.rootFolder + "st.syl");
        std::remove(formatsLinux.c_str());
    }
    void open() {
        ASSERT_TRUE(run(std::string("QMX_HZ_SZ\n@window ") + kTitle + "\n")) << console();
        dialog = TextModule().paramDialog;
        ASSERT_NE(dialog, nullptr);
    }
    void act(const std::string& action) { ASSERT_TRUE(ui::run(action)) << action << ": " << ui::lastError(); }
    CString textOf(int id) const {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
    bool shown(int id) const { return (dialog->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    // The window's bottom edge below the fold button's top.
    int dropBelowFold() const {
        CRect window, fold;
        dialog->GetWindowRect(&window);
        dialog->GetDlgItem(1072)->GetWindowRect(&fold);
        return window.bottom - fold.top;
    }
    std::string formatsFile() const { return vaelmor::testing::readFile(formatsLinux); }
    // A format typed into the dialog and saved.
    void saveFormat(const char* name, const char* height, const char* english) {
        act(std::string("set 1002 ") + height);
        act(std::string("set 1010 ") + english);
        act(std::string("set 1012 ") + name);
        act("click 1018");
    }
    std::string formatsLinux;
    TextParamDlg* dialog = nullptr;
};

}  // namespace

TEST_F(ParamDialog, OpensWithTheRegistrysParametersAndMakesAnEmptyFormatsFile) {
    setRegistryValue("Height", "3.5");
    setRegistryValue("Base", "2");
    open();
    EXPECT_STREQ(textOf(1002), "3.5");
    EXPECT_STREQ(textOf(1010), "2.8");
    EXPECT_STREQ(textOf(1006), "5");
    EXPECT_STREQ(textOf(1003), "0.75");
    EXPECT_STREQ(textOf(1008), "右");
    EXPECT_STREQ(textOf(1009), "Standard");
    EXPECT_TRUE(vaelmor::testing::fileExists(formatsLinux)) << "a missing st.syl is created";
    EXPECT_EQ(formatsFile(), "");
    EXPECT_TRUE(dialog->m_formats.empty());
    // Folded: the window ends 25 pixels below the fold button's top, the format row hidden.
    EXPECT_EQ(dropBelowFold(), TextParamDlg::kFoldedDrop);
    EXPECT_FALSE(shown(1012) || shown(1018) || shown(1019) || shown(1073) || shown(1074));
    const std::string folded = outputDir + "param-folded.png";
    act("png " + folded);
    EXPECT_GT(vaelmor::testing::inkOf(folded), 0);
    printf("the parameter dialog, folded: %s\n", folded.c_str());
    act("click 1072");
    EXPECT_EQ(dialog->m_showFormats, 1);
    EXPECT_EQ(dropBelowFold(), TextParamDlg::kUnfoldedDrop);
    EXPECT_TRUE(shown(1012) && shown(1018) && shown(1019) && shown(1073) && shown(1074));
    const std::string unfolded = outputDir + "param-unfolded.png";
    act("png " + unfolded);
    printf("the parameter dialog, unfolded: %s\n", unfolded.c_str());
    act("tooltip 1018");
    act("tooltip 1072");
    EXPECT_TRUE(printedText("保存参数设置样式")) << console();
    EXPECT_TRUE(printedText("格式设置")) << console();
    act("click 1072");
    EXPECT_EQ(dropBelowFold(), TextParamDlg::kFoldedDrop);
}

TEST_F(ParamDialog, EveryChangeReachesTheRegistryAtOnce) {
    ASSERT_EQ(CreateTextStyle("仿宋", 3.0, 0.7), 1);
    open();
    act("set 1010 3.2");
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 3.2);
    act("set 1003 0.8");
    EXPECT_DOUBLE_EQ(KpRegGetTextW2H(), 0.8);
    act("select 1008 中");
    EXPECT_EQ(KpRegGetTextBase(), 1);
    EXPECT_STREQ(dialog->m_alignmentText, "中");
    act("select 1009 仿宋");
    EXPECT_STREQ(KpRegGetTextStyle(), "仿宋");
    EXPECT_STREQ(dialog->m_styleName, "仿宋");
}

TEST_F(ParamDialog, TheSpinsStepByATenthAndStopAboveAHundredth) {
    open();
    act("spin 1004 up");
    EXPECT_STREQ(textOf(1002), "2.9");
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 2.9);
    act("set 1006 0.1");
    act("spin 1007 down");
    EXPECT_STREQ(textOf(1006), "0.1") << "0.1 - 0.1 is below 0.01";
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 0.1);
    act("spin 1005 down 2");
    EXPECT_STREQ(textOf(1003), "0.55");
    act("spin 1011 up 3");
    EXPECT_STREQ(textOf(1010), "3.1");
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 3.1);
}

TEST_F(ParamDialog, ANumberEditRefusesWhatIsNoNumberAboveZero) {
    open();
    clearPrinted();
    act("set 1006 3a");
    EXPECT_TRUE(printedText("请输入一个大于0且不大于32767的实数")) << console();
    EXPECT_STREQ(textOf(1006), "5");
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 5.0);
    clearPrinted();
    act("set 1002 0");
    EXPECT_TRUE(printedText("请输入一个大于0且不大于32767的实数")) << console();
    EXPECT_STREQ(textOf(1002), "2.8");
    // A blank edit passes the check but never writes a height of 0.
    act("set 1002  ");
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 2.8);
    EXPECT_STREQ(textOf(1002), "2.8");
}

// What no placement can write is refused with the message and changes
// nothing: a height beyond the spins' range, one that reads as infinity, one
// the registry would keep as 0, and a text that holds more than a number.
TEST_F(ParamDialog, ANumberEditStoresOnlyAFiniteNumberWithinItsRange) {
    open();
    const std::string nines(400, '9');
    const char* refused[] = {"99999999999", nines.c_str(), "0.0000001", "1.2.3", "32767.5", "-", "+"};
    for (const char* text : refused) {
        clearPrinted();
        act(std::string("set 1002 ") + text);
        EXPECT_TRUE(printedText("请输入一个大于0且不大于32767的实数")) << text << ": " << console();
        EXPECT_STREQ(textOf(1002), "2.8") << text;
        EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 2.8) << text;
        EXPECT_DOUBLE_EQ(dialog->m_chineseHeight, 2.8) << text;
    }
    // A text typed and not yet checked never reaches the registry either:
    // the close commits what the dialog takes.
    act("set 1010 32767");
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 32767.0);
    dialog->SetDlgItemText(1010, "0.0000001");
    dialog->SetDlgItemText(1006, nines.c_str());
    act("close");
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 32767.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 5.0);
}

TEST_F(ParamDialog, ASpinStopsAtTheTopOfItsRange) {
    open();
    act("set 1002 32767");
    act("spin 1004 up");
    EXPECT_STREQ(textOf(1002), "32767");
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 32767.0);
    act("spin 1004 down");
    EXPECT_STREQ(textOf(1002), "32766.9");
}

TEST_F(ParamDialog, TwoFormatsMakeFifteenLinesAndASaveUnderAnOldNameOverwritesIt) {
    open();
    act("click 1072");
    saveFormat("A", "3", "2.5");
    act("select 1008 中");
    saveFormat("B", "4", "3.5");
    EXPECT_EQ(formatsFile(),
              "2\r\nA\r\nStandard\r\n3\r\n2.5\r\n5\r\n0.75\r\n左\r\n"
              "B\r\nStandard\r\n4\r\n3.5\r\n5\r\n0.75\r\n中\r\n");
    // Saved again under "A" with another height: in place, still two.
    saveFormat("A", "6", "2.5");
    std::vector<NamedFormat> formats;
    ASSERT_TRUE(ReadNamedFormats(TextModule().globals.rootFolder + "st.syl", formats));
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_STREQ(formats[0].name, "A");
    EXPECT_STREQ(formats[0].chineseHeight, "6");
    EXPECT_STREQ(formats[0].alignment, "中");
    EXPECT_STREQ(formats[1].name, "B");
    // A new name with blanks around it is saved without them; an empty one not at all.
    saveFormat("  C  ", "2", "2");
    ASSERT_EQ(dialog->m_formats.size(), 3u);
    EXPECT_STREQ(dialog->m_formats[2].name, "C");
    saveFormat("   ", "2", "2");
    EXPECT_EQ(dialog->m_formats.size(), 3u);
    auto* list = (CComboBox*)dialog->GetDlgItem(1012);
    EXPECT_EQ(list->GetCount(), 3);
}

// "st.syl" that cannot be written (a full disk): the dialog says so and
// keeps the format, which the next save writes.
TEST_F(ParamDialog, AFormatTheFileCannotTakeIsToldAndKeptInTheDialog) {
    open();
    act("click 1072");
    saveFormat("A", "3", "2.5");
    const std::string before = formatsFile();
    clearPrinted();
    {
        vaelmor::win32::FailingRenames full(ENOSPC);  // the disk is full
        saveFormat("B", "4", "3.5");
    }
    EXPECT_TRUE(printedText("格式文件")) << console();
    EXPECT_TRUE(printedText("保存失败！原文件未被改动。")) << console();
    EXPECT_EQ(formatsFile(), before);
    auto* list = (CComboBox*)dialog->GetDlgItem(1012);
    EXPECT_EQ(list->GetCount(), 2);
    saveFormat("A", "3", "2.5");
    std::vector<NamedFormat> formats;
    ASSERT_TRUE(ReadNamedFormats(TextModule().globals.rootFolder + "st.syl", formats));
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_STREQ(formats[1].name, "B");
    EXPECT_STREQ(formats[1].chineseHeight, "4");
}

TEST_F(ParamDialog, DeletingTheFirstOfThreeKeepsTheOtherTwoWhole) {
    vaelmor::testing::writeFile(formatsLinux, "3\r\nA\r\nStandard\r\n3\r\n2.1\r\n5\r\n0.75\r\n左\r\n"
                                              "B\r\nStandard\r\n4\r\n2.2\r\n6\r\n0.7\r\n中\r\n"
                                              "C\r\nStandard\r\n5\r\n2.3\r\n7\r\n0.8\r\n右\r\n");
    open();
    act("click 1072");
    act("select 1012 A");
    EXPECT_STREQ(dialog->m_formatName, "A");
    ASSERT_TRUE(run("@click 1019\n@msgbox no\n")) << console();
    EXPECT_EQ(dialog->m_formats.size(), 3u) << "No keeps it";
    ASSERT_TRUE(run("@click 1019\n@msgbox yes\n")) << console();
    EXPECT_EQ(formatsFile(), "2\r\nB\r\nStandard\r\n4\r\n2.2\r\n6\r\n0.7\r\n中\r\n"
                             "C\r\nStandard\r\n5\r\n2.3\r\n7\r\n0.8\r\n右\r\n");
    EXPECT_STREQ(textOf(1012), "");
    auto* list = (CComboBox*)dialog->GetDlgItem(1012);
    ASSERT_EQ(list->GetCount(), 2);
    CString first;
    list->GetLBText(0, first);
    EXPECT_STREQ(first, "B");
}

TEST_F(ParamDialog, ChoosingAFormatAppliesItsFieldsAndRefusesAHeightOfZero) {
    vaelmor::testing::writeFile(formatsLinux, "3\r\nwide\r\n仿宋\r\n3.5\r\n3\r\n6\r\n0.9\r\n右\r\n"
                                              "flat\r\nStandard\r\n0\r\n2\r\n4\r\n0.6\r\n中\r\n"
                                              "bare\r\nStandard\r\n2\r\n2\r\n4\r\n0.6\r\n\r\n");
    open();
    act("click 1072");
    // The format's style is made in the drawing when it is missing.
    EXPECT_EQ(CreateTextStyle("仿宋", 1.0, 1.0), 1);
    act("select 1012 wide");
    EXPECT_STREQ(KpRegGetTextStyle(), "仿宋");
    EXPECT_STREQ(textOf(1009), "仿宋");
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 3.5);
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 3.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 6.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextW2H(), 0.9);
    EXPECT_EQ(KpRegGetTextBase(), 2);
    clearPrinted();
    act("select 1012 flat");
    EXPECT_TRUE(printedText("请输入一个大于0且不大于32767的实数")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 3.5) << "the height of 0 is refused, the old kept";
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 2.0) << "the other fields still apply";
    EXPECT_EQ(KpRegGetTextBase(), 1);
    // A format without an alignment keeps the alignment there was: never -1.
    act("select 1012 bare");
    EXPECT_EQ(KpRegGetTextBase(), 1);
    EXPECT_STREQ(textOf(1008), "中");
}

TEST_F(ParamDialog, ACloseKeepsTheChecksTheFoldTheFormatAndThePlace) {
    vaelmor::testing::writeFile(formatsLinux, "1\r\nA\r\nStandard\r\n3\r\n2.1\r\n5\r\n0.75\r\n左\r\n");
    open();
    act("check 1047");
    act("check 1029");
    act("check 1046");
    act("click 1072");
    act("select 1012 A");
    act("move 140 90");
    CRect before;
    dialog->GetWindowRect(&before);
    act("close");
    EXPECT_EQ(TextModule().paramDialog, nullptr);
    EXPECT_EQ(ReadDialogInt(kTitle, "m_bCheckTxtType", 0), 1);
    EXPECT_EQ(ReadDialogInt(kTitle, "m_bCheckSetparam", 0), 1);
    EXPECT_EQ(ReadDialogString(kTitle, "m_cComboStyle", ""), CString("A"));
    open();
    EXPECT_EQ(dialog->m_applyStyle, 1);
    EXPECT_EQ(dialog->m_applyRowSpacing, 1);
    EXPECT_EQ(dialog->m_applyAlignment, 1);
    EXPECT_EQ(dialog->m_applyChineseHeight, 0);
    EXPECT_EQ(dialog->m_showFormats, 1);
    EXPECT_EQ(dropBelowFold(), TextParamDlg::kUnfoldedDrop);
    EXPECT_STREQ(textOf(1012), "A");
    CRect after;
    dialog->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    // Enter and Escape leave it open.
    act("escape");
    act("enter");
    EXPECT_EQ(TextModule().paramDialog, dialog);
}

TEST_F(ParamDialog, TheFirstOpeningWithoutAFormatsFileStillRestoresTheRest) {
    WriteDialogInt(kTitle, "m_bCheckEngZg", 1);
    WriteDialogInt(kTitle, "m_bCheckSetparam", 1);
    ASSERT_FALSE(vaelmor::testing::fileExists(formatsLinux));
    open();
    EXPECT_TRUE(vaelmor::testing::fileExists(formatsLinux));
    EXPECT_EQ(dialog->m_applyEnglishHeight, 1);
    EXPECT_EQ(dialog->m_showFormats, 1);
    EXPECT_EQ(dropBelowFold(), TextParamDlg::kUnfoldedDrop);
}

TEST_F(ParamDialog, OpenedAgainWhileOpenItIsTheSameDialog) {
    open();
    TextParamDlg* first = dialog;
    ASSERT_TRUE(run("QMX_HZ_SZ\n")) << console();
    EXPECT_EQ(TextModule().paramDialog, first);
}

TEST_F(ParamDialog, AShortFileGivesEmptyFieldsButNoFormatMadeOfNothing) {
    vaelmor::testing::writeFile(formatsLinux, "1000000\r\nA\r\nStandard\r\n3\r\n2.5\r\n5\r\n0.75\r\n左\r\nB\r\nStandard\r\n");
    std::vector<NamedFormat> formats;
    ASSERT_TRUE(ReadNamedFormats(TextModule().globals.rootFolder + "st.syl", formats));
    ASSERT_EQ(formats.size(), 2u) << "a count far beyond the file gives the formats it holds";
    EXPECT_STREQ(formats[1].name, "B");
    EXPECT_STREQ(formats[1].style, "Standard");
    EXPECT_STREQ(formats[1].chineseHeight, "");
    EXPECT_STREQ(formats[1].alignment, "");
    EXPECT_FALSE(ReadNamedFormats(TextModule().globals.rootFolder + "none.syl", formats));
    EXPECT_TRUE(formats.empty());
}

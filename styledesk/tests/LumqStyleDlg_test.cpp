// The drawing-style dialog (160) worked as a person works it: the style it
// opens with and how it shows it (lengths without trailing zeros, the
// radio buttons, each element format in the row of its own type), saving
// and what saving refuses, the table styles and the element formats edited
// from it, deleting, the spins, and the close box, which hands the name
// back before it asks and asks only about what was edited. The styles are
// read back from the style file.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LumqStyleDlg.h"
#include "editor_fixture.h"
#include "styledesk/records/StyleNameShare.h"
#include "styledesk_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using editortest::comboItems;
using editortest::EditorTest;
using editortest::listColumn;
using editortest::sectionLines;
using editortest::selectedRows;
using editortest::StarterShare;
using editortest::textOf;
using editortest::Texts;

namespace {

// The window is looked up anew at each call, because queued actions run while the modal dialog is
// open. Once the dialog has closed there is nothing to find, and the close box test reads a
// non-null result as "still open".
HWND dialogWindow() { return ui::findWindow((UINT)IDD_LUMQ_STYLE); }
HWND control(int id) { return ::GetDlgItem(dialogWindow(), id); }
// MFC hands back its own object for a window it created, so the cast reaches the dialog that run()
// holds on its stack. The cast is unchecked and the pointer is good only inside an action, while
// that dialog is open.
LumqStyleDlg* dialog() { return (LumqStyleDlg*)CWnd::FromHandle(dialogWindow()); }
// Serves radio buttons and check boxes alike, since both answer BM_GETCHECK.
bool checked(int id) { return ::SendMessageA(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The element types of the tests' "styledesk.ini".
const char kIni[] = "[回路绘制样式]\r\n元件型号=回路标注#自动开关#熔断器#电度表#\r\n";

// 乙 first in the file, 甲 first in the sorted list. 甲 is drawn in the
// list form with layers and colours of its own, and its element types are
// not those of the ini: 熔断器 before 自动开关, a type the ini lacks, and no
// 电度表. 乙 is drawn vertically with outgoing lines and has no circuit label.
const char kStyles[] =
    "[乙]\r\n照明系统样式=乙\r\n回路间距=16.000000\r\n元件间距=5.000000\r\n进线长=15.000000\r\n出线长=30.000000\r\n"
    "绘制接地线=0\r\n绘制方向=0\r\n绘制方式=1\r\n列表样式名称=\r\n元件所在层=元件层\r\n标注所在层=标注层\r\n"
    "回路导线所在层=导线层\r\n元件颜色=3\r\n标注颜色=4\r\n回路导线颜色=4\r\n标注字高=3.000000\r\n"
    "标注字宽高比=0.800000\r\n回路标注样式=\r\n绘制外框=0\r\n标注用途=1\r\n标注负荷标识=0\r\n元件类型数目=3\r\n"
    "元件1标注格式=型号#\r\n元件2标注格式=\r\n元件3标注格式=\r\n元件类型=回路标注#自动开关#熔断器#电度表#\r\n"
    "[甲]\r\n照明系统样式=甲\r\n回路间距=12.500000\r\n元件间距=8.000000\r\n进线长=20.000000\r\n出线长=16.000000\r\n"
    "绘制接地线=1\r\n绘制方向=1\r\n绘制方式=0\r\n列表样式名称=简表\r\n元件所在层=元件层甲\r\n标注所在层=标注层甲\r\n"
    "回路导线所在层=自定导线层\r\n元件颜色=5\r\n标注颜色=6\r\n回路导线颜色=7\r\n标注字高=3.500000\r\n"
    "标注字宽高比=0.700000\r\n回路标注样式=回路编号#-#<<<照明>>>#\r\n绘制外框=1\r\n标注用途=0\r\n标注负荷标识=1\r\n"
    "元件类型数目=3\r\n元件1标注格式=型号#-#熔体额定电流#\r\n元件2标注格式=型号#/#极数#\r\n元件3标注格式=型号#\r\n"
    "元件类型=回路标注#熔断器#自动开关#旧元件#\r\n";

// 简表 is the table style that 甲 names, and 全表 is there to be chosen instead. Tests that do not
// write this text to lumqtable.syl run without table styles of their own.
const char kTables[] =
    "[简表]\r\n数量=1\r\n元件1类型=回路编号#\r\n元件1标高=10.000000\r\n"
    "[全表]\r\n数量=1\r\n元件1类型=相序#\r\n元件1标高=15.000000\r\n";

// What the dialog shows at one moment.
struct Shown {
    // Kept as the text on the screen and not as numbers, so that "12.5" and "12.500000" count as
    // different.
    std::string name, circuitSpacing, elementSpacing, inLead, outLead, tableStyle, height, widthFactor;
    bool horizontal = false, vertical = false, outgoing = false, listForm = false;
    bool ground = false, frame = false, labelUse = false, loadMark = false;
    Texts types, formats, styles;
    // Row numbers from 0; empty when no row is selected.
    std::vector<int> selected;
    std::string elementLayer, labelLayer;
};

// Reads nothing when called: it returns an action that fills the struct when the queue reaches it.
// The struct is captured by reference, so it must outlive run().
ui::Action look(Shown& shown) {
    return [&shown] {
        shown.name = textOf(control(IDC_LS_STYLE_NAME));
        shown.circuitSpacing = textOf(control(IDC_LS_CIRCUIT_SPACING));
        shown.elementSpacing = textOf(control(IDC_LS_ELEMENT_SPACING));
        shown.inLead = textOf(control(IDC_LS_IN_LEAD));
        shown.outLead = textOf(control(IDC_LS_OUT_LEAD));
        shown.tableStyle = textOf(control(IDC_LS_TABLE_STYLE));
        shown.height = textOf(control(IDC_LS_HEIGHT));
        shown.widthFactor = textOf(control(IDC_LS_WIDTH_FACTOR));
        shown.horizontal = checked(IDC_LS_HORIZONTAL);
        shown.vertical = checked(IDC_LS_VERTICAL);
        shown.outgoing = checked(IDC_LS_OUTGOING);
        shown.listForm = checked(IDC_LS_LIST_FORM);
        shown.ground = checked(IDC_LS_GROUND);
        shown.frame = checked(IDC_LS_FRAME);
        shown.labelUse = checked(IDC_LS_LABEL_USE);
        shown.loadMark = checked(IDC_LS_LOAD_MARK);
        // Types and formats come from columns 0 and 1 of the same list, so equal indexes in the
        // two vectors mean the same row.
        shown.types = listColumn(control(IDC_LS_ELEMENTS), 0);
        shown.formats = listColumn(control(IDC_LS_ELEMENTS), 1);
        shown.selected = selectedRows(control(IDC_LS_ELEMENTS));
        shown.styles = comboItems(control(IDC_LS_STYLE_NAME));
        shown.elementLayer = textOf(control(IDC_LS_ELEMENT_LAYER));
        shown.labelLayer = textOf(control(IDC_LS_LABEL_LAYER));
    };
}

// In the order of the ini, which is the order of the rows. The expected formats below are indexed
// the same way: 0 is the circuit label, 1 is 自动开关, 2 is 熔断器, 3 is 电度表.
const Texts kTypes = {"回路标注", "自动开关", "熔断器", "电度表"};

class LumqStyleTest : public EditorTest {
protected:
    // The ini is in place before the test body starts, so a test that needs other element types
    // can overwrite it before it calls run().
    void SetUp() override {
        EditorTest::SetUp();
        writeText("styledesk.ini", kIni);
    }
    // DoModal returns only when the dialog ends, so everything that is to happen in it, closing
    // included, must be queued before this call. The circuit format is copied out because the
    // dialog object dies with this function.
    INT_PTR run() {
        LumqStyleDlg dlg(root);
        INT_PTR result = dlg.DoModal();
        circuitFormat = dlg.m_strCircuitFormat.GetString();
        return result;
    }
    // Reads the file again at each call, so it shows what is on disk at that moment. A style that
    // is not there gives an empty list.
    Texts style(const char* name) const { return sectionLines(readText("lumq.syl"), name); }
    // The value of a key of a style in the file; "(none)" without it.
    std::string valueOf(const char* name, const std::string& key) const {
        // rfind with position 0 tests for a prefix. The "=" belongs to it: without it the key 元件类型
        // would match the earlier line 元件类型数目=3. For 回路间距=12.500000 the key and the "=" are cut
        // off and "12.500000" is left; a key with nothing after it gives "", which differs from
        // "(none)".
        for (const std::string& line : style(name))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "(none)";
    }
    std::string circuitFormat;  // the dialog's circuit label format when it ended
};

}  // namespace

// The first pass has a shared name, the second has none. The second must show 乙, the first section
// of the file, although the sorted list puts 甲 on top.
TEST_F(LumqStyleTest, OpensWithTheStartersStyleElseTheFirstOfTheFile) {
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    // The cast gives both entries the type const char*; a bare nullptr would leave the list
    // without one common type.
    for (const char* shared : {"甲", (const char*)nullptr}) {
        // Held by pointer so that the second pass can do without a share. It ends with the pass,
        // so the name 甲 does not carry over.
        std::unique_ptr<StarterShare> share;
        if (shared) share = std::make_unique<StarterShare>(kDrawingStyleShareName, shared);
        Shown shown;
        ui::queueAction(look(shown));
        ui::queueAction("close");  // nothing edited: nothing asked
        EXPECT_EQ(run(), IDCANCEL);
        EXPECT_EQ(shown.styles, (Texts{"甲", "乙"}));
        EXPECT_EQ(shown.types, kTypes);
        if (shared) {
            EXPECT_EQ(shown.name, "甲");
            // The file holds 12.500000, 8.000000, 20.000000 and 16.000000; the trailing zeros go,
            // and the point too when nothing follows it.
            EXPECT_EQ((Texts{shown.circuitSpacing, shown.elementSpacing, shown.inLead, shown.outLead}),
                      (Texts{"12.5", "8", "20", "16"}));
            // 甲 stores 绘制方向=1 and 绘制方式=0, which show as horizontal and list form. 乙 stores the
            // opposite values and must show the opposite buttons.
            EXPECT_TRUE(shown.horizontal && !shown.vertical);
            EXPECT_TRUE(shown.listForm && !shown.outgoing);
            EXPECT_EQ(shown.tableStyle, "简表");
            EXPECT_TRUE(shown.ground && shown.frame && !shown.labelUse && shown.loadMark);
            EXPECT_EQ(shown.height, "3.5");
            EXPECT_EQ(shown.widthFactor, "0.7");
            EXPECT_EQ(shown.elementLayer, "元件层甲");
            EXPECT_EQ(shown.labelLayer, "标注层甲");
            // Each format in the row of its own type; 电度表, which 甲 lacks, empty.
            EXPECT_EQ(shown.formats, (Texts{"回路编号-照明", "型号/极数", "型号-熔体额定电流", ""}));
            // The member keeps the stored form with its # and <<< >>> marks, while the list row
            // shows the same format as 回路编号-照明.
            EXPECT_EQ(circuitFormat, "回路编号#-#<<<照明>>>#");
        } else {
            EXPECT_EQ(shown.name, "乙");
            EXPECT_EQ((Texts{shown.circuitSpacing, shown.elementSpacing, shown.inLead, shown.outLead}),
                      (Texts{"16", "5", "15", "30"}));
            EXPECT_TRUE(shown.vertical && !shown.horizontal);
            EXPECT_TRUE(shown.outgoing && !shown.listForm);
            EXPECT_EQ(shown.tableStyle, "");
            EXPECT_TRUE(!shown.ground && !shown.frame && shown.labelUse && !shown.loadMark);
            // The numbered formats leave out 回路标注, which has a key of its own. So 元件1 of 乙 belongs
            // to the second name in its type list, 自动开关, and appears in row 1.
            EXPECT_EQ(shown.formats, (Texts{"", "型号", "", ""}));
        }
        EXPECT_EQ(shown.selected, std::vector<int>{0});
    }
    EXPECT_FALSE(printedText("当前样式未保存")) << console();
    // Opening and closing must leave the file as it was, byte for byte.
    EXPECT_EQ(readText("lumq.syl"), kStyles);
}

// The share names 甲, but there is no style file to find it in, so the dialog opens with an empty
// name and its starting values.
TEST_F(LumqStyleTest, WithoutStylesNoFormIsCheckedAndSavingWaitsForOne) {
    writeText("lumqtable.syl", kTables);
    StarterShare share(kDrawingStyleShareName, "甲");
    Shown shown;
    ui::queueAction(look(shown));
    ui::queueAction("set 1158 新样式");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    // Queued behind the answer to the error box, so it looks at the disk after the refused save:
    // not even an empty file may appear.
    ui::queueAction([&] { EXPECT_FALSE(textExists("lumq.syl")); });
    // A table style is enough: the list form, drawn vertically.
    ui::queueAction("select 1184 全表");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_TRUE(printedText("[Vaelmor软件] 表格样式不能为空!\n  (错误)")) << console();
    EXPECT_TRUE(printedText("[Vaelmor软件] 保存绘制样式成功!\n  (信息)")) << console();
    EXPECT_EQ(shown.name, "");
    // Taken before the first edit: none of the four buttons is on, which is a state that no stored
    // style gives.
    EXPECT_TRUE(!shown.horizontal && !shown.vertical && !shown.outgoing && !shown.listForm);
    EXPECT_EQ((Texts{shown.circuitSpacing, shown.elementSpacing, shown.inLead, shown.outLead}),
              (Texts{"16", "16", "20", "20"}));
    EXPECT_EQ(shown.formats, (Texts{"", "", "", ""}));
    // No radio button is clicked here, and both choices are stored as 0, the values of vertical
    // and list form. The count is 3 for four types because 回路标注 is not counted. The layer and
    // colours that the dialog does not edit get starting values.
    EXPECT_EQ(style("新样式"),
              (Texts{"照明系统样式=新样式", "回路间距=16.000000", "元件间距=16.000000", "进线长=20.000000",
                     "出线长=20.000000", "绘制接地线=0", "绘制方向=0", "绘制方式=0", "列表样式名称=全表", "元件所在层=",
                     "标注所在层=", "回路导线所在层=导线层", "元件颜色=3", "标注颜色=4", "回路导线颜色=4",
                     "标注字高=3.500000", "标注字宽高比=0.700000", "回路标注样式=", "绘制外框=0", "标注用途=0",
                     "标注负荷标识=0", "元件类型数目=3", "元件1标注格式=", "元件2标注格式=", "元件3标注格式=",
                     "元件类型=回路标注#自动开关#熔断器#电度表#"}));
    // The share began as 甲 and ends with the name that was typed and saved.
    EXPECT_EQ(share.name(), "新样式");
}

TEST_F(LumqStyleTest, TheListFormNeedsATableStyleAndOutgoingLinesDoNot) {
    writeText("lumq.syl", kStyles);
    StarterShare share(kDrawingStyleShareName, "乙");
    // Turns 乙 to the list form. It names no table style, so the save that follows must be refused.
    ui::queueAction("check 1181");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction([&] { EXPECT_EQ(readText("lumq.syl"), kStyles); });
    // Back to outgoing lines with the table style still empty; the same save now has to pass.
    ui::queueAction("check 1180");
    ui::queueAction("set 1167 12.5");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    // Two saves and one refusal: the second message box is not this error.
    EXPECT_EQ(timesPrinted("[Vaelmor软件] 表格样式不能为空!"), 1) << console();
    EXPECT_EQ(valueOf("乙", "绘制方式"), "1");
    EXPECT_EQ(valueOf("乙", "列表样式名称"), "");
    EXPECT_EQ(valueOf("乙", "出线长"), "12.500000");
}

// Takes two lengths through a full round: typed as 7.25, stored as 7.250000, shown as 7.25 again.
TEST_F(LumqStyleTest, ALengthOf12Point5IsStoredWithSixDecimalsAndShownAgainAsTyped) {
    writeText("lumq.syl", kStyles);
    StarterShare share(kDrawingStyleShareName, "乙");
    Shown again;
    ui::queueAction("set 1152 12.5");
    ui::queueAction("set 1153 7.25");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    // Going to 甲 and back makes the dialog fill its fields for 乙 anew, so the look that follows
    // does not just find the typed text still standing.
    ui::queueAction("select 1158 甲");
    ui::queueAction("select 1158 乙");
    ui::queueAction(look(again));
    ui::queueAction("close");
    run();
    EXPECT_EQ(valueOf("乙", "回路间距"), "12.500000");
    EXPECT_EQ(valueOf("乙", "元件间距"), "7.250000");
    EXPECT_EQ(again.circuitSpacing, "12.5");
    EXPECT_EQ(again.elementSpacing, "7.25");
}

// 甲 has a circuit label and 乙 has an empty one. If the switch skipped empty values, the label of 甲
// would stay on the screen and could be saved into 乙.
TEST_F(LumqStyleTest, AStyleWithoutACircuitLabelEmptiesTheOneShownBefore) {
    writeText("lumq.syl", kStyles);
    StarterShare share(kDrawingStyleShareName, "甲");
    Shown first, second;
    std::string formatBetween;
    ui::queueAction(look(first));
    ui::queueAction("select 1158 乙");
    ui::queueAction(look(second));
    // Read from the open dialog, to catch the member right after the switch; circuitFormat is set
    // only when run() ends.
    ui::queueAction([&] { formatBetween = dialog()->m_strCircuitFormat.GetString(); });
    ui::queueAction("close");
    run();
    EXPECT_EQ(first.formats[0], "回路编号-照明");
    EXPECT_EQ(second.formats[0], "");
    EXPECT_EQ(formatBetween, "");
}

TEST_F(LumqStyleTest, ASavedStyleKeepsTheValuesTheDialogDoesNotEdit) {
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    StarterShare share(kDrawingStyleShareName, "甲");
    // The text height is the one value changed, from 3.5 to 4; whatever else differs in the file
    // afterwards was changed by the save itself.
    ui::queueAction("set 1185 4");
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");  // saved: nothing to ask
    run();
    EXPECT_FALSE(printedText("当前样式未保存")) << console();
    EXPECT_EQ(valueOf("甲", "标注字高"), "4.000000");
    // 甲 has values here that differ from those a new style starts with (导线层 and the colours 3, 4,
    // 4), so a save that wrote starting values would show.
    EXPECT_EQ(valueOf("甲", "回路导线所在层"), "自定导线层");
    EXPECT_EQ(valueOf("甲", "元件颜色"), "5");
    EXPECT_EQ(valueOf("甲", "标注颜色"), "6");
    EXPECT_EQ(valueOf("甲", "回路导线颜色"), "7");
    EXPECT_EQ(valueOf("甲", "元件所在层"), "元件层甲");
    // The formats stay where the style keeps them, the type the ini lacks too.
    EXPECT_EQ(valueOf("甲", "元件类型"), "回路标注#熔断器#自动开关#旧元件#");
    EXPECT_EQ(valueOf("甲", "元件类型数目"), "3");
    EXPECT_EQ(valueOf("甲", "元件3标注格式"), "型号#");
    EXPECT_EQ(valueOf("乙", "回路间距"), "16.000000") << "the other style is untouched";
}

// Three rows, three cases: a format replaced, one given to a type the style does not have yet, and
// the circuit label, which is stored under a key of its own.
TEST_F(LumqStyleTest, AnElementFormatIsEditedInTheRowOfItsTypeAndSavedWhereTheStyleKeepsIt) {
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    useEquipmentDatabase();
    StarterShare share(kDrawingStyleShareName, "甲");
    Shown edited;
    std::string breakerTitle, breakerDisplay, meterTitle, circuitTitle;
    ui::queueAction("select 1041 自动开关");
    ui::queueAction("click 1187");
    // Runs while the label dialog is open on top. That dialog is looked up by its own number,
    // because control() searches the style dialog.
    ui::queueAction([&] {
        HWND label = ui::findWindow((UINT)IDD_ELEMENT_LABEL);
        breakerTitle = textOf(label);
        breakerDisplay = textOf(::GetDlgItem(label, IDC_EL_DISPLAY));
    });
    // This click empties the old format, so 型号/极数 becomes 极数 alone. The circuit label is edited
    // further down without it and keeps its old parts, with 相序 added at the end.
    ui::queueAction("click 1191");
    ui::queueAction("select 1062 极数");
    ui::queueAction("click 1189");
    ui::queueAction("close");
    ui::queueAction("select 1041 电度表");
    ui::queueAction("click 1187");
    ui::queueAction([&] { meterTitle = textOf(ui::findWindow((UINT)IDD_ELEMENT_LABEL)); });
    // 电度表 has no format in 甲, so there is nothing to empty first.
    ui::queueAction("select 1062 型号");
    ui::queueAction("click 1189");
    ui::queueAction("close");
    ui::queueAction("select 1041 回路标注");
    ui::queueAction("click 1187");
    ui::queueAction([&] { circuitTitle = textOf(ui::findWindow((UINT)IDD_ELEMENT_LABEL)); });
    ui::queueAction("select 1062 相序");
    ui::queueAction("click 1189");
    ui::queueAction("close");
    ui::queueAction(look(edited));
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_EQ(breakerTitle, "自动开关—标注设定—Vaelmor软件");
    EXPECT_EQ(breakerDisplay, "型号/极数");
    EXPECT_EQ(meterTitle, "电度表—标注设定—Vaelmor软件");
    EXPECT_EQ(circuitTitle, "回路标注—标注设定—Vaelmor软件");
    // Still in the order of the ini's rows, and read before the save.
    EXPECT_EQ(edited.formats, (Texts{"回路编号-照明相序", "极数", "型号-熔体额定电流", "型号"}));
    EXPECT_EQ(valueOf("甲", "回路标注样式"), "回路编号#-#<<<照明>>>#相序#");
    // 电度表 joins the style's list with its format; the others stay in place.
    EXPECT_EQ(valueOf("甲", "元件类型"), "回路标注#熔断器#自动开关#旧元件#电度表#");
    // Up from 3 to 4 along with the new name. The count, the type list and the numbered formats
    // must agree, or a format would be read for the wrong type.
    EXPECT_EQ(valueOf("甲", "元件类型数目"), "4");
    EXPECT_EQ(valueOf("甲", "元件1标注格式"), "型号#-#熔体额定电流#");
    // 自动开关 is in row 1 on the screen and comes after 熔断器 in 甲, so its format belongs under 元件2 and
    // not 元件1.
    EXPECT_EQ(valueOf("甲", "元件2标注格式"), "极数#");
    EXPECT_EQ(valueOf("甲", "元件3标注格式"), "型号#");
    EXPECT_EQ(valueOf("甲", "元件4标注格式"), "型号#");
}

// A format belongs to a type and not to a row, so an edit made in one row must appear in the other
// row of that type.
TEST_F(LumqStyleTest, RowsOfOneTypeShareItsFormat) {
    // 自动开关 is listed twice, in rows 1 and 3.
    writeText("styledesk.ini", "[回路绘制样式]\r\n元件型号=回路标注#自动开关#熔断器#自动开关#\r\n");
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    useEquipmentDatabase();
    StarterShare share(kDrawingStyleShareName, "甲");
    Shown opened, edited;
    ui::queueAction(look(opened));
    // Chosen by row number, counted from 0, since the text 自动开关 fits two rows.
    ui::queueAction("select 1041 #3");
    ui::queueAction("click 1187");
    ui::queueAction("select 1062 壳架电流");
    ui::queueAction("click 1189");
    ui::queueAction("close");
    ui::queueAction(look(edited));
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_EQ(opened.formats, (Texts{"回路编号-照明", "型号/极数", "型号-熔体额定电流", "型号/极数"}));
    EXPECT_EQ(edited.formats, (Texts{"回路编号-照明", "型号/极数壳架电流", "型号-熔体额定电流", "型号/极数壳架电流"}));
    // Two rows on the screen, one entry in the file: the added 壳架电流# appears once, under 元件2.
    EXPECT_EQ(valueOf("甲", "元件2标注格式"), "型号#/#极数#壳架电流#");
    EXPECT_EQ(valueOf("甲", "元件类型"), "回路标注#熔断器#自动开关#旧元件#");
}

// The dialog opens with row 0 selected, so the selection has to be taken away before the refusal
// can be seen.
TEST_F(LumqStyleTest, EditingALabelNeedsASelectedRow) {
    writeText("lumq.syl", kStyles);
    ui::queueAction([] {
        // A click below the rows selects none.
        HWND list = control(IDC_LS_ELEMENTS);
        RECT client;
        ::GetClientRect(list, &client);
        // The point is 4 pixels above the bottom edge, where the four rows do not reach. A failed
        // ASSERT leaves this action alone; the queued ones after it still run.
        std::string error;
        ASSERT_TRUE(ui::clickAt(list, POINT{client.right / 2, client.bottom - 4}, false, false, false, error)) << error;
        EXPECT_TRUE(selectedRows(list).empty());
    });
    ui::queueAction("click 1187");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 请先选择一种元件类型!\n  (错误)")) << console();
}

// A table style is added while the style dialog stays open, and must then be offered in its list
// without reopening the dialog.
TEST_F(LumqStyleTest, TheTableStylesAreReadAgainWhenTheirListDropsDown) {
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    StarterShare share(kDrawingStyleShareName, "甲");
    std::string tablesCaller;
    Texts listed;
    ui::queueAction("click 1183");
    // The table dialog has to open with the table style chosen in the style dialog, here 简表.
    ui::queueAction([&] {
        tablesCaller = textOf(::GetDlgItem(ui::findWindow((UINT)IDD_TABLE_STYLE), IDC_TS_STYLE_NAME));
    });
    ui::queueAction("set 1198 新表");
    ui::queueAction("click 1199");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    ui::queueAction("set 1152 20");  // typed, not yet read: the list's refill leaves it
    // This can work only if the list was read again, since 新表 was not in the file when the dialog
    // opened.
    ui::queueAction("select 1184 新表");
    ui::queueAction([&] { listed = comboItems(control(IDC_LS_TABLE_STYLE)); });
    ui::queueAction([] { EXPECT_EQ(textOf(control(IDC_LS_CIRCUIT_SPACING)), "20"); });
    ui::queueAction("click 1168");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_EQ(tablesCaller, "简表");
    EXPECT_EQ(listed, (Texts{"简表", "全表", "新表"}));
    EXPECT_EQ(valueOf("甲", "列表样式名称"), "新表");
    // The typed 20 outlived the refill and reached the file. Had the refill put the old values
    // back into the fields, 12.500000 would be here.
    EXPECT_EQ(valueOf("甲", "回路间距"), "20.000000");
}

// The second case has both sizes negative and expects the message about the height, which fixes
// the order of the checks: height before width factor.
TEST_F(LumqStyleTest, SavingRefusesAnEmptyNameAndNegativeTextSizes) {
    writeText("lumq.syl", kStyles);
    struct Case {
        const char* name;
        const char* height;
        const char* widthFactor;
        const char* message;
        int zeroed;  // the field set to 0 and shown, or 0
    } cases[] = {
        {"", "3", "0.8", "样式名称不能为空!", 0},
        {"乙", "-1", "-0.1", "字高不能小于0!", IDC_LS_HEIGHT},
        {"乙", "3", "-0.1", "宽高比例不能小于0!", IDC_LS_WIDTH_FACTOR},
    };
    for (const Case& c : cases) {
        // The output of the cases piles up otherwise, and a message from an earlier case could
        // pass for this one.
        printed.clear();
        StarterShare share(kDrawingStyleShareName, "乙");
        std::string zeroed;
        ui::queueAction(std::string("set 1158 ") + c.name);
        ui::queueAction(std::string("set 1185 ") + c.height);
        ui::queueAction(std::string("set 1186 ") + c.widthFactor);
        ui::queueAction("click 1168");
        ui::queueAction("msgbox ok");
        // Looked at after the error box is answered, when the bad size must have been replaced by
        // 0. The empty name resets no field, so its case supplies "0" itself.
        ui::queueAction([&] { zeroed = c.zeroed ? textOf(control(c.zeroed)) : "0"; });
        ui::queueAction("close");
        // The refused edits are still in the fields, so the close box asks; "no" drops them and
        // the file must stay as it was.
        ui::queueAction("msgbox no");
        run();
        EXPECT_TRUE(printedText(std::string("[Vaelmor软件] ") + c.message + "\n  (错误)")) << console();
        EXPECT_EQ(zeroed, "0") << c.message;
        EXPECT_EQ(readText("lumq.syl"), kStyles) << c.message;
    }
}

TEST_F(LumqStyleTest, DeletingTheLastStyleResetsTheFields) {
    // 甲 is the last section, so the text from its heading to the end is a file with that one
    // style.
    const std::string only = std::string(kStyles).substr(std::string(kStyles).find("[甲]"));
    writeText("lumq.syl", only);
    writeText("lumqtable.syl", kTables);
    Shown afterDelete;
    // A name that is not in the list: the deletion is refused with a message, and 甲 is still there
    // to be selected next.
    ui::queueAction("set 1158 没有");
    ui::queueAction("click 1169");
    ui::queueAction("msgbox ok");
    ui::queueAction("select 1158 甲");
    // These two clicks turn on the label use and the vertical direction, neither of which 甲 has.
    // Finding both on after the deletion shows that they were left alone and not loaded from the
    // style.
    ui::queueAction("check 1005");
    ui::queueAction("check 1179");
    ui::queueAction("click 1169");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(afterDelete));
    ui::queueAction("close");
    ui::queueAction("msgbox no");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 请先选择一个样式!")) << console();
    EXPECT_TRUE(printedText("[Vaelmor软件] 删除后不可恢复，您是否确定要删除该样式吗?\n  (询问)")) << console();
    EXPECT_TRUE(afterDelete.styles.empty());
    EXPECT_EQ(afterDelete.name, "");
    // The same lengths as in a dialog opened without a style file.
    EXPECT_EQ((Texts{afterDelete.circuitSpacing, afterDelete.elementSpacing, afterDelete.inLead, afterDelete.outLead}),
              (Texts{"16", "16", "20", "20"}));
    EXPECT_FALSE(afterDelete.ground);
    EXPECT_FALSE(afterDelete.frame);
    EXPECT_EQ(afterDelete.tableStyle, "");
    EXPECT_EQ(afterDelete.height, "3.5");
    EXPECT_EQ(afterDelete.widthFactor, "0.7");
    EXPECT_EQ(afterDelete.elementLayer, "");
    EXPECT_EQ(afterDelete.labelLayer, "");
    EXPECT_EQ(afterDelete.formats, (Texts{"", "", "", ""}));
    EXPECT_EQ(circuitFormat, "");
    // What the reset leaves: the two boxes of the labels and the radio buttons.
    EXPECT_TRUE(afterDelete.labelUse && afterDelete.loadMark);
    EXPECT_TRUE(afterDelete.vertical && afterDelete.listForm);
    // The file stays, with nothing in it.
    EXPECT_EQ(readText("lumq.syl"), "");
}

// With a style left over the dialog goes on to it instead of resetting. No question is queued for
// the close, since 乙 is shown just as it is stored.
TEST_F(LumqStyleTest, DeletingAStyleShowsTheFirstLeft) {
    writeText("lumq.syl", kStyles);
    StarterShare share(kDrawingStyleShareName, "甲");
    Shown afterDelete;
    ui::queueAction("click 1169");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(afterDelete));
    ui::queueAction("close");
    run();
    EXPECT_EQ(afterDelete.styles, Texts{"乙"});
    EXPECT_EQ(afterDelete.name, "乙");
    EXPECT_EQ(afterDelete.outLead, "30");
    EXPECT_TRUE(style("甲").empty());
    // The share must not keep the name of the deleted style, or the starter would be handed one
    // that no longer exists.
    EXPECT_EQ(share.name(), "乙");
}

// Up goes from 3.5 to 4 for the height and from 0.7 to 0.8 for the width factor. Down from 0.4 and
// from 0.05 stops at 0 instead of going negative, which saving would refuse.
TEST_F(LumqStyleTest, SpinsStepTheTextSize) {
    struct Case {
        int edit, spin;
        const char* start;
        bool up;
        const char* result;
    } cases[] = {
        {IDC_LS_HEIGHT, IDC_LS_HEIGHT_SPIN, "3.5", true, "4"},
        {IDC_LS_HEIGHT, IDC_LS_HEIGHT_SPIN, "0.4", false, "0"},
        {IDC_LS_WIDTH_FACTOR, IDC_LS_WIDTH_SPIN, "0.05", false, "0"},
        {IDC_LS_WIDTH_FACTOR, IDC_LS_WIDTH_SPIN, "0.7", true, "0.8"},
    };
    for (const auto& c : cases) {
        std::string result;
        // The commands take the control's number as decimal text, so the resource constants are
        // turned into strings.
        ui::queueAction("set " + std::to_string(c.edit) + " " + c.start);
        ui::queueAction("spin " + std::to_string(c.spin) + (c.up ? " up" : " down"));
        ui::queueAction([&] { result = textOf(control(c.edit)); });
        ui::queueAction("close");
        ui::queueAction("msgbox no");
        run();
        EXPECT_EQ(result, c.result) << c.edit << " " << c.start << (c.up ? " up" : " down");
    }
}

TEST_F(LumqStyleTest, TheCloseBoxHandsTheNameBackBeforeItAsks) {
    writeText("lumq.syl", kStyles);
    StarterShare share(kDrawingStyleShareName, "甲");
    std::string whileAsked;
    bool openAfterCancel = false, openAfterKeys = false;
    ui::queueAction("enter");
    ui::queueAction("escape");
    // Looked at before anything else is done, so a dialog closed by either key would show up here
    // as null.
    ui::queueAction([&] { openAfterKeys = dialogWindow() != nullptr; });
    ui::queueAction("set 1158 未保存");
    ui::queueAction("close");
    // Runs while the question is still on the screen: the share must already have the typed name,
    // before any answer is given.
    ui::queueAction([&] { whileAsked = share.name(); });
    ui::queueAction("msgbox cancel");
    ui::queueAction([&] { openAfterCancel = dialogWindow() != nullptr; });
    // The cancelled close left the dialog open with its edits, so the second round goes on from
    // there under another name.
    ui::queueAction("set 1158 已保存");
    ui::queueAction("close");
    ui::queueAction("msgbox yes");
    // The result is IDCANCEL although "yes" saved the style, so a caller learns the chosen name
    // from the share and not from the result.
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_TRUE(openAfterKeys) << "Enter and Esc do nothing";
    EXPECT_EQ(whileAsked, "未保存");
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(timesPrinted("[Vaelmor软件] 当前样式未保存，是否覆盖保存？\n  (警告) [是(Y)*] [否(N)] [取消]"), 2)
        << console();
    EXPECT_EQ(share.name(), "已保存");
    // Handed back through the share but not saved, because that question was cancelled.
    EXPECT_TRUE(style("未保存").empty());
    // Saved as 甲 was read, under the new name, without a word of success.
    EXPECT_EQ(valueOf("已保存", "回路导线所在层"), "自定导线层");
    EXPECT_EQ(valueOf("已保存", "元件类型"), "回路标注#熔断器#自动开关#旧元件#");
    EXPECT_FALSE(printedText("保存绘制样式成功")) << console();
}

TEST_F(LumqStyleTest, F1OpensTheEditorsHelpTopic) {
    writeText("lumq.syl", kStyles);
    // The key goes to the text height field, so the help must open from a child control as well as
    // from the dialog itself.
    ui::queueAction("key F1 1185");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("[帮助] " + std::string(root) + "RE.VEV::/照明横画/照明系统横画.html#照明系统参数设置"))
        << console();
}

TEST_F(LumqStyleTest, APictureShowsTheRowsOfTheElementTypes) {
    writeText("lumq.syl", kStyles);
    writeText("lumqtable.syl", kTables);
    StarterShare share(kDrawingStyleShareName, "甲");
    const std::string png = vaelmor::testing::makeTempDir("png") + "dialog160.png";
    std::string description, tips;
    ui::queueAction("select 1041 熔断器");
    // The picture, the description and the tips need the live window, so they are gathered here
    // and compared after run().
    ui::queueAction([&] {
        ASSERT_TRUE(ui::renderPng(dialogWindow(), png)) << ui::lastError();
        description = ui::describe(dialogWindow());
        for (int button : {IDC_LS_SAVE, IDC_LS_DELETE, IDC_LS_HORIZONTAL, IDC_LS_VERTICAL, IDC_LS_OUTGOING,
                           IDC_LS_LIST_FORM, IDC_LS_EDIT_TABLE, IDC_LS_EDIT_LABEL}) {
            CString tip;
            dialog()->ButtonTips().GetText(tip, dialog()->GetDlgItem(button));
            // Joined in the order of the buttons with a ";" after each, so a missing or swapped
            // tip changes the whole string.
            tips += std::string(tip) + ";";
        }
        // Full-row selection, both columns centred, the second to the list's edge.
        CListCtrl& rows = dialog()->m_lstElements;
        EXPECT_TRUE(rows.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        CRect client;
        rows.GetClientRect(&client);
        EXPECT_EQ(rows.GetColumnWidth(0), 60);
        // The second column takes what the 60 pixels of the first leave of the client width, so
        // the two fill the list exactly.
        EXPECT_EQ(rows.GetColumnWidth(1), client.Width() - 60);
        for (int column : {0, 1}) {
            LVCOLUMN format{};
            format.mask = LVCF_FMT;
            rows.GetColumn(column, &format);
            EXPECT_EQ(format.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER) << column;
        }
    });
    ui::queueAction("close");
    run();
    // Printed so that a person can open the picture and look at it.
    std::printf("dialog 160: %s\n", png.c_str());
    ASSERT_TRUE(vaelmor::testing::fileExists(png));
    // The search is done on the text as the dialog gives it; the conversion to UTF-8 is only for
    // the failure message.
    for (const char* text : {"照明系统参数设置—Vaelmor软件", "样式名称", "回路间距", "元件间距", "进线长", "出线长",
                             "绘制接地线", "绘制外框", "字高", "宽高比", "横", "竖", "出线", "列表", "编辑",
                             "标注回路用途", "标注回路编号负荷标识", "选中 “熔断器”"})
        EXPECT_NE(description.find(text), std::string::npos) << text << "\n" << vaelmor::gbkToUtf8(description);
    EXPECT_EQ(tips, "保存绘制样式;删除绘制样式;横向绘制回路;纵向绘制回路;出线形式绘制照明系统;列表形式绘制照明系统;"
                    "编辑绘制表格样式;元件标注样式设定;");
}

TEST_F(LumqStyleTest, TheShippedStylesAreShownAsTheyAreStoredAndAskNothing) {
    // The shipped styles in the install tree, left through the close box unedited: nothing is written there.
    const std::string before = vaelmor::testing::readFile(vaelmor::testing::installTree() + "KpTxt/lumq.syl");
    CString shipped = vaelmor::toWindowsPath(vaelmor::testing::installTree()).c_str();
    CStringArray names;
    KpStLumqStyle::GetAllStyleName(names, shipped + "KpTxt\\lumq.syl");
    // Without a name the loop below would check nothing and the test would pass.
    ASSERT_GE(names.GetSize(), 1);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        StarterShare share(kDrawingStyleShareName, names[i].GetString());
        Shown shown;
        ui::queueAction(look(shown));
        ui::queueAction("close");
        // Built here and not through run(), which would use the test's own folder in place of the
        // install tree.
        LumqStyleDlg dlg(shipped);
        dlg.DoModal();
        EXPECT_EQ(shown.name, names[i].GetString());
        EXPECT_EQ(shown.types.size(), 10u) << "the shipped ini's element types";
        EXPECT_FALSE(shown.formats[1].empty()) << names[i].GetString() << ": 自动开关 has its format";
        EXPECT_EQ(share.name(), names[i].GetString());
    }
    // After the loop, so one question about any of the shipped styles fails the test.
    EXPECT_FALSE(printedText("当前样式未保存")) << console();
    EXPECT_EQ(vaelmor::testing::readFile(vaelmor::testing::installTree() + "KpTxt/lumq.syl"), before);
}

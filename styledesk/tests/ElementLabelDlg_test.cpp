// The element annotation dialog (165) worked as a person works it: what it
// offers for an element type (the marked columns of the type's tables in
// the equipment database, then the separators, and 型号 when no table marks
// it), for the circuit label (the circuit values of "styledesk.ini", the
// last first), and when the database cannot be opened; building a format
// from items and a fixed text; and the ways out, which always hand the
// result back. The shipped database is read as the dialog reads it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>

#include "ElementLabelDlg.h"
#include "editor_fixture.h"
#include "styledesk_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using editortest::EditorTest;
using editortest::listItems;
using editortest::textOf;
using editortest::Texts;

namespace {

HWND dialogWindow() { return ui::findWindow((UINT)IDD_ELEMENT_LABEL); }

// The separators, the blank and the fixed text, after the attributes.
Texts withSeparators(Texts items, const std::vector<const char*>& after = {}) {
    for (const char* item : {",", "_", "/", ";", "-", "(", ")", "空格", "固定文本"}) items.emplace_back(item);
    for (const char* item : after) items.emplace_back(item);
    return items;
}

// What the dialog showed when it opened.
struct Opened {
    std::string title, display;
    Texts items;
    int selected = -2;
};

ui::Action look(Opened& opened) {
    return [&opened] {
        HWND dlg = dialogWindow();
        opened.title = textOf(dlg);
        opened.display = textOf(::GetDlgItem(dlg, IDC_EL_DISPLAY));
        opened.items = listItems(::GetDlgItem(dlg, IDC_EL_ITEMS));
        opened.selected = (int)::SendMessageA(::GetDlgItem(dlg, IDC_EL_ITEMS), LB_GETCURSEL, 0, 0);
    };
}

class ElementLabelTest : public EditorTest {
protected:
    // Runs the dialog on the tree for a type, from a display and a format.
    INT_PTR run(const char* type, const char* display = "", const char* format = "", const CString* tree = nullptr) {
        ElementLabelDlg dialog(tree ? *tree : root);
        INT_PTR result = dialog.Run(type, display, format);
        shownAfter = dialog.m_strDisplay.GetString();
        formatAfter = dialog.m_strFormat.GetString();
        return result;
    }
    std::string shownAfter, formatAfter;  // what the caller takes back
};

}  // namespace

TEST_F(ElementLabelTest, AnElementTypeIsOfferedTheMarkedColumnsOfItsTables) {
    useEquipmentDatabase();
    struct Case {
        const char* type;
        Texts items;
    } cases[] = {
        // 型号 of both breaker tables once, in table order, then column
        // order; the database lists its tables by name, 万能式 before 小型.
        {"自动开关", withSeparators({"型号", "壳架电流", "极数"})},
        // No marked column: the separators, then the model.
        {"熔断器", withSeparators({}, {"型号"})},
        {"漏电开关", withSeparators({"额定电流", "剩余动作电流"}, {"型号"})},
        // No table of that name.
        {"电度表", withSeparators({}, {"型号"})},
    };
    for (const Case& c : cases) {
        Opened opened;
        ui::queueAction(look(opened));
        ui::queueAction("close");
        EXPECT_EQ(run(c.type), IDOK) << c.type;
        EXPECT_EQ(opened.items, c.items) << c.type;
        EXPECT_EQ(opened.title, std::string(c.type) + "—标注设定—Vaelmor软件");
        EXPECT_EQ(opened.selected, -1) << c.type << ": nothing is picked for the user";
    }
    EXPECT_EQ(printed, "") << console();
}

TEST_F(ElementLabelTest, TheCircuitLabelIsOfferedTheCircuitValuesTheLastFirst) {
    Opened builtIn, own;
    ui::queueAction(look(builtIn));
    ui::queueAction("close");
    run("回路标注");
    EXPECT_EQ(builtIn.title, "回路标注—标注设定—Vaelmor软件");
    EXPECT_EQ(builtIn.items, withSeparators({"回路编号", "线路型号", "线路规格", "敷设", "管槽材料", "管槽规格", "相序",
                                             "回路负荷", "需用系数", "cosΦ", "用途", "空格"}));
    EXPECT_EQ(builtIn.selected, 0);

    // The tree's own list, its empty entry dropped; no database is needed.
    writeText("styledesk.ini", "[回路绘制样式]\r\n回路标注=用途# #回路编号#\r\n");
    ui::queueAction(look(own));
    ui::queueAction("close");
    run("回路标注");
    EXPECT_EQ(own.items, withSeparators({"回路编号", "用途"}));
    EXPECT_EQ(own.selected, 0);
    EXPECT_EQ(printed, "") << console();
}

TEST_F(ElementLabelTest, AMissingDatabaseIsReportedAndNothingIsOffered) {
    Opened opened;
    ui::queueAction("msgbox ok");  // the connection's own word
    ui::queueAction("msgbox ok");
    ui::queueAction(look(opened));
    ui::queueAction("click 1189");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run("自动开关", "型号", "型号#"), IDOK);
    const std::string path = std::string(root) + "KpTxt\\低压设备数据库.mdb";
    EXPECT_TRUE(printedText("[Vaelmor软件] 初始化数据库[" + path + "]失败!\n  (错误)")) << console();
    EXPECT_TRUE(opened.items.empty());
    EXPECT_EQ(opened.title, "标注设定—Vaelmor软件");
    EXPECT_EQ(opened.display, "型号");
    EXPECT_TRUE(printedText("[Vaelmor软件] 请先选择一种属性!\n  (错误)")) << console();
    EXPECT_EQ(shownAfter, "型号");
    EXPECT_EQ(formatAfter, "型号#");
}

TEST_F(ElementLabelTest, ItemsAndAFixedTextAppendToWhatTheCallerGave) {
    useEquipmentDatabase();
    Opened built;
    std::string fixedCaption;
    ui::queueAction("select 1062 型号");
    ui::queueAction("click 1189");
    ui::queueAction("select 1062 固定文本");
    ui::queueAction("click 1189");
    ui::queueAction([&] { fixedCaption = textOf(ui::findWindow((UINT)IDD_FIXED_TEXT)); });
    ui::queueAction("set 1003 安");
    ui::queueAction("click IDOK");
    ui::queueAction(look(built));
    ui::queueAction("close");
    run("自动开关");
    EXPECT_EQ(fixedCaption, "固定文本输入—Vaelmor软件");
    EXPECT_EQ(formatAfter, "型号#<<<安>>>#");
    EXPECT_EQ(shownAfter, "型号安");
    EXPECT_EQ(built.display, "型号安");

    // On top of the caller's format; a blank is stored and shown as the word.
    ui::queueAction("select 1062 空格");
    ui::queueAction("click 1189");
    ui::queueAction("select 1062 极数");
    ui::queueAction("click 1189");
    ui::queueAction("close");
    run("自动开关", "型号 ", "型号#-#");
    EXPECT_EQ(formatAfter, "型号#-#空格#极数#");
    EXPECT_EQ(shownAfter, "型号 空格极数");
}

TEST_F(ElementLabelTest, ACancelledFixedTextAppendsNothingAndClearingEmptiesBoth) {
    useEquipmentDatabase();
    Opened afterCancel;
    ui::queueAction("select 1062 固定文本");
    ui::queueAction("click 1189");
    ui::queueAction("set 1003 不要");
    ui::queueAction("click IDCANCEL");
    ui::queueAction(look(afterCancel));
    ui::queueAction("close");
    run("自动开关", "型号", "型号#");
    EXPECT_EQ(afterCancel.display, "型号");
    EXPECT_EQ(formatAfter, "型号#");

    ui::queueAction("click 1191");
    ui::queueAction("close");
    run("自动开关", "型号", "型号#");
    EXPECT_EQ(formatAfter, "");
    EXPECT_EQ(shownAfter, "");
}

TEST_F(ElementLabelTest, EnterAndEscDoNothingAndTheCloseBoxHandsTheResultBack) {
    useEquipmentDatabase();
    bool open = false;
    std::string tip;
    ui::queueAction("select 1062 极数");
    ui::queueAction("click 1189");
    ui::queueAction("enter");
    ui::queueAction("escape");
    ui::queueAction([&] {
        open = dialogWindow() != nullptr;
        auto* dialog = (ElementLabelDlg*)CWnd::FromHandle(dialogWindow());
        for (int button : {IDC_EL_APPEND, IDC_EL_CLEAR, IDOK}) {
            CString text;
            dialog->ButtonTips().GetText(text, dialog->GetDlgItem(button));
            tip += std::string(text) + ";";
        }
    });
    ui::queueAction("close");
    EXPECT_EQ(run("自动开关", "", ""), IDOK);
    EXPECT_TRUE(open);
    EXPECT_EQ(formatAfter, "极数#");
    EXPECT_EQ(tip, "添加标注内容;清除元件标注内容;确定标注内容退出对话框;");
    // Its 确定 is hidden and disabled: a person cannot press it.
    ui::queueAction([] {
        HWND ok = ::GetDlgItem(dialogWindow(), IDOK);
        EXPECT_FALSE(::IsWindowVisible(ok));
        EXPECT_FALSE(::IsWindowEnabled(ok));
    });
    ui::queueAction("close");
    run("自动开关");
}

TEST_F(ElementLabelTest, TheShippedDatabaseOffersEveryElementTypeOfTheShippedList) {
    CString shipped = vaelmor::toWindowsPath(vaelmor::testing::installTree()).c_str();
    struct Case {
        const char* type;
        Texts startsWith;  // the attributes first offered
    } cases[] = {
        {"自动开关", {"型号", "极数", "壳架电流"}},
        {"漏电开关", {"型号", "额定电流", "极数"}},
        {"电度表", {"型号", "最大电流"}},
        {"熔断器", {"型号", "熔体额定电流"}},
        {"互感器", {"型号", "额定一次电流"}},
        {"刀开关", {"型号", "额定电流", "极数"}},
        {"负荷开关", {"型号", "额定电流", "极数"}},
        {"热继电器", {"型号", "整定电流上限"}},
        // A link has no device and no table: its label is its model.
        {"短接线", {","}},
    };
    for (const Case& c : cases) {
        Opened opened;
        ui::queueAction(look(opened));
        ui::queueAction("close");
        run(c.type, "", "", &shipped);
        ASSERT_GE(opened.items.size(), c.startsWith.size()) << c.type;
        EXPECT_EQ(Texts(opened.items.begin(), opened.items.begin() + (long)c.startsWith.size()), c.startsWith)
            << c.type;
        EXPECT_EQ(std::count(opened.items.begin(), opened.items.end(), "型号"), 1) << c.type;
    }
    EXPECT_EQ(printed, "") << console();
}

TEST_F(ElementLabelTest, APictureShowsTheItemsAndTheFormat) {
    useEquipmentDatabase();
    const std::string png = vaelmor::testing::makeTempDir("png") + "dialog165.png";
    std::string description;
    ui::queueAction("select 1062 极数");
    ui::queueAction([&] {
        ASSERT_TRUE(ui::renderPng(dialogWindow(), png)) << ui::lastError();
        description = ui::describe(dialogWindow());
    });
    ui::queueAction("close");
    run("自动开关", "型号-", "型号#-#");
    std::printf("dialog 165: %s\n", png.c_str());
    ASSERT_TRUE(vaelmor::testing::fileExists(png));
    for (const char* text : {"自动开关—标注设定—Vaelmor软件", ">>", "清空", "型号-"})
        EXPECT_NE(description.find(text), std::string::npos) << text << "\n" << vaelmor::gbkToUtf8(description);
}

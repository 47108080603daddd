// The point method's luminaire database dialog worked as a person works
// it on the small test database: the list of a lamp name, the makers'
// filter, a click that shows a curve, adding and saving types (the name's
// limits, "全部" stored as "通用", the curve copied from the type clicked
// last, a joined name another type's table already has), deleting (the
// maker ignored for "通用", a table that another row still names kept, a
// maker that matches no row leaving row and table alone), the curve editor
// and the backup only with a drawing open, and Enter and Esc.
#include "lux_fixture.h"

#include <filesystem>

#include "CAddDotLightDlg.h"
#include "KpAccess.h"
#include "KpStTable.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

struct Shown {
    std::string lamp, maker, model;          // the combos' selections and the model box
    std::vector<std::string> lamps, makers;  // the combos' entries
    std::vector<std::string> types;          // the list's models, in order
    int selected = -1;
    double firstA = -1;                      // the graph's plane A at 0 degrees
    std::string curveTable;
};

std::vector<std::string> entries(CComboBox& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        out.push_back(text.GetString());
    }
    return out;
}

class AddDotLight : public LuxplanTest {
protected:
    INT_PTR run() {
        CResourceOverride resources;
        CAddDotLightDlg dlg;
        open = &dlg;
        INT_PTR result = dlg.DoModal();
        open = nullptr;
        return result;
    }
    void look(Shown& into) {
        ui::queueAction([this, &into] {
            ASSERT_NE(open, nullptr);
            CAddDotLightDlg& d = *open;
            into.lamp = SelectedText(d.m_cmbLampName).GetString();
            into.maker = SelectedText(d.m_cmbMaker).GetString();
            char text[256] = "";
            ::GetDlgItemTextA(d.m_hWnd, IDC_DOT_MODEL, text, sizeof text);
            into.model = text;
            into.lamps = entries(d.m_cmbLampName);
            into.makers = entries(d.m_cmbMaker);
            into.types.clear();
            for (int r = 0; r < d.m_list.GetItemCount(); ++r) into.types.push_back(d.m_list.GetItemText(r, 1).GetString());
            into.selected = SelectedRow(d.m_list);
            into.firstA = d.m_graph.m_planeA.GetSize() ? d.m_graph.m_planeA[0].intensity : -1;
            into.curveTable = d.m_sCurveTable.GetString();
        });
    }
    // A type typed into the fields, then a button.
    void type(const char* lamp, const char* model, const char* maker, int button) {
        ui::queueAction(vaelmor::format("set %d \"%s\"", IDC_DOT_LAMPNAME, lamp));
        ui::queueAction(vaelmor::format("set %d \"%s\"", IDC_DOT_MODEL, model));
        if (maker) ui::queueAction(vaelmor::format("set %d \"%s\"", IDC_DOT_MAKER, maker));
        ui::queueAction(vaelmor::format("click %d", button));
    }
    static void select(int control, const std::string& item) {
        ui::queueAction(vaelmor::format("select %d ", control) + item);
    }
    // Every row of the luminaire table: "lamp|model|maker|table".
    static std::vector<std::string> typeRows() {
        KpAccess db;
        std::vector<std::string> rows;
        if (!db.InitADOServer(OrlumDotPath(), "")) return rows;
        KpStTable t;
        db.GetSelData(t, "SELECT [光源名称],[灯具型号],[生产厂家],[配光曲线表] FROM [灯具型号]");
        for (int r = 0; r < t.GetTableLogicSize(); ++r) {
            CStringArray v;
            t.GetValueRecord(v, r);
            rows.push_back(std::string(v[0]) + "|" + std::string(v[1]) + "|" + std::string(v[2]) + "|" + std::string(v[3]));
        }
        return rows;
    }
    static bool hasRow(const std::string& row) {
        const auto rows = typeRows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
    static bool tableExists(const char* table) {
        KpAccess db;
        return db.InitADOServer(OrlumDotPath(), "") && db.IsTableInDatabase(table, "TABLE");
    }
    static std::string firstIntensity(const char* table) {
        return firstValue(OrlumDotPath(), vaelmor::format("SELECT [光强A] FROM [%s] WHERE [角度] = 0", table).c_str());
    }

    CAddDotLightDlg* open = nullptr;
};

}  // namespace

TEST_F(AddDotLight, OpensOnTheFirstLampNameAndAClickShowsTheTypesCurve) {
    Shown opened, clicked, byMaker;
    look(opened);
    select(IDC_DOT_LAMPNAME, "筒灯");
    select(IDC_DOT_LIST, "#1");
    look(clicked);
    ui::queueAction("png " + vaelmor::testing::makeTempDir("dot") + "dialog221.png");
    select(IDC_DOT_MAKER, "全部");
    select(IDC_DOT_MAKER, "甲厂");
    look(byMaker);
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_EQ(opened.lamps, (std::vector<std::string>{"T8荧光灯", "参考灯", "筒灯"}));
    EXPECT_EQ(opened.lamp, "T8荧光灯");
    EXPECT_EQ(opened.makers, (std::vector<std::string>{"甲厂", "乙厂", "全部"}));
    EXPECT_EQ(opened.maker, "全部");
    EXPECT_EQ(opened.types.size(), 26u);
    EXPECT_EQ(opened.selected, 0);
    EXPECT_EQ(opened.model, "YG-01");
    EXPECT_EQ(opened.firstA, -1) << "nothing clicked, no curve";
    EXPECT_EQ(clicked.maker, "甲厂");
    EXPECT_EQ(clicked.model, "TD-226");
    EXPECT_EQ(clicked.curveTable, "筒灯TD-226配光曲线");
    EXPECT_EQ(clicked.firstA, 300);
    // A maker lists its types of every lamp name; the model box keeps its text.
    EXPECT_EQ(byMaker.types.size(), 26u);
    EXPECT_EQ(byMaker.lamp, "T8荧光灯");
    EXPECT_EQ(byMaker.model, "TD-226");
}

TEST_F(AddDotLight, TheCurveTablesNameHasRoomFor62BytesAndNoQuoteOrBracket) {
    const std::string fifty(50, 'A');   // 筒灯 4 + 50 + 配光曲线 8 = 62 bytes
    type("筒灯", fifty.c_str(), "丙厂", IDC_DOT_ADD);
    type("筒灯", (fifty + "B").c_str(), "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    type("筒灯", "O'K", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    type("筒灯", "A]B", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    // A name KpAccess makes no table of: the row once went in, its curve
    // table never.
    for (const char* bad : {"A\"B", "A;B", "A[B"}) {
        type("筒灯", bad, "丙厂", IDC_DOT_ADD);
        ui::queueAction("msgbox ok");
    }
    type("", "X", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    type("筒灯", " ", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(hasRow("筒灯|" + fifty + "|丙厂|筒灯" + fifty + "配光曲线"));
    EXPECT_EQ(timesPrinted("【名称】、【型号】不合法！\n总长度不可超出64字符！\n存在一些非法字符！"), 6) << console();
    EXPECT_TRUE(printedText("[光源名称] 没填写!"));
    EXPECT_TRUE(printedText("[灯具型号] 没填写!"));
    for (const auto& row : typeRows()) {
        EXPECT_EQ(row.find("O'K"), std::string::npos);
        EXPECT_EQ(row.find("A]B"), std::string::npos);
        for (const char* bad : {"A\"B", "A;B", "A[B"}) EXPECT_EQ(row.find(bad), std::string::npos) << bad;
        EXPECT_EQ(row.find(fifty + "B"), std::string::npos);
    }
}

TEST_F(AddDotLight, AllMakersIsStoredAsGeneralAndAClickedCurveIsCopied) {
    Shown afterFirst, afterSecond;
    // Right after opening: no type clicked, so no curve to copy.
    type("筒灯", "TD-300", "全部", IDC_DOT_ADD);
    look(afterFirst);
    // Clicking the new type loads nothing: the graph stays empty.
    select(IDC_DOT_LIST, "#3");
    select(IDC_DOT_LIST, "#0");   // TD-218
    type("筒灯", "TD-301", "", IDC_DOT_ADD);
    look(afterSecond);
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(hasRow("筒灯|TD-300|通用|筒灯TD-300配光曲线"));
    EXPECT_FALSE(tableExists("筒灯TD-300配光曲线"));
    EXPECT_EQ(afterFirst.lamp, "筒灯");
    EXPECT_EQ(afterFirst.types, (std::vector<std::string>{"TD-218", "TD-226", "TD-232", "TD-300"}));
    EXPECT_NE(std::find(afterFirst.makers.begin(), afterFirst.makers.end(), "通用"), afterFirst.makers.end());
    EXPECT_TRUE(hasRow("筒灯|TD-301|通用|筒灯TD-301配光曲线"));
    EXPECT_TRUE(tableExists("筒灯TD-301配光曲线"));
    EXPECT_EQ(firstIntensity("筒灯TD-301配光曲线"), "400");
    EXPECT_EQ(afterSecond.curveTable, "筒灯TD-218配光曲线");
}

// A new type's curve is copied from the type clicked last; when that copy
// cannot be made (the clicked type's table went meanwhile), the new row is
// taken back with the database message, so that no row names a table that
// is not there.
TEST_F(AddDotLight, ATypeWhoseCurveCannotBeCopiedLeavesNoRow) {
    Shown clicked;
    select(IDC_DOT_LIST, "#0");
    look(clicked);
    ui::queueAction([&clicked] {
        ASSERT_FALSE(clicked.curveTable.empty());
        ASSERT_TRUE(GetDbConnection(OrlumDotPath())->ExecuteSQL(("DROP TABLE [" + clicked.curveTable + "]").c_str()));
    });
    type("筒灯", "TD-302", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(printedText("更新数据库失败!")) << console();
    for (const auto& row : typeRows()) EXPECT_EQ(row.find("TD-302"), std::string::npos) << row;
    EXPECT_FALSE(tableExists("筒灯TD-302配光曲线"));
}

TEST_F(AddDotLight, ATypeThatExistsOrWhoseJoinedNameAnotherTableHasIsRefused) {
    const auto before = typeRows();
    type("筒灯", "TD-218", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    // 筒灯T + D-218 joins to the table name of 筒灯 + TD-218.
    type("筒灯T", "D-218", "丙厂", IDC_DOT_ADD);
    ui::queueAction("msgbox ok");
    type("筒灯T", "D-218", "丙厂", IDC_DOT_SAVE);
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_EQ(timesPrinted("此光源类型与灯具类型已经存在, 无法添加! "), 3) << console();
    EXPECT_EQ(typeRows(), before);
}

TEST_F(AddDotLight, SavingAnExistingTypeChangesOnlyItsMaker) {
    Shown after;
    select(IDC_DOT_LAMPNAME, "筒灯");
    select(IDC_DOT_LIST, "#0");
    type("筒灯", "TD-218", "丁厂", IDC_DOT_SAVE);
    look(after);
    // A new type saved is added with its table copied from the one clicked.
    type("筒灯", "TD-400", "丁厂", IDC_DOT_SAVE);
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(hasRow("筒灯|TD-218|丁厂|筒灯TD-218配光曲线"));
    EXPECT_EQ(firstIntensity("筒灯TD-218配光曲线"), "400");
    EXPECT_TRUE(hasRow("筒灯|TD-400|丁厂|筒灯TD-400配光曲线"));
    EXPECT_EQ(firstIntensity("筒灯TD-400配光曲线"), "400");
    EXPECT_EQ(after.lamp, "筒灯");
    EXPECT_NE(std::find(after.makers.begin(), after.makers.end(), "丁厂"), after.makers.end());
}

TEST_F(AddDotLight, DeletingWithGeneralIgnoresTheMakerAndKeepsATableAnotherRowNames) {
    select(IDC_DOT_LAMPNAME, "筒灯");
    select(IDC_DOT_LIST, "#2");   // TD-232 of 通用, which shares TD-226's table
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_DELETE));
    ui::queueAction("msgbox yes");
    Shown afterFirst;
    look(afterFirst);
    select(IDC_DOT_LIST, "#1");   // TD-226 of 甲厂, the table's last row
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_DELETE));
    ui::queueAction("msgbox yes");
    // A "No" deletes nothing.
    select(IDC_DOT_LIST, "#0");
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_DELETE));
    ui::queueAction("msgbox no");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(printedText("确定要删除\n光源名称 = 筒灯\n灯具型号 = TD-232\n的灯具?")) << console();
    EXPECT_EQ(afterFirst.types, (std::vector<std::string>{"TD-218", "TD-226"}));
    EXPECT_FALSE(hasRow("筒灯|TD-232|通用|筒灯TD-226配光曲线"));
    EXPECT_FALSE(hasRow("筒灯|TD-226|甲厂|筒灯TD-226配光曲线"));
    EXPECT_FALSE(tableExists("筒灯TD-226配光曲线"));
    EXPECT_TRUE(hasRow("筒灯|TD-218|丙厂|筒灯TD-218配光曲线"));
    EXPECT_TRUE(tableExists("筒灯TD-218配光曲线"));
}

TEST_F(AddDotLight, ADeleteWhoseMakerMatchesNoRowLeavesRowAndTableAlone) {
    select(IDC_DOT_LAMPNAME, "筒灯");
    select(IDC_DOT_LIST, "#1");   // TD-226: the maker combo shows 甲厂
    ui::queueAction(vaelmor::format("set %d TD-218", IDC_DOT_MODEL));
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_DELETE));
    ui::queueAction("msgbox yes");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(printedText("删除灯具:\n光源名称 = 筒灯\n灯具型号 = TD-218\n出错!")) << console();
    EXPECT_TRUE(hasRow("筒灯|TD-218|丙厂|筒灯TD-218配光曲线"));
    EXPECT_TRUE(tableExists("筒灯TD-218配光曲线"));
}

TEST_F(AddDotLight, EnterAndEscLeaveItOpenAndTheListSortsByItsTitles) {
    bool openAfterKeys = false;
    LRESULT answer = -1;
    ui::queueAction([&] { answer = open->SendMessage(3333); });
    ui::queueAction(vaelmor::format("key F1 %d", IDC_DOT_MODEL));
    std::vector<std::string> sorted;
    ui::queueAction("enter");
    ui::queueAction("escape");
    ui::queueAction(vaelmor::format("key enter %d", IDC_DOT_MODEL));
    ui::queueAction([&] {
        openAfterKeys = open && ::IsWindowVisible(open->m_hWnd);
        CHeaderCtrl* header = open->m_list.GetHeaderCtrl();
        CRect title;
        header->GetItemRect(1, &title);
        std::string error;
        ui::clickAt(header->m_hWnd, title.CenterPoint(), false, false, false, error);
        ui::clickAt(header->m_hWnd, title.CenterPoint(), false, false, false, error);
        for (int r = 0; r < 3; ++r) sorted.push_back(open->m_list.GetItemText(r, 1).GetString());
    });
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(answer, 0) << "the module's query is not this dialog's";
    EXPECT_TRUE(printedText("RE.VEV::/ME/利用系数法照度计算/利用系数法照度计算.html")) << console();
    EXPECT_EQ(sorted, (std::vector<std::string>{"YG-25", "YG-24", "YG-23"}));
}

TEST_F(AddDotLight, TheCurveEditorAndTheBackupOpenOnlyWithADrawing) {
    // No drawing: the buttons do nothing.
    bool editorWithout = true, backupWithout = true;
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_EDITCURVE));
    ui::queueAction([&] { editorWithout = ui::findWindow(IDD_EDIT_LIGHTCURVE) != nullptr; });
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_BACKUP));
    ui::queueAction([&] { backupWithout = ui::findWindow(IDD_DB_EXIMPORT) != nullptr; });
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_FALSE(editorWithout);
    EXPECT_FALSE(backupWithout);

    vaelmor::host::SessionOptions options;
    options.root = rootLinux;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    std::string editedTable;
    bool backupOpened = false;
    select(IDC_DOT_LAMPNAME, "筒灯");
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_EDITCURVE));
    ui::queueAction([&] {
        char text[128] = "";
        ::GetDlgItemTextA(ui::targetWindow(), IDC_CURVE_TABLENAME, text, sizeof text);
        editedTable = text;
    });
    ui::queueAction("click IDCANCEL");
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_BACKUP));
    ui::queueAction([&] { backupOpened = ui::findWindow(IDD_DB_EXIMPORT) != nullptr; });
    ui::queueAction("close");
    // A type without a row: the editor is not opened and the user is told to save first.
    ui::queueAction(vaelmor::format("set %d TD-999", IDC_DOT_MODEL));
    ui::queueAction(vaelmor::format("click %d", IDC_DOT_EDITCURVE));
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    vaelmor::host::endSession();
    EXPECT_EQ(editedTable, "筒灯TD-218配光曲线");
    EXPECT_TRUE(backupOpened);
    EXPECT_TRUE(printedText("请保存后再试试!")) << console();
}

TEST_F(AddDotLight, WithoutTheDatabaseItOpensEmpty) {
    CloseDbConnections();
    std::filesystem::remove(txtLinux + "OrlumDot.db");
    Shown shown;
    ui::queueAction("msgbox ok");
    look(shown);
    type("筒灯", "TD-1", "丙厂", IDC_DOT_ADD);
    ui::queueAction("close");
    EXPECT_EQ(run(), IDCANCEL) << console();
    EXPECT_TRUE(shown.lamps.empty());
    EXPECT_TRUE(shown.types.empty());
}

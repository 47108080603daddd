// The curve-table editor, worked as a person works it: a table of 19 rows
// opens with its values and fixed angles; what is typed is checked cell by
// cell before anything is written; a save writes all 19 rows or, when a
// statement fails, none; a new name creates its table; a table of another
// row count is said.
#include "lux_fixture.h"

#include <filesystem>

#include "AddLightCurveDlg.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpStTable.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "pointcalc_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// The rows of a curve table as "angle,A,B" texts, in angle order.
std::vector<std::string> curveRows(const char* table) {
    KpAccess db;
    std::vector<std::string> rows;
    if (!db.InitADOServer(OrlumDotPath(), "")) return rows;
    CString sql;
    sql.Format("SELECT [角度],[光强A],[光强B] FROM [%s] ORDER BY [角度]", table);
    KpStTable t;
    db.GetSelData(t, sql);
    for (int r = 0; r < t.GetTableLogicSize(); ++r) {
        CStringArray v;
        t.GetValueRecord(v, r);
        rows.push_back(std::string(v[0]) + "," + std::string(v[1]) + "," + std::string(v[2]));
    }
    return rows;
}

std::string cell(int row, int column) { return vaelmor::format("%d %d,%d", IDC_CURVE_GRID, row, column); }

class AddLightCurve : public LuxplanTest {
protected:
    // Runs the editor on a table with the queued actions, under the
    // module's resources as its callers run it.
    INT_PTR run(const char* table) {
        CResourceOverride resources;
        AddLightCurveDlg dlg;
        dlg.m_tableName = table;
        return dlg.DoModal();
    }
    // While the editor runs: what its grid holds.
    void readGrid(std::vector<std::vector<std::string>>& into) {
        ui::queueAction([&into] {
            HWND grid = ui::findControl(ui::targetWindow(), vaelmor::format("%d", IDC_CURVE_GRID));
            auto* g = static_cast<CGridCtrl*>(CWnd::FromHandle(grid));
            for (int r = 0; r < g->GetRowCount(); ++r) {
                std::vector<std::string> row;
                for (int c = 0; c < g->GetColumnCount(); ++c) row.push_back(g->GetItemText(r, c).GetString());
                into.push_back(row);
            }
        });
    }
};

}  // namespace

TEST_F(AddLightCurve, ATableOf19RowsOpensWithItsValuesAndFixedAngles) {
    std::vector<std::vector<std::string>> grid;
    std::string caption, nameShown;
    bool angleEditable = true;
    ui::queueAction([&] {
        char text[128] = "";
        GetWindowTextA(ui::targetWindow(), text, sizeof text);
        caption = text;
        GetDlgItemTextA(ui::targetWindow(), IDC_CURVE_TABLENAME, text, sizeof text);
        nameShown = text;
        angleEditable = ui::run("cell " + cell(3, 0) + " 99");
    });
    readGrid(grid);
    ui::queueAction("png " + vaelmor::testing::processDir() + "curve_editor.png");
    EXPECT_EQ(run("T8格栅灯配光曲线"), IDCANCEL);
    EXPECT_EQ(caption, "编辑配光曲线—Vaelmor软件");
    EXPECT_EQ(nameShown, "T8格栅灯配光曲线");
    EXPECT_FALSE(angleEditable);
    ASSERT_EQ(grid.size(), 20u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"角度", "光强A-A", "光强B-B"}));
    EXPECT_EQ(grid[1], (std::vector<std::string>{"0", "300", "280"}));
    EXPECT_EQ(grid[19], (std::vector<std::string>{"90", "120", "64"}));
    EXPECT_TRUE(vaelmor::testing::fileExists(vaelmor::testing::processDir() + "curve_editor.png"));
}

TEST_F(AddLightCurve, WrongCellsAreNamedAndNothingIsWritten) {
    struct Case { const char* row_col; const char* text; const char* message; };
    const Case cases[] = {
        {"5,2", "abc", "第4行第2列单元格中的值不是数字!"},
        {"7,1", "-3", "第6行第1列单元格中的值 < 0!"},
        {"1,1", "1/0x", "第0行第1列单元格中的值不是数字!"},
    };
    const auto before = curveRows("T8格栅灯配光曲线");
    for (const Case& c : cases) {
        printed.clear();
        ui::queueAction(vaelmor::format("cell %d %s %s", IDC_CURVE_GRID, c.row_col, c.text));
        ui::queueAction("click IDOK");
        ui::queueAction("msgbox ok");
        EXPECT_EQ(run("T8格栅灯配光曲线"), IDCANCEL) << c.text;
        EXPECT_TRUE(printedText((std::string("[Vaelmor软件] ") + c.message).c_str())) << console();
        EXPECT_TRUE(printedText("(错误)")) << console();
    }
    EXPECT_EQ(curveRows("T8格栅灯配光曲线"), before);
}

TEST_F(AddLightCurve, ASaveStoresWholeNumbersAndEmptyCellsAsZero) {
    ui::queueAction("cell " + cell(2, 1) + " 12.7");
    ui::queueAction("cell " + cell(2, 2) + " \"\"");
    ui::queueAction("cell " + cell(19, 2) + " 5");
    ui::queueAction("click IDOK");
    EXPECT_EQ(run("T8格栅灯配光曲线"), IDOK) << console();
    const auto rows = curveRows("T8格栅灯配光曲线");
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], "0,300,280");
    EXPECT_EQ(rows[1], "5,12,0");
    EXPECT_EQ(rows[18], "90,120,5");
}

TEST_F(AddLightCurve, ANewNameCreatesItsTableWith19Rows) {
    std::vector<std::vector<std::string>> grid;
    readGrid(grid);
    for (int r = 1; r <= 19; ++r) {
        ui::queueAction("cell " + cell(r, 1) + vaelmor::format(" %d", 200 - 5 * r));
        ui::queueAction("cell " + cell(r, 2) + vaelmor::format(" %d", 190 - 5 * r));
    }
    ui::queueAction("click IDOK");
    EXPECT_EQ(run("筒灯新配光曲线"), IDOK) << console();
    // It opened on the angles alone.
    ASSERT_EQ(grid.size(), 20u);
    EXPECT_EQ(grid[1], (std::vector<std::string>{"0", "", ""}));
    EXPECT_EQ(grid[19], (std::vector<std::string>{"90", "", ""}));
    const auto rows = curveRows("筒灯新配光曲线");
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0], "0,195,185");
    EXPECT_EQ(rows[18], "90,105,95");
}

TEST_F(AddLightCurve, AStatementThatFailsHalfWayLeavesTheTableAsItWas) {
    // 限值曲线 refuses an intensity A above 1000; row 10 (45 degrees) asks 1200.
    const auto before = curveRows("限值曲线");
    ui::queueAction("cell " + cell(1, 1) + " 700");
    ui::queueAction("cell " + cell(10, 1) + " 1200");
    ui::queueAction("cell " + cell(19, 1) + " 600");
    ui::queueAction("click IDOK");
    ui::queueAction("msgbox ok");
    EXPECT_EQ(run("限值曲线"), IDCANCEL);
    EXPECT_TRUE(printedText("更新:角度 = 45,光强A = 1200,光强B = 400 时出错!")) << console();
    EXPECT_EQ(curveRows("限值曲线"), before);
    // Put right, the same save goes through.
    ui::queueAction("cell " + cell(10, 1) + " 1000");
    ui::queueAction("click IDOK");
    EXPECT_EQ(run("限值曲线"), IDOK) << console();
    EXPECT_EQ(curveRows("限值曲线")[9], "45,1000,400");
}

TEST_F(AddLightCurve, ATableOfAnotherRowCountIsSaidAndOpensOnTheAngles) {
    std::vector<std::vector<std::string>> grid;
    ui::queueAction("msgbox ok");
    readGrid(grid);
    EXPECT_EQ(run("短曲线"), IDCANCEL);
    EXPECT_TRUE(printedText("[Vaelmor软件] 请检查数据库是否只有19行数据!")) << console();
    ASSERT_EQ(grid.size(), 20u);
    EXPECT_EQ(grid[19], (std::vector<std::string>{"90", "", ""}));
}

TEST_F(AddLightCurve, ANameWithABracketTouchesNoOtherTable) {
    // Put into the statements raw, this name would set every row of the
    // other table; bracketed safely, it is only a name nobody may create.
    const auto before = curveRows("T8格栅灯配光曲线");
    ui::queueAction("cell " + cell(1, 1) + " 999");
    ui::queueAction("click IDOK");
    ui::queueAction("msgbox ok");
    EXPECT_EQ(run("T8格栅灯配光曲线] SET [光强A] = 7 --"), IDCANCEL);
    EXPECT_TRUE(printedText("不成功!检查表是否存在!")) << console();
    EXPECT_EQ(curveRows("T8格栅灯配光曲线"), before);
}

TEST_F(AddLightCurve, WithoutTheDatabaseTheEditorOpensOnTheAnglesAndSavesNothing) {
    std::filesystem::remove(txtLinux + "OrlumDot.db");
    std::vector<std::vector<std::string>> grid;
    ui::queueAction("msgbox ok");   // the library's own message
    ui::queueAction("msgbox ok");   // the cache's ADO ERR!
    readGrid(grid);
    ui::queueAction("click IDOK");
    EXPECT_EQ(run("T8格栅灯配光曲线"), IDCANCEL);
    ASSERT_EQ(grid.size(), 20u);
    EXPECT_EQ(grid[1][0], "0");
    EXPECT_EQ(timesPrinted("ADO ERR!"), 1) << console();
}

TEST_F(AddLightCurve, AnswersTheModuleQueryAndOpensItsHelpTopic) {
    LRESULT answer = 0;
    ui::queueAction([&] { answer = ::SendMessageA(ui::targetWindow(), 3333, 0, 0); });
    ui::queueAction("key F1");
    EXPECT_EQ(run("T8格栅灯配光曲线"), IDCANCEL);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(printedText("RE.VEV::/ME/利用系数法照度计算/利用系数法照度计算.html")) << console();
}

// The utilisation-factor table editor worked as an engineer works it on
// the tests' tables: what it shows of an 80-table, a 70-table, a table of
// 99 or 101 rows and a missing one; what saving writes (the same table
// back, the other series' classes after the switch, 0.00 for an empty
// cell, 100 rows in place of a short or long table, a new table); which
// cell entries it refuses with their row and column; a new table's name
// at 62 and 63 bytes; and a failed insert that leaves the old rows.
#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "CAddCoDlg.h"
#include "GridCtrl.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

namespace {

// What the grid shows: its three label rows and column, and the data.
struct Grid {
    std::vector<std::string> ceilings, walls, ratios;
    std::vector<std::vector<std::string>> cells;  // [ratio 1..10][column 1..10]
    std::string button;
};

using Table = std::map<std::tuple<int, int, int>, std::string>;  // (ceiling, wall, ratio) -> CU as stored

}  // namespace

class CuEditor : public LumenDbTest {
protected:
    INT_PTR run(const CString& table, const std::vector<std::string>& actions, Grid* shown = nullptr,
                const std::string& picture = "") {
        CResourceOverride resources;
        CAddCoDlg dlg(nullptr);
        dlg.m_sTableName = table;
        if (shown || !picture.empty())
            look([this, &dlg, shown, picture] {
                if (shown) *shown = read(dlg);
                if (!picture.empty()) png(picture);
            });
        queue(actions);
        const INT_PTR result = dlg.DoModal();
        vaelmor::ui::clearQueuedActions();  // a look the dialog did not live to see
        return result;
    }
    static Grid read(CAddCoDlg& dlg) {
        Grid g;
        CGridCtrl& grid = *dlg.m_pGrid;
        for (int c = 1; c <= 10; ++c) {
            g.ceilings.push_back(grid.GetItemText(0, c).GetString());
            g.walls.push_back(grid.GetItemText(1, c).GetString());
        }
        for (int r = 3; r <= 12; ++r) {
            g.ratios.push_back(grid.GetItemText(r, 0).GetString());
            std::vector<std::string> row;
            for (int c = 1; c <= 10; ++c) row.push_back(grid.GetItemText(r, c).GetString());
            g.cells.push_back(row);
        }
        g.button = textOf(dlg.GetSafeHwnd(), IDC_CU_SERIES);
        return g;
    }
    Table stored(const CString& table) const {
        Table t;
        for (const auto& r : rows("SELECT [有效顶棚反射比],[墙反射比],[室空间比],[利用系数] FROM [" + table + "]"))
            t[std::make_tuple(std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2]))] = r[3];
        return t;
    }
    size_t count(const CString& table) const { return rows("SELECT [利用系数] FROM [" + table + "]").size(); }
    // The CU stored at a ceiling and wall class and a ratio, as a number.
    double at(const CString& table, int ceiling, int wall, int ratio) const {
        const Table t = stored(table);
        const auto found = t.find(std::make_tuple(ceiling, wall, ratio));
        return found == t.end() ? -1 : std::stod(found->second);
    }
};

TEST_F(CuEditor, AnEightyTableShowsItsClassesAndSavesBackAsItWas) {
    const Table before = stored("公式80");
    ASSERT_EQ(before.size(), 100u);
    Grid shown;
    EXPECT_EQ(run("公式80", {"click 保存修改"}, &shown, "cu-editor-80.png"), IDOK);
    const std::vector<std::string> eighty = {"80", "80", "80", "70", "70", "70", "50", "50", "50", "0"};
    const std::vector<std::string> walls = {"50", "30", "10", "50", "30", "10", "50", "30", "10", "0"};
    EXPECT_EQ(shown.ceilings, eighty);
    EXPECT_EQ(shown.walls, walls);
    EXPECT_EQ(shown.ratios, std::vector<std::string>({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(shown.button, ">>");
    // Column 1 is (80, 50): U = 0.30 + 0.32 + 0.10 - 0.03 r.
    EXPECT_EQ(std::stod(shown.cells[0][0]), 0.69);
    EXPECT_EQ(std::stod(shown.cells[9][9]), stod(before.at(std::make_tuple(0, 0, 10))));
    const Table after = stored("公式80");
    ASSERT_EQ(after.size(), 100u);
    for (const auto& [key, value] : before) EXPECT_DOUBLE_EQ(std::stod(after.at(key)), std::stod(value));
}

TEST_F(CuEditor, TheSwitchRelabelsTheSameValuesAndSavesThemUnderTheSeventyClasses) {
    const Table before = stored("公式80");
    Grid switched;
    queue({"click 310"});
    look([this, &switched] {
        auto* dlg = static_cast<CAddCoDlg*>(CWnd::FromHandlePermanent(vaelmor::ui::findWindow(IDD_ADD_CU)));
        switched = read(*dlg);
    });
    EXPECT_EQ(run("公式80", {"click 保存修改"}), IDOK);
    EXPECT_EQ(std::vector<std::string>(switched.ceilings.begin(), switched.ceilings.begin() + 3),
              std::vector<std::string>(3, "70"));
    EXPECT_EQ(switched.ceilings[6], "30");
    EXPECT_EQ(switched.button, "<<");
    const Table after = stored("公式80");
    ASSERT_EQ(after.size(), 100u);
    const int eighty[] = {80, 70, 50, 0}, seventy[] = {70, 50, 30, 0};
    for (int k = 0; k < 4; ++k)
        for (int wall : {50, 30, 10, 0}) {
            if ((k == 3) != (wall == 0)) continue;
            for (int r = 1; r <= 10; ++r)
                EXPECT_DOUBLE_EQ(std::stod(after.at(std::make_tuple(seventy[k], wall, r))),
                                 std::stod(before.at(std::make_tuple(eighty[k], wall, r))))
                    << seventy[k] << "/" << wall << "/" << r;
        }
}

TEST_F(CuEditor, ASeventyTableShowsSeventyOverTheFirstColumns) {
    Grid shown;
    run("公式70", {}, &shown);
    EXPECT_EQ(shown.ceilings[0], "70");
    EXPECT_EQ(shown.ceilings[3], "50");
    EXPECT_EQ(shown.button, "<<");
    EXPECT_FALSE(shown.cells[0][0].empty());
}

TEST_F(CuEditor, ATableOfOtherThanAHundredRowsShowsLabelsOnlyAndIsRewrittenWithAHundred) {
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"DELETE FROM [公式70] WHERE [有效顶棚反射比] = 0 AND [室空间比] = 10", "数据库缺少数据,请检查数据库是否只有100行数据!"},
        {"INSERT INTO [公式70] VALUES (0, 0, 11, 0.1)", "数据库存在多余数据,请检查数据库是否只有100行数据!"},
    };
    for (const auto& c : cases) {
        CloseDbConnections();
        std::filesystem::copy_file(KPDATA_FIXTURE_DB, txtLinux + "KpData.db",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(exec(c.change));
        forget();
        Grid shown;
        queue({"msgbox ok"});  // the message comes as the dialog opens
        EXPECT_EQ(run("公式70", {"click 保存修改"}, &shown), IDOK) << c.change;
        EXPECT_TRUE(said(c.message)) << c.change;
        EXPECT_EQ(shown.ceilings[0], "70");
        EXPECT_EQ(shown.ratios[9], "10");
        for (const auto& row : shown.cells) EXPECT_EQ(row, std::vector<std::string>(10, "")) << c.change;
        // The empty cells are saved as 0.00, under the proper keys.
        EXPECT_EQ(count("公式70"), 100u) << c.change;
        EXPECT_EQ(stored("公式70").size(), 100u) << c.change;
        EXPECT_EQ(at("公式70", 30, 10, 7), 0.0) << c.change;
    }
}

TEST_F(CuEditor, CellEntriesAreTakenOrRefusedWithTheirRowAndColumn) {
    // RCR 3 under grid column 7 is grid cell (5, 7): ceiling 50, wall 50 of an 80-table.
    const struct {
        const char* typed;
        const char* message;  // "" when saved
        double stored;
    } cases[] = {
        {"1", "", 1.0},
        {"1.00", "", 1.0},
        {"0.333", "", 0.33},
        {"", "", 0.0},
        {"1.01", "第3行第7列单元格中的值 > 1!", 0},
        {"-0.5", "第3行第7列单元格中的值 < 0!", 0},
        {"x", "第3行第7列单元格中的值不是数字!", 0},
        {"0.5a", "第3行第7列单元格中的值不是数字!", 0},
    };
    const double old = at("公式80", 50, 50, 3);
    for (const auto& c : cases) {
        forget();
        const INT_PTR result = run("公式80", {std::string("cell -1 5,7 \"") + c.typed + "\"", "click 保存修改"});
        if (*c.message) {
            EXPECT_NE(result, IDOK) << c.typed;
            EXPECT_TRUE(said(c.message)) << vaelmor::gbkToUtf8(said());
            EXPECT_DOUBLE_EQ(at("公式80", 50, 50, 3), old) << c.typed;
        } else {
            EXPECT_EQ(result, IDOK) << c.typed << ": " << vaelmor::gbkToUtf8(said());
            EXPECT_DOUBLE_EQ(at("公式80", 50, 50, 3), c.stored) << c.typed;
            exec("UPDATE [公式80] SET [利用系数] = " + CString(std::to_string(old).c_str()) +
                 " WHERE [有效顶棚反射比] = 50 AND [墙反射比] = 50 AND [室空间比] = 3");
        }
        EXPECT_EQ(count("公式80"), 100u) << c.typed;
    }
}

TEST_F(CuEditor, AMissingTableOpensWithSeventyLabelsAndSavingCreatesIt) {
    Grid shown;
    EXPECT_EQ(run("缺表", {"cell -1 3,1 0.55", "click 保存修改"}, &shown), IDOK);
    EXPECT_FALSE(said("数据库"));
    EXPECT_EQ(shown.ceilings[0], "70");
    EXPECT_EQ(shown.walls[0], "50");
    EXPECT_EQ(shown.button, "<<");
    EXPECT_EQ(shown.cells[0][0], "");
    ASSERT_EQ(count("缺表"), 100u);
    EXPECT_DOUBLE_EQ(at("缺表", 70, 50, 1), 0.55);
    EXPECT_DOUBLE_EQ(at("缺表", 0, 0, 10), 0.0);
}

TEST_F(CuEditor, ANewTableNameOfSixtyTwoBytesIsCreatedAndOneMoreRefused) {
    // Thirty-one double-byte characters are 62 bytes.
    std::string name;
    for (int i = 0; i < 31; ++i) name += "表";
    EXPECT_EQ(run(name.c_str(), {"click 保存修改"}), IDOK);
    EXPECT_EQ(count(name.c_str()), 100u);
    forget();
    const std::string longer = name + "x";
    EXPECT_NE(run(longer.c_str(), {"click 保存修改"}), IDOK);
    EXPECT_TRUE(said("表名太长!"));
    EXPECT_FALSE(hasTable(longer.c_str()));
    // Nor can a name with a quote or a closing bracket go into the statements.
    for (const char* bad : {"A]B", "O'Neil"}) {
        forget();
        EXPECT_NE(run(bad, {"click 保存修改"}), IDOK) << bad;
        EXPECT_TRUE(said("存在不合法字符!")) << bad;
        EXPECT_FALSE(hasTable(bad)) << bad;
    }
}

TEST_F(CuEditor, AFailedInsertLeavesTheOldRows) {
    // A table of the layout with one more column that may not be empty:
    // every insert of the editor fails, after the rows were deleted.
    ASSERT_TRUE(exec("CREATE TABLE [有备注] ([有效顶棚反射比] DOUBLE NOT NULL, [墙反射比] DOUBLE NOT NULL, [室空间比] DOUBLE "
                     "NOT NULL, [利用系数] DOUBLE NOT NULL, [备注] TEXT(10) NOT NULL)"));
    ASSERT_TRUE(exec("INSERT INTO [有备注] SELECT [有效顶棚反射比],[墙反射比],[室空间比],[利用系数],'旧' FROM [公式70]"));
    const Table before = stored("有备注");
    ASSERT_EQ(before.size(), 100u);
    EXPECT_NE(run("有备注", {"cell -1 3,1 0.11", "click 保存修改"}), IDOK);
    EXPECT_TRUE(said("有效顶棚反射比 = 70,墙反射比 = 50,室空间比 = 1")) << vaelmor::gbkToUtf8(said());
    EXPECT_EQ(stored("有备注"), before);
}

TEST_F(CuEditor, ATableWithoutRowsIsSaidAndShowsNoLabels) {
    Grid shown;
    queue({"msgbox ok"});
    run("空表", {}, &shown);
    EXPECT_TRUE(said("数据库有误!请检查空表表的[有效顶棚反射比]"));
    EXPECT_EQ(shown.ceilings, std::vector<std::string>(10, ""));
    EXPECT_EQ(shown.ratios, std::vector<std::string>(10, ""));
}

TEST_F(CuEditor, CancellingWritesNothing) {
    const Table before = stored("公式70");
    EXPECT_EQ(run("公式70", {"cell -1 3,1 0.11", "click 取消修改"}), IDCANCEL);
    EXPECT_EQ(stored("公式70"), before);
}

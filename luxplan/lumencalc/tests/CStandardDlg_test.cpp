// The illuminance standards dialog worked as an engineer works it on the
// tests' two categories: the tree in the order of their IDs, a place's
// five values (one with a quote), a category's click changing nothing;
// OK keeping the choice in luxplan.ini and in a scheme's section, whose
// values win on opening; a saved choice that is gone; the close box; new
// places (a glare limit of 19.6 kept as 20, a name twice refused), new
// categories (the template's rows with their IDs, a name there already or
// one that can be no table refused, an empty name) and deleting either.
#include "KpIniFile.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/CStandardDlg.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

namespace {

const char kSection[] = "照度标准—Vaelmor软件";

// What the dialog shows: its tree, one line an item ("category" or
// "category\place"), the selected item and the five values.
struct Shown {
    std::vector<std::string> tree;
    std::string selected;
    std::vector<std::string> values;  // lx, current, target, UGR, Ra
};

}  // namespace

class Standards : public LumenDbTest {
protected:
    // Runs the dialog with the actions; what it showed after them and its result.
    // The look is taken after the actions, before those of `then`.
    INT_PTR run(const std::vector<std::string>& actions, Shown* after = nullptr,
                const std::vector<std::string>& then = {}, const CString& schemeSection = "",
                const std::string& picture = "") {
        CResourceOverride resources;
        CStandardDlg dlg(nullptr);
        if (!schemeSection.IsEmpty()) dlg.SetSchemeProfile(schemeSection, LuxGlobals().txtPath + "方案.txt");
        queue(actions);
        look([this, &dlg, after, picture] {
            if (after) *after = read(dlg);
            if (!picture.empty()) png(picture);
        });
        queue(then);
        const INT_PTR result = dlg.DoModal();
        vaelmor::ui::clearQueuedActions();  // a look the dialog did not live to see
        last = {dlg.m_nStandLx, dlg.m_dStandLPD, dlg.m_dTagLPD, dlg.m_nUGR};
        return result;
    }
    static Shown read(CStandardDlg& dlg) {
        Shown s;
        CTreeCtrl& t = dlg.m_tree;
        for (HTREEITEM c = t.GetRootItem(); c; c = t.GetNextSiblingItem(c)) {
            s.tree.push_back(t.GetItemText(c).GetString());
            for (HTREEITEM p = t.GetChildItem(c); p; p = t.GetNextSiblingItem(p))
                s.tree.push_back(std::string(t.GetItemText(c)) + "\\" + t.GetItemText(p).GetString());
        }
        if (HTREEITEM sel = t.GetSelectedItem()) {
            HTREEITEM parent = t.GetParentItem(sel);
            s.selected = parent ? std::string(t.GetItemText(parent)) + "\\" + t.GetItemText(sel).GetString()
                                : std::string(t.GetItemText(sel));
        }
        for (int id : {IDC_STANDARD_LUX, IDC_STANDARD_LPD, IDC_STANDARD_TARGET_LPD, IDC_STANDARD_UGR, IDC_STANDARD_RA})
            s.values.push_back(textOf(dlg.GetSafeHwnd(), id));
        return s;
    }
    static std::string key(const char* section, const char* name, const CString& file) {
        return KpIniFile::ReadKey(section, name, CString("(missing)"), file).GetString();
    }
    CString schemeFile() const { return LuxGlobals().txtPath + "方案.txt"; }
    struct Members {
        int lux;
        double density, target;
        int ugr;
    } last{};
};

TEST_F(Standards, TheTreeFollowsTheIdsAndAPlaceShowsItsValuesWhichOkKeeps) {
    Shown shown;
    EXPECT_EQ(run({"select 236 办公建筑\\高档办公室"}, &shown, {"click 确定"}, "", "standards-tree.png"), IDOK);
    const std::vector<std::string> tree = {"办公建筑", "办公建筑\\普通办公室", "办公建筑\\高档办公室", "办公建筑\\Q'室",
                                           "教育建筑", "教育建筑\\教室"};
    EXPECT_EQ(shown.tree, tree);
    EXPECT_EQ(shown.selected, "办公建筑\\高档办公室");
    EXPECT_EQ(shown.values, std::vector<std::string>({"500", "15", "13.5", "19", "80"}));
    EXPECT_EQ(last.lux, 500);
    EXPECT_DOUBLE_EQ(last.density, 15.0);
    EXPECT_DOUBLE_EQ(last.target, 13.5);
    const CString ini = LuxGlobals().iniFile;
    EXPECT_EQ(key(kSection, "父", ini), "办公建筑");
    EXPECT_EQ(key(kSection, "子", ini), "高档办公室");
    EXPECT_EQ(key(kSection, "m_nStandLx", ini), "500");
    EXPECT_EQ(key(kSection, "m_nUGR", ini), "19");
    EXPECT_EQ(key(kSection, "m_sRa", ini), "80");
    EXPECT_EQ(std::stod(key(kSection, "m_dTagLPD", ini)), 13.5);
}

TEST_F(Standards, APlaceWithAQuoteIsFoundAndACategoryClickChangesNothing) {
    Shown shown;
    run({"select 236 办公建筑\\Q'室", "select 236 教育建筑"}, &shown);
    EXPECT_EQ(shown.values, std::vector<std::string>({"200", "7", "6", "22", "80"}));
    EXPECT_FALSE(said("数据库有误"));
}

TEST_F(Standards, ASavedChoiceThatIsGoneSelectsNothingAndShowsTheSavedValues) {
    const CString ini = LuxGlobals().iniFile;
    KpIniFile::WriteKey(kSection, "父", CString("办公建筑"), ini);
    KpIniFile::WriteKey(kSection, "子", CString("已拆除的办公室"), ini);
    KpIniFile::WriteKey(kSection, "m_nStandLx", 123, ini);
    Shown gone, there;
    run({}, &gone);
    EXPECT_EQ(gone.selected, "");
    EXPECT_EQ(gone.values[0], "123");
    KpIniFile::WriteKey(kSection, "子", CString("普通办公室"), ini);
    run({}, &there);
    EXPECT_EQ(there.selected, "办公建筑\\普通办公室");
}

TEST_F(Standards, ASchemeSectionWinsOverTheSettingsAndOkWritesBoth) {
    const CString ini = LuxGlobals().iniFile;
    KpIniFile::WriteKey(kSection, "m_nStandLx", 100, ini);
    KpIniFile::WriteKey(kSection, "m_nUGR", 22, ini);
    KpIniFile::WriteKey("方案甲", "m_nStandLx", 250, schemeFile());
    Shown shown;
    EXPECT_EQ(run({}, &shown, {"click 确定"}, "方案甲"), IDOK);
    EXPECT_EQ(shown.values[0], "250");
    EXPECT_EQ(shown.values[3], "22");  // not in the scheme: the settings' value
    EXPECT_EQ(key(kSection, "m_nStandLx", ini), "250");
    EXPECT_EQ(key("方案甲", "m_nStandLx", schemeFile()), "250");
    EXPECT_EQ(key("方案甲", "m_nUGR", schemeFile()), "22");
}

TEST_F(Standards, TheCloseBoxAndEnterAndEscSaveNothing) {
    EXPECT_EQ(run({"select 236 办公建筑\\普通办公室", "enter", "escape", "close"}), IDCANCEL);
    EXPECT_EQ(key(kSection, "m_nStandLx", LuxGlobals().iniFile), "(missing)");
}

TEST_F(Standards, ANewPlaceKeepsItsGlareLimitToTheWholeNumberAndANameTwiceIsRefused) {
    const std::vector<std::string> place = {"set 363 小会议室", "set 352 300", "set 361 9", "set 362 8.04",
                                            "set 364 19.6", "set 365 80", "click 确定"};
    std::vector<std::string> actions = {"rclick 236 办公建筑", "menu 新建小类"};
    actions.insert(actions.end(), place.begin(), place.end());
    actions.push_back("select 236 办公建筑\\小会议室");
    // The same name again, from a place's own menu.
    actions.insert(actions.end(), {"rclick 236 办公建筑\\普通办公室", "menu 新建"});
    actions.insert(actions.end(), place.begin(), place.end());
    Shown shown;
    run(actions, &shown);
    const auto stored = rows("SELECT [照度],[现行功率密度],[目标功率密度],[统一眩光],[显色指数] FROM [办公建筑] WHERE "
                             "[场所名称] = '小会议室'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(std::stod(stored[0][3]), 20);
    EXPECT_EQ(std::stod(stored[0][2]), 8.0);
    EXPECT_EQ(shown.values, std::vector<std::string>({"300", "9", "8", "20", "80"}));
    EXPECT_EQ(timesSaid("此内容已在数据库中存在!"), 1);
    EXPECT_EQ(std::count(shown.tree.begin(), shown.tree.end(), "办公建筑\\小会议室"), 1);
}

// A new place's standard below 0 (or beyond any room's) is refused with the
// framework's range message, and the dialog stays open for a correction:
// what is stored is what was corrected.
TEST_F(Standards, ANewPlaceRefusesNegativeDensitiesAndGlareLimits) {
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"361", "-9", "请输入一个介于 0 和 1000 之间的数字。"},
        {"362", "-0.5", "请输入一个介于 0 和 1000 之间的数字。"},
        {"364", "-19", "请输入一个介于 0 和 100 之间的数字。"},
        {"364", "1e300", "请输入一个介于 0 和 100 之间的数字。"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const std::string name = "负值" + std::to_string(++n);
        forget();
        run({"rclick 236 办公建筑", "menu 新建小类", "set 363 " + name, "set 352 300", "set 361 9", "set 362 8",
             "set 364 19", "set " + std::string(c.field) + " " + c.typed, "click 确定", "msgbox ok",
             "set " + std::string(c.field) + " 7", "click 确定"});
        EXPECT_TRUE(said(c.message)) << vaelmor::gbkToUtf8(said());
        const auto stored = rows(CString(("SELECT [现行功率密度],[目标功率密度],[统一眩光] FROM [办公建筑] WHERE [场所名称] = '" +
                                          name + "'").c_str()));
        ASSERT_EQ(stored.size(), 1u);
        for (const std::string& value : stored[0]) EXPECT_GE(std::stod(value), 0) << value;
    }
}

TEST_F(Standards, ANewCategoryHoldsTheTemplatesRowsNumberedAndTakesPlaces) {
    Shown shown;
    run({"rclick 236 教育建筑", "menu 新建大类", "set 351 商业建筑", "click 确定", "rclick 236 商业建筑", "menu 新建小类",
         "set 363 营业厅", "set 352 300", "click 确定"},
        &shown);
    EXPECT_EQ(shown.tree.back(), "商业建筑\\营业厅");
    EXPECT_EQ(rows("SELECT [场所] FROM [照度标准] ORDER BY ID").back()[0], "商业建筑");
    const auto places = rows("SELECT [ID],[场所名称],[照度] FROM [商业建筑] ORDER BY ID");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0][1], "门厅");
    EXPECT_EQ(places[1][1], "走廊");
    EXPECT_EQ(places[2][1], "营业厅");
    for (size_t i = 0; i < places.size(); ++i) EXPECT_FALSE(places[i][0].empty()) << i;
    EXPECT_LT(std::stoi(places[1][0]), std::stoi(places[2][0]));
    // Opened again, the template's places are listed first.
    run({}, &shown);
    EXPECT_EQ(std::count(shown.tree.begin(), shown.tree.end(), "商业建筑\\门厅"), 1);
}

TEST_F(Standards, ANewCategoryIsRefusedWhenThereAlreadyOrNotATableName) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"教育建筑", "此内容已在数据库中存在!"},
        {"公式80", "此内容已在数据库中存在!"},
        // Names no table of KpAccess can have are refused where they are
        // typed: a quote once made a category that could never be deleted.
        {"A]B", "存在不合法字符!"},
        {"O'Brien", "存在不合法字符!"},
        {"A\"B", "存在不合法字符!"},
        {"A;B", "存在不合法字符!"},
        {"A[B", "存在不合法字符!"},
        {"", "请填写<名称>"},
    };
    for (const auto& c : cases) {
        forget();
        run({"rclick 236 办公建筑", "menu 新建大类", std::string("set 351 ") + c.name, "click 确定", "msgbox ok", "click 取消"});
        EXPECT_TRUE(said(c.message)) << vaelmor::gbkToUtf8(c.name) << ": " << vaelmor::gbkToUtf8(said());
        EXPECT_EQ(rows("SELECT [场所] FROM [照度标准]").size(), 2u) << vaelmor::gbkToUtf8(c.name);
    }
}

// What the new-category dialog lets through can be deleted again.
TEST_F(Standards, ACategoryThatWasCreatedCanBeDeleted) {
    run({"rclick 236 办公建筑", "menu 新建大类", "set 351 体育-建筑(甲)", "click 确定"});
    EXPECT_TRUE(hasTable("体育-建筑(甲)"));
    EXPECT_EQ(rows("SELECT [场所] FROM [照度标准]").size(), 3u);
    run({"rclick 236 体育-建筑(甲)", "menu 删除", "msgbox yes"});
    EXPECT_FALSE(hasTable("体育-建筑(甲)"));
    EXPECT_EQ(rows("SELECT [场所] FROM [照度标准]").size(), 2u);
}

TEST_F(Standards, DeletingAPlaceOrACategoryTakesItsRowsAndTable) {
    Shown shown;
    run({"rclick 236 办公建筑\\普通办公室", "menu 删除", "msgbox yes", "rclick 236 教育建筑", "menu 删除", "msgbox yes",
         "rclick 236 办公建筑", "menu 删除", "msgbox no"},
        &shown);
    EXPECT_EQ(shown.tree, std::vector<std::string>({"办公建筑", "办公建筑\\高档办公室", "办公建筑\\Q'室"}));
    EXPECT_TRUE(rows("SELECT [场所名称] FROM [办公建筑] WHERE [场所名称] = '普通办公室'").empty());
    EXPECT_FALSE(hasTable("教育建筑"));
    EXPECT_EQ(rows("SELECT [场所] FROM [照度标准]").size(), 1u);
}

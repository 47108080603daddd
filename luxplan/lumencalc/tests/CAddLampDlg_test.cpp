// The lamp database and its name check worked as an engineer works them:
// IsLegalName over its twelve characters and GBK characters whose second
// byte is one of them; saving a lamp of a name, model and power there
// already (its flux and maker change), of another power (a new row) and
// of an empty model; a lamp type with a slash refused; and a delete that
// takes the row clicked, whatever the fields were edited to since.
#include <algorithm>

#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/CAddLampDlg.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

TEST(IsLegalName, RefusesTheTwelveCharactersButNoSecondByteOfAChineseCharacter) {
    const struct {
        const char* name;
        int legal;
    } cases[] = {
        {"", TRUE},          {"T8直管荧光灯", TRUE}, {"a<b", FALSE},      {"a>b", FALSE},    {"a/b", FALSE},
        {"a\\b", FALSE},     {"a\"b", FALSE},        {"a:b", FALSE},      {"a?b", FALSE},    {"a*b", FALSE},
        {"a|b", FALSE},      {"a,b", FALSE},         {"a=b", FALSE},      {"a'b", FALSE},    {"a-b_c d.e", TRUE},
        // Double-byte characters ending in the bytes of "\" and "|".
        {"\x81\x5C灯", TRUE}, {"\x81\x7C", TRUE},     {"\x81\x5C\\", FALSE},
    };
    for (const auto& c : cases) EXPECT_EQ(IsLegalName(c.name), c.legal) << vaelmor::gbkToUtf8(c.name);
}

class LampDb : public LumenDbTest {
protected:
    INT_PTR run(const std::vector<std::string>& actions, std::function<void(CAddLampDlg&)> then = nullptr) {
        CResourceOverride resources;
        CAddLampDlg dlg(nullptr);
        queue(actions);
        if (then) look([&dlg, then] { then(dlg); });
        const INT_PTR result = dlg.DoModal();
        vaelmor::ui::clearQueuedActions();
        return result;
    }
    // 光通量 and 生产厂家 of each row of a lamp type and model, by power.
    Rows lamps(const char* lamp, const char* model) const {
        return rows(CString("SELECT [功率],[光通量],[生产厂家] FROM [光源] WHERE [光源名称] = '") + lamp +
                    "' AND [光源型号] = '" + model + "' ORDER BY [功率]");
    }
};

TEST_F(LampDb, SavingUpdatesTheRowOfItsNameModelAndPowerOrAddsOne) {
    const std::vector<std::string> t5 = {"select 305 T5直管荧光灯", "select 229 #0"};  // T5 28W, 28 W
    std::vector<std::string> actions = t5;
    actions.insert(actions.end(), {"set 295 2700", "set 378 新厂", "click 292"});
    run(actions);
    EXPECT_EQ(lamps("T5直管荧光灯", "T5 28W"), Rows({{"28", "2700", "新厂"}}));
    actions = t5;
    actions.insert(actions.end(), {"set 294 35", "set 295 3300", "set 378 通用", "click 292"});
    run(actions);
    EXPECT_EQ(lamps("T5直管荧光灯", "T5 28W"), Rows({{"28", "2700", "新厂"}, {"35", "3300", "通用"}}));
    // A lamp of no model of its own.
    actions = t5;
    actions.insert(actions.end(), {"set 296 \"\"", "set 294 21", "set 295 1900", "set 378 通用", "click 292"});
    run(actions);
    EXPECT_EQ(lamps("T5直管荧光灯", ""), Rows({{"21", "1900", "通用"}}));
}

TEST_F(LampDb, ALampTypeWithASlashIsRefusedWhileAModelOrMakerMayHoldOne) {
    const size_t before = rows("SELECT * FROM [光源]").size();
    run({"set 305 T8/灯", "set 296 X", "set 294 10", "set 295 100", "set 378 通用", "click 292"});
    EXPECT_TRUE(said("存在不合法字符!"));
    EXPECT_EQ(rows("SELECT * FROM [光源]").size(), before);
    forget();
    run({"set 305 新灯", "set 296 A/B", "set 294 10", "set 295 100", "set 378 甲/乙", "click 292"});
    EXPECT_FALSE(said("存在不合法字符!"));
    EXPECT_EQ(lamps("新灯", "A/B"), Rows({{"10", "100", "甲/乙"}}));
    forget();
    run({"set 305 新灯二", "set 296 A", "set 294 10", "set 295 100", "set 378 \"\"", "click 292"});
    EXPECT_TRUE(said("生产厂家 没填写!"));
}

TEST_F(LampDb, ADeleteTakesTheRowClickedWhateverTheFieldsWereEditedTo) {
    // T8直管荧光灯 as the table lists it: 36 W, 58 W, 32 W (甲厂), 18 W.
    // After the click on 58 W the fields are edited to the 18 W lamp.
    std::vector<std::string> listed;
    run({"select 305 T8直管荧光灯", "select 229 #1", "set 296 T8 18W", "set 294 18",
         "click 293", "msgbox yes"},
        [&listed](CAddLampDlg& d) {
            for (int i = 0; i < d.m_list.GetItemCount(); ++i) listed.push_back(d.m_list.GetItemText(i, 2).GetString());
        });
    EXPECT_TRUE(lamps("T8直管荧光灯", "T8 58W").empty());
    EXPECT_EQ(lamps("T8直管荧光灯", "T8 18W").size(), 1u);
    EXPECT_EQ(rows("SELECT * FROM [光源] WHERE [光源名称] = 'T8直管荧光灯'").size(), 3u);
    EXPECT_TRUE(said("功率 = 58"));
    // The click chose the row's maker 通用 in the filter, which lists its lamps.
    EXPECT_EQ(listed, std::vector<std::string>({"36", "18"}));
}

TEST_F(LampDb, DeletingAMakersLastLampTakesTheMakerFromTheFilter) {
    std::vector<std::string> makers;
    run({"select 305 T8直管荧光灯", "select 378 甲厂", "select 229 #0", "click 293", "msgbox yes"},
        [&makers](CAddLampDlg& d) {
            for (int i = 0; i < d.m_cmbMaker.GetCount(); ++i) {
                CString m;
                d.m_cmbMaker.GetLBText(i, m);
                makers.push_back(m.GetString());
            }
        });
    EXPECT_TRUE(lamps("T8直管荧光灯", "T8 36W").size() == 1u);  // 通用's 36 W stays
    EXPECT_EQ(std::count(makers.begin(), makers.end(), "甲厂"), 0);
    EXPECT_EQ(std::count(makers.begin(), makers.end(), "全部"), 1);
}

TEST_F(LampDb, AMakerWithoutLampsOfTheTypeAnyMoreLeavesTheFilter) {
    std::vector<std::string> makers, listed;
    bool offered = false;
    // Another program takes 甲厂's lamps away while the dialog lists them.
    queue({"select 305 T8直管荧光灯"});
    look([this, &offered] {
        auto* d = static_cast<CAddLampDlg*>(CWnd::FromHandlePermanent(vaelmor::ui::findWindow(IDD_ADD_LAMP)));
        offered = d->m_cmbMaker.FindStringExact(-1, "甲厂") != CB_ERR;
        exec("DELETE FROM [光源] WHERE [生产厂家] = '甲厂'");
    });
    run({"select 378 甲厂"}, [&](CAddLampDlg& d) {
        for (int i = 0; i < d.m_cmbMaker.GetCount(); ++i) {
            CString m;
            d.m_cmbMaker.GetLBText(i, m);
            makers.push_back(m.GetString());
        }
        for (int i = 0; i < d.m_list.GetItemCount(); ++i) listed.push_back(d.m_list.GetItemText(i, 2).GetString());
    });
    EXPECT_TRUE(offered);
    EXPECT_EQ(std::count(makers.begin(), makers.end(), "甲厂"), 0);
    EXPECT_EQ(listed, std::vector<std::string>({"36", "58", "18"}));
}

// The luminaire setting worked as an engineer works it, on its own and
// from the lumen dialog's ">>": a model's names (A^B^ lists A and B with
// B chosen; the last removed stores "^"; a quote refused), its picture,
// the CU refused at 1 and above or at 0 and below on OK and brought to
// 0.99 as the field is left, the look-up handed a room index of 0.000 for
// a cavity ratio of 0; and the lumen dialog keeping its lamps under the
// luminaire shown before the setting runs (cancelled too) and bringing
// back those of the luminaire chosen.
#include "CSetLightDlg.h"
#include "KpIniFile.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

class SetLight : public LumenDbTest {
protected:
    // The dialog on 参考灯, whose first model R-70 has no picture: the
    // first action answers that message.
    INT_PTR run(const std::vector<std::string>& actions, CSetLightDlg* out = nullptr, double rcr = 1.0,
                std::function<void(CSetLightDlg&)> then = nullptr) {
        CResourceOverride resources;
        CSetLightDlg dlg(nullptr);
        dlg.m_sLampType = "参考灯";
        dlg.m_dCeilingReflect = 0.7;
        dlg.m_dWallReflect = 0.5;
        dlg.m_dRCR = rcr;
        queue({"msgbox ok"});
        queue(actions);
        if (then) look([&dlg, then] { then(dlg); });
        const INT_PTR result = dlg.DoModal();
        vaelmor::ui::clearQueuedActions();
        if (out) {
            out->m_dCU = dlg.m_dCU;
            out->m_sModel = dlg.m_sModel;
            out->m_sName = dlg.m_sName;
            out->m_sCuTable = dlg.m_sCuTable;
            out->m_sSpacingRatio = dlg.m_sSpacingRatio;
        }
        return result;
    }
    std::string names(const char* model) const {
        const auto r = rows(CString("SELECT [名称] FROM [灯具型号] WHERE [灯具型号] = '") + model + "'");
        return r.empty() ? "(none)" : r[0][0];
    }
};

TEST_F(SetLight, AModelsNamesAreListedWithTheLastChosenAndOkReturnsTheChoice) {
    std::vector<std::string> listed;
    CSetLightDlg chosen;
    EXPECT_EQ(run({"select 279 R-80"}, &chosen, 1.0,
                  [&listed](CSetLightDlg& d) {
                      listed = entriesOf(::GetDlgItem(d.GetSafeHwnd(), IDC_SETLIGHT_NAME));
                      ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_TRUE(said("位图不存在!"));  // R-70's, as the dialog opened
    EXPECT_EQ(listed, std::vector<std::string>({"甲", "乙"}));
    EXPECT_EQ(chosen.m_sName, "乙");
    EXPECT_EQ(chosen.m_sModel, "R-80");
    EXPECT_EQ(chosen.m_sCuTable, "公式80");
    EXPECT_EQ(chosen.m_sSpacingRatio, "1.2");
    // 公式80 at ceiling 70, wall 50, RCR 1: 0.30 + 0.28 + 0.10 - 0.03.
    EXPECT_DOUBLE_EQ(chosen.m_dCU, 0.65);
}

TEST_F(SetLight, NamesAreAddedAndRemovedInTheTableAndAQuoteIsRefused) {
    run({"select 279 R-80", "set 227 丙", "click 327"});
    EXPECT_EQ(names("R-80"), "丙^甲^乙^");  // in the order the combo sorts them
    forget();
    run({"select 279 R-80", "set 227 O'x", "click 327", "msgbox ok"});
    EXPECT_TRUE(said("存在非法字符 ' "));
    EXPECT_EQ(names("R-80"), "丙^甲^乙^");
    // "+" with no name does nothing.
    run({"select 279 R-80", "set 227 \"\"", "click 327"});
    EXPECT_EQ(names("R-80"), "丙^甲^乙^");
    // R-缺 has the one name 丙: removing it leaves the empty list "^",
    // which reads back as one empty name.
    run({"select 279 R-缺", "msgbox ok", "select 227 丙", "click 328"});  // R-缺 has no picture
    EXPECT_EQ(names("R-缺"), "^");
    std::vector<std::string> listed;
    run({"select 279 R-缺", "msgbox ok"}, nullptr, 1.0,
        [&listed](CSetLightDlg& d) { listed = entriesOf(::GetDlgItem(d.GetSafeHwnd(), IDC_SETLIGHT_NAME)); });
    EXPECT_EQ(listed, std::vector<std::string>({""}));
}

TEST_F(SetLight, TheCuIsRefusedOnOkFromOneAndAtZeroAndBroughtToPointNineNineAsTheFieldIsLeft) {
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"1", "利用系数不可大于1!"}, {"1.0", "利用系数不可大于1!"}, {"0", "利用系数不可小于等于0!"}};
    for (const auto& c : refused) {
        forget();
        // Typed and OK at once: the field is left for the button first.
        std::string shown;
        EXPECT_NE(run({"select 279 R-80"}, nullptr, 1.0,
                      [&](CSetLightDlg& d) {
                          ::SetDlgItemTextA(d.GetSafeHwnd(), IDC_SETLIGHT_CU, c.typed);
                          ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
                          shown = textOf(d.GetSafeHwnd(), IDC_SETLIGHT_CU);
                      }),
                  IDOK)
            << c.typed;
        EXPECT_TRUE(said(c.message)) << c.typed << ": " << vaelmor::gbkToUtf8(said());
    }
    forget();
    std::string left;
    run({"select 279 R-80", "set 229 1.2", "msgbox ok"}, nullptr, 1.0,
        [&left](CSetLightDlg& d) { left = textOf(d.GetSafeHwnd(), IDC_SETLIGHT_CU); });
    EXPECT_TRUE(said("利用系数不可大于1 !"));
    EXPECT_EQ(left, "0.99");
}

TEST_F(SetLight, TheLookUpGetsTheRoomAsTextsAndARoomIndexOfZeroForNoCavityRatio) {
    std::string index, ceiling, wall, table;
    run({"select 279 R-80", "click 228"}, nullptr, 0.0, [&](CSetLightDlg&) {
        const HWND q = vaelmor::ui::findWindow(IDD_QUERY_CU);
        index = textOf(q, IDC_QUERY_INDEX);
        ceiling = textOf(q, IDC_QUERY_CEILING);
        wall = textOf(q, IDC_QUERY_WALL);
        table = textOf(q, IDC_QUERY_TABLENAME);
    });
    EXPECT_EQ(index, "0.000");
    EXPECT_EQ(ceiling, "70%");
    EXPECT_EQ(wall, "50%");
    EXPECT_EQ(table, "公式80");
    index.clear();
    run({"select 279 R-80", "click 228"}, nullptr, 4.0,
        [&](CSetLightDlg&) { index = textOf(vaelmor::ui::findWindow(IDD_QUERY_CU), IDC_QUERY_INDEX); });
    EXPECT_EQ(index, "1.250");
}

// From the lumen dialog.
class ChooseLuminaire : public LumenDbTest {
protected:
    void SetUp() override {
        LumenDbTest::SetUp();
        writeText(settings(), "[COrlumDlg]\r\n灯具类型=旧灯 甲\r\n灯具光源=参考灯\r\n");
        open();
        ASSERT_NE(dialog(), nullptr);
    }
    // Runs the setting from ">>" with the person's actions in it.
    void choose(const std::vector<std::string>& actions, std::function<void()> between = nullptr,
                const std::vector<std::string>& then = {}) {
        queue({"msgbox ok", "window " + std::to_string(IDD_SET_LIGHT)});
        queue(actions);
        if (between) look(between);
        queue(then);
        EXPECT_TRUE(act("click 208"));
        vaelmor::ui::clearQueuedActions();
    }
    static std::string lampKey(const char* luminaire, const char* key) { return setting(luminaire, key); }
};

TEST_F(ChooseLuminaire, TheLampsAreKeptBeforeTheRunAndThoseOfTheChosenLuminaireComeBack) {
    // What the engineer set last with R-80 甲.
    KpIniFile::WriteKey("R-80 甲", "灯数量", 7, LuxGlobals().iniFile);
    KpIniFile::WriteKey("R-80 甲", "灯光通量", 1234, LuxGlobals().iniFile);
    EXPECT_TRUE(act("set 270 3"));
    std::string cu;
    choose({"select 279 R-80", "select 227 甲"},
           [&cu] { cu = textOf(vaelmor::ui::findWindow(IDD_SET_LIGHT), IDC_SETLIGHT_CU); }, {"click 确定"});
    EXPECT_EQ(lampKey("旧灯 甲", "灯数量"), "3");
    for (const char* key : {"光源类型", "灯型号", "灯数量", "灯功率", "镇流器功率", "灯光通量", "光源类型1", "灯型号1", "灯数量1",
                            "灯功率1", "镇流器功率1", "灯光通量1"})
        EXPECT_NE(KpIniFile::ReadKey("旧灯 甲", key, CString("(missing)"), LuxGlobals().iniFile), "(missing)")
            << vaelmor::gbkToUtf8(key);
    EXPECT_EQ(text(IDC_ORLUM_LUMINAIRE), "R-80 甲");
    EXPECT_EQ(text(IDC_ORLUM_LAMPS1), "7");
    EXPECT_EQ(text(IDC_ORLUM_FLUX1), "1234");
    // The CU of the lumen dialog's room that the setting showed.
    ASSERT_FALSE(cu.empty());
    EXPECT_DOUBLE_EQ(std::stod(text(IDC_ORLUM_CU)), std::stod(cu));

    // Cancelled: the lamps shown are kept under R-80 甲 all the same, and
    // the dialog keeps its luminaire.
    EXPECT_TRUE(act("set 270 5"));
    choose({"select 279 R-70", "close"});
    EXPECT_EQ(lampKey("R-80 甲", "灯数量"), "5");
    EXPECT_EQ(text(IDC_ORLUM_LUMINAIRE), "R-80 甲");
}

TEST_F(ChooseLuminaire, ALuminaireChosenTheFirstTimeKeepsTheCountsAndTakesTheFirstLamps) {
    EXPECT_TRUE(act("set 270 4"));
    choose({"select 279 R-80", "click 确定"});
    EXPECT_EQ(text(IDC_ORLUM_LUMINAIRE), "R-80 乙");
    EXPECT_EQ(text(IDC_ORLUM_LAMPS1), "4");
    COrlumDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_cmbLampType1.GetCurSel(), 0);
    EXPECT_EQ(d->m_cmbModel1.GetCurSel(), 0);
}

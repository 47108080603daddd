// The replacement-curve dialog worked as a person works it, on the small
// test database: opening with no curve or with a known one, the makers'
// "全部", a maker whose types went meanwhile, 替换 with and without a
// row, cancel, and without a database at all.
#include "lux_fixture.h"

#include <filesystem>

#include "CSelLightCurveDlg.h"
#include "KpAccess.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// What the dialog shows at a moment of its run.
struct Shown {
    std::string lamp, maker;                // the combos' selections
    std::vector<std::string> makers;        // the maker combo's entries
    int rows = 0, selected = -1, top = -1, perPage = 0;
    std::string selectedType, luminaireType, message;
    double firstA = -1, firstB = -1;        // the preview's intensities at 0 degrees
};

class SelLightCurve : public LuxplanTest {
protected:
    INT_PTR run(const char* curveTable, const char* message = "你正在:\n改变配光曲线") {
        CResourceOverride resources;
        CSelLightCurveDlg dlg;
        dlg.m_sMessage = message;
        dlg.m_sCurveTable = curveTable;
        open = &dlg;
        INT_PTR result = dlg.DoModal();
        open = nullptr;
        resultTable = dlg.m_sCurveTable.GetString();
        resultType = dlg.m_sLuminaireType.GetString();
        return result;
    }
    void look(Shown& into) {
        ui::queueAction([this, &into] {
            ASSERT_NE(open, nullptr);
            CSelLightCurveDlg& d = *open;
            into.lamp = SelectedText(d.m_cmbLampName).GetString();
            into.maker = SelectedText(d.m_cmbMaker).GetString();
            into.makers.clear();
            for (int i = 0; i < d.m_cmbMaker.GetCount(); ++i) {
                CString text;
                d.m_cmbMaker.GetLBText(i, text);
                into.makers.push_back(text.GetString());
            }
            into.rows = d.m_listTypes.GetItemCount();
            into.selected = SelectedRow(d.m_listTypes);
            into.top = d.m_listTypes.GetTopIndex();
            into.perPage = d.m_listTypes.GetCountPerPage();
            into.selectedType = d.m_listTypes.GetItemText(into.selected, 1).GetString();
            into.luminaireType = d.m_sLuminaireType.GetString();
            char text[256] = "";
            ::GetDlgItemTextA(d.m_hWnd, IDC_SEL_MESSAGE, text, sizeof text);
            into.message = text;
            into.firstA = d.m_preview.m_planeA.GetSize() ? d.m_preview.m_planeA[0].intensity : -1;
            into.firstB = d.m_preview.m_planeB.GetSize() ? d.m_preview.m_planeB[0].intensity : -1;
        });
    }
    static std::string control(int id) { return vaelmor::format("%d", id); }

    CSelLightCurveDlg* open = nullptr;
    std::string resultTable, resultType;
};

}  // namespace

TEST_F(SelLightCurve, WithoutACurveTheFirstLampNameAndMakerAreChosen) {
    Shown shown;
    look(shown);
    ui::queueAction("png " + vaelmor::testing::makeTempDir("sel") + "dialog219.png");
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(""), IDCANCEL) << console();
    EXPECT_EQ(shown.lamp, "T8荧光灯");
    EXPECT_EQ(shown.maker, "甲厂");
    EXPECT_EQ(shown.makers, (std::vector<std::string>{"甲厂", "乙厂", "全部"}));
    EXPECT_EQ(shown.rows, 25);
    EXPECT_EQ(shown.selected, 0);
    EXPECT_EQ(shown.luminaireType, "YG-01");
    EXPECT_EQ(shown.message, "你正在:\n改变配光曲线");
    EXPECT_EQ(shown.firstA, 300);   // T8格栅灯配光曲线 in the preview
    EXPECT_EQ(shown.firstB, 280);
}

TEST_F(SelLightCurve, AKnownCurvePreselectsItsLampNameMakerAndRowScrolledIntoView) {
    struct Case { const char* table; const char* lamp; const char* maker; int rows; int row; const char* type; double a; };
    const Case cases[] = {
        {"双平面AB", "T8荧光灯", "甲厂", 25, 24, "YG-25", 200},
        {"平光强200", "T8荧光灯", "乙厂", 1, 0, "BX-136", 200},
        // A table that two types name: the first the database gives.
        {"筒灯TD-226配光曲线", "筒灯", "甲厂", 1, 0, "TD-226", 300},
    };
    for (const Case& c : cases) {
        Shown shown;
        look(shown);
        if (std::string(c.table) == "双平面AB")
            ui::queueAction("png " + vaelmor::testing::makeTempDir("sel") + "dialog219_known.png");
        ui::queueAction("click IDCANCEL");
        EXPECT_EQ(run(c.table), IDCANCEL) << console();
        EXPECT_EQ(shown.lamp, c.lamp) << c.table;
        EXPECT_EQ(shown.maker, c.maker) << c.table;
        EXPECT_EQ(shown.rows, c.rows) << c.table;
        EXPECT_EQ(shown.selected, c.row) << c.table;
        EXPECT_EQ(shown.selectedType, c.type) << c.table;
        EXPECT_EQ(shown.luminaireType, c.type) << c.table;
        EXPECT_TRUE(shown.selected >= shown.top && shown.selected < shown.top + shown.perPage)
            << c.table << ": row " << shown.selected << " not in view from " << shown.top;
        EXPECT_EQ(shown.firstA, c.a) << c.table;
        EXPECT_EQ(resultTable, c.table) << "cancel keeps the curve";
    }
}

TEST_F(SelLightCurve, AllMakersListEveryMakersTypesAndFollowTheLampName) {
    Shown all, otherLamp, clicked;
    ui::queueAction("select " + control(IDC_SEL_MAKER) + " 全部");
    look(all);
    ui::queueAction("select " + control(IDC_SEL_LAMPNAME) + " 筒灯");
    look(otherLamp);
    // A click in the list shows that row's curve.
    ui::queueAction("select " + control(IDC_SEL_TYPELIST) + " #1");
    look(clicked);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(""), IDCANCEL) << console();
    EXPECT_EQ(all.rows, 26);
    EXPECT_EQ(all.selected, 0);
    EXPECT_EQ(otherLamp.lamp, "筒灯");
    EXPECT_EQ(otherLamp.maker, "全部");
    EXPECT_EQ(otherLamp.rows, 3);
    EXPECT_EQ(otherLamp.selected, 0);
    EXPECT_EQ(otherLamp.firstA, 400);   // TD-218's curve
    EXPECT_EQ(clicked.firstA, 300);     // TD-226's
    EXPECT_EQ(clicked.firstB, 150);
}

TEST_F(SelLightCurve, AChangeOfLampNameChoosesTheMakerOfTheLuminairesOwnType) {
    Shown opened, other, back;
    look(opened);
    ui::queueAction("select " + control(IDC_SEL_MAKER) + " 全部");
    ui::queueAction("select " + control(IDC_SEL_LAMPNAME) + " T8荧光灯");
    look(other);
    ui::queueAction("select " + control(IDC_SEL_LAMPNAME) + " 筒灯");
    look(back);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run("筒灯TD-218配光曲线"), IDCANCEL) << console();
    EXPECT_EQ(opened.lamp, "筒灯");
    EXPECT_EQ(opened.maker, "丙厂");
    EXPECT_EQ(opened.rows, 1);
    EXPECT_EQ(other.maker, "全部");
    EXPECT_EQ(other.rows, 26);
    EXPECT_EQ(back.maker, "丙厂");
    EXPECT_EQ(back.rows, 1);
    EXPECT_EQ(back.luminaireType, "TD-218");
}

TEST_F(SelLightCurve, AMakerWithoutTypesIsRemovedAndAllMakersFollow) {
    Shown shown;
    ui::queueAction([] {
        // Another dialog took the maker's only type away meanwhile.
        ASSERT_TRUE(GetDbConnection(OrlumDotPath())->ExecuteSQL("DELETE FROM [灯具型号] WHERE [生产厂家] = '乙厂'"));
    });
    ui::queueAction("select " + control(IDC_SEL_MAKER) + " 乙厂");
    look(shown);
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(""), IDCANCEL) << console();
    EXPECT_EQ(shown.makers, (std::vector<std::string>{"甲厂", "全部"}));
    EXPECT_EQ(shown.maker, "全部");
    EXPECT_EQ(shown.rows, 25);
    EXPECT_EQ(shown.selected, 0);
}

TEST_F(SelLightCurve, ReplaceTakesTheSelectedRowsCurveAndWithoutARowStaysOpen) {
    bool stillOpen = false;
    ui::queueAction([this] {
        open->m_listTypes.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    });
    ui::queueAction("click IDOK");
    ui::queueAction([&] { stillOpen = open && ::IsWindowVisible(open->m_hWnd); });
    ui::queueAction("select " + control(IDC_SEL_MAKER) + " 甲厂");
    ui::queueAction("select " + control(IDC_SEL_TYPELIST) + " #24");
    ui::queueAction("click IDOK");
    EXPECT_EQ(run("平光强200"), IDOK) << console();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(resultTable, "双平面AB");
    EXPECT_EQ(resultType, "YG-25");
}

TEST_F(SelLightCurve, TheDialogAnswersTheModulesQueryAndOpensItsHelpTopic) {
    LRESULT answer = 0;
    ui::queueAction([&] { answer = open->SendMessage(3333); });
    ui::queueAction("key F1");
    ui::queueAction("click IDCANCEL");
    run("");
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(printedText("RE.VEV::/ME/利用系数法照度计算/利用系数法照度计算.html")) << console();
}

TEST_F(SelLightCurve, WithoutTheDatabaseTheDialogOpensEmptyAndOnlyCancelEndsIt) {
    CloseDbConnections();
    std::filesystem::remove(txtLinux + "OrlumDot.db");
    Shown shown;
    ui::queueAction("msgbox ok");
    look(shown);
    ui::queueAction("click IDOK");
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run("双平面AB"), IDCANCEL) << console();
    EXPECT_EQ(shown.rows, 0);
    EXPECT_TRUE(shown.makers.empty());
    EXPECT_EQ(resultTable, "双平面AB");
}

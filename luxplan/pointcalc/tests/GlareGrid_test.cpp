// The glare over the room grid worked from the point dialog: button 354 on
// the sample room (each point's value the greatest single rating of the 36
// directions), the density question, and the result's statistics, legend
// and verdict for values given.
#include <algorithm>

#include "GlareRating.h"
#include "GridCtrl.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

class GlareGridTest : public PointDialogTest {
protected:
    void openSampleRoom(const char* density) {
        startOnSampleRoom();
        ASSERT_TRUE(open(std::string("@set 338 ") + density + "\n@click 335\n0,0\n10000,6000\n")) << utf8(printed());
        ASSERT_EQ(dialog()->m_luminaires.GetSize(), 12);
        clearPrinted();
    }
    // "@finish-glare" hands these points to the dialog as a glare result.
    void finishWith(const std::vector<double>& values) {
        rated.clear();
        for (size_t i = 0; i < values.size(); ++i) rated.append(OdGePoint3d(1000.0 * i, 0, values[i]));
        ui::registerVerb("finish-glare", [this](const std::string&, std::string&) {
            dialog()->ResetResults();
            dialog()->m_nCalType = 2;
            dialog()->FinishGlareResult(rated);
            return true;
        });
    }
    OdArray<OdGePoint3d> rated;
};

}  // namespace

TEST_F(GlareGridTest, EachPointHoldsTheGreatestRatingOfTheTurnAsASingleRequestGivesIt) {
    openSampleRoom("10*6");
    CKPDrawIsolineDlg* d = dialog();
    d->m_nUGR = 0;
    d->UpdateData(FALSE);
    ASSERT_TRUE(run("@click 354\n")) << utf8(printed());
    EXPECT_FALSE(shows("<计算密度>太大"));
    EXPECT_EQ(d->m_nCalType, 2);
    ASSERT_EQ(d->m_resultPoints.size(), 77u);
    EXPECT_EQ(controlText(IDC_PD_STANDLPD_LABEL), "折算功率密度");
    EXPECT_STREQ(d->m_pResultGrid->GetItemText(1, 0), "统一眩光");
    double greatest = 0;
    for (unsigned i : {0u, 17u, 38u, 60u, 76u}) {
        const OdGePoint3d& p = d->m_resultPoints[i];
        double asked = 0;
        for (int k = 0; k < kGlareDirections; ++k)
            asked = std::max(asked, UgrAtPoint(OdGePoint3d(p.x, p.y, 0), GlareDirection(k), d->m_luminaires));
        EXPECT_EQ(p.z, asked) << i;
    }
    for (const OdGePoint3d& p : d->m_resultPoints) greatest = std::max(greatest, p.z);
    EXPECT_GT(greatest, 0.0);
    EXPECT_EQ(controlText(IDC_PD_MAXVALUE), vaelmor::format("%.2f", greatest));
}

TEST_F(GlareGridTest, ADensityAbove400PointsAsksFirstAndNoStops) {
    openSampleRoom("20*20");
    ASSERT_TRUE(run("@click 354\n")) << utf8(printed());
    EXPECT_FALSE(shows("<计算密度>太大"));
    EXPECT_EQ(dialog()->m_resultPoints.size(), 21u * 21u);

    ASSERT_TRUE(run("@set 338 21*20\n@click 354\n@msgbox no\n")) << utf8(printed());
    EXPECT_TRUE(shows("<计算密度>太大,可能要耗费很多时间,<计算密度>在[5,20]之间比较合理。是否继续?"));
    // Stopped before anything was computed: the last result stands.
    EXPECT_EQ(dialog()->m_resultPoints.size(), 21u * 21u);
    EXPECT_EQ(dialog()->m_nCalType, 2);
}

TEST_F(GlareGridTest, TheStatisticsCountOnlyPointsThatGlareAndAboveTheStandardItSaysSo) {
    openSampleRoom("10*6");
    CKPDrawIsolineDlg* d = dialog();
    d->m_nUGR = 19;
    finishWith({16.2, 0.0, 18.9, 22.4});
    ASSERT_TRUE(run("@finish-glare\n@msgbox ok\n")) << utf8(printed());
    EXPECT_TRUE(shows("统一眩光计算结果 大于 标准值!"));
    EXPECT_EQ(controlText(IDC_PD_MAXVALUE), "22.40");
    EXPECT_EQ(controlText(IDC_PD_MINVALUE), "16.20");
    EXPECT_EQ(controlText(IDC_PD_AVGVALUE), "19.17");
    EXPECT_DOUBLE_EQ(d->m_dRangeMin, 10.0);
    EXPECT_DOUBLE_EQ(d->m_dRangeMax, 30.0);
    EXPECT_EQ(d->m_nRangeStep, 10);
    // The point that glares nowhere keeps its 0.
    ASSERT_EQ(d->m_resultPoints.size(), 4u);
    EXPECT_EQ(d->m_resultPoints[1].z, 0.0);

    struct Case { std::vector<double> values; int standard; bool said; const char* average; };
    const Case cases[] = {
        {{21.7}, 19, true, "21.70"},
        {{21.7}, 0, false, "21.70"},     // no standard, no verdict
        {{18.9}, 19, false, "18.90"},
        {{0.0, 0.0}, 19, false, "0.0"},  // nothing glares: the fields stay reset
    };
    for (const Case& c : cases) {
        d->m_nUGR = c.standard;
        finishWith(c.values);
        clearPrinted();
        ASSERT_TRUE(run(c.said ? "@finish-glare\n@msgbox ok\n" : "@finish-glare\n")) << utf8(printed());
        EXPECT_EQ(shows("统一眩光计算结果 大于 标准值!"), c.said) << c.standard;
        EXPECT_EQ(controlText(IDC_PD_AVGVALUE), c.average) << c.standard;
    }
}

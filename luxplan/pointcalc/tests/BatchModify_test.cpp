// The batch modification of luminaires worked from the point dialog: rows
// of one luminaire type selected in its grid, button 324, the batch
// dialog's one row read and edited through its grid, then OK or Cancel;
// the common-value test on its own.
#include <functional>

#include "CBatchLightDlg.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

class BatchModifyTest : public PointDialogTest {
protected:
    // Three luminaires of the room's first type at the heights given
    // (metres; the sample room is drawn at scale 1), in the dialog.
    void openWithThree(double h1, double h2, double h3) {
        startOnSampleRoom();
        ASSERT_TRUE(open()) << utf8(printed());
        LuminaireArray room;
        roomLuminaires(room);
        ASSERT_GE(room.GetSize(), 3);
        LuminaireArray three;
        const double heights[] = {h1, h2, h3};
        for (int i = 0; i < 3; ++i) {
            LuminaireRecord r = room[0];
            r.blockId = room[i].blockId;
            r.position.z = heights[i] * 1000.0;
            r.rotationZ = 5.0 * i;
            three.Add(r);
        }
        dialog()->m_luminaires.Copy(three);
        dialog()->FillLightGrid();
        ui::registerVerb("batch-row", [this](const std::string&, std::string& error) {
            CWnd* batch = CWnd::FromHandle(ui::findWindow(235u));
            CGridCtrl* grid = batch ? dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(batch->m_hWnd, 6000)))
                                    : nullptr;
            if (!grid) {
                error = "no batch grid";
                return false;
            }
            shownRow.clear();
            for (int c = 0; c < grid->GetColumnCount(); ++c) shownRow.push_back(grid->GetItemText(1, c).GetString());
            return true;
        });
    }
    const LuminaireRecord& light(int i) const { return dialog()->m_luminaires[i]; }

    std::vector<std::string> shownRow;   // the batch row at the last "@batch-row"
};

}  // namespace

TEST(BatchAllEqual, TextsIgnoreBlanksAndCaseNumbersTheirValue) {
    struct Case { std::vector<const char*> texts; int mode; bool equal; };
    const Case cases[] = {
        {{}, 0, false},
        {{"T5灯"}, 0, true},
        {{" LED灯 ", "led灯"}, 0, true},
        {{"LED灯", "LED灯2"}, 0, false},
        {{"3", "3.9", "3abc"}, 1, true},
        {{"3", "4"}, 1, false},
        {{"3.0", "3", "3.00"}, 2, true},
        {{"3.0", "2.8"}, 2, false},
    };
    for (const Case& c : cases) {
        CStringArray texts;
        for (const char* t : c.texts) texts.Add(t);
        EXPECT_EQ(CBatchLightDlg::AllEqual(texts, c.mode), c.equal) << c.texts.size() << " mode " << c.mode;
    }
}

TEST_F(BatchModifyTest, ASharedHeightShowsAndADifferentOneStaysEachRecordsOwn) {
    struct Case { double third; const char* shown; double afterwards; };
    const Case cases[] = {{3.0, "3.0", 3.0}, {2.8, "", 2.8}};
    for (const Case& c : cases) {
        openWithThree(3.0, 3.0, c.third);
        ASSERT_TRUE(run("@select 4512 1,2-3,5\n@click 324\n@batch-row\n@cell 6000 1,3 12\n@click 402\n"))
            << utf8(printed());
        ASSERT_EQ(shownRow.size(), 18u);
        EXPECT_EQ(shownRow[2], c.shown) << c.third;
        // The rotations differ: an empty cell, until 12 was typed.
        EXPECT_EQ(shownRow[3], "");
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(light(i).rotationZ, 12.0) << i;
        EXPECT_DOUBLE_EQ(light(0).position.z, 3000.0);
        EXPECT_DOUBLE_EQ(light(2).position.z, c.afterwards * 1000.0);
        EXPECT_EQ(cell(3, 3), "12");
        TearDown();
        SetUp();
    }
}

TEST_F(BatchModifyTest, ALampNamePickRefillsModelPowerAndFluxAndACountOfZeroDropsItsShare) {
    openWithThree(3.0, 3.0, 3.0);
    const std::string dir = drawingDir;
    ASSERT_TRUE(run("@select 4512 1,0-3,5\n@click 324\n@png " + dir + "batch_dialog.png\n@pick 6000 1,6 LED灯\n"
                    "@batch-row\n@pick 6000 1,11 LED灯\n@pick 6000 1,15 0\n@batch-row\n@click 402\n"))
        << utf8(printed());
    // After the first pick: the first model of LED灯 (9 W, 1000 lm) times
    // the group's count, with the second group's share as it was.
    EXPECT_EQ(shownRow[7], "LED T8 9W/840");
    EXPECT_EQ(shownRow[8], "9");
    // The second group counted 0: only the first group's flux is left.
    EXPECT_EQ(shownRow[16], std::to_string(1000 * light(0).lamp1.count));
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(light(i).lamp1.lampName, "LED灯") << i;
        EXPECT_STREQ(light(i).lamp1.lampModel, "LED T8 9W/840") << i;
        EXPECT_EQ(light(i).lamp1.power, 9) << i;
        EXPECT_EQ(light(i).lamp2.count, 0) << i;
        EXPECT_EQ(light(i).flux, 1000 * light(i).lamp1.count) << i;
    }
}

TEST_F(BatchModifyTest, AHeightOfZeroIsRefusedAndCancelAndEnterChangeNothing) {
    openWithThree(3.0, 3.0, 3.0);
    ASSERT_TRUE(run("@select 4512 1,2-3,5\n@click 324\n@cell 6000 1,2 0\n@cell 6000 1,3 30\n@click 402\n@msgbox ok\n"))
        << utf8(printed());
    EXPECT_TRUE(shows("灯具安装高度有误!"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(light(i).position.z, 3000.0) << i;
        EXPECT_DOUBLE_EQ(light(i).rotationZ, 5.0 * i) << i;
    }
    // Enter is swallowed: the dialog is still there for the cancel.
    ASSERT_TRUE(run("@select 4512 1,2-3,5\n@click 324\n@cell 6000 1,3 45\n@enter\n@batch-row\n@click 403\n"))
        << utf8(printed());
    EXPECT_EQ(shownRow[3], "45") << utf8(printed());
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(light(i).rotationZ, 5.0 * i) << i;
}

TEST_F(BatchModifyTest, TheCurveCellOpensTheChooserWhoseChoiceGoesToAll) {
    openWithThree(3.0, 3.0, 3.0);
    std::string message;
    ui::registerVerb("note-chooser", [&message](const std::string&, std::string&) {
        if (CWnd* shown = CWnd::FromHandle(ui::findWindow(219u))) {
            CString text;
            shown->GetDlgItemText(354, text);
            message = text.GetString();
        }
        return true;
    });
    ASSERT_TRUE(run("@select 4512 1,0-3,5\n@click 324\n@select 6000 1,17\n@note-chooser\n@select 304 T5直管荧光灯\n"
                    "@select 379 通用\n@select 353 #0\n@click IDOK\n@click 402\n"))
        << utf8(printed());
    EXPECT_EQ(message, "你正在:\n改变配光曲线");
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(light(i).curveTable, "T5直管荧光灯GS-314配光曲线") << i;
}

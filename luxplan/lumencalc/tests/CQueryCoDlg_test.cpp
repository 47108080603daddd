// The utilisation-factor look-up worked as an engineer works it: the room
// index labels of the rows, the series of the table shown, which CUs
// close it and which are refused with their messages, a CU typed above 1
// said as the field is left, and a missing table.
#include "CQueryCoDlg.h"
#include "GridCtrl.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"

// DoModal does not return until the dialog ends, so whatever must happen while it is open is
// queued beforehand, and a test reads its results after run returns.
class CuLookUp : public LumenDbTest {
protected:
    INT_PTR run(const CString& table, const std::vector<std::string>& actions, double* cu = nullptr,
                std::function<void(CQueryCoDlg&)> first = nullptr) {
        CResourceOverride resources;
        CQueryCoDlg dlg(nullptr);
        dlg.m_sTableName = table;
        dlg.m_dCU = 0.5;
        dlg.m_sRoomIndex = "1.250";
        // Queued ahead of the actions, so the callback sees the dialog before any of them has
        // changed it.
        if (first) look([&dlg, first] { first(dlg); });
        queue(actions);
        const INT_PTR result = dlg.DoModal();
        // Actions the dialog did not live to use would otherwise reach the next one: a CU of 0.99
        // closes it with "msgbox ok" still waiting.
        vaelmor::ui::clearQueuedActions();
        if (cu) *cu = dlg.m_dCU;
        return result;
    }
};

TEST_F(CuLookUp, RowsAreLabelledByRoomIndexAndTheClassesFollowTheTable) {
    std::vector<std::string> labels;
    std::string ceiling80, ceiling70, shownIndex;
    run("公式80", {}, nullptr, [&](CQueryCoDlg& d) {
        for (int r = 3; r <= 12; ++r) labels.push_back(d.m_pGrid->GetItemText(r, 0).GetString());
        ceiling80 = d.m_pGrid->GetItemText(0, 1).GetString();
        shownIndex = textOf(d.GetSafeHwnd(), IDC_QUERY_INDEX);
    });
    run("公式70", {}, nullptr, [&](CQueryCoDlg& d) { ceiling70 = d.m_pGrid->GetItemText(0, 1).GetString(); });
    // Row r stands for 5 / (r - 2): row 5 gives 5 / 3 = 1.67, and row 10 gives 5 / 8 = 0.625,
    // shown as 0.63 with the half rounded up.
    EXPECT_EQ(labels, std::vector<std::string>({"5.00", "2.50", "1.67", "1.25", "1.00", "0.83", "0.71", "0.63", "0.56",
                                                "0.50"}));
    EXPECT_EQ(ceiling80, "80");
    EXPECT_EQ(ceiling70, "70");
    EXPECT_EQ(shownIndex, "1.250");
}

TEST_F(CuLookUp, OnlyACuAboveZeroAndBelowOneClosesIt) {
    const struct {
        const char* typed;
        const char* message;  // "" when it closes
    } cases[] = {
        {"0.99", ""},
        {"0.01", ""},
        {"1", "利用系数不可大于1 !"},
        {"1.2", "利用系数不可大于1 !"},
        {"0", "利用系数不可小于等于0 !"},
        {"-0.1", "利用系数不可小于等于0 !"},
    };
    for (const auto& c : cases) {
        forget();
        double cu = 0;
        // The last action answers the refusal message; 1 itself is refused like 1.2, so both ends
        // of the range are excluded.
        const INT_PTR result = run("公式70", {std::string("set 220 ") + c.typed, "click 确定", "msgbox ok"}, &cu);
        if (*c.message) {
            EXPECT_NE(result, IDOK) << c.typed;
            EXPECT_TRUE(said(c.message)) << c.typed << ": " << vaelmor::gbkToUtf8(said());
        } else {
            EXPECT_EQ(result, IDOK) << c.typed;
            EXPECT_DOUBLE_EQ(cu, std::stod(c.typed));
        }
    }
}

TEST_F(CuLookUp, ACuAboveOneIsSaidAsTheFieldIsLeftAndKept) {
    std::string kept, reshown;
    // The dialog is a local of run and does not exist yet when the look is queued, so it is found
    // by its ID when the look runs. The string is held by reference and must outlive that run.
    const auto field = [](std::string& into) {
        return [&into] { into = textOf(vaelmor::ui::findWindow(IDD_QUERY_CU), IDC_QUERY_CU); };
    };
    // Queued here and not passed to run, whose callback would read the field before the value was
    // typed.
    queue({"set 220 1.2", "msgbox ok"});
    look(field(kept));
    run("公式70", {});
    EXPECT_TRUE(said("利用系数不可大于1 !"));
    EXPECT_EQ(kept, "1.2");
    forget();
    // A good value is shown again in the field's own form, without a word.
    queue({"set 220 .5"});
    look(field(reshown));
    run("公式70", {});
    EXPECT_FALSE(said("利用系数不可")) << vaelmor::gbkToUtf8(said());
    EXPECT_EQ(reshown, "0.5");
}

TEST_F(CuLookUp, AMissingTableIsSaidAndATypedCuStillReturns) {
    double cu = 0;
    std::string cell;
    // The missing table is reported before the field is typed in, so the message is answered
    // first.
    const INT_PTR result = run("缺表", {"msgbox ok", "set 220 0.42", "click 确定"}, &cu);
    EXPECT_TRUE(said("数据库有误!请检查缺表表是否存在!"));
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(cu, 0.42);
}

TEST_F(CuLookUp, EnterAndEscLeaveItOpen) {
    double cu = 0;
    // Had Enter closed it as OK, the result would still be IDOK, but the CU would have stayed at
    // the starting 0.5.
    EXPECT_EQ(run("公式70", {"enter", "escape", "set 220 0.3", "click 确定"}, &cu), IDOK);
    EXPECT_DOUBLE_EQ(cu, 0.3);
}

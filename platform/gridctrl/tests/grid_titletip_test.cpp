// The title tips of the grid: the multi-line technical-parameter tip of
// the style dialog's header cell "技术参数" (grid 251 only, only for that
// exact text, and empty while no style dialog gives the texts), the
// ordinary tip of a text that does not fit its cell, and no tip for one
// that fits.
#include <gtest/gtest.h>

#include "GridCtrl.h"
#include "vaelmor/afx/uidriver.h"

namespace ui = vaelmor::ui;

namespace {

class TitleTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A bare window stands for the style dialog: the grid only needs a parent.
        parent.CreateEx(0, AfxRegisterWndClass(0), "样式", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
        ASSERT_NE(parent.GetSafeHwnd(), nullptr);
    }
    void TearDown() override {
        CGridCtrl::SetTecParamTipSource(nullptr);
        for (auto& g : grids) g->DestroyWindow();
        parent.DestroyWindow();
        ui::pumpMessages();
    }
    CGridCtrl& makeGrid(UINT id, const char* title) {
        grids.push_back(std::make_unique<CGridCtrl>(2, 3, 1, 0));
        CGridCtrl& grid = *grids.back();
        grid.Create(CRect(0, 0, 380, 100), &parent, id);
        for (int c = 0; c < 3; ++c) grid.SetColumnWidth(c, 120);
        grid.SetItemText(0, 1, title);
        grid.SetItemText(1, 0, "这是一个放不下的很长的名称");
        grid.SetItemText(1, 1, "短");
        return grid;
    }
    // The mouse resting over a cell, no button held.
    void hover(CGridCtrl& grid, int row, int col) {
        CRect r;
        grid.GetCellRect(row, col, &r);
        grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
        ui::pumpMessages();
    }

    CWnd parent;
    std::vector<std::unique_ptr<CGridCtrl>> grids;
};

}  // namespace

TEST_F(TitleTipTest, TheParameterHeaderShowsItsColumnsParametersOverSeveralLines) {
    int askedRow = -1, askedCol = -1;
    CGridCtrl::SetTecParamTipSource([&](int row, int col) {
        askedRow = row;
        askedCol = col;
        return CString("灯具:型号\n电缆:规格\n开关:电流");
    });
    CGridCtrl& grid = makeGrid(251, "技术参数");
    hover(grid, 0, 1);
    CTitleTip& tip = grid.GetTitleTipWnd();
    ASSERT_TRUE(tip.IsShowing());
    EXPECT_EQ(askedRow, 0);
    EXPECT_EQ(askedCol, 1);
    ASSERT_EQ(tip.GetLines().GetSize(), 3);
    EXPECT_EQ(tip.GetLines()[0], " 灯具:型号 ");
    EXPECT_EQ(tip.GetLines()[2], " 开关:电流 ");

    // Three lines fit the header's height plus two line heights, and start at its text.
    CRect text, shown;
    grid.GetTextRect(0, 1, &text);
    grid.ClientToScreen(&text);
    tip.GetWindowRect(&shown);
    CClientDC dc(&tip);
    CFont* old = dc.SelectObject(grid.GetCell(0, 1)->GetFontObject());
    CSize line = dc.GetTextExtent(tip.GetLines()[0]);
    dc.SelectObject(old);
    EXPECT_EQ(shown.left, text.left);
    EXPECT_EQ(shown.top, text.top);
    EXPECT_EQ(shown.Height(), text.Height() + 2 * line.cy);

    // The mouse leaving the cell takes the tip away.
    hover(grid, 1, 1);
    EXPECT_FALSE(tip.IsShowing());
}

TEST_F(TitleTipTest, OtherCellsShowTheOrdinaryTipOnlyWhenTheirTextDoesNotFit) {
    bool asked = false;
    CGridCtrl::SetTecParamTipSource([&](int, int) {
        asked = true;
        return CString("a\nb");
    });
    struct Case {
        UINT id;
        const char* title;
        int row, col;
        bool shown;
    };
    const Case cases[] = {
        {250, "技术参数", 0, 1, false},      // another grid: the title fits
        {251, "技术参数 ", 0, 1, false},     // the word and a blank: ordinary, and it fits
        {251, "技术参数", 1, 1, false},      // a short text
        {251, "技术参数", 1, 0, true},       // a text longer than its cell
    };
    for (const auto& c : cases) {
        CGridCtrl& grid = makeGrid(c.id, c.title);
        hover(grid, c.row, c.col);
        EXPECT_EQ(grid.GetTitleTipWnd().IsShowing() != FALSE, c.shown) << c.id << " " << c.row << "," << c.col;
        if (c.shown) {
            EXPECT_EQ(grid.GetTitleTipWnd().GetLines().GetSize(), 1);
        }
        grid.GetTitleTipWnd().Hide();
        grid.ShowWindow(SW_HIDE);
    }
    EXPECT_FALSE(asked);

    // With no style dialog open the parameter header has no tip, even where
    // its word does not fit; another grid shows the word itself.
    CGridCtrl::SetTecParamTipSource(nullptr);
    for (UINT id : {251u, 250u}) {
        CGridCtrl& narrow = makeGrid(id, "技术参数");
        narrow.SetColumnWidth(1, 30);
        hover(narrow, 0, 1);
        EXPECT_EQ(narrow.GetTitleTipWnd().IsShowing() != FALSE, id == 250u) << id;
        narrow.GetTitleTipWnd().Hide();
        narrow.ShowWindow(SW_HIDE);
    }

    // Title tips can be turned off.
    CGridCtrl& grid = makeGrid(252, "x");
    grid.EnableTitleTips(FALSE);
    hover(grid, 1, 0);
    EXPECT_FALSE(grid.GetTitleTipWnd().IsShowing());
}

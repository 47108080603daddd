// The grid control's model without a window: counts and fixed cells, what
// inserting and deleting do to the focus cell, the focus kept out of the
// fixed cells, sorting that moves whole rows, selection ranges, cell types
// and the answers to cells that are not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "GridCellCombo.h"
#include "GridCtrl.h"

namespace {

// A grid of r rows and c columns whose cell (i, j) reads "i.j".
void fill(CGridCtrl& grid, int rows, int cols, int fixedRows, int fixedCols) {
    grid.SetRowCount(rows);
    grid.SetColumnCount(cols);
    grid.SetFixedRowCount(fixedRows);
    grid.SetFixedColumnCount(fixedCols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) grid.SetItemText(i, j, (std::to_string(i) + "." + std::to_string(j)).c_str());
}

std::string focusOf(const CGridCtrl& grid) {
    CCellID f = grid.GetFocusCell();
    return std::to_string(f.row) + "," + std::to_string(f.col);
}

}  // namespace

TEST(GridStructure, CountsFixedCountsAndCellsOutsideTheGrid) {
    CGridCtrl grid;
    // A fixed count beyond the rows adds them, as the dialogs set the fixed
    // row before the rows.
    EXPECT_TRUE(grid.SetFixedRowCount(1));
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_TRUE(grid.SetColumnCount(3));
    EXPECT_TRUE(grid.SetRowCount(4));
    EXPECT_TRUE(grid.IsCellFixed(0, 2));
    EXPECT_FALSE(grid.IsCellFixed(1, 2));
    EXPECT_EQ(grid.GetItemState(0, 1) & (GVIS_FIXED | GVIS_FIXEDROW), (UINT)(GVIS_FIXED | GVIS_FIXEDROW));

    EXPECT_FALSE(grid.SetRowCount(-1));
    EXPECT_FALSE(grid.SetColumnWidth(5, 10));
    EXPECT_FALSE(grid.SetColumnWidth(1, -3));
    EXPECT_FALSE(grid.SetItemText(4, 0, "x"));
    EXPECT_FALSE(grid.SetItemText(-1, 0, "x"));
    EXPECT_EQ(grid.GetItemText(9, 9), "");
    EXPECT_EQ(grid.GetCell(0, 3), nullptr);
    EXPECT_EQ(grid.GetItemData(7, 0), 0);
    EXPECT_EQ(grid.GetColumnWidth(-1), 0);
    EXPECT_FALSE(grid.DeleteRow(4));
    EXPECT_FALSE(grid.DeleteColumn(-1));
    EXPECT_EQ(grid.GetRowCount(), 4);

    // Fewer rows than fixed ones lower the fixed count.
    EXPECT_TRUE(grid.SetRowCount(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

TEST(GridStructure, InsertingAndDeletingMoveTheFocusAsTheKitDoes) {
    struct Case {
        const char* what;
        std::function<void(CGridCtrl&)> change;
        const char* focus;
    };
    const Case cases[] = {
        {"row inserted above", [](CGridCtrl& g) { g.InsertRow("new", 1); }, "3,1"},
        {"row appended", [](CGridCtrl& g) { g.InsertRow("new"); }, "2,1"},
        {"row above deleted", [](CGridCtrl& g) { g.DeleteRow(1); }, "1,1"},
        {"focus row deleted", [](CGridCtrl& g) { g.DeleteRow(2); }, "-1,-1"},
        {"row below deleted", [](CGridCtrl& g) { g.DeleteRow(3); }, "2,1"},
        {"column on the left inserted", [](CGridCtrl& g) { g.InsertColumn("x", DT_CENTER, 0); }, "2,2"},
        {"column on the left deleted", [](CGridCtrl& g) { g.DeleteColumn(0); }, "2,0"},
        {"focus column deleted", [](CGridCtrl& g) { g.DeleteColumn(1); }, "-1,-1"},
        {"rows below the focus dropped", [](CGridCtrl& g) { g.SetRowCount(3); }, "2,1"},
        {"focus row dropped", [](CGridCtrl& g) { g.SetRowCount(2); }, "-1,-1"},
        {"data rows deleted", [](CGridCtrl& g) { g.DeleteNonFixedRows(); }, "-1,-1"},
    };
    for (const auto& c : cases) {
        CGridCtrl grid;
        fill(grid, 5, 3, 1, 0);
        grid.SetFocusCell(2, 1);
        grid.SetSelectedRange(1, 0, 3, 2);
        c.change(grid);
        EXPECT_EQ(focusOf(grid), c.focus) << c.what;
        CCellID f = grid.GetFocusCell();
        if (f.IsValid()) {
            // The focus stays on the same cell, which keeps its focus mark.
            EXPECT_EQ(grid.GetItemText(f.row, f.col), "2.1") << c.what;
            EXPECT_TRUE(grid.GetItemState(f.row, f.col) & GVIS_FOCUSED) << c.what;
        }
    }
}

TEST(GridStructure, InsertAndDeleteKeepTheFixedRowsAndDropTheSelection) {
    CGridCtrl grid;
    fill(grid, 4, 2, 1, 0);
    grid.SetSelectedRange(1, 0, 2, 1);
    EXPECT_EQ(grid.InsertRow("HL9", 2), 2);
    EXPECT_EQ(grid.GetItemText(2, 0), "HL9");
    EXPECT_EQ(grid.GetItemText(3, 0), "2.0");
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    // A row inserted among the fixed ones is fixed; deleting a fixed row
    // leaves one fixed row less.
    grid.InsertRow("title", 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_TRUE(grid.IsCellFixed(1, 0));
    grid.DeleteRow(0);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_FALSE(grid.IsCellFixed(1, 0));
    int appended = grid.InsertRow("end", 99);
    EXPECT_EQ(appended, grid.GetRowCount() - 1);
}

TEST(GridFocus, TheFocusNeverLiesInAFixedCell) {
    struct Case {
        int row, col;
        const char* focus;
    };
    const Case cases[] = {
        {0, 0, "1,1"},      // a title corner: the first ordinary cell
        {0, 2, "1,2"},      // a title: the first row below it
        {3, -1, "3,-1"},    // a row without a column, kept as the kit keeps it
        {2, 2, "2,2"},
        {9, 1, "-1,-1"},    // a cell beyond the grid: no focus
        {-1, -1, "-1,-1"},
    };
    for (const auto& c : cases) {
        CGridCtrl grid;
        fill(grid, 4, 3, 1, 1);
        grid.SetFocusCell(c.row, c.col);
        EXPECT_EQ(focusOf(grid), c.focus) << c.row << "," << c.col;
        int marked = 0;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col) marked += (grid.GetItemState(r, col) & GVIS_FOCUSED) ? 1 : 0;
        EXPECT_EQ(marked, grid.GetFocusCell().IsValid() ? 1 : 0) << c.row << "," << c.col;
    }
}

TEST(GridSort, ARowMovesWithItsItemDataStateAndHeight) {
    CGridCtrl grid;
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(2);
    grid.SetRowCount(6);
    grid.SetItemText(0, 1, "负荷");
    const char* loads[] = {"800", "1200", "300", "1200", "50"};
    for (int r = 1; r <= 5; ++r) {
        grid.SetItemText(r, 0, ("HL" + std::to_string(r)).c_str());
        grid.SetItemText(r, 1, loads[r - 1]);
        grid.SetItemData(r, 0, r * 100);
        grid.SetRowHeight(r, 20 + r);
    }
    grid.SetItemBkColour(4, 1, RGB(1, 2, 3));
    grid.SetFocusCell(3, 1);
    grid.SetSelectedRange(5, 0, 5, 1);

    ASSERT_TRUE(grid.SortTextItems(1, TRUE));
    // By text: "1200" < "1200" < "300" < "50" < "800"; the equal loads keep their order.
    const char* order[] = {"HL2", "HL4", "HL3", "HL5", "HL1"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid.GetItemText(r, 0), order[r - 1]) << r;
        int was = std::atoi(grid.GetItemText(r, 0).Mid(2));
        EXPECT_EQ(grid.GetItemData(r, 0), was * 100) << r;
        EXPECT_EQ(grid.GetRowHeight(r), 20 + was) << r;
    }
    EXPECT_EQ(grid.GetItemText(0, 1), "负荷");
    EXPECT_EQ(grid.GetItemBkColour(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(focusOf(grid), "3,1");            // HL3 moved to row 3
    EXPECT_EQ(grid.GetItemText(3, 0), "HL3");
    EXPECT_TRUE(grid.IsCellSelected(4, 0));     // HL5 moved to row 4
    EXPECT_EQ(grid.GetSortColumn(), 1);

    // With a compare function of numbers, descending; it gets the cells and the data.
    LPARAM seen = 0;
    static LPARAM* seenData;
    seenData = &seen;
    ASSERT_TRUE(grid.SortItems(
        [](LPARAM a, LPARAM b, LPARAM data) {
            *seenData = data;
            return CGridCtrl::pfnCellNumericCompare(a, b, data);
        },
        1, FALSE, 77));
    EXPECT_EQ(seen, 77);
    const char* descending[] = {"HL2", "HL4", "HL1", "HL3", "HL5"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid.GetItemText(r, 0), descending[r - 1]) << r;
        EXPECT_EQ(grid.GetItemData(r, 0), std::atoi(grid.GetItemText(r, 0).Mid(2)) * 100) << r;
    }
    EXPECT_FALSE(grid.SortTextItems(2, TRUE));
}

TEST(GridSelection, RangesAreClippedCountedAndCleared) {
    CGridCtrl grid;
    fill(grid, 5, 4, 1, 0);
    grid.SetSelectedRange(2, 1, 9, 9);
    CCellRange r = grid.GetSelectedCellRange();
    EXPECT_EQ(r, CCellRange(2, 1, 4, 3));
    EXPECT_EQ(grid.GetSelectedCount(), 9);
    EXPECT_TRUE(grid.IsCellSelected(4, 3));
    EXPECT_FALSE(grid.IsCellSelected(1, 1));

    grid.SetSelectedRange(-1, -1, -1, -1);
    EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
    EXPECT_EQ(grid.GetSelectedCount(), 0);

    grid.SelectAllCells();
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 0, 4, 3));

    grid.EnableSelection(FALSE);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    grid.SetSelectedRange(1, 0, 1, 3);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST(GridCells, ACellOfAnotherTypeKeepsWhatTheCellHad) {
    CGridCtrl grid;
    fill(grid, 3, 3, 1, 0);
    grid.SetItemData(1, 2, 42);
    grid.SetItemBkColour(1, 2, RGB(9, 8, 7));
    grid.SetItemFormat(1, 2, DT_RIGHT | DT_SINGLELINE);
    grid.SetItemState(1, 2, GVIS_READONLY);
    ASSERT_TRUE(grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellCombo)));
    auto* combo = dynamic_cast<CGridCellCombo*>(grid.GetCell(1, 2));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(grid.GetItemText(1, 2), "1.2");
    EXPECT_EQ(grid.GetItemData(1, 2), 42);
    EXPECT_EQ(grid.GetItemBkColour(1, 2), RGB(9, 8, 7));
    EXPECT_EQ(grid.GetItemFormat(1, 2), (UINT)(DT_RIGHT | DT_SINGLELINE));
    EXPECT_FALSE(grid.IsCellEditable(1, 2));

    // Made a combo cell again, it keeps its options; a class that is no cell is refused.
    CStringArray options;
    options.Add("BV");
    combo->SetOptions(options);
    EXPECT_TRUE(grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellCombo)));
    EXPECT_EQ(static_cast<CGridCellCombo*>(grid.GetCell(1, 2))->GetOptions().GetSize(), 1);
    EXPECT_FALSE(grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCtrl)));
    EXPECT_FALSE(grid.SetCellType(5, 0, RUNTIME_CLASS(CGridCell)));
    EXPECT_FALSE(grid.SetDefCellType(RUNTIME_CLASS(CWnd)));

    // New cells take the default type.
    EXPECT_TRUE(grid.SetDefCellType(RUNTIME_CLASS(CGridCellCombo)));
    grid.InsertRow("HL4");
    EXPECT_NE(dynamic_cast<CGridCellCombo*>(grid.GetCell(3, 1)), nullptr);
}

TEST(GridCells, StateFlagsTheProgramSetsAndThoseItDoesNot) {
    CGridCtrl grid;
    fill(grid, 3, 3, 1, 0);
    grid.SetFocusCell(1, 1);
    // The "..." cells of the parameter dialog: read-only with the fixed look.
    grid.SetItemState(2, 2, GVIS_READONLY | GVIS_FIXED);
    EXPECT_EQ(grid.GetItemState(2, 2), (UINT)(GVIS_READONLY | GVIS_FIXED));
    EXPECT_FALSE(grid.IsCellEditable(2, 2));
    // The focus and the fixed rows are the grid's: a state cannot take or give them.
    grid.SetItemState(1, 1, 0);
    EXPECT_TRUE(grid.GetItemState(1, 1) & GVIS_FOCUSED);
    grid.SetItemState(2, 0, GVIS_FOCUSED);
    EXPECT_FALSE(grid.GetItemState(2, 0) & GVIS_FOCUSED);
    grid.SetItemState(0, 0, 0);
    EXPECT_TRUE(grid.GetItemState(0, 0) & GVIS_FIXED);
    EXPECT_TRUE(grid.IsCellEditable(1, 0));
    grid.SetEditable(FALSE);
    EXPECT_FALSE(grid.IsCellEditable(1, 0));

    GV_ITEM item{};
    item.row = 2;
    item.col = 1;
    item.mask = GVIF_TEXT | GVIF_PARAM | GVIF_FGCLR;
    item.strText = "照明";
    item.lParam = 5;
    item.crFgClr = RGB(255, 0, 0);
    EXPECT_TRUE(grid.SetItem(&item));
    GV_ITEM back{};
    back.row = 2;
    back.col = 1;
    back.mask = GVIF_TEXT | GVIF_PARAM | GVIF_FGCLR | GVIF_BKCLR;
    EXPECT_TRUE(grid.GetItem(&back));
    EXPECT_EQ(back.strText, "照明");
    EXPECT_EQ(back.lParam, 5);
    EXPECT_EQ(back.crFgClr, RGB(255, 0, 0));
    EXPECT_EQ(back.crBkClr, (COLORREF)CLR_DEFAULT);
    item.row = 3;
    EXPECT_FALSE(grid.SetItem(&item));
}

TEST(GridSize, AutoSizeFitsTheLongestTextOfTheChosenCells) {
    CGridCtrl grid;
    fill(grid, 3, 2, 1, 0);
    grid.SetItemText(0, 0, "一个很长很长的标题");
    grid.SetItemText(2, 0, "短");
    grid.SetColumnWidth(0, 5);
    ASSERT_TRUE(grid.AutoSizeColumn(0, GVS_DATA));
    int data = grid.GetColumnWidth(0);
    ASSERT_TRUE(grid.AutoSizeColumn(0, GVS_BOTH));
    int both = grid.GetColumnWidth(0);
    EXPECT_GT(data, 5);
    EXPECT_GT(both, data);
    EXPECT_FALSE(grid.AutoSizeColumn(2));
    grid.SetItemText(1, 1, "两行\n文字");
    ASSERT_TRUE(grid.AutoSizeRow(1));
    EXPECT_GT(grid.GetRowHeight(1), grid.GetRowHeight(2));
}

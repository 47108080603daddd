// The block gallery's grid and pages: the items of a page by the reserved
// cells, the last page by the number of names, paging that stops at the
// ends, pages clamped, cells as whole divisions of the client area whose
// remainder is left as the window shows it, and the page cell's halves.
#include "gallery_fixture.h"
#include "vaelmor/format.h"

using Access = KpViewBlocksButtonTestAccess;
using namespace gallerytest;

namespace {

std::vector<std::string> numbered(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(vaelmor::format("B%d", i));
    return names;
}

void showNames(KpViewBlocksButton& gallery, int count) {
    CStringArray names;
    fill(names, numbered(count));
    gallery.setDisplayBlocksNameNoSort(names);
}

class GalleryPaging : public HostSession {};

}  // namespace

TEST_F(GalleryPaging, ItemsPerPageLeaveOutTheReservedCells) {
    {
        KpViewBlocksButton gallery;
        EXPECT_EQ(Access::itemsPerPage(gallery), 13) << "before init";
    }
    struct Case {
        int rows, columns, pageCell, pickCell, perPage;
    };
    const Case cases[] = {{2, 7, 1, 1, 12}, {2, 7, 0, 0, 14}, {2, 7, 1, 0, 13}, {2, 7, 0, 1, 13}, {3, 4, 0, 0, 12}};
    for (const Case& c : cases) {
        GalleryWindow window;
        KpViewBlocksButton gallery;
        gallery.setRowNum(c.rows);
        gallery.setColNum(c.columns);
        gallery.setPageSymbol(c.pageCell);
        gallery.setPickSymbol(c.pickCell);
        ASSERT_TRUE(window.open(gallery, 140, 40));
        gallery.init();
        EXPECT_EQ(Access::itemsPerPage(gallery), c.perPage)
            << c.rows << "x" << c.columns << " page cell " << c.pageCell << " pick cell " << c.pickCell;
    }
}

TEST_F(GalleryPaging, LastPageFollowsTheNumberOfNames) {
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();  // 2 x 7 with both cells reserved: 12 a page
    const std::pair<int, int> cases[] = {{5, 0}, {12, 0}, {13, 1}, {0, 0}, {25, 2}};
    for (auto [count, last] : cases) {
        showNames(gallery, count);
        EXPECT_EQ(Access::lastPage(gallery), last) << count << " names";
    }
}

TEST_F(GalleryPaging, PagingStopsAtTheEndsAndClearsTheSelection) {
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    showNames(gallery, 13);
    gallery.setSeledBlockName("B2");
    ASSERT_EQ(Access::selectedColumn(gallery), 1);

    EXPECT_EQ(gallery.pageUp(), 0) << "on the first page";
    EXPECT_EQ(Access::selectedColumn(gallery), 1) << "a refused page keeps the selection";
    EXPECT_EQ(gallery.pageDown(), 1);
    EXPECT_EQ(Access::currentPage(gallery), 1);
    EXPECT_EQ(Access::selectedRow(gallery), -1);
    EXPECT_EQ(Access::selectedColumn(gallery), -1);
    EXPECT_EQ(gallery.pageDown(), 0) << "on the last page";
    EXPECT_EQ(Access::currentPage(gallery), 1);
    EXPECT_EQ(gallery.pageUp(), 1);
    EXPECT_EQ(Access::currentPage(gallery), 0);
}

TEST_F(GalleryPaging, APageAskedForIsClampedAndTheSelectionStays) {
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    showNames(gallery, 13);
    gallery.setSeledBlockName("B2");
    const std::pair<int, int> cases[] = {{-3, 0}, {99, 1}, {1, 1}, {0, 0}};
    for (auto [asked, shown] : cases) {
        gallery.displayOnePage(asked);
        EXPECT_EQ(Access::currentPage(gallery), shown) << "page " << asked;
        EXPECT_EQ(Access::selectedColumn(gallery), 1) << "page " << asked;
    }
}

TEST_F(GalleryPaging, CellsAreWholeDivisionsAndTheRemainderIsNotPainted) {
    DrawingFile drawing = drawingWithBlocks("grid.dwg", numbered(14));
    GalleryWindow window;
    KpViewBlocksButton gallery;
    gallery.setPageSymbol(0);
    gallery.setPickSymbol(0);
    ASSERT_TRUE(window.open(gallery, 100, 41));
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    showNames(gallery, 14);
    gallery.refreshWindow();
    EXPECT_EQ(Access::cellWidth(gallery), 14);
    EXPECT_EQ(Access::cellHeight(gallery), 20);
    // Cells are black in the default background; the two pixels at the
    // right and the one at the bottom keep the button's face.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(pixelOf(gallery, 90, 3), RGB(0, 0, 0));
    EXPECT_EQ(pixelOf(gallery, 98, 10), face);
    EXPECT_EQ(pixelOf(gallery, 99, 30), face);
    EXPECT_EQ(pixelOf(gallery, 50, 40), face);
}

TEST_F(GalleryPaging, ThePageCellTurnsPagesByItsHalvesAndTellsNoOne) {
    // 140 pixels, 7 columns: the page cell runs from 120 to 140 in the
    // lower row, the pick cell from 100 to 120.
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    showNames(gallery, 30);  // pages 0, 1 and 2
    struct Click {
        int x, y, page;
        size_t told;  // messages the parent has heard so far
    };
    const Click clicks[] = {
        {135, 30, 1, 0},  // right half: forward
        {135, 30, 2, 0},
        {135, 30, 2, 0},  // already on the last page
        {125, 30, 1, 0},  // left half: back
        {110, 30, 1, 0},  // the pick cell does nothing
        {135, 10, 1, 1},  // the cell above the page cell is a block's
    };
    for (const Click& c : clicks) {
        ASSERT_TRUE(window.click(c.x, c.y));
        EXPECT_EQ(Access::currentPage(gallery), c.page) << "click at " << c.x << "," << c.y;
        EXPECT_EQ(window.chosen.size(), c.told) << "click at " << c.x << "," << c.y;
    }
}

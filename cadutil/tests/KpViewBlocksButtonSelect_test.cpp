// The block gallery's names and order file, selection and moving: the
// order of a drawing merged from its blocks and its ".srt" file, which is
// read without ever being made or rewritten and is written (CRLF, whole)
// only when the user moves a block; the path of that file; sorted and
// unsorted display; the message to the parent for a click on a block and
// on an empty cell; selecting by index; moving; the right button's
// enlarged preview falling back to the whole control; tips by cell.
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "KpGlb.h"
#include "gallery_fixture.h"
#include "vaelmor/testing.h"

using Access = KpViewBlocksButtonTestAccess;
using namespace gallerytest;
using Names = std::vector<std::string>;

namespace {

class GallerySelection : public HostSession {};

Names displayed(KpViewBlocksButton& gallery) {
    CStringArray names, tips;
    gallery.GetDisplayBlocksName(names, tips);
    return strings(names);
}

Names tipsOf(KpViewBlocksButton& gallery) {
    CStringArray names, tips;
    gallery.GetDisplayBlocksName(names, tips);
    return strings(tips);
}

void show(KpViewBlocksButton& gallery, const Names& names) {
    CStringArray given;
    fill(given, names);
    gallery.setDisplayBlocksName(given);
}

}  // namespace

// ---- The order file

TEST_F(GallerySelection, OrderMergesTheDrawingWithItsFileWhichReadingLeavesAlone) {
    struct Case {
        const char* what;
        bool fileThere;
        std::string file;
        Names order;
    };
    const Case cases[] = {
        {"the file's names after the ones it lacks; X is no block", true, "C\r\nX", {"A", "B", "*Model_Space", "C"}},
        {"blank lines and blanks around a name", true, "\r\n  \r\n\tB  \r\n\r\n", {"A", "C", "*Model_Space", "B"}},
        {"line feeds only, the file's spelling kept", true, "c\nb\na\n", {"*Model_Space", "c", "b", "a"}},
        {"a name twice counts once", true, "C\r\nC\r\nA", {"B", "*Model_Space", "C", "A"}},
        {"an empty file", true, "", {"A", "B", "C", "*Model_Space"}},
        {"no file", false, "", {"A", "B", "C", "*Model_Space"}},
    };
    for (const Case& c : cases) {
        DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A", "B", "C"});
        std::string order = orderFilePath(drawing, "plan");
        if (c.fileThere) vaelmor::testing::writeFile(order, c.file);
        {
            KpViewBlocksButton gallery;
            ASSERT_EQ(gallery.setDwgDb(drawing.db.get()), 1);
            EXPECT_EQ(strings(Access::order(gallery)), c.order) << c.what;
            show(gallery, {"A", "B", "C"});
        }
        // Neither reading nor the end of a gallery the user did not touch
        // makes or rewrites the file.
        EXPECT_EQ(vaelmor::testing::fileExists(order), c.fileThere) << c.what;
        if (c.fileThere) {
            EXPECT_EQ(vaelmor::testing::readFile(order), c.file) << c.what;
        }
    }
}

TEST_F(GallerySelection, MovingABlockLeftRewritesTheWholeOrderWithCrLf) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A", "B", "C"});
    std::string order = orderFilePath(drawing, "plan");
    vaelmor::testing::writeFile(order, "C\r\nX");
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    show(gallery, {"A", "B", "C"});
    ASSERT_EQ(displayed(gallery), (Names{"A", "B", "C"}));

    gallery.setSeledBlockName("C");
    EXPECT_EQ(gallery.MoveLeft(), 1);
    EXPECT_EQ(displayed(gallery), (Names{"A", "C", "B"}));
    EXPECT_EQ((const char*)gallery.getCurSelBlockName(), std::string("C"));
    EXPECT_EQ(Access::selectedColumn(gallery), 1) << "the moved block stays selected";
    EXPECT_EQ(vaelmor::testing::readFile(order), "A\r\nC\r\nB\r\n*Model_Space");

    // The first block cannot go further left, the last no further right.
    gallery.setSeledBlockName("A");
    EXPECT_EQ(gallery.MoveLeft(), 0);
    gallery.setSeledBlockName("B");
    EXPECT_EQ(gallery.MoveRight(), 0);
    EXPECT_EQ(vaelmor::testing::readFile(order), "A\r\nC\r\nB\r\n*Model_Space");
    // The folder holds the order file and the drawing, no leftovers of the write.
    std::string listing;
    vaelmor::testing::runCommand("ls -A '" + drawing.folder + "'", &listing);
    EXPECT_EQ(listing, "plan.dxf\nplan.srt\n");
}

TEST_F(GallerySelection, MovesGoByPlacesColumnsAndWholeGridsWithTheirTips) {
    DrawingFile drawing = drawingWithBlocks("grid.dwg", {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8"});
    GalleryWindow window;
    KpViewBlocksButton gallery;
    gallery.setRowNum(2);
    gallery.setColNum(3);  // 4 a page with both cells reserved, 6 cells a grid
    ASSERT_TRUE(window.open(gallery, 90, 40));
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    CStringArray names, tips;
    fill(names, {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8"});
    fill(tips, {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"});
    ASSERT_EQ(gallery.setDisplayBlocksName(names, tips), 1);

    gallery.setSeledBlockName("B0");
    EXPECT_EQ(gallery.MoveDown(), 1) << "by the columns";
    EXPECT_EQ(displayed(gallery), (Names{"B1", "B2", "B3", "B0", "B4", "B5", "B6", "B7", "B8"}));
    EXPECT_EQ(tipsOf(gallery), (Names{"t1", "t2", "t3", "t0", "t4", "t5", "t6", "t7", "t8"}));
    EXPECT_EQ(gallery.MovePageDown(), 0) << "3 + 6 is past the last name";

    gallery.setSeledBlockName("B1");
    EXPECT_EQ(gallery.MovePageDown(), 1) << "by rows x columns, not by the 4 items of a page";
    EXPECT_EQ(displayed(gallery), (Names{"B2", "B3", "B0", "B4", "B5", "B6", "B1", "B7", "B8"}));
    EXPECT_EQ(Access::currentPage(gallery), 1) << "the moved block's page is shown";
    EXPECT_EQ(Access::selectedRow(gallery), 0);
    EXPECT_EQ(Access::selectedColumn(gallery), 2);
    EXPECT_EQ(gallery.MoveUp(), 1);
    EXPECT_EQ(displayed(gallery), (Names{"B2", "B3", "B0", "B1", "B4", "B5", "B6", "B7", "B8"}));
    EXPECT_EQ(tipsOf(gallery)[3], "t1");
    EXPECT_EQ(strings(Access::order(gallery)),
              (Names{"B2", "B3", "B0", "B1", "B4", "B5", "B6", "B7", "B8", "*Model_Space"}));
    EXPECT_EQ(vaelmor::testing::readFile(orderFilePath(drawing, "grid")),
              "B2\r\nB3\r\nB0\r\nB1\r\nB4\r\nB5\r\nB6\r\nB7\r\nB8\r\n*Model_Space");
}

TEST_F(GallerySelection, TheOrderFileIsNamedWithinTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\plans\\a1.dwg", "D:\\plans\\a1.srt"},
        {"D:\\plans\\plan.rev2.dwg", "D:\\plans\\plan.rev2.srt"},
        {"D:\\plans\\plan", "D:\\plans\\plan.srt"},
        {"D:\\v1.2\\plan", "D:\\v1.2\\plan.srt"},  // a dot in a folder is no extension
        {"D:\\照明\\配电.dwg", "D:\\照明\\配电.srt"},
        {"plan.dwg", "plan.srt"},
        {"", ""},  // no file, no order file: nothing is read or written
        {"D:\\plans\\", ""},
    };
    for (auto [drawing, order] : cases)
        EXPECT_EQ(std::string(Access::sortFileOf(drawing)), order) << drawing;
}

TEST_F(GallerySelection, ANewDrawingHasNoOrderFileAndMovesStillWork) {
    OdDbDatabasePtr fresh = odDbDefaultAppServices()->createDatabase(true);
    {
        OdDbBlockTablePtr table = fresh->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        for (const char* name : {"A", "B"}) {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
            block->setName(KpGlb::TransToOdStr(name));
            table->add(block.get());
        }
    }
    KpViewBlocksButton gallery;
    gallery.setDwgDb(fresh.get());
    EXPECT_TRUE(Access::sortFile(gallery).IsEmpty());
    show(gallery, {"A", "B"});
    gallery.setSeledBlockName("B");
    EXPECT_EQ(gallery.MoveLeft(), 1);
    EXPECT_EQ(displayed(gallery), (Names{"B", "A"}));
    EXPECT_EQ(strings(Access::order(gallery)), (Names{"B", "A", "*Model_Space"}));
    EXPECT_FALSE(vaelmor::testing::fileExists(".srt")) << "no order file in the current folder";
}

// ---- What is shown

TEST_F(GallerySelection, SortedDisplayShowsBlocksOnlyInTheDrawingsOrder) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A", "B", "C"});
    vaelmor::testing::writeFile(orderFilePath(drawing, "plan"), "C\r\nB\r\nA");
    KpViewBlocksButton gallery;
    gallery.setDwgDb(drawing.db.get());

    show(gallery, {"a", "Z", "C", "A"});
    EXPECT_EQ(displayed(gallery), (Names{"C", "A"})) << "Z is no block; a and A are one";
    CStringArray names, tips;
    fill(names, {"A", "C"});
    fill(tips, {"甲", "丙"});
    ASSERT_EQ(gallery.setDisplayBlocksName(names, tips), 1);
    EXPECT_EQ(displayed(gallery), (Names{"C", "A"}));
    EXPECT_EQ(tipsOf(gallery), (Names{"丙", "甲"}));

    fill(names, {"Z", "C"});
    ASSERT_EQ(gallery.setDisplayBlocksNameNoSort(names), 1);
    EXPECT_EQ(displayed(gallery), (Names{"Z", "C"})) << "shown as given";
    EXPECT_TRUE(tipsOf(gallery).empty());

    // Three names and two tips are refused by both forms.
    fill(names, {"A", "B", "C"});
    fill(tips, {"甲", "乙"});
    EXPECT_EQ(gallery.setDisplayBlocksName(names, tips), 0);
    EXPECT_EQ(gallery.setDisplayBlocksNameNoSort(names, tips), 0);
    EXPECT_EQ(displayed(gallery), (Names{"Z", "C"}));
}

// ---- Selection

TEST_F(GallerySelection, AClickTellsTheParentTheBlockOrAnEmptyName) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A", "B", "C"});
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    show(gallery, {"A", "B", "C"});
    gallery.refreshWindow();

    ASSERT_TRUE(window.click(25, 5));  // row 0, column 1
    ASSERT_TRUE(window.click(65, 25));  // row 1, column 3: no block there
    EXPECT_EQ(window.chosen, (Names{"B", ""}));
    EXPECT_TRUE(gallery.getCurSelBlockName().IsEmpty());
    EXPECT_EQ(Access::selectedRow(gallery), 1);
    EXPECT_EQ(Access::selectedColumn(gallery), 3);
    // The selected cell is framed green, the one before it grey again.
    EXPECT_EQ(pixelOf(gallery, 60, 30), RGB(0, 255, 0));
    EXPECT_EQ(pixelOf(gallery, 20, 10), RGB(128, 128, 128));
}

TEST_F(GallerySelection, SelectingByIndexClampsAndGivesTheNameAndTip) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A"});
    KpViewBlocksButton gallery;
    gallery.setDwgDb(drawing.db.get());
    CString name = "x", tip = "y";
    EXPECT_EQ(gallery.SetSeledBlockIndex(name, tip, 0), -1) << "no names";
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_TRUE(tip.IsEmpty());

    CStringArray names, tips;
    fill(names, {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"});
    fill(tips, {"", "", "", "", "", "", "", "", "", "末"});
    gallery.setDisplayBlocksNameNoSort(names, tips);
    EXPECT_EQ(gallery.SetSeledBlockIndex(name, tip, 50), 9);
    EXPECT_EQ(std::string(name), "N9");
    EXPECT_EQ(std::string(tip), "末");
    EXPECT_EQ(std::string(gallery.getCurSelBlockName()), "N9");
    // 13 a page before init: index 9 is row 1, column 2 of 7.
    EXPECT_EQ(Access::selectedRow(gallery), 1);
    EXPECT_EQ(Access::selectedColumn(gallery), 2);
    EXPECT_EQ(gallery.SetSeledBlockIndex(name, tip, -4), 0);
    EXPECT_EQ(std::string(name), "N0");
}

TEST_F(GallerySelection, AZoomTooLargeForTheControlFallsBackToTheWholeControl) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A"});
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));  // two cells high
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    show(gallery, {"A"});
    Access::setZoom(gallery, 3);
    ASSERT_TRUE(window.click(5, 5, true));
    EXPECT_EQ(Access::zoom(gallery), 0);
    EXPECT_EQ(gallery.getZoomScale(), 0);
    EXPECT_TRUE(window.chosen.empty()) << "the right button selects nothing";

    // While the button is held the block fills the whole control: its
    // line runs through the control's centre, where the grid has the top
    // edge of an empty cell; letting go draws the page again.
    const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
    gallery.refreshWindow();
    ASSERT_EQ(pixelOf(gallery, 70, 20), grey);
    gallery.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(pixelOf(gallery, 70, 20), white);
    EXPECT_EQ(pixelOf(gallery, 139, 20), grey) << "the enlarged cell's frame at the control's right edge";
    gallery.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pixelOf(gallery, 70, 20), grey);
    EXPECT_EQ(Access::zoom(gallery), 0) << "and stays 0";
}

TEST_F(GallerySelection, ThePointerOverACellShowsItsTip) {
    DrawingFile drawing = drawingWithBlocks("plan.dwg", {"A", "B"});
    GalleryWindow window;
    KpViewBlocksButton gallery;
    ASSERT_TRUE(window.open(gallery, 140, 40));
    gallery.init();
    gallery.setDwgDb(drawing.db.get());
    CStringArray names, tips;
    fill(names, {"A", "B"});
    fill(tips, {"吸顶灯 40W", "筒灯"});
    gallery.setDisplayBlocksNameNoSort(names, tips);
    const std::pair<POINT, const char*> moves[] = {
        {{5, 5}, "吸顶灯 40W"}, {{25, 5}, "筒灯"}, {{45, 5}, ""}, {{5, 25}, ""}, {{8, 8}, "吸顶灯 40W"}};
    for (auto [at, tip] : moves) {
        gallery.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(std::string(Access::tipShown(gallery)), tip) << at.x << "," << at.y;
    }
}

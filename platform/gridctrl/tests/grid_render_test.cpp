// The picture of the grid in its dialog, read back pixel by pixel: the
// fixed title row in the face colour with its titles inked, the cells in
// their background with their texts, the grid lines between them, and the
// focus cell framed.
#include <gtest/gtest.h>

#include "grid_dialog.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

class Picture {
public:
    explicit Picture(const std::string& path) : bitmap_(vaelmor::gdi::loadBitmapFile(path)) {
        if (!bitmap_) return;
        dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, bitmap_);
    }
    ~Picture() {
        if (dc_) DeleteDC(dc_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool loaded() const { return bitmap_ != nullptr; }
    COLORREF at(POINT p) const { return GetPixel(dc_, p.x, p.y); }
    // How many pixels of a rectangle have, or have not, a colour.
    int count(RECT r, COLORREF c, bool equal) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += (GetPixel(dc_, x, y) == c) == equal;
        return n;
    }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
};

}  // namespace

using GridPicture = GridDialogTest;

TEST_F(GridPicture, TheTitleRowAndTheTextsAreDrawnInTheirCells) {
    grid->SetFocusCell(2, 0);
    std::string path = vaelmor::testing::makeTempDir("png") + "grid.png";
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path));
    Picture pic(path);
    ASSERT_TRUE(pic.loaded());

    // A cell's rectangle in the picture of the dialog.
    CRect frame;
    dlg.GetWindowRect(&frame);
    auto inPicture = [&](int row, int col) {
        CRect r;
        grid->GetCellRect(row, col, &r);
        grid->ClientToScreen(&r);
        r.OffsetRect(-frame.left, -frame.top);
        return r;
    };
    COLORREF face = GetSysColor(COLOR_BTNFACE), cellBack = RGB(255, 255, 224), lines = RGB(192, 192, 192);
    for (int c = 0; c < 4; ++c) {
        CRect title = inPicture(0, c);
        title.DeflateRect(2, 2);
        EXPECT_GT(pic.count(title, face, true), title.Width() * title.Height() / 2) << "title " << c;
        EXPECT_GT(pic.count(title, face, false), 10) << "title " << c << " has its text";
    }
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 4; ++c) {
            CRect cell = inPicture(r, c);
            CRect inside = cell;
            inside.DeflateRect(2, 2, 3, 3);
            EXPECT_GT(pic.count(inside, cellBack, true), inside.Width() * inside.Height() / 2) << r << "," << c;
            // The text is inked at the left, where the cells are left-aligned,
            // and the right of a short text is bare.
            CRect left(inside.left, inside.top, inside.left + 14, inside.bottom);
            CRect right(inside.right - 14, inside.top, inside.right, inside.bottom);
            if (r == 2 && c == 0) continue;     // framed as the focus cell
            EXPECT_GT(pic.count(left, cellBack, false), 5) << r << "," << c;
            EXPECT_EQ(pic.count(right, cellBack, false), 0) << r << "," << c;
            EXPECT_EQ(pic.at(CPoint(cell.right - 1, cell.top + cell.Height() / 2)), lines) << r << "," << c;
            EXPECT_EQ(pic.at(CPoint(cell.left + cell.Width() / 2, cell.bottom - 1)), lines) << r << "," << c;
        }
    CRect focus = inPicture(2, 0);
    EXPECT_EQ(pic.at(CPoint(focus.left + focus.Width() / 2, focus.top)), GetSysColor(COLOR_WINDOWTEXT));
    // Beyond the last row the grid shows its own background.
    CRect below = inPicture(3, 0);
    below.OffsetRect(0, below.Height() + 4);
    EXPECT_EQ(pic.count(below, GetSysColor(COLOR_WINDOW), false), 0);
    std::printf("grid picture: %s\n", path.c_str());
}

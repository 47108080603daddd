// What the tests of the block gallery share: a host session (the gallery
// draws only while the host has a document), a window that holds one
// gallery and hears what it tells its parent, drawing files with blocks
// of given names, the sample library of electrical symbols, and a way in
// to the gallery's private state.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "DbDatabase.h"
#include "KpViewBlocksButton.h"

class KpViewBlocksButtonTestAccess {
public:
    static int itemsPerPage(const KpViewBlocksButton& g) { return g.m_nItemsPerPage; }
    static int lastPage(const KpViewBlocksButton& g) { return g.m_nLastPage; }
    static int currentPage(const KpViewBlocksButton& g) { return g.m_nCurPage; }
    static int selectedRow(const KpViewBlocksButton& g) { return g.m_nSelRow; }
    static int selectedColumn(const KpViewBlocksButton& g) { return g.m_nSelCol; }
    static int cellWidth(const KpViewBlocksButton& g) { return g.m_nCellWidth; }
    static int cellHeight(const KpViewBlocksButton& g) { return g.m_nCellHeight; }
    static int zoom(const KpViewBlocksButton& g) { return g.m_nZoom; }
    static const CStringArray& order(const KpViewBlocksButton& g) { return g.m_arrSortNames; }
    static CString sortFile(const KpViewBlocksButton& g) { return g.m_strSortFile; }
    static CString sortFileOf(const char* drawingFile) { return KpViewBlocksButton::SortFileOf(drawingFile); }
    static void setBackground(KpViewBlocksButton& g, int mode) { g.setBkColor(mode); }
    static void setEntityColours(KpViewBlocksButton& g, int flag) { g.setFrColor(flag); }
    static void setZoom(KpViewBlocksButton& g, int zoom) { g.setZoomScale(zoom); }
    static void drawCell(KpViewBlocksButton& g, CDC* dc, CRect cell, const char* name, int selected) {
        g.DrawBlockCell(dc, cell, name, selected);
    }
    static void centerForArc(OdGePoint3d start, OdGePoint3d end, double bulge, double& radius, OdGePoint3d& centre,
                             OdGePoint3d& middle) {
        KpViewBlocksButton::GetCenterForArc(start, end, bulge, radius, centre, middle);
    }
    static CString tipShown(KpViewBlocksButton& g) {
        CString text;
        g.m_ToolTip.GetText(text, &g);
        return text;
    }
};

namespace gallerytest {

std::vector<std::string> strings(const CStringArray& texts);
void fill(CStringArray& texts, const std::vector<std::string>& items);

// A host session on a new drawing.
class HostSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A visible top-level window whose client area holds the gallery at its
// origin, width x height pixels. Each KPVIEWBLOCKS_SELECTED it hears adds
// the name the gallery offered at that moment.
class GalleryWindow : public CWnd {
public:
    bool open(KpViewBlocksButton& gallery, int width, int height, int spaceBelow = 0);
    HWND galleryWindow() const { return gallery_ ? gallery_->GetSafeHwnd() : nullptr; }
    // A person's click at a point of the gallery.
    bool click(int x, int y, bool right = false);

    std::vector<std::string> chosen;   // GBK names, in the order offered

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    KpViewBlocksButton* gallery_ = nullptr;
};

// The colour the screen shows at a point of the gallery's client area,
// once the window's pending painting is done.
COLORREF pixelOf(KpViewBlocksButton& gallery, int x, int y);

// A drawing file in a folder of its own, read back so that its database
// knows its file name.
struct DrawingFile {
    OdDbDatabasePtr db;
    std::string folder;         // Linux path with a final "/"
    std::string windowsPath;    // GBK
};

// A drawing with a definition of one line for each name, saved as fileName.
DrawingFile drawingWithBlocks(const std::string& fileName, const std::vector<std::string>& names);

// The sample library of electrical symbols (gallery_library.dxf), copied
// into a folder of its own.
DrawingFile libraryDrawing();

// The Linux path of the order file "<stem>.srt" beside the drawing (stem in UTF-8).
std::string orderFilePath(const DrawingFile& drawing, const std::string& stem);

}  // namespace gallerytest

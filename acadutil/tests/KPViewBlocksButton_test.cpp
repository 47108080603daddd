// The block gallery of acadutil: its pages and reserved cells, picking and
// the message to the parent, the selection by name, the enlarged preview
// and the tips, driven through a real window with a person's clicks; the
// icons read from the GDI calls a cell makes on a recorded device context;
// and a picture of a page over a sample library of electrical symbols.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbCircle.h"
#include "DbHatch.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "KPViewBlocksButton.h"
#include "acadutil_fixture.h"
#include "gdi_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

using namespace acadutiltest;
using vaelmor::gdi::GdiCall;

namespace acadutil {

class KpViewBlocksButtonTestAccess {
public:
    using Gallery = KpViewBlocksButton;
    static int itemsPerPage(const Gallery& g) { return g.m_nItemsPerPage; }
    static int lastPage(const Gallery& g) { return g.m_nLastPage; }
    static int page(const Gallery& g) { return g.m_nCurPage; }
    static int row(const Gallery& g) { return g.m_nSelRow; }
    static int column(const Gallery& g) { return g.m_nSelCol; }
    static int zoom(const Gallery& g) { return g.m_nZoomScale; }
    static void setZoom(Gallery& g, int zoom) { g.setZoomScale(zoom); }
    static void setBackground(Gallery& g, int mode) { g.setBkColor(mode); }
    static void drawCell(Gallery& g, CDC* dc, CRect cell, const char* name, int selected = 0) {
        g.DrawBlockCell(dc, cell, name, selected);
    }
    static void centreForArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, double* r, AcGePoint3d* c) {
        Gallery::GetCenterForArc(p1, p2, bulge, r, c);
    }
    static CString tip(Gallery& g) {
        CString text;
        g.m_ToolTip.GetText(text, &g);
        return text;
    }
};

}  // namespace acadutil

using Gallery = acadutil::KpViewBlocksButton;
using Access = acadutil::KpViewBlocksButtonTestAccess;

namespace {

const UINT kGalleryId = 1001;

void fill(CStringArray& texts, int count, const char* stem) {
    texts.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format("%s%d", stem, i);
        texts.Add(name);
    }
}

// A window holding one gallery at its origin; every pick it hears adds
// the name the gallery offered then.
class GalleryWindow : public CWnd {
public:
    bool open(Gallery& gallery, int width, int height, int spaceBelow = 0) {
        gallery_ = &gallery;
        CRect frame(0, 0, width, height + spaceBelow);
        ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, 0);
        if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "图块",
                      WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        if (!gallery.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, width, height), this, kGalleryId))
            return false;
        vaelmor::ui::pumpMessages();
        return true;
    }
    void click(int x, int y, bool right = false) {
        std::string error;
        EXPECT_TRUE(vaelmor::ui::clickAt(gallery_->GetSafeHwnd(), POINT{x, y}, right, false, false, error)) << error;
    }
    std::vector<std::string> picks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == KPVIEWBLOCKS_SELECTED && gallery_) {
            picks.emplace_back((const char*)gallery_->getCurSelBlockName());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    Gallery* gallery_ = nullptr;
};

COLORREF pixelOf(Gallery& gallery, int x, int y) {
    vaelmor::ui::pumpMessages();
    CClientDC dc(&gallery);
    return dc.GetPixel(x, y);
}

// The moves and lines of a device context, in order.
std::string linesOf(const RecordedDC& dc) {
    std::string out;
    for (const GdiCall& c : dc.all())
        if (c.name == "MoveToEx" || c.name == "LineTo") out += c.toString() + " ";
    return out;
}

// A gallery of 2 x 7 cells of 40 x 30 pixels in its window.
class GalleryPages : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        ASSERT_TRUE(window.open(gallery, 280, 60));
        gallery.init();
        gallery.setDwgDb(db);
    }
    void TearDown() override {
        window.DestroyWindow();
        HostSession::TearDown();
    }
    void names(int count) {
        CStringArray list;
        fill(list, count, "B");
        gallery.setDisplayBlocksName(list);
    }
    Gallery gallery;
    GalleryWindow window;
};

}  // namespace

// ---- Pages and picking

TEST_F(GalleryPages, TwelveBlocksAPageAndThePageCellTurnsByItsHalves) {
    EXPECT_EQ(Access::itemsPerPage(gallery), 12);
    names(25);
    EXPECT_EQ(Access::lastPage(gallery), 2);
    gallery.displayOnePage(0);

    // The page cell is (1, 6), x 240..280: its right half turns forward.
    window.click(270, 45);
    EXPECT_EQ(Access::page(gallery), 1);
    window.click(270, 45);
    EXPECT_EQ(Access::page(gallery), 2);
    window.click(270, 45);  // the last page: nothing
    EXPECT_EQ(Access::page(gallery), 2);
    window.click(250, 45);  // the left half turns back
    EXPECT_EQ(Access::page(gallery), 1);
    window.click(250, 45);
    window.click(250, 45);  // page 0: nothing
    EXPECT_EQ(Access::page(gallery), 0);
    EXPECT_TRUE(window.picks.empty());

    // The pick cell (1, 5) does nothing.
    window.click(215, 45);
    EXPECT_TRUE(window.picks.empty());
    EXPECT_EQ(Access::row(gallery), -1);

    // A block cell: selected, and the parent told the name.
    window.click(45, 45);  // (1, 1): index 8
    ASSERT_EQ(window.picks.size(), 1u);
    EXPECT_EQ(window.picks[0], "B8");
    EXPECT_EQ(Access::row(gallery), 1);
    EXPECT_EQ(Access::column(gallery), 1);
    // A page change clears the selection.
    window.click(270, 45);
    EXPECT_EQ(Access::row(gallery), -1);
    EXPECT_EQ(Access::column(gallery), -1);

    // On the last page a cell beyond the names is picked with "".
    gallery.displayOnePage(7);
    EXPECT_EQ(Access::page(gallery), 2);
    window.click(100, 10);  // index 24 + 2
    ASSERT_EQ(window.picks.size(), 2u);
    EXPECT_EQ(window.picks[1], "");
    gallery.displayOnePage(-3);
    EXPECT_EQ(Access::page(gallery), 0);
}

TEST_F(GalleryPages, AnEmptyListAndNamesSetBeforeInit) {
    names(0);
    EXPECT_EQ(Access::lastPage(gallery), 0);
    gallery.init();
    EXPECT_STREQ(gallery.getCurSelBlockName(), "");
    // Every cell framed and empty: the dark background and a grey frame.
    EXPECT_EQ(pixelOf(gallery, 20, 15), RGB(0, 0, 0));
    EXPECT_EQ(pixelOf(gallery, 0, 15), RGB(128, 128, 128));

    // Names set before init are paged by 13, then laid out by 12: the
    // expected order (init first) avoids it.
    Gallery early;
    CStringArray list;
    fill(list, 26, "E");
    early.setDisplayBlocksName(list);
    EXPECT_EQ(Access::lastPage(early), 1);
    names(26);
    EXPECT_EQ(Access::lastPage(gallery), 2);
    gallery.init();
    EXPECT_STREQ(gallery.getCurSelBlockName(), "B0");
}

TEST_F(GalleryPages, SelectionByName) {
    CStringArray list;
    for (const char* n : {"A", "B", "C", "B", "D"}) list.Add(n);
    for (int i = 0; i < 10; ++i) list.Add("X");
    list.Add("LAST");
    gallery.setDisplayBlocksName(list);
    gallery.setSeledBlockName("B");  // the first of two
    EXPECT_EQ(Access::row(gallery), 0);
    EXPECT_EQ(Access::column(gallery), 1);
    EXPECT_STREQ(gallery.getCurSelBlockName(), "B");
    gallery.setSeledBlockName("LAST");  // index 15: page 1, cell (0, 3)
    EXPECT_EQ(Access::page(gallery), 1);
    EXPECT_EQ(Access::row(gallery), 0);
    EXPECT_EQ(Access::column(gallery), 3);
    gallery.setSeledBlockName("last");  // exact: nothing changes
    gallery.setSeledBlockName("");
    EXPECT_STREQ(gallery.getCurSelBlockName(), "LAST");
    EXPECT_EQ(Access::page(gallery), 1);
}

TEST_F(GalleryPages, TheEnlargedPreviewAndTheTips) {
    AcDbObjectId lamp = addBlock(db, "B0", {circle(0, 0, 5), line(-5, 0, 5, 0)});
    (void)lamp;
    names(14);
    CStringArray descriptions;
    fill(descriptions, 14, "D");
    gallery.setDisplayBlocksDesc(descriptions);
    gallery.displayOnePage(0);

    // A zoom larger than the grid is given up at the press: the preview
    // fills the control, and the release covers it with the page again.
    Access::setZoom(gallery, 5);
    {
        WindowPicture picture(280, 60);
        gallery.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(Access::zoom(gallery), 0);
        // The frame of the whole control, then the block in it.
        std::vector<GdiCall> moves = picture.named("MoveToEx"), lines = picture.named("LineTo");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(moves[0].toString(), "MoveToEx(0,59)");
        EXPECT_EQ(lines[1].toString(), "LineTo(279,0)");
        EXPECT_EQ(picture.named("Ellipse").size(), 1u);
        picture.clear();
        gallery.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
        // The page again, from its first cell.
        moves = picture.named("MoveToEx");
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves[0].toString(), "MoveToEx(0,29)");
    }
    // A zoom of 1: one cell's size about the cell.
    Access::setZoom(gallery, 1);
    {
        WindowPicture picture(280, 60);
        gallery.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(45, 45));
        std::vector<GdiCall> moves = picture.named("MoveToEx"), lines = picture.named("LineTo");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(moves[0].toString(), "MoveToEx(40,59)");
        EXPECT_EQ(lines[1].toString(), "LineTo(79,30)");
        gallery.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(45, 45));
    }

    // The tip follows the cell under the pointer: its description, that of
    // the next page's first item over a reserved cell, none beyond.
    ASSERT_TRUE(vaelmor::ui::moveMouse(gallery.GetSafeHwnd(), POINT{45, 10}));
    EXPECT_STREQ(Access::tip(gallery), "D1");
    ASSERT_TRUE(vaelmor::ui::moveMouse(gallery.GetSafeHwnd(), POINT{215, 45}));
    EXPECT_STREQ(Access::tip(gallery), "D12");
    ASSERT_TRUE(vaelmor::ui::moveMouse(gallery.GetSafeHwnd(), POINT{255, 45}));
    EXPECT_STREQ(Access::tip(gallery), "D13");
    gallery.pageDown();
    ASSERT_TRUE(vaelmor::ui::moveMouse(gallery.GetSafeHwnd(), POINT{85, 10}));
    EXPECT_STREQ(Access::tip(gallery), "");
}

// ---- Icons

namespace {

class Icons : public HostSession {
protected:
    // The calls of one cell of 64 x 40 at the origin, of those names.
    std::string drawn(const char* block, std::initializer_list<const char*> kinds, int selected = 0) {
        RecordedDC dc(64, 40);
        Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), block, selected);
        std::string out;
        for (const char* kind : kinds) out += calls(dc.named(kind));
        return out;
    }
    void SetUp() override {
        HostSession::SetUp();
        gallery.setDwgDb(db);
    }
    Gallery gallery;
};

AcDbPolyline* bulged(double bulge) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(0, 0), bulge);
    p->addVertexAt(1, AcGePoint2d(2, 0), 0.0);
    return p;
}

}  // namespace

TEST_F(Icons, ABlockIsFittedIntoItsCellWithinTwoPixels) {
    addBlock(db, "L", {line(0, 0, 10, 5)});
    // sx 60 / 10 = 6, sy 36 / 5 = 7.2: s = 6; the centre (5, 2.5) at (32,
    // 20); after the grey frame, the line from (2, 35) to (62, 5).
    RecordedDC dc(64, 40);
    Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), "L");
    EXPECT_EQ(linesOf(dc),
              "MoveToEx(0,39) LineTo(0,0) LineTo(63,0) MoveToEx(63,0) LineTo(63,39) LineTo(0,39) "
              "MoveToEx(2,35) LineTo(62,5) ");
    // Pixels: the line in the white pen, inside the frame.
    EXPECT_EQ(GetPixel(dc.hdc(), 2, 35), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc.hdc(), 0, 20), RGB(128, 128, 128));
}

TEST_F(Icons, ATextCountsItsBytesTimesItsHeight) {
    auto* t = new AcDbText;
    t->setTextString(OdString("AB"));
    t->setHeight(2.5);
    addBlock(db, "T", {t});
    // Extents (0, 0) - (2.5, 5): s = min(60 / 2.5, 36 / 5) = 7.2, centre
    // (1.25, 2.5): the anchor (0, 0) at (32 - 9, 20 + 18).
    EXPECT_EQ(drawn("T", {"TextOut"}), "TextOut(23,38,\"AB\") ");

    // A text of a pixel or less is not drawn.
    auto* small = new AcDbText;
    small->setTextString(OdString("x"));
    small->setHeight(0.01);
    addBlock(db, "S", {line(0, 0, 100, 50), small});
    EXPECT_EQ(drawn("S", {"TextOut"}), "");
}

TEST_F(Icons, BulgesOfOneDrawHalfCircles) {
    addBlock(db, "UP", {bulged(1.0)});
    addBlock(db, "DOWN", {bulged(-1.0)});
    // Bulge 1: counter-clockwise from (0, 0) to (2, 0) about (1, 0), below
    // the chord; bulge -1 the same circle from (2, 0) to (0, 0), above it.
    // (The arc's extents come out a hair short of a whole radius, which the
    // truncation to pixels can show as one pixel.)
    auto arcOf = [&](const char* block) {
        RecordedDC dc(64, 40);
        Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), block);
        std::vector<GdiCall> arcs = dc.named("Arc");
        return arcs.size() == 1 ? arcs[0].args : std::vector<long>();
    };
    auto expectArc = [](const std::vector<long>& got, const std::vector<long>& expected, const char* what) {
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1) << what << " " << i;
    };
    expectArc(arcOf("UP"), {2, -25, 62, 35, 2, 5, 62, 5}, "bulge 1");
    expectArc(arcOf("DOWN"), {2, 5, 62, 65, 62, 35, 2, 35}, "bulge -1");
    double r = 0;
    AcGePoint3d c(0, 0, 9);
    Access::centreForArc(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), -1.0, &r, &c);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_NEAR(c.x, 1.0, 1e-12);
    EXPECT_NEAR(c.y, 0.0, 1e-12);
    EXPECT_EQ(c.z, 9);  // left as it was
}

TEST_F(Icons, LargeHatchesAndSolidsAreRecordedWithoutACrash) {
    // A hatch loop of 200 vertices and one of 200 line edges: 127 points
    // each, closed by the first.
    auto* hatch = new AcDbHatch;
    hatch->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    AcGePoint2dArray ring;
    AcGeDoubleArray bulges;
    for (int i = 0; i < 200; ++i) {
        ring.append(AcGePoint2d(10 * std::cos(i * 0.0314159), 10 * std::sin(i * 0.0314159)));
        bulges.append(0.0);
    }
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, ring, bulges);
    OdDbHatch::EdgeList edges;
    for (int i = 0; i < 200; ++i)
        edges.append(OdDbHatch::Edge::line(AcGePoint2d(20 + i * 0.1, 0), AcGePoint2d(20 + (i + 1) * 0.1, i % 2)));
    hatch->appendLoop(OdDbHatch::kDefault, edges);
    auto* solid = new AcDbSolid(AcGePoint3d(-10, -10, 0), AcGePoint3d(10, -10, 0), AcGePoint3d(-10, -5, 0),
                                AcGePoint3d(10, -5, 0));
    addBlock(db, "H", {hatch, solid});
    RecordedDC dc(64, 40);
    Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), "H");
    std::vector<GdiCall> polygons = dc.named("Polygon");
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[0].args.size(), 2u * 128u);  // 127 points and the first again
    EXPECT_EQ(polygons[1].args.size(), 2u * 128u);
    EXPECT_EQ(polygons[2].args.size(), 8u);         // the solid's two triangles, closed
    EXPECT_EQ(polygons[3].args.size(), 8u);
    // A flood fill for each loop and each triangle of some size.
    EXPECT_EQ(dc.named("ExtFloodFill").size(), 4u);
}

TEST_F(Icons, AHatchArcOfANegativeBulgeTurnsItsOwnWay) {
    auto* hatch = new AcDbHatch;
    hatch->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    AcGePoint2dArray corners;
    AcGeDoubleArray bulges;
    for (auto [x, y, b] : {std::tuple{0.0, 0.0, -1.0}, {2.0, 0.0, 0.0}, {2.0, -2.0, 0.0}, {0.0, -2.0, 0.0}}) {
        corners.append(AcGePoint2d(x, y));
        bulges.append(b);
    }
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, corners, bulges);
    addBlock(db, "N", {hatch});
    // The half circle above (0,0)-(2,0), drawn clockwise there: GDI's
    // counter-clockwise chord from the end to the start.
    RecordedDC dc(64, 40);
    Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), "N");
    const std::vector<GdiCall> chords = dc.named("Chord");
    ASSERT_EQ(chords.size(), 1u);
    // From the point of (2, 0) to that of (0, 0): the first radial is to
    // the right of the second, so the chord covers the half above.
    EXPECT_GT(chords[0].args[4], chords[0].args[6]) << chords[0].toString();
}

TEST_F(Icons, NestedReferencesTurnLinesAndAttributesButNotTexts) {
    auto* t = new AcDbText;
    t->setTextString(OdString("T"));
    t->setHeight(2);
    t->setPosition(AcGePoint3d(0, 0, 0));
    auto* d = new AcDbAttributeDefinition;
    d->setTextString(OdString("D"));
    d->setTag(OdString("TAG"));
    d->setHeight(2);
    d->setPosition(AcGePoint3d(0, 5, 0));
    AcDbObjectId inner = addBlock(db, "INNER", {line(0, 0, 10, 0), t, d});
    auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner);
    ref->setRotation(3.141592653589793 / 2);
    addBlock(db, "OUTER", {ref, line(0, 0, -10, 0)});
    RecordedDC dc(64, 40);
    Access::drawCell(gallery, dc.dc(), CRect(0, 0, 64, 40), "OUTER");
    // After the frame: the inner line turned upright, the outer one level.
    std::vector<GdiCall> moves = dc.named("MoveToEx"), lines = dc.named("LineTo");
    ASSERT_EQ(moves.size(), 4u);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(moves[2].args[0], lines[4].args[0]) << calls(moves) << calls(lines);
    EXPECT_NE(moves[2].args[1], lines[4].args[1]);
    EXPECT_EQ(moves[3].args[1], lines[5].args[1]);
    // The text keeps its own angle (escapement 0), the attribute
    // definition turns with the reference (900 tenths of a degree).
    std::vector<long> escapements;
    for (const GdiCall& c : dc.named("SelectObject"))
        if (c.text.rfind("font ", 0) == 0) escapements.push_back(c.args.size() > 2 ? c.args[2] : -1);
    EXPECT_EQ(calls(dc.named("TextOut")).find("TextOut("), 0u);
    ASSERT_EQ(escapements.size(), 2u) << calls(dc.named("SelectObject"));
    EXPECT_EQ(escapements[0], 0);
    EXPECT_EQ(escapements[1], 900);
}

// ---- A page over a library of symbols, as a person sees it

namespace {

AcDbEntity* arcOf(double x, double y, double r, double from, double to) {
    return new AcDbArc(AcGePoint3d(x, y, 0), r, from, to);
}

AcDbText* label(const char* s, double x, double y, double h) {
    auto* t = new AcDbText;
    t->setTextString(OdString(s));
    t->setPosition(AcGePoint3d(x, y, 0));
    t->setHeight(h);
    return t;
}

AcDbPolyline* rectangle(double x0, double y0, double x1, double y1) {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(x0, y0));
    p->addVertexAt(1, AcGePoint2d(x1, y0));
    p->addVertexAt(2, AcGePoint2d(x1, y1));
    p->addVertexAt(3, AcGePoint2d(x0, y1));
    p->setClosed(true);
    return p;
}

AcDbHatch* filled(double x0, double y0, double x1, double y1) {
    auto* h = new AcDbHatch;
    h->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    AcGePoint2dArray corners;
    AcGeDoubleArray bulges;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
        corners.append(AcGePoint2d(x, y));
        bulges.append(0.0);
    }
    h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, corners, bulges);
    return h;
}

// Fourteen symbols of a lighting and power plan, the names and the
// descriptions as a dialog would list them.
void sampleLibrary(AcDbDatabase* db, CStringArray& names, CStringArray& descriptions) {
    const double pi = 3.141592653589793;
    struct Symbol {
        const char* name;
        const char* description;
        std::vector<AcDbEntity*> entities;
    };
    AcDbObjectId cross = addBlock(db, "十字", {line(-3, 0, 3, 0), line(0, -3, 0, 3)});
    auto* turned = new AcDbBlockReference(AcGePoint3d(0, 0, 0), cross);
    turned->setRotation(pi / 4);
    auto* wedge = new AcDbSolid(AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 6, 0), AcGePoint3d(0, 6, 0));
    auto* wave = new AcDbPolyline;
    for (int i = 0; i < 5; ++i) wave->addVertexAt(i, AcGePoint2d(i * 4.0, 0), i % 2 ? -1.0 : 1.0);
    auto* tag = new AcDbAttributeDefinition;
    tag->setTag(OdString("NO"));
    tag->setTextString(OdString("N1"));
    tag->setHeight(2.5);
    tag->setPosition(AcGePoint3d(-2, -8, 0));
    const Symbol symbols[] = {
        {"吸顶灯", "吸顶灯 40W", {circle(0, 0, 5), turned}},
        {"筒灯", "筒灯 13W", {circle(0, 0, 5), circle(0, 0, 2)}},
        {"荧光灯", "单管荧光灯 36W", {rectangle(-10, -1.5, 10, 1.5), line(-10, 0, 10, 0)}},
        {"双管荧光灯", "双管荧光灯 2x36W", {rectangle(-10, -3, 10, 3), line(-10, 1, 10, 1), line(-10, -1, 10, -1)}},
        {"单联开关", "单联单控开关", {circle(0, 0, 2), line(1.4, 1.4, 6, 6), line(6, 6, 7.5, 4.5)}},
        {"双联开关", "双联单控开关", {circle(0, 0, 2), line(1.4, 1.4, 6, 6), line(6, 6, 7.5, 4.5), line(4.5, 4.5, 6, 3)}},
        {"插座", "单相二三极插座", {arcOf(0, 0, 5, 0, pi), line(-5, 0, 5, 0), line(0, 5, 0, 8), wedge}},
        {"配电箱", "照明配电箱", {rectangle(-8, -4, 8, 4), filled(-8, -4, 8, 4)}},
        {"接线盒", "接线盒", {rectangle(-4, -4, 4, 4), line(-4, -4, 4, 4), line(-4, 4, 4, -4)}},
        {"应急灯", "应急照明灯", {circle(0, 0, 5), filled(-2, -2, 2, 2)}},
        {"导线", "导线 波形", {wave}},
        {"回路编号", "回路编号 WL1", {label("WL1", -4, -1.5, 3), line(-6, -3, 6, -3)}},
        {"编号灯", "带编号的灯", {circle(0, 0, 5), line(-3.5, -3.5, 3.5, 3.5), tag}},
        {"下一页", "下一页的第一个图块", {circle(0, 0, 3)}},
    };
    names.RemoveAll();
    descriptions.RemoveAll();
    for (const Symbol& s : symbols) {
        addBlock(db, s.name, s.entities);
        names.Add(s.name);
        descriptions.Add(s.description);
    }
}

}  // namespace

TEST_F(HostSession, APageOfTheSymbolLibrary) {
    CStringArray names, descriptions;
    sampleLibrary(db, names, descriptions);
    const int cellWidth = 72, cellHeight = 60, columns = 7, rows = 2;
    Gallery gallery;
    GalleryWindow window;
    ASSERT_TRUE(window.open(gallery, cellWidth * columns, cellHeight * rows));
    gallery.setRowNum(rows);
    gallery.setColNum(columns);
    gallery.init();
    gallery.setDwgDb(db);
    gallery.setDisplayBlocksName(names);
    gallery.setDisplayBlocksDesc(descriptions);
    gallery.setSeledBlockName(names[0]);
    gallery.refreshWindow();

    // Each block cell shows something besides its background and frame.
    vaelmor::ui::pumpMessages();
    {
        CClientDC screen(&gallery);
        for (int i = 0; i < 12; ++i) {
            const int left = (i % columns) * cellWidth, top = (i / columns) * cellHeight;
            int ink = 0;
            for (int y = top + 3; y < top + cellHeight - 3; ++y)
                for (int x = left + 3; x < left + cellWidth - 3; ++x) ink += screen.GetPixel(x, y) != RGB(0, 0, 0);
            EXPECT_GT(ink, 20) << (const char*)names[i];
        }
    }
    std::string png = vaelmor::testing::makeTempDir("gallery") + "gallery.png";
    ASSERT_TRUE(vaelmor::ui::renderPng(window.m_hWnd, png)) << vaelmor::ui::lastError();
    std::printf("the gallery page: %s\n", png.c_str());
    window.DestroyWindow();
}

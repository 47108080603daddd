// The room outlines as the room commands of both dialogs pick them - a
// rectangle from either corner, a polygon whose moving vertex goes when
// the user ends it, Enter right after the start, Esc - the guard that
// hides a dialog while the user picks, and the small drawing tools of the
// commands: erasing, appending to a block, zooming to a window.
#include <set>
#include <utility>

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "luxplan/common/CDialogHider.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/RoomOutlinePicks.h"
#include "point_dialog_fixture.h"
#include "sds.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

std::vector<OdGePoint2d> verticesOf(const OdDbObjectId& id) {
    std::vector<OdGePoint2d> points;
    OdDbPolylinePtr outline = OdDbPolyline::cast(id.openObject().get());
    if (outline.isNull()) return points;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
        OdGePoint2d p;
        outline->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

std::set<std::pair<double, double>> cornersOf(const OdDbObjectId& id) {
    std::set<std::pair<double, double>> corners;
    for (const OdGePoint2d& p : verticesOf(id)) corners.insert({p.x, p.y});
    return corners;
}

}  // namespace

class RoomPickTest : public PointDialogTest {
protected:
    // The session with two commands that pick as the room commands do.
    void startPicking() {
        startOnNewDrawing();
        vaelmor::host::addCommand("PICKRECT", "TEST", [this] { picked = PickRectangleOutline(outline); });
        vaelmor::host::addCommand("PICKPOLY", "TEST", [this] { picked = PickPolygonOutline(outline); });
    }
    int modelSpaceEntities() const {
        int count = 0;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ++count;
        return count;
    }

    OdDbObjectId outline;   // what the last pick gave
    bool picked = false;
};

TEST_F(RoomPickTest, ARectangleHasTheSameFourCornersFromEitherCornerAndNoHeight) {
    startPicking();
    ASSERT_TRUE(run("PICKRECT\n0,0\n10000,6000\n")) << utf8(printed());
    ASSERT_TRUE(picked);
    EXPECT_TRUE(shows("\n选择起点:"));
    EXPECT_TRUE(shows("\n选择终点:"));
    const OdDbObjectId fromLowerLeft = outline;
    ASSERT_TRUE(run("PICKRECT\n10000,6000,900\n0,0,900\n")) << utf8(printed());
    ASSERT_TRUE(picked);
    const OdDbObjectId fromUpperRight = outline;
    ASSERT_NE(fromLowerLeft, fromUpperRight);
    const std::set<std::pair<double, double>> expected = {{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}};
    EXPECT_EQ(cornersOf(fromLowerLeft), expected);
    EXPECT_EQ(cornersOf(fromUpperRight), expected);
    // The vertices run from the first corner up its side: (x1, y1), (x1, y2) ...
    const std::vector<OdGePoint2d> order = verticesOf(fromUpperRight);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_TRUE(order[0].isEqualTo(OdGePoint2d(10000, 6000)));
    EXPECT_TRUE(order[1].isEqualTo(OdGePoint2d(10000, 0)));
    OdDbPolylinePtr rectangle = OdDbPolyline::cast(fromUpperRight.openObject().get());
    EXPECT_TRUE(rectangle->isClosed());
    EXPECT_DOUBLE_EQ(rectangle->elevation(), 0.0);
    EXPECT_EQ(rectangle->ownerId(), db->getModelSpaceId());
}

TEST_F(RoomPickTest, ARectangleWithoutBothCornersLeavesTheOutlineAlone) {
    startPicking();
    for (const char* answers : {"ESC\n", "0,0\nESC\n", "\n"}) {
        const OdDbObjectId before = addOutline(0, 0, 1, 1);
        outline = before;
        const int entities = modelSpaceEntities();
        ASSERT_TRUE(run(std::string("PICKRECT\n") + answers)) << utf8(printed());
        EXPECT_FALSE(picked) << answers;
        EXPECT_EQ(outline, before) << answers;
        EXPECT_EQ(modelSpaceEntities(), entities) << answers;
    }
}

TEST_F(RoomPickTest, APolygonIsClosedWhileDraggedAndLosesTheVertexThatFollowedTheCursor) {
    startPicking();
    ASSERT_TRUE(run("PICKPOLY\n0,0\n4000,0\n4000,3000\n~1000,5000\n\n")) << utf8(printed());
    ASSERT_TRUE(picked);
    EXPECT_TRUE(shows("\n选择下一点:"));
    const std::vector<OdGePoint2d> vertices = verticesOf(outline);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_TRUE(vertices[0].isEqualTo(OdGePoint2d(0, 0)));
    EXPECT_TRUE(vertices[1].isEqualTo(OdGePoint2d(4000, 0)));
    EXPECT_TRUE(vertices[2].isEqualTo(OdGePoint2d(4000, 3000)));
    OdDbPolylinePtr polygon = OdDbPolyline::cast(outline.openObject().get());
    EXPECT_TRUE(polygon->isClosed());
    EXPECT_EQ(polygon->ownerId(), db->getModelSpaceId());

    // The last drag showed the room closed through the cursor.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    std::vector<OdGePoint3d> shown;
    for (const auto& p : previews.back()->primitives())
        if (p.kind != vaelmor::render::RecordedPrimitive::Text) shown.insert(shown.end(), p.points.begin(), p.points.end());
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(shown[3].isEqualTo(OdGePoint3d(1000, 5000, 0)));
    EXPECT_TRUE(shown[4].isEqualTo(OdGePoint3d(0, 0, 0)));
}

TEST_F(RoomPickTest, EnterRightAfterTheStartGivesAnOutlineOfOneVertex) {
    startPicking();
    ASSERT_TRUE(run("PICKPOLY\n1000,2000\n\n")) << utf8(printed());
    ASSERT_TRUE(picked);
    const std::vector<OdGePoint2d> vertices = verticesOf(outline);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_TRUE(vertices[0].isEqualTo(OdGePoint2d(1000, 2000)));
}

TEST_F(RoomPickTest, EscDuringThePolygonAddsNothingAndGivesTheNullId) {
    startPicking();
    const int entities = modelSpaceEntities();
    outline = addOutline(0, 0, 1, 1);
    ASSERT_TRUE(run("PICKPOLY\n0,0\n4000,0\n4000,3000\nESC\n")) << utf8(printed());
    EXPECT_TRUE(picked);
    EXPECT_TRUE(outline.isNull());
    EXPECT_EQ(modelSpaceEntities(), entities + 1);

    // Esc at the start: no drag, the id as it was.
    const OdDbObjectId before = addOutline(0, 0, 1, 1);
    outline = before;
    ASSERT_TRUE(run("PICKPOLY\nESC\n")) << utf8(printed());
    EXPECT_FALSE(picked);
    EXPECT_EQ(outline, before);
}

TEST_F(RoomPickTest, TheHiderHidesTheDialogAndShowsItAgainOnlyWhileItHasItsWindow) {
    startOnNewDrawing();
    ASSERT_TRUE(open()) << utf8(printed());
    CKPDrawIsolineDlg* d = dialog();
    {
        CDialogHider hider(d);
        EXPECT_FALSE(::IsWindowVisible(d->m_hWnd));
    }
    EXPECT_TRUE(::IsWindowVisible(d->m_hWnd));

    // A dialog without a window is left alone.
    CDialog windowless;
    { CDialogHider hider(&windowless); }
    { CDialogHider hider(nullptr); }
    EXPECT_EQ(windowless.GetSafeHwnd(), nullptr);

    // A dialog closed while the user picked frees itself: the hider does
    // not touch it.
    {
        CDialogHider hider(d);
        d->DestroyWindow();
    }
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(RoomPickTest, AppendToBlockEraseAndZoom) {
    startOnNewDrawing();
    OdDbObjectId id;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(100, 0, 0));
    AppendToBlock(id, line.get(), "没有的块", db);
    EXPECT_TRUE(id.isNull());
    AppendToBlock(id, line.get(), "*Model_Space", db);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(id.openObject()->ownerId(), db->getModelSpaceId());
    AppendToBlock(id, nullptr, "*Model_Space", db);
    EXPECT_TRUE(id.isNull());

    const OdDbObjectId drawn = addOutline(0, 0, 10, 10);
    DeleteEntityById(drawn);
    EXPECT_TRUE(drawn.isErased());
    DeleteEntityById(drawn);   // erased already: nothing
    DeleteEntityById(OdDbObjectId());
    EXPECT_TRUE(drawn.isErased());

    clearPrinted();
    ZoomWindow(OdGePoint3d(1000, 2000, 0), OdGePoint3d(5000, 4000, 0));
    ASSERT_TRUE(run("")) << utf8(printed());
    // No command was running, so the Escapes cancel nothing (and say
    // nothing); then the text typed, each word echoed as the host reads it.
    const std::string shown = printed();
    EXPECT_EQ(shown.find("*Cancel*"), std::string::npos) << shown;
    size_t at = 0;
    for (const char* word : {"Command: _.zoom\n", ": W\n", ": 1000.000000,2000.000000\n", ": 5000.000000,4000.000000\n"}) {
        at = shown.find(word, at == std::string::npos ? at : at + 1);
        EXPECT_NE(at, std::string::npos) << word << shown;
    }
    sds_resbuf centre{};
    sds_getvar("VIEWCTR", &centre);
    EXPECT_DOUBLE_EQ(centre.resval.rpoint[0], 3000.0);
    EXPECT_DOUBLE_EQ(centre.resval.rpoint[1], 3000.0);
}

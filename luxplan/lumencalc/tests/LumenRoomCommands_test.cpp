// The lumen dialog's room commands as the host runs them from its two
// buttons: a rectangle picked from either corner gives the same outline
// and room, the outline picked before goes; a polygon ended by Enter, by
// Enter after its start (one vertex, no area) or thrown away by Esc; a
// pick cancelled at its first point; the dialog hidden while the engineer
// picks and shown again; the commands with the dialog closed before or
// while the engineer picks.
#include "lumen_dialog_fixture.h"

#include <set>

#include "DbPolyline.h"
#include "luxplan/lumencalc/LumenCommands.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"

namespace ui = vaelmor::ui;

namespace {

// The vertices of an outline, in order.
std::vector<std::pair<double, double>> verticesOf(const OdDbObjectId& id) {
    std::vector<std::pair<double, double>> out;
    OdDbPolylinePtr outline = OdDbPolyline::cast(id.openObject(OdDb::kForRead).get());
    if (outline.isNull()) return out;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
        OdGePoint2d p;
        outline->getPointAt(i, p);
        out.push_back({p.x, p.y});
    }
    return out;
}

}  // namespace

class LumenRoomCommands : public LumenDialogTest {
protected:
    void SetUp() override {
        LumenDialogTest::SetUp();
        vaelmor::host::addCommand("KPOrlum_LYXS_RECT", "KPOrlum", KPOrlum_LYXS_RECT);
        vaelmor::host::addCommand("KPOrlum_LYXS_POLYGON", "KPOrlum", KPOrlum_LYXS_POLYGON);
        // What an engineer cannot do while the dialog is hidden, a test
        // can: close it in the middle of a pick.
        ui::registerVerb("closelumen", [](const std::string&, std::string&) {
            if (COrlumDlg* d = LiveLumenDialog()) d->DestroyWindow();
            return true;
        });
        open();
        act("set 287 10");
    }
    // A room button, then the host's answers (UTF-8 script lines).
    void pick(int button, const std::string& answers) {
        act("click " + std::to_string(button));
        vaelmor::host::runScript(answers);
        ui::pumpMessages();
    }
    bool visible() const { return dialog() && ::IsWindowVisible(dialog()->GetSafeHwnd()); }
};

TEST_F(LumenRoomCommands, ARectangleFromEitherCornerGivesTheSameRoom) {
    bool hiddenWhilePicking = true;
    ui::registerVerb("seehidden", [&](const std::string&, std::string&) {
        hiddenWhilePicking = hiddenWhilePicking && !visible();
        return true;
    });
    pick(IDC_ORLUM_RECT_ROOM, "@seehidden\n0,0\n@seehidden\n12000,6000\n");
    EXPECT_TRUE(hiddenWhilePicking);
    EXPECT_TRUE(visible());
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "12");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "6");
    const OdDbObjectId first = dialog()->m_idRoom;
    const auto corners = verticesOf(first);
    EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{0, 0}, {0, 6000}, {12000, 6000}, {12000, 0}}));
    EXPECT_TRUE(OdDbPolyline::cast(first.openObject().get())->isClosed());

    pick(IDC_ORLUM_RECT_ROOM, "12000,6000\n0,0\n");
    const OdDbObjectId second = dialog()->m_idRoom;
    EXPECT_TRUE(first.isErased()) << "one outline in the drawing";
    const auto again = verticesOf(second);
    using Corners = std::set<std::pair<double, double>>;
    EXPECT_EQ(Corners(again.begin(), again.end()), Corners(corners.begin(), corners.end()));
    EXPECT_NE(again, corners) << "the same corners in another order";
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "12");
    EXPECT_EQ(text(IDC_ORLUM_CU), "-1") << "no luminaire chosen: no CU table";
}

TEST_F(LumenRoomCommands, APolygonEndedByEnterOrThrownAwayByEsc) {
    // 8 x 6 m: 48 m2 and 28 m round.
    pick(IDC_ORLUM_POLYGON_ROOM, "0,0\n8000,0\n8000,6000\n0,6000\n\n");
    EXPECT_TRUE(visible());
    const OdDbObjectId room = dialog()->m_idRoom;
    EXPECT_EQ(verticesOf(room), (std::vector<std::pair<double, double>>{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}));
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "8");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "6");

    // Enter right after the start: one vertex, no area.
    forget();
    pick(IDC_ORLUM_POLYGON_ROOM, "1000,1000\n\n");
    EXPECT_TRUE(room.isErased());
    EXPECT_EQ(verticesOf(dialog()->m_idRoom).size(), 1u);
    EXPECT_TRUE(said("房间面积=0!"));
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "8") << "the room stays";

    // Esc in the drag: no outline, and the one before gone.
    const OdDbObjectId single = dialog()->m_idRoom;
    forget();
    pick(IDC_ORLUM_POLYGON_ROOM, "0,0\n5000,0\nESC\n");
    EXPECT_TRUE(single.isErased());
    EXPECT_TRUE(dialog()->m_idRoom.isNull());
    EXPECT_TRUE(said("房间面积=0!"));
    EXPECT_TRUE(visible());
}

TEST_F(LumenRoomCommands, APickCancelledAtItsFirstPoint) {
    pick(IDC_ORLUM_RECT_ROOM, "0,0\n10000,5000\n");
    const OdDbObjectId before = dialog()->m_idRoom;
    for (int button : {IDC_ORLUM_RECT_ROOM, IDC_ORLUM_POLYGON_ROOM}) {
        forget();
        pick(button, "ESC\n");
        EXPECT_TRUE(said("房间面积=0!")) << button;
        EXPECT_TRUE(visible());
    }
    EXPECT_TRUE(before.isErased());
    EXPECT_EQ(dialog()->m_idRoom, before) << "the dialog keeps the erased id";
    EXPECT_EQ(text(IDC_ORLUM_WIDTH), "10");
    EXPECT_EQ(text(IDC_ORLUM_LENGTH), "5");
}

TEST_F(LumenRoomCommands, TheDialogClosedBeforeOrWhileTheEngineerPicks) {
    forget();
    pick(IDC_ORLUM_RECT_ROOM, "@closelumen\n0,0\n6000,3000\n");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(timesSaid("对话框已关闭!"), 1);
    EXPECT_FALSE(said("房间面积"));
    forget();
    vaelmor::host::runScript("KPOrlum_LYXS_RECT\nKPOrlum_LYXS_POLYGON\n");
    EXPECT_EQ(timesSaid("对话框已关闭!"), 2);
}

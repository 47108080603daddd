// Drags go through the host's user-interface object.
#include <gtest/gtest.h>

#include "OddbTestSupport.h"

namespace {

// A host that feeds the drag two points, then ends it.
class ScriptedUI : public OdEdUIBase {
public:
    std::vector<OdGePoint3d> points{OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0)};
    int updates = 0;
    // Samples and updates until the sampler returns something other than kNormal. kNull stands for
    // the end of the script and is turned into kNormal, while any other status is passed on. With
    // two points there are two updates, and the third sample ends the drag.
    OdEdJig::DragStatus runJig(OdEdJig& jig) override {
        OdEdJig::DragStatus s;
        while ((s = jig.sampler()) == OdEdJig::kNormal) {
            jig.update();
            ++updates;
        }
        return s == OdEdJig::kNull ? OdEdJig::kNormal : s;
    }
    // Takes points from the front. When none is left, p is not touched, so the jig keeps the last
    // point it was given.
    OdEdJig::DragStatus jigAcquirePoint(OdEdJig&, OdGePoint3d& p, const OdGePoint3d*) override {
        if (points.empty()) return OdEdJig::kNull;
        p = points.front();
        points.erase(points.begin());
        return OdEdJig::kNormal;
    }
    OdEdJig::DragStatus jigAcquireDist(OdEdJig&, double&, const OdGePoint3d*) override { return OdEdJig::kCancel; }
    OdEdJig::DragStatus jigAcquireAngle(OdEdJig&, double&, const OdGePoint3d*) override { return OdEdJig::kCancel; }
    OdEdJig::DragStatus jigAcquireString(OdEdJig&, OdString&) override { return OdEdJig::kCancel; }
};

class MoveJig : public OdEdJig {
public:
    explicit MoveJig(OdEdUIBase* ui) : OdEdJig(ui), m_point(OdDbPoint::createObject()) {}
    // The point goes into m_at, and update() then copies it to the entity. An ended or cancelled
    // sample therefore does not move the entity.
    DragStatus sampler() override {
        setUserInputControls(0x82);
        return acquirePoint(m_at);
    }
    bool update() override {
        m_point->setPosition(m_at);
        return true;
    }
    OdDbEntity* entity() const override { return m_point.get(); }
    OdGePoint3d m_at;
    OdDbPointPtr m_point;
};

}  // namespace

TEST(EdJig, TheDragRunsThroughTheHostsInterface) {
    ScriptedUI ui;
    MoveJig jig(&ui);
    jig.setDispPrompt(OdString(L"\n选择放置点<右键取消>:"));
    EXPECT_EQ(jig.drag(), OdEdJig::kNormal);
    EXPECT_EQ(ui.updates, 2);
    EXPECT_EQ(jig.m_point->position(), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(jig.userInputControls(), 0x82);
    // Without a host interface a drag is cancelled.
    MoveJig orphan(nullptr);
    // Clears the current interface as well, so that the jig made with a null one has no other to
    // turn to.
    odedSetCurrentUI(nullptr);
    EXPECT_EQ(orphan.drag(), OdEdJig::kCancel);
}

// The point-pick drag's sampler on a scripted host interface: a sample on
// the spot of the one before reports "no change", across picks too, while
// a cancel or an empty answer is passed on whatever the point.
#include <gtest/gtest.h>

#include <deque>

#include "KpEPointJig.h"

namespace {

// A host interface that answers point requests from a list and runs a
// drag as the host does: update after a new sample, the drag's end at a
// click (a "no change" click included) or any other answer.
class ScriptedUI : public OdEdUIBase {
public:
    struct Answer {
        OdGePoint3d point;
        OdEdJig::DragStatus status;
    };
    std::deque<Answer> answers;
    std::vector<OdEdJig::DragStatus> sampled;
    int updates = 0;
    int controls = 0;
    int cursor = 0;

    OdEdJig::DragStatus runJig(OdEdJig& jig) override {
        for (;;) {
            bool click = !answers.empty() && answers.front().status == OdEdJig::kNormal;
            OdEdJig::DragStatus s = jig.sampler();
            if (s == OdEdJig::kNormal) {
                jig.update();
                ++updates;
            }
            if (s == OdEdJig::kNoChange && click) return OdEdJig::kNormal;
            if (s != OdEdJig::kNormal && s != OdEdJig::kNoChange) return s;
            if (click) return OdEdJig::kNormal;
        }
    }
    OdEdJig::DragStatus jigAcquirePoint(OdEdJig& jig, OdGePoint3d& point, const OdGePoint3d*) override {
        controls = jig.userInputControls();
        cursor = jig.specialCursorType();
        if (answers.empty()) return OdEdJig::kCancel;
        Answer a = answers.front();
        answers.pop_front();
        point = a.point;
        return a.status;
    }
    OdEdJig::DragStatus jigAcquireDist(OdEdJig&, double&, const OdGePoint3d*) override { return OdEdJig::kCancel; }
    OdEdJig::DragStatus jigAcquireAngle(OdEdJig&, double&, const OdGePoint3d*) override { return OdEdJig::kCancel; }
    OdEdJig::DragStatus jigAcquireString(OdEdJig&, OdString&) override { return OdEdJig::kCancel; }
};

}  // namespace

TEST(KpEPointJig, SamplesOnTheSameSpotReportNoChange) {
    ScriptedUI ui;
    KpEPointJig jig(&ui, 8, "\n选择对象:");
    const OdGePoint3d a(101.5, 7, 0), b(102.5, 7, 0);
    ui.answers = {{a, OdEdJig::kNormal}, {a, OdEdJig::kNormal}, {b, OdEdJig::kNormal}, {b, OdEdJig::kCancel},
                  {b, OdEdJig::kNull}};
    const OdEdJig::DragStatus expected[] = {OdEdJig::kNormal, OdEdJig::kNoChange, OdEdJig::kNormal,
                                            OdEdJig::kCancel, OdEdJig::kNull};
    for (OdEdJig::DragStatus e : expected) EXPECT_EQ(jig.sampler(), e);
    EXPECT_EQ(ui.controls, 130);
    EXPECT_EQ(ui.cursor, 8);
    EXPECT_EQ(jig.point(), b);
}

TEST(KpEPointJig, ASecondPickOnTheSameSpotStillPicks) {
    const OdGePoint3d spot(55.25, -3, 0);
    for (int pick = 0; pick < 2; ++pick) {
        ScriptedUI ui;
        ui.answers = {{spot, OdEdJig::kNormal}};
        KpEPointJig jig(&ui, 8, "\n选择对象:");
        EXPECT_EQ(jig.runDrag(), OdEdJig::kNormal) << "pick " << pick;
        EXPECT_EQ(jig.point(), spot);
        // The second pick's only sample repeats the first pick's point: no
        // update, but the point is taken.
        EXPECT_EQ(ui.updates, pick == 0 ? 1 : 0);
        auto* preview = static_cast<KpEPoint*>(jig.entity());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->point(), pick == 0 ? spot : OdGePoint3d());
    }
}

TEST(KpEPointJig, CancelledDrag) {
    ScriptedUI ui;
    ui.answers = {{OdGePoint3d(9, 9, 9), OdEdJig::kCancel}};
    KpEPointJig jig(&ui, 8, "");
    EXPECT_EQ(jig.runDrag(), OdEdJig::kCancel);
}

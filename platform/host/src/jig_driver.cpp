// Running a module's drag as a host runs it. For each sample: the jig's
// sampler, which acquires the next answer; then its update, unless it said
// nothing changed; then one worldDraw of its preview entity into a new
// recording. A cursor move ("~x,y") is a sample; a click ends the drag after
// its own sample has been drawn, so the accepted point is drawn before
// drag() returns. A click on the same spot as the sample before it (the
// sampler answers kNoChange) still ends the drag normally.
//
// The host is the drawing library's user-interface object (OdEdUIBase):
// OdEdJig::drag and the jig's acquire calls come here.
#include <cmath>
#include <cstring>

#include "DbEntity.h"
#include "EdJig.h"
#include "answer_parse.h"
#include "drawing_state.h"
#include "odre.h"
#include "session.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/picture.h"

using namespace vaelmor::host;

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Want { Point, Distance, Angle, Text };

// The drag that is running, and what its last acquisition was.
struct DragState {
    bool ended = false;             // the last answer ends the drag (not a cursor move)
    int acquisitions = 0;           // answers taken since the drag began
    bool promptShown = false;       // the display prompt is printed once
};

class HostDragUi : public OdEdUIBase {
public:
    OdEdJig::DragStatus runJig(OdEdJig& jig) override;
    OdEdJig::DragStatus jigAcquirePoint(OdEdJig& jig, OdGePoint3d& point, const OdGePoint3d* base) override {
        return acquire(jig, Want::Point, base, &point, nullptr, nullptr);
    }
    OdEdJig::DragStatus jigAcquireDist(OdEdJig& jig, double& distance, const OdGePoint3d* base) override {
        return acquire(jig, Want::Distance, base, nullptr, &distance, nullptr);
    }
    OdEdJig::DragStatus jigAcquireAngle(OdEdJig& jig, double& angle, const OdGePoint3d* base) override {
        return acquire(jig, Want::Angle, base, nullptr, &angle, nullptr);
    }
    OdEdJig::DragStatus jigAcquireString(OdEdJig& jig, OdString& text) override {
        return acquire(jig, Want::Text, nullptr, nullptr, nullptr, &text);
    }

    int lastCursor = OdEdJig::kNoSpecialCursor;  // the special cursor of the last sample

private:
    OdEdJig::DragStatus acquire(OdEdJig& jig, Want want, const OdGePoint3d* base, OdGePoint3d* point,
                                double* value, OdString* text);
    void recordSample(OdEdJig& jig);

    DragState* running_ = nullptr;  // null outside runJig
};

HostDragUi& hostUi() {
    static HostDragUi ui;
    return ui;
}

void applyOrtho(const OdGePoint3d& base, OdGePoint3d& p) {
    if (std::fabs(p.x - base.x) >= std::fabs(p.y - base.y)) p.y = base.y;
    else p.x = base.x;
}

OdEdJig::DragStatus HostDragUi::acquire(OdEdJig& jig, Want want, const OdGePoint3d* base, OdGePoint3d* point,
                                        double* value, OdString* text) {
    Session& s = Session::instance();
    DragState local;
    DragState& st = running_ ? *running_ : local;
    int controls = jig.userInputControls();
    lastCursor = jig.specialCursorType();
    KeywordList keywords(jig.keywordList().toNarrow());
    std::string prompt = jig.dispPrompt().toNarrow();
    std::string shown = st.promptShown ? std::string() : prompt;
    st.promptShown = true;
    for (;;) {
        Answer a = s.readAnswer(shown, want == Want::Text);
        shown = prompt;
        ++st.acquisitions;
        st.ended = true;
        if (a.kind == Answer::Cancel || a.kind == Answer::Dry) return OdEdJig::kCancel;
        if (a.kind != Answer::Text) continue;
        if (a.text.empty()) {
            if (controls & OdEdJig::kNullResponseAccepted) return OdEdJig::kNull;
            continue;
        }
        std::string keyword;
        int index = 0;
        if (keywords.match(a.text, keyword, index)) {
            s.lastInput = keyword;
            if (index >= 1 && index <= 9) return (OdEdJig::DragStatus)(OdEdJig::kKW1 + index - 1);
            return OdEdJig::kOther;
        }
        if (want == Want::Text) {
            *text = OdString(a.text.c_str());
            return OdEdJig::kNormal;
        }
        double p[3];
        bool move = parseCursorMove(a.text, p);
        bool is3d = false;
        bool click = !move && parsePoint(a.text, p, &is3d);
        double number = 0.0;
        bool isNumber = !move && !click && want != Want::Point && parseReal(a.text, number);
        if (move || click) {
            OdGePoint3d q(p[0], p[1], (is3d && (controls & OdEdJig::kAccept3dCoordinates)) ? p[2] : 0.0);
            if (base && (controls & OdEdJig::kGovernedByOrthoMode) && s.vars.getShort("ORTHOMODE") == 1)
                applyOrtho(*base, q);
            st.ended = click;
            if (click && !(controls & OdEdJig::kDontUpdateLastPoint))
                s.vars.set("LASTPOINT", VarValue::ofPoint(q.x, q.y, q.z));
            if (want == Want::Point) {
                *point = q;
                return OdEdJig::kNormal;
            }
            OdGePoint3d from = base ? *base : OdGePoint3d(0, 0, 0);
            if (want == Want::Distance) {
                *value = from.distanceTo(q);
            } else {
                double angle = std::atan2(q.y - from.y, q.x - from.x);
                *value = angle < 0 ? angle + 2 * kPi : angle;
            }
            return OdEdJig::kNormal;
        }
        if (isNumber) {
            if (want == Want::Angle) number = number * kPi / 180.0;
            if ((controls & OdEdJig::kNoZeroResponseAccepted) && number == 0.0) {
                s.print("\nValue must be nonzero.");
                continue;
            }
            if ((controls & OdEdJig::kNoNegativeResponseAccepted) && number < 0.0) {
                s.print("\nValue must be positive.");
                continue;
            }
            *value = number;
            return OdEdJig::kNormal;
        }
        if (controls & OdEdJig::kAcceptOtherInputString) {
            s.lastInput = a.text;
            return OdEdJig::kOther;
        }
        s.print(keywords.empty() ? "\nInvalid point." : "\nPoint or option keyword required.");
    }
}

void HostDragUi::recordSample(OdEdJig& jig) {
    auto rec = std::make_unique<vaelmor::render::RecordingWorldDraw>();
    rec->setDragging(true);
    vaelmor::render::attachLayerTraits(*rec);
    vaelmor::render::recordEntity(jig.entity(), *rec);
    drawingState().previews.push_back(std::move(rec));
}

OdEdJig::DragStatus HostDragUi::runJig(OdEdJig& jig) {
    DragState st;
    DragState* outer = running_;
    running_ = &st;
    drawingState().previews.clear();
    OdEdJig::DragStatus result = OdEdJig::kCancel;
    bool drawn = false;
    for (;;) {
        int before = st.acquisitions;
        OdEdJig::DragStatus status = jig.sampler();
        // A sampler that takes no answer would sample the same nothing for ever.
        if (st.acquisitions == before) {
            result = status == OdEdJig::kNormal || status == OdEdJig::kNoChange ? OdEdJig::kCancel : status;
            break;
        }
        if (status == OdEdJig::kNoChange) {
            if (!st.ended) continue;
            if (!drawn) {
                jig.update();
                recordSample(jig);
            }
            result = OdEdJig::kNormal;
            break;
        }
        if (status != OdEdJig::kNormal) {
            result = status;
            break;
        }
        jig.update();
        recordSample(jig);
        drawn = true;
        if (st.ended) {
            result = OdEdJig::kNormal;
            break;
        }
    }
    running_ = outer;
    return result;
}

}  // namespace

OdEdUIBase* odreGetUiBase() { return &hostUi(); }

namespace vaelmor::host {

void installDragUi() { odedSetCurrentUI(&hostUi()); }

const std::vector<std::unique_ptr<render::RecordingWorldDraw>>& lastDragPreviews() {
    return drawingState().previews;
}

int lastDragCursor() { return hostUi().lastCursor; }

}  // namespace vaelmor::host

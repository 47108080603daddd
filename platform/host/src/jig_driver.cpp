// Running a module's drag as a host runs it. For each sample: the jig's
// sampler, which acquires the next answer; then its update, unless it said
// nothing changed; then one worldDraw of its preview entity into a new
// recording. A cursor move ("~x,y") is a sample; a click ends the drag after
// its own sample has been drawn, so the accepted point is drawn before
// drag() returns. A click on the same spot as the sample before it (the
// sampler answers kNoChange) still ends the drag normally.
#include <cmath>
#include <cstring>

#include "DbEntity.h"
#include "EdJig.h"
#include "answer_parse.h"
#include "drawing_state.h"
#include "session.h"
#include "vaelmor/codepage.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/picture.h"

using namespace vaelmor::host;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The drag that is running, and what its last acquisition was.
struct DragState {
    OdEdJig* jig = nullptr;         // null outside drag()
    bool ended = false;             // the last answer ends the drag (not a cursor move)
    int acquisitions = 0;           // answers taken since drag() began
    bool promptShown = false;       // the display prompt is printed once
};

DragState* running = nullptr;

enum class Want { Point, Distance, Angle };

std::string narrow(const OdString& s) { return s.toNarrow(); }

void applyOrtho(const OdGePoint3d& base, OdGePoint3d& p) {
    if (std::fabs(p.x - base.x) >= std::fabs(p.y - base.y)) p.y = base.y;
    else p.x = base.x;
}

OdEdJig::DragStatus acquire(OdEdJig& jig, Want want, const OdGePoint3d* base, OdGePoint3d* point,
                            double* value) {
    Session& s = Session::instance();
    DragState local;
    DragState& st = running ? *running : local;
    int controls = jig.userInputControls();
    KeywordList keywords(narrow(jig.keywordList()));
    std::string prompt = narrow(jig.dispPrompt());
    std::string shown = st.promptShown ? std::string() : prompt;
    st.promptShown = true;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown = prompt;
        ++st.acquisitions;
        st.ended = true;
        if (a.kind == Answer::Cancel || a.kind == Answer::Dry) return OdEdJig::kCancel;
        if (a.kind == Answer::Text && a.text.empty()) {
            if (controls & OdEdJig::kNullResponseAccepted) return OdEdJig::kNull;
            continue;
        }
        std::string keyword;
        int index = 0;
        if (a.kind == Answer::Text && keywords.match(a.text, keyword, index)) {
            s.lastInput = keyword;
            if (index >= 1 && index <= 9) return (OdEdJig::DragStatus)(OdEdJig::kKW1 + index - 1);
            return OdEdJig::kOther;
        }
        double p[3];
        bool move = a.kind == Answer::Text && parseCursorMove(a.text, p);
        bool is3d = false;
        bool click = !move && a.kind == Answer::Text && parsePoint(a.text, p, &is3d);
        double number = 0.0;
        bool isNumber = !move && !click && want != Want::Point && a.kind == Answer::Text && parseReal(a.text, number);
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
        if ((controls & OdEdJig::kAcceptOtherInputString) && a.kind == Answer::Text) {
            s.lastInput = a.text;
            return OdEdJig::kOther;
        }
        s.print(keywords.empty() ? "\nInvalid point." : "\nPoint or option keyword required.");
    }
}

void recordSample(OdEdJig& jig) {
    auto rec = std::make_unique<vaelmor::render::RecordingWorldDraw>();
    rec->setDragging(true);
    vaelmor::render::attachLayerTraits(*rec);
    vaelmor::render::recordEntity(jig.entity(), *rec);
    drawingState().previews.push_back(std::move(rec));
}

}  // namespace

OdEdJig::DragStatus OdEdJig::drag() {
    DragState st;
    st.jig = this;
    DragState* outer = running;
    running = &st;
    drawingState().previews.clear();
    DragStatus result = kCancel;
    bool drawn = false;
    for (;;) {
        int before = st.acquisitions;
        DragStatus status = sampler();
        // A sampler that takes no answer would sample the same nothing for ever.
        if (st.acquisitions == before) {
            result = status == kNormal || status == kNoChange ? kCancel : status;
            break;
        }
        if (status == kNoChange) {
            if (!st.ended) continue;
            if (!drawn) {
                update();
                recordSample(*this);
            }
            result = kNormal;
            break;
        }
        if (status != kNormal) {
            result = status;
            break;
        }
        update();
        recordSample(*this);
        drawn = true;
        if (st.ended) {
            result = kNormal;
            break;
        }
    }
    running = outer;
    return result;
}

OdEdJig::DragStatus OdEdJig::acquirePoint(OdGePoint3d& point) {
    return acquire(*this, Want::Point, nullptr, &point, nullptr);
}

OdEdJig::DragStatus OdEdJig::acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint) {
    return acquire(*this, Want::Point, &basePoint, &point, nullptr);
}

OdEdJig::DragStatus OdEdJig::acquireDist(double& distance) {
    return acquire(*this, Want::Distance, nullptr, nullptr, &distance);
}

OdEdJig::DragStatus OdEdJig::acquireDist(double& distance, const OdGePoint3d& basePoint) {
    return acquire(*this, Want::Distance, &basePoint, nullptr, &distance);
}

OdEdJig::DragStatus OdEdJig::acquireAngle(double& angle) {
    return acquire(*this, Want::Angle, nullptr, nullptr, &angle);
}

OdEdJig::DragStatus OdEdJig::acquireAngle(double& angle, const OdGePoint3d& basePoint) {
    return acquire(*this, Want::Angle, &basePoint, nullptr, &angle);
}

namespace vaelmor::host {

const std::vector<std::unique_ptr<render::RecordingWorldDraw>>& lastDragPreviews() {
    return drawingState().previews;
}

}  // namespace vaelmor::host

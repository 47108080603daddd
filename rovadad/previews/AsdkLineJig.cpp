// The drag of the palette previews; see AsdkLineJig.h.
#include "rovadad/previews/AsdkLineJig.h"

#include "KpGlb.h"
#include "odre.h"
#include "rovadad/previews/AnnotationDragState.h"

namespace {

// The point of the previous sample, kept across every drag of the module
// (it starts at the origin): a sample at the same place draws nothing new.
OdGePoint3d& previousSample() {
    static OdGePoint3d point;
    return point;
}

// The input controls: the first point takes no zero or negative answers,
// accepts an empty answer and 3d points; the later points follow the
// host's orthogonal mode as well.
const int kFirstPointControls = OdEdJig::kNullResponseAccepted | OdEdJig::kNoZeroResponseAccepted |
                                OdEdJig::kNoNegativeResponseAccepted | OdEdJig::kAccept3dCoordinates;  // 226
const int kLaterPointControls = kFirstPointControls | OdEdJig::kGovernedByOrthoMode;                   // 227

}  // namespace

AsdkLineJig::AsdkLineJig(const OdGeVector3d& normal, OdEdUIBase* ui) : OdEdJig(ui), m_normal(normal) {}

AsdkLineJig::~AsdkLineJig() = default;

int AsdkLineJig::drag(const char* prompt) {
    m_entity = AsdkLinePtr(new AsdkLine);
    m_entity->setDatabaseDefaults(odreGetDatabase());
    DragState().normal = m_normal;
    setDispPrompt(KpGlb::TransToOdStr(prompt));
    const DragStatus status = OdEdJig::drag();
    if (status == kNormal) return 1;
    if (status == kCancel) return 2;
    return 0;
}

OdEdJig::DragStatus AsdkLineJig::sampler() {
    AnnotationDragState& state = DragState();
    if (state.stage == kStageFirstPoint) setUserInputControls(kFirstPointControls);
    else if (state.stage >= kStageSecondPoint && state.stage <= kStageDirectionOfMany)
        setUserInputControls(kLaterPointControls);
    DragStatus status = acquirePoint(m_point);
    if (status == kNormal) {
        if (state.stage == kStageSecondPoint || state.stage == kStageEndOfMany) state.bendPoint = m_point;
        else if (state.stage == kStageFirstPoint) state.anchorPoint = m_point;
    }
    if (m_point.isEqualTo(previousSample())) return status == kNormal ? kNoChange : status;
    previousSample() = m_point;
    return status;
}

bool AsdkLineJig::update() {
    DragState().cursorPoint = m_point;
    return true;
}

OdDbEntity* AsdkLineJig::entity() const { return m_entity.get(); }

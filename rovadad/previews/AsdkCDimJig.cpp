// The drag of the site-plan annotations; see AsdkCDimJig.h.
#include "rovadad/previews/AsdkCDimJig.h"

#include "KpGlb.h"
#include "odre.h"
#include "rovadad/builders/SitePlan.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"

namespace {

// The point of the previous sample, across the drags of the module.
OdGePoint3d& previousSample() {
    static OdGePoint3d point;
    return point;
}

// 3d points and an empty answer accepted, not governed by ortho.
const int kControls = OdEdJig::kNullResponseAccepted | OdEdJig::kAccept3dCoordinates;  // 130

}  // namespace

AsdkCDimJig::AsdkCDimJig(const OdGeVector3d& normal, const OdGePoint3d& position, int mode, OdEdUIBase* ui)
    : OdEdJig(ui), m_normal(normal), m_mode(mode), m_position(position) {
    ReadPlanBase(odreGetDatabase(), m_basePoint, m_realCoordinates);
    m_baseText = StoredBaseText(m_realCoordinates);
    readBaseText();
}

AsdkCDimJig::~AsdkCDimJig() = default;

void AsdkCDimJig::readBaseText() {
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (m_mode != 1 || !palette) return;
    m_baseText = BaseTextFromField(palette->ControlText(1057), m_realCoordinates);
}

OdEdJig::DragStatus AsdkCDimJig::drag() {
    m_entity = AsdkCDimPtr(new AsdkCDim);
    m_entity->setDatabaseDefaults(odreGetDatabase());
    m_entity->set(m_normal, m_mode == 1 ? 1 : 0, m_position, m_baseText, m_basePoint, m_realCoordinates);
    ResolveCoordinateTextStyle();
    setDispPrompt(KpGlb::TransToOdStr(m_mode == 1 ? "\n请选基准点位置:" : "\n请选择坐标标注点:"));
    const DragStatus status = OdEdJig::drag();
    if (status != kNormal) {
        m_objectId.setNull();
        return status;
    }
    m_entity->worldDraw(nullptr);
    return kNormal;
}

OdEdJig::DragStatus AsdkCDimJig::sampler() {
    setUserInputControls(kControls);
    setSpecialCursorType(kRotatedCrosshair);
    OdGePoint3d point = m_position;
    const DragStatus status = acquirePoint(point);
    if (point.isEqualTo(previousSample())) {
        if (status != kNormal) return status;
        // The point of a sample of an earlier drag, taken again: it is still
        // where the annotation goes.
        m_position = point;
        if (m_mode == 1) m_basePoint = point;
        readBaseText();
        return kNoChange;
    }
    previousSample() = point;
    if (status != kNormal) return status;
    m_position = point;
    if (m_mode == 1) m_basePoint = point;
    readBaseText();
    return status;
}

bool AsdkCDimJig::update() {
    m_entity->setPosition(m_position);
    SitePlanDragState& state = SitePlanState();
    state.basePoint = m_basePoint;
    state.realCoordinates = m_realCoordinates;
    return true;
}

OdDbEntity* AsdkCDimJig::entity() const { return m_entity.get(); }

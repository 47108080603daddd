// KpEPointJig: the point-pick drag and its shared previous point.
#include "KpEPointJig.h"

#include "KpGlb.h"
#include "odre.h"
#include "preview_entity.h"

namespace {

// Shared by every point pick of the process, and never reset (see the header).
OdGePoint3d previousSample;

}  // namespace

KpEPointJig::KpEPointJig(OdEdUIBase* ui, int cursorType, CString prompt)
    : OdEdJig(ui), m_prompt(prompt), m_cursorType(cursorType) {}

KpEPointJig::~KpEPointJig() = default;

OdEdJig::DragStatus KpEPointJig::runDrag() {
    m_entity = cadutil::createPreview<KpEPoint>();
    m_entity->setDatabaseDefaults(odreGetDatabase(), false);
    m_entity->setPoint(m_point);
    setDispPrompt(KpGlb::TransToOdStr(m_prompt));
    return drag();
}

OdEdJig::DragStatus KpEPointJig::sampler() {
    // 130: null responses accepted, 3D coordinates accepted.
    setUserInputControls(130);
    setSpecialCursorType(m_cursorType);
    DragStatus status = acquirePoint(m_point);
    if (m_point.isEqualTo(previousSample)) return status != kNormal ? status : kNoChange;
    previousSample = m_point;
    return status;
}

bool KpEPointJig::update() {
    m_entity->setPoint(m_point);
    return true;
}

OdDbEntity* KpEPointJig::entity() const { return m_entity.get(); }

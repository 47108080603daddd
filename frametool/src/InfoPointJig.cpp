// The information point's drag; see InfoPointJig.h.
#include "InfoPointJig.h"

#include "odre.h"
#include "preview_entity.h"

namespace {

// The last sampled point stays from one drag to the next, as the host's
// last point does.
OdGePoint3d lastInfoPoint;

}  // namespace

OdEdJig::DragStatus SampleFramePoint(OdEdJig& jig, OdGePoint3d& point, OdGePoint3d& last) {
    jig.setUserInputControls(0x83);
    OdEdJig::DragStatus status = jig.acquirePoint(point);
    if (point.isEqualTo(last)) {
        if (status == OdEdJig::kNormal) return OdEdJig::kNoChange;
        if (status == OdEdJig::kCancel || status == OdEdJig::kNull) return OdEdJig::kCancel;
        return status;
    }
    last = point;
    return status;
}

InfoPointJig::InfoPointJig(OdEdUIBase* ui) : OdEdJig(ui) {}

InfoPointJig::~InfoPointJig() = default;

OdEdJig::DragStatus InfoPointJig::run(const OdString& prompt) {
    m_entity = cadutil::createPreview<KpJigPointEntity>();
    m_entity->setDatabaseDefaults(odreGetDatabase(), false);
    m_entity->setPosition(m_point);
    setDispPrompt(prompt);
    return drag();
}

OdEdJig::DragStatus InfoPointJig::sampler() { return SampleFramePoint(*this, m_point, lastInfoPoint); }

bool InfoPointJig::update() {
    m_entity->setPosition(m_point);
    return true;
}

OdDbEntity* InfoPointJig::entity() const { return m_entity.get(); }

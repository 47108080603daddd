// The automatic placement's drag; see FrameRangeJig.h.
#include "FrameRangeJig.h"

#include <cmath>

#include "InfoPointJig.h"
#include "odre.h"
#include "preview_entity.h"

namespace {

// This drag's own last sampled point, kept from one drag to the next.
OdGePoint3d lastRangePoint;

}  // namespace

// Stores a reference to the caller's list, not a copy: the list must outlive the jig and stay
// unchanged during the drag.
FrameRangeJig::FrameRangeJig(OdEdUIBase* ui, const std::vector<frametool::FrameSize>& frames, double ratio)
    : OdEdJig(ui), m_frames(frames), m_ratio(ratio) {}

FrameRangeJig::~FrameRangeJig() = default;

// Builds a new preview entity for the drag and gives it both corners before drag() starts calling
// sampler() and update().
OdEdJig::DragStatus FrameRangeJig::run(const OdGePoint3d& corner1, const OdString& prompt) {
    m_corner1 = corner1;
    m_entity = cadutil::createPreview<KpEntZdfztk>();
    m_entity->setDatabaseDefaults(odreGetDatabase(), false);
    m_entity->corner1 = m_corner1;
    m_entity->corner2 = m_corner2;
    setDispPrompt(prompt);
    return drag();
}

OdEdJig::DragStatus FrameRangeJig::sampler() { return SampleFramePoint(*this, m_corner2, lastRangePoint); }

bool FrameRangeJig::update() {
    KpEntZdfztk& e = *m_entity;
    e.corner2 = m_corner2;
    // The last choice is cleared first, so a range that no frame fits leaves an empty path, which
    // the placement command takes as nothing to insert.
    e.framePath = "";
    e.frameWidth = 0;
    e.frameHeight = 0;
    // Absolute differences let the second corner lie on any side of the first.
    const double dx = std::fabs(m_corner2.x - m_corner1.x), dy = std::fabs(m_corner2.y - m_corner1.y);
    int chosen = frametool::ChooseFrameForRange(m_frames, m_ratio, dx, dy);
    if (chosen < 0) return true;
    e.framePath = m_frames[chosen].path;
    // List sizes are as drawn in the file; a width of 400 at ratio 2 is shown as 800.
    e.frameWidth = m_ratio * m_frames[chosen].width;
    e.frameHeight = m_ratio * m_frames[chosen].height;
    return true;
}

OdDbEntity* FrameRangeJig::entity() const { return m_entity.get(); }

// CAsdkVerticBreakLineJig: the break-line drag and its shared previous point.
#include "CAsdkVerticBreakLineJig.h"

#include "odre.h"
#include "preview_entity.h"

namespace {

// Shared by every break-line drag of the process, and never reset.
OdGePoint3d previousSample;

}  // namespace

CAsdkVerticBreakLineJig::CAsdkVerticBreakLineJig(OdEdUIBase* ui, const OdGePoint3d& foot, const OdGePoint3d& start,
                                                 const OdGePoint3d& end, const OdGePoint3d& centre, double radius,
                                                 int kind, OdUInt16 colour)
    : OdEdJig(ui), m_footPoint(foot), m_start(start), m_end(end), m_centre(centre), m_radius(radius), m_kind(kind),
      m_colour(colour) {}

CAsdkVerticBreakLineJig::~CAsdkVerticBreakLineJig() = default;

// The preview gets its curve and colour before drag() starts, since update() goes through
// m_entity, which is null until this point.
OdEdJig::DragStatus CAsdkVerticBreakLineJig::runDrag() {
    m_entity = cadutil::createPreview<CAsdkVerticBreakLine>();
    m_entity->setDatabaseDefaults(odreGetDatabase(), false);
    m_entity->setFootPoint(m_footPoint);
    m_entity->setCurve(m_start, m_end, m_centre, m_radius, m_kind);
    m_entity->setColour(m_colour);
    setDispPrompt(OdString("\n请给定另一点"));
    return drag();
}

OdEdJig::DragStatus CAsdkVerticBreakLineJig::sampler() {
    // 643: ortho mode, empty answers, 3D points, any blank ends the input.
    setUserInputControls(643);
    setSpecialCursorType(8);
    DragStatus status = acquirePoint(m_point);
    // The previous point outlives a drag: if one ended at (5,5) and the next starts there, its
    // first normal sample already gives kNoChange.
    if (m_point.isEqualTo(previousSample)) {
        if (status == kNormal) return kNoChange;
        if (status == kCancel || status == kNull) return kCancel;
        return status;
    }
    // Reached only when the point differs, so an empty answer here goes back as kNull, while on
    // the old spot it becomes kCancel.
    previousSample = m_point;
    return status;
}

bool CAsdkVerticBreakLineJig::update() {
    // Only the cursor end is moved; the preview's worldDraw finds the matching foot.
    m_entity->setCursorPoint(m_point);
    return true;
}

// The jig's smart pointer keeps its own reference; the result is null before runDrag.
OdDbEntity* CAsdkVerticBreakLineJig::entity() const { return m_entity.get(); }

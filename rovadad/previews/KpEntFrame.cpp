// The range preview and its drag; see KpEntFrame.h.
#include "rovadad/previews/KpEntFrame.h"

#include "GiWorldDraw.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "odre.h"

// Previews a rectangle between a fixed first corner and the cursor, and reports the extents
// chosen. The sampler stores the accepted point, update copies it into the entity's second corner,
// and worldDraw derives the other two corners from the pair. Nothing is added to the drawing; the
// caller reads FrameExtents after Run returns 0.
ODRX_DEFINE_MEMBERS(KpEntFrame, OdDbEntity, 23, 0, 1023, OdString("KpEntFrame"), OdString("KpEntFrame"))

namespace {

// 3d points and an empty answer accepted, governed by ortho mode.
const int kControls = OdEdJig::kGovernedByOrthoMode | OdEdJig::kNullResponseAccepted | OdEdJig::kAccept3dCoordinates;

}  // namespace

KpEntFrame::KpEntFrame() { odreRegisterDynamicObject(this, 1); }

KpEntFrame::~KpEntFrame() = default;

bool KpEntFrame::worldDraw(OdGiWorldDraw* worldDraw) const {
    const OdGePoint3d& a = corner1;
    const OdGePoint3d& b = corner2;
    // The sides run along the world x and y axes, and the first corner is repeated to close the
    // outline.
    const OdGePoint3d outline[5] = {a, OdGePoint3d(b.x, a.y, a.z), b, OdGePoint3d(a.x, b.y, a.z), a};
    worldDraw->geometry().polyline(5, outline);
    return true;
}

// The corners may come in any order: (4,3) and (0,0) give a minimum of (0,0) and a maximum of
// (4,3).
OdGeExtents3d FrameExtents(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdGeExtents3d extents;
    for (const OdGePoint3d& p : {a, OdGePoint3d(b.x, a.y, a.z), b, OdGePoint3d(a.x, b.y, a.z)}) extents.addPoint(p);
    return extents;
}

KpEntFrameJig::KpEntFrameJig(const OdGePoint3d& firstCorner, OdEdUIBase* ui) : OdEdJig(ui), m_firstCorner(firstCorner) {}

KpEntFrameJig::~KpEntFrameJig() = default;

int KpEntFrameJig::Run() {
    m_entity = KpEntFramePtr(new KpEntFrame);
    m_entity->setDatabaseDefaults(odreGetDatabase());
    m_entity->corner1 = m_firstCorner;
    m_entity->corner2 = m_cursor;
    setDispPrompt(KpGlb::TransToOdStr("\n请确定框选范围<左键确定,右键取消>:"));
    return drag() == kNormal ? 0 : -4;
}

// The leading :: is needed, as the member's own name hides the free function.
OdGeExtents3d KpEntFrameJig::FrameExtents() const { return ::FrameExtents(m_firstCorner, m_cursor); }

OdEdJig::DragStatus KpEntFrameJig::sampler() {
    setUserInputControls(kControls);
    OdGePoint3d point;
    const DragStatus status = acquirePoint(point, m_firstCorner);
    // The point is converted to world coordinates only when accepted, so a cancelled sample leaves
    // the last good corner in place.
    if (status == kNormal) m_cursor = KpGeo::Ucs2Wcs(point, false);
    return status;
}

bool KpEntFrameJig::update() {
    m_entity->corner2 = m_cursor;
    return true;
}

OdDbEntity* KpEntFrameJig::entity() const { return m_entity.get(); }

// The break-line drag, its preview and the previous sample they share.
#include "KPBreakLineJig.h"

#include "GiWorldDraw.h"
#include "break_line_foot.h"

namespace {

// Shared by every break-line drag of the library, and never reset.
AcGePoint3d previousSample;

}  // namespace

KPBreakLinePreview::~KPBreakLinePreview() = default;

// The foot is worked out anew at each drawing from the cursor that update() stored. It goes into a
// local first, so footPoint keeps its last good value when no foot is found.
bool KPBreakLinePreview::worldDraw(AcGiWorldDraw* worldDraw) const {
    worldDraw->subEntityTraits().setColor(colour);
    AcGePoint3d foot;
    if (!cadutil::breakLineFoot(foot, cursorPoint, a, b, centre, radius, mode)) return false;
    footPoint = foot;
    AcGePoint3d points[2] = {foot, cursorPoint};
    worldDraw->geometry().polyline(2, points);
    return true;
}

KPBreakLineJig::KPBreakLineJig(const AcGePoint3d& pick, const KPLineOperate::Curve& curve)
    : m_pick(pick), m_curve(curve) {}

KPBreakLineJig::~KPBreakLineJig() = default;

// The preview is made once and kept for later drags. kNoChange counts as success beside kNormal,
// because sampler() turns a normal point on the previous spot into it.
bool KPBreakLineJig::dragPoint() {
    if (m_preview.isNull()) {
        m_preview = OdSmartPtr<KPBreakLinePreview>(new KPBreakLinePreview);
        m_preview->footPoint = m_pick;
        m_preview->a = m_curve.a;
        m_preview->b = m_curve.b;
        m_preview->centre = m_curve.centre;
        m_preview->radius = m_curve.radius;
        m_preview->mode = m_curve.mode;
        m_preview->colour = m_curve.colour;
    }
    setDispPrompt(OdString("\n请给定另一点"));
    DragStatus status = drag();
    return status == kNormal || status == kNoChange;
}

AcEdJig::DragStatus KPBreakLineJig::sampler() {
    // 643: ortho mode, empty answers, 3D points, any blank ends the input.
    setUserInputControls(643);
    setSpecialCursorType(8);
    DragStatus status = acquirePoint(m_point);
    if (m_point.isEqualTo(previousSample)) {
        if (status == kNormal) return kNoChange;
        if (status == kCancel || status == kNull) return kCancel;
        return status;
    }
    // Stored whatever the status, so the next sample is compared with this spot even after an
    // answer that gave no normal point.
    previousSample = m_point;
    return status;
}

// Only the cursor moves here; worldDraw() derives the foot from it.
bool KPBreakLineJig::update() {
    m_preview->cursorPoint = m_point;
    return true;
}

// The pointer stays owned by m_preview and is null until dragPoint() has made the preview.
AcDbEntity* KPBreakLineJig::entity() const { return m_preview.get(); }

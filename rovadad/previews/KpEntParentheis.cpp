// The brace preview, its drag and the brace it builds; see KpEntParentheis.h.
#include "rovadad/previews/KpEntParentheis.h"

#include <algorithm>

#include "DbPolyline.h"
#include "GiWorldDraw.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "odre.h"

// Previews a brace over a base line and builds it as a polyline when the drag ends normally. The
// base is worked out beforehand by BraceBaseFrom and must be set on the jig before Run; the drag
// only chooses the side on which the brace opens out. The preview and BuildBrace both take their
// seven points from BraceOutline, so the result has the previewed shape.
ODRX_DEFINE_MEMBERS(KpEntParentheis, OdDbEntity, 23, 0, 1023, OdString("KpEntParentheis"), OdString("KpEntParentheis"))

namespace {

const int kControls = OdEdJig::kGovernedByOrthoMode | OdEdJig::kNullResponseAccepted | OdEdJig::kAccept3dCoordinates;

}  // namespace

// A twentieth of the length, held between r and 4r. With r = 10, a length of 100 gives 10, 500
// gives 25 and 2000 gives 40.
double BraceDepth(double length, double r) { return std::min(std::max(0.05 * length, r), 4 * r); }

BraceBase BraceBaseFrom(const OdGePoint3d& s, const OdGePoint3d& e, double u) {
    BraceBase b;
    const double length = s.distanceTo(e);
    OdGeVector3d d = e - s;
    // Coinciding ends leave the direction zero, which avoids a division by zero.
    if (length > 0) d /= length;
    b.start = s;
    b.end = e;
    b.direction = d;
    b.depth = u;
    b.startInner = s + d * u;
    b.endInner = e - d * u;
    // For a length of 100 and a depth of 5 the points lie at 5, 45, 50, 55 and 95 along the base.
    // They keep this order while the length is at least four times the depth.
    b.middleLeft = s + d * (length / 2 - u);
    b.middleRight = e - d * (length / 2 - u);
    b.middle = OdGePoint3d((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2);
    return b;
}

void BraceOutline(const BraceBase& b, const OdGePoint3d& cursor, OdGePoint3d out[7]) {
    OdGeVector3d n = b.direction.perpVector();
    n.normalize();
    // The normal is turned to the cursor's side of the base; a cursor on the base line keeps it as
    // it is.
    if ((cursor - b.middle).dotProduct(n) < 0) n = -n;
    const double u = b.depth;
    // A base from (0,0) to (100,0) with depth 5 and the cursor above gives (0,0), (5,5), (45,5),
    // (50,10), (55,5), (95,5), (100,0): the tip stands twice as high as the shoulders.
    out[0] = b.start;
    out[1] = b.startInner + n * u;
    out[2] = b.middleLeft + n * u;
    out[3] = b.middle + n * (2 * u);
    out[4] = b.middleRight + n * u;
    out[5] = b.endInner + n * u;
    out[6] = b.end;
}

KpEntParentheis::KpEntParentheis() { odreRegisterDynamicObject(this, 1); }

KpEntParentheis::~KpEntParentheis() = default;

bool KpEntParentheis::worldDraw(OdGiWorldDraw* worldDraw) const {
    OdGePoint3d outline[7];
    BraceOutline(base, cursor, outline);
    worldDraw->geometry().polyline(7, outline);
    return true;
}

OdDbObjectId BuildBrace(const BraceBase& base, const OdGePoint3d& cursor) {
    OdGePoint3d outline[7];
    BraceOutline(base, cursor, outline);
    OdDbPolylinePtr brace = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < 7; ++i) brace->addVertexAt(i, OdGePoint2d(outline[i].x, outline[i].y));
    brace->setClosed(false);
    OdDbObjectId id;
    KpEnt::AddEntToModalSpace(id, brace.get());
    return id;
}

KpEntParentheisJig::KpEntParentheisJig(OdEdUIBase* ui) : OdEdJig(ui) {}

KpEntParentheisJig::~KpEntParentheisJig() = default;

int KpEntParentheisJig::Run() {
    m_entity = KpEntParentheisPtr(new KpEntParentheis);
    m_entity->setDatabaseDefaults(odreGetDatabase());
    m_entity->base = base;
    setDispPrompt(KpGlb::TransToOdStr("\n请选择标注方向<左键确定,右键取消>:"));
    if (drag() != kNormal) return -4;
    // Reached only after a normal end, with the cursor of the last sample; otherwise Run returns
    // -4 and m_brace is not set.
    m_brace = BuildBrace(base, m_cursor);
    return 0;
}

OdEdJig::DragStatus KpEntParentheisJig::sampler() {
    setUserInputControls(kControls);
    return acquirePoint(m_cursor);
}

bool KpEntParentheisJig::update() {
    m_entity->cursor = m_cursor;
    return true;
}

OdDbEntity* KpEntParentheisJig::entity() const { return m_entity.get(); }

// The arrow preview and its drag; see KpEntArrow.h.
#include "rovadad/previews/KpEntArrow.h"

#include <cmath>

#include "DbBlockReference.h"
#include "GiWorldDraw.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "odre.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"

// Previews a set of arrows, one block reference per place, and inserts them when the drag ends
// normally. Each sample moves the cursor point; update hands it to the entity and works out the
// scale again from the palette's arrow length. The preview and the insertion both place arrows
// through PlaceArrowOnSide, so they agree on position and rotation. The preview's scale and arrow
// length sit in one static state shared by all KpEntArrow entities, while the jig keeps its own
// copies for the insertion.
ODRX_DEFINE_MEMBERS(KpEntArrow, OdDbEntity, 23, 0, 1023, OdString("KpEntArrow"), OdString("KpEntArrow"))

namespace {

const double kPi = 3.14159265358979323846;
const int kControls = OdEdJig::kGovernedByOrthoMode | OdEdJig::kNullResponseAccepted | OdEdJig::kAccept3dCoordinates;

// The palette's arrow length, its fields read first; false when it is gone.
bool paletteArrowLength(double& length) {
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (!palette) return false;
    // UpdateData(TRUE) moves the dialog's fields into its members; without it arrowLength would
    // hold the value of an earlier read.
    palette->UpdateData(TRUE);
    length = palette->arrowLength;
    return true;
}

}  // namespace

ArrowDragState& ArrowState() {
    static ArrowDragState state;
    return state;
}

// Gives the unit direction of the place, turned to the cursor's side. A cursor exactly level with
// the point keeps the stored direction, and a zero direction is returned as it is, since it cannot
// be normalized.
OdGeVector3d ArrowSide(const ArrowItem& place, const OdGePoint3d& cursor) {
    OdGeVector3d d = place.direction;
    if ((cursor - place.point).dotProduct(d) < 0) d = -d;
    if (!d.isZeroLength()) d.normalize();
    return d;
}

// The angle is brought into 0 to 2 pi and a quarter turn taken off, so that the block's own +Y
// axis runs from the first point to the second. From (0,1) to (0,0) atan2 gives -pi/2, which
// becomes 3 pi/2 and then a rotation of pi.
double ArrowRotation(const OdGePoint3d& from, const OdGePoint3d& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x);
    if (a < 0) a += 2 * kPi;
    return a - kPi / 2;
}

KpEntArrow::KpEntArrow() { odreRegisterDynamicObject(this, 1); }

KpEntArrow::~KpEntArrow() = default;

void KpEntArrow::set(const OdDbObjectId& blockId, const ArrowItemArray& places, double scale, double arrowLength,
                     double referenceLength, const OdGePoint3d& directionPoint) {
    // A caller may pass the entity's own array, which then needs no copy.
    if (&places != &m_places) m_places = places;
    m_blockId = blockId;
    ArrowState().scale = scale;
    ArrowState().arrowLength = arrowLength;
    m_referenceLength = referenceLength;
    m_directionPoint = directionPoint;
}

// The arrow points from the cursor's side towards the place. With the point at (0,0), direction
// (1,0) and cursor (5,3), the side is (1,0), the angle from (1,0) back to (0,0) is pi and the
// rotation is pi/2.
ArrowPlacement PlaceArrowOnSide(const ArrowItem& place, const OdGePoint3d& cursor) {
    ArrowPlacement placed;
    placed.position = place.point;
    placed.rotation = ArrowRotation(place.point + ArrowSide(place, cursor), place.point);
    return placed;
}

bool KpEntArrow::worldDraw(OdGiWorldDraw* worldDraw) const {
    ArrowDragState& state = ArrowState();
    if (!paletteArrowLength(state.arrowLength)) return false;
    // The block is scaled so that its reference length comes out as the arrow length times the
    // scale ratio: ratio 100, length 3 and reference 1.5 give 200. A reference of zero or less
    // gives scale 0 instead of a division by zero.
    state.scale = m_referenceLength > 0 ? CurrentScaleRatio() * state.arrowLength / m_referenceLength : 0.0;
    for (const ArrowItem& place : m_places) {
        const ArrowPlacement placed = PlaceArrowOnSide(place, m_directionPoint);
        OdDbBlockReferencePtr arrow = OdDbBlockReference::createObject();
        arrow->setBlockTableRecord(m_blockId);
        arrow->setPosition(placed.position);
        arrow->setRotation(placed.rotation);
        arrow->setScaleFactors(OdGeScale3d(state.scale, state.scale, state.scale));
        arrow->worldDraw(worldDraw);
    }
    return true;
}

KpEntArrowJig::KpEntArrowJig(const OdDbObjectId& blockId, const ArrowItemArray& places, double blockScale,
                             double arrowLength, double blockWidth, OdEdUIBase* ui)
    : OdEdJig(ui), m_blockId(blockId), m_places(places), m_blockScale(blockScale), m_arrowLength(arrowLength),
      m_blockWidth(blockWidth) {}

KpEntArrowJig::~KpEntArrowJig() = default;

int KpEntArrowJig::Run() {
    m_entity = KpEntArrowPtr(new KpEntArrow);
    m_entity->setDatabaseDefaults(odreGetDatabase());
    m_entity->set(m_blockId, m_places, m_blockScale, m_arrowLength, m_blockWidth, m_cursor);
    setDispPrompt(KpGlb::TransToOdStr("\n请确定箭头的方向<左键确定,右键取消>:"));
    // Any end of the drag but a normal one returns -4 and inserts nothing.
    if (drag() != kNormal) return -4;
    InsertArrows();
    return 0;
}

// Uses the cursor and scale left by the last sample and update. A place whose insertion yields a
// null id is left out, so the result can be shorter than the list of places.
OdDbObjectIdArray KpEntArrowJig::InsertArrows() {
    OdDbObjectIdArray ids;
    for (const ArrowItem& place : m_places) {
        const ArrowPlacement placed = PlaceArrowOnSide(place, m_cursor);
        OdDbObjectId id;
        KpBlock::InsertBlockRef(id, m_blockId, placed.position, OdGeScale3d(m_blockScale, m_blockScale, m_blockScale),
                                placed.rotation, 256, "");
        if (!id.isNull()) ids.append(id);
    }
    return ids;
}

// Every sample redraws: the sampler never answers "no change".
OdEdJig::DragStatus KpEntArrowJig::sampler() {
    setUserInputControls(kControls);
    return acquirePoint(m_cursor);
}

bool KpEntArrowJig::update() {
    m_entity->setDirectionPoint(m_cursor);
    if (!paletteArrowLength(m_arrowLength)) return false;
    // The same formula as in worldDraw, kept here for InsertArrows; the two must change together
    // or the inserted arrows will differ in size from the preview.
    m_blockScale = m_blockWidth > 0 ? CurrentScaleRatio() * m_arrowLength / m_blockWidth : 0.0;
    return true;
}

OdDbEntity* KpEntArrowJig::entity() const { return m_entity.get(); }

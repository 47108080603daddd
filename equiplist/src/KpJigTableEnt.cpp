// The material table's drag preview; see KpJigTableEnt.h.
#include "KpJigTableEnt.h"

#include <cstdio>

#include "DbBlockTableRecord.h"
#include "GiWorldDraw.h"
#include "KpView.h"
#include "OdError.h"
#include "odre.h"

// Draws a moving preview of a table block without creating a block reference. Each worldDraw call
// opens the block again through blockId, hands its leading entities one by one to KpView, and adds
// a rectangle only if some are left over. The drag sets the public fields; drawing just reads
// them. RegisterTableJigClass has to run before the class is used, and RemoveTableJigClass undoes
// it.
ODRX_DEFINE_MEMBERS(KpJigTableEnt, OdDbEntity, 23, 0, 1023, OdString("KpJigTableEnt"), OdString("KpJigTableEnt"))

KpJigTableEnt::KpJigTableEnt() { odreRegisterDynamicObject(this, 1); }

KpJigTableEnt::~KpJigTableEnt() = default;

bool KpJigTableEnt::worldDraw(OdGiWorldDraw* worldDraw) const {
    worldDraw->subEntityTraits().setColor(2);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    // True means no per-viewport drawing is needed, so an unset or unopenable block just shows
    // nothing.
    if (block.isNull()) return true;
    OdDbObjectIteratorPtr it = block->newIterator(true, true);
    if (it.isNull()) return true;
    // What KpView::ViewBlock draws of the block at the insertion scale, up
    // to the preview's share of its entities.
    const OdGeMatrix3d transform = OdGeMatrix3d::scaling(scale);
    const OdGePoint3d origin = block->origin();
    int drawn = 0;
    for (; !it->done() && drawn < kPreviewEntities; it->step(true, true), ++drawn) {
        const OdDbObjectId entityId = it->objectId();
        if (entityId.isNull()) return true;
        KpView::ViewEnt(worldDraw, entityId, origin, position, transform, 3);
    }
    // The iterator, not the count, decides: a block of exactly 2000 entities ends as done and gets
    // no outline, one of 2001 does.
    if (it->done() || !outline.isValidExtents()) return true;
    const OdGeVector3d offset = position - origin;
    const OdGePoint3d low = transform * outline.minPoint() + offset, high = transform * outline.maxPoint() + offset;
    // The first corner is repeated because a polyline does not close itself.
    const OdGePoint3d corners[5] = {low, OdGePoint3d(high.x, low.y, low.z), OdGePoint3d(high.x, high.y, low.z),
                                    OdGePoint3d(low.x, high.y, low.z), low};
    worldDraw->geometry().polyline(5, corners);
    return true;
}

namespace {

template <class Step>
void report(const char* what, Step step) {
    try {
        step();
    } catch (const OdError& e) {
        std::fprintf(stderr, "equiplist: KpJigTableEnt %s failed: %s\n", what, e.what());
    }
}

}  // namespace

void RegisterTableJigClass() {
    odreMountClass("KpJigTableEnt");
    report("registration", [] { KpJigTableEnt::rxInit(); });
}

void RemoveTableJigClass() {
    report("removal", [] { KpJigTableEnt::rxUninit(); });
}

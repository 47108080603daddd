// KpBlock: the block reference or the entity nearest to a point, among
// those that the host's crossing selection takes around it.
//
// A selected entity that cannot be reached ends a search with 0 and the
// null id, never with a code beside "1 found" that a caller testing the
// result for truth would take for a hit.
#include "KpBlock.h"

#include <cmath>

#include "DbCurve.h"
#include "DbPoint.h"
#include "odre.h"
#include "placed_entity.h"

namespace {

// The selection of the search square, released when it goes out of scope,
// whichever way the search ends.
class SquareSelection {
public:
    SquareSelection(const OdGePoint3d& point, double range, const sds_resbuf* filter) {
        double r = std::fabs(range);
        sds_point lower = {point.x - r, point.y - r, point.z};
        sds_point upper = {point.x + r, point.y + r, point.z};
        m_selected = sds_ssget("C", lower, upper, filter, m_set) == RTNORM;
    }
    ~SquareSelection() {
        if (m_selected) sds_ssfree(m_set);
    }
    SquareSelection(const SquareSelection&) = delete;
    SquareSelection& operator=(const SquareSelection&) = delete;

    long length() const {
        long n = 0;
        if (!m_selected || sds_sslength(m_set, &n) != RTNORM) return 0;
        return n;
    }
    // The id of the member at the index; null when it has none.
    OdDbObjectId idAt(long index) const {
        sds_name entity;
        OdDbObjectId id;
        if (sds_ssname(m_set, index, entity) == RTNORM) odreGetObjectId(id, entity);
        return id;
    }

private:
    sds_name m_set = {0, 0};
    bool m_selected = false;
};

// The best candidate so far: the first, or one strictly nearer.
struct Nearest {
    OdDbObjectId id;
    OdGePoint3d point;
    double distance = 0.0;
    bool found = false;

    void offer(OdDbObjectId candidate, const OdGePoint3d& at, double d) {
        if (found && !(d < distance)) return;
        id = candidate;
        point = at;
        distance = d;
        found = true;
    }
};

bool closestOnCurve(const OdDbEntity* entity, const OdGePoint3d& point, OdGePoint3d& closest) {
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    return curve && curve->getClosestPointTo(point, closest, false) == eOk;
}

}  // namespace

int KpBlock::FindNearBlock(OdDbObjectId& blockRefId, double& distance, OdGePoint3d point, double range,
                           sds_resbuf* filter) {
    blockRefId = OdDbObjectId::kNull;
    distance = 0.0;
    sds_resbuf* ownFilter = filter ? nullptr : sds_buildlist(RTDXF0, "INSERT", 0);
    SquareSelection selection(point, range, filter ? filter : ownFilter);
    if (ownFilter) sds_relrb(ownFilter);

    Nearest best;
    long n = selection.length();
    for (long i = 0; i < n; ++i) {
        OdDbObjectId id = selection.idAt(i);
        if (id.isNull() || !id.isValid()) return 0;
        OdDbObjectPtr object = id.openObject();
        if (object.isNull()) return 0;
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(object.get());
        if (reference.isNull()) continue;
        best.offer(id, reference->position(), point.distanceTo(reference->position()));
    }
    if (!best.found) return 0;
    blockRefId = best.id;
    distance = best.distance;
    return 1;
}

int KpBlock::FindNearEnt(OdDbObjectId& entityId, OdGePoint3d& nearPoint, double& distance, OdGePoint3d point,
                         double range, sds_resbuf* filter) {
    entityId = OdDbObjectId::kNull;
    distance = 0.0;
    SquareSelection selection(point, range, filter);

    Nearest best;
    long n = selection.length();
    for (long i = 0; i < n; ++i) {
        OdDbObjectId id = selection.idAt(i);
        if (id.isNull() || !id.isValid()) return 0;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (entity.isNull()) return 0;
        OdGePoint3d q = point;
        if (entity->isKindOf(OdDbCurve::desc())) {
            if (!closestOnCurve(entity.get(), point, q)) continue;
        } else if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity.get()).get()) {
            // Only a point found counts: a reference without a definition
            // has no nearest point, and is not at distance 0.
            if (GetClosestPointToBlockRef(q, reference, point) != 1) continue;
        } else if (OdDbPoint* pointEntity = OdDbPoint::cast(entity.get()).get()) {
            q = pointEntity->position();
        } else {
            continue;  // multilines, texts and every other kind have no nearest point here
        }
        best.offer(id, q, point.distanceTo(q));
    }
    if (!best.found) return 0;
    entityId = best.id;
    nearPoint = best.point;
    distance = best.distance;
    return 1;
}

int KpBlock::GetClosestPointToBlockRef(OdGePoint3d& closest, OdDbBlockReference* reference,
                                       const OdGePoint3d& point) {
    if (!reference) return 0;
    // The reference's own transformation, as the intersections use it: a
    // reference scaled unevenly is measured where it is drawn (a circle in
    // it is an ellipse, and its transformed copy is one).
    const OdGeMatrix3d xform = reference->blockTransform();

    OdDbObjectId blockId = reference->blockTableRecord();
    if (!blockId.isValid()) return 5;
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (definition.isNull()) return 0;
    OdDbObjectIteratorPtr it = definition->newIterator(true, true);
    if (it.isNull()) return 0;

    Nearest best;
    for (; !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull() || !entity->isKindOf(OdDbCurve::desc())) continue;
        OdDbEntityPtr copy = cadutil::placedAsDrawn(entity.get(), xform);
        if (copy.isNull()) continue;
        OdGePoint3d q;
        if (!closestOnCurve(copy.get(), point, q)) continue;
        best.offer(OdDbObjectId(), q, point.distanceTo(q));
    }
    if (!best.found) return 0;
    closest = best.point;
    return 1;
}

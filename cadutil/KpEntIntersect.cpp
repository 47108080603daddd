// KpEnt's intersections: two entities as drawn, an entity with the
// contents of a block reference (placed by the reference's own
// transformation, so that a reference scaled unevenly meets what is drawn
// where it is drawn), and one entity with everything whose box meets its
// own, ordered along it.
#include "KpEnt.h"

#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCurve.h"
#include "DbMline.h"
#include "GePlane.h"
#include "KpEntOpen.h"
#include "odre.h"

namespace {

OdResult intersectAsDrawn(const OdDbEntity* first, const OdDbEntity* second, const OdGePlane* plane,
                          OdGePoint3dArray& points) {
    if (plane) return first->intersectWith(second, OdDb::kOnBothOperands, *plane, points);
    return first->intersectWith(second, OdDb::kOnBothOperands, points);
}

bool isBlockReference(const OdDbEntity* entity) { return entity->isKindOf(OdDbBlockReference::desc()); }

// The plane the intersections with the entity are projected on: a
// multiline always gives its own, anything else only when it has one.
bool projectionPlane(const OdDbEntity* entity, OdGePlane& plane) {
    OdDb::Planarity planarity;
    OdResult r = entity->getPlane(plane, planarity);
    return r == eOk || entity->isKindOf(OdDbMline::desc());
}

// Orders the points (and their ids) by distance along the curve; leaves
// them as found when the curve cannot place one of them.
void orderAlongCurve(const OdDbCurve* curve, OdGePoint3dArray& points, OdDbObjectIdArray& ids) {
    std::vector<double> distances;
    distances.reserve(points.size());
    for (const OdGePoint3d& p : points) {
        OdGePoint3d closest;
        double param = 0.0, distance = 0.0;
        if (curve->getClosestPointTo(p, closest, false) != eOk || curve->getParamAtPoint(closest, param) != eOk ||
            curve->getDistAtParam(param, distance) != eOk)
            return;
        distances.push_back(distance);
    }
    // An exchange sort: every later point nearer the start than the one
    // now at i trades places with it.
    for (unsigned i = 0; i < points.size(); ++i)
        for (unsigned j = i + 1; j < points.size(); ++j)
            if (distances[j] < distances[i]) {
                std::swap(distances[i], distances[j]);
                points.swap(i, j);
                ids.swap(i, j);
            }
}

}  // namespace

namespace kpent {

int intersectWithCandidates(OdGePoint3dArray& points, OdDbObjectIdArray& ids, OdDbEntity* entity,
                            const OdDbObjectIdArray& candidates, OdGePlane* plane) {
    for (const OdDbObjectId& candidate : candidates) {
        if (!candidate.isValid()) return -1;
        OdDbEntityPtr other = openEntity(candidate, OdDb::kForRead);
        OdGePoint3dArray found;
        if (KpEnt::CalIntersection(found, entity, other.get(), OdDb::kOnBothOperands, plane) != eOk) continue;
        for (const OdGePoint3d& p : found) {
            points.append(p);
            ids.append(candidate);
        }
    }
    return (int)points.size();
}

}  // namespace kpent

OdResult KpEnt::CalIntersection(OdArray<OdGePoint3d>& points, OdDbEntity* first, OdDbEntity* second, OdDb::Intersect,
                                OdGePlane* plane) {
    if (!first || !second || first == second) return eInvalidInput;
    points.clear();
    bool firstIsReference = isBlockReference(first), secondIsReference = isBlockReference(second);
    if (!firstIsReference && !secondIsReference) return intersectAsDrawn(first, second, plane, points);
    if (firstIsReference && secondIsReference) return eInvalidInput;
    int found = firstIsReference
                    ? RefIntersectWith(points, static_cast<OdDbBlockReference*>(first), second, plane)
                    : RefIntersectWith(points, static_cast<OdDbBlockReference*>(second), first, plane);
    return found <= 0 ? eNoIntersections : eOk;
}

int KpEnt::RefIntersectWith(OdArray<OdGePoint3d>& points, OdDbBlockReference* reference, OdDbEntity* entity,
                            OdGePlane* plane) {
    if (!reference || !entity) return 0;
    points.clear();
    OdGeMatrix3d placement = reference->blockTransform();
    OdDbObjectId blockId = reference->blockTableRecord();
    if (!blockId.isValid()) return -1;
    OdDbObjectPtr object = blockId.openObject(OdDb::kForRead);
    OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(object.get()).get();
    if (!block) return (int)points.size();

    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(true, true)) {
        OdDbEntityPtr inner = it->entity(OdDb::kForRead);
        if (inner.isNull()) continue;
        // The library's transformed copy may be of another kind than the
        // original (a circle scaled unevenly is no circle).
        OdDbEntityPtr placed;
        if (inner->getTransformedCopy(placement, placed) != eOk || placed.isNull()) continue;
        OdGePoint3dArray found;
        if (intersectAsDrawn(entity, placed.get(), plane, found) == eOk) points.append(found);
    }
    return (int)points.size();
}

int KpEnt::GetEntsInterset(OdArray<OdGePoint3d>& points, OdDbObjectIdArray& ids, OdDbObjectId id) {
    if (id.isNull() || !id.isValid()) return 0;
    points.clear();
    ids.clear();
    OdGeExtents3d box;
    if (GetEntExtents(box, id) != eOk) return 0;
    OdDbObjectIdArray candidates;
    if (GetEntsInExts(candidates, box, 3, odreGetDatabase(), nullptr) == 0) return 0;

    OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForRead);
    if (entity.isNull()) return 0;
    OdGePlane plane;
    bool hasPlane = projectionPlane(entity.get(), plane);
    int found = kpent::intersectWithCandidates(points, ids, entity.get(), candidates, hasPlane ? &plane : nullptr);
    if (found < 0) {
        points.clear();
        ids.clear();
        return found;
    }

    if (points.size() >= 2)
        if (const OdDbCurve* curve = OdDbCurve::cast(entity.get()).get()) orderAlongCurve(curve, points, ids);
    return (int)points.size();
}

int KpEnt::GetEntsInterset(OdDbObjectIdArray& ids, OdDbObjectId id) {
    if (id.isNull() || !id.isValid()) return 0;
    ids.clear();
    OdGePoint3dArray points;
    OdDbObjectIdArray met;
    if (GetEntsInterset(points, met, id) < 0) return -1;
    for (const OdDbObjectId& other : met)
        if (!ids.contains(other)) ids.append(other);
    return (int)ids.size();
}

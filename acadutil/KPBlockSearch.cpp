// KPBlock: nearest points and intersections on placed blocks, and the
// nearest reference or entity around a point.
//
// A placed block is measured as it is drawn: its entities go through the
// reference's own block transformation. (The routine this follows once
// rebuilt that transformation with y and z as long as x, so that a
// reference scaled unevenly was searched as if scaled evenly by x and
// answered points where nothing is drawn.)
#include "KPBlock.h"

#include <cmath>

#include "AcEdCommandLine.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCurve.h"
#include "DbMline.h"
#include "acadutil_blocks.h"
#include "placed_entity.h"

namespace {

// The nearest point found so far: a later one takes its place only when
// strictly nearer, so of equal distances the first found stays.
struct Nearest {
    bool found = false;
    AcGePoint3d point;
    double distance = 0.0;
    AcDbObjectId id;

    bool offer(const AcGePoint3d& candidate, const AcGePoint3d& from, AcDbObjectId of = AcDbObjectId()) {
        double d = candidate.distanceTo(from);
        if (found && d >= distance) return false;
        found = true;
        point = candidate;
        distance = d;
        id = of;
        return true;
    }
};

// The point of a curve (not extended) or a multiline nearest to p.
bool closestOnCurve(const AcDbEntity* entity, const AcGePoint3d& p, AcGePoint3d& closest) {
    if (const AcDbMline* mline = AcDbMline::cast(entity).get())
        return mline->getClosestPointTo(p, closest, false, false) == eOk;
    if (const AcDbCurve* curve = AcDbCurve::cast(entity).get()) return curve->getClosestPointTo(p, closest, false) == eOk;
    return false;
}

// Each entity of the reference's definition as it is drawn: a copy under
// the block transformation, handed to visit and then deleted. 0 when the
// definition does not open.
template <class Visit>
bool forEachPlacedEntity(AcDbBlockReference* ref, Visit visit) {
    if (!ref) return false;
    const AcGeMatrix3d placement = ref->blockTransform();
    AcDbObjectIdArray ids;
    if (acadutil::entitiesOf(ids, ref->blockTableRecord()) != Acad::eOk) return false;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        OdDbEntityPtr copy = cadutil::placedAsDrawn(entity, placement);
        if (!copy.isNull()) visit(copy.get());
        acdbClose(entity);
    }
    return true;
}

// The plane intersections are taken in: a multiline's own, else the
// entity's when it has one; false for none (intersect in space).
bool projectionPlane(const AcDbEntity* entity, AcGePlane& plane) {
    if (const AcDbMline* mline = AcDbMline::cast(entity).get()) {
        OdGeExtents3d box;
        AcGePoint3d on = mline->getGeomExtents(box) == eOk ? box.minPoint() : AcGePoint3d::kOrigin;
        plane.set(on, mline->normal());
        return true;
    }
    OdDb::Planarity planarity;
    return entity->getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

// Appends the intersections of two entities; false when the host failed.
bool intersect(const AcDbEntity* entity, const AcDbEntity* other, bool onPlane, const AcGePlane& plane,
               AcGePoint3dArray& points) {
    AcGePoint3dArray found;
    OdResult r = onPlane ? entity->intersectWith(other, AcDb::kOnBothOperands, plane, found)
                         : entity->intersectWith(other, AcDb::kOnBothOperands, found);
    if (r != eOk) return false;
    points.append(found);
    return true;
}

// The crossing selection of the square of half side radius around p.
int selectAround(ads_name set, const AcGePoint3d& p, double radius, const resbuf* filter) {
    ads_point a = {p.x - radius, p.y - radius, p.z};
    ads_point b = {p.x + radius, p.y + radius, p.z};
    return acedSSGet("C", a, b, filter, set);
}

}  // namespace

int KPBlock::GetClosestPointToBlockRef(AcGePoint3d& result, AcDbBlockReference* ref, const AcGePoint3d& p) {
    Nearest nearest;
    forEachPlacedEntity(ref, [&](AcDbEntity* copy) {
        AcGePoint3d closest;
        if (closestOnCurve(copy, p, closest)) nearest.offer(closest, p);
    });
    if (!nearest.found) return 0;
    result = nearest.point;
    return 1;
}

int KPBlock::RefIntersectWith(AcGePoint3dArray& points, AcDbBlockReference* ref, AcDbEntity* entity) {
    points.clear();
    if (!ref || !entity) return 0;
    AcGePlane plane;
    const bool onPlane = projectionPlane(entity, plane);
    forEachPlacedEntity(ref, [&](AcDbEntity* copy) { intersect(entity, copy, onPlane, plane, points); });
    return (int)points.size();
}

int KPBlock::FindNearBlock(AcDbObjectId& id, double& distance, AcGePoint3d p, double radius, resbuf* filter) {
    resbuf* built = filter ? nullptr : acutBuildList(RTDXF0, "INSERT", 0);
    ads_name set = {0, 0};
    int selected = selectAround(set, p, radius, filter ? filter : built);
    if (built) acutRelRb(built);
    if (selected != RTNORM) return 0;
    long length = 0;
    acedSSLength(set, &length);
    Nearest nearest;
    bool failed = false;
    for (long i = 0; i < length && !failed; ++i) {
        ads_name name;
        AcDbObjectId entityId;
        AcDbEntity* entity = nullptr;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(entityId, name) != Acad::eOk ||
            acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) {
            failed = true;
            break;
        }
        if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity).get())
            nearest.offer(reference->position(), p, entityId);
        acdbClose(entity);
    }
    acedSSFree(set);
    if (failed || !nearest.found) return 0;
    id = nearest.id;
    distance = nearest.distance;
    return 1;
}

int KPBlock::FindNearEnt(AcDbObjectId& id, AcGePoint3d& nearestPoint, double& distance, AcGePoint3d p,
                         double radius, resbuf* filter) {
    ads_name set = {0, 0};
    if (selectAround(set, p, radius, filter) != RTNORM) return 0;
    long length = 0;
    acedSSLength(set, &length);
    Nearest nearest;
    for (long i = 0; i < length; ++i) {
        ads_name name;
        AcDbObjectId entityId;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(entityId, name) != Acad::eOk) {
            acutPrintf("\n错误的获得实体的 id 值\n");
            acedSSFree(set);
            return 0;
        }
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) {
            acutPrintf("\n错误的读取实体数据\n");
            acedSSFree(set);
            return 0;
        }
        AcGePoint3d closest;
        if (closestOnCurve(entity, p, closest))
            nearest.offer(closest, p, entityId);
        else if (auto* reference = AcDbBlockReference::cast(entity).get())
            if (GetClosestPointToBlockRef(closest, reference, p)) nearest.offer(closest, p, entityId);
        acdbClose(entity);
    }
    acedSSFree(set);
    if (!nearest.found) return 0;
    id = nearest.id;
    nearestPoint = nearest.point;
    distance = nearest.distance;
    return 1;
}

int KPBlock::IsIntersectTwoEntity(AcGePoint3dArray& points, AcDbObjectId first, AcDbObjectId second) {
    if (first.isNull() || second.isNull() || first == second) return 0;
    AcDbEntity* a = nullptr;
    AcDbEntity* b = nullptr;
    if (acdbOpenObject(a, first, AcDb::kForRead) != Acad::eOk) return 0;
    if (acdbOpenObject(b, second, AcDb::kForRead) != Acad::eOk) {
        acdbClose(a);
        return 0;
    }
    auto* refA = AcDbBlockReference::cast(a).get();
    auto* refB = AcDbBlockReference::cast(b).get();
    int result = 0;
    if (refA && refB) {
        result = 0;
    } else if (refA || refB) {
        result = RefIntersectWith(points, refA ? refA : refB, refA ? b : a) > 0 ? 1 : 0;
    } else {
        AcGePlane plane;
        const bool onPlane = projectionPlane(a, plane);
        const size_t before = points.size();
        result = intersect(a, b, onPlane, plane, points) && points.size() > before ? 1 : 0;
    }
    acdbClose(b);
    acdbClose(a);
    return result;
}

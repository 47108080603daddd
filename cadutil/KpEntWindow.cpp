// KpEnt's searches by place: the entities whose boxes lie inside, across
// or outside a window, and those near a point. Only x and y count.
//
// A box that lies within the window with an edge on the window's edge
// counts as crossing it: frames and table cells drawn exactly on a
// window's edge are what the frame and table commands look for, and a
// box on the edge is neither strictly inside nor apart from the window.
#include "KpEnt.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "KpGlb.h"

namespace {

enum WindowMode { kInside = 1, kCrossing = 2, kOutside = 4 };

// The relations are taken on the box's edges rather than on its centre
// against a grown or shrunk window: the same tests, without the rounding
// of halves that can move a box on the edge to either side.
bool liesInside(const OdGeExtents3d& box, const OdGeExtents3d& window) {
    const OdGePoint3d &m = box.minPoint(), &M = box.maxPoint();
    const OdGePoint3d &lo = window.minPoint(), &hi = window.maxPoint();
    return m.x > lo.x && M.x < hi.x && m.y > lo.y && M.y < hi.y;
}

bool meets(const OdGeExtents3d& box, const OdGeExtents3d& window) {
    const OdGePoint3d &m = box.minPoint(), &M = box.maxPoint();
    const OdGePoint3d &lo = window.minPoint(), &hi = window.maxPoint();
    return m.x <= hi.x && M.x >= lo.x && m.y <= hi.y && M.y >= lo.y;
}

bool inMode(const OdGeExtents3d& box, const OdGeExtents3d& window, int mode) {
    bool inside = liesInside(box, window);
    if ((mode & kInside) && inside) return true;
    bool touches = meets(box, window);
    if ((mode & kCrossing) && touches && !inside) return true;
    return (mode & kOutside) && !touches;
}

}  // namespace

int KpEnt::GetEntsInExts(OdDbObjectIdArray& ids, OdGeExtents3d window, int mode, OdDbDatabase* database,
                         OdDbObjectIdArray* candidates) {
    if (!(mode & (kInside | kCrossing | kOutside))) return 0;
    OdDbObjectIdArray ownCopy;
    if (candidates == &ids) {
        ownCopy = ids;
        candidates = &ownCopy;
    }
    ids.clear();

    // An entity that meets the window, inside it or across, lies near it:
    // the drawing's index of boxes names those, in drawing order, so that a
    // search costs what lies near the window. Those outside it are all the
    // others, found by looking at every one.
    OdDbObjectIdArray entities;
    if (database && !(mode & kOutside)) {
        OdDbObjectIdArray near;
        OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().openObject(OdDb::kForRead);
        if (!modelSpace.isNull()) modelSpace->getEntitiesMeeting(window, near);
        GetEntIds(entities, near, CString(), CString(), CString("AcDbEntity"));
    } else if (database) {
        GetEntIds(entities, CString(), CString(), CString("AcDbEntity"), database);
    } else if (candidates) {
        GetEntIds(entities, *candidates, CString(), CString(), CString("AcDbEntity"));
    }

    for (const OdDbObjectId& id : entities) {
        OdGeExtents3d box;
        if (GetEntExtents(box, id) != eOk) continue;
        if (inMode(box, window, mode)) ids.append(id);
    }
    return (int)ids.size();
}

int KpEnt::GetEntsInExts(OdDbObjectIdArray& ids, OdGePoint3d center, double halfWidth, double halfHeight, int mode,
                         OdDbDatabase* database, OdDbObjectIdArray* candidates) {
    double hw = std::fabs(halfWidth), hh = std::fabs(halfHeight);
    OdGeExtents3d window(OdGePoint3d(center.x - hw, center.y - hh, center.z),
                         OdGePoint3d(center.x + hw, center.y + hh, center.z));
    return GetEntsInExts(ids, window, mode, database, candidates);
}

int KpEnt::GetEntAtPoint(OdDbObjectIdArray& ids, OdGePoint3d point, double tolerance, sds_resbuf* filter) {
    ids.clear();
    double t = std::fabs(tolerance);
    OdGePoint3d first(point.x - t, point.y - t, point.z);
    OdGePoint3d second(point.x + t, point.y + t, point.z);
    return KpGlb::SelectObjects(ids, "选择:", filter, &first, &second, 0);
}

int KpEnt::GetEntAtPoint(OdDbObjectIdArray& ids, OdDbObjectIdArray& candidates, OdGePoint3d point, double tolerance) {
    OdDbObjectIdArray ownCopy;
    const OdDbObjectIdArray* from = &candidates;
    if (&ids == &candidates) {
        ownCopy = candidates;
        from = &ownCopy;
    }
    ids.clear();
    double t = std::fabs(tolerance);
    for (const OdDbObjectId& id : *from) {
        if (!id.isValid()) continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
        if (!entity) continue;
        OdGeExtents3d box;
        if (entity->getGeomExtents(box) != eOk) continue;
        const OdGePoint3d &m = box.minPoint(), &M = box.maxPoint();
        if (m.x <= point.x + t && M.x >= point.x - t && m.y <= point.y + t && M.y >= point.y - t) ids.append(id);
    }
    return (int)ids.size();
}

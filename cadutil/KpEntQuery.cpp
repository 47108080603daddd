// KpEnt's queries by data: the ids of entities that carry given one-string
// XData values and are of given classes (how every module finds again
// what it drew), the extents of an entity or a set, and the vertices of a
// polyline. The model-space forms walk the drawing once, so a search
// costs time in proportion to the drawing's size.
#include "KpEnt.h"

#include <vector>

#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "KpEntOpen.h"
#include "KpXData.h"

namespace {

// The candidates of the database forms: model space in its order, erased
// entities left out.
void modelSpaceIds(OdDbObjectIdArray& ids, OdDbDatabase* database) {
    ids.clear();
    if (!database) return;
    OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().openObject(OdDb::kForRead);
    if (modelSpace.isNull()) return;
    ids.reserve(modelSpace->numEntities());
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(true, true); !it->done(); it->step(true, true))
        if (it->objectId().isValid()) ids.append(it->objectId());
}

CStringArray& oneElement(CStringArray& array, const CString& text) {
    array.RemoveAll();
    array.Add(text);
    return array;
}

}  // namespace

int KpEnt::GetEntIds(OdDbObjectIdArray& ids, OdDbObjectIdArray& candidates, const CStringArray& applications,
                     const CStringArray& values, const CStringArray& classNames) {
    if (applications.GetSize() != values.GetSize()) return (int)ids.size();
    // A caller may filter an array in place.
    OdDbObjectIdArray ownCopy;
    const OdDbObjectIdArray* from = &candidates;
    if (&ids == &candidates) {
        ownCopy = candidates;
        from = &ownCopy;
    }
    ids.clear();

    // The class records are looked up once for the whole walk; a name the
    // dictionary does not know stays null and matches nothing.
    std::vector<OdRxClass*> classes;
    for (INT_PTR i = 0; i < classNames.GetSize(); ++i) classes.push_back(kpent::classNamed(classNames[i]));

    for (const OdDbObjectId& id : *from) {
        if (id.isNull()) continue;
        OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForRead);
        if (entity.isNull()) continue;

        bool passes = true;
        for (INT_PTR i = 0; passes && i < applications.GetSize(); ++i) {
            if (applications[i].IsEmpty()) continue;
            CString text;
            KpXData::GetEntXData(text, entity.get(), applications[i]);
            passes = !text.IsEmpty() && (values[i].IsEmpty() || text == values[i]);
        }
        if (!passes) continue;

        if (!classes.empty()) {
            passes = false;
            for (OdRxClass* c : classes)
                if (c && entity->isKindOf(c)) {
                    passes = true;
                    break;
                }
        }
        if (passes) ids.append(id);
    }
    return (int)ids.size();
}

int KpEnt::GetEntIds(OdDbObjectIdArray& ids, OdDbObjectIdArray& candidates, CString application, CString value,
                     CString className) {
    CStringArray applications, values, classNames;
    return GetEntIds(ids, candidates, oneElement(applications, application), oneElement(values, value),
                     oneElement(classNames, className));
}

int KpEnt::GetEntIds(OdDbObjectIdArray& ids, const CStringArray& applications, const CStringArray& values,
                     const CStringArray& classNames, OdDbDatabase* database) {
    if (applications.GetSize() != values.GetSize()) return (int)ids.size();
    OdDbObjectIdArray candidates;
    modelSpaceIds(candidates, database);
    return GetEntIds(ids, candidates, applications, values, classNames);
}

int KpEnt::GetEntIds(OdDbObjectIdArray& ids, const CStringArray& applications, const CStringArray& values,
                     CString className, OdDbDatabase* database) {
    if (applications.GetSize() != values.GetSize()) return (int)ids.size();
    CStringArray classNames;
    return GetEntIds(ids, applications, values, oneElement(classNames, className), database);
}

int KpEnt::GetEntIds(OdDbObjectIdArray& ids, CString application, CString value, CString className,
                     OdDbDatabase* database) {
    CStringArray applications, values, classNames;
    return GetEntIds(ids, oneElement(applications, application), oneElement(values, value),
                     oneElement(classNames, className), database);
}

OdResult KpEnt::GetEntExtents(OdGeExtents3d& extents, OdDbObjectId id) {
    if (!id.isValid()) return eInvalidInput;
    extents = OdGeExtents3d();
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull()) return eNotFound;
    OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    if (!entity) return eUnexpectedData;
    return entity->getGeomExtents(extents);
}

OdResult KpEnt::GetEntExtents(OdGeExtents3d& extents, OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return eNotFound;
    extents = OdGeExtents3d();
    for (const OdDbObjectId& id : ids) {
        OdGeExtents3d box;
        OdResult r = GetEntExtents(box, id);
        if (r != eOk) return r;
        extents.addPoint(box.minPoint());
        extents.addPoint(box.maxPoint());
    }
    return eOk;
}

int KpEnt::GetPolylineInfo(OdArray<OdGePoint3d>& points, OdArray<double>& bulges, OdDbPolyline* polyline) {
    if (!polyline) return (int)points.size();
    points.clear();
    bulges.clear();
    unsigned n = polyline->numVerts();
    for (unsigned i = 0; i < n; ++i) {
        OdGePoint3d p;
        polyline->getPointAt(i, p);
        points.append(p);
        bulges.append(polyline->getBulgeAt(i));
    }
    if (polyline->isClosed() && n > 0) {
        points.append(OdGePoint3d(points[0]));
        bulges.append(0.0);
    }
    return (int)points.size();
}

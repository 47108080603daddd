// Groups and block references of the text tools; see Groups.h.
#include "scribe/drawing/Groups.h"

#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbEntity.h"
#include "DbGroup.h"
#include "GeScale3d.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/ObjectAccess.h"

OdDbObjectId FindEntityGroup(OdDbObjectId entity) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectId();
    OdDbDictionaryPtr groups = OpenForWrite<OdDbDictionary>(db->getGroupDictionaryId(true));
    if (groups.isNull()) return OdDbObjectId();
    // A stale or erased id, or one of no entity, is in no group.
    if (OpenForRead<OdDbEntity>(entity).isNull()) return OdDbObjectId();
    // The dictionary keeps its entries in name order.
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = OpenForRead<OdDbGroup>(it->objectId());
        if (!group.isNull() && group->has(entity)) return it->objectId();
    }
    return OdDbObjectId();
}

OdDbObjectId CreateAnonymousGroup(OdDbObjectIdArray ids) {
    if (ids.empty()) return OdDbObjectId();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectId();
    OdDbDictionaryPtr groups = OpenForWrite<OdDbDictionary>(db->getGroupDictionaryId(true));
    if (groups.isNull()) return OdDbObjectId();
    // A key that starts with "*" is an anonymous entry: the dictionary
    // gives each its own "*A<n>" name, so every call makes a new group.
    OdDbGroupPtr group = OdDbGroup::createObject();
    const OdDbObjectId id = groups->setAt(KpGlb::TransToOdStr("*Group"), group);
    if (id.isNull()) return OdDbObjectId();
    // The group keeps the anonymous name the dictionary gave it: naming it
    // "*Group" outright would take that key, and the next group's rename
    // would clash with it.
    group->setAnonymous();
    odreCloseIt(0, db, groups.get(), group.get());
    for (unsigned i = 0; i < ids.size(); ++i) group->append(ids[i]);
    return id;
}

OdDbObjectId InsertBlockReference(OdDbObjectId blockRecord, OdGePoint3d position, double xScale, double yScale,
                                  double rotation) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockRecord);
    reference->setPosition(position);
    reference->setScaleFactors(OdGeScale3d(xScale, yScale, 1.0));
    reference->setRotation(rotation);
    OdDbObjectId id;
    return AppendToModelSpace(id, reference.get());
}

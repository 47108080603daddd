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
    const OdDbObjectId dictionary = db->getGroupDictionaryId(true);
    // A stale or erased id, or one of no entity, is in no group.
    OdDbEntityPtr member = OpenForRead<OdDbEntity>(entity);
    if (member.isNull()) return OdDbObjectId();
    // A group is among the reactors of each of its members, so the groups
    // that hold the entity are found among a few reactors rather than by
    // asking every group of the drawing. One holder is the answer; of
    // several, the first in the dictionary's name order is.
    OdDbObjectIdArray holders;
    for (const OdDbObjectId& reactor : member->getPersistentReactors()) {
        if (holders.contains(reactor)) continue;
        OdDbGroupPtr group = OpenForRead<OdDbGroup>(reactor);
        if (!group.isNull() && group->ownerId() == dictionary && group->has(entity)) holders.append(reactor);
    }
    member.release();
    if (holders.size() <= 1) return holders.isEmpty() ? OdDbObjectId() : holders[0];
    OdDbDictionaryPtr groups = OpenForRead<OdDbDictionary>(dictionary);
    if (groups.isNull()) return OdDbObjectId();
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

// OdDbObjectId: the name of an object while its database is in memory. An
// id stays the same for the life of the database (erasing does not change
// it); opening an id gives the object through a smart pointer, for read or
// for write. Once the database is gone (destroyed, or read over by another
// drawing) the id is stale: it names nothing and is not valid, whichever of
// the database and the id's holder goes first.
#pragma once

#include "DbHandle.h"
#include "OdArray.h"
#include "OdDbDefs.h"
#include "SmartPtr.h"

class OdDbDatabase;
class OdDbObject;
class OdRxClass;
struct OdDbStub;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class OdDbObjectId {
public:
    OdDbObjectId() = default;
    // The id of an entry's present object.
    OdDbObjectId(OdDbStub* stub);

    static const OdDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { *this = OdDbObjectId(); }
    // True when the id names an object of a database in memory (erased or
    // not); false for a stale id.
    bool isValid() const;
    bool isErased() const;
    bool isEffectivelyErased() const { return isErased(); }
    OdDbHandle getHandle() const;
    OdDbDatabase* database() const;
    OdDbDatabase* originalDatabase() const { return database(); }
    // The class of the object, without opening it; null for a null id.
    OdRxClass* objectClass() const;

    // The object, or null when the id is null or the object is erased
    // (unless openErased). Writing to an object opened for read fails with
    // eNotOpenForWrite.
    OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    OdResult openObject(OdDbObjectPtr& object, OdDb::OpenMode mode = OdDb::kForRead,
                        bool openErased = false) const;
    // As openObject, but raises OdError (eNullObjectPointer, eWasErased)
    // instead of giving null.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

    // The entry named; null for a null or stale id, so that a stale id
    // given to the library is taken as no object at all.
    operator OdDbStub*() const;
    bool operator==(const OdDbObjectId& id) const { return m_stub == id.m_stub && m_generation == id.m_generation; }
    bool operator!=(const OdDbObjectId& id) const { return !(*this == id); }
    // By handle, for sorting; an id keeps its place once it is stale.
    bool operator<(const OdDbObjectId& id) const;
    bool operator!() const { return isNull(); }

private:
    // The entry is live and of the id's life (its memory is only ever an
    // entry's, so the look is safe after the database is gone).
    bool isCurrent() const;

    OdDbStub* m_stub = nullptr;
    OdUInt64 m_handle = 0;      // the object's handle when the id was made: its place in an order
    OdUInt32 m_generation = 0;  // the life of the entry the id was made in
};

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

// A pair of a source id and the id of its copy, for cloning.
class OdDbIdPair {
public:
    OdDbIdPair() = default;
    OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
    OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned = true,
               bool isPrimary = false, bool isOwnerXlated = true)
        : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}

    OdDbObjectId key() const { return m_key; }
    OdDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_cloned; }
    bool isPrimary() const { return m_primary; }
    bool isOwnerXlated() const { return m_ownerXlated; }
    OdDbIdPair& setKey(const OdDbObjectId& key) { m_key = key; return *this; }
    OdDbIdPair& setValue(const OdDbObjectId& value) { m_value = value; return *this; }
    OdDbIdPair& setIsCloned(bool v) { m_cloned = v; return *this; }
    OdDbIdPair& setIsPrimary(bool v) { m_primary = v; return *this; }
    OdDbIdPair& setIsOwnerXlated(bool v) { m_ownerXlated = v; return *this; }

private:
    OdDbObjectId m_key;
    OdDbObjectId m_value;
    bool m_cloned = false;
    bool m_primary = false;
    bool m_ownerXlated = false;
};

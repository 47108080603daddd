// OdDbObjectIterator: walks the entities of a block table record (or the
// attributes of a block reference, the vertices of a polyline) in their
// stored order, erased ones skipped unless asked for.
#pragma once

#include <vector>

#include "DbEntity.h"

class OdDbObjectIterator : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

public:
    OdDbObjectIterator() = default;

    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const;
    void step(bool forward = true, bool skipErased = true);
    OdDbObjectId objectId() const;
    OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
    // Moves to the id; false when it is not among the iterator's objects.
    bool seek(const OdDbObjectId& id);

    // Makes an iterator over a list of entries (the library's own use).
    static OdSmartPtr<OdDbObjectIterator> over(const std::vector<OdDbStub*>* list, bool atBeginning,
                                               bool skipErased, OdRxObject* keepAlive);
    // An iterator over entities that belong to no database (the vertices
    // of a polyline that is in none): entity() gives them, objectId() null.
    static OdSmartPtr<OdDbObjectIterator> over(const std::vector<OdDbEntityPtr>* objects, bool atBeginning,
                                               OdRxObject* keepAlive);

private:
    void skip(bool forward, bool skipErased);

    long size() const;

    const std::vector<OdDbStub*>* m_list = nullptr;  // the owner's list, read live
    const std::vector<OdDbEntityPtr>* m_objects = nullptr;  // or its objects outside a database
    long m_index = 0;
    OdRxObjectPtr m_keepAlive;                       // the owner, while iterating
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

// OdDbIdMapping: the pairs of source ids and copy ids that cloning between
// (or within) databases builds, so that references among the copies can be
// turned into references to the copies.
#pragma once

#include <unordered_map>
#include <vector>

#include "DbObjectId.h"
#include "RxObject.h"

class OdDbIdMapping : public OdRxObject {
public:
    OdDbIdMapping() = default;

    void assign(const OdDbIdPair& pair);
    // Fills pair's value for its key; false when the key is not mapped.
    bool compute(OdDbIdPair& pair) const;
    bool del(const OdDbObjectId& key);
    OdDbDatabase* origDb() const { return m_origDb; }
    OdDbDatabase* destDb() const { return m_destDb; }
    void setDestDb(OdDbDatabase* db) { m_destDb = db; }
    void setOrigDb(OdDbDatabase* db) { m_origDb = db; }
    OdDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
    void setDuplicateRecordCloning(OdDb::DuplicateRecordCloning drc) { m_drc = drc; }
    // Every pair, in the order assigned.
    const std::vector<OdDbIdPair>& pairs() const { return m_pairs; }

private:
    OdDbDatabase* m_origDb = nullptr;
    OdDbDatabase* m_destDb = nullptr;
    OdDb::DuplicateRecordCloning m_drc = OdDb::kDrcIgnore;
    std::vector<OdDbIdPair> m_pairs;
    std::unordered_map<OdDbStub*, size_t> m_index;  // key -> position in m_pairs
};
typedef OdSmartPtr<OdDbIdMapping> OdDbIdMappingPtr;

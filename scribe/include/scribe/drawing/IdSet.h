// A set of object ids found in constant time, for a command that goes
// through many entities and must meet each one once.
#pragma once

#include <unordered_set>

#include "DbObjectId.h"

class IdSet {
public:
    bool contains(const OdDbObjectId& id) const { return ids_.count((OdDbStub*)id) != 0; }
    // True when the id was not in the set yet.
    bool insert(const OdDbObjectId& id) { return ids_.insert((OdDbStub*)id).second; }
    void erase(const OdDbObjectId& id) { ids_.erase((OdDbStub*)id); }
    size_t size() const { return ids_.size(); }
    void reserve(size_t n) { ids_.reserve(n); }

private:
    std::unordered_set<OdDbStub*> ids_;
};

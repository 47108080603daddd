// A selection set: the entities in the order they were selected, with a
// hash of the same ids beside the list, so that adding one, asking for one
// and taking a batch away cost the same at a hundred thousand entities as
// at ten.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "DbObjectId.h"

namespace vaelmor::host {

class SelectionSet {
public:
    SelectionSet() = default;
    explicit SelectionSet(const std::vector<OdDbObjectId>& ids) {
        for (const auto& id : ids) add(id);
    }

    // False when the id is there already (the set keeps its first place).
    bool add(const OdDbObjectId& id) {
        if (!members_.insert(static_cast<OdDbStub*>(id)).second) return false;
        order_.push_back(id);
        return true;
    }
    bool contains(const OdDbObjectId& id) const { return members_.count(static_cast<OdDbStub*>(id)) != 0; }

    // Takes every id of ids that is in the set away, in one pass over the
    // list; gives how many went.
    size_t remove(const std::vector<OdDbObjectId>& ids) {
        size_t removed = 0;
        for (const auto& id : ids) removed += members_.erase(static_cast<OdDbStub*>(id));
        if (removed) {
            std::erase_if(order_, [this](const OdDbObjectId& id) { return !contains(id); });
        }
        return removed;
    }

    const std::vector<OdDbObjectId>& ids() const { return order_; }
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const OdDbObjectId& operator[](size_t index) const { return order_[index]; }

private:
    std::vector<OdDbObjectId> order_;
    std::unordered_set<OdDbStub*> members_;
};

}  // namespace vaelmor::host

// EntityBoxGrid: the plan boxes of a set of entities in a uniform grid, for
// the one question a plan label asks of the entities selected with it -
// how many of them meet the label's box (inside it, across its edge or
// touching it, as KpEnt::GetEntsInExts counts with mode 3) - without
// measuring every entity again for every label.
#pragma once

#include <unordered_map>
#include <vector>

#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "OdArray.h"

class EntityBoxGrid {
public:
    // The entities whose extents can be had; others are left out.
    void build(const OdDbObjectIdArray& ids);
    bool built() const { return built_; }
    // How many of the entities meet the window in plan.
    int countMeeting(const OdGeExtents3d& window) const;
    // Measures the entity again (its text or place changed).
    void update(const OdDbObjectId& id);

private:
    struct Box {
        double minX, minY, maxX, maxY;
        bool live;
    };
    // The entity's plan box; false when it is gone or has no extents.
    static bool measure(const OdDbObjectId& id, Box& box);
    void insert(int index);
    void remove(int index);
    // The cells a box covers; false when it covers too many to list.
    bool cellRange(const Box& box, long long& x0, long long& y0, long long& x1, long long& y1) const;
    static long long key(long long x, long long y) { return (x << 32) ^ (y & 0xFFFFFFFFLL); }

    bool built_ = false;
    double cell_ = 1.0;
    double originX_ = 0.0, originY_ = 0.0;
    std::vector<Box> boxes_;
    std::unordered_map<OdDbStub*, int> indexOf_;
    std::unordered_map<long long, std::vector<int>> cells_;
    std::vector<int> oversized_;       // boxes spread over too many cells, asked always
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

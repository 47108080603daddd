// The grid of entity boxes; see entity_box_grid.h.
#include "lightsys/model/entity_box_grid.h"

#include <algorithm>
#include <cmath>

#include "KpEnt.h"

namespace {

// A box over more cells than this is asked on every question instead.
const long long kMostCellsPerBox = 256;

}  // namespace

// Fails for an invalid or erased id, for an entity without extents and for inverted extents. The
// box may already be overwritten in that last case, so callers use it on true alone.
bool EntityBoxGrid::measure(const OdDbObjectId& id, Box& box) {
    if (!id.isValid() || id.isErased()) return false;
    OdGeExtents3d extents;
    if (KpEnt::GetEntExtents(extents, id) != eOk) return false;
    box = Box{extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y, true};
    return box.minX <= box.maxX && box.minY <= box.maxY;
}

// Works in two passes, because the cell size and origin come from all boxes and must be fixed
// before the first insert. Repeated ids and entities that cannot be measured get no index, so
// update() ignores the latter even if they gain extents later.
void EntityBoxGrid::build(const OdDbObjectIdArray& ids) {
    built_ = true;
    boxes_.clear();
    indexOf_.clear();
    cells_.clear();
    oversized_.clear();
    double widths = 0.0;
    double minX = 0.0, minY = 0.0;
    for (const OdDbObjectId& id : ids) {
        Box box;
        if (indexOf_.count((OdDbStub*)id) || !measure(id, box)) continue;
        if (boxes_.empty() || box.minX < minX) minX = box.minX;
        if (boxes_.empty() || box.minY < minY) minY = box.minY;
        widths += std::max(box.maxX - box.minX, box.maxY - box.minY);
        indexOf_[(OdDbStub*)id] = (int)boxes_.size();
        boxes_.push_back(box);
    }
    // Cells about twice an entity's size: a label's box meets a few cells,
    // each holding a few entities.
    const double average = boxes_.empty() ? 1.0 : widths / (double)boxes_.size();
    // Sizes 3 and 5 average 4 and give cells of 8. Entities without any size fall back to 1, since
    // cellRange divides by this value.
    cell_ = average > 1e-9 ? 2.0 * average : 1.0;
    originX_ = minX;
    originY_ = minY;
    // One mark per box, at the same index as boxes_. countMeeting never uses the stamp 0, so 0
    // means not yet visited.
    seen_.assign(boxes_.size(), 0);
    for (int i = 0; i < (int)boxes_.size(); ++i) insert(i);
}

bool EntityBoxGrid::cellRange(const Box& box, long long& x0, long long& y0, long long& x1, long long& y1) const {
    auto at = [this](double value, double origin) {
        double cell = std::floor((value - origin) / cell_);
        // Clamping keeps the cast and the product below within long long. Boxes and windows are
        // clamped alike, so far-off ones still share the border cells.
        return (long long)std::clamp(cell, -1e9, 1e9);
    };
    x0 = at(box.minX, originX_);
    y0 = at(box.minY, originY_);
    x1 = at(box.maxX, originX_);
    y1 = at(box.maxY, originY_);
    return (x1 - x0 + 1) * (y1 - y0 + 1) <= kMostCellsPerBox;
}

void EntityBoxGrid::insert(int index) {
    long long x0, y0, x1, y1;
    if (!cellRange(boxes_[(size_t)index], x0, y0, x1, y1)) {
        oversized_.push_back(index);
        return;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) cells_[key(x, y)].push_back(index);
}

// Finds the cells by recomputing them from the stored box, so it must run before that box is
// replaced; otherwise the index stays behind in its old cells.
void EntityBoxGrid::remove(int index) {
    long long x0, y0, x1, y1;
    if (!cellRange(boxes_[(size_t)index], x0, y0, x1, y1)) {
        oversized_.erase(std::remove(oversized_.begin(), oversized_.end(), index), oversized_.end());
        return;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) {
            auto cell = cells_.find(key(x, y));
            if (cell == cells_.end()) continue;
            cell->second.erase(std::remove(cell->second.begin(), cell->second.end(), index), cell->second.end());
        }
}

void EntityBoxGrid::update(const OdDbObjectId& id) {
    auto found = indexOf_.find((OdDbStub*)id);
    if (found == indexOf_.end()) return;
    const int index = found->second;
    if (boxes_[(size_t)index].live) remove(index);
    // If measuring now fails, as for an erased entity, the box stays out of all cells but keeps
    // its index, so a later update can bring it back.
    boxes_[(size_t)index].live = false;
    Box box;
    if (!measure(id, box)) return;
    boxes_[(size_t)index] = box;
    insert(index);
}

// Boxes that merely touch the window count too. The call writes stamp_ and seen_ although it is
// const, so calls on one grid must not overlap.
int EntityBoxGrid::countMeeting(const OdGeExtents3d& window) const {
    const double lowX = window.minPoint().x, lowY = window.minPoint().y;
    const double highX = window.maxPoint().x, highY = window.maxPoint().y;
    auto meets = [&](const Box& b) {
        return b.live && b.minX <= highX && b.maxX >= lowX && b.minY <= highY && b.maxY >= lowY;
    };
    // A new stamp invalidates all marks without clearing them. When the counter wraps to 0, marks
    // from old calls could match again, so they are wiped once.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    int count = 0;
    auto visit = [&](int index) {
        // A box lies in several cells, and an oversized one is met again in the full pass; the
        // mark makes it count once.
        if (seen_[(size_t)index] == stamp_) return;
        seen_[(size_t)index] = stamp_;
        if (meets(boxes_[(size_t)index])) ++count;
    };
    for (int index : oversized_) visit(index);
    long long x0, y0, x1, y1;
    Box asked{lowX, lowY, highX, highY, true};
    if (!cellRange(asked, x0, y0, x1, y1)) {
        // A window over many cells: every box is asked once.
        for (int i = 0; i < (int)boxes_.size(); ++i) visit(i);
        return count;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) {
            auto cell = cells_.find(key(x, y));
            if (cell == cells_.end()) continue;
            for (int index : cell->second) visit(index);
        }
    return count;
}

// The greedy split of the three-phase balancing; see phase_balance.h.
#include "phase_balance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kFound = 999999999.0;   // a value FindAndMark has found
const double kTaken = -999999999.0;  // a load whose row has been given out
const double kSameLoad = 0.001;

void copyInto(LsLoadList& to, const LsLoadList& from) {
    to.RemoveAll();
    to.Append(from);
}

}  // namespace

void SortDescending(LsLoadList& values) {
    std::vector<double> ascending(values.GetData(), values.GetData() + values.GetSize());
    std::sort(ascending.begin(), ascending.end());
    const INT_PTR count = values.GetSize();
    for (INT_PTR i = 0; i < count; ++i) values[count - 1 - i] = ascending[(size_t)i];
}

double SumValues(const LsLoadList& values) {
    double sum = 0.0;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) sum += values[i];
    return sum;
}

int FindAndMark(LsLoadList& values, double value) {
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        if (std::fabs(values[i] - value) >= kSameLoad) continue;
        values[i] = kFound;
        return (int)i;
    }
    return -1;
}

void ReorderBinsBySum(LsLoadList groups[3]) {
    LsLoadList sums;
    for (int g = 0; g < 3; ++g) sums.Add(SumValues(groups[g]));
    std::vector<double> ascending = {sums[0], sums[1], sums[2]};
    std::sort(ascending.begin(), ascending.end());
    LsLoadList reordered[3];
    // The smallest sum first; FindAndMark takes the first group of that
    // sum not yet taken, so that equal sums keep their order.
    for (int k = 0; k < 3; ++k) {
        const int from = FindAndMark(sums, ascending[(size_t)k]);
        if (from >= 0) copyInto(reordered[k], groups[from]);
    }
    for (int g = 0; g < 3; ++g) copyInto(groups[g], reordered[g]);
}

void MapValuesToPositions(LsRowList& rows, const LsLoadList& values, LsLoadList& workingLoads) {
    rows.RemoveAll();
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        const int row = FindAndMark(workingLoads, values[i]);
        if (row < 0) continue;
        rows.Add(row);
        workingLoads[row] = kTaken;
    }
}

namespace {

// One group of the split with the sum of its loads, added in the order the
// loads came, as SumValues adds them.
struct Bin {
    std::vector<double> loads;
    double sum = 0.0;
};

// ReorderBinsBySum's rule on bins that carry their sums.
void reorderBySum(std::array<Bin, 3>& bins) {
    LsLoadList sums;
    for (const Bin& bin : bins) sums.Add(bin.sum);
    std::array<double, 3> ascending = {sums[0], sums[1], sums[2]};
    std::sort(ascending.begin(), ascending.end());
    std::array<Bin, 3> reordered;
    for (int k = 0; k < 3; ++k) {
        const int from = FindAndMark(sums, ascending[(size_t)k]);
        if (from >= 0) reordered[(size_t)k] = std::move(bins[(size_t)from]);
    }
    bins = std::move(reordered);
}

// The rows of the loads for FindAndMark's rule (the earliest row within
// 0.001 of a value, each row once) in logarithmic time: the rows sorted by
// load, with a tree of the smallest row not yet taken over each span of
// them. The rows within 0.001 of a value are one span of the sorted loads.
class RowFinder {
public:
    explicit RowFinder(const LsLoadList& loads) : loads_(loads.GetData(), loads.GetData() + loads.GetSize()) {
        byLoad_.resize(loads_.size());
        for (size_t i = 0; i < byLoad_.size(); ++i) byLoad_[i] = (int)i;
        std::stable_sort(byLoad_.begin(), byLoad_.end(), [&](int a, int b) { return loads_[(size_t)a] < loads_[(size_t)b]; });
        for (size_t half = 1; half < byLoad_.size(); half *= 2) leaves_ = half * 2;
        if (leaves_ < byLoad_.size()) leaves_ = byLoad_.size();
        tree_.assign(2 * leaves_, kNone);
        for (size_t i = 0; i < byLoad_.size(); ++i) tree_[leaves_ + i] = byLoad_[i];
        for (size_t i = leaves_ - 1; i >= 1; --i) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }

    // The earliest row not yet taken within 0.001 of the value, then taken;
    // -1 when there is none.
    int take(double value) {
        auto distance = [&](int row) { return loads_[(size_t)row] - value; };
        const auto first = std::partition_point(byLoad_.begin(), byLoad_.end(),
                                                [&](int row) { return distance(row) <= -kSameLoad; });
        const auto end = std::partition_point(first, byLoad_.end(), [&](int row) { return distance(row) < kSameLoad; });
        size_t from = leaves_ + (size_t)(first - byLoad_.begin()), to = leaves_ + (size_t)(end - byLoad_.begin());
        int row = kNone;
        for (; from < to; from /= 2, to /= 2) {
            if (from & 1) row = std::min(row, tree_[from++]);
            if (to & 1) row = std::min(row, tree_[--to]);
        }
        if (row == kNone) return -1;
        strike(row);
        return row;
    }

private:
    static constexpr int kNone = std::numeric_limits<int>::max();

    void strike(int row) {
        const auto at = std::lower_bound(byLoad_.begin(), byLoad_.end(), row, [&](int a, int wanted) {
            const double la = loads_[(size_t)a], lw = loads_[(size_t)wanted];
            return la < lw || (la == lw && a < wanted);
        });
        size_t i = leaves_ + (size_t)(at - byLoad_.begin());
        for (tree_[i] = kNone, i /= 2; i >= 1; i /= 2) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }

    std::vector<double> loads_;
    std::vector<int> byLoad_;  // rows in ascending order of their loads, equal loads by row
    size_t leaves_ = 1;
    std::vector<int> tree_;    // the smallest row not yet taken under each node
};

}  // namespace

// The greedy split keeps each group's sum beside it and finds the rows
// through RowFinder, so that a box of many circuits costs n log n; the
// groups and rows are those of dealing out with ReorderBinsBySum after
// each load and matching back with MapValuesToPositions.
void PartitionLoads(LsRowList groups[3], const LsLoadList& loads) {
    LsLoadList sorted;
    copyInto(sorted, loads);
    SortDescending(sorted);
    std::array<Bin, 3> bins;
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
        bins[0].loads.push_back(sorted[i]);
        bins[0].sum += sorted[i];
        reorderBySum(bins);
    }
    const bool anyNotANumber = std::any_of(loads.GetData(), loads.GetData() + loads.GetSize(),
                                           [](double load) { return std::isnan(load); });
    if (anyNotANumber) {
        // A load that is no number is within 0.001 of every value: the
        // scan's answer is the one to keep.
        LsLoadList working;
        copyInto(working, loads);
        for (int g = 0; g < 3; ++g) {
            LsLoadList values;
            for (double load : bins[(size_t)g].loads) values.Add(load);
            MapValuesToPositions(groups[g], values, working);
        }
        return;
    }
    RowFinder rows(loads);
    for (int g = 0; g < 3; ++g) {
        groups[g].RemoveAll();
        for (double load : bins[(size_t)g].loads) {
            const int row = rows.take(load);
            if (row >= 0) groups[g].Add(row);
        }
    }
}

// KpGeo's sorting: numbers in place, their extremes, and points along a
// direction. The orders of equal elements are part of the result (callers
// draw rows and labels in the order they get), so the sorts are written
// out rather than left to the standard library's unstable ones.
#include "KpGeo.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

template <class T>
void selectionSort(OdArray<T>& values, bool ascending) {
    unsigned n = values.size();
    for (unsigned i = 0; i < n; ++i) {
        unsigned extreme = i;
        for (unsigned j = i + 1; j < n; ++j) {
            bool better = ascending ? values[j] < values[extreme] : values[j] > values[extreme];
            if (better) extreme = j;
        }
        if (extreme != i) values.swap(i, extreme);
    }
}

template <class T>
int minMax(const OdArray<T>& values, T& min, T& max) {
    if (values.isEmpty()) return 0;
    min = max = values[0];
    for (unsigned i = 1; i < values.size(); ++i) {
        if (values[i] < min) min = values[i];
        if (values[i] > max) max = values[i];
    }
    return 1;
}

}  // namespace

void KpGeo::SortArray(OdArray<double>& values, int ascending) { selectionSort(values, ascending != 0); }

void KpGeo::SortArray(OdArray<int>& values, int ascending) { selectionSort(values, ascending != 0); }

int KpGeo::GetArrayMinMax(OdArray<double>& values, double& min, double& max) { return minMax(values, min, max); }

int KpGeo::GetArrayMinMax(OdArray<int>& values, int& min, int& max) { return minMax(values, min, max); }

void KpGeo::SortPointsByVec(OdGePoint3dArray& points, OdGeVector3d direction) {
    if (points.size() < 2) return;
    OdGeVector3d u = direction.normal();
    // Each point goes before the first one already placed whose key is
    // not below its own, so points of one key come out reversed.
    std::vector<std::pair<double, OdGePoint3d>> sorted;
    sorted.reserve(points.size());
    for (const OdGePoint3d& p : points) {
        double key = p.asVector().dotProduct(u);
        auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                                   [](const std::pair<double, OdGePoint3d>& entry, double k) { return entry.first < k; });
        sorted.insert(at, {key, p});
    }
    for (unsigned i = 0; i < points.size(); ++i) points[i] = sorted[i].second;
}

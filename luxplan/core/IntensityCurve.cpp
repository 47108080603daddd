// The intensity curves in memory; see IntensityCurve.h.
#include "luxplan/core/IntensityCurve.h"

namespace {

// The rule of both forms: the rows below and above the angle must both be
// there, even when the angle falls on the lower one.
template <class Find>
double interpolate(int angle, bool empty, Find find) {
    if (empty || angle > 85) return 0.0;
    const int lo = 5 * (angle / 5), hi = lo + 5;
    int iHi = 0, iLo = 0;
    if (!find(hi, iHi) || !find(lo, iLo)) return 0.0;
    if (angle == lo) return iLo;
    return iLo + ((double)iHi - iLo) * (angle - lo) / 5.0;
}

}  // namespace

double InterpolateIntensity(int angle, CurveTable* table) {
    return interpolate(angle, table->IsEmpty(), [table](int key, int& value) { return table->Lookup(key, value) != 0; });
}

double InterpolateIntensity(int angle, const CurveArray& rows) {
    return interpolate(angle, rows.empty, [&rows](int key, int& value) {
        const int index = key / 5;
        if (key < 0 || index >= (int)rows.rows.size() || key % 5 != 0) return false;
        value = rows.rows[(size_t)index];
        return value != CurveArray::kMissingRow;
    });
}

CurveArray CurveArrayOf(CurveTable& table) {
    CurveArray rows;
    rows.empty = table.IsEmpty() != 0;
    for (int i = 0; i < CurveArray::kRows; ++i) {
        int value = 0;
        rows.rows[(size_t)i] = table.Lookup(5 * i, value) ? value : CurveArray::kMissingRow;
    }
    return rows;
}

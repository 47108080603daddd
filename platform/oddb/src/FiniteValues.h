// Coordinates, heights and sizes must be numbers a drawing can hold. The
// DXF writer could only put 0 in place of an infinite or undefined number,
// so that a fault upstream (a grid count of 0 dividing a cell size, say)
// left texts 0 high and points at the origin without a word; the setters
// refuse such a value with eInvalidInput instead, where it comes in.
#pragma once

#include <cmath>

#include "GePoint2d.h"
#include "GePoint3d.h"
#include "OdError.h"

namespace oddb {

inline bool isFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool isFinite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline void requireFinite(double value, const wchar_t* what) {
    if (!std::isfinite(value)) throw OdError(eInvalidInput, OdString(what) + L" is not a finite number");
}
inline void requireFinite(const OdGePoint3d& p, const wchar_t* what) {
    if (!isFinite(p)) throw OdError(eInvalidInput, OdString(what) + L" is not a finite point");
}
inline void requireFinite(const OdGePoint2d& p, const wchar_t* what) {
    if (!isFinite(p)) throw OdError(eInvalidInput, OdString(what) + L" is not a finite point");
}

}  // namespace oddb

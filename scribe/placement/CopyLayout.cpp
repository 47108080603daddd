// The layout of the copies of one placement; see CopyLayout.h.
#include "scribe/placement/CopyLayout.h"

#include <cmath>

namespace {

// Shorter than this a drag has no direction.
const double kNoLength = 1e-10;

}  // namespace

const int kMostCopies = 1000;

namespace {

// The comparison is made on the double, before the cast, so a quotient too large for an int, even
// an infinite one, becomes 1000; a smaller one loses its fraction.
int Bounded(double n) { return n > kMostCopies ? kMostCopies : (int)n; }

}  // namespace

CopyLayout LayOutCopies(const OdGePoint3d& base, const OdGePoint3d& drag, const CopyLayoutInput& in) {
    CopyLayout none;
    if (!in.useCount && !in.useSpacing) return none;
    const OdGeVector3d v = drag - base;
    const double L = v.length();
    // Written as a negation so that a NaN length is refused too.
    if (!(L > kNoLength) || !std::isfinite(L)) return none;
    const double scaled = in.ratio * in.spacing;
    CopyLayout out;
    out.direction = v / L;
    if (in.useCount && !in.useSpacing) {
        if (in.count < 1) return none;
        out.copies = Bounded(in.count);
        // The count divides the drag: 4 copies over 100 stand 25 apart, and with a ratio of 2 the
        // spacing shown is 12, cut from 12.5.
        out.step = L / out.copies;
        if (in.ratio > 0.0) {
            out.spacingShown = true;
            out.shownSpacing = std::trunc(out.step / in.ratio);
        }
        return out;
    }
    if (!(scaled > 0.0) || !std::isfinite(scaled)) return none;
    if (!in.useCount) {
        // Only whole steps fit: a drag of 100 with a step of 30 gives 3 copies, the last at 90.
        const double fit = std::trunc(L / scaled);
        if (fit < 1.0) return none;
        out.copies = Bounded(fit);
        out.step = scaled;
        out.countShown = true;
        out.shownCount = out.copies;
        return out;
    }
    if (in.count < 1) return none;
    out.copies = Bounded(in.count);
    out.step = scaled;
    if (in.copyForm && in.count == 1) {
        // A single copy goes to the last whole step within the drag, 90 in the same example.
        const double whole = std::trunc(L / scaled);
        if (whole < 1.0) return none;
        out.step = whole * scaled;
    }
    return out;
}

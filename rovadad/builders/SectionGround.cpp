// The section and ground symbols; see SectionGround.h.
#include "rovadad/builders/SectionGround.h"

#include <cmath>

#include "GeLine3d.h"

namespace {

// Computes the geometry of section marks and of the tick rows of ground symbols, without touching
// a drawing. Directions are angles in radians from angleOf, turned back into vectors by unitAt. A
// section's second point can be snapped level or upright first, and the label functions then
// recognise such cuts by exact equality of coordinates. Ticks are generated only after their
// number has been bounded.
const double kPi = 3.14159265358979323846;

double angleOf(const OdGePoint3d& from, const OdGePoint3d& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x);
    // Brings atan2's range of -pi to pi into 0 up to 2 pi, which the range tests below rely on.
    // Coincident points give 0.
    return a < 0 ? a + 2 * kPi : a;
}

OdGeVector3d unitAt(double radians) { return OdGeVector3d(std::cos(radians), std::sin(radians), 0.0); }

bool within(double a, double low, double high) { return a >= low && a <= high; }

}  // namespace

OdGePoint3d SnapSectionPoint(const OdGePoint3d& first, const OdGePoint3d& second) {
    const double a = angleOf(first, second);
    OdGePoint3d snapped = second;
    // The limits are 15 degrees either side of the axes. From (0,0) to (100,20) the angle is about
    // 0.197, under 0.2618, so y becomes 0. The coordinate is copied, not computed, so later
    // equality tests hold exactly.
    if ((a > 0 && a <= 0.2617993877991494) || a >= 6.021385919380437 || within(a, 2.8797932657906435, 3.4033920413889427))
        snapped.y = first.y;
    else if (within(a, 1.3089969389957472, 1.832595714594046) || within(a, 4.4505895925855405, 4.974188368183839))
        snapped.x = first.x;
    return snapped;
}

double SectionLabelAngle(const OdGePoint3d& first, const OdGePoint3d& second, double theta) {
    if (first.x == second.x || first.y == second.y) return 0.0;
    // Directions pointing left are turned half a turn so that the label reads left to right: 135
    // degrees becomes 315, and 225 becomes 45.
    if (theta > kPi / 2 && theta < kPi) return theta + kPi;
    if (theta > kPi && theta < 3 * kPi / 2) return theta - kPi;
    return theta;
}

SectionFigure ComputeSectionFigure(const OdGePoint3d& s1, const OdGePoint3d& s2, const OdGePoint3d& c,
                                   const CString& left, const CString& right, const AnnotationTextSizes& sizes) {
    SectionFigure f;
    const double k = sizes.scaleRatio;
    const double theta = angleOf(s1, s2);
    f.cutEnd1 = s1 + unitAt(theta + kPi) * (8 * k);
    f.cutEnd2 = s2 + unitAt(theta) * (8 * k);
    // The view side: where the line across the cut at S1 meets the line
    // through the cursor along the cut. A cursor on the cut line meets it
    // at S1 itself and chooses no side.
    OdGePoint3d x;
    const OdGeLine3d across(s1, unitAt(theta + kPi / 2)), along(c, unitAt(theta));
    double phi = 0.0;
    if (across.intersectWith(along, x) && !x.isEqualTo(s1)) {
        phi = angleOf(s1, x);
        // The angle between cut and view must be a right one, but the difference may appear as 90
        // or 270 degrees. With theta 0 and phi 270 the first step gives 180, which the next line
        // folds to 0.
        double a = std::fabs(std::fabs(theta - phi) - kPi / 2);
        if (a > kPi / 4) a = std::fabs(a - kPi);
        f.viewValid = a <= 0.01;
    }
    if (!f.viewValid) return f;
    f.viewEnd1 = f.cutEnd1 + unitAt(phi) * (12 * k);
    f.viewEnd2 = f.cutEnd2 + unitAt(phi) * (12 * k);
    f.label1Size = sizes.sizeOf(left);
    f.label2Size = sizes.sizeOf(right);
    auto place = [&](const OdGePoint3d& d, const OdGePoint3d& e, const CString& text) {
        // The offset depends on which side of the cut the label falls, as the text rises from its
        // base point: 4.5k when the arm points down, 1.5k when it points up.
        if (s1.y != s2.y && s1.x != s2.x) return d + unitAt(phi) * ((d.y < e.y ? 4.5 : 1.5) * k);
        if (s1.x == s2.x)
            return c.x < s1.x ? d - OdGeVector3d((2.4 * text.GetLength() + 1.5) * k, 0, 0) : d + OdGeVector3d(1.5 * k, 0, 0);
        return c.y < s1.y ? d - OdGeVector3d(0, 4.5 * k, 0) : d + OdGeVector3d(0, 1.5 * k, 0);
    };
    f.label1 = place(f.viewEnd1, f.cutEnd1, left);
    f.label2 = place(f.viewEnd2, f.cutEnd2, right);
    if (s1.y != s2.y && s1.x != s2.x) {
        // Ordering the ends by x makes the label direction run from left to right whichever way
        // the cut was picked.
        const OdGePoint3d& low = f.viewEnd1.x <= f.viewEnd2.x ? f.viewEnd1 : f.viewEnd2;
        const OdGePoint3d& high = f.viewEnd1.x <= f.viewEnd2.x ? f.viewEnd2 : f.viewEnd1;
        f.labelDirection = high - low;
        f.labelDirection.normalize();
    }
    return f;
}

bool GroundTicksFit(const OdGePoint3d& a, const OdGePoint3d& b, double r) {
    // Written as !(r > 0) so that zero and negative radii are refused before the division below.
    if (!std::isfinite(r) || !(r > 0)) return false;
    const double length = a.distanceTo(b);
    if (!std::isfinite(length)) return false;
    // Four ticks to every 14r, and a run begun at the end.
    const double ticks = 4 * (length / (14 * r) + 1);
    return ticks <= double(kMostGroundTicks);
}

std::vector<SymbolLine> GroundTicks(const OdGePoint3d& a, const OdGePoint3d& b, double r) {
    std::vector<SymbolLine> ticks;
    if (!GroundTicksFit(a, b, r)) return ticks;
    const double alpha = angleOf(a, b) * 180 / kPi;
    const double length = a.distanceTo(b);
    // The two branches differ by half a turn, so a line drawn backwards gets the same slant: alpha
    // 0 gives -135 and alpha 180 gives 225, the same direction.
    const double beta = (within(alpha, 0, 90) || (alpha > 270 && alpha < 360)) ? alpha - 135 : alpha + 45;
    OdGeVector3d toward = b - a;
    if (toward.isZeroLength()) return ticks;
    toward.normalize();
    const OdGeVector3d slant = unitAt(beta * kPi / 180) * (2 * r);
    OdGePoint3d s = a;
    // The first group starts at a without the 6r gap. For r 1 and length 30 along x, ticks stand
    // at 2, 4, 6, 8, then 16, 18, 20, 22, then 30: nine, within the bound of about 12.6.
    for (bool first = true;; first = false) {
        if (!first) {
            s += toward * (6 * r);
            if (a.distanceTo(s) > length) break;
        }
        for (int i = 0; i < 4; ++i) {
            s += toward * (2 * r);
            if (a.distanceTo(s) > length) return ticks;
            ticks.push_back({s, s + slant});
        }
    }
    return ticks;
}

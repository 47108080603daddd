// Texts along a picked curve; see CurveTexts.h.
#include "rovadad/builders/CurveTexts.h"

#include <cmath>

#include "KpGeo.h"
#include "DbArc.h"
#include "DbCircle.h"
#include "DbCurve.h"
#include "vaelmor/codepage.h"

namespace {

const double kPi = 3.14159265358979323846;

// The direction in radians, from 0 up to 2 pi; coinciding points give 0.
double angleOf(const OdGePoint3d& from, const OdGePoint3d& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x);
    return a < 0 ? a + 2 * kPi : a;
}

// The angle brought into [0, 2 pi).
double normalised(double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

// Splits at GBK character boundaries, so a double-byte character stays whole in one string. The
// placing functions below tell wide characters by a length above 1. The loop relies on
// gbkCharLength returning at least 1.
std::vector<CString> TextCharacters(const CString& text) {
    std::vector<CString> characters;
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    while (p < end) {
        const size_t n = vaelmor::gbkCharLength(p, end);
        characters.push_back(CString(p, (int)n));
        p += n;
    }
    return characters;
}

// Turns directions that would put the text upside down by half a turn: 135 degrees becomes 315 and
// 225 becomes 45. Straight up stays as it is, and straight down becomes straight up; the small
// slack keeps rounding from changing that. The input must lie between 0 and 2 pi.
double ReadingAngle(double a) {
    if (a > kPi / 2 + 0.0001 && a <= kPi) return a + kPi;
    if (a > kPi && a <= 3 * kPi / 2 + 0.0001) return a - kPi;
    return a;
}

std::vector<PlacedText> PlaceBesideLine(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& foot,
                                        const CString& outer, const CString& inner, const AnnotationTextSizes& sizes) {
    std::vector<PlacedText> placed;
    const double a = ReadingAngle(angleOf(start, end));
    const double r = sizes.scaleRatio, h = sizes.textHeight, wf = sizes.widthFactor;
    // The text is moved back along the line by half its estimated width to centre it on foot. The
    // width counts bytes, so a double-byte character counts twice: 4 bytes with height 3, width
    // factor 0.7 and ratio 1 are moved back 4.2.
    if (!outer.IsEmpty())
        placed.push_back({outer, KpGeo::Polar(KpGeo::Polar(foot, a + kPi / 2, 0.5 * r * h), a + kPi, outer.GetLength() * wf * r * h * 0.5), a});
    // On the other side the distance is 1.5 heights instead of 0.5, which leaves room for a text
    // that rises towards the line.
    if (!inner.IsEmpty())
        placed.push_back(
            {inner, KpGeo::Polar(KpGeo::Polar(foot, a + 3 * kPi / 2, 1.5 * r * h), a + kPi, inner.GetLength() * wf * r * h * 0.5), a});
    return placed;
}

std::vector<PlacedText> PlaceAlongArc(const OdGePoint3d& centre, double radius, const OdGePoint3d& m,
                                      const CString& text, bool outer, const AnnotationTextSizes& sizes) {
    std::vector<PlacedText> placed;
    const std::vector<CString> chars = TextCharacters(text);
    // A radius of zero or less has to be turned away here, because the turn between characters
    // divides by it.
    if (chars.empty() || radius <= 0) return placed;
    const double r = sizes.scaleRatio, h = sizes.textHeight, wf = sizes.widthFactor;
    const int n = (int)chars.size();
    const int k = n / 2;
    const double a = angleOf(centre, m);
    // The turn from one character to the next: its width on the curve.
    auto step = [&](const CString& c) {
        // Inner texts are spaced by the full height, without the width factor, and a double-byte
        // character gets a tenth more. An outer single-byte character with height 3.5, width
        // factor 0.7 and ratio 1 on radius 50 turns by 0.049.
        const double s = outer ? wf * r * h : r * h;
        return (c.GetLength() > 1 ? 1.1 * s : s) / radius;
    };
    const OdGePoint3d middle = outer ? KpGeo::Polar(m, a, 0.5 * r * h) : KpGeo::Polar(m, a + kPi, 1.5 * r * h);
    placed.resize((size_t)n);
    // The text is built outwards from character n / 2, which stands at m. Taking a quarter turn
    // off the radial angle lays each character along the tangent with its top away from the
    // centre; at the top of the circle its rotation is 0.
    placed[(size_t)k] = {chars[(size_t)k], middle, a - kPi / 2};
    // Direction 1 places the characters before the middle, turning counter-clockwise, and -1 those
    // after it, turning clockwise. Of five characters, the first pass places 1 and 0, the second 3
    // and 4. Each pass starts again from the middle.
    for (int direction : {1, -1}) {
        OdGePoint3d position = middle;
        double running = a;
        for (int i = k - direction; i >= 0 && i < n; i -= direction) {
            const double delta = direction * step(chars[(size_t)i]);
            position.rotateBy(delta, OdGeVector3d::kZAxis, centre);
            running += delta;
            placed[(size_t)i] = {chars[(size_t)i], position, running - kPi / 2};
        }
    }
    return placed;
}

// Places the whole text or nothing: if any query of the curve fails, the result is empty. The
// curve is treated as closed, with distances running on past its start.
std::vector<PlacedText> PlaceAlongEllipse(const OdDbCurve& ellipse, const OdGePoint3d& pick, const CString& text,
                                          bool outer, const AnnotationTextSizes& sizes) {
    std::vector<PlacedText> placed;
    const std::vector<CString> chars = TextCharacters(text);
    double endParam = 0, length = 0, d0 = 0;
    OdGePoint3d nearest;
    if (chars.empty() || ellipse.getEndParam(endParam) != eOk || ellipse.getDistAtParam(endParam, length) != eOk ||
        length <= 0 || ellipse.getClosestPointTo(pick, nearest) != eOk || ellipse.getDistAtPoint(nearest, d0) != eOk)
        return placed;
    const double r = sizes.scaleRatio, h = sizes.textHeight, wf = sizes.widthFactor;
    // Brings a distance back by one circumference at most: with length 100, 103 becomes 3 and -2
    // becomes 98.
    auto wrapped = [length](double d) {
        if (d > length) d -= length;
        if (d < 0) d += length;
        return d;
    };
    auto pointAt = [&](double d, OdGePoint3d& p) { return ellipse.getPointAtDist(wrapped(d), p) == eOk; };
    const int n = (int)chars.size();
    const int k = n / 2;
    placed.resize((size_t)n);
    for (int i = 0; i < n; ++i) {
        // w is half the character's width before the scale ratio is applied.
        const double w = (chars[(size_t)i].GetLength() > 1 ? 2.0 / 3.0 : 0.5) * wf * h;
        // The m-th character before the middle lies further along the curve,
        // the m-th after it further back.
        const int m = k - i;
        // With height 3, width factor 1 and ratio 1, w is 1.5 for a single-byte character. Two
        // places before the middle its centre is at d0 + 6, and it covers d0 + 4.5 to d0 + 7.5.
        const double centreDist = d0 + 2 * m * w * r;
        const double from = m >= 0 ? centreDist - w * r : centreDist + w * r;
        const double to = m >= 0 ? centreDist + w * r : centreDist - w * r;
        OdGePoint3d b1, b2, c;
        if (!pointAt(from, b1) || !pointAt(to, b2)) return {};
        if (m == 0) c = nearest;
        else if (!pointAt(centreDist, c)) return {};
        const OdGePoint3d chordMiddle((b1.x + b2.x) / 2, (b1.y + b2.y) / 2, 0.0);
        // The curve bulges outwards between b1 and b2, so the direction from the middle of their
        // chord to the curve point is the outward one. No derivative of the curve is needed.
        const double g = angleOf(chordMiddle, c);
        const OdGePoint3d position = outer ? KpGeo::Polar(c, g, 0.5 * r * h) : KpGeo::Polar(c, g + kPi, 4.5 * r);
        placed[(size_t)i] = {chars[(size_t)i], position, g - kPi / 2};
    }
    return placed;
}

// Handles arcs and circles and returns false for other curves. m is written only when a point is
// found.
bool PointTowardsPick(const OdDbCurve& curve, const OdGePoint3d& pick, OdGePoint3d& m) {
    OdGePoint3d centre;
    double radius = 0;
    const OdDbArc* arc = OdDbArc::cast(&curve).get();
    if (arc) {
        centre = arc->center();
        radius = arc->radius();
    } else if (const OdDbCircle* circle = OdDbCircle::cast(&curve).get()) {
        centre = circle->center();
        radius = circle->radius();
    } else {
        return false;
    }
    // A pick on the centre has no direction, so angle 0 is used.
    const double a = pick.isEqualTo(centre) ? 0.0 : angleOf(centre, pick);
    bool found = false;
    double best = 0;
    // Tries the point on the pick's side of the centre and the one opposite, since an arc may hold
    // just the second. The nearer one wins, and a tie keeps the first.
    for (double t : {a, a + kPi}) {
        if (arc) {
            // On the arc: within its sweep from the start angle counter-clockwise.
            const double sweep = normalised(arc->endAngle() - arc->startAngle());
            // Both angles are measured from the start angle, so an arc across 0 needs no special
            // case. From 350 to 20 degrees the sweep is 30; a point at 10 is 20 from the start and
            // stays, one at 190 is 200 from it and is passed over.
            if (normalised(t - arc->startAngle()) > sweep + 1e-12) continue;
        }
        const OdGePoint3d p = KpGeo::Polar(centre, t, radius);
        const double d = p.distanceTo(pick);
        if (!found || d < best) {
            found = true;
            best = d;
            m = p;
        }
    }
    return found;
}

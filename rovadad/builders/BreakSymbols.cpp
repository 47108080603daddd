// The break-line symbols; see BreakSymbols.h.
#include "rovadad/builders/BreakSymbols.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbSpline.h"
#include "DbXline.h"

namespace {

const double kPi = 3.14159265358979323846;

OdGeVector3d unit(double degrees) {
    const double a = degrees * kPi / 180;
    return OdGeVector3d(std::cos(a), std::sin(a), 0.0);
}

OdGePoint3d flat(const OdGePoint3d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

OdGePoint3d midpoint(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0);
}

// The zero fit tolerance makes the curve pass through the points themselves. The figure's strokes
// are cut against curves made here and the drawn curves are made here too, so the strokes end on
// what is drawn.
OdDbSplinePtr splineThrough(const std::vector<OdGePoint3d>& fit) {
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : fit) points.append(p);
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData(points, 4, 0.0, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity);
    return spline;
}

// The first point where the line through c at the angle meets the spline.
bool firstCrossing(const OdDbSpline* spline, const OdGePoint3d& c, double degrees, OdGePoint3d& at) {
    OdDbXlinePtr line = OdDbXline::createObject();
    line->setBasePoint(c);
    line->setUnitDir(unit(degrees));
    OdGePoint3dArray points;
    if (spline->intersectWith(line.get(), OdDb::kOnBothOperands, points) != eOk || points.isEmpty()) return false;
    at = points[0];
    return true;
}

// One half of a circular or ring symbol from p0 through p1 to p2.
void BuildSymbolHalf(BreakSymbolFigure& f, BreakShape shape, const OdGePoint3d& p0, const OdGePoint3d& p1,
                const OdGePoint3d& p2, int lens, double theta) {
    // d is the length of this half, and the bulges, strokes and inner loop below are fractions of
    // it. theta is in degrees and points from p2 back to p0.
    const double d = p0.distanceTo(p2);
    // The curve bulges by a quarter of the half's length. With p0 (0, 10), p2 (0, 0) and theta 90,
    // the middle fit point is (2.5, 5), and that of the second curve is (-2.5, 5).
    const std::vector<OdGePoint3d> first = {p0, flat(p1 + unit(theta - 90) * (d / 4)), p2};
    f.splines.push_back(first);
    // With lens 1 the half stays a single open curve, without strokes or inner loop.
    if (lens == 1) return;
    const std::vector<OdGePoint3d> second = {p0, flat(p1 + unit(theta + 90) * (d / 4)), p2};
    f.splines.push_back(second);
    if (shape == kCircularBreak) {
        const OdDbSplinePtr a = splineThrough(first), b = splineThrough(second);
        // Two slanting strokes, centred a quarter of d to either side of p1 along the axis, each
        // running from the first curve to the second.
        for (double side : {theta, theta + 180}) {
            const OdGePoint3d c = flat(p1 + unit(side) * (d / 4));
            OdGePoint3d x, y;
            // A stroke that meets either curve nowhere is left out.
            if (firstCrossing(a.get(), c, theta + 135, x) && firstCrossing(b.get(), c, theta + 135, y))
                f.lines.push_back({x, y});
        }
        return;
    }
    // A ring symbol gets a slimmer lens inside the first one. It starts at p2 and reaches back
    // towards p0 for 0.8 of d, bulging 0.15 of d to each side: for the half from (0, 10) to (0, 0)
    // it ends at (0, 8) and passes through (-1.5, 4) and (1.5, 4).
    const OdGePoint3d r = flat(p2 + unit(theta) * (0.8 * d));
    const OdGePoint3d c = flat(p2 + unit(theta) * (0.4 * d));
    f.splines.push_back({p2, flat(c + unit(theta + 90) * (0.15 * d)), r});
    f.splines.push_back({p2, flat(c + unit(theta - 90) * (0.15 * d)), r});
}

}  // namespace

// Kinds 12 to 14 and 19 to 21 share their shapes in pairs. Any other kind, 11 and 18 included,
// gives the circular shape.
BreakShape BreakShapeOf(int kind) {
    switch (kind) {
    case 12:
    case 19: return kRingBreak;
    case 13:
    case 20: return kLengthBreak;
    case 14:
    case 21: return kSquareBreak;
    default: return kCircularBreak;
    }
}

// s becomes the higher point, or the one further right when both are level, so the symbol does not
// depend on the order in which two different points were given. s and e keep their z, while m lies
// at z 0.
void OrderBreakPoints(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& s, OdGePoint3d& m, OdGePoint3d& e) {
    const bool aHigher = a.y > b.y || (a.y == b.y && a.x > b.x);
    s = aHigher ? a : b;
    e = aHigher ? b : a;
    m = midpoint(s, e);
}

// Works out points without touching a database, so the figure can be had without drawing it. r
// sizes the length shape alone; the other shapes take their size from the distances between the
// points.
BreakSymbolFigure ComputeBreakSymbol(BreakShape shape, const OdGePoint3d& s, const OdGePoint3d& m,
                                     const OdGePoint3d& e, double r) {
    BreakSymbolFigure f;
    // The direction from e to s, in degrees from 0 up to but not including 360. Swapping s and e
    // therefore turns the whole symbol half round.
    double theta = std::atan2(s.y - e.y, s.x - e.x) * 180 / kPi;
    if (theta < 0) theta += 360;
    switch (shape) {
    case kCircularBreak:
    case kRingBreak:
        // The two halves differ: the one at s gets two curves and the inner strokes or loop, the
        // one at e a single curve. This is why the order of s and e matters to callers.
        BuildSymbolHalf(f, shape, s, midpoint(s, m), m, 2, theta);
        BuildSymbolHalf(f, shape, m, midpoint(m, e), e, 1, theta);
        break;
    case kLengthBreak: {
        // A kink at m with straight runs past both ends. With r 1, s (0, 10), m (0, 0) and e (0,
        // -10), the line comes from (0, 13) to (0, 2), goes to (2.5, 0), across to (-2.5, 0), on
        // to (0, -2) and down to (0, -13).
        const OdGePoint3d a1 = flat(s + unit(theta) * (3 * r)), b1 = flat(m + unit(theta) * (2 * r));
        const OdGePoint3d u = flat(m + unit(theta - 90) * (2.5 * r)), d = flat(m + unit(theta + 90) * (2.5 * r));
        const OdGePoint3d b2 = flat(m + unit(theta + 180) * (2 * r)), a2 = flat(e + unit(theta + 180) * (3 * r));
        f.lines = {{u, d}, {u, b1}, {a1, b1}, {b2, d}, {a2, b2}};
        break;
    }
    case kSquareBreak: {
        const double l = s.distanceTo(e);
        // Gives a corner of the zigzag from e to s, as fractions of its length: so far along, then
        // so far across to the given side. With e (0, 0) and s (0, 10), v(0.2, 0.2, -90) is (2, 2)
        // and v(0.45, 0.25, 90) is (-2.5, 4.5).
        auto v = [&](double along, double across, double side) {
            return flat(e + unit(theta) * (along * l) + unit(theta + side) * (across * l));
        };
        const OdGePoint3d v1 = v(0.2, 0.2, -90), v2 = v(0.45, 0.25, 90), v3 = v(0.7, 0.15, -90), v4 = v(0.9, 0.15, 90);
        f.lines = {{e, v1}, {v1, v2}, {v2, v3}, {v3, v4}, {v4, s}};
        break;
    }
    }
    return f;
}

DrawnAnnotation DrawBreakSymbol(AnnotationWriter& writer, BreakShape shape, const OdGePoint3d& s, const OdGePoint3d& m,
                                const OdGePoint3d& e, double r) {
    const BreakSymbolFigure figure = ComputeBreakSymbol(shape, s, m, e, r);
    DrawnAnnotation drawn;
    OdDbDatabase* db = writer.database();
    for (const std::vector<OdGePoint3d>& fit : figure.splines) {
        OdDbSplinePtr spline = splineThrough(fit);
        spline->setDatabaseDefaults(db);
        // If model space cannot be opened, this curve is skipped and the group is made without it.
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        if (!space.isNull()) drawn.ids.append(space->appendOdDbEntity(spline.get()));
    }
    for (const SymbolLine& l : figure.lines) drawn.ids.append(writer.addLine(l.from, l.to));
    drawn.group = GroupAnnotation(db, drawn.ids);
    return drawn;
}

void DrawSingleBreakSymbol(OdDbDatabase* db, int kind, const OdGePoint3d& p1, const OdGePoint3d& p2, double r) {
    OdGePoint3d s, m, e;
    OrderBreakPoints(p1, p2, s, m, e);
    AnnotationWriter writer(db, CurrentTextRules());
    DrawBreakSymbol(writer, BreakShapeOf(kind), s, m, e, r);
}

void DrawTwinBreakSymbols(OdDbDatabase* db, int kind, const OdGePoint3d& p1, const OdGePoint3d& p2,
                          const OdGePoint3d& q1, const OdGePoint3d& q2, double r) {
    DrawSingleBreakSymbol(db, kind, p1, p2, r);
    // The second symbol: mirrored for the circular and ring shapes, repeated
    // for the length and square ones.
    OdGePoint3d s, m, e;
    OrderBreakPoints(p1, p2, s, m, e);
    // Tells which of the first symbol's points became its s, so that q1 and q2 can be ordered by
    // their partners p1 and p2 and not by their own heights.
    const bool firstHigher = s.isEqualTo(p1);
    const OdGePoint3d qh = firstHigher ? q1 : q2, ql = firstHigher ? q2 : q1;
    const OdGePoint3d n((q1.x + q2.x) / 2, (q1.y + q2.y) / 2, 0.0);
    AnnotationWriter second(db, CurrentTextRules());
    const BreakShape shape = BreakShapeOf(kind);
    // Handing over the lower point as s turns the symbol half round, so its two-curve half lies at
    // the opposite end from that of the first symbol. The other kinds keep the first symbol's
    // order.
    if (kind == 18 || kind == 19) DrawBreakSymbol(second, shape, ql, n, qh, r);
    else DrawBreakSymbol(second, shape, qh, n, ql, r);
}

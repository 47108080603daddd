// Breaking the edges of a break line; see EdgeBreaking.h.
#include "rovadad/builders/EdgeBreaking.h"

#include <cmath>

#include "GeLine3d.h"
#include "GeLineSeg3d.h"
#include "GeTol.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kParallelTolerance = 0.2679491924311227;  // tan 15 degrees
const double kDirectionTolerance = 15.0;               // degrees

const char kEdgesCross[] = "\nCommand:此时不能生成折断线";
const char kTooSteep[] = "\nCommand:夹角过大,不能产生折断线";
const char kNoEndAhead[] = "\nCommand:此种情况不能自动断线";
const char kTooNarrow[] = "\nCommand:距离太小无法同时生成两个平行折断线";
const char kBeyondSecondEdge[] = "\nCommand:第二条边上的折断点超出其端点,不能生成折断线";

double directionOf(const OdGePoint3d& from, const OdGePoint3d& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// Stops at the ends of the piece, unlike closestPointTo on the infinite lines used in
// PlanLineBreak.
OdGePoint3d closestOnSegment(const EdgePiece& s, const OdGePoint3d& p) {
    return OdGeLineSeg3d(s.start, s.end).closestPointTo(p);
}

// Whether the two pieces meet within both (in the plane).
bool piecesCross(const EdgePiece& a, const EdgePiece& b) {
    const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y;
    const double bx = b.end.x - b.start.x, by = b.end.y - b.start.y;
    const double d = ax * by - ay * bx;
    const double eps = 1e-10;
    if (std::fabs(d) <= eps) return false;  // parallel pieces do not cross
    const double wx = b.start.x - a.start.x, wy = b.start.y - a.start.y;
    // t and u say how far along a and b the lines meet, with 0 at the start and 1 at the end. For
    // a from (0, 0) to (10, 0) and b from (5, -5) to (5, 5), d is 100 and both come out as 0.5, so
    // the pieces cross.
    const double t = (wx * by - wy * bx) / d;
    const double u = (wx * ay - wy * ax) / d;
    return t >= -eps && t <= 1 + eps && u >= -eps && u <= 1 + eps;
}

// The end with the smaller x (for equal x the smaller y; the start when both are equal).
void orderEnds(const EdgePiece& s, OdGePoint3d& low, OdGePoint3d& high) {
    const bool startFirst = s.start.x < s.end.x || (s.start.x == s.end.x && s.start.y <= s.end.y);
    low = startFirst ? s.start : s.end;
    high = startFirst ? s.end : s.start;
}

OdGePoint3d flat(const OdGePoint3d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

// Whether a point of the piece's line lies between its ends (in the plane,
// with a little room for rounding).
bool withinPiece(const EdgePiece& s, const OdGePoint3d& p) {
    const double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
    const double squared = dx * dx + dy * dy;
    // A piece without length has no direction to project on, and the division below would be by
    // zero.
    if (squared == 0) return p.x == s.start.x && p.y == s.start.y;
    const double t = ((p.x - s.start.x) * dx + (p.y - s.start.y) * dy) / squared;
    const double room = 1e-9;
    return t >= -room && t <= 1 + room;
}

// Looks through the whole run, not just its last point, so a vertex that comes back later is
// dropped as well.
void addOnce(std::vector<OdGePoint3d>& run, const OdGePoint3d& p) {
    size_t at = 0;
    if (!FindPointInList(run, p, at, 0)) run.push_back(p);
}

}  // namespace

// Compares with the library's default tolerance. index is left alone when nothing matches, so it
// may be read only after a true result.
bool FindPointInList(const std::vector<OdGePoint3d>& points, const OdGePoint3d& point, size_t& index, size_t start) {
    for (size_t i = start; i < points.size(); ++i) {
        if (points[i].isEqualTo(point)) {
            index = i;
            return true;
        }
    }
    return false;
}

// Takes the shorter way round between two directions given from 0 to 360 degrees: 350 and 10
// differ by 20, not 340.
double DirectionAngleBetween(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// The room between twin symbols for a break line of length w. It is the reach of the shape to one
// side plus its reach to the other, and 2 * r between them. The length shape reaches 2.5 * r each
// way, the square one 0.2 and 0.25 of w, the circular and ring ones an eighth of w each way. With
// w 20 and r 1 that is 7, 11 and 7.
double BreakGap(int kind, double w, double r) {
    if (kind == 20) return 7 * r;
    if (kind == 21) return 0.45 * w + 2 * r;
    return 0.25 * w + 2 * r;
}

// Works on copies and reports through the plan. A refusal returns early with a message. Kinds 11
// to 14 get one break line and may have both edges trimmed; the other kinds get two break lines
// with the edges cut into pieces between them.
LineBreakPlan PlanLineBreak(const LineBreakRequest& q) {
    LineBreakPlan plan;
    plan.a = q.a;
    plan.b = q.b;
    if (piecesCross(q.a, q.b)) {
        plan.message = kEdgesCross;
        return plan;
    }
    const OdGeLine3d lineA(q.a.start, q.a.end), lineB(q.b.start, q.b.end);
    // This test allows edges up to about 15 degrees apart. The one further down uses the default
    // tolerance and tells truly parallel edges from those that meet somewhere.
    if (!lineA.isParallelTo(lineB, OdGeTol(1e-10, kParallelTolerance))) {
        plan.message = kTooSteep;
        return plan;
    }
    const OdGePoint3d p1 = closestOnSegment(q.a, q.firstPick);
    OdGePoint3d p2;
    if (lineA.isParallelTo(lineB)) {
        p2 = lineB.closestPointTo(p1);
    } else {
        // Both break points as far from where the edges would meet.
        OdGePoint3d x;
        lineA.intersectWith(lineB, x);
        // The second pick matters just for its side of the meeting point x. The distance comes
        // from the first: if p1 is 100 from x, p2 is put 100 from x along the second edge.
        const OdGePoint3d towards = closestOnSegment(q.b, q.secondPick);
        OdGeVector3d d = towards - x;
        if (!d.isZeroLength()) d.normalize();
        p2 = flat(x + d * x.distanceTo(p1));
    }
    plan.p1 = p1;
    plan.p2 = p2;
    // Ends without a message and without marking the plan as drawn; two equal points give no break
    // line to work with.
    if (p1.isEqualTo(p2)) return plan;
    // The break point of the second edge is found on its line: one beyond
    // the edge's ends would lengthen the edge or draw a piece outside it.
    if (!withinPiece(q.b, p2)) {
        plan.message = kBeyondSecondEdge;
        return plan;
    }

    // The further end of A stands for the part that is kept. One end of B has to lie within 15
    // degrees of that direction as seen from p2, or the plan is refused.
    const OdGePoint3d& farA = p1.distanceTo(q.a.start) > p1.distanceTo(q.a.end) ? q.a.start : q.a.end;
    const double angA = directionOf(p1, farA);
    const double angB1 = directionOf(p2, q.b.start);
    const double angB2 = directionOf(p2, q.b.end);
    if (DirectionAngleBetween(angB1, angA) > kDirectionTolerance &&
        DirectionAngleBetween(angB2, angA) > kDirectionTolerance) {
        plan.message = kNoEndAhead;
        return plan;
    }

    if (q.kind >= 11 && q.kind <= 14) {
        if (q.autoTrim) {
            // The nearer end of A moves to the break point, so the longer part is kept. At equal
            // distances A stays whole.
            const double toStart = p1.distanceTo(q.a.start), toEnd = p1.distanceTo(q.a.end);
            if (toStart < toEnd) plan.a.start = p1;
            else if (toEnd < toStart) plan.a.end = p1;
            // B from the ends it had: the part from P2 to the end that does
            // not lie ahead of A goes.
            if (DirectionAngleBetween(angB1, angA) < kDirectionTolerance && angB2 != angA) plan.b = {p2, q.b.start};
            if (angB1 != angA && DirectionAngleBetween(angB2, angA) < kDirectionTolerance) plan.b = {p2, q.b.end};
            // Both ends can lie the same way from p2 only when p2 sits at one end of B. This test
            // comes last because it overrides the two above and keeps the part reaching to the
            // further end.
            if (DirectionAngleBetween(angB1, angB2) < kDirectionTolerance) {
                const bool startNearer = p2.distanceTo(q.b.start) <= p2.distanceTo(q.b.end);
                plan.b = {p2, startNearer ? q.b.end : q.b.start};
            }
        }
        plan.drawn = true;
        return plan;
    }

    // The ends are put in one order for both edges, so the second break line is set off the same
    // way on each, towards larger x, or larger y on an upright edge.
    OdGePoint3d aLow, aHigh, bLow, bHigh;
    orderEnds(q.a, aLow, aHigh);
    orderEnds(q.b, bLow, bHigh);
    const double w = p1.distanceTo(p2);
    if (q.kind == 20 && w < 5 * q.r) {
        plan.message = kTooNarrow;
        return plan;
    }
    const double t = BreakGap(q.kind, w, q.r);
    // The second break points must still lie on the edges. With a positive t this also means that
    // neither edge has zero length when its direction is normalised below.
    if (p1.distanceTo(aHigh) < t || p2.distanceTo(bHigh) < t) {
        plan.message = kTooNarrow;
        return plan;
    }
    OdGeVector3d alongA = aHigh - aLow, alongB = bHigh - bLow;
    alongA.normalize();
    alongB.normalize();
    plan.q1 = flat(p1 + alongA * t);
    plan.q2 = flat(p2 + alongB * t);
    // What lies between the two break points is left out. For an edge from (0, 0) to (100, 0) with
    // p1 at x 40 and t 7, the pieces run from 0 to 40 and from 47 to 100.
    plan.aPieces = {{aLow, p1}, {plan.q1, aHigh}};
    plan.bPieces = {{bLow, p2}, {plan.q2, bHigh}};
    plan.drawn = true;
    return plan;
}

// Cuts the chain in the segment that starts at vertex k. With four distinct vertices, closed, and
// k 1, before gets 0 and 1, and after gets 2, 3 and 0 to bring in the closing segment. Open with k
// at the last vertex, after stays empty. Repeated points within a run are dropped.
void SplitVertexChain(const std::vector<PolyVertex>& v, bool closed, unsigned int k, std::vector<OdGePoint3d>& before,
                      std::vector<OdGePoint3d>& after) {
    before.clear();
    after.clear();
    const unsigned int n = (unsigned int)v.size();
    auto at = [&](unsigned int i) { return OdGePoint3d(v[i].point.x, v[i].point.y, 0.0); };
    for (unsigned int i = 0; i <= k && i < n; ++i) addOnce(before, at(i));
    for (unsigned int i = k + 1; i < n; ++i) addOnce(after, at(i));
    if (closed && n > 0) addOnce(after, at(0));
}

// s0 is the end of the segment on the before side. The nearer point closes before and the further
// one opens after, so the runs do not overlap: with s0 at 0, p at 47 and q at 40, before ends at
// 40 and after starts at 47.
void AddGapPoints(std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after, const OdGePoint3d& s0,
                  const OdGePoint3d& p, const OdGePoint3d& q) {
    const bool pFirst = s0.distanceTo(p) < s0.distanceTo(q);
    before.push_back(pFirst ? p : q);
    after.insert(after.begin(), pFirst ? q : p);
}

// Extends the run that touches the edge s1 to e1 by the edge's other end. before is looked at by
// its last point and after by its first, each on its own, so both may grow. A point already in the
// run is not added again, and a run touching neither end stays as it is.
void AddTrimPoints(std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after, const OdGePoint3d& s1,
                   const OdGePoint3d& e1) {
    size_t at = 0;
    if (!before.empty() && before.back().isEqualTo(s1) && !FindPointInList(before, e1, at, 0)) before.push_back(e1);
    else if (!before.empty() && before.back().isEqualTo(e1) && !FindPointInList(before, s1, at, 0)) before.push_back(s1);
    if (!after.empty() && after.front().isEqualTo(s1) && !FindPointInList(after, e1, at, 0))
        after.insert(after.begin(), e1);
    else if (!after.empty() && after.front().isEqualTo(e1) && !FindPointInList(after, s1, at, 0))
        after.insert(after.begin(), s1);
}

// Finds each point among the old vertices by position to take over its bulge and widths; where old
// vertices coincide, the first one counts.
PolylinePiece RebuildPolylinePiece(const std::vector<PolyVertex>& old, const std::vector<OdGePoint3d>& points,
                                   const PolyVertex& pickedSegment) {
    PolylinePiece piece;
    for (size_t j = 0; j < points.size(); ++j) {
        PolyVertex v;
        v.point = OdGePoint2d(points[j].x, points[j].y);
        bool found = false;
        for (const PolyVertex& o : old)
            if (o.point.isEqualTo(v.point)) {
                v.bulge = o.bulge;
                v.startWidth = o.startWidth;
                v.endWidth = o.endWidth;
                found = true;
                break;
            }
        if (!found) {
            // A break point lies on the picked straight segment.
            const PolyVertex& from = j > 0 ? piece.back() : pickedSegment;
            // A new point after the first splits the segment of the vertex before it and so takes
            // over that vertex's bulge and widths. A new first point has none before it in the
            // piece and takes the picked segment's widths with bulge 0. The values are copied
            // because from may refer into piece, whose storage can move in push_back.
            v.bulge = j > 0 ? from.bulge : 0.0;
            v.startWidth = from.startWidth;
            v.endWidth = from.endWidth;
        }
        piece.push_back(v);
    }
    return piece;
}

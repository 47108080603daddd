// Rescaling and turning placed blocks with the wires that end on them; see
// scalekit/BlockWires.h.
#include "scalekit/BlockWires.h"

#include <cmath>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "GeLine3d.h"
#include "KpGeo.h"

namespace scalekit {

namespace {

// Moves the ends of lines, arcs and polylines along with a block that is rescaled or turned. Both
// paths start by recording the block's box before the change, since that old box decides which
// wire ends belong to the block. A rescale goes from RescaleBlock to FollowRescale, which
// stretches the ends about the insertion point. A turn goes from TurnBlock through MeetingPoints
// to SnapToTurnedBlock, which picks new ends among the points where the wire meets the turned
// block's pieces.
const double kTwoPi = 6.283185307179586;
// How far a wire's end may lie outside a block and still end on it.
const double kBoxMargin = 0.01;
// The divisor that stands for an old scale factor of exactly 0.
const double kZeroFactor = 0.0001;

OdGePoint3d midpoint(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The found point nearest to a point; the first of equally near ones.
OdGePoint3d nearestTo(const OdGePoint3dArray& found, const OdGePoint3d& to) {
    // Needs at least one point; SnapToTurnedBlock checks this before it calls here or either arc
    // rule.
    OdGePoint3d best = found[0];
    double bestDistance = best.distanceTo(to);
    for (unsigned int i = 1; i < found.size(); ++i) {
        double d = found[i].distanceTo(to);
        if (d < bestDistance) {
            best = found[i];
            bestDistance = d;
        }
    }
    return best;
}

// The new start of an arc's end that lay on the block: of the found
// points, the one reached by the smallest turn, each measured from the
// point chosen so far, bounded at first by the turn from the old start to
// the old end.
OdGePoint3d startRule(const OdGePoint3dArray& found, const OdGePoint3d& centre, const OdGePoint3d& oldStart,
                      const OdGePoint3d& oldEnd) {
    OdGePoint3d current = found[0];
    // This bound applies to the step away from found[0]: a candidate further round than the old
    // arc's own sweep cannot replace it.
    double bound = KpGeo::GetAngleInLines(oldStart, centre, oldEnd, centre);
    for (unsigned int i = 1; i < found.size(); ++i) {
        double angle = KpGeo::GetAngleInLines(current, centre, found[i], centre);
        if (angle < bound) {
            current = found[i];
            bound = angle;
        }
    }
    return current;
}

// The counterpart of startRule for the arc's other end, with the angle's arguments in the opposite
// order. The bound starts as the turn from the first found point to the old end; after that each
// candidate is measured to the point chosen so far and must beat the last bound.
OdGePoint3d endRule(const OdGePoint3dArray& found, const OdGePoint3d& centre, const OdGePoint3d& oldEnd) {
    OdGePoint3d current = found[0];
    double bound = KpGeo::GetAngleInLines(found[0], centre, oldEnd, centre);
    for (unsigned int i = 1; i < found.size(); ++i) {
        double angle = KpGeo::GetAngleInLines(found[i], centre, current, centre);
        if (angle < bound) {
            current = found[i];
            bound = angle;
        }
    }
    return current;
}

// Writes a polyline's first and last vertex from world points, through
// the object coordinate system; a vertex that does not convert stays.
void writePolylineEnds(OdDbPolyline& polyline, const OdGePoint3d& first, const OdGePoint3d& last,
                       const ToObjectCoords& toObject) {
    // The polyline must have a vertex, or n - 1 wraps round; both callers return early on too few.
    // The converted z is dropped because a vertex is stored as a 2D point.
    unsigned int n = polyline.numVerts();
    OdGePoint3d object;
    if (toObject(first, object)) polyline.setPointAt(0, OdGePoint2d(object.x, object.y));
    if (toObject(last, object)) polyline.setPointAt(n - 1, OdGePoint2d(object.x, object.y));
}

}  // namespace

// The test is made in plan: z is ignored and the border counts as inside. A box without valid
// extents holds nothing, so no wire follows such a block.
bool BlockBox::holds(const OdGePoint3d& p) const {
    if (!extents.isValidExtents()) return false;
    const OdGePoint3d& lo = extents.minPoint();
    const OdGePoint3d& hi = extents.maxPoint();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

OdGePoint3d BlockBox::centre() const {
    const OdGePoint3d& lo = extents.minPoint();
    const OdGePoint3d& hi = extents.maxPoint();
    // The height is the box's lower z, not the middle; TurnBlock uses just x and y.
    return OdGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, lo.z);
}

BlockBox BoxOfBlock(const OdDbBlockReference& reference) {
    BlockBox box;
    OdGeExtents3d e;
    // Without usable extents the box goes back as constructed, so callers test isValidExtents
    // before they use its corners.
    if (reference.getGeomExtents(e) != eOk || !e.isValidExtents()) return box;
    box.extents.set(OdGePoint3d(e.minPoint().x - kBoxMargin, e.minPoint().y - kBoxMargin, e.minPoint().z),
                    OdGePoint3d(e.maxPoint().x + kBoxMargin, e.maxPoint().y + kBoxMargin, e.maxPoint().z));
    return box;
}

double AngleInXY(const OdGePoint3d& from, const OdGePoint3d& to) {
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    if (angle < 0) angle += kTwoPi;
    // Adding a full turn to a tiny negative angle can round to exactly 2π; folding that to 0 keeps
    // the result below 2π.
    return angle >= kTwoPi ? 0.0 : angle;
}

ArcPoints PointsOfArc(const OdDbArc& arc) {
    // An arc that crosses the zero direction ends at a smaller angle than it starts. From 350° to
    // 10° the end becomes 370°, which puts the middle at 360°, on the arc; without the added turn
    // it would be 180°, on the opposite side.
    double a = arc.startAngle(), b = arc.endAngle();
    while (b < a) b += kTwoPi;
    double m = (a + b) / 2;
    const OdGePoint3d c = arc.center();
    const double r = arc.radius();
    auto at = [&](double t) { return OdGePoint3d(c.x + r * std::cos(t), c.y + r * std::sin(t), c.z); };
    return {at(a), at(m), at(b)};
}

// Finds the centre where the perpendicular bisectors of start-middle and end-middle cross. For
// (1,0), (0,1) and (-1,0) that is the origin, with radius 1 and angles 0 and π. All the refusals
// come before the first setter, so a false result leaves the arc as it was.
bool SetArcThrough(OdDbArc& arc, const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end) {
    if (start.isEqualTo(end)) return false;
    OdGeVector3d toStart = middle - start, toEnd = middle - end;
    if (toStart.isZeroLength() || toEnd.isZeroLength()) return false;
    OdGeLine3d first(midpoint(start, middle), toStart.perpVector());
    OdGeLine3d second(midpoint(end, middle), toEnd.perpVector());
    OdGePoint3d centre;
    // Collinear points give parallel bisectors, which meet nowhere.
    if (!first.intersectWith(second, centre)) return false;
    double radius = centre.distanceTo(start);
    // Points that are nearly in line put the centre very far off, and a radius that is no longer
    // finite is refused here.
    if (!std::isfinite(radius) || radius <= OdGeContext::gTol.equalPoint()) return false;
    double a = AngleInXY(centre, start), b = AngleInXY(centre, end);
    while (b < a) b += kTwoPi;
    arc.setCenter(centre);
    arc.setRadius(radius);
    arc.setStartAngle(a);
    arc.setEndAngle(b);
    return true;
}

Rescale RescaleBlock(OdDbBlockReference& reference, double coefficient) {
    Rescale r;
    // Taken before the scale changes, because the wires still end on the block as it was.
    r.oldBox = BoxOfBlock(reference);
    const OdGeScale3d old = reference.scaleFactors();
    // The sign of each old factor is kept, so a mirrored block stays mirrored, and z is not
    // touched.
    OdGeScale3d wanted(old.sx < 0 ? -coefficient : coefficient, old.sy < 0 ? -coefficient : coefficient, old.sz);
    // A coefficient of 0 is refused by the reference and leaves its factors.
    reference.setScaleFactors(wanted);
    // The factors are read back so that the ratios describe what the reference really took. Going
    // from 2 to 3 gives 1.5, and so does -2 to -3; a refused change gives 1, which leaves the
    // wires' x and y in place.
    const OdGeScale3d now = reference.scaleFactors();
    r.ratioX = now.sx / (old.sx == 0 ? kZeroFactor : old.sx);
    r.ratioY = now.sy / (old.sy == 0 ? kZeroFactor : old.sy);
    return r;
}

// Lines, and polylines with vertices, report true even when neither end was on the box; an arc
// reports true only if an end followed and a new arc could be built. COM_CBLKS uses the result to
// choose which wires to redraw.
bool FollowRescale(OdDbEntity& wire, const Rescale& rescale, const OdGePoint3d& insertion,
                   const ToObjectCoords& toObject) {
    auto follow = [&](OdGePoint3d& p) {
        if (!rescale.oldBox.holds(p)) return false;
        // The distance from the insertion point is scaled: with the insertion at x = 10 and a
        // ratio of 1.5, an end at 14 goes to 16. The end also takes the insertion point's height.
        p = OdGePoint3d(insertion.x + (p.x - insertion.x) * rescale.ratioX,
                        insertion.y + (p.y - insertion.y) * rescale.ratioY, insertion.z);
        return true;
    };
    if (OdDbLine* line = OdDbLine::cast(&wire).get()) {
        OdGePoint3d s = line->startPoint(), e = line->endPoint();
        follow(s);
        follow(e);
        line->setStartPoint(s);
        line->setEndPoint(e);
        return true;
    }
    if (OdDbArc* arc = OdDbArc::cast(&wire).get()) {
        ArcPoints p = PointsOfArc(*arc);
        bool startMoved = follow(p.start);
        bool endMoved = follow(p.end);
        if (!startMoved && !endMoved) return false;
        // The middle point stays where it was, so the arc is refitted through it and its centre
        // and radius may change.
        return SetArcThrough(*arc, p.start, p.middle, p.end);
    }
    if (OdDbPolyline* polyline = OdDbPolyline::cast(&wire).get()) {
        unsigned int n = polyline->numVerts();
        if (n == 0) return false;
        OdGePoint3d first, last;
        polyline->getPointAt(0, first);
        polyline->getPointAt(n - 1, last);
        follow(first);
        follow(last);
        writePolylineEnds(*polyline, first, last, toObject);
        return true;
    }
    return false;
}

Turn TurnBlock(OdDbBlockReference& reference, double angle) {
    Turn t;
    t.oldBox = BoxOfBlock(reference);
    const OdGePoint3d p = reference.position();
    // The angle is absolute, not added to the present rotation, so running the command again with
    // the same angle does not turn the block further.
    reference.setRotation(angle);
    BlockBox turned = BoxOfBlock(reference);
    if (t.oldBox.extents.isValidExtents() && turned.extents.isValidExtents()) {
        // Rotation is about the insertion point, which may lie off centre, so the block is shifted
        // to bring its box's centre back. With centres (5,5) before and (3,7) after, the position
        // moves by (2,-2).
        OdGePoint3d c0 = t.oldBox.centre(), c1 = turned.centre();
        reference.setPosition(OdGePoint3d(p.x + c0.x - c1.x, p.y + c0.y - c1.y, p.z));
    }
    // The box the wires snap to is the turned block's where it now stands.
    t.newBox = BoxOfBlock(reference);
    return t;
}

void MeetingPoints(const OdRxObjectPtrArray& pieces, const OdDbEntity& wire, OdGePoint3dArray& found) {
    for (unsigned int i = 0; i < pieces.size(); ++i) {
        OdDbEntityPtr piece = OdDbEntity::cast(pieces[i].get());
        if (piece.isNull()) continue;
        OdGePoint3dArray points;
        // kExtendArg extends the wire, not the piece, so a wire that now stops short of the turned
        // block still yields points. A piece whose intersection fails is skipped.
        if (piece->intersectWith(&wire, OdDb::kExtendArg, points) != eOk) continue;
        // Points are appended piece by piece and repeats are kept; the caller passes in an empty
        // array.
        for (unsigned int k = 0; k < points.size(); ++k) found.push_back(points[k]);
    }
}

bool SnapToTurnedBlock(OdDbEntity& wire, const OdGePoint3dArray& found, const Turn& turn,
                       const OdGePoint3d& insertion, const ToObjectCoords& toObject) {
    const bool any = !found.empty();
    if (OdDbLine* line = OdDbLine::cast(&wire).get()) {
        OdGePoint3d s = line->startPoint(), e = line->endPoint();
        // Measured from the line's other end, so the line stops at the side of the block that
        // faces it.
        if (any && turn.oldBox.holds(s)) s = nearestTo(found, e);
        // By now s may already be the new start, and that is the point this end is measured from.
        if (any && turn.oldBox.holds(e)) e = nearestTo(found, s);
        // Both ends may have landed on one point; the line is then left as it was.
        if (s.isEqualTo(e)) return false;
        line->setStartPoint(s);
        line->setEndPoint(e);
        return true;
    }
    if (OdDbArc* arc = OdDbArc::cast(&wire).get()) {
        ArcPoints p = PointsOfArc(*arc);
        const OdGePoint3d centre = arc->center();
        OdGePoint3d a = p.start, b = p.end;
        bool replaced = false;
        if (any && turn.oldBox.holds(p.start)) {
            a = startRule(found, centre, p.start, p.end);
            replaced = true;
        }
        if (any && turn.oldBox.holds(p.end)) {
            b = endRule(found, centre, p.end);
            replaced = true;
        }
        bool aOnNew = turn.newBox.holds(a), bOnNew = turn.newBox.holds(b);
        // An end on the block's new box takes the insertion height even if it was not replaced,
        // and that alone is enough for the arc to be rebuilt.
        if (aOnNew) a.z = insertion.z;
        if (bOnNew) b.z = insertion.z;
        if (!replaced && !aOnNew && !bOnNew) return false;
        if (a.isEqualTo(b)) return false;
        return SetArcThrough(*arc, a, p.middle, b);
    }
    if (OdDbPolyline* polyline = OdDbPolyline::cast(&wire).get()) {
        unsigned int n = polyline->numVerts();
        // Each end is placed by its neighbouring vertex, so two vertices are the least that will
        // do. With exactly two, each is the other's neighbour, in its old position.
        if (n < 2) return false;
        OdGePoint3d first, second, beforeLast, last;
        polyline->getPointAt(0, first);
        polyline->getPointAt(1, second);
        polyline->getPointAt(n - 2, beforeLast);
        polyline->getPointAt(n - 1, last);
        if (any && turn.oldBox.holds(first)) first = nearestTo(found, second);
        if (any && turn.oldBox.holds(last)) last = nearestTo(found, beforeLast);
        writePolylineEnds(*polyline, first, last, toObject);
        return true;
    }
    return false;
}

}  // namespace scalekit

// The DXF of hatches (HATCH records): boundary paths, polyline or edge by
// edge, with the handles of their boundary objects; the pattern with its
// line families; the seed points. The record is one stream of groups whose
// meaning depends on where it stands, so it is read by a small state
// machine.
#include <cmath>

#include "DbHatch.h"
#include "DxfIo.h"
#include "HatchLoops.h"

namespace {

// Writes a hatch as a run of group codes and builds one again from such a run. Writing is one
// pass: head, paths with their boundary handles, pattern, families, seeds. Reading gets one group
// per call, so the phase kept in ReadState decides what a code such as 10 or 40 means, and its
// value lands in the last loop, edge, family or seed begun. dxfInEnd has to follow the last group:
// it settles what depends on several groups, drops the ReadState and leaves the boundary handles
// to be looked up after resolving.
typedef OdDbHatch::Edge Edge;

const double kDeg = 180.0 / OdaPI;

// A clockwise arc is kept mirrored: its angles as 360 minus theirs.
double arcAngleOut(double a, bool clockwise) { return clockwise ? -a : a; }

}  // namespace

void OdDbHatch::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbHatch");
    out.point(10, OdGePoint3d(0.0, 0.0, m_elevation));
    out.point(210, m_normal);
    out.str(2, m_solid ? OdString(L"SOLID") : m_patternName);
    out.i16(70, m_solid ? 1 : 0);
    out.i16(71, m_associative ? 1 : 0);
    out.i32(91, (long)m_loops.size());
    for (const Loop& l : m_loops) {
        // The polyline bit written follows isPolyline, whatever l.type holds, because the reader
        // chooses between vertices and edges by that bit alone.
        out.i32(92, l.isPolyline ? (l.type | kPolyline) : (l.type & ~kPolyline));
        if (l.isPolyline) {
            // Bulges go out only when one of them is not zero; straight sides give 72 as 0 and no
            // 42 groups. Once bulged is true each vertex is followed by its bulge, so l.bulges
            // must be as long as l.vertices.
            bool bulged = false;
            for (double b : l.bulges) bulged = bulged || b != 0.0;
            out.i16(72, bulged ? 1 : 0);
            out.i16(73, 1);
            out.i32(93, (long)l.vertices.size());
            for (size_t i = 0; i < l.vertices.size(); ++i) {
                out.point2d(10, l.vertices[i]);
                if (bulged) out.real(42, l.bulges[i]);
            }
        } else {
            out.i32(93, (long)l.edges.size());
            for (const Edge& e : l.edges) {
                out.i16(72, e.type);
                switch (e.type) {
                    case kLine:
                        out.point2d(10, e.start);
                        out.point2d(11, e.end);
                        break;
                    case kCirArc:
                    case kEllArc:
                        out.point2d(10, e.center);
                        if (e.type == kCirArc) {
                            out.real(40, e.radius);
                        } else {
                            out.point2d(11, OdGePoint2d(e.majorAxis.x, e.majorAxis.y));
                            out.real(40, e.minorRatio);
                        }
                        // The reader turns clockwise angles round when it meets 73, so 73 has to
                        // follow 50 and 51. A clockwise arc held as 0 to -pi/2 goes out as 0 and
                        // 90 with 73 as 0.
                        out.real(50, arcAngleOut(e.startAngle, e.clockwise) * kDeg);
                        out.real(51, arcAngleOut(e.endAngle, e.clockwise) * kDeg);
                        out.i16(73, e.clockwise ? 0 : 1);
                        break;
                    case kSpline:
                        out.i32(94, e.degree);
                        out.i16(73, e.rational ? 1 : 0);
                        out.i16(74, e.periodic ? 1 : 0);
                        out.i32(95, (long)e.knots.size());
                        out.i32(96, (long)e.controlPoints.size());
                        for (double k : e.knots) out.real(40, k);
                        for (size_t i = 0; i < e.controlPoints.size(); ++i) {
                            out.point2d(10, e.controlPoints[i]);
                            if (e.rational && i < e.weights.size()) out.real(42, e.weights[i]);
                        }
                        break;
                }
            }
        }
        // The count in 97 stands before the handles, so the live objects are counted first. Both
        // loops must use the same test, or the count would not match the 330 groups after it.
        long written = 0;
        for (OdDbStub* s : l.boundary)
            if (s && s->object && !s->erased) ++written;
        out.i32(97, written);
        for (OdDbStub* s : l.boundary)
            if (s && s->object && !s->erased) out.handle(330, s);
    }
    out.i16(75, m_style);
    out.i16(76, m_patternType);
    if (!m_solid) {
        out.real(52, m_patternAngle * kDeg);
        // One group carries either value: the spacing of a user-defined pattern, the scale of the
        // others.
        out.real(41, m_patternType == kUserDefined ? m_patternSpace : m_patternScale);
        out.i16(77, m_patternDouble ? 1 : 0);
        out.i16(78, (int)m_families.size());
        for (const Family& f : m_families) {
            out.real(53, f.angle * kDeg);
            out.real(43, f.base.x);
            out.real(44, f.base.y);
            out.real(45, f.offset.x);
            out.real(46, f.offset.y);
            out.i16(79, (int)f.dashes.size());
            for (double d : f.dashes) out.real(49, d);
        }
    }
    out.i32(98, (long)m_seeds.size());
    for (const OdGePoint2d& s : m_seeds) out.point2d(10, s);
}

bool OdDbHatch::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    if (!m_read) m_read = std::make_unique<ReadState>();
    ReadState& st = *m_read;
    const int c = g.code;
    switch (c) {
        // A subclass marker puts the machine back to the head, and the base class sees it as well.
        case 100: st.phase = ReadState::kHead; return OdDbEntity::dxfInField(in, g);
        // These codes go to the base class in every phase, so no phase below can give them a
        // meaning of its own.
        case 6: case 8: case 48: case 60: case 62: case 67: case 370: case 420:
            return OdDbEntity::dxfInField(in, g);
        default: break;
    }
    // The pattern's groups end the paths wherever they come.
    if (st.phase == ReadState::kPaths && (c == 75 || c == 76)) st.phase = ReadState::kPattern;
    // 98 begins the seeds from whatever phase is current, as a solid hatch gets here without
    // passing the families. After it 10 and 20 are seeds and no longer vertices.
    if (c == 98) {
        st.phase = ReadState::kSeeds;
        return true;
    }
    switch (st.phase) {
        case ReadState::kHead:
            switch (c) {
                case 30: m_elevation = in.real(g); return true;
                case 10: case 20: return true;
                case 210: m_normal.x = in.real(g); return true;
                case 220: m_normal.y = in.real(g); return true;
                case 230: m_normal.z = in.real(g); return true;
                case 2: m_patternName = in.str(g); return true;
                case 70: st.solid = in.i16(g) != 0; return true;
                case 71: m_associative = in.i16(g) != 0; return true;
                // The count is not used: loops are added as their 92 groups arrive.
                case 91: st.phase = ReadState::kPaths; return true;
                default: return true;
            }
        case ReadState::kPaths: {
            if (c == 92) {
                Loop l;
                l.type = in.i32(g);
                l.isPolyline = (l.type & kPolyline) != 0;
                // m_loops and st.handles grow together, so that handles[i] belongs to m_loops[i]
                // when dxfInEnd pairs them.
                m_loops.push_back(l);
                st.handles.emplace_back();
                st.hasBulges = false;
                return true;
            }
            if (m_loops.empty()) return true;
            Loop& l = m_loops.back();
            // Tested before the split into polyline and edges, as both kinds of path carry their
            // objects this way.
            if (c == 330) {
                st.handles.back().push_back(in.handle(g));
                return true;
            }
            if (l.isPolyline) {
                switch (c) {
                    case 72: st.hasBulges = in.i16(g) != 0; return true;
                    case 10:
                        // A vertex comes in two groups: 10 adds it with y at 0, and 20 fills in
                        // the y. If 72 announced bulges, a 0 is added too, so a vertex without a
                        // 42 keeps a straight side and the arrays stay in step.
                        l.vertices.append(OdGePoint2d(in.real(g), 0.0));
                        if (st.hasBulges) l.bulges.append(0.0);
                        return true;
                    case 20: if (!l.vertices.isEmpty()) l.vertices.last().y = in.real(g); return true;
                    case 42: if (!l.bulges.isEmpty()) l.bulges.last() = in.real(g); return true;
                    default: return true;  // 73 closed, 93 count, 97 objects
                }
            }
            // In an edge path 72 begins the next edge, where in a polyline it is the bulge flag. A
            // type outside kLine to kSpline is read as a line.
            if (c == 72) {
                Edge e;
                int t = in.i16(g);
                e.type = (HatchEdgeType)(t >= kLine && t <= kSpline ? t : kLine);
                l.edges.append(e);
                return true;
            }
            if (l.edges.isEmpty()) return true;
            Edge& e = l.edges.last();
            switch (e.type) {
                case kLine:
                    switch (c) {
                        case 10: e.start.x = in.real(g); return true;
                        case 20: e.start.y = in.real(g); return true;
                        case 11: e.end.x = in.real(g); return true;
                        case 21: e.end.y = in.real(g); return true;
                        default: return true;
                    }
                case kCirArc:
                case kEllArc:
                    switch (c) {
                        case 10: e.center.x = in.real(g); return true;
                        case 20: e.center.y = in.real(g); return true;
                        case 11: e.majorAxis.x = in.real(g); return true;
                        case 21: e.majorAxis.y = in.real(g); return true;
                        case 40:
                            if (e.type == kCirArc) e.radius = in.real(g);
                            else e.minorRatio = in.real(g);
                            return true;
                        case 50: e.startAngle = in.angle(g); return true;
                        case 51: e.endAngle = in.angle(g); return true;
                        case 73:
                            // 73 turns the angles already read: 0 and 90 degrees with 73 as 0
                            // become 0 and -90, clockwise.
                            e.clockwise = in.i16(g) == 0;
                            if (e.clockwise) {
                                e.startAngle = -e.startAngle;
                                e.endAngle = -e.endAngle;
                            }
                            return true;
                        default: return true;
                    }
                case kSpline:
                    switch (c) {
                        case 94: e.degree = in.i32(g); return true;
                        case 73: e.rational = in.i16(g) != 0; return true;
                        case 74: e.periodic = in.i16(g) != 0; return true;
                        case 40: e.knots.append(in.real(g)); return true;
                        case 10: e.controlPoints.append(OdGePoint2d(in.real(g), 0.0)); return true;
                        case 20: if (!e.controlPoints.isEmpty()) e.controlPoints.last().y = in.real(g); return true;
                        case 42: e.weights.append(in.real(g)); return true;
                        // 97: the fit points' count (release 2010 on) or the path's objects' count.
                        case 11: e.fitPoints.append(OdGePoint2d(in.real(g), 0.0)); return true;
                        case 21: if (!e.fitPoints.isEmpty()) e.fitPoints.last().y = in.real(g); return true;
                        case 12: e.startTangent.x = in.real(g); return true;
                        case 22: e.startTangent.y = in.real(g); return true;
                        case 13: e.endTangent.x = in.real(g); return true;
                        case 23: e.endTangent.y = in.real(g); return true;
                        default: return true;
                    }
            }
            return true;
        }
        case ReadState::kPattern:
            switch (c) {
                case 75: m_style = (OdInt8)std::max(0, std::min(2, in.i16(g))); return true;
                case 76: m_patternType = (OdInt8)std::max(0, std::min(2, in.i16(g))); return true;
                case 52: m_patternAngle = in.angle(g); return true;
                case 41: {
                    double v = in.real(g);
                    // Both are set, whichever the pattern type will use. A zero or negative value
                    // is passed over, and both keep what they had.
                    if (v > 0.0) m_patternScale = m_patternSpace = v;
                    return true;
                }
                case 77: m_patternDouble = in.i16(g) != 0; return true;
                // From here on 52, 41 and 77 are no longer read, so they must stand before 78, as
                // the writer puts them.
                case 78: st.phase = ReadState::kFamilies; return true;
                default: return true;
            }
        case ReadState::kFamilies:
            switch (c) {
                // 53 begins a family and the groups after it fill the last one. They gather in the
                // state and not in m_families, so that dxfInEnd can tell whether the file gave
                // any.
                case 53: st.families.push_back(Family{in.angle(g), OdGePoint2d(), OdGeVector2d(), {}}); return true;
                default: break;
            }
            if (st.families.empty()) return true;
            switch (c) {
                case 43: st.families.back().base.x = in.real(g); return true;
                case 44: st.families.back().base.y = in.real(g); return true;
                case 45: st.families.back().offset.x = in.real(g); return true;
                case 46: st.families.back().offset.y = in.real(g); return true;
                case 49: st.families.back().dashes.push_back(in.real(g)); return true;
                default: return true;
            }
        case ReadState::kSeeds:
            switch (c) {
                case 10: m_seeds.emplace_back(in.real(g), 0.0); return true;
                case 20: if (!m_seeds.empty()) m_seeds.back().y = in.real(g); return true;
                default: return true;
            }
    }
    return true;
}

void OdDbHatch::dxfInEnd(OdDxfIn& in) {
    if (!m_read) m_read = std::make_unique<ReadState>();
    ReadState& st = *m_read;
    // A zero normal has no direction to normalise, so the z axis takes its place first.
    if (m_normal.isZeroLength()) m_normal = OdGeVector3d::kZAxis;
    m_normal.normalize();
    // Either the flag or the name, in upper or lower case, makes the hatch solid. This waits for
    // the end because 2 and 70 may come in either order.
    m_solid = st.solid || m_patternName.iCompare(L"SOLID") == 0;
    if (m_solid) m_patternName = L"SOLID";
    if (!st.families.empty()) {
        m_families = st.families;
        m_familiesRead = true;
    } else {
        refreshPattern();
    }
    // Bulges that do not pair one to one with the vertices are dropped, leaving straight sides:
    // dxfOutFields indexes them by vertex, and polylineRing turns down unequal lengths.
    for (Loop& l : m_loops)
        if (l.isPolyline && !l.bulges.isEmpty() && l.bulges.size() != l.vertices.size()) l.bulges.clear();
    m_evaluated = false;
    // The boundary objects may come later in the file.
    std::vector<std::vector<OdUInt64>> handles = std::move(st.handles);
    // The handles are moved out before this, since st refers into the state destroyed here. The
    // lambda below keeps its own copy of them and must not use st.
    m_read.reset();
    OdDbDatabaseImpl* db = &in.db();
    in.afterResolving([this, handles, db]() {
        // Lists and loops pair by index. A handle that finds nothing is left out, and linkBoundary
        // runs only when the pointers are in place.
        for (size_t i = 0; i < handles.size() && i < m_loops.size(); ++i)
            for (OdUInt64 h : handles[i])
                if (OdDbStub* s = db->find(h)) m_loops[i].boundary.push_back(s);
        if (m_associative) linkBoundary(true);
    });
}

// Hatches: loops, the pattern's line families, evaluation, drawing, and
// the boundary objects an associative hatch follows. The DXF of hatches is
// in HatchDxf.cpp.
#include "DbHatch.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbImpl.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "HatchFill.h"
#include "HatchLoops.h"
#include "RxInit.h"

// Holds the outline of a filled area as loops in the plane given by a normal and an elevation, and
// turns it into pattern lines or solid polygons. Loops come from vertices, edges or boundary
// objects; loopRings flattens them into rings, which evaluation, area, extents and drawing share.
// The pattern settings are expanded by refreshPattern into line families, which evaluateLines
// clips to the rings. The resulting lines are cached in m_lines, with m_evaluated telling whether
// they are current. While the hatch is associative, persistent reactors on the boundary objects
// bring their changes to modified and erased, which rebuild loops or let go of the object.
ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity)

using namespace oddb;

namespace {

// Beyond this many dashes and dots a pattern is too dense to draw: a
// pattern scale mistaken by a factor of a thousand, not a hatch.
const size_t kMaxHatchSegments = 500000;

}  // namespace

// --- Edges

OdDbHatch::Edge OdDbHatch::Edge::line(const OdGePoint2d& start, const OdGePoint2d& end) {
    // Each of these makers sets just the fields of its own kind and leaves the others at their
    // defaults, so code that reads an edge has to look at its type first.
    Edge e;
    e.type = kLine;
    e.start = start;
    e.end = end;
    return e;
}

OdDbHatch::Edge OdDbHatch::Edge::circularArc(const OdGePoint2d& center, double radius, double startAngle,
                                             double endAngle, bool clockwise) {
    Edge e;
    e.type = kCirArc;
    e.center = center;
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    return e;
}

OdDbHatch::Edge OdDbHatch::Edge::ellipticalArc(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                               double minorRatio, double startAngle, double endAngle, bool clockwise) {
    Edge e;
    e.type = kEllArc;
    e.center = center;
    e.majorAxis = majorAxis;
    e.minorRatio = minorRatio;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    return e;
}

OdDbHatch::Edge OdDbHatch::Edge::spline(int degree, const OdGeDoubleArray& knots, const OdGePoint2dArray& controlPoints,
                                        const OdGeDoubleArray& weights, bool periodic) {
    Edge e;
    e.type = kSpline;
    e.degree = degree;
    e.knots = knots;
    e.controlPoints = controlPoints;
    e.weights = weights;
    // Giving weights is what makes the spline rational; an empty array means a plain one.
    e.rational = !weights.isEmpty();
    e.periodic = periodic;
    return e;
}

OdGePoint2d OdDbHatch::Edge::startPoint() const { return edgeEnd(*this, false); }
OdGePoint2d OdDbHatch::Edge::endPoint() const { return edgeEnd(*this, true); }

// --- The hatch

OdDbHatch::OdDbHatch() = default;

// Members are listed by hand, so a new member has to be added here or the copy gets its default.
// m_associative is not in the list, which fits the boundaries being dropped below.
OdDbHatch::OdDbHatch(const OdDbHatch& other)
    : OdDbEntity(other),
      m_loops(other.m_loops),
      m_patternName(other.m_patternName),
      m_patternType(other.m_patternType),
      m_style(other.m_style),
      m_patternDouble(other.m_patternDouble),
      m_solid(other.m_solid),
      m_familiesRead(other.m_familiesRead),
      m_elevation(other.m_elevation),
      m_patternAngle(other.m_patternAngle),
      m_patternScale(other.m_patternScale),
      m_patternSpace(other.m_patternSpace),
      m_normal(other.m_normal),
      m_seeds(other.m_seeds),
      m_families(other.m_families),
      m_lines(other.m_lines),
      m_evaluated(other.m_evaluated) {
    // A copy stands on its own: its loops keep their shape but follow nothing.
    for (Loop& l : m_loops) l.boundary.clear();
}

OdDbHatch::~OdDbHatch() = default;

// Just the flag falls; the old lines stay in m_lines until the next evaluation replaces them.
void OdDbHatch::invalidateCache() {
    OdDbEntity::invalidateCache();
    m_evaluated = false;
}

void OdDbHatch::setElevation(double e) { assertWriteEnabled(); m_elevation = e; }

void OdDbHatch::setNormal(const OdGeVector3d& n) {
    assertWriteEnabled();
    // A zero vector has no direction and is ignored, so the previous normal stays. Others are
    // stored at unit length.
    if (!n.isZeroLength()) m_normal = n.normal();
}

OdGePoint3d OdDbHatch::toWorld(const OdGePoint2d& p) const {
    return ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal);
}

// --- Loops

OdInt32 OdDbHatch::loopTypeAt(int i) const {
    if (i < 0 || i >= numLoops()) throw OdError_InvalidIndex();
    return m_loops[(size_t)i].type;
}

OdResult OdDbHatch::insertLoopAt(int index, OdInt32 loopType, const OdGePoint2dArray& vertices,
                                 const OdGeDoubleArray& bulges) {
    // An index equal to the number of loops is allowed and means appending, which is how
    // appendLoop uses it.
    if (index < 0 || index > numLoops()) return eInvalidIndex;
    if (vertices.size() < 2 || (!bulges.isEmpty() && bulges.size() != vertices.size())) return eInvalidInput;
    assertWriteEnabled();
    Loop l;
    // The polyline bit in the type is forced to agree with isPolyline, whatever the caller passed;
    // the edge version below clears it for the same reason.
    l.type = loopType | kPolyline;
    l.isPolyline = true;
    l.vertices = vertices;
    // A closed chain given with its first vertex again at the end: the
    // loop closes by itself.
    if (l.vertices.size() > 2 && l.vertices.first().isEqualTo(l.vertices.last())) {
        // The bulge of the repeated vertex goes with it, so both arrays keep the same length. For
        // example, (0,0), (4,0), (4,3), (0,0) with four bulges becomes three vertices with three
        // bulges.
        l.vertices.removeLast();
        if (!bulges.isEmpty()) {
            l.bulges = bulges;
            l.bulges.removeLast();
        }
    } else {
        l.bulges = bulges;
    }
    m_loops.insert(m_loops.begin() + index, l);
    return eOk;
}

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges) {
    return insertLoopAt(numLoops(), loopType, vertices, bulges);
}

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const EdgeList& edges) {
    if (edges.isEmpty()) return eInvalidInput;
    assertWriteEnabled();
    Loop l;
    l.type = loopType & ~kPolyline;
    l.edges = edges;
    m_loops.push_back(l);
    return eOk;
}

OdResult OdDbHatch::appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return eInvalidInput;
    std::vector<BoundaryLoop> loops;
    OdResult r = loopsFromObjects(ids, m_normal, loops);
    // An error stops the call only when no loop at all was found. Otherwise the loops that were
    // found are added and the error is still returned, so a result other than eOk does not mean
    // the hatch is unchanged.
    if (r != eOk && loops.empty()) return r;
    assertWriteEnabled();
    for (BoundaryLoop& b : loops) {
        Loop l;
        l.type = loopType | (b.isPolyline ? kPolyline : 0);
        l.isPolyline = b.isPolyline;
        l.vertices = b.vertices;
        l.bulges = b.bulges;
        l.edges = b.edges;
        for (const OdDbObjectId& id : ids) l.boundary.push_back((OdDbStub*)id);
        m_loops.push_back(l);
    }
    if (m_associative) linkBoundary(true);
    return r;
}

OdResult OdDbHatch::removeLoopAt(int index) {
    if (index < 0 || index >= numLoops()) return eInvalidIndex;
    assertWriteEnabled();
    bool linked = m_associative && OdDbObjectAccess::stub(this);
    // An object may bound several loops but carries one reactor for the hatch. Unlinking just the
    // removed loop would cut off the loops that share the object, so everything is unlinked first
    // and what remains is linked again.
    if (linked) linkBoundary(false);
    m_loops.erase(m_loops.begin() + index);
    if (linked) linkBoundary(true);
    return eOk;
}

OdResult OdDbHatch::getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const {
    if (index < 0 || index >= numLoops()) return eInvalidIndex;
    const Loop& l = m_loops[(size_t)index];
    // The type is filled in even when the loop is of the other kind, so after eNotApplicable the
    // caller knows to use the overload with edges.
    loopType = l.type;
    if (!l.isPolyline) return eNotApplicable;
    vertices = l.vertices;
    bulges = l.bulges;
    return eOk;
}

OdResult OdDbHatch::getLoopAt(int index, OdInt32& loopType, EdgeList& edges) const {
    if (index < 0 || index >= numLoops()) return eInvalidIndex;
    const Loop& l = m_loops[(size_t)index];
    loopType = l.type;
    if (l.isPolyline) return eNotApplicable;
    edges = l.edges;
    return eOk;
}

// --- Associativity

void OdDbHatch::setAssociative(bool a) {
    assertWriteEnabled();
    if (a == m_associative) return;
    // The old links are taken off before the flag changes. linkBoundary does not look at
    // m_associative itself, so its callers have to.
    if (m_associative) linkBoundary(false);
    m_associative = a;
    if (m_associative) linkBoundary(true);
}

OdResult OdDbHatch::getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const {
    if (index < 0 || index >= numLoops()) return eInvalidIndex;
    ids.clear();
    for (OdDbStub* s : m_loops[(size_t)index].boundary) ids.append(OdDbObjectId(s));
    return eOk;
}

void OdDbHatch::getAssocObjIds(OdDbObjectIdArray& ids) const {
    ids.clear();
    for (const Loop& l : m_loops)
        for (OdDbStub* s : l.boundary)
            if (!ids.contains(OdDbObjectId(s))) ids.append(OdDbObjectId(s));
}

void OdDbHatch::linkBoundary(bool link) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!self) return;
    for (const Loop& l : m_loops)
        for (OdDbStub* s : l.boundary) {
            if (!s || !s->object || s->db != self->db) continue;
            // An object that bounds two loops is met twice here; the test keeps it from getting
            // the hatch as a reactor twice. Removal needs no such test in this loop.
            if (link && !s->object->hasPersistentReactor(OdDbObjectId(self))) OdDbObjectAccess::addReactor(s->object, self);
            if (!link) OdDbObjectAccess::removeReactor(s->object, self);
        }
}

void OdDbHatch::becameResident() {
    // Boundary objects of another drawing are not followed.
    OdDbStub* self = OdDbObjectAccess::stub(this);
    // This needs the hatch to have its stub already, as the database of each boundary object is
    // compared with the one in it. Foreign stubs are dropped for good, not just left unlinked.
    for (Loop& l : m_loops)
        l.boundary.erase(std::remove_if(l.boundary.begin(), l.boundary.end(),
                                        [&](OdDbStub* s) { return !s || s->db != self->db; }),
                         l.boundary.end());
    if (m_associative) linkBoundary(true);
}

OdResult OdDbHatch::subErase(bool erasing) {
    if (m_associative) linkBoundary(!erasing);
    return eOk;
}

void OdDbHatch::followBoundary(size_t index) {
    Loop& l = m_loops[index];
    OdDbObjectIdArray ids;
    for (OdDbStub* s : l.boundary) ids.append(OdDbObjectId(s));
    std::vector<BoundaryLoop> loops;
    loopsFromObjects(ids, m_normal, loops);
    if (loops.empty()) return;  // the objects no longer close: the loop stays as it was
    BoundaryLoop& b = loops.front();
    l.isPolyline = b.isPolyline;
    // The changed objects may give a loop of the other kind, for instance edges where there was a
    // polyline. Just the polyline bit follows that; the other bits of the type stay as they were
    // given.
    l.type = b.isPolyline ? (l.type | kPolyline) : (l.type & ~kPolyline);
    l.vertices = b.vertices;
    l.bulges = b.bulges;
    l.edges = b.edges;
}

void OdDbHatch::modified(const OdDbObject* object) {
    if (!m_associative) return;
    OdDbStub* changed = OdDbObjectAccess::stub(object);
    // Every loop that has the changed object in its boundary is rebuilt, but the hatch is touched
    // just once, after the last of them.
    bool any = false;
    for (size_t i = 0; i < m_loops.size(); ++i)
        if (std::find(m_loops[i].boundary.begin(), m_loops[i].boundary.end(), changed) != m_loops[i].boundary.end()) {
            followBoundary(i);
            any = true;
        }
    if (any) OdDbObjectAccess::touch(this);
}

void OdDbHatch::erased(const OdDbObject* object, bool erasing) {
    // An undone erase does nothing here: the object was taken out of the boundaries when it was
    // erased, and the loops do not pick it up again.
    if (!erasing) return;
    // A loop whose object goes keeps its shape and no longer follows it.
    OdDbStub* gone = OdDbObjectAccess::stub(object);
    for (Loop& l : m_loops) l.boundary.erase(std::remove(l.boundary.begin(), l.boundary.end(), gone), l.boundary.end());
    OdDbObjectAccess::removeReactor(const_cast<OdDbObject*>(object), OdDbObjectAccess::stub(this));
}

// --- Pattern

void OdDbHatch::refreshPattern() {
    // The families are built anew from type, name, angle, scale and spacing, so whatever they held
    // before is lost, including families carried along by transformBy. A type that is neither
    // user-defined nor predefined ends with no families.
    m_familiesRead = false;
    m_families.clear();
    std::vector<HatchLineFamily> families;
    if (m_patternType == kUserDefined) userDefinedPattern(m_patternAngle, m_patternSpace, m_patternDouble, families);
    else if (m_patternType == kPreDefined) predefinedPattern(m_patternName, m_patternAngle, m_patternScale, families);
    for (const HatchLineFamily& f : families) m_families.push_back(Family{f.angle, f.base, f.offset, f.dashes});
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
    assertWriteEnabled();
    m_patternType = (OdInt8)type;
    m_patternName = type == kUserDefined && name.isEmpty() ? OdString(L"_USER") : name;
    // Case does not matter, so Solid counts as well, but the name makes a solid fill only with the
    // predefined type.
    m_solid = type == kPreDefined && name.iCompare(L"SOLID") == 0;
    refreshPattern();
}

bool OdDbHatch::isSolidFill() const { return m_solid; }

void OdDbHatch::setPatternAngle(double a) {
    assertWriteEnabled();
    m_patternAngle = a;
    refreshPattern();
}

OdResult OdDbHatch::setPatternScale(double s) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // isfinite then catches infinity.
    if (!(s > 0.0) || !std::isfinite(s)) return eInvalidInput;
    assertWriteEnabled();
    m_patternScale = s;
    refreshPattern();
    return eOk;
}

OdResult OdDbHatch::setPatternSpace(double s) {
    if (!(s > 0.0) || !std::isfinite(s)) return eInvalidInput;
    assertWriteEnabled();
    m_patternSpace = s;
    refreshPattern();
    return eOk;
}

void OdDbHatch::setPatternDouble(bool d) {
    assertWriteEnabled();
    m_patternDouble = d;
    refreshPattern();
}

void OdDbHatch::setHatchStyle(HatchStyle s) { assertWriteEnabled(); m_style = (OdInt8)s; }

OdResult OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, OdGeDoubleArray& dashes) const {
    if (index < 0 || index >= numPatternDefinitions()) return eInvalidIndex;
    const Family& f = m_families[(size_t)index];
    angle = f.angle;
    baseX = f.base.x;
    baseY = f.base.y;
    offsetX = f.offset.x;
    offsetY = f.offset.y;
    dashes.clear();
    for (double d : f.dashes) dashes.append(d);
    return eOk;
}

// --- Seeds

OdGePoint2d OdDbHatch::getSeedPointAt(int i) const {
    if (i < 0 || i >= numSeedPoints()) throw OdError_InvalidIndex();
    return m_seeds[(size_t)i];
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& p) { assertWriteEnabled(); m_seeds.push_back(p); }

OdResult OdDbHatch::removeSeedPointAt(int i) {
    if (i < 0 || i >= numSeedPoints()) return eInvalidIndex;
    assertWriteEnabled();
    m_seeds.erase(m_seeds.begin() + i);
    return eOk;
}

// --- Evaluation

bool OdDbHatch::loopRings(std::vector<std::vector<OdGePoint2d>>& rings) const {
    // Rings are added to what the caller passes in. A loop that cannot be made into a ring is left
    // out and turns the result false, so with a failed loop the position of a ring no longer
    // matches that of its loop.
    bool all = true;
    for (const Loop& l : m_loops) {
        Ring r;
        bool ok = l.isPolyline ? polylineRing(l.vertices, l.bulges, r) : edgeRing(l.edges, r);
        if (ok) rings.push_back(std::move(r));
        else all = false;
    }
    return all;
}

OdResult OdDbHatch::evaluateLines(std::vector<OdGePoint2d>& lines) const {
    lines.clear();
    if (m_loops.empty()) return eInvalidInput;
    std::vector<Ring> rings;
    bool allClosed = loopRings(rings);
    if (!m_solid) {
        std::vector<HatchLineFamily> families;
        for (const Family& f : m_families) families.push_back(HatchLineFamily{f.angle, f.base, f.offset, f.dashes});
        std::vector<HatchSegment> segments;
        // A pattern denser than the limit fails as a whole and leaves no lines. A solid hatch
        // skips this block and has no lines either.
        if (!clipPattern(ringsForStyle(rings, m_style), families, kMaxHatchSegments, segments)) return eInvalidInput;
        lines.reserve(segments.size() * 2);
        for (const HatchSegment& s : segments) {
            lines.push_back(s.start);
            lines.push_back(s.end);
        }
    }
    // Loops that do not close are reported, yet the lines of the remaining loops are already in
    // the output.
    return allClosed ? eOk : eDegenerateGeometry;
}

OdResult OdDbHatch::evaluateHatch(bool) {
    assertWriteEnabled();
    std::vector<OdGePoint2d> lines;
    OdResult r = evaluateLines(lines);
    // The new lines replace the old ones even when evaluation failed, and they count as current.
    m_lines.swap(lines);
    m_evaluated = true;
    return r;
}

const std::vector<OdGePoint2d>& OdDbHatch::currentLines() const {
    // Fills the cache on first use, from const methods too. The result of evaluateLines is dropped
    // and the flag is set regardless, so a hatch that fails is not tried again at each drawing
    // until something invalidates the cache.
    if (!m_evaluated) {
        evaluateLines(m_lines);
        m_evaluated = true;
    }
    return m_lines;
}

OdResult OdDbHatch::getHatchLineDataAt(int i, OdGePoint2d& start, OdGePoint2d& end) const {
    if (i < 0 || i >= numHatchLines()) return eInvalidIndex;
    start = m_lines[(size_t)i * 2];
    end = m_lines[(size_t)i * 2 + 1];
    return eOk;
}

void OdDbHatch::getHatchLinesData(OdGePoint2dArray& starts, OdGePoint2dArray& ends) const {
    starts.clear();
    ends.clear();
    // This reads the cache as it stands and does not evaluate first.
    for (size_t i = 0; i + 1 < m_lines.size(); i += 2) {
        starts.append(m_lines[i]);
        ends.append(m_lines[i + 1]);
    }
}

OdResult OdDbHatch::getArea(double& area) const {
    area = 0.0;
    std::vector<Ring> rings;
    bool allClosed = loopRings(rings);
    // Having no loops at all is told apart from having loops none of which gives a ring.
    if (rings.empty()) return m_loops.empty() ? eInvalidInput : eDegenerateGeometry;
    // ringArea2 gives twice the area, so a ring with 24 adds 12. The style decides which rings
    // take part, as it does for drawing.
    for (const Ring& p : fillPolygons(ringsForStyle(rings, m_style))) area += ringArea2(p) / 2.0;
    return allClosed ? eOk : eDegenerateGeometry;
}

// --- Geometry

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    bool curved = false;
    for (const Loop& l : m_loops) {
        for (double b : l.bulges) curved = curved || b != 0.0;
        for (const Edge& e : l.edges) curved = curved || e.type == kCirArc || e.type == kEllArc;
    }
    // A bulge or a circular arc cannot hold what an uneven scale makes of it: stretched two to
    // one, a circle becomes an ellipse. Elliptical edges are refused as well, while lines and
    // splines may be stretched. The test comes before any change, so a refused hatch is left
    // intact.
    if (curved && !m.isUniScaledOrtho(OdGeTol(1e-9, 1e-9))) return eCannotScaleNonUniformly;
    // The map is built from the old normal and elevation, so these two must not be overwritten
    // until the points, edges and families have gone through it.
    PlaneMap map(m, m_normal, m_elevation);
    assertWriteEnabled();
    for (Loop& l : m_loops) {
        for (auto& v : l.vertices) v = map.point(v);
        // Mirroring reverses the sense of turning, so a bulge of 0.5 becomes -0.5 to stay on the
        // same side of the shape.
        if (map.mirrors())
            for (auto& b : l.bulges) b = -b;
        for (Edge& e : l.edges) map.edge(e);
    }
    for (auto& s : m_seeds) s = map.point(s);
    for (auto& p : m_lines) p = map.point(p);
    // The families are carried as they lie: the pattern keeps its place.
    for (Family& f : m_families) {
        // The angle is carried as a direction and read back from it: a family at 45 degrees in a
        // hatch turned by 90 in its own plane comes out at 135. Base is a point and moves with the
        // hatch, while offset is a vector and ignores translation.
        OdGeVector2d d = map.vector(OdGeVector2d(std::cos(f.angle), std::sin(f.angle)));
        f.angle = std::atan2(d.y, d.x);
        f.base = map.point(f.base);
        f.offset = map.vector(f.offset);
        for (double& dash : f.dashes) dash *= map.scale();
    }
    // The families now hold the moved pattern, which could not be rebuilt from the settings alone;
    // refreshPattern clears the mark again.
    m_familiesRead = !m_families.empty();
    OdGeVector2d x = map.vector(OdGeVector2d(std::cos(m_patternAngle), std::sin(m_patternAngle)));
    m_patternAngle = normalizeAngle(std::atan2(x.y, x.x));
    m_patternScale *= map.scale();
    m_patternSpace *= map.scale();
    m_normal = map.normal();
    m_elevation = map.elevation();
    bool evaluated = m_evaluated;
    // The base version is named explicitly so that the override in this class does not run. The
    // lines were moved along with the loops, so the flag is put back to what it was just before.
    OdDbEntity::invalidateCache();
    m_evaluated = evaluated;
    return eOk;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    std::vector<Ring> rings;
    // Loops that give no ring are passed over. With no rings at all the extents stay invalid, and
    // the return value says so.
    loopRings(rings);
    for (const Ring& r : rings)
        for (const OdGePoint2d& p : r) ext.addPoint(toWorld(p));
    return ext.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult OdDbHatch::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(ocsToWcs(OdGePoint3d(0, 0, m_elevation), m_normal), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbHatch::explode(OdRxObjectPtrArray& entities) const {
    if (m_solid) return eNotApplicable;
    const std::vector<OdGePoint2d>& lines = currentLines();
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        OdGePoint3d a = toWorld(lines[i]), b = toWorld(lines[i + 1]);
        OdDbEntityPtr e;
        // A segment of zero length is a dot of the pattern and becomes a point, as a line would
        // have no direction.
        if (lines[i] == lines[i + 1]) e = new OdDbPoint(a);
        else e = new OdDbLine(a, b);
        e->setPropertiesFrom(this);
        entities.append(OdRxObjectPtr(e.get()));
    }
    return eOk;
}

bool OdDbHatch::worldDraw(OdGiWorldDraw* wd) const {
    if (m_solid) {
        std::vector<Ring> rings;
        loopRings(rings);
        OdGiSubEntityTraits& traits = wd->subEntityTraits();
        OdGiFillType old = traits.fillType();
        // The fill type belongs to the drawing context, not to the hatch, so the old one is put
        // back after the last polygon. The polygons are built again at each call and are not
        // cached.
        traits.setFillType(kOdGiFillAlways);
        for (const Ring& poly : fillPolygons(ringsForStyle(rings, m_style))) {
            std::vector<OdGePoint3d> pts;
            pts.reserve(poly.size());
            for (const OdGePoint2d& p : poly) pts.push_back(toWorld(p));
            wd->geometry().polygon((OdInt32)pts.size(), pts.data());
        }
        traits.setFillType(old);
        return true;
    }
    const std::vector<OdGePoint2d>& lines = currentLines();
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        OdGePoint3d pts[2] = {toWorld(lines[i]), toWorld(lines[i + 1])};
        wd->geometry().polyline(2, pts, &m_normal);
    }
    return true;
}

// Multilines: the elements laid out along the vertices, what they explode
// into and draw, and their DXF (the vertices with each element's distance
// along the mitre, as every reader of the format expects them).
#include "EntityIndex.h"
#include "DbMline.h"

#include <algorithm>
#include <cmath>

#include "DbArc.h"
#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbLine.h"
#include "DbLinetypeTableRecord.h"
#include "DbMlineStyle.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Turns a chain of vertices and a multiline style into parallel lines, mitres, caps and fill.
// layOut computes the points of the elements at each vertex and pieces makes lines and arcs of
// them; drawing, exploding, extents and closest points share that path, while axisAt, miterAt and
// the DXF output read the layout directly. No layout is stored, so a change of vertices, scale or
// style shows in the next call. A chain without two distinct vertices gives a layout that is not
// ok, and callers test that before they index into it.
ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity)

using namespace oddb;

namespace {

struct ElementLook {
    double offset;
    OdCmColor color;
    OdDbStub* linetype;
};

// The elements a multiline draws: its style's, else those of "Standard".
std::vector<ElementLook> elementsOf(OdDbStub* style) {
    std::vector<ElementLook> out;
    // A missing or erased style is replaced by two elements half a unit to either side. A style
    // that exists but has no elements gives an empty list, which the code below has to cope with.
    const OdDbMlineStyle* s = stubObjectIf<OdDbMlineStyle>(style);
    if (s && !style->erased) {
        for (const auto& e : s->elements()) out.push_back({e.offset, e.color, e.linetype});
        return out;
    }
    out.push_back({0.5, OdCmColor(), nullptr});
    out.push_back({-0.5, OdCmColor(), nullptr});
    return out;
}

// The multiline laid out: per vertex its segment direction and mitre, and
// per element its point at each vertex.
struct Layout {
    // While this is false, the axes, mitres, distances and points are empty; only elements and
    // closed are filled in.
    bool ok = false;                               // two distinct vertices at least
    std::vector<OdGeVector3d> axes;                // per vertex
    std::vector<OdGeVector3d> miters;              // per vertex, unit
    std::vector<std::vector<double>> along;        // [vertex][element]: distance along the mitre
    std::vector<std::vector<OdGePoint3d>> points;  // [element][vertex]
    std::vector<ElementLook> elements;
    bool closed = false;
};

// Puts the elements at their offsets from the chain. At each vertex it finds the mitre, the
// direction along which the elements are spread, and stretches the distances along it so that the
// lines keep their true offsets from the segments.
Layout layOut(const std::vector<OdGePoint3d>& v, const OdGeVector3d& normal, double scale, int justification,
              bool closed, OdDbStub* style) {
    Layout L;
    L.elements = elementsOf(style);
    // Two vertices cannot close: the closing segment would run back over the first one.
    L.closed = closed && v.size() > 2;
    const size_t nv = v.size();
    if (nv < 2) return L;
    // The number of segments: a closed chain of four vertices has four, an open one three. The
    // indices below wrap modulo nv to reach the closing segment.
    const size_t ns = L.closed ? nv : nv - 1;
    // The tolerance for a zero length grows with the coordinates, as their rounding error does. At
    // coordinates around 1e6 a segment up to 1e-6 long counts as having none.
    double size = 1.0;
    for (const auto& p : v) size = std::max(size, p.asVector().length());
    std::vector<OdGeVector3d> dirs(ns);
    std::vector<bool> known(ns, false);
    for (size_t j = 0; j < ns; ++j) {
        OdGeVector3d d = v[(j + 1) % nv] - v[j];
        // Only the part in the multiline's plane counts, so a segment along the normal has no
        // direction either.
        d -= normal * d.dotProduct(normal);
        if (d.length() > 1e-12 * size) {
            dirs[j] = d.normal();
            known[j] = true;
        }
    }
    // A segment of no length takes the direction of its neighbours.
    size_t first = std::find(known.begin(), known.end(), true) - known.begin();
    // No segment has a direction, so there is nothing to lay out along.
    if (first == ns) return L;
    for (size_t j = 0; j < ns; ++j) {
        if (known[j]) continue;
        size_t k = j;
        while (!known[k]) k = k == 0 ? first : k - 1;
        // The source is the nearest earlier segment with a direction, else the first one that has
        // one. With known = {no, yes, no}, segments 0 and 2 both take the direction of segment 1.
        // As first is known, the search ends.
        dirs[j] = dirs[k];
    }
    double angleStart = OdaPI2, angleEnd = OdaPI2;
    if (const OdDbMlineStyle* s = stubObjectIf<OdDbMlineStyle>(style)) {
        angleStart = s->startAngle();
        angleEnd = s->endAngle();
    }
    double top = -1e300, bottom = 1e300;
    for (const auto& e : L.elements) {
        top = std::max(top, e.offset);
        bottom = std::min(bottom, e.offset);
    }
    // The offset that is to lie on the vertices. With offsets 0.5 and -0.5, kTop gives shift 0.5,
    // so the elements lie at 0 and -1; kBottom puts them at 1 and 0.
    double shift = justification == Mline::kTop ? top : justification == Mline::kBottom ? bottom : 0.0;
    // Without elements, top and bottom still hold their starting values of 1e300, which must not
    // get into the layout.
    if (L.elements.empty()) shift = 0.0;

    L.axes.resize(nv);
    L.miters.resize(nv);
    L.along.assign(nv, std::vector<double>(L.elements.size()));
    L.points.assign(L.elements.size(), std::vector<OdGePoint3d>(nv));
    for (size_t j = 0; j < nv; ++j) {
        bool isStart = !L.closed && j == 0, isEnd = !L.closed && j == nv - 1;
        // The last vertex of an open chain has no segment of its own and takes the one before it.
        OdGeVector3d axis = dirs[std::min(j, ns - 1)];
        // Positive offsets lie to the left of the direction of travel, seen against the normal:
        // with normal Z and axis X, left is Y.
        OdGeVector3d left = normal.crossProduct(axis);
        OdGeVector3d m;
        double factor = 1.0;
        if (isStart || isEnd) {
            double a = isStart ? angleStart : angleEnd;
            // At an angle near 0 or 180 degrees the end would run along the segment and the factor
            // below would grow without bound, so a square end is used.
            if (std::fabs(std::sin(a)) < 1e-6) a = OdaPI2;
            // Both end angles are measured from the direction that points into the multiline: the
            // axis at the start, its reverse at the end.
            m = (isStart ? axis : -axis) * std::cos(a) + left * std::sin(a);
            // Makes up for the slant. At a start angle of 45 degrees along X, m is (0.707, 0.707)
            // and the factor 1.414, so an offset of 0.5 gives a distance of 0.707 and the point
            // (0.5, 0.5), still 0.5 to the left.
            factor = 1.0 / m.dotProduct(left);
        } else {
            // The mitre halves the angle between the left sides of the two segments that meet.
            // Going along X and then Y, these are (0, 1) and (-1, 0), m is (-0.707, 0.707) and the
            // factor 1.414, which puts offset 0.5 at (-0.5, 0.5). The modulo gives the first
            // vertex of a closed chain its closing segment.
            OdGeVector3d prevLeft = normal.crossProduct(dirs[(j + ns - 1) % ns]);
            m = prevLeft + left;
            if (m.length() < 1e-9) {
                m = left;  // the chain turns back on itself
            } else {
                m.normalize();
                factor = 1.0 / m.dotProduct(left);
            }
        }
        L.axes[j] = axis;
        L.miters[j] = m;
        for (size_t k = 0; k < L.elements.size(); ++k) {
            // This distance, with shift, scale and mitre stretch already in it, is also what the
            // DXF output writes for the element.
            double d = (L.elements[k].offset - shift) * scale * factor;
            L.along[j][k] = d;
            L.points[k][j] = v[j] + m * d;
        }
    }
    L.ok = true;
    return L;
}

// The multiline's properties come first and the element's own colour and linetype go over them. A
// null element, used for mitres and caps, leaves the piece with the multiline's look.
void copyLook(OdDbEntity* piece, const OdDbEntity* from, const ElementLook* element) {
    piece->setPropertiesFrom(from);
    if (!element) return;
    // An element by block shows the multiline's own colour or linetype.
    if (!element->color.isByBlock()) piece->setColor(element->color);
    const OdDbLinetypeTableRecord* lt = stubObjectIf<OdDbLinetypeTableRecord>(element->linetype);
    if (!lt) piece->setLinetypeStub(nullptr);
    else if (lt->getName().iCompare(L"ByBlock") != 0) piece->setLinetypeStub(element->linetype);
}

// The half circle that closes the outer and inner elements at an end,
// bulging away from the multiline.
OdDbArcPtr roundCap(const OdGePoint3d& outer, const OdGePoint3d& inner, const OdGeVector3d& away,
                    const OdGeVector3d& normal) {
    OdGePoint3d c = outer + (inner - outer) * 0.5;
    double r = outer.distanceTo(inner) / 2.0;
    // Where the two elements meet there is no half circle; the caller has to test for the null
    // pointer.
    if (r <= 0.0) return OdDbArcPtr();
    double mid = ocsAngle(away, normal);
    // The arc spans 90 degrees to either side of the away direction. For an away of -X with normal
    // Z the middle is at 180 degrees, and the arc runs from 90 to 270.
    OdDbArcPtr a = new OdDbArc(c, normal, r, normalizeAngle(mid - OdaPI2), normalizeAngle(mid + OdaPI2));
    return a;
}

// The pieces of a laid-out multiline: lines of the elements, mitres, caps.
void pieces(const Layout& L, const OdDbMline* m, const OdDbMlineStyle* style, bool withCaps,
            OdRxObjectPtrArray& out) {
    const size_t nv = L.miters.size();
    const size_t ns = L.closed ? nv : nv - 1;
    // The element lines come first, element by element with ns lines each. getClosestPointTo works
    // out a line's segment from its index in the list, so this order must not change.
    for (size_t k = 0; k < L.elements.size(); ++k)
        for (size_t j = 0; j < ns; ++j) {
            OdDbLinePtr l = new OdDbLine(L.points[k][j], L.points[k][(j + 1) % nv]);
            l->setNormal(m->normal());
            copyLook(l.get(), m, &L.elements[k]);
            out.append(OdRxObjectPtr(l.get()));
        }
    // Mitres and caps join two elements and need a style to ask for them. The outer and inner
    // elements are the first and last in the style's order, not picked by offset.
    if (L.elements.size() < 2 || !style) return;
    const auto& outer = L.points.front();
    const auto& inner = L.points.back();
    auto across = [&](size_t j) {
        OdDbLinePtr l = new OdDbLine(outer[j], inner[j]);
        copyLook(l.get(), m, nullptr);
        out.append(OdRxObjectPtr(l.get()));
    };
    // A closed multiline has a mitre at each vertex, an open one only at those between its ends,
    // as the ends belong to the caps.
    if (style->showMiters())
        for (size_t j = L.closed ? 0 : 1; j < (L.closed ? nv : nv - 1); ++j) across(j);
    if (!withCaps || L.closed) return;
    auto cap = [&](size_t j, bool square, bool round, const OdGeVector3d& away) {
        // A square and a round cap do not exclude each other; with both set, the line and the arc
        // are both drawn.
        if (square) across(j);
        if (round) {
            OdDbArcPtr a = roundCap(outer[j], inner[j], away, m->normal());
            if (!a.isNull()) {
                copyLook(a.get(), m, nullptr);
                out.append(OdRxObjectPtr(a.get()));
            }
        }
    };
    // The caps bulge outward: against the first axis at the start, along the last axis at the end.
    if (!m->supressStartCaps()) cap(0, style->startSquareCap(), style->startRoundCap(), -L.axes[0]);
    if (!m->supressEndCaps()) cap(nv - 1, style->endSquareCap(), style->endRoundCap(), L.axes[nv - 1]);
}

}  // namespace

// --- Properties and vertices

void OdDbMline::setStyle(const OdDbObjectId& id) { assertWriteEnabled(); m_style = (OdDbStub*)id; }
void OdDbMline::setJustification(Mline::MlineJustification j) { assertWriteEnabled(); m_justification = (OdInt8)j; }
void OdDbMline::setScale(double s) { assertWriteEnabled(); m_scale = s; }
void OdDbMline::setNormal(const OdGeVector3d& n) {
    assertWriteEnabled();
    // A zero vector is ignored and the old normal kept, since the layout needs a plane.
    if (!n.isZeroLength()) m_normal = n.normal();
}
void OdDbMline::setClosedMline(bool c) { assertWriteEnabled(); m_closed = c; }
void OdDbMline::setSupressStartCaps(bool s) { assertWriteEnabled(); m_noStartCaps = s; }
void OdDbMline::setSupressEndCaps(bool s) { assertWriteEnabled(); m_noEndCaps = s; }

void OdDbMline::appendSeg(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_vertices.push_back(p);
}

OdResult OdDbMline::removeLastSeg(OdGePoint3d& last) {
    // Tested before the write check, so an empty multiline gives the error code and leaves last as
    // it was.
    if (m_vertices.empty()) return eInvalidIndex;
    assertWriteEnabled();
    last = m_vertices.back();
    m_vertices.pop_back();
    return eOk;
}

OdResult OdDbMline::moveVertexAt(int i, const OdGePoint3d& p) {
    if (i < 0 || i >= numVertices()) return eInvalidIndex;
    assertWriteEnabled();
    m_vertices[(size_t)i] = p;
    return eOk;
}

OdGePoint3d OdDbMline::vertexAt(int i) const {
    // There is no result code to return here, so a bad index throws, unlike in moveVertexAt.
    if (i < 0 || i >= numVertices()) throw OdError_InvalidIndex();
    return m_vertices[(size_t)i];
}

OdGeVector3d OdDbMline::axisAt(int i) const {
    // The whole chain is laid out for a single vertex, so a loop over the vertices costs the
    // square of their number. A bad index or a degenerate chain gives the X axis, and in miterAt
    // the Y axis.
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    if (!L.ok || i < 0 || i >= numVertices()) return OdGeVector3d::kXAxis;
    return L.axes[(size_t)i];
}

OdGeVector3d OdDbMline::miterAt(int i) const {
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    if (!L.ok || i < 0 || i >= numVertices()) return OdGeVector3d::kYAxis;
    return L.miters[(size_t)i];
}

// --- Geometry

OdResult OdDbMline::getClosestPointTo(const OdGePoint3d& given, OdGePoint3d& onCurve, bool extend,
                                      bool excludeCaps) const {
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    if (!L.ok) return eDegenerateGeometry;
    OdRxObjectPtrArray lines;
    // excludeCaps leaves out only the caps; mitres the style shows still count.
    pieces(L, this, stubObjectIf<OdDbMlineStyle>(m_style), !excludeCaps, lines);
    const size_t nv = m_vertices.size(), ns = L.closed ? nv : nv - 1;
    double best = -1.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        OdGePoint3d p;
        OdDbCurve* c = static_cast<OdDbCurve*>(lines[i].get());
        if (OdDbLine* l = OdDbLine::cast(c).get()) {
            // Extended, the elements' first and last segments run on without end.
            size_t j = i < L.elements.size() * ns ? i % ns : ns;
            // j is the segment number for element lines and ns for mitres and caps, so those are
            // not extended.
            bool open = extend && !L.closed && j < ns;
            OdGeVector3d d = l->endPoint() - l->startPoint();
            double len2 = d.lengthSqrd();
            double t = len2 > 0.0 ? (given - l->startPoint()).dotProduct(d) / len2 : 0.0;
            // The parameter t is 0 at the start point and 1 at the end point. An open first
            // segment may go below 0 and an open last one above 1; if there is only one segment it
            // is both, and runs on in both directions.
            double lo = open && j == 0 ? -1e300 : 0.0, hi = open && j == ns - 1 ? 1e300 : 1.0;
            p = l->startPoint() + d * std::min(hi, std::max(lo, t));
        } else if (c->getClosestPointTo(given, p) != eOk) {
            continue;
        }
        double dist = p.distanceTo(given);
        // A negative best means nothing has been found yet. On equal distances the earlier piece
        // wins, so element lines go before mitres and caps.
        if (best < 0.0 || dist < best) {
            best = dist;
            onCurve = p;
        }
    }
    return best < 0.0 ? eDegenerateGeometry : eOk;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    // The stretch is measured along an axis in the old plane, so it has to be taken before
    // m_normal changes. The offsets live in the style, so the scale has to carry the growth: under
    // a uniform scale by 2, m_scale 20 becomes 40.
    double stretch = (m * ax).length();
    for (auto& v : m_vertices) v = m * v;
    OdGeVector3d n = transformNormal(m, m_normal);
    // Mirrored, the elements must stay on the sides the mirror puts them:
    // the left of the chain is seen from the other side of the plane.
    m_normal = mirrorsPlane(m) ? -n : n;
    if (stretch > 0.0) m_scale *= stretch;
    return eOk;
}

OdResult OdDbMline::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    if (m_vertices.empty()) return eInvalidExtents;
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    // A chain that cannot be laid out still has extents, those of its bare vertices.
    if (!L.ok) {
        for (const auto& v : m_vertices) ext.addPoint(v);
        return eOk;
    }
    OdRxObjectPtrArray parts;
    pieces(L, this, stubObjectIf<OdDbMlineStyle>(m_style), true, parts);
    for (const auto& p : parts) {
        OdGeExtents3d e;
        if (static_cast<OdDbEntity*>(p.get())->getGeomExtents(e) == eOk) ext.addExt(e);
    }
    // The vertices need not lie between the elements: with offsets 1 and 2 and no shift, both
    // lines run beside the chain.
    for (const auto& v : m_vertices) ext.addPoint(v);
    return eOk;
}

OdResult OdDbMline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    plane.set(m_vertices.empty() ? OdGePoint3d::kOrigin : m_vertices.front(), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbMline::explode(OdRxObjectPtrArray& entities) const {
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    if (!L.ok) return eDegenerateGeometry;
    // The pieces are appended; what entities already holds stays there.
    pieces(L, this, stubObjectIf<OdDbMlineStyle>(m_style), true, entities);
    return eOk;
}

bool OdDbMline::worldDraw(OdGiWorldDraw* wd) const {
    oddb::drawingSettingsRead();
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    if (!L.ok) return true;
    const OdDbMlineStyle* style = stubObjectIf<OdDbMlineStyle>(m_style);
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    const size_t nv = m_vertices.size();
    if (style && style->filled() && L.elements.size() >= 2) {
        // The band between the outer elements, segment by segment.
        OdGiFillType old = traits.fillType();
        OdCmColor fill = style->fillColor();
        setAttributes(&traits);
        // A fill colour by layer or by block leaves the multiline's own colour, just set by
        // setAttributes, in force.
        if (!fill.isByLayer() && !fill.isByBlock()) traits.setColor(fill.colorIndex());
        traits.setFillType(kOdGiFillAlways);
        const auto& outer = L.points.front();
        const auto& inner = L.points.back();
        const size_t ns = L.closed ? nv : nv - 1;
        for (size_t j = 0; j < ns; ++j) {
            size_t k = (j + 1) % nv;
            // The corners go around the band. Taken as outer, outer, inner, inner from j to k each
            // time, the sides would cross.
            OdGePoint3d quad[4] = {outer[j], outer[k], inner[k], inner[j]};
            wd->geometry().polygon(4, quad);
        }
        // The fill type is put back before the lines are drawn, so that the band's setting does
        // not reach them.
        traits.setFillType(old);
    }
    OdRxObjectPtrArray parts;
    pieces(L, this, style, true, parts);
    for (const auto& p : parts) {
        OdDbEntity* e = static_cast<OdDbEntity*>(p.get());
        e->setAttributes(&traits);
        e->worldDraw(wd);
    }
    // The pieces have set their own colours and linetypes, so the multiline's are put back at the
    // end.
    setAttributes(&traits);
    return true;
}

void OdDbMline::subCompleteReferences(OdDbDatabase* db) {
    // A live style of this database needs nothing more.
    if (m_style && m_style->db == db && m_style->object && !m_style->erased) return;
    OdDbDictionary* dict = stubObjectIf<OdDbDictionary>((OdDbStub*)db->getMLStyleDictionaryId(true));
    if (!dict) return;
    const OdDbMlineStyle* source = stubObjectIf<OdDbMlineStyle>(m_style);
    OdString name = source ? source->name() : OdString(L"Standard");
    // Looked up by name first: a style of that name already in this drawing is used, even if the
    // source's elements differ.
    OdDbStub* found = (OdDbStub*)dict->getAt(name);
    if (!found && source) {
        // Copied from another drawing: the style comes along.
        OdDbMlineStylePtr copy = OdDbMlineStyle::cast(source->clone().get());
        // The cloned elements may still point to linetypes of the other drawing; these are
        // replaced by the ones of the same name here before the style is entered.
        for (auto& e : copy->elements())
            e.linetype = e.linetype && e.linetype->db != db ? db->impl()->findLinetype(OdDxfOut::nameOf(e.linetype))
                                                           : e.linetype;
        found = (OdDbStub*)dict->enter(name, copy.get());
    }
    if (!found) found = (OdDbStub*)dict->getAt(OdString(L"Standard"));
    m_style = found;
}

// --- DXF

void OdDbMline::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbMline");
    const OdDbMlineStyle* style = stubObjectIf<OdDbMlineStyle>(m_style);
    // An erased style is written as "Standard" and without a handle, so the output does not refer
    // to an object that is gone.
    bool styleSaved = style && !m_style->erased;
    out.str(2, styleSaved ? style->name() : OdString(L"Standard"));
    if (styleSaved) out.handle(340, m_style);
    out.real(40, m_scale);
    out.i16(70, m_justification);
    // The flags add up: a closed multiline with vertices and no start caps gives 1 + 2 + 4 = 7.
    // When reading, bit 1 is not used, as the vertices speak for themselves.
    int flags = (m_vertices.empty() ? 0 : 1) | (m_closed ? 2 : 0) | (m_noStartCaps ? 4 : 0) | (m_noEndCaps ? 8 : 0);
    out.i16(71, flags);
    out.i16(72, numVertices());
    Layout L = layOut(m_vertices, m_normal, m_scale, m_justification, m_closed, m_style);
    out.i16(73, (int)L.elements.size());
    out.point(10, m_vertices.empty() ? OdGePoint3d::kOrigin : m_vertices.front());
    out.point(210, m_normal);
    for (size_t j = 0; j < m_vertices.size(); ++j) {
        out.point(11, m_vertices[j]);
        // A chain without a layout still writes the same groups per vertex, with default
        // directions and zero distances, so they agree with the counts written above.
        out.point(12, L.ok ? L.axes[j] : OdGeVector3d::kXAxis);
        out.point(13, L.ok ? L.miters[j] : OdGeVector3d::kYAxis);
        for (size_t k = 0; k < L.elements.size(); ++k) {
            // Each element: its distance along the mitre, and where its
            // linetype pattern starts along the segment.
            out.i16(74, 2);
            out.real(41, L.ok ? L.along[j][k] : 0.0);
            out.real(41, 0.0);
            out.i16(75, 0);
        }
    }
}

bool OdDbMline::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_styleRead = in.str(g); return true;
        // The style is filled in only when handles are resolved, so m_style cannot be relied on
        // before then.
        case 340: in.deferHandle(&m_style, in.handle(g)); return true;
        case 40: m_scale = in.real(g); return true;
        // Held within 0 to 2, the range of the justifications.
        case 70: m_justification = (OdInt8)std::max(0, std::min(2, in.i16(g))); return true;
        case 71: {
            int f = in.i16(g);
            m_closed = (f & 2) != 0;
            m_noStartCaps = (f & 4) != 0;
            m_noEndCaps = (f & 8) != 0;
            return true;
        }
        // Group 11 begins a new vertex, and 21 and 31 complete the latest one. They are ignored
        // when no vertex has been started, as back() on an empty vector is undefined.
        case 11: m_vertices.emplace_back(in.real(g), 0.0, 0.0); return true;
        case 21: if (!m_vertices.empty()) m_vertices.back().y = in.real(g); return true;
        case 31: if (!m_vertices.empty()) m_vertices.back().z = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        // The layout is computed from the vertices and the style again.
        case 10: case 20: case 30: case 12: case 22: case 32: case 13: case 23: case 33:
        // These groups are taken here and dropped, so that they do not fall through to the base
        // class.
        case 72: case 73: case 74: case 41: case 75: case 42:
            return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbMline::dxfInEnd(OdDxfIn& in) {
    // A zero normal cannot be normalized, so it is replaced first.
    if (m_normal.isZeroLength()) m_normal = OdGeVector3d::kZAxis;
    m_normal.normalize();
    // The function below runs after this method has returned, so it gets its own copy of the name
    // and the member can be cleared at once.
    OdString name = m_styleRead;
    m_styleRead = OdString();
    OdDbDatabaseImpl* db = &in.db();
    // A style the handle does not name is looked up by name, else "Standard".
    in.afterResolving([this, name, db]() {
        // A style found through the handle wins over the name.
        if (stubObjectIf<OdDbMlineStyle>(m_style)) return;
        OdDbDictionary* dict = stubObjectIf<OdDbDictionary>((OdDbStub*)db->self->getMLStyleDictionaryId(true));
        if (!dict) return;
        OdDbStub* s = name.isEmpty() ? nullptr : (OdDbStub*)dict->getAt(name);
        m_style = s ? s : (OdDbStub*)dict->getAt(OdString(L"Standard"));
    });
}

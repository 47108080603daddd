// Leaders: vertices, the arrowhead, the annotation they point to, their
// geometry as a curve, and LEADER records.
#include "EntityIndex.h"
#include "DbLeader.h"

#include "DbBlockReference.h"
#include "DbCurveGeometry.h"
#include "DbDatabase.h"
#include "DbDimStyleTableRecord.h"
#include "DbImpl.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "DimensionBlock.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GeNurbCurve3d.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Keeps a leader as a list of vertices and a normal, and works out the rest when asked:
// getOdGeCurve makes the line or spline, arrowHead the triangle at the first vertex. Extents,
// exploding and drawing all build on these two, so a change to either shows in all three. The size
// of the head is not stored but comes from the dimension style that effectiveDimStyle finds. When
// a record is read, the groups fill the fields one by one, and dxfInEnd must follow to make the
// normal a unit vector and to look up the style by name.
ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbCurve)

using namespace oddb;

// The annotation and its type are deliberately absent from this list: a copy starts without them
// and has to be given its own through attachAnnotation.
OdDbLeader::OdDbLeader(const OdDbLeader& other)
    : OdDbCurve(other),
      m_vertices(other.m_vertices),
      m_normal(other.m_normal),
      m_dimStyle(other.m_dimStyle),
      m_arrow(other.m_arrow),
      m_splined(other.m_splined),
      m_hookLine(other.m_hookLine) {}

bool OdDbLeader::appendVertex(const OdGePoint3d& p) {
    assertWriteEnabled();
    m_vertices.push_back(p);
    return true;
}

void OdDbLeader::removeLastVertex() {
    assertWriteEnabled();
    if (!m_vertices.empty()) m_vertices.pop_back();
}

// The index is checked before write access is asserted, so a bad index gives false and leaves the
// object untouched.
bool OdDbLeader::setVertexAt(int i, const OdGePoint3d& p) {
    if (i < 0 || i >= numVertices()) return false;
    assertWriteEnabled();
    m_vertices[(size_t)i] = p;
    return true;
}

OdGePoint3d OdDbLeader::vertexAt(int i) const {
    if (i < 0 || i >= numVertices()) throw OdError_InvalidIndex();
    return m_vertices[(size_t)i];
}

void OdDbLeader::enableArrowHead() { assertWriteEnabled(); m_arrow = true; }
void OdDbLeader::disableArrowHead() { assertWriteEnabled(); m_arrow = false; }
void OdDbLeader::setToSplineLeader() { assertWriteEnabled(); m_splined = true; }
void OdDbLeader::setToStraightLeader() { assertWriteEnabled(); m_splined = false; }

// Each vertex drops to its nearest point on the plane, which keeps the leader flat: with the XY
// plane, (2, 3, 5) becomes (2, 3, 0).
void OdDbLeader::setPlane(const OdGePlane& plane) {
    assertWriteEnabled();
    m_normal = plane.normal();
    for (auto& v : m_vertices) v = plane.closestPointTo(v);
}

void OdDbLeader::setDimensionStyle(const OdDbObjectId& id) { assertWriteEnabled(); m_dimStyle = (OdDbStub*)id; }

// The leader's own style counts only while its object is there and not erased. After it come the
// header's current style and then the record named Standard. A leader outside a database, without
// a usable style of its own, gets null.
OdDbStub* OdDbLeader::effectiveDimStyle() const {
    if (m_dimStyle && m_dimStyle->object && !m_dimStyle->erased) return m_dimStyle;
    OdDbDatabaseImpl* db = dbImpl(OdDbObjectAccess::stub(this));
    if (!db) return nullptr;
    return db->header.dimstyle ? db->header.dimstyle : db->findDimStyle(OdString(L"Standard"));
}

double OdDbLeader::dimasz() const { return DimensionLook::of(effectiveDimStyle()).arrowSize; }

// An object that is neither an MText nor a block reference is still attached, but with the type
// kNoAnno. A missing or erased one is refused before anything changes.
OdResult OdDbLeader::attachAnnotation(const OdDbObjectId& id) {
    OdDbStub* s = (OdDbStub*)id;
    if (!s || !s->object || s->erased) return eInvalidInput;
    assertWriteEnabled();
    m_annotation = s;
    if (s->object->isKindOf(OdDbMText::desc())) m_annoType = kMText;
    else if (s->object->isKindOf(OdDbBlockReference::desc())) m_annoType = kBlockRef;
    else m_annoType = kNoAnno;
    return eOk;
}

OdResult OdDbLeader::detachAnnotation() {
    assertWriteEnabled();
    m_annotation = nullptr;
    m_annoType = kNoAnno;
    return eOk;
}

// --- Geometry

OdResult OdDbLeader::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol) const {
    // The caller owns the curve handed back and must delete it.
    curve = nullptr;
    // A spline needs at least three vertices, and if the fit fails the straight chain is returned
    // instead. A splined leader can therefore yield either kind of curve, which is why callers ask
    // for its type and don't rely on m_splined.
    if (m_splined && m_vertices.size() > 2) {
        auto spline = std::make_unique<OdGeNurbCurve3d>();
        OdGePoint3dArray fit;
        for (const auto& v : m_vertices) fit.append(v);
        if (spline->setFitData(fit, 3, OdGeVector3d(), OdGeVector3d(), tol) == OdGe::kOk) {
            curve = spline.release();
            return eOk;
        }
    }
    curve = pointChain(m_vertices, false).release();
    return eOk;
}

// Fills in the tip and the two back corners, the head being a third as wide as it is long. With
// size 3, tip (0, 0, 0), next vertex (10, 0, 0) and normal Z, the corners are (0, 0, 0), (3, 0.5,
// 0) and (3, -0.5, 0). On false the corners are not set.
bool OdDbLeader::arrowHead(OdGePoint3d corners[3]) const {
    if (!m_arrow || m_vertices.size() < 2) return false;
    const OdGePoint3d& tip = m_vertices[0];
    // The arrow points along the leader's first stretch towards the tip.
    OdGeVector3d back;
    // Vertices lying on the tip give no direction, so the search goes on to the first one that
    // differs.
    for (size_t i = 1; i < m_vertices.size() && back.isZeroLength(); ++i) back = m_vertices[i] - tip;
    if (m_splined && m_vertices.size() > 2) {
        OdGeCurve3d* g = nullptr;
        if (getOdGeCurve(g) == eOk && g) {
            OdGeVector3dArray d;
            // A spline can leave the tip in another direction than its first chord; the tangent at
            // its start keeps the head in line with the curve.
            g->evalPoint(g->interval().lowerBound(), 1, d);
            if (!d.isEmpty() && !d[0].isZeroLength()) back = d[0];
            delete g;
        }
    }
    // Taking out the part along the normal lays the head in the leader's plane. If nothing is
    // left, the stretch ran along the normal and there is no head to show.
    back -= m_normal * back.dotProduct(m_normal);
    double a = dimasz();
    if (back.isZeroLength() || !(a > 0.0)) return false;
    back.normalize();
    OdGeVector3d side = m_normal.crossProduct(back) * (a / 6.0);
    corners[0] = tip;
    corners[1] = tip + back * a + side;
    corners[2] = tip + back * a - side;
    return true;
}

// Only the vertices and the normal change. The arrow size stays with the dimension style, so a
// leader scaled by 2 keeps a head of the same size.
OdResult OdDbLeader::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    for (auto& v : m_vertices) v = m * v;
    m_normal = transformNormal(m, m_normal);
    return eOk;
}

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    if (m_vertices.empty()) return eInvalidExtents;
    for (const auto& v : m_vertices) ext.addPoint(v);
    // A fitted curve may bulge beyond its vertices, so its own extents are added to theirs.
    if (m_splined && m_vertices.size() > 2) {
        OdGeCurve3d* g = nullptr;
        OdGeExtents3d e;
        if (getOdGeCurve(g) == eOk && g && g->getGeomExtents(e)) ext.addExt(e);
        delete g;
    }
    OdGePoint3d arrow[3];
    if (arrowHead(arrow))
        for (const auto& p : arrow) ext.addPoint(p);
    return eOk;
}

OdResult OdDbLeader::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    // Without vertices the plane goes through the origin.
    plane.set(m_vertices.empty() ? OdGePoint3d::kOrigin : m_vertices.front(), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbLeader::explode(OdRxObjectPtrArray& entities) const {
    OdGeCurve3d* g = nullptr;
    getOdGeCurve(g);
    std::unique_ptr<OdGeCurve3d> curve(g);
    if (!curve || curve->isDegenerate()) return eDegenerateGeometry;
    // The type decides the cast below: what is not a NURB curve is the chain of straight pieces
    // from getOdGeCurve. The spline entity is fitted anew from the same vertices with degree 3.
    if (curve->type() == OdGe::kNurbCurve3d) {
        OdDbSplinePtr s = OdDbSpline::createObject();
        OdGePoint3dArray fit;
        for (const auto& v : m_vertices) fit.append(v);
        if (s->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()) != eOk) return eDegenerateGeometry;
        s->setPropertiesFrom(this);
        entities.append(OdRxObjectPtr(s.get()));
    } else {
        explodeChain(static_cast<const OdGeCompositeCurve3d&>(*curve), this, m_normal, 0.0, entities);
    }
    OdGePoint3d arrow[3];
    if (arrowHead(arrow)) {
        OdDbSolidPtr s = new OdDbSolid(arrow[0], arrow[1], arrow[2]);
        s->setNormal(m_normal);
        s->setPropertiesFrom(this);
        entities.append(OdRxObjectPtr(s.get()));
    }
    return eOk;
}

bool OdDbLeader::worldDraw(OdGiWorldDraw* wd) const {
    oddb::drawingSettingsRead();
    OdGeCurve3d* g = nullptr;
    getOdGeCurve(g);
    std::unique_ptr<OdGeCurve3d> curve(g);
    // A degenerate curve ends the drawing here, so no arrowhead appears without its line.
    if (!curve || curve->isDegenerate()) return true;
    if (curve->type() == OdGe::kNurbCurve3d) {
        std::vector<OdGePoint3d> pts;
        samplePoints(*curve, pts);
        if (pts.size() >= 2) wd->geometry().polyline((OdInt32)pts.size(), pts.data(), &m_normal);
    } else {
        drawChain(wd, static_cast<const OdGeCompositeCurve3d&>(*curve), &m_normal);
    }
    OdGePoint3d arrow[3];
    if (arrowHead(arrow)) {
        OdGiSubEntityTraits& traits = wd->subEntityTraits();
        // The fill type belongs to the drawing context, so it is put back once the head is filled;
        // otherwise whatever is drawn next would be filled too.
        OdGiFillType old = traits.fillType();
        traits.setFillType(kOdGiFillAlways);
        wd->geometry().polygon(3, arrow);
        traits.setFillType(old);
    }
    return true;
}

void OdDbLeader::subCompleteReferences(OdDbDatabase* db) {
    m_dimStyle = adoptDimStyle(m_dimStyle, db);
    // An entry of another database must not be kept, as it lives and dies with that database; the
    // leader goes on without an annotation.
    if (m_annotation && m_annotation->db != db) {
        m_annotation = nullptr;
        m_annoType = kNoAnno;
    }
}

// --- DXF

void OdDbLeader::dxfOutFields(OdDxfOut& out) const {
    OdDbCurve::dxfOutFields(out);
    out.subclass("AcDbLeader");
    out.str(3, OdDxfOut::recordName(effectiveDimStyle(), L"Standard"));
    out.i16(71, m_arrow ? 1 : 0);
    out.i16(72, m_splined ? 1 : 0);
    // The annotation may have been erased since it was attached. The record then says there is
    // none and leaves out group 340, while the field itself is kept.
    bool annotated = m_annotation && m_annotation->object && !m_annotation->erased;
    out.i16(73, annotated ? (int)m_annoType : (int)kNoAnno);
    out.i16(74, 0);
    out.i16(75, m_hookLine ? 1 : 0);
    out.i16(76, numVertices());
    for (const auto& v : m_vertices) out.point(10, v);
    if (annotated) out.handle(340, m_annotation);
    out.point(210, m_normal);
    out.point(211, OdGeVector3d::kXAxis);
}

bool OdDbLeader::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 3: m_dimStyleRead = in.str(g); return true;
        case 71: m_arrow = in.i16(g) != 0; return true;
        case 72: m_splined = in.i16(g) != 0; return true;
        // Clamped to 0 to 3, so a stray 7 is kept as 3.
        case 73: m_annoType = (OdInt8)std::max(0, std::min(3, in.i16(g))); return true;
        case 75: m_hookLine = in.i16(g) != 0; return true;
        // Group 10 starts a new vertex and groups 20 and 30 complete the latest one: 10, 20, 30
        // with 1, 2, 3 give (1, 2, 3). A 20 or 30 ahead of the first 10 is dropped.
        case 10: m_vertices.emplace_back(in.real(g), 0.0, 0.0); return true;
        case 20: if (!m_vertices.empty()) m_vertices.back().y = in.real(g); return true;
        case 30: if (!m_vertices.empty()) m_vertices.back().z = in.real(g); return true;
        case 340: in.deferHandle(&m_annotation, in.handle(g)); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        // Known but not kept: the vertex count in 76, for instance, isn't needed, because each
        // group 10 adds its own vertex.
        case 74: case 76: case 77: case 40: case 41:
        case 211: case 221: case 231: case 212: case 222: case 232: case 213: case 223: case 233:
            return true;
        default: return OdDbCurve::dxfInField(in, g);
    }
}

void OdDbLeader::dxfInEnd(OdDxfIn& in) {
    // The normal was read one component at a time and may be of any length, even zero. arrowHead
    // relies on a unit normal, both for flattening and for the width of the head.
    if (m_normal.isZeroLength()) m_normal = OdGeVector3d::kZAxis;
    m_normal.normalize();
    // A name the table lacks gives null, and effectiveDimStyle then falls back to the header's
    // style.
    if (!m_dimStyleRead.isEmpty()) m_dimStyle = in.db().findDimStyle(m_dimStyleRead);
    m_dimStyleRead = OdString();
}

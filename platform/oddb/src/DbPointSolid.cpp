// Points and solids.
#include "EntityIndex.h"
#include "DbPoint.h"
#include "DbSolid.h"

#include "DbDatabase.h"

#include "DxfIo.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Holds point and solid entities, transforms them, measures their extents, draws them and carries
// them through DXF. Both keep positions in world coordinates and extend their thickness along the
// normal. In DXF a point's position is written as it is, while a solid's corners are converted to
// the normal's coordinate system and back. A point's figure is worked out from the drawing's
// settings at drawing time, so its extents do not include it.
ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity)

using namespace oddb;

// --- Point

void OdDbPoint::setPosition(const OdGePoint3d& p) {
    oddb::requireFinite(p, L"A point's position");
    assertWriteEnabled();
    m_position = p;
}
void OdDbPoint::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
void OdDbPoint::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }
void OdDbPoint::setEcsRotation(double a) { assertWriteEnabled(); m_ecsRotation = a; }

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    // The direction has to be taken with the old normal, before m_normal is replaced below. Its
    // angle is then measured against the new one.
    OdGeVector3d dir = m * ocsDirection(m_ecsRotation, m_normal);
    m_position = m * m_position;
    m_normal = transformNormal(m, m_normal);
    // A matrix that flattens the direction to nothing leaves no angle to measure, so the old
    // rotation stays.
    if (!dir.isZeroLength()) m_ecsRotation = ocsAngle(dir, m_normal);
    return eOk;
}

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    ext.addPoint(m_position);
    if (m_thickness != 0.0) ext.addPoint(m_position + m_normal * m_thickness);
    return eOk;
}

namespace {

// The size of a point's figure in drawing units, from the drawing's PDSIZE:
// itself when positive, else a share of the drawing's height (0: 5 %,
// below 0: that percentage), as a host shows it in a view of the whole
// drawing; 0 when the drawing has no extents yet.
double pointFigureSize(const OdDbDatabase* db) {
    double size = db->getPDSIZE();
    if (size > 0.0) return size;
    OdGePoint3d low = db->getEXTMIN(), high = db->getEXTMAX();
    double height = high.y - low.y;
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (!(height > 0.0) || height > 1e19) return 0.0;
    // For a height of 200, size 0 gives 10 and size -10 gives 20.
    return height * (size == 0.0 ? 0.05 : -size / 100.0);
}

}  // namespace

// The point's figure by the drawing's PDMODE: the low bits choose a dot (0),
// nothing (1), a plus (2), a cross (3) or a short stroke upwards (4); 32
// adds a circle and 64 a square around it, each the figure size across.
bool OdDbPoint::worldDraw(OdGiWorldDraw* wd) const {
    oddb::drawingSettingsRead();
    const OdDbDatabase* db = database();
    int mode = db ? db->getPDMODE() : 0;
    // Mode 35 is 3 + 32, a cross with a circle around it.
    int figure = mode & 7;
    bool circle = (mode & 32) != 0, square = (mode & 64) != 0;
    // Mode 0 keeps half at 0 and so takes the plain dot exit below, without reading the drawing's
    // size or extents.
    double half = (db && mode != 0) ? pointFigureSize(db) / 2.0 : 0.0;
    OdGiWorldGeometry& g = wd->geometry();
    auto stroke = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
        OdGePoint3d pts[2] = {a, b};
        g.polyline(2, pts, &m_normal);
    };
    if (!(half > 0.0)) {
        // Without a size the figure cannot be drawn: a dot, unless the
        // mode hides the point.
        if (figure != 1 || circle || square) stroke(m_position, m_position);
        return true;
    }
    OdGeVector3d x = ocsDirection(m_ecsRotation, m_normal) * half;
    // The two vectors span the point's own plane, turned by its rotation. y is as long as x as
    // long as m_normal is a unit vector.
    OdGeVector3d y = m_normal.crossProduct(x);
    switch (figure) {
        case 1: break;
        case 2:
            stroke(m_position - x, m_position + x);
            stroke(m_position - y, m_position + y);
            break;
        case 3:
            // The arms run to the corners of the square: with half 5 they go from (-5, -5) to (5,
            // 5), past the circle of radius 5.
            stroke(m_position - x - y, m_position + x + y);
            stroke(m_position - x + y, m_position + x - y);
            break;
        case 4: stroke(m_position, m_position + y); break;
        // Figure 0 gets here when the mode has other bits set, such as 32, and so do the values 5
        // to 7.
        default: stroke(m_position, m_position); break;
    }
    if (circle) g.circle(m_position, half, m_normal);
    if (square) {
        OdGePoint3d corners[5] = {m_position - x - y, m_position + x - y, m_position + x + y, m_position - x + y,
                                  m_position - x - y};
        g.polyline(5, corners, &m_normal);
    }
    return true;
}

void OdDbPoint::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbPoint");
    out.point(10, m_position);
    // A zero thickness or rotation is left out, so reading relies on an object where both start at
    // 0.
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.normal(m_normal);
    if (m_ecsRotation != 0.0) out.angle(50, m_ecsRotation);
}

bool OdDbPoint::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        case 39: m_thickness = in.real(g); return true;
        case 50: m_ecsRotation = in.angle(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

// --- Solid

OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
    m_points[0] = p0;
    m_points[1] = p1;
    m_points[2] = p2;
    m_points[3] = p3;
}

// A triangle is stored as a solid whose fourth corner repeats the third, which is what worldDraw
// tests for.
OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2) : OdDbSolid(p0, p1, p2, p2) {}

OdResult OdDbSolid::getPointAt(int i, OdGePoint3d& p) const {
    if (i < 0 || i > 3) return eInvalidIndex;
    p = m_points[i];
    return eOk;
}

OdResult OdDbSolid::setPointAt(int i, const OdGePoint3d& p) {
    if (i < 0 || i > 3) return eInvalidIndex;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_points[i] = p;
    return eOk;
}

void OdDbSolid::setThickness(double t) { assertWriteEnabled(); m_thickness = t; }
void OdDbSolid::setNormal(const OdGeVector3d& n) { assertWriteEnabled(); m_normal = n.normal(); }

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    for (auto& p : m_points) p = m * p;
    m_normal = transformNormal(m, m_normal);
    return eOk;
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    for (const auto& p : m_points) {
        ext.addPoint(p);
        if (m_thickness != 0.0) ext.addPoint(p + m_normal * m_thickness);
    }
    return eOk;
}

bool OdDbSolid::worldDraw(OdGiWorldDraw* wd) const {
    // The fill type is put back at the end so that this solid's setting does not carry over to
    // what is drawn next.
    OdGiFillType old = wd->subEntityTraits().fillType();
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    // Corners are stored in zigzag order, so the last two are swapped to walk the outline: (0,0),
    // (4,0), (0,4), (4,4) is drawn as (0,0), (4,0), (4,4), (0,4). Unswapped, the outline would
    // cross itself. In a triangle the last two are equal, so the first three points are enough.
    OdGePoint3d pts[4] = {m_points[0], m_points[1], m_points[3], m_points[2]};
    wd->geometry().polygon(m_points[2].isEqualTo(m_points[3]) ? 3 : 4, pts);
    wd->subEntityTraits().setFillType(old);
    return true;
}

void OdDbSolid::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbTrace");
    for (int i = 0; i < 4; ++i) out.point(10 + i, wcsToOcs(m_points[i], m_normal));
    if (m_thickness != 0.0) out.real(39, m_thickness);
    out.normal(m_normal);
}

bool OdDbSolid::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    int c = g.code;
    if ((c >= 10 && c <= 13) || (c >= 20 && c <= 23) || (c >= 30 && c <= 33)) {
        // Code 31 gives corner 1 and axis 2, the z of the second corner.
        int corner = c % 10, axis = c / 10 - 1;
        m_points[corner][axis] = in.real(g);
        if (corner == 3) m_corner3Read = true;
        return true;
    }
    switch (c) {
        case 39: m_thickness = in.real(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbSolid::dxfInEnd(OdDxfIn&) {
    if (!m_corner3Read) m_points[3] = m_points[2];  // a triangle
    // The conversion waits until the end because the normal can arrive after the corners. It
    // changes the points in place, so it must run only once per read.
    for (auto& p : m_points) p = ocsToWcs(p, m_normal);
}

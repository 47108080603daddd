// Aligned and rotated dimensions: their points, how they move, and their
// DXF (one DIMENSION record type, told apart by group 70).
#include "DbAlignedDimension.h"
#include "DbRotatedDimension.h"

#include "DxfDimension.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "RxInit.h"

// Implements two kinds of linear dimension that differ in where their direction comes from: the
// aligned one takes it from its two measured points, the rotated one from a stored angle. Both
// hand their points and that direction to buildLinear, and both find their definition point with
// meetsSecondLine. They also share the reading and writing of the points. When a DIMENSION record
// is read, dxfDimensionClass looks at its groups to choose the class, whose dxfInField then takes
// the groups it knows and passes the others to the base class.
ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension)

using namespace oddb;

namespace {

// Where the dimension line meets the second extension line.
OdGePoint3d meetsSecondLine(const OdGePoint3d& xLine2, const OdGePoint3d& dimLine, const OdGeVector3d& direction) {
    // The direction must be a unit vector. With the line through (0, 5), direction (1, 0) and
    // second point (10, 2), the product is 10 and the result (10, 5).
    return dimLine + direction * (xLine2 - dimLine).dotProduct(direction);
}

// The groups both kinds write and read: the dimension-line point (10) and
// the two measured points (13, 14).
void outPoints(OdDxfOut& out, const OdGePoint3d& x1, const OdGePoint3d& x2) {
    out.subclass("AcDbAlignedDimension");
    out.point(13, x1);
    out.point(14, x2);
}

bool inPoints(OdDxfIn& in, const OdDxfGroup& g, OdGePoint3d& x1, OdGePoint3d& x2, OdGePoint3d& dimLine) {
    // The last digit of the code picks the point and the first digit the coordinate: 24 is the
    // second point's y, as 24 / 10 - 1 = 1.
    int c = g.code;
    OdGePoint3d* p = nullptr;
    if (c == 10 || c == 20 || c == 30) p = &dimLine;
    else if (c == 13 || c == 23 || c == 33) p = &x1;
    else if (c == 14 || c == 24 || c == 34) p = &x2;
    // False lets the caller offer the group to the base class; 52 counts as handled and its value
    // is dropped.
    if (!p) return c == 52;  // slanted extension lines are drawn upright
    (*p)[(unsigned)(c / 10 - 1)] = in.real(g);
    return true;
}

}  // namespace

// --- Aligned

void OdDbAlignedDimension::setXLine1Point(const OdGePoint3d& p) { assertWriteEnabled(); m_xLine1 = p; }
void OdDbAlignedDimension::setXLine2Point(const OdGePoint3d& p) { assertWriteEnabled(); m_xLine2 = p; }
void OdDbAlignedDimension::setDimLinePoint(const OdGePoint3d& p) { assertWriteEnabled(); m_dimLine = p; }

namespace {
// The line through the two points, seen in the dimension's plane; false
// when the points coincide there.
bool alignedDirection(const OdGePoint3d& x1, const OdGePoint3d& x2, const OdGeVector3d& n, OdGeVector3d& direction) {
    // The normal must be a unit vector for the next step to remove exactly the part of the
    // difference that leaves the plane.
    OdGeVector3d d = x2 - x1;
    d -= n * d.dotProduct(n);
    // The limit grows with the coordinates, as their rounding errors do: for points about 1e6 from
    // the origin it is about 1e-6. Written as a negated comparison, the test also turns away NaN.
    double size = 1.0 + std::max(x1.asVector().length(), x2.asVector().length());
    if (!(d.length() > 1e-12 * size)) return false;
    // Points (0, 0) and (3, 4) give (0.6, 0.8). On failure the caller's direction is left unset,
    // so the result must be checked first.
    direction = d.normal();
    return true;
}
}  // namespace

OdResult OdDbAlignedDimension::buildPieces(OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle,
                                           double& value) const {
    OdGeVector3d dir;
    if (!alignedDirection(m_xLine1, m_xLine2, normal(), dir)) return eDegenerateGeometry;
    return buildLinear(m_xLine1, m_xLine2, m_dimLine, dir, pieces, textMiddle, value);
}

OdGePoint3d OdDbAlignedDimension::definitionPoint() const {
    OdGeVector3d dir;
    // Coinciding points have no direction to project along, so the stored point is returned as it
    // is.
    if (!alignedDirection(m_xLine1, m_xLine2, normal(), dir)) return m_dimLine;
    return meetsSecondLine(m_xLine2, m_dimLine, dir);
}

// No direction needs carrying over, because it is worked out from the moved points whenever it is
// wanted.
OdResult OdDbAlignedDimension::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_xLine1 = m * m_xLine1;
    m_xLine2 = m * m_xLine2;
    m_dimLine = m * m_dimLine;
    transformCommon(m);
    return eOk;
}

void OdDbAlignedDimension::dxfOutFields(OdDxfOut& out) const {
    OdDbDimension::dxfOutFields(out);
    outPoints(out, m_xLine1, m_xLine2);
}

// The points are tried first, so groups 10, 20 and 30 stop here and don't reach the base class.
bool OdDbAlignedDimension::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    return inPoints(in, g, m_xLine1, m_xLine2, m_dimLine) || OdDbDimension::dxfInField(in, g);
}

// --- Rotated

OdDbRotatedDimension::OdDbRotatedDimension(double rotation, const OdGePoint3d& xLine1Point,
                                           const OdGePoint3d& xLine2Point, const OdGePoint3d& dimLinePoint,
                                           const OdString& dimText, OdDbObjectId dimStyle)
    : m_xLine1(xLine1Point), m_xLine2(xLine2Point), m_dimLine(dimLinePoint), m_rotation(rotation) {
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

void OdDbRotatedDimension::setXLine1Point(const OdGePoint3d& p) { assertWriteEnabled(); m_xLine1 = p; }
void OdDbRotatedDimension::setXLine2Point(const OdGePoint3d& p) { assertWriteEnabled(); m_xLine2 = p; }
void OdDbRotatedDimension::setDimLinePoint(const OdGePoint3d& p) { assertWriteEnabled(); m_dimLine = p; }
void OdDbRotatedDimension::setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }

OdResult OdDbRotatedDimension::buildPieces(OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle,
                                           double& value) const {
    // The direction depends on the angle and the normal alone, so unlike the aligned kind this one
    // has no failure of its own when the two points coincide.
    return buildLinear(m_xLine1, m_xLine2, m_dimLine, ocsDirection(m_rotation, normal()), pieces, textMiddle, value);
}

OdGePoint3d OdDbRotatedDimension::definitionPoint() const {
    return meetsSecondLine(m_xLine2, m_dimLine, ocsDirection(m_rotation, normal()));
}

OdResult OdDbRotatedDimension::transformBy(const OdGeMatrix3d& m) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    // The direction is carried as a vector, then read back as an angle in
    // the new plane.
    OdGeVector3d dir = m * ocsDirection(m_rotation, normal());
    m_xLine1 = m * m_xLine1;
    m_xLine2 = m * m_xLine2;
    m_dimLine = m * m_dimLine;
    transformCommon(m);
    // The normal is read again because the angle has to be measured in the plane as it is after
    // the transform. A quarter turn about Z takes an angle of 0 to the direction (0, 1, 0), which
    // reads back as pi / 2.
    OdGeVector3d n = normal();
    dir -= n * dir.dotProduct(n);
    // If the transform leaves no direction within the plane, the old angle stays.
    if (!dir.isZeroLength()) m_rotation = ocsAngle(dir, n);
    return eOk;
}

void OdDbRotatedDimension::dxfOutFields(OdDxfOut& out) const {
    OdDbDimension::dxfOutFields(out);
    outPoints(out, m_xLine1, m_xLine2);
    // The angle is normalized only on its way out; the field keeps the value it was given. Group
    // 50 is written before the AcDbRotatedDimension marker, so it falls under the aligned
    // subclass.
    out.angle(50, normalizeAngle(m_rotation));
    out.subclass("AcDbRotatedDimension");
}

bool OdDbRotatedDimension::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    if (g.code == 50) {
        m_rotation = in.angle(g);
        return true;
    }
    return inPoints(in, g, m_xLine1, m_xLine2, m_dimLine) || OdDbDimension::dxfInField(in, g);
}

// --- Which kind a DIMENSION record is


OdRxClass* oddb::dxfDimensionClass(const OdDxfIn& in, const std::vector<OdDxfGroup>& groups) {
    // Only the first group 70 counts, and only its low three bits: 161 gives 1, an aligned
    // dimension, and 160 gives 0, a rotated one. A record without the group is taken as rotated.
    int type = 0;
    for (const OdDxfGroup& g : groups)
        if (g.code == 70) {
            type = in.i16(g) & 7;
            break;
        }
    if (type == 0) return OdDbRotatedDimension::desc();
    if (type == 1) return OdDbAlignedDimension::desc();
    // Null tells the caller that the record is of neither linear kind.
    return nullptr;
}

// KpGeo's coordinate systems: the user coordinate system of the current
// drawing, which only the host knows (its system variables and its
// transformation), and the entity coordinate system of a normal, which
// follows the arbitrary axis rule of the drawing format.
#include "KpGeo.h"

#include <cmath>

#include "GeMatrix3d.h"
#include "sds.h"

namespace {

OdGeVector3d pointVariable(const char* name, const OdGeVector3d& fallback) {
    sds_resbuf value;
    value.rbnext = nullptr;
    if (sds_getvar(name, &value) != RTNORM || (value.restype != RT3DPOINT && value.restype != RTPOINT))
        return fallback;
    return OdGeVector3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

// frame codes of sds_trans: 0 the world, 1 the current user system.
OdGePoint3d hostTransform(const OdGePoint3d& point, short from, short to, bool displacement) {
    sds_resbuf fromFrame, toFrame;
    fromFrame.rbnext = toFrame.rbnext = nullptr;
    fromFrame.restype = toFrame.restype = RTSHORT;
    fromFrame.resval.rint = from;
    toFrame.resval.rint = to;
    sds_point in = {point.x, point.y, point.z};
    sds_point out;
    if (sds_trans(in, &fromFrame, &toFrame, displacement ? 1 : 0, out) != RTNORM) return point;
    return OdGePoint3d(out[0], out[1], out[2]);
}

// The axes of the entity coordinate system of a normal; false when the
// normal is the world Z axis and the system is the world's.
bool ecsAxes(const OdGeVector3d& normal, OdGeVector3d& ax, OdGeVector3d& ay) {
    if (normal.isEqualTo(OdGeVector3d::kZAxis)) return false;
    const double threshold = 1.0 / 64.0;
    if (std::fabs(normal.x) < threshold && std::fabs(normal.y) < threshold)
        ax = OdGeVector3d::kYAxis.crossProduct(normal);
    else
        ax = OdGeVector3d::kZAxis.crossProduct(normal);
    ax.normalize();
    ay = normal.crossProduct(ax);
    ay.normalize();
    return true;
}

}  // namespace

OdGeVector3d KpGeo::GetNormal() {
    OdGeVector3d x = pointVariable("UCSXDIR", OdGeVector3d::kXAxis);
    OdGeVector3d y = pointVariable("UCSYDIR", OdGeVector3d::kYAxis);
    return x.crossProduct(y).normalize();
}

OdGePoint3d KpGeo::Ucs2Wcs(OdGePoint3d point, bool displacement) { return hostTransform(point, 1, 0, displacement); }

OdGePoint3d KpGeo::Wcs2Ucs(OdGePoint3d point, bool displacement) { return hostTransform(point, 0, 1, displacement); }

// The origin of an entity system is the world origin, so a displacement
// converts as a point does.
OdGePoint3d KpGeo::Ecs2Wcs(OdGePoint3d point, OdGeVector3d normal, bool) {
    OdGeVector3d ax, ay;
    if (!ecsAxes(normal, ax, ay)) return point;
    return OdGePoint3d::kOrigin + ax * point.x + ay * point.y + normal * point.z;
}

OdGePoint3d KpGeo::Wcs2Ecs(OdGePoint3d point, OdGeVector3d normal, bool) {
    OdGeVector3d ax, ay;
    if (!ecsAxes(normal, ax, ay)) return point;
    // The normal is used as given, so the inverse is taken whole rather
    // than as dot products, which hold only for a unit normal.
    OdGeMatrix3d toWorld;
    toWorld.setCoordSystem(OdGePoint3d::kOrigin, ax, ay, normal);
    return toWorld.inverse() * point;
}

OdGePoint3d KpGeo::Ecs2Ucs(OdGePoint3d point, OdGeVector3d normal, bool displacement) {
    return Wcs2Ucs(Ecs2Wcs(point, normal, displacement), displacement);
}

OdGePoint3d KpGeo::Ucs2Ecs(OdGePoint3d point, OdGeVector3d normal, bool displacement) {
    return Wcs2Ecs(Ucs2Wcs(point, displacement), normal, displacement);
}

// Geometry shared by the entities.
#include "GeHelpers.h"

namespace oddb {

void addArcExtents(OdGeExtents3d& ext, const OdGePoint3d& c, double r, const OdGeVector3d& normal, double start,
                   double end) {
    OdGeVector3d ax, ay;
    ocsAxes(normal, ax, ay);
    start = normalizeAngle(start);
    double sweep = normalizeAngle(end - start);
    if (sweep == 0.0) sweep = Oda2PI;
    auto at = [&](double a) { return c + ax * (r * std::cos(a)) + ay * (r * std::sin(a)); };
    ext.addPoint(at(start));
    ext.addPoint(at(start + sweep));
    // Component i of the point at angle t is c_i + r (cos t ax_i + sin t ay_i);
    // it turns where tan t = ay_i / ax_i.
    for (int i = 0; i < 3; ++i) {
        double t0 = std::atan2(ay[i], ax[i]);
        for (double t : {t0, t0 + OdaPI}) {
            double d = normalizeAngle(t - start);
            if (d <= sweep) ext.addPoint(at(t));
        }
    }
}

OdGeVector3d transformNormal(const OdGeMatrix3d& m, const OdGeVector3d& normal) {
    OdGeMatrix3d inv = m.inverse().transposeIt();
    OdGeVector3d n = inv * normal;
    if (n.isZeroLength()) return normal;
    return n.normal();
}

bool mirrorsPlane(const OdGeMatrix3d& m) { return m.det() < 0.0; }

}  // namespace oddb

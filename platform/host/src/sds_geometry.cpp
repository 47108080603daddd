// Coordinates and numbers of the command line: angles and distances
// between points, polar points, the conversion between the world, user and
// object coordinate systems (sds_trans), and numbers as text.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "answer_parse.h"
#include "coordinates.h"
#include "session.h"
#include "vaelmor/format.h"

using namespace vaelmor::host;

namespace vaelmor::host {

namespace {

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool normalise(double v[3]) {
    double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n < 1e-12) return false;
    v[0] /= n;
    v[1] /= n;
    v[2] /= n;
    return true;
}

}  // namespace

Frame ucsFrame() {
    Session& s = Session::instance();
    Frame f;
    VarValue v;
    if (s.vars.get("UCSORG", v)) std::memcpy(f.origin, v.point, sizeof f.origin);
    if (s.vars.get("UCSXDIR", v)) std::memcpy(f.x, v.point, sizeof f.x);
    if (s.vars.get("UCSYDIR", v)) std::memcpy(f.y, v.point, sizeof f.y);
    if (!normalise(f.x)) f.x[0] = 1, f.x[1] = f.x[2] = 0;
    if (!normalise(f.y)) f.y[1] = 1, f.y[0] = f.y[2] = 0;
    cross(f.x, f.y, f.z);
    normalise(f.z);
    return f;
}

// The arbitrary-axis rule of the drawing format: the x axis of an object
// system is world Y or Z crossed with the normal.
Frame ocsFrame(const double normal[3]) {
    Frame f;
    double n[3] = {normal[0], normal[1], normal[2]};
    if (!normalise(n)) n[0] = 0, n[1] = 0, n[2] = 1;
    const double wy[3] = {0, 1, 0}, wz[3] = {0, 0, 1};
    if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) cross(wy, n, f.x);
    else cross(wz, n, f.x);
    normalise(f.x);
    cross(n, f.x, f.y);
    normalise(f.y);
    std::memcpy(f.z, n, sizeof n);
    return f;
}

void toWorld(const Frame& f, const double p[3], bool displacement, double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = f.x[i] * p[0] + f.y[i] * p[1] + f.z[i] * p[2] + (displacement ? 0 : f.origin[i]);
    std::memcpy(out, r, sizeof r);
}

void fromWorld(const Frame& f, const double p[3], bool displacement, double out[3]) {
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = p[i] - (displacement ? 0 : f.origin[i]);
    double r[3] = {f.x[0] * d[0] + f.x[1] * d[1] + f.x[2] * d[2],
                   f.y[0] * d[0] + f.y[1] * d[1] + f.y[2] * d[2],
                   f.z[0] * d[0] + f.z[1] * d[1] + f.z[2] * d[2]};
    std::memcpy(out, r, sizeof r);
}

}  // namespace vaelmor::host

namespace {

// The frame a sds_trans argument names: 0 world, 1 user, 2 and 3 the
// display (the plan view of the user system here), an entity name or an
// extrusion vector an object system.
bool frameOf(const sds_resbuf* rb, Frame& f) {
    if (!rb) return false;
    switch (rb->restype) {
    case RTSHORT:
        if (rb->resval.rint == 0) { f = Frame(); return true; }
        if (rb->resval.rint >= 1 && rb->resval.rint <= 3) { f = ucsFrame(); return true; }
        return false;
    case RT3DPOINT:
        f = ocsFrame(rb->resval.rpoint);
        return true;
    case RTENAME: {
        double normal[3];
        if (!entityNormal(rb->resval.rlname, normal)) return false;
        f = ocsFrame(normal);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

extern "C" {

int sds_trans(const sds_point point, const sds_resbuf* from, const sds_resbuf* to, int displacement,
              sds_point result) {
    if (!point || !result) return RTERROR;
    Frame a, b;
    if (!frameOf(from, a) || !frameOf(to, b)) return RTERROR;
    double world[3];
    toWorld(a, point, displacement != 0, world);
    fromWorld(b, world, displacement != 0, result);
    return RTNORM;
}

sds_real sds_angle(const sds_point from, const sds_point to) {
    double a = std::atan2(to[1] - from[1], to[0] - from[0]);
    return a < 0 ? a + 2 * 3.14159265358979323846 : a;
}

sds_real sds_distance(const sds_point from, const sds_point to) {
    double dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void sds_polar(const sds_point from, sds_real angle, sds_real distance, sds_point result) {
    result[0] = from[0] + distance * std::cos(angle);
    result[1] = from[1] + distance * std::sin(angle);
    result[2] = from[2];
}

// Modes 1 (scientific) and 2 (decimal) are written as such; the imperial
// modes 3 to 5 have no use in metric building drawings and write decimal.
int sds_rtos(sds_real value, int unit, int precision, char* result) {
    if (!result) return RTERROR;
    Session& s = Session::instance();
    if (unit < 0) unit = s.vars.getShort("LUNITS", 2);
    if (precision < 0) precision = s.vars.getShort("LUPREC", 4);
    if (precision > 16) precision = 16;
    // The suite's rounding: exact halves away from zero.
    std::string text = unit == 1 ? vaelmor::format("%.*E", precision, value) : vaelmor::format("%.*f", precision, value);
    if (text.size() + 1 > SDS_RTOS_SIZE) {
        result[0] = '\0';
        return RTERROR;
    }
    std::memcpy(result, text.c_str(), text.size() + 1);
    return RTNORM;
}

int sds_distof(const char* text, int, sds_real* result) {
    if (!text || !result) return RTERROR;
    double v;
    if (!parseReal(text, v)) return RTERROR;
    *result = v;
    return RTNORM;
}

}  // extern "C"

// Point illuminance; see PointIlluminance.h.
#include "luxplan/core/PointIlluminance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>


namespace {

const double kRadians = 0.017453292519943295;   // pi / 180
const double kDegrees = 57.29577951308232;      // 180 / pi
const double kPi = 3.14159265358979323846;

double squared(double v) { return v * v; }

// The whole degrees of an angle given by its squared cosine, as the steps
// compute them: acos, in degrees, truncated.
int referenceDegrees(double q) { return (int)(std::acos(std::sqrt(q)) * kDegrees); }

// For each whole degree k the largest squared cosine that still gives k
// degrees or more, found by halving between neighbouring doubles, and for
// each of kBuckets slices of 0..1 the degrees at its lower end. No slice
// holds more than one whole degree's boundary, so a look-up is the slice's
// degrees less one when the value lies past that boundary, and gives what
// the steps give.
struct DegreeTable {
    static constexpr int kBuckets = 4096;
    double atLeast[92];            // [91] stands for "no more degrees"
    int start[kBuckets + 1];
    double startAsReal[kBuckets + 1];  // the same as reals: the kernels index with doubles only
    double boundary[kBuckets + 1];     // the squared cosine past which a slice is one degree less
    bool oneStep = true;           // every slice within one boundary

    DegreeTable() {
        atLeast[0] = 2.0;
        atLeast[91] = -1.0;
        for (int k = 1; k <= 90; ++k) {
            if (referenceDegrees(0.0) < k) {
                atLeast[k] = -1.0;
                continue;
            }
            uint64_t lo = 0, hi;
            const double one = 1.0;
            std::memcpy(&hi, &one, sizeof hi);
            while (hi - lo > 1) {
                const uint64_t mid = lo + (hi - lo) / 2;
                double q;
                std::memcpy(&q, &mid, sizeof q);
                if (referenceDegrees(q) >= k) lo = mid;
                else hi = mid;
            }
            std::memcpy(&atLeast[k], &lo, sizeof lo);
        }
        for (int b = 0; b <= kBuckets; ++b) {
            start[b] = referenceDegrees((double)b / kBuckets);
            startAsReal[b] = start[b];
            boundary[b] = atLeast[start[b]];
            const double top = b < kBuckets ? std::nextafter((double)(b + 1) / kBuckets, 0.0) : 1.0;
            oneStep = oneStep && referenceDegrees(top) >= start[b] - 1;
        }
    }
};

const DegreeTable& degreeTable() {
    static const DegreeTable table;
    return table;
}

// One luminaire as the kernels read it: position, plane axes, rotation,
// the factor of the illuminance and its squared intensities by degree.
struct Kernel {
    double lx, ly, lz;        // position
    double nx, ny, nz;        // unit normal of the calculation plane
    double ux, uy, uz;        // plane A's axis
    double sx, sy, sz;        // axis x normal
    double cr, sr;            // cos and sin of the rotation
    double k;                 // 1000 x flux / scale^2
    double scale;             // the condition-drawing scale: the height gives light from 0.00001 mm
    const double* a2;         // squared intensity of plane A by whole degree
    const double* b2;         // and of plane B
};

// How the planes lie to the calculation plane's axis: plane A along it
// (turned by 0 or 180 degrees), plane B along it (90 or 270), or turned
// by another angle, which alone needs the signed distance across.
enum class Turn { Straight, Swapped, Other };

// The illuminance at count points of one height. The steps' E = 1000 flux
// h I / D^3 (h and D in millimetres) is, with the distances in drawing
// units at scale s and I^2 = Q / |W|^2, E = k x h x sqrt(Q / (|W|^2 D^6)),
// k = 1000 flux / s^2: one division serves the angle and the root,
// r = 1 / (D^2 |W|^2), q = cos^2 = h^2 |W|^2 r, Q / (|W|^2 D^6) = Q |W|^4 r^3.
// Every point's value is computed and the unlit ones are chosen away, so
// that the loop has no branch. A point whose squared cosine lies within a
// hair of a whole degree's boundary is left out and marked doubtful: the
// steps' own rounding decides its degree, and the caller asks them.

template <Turn Turned>
inline void addKernel(const Kernel& L, const DegreeTable& t, const double* __restrict x,
                      const double* __restrict y, double z, int count, double* __restrict sum,
                      double* __restrict doubtful) {
    // Copies, so that the sums written cannot be taken to change them.
    const double lx = L.lx, ly = L.ly, lz = L.lz, nx = L.nx, ny = L.ny, nz = L.nz, ux = L.ux, uy = L.uy, uz = L.uz;
    const double sx = L.sx, sy = L.sy, sz = L.sz, cr = L.cr, sr = L.sr, k = L.k, scale = L.scale;
    const double* __restrict a2s = L.a2;
    const double* __restrict b2s = L.b2;
    const double* __restrict start = t.startAsReal;
    const double* __restrict boundary = t.boundary;
    const double dz = lz - z, wz = z;
    for (int i = 0; i < count; ++i) {
        const double dx = lx - x[i], dy = ly - y[i];
        const double height = dx * nx + dy * ny + dz * nz;
        const double d2 = dx * dx + dy * dy + dz * dz;
        const double wx = -dx, wy = -dy;
        const double w2 = wx * wx + wy * wy + wz * wz;
        const bool pointed = w2 >= 1e-10;
        const double w2s = pointed ? w2 : 1.0;
        const double d2s = d2 > 0 ? d2 : 1.0;
        const double r = 1.0 / (d2s * w2s);
        double q = height * height * w2s * r;
        q = q > 0 ? q : 0.0;
        q = q < 1 ? q : 1.0;
        const int slice = (int)(q * DegreeTable::kBuckets);
        const double edge = boundary[slice];
        const double degrees = start[slice] - (q > edge ? 1.0 : 0.0);
        // So near a whole degree that the steps' own rounding decides it.
        const double off = q - edge;
        const double doubt = off < 1e-12 && off > -1e-12 ? 1.0 : 0.0;
        doubtful[i] = doubt;
        const double a2 = a2s[(int)degrees], b2 = b2s[(int)degrees];
        const double along = wx * ux + wy * uy + wz * uz;
        const double rest = w2 - along * along;
        const double across2 = rest > 0 ? rest : 0.0;
        double shaped;
        if constexpr (Turned == Turn::Other) {
            const double root = std::sqrt(across2);
            const double across = wx * sx + wy * sy + wz * sz < 0 ? -root : root;
            const double c = along * cr - across * sr, s = across * cr + along * sr;
            shaped = a2 * c * c + b2 * s * s;
        } else if constexpr (Turned == Turn::Swapped) {
            shaped = a2 * across2 + b2 * along * along;
        } else {
            shaped = a2 * along * along + b2 * across2;
        }
        // No direction to the point: plane A, unturned.
        const double quantity = pointed ? shaped : a2;
        const double lux = k * height * std::sqrt(quantity * w2s * w2s * r * r * r);
        const double kept = height * scale >= 0.00001 ? lux : 0.0;
        sum[i] += doubt == 0.0 ? kept : 0.0;
    }
}

__attribute__((target_clones("avx2", "default"))) void addStraight(const Kernel& L, const double* x,
                                                                    const double* y, double z, int count,
                                                                    double* sum, double* doubtful) {
    addKernel<Turn::Straight>(L, degreeTable(), x, y, z, count, sum, doubtful);
}

__attribute__((target_clones("avx2", "default"))) void addSwapped(const Kernel& L, const double* x, const double* y,
                                                                   double z, int count, double* sum,
                                                                   double* doubtful) {
    addKernel<Turn::Swapped>(L, degreeTable(), x, y, z, count, sum, doubtful);
}

__attribute__((target_clones("avx2", "default"))) void addTurned(const Kernel& L, const double* x, const double* y,
                                                                  double z, int count, double* sum,
                                                                  double* doubtful) {
    addKernel<Turn::Other>(L, degreeTable(), x, y, z, count, sum, doubtful);
}

// The normal of the calculation plane of a luminaire standing at rotation 0.
OdGeVector3d ownNormal(const LuminaireRecord& luminaire) {
    const double alpha = luminaire.tiltX * kRadians, beta = luminaire.tiltY * kRadians;
    return OdGeVector3d(std::sin(beta), std::sin(alpha), std::cos(alpha) * std::cos(beta));
}

OdGeVector3d unit(const OdGeVector3d& v) {
    const double length = v.length();
    return length > 0 ? OdGeVector3d(v.x / length, v.y / length, v.z / length) : v;
}

OdGeVector3d aboutZ(const OdGeVector3d& v, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return OdGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// A tilt about world X in the sense of the tilts: the normal (0, sin a,
// cos a) is the upright one tilted by a.
OdGeVector3d tiltedAboutX(const OdGeVector3d& v, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return OdGeVector3d(v.x, v.y * c + v.z * s, -v.y * s + v.z * c);
}

// The luminaire's plane as it hangs. A luminaire tilted by its own tilts
// is tilted about its own axes, the block's X and Y, which its rotation
// turns with it, and its azimuth is measured from its own plane-A axis,
// turned with it too: the tilts were once taken about the world's axes
// whatever the rotation, and a room turned with its luminaires got
// another field (a wall washer turned along a wall leaned along it, not
// towards it). One that is not tilted keeps the plain steps: world X as
// the first axis and the rotation added to the azimuth, the same on the
// floor, where the two agree, and at the eye of the glare, where the
// direction has the eye's height in it. The view tilt comes last, about
// world X.
struct HungPlane {
    OdGeVector3d normal, firstAxis;
    double turn;  // degrees added to the azimuth
    explicit HungPlane(const LuminaireRecord& luminaire) {
        const double view = luminaire.viewTiltX * kRadians;
        const OdGeVector3d own = ownNormal(luminaire);
        if (luminaire.tiltX == 0.0 && luminaire.tiltY == 0.0) {
            normal = tiltedAboutX(own, view);
            firstAxis = PlaneFirstAxis(normal);
            turn = luminaire.rotationZ;
            return;
        }
        const double rotation = luminaire.rotationZ * kRadians;
        normal = tiltedAboutX(aboutZ(own, rotation), view);
        firstAxis = unit(tiltedAboutX(aboutZ(PlaneFirstAxis(own), rotation), view));
        turn = 0.0;
    }
};

}  // namespace

OdGeVector3d PlaneFirstAxis(const OdGeVector3d& normal) {
    const OdGeVector3d n = unit(normal);
    const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
    OdGeVector3d u = x - n * x.dotProduct(n);
    if (u.length() < 1e-9) u = y - n * y.dotProduct(n);
    return unit(u);
}

int WholeDegreesOfSquaredCosine(double q) {
    const DegreeTable& t = degreeTable();
    if (!(q > 0.0)) q = 0.0;
    if (q > 1.0) q = 1.0;
    int degrees = t.start[(int)(q * DegreeTable::kBuckets)];
    while (q > t.atLeast[degrees]) --degrees;
    return degrees;
}

bool DegreeSlicesHoldOneBoundary() { return degreeTable().oneStep; }

CalculationPlane::CalculationPlane(const LuminaireRecord& luminaire) {
    const HungPlane hung(luminaire);
    normal = hung.normal;
    unitNormal = unit(normal);
    firstAxis = hung.firstAxis;
    turn = hung.turn;
}

double PointIlluminance(const OdGePoint3d& p, const LuminaireRecord& luminaire, const CurveArray& planeA,
                        const CurveArray& planeB, double scale) {
    return PointIlluminance(p, luminaire, CalculationPlane(luminaire), planeA, planeB, scale);
}

double PointIlluminance(const OdGePoint3d& p, const LuminaireRecord& luminaire, const CalculationPlane& plane,
                        const CurveArray& planeA, const CurveArray& planeB, double scale) {
    const OdGeVector3d& normal = plane.normal;
    const OdGePoint3d& l = luminaire.position;
    const double distance = p.distanceTo(l) * scale;
    const double height = (l - p).dotProduct(plane.unitNormal) * scale;
    if (height < 0.00001) return 0.0;
    // Rounding can put the height a hair beyond the distance.
    const double theta = std::acos(std::min(height / distance, 1.0)) * kDegrees;
    // The third component is the point's own z, not a difference.
    const OdGeVector3d toPoint(p.x - l.x, p.y - l.y, p.z);
    double phi = 0.0;
    if (toPoint.length() >= 0.00001) {
        const OdGeVector3d& axis = plane.firstAxis;
        const double cosine = std::clamp(toPoint.dotProduct(axis) / toPoint.length(), -1.0, 1.0);
        double phi0 = std::acos(cosine);
        if (normal.dotProduct(toPoint.crossProduct(axis)) < 0) phi0 = 2 * kPi - phi0;
        phi = phi0 + plane.turn * kRadians;
    }
    const int degrees = (int)theta;
    const double ia = InterpolateIntensity(degrees, planeA), ib = InterpolateIntensity(degrees, planeB);
    const double intensity = std::sqrt(squared(ia * std::cos(phi)) + squared(ib * std::sin(phi)));
    const double c = std::cos(theta * kRadians);
    return luminaire.flux * c * c * c * intensity / (squared(height * 0.001) * 1000.0);
}

LuminaireLight::LuminaireLight(const LuminaireRecord& luminaire, const CurveArray& planeA, const CurveArray& planeB,
                               double scale)
    : position_(luminaire.position),
      flux1000_(1000.0 * luminaire.flux),
      scale_(scale),
      plane_(luminaire),
      cosRotation_(std::cos(plane_.turn * kRadians)),
      sinRotation_(std::sin(plane_.turn * kRadians)),
      rotationZ_(plane_.turn),
      record_(luminaire),
      planeA_(planeA),
      planeB_(planeB),
      oneStep_(degreeTable().oneStep) {
    side_ = plane_.firstAxis.crossProduct(plane_.unitNormal);
    for (int a = 0; a <= 90; ++a) {
        squaredA_[a] = squared(InterpolateIntensity(a, planeA));
        squaredB_[a] = squared(InterpolateIntensity(a, planeB));
    }
}

double LuminaireLight::IlluminanceAt(const OdGePoint3d& p) const {
    double sum = 0.0;
    AddIlluminance(&p.x, &p.y, p.z, 1, &sum);
    return sum;
}

void LuminaireLight::AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const {
    const OdGeVector3d& normal = plane_.unitNormal;
    const OdGeVector3d& axis = plane_.firstAxis;
    Kernel k{position_.x, position_.y, position_.z, normal.x, normal.y, normal.z, axis.x, axis.y, axis.z,
             side_.x,     side_.y,     side_.z,     cosRotation_, sinRotation_, flux1000_ / (scale_ * scale_),
             scale_,      squaredA_,   squaredB_};
    // A rotation by right angles puts one plane or the other along the
    // axis, with no root to take; others turn the planes in between.
    const double quarters = rotationZ_ / 90.0;
    const bool rightAngle = quarters == std::floor(quarters);
    const long turns = rightAngle ? ((long)std::fmod(quarters, 4.0) + 4) % 4 : -1;
    auto kernel = turns == 0 || turns == 2 ? addStraight : turns == 1 || turns == 3 ? addSwapped : addTurned;
    // In chunks, so that the few points whose whole degrees the kernel
    // cannot be sure of, which it leaves out, are worked out by the steps
    // themselves.
    const int chunk = 512;
    double doubtful[chunk];
    for (int begin = 0; begin < count; begin += chunk) {
        const int n = std::min(chunk, count - begin);
        if (!oneStep_) {
            for (int i = 0; i < n; ++i)
                sum[begin + i] += PointIlluminance(OdGePoint3d(x[begin + i], y[begin + i], z), record_, plane_, planeA_, planeB_, scale_);
            continue;
        }
        kernel(k, x + begin, y + begin, z, n, sum + begin, doubtful);
        for (int i = 0; i < n; ++i)
            if (doubtful[i] != 0.0)
                sum[begin + i] += PointIlluminance(OdGePoint3d(x[begin + i], y[begin + i], z), record_, plane_, planeA_, planeB_, scale_);
    }
}

IlluminanceCalculation::IlluminanceCalculation(const LuminaireArray& luminaires, const LuminaireCurves& curves,
                                               double scale)
    : planesA_(curves.planesA), planesB_(curves.planesB), firstMissing_(curves.firstMissing), scale_(scale) {
    for (int i = 0; i < (int)luminaires.GetSize(); ++i) {
        records_.push_back(luminaires[i]);
        loaded_.push_back((size_t)i < curves.loaded.size() && curves.loaded[(size_t)i]);
    }
    planesA_.resize(records_.size());
    planesB_.resize(records_.size());
    for (const LuminaireRecord& record : records_) planes_.emplace_back(record);
    for (size_t i = 0; i < records_.size(); ++i) {
        lightOf_.push_back(loaded_[i] ? (int)lights_.size() : -1);
        if (loaded_[i]) lights_.emplace_back(records_[i], planesA_[i], planesB_[i], scale_);
    }
}

double IlluminanceCalculation::IlluminanceAt(const OdGePoint3d& p, int luminaire) const {
    const size_t i = (size_t)luminaire;
    if (!loaded_[i]) return 0.0;
    return PointIlluminance(p, records_[i], planes_[i], planesA_[i], planesB_[i], scale_);
}

double IlluminanceCalculation::IlluminanceAt(const OdGePoint3d& p) const {
    double sum = 0.0;
    for (int i = 0; i < LuminaireCount(); ++i) sum += IlluminanceAt(p, i);
    return sum;
}

void IlluminanceCalculation::AddIlluminance(const double* x, const double* y, double z, int count,
                                            double* sum) const {
    for (const LuminaireLight& light : lights_) light.AddIlluminance(x, y, z, count, sum);
}

void IlluminanceCalculation::AddIlluminance(int luminaire, const double* x, const double* y, double z, int count,
                                            double* sum) const {
    const int light = lightOf_[(size_t)luminaire];
    if (light >= 0) lights_[(size_t)light].AddIlluminance(x, y, z, count, sum);
}

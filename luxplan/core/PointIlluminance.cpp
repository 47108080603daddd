// Point illuminance; see PointIlluminance.h.
#include "luxplan/core/PointIlluminance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "IlluminanceKernels.h"

using illuminance_kernels::degreeTable;
using illuminance_kernels::DegreeTable;

namespace {

const double kRadians = 0.017453292519943295;   // pi / 180
const double kDegrees = 57.29577951308232;      // 180 / pi
const double kPi = 3.14159265358979323846;

double squared(double v) { return v * v; }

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
    int degrees = t.start[(int)(q * DegreeTable::kSlices)];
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
    : LuminaireLight(luminaire, planeA, planeB, scale, nullptr) {}

LuminaireLight::LuminaireLight(const LuminaireRecord& luminaire, const LuminaireLight& sameCurves, double scale)
    : LuminaireLight(luminaire, sameCurves.planeA_, sameCurves.planeB_, scale, sameCurves.squared_) {}

LuminaireLight::LuminaireLight(const LuminaireRecord& luminaire, const CurveArray& planeA, const CurveArray& planeB,
                               double scale, const double* given)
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
    if (given) {
        std::copy(given, given + std::size(squared_), squared_);
        return;
    }
    for (int a = 0; a <= 90; ++a) {
        squared_[2 * a] = squared(InterpolateIntensity(a, planeA));
        squared_[2 * a + 1] = squared(InterpolateIntensity(a, planeB));
    }
}

static bool sameRows(const CurveArray& a, const CurveArray& b) { return a.empty == b.empty && a.rows == b.rows; }

bool LuminaireLight::HasCurves(const CurveArray& planeA, const CurveArray& planeB) const {
    return sameRows(planeA_, planeA) && sameRows(planeB_, planeB);
}

double LuminaireLight::IlluminanceAt(const OdGePoint3d& p) const {
    double sum = 0.0;
    AddIlluminance(&p.x, &p.y, p.z, 1, &sum);
    return sum;
}

void LuminaireLight::AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const {
    using namespace illuminance_kernels;
    const OdGeVector3d& normal = plane_.unitNormal;
    const OdGeVector3d& axis = plane_.firstAxis;
    const Kernel k{position_.x, position_.y, position_.z, normal.x, normal.y, normal.z, axis.x, axis.y, axis.z,
                   side_.x,     side_.y,     side_.z,     cosRotation_, sinRotation_, flux1000_ / (scale_ * scale_),
                   scale_,      squared_};
    // A rotation by right angles puts one plane or the other along the
    // axis, with no root to take; others turn the planes in between.
    const double quarters = rotationZ_ / 90.0;
    const bool rightAngle = quarters == std::floor(quarters);
    const long turns = rightAngle ? ((long)std::fmod(quarters, 4.0) + 4) % 4 : -1;
    const Turn turn = turns == 0 || turns == 2 ? Turn::Straight : turns == 1 || turns == 3 ? Turn::Swapped : Turn::Other;
    const AddKernel kernel = chosenKernels().of(turn);
    // In chunks, so that the few points whose whole degrees the kernel
    // cannot be sure of, which it leaves out, are worked out by the steps
    // themselves.
    const int chunk = 512;
    double doubtful[chunk];
    for (int begin = 0; begin < count; begin += chunk) {
        const int n = std::min(chunk, count - begin);
        if (!oneStep_) {
            for (int i = 0; i < n; ++i) sum[begin + i] += stepsAt(x[begin + i], y[begin + i], z);
            continue;
        }
        if (!kernel(k, x + begin, y + begin, z, n, sum + begin, doubtful)) continue;
        for (int i = 0; i < n; ++i)
            if (doubtful[i] != 0.0) sum[begin + i] += stepsAt(x[begin + i], y[begin + i], z);
    }
}

double LuminaireLight::stepsAt(double x, double y, double z) const {
    return PointIlluminance(OdGePoint3d(x, y, z), record_, plane_, planeA_, planeB_, scale_);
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
    planes_.reserve(records_.size());
    lights_.reserve(records_.size());
    for (const LuminaireRecord& record : records_) planes_.emplace_back(record);
    // Luminaires of one type share their curves: the first of each works
    // out the intensities at every degree, the others take them.
    std::vector<size_t> firstOfCurves;
    for (size_t i = 0; i < records_.size(); ++i) {
        lightOf_.push_back(loaded_[i] ? (int)lights_.size() : -1);
        if (!loaded_[i]) continue;
        const auto same = std::find_if(firstOfCurves.begin(), firstOfCurves.end(), [&](size_t light) {
            return lights_[light].HasCurves(planesA_[i], planesB_[i]);
        });
        if (same != firstOfCurves.end()) {
            lights_.emplace_back(records_[i], lights_[*same], scale_);
        } else {
            firstOfCurves.push_back(lights_.size());
            lights_.emplace_back(records_[i], planesA_[i], planesB_[i], scale_);
        }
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

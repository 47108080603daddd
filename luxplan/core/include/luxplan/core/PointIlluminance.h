// The illuminance one luminaire gives at one point, in lx: the inverse
// square law with the cube of the cosine, the intensity towards the point
// taken from the luminaire's two planes. The calculation plane passes
// through the point with the normal (sin tiltY, sin tiltX, cos tiltX x
// cos tiltY) of the luminaire at rotation 0; plane A lies along its first
// axis, world X projected onto the plane (world Y when the normal is along
// X). A tilted luminaire turns both with its rotation (its tilts are about
// its own axes); one that is not tilted adds its rotation to the azimuth.
// The view tilt, about world X, comes last.
//
// PointIlluminance is the illuminance of one luminaire at one point, the
// scale given and the curves by rows. A calculation over many points keeps the
// luminaires, their curves and the scale once (IlluminanceCalculation) and
// gets the same values; LuminaireLight is one luminaire prepared for many
// points, the same formula put so that a point costs one root and one
// division and several points go at a time (IlluminanceKernels.h, the
// kernels chosen for the processor). Its values meet the steps' to the
// last bits of a double; at a whole degree's boundary it asks the steps.
//
// Nothing here reads the drawing, the databases or the module's globals:
// the shell resolves the scale and loads the curves (pointcalc's
// CalculationInputs.h) and hands them in.
#pragma once

#include <vector>

#include "luxplan/core/IntensityCurve.h"
#include "luxplan/core/LuminaireRecord.h"

// The illuminance in lx that one luminaire gives at p, the condition-drawing
// scale given (drawing units times it are millimetres).
double PointIlluminance(const OdGePoint3d& p, const LuminaireRecord& luminaire, const CurveArray& planeA,
                        const CurveArray& planeB, double scale);

// What the steps work out of a luminaire's orientation alone, kept by a
// calculation over many points: the calculation plane's normal, that
// normal of unit length, the plane's first axis, and the degrees added to
// the azimuth measured from it (the rotation, or 0 where the axis turned
// with the luminaire).
struct CalculationPlane {
    explicit CalculationPlane(const LuminaireRecord& luminaire);
    OdGeVector3d normal, unitNormal, firstAxis;
    double turn;
};

// The same steps with the luminaire's plane worked out before.
double PointIlluminance(const OdGePoint3d& p, const LuminaireRecord& luminaire, const CalculationPlane& plane,
                        const CurveArray& planeA, const CurveArray& planeB, double scale);

// The first axis of the calculation plane of a normal (of any length).
OdGeVector3d PlaneFirstAxis(const OdGeVector3d& normal);

// The whole degrees of the angle whose squared cosine is q, as truncating
// acos(sqrt(q)) in degrees gives them; q is held to 0..1.
int WholeDegreesOfSquaredCosine(double q);
// Whether no slice of the look-up behind it holds more than one degree's
// boundary, which the kernels of many points rely on.
bool DegreeSlicesHoldOneBoundary();

class LuminaireLight {
public:
    LuminaireLight(const LuminaireRecord& luminaire, const CurveArray& planeA, const CurveArray& planeB,
                   double scale);
    // The same, for a luminaire of the curves of another: its intensities
    // at each degree are taken as they are.
    LuminaireLight(const LuminaireRecord& luminaire, const LuminaireLight& sameCurves, double scale);

    double IlluminanceAt(const OdGePoint3d& p) const;
    // Adds the illuminance at the points (x[i], y[i], z) to sum[i].
    void AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const;

    bool HasCurves(const CurveArray& planeA, const CurveArray& planeB) const;

private:
    // given: the squared intensities of a light of the same curves, or
    // null to work them out.
    LuminaireLight(const LuminaireRecord& luminaire, const CurveArray& planeA, const CurveArray& planeB, double scale,
                   const double* given);
    // The steps themselves, for a point the kernels leave to them.
    double stepsAt(double x, double y, double z) const;

    OdGePoint3d position_;           // the luminaire
    double flux1000_;                // 1000 x its flux
    double scale_;                   // the condition-drawing scale
    CalculationPlane plane_;         // its unit normal, and the first axis (plane A at rotation 0)
    OdGeVector3d side_;              // axis x normal: its sign tells the turn past 180 degrees
    double cosRotation_, sinRotation_;
    double rotationZ_;               // the degrees added to the azimuth (the plane's turn)
    alignas(16) double squared_[2 * 91];  // the squared intensities of planes A and B at each whole degree
    LuminaireRecord record_;         // the luminaire and its curves, for the points
    CurveArray planeA_, planeB_;     //   the kernel cannot be sure of
    bool oneStep_;                   // the degree look-up holds for the kernels
};

// The curves of the luminaires of a list, one pair each in list order, as
// the shell loaded them; a luminaire whose curves did not load (or were
// not asked for after one that did not) has loaded false.
struct LuminaireCurves {
    std::vector<CurveArray> planesA, planesB;
    std::vector<bool> loaded;
    int firstMissing = -1;   // the first luminaire without curves, -1 when every one has them
};

// One calculation over the luminaires of a room: the records, their curves
// and the scale, kept once; the horizontal grid, the glare, the vertical
// plane and the report all ask it. A luminaire without curves takes no
// part.
class IlluminanceCalculation {
public:
    IlluminanceCalculation(const LuminaireArray& luminaires, const LuminaireCurves& curves, double scale);

    int LuminaireCount() const { return (int)records_.size(); }
    bool HasCurves(int luminaire) const { return loaded_[(size_t)luminaire]; }
    // The first luminaire without curves, -1 when every one has them.
    int FirstWithoutCurves() const { return firstMissing_; }
    double Scale() const { return scale_; }
    const LuminaireRecord& Luminaire(int luminaire) const { return records_[(size_t)luminaire]; }
    const CurveArray& PlaneA(int luminaire) const { return planesA_[(size_t)luminaire]; }
    const CurveArray& PlaneB(int luminaire) const { return planesB_[(size_t)luminaire]; }

    // What one luminaire gives at p by the steps, 0 without curves.
    double IlluminanceAt(const OdGePoint3d& p, int luminaire) const;
    // The sum over the luminaires with curves.
    double IlluminanceAt(const OdGePoint3d& p) const;
    // Adds to sum[i] what the luminaires with curves give at the points
    // (x[i], y[i], z), one luminaire after the other in list order.
    void AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const;
    // The same for one luminaire; nothing for one without curves.
    void AddIlluminance(int luminaire, const double* x, const double* y, double z, int count, double* sum) const;

private:
    std::vector<LuminaireRecord> records_;
    std::vector<CalculationPlane> planes_;  // one a luminaire, for the steps at a point
    std::vector<CurveArray> planesA_, planesB_;
    std::vector<bool> loaded_;
    std::vector<LuminaireLight> lights_;    // the luminaires with curves, in list order
    std::vector<int> lightOf_;              // the index in lights_ of each luminaire, -1 without curves
    int firstMissing_ = -1;
    double scale_ = 1.0;
};

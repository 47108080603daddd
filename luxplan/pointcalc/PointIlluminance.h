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
// CalcPointIlluminance is the operation as the callers know it, reading the
// drawing's scale at every call. A calculation over many points keeps the
// scale and the curves once (IlluminanceCalculation) and gets the same
// values; LuminaireLight is one luminaire prepared for many points, the
// same formula put so that a point costs one root and one division and
// four points go at a time. Its values meet the steps' to the last bits
// of a double; at a whole degree's boundary it asks the steps.
#pragma once

#include <vector>

#include "CurveTable.h"
#include "LuminaireRecord.h"

// The operation of the callers: the scale of the host's current drawing.
double CalcPointIlluminance(OdGePoint3d p, LuminaireRecord luminaire, CurveTable* planeA, CurveTable* planeB);

// The same steps with the scale given and the curves by rows.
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

    double IlluminanceAt(const OdGePoint3d& p) const;
    // Adds the illuminance at the points (x[i], y[i], z) to sum[i].
    void AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const;

private:
    OdGePoint3d position_;           // the luminaire
    double flux1000_;                // 1000 x its flux
    double scale_;                   // the condition-drawing scale
    CalculationPlane plane_;         // its unit normal, and the first axis (plane A at rotation 0)
    OdGeVector3d side_;              // axis x normal: its sign tells the turn past 180 degrees
    double cosRotation_, sinRotation_;
    double rotationZ_;               // the degrees added to the azimuth (the plane's turn)
    double squaredA_[91];            // squared intensity of plane A at each whole degree (90: none)
    double squaredB_[91];            // and of plane B
    LuminaireRecord record_;         // the luminaire and its curves, for the points
    CurveArray planeA_, planeB_;     //   the kernel cannot be sure of
    bool oneStep_;                   // the degree look-up holds for the kernels
};

// One calculation over the luminaires of a room: the scale read once, each
// luminaire's curves loaded once. A luminaire whose curves do not load
// takes no part.
class IlluminanceCalculation {
public:
    // The scale of the host's current drawing; the curves from "OrlumDot.mdb".
    explicit IlluminanceCalculation(const LuminaireArray& luminaires);
    // The scale and the curves given, one pair per luminaire.
    IlluminanceCalculation(const LuminaireArray& luminaires, const std::vector<CurveArray>& planesA,
                           const std::vector<CurveArray>& planesB, double scale);

    int LuminaireCount() const { return (int)records_.size(); }
    bool HasCurves(int luminaire) const { return loaded_[(size_t)luminaire]; }
    double Scale() const { return scale_; }
    const LuminaireRecord& Luminaire(int luminaire) const { return records_[(size_t)luminaire]; }
    const CurveArray& PlaneA(int luminaire) const { return planesA_[(size_t)luminaire]; }
    const CurveArray& PlaneB(int luminaire) const { return planesB_[(size_t)luminaire]; }

    // The value of CalcPointIlluminance for one luminaire, 0 without curves.
    double IlluminanceAt(const OdGePoint3d& p, int luminaire) const;
    // The sum over the luminaires with curves.
    double IlluminanceAt(const OdGePoint3d& p) const;
    // The sums at many points of one height, by the prepared luminaires.
    void AddIlluminance(const double* x, const double* y, double z, int count, double* sum) const;

private:
    void Prepare();

    std::vector<LuminaireRecord> records_;
    std::vector<CalculationPlane> planes_;  // one a luminaire, for the steps at a point
    std::vector<CurveArray> planesA_, planesB_;
    std::vector<bool> loaded_;
    std::vector<LuminaireLight> lights_;    // the luminaires with curves, in list order
    double scale_ = 1.0;
};

// The geometry the curve algorithms work on. Every curve of the library
// breaks into pieces of three kinds: straight (a line, ray or segment),
// conic (an ellipse written c + u cos t + v sin t, which is a circle when u
// and v are perpendicular and of one length; it stays a conic under every
// affine map, projections onto a plane included, and keeps its parameter)
// and NURBS. Closest points, lengths, areas and intersections are computed
// piece by piece, so a new curve kind needs nothing but its pieces.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "GeExtents3d.h"
#include "GeMatrix3d.h"

class OdGeCurve3d;

namespace oddb {

const double kInfinity = std::numeric_limits<double>::infinity();

// A B-spline, rational when it has weights. Knots number points + degree + 1.
struct NurbsData {
    int degree = 0;
    std::vector<OdGePoint3d> points;  // control points
    std::vector<double> weights;      // one per control point; empty when not rational
    std::vector<double> knots;

    double lo() const { return knots[(size_t)degree]; }
    double hi() const { return knots[points.size()]; }
    bool isRational() const { return !weights.empty(); }
    // The span index i with knots[i] <= t < knots[i + 1] (the last span at hi).
    int span(double t) const;
    // The point and up to two derivatives at t (clamped into [lo, hi]).
    void eval(double t, OdGePoint3d& p, OdGeVector3d* d1 = nullptr, OdGeVector3d* d2 = nullptr) const;
    // The distinct knot values that bound the spans of [lo, hi].
    std::vector<double> breaks() const;
    // True when the knots, weights and counts describe a spline.
    bool isValid() const;
};

// Global interpolation through fit points (chord-length parameters, knots
// by averaging), with end derivatives when given (a zero vector is none).
// The degree is lowered to what the number of conditions allows. False
// for fewer than two points or two consecutive points that coincide.
bool interpolateNurbs(const std::vector<OdGePoint3d>& fitPoints, int degree, const OdGeVector3d& startTangent,
                      const OdGeVector3d& endTangent, double tol, NurbsData& out);

struct CurvePiece {
    enum Kind { kLinear, kConic, kNurbs };

    Kind kind = kLinear;
    OdGePoint3d origin;   // linear: the point at t = 0; conic: the centre
    OdGeVector3d u;       // linear: the step per unit of t; conic: the half diameter at t = 0
    OdGeVector3d v;       // conic: the half diameter at t = pi/2
    double lo = 0.0;      // parameter interval; a linear piece may be unbounded
    double hi = 1.0;
    std::shared_ptr<const NurbsData> nurbs;  // kNurbs

    static CurvePiece linear(const OdGePoint3d& origin, const OdGeVector3d& step, double lo, double hi);
    static CurvePiece conic(const OdGePoint3d& centre, const OdGeVector3d& u, const OdGeVector3d& v, double lo,
                            double hi);
    static CurvePiece spline(std::shared_ptr<const NurbsData> data);

    bool isBounded() const { return std::isfinite(lo) && std::isfinite(hi); }
    bool isFullConic() const { return kind == kConic && hi - lo >= Oda2PI - 1e-12; }
    // A circle: u and v perpendicular and of one length (relative tolerance).
    bool isCircle() const;
    // A piece that is a point or less: a zero step, zero half diameters,
    // or a spline whose control points all coincide (within tol).
    bool isDegenerate(double tol) const;

    OdGePoint3d point(double t) const;
    void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2 = nullptr) const;
    OdGeVector3d deriv(double t) const;
    // The box of a bounded piece (a linear one unbounded gives its origin),
    // and a quick box around it (a spline's control points').
    OdGeExtents3d box() const;
    OdGeExtents3d hullBox() const;
    // The parameter of the point of the piece nearest to p; the nearest
    // found from t by Newton's method only.
    double closestParam(const OdGePoint3d& p) const;
    double closestParamNear(const OdGePoint3d& p, double t) const;
    // The normal of the plane the piece lies in; false for a straight
    // piece and for one that is not planar.
    bool planeNormal(OdGeVector3d& normal) const;
    // The length from a to b (a <= b), and the parameter a length away from
    // "from" (negative lengths go back), clamped into the interval.
    double length(double a, double b) const;
    double paramAtLength(double from, double len) const;
    // The integral of (P(t) - ref) x P'(t) over [a, b]: twice the vector
    // area swept from ref. Closed loops sum to twice their area times the normal.
    OdGeVector3d areaVector(const OdGePoint3d& ref, double a, double b) const;
    // The piece carried by an affine map (a projection too).
    CurvePiece transformed(const OdGeMatrix3d& m) const;
    // The piece with its ends extended where it can be: a straight piece
    // without bound on the sides asked for, a conic to its whole ellipse.
    CurvePiece extended(bool atStart, bool atEnd) const;
    // Parameters of a chain of chords that stays within dev of the piece
    // (the deviation it actually keeps is returned).
    double tessellate(std::vector<double>& params, double relTol = 2e-3) const;
};

// A piece with the stretch [outerLo, outerHi] of its curve's parameter,
// mapped linearly from the piece's own [lo, hi].
struct MappedPiece {
    CurvePiece piece;
    double outerLo = 0.0;
    double outerHi = 1.0;
    bool identity = true;  // the curve's parameter is the piece's

    double toOuter(double t) const;
    double toPiece(double outer) const;
};

// The pieces of a curve of the library, each with its stretch of the
// curve's parameter. False for a kind the library does not know.
bool piecesOf(const OdGeCurve3d& curve, std::vector<MappedPiece>& out);

struct PieceHit {
    double s;  // parameter on the first piece
    double t;  // parameter on the second
};

// Where two pieces meet: points closer than tol. A stretch along which the
// pieces run together is not a set of points and gives none (counted in
// overlaps); pieces that only touch at one point give it.
void intersectPieces(const CurvePiece& a, const CurvePiece& b, double tol, std::vector<PieceHit>& out,
                     int* overlaps = nullptr);

// The distance under which two points of pieces of this size and place
// count as one: the caller's tolerance, raised to what doubles can resolve.
double pieceTolerance(const CurvePiece& a, const CurvePiece* b, double tol);

// The largest absolute coordinate of a box (1 at least).
double magnitudeOf(const OdGeExtents3d& box);

}  // namespace oddb

// Tolerances of the geometry classes. OdGeContext::gTol is the library's
// global tolerance: points and vectors are equal when they differ by less,
// and vectors shorter than it count as zero.
#pragma once

#include "OdaCommon.h"

class OdGeTol {
public:
    OdGeTol(double equalPoint = 1e-10, double equalVector = 1e-10)
        : m_equalPoint(equalPoint), m_equalVector(equalVector) {}
    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double tol) { m_equalPoint = tol; }
    void setEqualVector(double tol) { m_equalVector = tol; }

private:
    double m_equalPoint;   // two points closer than this are equal
    double m_equalVector;  // two vectors differing by less than this are equal
};

struct OdGeContext {
    static OdGeTol gTol;       // the global tolerance
    static double gZeroTol;    // a length below this is zero
};

namespace OdGe {
// The result of a geometric test that can also fail.
enum ErrorCondition { kOk = 0, k0This = 1, k0Arg1 = 2, k0Arg2 = 3, kPerpendicularArg1Arg2 = 4,
                      kEqualArg1Arg2 = 5, kEqualArg1Arg3 = 6, kEqualArg2Arg3 = 7,
                      kLinearlyDependentArg1Arg2Arg3 = 8, kArg1TooBig = 9, kArg1OnThis = 10,
                      kArg1InsideThis = 11, kNonCoplanarGeometry = 12, kDegenerateGeometry = 13,
                      kSingularPoint = 14 };
}  // namespace OdGe

inline bool OdEqual(double a, double b, double tol = 1e-10) {
    double d = a - b;
    return d <= tol && d >= -tol;
}
inline bool OdZero(double a, double tol = 1e-10) { return a <= tol && a >= -tol; }

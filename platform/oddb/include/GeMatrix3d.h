// OdGeMatrix3d: a 4x4 transformation of space acting on column vectors
// (p' = M * p). It builds the transformations the drawing uses: moves,
// rotations about an axis through a point, scalings about a point,
// mirrorings, and changes of coordinate system (including the arbitrary
// axis system of a normal vector).
#pragma once

#include "GePoint3d.h"

class OdGeScale3d;
class OdGePlane;

class OdGeMatrix3d {
public:
    OdGeMatrix3d();  // the identity

    static const OdGeMatrix3d kIdentity;

    OdGeMatrix3d& setToIdentity();
    bool isIdentity(const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeMatrix3d operator*(const OdGeMatrix3d& m) const;
    OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) { return postMultBy(m); }
    OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);    // this = left * this
    OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);  // this = this * right
    OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);

    OdGeMatrix3d inverse() const;
    OdGeMatrix3d inverse(const OdGeTol& tol) const { (void)tol; return inverse(); }
    OdGeMatrix3d& invert();
    bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeMatrix3d& transposeIt();
    OdGeMatrix3d transpose() const;
    double det() const;

    bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;
    bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

    // True when the axes are perpendicular and of one length (a rigid
    // motion with a uniform scale, mirrorings included).
    bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    // True when the axes are perpendicular (lengths may differ).
    bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
    // The scale factor: the length of the longest axis.
    double scale() const;
    // True when the transformation turns space inside out (det < 0).
    bool isMirroring() const { return det() < 0.0; }

    OdGeMatrix3d& setTranslation(const OdGeVector3d& v);
    OdGeVector3d translation() const;

    OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
    OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                                const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    OdGeMatrix3d& setToScaling(const OdGeScale3d& factors, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    // Mirroring in a plane, in a point (inversion), and in a line given by
    // a point and a direction.
    OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
    OdGeMatrix3d& setToMirroring(const OdGePoint3d& point);
    OdGeMatrix3d& setToMirroring(const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection);

    // Maps the world axes onto the given origin and axes.
    OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                 const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                        OdGeVector3d& zAxis) const;
    OdGePoint3d getCsOrigin() const;
    OdGeVector3d getCsXAxis() const;
    OdGeVector3d getCsYAxis() const;
    OdGeVector3d getCsZAxis() const;
    // Maps one coordinate system onto another.
    OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                     const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                     const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                     const OdGeVector3d& toY, const OdGeVector3d& toZ);
    // The arbitrary axis system of a normal (the entity coordinate system
    // of DXF): plane-to-world maps its coordinates to world coordinates.
    OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
    OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);

    static OdGeMatrix3d translation(const OdGeVector3d& v);
    static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                                 const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d scaling(const OdGeScale3d& factors, const OdGePoint3d& center = OdGePoint3d::kOrigin);
    static OdGeMatrix3d mirroring(const OdGePlane& plane);
    static OdGeMatrix3d mirroring(const OdGePoint3d& point);
    static OdGeMatrix3d mirroring(const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection);
    static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                      const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                      const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                      const OdGeVector3d& toY, const OdGeVector3d& toZ);
    static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
    static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);

    double operator()(unsigned row, unsigned col) const { return entry[row][col]; }
    double& operator()(unsigned row, unsigned col) { return entry[row][col]; }

    double entry[4][4];  // entry[row][column]; the translation is column 3
};

// The glare rating as the shell asks it; the rating and its kept
// calculation are the engine's (luxplan/core/GlareCalculation.h).
//
// UgrAtPoint is the rating as the single request of the steps works it
// out, reading the scale, loading each luminaire's curves and asking the
// index table of "OrlumDot.mdb" for every luminaire; the tests hold the
// kept calculation to it. The dialog asks the kept calculation
// (GlareCalculation, ResolveGlareCalculation), for one point as for the
// grid: it keeps the scale, the curves and the whole index table once and
// gives the same values, the index of a position looked up by the same
// rows and columns.
#pragma once

#include "luxplan/core/GlareCalculation.h"
#include "luxplan/core/LuminaireRecord.h"

double UgrAtPoint(const OdGePoint3d& eye, double direction, const LuminaireArray& luminaires);

// The position-index table of "OrlumDot.mdb" in memory.
class GuthIndexTable : public GuthIndexCells {
public:
    // Reads the whole table of "OrlumDot.mdb"; empty without it.
    void Load();
    // The value LookupGuthIndex gives for the position, without a query.
    double Lookup(double eyeX, double eyeY, double eyeZ, double lightX, double lightY, double lightZ,
                  double viewAngle) const;
    // The same with cos and sin of minus the viewing angle given.
    double Lookup(double eyeX, double eyeY, double eyeZ, double lightX, double lightY, double lightZ,
                  double cosine, double sine) const;
    // The same by the height above the eye, the distance along the line of
    // sight and the distance to its side; a height not above 0 is said.
    double LookupByDistances(double height, double ahead, double aside) const;
};

// The light-distribution curves of the point method as the calculations
// hold them: 19 rows, 0 to 90 degrees from the luminaire's axis in steps of
// 5, intensities in cd per 1000 lm in the planes A and B. The readers' form
// is a table keyed by whole-degree angles (CurveTable); a calculation that
// asks the same curves many times keeps them by row (CurveArray), which
// InterpolateIntensity reads with the same rules. The intensity at any
// whole degree is linear between the 5-degree rows.
//
// Reading the tables of "OrlumDot.mdb" is the shell's (pointcalc's
// CurveTable.h); what is here needs no database.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <array>

#include "luxplan/core/LuminaireRecord.h"

typedef CMap<int, int, int, int> CurveTable;
typedef CArray<CurvePoint, CurvePoint&> CurvePointArray;

// The 19 rows of one plane; a row that is missing holds kMissingRow.
struct CurveArray {
    static constexpr int kMissingRow = -0x7FFFFFFF;
    static constexpr int kRows = 19;
    std::array<int, kRows> rows{};  // intensity at 5 x index degrees, cd per 1000 lm
    bool empty = true;              // no row at all, as an empty CurveTable
};

// cd per 1000 lm at a whole-degree angle; 0.0 above 85 degrees, for an
// empty table or where a row is missing.
double InterpolateIntensity(int angle, CurveTable* table);
double InterpolateIntensity(int angle, const CurveArray& rows);

// The calculation form kept by rows.
CurveArray CurveArrayOf(CurveTable& table);

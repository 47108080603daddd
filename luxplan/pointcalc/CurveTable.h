// The light-distribution curves of the point method read from their
// tables in "OrlumDot.mdb" (19 rows: 0 to 90 degrees from the luminaire's
// axis in steps of 5, intensities in cd per 1000 lm in the planes A and B)
// in two forms: the calculation form, whole numbers keyed by whole-degree
// angles, and the display form, points for the curve graphs. What the
// calculations do with them needs no database (IntensityCurve.h).
#pragma once

#include <afx.h>

#include "luxplan/core/IntensityCurve.h"

// 1 when both tables were filled with the keys 0, 5, ..., 90, else 0 (an
// empty name, no connection, a missing table or one of another row count,
// which the last two say on the command line).
int LoadCurveTable(CString table, CurveTable* planeA, CurveTable* planeB);
// 1 when both arrays were filled with the stored angles and intensities.
int LoadCurvePoints(CString table, CurvePointArray* planeA, CurvePointArray* planeB);

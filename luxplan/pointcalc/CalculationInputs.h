// What the point method's calculations are fed from the drawing and the
// databases, resolved once per calculation by the shell (the dialog, the
// commands and the report): the condition-drawing scale of the current
// drawing, the curves of the luminaires from "OrlumDot.mdb" with each
// table read once, and the position-index table. The calculations
// themselves (luxplan/core) read none of these.
#pragma once

#include "GlareRating.h"
#include "luxplan/core/PointIlluminance.h"

// What a table that does not load does to the loading: the luminaire is
// left without curves and the others are read (Skip), or nothing after it
// is read (Stop), as a calculation that ends there needs no more.
enum class MissingCurve { Skip, Stop };

// The curves of every luminaire of the list in order, each table read
// once (LoadCurveTable, which says on the command line what is wrong with
// a table).
LuminaireCurves LoadLuminaireCurves(const LuminaireArray& luminaires, MissingCurve onMissing);

// The condition-drawing scale of the host's current drawing.
double CurrentArchScale();

// The illuminance in lx that one luminaire gives at p, its two planes as
// LoadCurveTable gives them, with the condition-drawing scale of the
// host's current drawing read at the call: the operation as a calculation
// of one point or a few asks it (the glare at a point, the report's
// points). A calculation over a grid resolves the scale and the curves
// once and asks the engine (ResolveIlluminanceCalculation), whose values
// are the same.
double CalcPointIlluminance(OdGePoint3d p, LuminaireRecord luminaire, CurveTable* planeA, CurveTable* planeB);

// The calculation of the luminaires with the current drawing's scale and
// their curves.
IlluminanceCalculation ResolveIlluminanceCalculation(const LuminaireArray& luminaires,
                                                     MissingCurve onMissing = MissingCurve::Skip);

// The glare calculation of the luminaires: the illuminance as above and
// the whole position-index table of "OrlumDot.mdb".
GlareCalculation ResolveGlareCalculation(const LuminaireArray& luminaires);

// The section symbol (剖面符号) and the ground symbol (地皮符号): the section's
// second point snapped level or plumb, its end marks (a thick cut stroke, a
// thin view stroke to the side the cursor chooses, a label) and the angle
// its labels read at; the ground's runs of four slanted ticks along a line.
#pragma once

#include <afx.h>

#include <vector>

#include "GePoint3d.h"
#include "rovadad/builders/BreakSymbols.h"
#include "rovadad/builders/TextMeasure.h"

// The second point of a section made level with the first when the line
// runs within 15 degrees of level, plumb within 15 of plumb.
OdGePoint3d SnapSectionPoint(const OdGePoint3d& first, const OdGePoint3d& second);

// The angle of the section's labels (radians): 0 for a level or plumb
// section, else its direction turned half a turn when it points left, so
// that the labels never read upside down.
double SectionLabelAngle(const OdGePoint3d& first, const OdGePoint3d& second, double direction);

struct SectionFigure {
    OdGePoint3d cutEnd1, cutEnd2;   // E1, E2: the thick strokes' ends, 8k out from the points
    bool viewValid = false;         // the cursor lies off the cut line
    OdGePoint3d viewEnd1, viewEnd2; // D1, D2: 12k from E1, E2 towards the cursor's side
    OdGePoint3d label1, label2;     // where each end's label starts
    OdGeVector3d labelDirection{1, 0, 0};
    double label1Size = 0.0, label2Size = 0.0;
};

// The figure for the cut from s1 to s2 with the cursor c and the two labels.
SectionFigure ComputeSectionFigure(const OdGePoint3d& s1, const OdGePoint3d& s2, const OdGePoint3d& c,
                                   const CString& left, const CString& right, const AnnotationTextSizes& sizes);

// The most ticks one ground symbol has: a line some 35,000 ticks' lengths
// long, far more than a drawing shows.
const size_t kMostGroundTicks = 10000;

// Whether the ground line from a to b can be drawn at scale r: r finite
// and above 0, and no more than the most ticks along it.
bool GroundTicksFit(const OdGePoint3d& a, const OdGePoint3d& b, double r);

// The ticks of a ground line from a to b at scale r: runs of four ticks 2r
// apart, a new run every 14r, none beyond b, each 2r long slanting down.
// None when they do not fit.
std::vector<SymbolLine> GroundTicks(const OdGePoint3d& a, const OdGePoint3d& b, double r);

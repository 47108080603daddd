// The figure of an elevation mark (标高标注), worked out from its point, the
// cursor and the palette's settings: a triangle with its apex on the point,
// the line that carries the value, the value's text and, in the first mark
// shape, a short bar through the point. The preview draws it and records
// its points; the builder turns those points into entities.
#pragma once

#include <afx.h>

#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "GeVector3d.h"
#include "rovadad/builders/TextMeasure.h"

struct ElevationMarkInput {
    OdGePoint3d markPoint;          // P: the elevation point
    OdGePoint3d cursor;             // C: the cursor
    bool choosingSide = false;      // the side point is dragged (stage 0): the cursor chooses above or below
    int angleDegrees = 0;           // the palette's angle, whole degrees
    double angleRadians = 0.0;      // the same in radians
    CString text;                   // the elevation text as it will be written
    int markStyle = 0;              // 0: the first shape, with its short bar; 1: without
    AnnotationTextSizes sizes;      // k and the registry's text settings
    OdGeVector3d normal{0, 0, 1};
};

struct ElevationMarkFigure {
    OdGePoint3d triangle[3];        // apex, left, right
    OdGePoint3d valueLine[2];       // from the right vertex along the text
    OdGePoint3d textBase;           // where the value's text starts
    OdGeVector3d textDirection;     // along its baseline
    double textSize = 0.0;          // its height in the drawing
    double lineLength = 0.0;        // L: the text's width and 1.5 times the pad
    bool above = true;              // the mark stands above the point (in its own frame)
    bool flipped = false;           // the reading is turned so that the text reads upright
    bool hasBar = false;            // the short bar of the first shape
    OdGePoint3d bar[2];             // its ends, 1.5k either side of the point

    // The points the builder reads, in this order: apex, left, right, the
    // two ends of the value line, the text base, and the bar's two ends
    // when there is a bar (eight points; six without).
    OdGePoint3dArray recordedPoints() const;
};

// The reading is turned between 121 and 279 degrees (both included).
bool ElevationReadingFlipped(int angleDegrees);

ElevationMarkFigure ComputeElevationMark(const ElevationMarkInput& input);

// The factor from drawing millimetres to the unit of list 1013: 1 for
// "mm", 0.1 "cm", 0.01 "dm", 0.001 "m" (compared exactly; any other text 1).
double ElevationUnitFactor(const CString& unit);

// The elevation that a cursor at height y shows while a run has its base:
// the base value + (y - base y) x condition-drawing scale x unit factor.
double RelativeElevation(double cursorY, double baseY, double baseValue, double archScale, const CString& unit);

// What a text placement is drawn with, read afresh at each preview draw and
// each commit: the drawing's scale ratio (plot scale over condition-drawing
// scale), the block angle, the current text parameters scaled to the
// drawing, the text style, and the UCS the dynamic placement measures its
// angle in. ResolvePlacementSettings is the one place that reads the
// registry and the drawing for them; the layouts take them as values.
#pragma once

#include "DbObjectId.h"
#include "GeVector3d.h"

class OdDbDatabase;

struct PlacementSettings {
    double scale = 1.0;              // k: plot scale / condition-drawing scale
    double rotation = 0.0;           // θ, radians: the block angle
    double chineseHeight = 2.8;      // H: Height·k, for a line with any byte outside 32..126
    double englishHeight = 2.8;      // E: EngHeight·k, for any other line
    double rowSpacing = 5.0;         // R: RowHei·k, between the lines
    double widthFactor = 0.75;       // wf: WidBiHei, not scaled
    int base = 0;                    // Base: 1 centre, 2 right, else left
    OdDbObjectId style;              // the style named by Style, else "STANDARD"
    OdGeVector3d ucsX = OdGeVector3d::kXAxis;
    OdGeVector3d ucsY = OdGeVector3d::kYAxis;

    // The horizontal mode of Base: centre (1), right (2), else left (0).
    int HorizontalMode() const { return base == 1 || base == 2 ? base : 0; }
    // H for a line holding a byte outside printable ASCII, else E.
    double HeightFor(const char* line) const;
};

PlacementSettings ResolvePlacementSettings(OdDbDatabase* db);

// k of the drawing: plot scale over condition-drawing scale; 1 without a
// drawing or with a condition-drawing scale of 0.
double ScaleRatioOf(OdDbDatabase* db);

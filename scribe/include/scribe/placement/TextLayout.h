// Where the texts of a placement go: one PlacedText per line, laid out from
// the placement's settings and its points, for the preview and the commit
// alike. The layouts only compute; MakePlacedText builds the drawing text
// of one.
#pragma once

#include <vector>

#include <afxcoll.h>

#include "DbText.h"
#include "GePoint3d.h"
#include "scribe/placement/PlacementSettings.h"

struct PlacedText {
    CString text;
    OdGePoint3d position;        // the start of the baseline before any alignment
    OdGePoint3d alignment;       // the alignment point
    double height = 0.0;
    double rotation = 0.0;       // radians
    int horizontalMode = OdDb::kTextLeft;
    int verticalMode = OdDb::kTextBase;
    double widthFactor = 1.0;
};

// The point n rows (of R) below p, down being the direction θ - 90°.
OdGePoint3d RowsDown(const OdGePoint3d& p, double rows, const PlacementSettings& s);

// The text window's lines as typed: line i at i rows below the point,
// height by content, rotation θ, vertically middle, horizontally by Base.
std::vector<PlacedText> LayOutTypedLines(const CStringArray& lines, const OdGePoint3d& at, const PlacementSettings& s);

// The dynamic placement: the lines fitted between a and b, so that the
// widest spans a to b along the direction a to b (keeping the width factor
// and shrinking the height, or with fixedHeight keeping the height and
// narrowing the width factor), stacked one row step apart across it, left
// and on the baseline. Lines that cannot be measured (no width) take no
// part in the fit; with a and b at one point, or no line measured,
// nothing is laid out.
std::vector<PlacedText> LayOutFittedLines(const CStringArray& lines, const OdGePoint3d& a, const OdGePoint3d& b,
                                          bool fixedHeight, const PlacementSettings& s);

// The width of the line as a text of that height and width factor in the
// style, upright; a negative value when the text has no extents.
double MeasureLineWidth(const CString& line, double height, double widthFactor, const OdDbObjectId& style);

// A text of the placement in the style of the settings, not in any drawing.
OdDbTextPtr MakePlacedText(const PlacedText& placed, const PlacementSettings& s);

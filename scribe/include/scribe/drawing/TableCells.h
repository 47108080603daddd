// Tables drawn with plain lines: the grid lines of model space (LINEs and
// lightweight polylines, their horizontal and vertical pieces joined), the
// cell around a point, and a text fitted into a cell's width. Coordinates
// are world drawing units; a piece counts as horizontal or vertical, and
// two pieces as one line, within 0.5 units whatever the scale.
#pragma once

#include "GePoint3d.h"
#include "OdArray.h"

class OdDbText;

// The merged grid lines of model space, entry i of a pair being one line:
// horizontal left and right ends (pieces that overlap strictly in x join),
// vertical lower and upper ends (pieces that touch end to end join too).
// A merged line keeps the height (or abscissa) of its first piece. The
// arrays are emptied first; 1.
int GetTableGridLines(OdGePoint3dArray& horizontalLeft, OdGePoint3dArray& horizontalRight,
                      OdGePoint3dArray& verticalLower, OdGePoint3dArray& verticalUpper);

// The cell around the point: the nearest grid line above, below, left and
// right of it (a line through the point counts for neither side), the
// corners clamped to the four lines' extents. 1 with corners[0] the lower
// left and corners[1] the upper right (z 0); 0 when a side has no line,
// the corners then of no use. Every call reads model space afresh.
int FindTableCell(OdGePoint3dArray& corners, OdGePoint3d point);

// How a text of height h and width factor w, width W, fits a cell of the
// width: the room is the width less one height (half a height of margin
// each side), the whole width for a cell no wider than one height. A text
// wider than the room is narrowed, to no less than 0.5; below that its
// height shrinks instead so that each character keeps the narrowed width.
struct CellFit {
    double room = 0.0;
    bool changed = false;      // the text is wider than the room
    double widthFactor = 0.0;  // the new width factor (w when unchanged)
    double height = 0.0;       // the new height (h when unchanged)
    bool shrunk = false;       // the height changed
};
CellFit FitInCellWidth(double cellWidth, double h, double w, double W);

// The text, open for write, fitted into the cell between the six doubles
// (lower-left x, y, z, upper-right x, y, z) by FitInCellWidth with its
// extents' x size. A shrunk text standing alone (line kind 0) is centred
// vertically: its baseline at the cell's middle less half its new height,
// written into its position for base 0 and its alignment point for base 2
// (other bases keep it). Line kinds 1 and 2 (the upper and lower text of a
// two-line cell) keep their place. A text without extents, or already
// fitting, is left as it is.
void FitTextInCell(OdDbText* text, const double corners[6], int base, int lineKind);

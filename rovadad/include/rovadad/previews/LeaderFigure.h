// The figures of the leader annotations: a leader from its start point (or
// several) to a bend, and a horizontal shelf from the bend that carries
// texts above and below it (kinds 2 and 3), or a spine with one short
// shelf per text row (kind 5). Worked out from the points, the cursor and
// the texts; the preview draws them and records their points, the builders
// turn the recorded points into entities.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "rovadad/builders/TextMeasure.h"

// One text of a figure: what it says, where its baseline starts, its height.
struct FigureText {
    CString text;
    OdGePoint3d base;
    double size = 0.0;
};

// Kinds 2 and 3: the shelf from the bend, the texts on it.
struct ShelfLeaderInput {
    OdGePoint3d bend;               // E: where the leader meets the shelf
    bool toLeft = false;            // the shelf runs left of the bend
    bool multiLine = false;         // 多线: one shelf segment per row, dips between
    std::vector<CString> upper;     // the upper texts (one in the single-line mode)
    std::vector<CString> lower;     // the lower texts
    AnnotationTextSizes sizes;
};

struct ShelfLeaderFigure {
    OdGePoint3dArray shelf;         // from the bend: its end, or the segment ends and dips in order
    std::vector<FigureText> upper;  // a text for every upper entry drawn (single-line: a non-empty one)
    std::vector<FigureText> lower;
};

ShelfLeaderFigure ComputeShelfLeader(const ShelfLeaderInput& input);

// The entries of a palette list, for the figures.
std::vector<CString> TextsOf(const CStringArray& list);

// The bend of a kind-2 leader while its start is dragged: a 45-degree leg of
// 20k, that is 14.14k along each axis.
OdGePoint3d FirstLegBend(const OdGePoint3d& start, double k);

// Kind 5: the spine from its first shelf's start, one shelf per row.
struct RowLeaderInput {
    OdGePoint3d spineStart;         // where the first row's shelf starts
    bool upwards = true;            // the rows stack up (else down) from it
    bool toLeft = false;            // the shelves run left of the spine
    std::vector<CString> rows;      // the row texts, top first when stacking down
    int base = 0;                   // the texts' alignment: 0 left, 1 centre, 2 right
    AnnotationTextSizes sizes;
};

struct RowLeaderFigure {
    double shelfLength = 0.0;       // W: the widest row and a pad; textHeight x k with no rows
    OdGePoint3dArray shelfStarts;   // each row's shelf start, in row order
    OdGePoint3dArray shelfEnds;     // each row's shelf end
    std::vector<FigureText> texts;  // each row's text at its alignment point
};

RowLeaderFigure ComputeRowLeader(const RowLeaderInput& input);

// The spine's stacking direction: up when the cursor is at or above the
// highest start point, down when below the lowest, else the last choice.
bool StackUpwards(double cursorY, double highestY, double lowestY, bool lastChoice);

// The builders of the elevation mark and the leader annotations (kinds 1,
// 2, 3 and 5): the entities of one annotation from the points its preview
// recorded, grouped. Each writer takes its points and texts as arguments
// and returns what it drew; the Build functions are
// their shells, which read the drag state and the palette.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <vector>

#include "GePoint3dArray.h"
#include "rovadad/builders/AnnotationBuilders.h"

// The elevation mark from its recorded points (apex, left, right, the
// value line's ends, the text base, the bar's ends when there are eight):
// the triangle, the value line, the text turned by the rotation, the bar
// 0.2 wide. Nothing for fewer than six points.
DrawnAnnotation WriteElevationMark(AnnotationWriter& writer, const OdGePoint3dArray& points, const CString& text,
                                   double rotation);

// A leader with a shelf (kinds 2 and 3).
struct ShelfLeaderParts {
    OdGePoint3dArray starts;        // the start points
    OdGePoint3d end;                // where they meet the shelf
    bool startLines = false;        // kind 3: a LINE from each start; kind 2: a polyline from the first
    OdGePoint3dArray shelf;         // the shelf polyline's points, from the end
    double shelfWidth = 0.4;        // on paper
    OdGePoint3dArray upperPoints;   // the upper texts' points, one per text
    OdGePoint3dArray lowerPoints;
    std::vector<CString> upper;     // the texts, empty ones placed nowhere
    std::vector<CString> lower;
};
DrawnAnnotation WriteShelfLeader(AnnotationWriter& writer, const ShelfLeaderParts& parts);

// The multi-line leader (kind 5).
struct RowLeaderParts {
    OdGePoint3dArray starts;        // the start points
    OdGePoint3d end;                // the bend they meet at
    OdGePoint3dArray textPoints;    // each row text's alignment point
    std::vector<CString> rows;      // the row texts
    OdGePoint3dArray shelfStarts;   // each row's short shelf
    OdGePoint3dArray shelfEnds;
    double shelfWidth = 0.4;        // on paper
};
DrawnAnnotation WriteRowLeader(AnnotationWriter& writer, const RowLeaderParts& parts);

// A shelf-width field read as the builders read it: a number, 0 for no
// number, and the 0.4 of old for a negative one.
double ShelfWidthOf(const CString& field);

// The shells on the current drawing, the drag state and the palette; the
// elevation mark fixes the base of its run when it is the run's first.
void BuildElevationMark();
void BuildSingleLeader();
void BuildMultiStartLeader();
void BuildMultiLineLeader();

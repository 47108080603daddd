// Where a text lies in the drawing, not only what it says: whether an
// entity counts as a text, the box of a byte range of a one-line text
// (lower left, lower right, upper right, upper left along the text's own
// direction), the characters of a text between two points, and the text
// under a point near the current view. None changes the drawing. A null,
// stale or erased id, or an entity of another kind, answers 0 or null.
#pragma once

class OdDbEntity;

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"

// 1 for an entity whose class is exactly "AcDbText" or "AcDbMText"
// (attributes and attribute definitions are no texts), else 0.
int IsTextEntity(OdDbObjectId id);

// The box of the bytes start .. start + length of a TEXT's content, the
// text laid flat for measuring and turned back: 1 with the corners set;
// 0 with them untouched for anything but a TEXT or a range outside the
// content (a range ending at the content's end is inside).
int GetSubTextBox(OdDbObjectId textId, OdGePoint3d& lowerLeft, OdGePoint3d& lowerRight, OdGePoint3d& upperRight,
                  OdGePoint3d& upperLeft, int start, int length);

// The characters of a TEXT between the two points along its baseline: from
// the first whose right edge reaches the nearer point up to (without) the
// first whose left edge lies at or beyond the farther one; a control code
// never begins it. corner1..4 are the rectangle to show (from the first
// point's foot on the baseline, up the text's height). 1 with every output
// set; 0 with none for anything but a TEXT.
int PickSubText(OdDbObjectId textId, OdGePoint3d first, OdGePoint3d second, OdGePoint3d& corner1,
                OdGePoint3d& corner2, OdGePoint3d& corner3, OdGePoint3d& corner4, CString& picked);

// The counting part of the kind (Increments.h) of a TEXT under the point:
// its runs (or characters) tried from the left, the first whose box holds
// the point (or lies within 0.1 of it when the box is flat) wins. 1 with
// the box, its byte start and length; 0 with them untouched.
int PickIncrementPart(OdDbObjectId textId, OdGePoint3d point, OdGePoint3d& corner1, OdGePoint3d& corner2,
                      OdGePoint3d& corner3, OdGePoint3d& corner4, int& start, int& length, int kind);

// The first text the host lists in a window twice the view's size around
// its centre whose box holds the point: kind 1 a TEXT (or a kind derived
// from it) by its upright extents, kind 2 an MTEXT turned by 0 or 180
// degrees by its actual size; null for another kind or no hit.
OdDbObjectId FindTextAtPoint(OdGePoint3d point, int kind);

// How far from a point a text of a kind (1 TEXT, 2 MTEXT) can stand and
// still hold it in its box: the largest width or height of the boxes of
// the drawing's texts of the kind. Worked out once over model and paper
// space for a placement of many copies, and widened by Include for every
// text the placement writes or changes.
class TextReach {
public:
    explicit TextReach(int kind);
    void Include(const OdDbObjectId& id);
    void Include(const OdDbEntity& entity);
    double Reach() const { return m_reach; }

private:
    int m_kind;
    double m_reach = 0.0;
};

// The same text FindTextAtPoint finds, asking the host only for the
// entities within the reach of the point instead of all around the view.
OdDbObjectId FindTextAtPoint(OdGePoint3d point, int kind, const TextReach& reach);

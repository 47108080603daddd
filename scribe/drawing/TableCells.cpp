// Grid lines, table cells and fitting; see TableCells.h.
#include "scribe/drawing/TableCells.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/ObjectAccess.h"

namespace {

// In drawing units. It decides both whether a segment counts as horizontal or vertical and whether
// two pieces lie on the same line.
const double kAxisTolerance = 0.5;

// Parallel arrays: left[i] and right[i] are the ends of one horizontal piece, lower[i] and
// upper[i] those of one vertical piece. Anything added to or removed from one array must be
// matched in its partner.
struct Pieces {
    OdGePoint3dArray left, right, lower, upper;
};

// Sorts the ends so later code can rely on left before right and lower before upper. (10, 5) to
// (2, 5.3) differs by 0.3 in y, so it is horizontal with left end (2, 5.3). A slanted segment goes
// nowhere, and one shorter than the tolerance in both directions is filed as both.
void AddSegment(Pieces& pieces, const OdGePoint3d& p, const OdGePoint3d& q) {
    if (std::fabs(q.x - p.x) < kAxisTolerance) {
        pieces.lower.append(p.y < q.y ? p : q);
        pieces.upper.append(p.y < q.y ? q : p);
    }
    if (std::fabs(q.y - p.y) < kAxisTolerance) {
        pieces.left.append(p.x < q.x ? p : q);
        pieces.right.append(p.x < q.x ? q : p);
    }
}

// Reads lines and lightweight polylines of model space. Without a database or a readable model
// space the pieces stay empty.
void CollectSegments(Pieces& pieces) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    OdDbBlockTableRecordPtr space = OpenForRead<OdDbBlockTableRecord>(db->getModelSpaceId());
    if (space.isNull()) return;
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step()) {
        OdDbEntityPtr entity = OpenForRead<OdDbEntity>(it->objectId());
        if (entity.isNull()) continue;
        const CString name = KpGlb::TransToCStr(entity->isA()->name());
        if (name == "AcDbLine") {
            OdDbLinePtr line = OdDbLine::cast(entity.get());
            AddSegment(pieces, line->startPoint(), line->endPoint());
        } else if (name == "AcDbPolyline") {
            OdDbPolylinePtr polyline = OdDbPolyline::cast(entity.get());
            const unsigned n = polyline->numVerts();
            OdGePoint3d a, b;
            // Only the vertices are read, so a curved polyline segment is taken as its chord.
            for (unsigned k = 0; k + 1 < n; ++k) {
                polyline->getPointAt(k, a);
                polyline->getPointAt(k + 1, b);
                AddSegment(pieces, a, b);
            }
            // A closed polyline does not repeat its first vertex, so the closing edge is added
            // here. The test for n > 0 keeps the unsigned n - 1 from wrapping round.
            if (n > 0 && polyline->isClosed()) {
                polyline->getPointAt(0, a);
                polyline->getPointAt(n - 1, b);
                AddSegment(pieces, a, b);
            }
        }
    }
}

// Horizontal pieces joined where they overlap strictly in x at heights
// within the tolerance of the line's right end; one pass.
void MergeHorizontal(OdGePoint3dArray& left, OdGePoint3dArray& right) {
    OdGePoint3dArray ml, mr;
    for (unsigned i = 0; i < left.size(); ++i) {
        const OdGePoint3d& a = left[i];
        const OdGePoint3d& b = right[i];
        bool joined = false;
        for (unsigned j = 0; j < ml.size() && !joined; ++j) {
            // At one height, 0 to 10 and 8 to 20 become 0 to 20, but 0 to 10 and 10 to 20 only
            // touch and stay two lines.
            if (std::fabs(a.y - mr[j].y) <= kAxisTolerance && a.x < mr[j].x && b.x > ml[j].x) {
                // Only x grows; the joined line keeps the heights of its first piece.
                if (a.x <= ml[j].x) ml[j].x = a.x;
                if (b.x >= mr[j].x) mr[j].x = b.x;
                joined = true;
            }
        }
        if (!joined) {
            ml.append(a);
            mr.append(b);
        }
    }
    left = ml;
    right = mr;
}

// Vertical pieces joined where they overlap or touch in y at abscissas
// within the tolerance of the line's upper end; one pass.
void MergeVertical(OdGePoint3dArray& lower, OdGePoint3dArray& upper) {
    OdGePoint3dArray vl, vu;
    for (unsigned i = 0; i < lower.size(); ++i) {
        const OdGePoint3d& c = lower[i];
        const OdGePoint3d& d = upper[i];
        bool joined = false;
        for (unsigned j = 0; j < vl.size() && !joined; ++j) {
            // Unlike the horizontal case, touching is enough: 0 to 10 and 10 to 20 become 0 to 20.
            if (std::fabs(c.x - vu[j].x) <= kAxisTolerance && c.y <= vu[j].y && d.y >= vl[j].y) {
                if (c.y < vl[j].y) vl[j].y = c.y;
                if (d.y > vu[j].y) vu[j].y = d.y;
                joined = true;
            }
        }
        if (!joined) {
            vl.append(c);
            vu.append(d);
        }
    }
    lower = vl;
    upper = vu;
}

// One side of the cell: whether a line was chosen, and its two ends.
struct Boundary {
    bool found = false;
    OdGePoint3d first, second;
    void Take(const OdGePoint3d& a, const OdGePoint3d& b) {
        found = true;
        first = a;
        second = b;
    }
};

}  // namespace

// Replaces the contents of all four arrays and returns 1 even when no line was found, so callers
// have to look at the array sizes.
int GetTableGridLines(OdGePoint3dArray& horizontalLeft, OdGePoint3dArray& horizontalRight,
                      OdGePoint3dArray& verticalLower, OdGePoint3dArray& verticalUpper) {
    Pieces pieces;
    CollectSegments(pieces);
    MergeHorizontal(pieces.left, pieces.right);
    MergeVertical(pieces.lower, pieces.upper);
    horizontalLeft = pieces.left;
    horizontalRight = pieces.right;
    verticalLower = pieces.lower;
    verticalUpper = pieces.upper;
    return 1;
}

// Picks the nearest grid line on each side of the point and cuts the four down to one rectangle.
// Returns 1 only when all four sides were found.
int FindTableCell(OdGePoint3dArray& corners, OdGePoint3d point) {
    OdGePoint3dArray left, right, lower, upper;
    GetTableGridLines(left, right, lower, upper);
    Boundary top, bottom, leftSide, rightSide;
    for (unsigned i = 0; i < left.size(); ++i) {
        const OdGePoint3d& l = left[i];
        const OdGePoint3d& r = right[i];
        // Only lines that span the point's x, ends included, can bound its cell from above or
        // below.
        if (point.x < l.x || point.x > r.x) continue;
        // Heights are compared at the left end. A line exactly at the point's height is taken for
        // neither top nor bottom.
        if (l.y > point.y) {
            if (!top.found || l.y < top.first.y) top.Take(l, r);
        } else if (l.y < point.y) {
            if (!bottom.found || l.y > bottom.first.y) bottom.Take(l, r);
        }
    }
    for (unsigned i = 0; i < lower.size(); ++i) {
        const OdGePoint3d& lo = lower[i];
        const OdGePoint3d& up = upper[i];
        if (point.y < lo.y || point.y > up.y) continue;
        if (lo.x > point.x) {
            if (!rightSide.found || lo.x < rightSide.first.x) rightSide.Take(lo, up);
        } else if (lo.x < point.x) {
            if (!leftSide.found || lo.x > leftSide.first.x) leftSide.Take(lo, up);
        }
    }
    // The innermost limits win. With top and bottom running from x = 0 to 20 and sides at x = 2
    // and 8, x1 is 2 and x2 is 8.
    const double x1 = std::fmax(std::fmax(top.first.x, bottom.first.x), leftSide.first.x);
    const double x2 = std::fmin(std::fmin(top.second.x, bottom.second.x), rightSide.first.x);
    const double y1 = std::fmax(std::fmax(leftSide.first.y, rightSide.first.y), bottom.first.y);
    const double y2 = std::fmin(std::fmin(leftSide.second.y, rightSide.second.y), top.first.y);
    // Lower left corner first, then upper right. They are written even when a side is missing, so
    // they describe a cell only if the result is 1.
    corners.resize(2);
    corners[0].set(x1, y1, 0.0);
    corners[1].set(x2, y2, 0.0);
    return top.found && bottom.found && leftSide.found && rightSide.found ? 1 : 0;
}

// W is the text's present width at height h and width factor w. Narrowing is tried first, down to
// a factor of 0.5; beyond that the height shrinks as well. With cellWidth 20, h 3 and w 1 the room
// is 17: W = 34 gives a factor of 0.5 at full height, and W = 68 gives 0.5 at height 1.5.
CellFit FitInCellWidth(double cellWidth, double h, double w, double W) {
    CellFit fit;
    fit.widthFactor = w;
    fit.height = h;
    const double width = std::fabs(cellWidth);
    // One text height is left free as a margin, unless the cell is no wider than that; then the
    // whole width is used.
    fit.room = width > h ? width - h : width;
    if (!(fit.room > 0.0) || std::fabs(W) <= fit.room || std::fabs(W) <= 0.0) return fit;
    fit.changed = true;
    const double needed = w * fit.room / std::fabs(W);
    if (needed >= 0.5) {
        fit.widthFactor = needed;
        return fit;
    }
    fit.shrunk = true;
    // Width goes with height times factor, so raising the factor from needed to 0.5 is made up for
    // by scaling the height by needed / 0.5.
    fit.height = 2.0 * needed * h;
    fit.widthFactor = 0.5;
    return fit;
}

// corners[0] and corners[3] are the x values of two opposite corners, corners[1] and corners[4]
// their y values. A text without valid extents is left alone.
void FitTextInCell(OdDbText* text, const double corners[6], int base, int lineKind) {
    if (!text) return;
    OdGeExtents3d extents;
    if (text->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return;
    const double W = extents.maxPoint().x - extents.minPoint().x;
    const CellFit fit = FitInCellWidth(corners[3] - corners[0], text->height(), text->widthFactor(), W);
    if (!fit.changed) return;
    text->setWidthFactor(fit.widthFactor);
    if (!fit.shrunk) return;
    text->setHeight(fit.height);
    if (lineKind != 0) return;
    // Centres the reduced height in the cell: between y = 0 and 10, a height of 1.5 starts at
    // 4.25. Swapping the two y values gives the same result.
    const double y = corners[1] + (corners[4] - corners[1] - fit.height) / 2.0;
    // The new y goes to the point that base selects: the position for 0, the alignment point for
    // 2. For other values the text is not moved.
    if (base == 0) {
        OdGePoint3d p = text->position();
        p.y = y;
        text->setPosition(p);
    } else if (base == 2) {
        OdGePoint3d p = text->alignmentPoint();
        p.y = y;
        text->setAlignmentPoint(p);
    }
}

// The break-line symbols drawn across the gap between two edges: circular
// (a lens of two splines with two hatch strokes, then a single curve),
// ring (a lens with a smaller lens inside it), length (a straight run with a
// slanted stroke across the middle) and square (a zigzag). A symbol is
// worked out from its start S (the higher break point), its middle M and
// its end E; the writer makes its splines and lines and groups them.
#pragma once

#include <vector>

#include "GePoint3d.h"
#include "rovadad/builders/AnnotationBuilders.h"

enum BreakShape { kCircularBreak, kRingBreak, kLengthBreak, kSquareBreak };

// The shape a break kind draws: 11/18 circular, 12/19 ring, 13/20 length,
// 14/21 square.
BreakShape BreakShapeOf(int kind);

struct SymbolLine {
    OdGePoint3d from;
    OdGePoint3d to;
};

struct BreakSymbolFigure {
    std::vector<std::vector<OdGePoint3d>> splines;  // fit points, three each
    std::vector<SymbolLine> lines;
};

// S and E ordered: S the higher (larger y; for equal y the larger x), M
// their middle with z 0.
void OrderBreakPoints(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& s, OdGePoint3d& m, OdGePoint3d& e);

// The figure of a symbol of the shape from S through M to E at scale r.
BreakSymbolFigure ComputeBreakSymbol(BreakShape shape, const OdGePoint3d& s, const OdGePoint3d& m,
                                     const OdGePoint3d& e, double r);

// The symbol of the shape from S through M to E at scale r written (splines
// of degree 4 through their fit points, lines) and grouped: one symbol,
// one group.
DrawnAnnotation DrawBreakSymbol(AnnotationWriter& writer, BreakShape shape, const OdGePoint3d& s, const OdGePoint3d& m,
                                const OdGePoint3d& e, double r);

// The one symbol of a kind between the break points P1 and P2, ordered S
// (the higher) to E.
void DrawSingleBreakSymbol(OdDbDatabase* db, int kind, const OdGePoint3d& p1, const OdGePoint3d& p2, double r);
// The two symbols of kinds 18 to 21: the one between P1 and P2, and a
// second between Q1 (on P1's edge) and Q2, mirrored against the first for
// kinds 18 and 19 and in the same sense for 20 and 21.
void DrawTwinBreakSymbols(OdDbDatabase* db, int kind, const OdGePoint3d& p1, const OdGePoint3d& p2,
                          const OdGePoint3d& q1, const OdGePoint3d& q2, double r);

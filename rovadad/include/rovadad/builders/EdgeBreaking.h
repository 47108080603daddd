// Breaking two parallel edges for a break line (折断线): where the break
// points go on the edges, whether a break can be drawn there, and how the
// edges change - trimmed at the break (kinds 11 to 14 with the automatic
// break) or cut with a gap between two symbols (kinds 18 to 21). Worked out
// on the edges' straight pieces in memory: the command changes the drawing
// only once the plan says the break will be drawn, so that a refused break
// leaves the drawing as it was.
#pragma once

#include <afx.h>

#include <vector>

#include "GePoint2d.h"
#include "GePoint3d.h"

struct EdgePiece {
    OdGePoint3d start;
    OdGePoint3d end;
};

struct LineBreakRequest {
    EdgePiece a;                    // the first edge's straight piece
    EdgePiece b;                    // the second's
    OdGePoint3d firstPick;          // where each was picked (z 0)
    OdGePoint3d secondPick;
    int kind = 11;                  // 11-14 one symbol, 18-21 two
    bool autoTrim = false;          // kinds 11-14 with 端点处自动断线
    double r = 1.0;                 // the scale ratio
};

struct LineBreakPlan {
    bool drawn = false;             // the break will be drawn
    CString message;                // why not, "" when no word is said
    OdGePoint3d p1, p2;             // the break points on the edges
    OdGePoint3d q1, q2;             // kinds 18-21: the second symbol's points
    EdgePiece a, b;                 // the edges as the break leaves them (kinds 11-14)
    std::vector<EdgePiece> aPieces; // kinds 18-21: what replaces each edge
    std::vector<EdgePiece> bPieces;
};

// The break between two straight pieces (BreakBetweenLines, on pieces).
LineBreakPlan PlanLineBreak(const LineBreakRequest& request);

// The gap of the two-symbol kinds for a distance w between the edges.
double BreakGap(int kind, double w, double r);

// The smaller of |a - b| and 360 - |a - b|, in degrees, for angles in [0, 360).
double DirectionAngleBetween(double a, double b);

// The first index from start whose point equals the given one (default
// tolerance); false, and the index untouched, when there is none.
bool FindPointInList(const std::vector<OdGePoint3d>& points, const OdGePoint3d& point, size_t& index, size_t start);

// One vertex of a lightweight polyline.
struct PolyVertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
};

// A piece of a polyline to be made: its vertices in order (open).
typedef std::vector<PolyVertex> PolylinePiece;

// The vertex runs either side of segment k of a polyline: V0..Vk, and
// V(k+1)..V(n-1) (with V0 again at the end when closed); a vertex already
// in its run is not added twice.
void SplitVertexChain(const std::vector<PolyVertex>& vertices, bool closed, unsigned int k,
                      std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after);

// The break points of a two-symbol break put into the runs of the segment
// from s0: P and Q where the segment's start is nearer P, else the other way.
void AddGapPoints(std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after, const OdGePoint3d& s0,
                  const OdGePoint3d& p, const OdGePoint3d& q);
// The trimmed segment's ends put into the runs: the run that holds its
// kept end gets the break point.
void AddTrimPoints(std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after, const OdGePoint3d& s1,
                   const OdGePoint3d& e1);

// A new polyline through the points with the old one's vertex data: an old
// vertex keeps its bulge and widths; a break point takes those of the point
// before it, or at the front bulge 0 and the picked segment's widths.
PolylinePiece RebuildPolylinePiece(const std::vector<PolyVertex>& old, const std::vector<OdGePoint3d>& points,
                                   const PolyVertex& pickedSegment);

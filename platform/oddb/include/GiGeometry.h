// The primitives a drawable draws itself with: circles, arcs, polylines,
// polygons and texts, in world coordinates.
#pragma once

#include "GePoint3d.h"
#include "OdString.h"

class OdDbPolyline;
class OdGiTextStyle;

enum OdGiArcType { kOdGiArcSimple = 0, kOdGiArcSector = 1, kOdGiArcChord = 2 };

class OdGiGeometry {
public:
    virtual ~OdGiGeometry() = default;

    virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
    // The circle through three points.
    virtual void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) = 0;
    // The arc from center + startVector (scaled to the radius) sweeping
    // counter-clockwise about the normal.
    virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle,
                             OdGiArcType arcType = kOdGiArcSimple) = 0;
    // The arc from start through point to end.
    virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                             OdGiArcType arcType = kOdGiArcSimple) = 0;
    virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertices,
                          const OdGeVector3d* normal = nullptr, OdGsMarker baseSubEntMarker = -1) = 0;
    // A closed area, filled when the fill type says so.
    virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertices) = 0;
    // A text of one height and width factor. position is the start of the
    // baseline; direction runs along the baseline; normal is the plane's.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      double height, double width, double oblique, const OdString& msg) = 0;
    // A text in a text style; raw texts draw control codes (%%d ...) as they stand.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) = 0;
    // Segments of a lightweight polyline, from segment fromIndex on,
    // numSegs of them (0: to the end; a closed polyline's last segment runs
    // back to its first vertex): a straight one as a two-point polyline, a
    // bulged one as the three-point arc through its middle. Widths are not
    // drawn.
    virtual void pline(const OdDbPolyline& source, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0);
    virtual void xline(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
    virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
};

class OdGiWorldGeometry : public OdGiGeometry {};

// OdGiGeometry::pline: the segments of a lightweight polyline drawn with
// the geometry's own primitives, for drawables that draw a polyline of
// their own making (a preview's temporary outline) segment by segment.
#include <algorithm>

#include "DbPolyline.h"
#include "GeCircArc3d.h"
#include "GeLineSeg3d.h"
#include "GiGeometry.h"

void OdGiGeometry::pline(const OdDbPolyline& source, OdUInt32 fromIndex, OdUInt32 numSegs) {
    const unsigned n = source.numVerts();
    if (n < 2) return;
    const unsigned segments = source.isClosed() ? n : n - 1;
    const unsigned end = numSegs == 0 ? segments : std::min<unsigned>(segments, fromIndex + numSegs);
    for (unsigned i = fromIndex; i < end; ++i) {
        OdGeCircArc3d arc;
        if (source.segType(i) == OdDbPolyline::kArc && source.getArcSegAt(i, arc) == eOk) {
            const OdGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
            circularArc(arc.startPoint(), middle, arc.endPoint());
            continue;
        }
        OdGePoint3d ends[2];
        source.getPointAt(i, ends[0]);
        source.getPointAt((i + 1) % n, ends[1]);
        polyline(2, ends);
    }
}

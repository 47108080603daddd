// The room outline picked as a rectangle or a polygon; see RoomOutlinePicks.h.
#include "luxplan/common/RoomOutlinePicks.h"

#include "DbPolyline.h"
#include "KpGeo.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/PolygonJig.h"
#include "odre.h"
#include "sds.h"

namespace {

// The sds prompts answer in the current user coordinate system, while both outlines are built from
// world coordinates.
OdGePoint3d worldPoint(const sds_point picked) {
    return KpGeo::Ucs2Wcs(OdGePoint3d(picked[0], picked[1], picked[2]), false);
}

}  // namespace

bool PickRectangleOutline(OdDbObjectId& outline) {
    sds_point first, second;
    if (sds_getpoint(nullptr, "\n选择起点:", first) != RTNORM) return false;
    if (sds_getcorner(first, "\n选择终点:", second) != RTNORM) return false;
    const OdGePoint3d a = worldPoint(first);
    const OdGePoint3d b = worldPoint(second);
    OdDbPolylinePtr rectangle = OdDbPolyline::createObject();
    // The corners go round the perimeter, so that the sides do not cross: world points (0,0) and
    // (4,3) give (0,0), (0,3), (4,3), (4,0).
    const OdGePoint2d corners[4] = {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
    for (unsigned i = 0; i < 4; ++i) rectangle->addVertexAt(i, corners[i], 0.0, -1.0, -1.0);
    rectangle->setClosed(true);
    AppendToBlock(outline, rectangle.get(), "*Model_Space", odreGetDatabase());
    return true;
}

bool PickPolygonOutline(OdDbObjectId& outline) {
    sds_point start;
    if (sds_getpoint(nullptr, "\n选择起点:", start) != RTNORM) return false;
    PolygonJig jig(odreGetUiBase());
    // The true returned below says only that the start was picked. Esc during the drag gets there
    // too, with outline set to a null id, so a caller has to check the id as well.
    outline = jig.PickPolygon(worldPoint(start));
    return true;
}

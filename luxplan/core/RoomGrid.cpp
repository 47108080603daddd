// The room grid; see RoomGrid.h.
#include "luxplan/core/RoomGrid.h"

#include "luxplan/core/RoomOutlineFilter.h"

bool LayRoomGrid(const OdGePoint3dArray& outline, const OdGeExtents3d& extents, int countX, int countY,
                 RoomGrid& grid) {
    grid.points.clear();
    const double width = extents.maxPoint().x - extents.minPoint().x;
    const double height = extents.maxPoint().y - extents.minPoint().y;
    if (width < 0.0001 || height < 0.0001) return false;
    // A count below one would make a step that never reaches the far
    // edge: the lattice is then the extents' two edges.
    grid.stepX = width / (countX > 0 ? countX : 1);
    grid.stepY = height / (countY > 0 ? countY : 1);
    const OdGePoint3d& low = extents.minPoint();
    RoomOutlineFilter room(outline);
    // Repeated addition, as the points were always placed: the far edge
    // is left out where the sum passes it by rounding.
    for (double u = 0.0; u <= width; u += grid.stepX)
        for (double v = 0.0; v <= height; v += grid.stepY) {
            const OdGePoint3d candidate(low.x + u, low.y + v, 0.0);
            if (room.Contains(candidate)) grid.points.append(candidate);
        }
    return true;
}

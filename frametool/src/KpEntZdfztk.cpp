// The automatic placement's preview; see KpEntZdfztk.h.
#include "KpEntZdfztk.h"

#include <cmath>

#include "GiWorldDraw.h"
#include "odre.h"

// Draws two rectangles that share corner1: the dragged range up to corner2 and the chosen frame,
// laid toward the cursor's side. worldDraw keeps no state and takes its picture from the public
// fields as they stand at each redraw, flattened to z 0.
ODRX_DEFINE_MEMBERS(KpEntZdfztk, OdDbEntity, 27, 25, 1023, OdString("ZDFZTK"), OdString("\"KpEntZdfztk\""))

KpEntZdfztk::KpEntZdfztk() { odreRegisterDynamicObject(this, 1); }

KpEntZdfztk::~KpEntZdfztk() = default;

bool KpEntZdfztk::worldDraw(OdGiWorldDraw* wd) const {
    const double x1 = corner1.x, y1 = corner1.y, x2 = corner2.x, y2 = corner2.y;
    // With a width of 420 and the cursor left of corner1, w is -420; a cursor exactly level with
    // corner1 counts as the positive side.
    const double w = x2 >= x1 ? frameWidth : -frameWidth;
    const double h = y2 >= y1 ? frameHeight : -frameHeight;
    const double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
    const OdGePoint3d c1(x1, y1, 0), c2(x2, y2, 0);
    const OdGePoint3d a(x1 + w, y1, 0), b(x1 + w, y1 + h, 0), c(x1, y1 + h, 0);
    auto segment = [&](const OdGePoint3d& p, const OdGePoint3d& q) {
        OdGePoint3d pts[2] = {p, q};
        wd->geometry().polyline(2, pts);
    };
    // The range's far edges, then the frame's.
    segment(OdGePoint3d(x2, y1, 0), c2);
    segment(c2, OdGePoint3d(x1, y2, 0));
    OdGePoint3d frame[3] = {a, b, c};
    wd->geometry().polyline(3, frame);
    // The near edges once, the longer of the two kinds.
    if (frameHeight > dy) segment(c1, a);
    if (frameWidth > dx) segment(c, c1);
    if (frameHeight < dy) segment(c1, OdGePoint3d(x2, y1, 0));
    if (frameWidth < dx) segment(OdGePoint3d(x1, y2, 0), c1);
    return true;
}

// The rectangle drag; see WindowRectJig.h.
#include "scribe/previews/WindowRectJig.h"

#include "GePoint2d.h"
#include "odre.h"

namespace {

// The point of the previous sample of every rectangle drag, for the life
// of the module; the first sample of all compares with its jig's corner 1.
struct LastSample {
    // False only until the first sample of the first drag. Nothing resets it, so a later jig's
    // first sample is compared with the last point of the drag before it.
    bool taken = false;
    OdGePoint3d point;
};

LastSample& lastSample() {
    static LastSample sample;
    return sample;
}

// 3d points, the last point left alone, an empty answer accepted: 138.
const int kRectangleControls =
    OdEdJig::kAccept3dCoordinates | OdEdJig::kDontUpdateLastPoint | OdEdJig::kNullResponseAccepted;

OdGePoint3d Flat(double x, double y) { return OdGePoint3d(x, y, 0.0); }

}  // namespace

WindowRectJig::WindowRectJig(OdGePoint3d corner1, OdGePoint3d corner2, OdEdUIBase* ui)
    : OdEdJig(ui), m_corner1(corner1), m_corner2(corner2) {
    DeriveCorners();
}

// B takes x from corner 1 and y from corner 2, D the reverse, so the order 1, B, 2, D walks round
// the outline without crossing it. Corners (0,0) and (10,4) give B (0,4), D (10,0) and centre
// (5,2).
void WindowRectJig::DeriveCorners() {
    m_cornerB = Flat(m_corner1.x, m_corner2.y);
    m_cornerD = Flat(m_corner2.x, m_corner1.y);
    m_centre = Flat((m_corner2.x - m_corner1.x) * 0.5 + m_corner1.x, (m_corner1.y - m_corner2.y) * 0.5 + m_corner2.y);
}

OdEdJig::DragStatus WindowRectJig::sampler() {
    setUserInputControls((UserInputControls)kRectangleControls);
    LastSample& last = lastSample();
    if (!last.taken) {
        last.taken = true;
        last.point = m_corner1;
    }
    const DragStatus status = acquirePoint(m_corner2);
    // Only kNormal is turned into kNoChange; a cancel or any other status passes through even if
    // the point stood still.
    if (m_corner2.isEqualTo(last.point)) return status != kNormal ? status : kNoChange;
    last.point = m_corner2;
    return status;
}

bool WindowRectJig::update() {
    DeriveCorners();
    // The polyline exists only once Run has made it; before that only the derived corners are
    // refreshed.
    if (m_rectangle.isNull()) return true;
    const OdGePoint3d corners[4] = {m_corner1, m_cornerB, m_corner2, m_cornerD};
    for (unsigned i = 0; i < 4; ++i) m_rectangle->setPointAt(i, OdGePoint2d(corners[i].x, corners[i].y));
    m_rectangle->setClosed(true);
    return true;
}

OdDbEntity* WindowRectJig::entity() const { return m_rectangle.get(); }

OdEdJig::DragStatus WindowRectJig::Run() {
    m_rectangle = OdDbPolyline::createObject();
    m_rectangle->setDatabaseDefaults(odreGetDatabase());
    const OdGePoint3d corners[4] = {m_corner1, m_cornerB, m_corner2, m_cornerD};
    for (unsigned i = 0; i < 4; ++i) m_rectangle->addVertexAt(i, OdGePoint2d(corners[i].x, corners[i].y), 0.0, -1.0, -1.0);
    m_rectangle->setClosed(true);
    const DragStatus status = drag();
    // After any other status the corners stay as the drag left them, in no fixed order.
    if (status == kNormal) NormalizeCorners();
    return status;
}

// Afterwards corner 1 is top left, corner 2 bottom right, B bottom left and D top right. A drag
// from (10,0) to (0,4) ends with corner 1 at (0,4) and corner 2 at (10,0). A rectangle without
// width or height is left as dragged.
void WindowRectJig::NormalizeCorners() {
    // Copies, because the members are overwritten below while the lambda still compares with the
    // dragged points.
    const OdGePoint3d p1 = m_corner1, p2 = m_corner2;
    if (p1.x == p2.x || p1.y == p2.y) return;
    const double left = p1.x < p2.x ? p1.x : p2.x, right = p1.x < p2.x ? p2.x : p1.x;
    const double top = p1.y > p2.y ? p1.y : p2.y, bottom = p1.y > p2.y ? p2.y : p1.y;
    // A corner that was dragged keeps its own z; the derived ones lie at 0.
    auto corner = [&](double x, double y) {
        // Exact comparison is enough here: the edges are unchanged copies of these same
        // coordinates.
        if (x == p1.x && y == p1.y) return p1;
        if (x == p2.x && y == p2.y) return p2;
        return Flat(x, y);
    };
    m_corner1 = corner(left, top);
    m_corner2 = corner(right, bottom);
    m_cornerB = corner(left, bottom);
    m_cornerD = corner(right, top);
    m_centre = Flat((m_cornerD.x - m_corner1.x) * 0.5 + m_corner1.x, (m_cornerD.y - m_cornerB.y) * 0.5 + m_cornerB.y);
}

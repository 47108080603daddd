// The polygon drag; see PolygonJig.h.
#include "luxplan/common/PolygonJig.h"

#include "KpEnt.h"
#include "KpGlb.h"
#include "odre.h"

PolygonJig::PolygonJig(OdEdUIBase* ui) : OdEdJig(ui), m_movingIndex(1) {}

PolygonJig::~PolygonJig() = default;

OdEdJig::DragStatus PolygonJig::sampler() {
    // Accepting an empty answer lets Enter end a drag with kNull, which PickPolygon takes as the
    // end of the outline.
    setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
    setSpecialCursorType(kRubberBand);
    return acquirePoint(m_currentPoint, m_lastPoint);
}

bool PolygonJig::update() {
    m_polyline->setPointAt((unsigned)m_movingIndex, OdGePoint2d(m_currentPoint.x, m_currentPoint.y));
    return true;
}

OdDbEntity* PolygonJig::entity() const { return m_polyline.get(); }

OdDbObjectId PolygonJig::PickPolygon(OdGePoint3d start) {
    m_lastPoint = start;
    m_polyline = OdDbPolyline::createObject();
    m_polyline->setDatabaseDefaults(odreGetDatabase());
    // Closed from the start, so that the preview shows the room.
    m_polyline->setClosed(true);
    m_polyline->addVertexAt(0, OdGePoint2d(start.x, start.y), 0, -1, -1);
    // The second vertex starts on top of the first and is the one update() moves, so vertex 0
    // keeps the start point.
    m_polyline->addVertexAt(1, OdGePoint2d(start.x, start.y), 0, -1, -1);
    m_movingIndex = 1;
    setDispPrompt(KpGlb::TransToOdStr("\n选择下一点:"));
    DragStatus status = drag();
    for (;;) {
        m_lastPoint = m_currentPoint;
        if (status == kCancel || status == kNull) break;
        // The point just picked stays fixed at the old index, and a new vertex on the same spot
        // becomes the moving one.
        ++m_movingIndex;
        m_polyline->addVertexAt((unsigned)m_movingIndex, OdGePoint2d(m_currentPoint.x, m_currentPoint.y), 0, -1, -1);
        status = drag();
    }
    // The last vertex only followed the cursor: a start, two picks and Enter keep indices 0 to 2
    // and drop 3.
    m_polyline->removeVertexAt((unsigned)m_movingIndex);
    OdDbObjectId id;
    // After Esc nothing is added to the drawing and the id returned is null.
    if (status == kNull) KpEnt::AddEntToModalSpace(id, m_polyline.get());
    return id;
}

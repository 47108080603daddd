// The drag of a polygonal room: a closed polyline whose last vertex
// follows the cursor on a rubber band from the vertex before, a vertex
// fixed at each click, until Enter or a right click ends the outline (or
// Esc throws it away).
#pragma once

#include "DbPolyline.h"
#include "EdJig.h"

class PolygonJig : public OdEdJig {
public:
    // The host's user-interface object (odreGetUiBase).
    explicit PolygonJig(OdEdUIBase* ui);
    ~PolygonJig() override;

    // 3D points and a null response accepted; the cursor on a rubber band
    // from the last point.
    DragStatus sampler() override;
    // The moving vertex to the cursor's x and y.
    bool update() override;
    OdDbEntity* entity() const override;

    // The outline picked from the start point (world coordinates): the id
    // of the closed polyline added to model space when Enter or a right
    // click ended it, the vertex under the cursor left off; the null id,
    // nothing added, when it was cancelled.
    OdDbObjectId PickPolygon(OdGePoint3d start);

private:
    OdGePoint3d m_lastPoint;        // the fixed end of the rubber band
    OdGePoint3d m_currentPoint;     // where the cursor is
    OdDbPolylinePtr m_polyline;     // the outline being built
    int m_movingIndex;              // the vertex that follows the cursor
};

// KpETransJig: the drag of KpEnt's move, rotate, scale and mirror. It
// acquires the cursor point and hands it, with its distance and its angle
// from the base point, to a KpETrans that draws the entities transformed.
//
// The sampler compares each point with one previous point that all these
// drags share and that is never reset, so a first sample on the spot where
// an earlier drag ended reports "no change". A host that ends a drag on
// such a click (as ours does) still places it.
#pragma once

#include "EdJig.h"
#include "KpETrans.h"

#include "cadutil_export.h"

class CADUTIL_API KpETransJig : public OdEdJig {
public:
    // The current point starts at the base point.
    KpETransJig(OdEdUIBase* ui, const OdDbObjectIdArray& ids, const OdGeVector3d& normal,
                const OdGePoint3d& basePoint, int kind, int secondFlag, double scale, double angle);
    ~KpETransJig() override;

    // Makes the preview through its class record, shows the prompt and
    // runs the drag to its end; the drag's status (0 when a point was placed).
    DragStatus runDrag();

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    // The preview; null before runDrag.
    KpETrans* preview() const { return m_entity.get(); }
    const OdGePoint3d& basePoint() const { return m_basePoint; }
    const OdGePoint3d& currentPoint() const { return m_currentPoint; }
    double scale() const { return m_scale; }
    double angle() const { return m_angle; }

private:
    OdGeVector3d m_normal;          // rotation axis
    OdGePoint3d m_basePoint;        // the fixed point of the transformation
    OdGePoint3d m_currentPoint;     // the cursor point
    int m_kind;                     // a KpETrans::Kind
    int m_secondFlag;               // handed to the preview
    double m_scale;                 // the distance from the base point to the cursor
    double m_angle;                 // the direction from the base point to the cursor
    OdDbObjectIdArray m_ids;        // the entities dragged, a copy of the caller's
    KpETransPtr m_entity;           // the preview; null until the drag starts
};

// KpEPointJig: the drag of KpGlb::PickObject. It acquires one point and
// moves a KpEPoint dot to it at every sample.
//
// The sampler compares each point with one previous point that all point
// picks share and that is never reset, so a sample on the spot of the last
// one - also the first sample of a second pick there - reports "no change".
// A host that ends a drag on such a click (as ours does) still places it.
#pragma once

#include <afx.h>

#include "EdJig.h"
#include "KpEPoint.h"

#include "cadutil_export.h"

class CADUTIL_API KpEPointJig : public OdEdJig {
public:
    KpEPointJig(OdEdUIBase* ui, int cursorType, CString prompt);
    ~KpEPointJig() override;

    // Makes the preview, shows the prompt and runs the drag to its end;
    // returns the drag's status (0 when a point was picked).
    DragStatus runDrag();

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    const OdGePoint3d& point() const { return m_point; }

private:
    KpEPointPtr m_entity;     // the preview; null until the drag starts
    OdGePoint3d m_point;      // the last acquired point; the origin at first
    CString m_prompt;         // shown while dragging
    int m_cursorType;         // the special cursor type of the drag
};

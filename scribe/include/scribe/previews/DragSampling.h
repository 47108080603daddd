// What the text tools' drags share: the sampling of the cursor, which
// reports no change while the point stays where the previous sample of
// that kind of drag left it (each kind keeps its own last point for the
// life of the module, the first sample of all comparing with the first
// jig's start), and the host's LASTPOINT.
#pragma once

#include "EdJig.h"
#include "GePoint3d.h"

struct DragSample {
    bool taken = false;
    OdGePoint3d point;
};

// The input controls of most drags: 3d points, an empty answer and the
// host's orthogonal mode (131).
const int kDragControls =
    OdEdJig::kAccept3dCoordinates | OdEdJig::kNullResponseAccepted | OdEdJig::kGovernedByOrthoMode;

// The cursor acquired into point with the controls; kNoChange when it
// equals the last sample, "*放弃.\n" printed on a cancel; the status.
OdEdJig::DragStatus SampleDragPoint(OdEdJig& jig, int controls, DragSample& last, const OdGePoint3d& start,
                                    OdGePoint3d& point);

// The host's LASTPOINT set to the point.
void SetHostLastPoint(const OdGePoint3d& point);

// The shared sampling of the drags; see DragSampling.h.
#include "scribe/previews/DragSampling.h"

#include "sds.h"

// Takes one point of a drag, and writes a point to the host's "lastpoint" variable. A normal
// sample equal to the one before is reported as no change; the first is compared with start.
OdEdJig::DragStatus SampleDragPoint(OdEdJig& jig, int controls, DragSample& last, const OdGePoint3d& start,
                                    OdGePoint3d& point) {
    jig.setUserInputControls(controls);
    if (!last.taken) {
        last.taken = true;
        last.point = start;
    }
    const OdEdJig::DragStatus status = jig.acquirePoint(point);
    if (point.isEqualTo(last.point)) {
        // Other statuses pass through, so a cancel at an unmoved point still counts.
        if (status == OdEdJig::kNormal) return OdEdJig::kNoChange;
    } else {
        last.point = point;
    }
    if (status == OdEdJig::kCancel) sds_printf("*放弃.\n");
    return status;
}

void SetHostLastPoint(const OdGePoint3d& p) {
    sds_resbuf last{};
    sds_getvar("lastpoint", &last);
    last.restype = RT3DPOINT;
    last.resval.rpoint[0] = p.x;
    last.resval.rpoint[1] = p.y;
    last.resval.rpoint[2] = p.z;
    sds_setvar("lastpoint", &last);
}

// ROVADAD_BASE and ROVADAD_COORD: the site plan's base point, and its
// coordinate annotations one after the other (the command types itself
// again after each one it places, until a drag ends without placing).
#include <afxwin.h>

#include "KpGlb.h"
#include "odre.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/previews/AsdkCDimJig.h"
#include "sds.h"

namespace {

const char kAnnotationLayer[] = "电气-标注";

// Where the drag starts: the host's last point, else the origin.
OdGePoint3d startPoint() {
    sds_resbuf rb = {};
    if (sds_getvar("lastpoint", &rb) == RTNORM) return OdGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    return OdGePoint3d::kOrigin;
}

}  // namespace

ROVADAD_COMMAND void Command_BaseDim() {
    AsdkCDimJig jig(OdGeVector3d(0, 0, 1), startPoint(), 1, odreGetUiBase());
    jig.drag();
    sds_regenall();
}

ROVADAD_COMMAND void Command_CoordDim() {
    AnnotationPaths& paths = RovadadGlobals().paths;
    const int unlocked = paths.SetLayerLock(kAnnotationLayer, 0);
    OdEdJig::DragStatus placed;
    {
        AsdkCDimJig jig(OdGeVector3d(0, 0, 1), startPoint(), 2, odreGetUiBase());
        placed = jig.drag();
    }
    sds_regenall();
    if (placed == OdEdJig::kNormal) {
        HWND main = sds_getmainhwnd();
        ::SetActiveWindow(main);
        ::SetFocus(main);
        KpGlb::CancelLastZwCadCommand();
        KpGlb::SendCommandToZwCad("ROVADAD_COORD ", 1);
    }
    if (unlocked) paths.SetLayerLock(kAnnotationLayer, 1);
}

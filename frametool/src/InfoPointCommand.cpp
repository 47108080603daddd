// The information point's command; see InfoPointCommand.h.
#include "InfoPointCommand.h"

#include "DbPoint.h"
#include "FrameToolModule.h"
#include "FrameToolWindows.h"
#include "FrameUtilities.h"
#include "InfoPointJig.h"
#include "KpGlb.h"
#include "odre.h"
#include "sds.h"

// Lets the user drag a point into place and tags it with the sheet values read from the definition
// page. The command runs the jig and reads the values only when the drag ends normally.
// PlaceInfoPointAt then erases the tagged points already there, appends the new one and writes its
// XData.
int PlaceInfoPointAt(const OdGePoint3d& at, const frametool::InfoPointValues& values) {
    // Only a point that carries all four values is an information point;
    // a plain POINT on the spot stays.
    const char* const* apps = frametool::kInfoApplications;
    sds_resbuf* filter = sds_buildlist(RTDXF0, "POINT", -3, 1001, apps[0], 1001, apps[1], 1001, apps[2], 1001,
                                       apps[3], RTNONE);
    // A spot at (100, 50) gives a window from (101, 51) to (99, 49). The search runs before the
    // new point is appended, so it cannot pick that one up.
    sds_point corner1 = {at.x + 1, at.y + 1, 0}, corner2 = {at.x - 1, at.y - 1, 0};
    sds_name found;
    if (sds_ssget("W", corner1, corner2, filter, found) == RTNORM) {
        long n = 0;
        sds_sslength(found, &n);
        for (long i = 0; i < n; ++i) {
            sds_name e;
            if (sds_ssname(found, i, e) == RTNORM) sds_entdel(e);
        }
        sds_ssfree(found);
    }
    sds_relrb(filter);

    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(at);
    OdDbObjectId id = AppendToModelSpace(point.get());
    if (!id.isValid()) return 0;
    CStringArray applications, texts;
    for (int i = 0; i < 4; ++i) {
        applications.Add(frametool::kInfoApplications[i]);
        texts.Add(values[i]);
    }
    if (WriteXDataStrings(id, applications, texts) == 0) {
        sds_printf("\n放置成功!\n");
        return 1;
    }
    sds_printf("\n放置失败!\n");
    return 0;
}

FRAMETOOL_COMMAND void FRAMETOOL_TC_PUTPOINT() {
    if (!FrameTool().definePage) {
        sds_printf(kWindowClosed);
        return;
    }
    if (HWND main = sds_getmainhwnd()) ::SetActiveWindow(main);
    // Its destructor puts the old snap mode back on each return below, also after a cancelled
    // drag.
    SysVarOverride snapToEnds("OSMODE", 1);
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    InfoPointJig jig(odreGetUiBase());
    if (jig.run(KpGlb::TransToOdStr("选择图框左下脚角点放置：\n")) == OdEdJig::kNormal) {
        frametool::InfoPointValues values;
        if (ReadDefinePageValues(values)) PlaceInfoPointAt(jig.point(), values);
    }
    RestoreToolWindow();
}

// KpGlb: the host's object selection and the pick of one object.
#include "KpGlb.h"

#include "KpEPointJig.h"

namespace {

// The pick drag shows its dot with the entity-select cursor.
const int kPickCursor = OdEdJig::kEntitySelect;

}  // namespace

int KpGlb::SetPickStyle(int value) {
    sds_resbuf current;
    current.restype = RTSHORT;
    current.resval.rint = 0;
    sds_getvar("PICKSTYLE", &current);
    int previous = current.resval.rint;
    sds_resbuf wanted;
    wanted.rbnext = nullptr;
    wanted.restype = RTSHORT;
    wanted.resval.rint = (short)value;
    sds_setvar("PICKSTYLE", &wanted);
    return previous;
}

int KpGlb::SelectObjects(OdDbObjectIdArray& ids, CString prompt, sds_resbuf* filter, OdGePoint3d* firstCorner,
                         OdGePoint3d* secondCorner, int wholeDrawing) {
    ids.clear();

    // Group selection would add whole groups to a pick; the callers want
    // exactly the entities they point at, so it is off while selecting.
    int pickStyle = SetPickStyle(0);
    sds_name set = {0, 0};
    int result;
    if (firstCorner && secondCorner) {
        sds_point first = {firstCorner->x, firstCorner->y, 0.0};
        sds_point second = {secondCorner->x, secondCorner->y, 0.0};
        result = sds_ssget("C", first, second, filter, set);
    } else if (wholeDrawing) {
        result = sds_ssget("X", nullptr, nullptr, filter, set);
    } else {
        // ":$" takes the select prompt and the remove prompt.
        const char* prompts[2] = {prompt.GetString(), prompt.GetString()};
        result = sds_ssget(":$", prompts, nullptr, filter, set);
    }
    SetPickStyle(pickStyle);
    if (result != RTNORM) return 0;

    long length = 0;
    sds_sslength(set, &length);
    for (long i = 0; i < length; ++i) {
        sds_name entity = {0, 0};
        sds_ssname(set, i, entity);
        OdDbObjectId id;
        odreGetObjectId(id, entity);
        if (id.isNull()) {
            sds_ssfree(set);
            ids.clear();
            return 0;
        }
        ids.append(id);
        sds_name shown = {0, 0};
        odreGetSdsName(shown, id);
        sds_redraw(shown, 1);
    }
    sds_ssfree(set);
    return (int)ids.size();
}

OdDbObjectId KpGlb::PickObject(OdGePoint3d& picked, sds_resbuf* filter, CString prompt) {
    OdEdJig::DragStatus status;
    OdGePoint3d point;
    {
        KpEPointJig jig(odreGetUiBase(), kPickCursor, prompt);
        status = jig.runDrag();
        point = jig.point();
    }
    if (status != OdEdJig::kNormal) return OdDbObjectId::kNull;

    picked = point;
    double range = GetSnapRange();
    OdGePoint3d first(point.x - range, point.y - range, point.z);
    OdGePoint3d second(point.x + range, point.y + range, point.z);
    OdDbObjectIdArray ids;
    SelectObjects(ids, prompt, filter, &first, &second, 0);
    return ids.isEmpty() ? OdDbObjectId::kNull : ids[0];
}

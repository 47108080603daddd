// Command-line input of the text tools; see CommandInput.h.
#include "scribe/input/CommandInput.h"

#include "KpGlb.h"
#include "afxwin.h"
#include "odre.h"
#include "sds.h"

namespace {

// World coordinates of a point given in the current UCS.
OdGePoint3d toWorld(const sds_point point) {
    // The result type codes 1 and 0 name the current UCS and the world system to sds_trans.
    sds_resbuf from{}, to{};
    from.restype = RTSHORT;
    from.resval.rint = 1;
    to.restype = RTSHORT;
    to.resval.rint = 0;
    sds_point world = {point[0], point[1], point[2]};
    // The fourth argument 0 marks the value as a point, not a displacement, so the UCS origin
    // counts: with the origin at (100, 0, 0) and unturned axes, (5, 0, 0) becomes (105, 0, 0).
    sds_trans(point, &from, &to, 0, world);
    return OdGePoint3d(world[0], world[1], world[2]);
}

// Serves both entity picks. The caller's point is written on a hit only, and any other end gives a
// null id.
OdDbObjectId pick(const CString& prompt, OdGePoint3d* point) {
    sds_name name;
    sds_point picked = {0, 0, 0};
    const int result = sds_entsel(prompt, name, picked);
    if (result == RTNORM) {
        OdDbObjectId id;
        odreGetObjectId(id, name);
        if (point) *point = OdGePoint3d(picked[0], picked[1], picked[2]);
        return id;
    }
    // Only a cancel is reported; a pick that hits nothing returns the null id silently.
    if (result == RTCAN) sds_printf("*放弃\n");
    return OdDbObjectId();
}

// 1 with the point in world coordinates, or 0 with out left as it was.
int point(OdGePoint3d* out, const CString& prompt, const OdGePoint3d* base) {
    sds_point result = {0, 0, 0};
    sds_point from = {0, 0, 0};
    if (base) {
        from[0] = base->x;
        from[1] = base->y;
        from[2] = base->z;
    }
    // A base gives sds_getpoint a start for its rubber-band line; null asks without one.
    const int status = sds_getpoint(base ? from : nullptr, prompt, result);
    if (status == RTNORM) {
        if (out) *out = toWorld(result);
        return 1;
    }
    if (status == RTCAN) sds_printf("*放弃.\n");
    else if (status == RTERROR) sds_printf("*程序内部错误.\n");
    return 0;
}

}  // namespace

OdDbObjectId PickEntity(CString prompt) { return pick(prompt, nullptr); }

OdDbObjectId PickEntityAndPoint(CString prompt, OdGePoint3d* point) { return pick(prompt, point); }

int GetPointInput(OdGePoint3d* out, CString prompt) { return point(out, prompt, nullptr); }

int GetPointFromBase(OdGePoint3d* out, CString prompt, OdGePoint3d* base) { return point(out, prompt, base); }

// Appends to ids without emptying it first. The regeneration runs before the result is looked at,
// so a cancelled selection causes one too.
int SelectEntities(OdDbObjectIdArray& ids) {
    sds_name set;
    const int result = sds_ssget(nullptr, nullptr, nullptr, nullptr, set);
    sds_regenall();
    if (result != RTNORM) {
        sds_printf("没有选中实体.\n");
        return 0;
    }
    long length = 0;
    if (sds_sslength(set, &length) != RTNORM) {
        sds_printf("\n选择无效,请重新选择:");
        // A set that sds_ssget delivered must be freed on each way out, as the host has only a
        // limited number of them.
        sds_ssfree(set);
        return 0;
    }
    for (long i = 0; i < length; ++i) {
        sds_name entity;
        // Members without a name or id are passed over, so 1 doesn't promise one id per member.
        if (sds_ssname(set, i, entity) != RTNORM) continue;
        OdDbObjectId id;
        if (odreGetObjectId(id, entity) == RTNORM) ids.push_back(id);
    }
    sds_ssfree(set);
    return 1;
}

void SendHostCommand(const char* text) { KpGlb::SendCommandToZwCad(text, 1); }

void CancelHostCommand() { KpGlb::CancelLastZwCadCommand(); }

void PressEnterInHost() {
    static char enter[2] = {13, 0};
    COPYDATASTRUCT data{};
    data.dwData = 1;
    // The carriage return and the closing zero, both counted.
    data.cbData = 2;
    data.lpData = enter;
    ::SendMessage(sds_getmainhwnd(), WM_COPYDATA, 0, (LPARAM)&data);
}

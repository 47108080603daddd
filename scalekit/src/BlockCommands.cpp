// The commands COM_CBLKS and COM_CBLKR: the user selects block references
// (and, for the rescale, the wires that end on them); each reference takes
// the block parameters last written to the registry, and the wires'
// ends follow it (scalekit/BlockWires.h does the geometry). The host's
// side - selection, the user coordinate system, redrawing - is here.
#include <vector>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpScale.h"
#include "ScaleKitModule.h"
#include "odre.h"
#include "scalekit/BlockWires.h"
#include "sds.h"

namespace {

const double kDegree = 0.017453292519943295;

// The routines the two handlers share with the host.

// The normal of the current user coordinate system, X axis cross Y axis;
// a variable that cannot be read leaves its axis at zero.
bool GetSysVarPoint(const char* name, OdGePoint3d& point) {
    sds_resbuf value;
    if (sds_getvar(name, &value) != RTNORM) return false;
    point = OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    return true;
}

void GetUcsNormal(OdGeVector3d& normal) {
    OdGePoint3d x(0, 0, 0), y(0, 0, 0);
    GetSysVarPoint("UCSXDIR", x);
    GetSysVarPoint("UCSYDIR", y);
    normal = OdGeVector3d(x.x, x.y, x.z).crossProduct(OdGeVector3d(y.x, y.y, y.z));
    normal.normalize(OdGeContext::gTol);
}

bool WcsToOcs(const OdGePoint3d& point, OdGePoint3d& result, const OdGeVector3d& normal) {
    sds_resbuf from, to;
    from.rbnext = to.rbnext = nullptr;
    from.restype = RTSHORT;
    from.resval.rint = 0;
    to.restype = RT3DPOINT;
    to.resval.rpoint[0] = normal.x;
    to.resval.rpoint[1] = normal.y;
    to.resval.rpoint[2] = normal.z;
    sds_point in = {point.x, point.y, point.z}, out;
    if (sds_trans(in, &from, &to, 0, out) != RTNORM) return false;
    result = OdGePoint3d(out[0], out[1], out[2]);
    return true;
}

int SelectionToIds(const sds_name set, std::vector<OdDbObjectId>& ids) {
    long length = 0;
    if (sds_sslength(set, &length) != RTNORM) return 0;
    for (long i = 0; i < length; ++i) {
        sds_name entity;
        OdDbObjectId id;
        if (sds_ssname(set, i, entity) == RTNORM && odreGetObjectId(id, entity) == RTNORM) ids.push_back(id);
    }
    return 1;
}

// What the user selected, sorted: block references and wires, in selection order.
struct Selected {
    std::vector<OdDbObjectId> blocks;
    std::vector<OdDbObjectId> wires;
};

bool selectBlocksAndWires(Selected& selected) {
    sds_resbuf* filter = sds_buildlist(-4, "<or", RTDXF0, "ARC", RTDXF0, "INSERT", RTDXF0, "LINE", RTDXF0,
                                       "LWPOLYLINE", -4, "or>", RTNONE);
    const char* prompts[2] = {"请选择需要修改的实体(块):", "请选择需要修改的实体(块)"};
    sds_name set;
    int answer = sds_ssget(":$", prompts, nullptr, filter, set);
    sds_relrb(filter);
    if (answer != RTNORM) {
        sds_printf("\n没有选择到有效实体\n");
        return false;
    }
    std::vector<OdDbObjectId> ids;
    SelectionToIds(set, ids);
    sds_ssfree(set);
    for (const OdDbObjectId& id : ids) {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (object.isNull()) {
            sds_printf("\n错误的读取实体数据\n");
            return false;
        }
        if (object->isKindOf(OdDbBlockReference::desc())) selected.blocks.push_back(id);
        else if (object->isKindOf(OdDbLine::desc()) || object->isKindOf(OdDbArc::desc()) ||
                 object->isKindOf(OdDbPolyline::desc()))
            selected.wires.push_back(id);
    }
    if (selected.blocks.empty()) {
        sds_printf("\n没有选择到有效实体\n");
        return false;
    }
    return true;
}

void redraw(const OdDbObjectId& id) {
    sds_name name;
    if (odreGetSdsName(name, id) != RTNORM) return;
    sds_entupd(name);
    sds_redraw(name, 1);
}

// Hands a changed reference to the host and shows it.
void handOver(OdDbBlockReference& reference, const OdDbObjectId& id) {
    OdDbDatabase* db = odreGetDatabase();
    OdDbObjectPtr modelSpace = db->getModelSpaceId().openObject(OdDb::kForWrite);
    bool taken = odreCloseIt(0, db, modelSpace.get(), &reference) != 0;
    modelSpace.release();
    if (taken) redraw(id);
}

scalekit::ToObjectCoords objectCoordsOf(const OdGeVector3d& normal) {
    return [normal](const OdGePoint3d& world, OdGePoint3d& object) { return WcsToOcs(world, object, normal); };
}

}  // namespace

void COM_CBLKS() {
    Selected selected;
    if (!selectBlocksAndWires(selected)) return;
    const double coefficient = KpScale::GetBlockScaleModulus();
    for (const OdDbObjectId& blockId : selected.blocks) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(blockId.openObject(OdDb::kForWrite));
        if (reference.isNull()) {
            sds_printf("\n读取实体数据出错！\n");
            return;
        }
        const OdGePoint3d insertion = reference->position();
        scalekit::Rescale rescale = scalekit::RescaleBlock(*reference, coefficient);
        handOver(*reference, blockId);
        reference.release();
        OdGeVector3d normal;
        GetUcsNormal(normal);
        const scalekit::ToObjectCoords toObject = objectCoordsOf(normal);
        for (const OdDbObjectId& wireId : selected.wires) {
            OdDbEntityPtr wire = OdDbEntity::cast(wireId.openObject(OdDb::kForWrite));
            if (wire.isNull()) {
                sds_printf("\n错误的读取实体数据\n");
                return;
            }
            bool written = scalekit::FollowRescale(*wire, rescale, insertion, toObject);
            wire.release();
            if (written) redraw(wireId);
        }
    }
}

void COM_CBLKR() {
    Selected selected;
    if (!selectBlocksAndWires(selected)) return;
    const double angle = KpScale::GetBlockAngle() * kDegree;
    OdDbDatabase* db = odreGetDatabase();
    for (const OdDbObjectId& blockId : selected.blocks) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(blockId.openObject(OdDb::kForWrite));
        if (reference.isNull()) {
            sds_printf("\n读取实体数据出错！\n");
            return;
        }
        const OdGePoint3d insertion = reference->position();
        // The wires are what touches the block where it stood, whatever
        // the user selected with it.
        OdGeExtents3d oldBox = scalekit::BoxOfBlock(*reference).extents;
        OdDbObjectIdArray touching;
        if (oldBox.isValidExtents()) KpEnt::GetEntsInExts(touching, oldBox, 3, db, nullptr);
        scalekit::Turn turn = scalekit::TurnBlock(*reference, angle);
        handOver(*reference, blockId);
        OdRxObjectPtrArray pieces;
        bool exploded = reference->explode(pieces) == eOk;
        reference.release();
        if (!exploded) continue;
        OdGeVector3d normal;
        GetUcsNormal(normal);
        const scalekit::ToObjectCoords toObject = objectCoordsOf(normal);
        for (unsigned int i = 0; i < touching.size(); ++i) {
            const OdDbObjectId wireId = touching[i];
            if (wireId == blockId) continue;
            OdDbEntityPtr wire = OdDbEntity::cast(wireId.openObject(OdDb::kForWrite));
            if (wire.isNull()) {
                sds_printf("\n错误的读取实体数据\n");
                return;
            }
            OdGePoint3dArray found;
            scalekit::MeetingPoints(pieces, *wire, found);
            scalekit::SnapToTurnedBlock(*wire, found, turn, insertion, toObject);
            wire.release();
            redraw(wireId);
        }
    }
}

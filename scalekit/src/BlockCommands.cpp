// The commands COM_CBLKS and COM_CBLKR: the user selects block references
// (and, for the rescale, the wires that end on them); each reference takes
// the block parameters last written to the registry, and the wires'
// ends follow it (scalekit/BlockWires.h does the geometry). The host's
// side - selection, the user coordinate system, redrawing - is here.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpScale.h"
#include "CDlgSetBlockParam.h"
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

namespace {

// The wires of one rescale, each opened for writing once, with their ends
// kept in a grid of square cells so that a block finds the ends on its box
// without walking every wire. An end is filed under the cell it lies in
// when it is read and again whenever its wire is moved; an entry left in
// a cell the end has since left only makes that wire a candidate, and the
// wire's own ends decide.
class WireEnds {
public:
    // The wires come in as they are opened, count of them in all.
    WireEnds(std::vector<OdDbEntityPtr>& wires, size_t count) : m_wires(wires), m_ends(count), m_seen(count, 0) {}

    // The cell size, from the first block's box: a block of that size
    // covers a few cells.
    void setCellSize(const scalekit::BlockBox& box) {
        if (!box.extents.isValidExtents()) return;
        const OdGeVector3d size = box.extents.maxPoint() - box.extents.minPoint();
        const double side = size.x > size.y ? size.x : size.y;
        if (std::isfinite(side) && side > 0) m_cell = side;
    }

    // Reads the wire's ends again and files them.
    void file(size_t wire) {
        Ends& ends = m_ends[wire];
        ends.count = 0;
        OdDbEntity* entity = m_wires[wire].get();
        if (OdDbLine* line = OdDbLine::cast(entity).get()) {
            ends.point[ends.count++] = line->startPoint();
            ends.point[ends.count++] = line->endPoint();
        } else if (OdDbArc* arc = OdDbArc::cast(entity).get()) {
            scalekit::ArcPoints p = scalekit::PointsOfArc(*arc);
            ends.point[ends.count++] = p.start;
            ends.point[ends.count++] = p.end;
        } else if (OdDbPolyline* polyline = OdDbPolyline::cast(entity).get()) {
            unsigned int n = polyline->numVerts();
            if (n > 0) {
                polyline->getPointAt(0, ends.point[ends.count++]);
                polyline->getPointAt(n - 1, ends.point[ends.count++]);
            }
        }
        for (int i = 0; i < ends.count; ++i) {
            const OdGePoint3d& p = ends.point[i];
            // An end no box can hold is not filed.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            Cell cell;
            if (cellOf(p.x, p.y, cell)) m_grid[key(cell)].push_back(wire);
            else m_far.push_back(wire);
        }
    }

    // The wires with an end on the box, each once, in no particular order.
    void onBox(const scalekit::BlockBox& box, std::vector<size_t>& found) {
        found.clear();
        if (!box.extents.isValidExtents()) return;
        ++m_round;
        auto consider = [&](size_t wire) {
            if (m_seen[wire] == m_round) return;
            m_seen[wire] = m_round;
            const Ends& ends = m_ends[wire];
            for (int i = 0; i < ends.count; ++i) {
                if (box.holds(ends.point[i])) {
                    found.push_back(wire);
                    return;
                }
            }
        };
        for (size_t wire : m_far) consider(wire);
        const OdGePoint3d& lo = box.extents.minPoint();
        const OdGePoint3d& hi = box.extents.maxPoint();
        Cell from, to;
        const bool inGrid = cellOf(lo.x, lo.y, from) && cellOf(hi.x, hi.y, to);
        const double cells = inGrid ? double(to.x - from.x + 1) * double(to.y - from.y + 1) : 0;
        if (!inGrid || cells > double(m_grid.size())) {
            // A box over more cells than hold ends: the filled cells are
            // fewer to look at.
            for (const auto& entry : m_grid)
                for (size_t wire : entry.second) consider(wire);
            return;
        }
        for (int64_t x = from.x; x <= to.x; ++x) {
            for (int64_t y = from.y; y <= to.y; ++y) {
                auto it = m_grid.find(key({x, y}));
                if (it == m_grid.end()) continue;
                for (size_t wire : it->second) consider(wire);
            }
        }
    }

private:
    struct Ends {
        OdGePoint3d point[2];
        int count = 0;
    };
    struct Cell {
        int64_t x, y;
    };
    // Cells are numbered within ±2^30 in each direction; an end beyond
    // that is kept apart and looked at by every block.
    bool cellOf(double x, double y, Cell& cell) const {
        const double limit = 1073741824.0;
        const double cx = std::floor(x / m_cell), cy = std::floor(y / m_cell);
        if (!(std::fabs(cx) < limit && std::fabs(cy) < limit)) return false;
        cell = {int64_t(cx), int64_t(cy)};
        return true;
    }
    static uint64_t key(const Cell& cell) { return (uint64_t(cell.x) << 32) ^ (uint64_t(cell.y) & 0xffffffffu); }

    std::vector<OdDbEntityPtr>& m_wires;
    std::vector<Ends> m_ends;
    std::vector<unsigned> m_seen;   // the round in which a wire was last looked at
    unsigned m_round = 0;
    double m_cell = 1.0;
    std::unordered_map<uint64_t, std::vector<size_t>> m_grid;
    std::vector<size_t> m_far;
};

}  // namespace

void COM_CBLKS() {
    Selected selected;
    if (!selectBlocksAndWires(selected)) return;
    double coefficient = 1.0;
    if (!ReadBlockScale(coefficient)) {
        sds_printf("\n图块插入系数应在0.001与1000之间, 请用COM_BLOCKSET重新设定!\n");
        return;
    }
    OdGeVector3d normal;
    GetUcsNormal(normal);
    const scalekit::ToObjectCoords toObject = objectCoordsOf(normal);

    // Each wire is opened once, by the first block, and stays open to the
    // end of the command; the ones that moved are then shown.
    std::vector<OdDbEntityPtr> wires;
    wires.reserve(selected.wires.size());
    std::vector<char> moved(selected.wires.size(), 0);
    auto finish = [&] {
        for (size_t i = 0; i < wires.size(); ++i) wires[i].release();
        for (size_t i = 0; i < wires.size(); ++i)
            if (moved[i]) redraw(selected.wires[i]);
    };
    WireEnds ends(wires, selected.wires.size());
    std::vector<size_t> onBox;
    for (size_t b = 0; b < selected.blocks.size(); ++b) {
        const OdDbObjectId& blockId = selected.blocks[b];
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(blockId.openObject(OdDb::kForWrite));
        if (reference.isNull()) {
            sds_printf("\n读取实体数据出错！\n");
            finish();
            return;
        }
        const OdGePoint3d insertion = reference->position();
        scalekit::Rescale rescale = scalekit::RescaleBlock(*reference, coefficient);
        handOver(*reference, blockId);
        reference.release();
        if (b == 0) {
            for (const OdDbObjectId& wireId : selected.wires) {
                OdDbEntityPtr wire = OdDbEntity::cast(wireId.openObject(OdDb::kForWrite));
                if (wire.isNull()) {
                    sds_printf("\n错误的读取实体数据\n");
                    finish();
                    return;
                }
                if (scalekit::FollowRescale(*wire, rescale, insertion, toObject)) moved[wires.size()] = 1;
                wires.push_back(wire);
            }
            ends.setCellSize(rescale.oldBox);
            for (size_t i = 0; i < wires.size(); ++i) ends.file(i);
            continue;
        }
        // Only a wire with an end on the old box follows; the others would
        // be written back as they are.
        ends.onBox(rescale.oldBox, onBox);
        for (size_t i : onBox) {
            if (scalekit::FollowRescale(*wires[i], rescale, insertion, toObject)) moved[i] = 1;
            ends.file(i);
        }
    }
    finish();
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

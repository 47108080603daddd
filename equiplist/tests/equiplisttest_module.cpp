// A host module of the material-table library's tests and examples: the
// library has no command of its own (its callers are other modules'
// dialogs), so this module calls it as such a caller would. Loaded by
// cadhost with --load.
//
// EQL_SCHEDULE draws the luminaire and equipment schedule of the drawing:
// its device blocks in model space counted by block name, 名称, 型号 (with
// 功率) and 安装 taken from the XData of each block's first reference, in
// the order the blocks first appear, placed with the drag at the drawing's
// plot scale over its condition-drawing scale, by the shipped style
// 灯具设备表 of the class 照明.
#include <map>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KpBlock.h"
#include "KpScale.h"
#include "KpXData.h"
#include "equiplist/KpMTbStyle.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace {

const char* const kGroup = "EQUIPLISTTEST";

struct Device {
    CString block, name, model, power, mounting;
    int count = 0;
};

// The unit of a device: a luminaire (a 灯 of some kind) is a set.
const char* unitOf(const Device& d) { return d.name.Find("灯") >= 0 ? "套" : "个"; }

// The device blocks of model space, by block name in order of appearance;
// a reference without 名称 is no device.
std::vector<Device> countDevices(OdDbDatabase* db) {
    std::vector<Device> devices;
    std::map<CString, size_t> index;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->entity().get());
        if (reference.isNull()) continue;
        Device d;
        OdDbObjectId block;
        if (KpBlock::GetRefBlockName(block, d.block, reference.get()) != eOk) continue;
        KpXData::GetEntXData(d.name, reference.get(), "名称");
        if (d.name.IsEmpty()) continue;
        auto found = index.find(d.block);
        if (found != index.end()) {
            ++devices[found->second].count;
            continue;
        }
        KpXData::GetEntXData(d.model, reference.get(), "型号");
        KpXData::GetEntXData(d.power, reference.get(), "功率");
        KpXData::GetEntXData(d.mounting, reference.get(), "安装");
        d.count = 1;
        index[d.block] = devices.size();
        devices.push_back(d);
    }
    return devices;
}

}  // namespace

extern "C" {

void EqlSchedule() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    const std::vector<Device> devices = countDevices(db);
    CStringArray rows;
    rows.Add("序号$名称$型号$单位$数量$备注");
    for (size_t i = 0; i < devices.size(); ++i) {
        const Device& d = devices[i];
        CString model = d.model;
        if (!d.power.IsEmpty()) model += " " + d.power + "W";
        CString row;
        row.Format("%d$%s$%s$%s$%d$%s", (int)i + 1, d.name.GetString(), model.GetString(), unitOf(d), d.count,
                   d.mounting.GetString());
        rows.Add(row);
    }
    double plotScale = 100, archScale = 1;
    KpScale::GetDrawArchScale(plotScale, archScale, db);
    const CString styleFile = CString(vaelmor::toWindowsPath(vaelmor::host::rootFolder()).c_str()) +
                              "KpTxt\\KpMtbStyle.ini";
    OdDbObjectIdArray ids;
    const int placed = KpMTbStyle::DrawGnTb(ids, styleFile, "照明", "灯具设备表", rows, 1, OdGePoint3d(0, 0, 0),
                                            OdDbObjectId(), OdDbObjectId(), plotScale / archScale);
    sds_printf("\nEQL_SCHEDULE: %d kinds of device, %s with %d entities", (int)devices.size(),
               placed ? "placed" : "not placed", (int)ids.size());
}

void ExModuleLoad() {
    odreMountCommand("EQL_SCHEDULE", kGroup, "EqlSchedule", 0, 0, 0, 0);
}

void ExModuleUnload() { odreUnmountCmdGroup(kGroup); }

}  // extern "C"

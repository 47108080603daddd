// A host module of the material-table library's tests and examples, and of
// the Excel table library's: neither library has a command of its own
// (their callers are other modules' dialogs), so this module calls them as
// such a caller would. Loaded by cadhost with --load.
//
// EQL_SCHEDULE draws the luminaire and equipment schedule of the drawing:
// its device blocks in model space counted by block name, 名称, 型号 (with
// 功率) and 安装 taken from the XData of each block's first reference, in
// the order the blocks first appear, placed with the drag at the drawing's
// plot scale over its condition-drawing scale, by the shipped style
// 灯具设备表 of the class 照明.
//
// EQL_SHEET writes the same schedule into a workbook through the Excel
// table library, by the shipped style 设备材料表 of the class 照明: a copy
// of the style's template "工作簿\设备材料表.xls" beside the drawing is
// filled and left open in the spreadsheet, unsaved, for the user (the
// office stand-in keeps such a workbook in its output folder).
//
// EQL_STYLE opens the material-table style dialog on the style 灯具设备表
// of the class 照明, in the style file "KpMtbStyle.ini" beside the drawing
// (a copy of the shipped one made the first time, so that what the dialog
// saves or deletes stays with the drawing), and prints what the dialog
// left: the style's validity, name, table kind and columns.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "KpBlock.h"
#include "KpScale.h"
#include "KpXData.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist/KpStMTb.h"
#include "equipsheet/EquipSheet.h"
#include "odre.h"
#include "sds.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "winbase.h"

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

// The schedule's rows: the header, then one row per kind of device.
void scheduleRows(CStringArray& rows, const std::vector<Device>& devices) {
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
}

CString textFolder() { return CString(vaelmor::toWindowsPath(vaelmor::host::rootFolder()).c_str()) + "KpTxt\\"; }

CString drawingFolder() {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTNONE;
    if (sds_getvar("DWGPREFIX", &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring)
        return CString();
    CString folder = value.resval.rstring;
    std::free(value.resval.rstring);
    return folder;
}

}  // namespace

extern "C" {

void EqlSchedule() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    const std::vector<Device> devices = countDevices(db);
    CStringArray rows;
    scheduleRows(rows, devices);
    double plotScale = 100, archScale = 1;
    KpScale::GetDrawArchScale(plotScale, archScale, db);
    OdDbObjectIdArray ids;
    const int placed = KpMTbStyle::DrawGnTb(ids, textFolder() + "KpMtbStyle.ini", "照明", "灯具设备表", rows, 1,
                                            OdGePoint3d(0, 0, 0), OdDbObjectId(), OdDbObjectId(),
                                            plotScale / archScale);
    sds_printf("\nEQL_SCHEDULE: %d kinds of device, %s with %d entities", (int)devices.size(),
               placed ? "placed" : "not placed", (int)ids.size());
}

void EqlSheet() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    const std::vector<Device> devices = countDevices(db);
    CStringArray rows;
    scheduleRows(rows, devices);
    const CString workbook = drawingFolder() + "工作簿\\设备材料表.xls";
    const int written = EquipSheet::CreateExcelMtb(rows, textFolder() + "equipsheet.ini", "照明", "设备材料表",
                                                   workbook, 1, 0);
    // The library fills a copy of the template and leaves it open, unsaved,
    // for the user: the schedule is in the spreadsheet's workbook, not yet
    // in the copy, which still holds the template alone.
    if (written)
        sds_printf("\nEQL_SHEET: %d kinds of device written into the workbook left open in the spreadsheet",
                   (int)devices.size());
    else
        sds_printf("\nEQL_SHEET: %d kinds of device not written into a copy of the template", (int)devices.size());
}

void EqlStyle() {
    const CString shipped = textFolder() + "KpMtbStyle.ini";
    const CString folder = drawingFolder();
    if (folder.IsEmpty()) {
        sds_printf("\nEQL_STYLE: the drawing has no folder");
        return;
    }
    const CString styleFile = folder + "KpMtbStyle.ini";
    if (::GetFileAttributesA(styleFile) == INVALID_FILE_ATTRIBUTES && !::CopyFileA(shipped, styleFile, TRUE)) {
        sds_printf("\nEQL_STYLE: %s could not be copied", styleFile.GetString());
        return;
    }
    // The shipped file read first: the library finds the suite's folders
    // (its template drawing among them) by the first path it is given.
    CStringArray unused;
    KpMTbStyle::OpenEditTbDlg(unused, shipped, "照明", "灯具设备表", OdDbObjectId(), OdDbObjectId(), 1);
    KpStMTb style;
    const int valid = KpMTbStyle::DlgDefineTableStyle(style, styleFile, "照明", "灯具设备表");
    CStringArray columns;
    style.GetColName(columns);
    CString joined;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i) joined += (i ? "|" : "") + columns[i];
    sds_printf("\nEQL_STYLE: %s style %s, table use %d, columns %s", valid ? "valid" : "invalid",
               style.GetStyleName().GetString(), style.GetTableUse(), joined.GetString());
}

void ExModuleLoad() {
    odreMountCommand("EQL_SCHEDULE", kGroup, "EqlSchedule", 0, 0, 0, 0);
    odreMountCommand("EQL_STYLE", kGroup, "EqlStyle", 0, 0, 0, 0);
    odreMountCommand("EQL_SHEET", kGroup, "EqlSheet", 0, 0, 0, 0);
}

void ExModuleUnload() { odreUnmountCmdGroup(kGroup); }

}  // extern "C"

// The luminaires read from the drawing; see LuminairesFromDrawing.h.
#include "luxplan/pointcalc/LuminairesFromDrawing.h"

#include <cstdlib>
#include <map>

#include "CSelLightCurveDlg.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbPolyline.h"
#include "KpAccess.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpXData.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "odre.h"
#include "sds.h"

namespace {

const char kLuminaireType[] = "灯具";
const char kOtherType[] = "其它";

// Kind to type, one entry per kind, for the life of the module.
std::map<std::string, CString>& deviceKinds() {
    static std::map<std::string, CString> kinds;
    return kinds;
}

void loadDeviceKinds() {
    KpAccess plane;
    if (!plane.InitADOServer(LuxGlobals().txtPath + "plane.mdb", "")) return;
    CStringArray fields;
    if (plane.GetSelData(fields, "select [种类], [类型] FROM [平面设备表]") < 1) return;
    std::map<std::string, CString>& kinds = deviceKinds();
    kinds.clear();
    for (INT_PTR i = 0; i + 1 < fields.GetSize(); i += 2) {
        CString type = fields[i + 1];
        type.Trim();
        if (type.IsEmpty()) type = kOtherType;
        // The first proper type of a kind wins over the rows after it.
        const std::string kind = fields[i].GetString();
        auto known = kinds.find(kind);
        if (known == kinds.end() || known->second == kOtherType || known->second.IsEmpty()) kinds[kind] = type;
    }
}

CString xdataText(OdDbObject* object, const char* application) {
    CString value;
    KpXData::GetEntXData(value, object, application);
    return value;
}

// The curve table of a luminaire: its model's in 灯具型号, else the one
// remembered for it, else the one the user chooses now (remembered then).
// False when nothing can be asked for want of a drawing.
bool findCurveTable(KpAccess* db, const CString& name, const CString& model, CString& curve) {
    const CString quotedName = SqlQuoted(name), quotedModel = SqlQuoted(model);
    CStringArray values;
    if (db->GetSelData(values, "SELECT [配光曲线表] FROM [灯具型号] WHERE [灯具型号] = '" + quotedModel + "'") > 0 &&
        values.GetSize() > 0) {
        curve = values[0];
        return true;
    }
    if (db->GetSelData(values, "SELECT [配光曲线表] FROM [默认光源] WHERE [灯具名称] = '" + quotedName +
                                   "' AND [灯具型号] = '" + quotedModel + "'") > 0 &&
        values.GetSize() > 0) {
        curve = values[0];
        sds_printf("\n采用记忆值!\n");
        return true;
    }
    if (!odreGetDatabase()) return false;
    CResourceOverride resources;
    CSelLightCurveDlg choose(nullptr);
    choose.m_sMessage = "在数据库中没有找到灯具:\n名称为:" + name + "\n型号为:" + model + "\n的配光曲线!" +
                        "\n是否用其他配光曲线代替?";
    if (choose.DoModal() == IDOK) {
        curve = choose.m_sCurveTable;
        db->ExecuteSQL("INSERT INTO [默认光源] ([配光曲线表], [灯具名称], [灯具型号]) VALUES ('" +
                       SqlQuoted(curve) + "', '" + quotedName + "', '" + quotedModel + "')");
    }
    return true;
}

void readLampGroups(KpAccess* db, const CString& name, const CString& model, LuminaireRecord& record) {
    CStringArray row;
    const CString sql = "SELECT [光源名称], [光源型号], [数量], [功率], [镇流器功率], [光源名称1], [光源型号1], "
                        "[数量1], [功率1], [镇流器功率1], [光通量] FROM [默认光源] WHERE [灯具名称] = '" +
                        SqlQuoted(name) + "' AND [灯具型号] = '" + SqlQuoted(model) + "'";
    if (db->GetSelData(row, sql) < 1 || row.GetSize() < 11) return;
    LampGroup* groups[2] = {&record.lamp1, &record.lamp2};
    for (int g = 0; g < 2; ++g) {
        const int at = g * 5;
        groups[g]->lampName = row[at];
        groups[g]->lampModel = row[at + 1];
        groups[g]->count = atoi(row[at + 2]);
        groups[g]->power = atoi(row[at + 3]);
        groups[g]->ballastPower = atoi(row[at + 4]);
    }
    record.flux = atoi(row[10]);
}

}  // namespace

CString DeviceKindFromBlockName(CString blockName) {
    if (blockName.GetLength() < 4) return CString();
    // Bytes, not characters: the kinds are ASCII codes, and a name that
    // starts with a Chinese character is of no kind the table knows.
    CString kind = blockName.Left(3);
    const char fourth = blockName[3];
    if (fourth >= 'A' && fourth <= 'Z') kind += fourth;
    return kind;
}

int IsLuminaireBlock(CString blockName) {
    if (deviceKinds().empty()) loadDeviceKinds();
    auto found = deviceKinds().find(DeviceKindFromBlockName(blockName).GetString());
    return found != deviceKinds().end() && found->second == kLuminaireType ? 1 : 0;
}

void ForgetDeviceKinds() { deviceKinds().clear(); }

int ReadLuminaireFromBlock(OdDbBlockReferencePtr block, LuminaireRecord* record, FluxWarnings* warned) {
    if (block.isNull() || !record || !block->isReadEnabled()) return 0;
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(block->blockTableRecord().openObject().get());
    if (definition.isNull() || !IsLuminaireBlock(KpGlb::TransToCStr(definition->getName()))) return 0;
    const CString height = xdataText(block.get(), "设备高");
    const CString name = xdataText(block.get(), "名称");
    const CString model = xdataText(block.get(), "型号");
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return 0;
    CString curve;
    if (!findCurveTable(db, name, model, curve)) return 0;
    readLampGroups(db, name, model, *record);

    record->curveTable = curve;
    record->name = name;
    record->model = model;
    record->position = block->position();
    record->rotationZ = RotationFromRadians(block->rotation());
    record->tiltX = atoi(xdataText(block.get(), "X轴旋转"));
    record->tiltY = atoi(xdataText(block.get(), "Y轴旋转"));
    record->position.z = MountingHeightToDrawing(atof(height), KpScale::GetArchScale(odreGetDatabase()));
    record->blockId = block->objectId();

    // Without lamps a luminaire adds nothing to the illuminance, which the
    // engineer should know before trusting a result.
    if (record->flux == 0) {
        FluxWarnings own;
        FluxWarnings& said = warned ? *warned : own;
        if (said.insert({name.GetString(), model.GetString()}).second) sds_printf("\n灯具%s %s的光通量为0!", (LPCSTR)name, (LPCSTR)model);
    }
    return 1;
}

int ReadLuminaireById(OdDbObjectId id, LuminaireRecord* record, FluxWarnings* warned) {
    if (id.isNull() || !id.isValid() || id.isErased()) return 0;
    OdDbBlockReferencePtr block = OdDbBlockReference::cast(id.openObject().get());
    if (block.isNull()) return 0;
    return ReadLuminaireFromBlock(block, record, warned);
}

void CollectLuminairesInRoom(OdDbObjectId outline, LuminaireArray* list) {
    if (!list) return;
    list->SetSize(0);
    if (outline.isNull() || !outline.isValid() || outline.isErased()) return;
    OdDbPolylinePtr room = OdDbPolyline::cast(outline.openObject().get());
    OdDbDatabase* db = outline.database();
    if (room.isNull() || !db) return;
    // The ring and the insertion points are compared in plan.
    OdGePoint3dArray ring;
    for (unsigned i = 0; i < room->numVerts(); ++i) {
        OdGePoint2d vertex;
        room->getPointAt(i, vertex);
        ring.append(OdGePoint3d(vertex.x, vertex.y, 0.0));
    }
    if (!ring.isEmpty()) ring.append(OdGePoint3d(ring.first()));

    FluxWarnings warned;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
    if (space.isNull()) return;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr block = OdDbBlockReference::cast(it->entity().get());
        if (block.isNull()) continue;
        const OdGePoint3d at = block->position();
        // A ring of fewer than three corners (-1) holds nothing.
        if (KpGeo::IsPointInPolygon(ring, OdGePoint3d(at.x, at.y, 0.0)) <= 0) continue;
        LuminaireRecord light;
        if (ReadLuminaireFromBlock(block, &light, &warned) == 1) list->Add(light);
    }
}

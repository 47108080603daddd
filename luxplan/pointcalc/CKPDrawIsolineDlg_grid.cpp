// The point dialog's luminaire grid: the rows shown from the luminaire
// records with the lamp choices of "KpData.mdb", every edit of a cell
// written into its record, the cascade of lamp name, model, power and
// flux, rotations and tilts written to the luminaire's block too when they
// are picked or typed (the tilts as the XData "X轴旋转" and "Y轴旋转", whole
// degrees), the check before a calculation and before batch modification,
// and the lamps remembered in 默认光源 of "OrlumDot.mdb".
#include <cmath>

#include "CBatchLightDlg.h"
#include "CKPDrawIsolineDlg.h"
#include "DbBlockReference.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "KpStr.h"
#include "KpXData.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/sql_text.h"
#include "odre.h"
#include "sds.h"

namespace {

const char* const kAngles[] = {"0", "5", "10", "15", "30", "45", "90", "-5", "-10", "-15", "-30", "-45", "-90"};
const char* const kCounts[] = {"1", "2", "3", "4", "5", "0"};
const char kTiltX[] = "X轴旋转";
const char kTiltY[] = "Y轴旋转";
const double kRadiansPerDegree = 0.017453292519943295;

template <size_t N>
CStringArray& Texts(CStringArray& out, const char* const (&texts)[N]) {
    out.RemoveAll();
    for (const char* text : texts) out.Add(text);
    return out;
}

CString Integer(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

double ArchScale() { return KpScale::GetArchScale(odreGetDatabase()); }

// The models of a lamp name, duplicates removed ignoring case.
void LampModels(KpAccess& db, const CString& lampName, CStringArray& models) {
    models.RemoveAll();
    CString sql;
    sql.Format("SELECT [光源型号] FROM [光源] WHERE [光源名称] = '%s'", (LPCSTR)SqlQuoted(lampName));
    db.GetSelData(models, sql);
    KpStr::RemoveSameStr(models, 1);
}

// The flux of one lamp of the table; 0 when it has no such lamp.
int LampFlux(KpAccess& db, const CString& name, const CString& model, int power) {
    CString sql;
    sql.Format("SELECT [光通量] FROM [光源] WHERE [光源名称] = '%s' AND [光源型号] = '%s' AND [功率] = %d",
               (LPCSTR)SqlQuoted(name), (LPCSTR)SqlQuoted(model), power);
    return atoi(FirstValue(db, sql));
}

}  // namespace

int CKPDrawIsolineDlg::FieldOfColumn(int column) const {
    for (int k = 0; k < kLightGridFields; ++k)
        if (m_nCol[k] == column) return k;
    return -1;
}

void CKPDrawIsolineDlg::FillLightGrid() {
    if (!m_pLightGrid || !::IsWindow(m_pLightGrid->GetSafeHwnd())) return;
    const int count = (int)m_luminaires.GetSize();
    m_pLightGrid->SetRowCount(1);
    m_pLightGrid->SetRowCount(count + 1);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;

    CStringArray lampNames, angles, ballasts, counts;
    db->GetSelData(lampNames, "SELECT [光源名称] FROM [光源] ORDER BY [光源名称]");
    KpStr::RemoveSameStr(lampNames, 1);
    Texts(angles, kAngles);
    Texts(counts, kCounts);
    for (int digit = 0; digit <= 9; ++digit) ballasts.Add(Integer(digit));
    const double scale = ArchScale();

    CGridCtrl& grid = *m_pLightGrid;
    auto combo = [&](int row, int field, const CStringArray& options, DWORD style) {
        const int column = m_nCol[field];
        grid.SetCellType(row, column, RUNTIME_CLASS(CGridCellCombo));
        auto* cell = static_cast<CGridCellCombo*>(grid.GetCell(row, column));
        cell->SetOptions(options);
        cell->SetStyle(style);
    };
    auto lampGroup = [&](int row, const LampGroup& lamp, int nameField) {
        grid.SetItemText(row, m_nCol[nameField], lamp.lampName);
        grid.SetItemText(row, m_nCol[nameField + 1], lamp.lampModel);
        grid.SetItemText(row, m_nCol[nameField + 2], Integer(lamp.power));
        grid.SetItemText(row, m_nCol[nameField + 3], Integer(lamp.ballastPower));
        grid.SetItemText(row, m_nCol[nameField + 4], Integer(lamp.count));
        CStringArray models, powers;
        LampModels(*db, lamp.lampName, models);
        CString sql;
        sql.Format("SELECT [功率] FROM [光源] WHERE [光源名称] = '%s'AND [光源型号] = '%s'",
                   (LPCSTR)SqlQuoted(lamp.lampName), (LPCSTR)SqlQuoted(lamp.lampModel));
        db->GetSelData(powers, sql);
        combo(row, nameField, lampNames, CBS_DROPDOWNLIST);
        combo(row, nameField + 1, models, CBS_DROPDOWNLIST);
        combo(row, nameField + 2, powers, CBS_DROPDOWNLIST);
        combo(row, nameField + 3, ballasts, CBS_DROPDOWN);
        combo(row, nameField + 4, counts, CBS_DROPDOWNLIST);
    };

    for (int i = 0; i < count; ++i) {
        // The record takes the precision its row shows.
        m_luminaires[i] = AsShownInGrid(m_luminaires[i], scale);
        const LuminaireRecord& light = m_luminaires[i];
        const int row = i + 1;
        grid.SetItemText(row, m_nCol[kFieldName], light.name);
        grid.SetItemText(row, m_nCol[kFieldModel], light.model);
        for (int field : {kFieldName, kFieldModel})
            grid.SetItemState(row, m_nCol[field], grid.GetItemState(row, m_nCol[field]) | GVIS_READONLY);
        grid.SetItemText(row, m_nCol[kFieldHeight], FormatMountingHeight(light.position.z, scale));
        grid.SetItemText(row, m_nCol[kFieldRotation], FormatRecordAngle(light.rotationZ));
        grid.SetItemText(row, m_nCol[kFieldTiltX], FormatRecordAngle(light.tiltX));
        grid.SetItemText(row, m_nCol[kFieldTiltY], FormatRecordAngle(light.tiltY));
        for (int field : {kFieldRotation, kFieldTiltX, kFieldTiltY}) combo(row, field, angles, CBS_DROPDOWN);
        lampGroup(row, light.lamp1, kFieldLamp1Name);
        lampGroup(row, light.lamp2, kFieldLamp2Name);
        grid.SetItemText(row, m_nCol[kFieldFlux], Integer(light.flux));
        grid.SetItemText(row, m_nCol[kFieldCurve], light.curveTable);
    }
    grid.Invalidate();
    UpdateData(FALSE);
    KpGlb::ActivateHostWindow();
}

int CKPDrawIsolineDlg::ReadLightGrid() {
    if (!UpdateData(TRUE) || !m_pLightGrid) return 0;
    // A list changed behind the grid's back is not the one the engineer sees.
    if (m_pLightGrid->GetRowCount() - 1 != (int)m_luminaires.GetSize()) return 0;
    for (INT_PTR i = 0; i < m_luminaires.GetSize(); ++i)
        if (m_luminaires[i].position.z <= 0.0) {
            ShowMessage("灯具安装高度有误!", MB_ICONWARNING);
            return 0;
        }
    return 1;
}

void CKPDrawIsolineDlg::TakeCell(int row, int field) {
    if (!m_pLightGrid || row < 1 || row > (int)m_luminaires.GetSize()) return;
    LuminaireRecord& light = m_luminaires[row - 1];
    // The text as it was typed or picked; what is no number reads as 0,
    // as the height's check and the flux then show.
    const CString text = m_pLightGrid->GetItemText(row, m_nCol[field]);
    const bool second = field >= kFieldLamp2Name && field <= kFieldLamp2Count;
    LampGroup& lamp = second ? light.lamp2 : light.lamp1;
    switch (field) {
    case kFieldHeight: light.position.z = MountingHeightToDrawing(atof(text), ArchScale()); break;
    case kFieldRotation: light.rotationZ = atof(text); break;
    case kFieldTiltX: light.tiltX = atof(text); break;
    case kFieldTiltY: light.tiltY = atof(text); break;
    case kFieldLamp1Name:
    case kFieldLamp2Name: lamp.lampName = text; break;
    case kFieldLamp1Model:
    case kFieldLamp2Model: lamp.lampModel = text; break;
    case kFieldLamp1Power:
    case kFieldLamp2Power: lamp.power = atoi(text); break;
    case kFieldLamp1Ballast:
    case kFieldLamp2Ballast: lamp.ballastPower = atoi(text); break;
    case kFieldLamp1Count:
    case kFieldLamp2Count: lamp.count = atoi(text); break;
    case kFieldFlux: light.flux = atoi(text); break;
    case kFieldCurve: light.curveTable = text; break;
    default: break;   // name and model are not edited
    }
}

void CKPDrawIsolineDlg::SetCell(int row, int field, const CString& text) {
    m_pLightGrid->SetItemText(row, m_nCol[field], text);
    TakeCell(row, field);
}

void CKPDrawIsolineDlg::UpdateRowFlux(int row, int) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db || !m_pLightGrid || row < 1 || row > (int)m_luminaires.GetSize()) return;
    const LuminaireRecord& light = m_luminaires[row - 1];
    int total = 0;
    for (const LampGroup* lamp : {&light.lamp1, &light.lamp2})
        total += LampFlux(*db, lamp->lampName, lamp->lampModel, lamp->power) * lamp->count;
    SetCell(row, kFieldFlux, Integer(total));
    m_pLightGrid->Invalidate();
}

void CKPDrawIsolineDlg::OnLampModelPicked(int row, int column) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db || !m_pLightGrid || row < 1 || row > (int)m_luminaires.GetSize()) return;
    CGridCtrl& grid = *m_pLightGrid;
    const CString name = grid.GetItemText(row, column - 1), model = grid.GetItemText(row, column);
    CStringArray powers;
    CString sql;
    sql.Format("SELECT [功率] FROM [光源] WHERE [光源名称] = '%s' AND [光源型号] = '%s'", (LPCSTR)SqlQuoted(name),
               (LPCSTR)SqlQuoted(model));
    db->GetSelData(powers, sql);
    KpStr::RemoveSameStr(powers, 1);
    if (powers.GetSize() > 0) {
        if (auto* cell = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, column + 1))) cell->SetOptions(powers);
        SetCell(row, FieldOfColumn(column + 1), powers[0]);
    }
    UpdateRowFlux(row, column);
}

void CKPDrawIsolineDlg::OnLampNamePicked(int row, int column) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db || !m_pLightGrid || row < 1 || row > (int)m_luminaires.GetSize()) return;
    CGridCtrl& grid = *m_pLightGrid;
    CStringArray models;
    LampModels(*db, grid.GetItemText(row, column), models);
    if (models.GetSize() > 0) {
        if (auto* cell = dynamic_cast<CGridCellCombo*>(grid.GetCell(row, column + 1))) cell->SetOptions(models);
        SetCell(row, FieldOfColumn(column + 1), models[0]);
    }
    OnLampModelPicked(row, column + 1);
}

LRESULT CKPDrawIsolineDlg::OnGridComboPicked(WPARAM, LPARAM lParam) {
    const int row = (short)LOWORD(lParam), column = (short)HIWORD(lParam);
    // A row beyond the list has no record to change.
    if (row <= 0 || column < 0 || !m_pLightGrid || row > (int)m_luminaires.GetSize()) return 0;
    const int field = FieldOfColumn(column);
    // The end of the edit took the pick already; a pick of the entry the
    // cell held ends no edit.
    if (field >= 0) TakeCell(row, field);
    switch (field) {
    case kFieldLamp1Name:
    case kFieldLamp2Name: OnLampNamePicked(row, column); break;
    case kFieldLamp1Model:
    case kFieldLamp2Model: OnLampModelPicked(row, column); break;
    case kFieldLamp1Power:
    case kFieldLamp2Power:
    case kFieldLamp1Count:
    case kFieldLamp2Count: UpdateRowFlux(row, column); break;
    case kFieldRotation: WriteRotation(row, m_luminaires[row - 1].rotationZ); break;
    case kFieldTiltX: WriteTilt(row, kTiltX, m_pLightGrid->GetItemText(row, column)); break;
    case kFieldTiltY: WriteTilt(row, kTiltY, m_pLightGrid->GetItemText(row, column)); break;
    default: break;
    }
    return 0;
}

void CKPDrawIsolineDlg::WriteRotation(int row, double degrees) {
    if (row < 1 || row > (int)m_luminaires.GetSize()) return;
    const OdDbObjectId id = m_luminaires[row - 1].blockId;
    if (id.isNull() || id.isErased()) return;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    OdDbBlockReferencePtr block = OdDbBlockReference::cast(object);
    if (!block.isNull()) block->setRotation(degrees * kRadiansPerDegree);
}

void CKPDrawIsolineDlg::WriteTilt(int row, const char* application, const CString& degrees) {
    if (row < 1 || row > (int)m_luminaires.GetSize()) return;
    const OdDbObjectId id = m_luminaires[row - 1].blockId;
    if (id.isNull() || id.isErased()) return;
    KpXData::SetEntXData(id, application, degrees);
}

bool CKPDrawIsolineDlg::TakeTypedAngle(int row, int column) {
    CString typed = m_pLightGrid->GetItemText(row, column);
    double degrees = 0.0;
    if (!KpStr::IsDigit(&degrees, typed)) {
        ShowMessage("角度只能为数字!", MB_ICONEXCLAMATION);
        return false;
    }
    // The record, the block and its XData hold whole degrees, as the angle
    // list does.
    const CString whole = Integer((int)std::lround(degrees));
    SetCell(row, FieldOfColumn(column), whole);
    switch (FieldOfColumn(column)) {
    case kFieldRotation: WriteRotation(row, m_luminaires[row - 1].rotationZ); break;
    case kFieldTiltX: WriteTilt(row, kTiltX, whole); break;
    case kFieldTiltY: WriteTilt(row, kTiltY, whole); break;
    default: break;
    }
    return true;
}

void CKPDrawIsolineDlg::OnLightGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* item = reinterpret_cast<NM_GRIDVIEW*>(pNMHDR);
    const int row = item->iRow, column = item->iColumn;
    if (row < 1 || !m_pLightGrid) return;
    const int field = FieldOfColumn(column);
    switch (field) {
    case kFieldLamp1Ballast:
    case kFieldLamp2Ballast:
        if (!KpStr::IsDigit(nullptr, m_pLightGrid->GetItemText(row, column))) {
            ShowMessage("镇流器功率只能为数字!", MB_ICONEXCLAMATION);
            m_pLightGrid->SetItemText(row, column, "0");
            m_pLightGrid->Invalidate();
        }
        TakeCell(row, field);
        break;
    case kFieldRotation:
    case kFieldTiltX:
    case kFieldTiltY:
        // A text that is no angle is refused: the grid puts the old one back.
        if (!TakeTypedAngle(row, column)) *pResult = -1;
        break;
    default:
        if (field >= 0) TakeCell(row, field);
        break;
    }
}

void CKPDrawIsolineDlg::OnBatchModify() {
    if (!HasCurrentDocument() || !ReadLightGrid()) return;
    const CCellRange range = m_pLightGrid->GetSelectedCellRange();
    if (!range.IsValid()) return;
    CStringArray names, models;
    CArray<int, int> indexes;
    for (int row = std::max(range.GetMinRow(), 1); row <= range.GetMaxRow(); ++row) {
        bool selected = false;
        for (int column = 0; column < kLightGridFields && !selected; ++column)
            selected = m_pLightGrid->IsCellSelected(row, column);
        if (!selected || row > (int)m_luminaires.GetSize()) continue;
        indexes.Add(row - 1);
        names.Add(m_luminaires[row - 1].name);
        models.Add(m_luminaires[row - 1].model);
    }
    if (indexes.GetSize() == 0) return;
    KpStr::RemoveSameStr(names, 1);
    KpStr::RemoveSameStr(models, 1);
    if (names.GetSize() > 1 || models.GetSize() > 1) {
        ShowMessage("请选择同一名称、型号的灯具!", MB_ICONSTOP);
        return;
    }
    LuminaireArray taken;
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i) taken.Add(m_luminaires[indexes[i]]);
    CResourceOverride resources;
    CBatchLightDlg batch(nullptr);
    if (batch.RunBatchModify(taken) != IDOK || batch.m_lights.GetSize() != indexes.GetSize()) return;
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i) m_luminaires[indexes[i]] = batch.m_lights[i];
    FillLightGrid();
}

void CKPDrawIsolineDlg::SaveDefaultLamps() {
    if (!UpdateData(TRUE)) return;
    if (!m_pResultGrid || !::IsWindow(m_pResultGrid->GetSafeHwnd()) || !m_pLightGrid) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db || (int)m_luminaires.GetSize() != m_pLightGrid->GetRowCount() - 1) return;
    for (INT_PTR i = 0; i < m_luminaires.GetSize(); ++i) {
        const LuminaireRecord& light = m_luminaires[i];
        const CString curve = SqlQuoted(light.curveTable);
        const CString name = SqlQuoted(light.name), model = SqlQuoted(light.model);
        const LampGroup &lamp1 = light.lamp1, &lamp2 = light.lamp2;
        CString sql;
        sql.Format("SELECT [灯具名称],[灯具型号] FROM [默认光源] WHERE [灯具名称] = '%s' AND [灯具型号] = '%s'",
                   (LPCSTR)name, (LPCSTR)model);
        CStringArray found;
        if (db->GetSelData(found, sql) > 0 && found.GetSize() > 0) {
            sql.Format("UPDATE [默认光源] SET [光源名称]\t='%s', \t\t\t\t\t\t   [光源型号]\t= '%s', "
                       "\t\t\t\t\t\t\t\t\t\t\t\t[功率]\t\t= %d , \t\t\t\t\t\t\t\t\t\t\t\t[镇流器功率]= %d, "
                       "\t\t\t\t\t\t\t\t\t\t\t\t[数量]\t\t= %d ,\t\t\t\t\t\t\t\t\t\t\t\t[光源名称1] ='%s', "
                       "\t\t\t\t\t\t\t\t\t\t\t\t[光源型号1] = '%s', \t\t\t\t\t\t\t\t\t\t\t\t[功率1]\t\t= %d , "
                       "\t\t\t\t\t\t\t\t\t\t\t\t[镇流器功率1]= %d, \t\t\t\t\t\t\t\t\t\t\t\t[数量1]\t\t= %d ,"
                       "\t\t\t\t\t\t\t\t\t\t\t\t[光通量]\t= %d ,\t\t\t\t\t\t\t\t\t\t\t\t[配光曲线表] = "
                       "'%s'\t\t\t\t\t\t\t\t\t\t\t\tWHERE [灯具型号] = '%s' AND [灯具名称] = '%s'",
                       (LPCSTR)SqlQuoted(lamp1.lampName), (LPCSTR)SqlQuoted(lamp1.lampModel), lamp1.power,
                       lamp1.ballastPower, lamp1.count, (LPCSTR)SqlQuoted(lamp2.lampName),
                       (LPCSTR)SqlQuoted(lamp2.lampModel), lamp2.power, lamp2.ballastPower, lamp2.count, light.flux,
                       (LPCSTR)curve, (LPCSTR)model, (LPCSTR)name);
        } else {
            sql.Format("INSERT INTO [默认光源] (配光曲线表,光源名称,光源型号,功率,镇流器功率,数量,光源名称1,光源型号1,"
                       "功率1,镇流器功率1,数量1,光通量,灯具型号,灯具名称) \t\t\t\tvalues "
                       "('%s','%s','%s',%d,%d,%d,'%s','%s',%d,%d,%d,%d,'%s','%s')",
                       (LPCSTR)curve, (LPCSTR)SqlQuoted(lamp1.lampName), (LPCSTR)SqlQuoted(lamp1.lampModel),
                       lamp1.power, lamp1.ballastPower, lamp1.count, (LPCSTR)SqlQuoted(lamp2.lampName),
                       (LPCSTR)SqlQuoted(lamp2.lampModel), lamp2.power, lamp2.ballastPower, lamp2.count, light.flux,
                       (LPCSTR)model, (LPCSTR)name);
        }
        // A statement that fails leaves its row; the next one is written.
        db->ExecuteSQL(sql);
    }
}

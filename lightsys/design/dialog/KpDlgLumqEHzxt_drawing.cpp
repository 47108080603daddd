// What connects the design dialog with the drawing and with the style
// editor: the draw button hands the design box to the hand-draw
// sub-command; the edit button runs the style editor on the chosen style
// and takes the style chosen there back through the shared memory
// "TestMemShare"; 图面读取 starts LUMQ_HZXT_TMDQ, which loads the record of
// a drawn diagram; and LoadBoxIntoDialog, which also loads a typical
// scheme chosen in the list or the gallery.
#include "KpDlgLumqEHzxt.h"

#include "GridCtrl.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "design_commands.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/design/box_record_xdata.h"
#include "odre.h"
#include "sds.h"
#include "styledesk/records/StyleNameShare.h"
#include "suite_caption.h"

namespace {

KpDlgLumqEHzxt* openDesignDialog() {
    auto* dialog = static_cast<KpDlgLumqEHzxt*>(lightsysGlobals.designDialog);
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? dialog : nullptr;
}

}  // namespace

void KpDlgLumqEHzxt::OnDrawButton() {
    LsModuleGlobals& g = lightsysGlobals;
    UpdateData(TRUE);
    if (!GetCurrentDocument()) return;
    CString name, style;
    m_cmbScheme.GetWindowText(name);
    name.Trim();
    if (name.IsEmpty()) {
        MessageBox("典型方案名称不能为空!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (CircuitRowCount() < 1) {
        MessageBox("配电箱没有回路数据，无法进行绘制!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_cmbStyle.GetWindowText(style);
    style.Trim();
    if (style.IsEmpty()) {
        MessageBox("绘制样式不能为空!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    LsDistBox& box = g.designBox;
    box.schemeName = name;
    box.styleName = style;
    box.style.styleFile = g.styleFile;
    if (!box.style.ReadFromFile(style)) {
        MessageBox("读取照明系统数据失败!", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (g.handOverState == 100) box.averageCos = "0.8";
    g.drawingBox = box;
    g.drawingBox.saveFlag = 0;
    LsSystemCalc::AdjustShortLinks(g.drawingBox);
    OdDbDatabase* db = odreGetDatabase();
    g.scaleRatio = KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
    KpGlb::StartSubCommand("LUMQ_HANDDRAW ");
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnEditStyle() {
    LsModuleGlobals& g = lightsysGlobals;
    // The memory stays open while the editor runs; the editor only opens it.
    StyleNameShare share(kDrawingStyleShareName);
    if (!share.CreateStyleNameShare()) {
        AfxMessageBox("Failed to Alloocate");
        return;
    }
    CString current;
    int selected = m_cmbStyle.GetCurSel();
    if (selected != CB_ERR) m_cmbStyle.GetLBText(selected, current);
    // At most 127 bytes and the terminating zero, cut on a whole character.
    if (!share.WriteStyleNameShare(current)) {
        AfxMessageBox("Failed to Map");
        return;
    }

    // While the editor runs, the host and its windows go on answering their
    // messages; this dialog takes no input meanwhile, as under a modal
    // window, so nothing here changes under the exchange.
    HWND self = GetSafeHwnd();
    EnableWindow(FALSE);
    RunProcessAndWait(g.styleEditorProgram, " SETLUMQSYL");
    if (g.designDialog != this || !::IsWindow(self)) return;
    EnableWindow(TRUE);

    CString chosen;
    ReadStyleNameFromSharedMemory(chosen);
    int at = m_cmbStyle.FindStringExact(-1, chosen);
    if (at == CB_ERR) {
        m_cmbStyle.AddString(chosen);
        at = m_cmbStyle.FindStringExact(-1, chosen);
        if (at == CB_ERR) at = 0;
    }
    m_nStyleIndex = at;
    m_cmbStyle.SetCurSel(at);
    OnStyleChange();
    UpdateData(FALSE);
}

// The other program's text is read as the editor reads it: within the
// memory's 128 bytes, and never ending in half a character.
int KpDlgLumqEHzxt::ReadStyleNameFromSharedMemory(CString& name) {
    return StyleNameShare(kDrawingStyleShareName).ReadStyleNameShare(name);
}

void KpDlgLumqEHzxt::ReadDiagramRecord(OdDbObjectId bus) { ReadBoxXData(lightsysGlobals.designBox, bus); }

void KpDlgLumqEHzxt::OnReadBackButton() {
    if (!GetCurrentDocument()) return;
    KpGlb::StartSubCommand("LUMQ_HZXT_TMDQ ");
}

void KpDlgLumqEHzxt::OnSchemeSelChange() { LoadBoxIntoDialog(OdDbObjectId(), 1); }

void KpDlgLumqEHzxt::OnSchemeGalleryClick() {
    UpdateData(TRUE);
    CString name = m_gallery[1].getCurSelBlockName();
    CString shown;
    m_cmbScheme.GetWindowText(shown);
    if (name == shown) return;
    int at = m_cmbScheme.FindStringExact(-1, name);
    if (at != CB_ERR) {
        m_cmbScheme.SetWindowText(name);
        m_cmbScheme.SetCurSel(at);
        LoadBoxIntoDialog(OdDbObjectId(), 1);
    }
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::LoadBoxIntoDialog(OdDbObjectId entity, int fromScheme) {
    LsModuleGlobals& g = lightsysGlobals;
    LsDistBox& box = g.designBox;
    // Without its grid (its databases did not open) the dialog has nothing
    // to load into.
    if (!m_pGrid || (fromScheme && m_cmbScheme.GetCurSel() == CB_ERR)) return;
    UpdateData(TRUE);
    ClearDesignBox();

    CString schemeName;
    if (fromScheme) {
        m_cmbScheme.GetLBText(m_cmbScheme.GetCurSel(), schemeName);
        m_strSchemeName = schemeName;
        ReadBoxRecord(schemeName, GetModeLibraryPath(2) + schemeName + ".txt");
        UpdateData(FALSE);
    } else {
        ReadDiagramRecord(entity);
        int at = m_cmbStyle.FindStringExact(-1, box.styleName);
        if (at != CB_ERR) m_nStyleIndex = at;
        m_strSchemeName = box.schemeName;
        m_strBoxNumber = box.boxNumber;
        UpdateData(FALSE);
    }
    FillCircuitGrid();
    m_clipboard.RemoveAll();
    m_cmbScheme.SetWindowText(schemeName);

    if (CircuitRowCount() < 1) {
        m_nEditRow = 0;
        m_pGrid->Refresh();
        DrawSchemePreview();
        UpdateData(FALSE);
        return;
    }
    m_nEditRow = 1;
    m_pGrid->EnsureVisible(1, 0);
    m_pGrid->SetFocusCell(1, 0);
    m_pGrid->SetSelectedRange(1, 0, 1, 9);
    for (int row = 1; row <= CircuitRowCount(); ++row) SetRowChoices(row, m_pGrid->GetItemText(row, 4));
    m_pGrid->Invalidate();

    box.mainCircuit.components.SetSize(2, 1);
    for (int slot = 1; slot <= 2; ++slot) ShowSlotComponent(slot, box.mainCircuit.components[slot - 1]);
    UpdateData(FALSE);

    if (!box.circuits.IsEmpty()) {
        m_nEditRow = 1;
        m_curCircuit = box.circuits[0];
        box.circuits[0].components.SetSize(3, 2);
        m_curCircuit = box.circuits[0];
        for (int j = 0; j < 3; ++j) m_cmbModel[2 - j].SetWindowText(m_curCircuit.components[j].model);
        UpdateData(FALSE);
        UpdateBoxLoads();
        UpdateBoxSettingCurrent(0);
        ShowCircuitSettingCurrent(0);
        if (!ShowCircuitComponents()) return;
    }
    m_pGrid->Invalidate();
    m_gallery[1].setSeledBlockName(m_strSchemeName);
    m_gallery[1].refreshWindow();
    UpdateData(FALSE);

    CString style;
    m_cmbStyle.GetWindowText(style);
    if (!style.IsEmpty()) box.style.ReadFromFile(style);
    m_pGrid->Refresh();
    DrawSchemePreview();
    UpdateData(FALSE);
}

extern "C" LS_COMMAND_EXPORT void Lumq_Hzxt_Tmdq() {
    KpDlgLumqEHzxt* dialog = openDesignDialog();
    if (!dialog) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    LsModeScope own(dialog->SystemMode());
    dialog->ShowWindow(SW_HIDE);
    OdDbObjectIdArray picked;
    KpGlb::SelectObjects(picked, "\n请选择照明系统<右键确认>：", nullptr, nullptr, nullptr, 0);
    if (openDesignDialog() != dialog) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    if (picked.isEmpty()) {
        sds_printf("\n在当前文档中没有找到照明系统的图形!");
        dialog->ShowWindow(SW_SHOW);
        return;
    }
    // The bus of a drawn diagram carries its record.
    OdDbObjectIdArray buses;
    KpEnt::GetEntIds(buses, picked, CString("系统模型名称"), CString(""), CString("AcDbPolyline"));
    if (buses.size() == 1) dialog->LoadBoxIntoDialog(buses[0], 0);
    else sds_printf("\n没有得到照明系统的数据!");
    dialog->ShowWindow(SW_SHOW);
}

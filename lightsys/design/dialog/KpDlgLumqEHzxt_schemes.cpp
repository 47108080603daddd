// The design dialog's typical schemes: saving the box under the name of
// the scheme combo (its file at once, its picture block afterwards through
// the hand-draw sub-command) and deleting a scheme (block, file and list
// entry). A scheme exists twice, as a file of the mode's scheme folder and
// as a block of the mode's scheme library drawing; the gallery shows the
// blocks.
//
// A save is confirmed only once its picture is in the library, and a
// picture that could not be made is reported; a scheme without a block -
// its picture never made, or gone - can be deleted all the same. The
// library is written whole, never over itself.
#include "KpDlgLumqEHzxt.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "GridCtrl.h"
#include "KpGlb.h"
#include "KpScale.h"
#include "OdError.h"
#include "file_checks.h"
#include "library_drawing.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "odre.h"
#include "sds.h"
#include "styledesk/records/record_names.h"
#include "suite_caption.h"

namespace {

CString schemeFileOf(const CString& name) { return GetModeLibraryPath(2) + name + ".txt"; }

// The entry of the list equal to the text as a whole, letter case ignored.
int entryOf(CComboBox& list, const CString& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetLBText(i, entry);
        if (entry.CompareNoCase(text) == 0) return i;
    }
    return CB_ERR;
}

}  // namespace

void KpDlgLumqEHzxt::OnSaveScheme() {
    LsModuleGlobals& g = lightsysGlobals;
    if (!GetCurrentDocument()) return;
    UpdateData(TRUE);
    CString name;
    m_cmbScheme.GetWindowText(name);
    name.Trim();
    if (name.IsEmpty()) {
        MessageBox("典型方案名称不能为空!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The name is the scheme file's: one that leads out of the scheme
    // folder is refused before any file is looked at by it.
    if (!CheckRecordName(name, "典型方案")) return;
    if (CircuitRowCount() < 1) {
        MessageBox("配电箱没有回路数据，无法进行保存!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (baseutil::FileExists(schemeFileOf(name))) {
        CString question;
        question.Format("典型系统:%s已存在,是否覆盖?", (const char*)name);
        if (MessageBox(question, kVaelmorCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    }
    CString style;
    m_cmbStyle.GetWindowText(style);
    style.Trim();
    if (style.IsEmpty()) {
        MessageBox("绘制样式不能为空!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!SaveSchemeFile()) return;

    LsDistBox& box = g.designBox;
    box.schemeName = name;
    box.styleName = style;
    box.style.styleFile = g.styleFile;
    box.libraryDrawing = GetModeLibraryPath(1);
    if (!box.style.ReadFromFile(style)) {
        MessageBox("读取照明系统数据失败!", kVaelmorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    g.drawingBox = box;
    g.drawingBox.saveFlag = 1;
    LsSystemCalc::AdjustShortLinks(g.drawingBox);
    OdDbDatabase* db = odreGetDatabase();
    g.scaleRatio = KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
    // The save is confirmed when the picture is in the library
    // (SchemePictureSaved), not before: until then the file has no picture.
    m_strSchemeBeingSaved = name;
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("LUMQ_HANDDRAW ", 1);
}

int KpDlgLumqEHzxt::SaveSchemeFile() {
    LsModuleGlobals& g = lightsysGlobals;
    UpdateData(TRUE);
    CString name;
    m_cmbScheme.GetWindowText(name);
    name.Trim();
    // A name the scheme file cannot have is never listed, so that no later
    // delete reaches a file outside the scheme folder by it.
    if (!CheckRecordName(name, "典型方案")) return 0;
    // The name is listed once, in its sorted place, as it was written now.
    int at = entryOf(m_cmbScheme, name);
    if (at != CB_ERR) {
        m_cmbScheme.DeleteString(at);
        m_cmbScheme.SetWindowText(name);
    }
    m_cmbScheme.SetCurSel(m_cmbScheme.AddString(name));

    LsDistBox& box = g.designBox;
    CString style;
    m_cmbStyle.GetWindowText(style);
    box.schemeName = name;
    box.boxNumber = m_strBoxNumber;
    box.styleName = style;
    box.schemeFile = schemeFileOf(name);
    box.saveFlag = 1;
    // The box keeps its load in watts: the kilowatt text of edit 1043 is
    // what it shows, worked out from the circuits, and stays out of it.
    if (!box.SaveScheme()) return 0;
    m_strSchemeName = name;
    UpdateData(FALSE);
    return 1;
}

OdResult KpDlgLumqEHzxt::RemoveSchemeBlock(CString schemeName, OdDbDatabase* library) {
    if (!library) return eNullDatabase;
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(library->getBlockTableId().openObject(OdDb::kForWrite).get());
    if (blocks.isNull()) return eNotFound;
    OdDbObjectId id = blocks->getAt(KpGlb::TransToOdStr(schemeName));
    if (id.isNull()) return eInvalidInput;
    OdResult result = eInvalidInput;
    OdDbObjectPtr block = id.openObject(OdDb::kForWrite);
    if (!block.isNull()) {
        blocks->removeRecord(id);
        result = block->erase();
        for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(true, true); !it->done(); it->step(true, true)) {
            OdDbSymbolTableRecordPtr record = it->getRecord(OdDb::kForRead);
            odreCloseIt(0, library, blocks.get(), record.get());
        }
    }
    return result;
}

void KpDlgLumqEHzxt::OnDeleteScheme() {
    if (!GetCurrentDocument()) return;
    UpdateData(TRUE);
    CString name;
    m_cmbScheme.GetWindowText(name);
    const int at = entryOf(m_cmbScheme, name);
    if (at == CB_ERR) {
        MessageBox("请选择要删除的典型方案!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Whatever put the name in the list, the file deleted by it lies in
    // the scheme folder: the rule of a scheme's name is checked again.
    if (!CheckRecordName(name, "典型方案")) return;
    if (MessageBox("是否删除典型方案?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        UpdateData(FALSE);
        return;
    }
    try {
        // A scheme whose picture was never made, or has gone, has no block:
        // it is deleted all the same, or it could never be.
        OdResult removed = RemoveSchemeBlock(name, m_pSchemeLibDb.get());
        if (removed != eOk && removed != eInvalidInput) {
            MessageBox("删除典型方案出错!", kVaelmorCaption, MB_OK | MB_ICONERROR);
            return;
        }
        // A file that is gone already needs no deleting.
        const CString file = schemeFileOf(name);
        if (!DeleteFileA(file) && baseutil::FileExists(file)) {
            MessageBox("删除典型方案出错!", kVaelmorCaption, MB_OK | MB_ICONERROR);
            return;
        }
        if (!WriteLibraryDrawing(m_pSchemeLibDb.get(), GetModeLibraryPath(1))) {
            MessageBox("删除典型方案出错!", kVaelmorCaption, MB_OK | MB_ICONERROR);
            return;
        }
        UpdateData(FALSE);
        RefreshSchemeGallery();
        m_cmbScheme.DeleteString(at);
        if (m_pGrid) m_pGrid->SetRowCount(m_pGrid->GetFixedRowCount());
        UpdateData(TRUE);
        if (m_cmbScheme.GetCount() > 0) {
            m_cmbScheme.SetCurSel(0);
            LoadBoxIntoDialog(OdDbObjectId(), 1);
            return;
        }
        // No scheme is left to load: the box goes with its grid, so that
        // the rows and the box's circuits stay one to one.
        m_cmbScheme.SetCurSel(-1);
        m_cmbScheme.SetWindowText("");
        m_strSchemeName.Empty();
        ClearDesignBox();
        m_nEditRow = 0;
        UpdateBoxLoads();
        if (m_pGrid) m_pGrid->Refresh();
        DrawSchemePreview();
        UpdateData(FALSE);
    } catch (const OdError& e) {
        sds_printf("\nError Code: %s\n", (const char*)KpGlb::TransToCStr(e.description()));
    }
}

void KpDlgLumqEHzxt::SchemePictureSaved(const CString& schemeName) {
    if (m_strSchemeBeingSaved.IsEmpty() || m_strSchemeBeingSaved != schemeName) return;
    m_strSchemeBeingSaved.Empty();
    MessageBox("保存成功!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void KpDlgLumqEHzxt::SchemePictureFailed(const CString& schemeName) {
    m_strSchemeBeingSaved.Empty();
    CString text;
    text.Format("典型方案%s的图形保存失败，方案数据已保存!", (const char*)schemeName);
    MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONERROR);
}

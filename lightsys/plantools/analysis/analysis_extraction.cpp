// The extractions of the system analysis dialog: the systems of the whole
// current drawing (提取本图系统) and of drawings chosen on disk (提取多图
// 系统), each ending as the window selection of LUMQ_XTFX_SEL ends: every
// circuit gets the default demand factor and the grids are refreshed.
//
// The drawings chosen together make one set: a box found in two of them
// is one box with the circuits and devices of both. A file that cannot be
// read as a drawing is named in the warnings and on the command line, and
// the others are still read. See KpDlgLumqEXtfx.h.
#include "DbHostAppServices.h"
#include "KpComDlg.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpModelessDialog.h"
#include "OdError.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/plan_paths.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "lightsys/plantools/analysis_commands.h"
#include "lightsys/plantools/plan_collection.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kNoBoxes[] = "您没有选到配电箱数据!";
const char kCloseAllocationFirst[] = "请先关闭回路分配对话框，刷新当前图纸数据，否则无法提取修改后的数据!";

// The palette's lists may hold tags not yet written: the extraction waits
// until it is closed. (Its window, in the place the module keeps for it.)
bool allocationPaletteOpen() { return KpModelessDialog::OpenIn(lightsysGlobals.allocationDialog) != nullptr; }

// A drawing of the disk read into a database of its own; null, with the
// library's error in reason, when the file is no drawing it can read.
OdDbDatabasePtr readDrawing(const CString& file, CString& reason) {
    OdDbDatabase* current = odreGetDatabase();
    OdDbHostAppServices* services = current ? current->appServices() : nullptr;
    if (!services) services = odDbDefaultAppServices();
    OdDbDatabasePtr database = services->createDatabase(false);
    try {
        database->readFile(KpGlb::TransToOdStr(file), false, Oda::kShareDenyWrite, OdString::kEmpty);
    } catch (const OdError& error) {
        reason = KpGlb::TransToCStr(error.description());
        return OdDbDatabasePtr();
    }
    return database;
}

}  // namespace

void KpDlgLumqEXtfx::FinishExtraction() {
    CString factor;
    factor.Format("%.2f", lightsysGlobals.defaultDemandFactor);
    LsPlanSet& set = lightsysGlobals.planSet;
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b)
        for (INT_PTR c = 0; c < set.boxes[b].circuits.GetSize(); ++c) set.boxes[b].circuits[c].demandFactor = factor;
    RefreshGrids();
}

void KpDlgLumqEXtfx::ExtractThisDrawing() {
    if (allocationPaletteOpen()) {
        MessageBox(kCloseAllocationFirst, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!GetCurrentDocument()) return;
    CString fullPath, title, extension;
    GetDrawingPathParts(fullPath, m_drawingFolder, title, extension);
    LsPlanSet& set = lightsysGlobals.planSet;
    EmptyPlanSet(set);
    m_collectionNotes.RemoveAll();
    OdDbObjectIdArray entities;
    if (KpGlb::SelectObjects(entities, "", nullptr, nullptr, nullptr, 1) == 0) {
        sds_printf("\n在当前文档中没有找到平面图形!");
        // The set is empty now: the grids must not go on showing the last one.
        RefreshGrids();
        return;
    }
    if (!CollectPlanSystems(set, entities, odreGetDatabase(), &m_collectionNotes))
        MessageBox(kNoBoxes, kVaelmorCaption, MB_OK | MB_ICONERROR);
    FinishExtraction();
}

void KpDlgLumqEXtfx::ExtractSeveralDrawings() {
    if (allocationPaletteOpen()) {
        MessageBox(kCloseAllocationFirst, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!GetCurrentDocument()) return;
    CStringArray files;
    CString folder = "c:\\";
    CString type = "*.dwg";
    if (KpComDlg::SelectFiles(files, folder, type) <= 0) return;

    LsPlanSet& set = lightsysGlobals.planSet;
    EmptyPlanSet(set);
    m_collectionNotes.RemoveAll();
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CString reason;
        OdDbDatabasePtr drawing = readDrawing(files[i], reason);
        if (drawing.isNull()) {
            CString text;
            text.Format("图纸 %s 无法读取(%s)，已跳过!", (const char*)files[i], (const char*)reason);
            m_collectionNotes.Add(text);
            sds_printf("\n%s", (const char*)text);
            continue;
        }
        OdDbObjectIdArray references;
        KpEnt::GetEntIds(references, CStringArray(), CStringArray(), CString("AcDbBlockReference"), drawing.get());
        if (references.isEmpty()) continue;
        if (!CollectPlanSystems(set, references, drawing.get(), &m_collectionNotes, files[i]))
            MessageBox(kNoBoxes, kVaelmorCaption, MB_OK | MB_ICONERROR);
    }
    FinishExtraction();
}

void Lumq_Xtfx_Sel() {
    if (allocationPaletteOpen()) {
        ::MessageBoxA(nullptr, kCloseAllocationFirst, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    KpDlgLumqEXtfx* dialog = KpDlgLumqEXtfx::Current();
    if (!dialog) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    dialog->ShowWindow(SW_HIDE);
    OdDbObjectIdArray selected;
    const int count = KpGlb::SelectObjects(selected, "\n请选择平面图形<右键确认>：");
    dialog = KpDlgLumqEXtfx::Current();
    if (!dialog) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    if (count == 0) {
        sds_printf("\n在当前文档中没有找到平面图形!");
        dialog->ShowWindow(SW_SHOW);
        return;
    }
    LsPlanSet& set = lightsysGlobals.planSet;
    EmptyPlanSet(set);
    dialog->m_collectionNotes.RemoveAll();
    if (!CollectPlanSystems(set, selected, odreGetDatabase(), &dialog->m_collectionNotes))
        ::MessageBoxA(nullptr, kNoBoxes, kVaelmorCaption, MB_OK | MB_ICONERROR);
    dialog->ShowWindow(SW_SHOW);
    dialog->FinishExtraction();
}

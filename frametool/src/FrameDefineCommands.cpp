// The commands that carry out the definition page's steps and the
// replacement page's batch: FRAMETOOL_TC_PLACE inserts the chosen title
// block or countersign bar, FRAMETOOL_TC_SAVE writes the selected frame
// into the library file the page prepared, FRAMETOOL_TKTOOL_REPLACE
// replaces the title block of every frame drawing of a folder.
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "FrameDefinePage.h"
#include "FrameReplacePage.h"
#include "FrameToolModule.h"
#include "FrameToolWindows.h"
#include "FrameUtilities.h"
#include "GeMatrix3d.h"
#include "KpBlock.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "KpTable.h"
#include "KpXData.h"
#include "TitleBlockReplace.h"
#include "frametool/FrameInfo.h"
#include "odre.h"
#include "sds.h"

namespace {

const OdGePoint3d kFarPoint(-100000000.0, 0, 0);

void activateHost() {
    if (HWND main = sds_getmainhwnd()) ::SetActiveWindow(main);
}

bool isClass(const OdDbObjectId& id, const char* name) { return KpEnt::GetEntTypeName(id).CompareNoCase(name) == 0; }

void moveAll(OdDbObjectIdArray& ids, const OdGeVector3d& by) {
    OdGeMatrix3d m = OdGeMatrix3d::translation(by);
    for (unsigned int i = 0; i < ids.size(); ++i) {
        OdDbEntityPtr e = OdDbEntity::cast(ids[i].openObject(OdDb::kForWrite));
        if (!e.isNull()) KpEnt::TransformEnt(e.get(), m);
    }
}

}  // namespace

int SaveFrame(OdDbObjectIdArray& selection, CString path) {
    if (!CFileFind().FindFile(path) || !KpStr::IsFileName(path)) return 0;
    if (ReadFrameDrawing(path).isNull()) return 0;
    // The target is the page's empty placeholder or the frame being
    // replaced: its text styles are no business of the drawing's, so none
    // are copied over the user's styles of the same name.
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    OdGePoint3d m = OdGePoint3d::kOrigin;
    CStringArray noApplications, noValues, borders;
    borders.Add("AcDbLine");
    borders.Add("AcDbPolyline");
    OdDbObjectIdArray lines;
    KpEnt::GetEntIds(lines, selection, noApplications, noValues, borders);
    OdGeExtents3d extents;
    if (!lines.empty() && KpEnt::GetEntExtents(extents, lines) == eOk && extents.isValidExtents()) m = extents.minPoint();
    moveAll(selection, OdGePoint3d::kOrigin - m);
    bool written = false;
    try {
        OdDbDatabasePtr frame = db->wblock(selection, OdGePoint3d::kOrigin);
        written = !frame.isNull() && WriteDwgFile(frame.get(), path) == eOk;
    } catch (const OdError&) {
        written = false;
    }
    moveAll(selection, m.asVector());
    return written ? 1 : 0;
}

FRAMETOOL_COMMAND void FRAMETOOL_TC_PLACE() {
    FrameDefinePage* page = FrameTool().definePage;
    if (!page) {
        sds_printf(kWindowClosed);
        return;
    }
    if (page->Library().isNull()) {
        sds_printf("\n调用图库失败.\n");
        return;
    }
    activateHost();
    const CString block = page->ChosenBlock();
    if (block.IsEmpty()) {
        sds_printf("\n没有选择块!");
        return;
    }
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    odreGetDocManager();
    OdDbObjectId blockId;
    if (KpBlock::createBlockFromDwg(blockId, page->Library().get(), block, 0, "", db) != eOk) {
        odreGetDocManager();
        return;
    }
    if (!blockId.isValid()) {
        sds_printf("\n创建块失败!");
        odreGetDocManager();
        return;
    }
    // The block goes on the current layer, which a locked layer would
    // refuse while it is dragged: it is opened for the drag and locked again.
    const OdDbObjectId layer = GetCurrentLayerId();
    bool relock = false;
    {
        OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.openObject());
        relock = !record.isNull() && record->isLocked();
    }
    int on = 1, unlocked = 0, locked = 1, thawed = 0;
    if (relock) KpTable::SetLayerProperty(layer, &on, &unlocked, &thawed, nullptr, nullptr);
    OdDbBlockReferencePtr reference = new OdDbBlockReference(kFarPoint, blockId);
    OdDbObjectId placed = AppendToModelSpace(reference.get());
    reference.release();
    if (placed.isNull()) {
        sds_printf("\n创建块失败!");
    } else {
        OdDbObjectIdArray ids, moved;
        ids.push_back(placed);
        OdGePoint3d base = kFarPoint;
        KpEnt::JigMove(moved, nullptr, ids, &base, 0, 0);
        KpEnt::DeleteEnt(ids);
    }
    if (relock) KpTable::SetLayerProperty(layer, &on, &locked, &thawed, nullptr, nullptr);
    odreGetDocManager();
    RestoreToolWindow();
    sds_regenall();
}

FRAMETOOL_COMMAND void FRAMETOOL_TC_SAVE() {
    FrameDefinePage* page = FrameTool().definePage;
    if (!page) {
        sds_printf(kWindowClosed);
        return;
    }
    const CString path = page->SavePath();
    activateHost();
    if (!odreGetDatabase()) {
        page->RemovePlaceholder();
        return;
    }
    OdDbObjectIdArray selection;
    if (KpGlb::SelectObjects(selection, "\n请选择一个完整的图框:") == 0) {
        sds_printf("\n您没有选择图框!");
        page->RemovePlaceholder();
        return;
    }
    int points = 0, titleBlocks = 0;
    for (unsigned int i = 0; i < selection.size(); ++i) {
        CString value;
        if (isClass(selection[i], "AcDbPoint") && KpXData::GetEntXData(value, selection[i], frametool::kInfoApplications[0]) == eOk)
            ++points;
        if (isClass(selection[i], "AcDbBlockReference") && IsTitleBlockName(KpEnt::GetEntName(selection[i]))) ++titleBlocks;
    }
    if (points == 0) sds_printf("\n您选择的图框没有设置图框信息点,这将导致图框自动功能不能正确使用!\n");
    else if (titleBlocks == 0) sds_printf("\n您选择的图框没有图戳,这将导致图框自动功能不能正确使用!\n");
    if (titleBlocks > 1 || points > 1) sds_printf("\n请您每次只选择一个完整图框,否则将导致图框自动功能不能正确使用!\n");
    if (SaveFrame(selection, path)) {
        sds_printf("图框保存成功!\n");
    } else {
        sds_printf("图框保存失败!\n");
        page->RemovePlaceholder();
    }
    RestoreToolWindow();
}

FRAMETOOL_COMMAND void FRAMETOOL_TKTOOL_REPLACE() {
    FrameReplacePage* page = FrameTool().replacePage;
    if (!page) {
        sds_printf(kWindowClosed);
        return;
    }
    OdDbDatabasePtr library = page->Library();
    const CString chosen = page->ChosenBlock();
    const CString folder = page->Folder();
    // A block missing from the library, or one without contents, would
    // leave every title block of the folder empty, and an empty folder
    // would send the search into the host's own folder: nothing is touched
    // then.
    OdDbObjectIdArray libraryContents;
    if (!library.isNull() && !chosen.IsEmpty()) {
        OdDbObjectId libraryBlock;
        if (GetRecordId(OdDbBlockTableRecord::desc(), chosen, libraryBlock, library.get()) == 0)
            CollectBlockEntities(libraryBlock, libraryContents, "");
    }
    if (library.isNull() || libraryContents.empty() || folder.IsEmpty() || !KpStr::IsPath(folder)) {
        sds_printf("\n替换图框出错，退出命令.\n");
        return;
    }
    std::vector<CString> failed, succeeded;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.dwg");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || finder.IsDots()) continue;
        const CString name = finder.GetFileName(), path = finder.GetFilePath();
        OdDbDatabasePtr drawing = odreGetDatabase() ? ReadFrameDrawing(path) : OdDbDatabasePtr();
        bool replaced = false;
        try {
            replaced = !drawing.isNull() && ReplaceTitleBlocks(drawing.get(), library.get(), chosen);
        } catch (const OdError& e) {
            // A drawing the library cannot change is reported with the
            // failures, with the library's reason; its file is not written.
            sds_printf("\n%s: %s", (LPCSTR)name, (LPCSTR)KpGlb::TransToCStr(e.description()));
            replaced = false;
        }
        if (!replaced || WriteDwgFile(drawing.get(), path) != eOk) {
            failed.push_back(name);
            continue;
        }
        succeeded.push_back(name);
    }
    finder.Close();
    for (const CString& name : failed) sds_printf("\n 文件%s替换失败.\n", (LPCSTR)name);
    for (const CString& name : succeeded) sds_printf("\n 文件%s替换成功.\n", (LPCSTR)name);
}

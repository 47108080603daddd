// The diagram drawing commands LUMQ_HANDDRAW and LUMQ_DRAWXT and the
// drawing of one box that both go through; see drawing_commands.h.
#include "lightsys/design/drawing_commands.h"

#include <afxwin.h>

#include <vector>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "LsSchemePictureHost.h"
#include "OdError.h"
#include "diagram_entities.h"
#include "library_drawing.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/design/LsDrawnBox.h"
#include "odre.h"
#include "sds.h"

namespace {

const char kDialogClosed[] = "\n对话框已关闭!";
const char kDataIncomplete[] = "\n当前照明系统数据不全，无法绘制!";
const char kLayersFailed[] = "\n图层出错!";
const char kLibraryLayersFailed[] = "\n模型图库图层出错!";
const char kDrawingFailed[] = "\n当前照明系统绘制失败!";
const char kDrawingCancelled[] = "\n取消绘制照明系统图!";

// Every layer of a drawing unlocked while the object lives; exactly those
// that were locked are locked again when it goes, on every way out.
class UnlockedLayers {
public:
    explicit UnlockedLayers(OdDbDatabase* db) : unlocked_(UnlockAllLayers(layers_, wasLocked_, db) == 1) {}
    ~UnlockedLayers() {
        if (unlocked_) RestoreLayerLocks(layers_, wasLocked_);
    }
    UnlockedLayers(const UnlockedLayers&) = delete;
    UnlockedLayers& operator=(const UnlockedLayers&) = delete;
    bool unlocked() const { return unlocked_; }

private:
    OdDbObjectIdArray layers_;
    CArray<int, int> wasLocked_;
    bool unlocked_;
};

// A dialog hidden while the object lives and shown again after.
class HiddenDialog {
public:
    explicit HiddenDialog(CDialog* LsModuleGlobals::* field) : field_(field) { show(SW_HIDE); }
    ~HiddenDialog() { show(SW_SHOW); }
    HiddenDialog(const HiddenDialog&) = delete;
    HiddenDialog& operator=(const HiddenDialog&) = delete;

private:
    void show(int state) {
        // The pointer is read at each turn: a dialog clears it when it goes.
        CDialog* dialog = lightsysGlobals.*field_;
        if (dialog && ::IsWindow(dialog->GetSafeHwnd())) dialog->ShowWindow(state);
    }
    CDialog* LsModuleGlobals::* field_;
};

// The demand-factor switch off while the object lives.
class DemandFactorsOff {
public:
    DemandFactorsOff() { lightsysGlobals.demandFactorSwitch = 0; }
    ~DemandFactorsOff() { lightsysGlobals.demandFactorSwitch = 1; }
    DemandFactorsOff(const DemandFactorsOff&) = delete;
    DemandFactorsOff& operator=(const DemandFactorsOff&) = delete;
};

// The ids that still name entities of the drawing, last to first.
void dropGoneIds(OdDbObjectIdArray& ids) {
    for (unsigned int i = ids.length(); i-- > 0;)
        if (ids[i].isNull() || !ids[i].isValid() || ids[i].isErased()) ids.removeAt(i);
}

void eraseAll(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) LsEraseEntity(id);
}

// The picture block of a scheme in the database, emptied when it exists,
// else new with the base point as origin; null when the name cannot be one.
OdDbBlockTableRecordPtr schemeBlock(OdDbDatabase* db, const CString& name, const OdGePoint3d& base) {
    if (!db || name.IsEmpty()) return OdDbBlockTableRecordPtr();
    try {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        const OdString blockName = KpGlb::TransToOdStr(name);
        OdDbObjectId existing = blocks->getAt(blockName);
        if (!existing.isNull()) {
            OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(existing.openObject(OdDb::kForWrite).get());
            EraseBlockEntities(block.get());
            return block;
        }
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(blockName);
        block->setOrigin(base);
        blocks->add(block.get());
        return block;
    } catch (const OdError&) {
        return OdDbBlockTableRecordPtr();
    }
}

// The systems that have a diagram to draw, by their place in the list: a
// box without circuits has none, and is named on the command line.
std::vector<INT_PTR> systemsWithCircuits(const CArray<LsDistBox, const LsDistBox&>& boxes) {
    std::vector<INT_PTR> drawn;
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i) {
        if (boxes[i].circuits.GetSize() > 0) {
            drawn.push_back(i);
            continue;
        }
        sds_printf("\n配电箱 %s 没有回路，未绘制其系统图!", (const char*)boxes[i].boxNumber);
    }
    return drawn;
}

// The hand-draw command's picture of a typical scheme: drawn into the
// design dialog's scheme library, which is then written to its file and
// shown in the dialog's gallery.
// The scheme's block taken out of the library and erased: what a drawing
// that failed left of it (emptied or half drawn) is no picture.
void removeSchemeBlock(OdDbDatabase* db, const CString& name) {
    try {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId id = blocks->getAt(KpGlb::TransToOdStr(name));
        if (id.isNull()) return;
        OdDbObjectPtr block = id.openObject(OdDb::kForWrite);
        if (block.isNull()) return;
        blocks->removeRecord(id);
        block->erase();
    } catch (const OdError&) {
    }
}

// The hand-draw command's picture of a typical scheme: drawn into the
// design dialog's scheme library, which is then written whole to its file
// and shown in the dialog's gallery. The dialog hears whether the picture
// was saved: a scheme file without its picture is not a finished save.
void drawSchemePicture() {
    LsSchemePictureHost* host = dynamic_cast<LsSchemePictureHost*>(lightsysGlobals.designDialog);
    OdDbDatabase* library = host ? host->SchemeLibraryDatabase() : nullptr;
    LsDistBox& box = lightsysGlobals.drawingBox;
    const CString name = box.schemeName;
    bool drawn = false, written = false;
    {
        UnlockedLayers layers(library);
        if (!layers.unlocked()) {
            sds_printf(kLibraryLayersFailed);
        } else {
            OdDbObjectIdArray ids;
            drawn = DrawDistBox(ids, box, library, OdGePoint3d::kOrigin) == 0;
            if (!drawn) removeSchemeBlock(library, name);
        }
    }
    // The file is written with the layers locked as they were.
    if (drawn) written = WriteLibraryDrawing(library, box.libraryDrawing) == 1;
    if (!host) return;
    if (!written) {
        host->SchemePictureFailed(name);
        return;
    }
    host->ShowSchemePicture(name);
    host->SchemePictureSaved(name);
}

}  // namespace

int DrawDistBox(OdDbObjectIdArray& ids, const LsDistBox& box, OdDbDatabase* db, OdGePoint3d base) {
    LsDrawnBox drawn(box);
    OdDbBlockTableRecordPtr block;
    if (box.saveFlag) {
        block = schemeBlock(db, box.schemeName, base);
        if (block.isNull()) return eInvalidInput;
    } else {
        db = odreGetDatabase();
    }
    // The module's form of the engine: the context of the current drawing.
    return drawn.DrawDiagram(ids, drawn.style, base, block.get(), db);
}

extern "C" {

__attribute__((visibility("default"))) void Lumq_HandDraw() {
    if (!lightsysGlobals.designDialog) {
        sds_printf(kDialogClosed);
        return;
    }
    LsDistBox& box = lightsysGlobals.drawingBox;
    box.ReadStyle();
    // A box without circuits has no rows to lay out.
    if (box.circuits.GetSize() == 0) {
        sds_printf(kDataIncomplete);
        return;
    }
    if (box.saveFlag) {
        drawSchemePicture();
        return;
    }
    OdDbDatabase* db = odreGetDatabase();
    UnlockedLayers layers(db);
    if (!layers.unlocked()) {
        sds_printf(kLayersFailed);
        return;
    }
    HiddenDialog hidden(&LsModuleGlobals::designDialog);
    OdDbObjectIdArray ids;
    if (DrawDistBox(ids, box, db, OdGePoint3d::kOrigin) != 0) {
        sds_printf(kDrawingFailed);
        return;
    }
    dropGoneIds(ids);
    OdDbObjectIdArray placed;
    OdGePoint3d picked, reference = OdGePoint3d::kOrigin;
    KpEnt::JigMove(placed, &picked, ids, &reference, 0, 0);
    // What was drawn at the origin goes, whatever the drag gave: after a
    // placement its copies remain, after a cancel nothing.
    eraseAll(ids);
}

__attribute__((visibility("default"))) void Lumq_DrawXT() {
    if (!lightsysGlobals.analysisDialog) {
        sds_printf(kDialogClosed);
        return;
    }
    CArray<LsDistBox, const LsDistBox&>& systems = lightsysGlobals.systemsToDraw;
    // A box without circuits is left out and named, the others are drawn.
    // (Refusing every system for one such box left the engineer with no
    // diagram and no word of which box it was.)
    const std::vector<INT_PTR> drawn = systemsWithCircuits(systems);
    if (drawn.empty()) {
        sds_printf(kDataIncomplete);
        return;
    }
    DemandFactorsOff demandFactors;
    UnlockedLayers layers(odreGetDatabase());
    if (!layers.unlocked()) {
        sds_printf(kLayersFailed);
        return;
    }
    HiddenDialog hidden(&LsModuleGlobals::analysisDialog);
    const double s = lightsysGlobals.scaleRatio;
    OdDbObjectIdArray all;
    OdGePoint3d reference = OdGePoint3d::kOrigin;
    double x = 0.0, y = 0.0;
    for (size_t k = 0; k < drawn.size(); ++k) {
        const INT_PTR i = drawn[k];
        // A system is drawn under 默认系统 and its place in the list, in its
        // record and on its bus as 系统模型名称, by which 图面读取 finds a
        // drawn diagram: the generated systems had no name there, and the
        // plan tools' diagrams could not be read back. The drawing box shows
        // the dialogs the system drawn last.
        LsDistBox system = systems[i];
        system.schemeName.Format("默认系统%d", (int)i + 1);
        lightsysGlobals.drawingBox = system;
        OdDbObjectIdArray ids;
        if (DrawDistBox(ids, system, nullptr, OdGePoint3d(x, y, 0)) != 0) {
            sds_printf(kDrawingFailed);
            // Nothing of the systems drawn before stays either.
            eraseAll(all);
            return;
        }
        if (k == 0) reference = OdGePoint3d(x, y, 0);
        all.append(ids);
        if (k + 1 < drawn.size()) {
            const LsDistBox& next = systems[drawn[k + 1]];
            const double step = ((int)system.circuits.GetSize() / 2 + 1) * system.style.circuitSpacing * s +
                                ((int)next.circuits.GetSize() / 2 + 1) * next.style.circuitSpacing * s + 50.0 * s;
            if (system.style.drawDirection != 0) y -= step;
            else x += step;
        }
    }
    dropGoneIds(all);
    OdDbObjectIdArray placed;
    OdGePoint3d picked;
    if (!KpEnt::JigMove(placed, &picked, all, &reference, 0, 0)) sds_printf(kDrawingCancelled);
    eraseAll(all);
}

}  // extern "C"

// Frame placement by hand and fitted to a range; see FramePlacement.h.
#include "FramePlacement.h"

#include <cmath>
#include <cstring>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "FrameCallDialog.h"
#include "FrameRangeJig.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "GeMatrix3d.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpGroup.h"
#include "KpLayerSetup.h"
#include "KpScale.h"
#include "KpXData.h"
#include "frametool/FrameFitting.h"
#include "frametool/FrameInfo.h"
#include "odre.h"
#include "sds.h"

namespace {

// Where a frame placed by hand first stands: far outside any drawing, so
// that only the dragged copy is seen.
const OdGePoint3d kFarPoint(-100000000.0, 0, 0);

// Makes the CAD main window active before a command prompts or drags, since the dialog that
// started it may still have the activation. Without a main window handle nothing happens.
void activateHost() {
    if (HWND main = sds_getmainhwnd()) ::SetActiveWindow(main);
}

// An invalid id from the layer lookup falls back to the drawing's current layer, so InsertFrame
// can go on without a frame layer of its own.
OdDbObjectId frameLayer(OdDbDatabase* db) {
    OdDbObjectId layer = KpLayerSetup::GetLayerId(FrameTool().rootPath, frametool::kFrameLayerMeaning, "", "", db, 0);
    return layer.isValid() ? layer : GetCurrentLayerId();
}

// The title blocks among the placed entities get the first information
// point's values; an application the point lacks gives its default.
void copyFrameInformation(OdDbObjectIdArray& placed) {
    OdDbObjectIdArray points;
    // The points are found by the first application alone; the other three may be missing and then
    // take their defaults below.
    KpEnt::GetEntIds(points, placed, frametool::kInfoApplications[0], "", "AcDbPoint");
    // Leaving here is not a failure for the insertion: InsertFrame goes on to set the layer and
    // group, and the title blocks keep the values they came with.
    if (points.empty()) {
        sds_printf("\n调用图框没有信息点!\n");
        return;
    }
    CStringArray applications, values;
    for (int i = 0; i < 4; ++i) {
        // The reader empties its text before it looks, so a value the
        // point lacks is put back to the default afterwards.
        CString value;
        if (KpXData::GetEntXData(value, points[0], frametool::kInfoApplications[i]) != eOk)
            value = frametool::kInfoDefaults[i];
        applications.Add(frametool::kInfoApplications[i]);
        values.Add(value);
    }
    OdDbObjectIdArray references;
    KpEnt::GetEntIds(references, placed, "", "", "AcDbBlockReference");
    for (unsigned int i = 0; i < references.size(); ++i) {
        CString name = KpEnt::GetEntName(references[i]);
        // Compares as many leading characters as the prefix has, so the block name must begin with
        // it; a name with the prefix further in is passed over.
        if (name.Left((int)strlen(frametool::kTitleBlockPrefix)) == frametool::kTitleBlockPrefix)
            WriteXDataStrings(references[i], applications, values);
    }
}

// The name the frame is copied under on its way into model space: "temp",
// or "temp1", "temp2", ... when the drawing already has a block of that
// name, which is the user's and is left alone.
CString freeBlockName(OdDbDatabase* db) {
    CString name = "temp";
    OdDbObjectId taken;
    // GetRecordId returns 0 as long as the name is taken. With "temp" and "temp1" in the drawing,
    // the first pass tries "temp" and sets "temp1", the second sets "temp2", and the third finds
    // that free and stops.
    for (int i = 1; GetRecordId(OdDbBlockTableRecord::desc(), name, taken, db) == 0; ++i) name.Format("temp%d", i);
    return name;
}

}  // namespace

// A plot scale of 100 over a condition scale of 50 gives 2, so the frame is placed at twice its
// drawn size. Nothing is checked here; the placement commands call FrameScalesUsable first.
double FrameScaleRatio(OdDbDatabase* db) { return KpScale::GetDrawScale(db) / KpScale::GetArchScale(db); }

bool FrameScalesUsable(OdDbDatabase* db) {
    const double plot = KpScale::GetDrawScale(db), condition = KpScale::GetArchScale(db);
    const double ratio = plot / condition;
    // The quotient gets its own test because two finite positive scales can still overflow or
    // vanish: 1e300 over 1e-300 is infinite, and 1e-300 over 1e300 is 0.
    if (std::isfinite(plot) && plot > 0 && std::isfinite(condition) && condition > 0 && std::isfinite(ratio) &&
        ratio > 0)
        return true;
    sds_printf("\n图纸的出图比例或条件图比例不正确, 请用COM_SCALESET重新设定!\n");
    return false;
}

// Works through copy, clone, transform, optional drag, then information, layer and group. An early
// return tells the caller how far it got: copied false means no block arrived, while copied true
// with placed false means the drag left no entities.
FrameInsertion InsertFrame(const CString& path, const OdGePoint3d& translation, bool drag) {
    FrameInsertion result;
    OdDbDatabase* db = odreGetDatabase();
    OdDbDatabasePtr frame = ReadFrameDrawing(path);
    if (!db || frame.isNull()) return result;
    // The styles go in before the block, so they are already in the drawing when the frame's text
    // arrives. Styles of the same name in the drawing are replaced by the frame's.
    if (CopyTextStyles(frame.get(), db) != 0) return result;
    const OdDbObjectId layer = frameLayer(db);
    OdDbObjectId temp;
    // Model space of the frame drawing is itself a block, so it can be copied by name. As
    // freeBlockName gives an unused name, the replace flag finds no block of the user's to empty.
    if (CopyBlock(temp, frame.get(), db, "*Model_Space", 1, freeBlockName(db)) != 0) return result;
    result.copied = true;

    OdDbObjectIdArray sources;
    CollectBlockEntities(temp, sources, "");
    OdDbIdMapping mapping;
    db->deepCloneObjects(sources, db->getModelSpaceId(), mapping);
    // The copy has served once its entities stand in model space.
    OdDbObjectPtr copy = temp.openObject(OdDb::kForWrite);
    if (!copy.isNull()) copy->erase(true);
    copy.release();
    // The right-hand factor acts first, so the frame is scaled about the origin and then moved.
    // With ratio 2 and a move of 100, x = 10 lands at 120; in the other order it would land at 220
    // and the translation would be scaled too.
    const OdGeMatrix3d m = OdGeMatrix3d::translation(translation.asVector()) *
                           OdGeMatrix3d::scaling(FrameScaleRatio(db), OdGePoint3d::kOrigin);
    OdDbObjectIdArray placed;
    for (const OdDbIdPair& pair : mapping.pairs()) {
        // The mapping can also hold pairs for objects that were merely referred to; those were not
        // copied and must not be transformed.
        if (!pair.isCloned()) continue;
        OdDbEntityPtr e = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite));
        // Attributes and vertices move with the entity that owns them.
        if (e.isNull() || e->ownerId() != db->getModelSpaceId()) continue;
        e->transformBy(m);
        OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        odreCloseIt(1, db, space.get(), e.get());
        // Closes the entity, still open for writing, before RedrawEntity reaches it through its
        // sds name.
        e.release();
        RedrawEntity(pair.value());
        placed.push_back(pair.value());
    }

    if (drag) {
        OdDbObjectIdArray moved;
        OdGePoint3d base = kFarPoint;
        KpEnt::JigMove(moved, nullptr, placed, &base, 0, 0);
        // The entities at the far point go whatever the drag gave, and from here on placed holds
        // the ids in moved. If that is empty, nothing of the frame stays in model space.
        KpEnt::DeleteEnt(placed);
        placed = moved;
        if (placed.empty()) return result;
    }

    // Has to follow the drag, because the information, layer and group must go to the entities
    // that remain and not to the deleted ones.
    copyFrameInformation(placed);
    for (unsigned int i = 0; i < placed.size(); ++i) {
        OdDbEntityPtr e = OdDbEntity::cast(placed[i].openObject(OdDb::kForWrite));
        if (e.isNull()) continue;
        e->setLayer(layer, true);
        e.release();
        if (drag) RedrawEntity(placed[i]);
    }
    KpGroup::CreateGroup(placed, "");
    sds_printf("\n插入成功!\n");
    result.placed = true;
    result.entities = placed;
    return result;
}

FRAMETOOL_COMMAND void FRAMETOOL_TKDY_SDFZ() {
    if (!odreGetDatabase()) return;
    FrameCallDialog* dialog = FrameTool().callDialog;
    if (!dialog) {
        sds_printf(kWindowClosed);
        return;
    }
    CString path;
    if (!dialog->GetFramePath(path)) {
        sds_printf("\n%s 文件不存在！", (LPCSTR)dialog->ChosenFramePath());
        return;
    }
    if (!FrameScalesUsable(odreGetDatabase())) {
        dialog->ShowWindow(SW_RESTORE);
        return;
    }
    activateHost();
    odreGetDocManager();
    FrameInsertion insertion = InsertFrame(path, kFarPoint, true);
    odreGetDocManager();
    // The module's pointer is read again instead of using the local one, since the dialog may have
    // been closed during the drag.
    if (insertion.copied && FrameTool().callDialog) FrameTool().callDialog->ShowWindow(SW_RESTORE);
}

// Takes the upper left corner from a pick and the opposite one from FrameRangeJig, which chooses
// the frame during the drag; InsertFrame then places that frame without a second drag.
FRAMETOOL_COMMAND void FRAMETOOL_TKDY_ZDFZ() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return;
    if (!FrameTool().callDialog) {
        sds_printf(kWindowClosed);
        return;
    }
    if (!FrameScalesUsable(db)) {
        FrameTool().callDialog->ShowWindow(SW_RESTORE);
        return;
    }
    activateHost();
    odreGetDocManager();
    // A reference, and the jig keeps one to the same list, so the list must not be rebuilt before
    // the drag ends.
    const std::vector<frametool::FrameSize>& frames = FrameTool().frameList;
    sds_point picked;
    // With an empty list the user is not asked for a point at all, and control drops to restoring
    // the dialog.
    if (!frames.empty() && sds_getpoint(nullptr, "\n请点取图框左上角点(回车结束)\n", picked) == RTNORM) {
        const OdGePoint3d corner1(picked[0], picked[1], picked[2]);
        FrameRangeJig jig(odreGetUiBase(), frames, FrameScaleRatio(db));
        if (jig.run(corner1, KpGlb::TransToOdStr("选择图框右下脚角点放置.\n")) == OdEdJig::kNormal) {
            const KpEntZdfztk& range = jig.preview();
            // An empty path means that no frame fitted the range at the last update, so nothing is
            // inserted.
            if (!range.framePath.IsEmpty()) {
                // The preview's width and height already include the scale ratio, so the base
                // point is worked out in drawing units and must not be scaled again.
                OdGePoint3d base = frametool::FrameBasePoint(range.corner1, range.corner2, range.frameWidth, range.frameHeight);
                InsertFrame(range.framePath, base, false);
            }
        }
    }
    odreGetDocManager();
    if (FrameTool().callDialog) FrameTool().callDialog->ShowWindow(SW_RESTORE);
}

// The drawing entry points of the library, KpMTbStyle::DrawGnTb and
// DrawGnTbS: a material table placed in model space, at a point or with a
// drag; see KpMTbStyle.h and TablePlacement.h.
#include <utility>

#include "KpMTbEnv.h"
#include "KpBlock.h"
#include "KpEnt.h"
#include "LibraryMessages.h"
#include "StyleSupport.h"
#include "TablePlacement.h"
#include "equiplist/KpMTbStyle.h"
#include "odre.h"

namespace {

// The table put at the point without a drag: built, inserted, exploded,
// the references given their attributes, the block removed.
template <class Rows>
int placeAtPoint(OdDbObjectIdArray& ids, KpStMTb& style, const CString& templateFile, const CString& styleClass,
                 Rows& rows, const OdGePoint3d& point, OdDbObjectId lineLayerId, OdDbObjectId textLayerId,
                 double scale) {
    // The table is first built as a block definition around the origin. Position and scale come
    // only with the reference below, so the build itself knows neither.
    OdDbObjectId blockId;
    if (!KpMTbStyle::CreatTbBlock(blockId, templateFile, kPlacedTableBlock, OdGePoint3d(0, 0, 0), style, styleClass,
                                  rows, lineLayerId, textLayerId)) {
        // The id is handed to the delete even though the build failed, so whatever definition it
        // may already name does not stay behind under the fixed name. The caller gets 0 and an
        // empty id list.
        equiplist::ShowMessage("绘制表格失败!");
        DeleteBlockDefinition(blockId);
        return 0;
    }
    OdDbObjectId referenceId;
    if (KpBlock::InsertBlockRef(referenceId, blockId, point, OdGeScale3d(scale, scale, scale), 0.0, 256,
                                CString()) == eOk)
        ExplodeTableReference(ids, referenceId);
    // The explosion reads its content through the definition, so the removal has to wait until
    // after it. This line also runs when the insertion failed, which keeps the temporary block out
    // of the drawing either way.
    DeleteBlockDefinition(blockId);
    // The new attributes' ids go into a local array that is dropped on each pass, so the caller's
    // list holds the exploded entities without them.
    for (const OdDbObjectId& id : ids) {
        OdDbObjectIdArray attributes;
        AddRefAttributes(attributes, id, 1.0, 0);
    }
    return 1;
}

// All public overloads end here. Rows is either a string array or a KpStTable, and the template
// lets both share one path. The result is 1 for success and 0 for failure.
template <class Rows>
int draw(OdDbObjectIdArray& ids, KpStMTb& style, const CString& templateFile, const CString& styleClass, Rows& rows,
         int useDrag, const OdGePoint3d& point, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale) {
    // Emptied before the first check, so a caller who reuses an array never finds the ids of an
    // earlier table after a failure.
    ids.clear();
    // Checked before anything is built, so an invalid style leaves the drawing untouched on both
    // the direct and the drag path.
    if (!style.IsValid()) {
        equiplist::ShowMessage("材料表样式不正确!");
        return 0;
    }
    if (!useDrag)
        return placeAtPoint(ids, style, templateFile, styleClass, rows, point, lineLayerId, textLayerId, scale);
    // The given point goes in twice, so both of the jig's point arguments start out equal.
    TableJig jig(odreGetUiBase(), style, templateFile, styleClass, rows, lineLayerId, textLayerId, scale, point,
                 point);
    // RunTableDrag reports success as 0, the reverse of this function's own result. A drag result
    // of 0 therefore becomes 1, and any other value becomes 0 with the list still empty.
    const int result = RunTableDrag(&jig);
    // The jig goes with this call: its ids are handed over, not copied.
    if (result == 0) ids = std::move(jig.ids);
    return result == 0 ? 1 : 0;
}

// Looks the style up by name first, then takes the same path as a caller who brings a style
// object.
template <class Rows>
int drawByName(OdDbObjectIdArray& ids, const CString& styleFile, const CString& styleClass, const CString& styleName,
               Rows& rows, int useDrag, const OdGePoint3d& point, OdDbObjectId lineLayerId, OdDbObjectId textLayerId,
               double scale) {
    // Needed although draw clears too: a failed lookup returns before draw is reached.
    ids.clear();
    // The style lives only for this call, so nothing the drawing changes in it reaches the caller.
    // The overloads that take a style pass the caller's own object through by reference.
    KpStMTb style;
    CString templateFile;
    if (!ReadNamedStyleOrSay(style, templateFile, styleFile, styleClass, styleName)) return 0;
    return draw(ids, style, templateFile, styleClass, rows, useDrag, point, lineLayerId, textLayerId, scale);
}

}  // namespace

int KpMTbStyle::DrawGnTb(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                         CStringArray& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                         OdDbObjectId textLayerId, double scale) {
    return draw(ids, style, templateFile, styleClass, rows, useDrag, point, lineLayerId, textLayerId, scale);
}

int KpMTbStyle::DrawGnTb(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                         KpStTable& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                         OdDbObjectId textLayerId, double scale) {
    return draw(ids, style, templateFile, styleClass, rows, useDrag, point, lineLayerId, textLayerId, scale);
}

int KpMTbStyle::DrawGnTb(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                         CStringArray& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                         OdDbObjectId textLayerId, double scale) {
    return drawByName(ids, styleFile, styleClass, styleName, rows, useDrag, point, lineLayerId, textLayerId, scale);
}

int KpMTbStyle::DrawGnTb(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                         KpStTable& rows, int useDrag, OdGePoint3d point, OdDbObjectId lineLayerId,
                         OdDbObjectId textLayerId, double scale) {
    return drawByName(ids, styleFile, styleClass, styleName, rows, useDrag, point, lineLayerId, textLayerId, scale);
}

// The variants ending in S take no point: they always drag, with the origin as the starting point.
int KpMTbStyle::DrawGnTbS(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                          CStringArray& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale) {
    return draw(ids, style, templateFile, styleClass, rows, 1, OdGePoint3d(0, 0, 0), lineLayerId, textLayerId, scale);
}

int KpMTbStyle::DrawGnTbS(OdDbObjectIdArray& ids, KpStMTb& style, CString templateFile, CString styleClass,
                          KpStTable& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale) {
    return draw(ids, style, templateFile, styleClass, rows, 1, OdGePoint3d(0, 0, 0), lineLayerId, textLayerId, scale);
}

int KpMTbStyle::DrawGnTbS(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                          CStringArray& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale) {
    return drawByName(ids, styleFile, styleClass, styleName, rows, 1, OdGePoint3d(0, 0, 0), lineLayerId, textLayerId,
                      scale);
}

int KpMTbStyle::DrawGnTbS(OdDbObjectIdArray& ids, CString styleFile, CString styleClass, CString styleName,
                          KpStTable& rows, OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale) {
    return drawByName(ids, styleFile, styleClass, styleName, rows, 1, OdGePoint3d(0, 0, 0), lineLayerId, textLayerId,
                      scale);
}

// The copies of texts: QMX_HZ_DZ copies a text with one part counting on
// from copy to copy (room numbers, axis letters, 甲乙丙, Chinese numerals),
// QMX_HZ_FZ copies the selected texts (and their group mates) in a row.
// Both drag their copies from a base point until a drag is cancelled, the
// increment dialog telling how many copies a placement makes and how far
// apart; it is closed when the command ends.
#include <afx.h>

#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/IncrementJig.h"
#include "scribe/previews/TextCopyJig.h"
#include "scribe/text/Increments.h"
#include "sds.h"

namespace {

// The selected texts, then the texts of their groups not selected, each
// once.
OdDbObjectIdArray TextsWithGroupMates(const OdDbObjectIdArray& selected) {
    OdDbObjectIdArray texts;
    for (const OdDbObjectId& id : selected)
        if (IsTextEntity(id) && !texts.contains(id)) texts.append(id);
    OdDbObjectIdArray gathered;
    for (const OdDbObjectId& text : texts)
        for (const OdDbObjectId& mate : GetGroupTexts(text))
            if (!gathered.contains(mate)) gathered.append(mate);
    for (const OdDbObjectId& mate : gathered)
        if (!texts.contains(mate)) texts.append(mate);
    return texts;
}

OdGePoint3d BasePointOf(const OdDbObjectId& id) {
    if (IsObjectOfClass(id, "AcDbText", 0))
        if (OdDbTextPtr text = OpenForRead<OdDbText>(id); !text.isNull()) return text->position();
    if (IsObjectOfClass(id, "AcDbMText", 0))
        if (OdDbMTextPtr text = OpenForRead<OdDbMText>(id); !text.isNull()) return text->location();
    return OdGePoint3d::kOrigin;
}

void Highlight(const OdDbObjectIdArray& ids, bool on) {
    for (const OdDbObjectId& id : ids)
        if (OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id); !entity.isNull()) entity->highlight(on);
}

}  // namespace

void textcmd::increase() {
    OdGePoint3d picked;
    const OdDbObjectId id = PickEntityAndPoint("选择递增的源文本<右键取消>:", &picked);
    if (id.isNull()) {
        sds_printf("\n选择实体：");
        return;
    }
    if (!IsObjectOfClass(id, "AcDbText", 0)) {
        sds_printf("\n你选中的实体不是文本,请选择TEXT实体!");
        return;
    }
    OdDbTextPtr text = OpenForRead<OdDbText>(id);
    if (text.isNull()) return;
    const CString content = KpGlb::TransToCStr(text->textString());
    const OdGePoint3d position = text->position();
    text.release();
    OdGePoint3d outline[4];
    int start = 0, length = 0, kind = 0;
    for (; kind < kIncrementKindCount; ++kind)
        if (PickIncrementPart(id, picked, outline[0], outline[1], outline[2], outline[3], start, length, kind)) break;
    if (kind == kIncrementKindCount) {
        sds_printf("\n没有要递增的类型!");
        return;
    }
    if (!ShowIncrementDialog()) return;
    CString part = content.Mid(start, length);
    for (;;) {
        IncrementJig jig(id, kind, content.Left(start), part, content.Mid(start + length), outline, position,
                         OdGePoint3d::kOrigin, odreGetUiBase());
        const int placed = jig.Run();
        part = jig.m_part;
        if (placed != 1) break;
    }
    CloseIncrementDialog();
    sds_regenall();
}

void textcmd::copy() {
    sds_printf("\n请选取要复制的文本");
    OdDbObjectIdArray selected;
    if (SelectEntities(selected) != 1) return;
    const OdDbObjectIdArray texts = TextsWithGroupMates(selected);
    if (texts.isEmpty()) return;
    const OdGePoint3d base = BasePointOf(texts[0]);
    OdDbObjectIdArray unlocked;
    UnlockEntityLayers(unlocked, texts);
    Highlight(texts, true);
    TextModuleState& module = TextModule();
    module.placementMode = kPlacementCopy;
    module.globals.copyMode = kPlacementCopy;
    ShowIncrementDialog();
    for (;;) {
        TextCopyJig jig(texts, base.x, base.y, base.z, 0.0, 0.0, 0.0, odreGetUiBase());
        if (RunTextCopyDrag(jig) != 1) break;
    }
    Highlight(texts, false);
    RelockLayers(unlocked);
    module.placementMode = kPlacementNone;
    module.globals.copyMode = kPlacementNone;
    CloseIncrementDialog();
    sds_regenall();
}

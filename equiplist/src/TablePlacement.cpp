// The placement of a material table; see TablePlacement.h.
#include "TablePlacement.h"

#include <afxwin.h>
#include <windows.h>

#include <set>

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "GeMatrix3d.h"
#include "KpBlock.h"
#include "KpEnt.h"
#include "LibraryMessages.h"
#include "equiplist/KpMTbStyle.h"
#include "odre.h"
#include "preview_entity.h"
#include "sds.h"

// A drag places a table in stages: RunTableDrag has the rows built into a temporary block and lets
// the user move a preview of it, then on a picked point CommitTable inserts and explodes the block
// before its definition is erased. The TableJig carries the inputs, the block id, the preview and
// the resulting ids between these stages. During the drag, sampler writes currentPoint and update
// copies it to the preview, so the preview must exist before the drag starts. The last cursor
// position lives outside the jig and passes from one drag to the next.
const char* const kPlacedTableBlock = "LDDrawSytyleTb*";

namespace {

// The sampler's memory of the last cursor position, for the library's
// life: the first drag starts it at its own first point.
OdGePoint3d lastPoint;
bool lastPointSet = false;

}  // namespace

TableJig::TableJig(OdEdUIBase* ui, const KpStMTb& style_, CString templateFile_, CString styleClass_,
                   const CStringArray& rows, OdDbObjectId lineLayerId_, OdDbObjectId textLayerId_, double scale_,
                   OdGePoint3d firstPoint_, OdGePoint3d currentPoint_)
    : OdEdJig(ui), templateFile(templateFile_), styleClass(styleClass_), style(style_), firstPoint(firstPoint_),
      currentPoint(currentPoint_), scale(scale_), lineLayerId(lineLayerId_), textLayerId(textLayerId_),
      rowForm(0) {
    // CStringArray cannot be copy-constructed, so the rows are appended here and not in the
    // initialiser list.
    rowLines.Append(rows);
}

TableJig::TableJig(OdEdUIBase* ui, const KpStMTb& style_, CString templateFile_, CString styleClass_, KpStTable& rows,
                   OdDbObjectId lineLayerId_, OdDbObjectId textLayerId_, double scale_, OdGePoint3d firstPoint_,
                   OdGePoint3d currentPoint_)
    : OdEdJig(ui), templateFile(templateFile_), styleClass(styleClass_), rowTable(rows), style(style_),
      firstPoint(firstPoint_), currentPoint(currentPoint_), scale(scale_), lineLayerId(lineLayerId_),
      textLayerId(textLayerId_), rowForm(1) {}

TableJig::~TableJig() = default;

OdEdJig::DragStatus TableJig::sampler() {
    setUserInputControls(131);
    if (!lastPointSet) {
        lastPoint = firstPoint;
        lastPointSet = true;
    }
    const DragStatus status = acquirePoint(currentPoint);
    if (currentPoint.isEqualTo(lastPoint)) {
        // An unmoved cursor turns only a normal status into kNoChange, which spares a redraw.
        // Another status, such as a cancel, must pass through even without movement, or the drag
        // would not learn of it.
        if (status == kNormal) return kNoChange;
        return status;
    }
    lastPoint = currentPoint;
    return status;
}

bool TableJig::update() {
    preview->firstPoint = firstPoint;
    preview->position = currentPoint;
    return true;
}

OdDbEntity* TableJig::entity() const { return preview.get(); }

OdDbObjectId BuildPreviewBlock(TableJig* jig) {
    jig->blockName = kPlacedTableBlock;
    const OdGePoint3d origin(0, 0, 0);
    const int built =
        jig->rowForm == 0
            ? KpMTbStyle::CreatTbBlock(jig->blockId, jig->templateFile, jig->blockName, origin, jig->style,
                                       jig->styleClass, jig->rowLines, jig->lineLayerId, jig->textLayerId)
            : KpMTbStyle::CreatTbBlock(jig->blockId, jig->templateFile, jig->blockName, origin, jig->style,
                                       jig->styleClass, jig->rowTable, jig->lineLayerId, jig->textLayerId);
    // A failed build may still have set blockId, so what exists is erased and the id set to null;
    // RunTableDrag stops on that null.
    if (!built) {
        equiplist::ShowMessage("绘制表格失败!");
        DeleteBlockDefinition(jig->blockId);
        jig->blockId = OdDbObjectId();
    }
    return jig->blockId;
}

OdGeExtents3d ContentsBox(OdDbObjectId block) {
    OdGeExtents3d box;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
    if (record.isNull()) return box;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        OdGeExtents3d part;
        // Entities that report no extents are skipped, so the box covers only those that do.
        if (!entity.isNull() && entity->getGeomExtents(part) == eOk) box.addExt(part);
    }
    return box;
}

int RunTableDrag(TableJig* jig) {
    if (BuildPreviewBlock(jig).isNull()) {
        sds_printf("\n生成图块失败!");
        return -4;
    }
    try {
        jig->preview = cadutil::createPreview<KpJigTableEnt>();
    } catch (const OdError&) {
        sds_printf("\n生成图块失败!");
        // The table block already exists at this point, so leaving without a preview has to erase
        // it too.
        DeleteBlockDefinition(jig->blockId);
        return -4;
    }
    jig->preview->firstPoint = jig->firstPoint;
    jig->preview->position = jig->currentPoint;
    jig->preview->scale = jig->scale;
    jig->preview->blockId = jig->blockId;
    jig->preview->outline = ContentsBox(jig->blockId);
    jig->preview->lineLayerId = jig->lineLayerId;
    jig->preview->textLayerId = jig->textLayerId;
    jig->setDispPrompt(OdString("\n请输入材料表的左上角点<右键取消>:"));
    const OdEdJig::DragStatus status = jig->drag();
    if (status == OdEdJig::kNormal) CommitTable(jig, jig->ids);
    // Comes after CommitTable, which still needs the definition to insert from; a cancelled drag
    // reaches it as well.
    DeleteBlockDefinition(jig->blockId);
    return status == OdEdJig::kNormal ? 0 : -4;
}

int CommitTable(TableJig* jig, OdDbObjectIdArray& ids) {
    ids.clear();
    OdDbObjectId referenceId;
    const double s = jig->scale;
    if (KpBlock::InsertBlockRef(referenceId, jig->blockId, jig->currentPoint, OdGeScale3d(s, s, s), 0.0, 256,
                                CString()) != eOk)
        return 0;
    KpEnt::Explode(ids, referenceId);
    for (const OdDbObjectId& id : ids) {
        OdDbObjectIdArray attributes;
        // Entities that are not block references return at once with nothing added. The new
        // attribute ids are dropped here, so ids holds only what the explosion produced.
        AddRefAttributes(attributes, id, 1.0, 0);
    }
    sds_resbuf value;
    // Reading the variable first fills in the buffer's type, so only the coordinates need
    // replacing. Afterwards a relative point typed at the command line starts from the placed
    // table's insertion point.
    if (sds_getvar("LASTPOINT", &value) == RTNORM) {
        value.resval.rpoint[0] = jig->currentPoint.x;
        value.resval.rpoint[1] = jig->currentPoint.y;
        value.resval.rpoint[2] = jig->currentPoint.z;
        sds_setvar("LASTPOINT", &value);
    }
    return (int)ids.size();
}

int DeleteBlockDefinition(OdDbObjectId block) {
    if (block.isNull() || !block.isValid()) return 0;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite).get());
    if (record.isNull()) return 0;
    OdDbObjectIdArray references;
    // Direct references only, erased before the record so that none is left pointing to an erased
    // definition.
    record->getBlockReferenceIds(references, true, false);
    for (const OdDbObjectId& reference : references) KpEnt::DeleteEnt(reference);
    return record->erase(true) == eOk ? 1 : 0;
}

int AddRefAttributes(OdDbObjectIdArray& ids, OdDbObjectId entity, double unused, int deleteExisting) {
    ids.clear();
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.openObject(OdDb::kForWrite).get());
    if (reference.isNull()) return 0;
    reference->setLinetype(OdString("ByLayer"));
    return AddBlockAttributes(ids, reference.get(), unused, deleteExisting);
}

int AddBlockAttributes(OdDbObjectIdArray& ids, OdDbBlockReference* reference, double, int deleteExisting) {
    ids.clear();
    if (!reference) return 0;
    const bool wasWritable = reference->isWriteEnabled();
    if (!wasWritable && reference->upgradeOpen() != eOk) return 0;
    // Its destructor runs on every return below and takes back only a write access gained here. A
    // reference that was already open for write, as from AddRefAttributes, stays so.
    struct Restore {
        OdDbBlockReference* reference;
        bool downgrade;
        ~Restore() {
            if (downgrade) reference->downgradeOpen();
        }
    } restore{reference, !wasWritable};
    // The tags the reference has already: a reference that comes out of an
    // A4 form brings its attributes along and gets no second one of a tag.
    std::set<OdString> present;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
        OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject(OdDb::kForWrite).get());
        if (attribute.isNull()) continue;
        // Erased tags stay out of the set, so with deleteExisting each non-constant definition
        // gives a fresh attribute; otherwise a tag already present is passed over.
        if (deleteExisting) attribute->erase(true);
        else present.insert(attribute->tag());
    }
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    if (block.isNull()) {
        sds_printf("\n不能打开块定义.\n");
        return 0;
    }
    // The reference's transform with a uniform scale, the x scale.
    OdGeMatrix3d transform = reference->blockTransform();
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis, zAxis;
    transform.getCoordSystem(origin, xAxis, yAxis, zAxis);
    const double length = xAxis.length();
    // The axis keeps its direction and takes the x length: with scales 2, 3 and 3, the y and z
    // axes shrink from length 3 to 2. A zero axis has no direction to normalise and is left as it
    // is.
    if (yAxis.length() > 0) yAxis = yAxis.normal() * length;
    if (zAxis.length() > 0) zAxis = zAxis.normal() * length;
    transform.setCoordSystem(origin, xAxis, yAxis, zAxis);
    OdDbObjectIteratorPtr it = block->newIterator();
    if (it.isNull()) {
        sds_printf("\n不能遍历块表记录.\n");
        return 0;
    }
    OdDbDatabase* db = reference->database();
    // Stays null without a database or a layer "0"; the attributes then keep the layer copied from
    // their definition.
    OdDbObjectId layerZero;
    if (db) {
        OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
        if (!layers.isNull() && layers->has(OdString("0"))) layerZero = layers->getAt(OdString("0"));
    }
    for (; !it->done(); it->step()) {
        OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity().get());
        // A constant definition shows its text from the block itself and has no attribute on the
        // reference.
        if (definition.isNull() || definition->isConstant() || present.count(definition->tag())) continue;
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setPropertiesFrom(definition.get());
        attribute->setAttributeFromBlock(definition.get(), transform);
        attribute->setTag(definition->tag());
        attribute->setFieldLength(definition->fieldLength());
        attribute->setTextString(definition->textString());
        const OdDbObjectId id = reference->appendAttribute(attribute.get());
        // An attribute that could not be appended is left out of ids, and the loop goes on with
        // the next definition.
        if (id.isNull()) continue;
        ids.append(id);
        if (!layerZero.isNull()) attribute->setLayer(layerZero);
    }
    return 1;
}

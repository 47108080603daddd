// KpBlock: block references - inserting one into model space, the
// definition behind one - and lines drawn into a definition.
#include "KpBlock.h"

#include "DbBlockTable.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "KpGlb.h"
#include "odre.h"

// ---- Insertion

OdResult KpBlock::InsertBlockRef(OdDbObjectId& refId, OdDbObjectId blockId, OdGePoint3d position,
                                 OdGeScale3d scale, double rotation, unsigned short colorIndex,
                                 CString layerName) {
    if (blockId.isNull()) return eNotFound;
    refId = OdDbObjectId::kNull;
    OdDbDatabase* db = blockId.database();
    if (!db) return eNullObjectPointer;
    OdDbBlockTableRecordPtr modelSpace =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    if (modelSpace.isNull()) return eNotFound;

    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(position);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    reference->setColorIndex(colorIndex, true);
    OdDbLayerTablePtr layers = db->getLayerTableId().openObject();
    if (!layers.isNull()) {
        OdDbObjectId layerId = layers->getAt(KpGlb::TransToOdStr(layerName));
        if (!layerId.isNull()) reference->setLayer(layerId, true);
    }

    refId = modelSpace->appendOdDbEntity(reference.get());
    if (refId.isNull()) return eNotFound;
    if (odreCloseIt(0, db, modelSpace.get(), reference.get()) && db == odreGetDatabase()) {
        sds_name name;
        if (odreGetSdsName(name, refId) == RTNORM) sds_redraw(name, 1);
    }
    return eOk;
}

OdResult KpBlock::InsertBlockRef(OdDbObjectId& refId, CString blockName, OdGePoint3d position, OdGeScale3d scale,
                                 double rotation, unsigned short colorIndex, CString layerName) {
    blockName.Trim();
    if (blockName.IsEmpty()) return eInvalidInput;
    refId = OdDbObjectId::kNull;
    OdDbDatabase* db = odreGetDatabase();
    OdDbBlockTablePtr table = db ? OdDbBlockTable::cast(db->getBlockTableId().openObject().get()) : OdDbBlockTablePtr();
    if (table.isNull()) return eInvalidInput;
    OdString name = KpGlb::TransToOdStr(blockName);
    if (!table->has(name)) return eInvalidInput;
    OdDbObjectId blockId = table->getAt(name);
    if (blockId.isNull()) return eNotFound;
    return InsertBlockRef(refId, blockId, position, scale, rotation, colorIndex, layerName);
}

// ---- The definition of a reference

OdResult KpBlock::GetRefBlockName(OdDbObjectId& blockId, CString& name, OdDbObject* reference) {
    if (!reference) return eInvalidInput;
    blockId = OdDbObjectId::kNull;
    name.Empty();
    OdDbBlockReferencePtr insert = OdDbBlockReference::cast(reference);
    if (insert.isNull()) return eWrongObjectType;
    blockId = insert->blockTableRecord();
    if (!blockId.isValid()) return eInvalidInput;
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (definition.isNull()) return eInvalidInput;
    name = KpGlb::TransToCStr(definition->getName());
    return eOk;
}

OdResult KpBlock::GetRefBlockName(OdDbObjectId& blockId, CString& name, OdDbObjectId referenceId) {
    if (!referenceId.isValid()) return eInvalidInput;
    blockId = OdDbObjectId::kNull;
    name.Empty();
    OdDbObjectPtr reference = referenceId.openObject();
    if (reference.isNull()) return eNotFound;
    return GetRefBlockName(blockId, name, reference.get());
}

// ---- Lines into a definition

OdResult KpBlock::DrawLine(OdDbObjectId& lineId, OdGePoint3d start, OdGePoint3d end, OdDbBlockTableRecord* owner) {
    if (!owner) return eNotFound;
    lineId = OdDbObjectId::kNull;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    lineId = owner->appendOdDbEntity(line.get());
    if (lineId.isNull()) return eNotFound;
    odreCloseIt(0, owner->database(), owner, line.get());
    return eOk;
}

OdResult KpBlock::DrawLine(OdDbObjectId& lineId, OdGePoint3d start, OdGePoint3d end, const char* blockName,
                           OdDbDatabase* db) {
    if (!db) return eNullDatabase;
    if (!blockName) return eInvalidInput;
    lineId = OdDbObjectId::kNull;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eNotFound;
    OdDbBlockTableRecordPtr owner =
        OdDbBlockTableRecord::cast(table->getAt(KpGlb::TransToOdStr(blockName), OdDb::kForWrite).get());
    if (owner.isNull()) return eNotFound;
    return DrawLine(lineId, start, end, owner.get());
}

// Replacing a frame drawing's title block; see TitleBlockReplace.h.
#include "TitleBlockReplace.h"

#include <set>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "FrameUtilities.h"
#include "KpGlb.h"

namespace {

// Erases every entity of a block definition, each opened for write.
void eraseContents(const OdDbObjectId& blockId) {
    OdDbBlockTableRecordPtr definition = blockId.safeOpenObject();
    std::vector<OdDbObjectId> contents;
    for (OdDbObjectIteratorPtr it = definition->newIterator(); !it->done(); it->step()) contents.push_back(it->objectId());
    definition.release();
    for (const OdDbObjectId& id : contents) {
        OdDbObjectPtr e = id.openObject(OdDb::kForWrite);
        if (!e.isNull()) e->erase(true);
    }
}

}  // namespace

bool IsTitleBlockName(const CString& name) { return name.GetLength() > 2 && name.Left(3).CompareNoCase("BTA") == 0; }

bool ReplaceTitleBlocks(OdDbDatabase* drawing, OdDbDatabase* library, const CString& chosenBlock) {
    if (!drawing || !library) return false;
    OdDbObjectId target;
    const bool named = GetRecordId(OdDbBlockTableRecord::desc(), chosenBlock, target, drawing) == 0;

    // The title-block references and the definitions they use.
    std::vector<OdDbObjectId> references;
    OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(it->entity().get());
        if (ref.isNull()) continue;
        OdDbBlockTableRecordPtr definition = ref->blockTableRecord().openObject();
        if (definition.isNull() || !IsTitleBlockName(KpGlb::TransToCStr(definition->getName()))) continue;
        if (target.isNull()) target = ref->blockTableRecord();
        references.push_back(it->objectId());
    }
    space.release();
    if (target.isNull()) return false;

    std::set<OdDbObjectId> old;
    for (const OdDbObjectId& id : references) {
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.safeOpenObject(OdDb::kForWrite));
        const OdDbObjectId used = ref->blockTableRecord();
        if (used == target) continue;
        ref->setBlockTableRecord(target);
        old.insert(used);
    }
    // An old title block may stand in a layout or inside another block as
    // well: those references show the new title block too. The ones inside
    // the definition that is refilled go with its contents.
    for (const OdDbObjectId& id : old) {
        OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(id.openObject());
        if (definition.isNull()) continue;
        OdDbObjectIdArray users;
        definition->getBlockReferenceIds(users);
        definition.release();
        for (unsigned int i = 0; i < users.size(); ++i) {
            OdDbBlockReferencePtr ref = OdDbBlockReference::cast(users[i].openObject(OdDb::kForWrite));
            if (ref.isNull() || ref->ownerId() == target) continue;
            ref->setBlockTableRecord(target);
        }
    }

    // The definition is emptied before the old ones go, so that a
    // reference it held no longer uses them; an old definition is erased
    // whole, and one that something still uses stays as it is.
    eraseContents(target);
    for (const OdDbObjectId& id : old) {
        OdDbObjectPtr definition = id.openObject(OdDb::kForWrite);
        if (!definition.isNull()) definition->erase(true);
    }

    // The definition is refilled from the library; a new name goes through
    // its table.
    if (!named) {
        OdDbBlockTablePtr table = drawing->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr definition = target.safeOpenObject(OdDb::kForWrite);
        definition->setName(KpGlb::TransToOdStr(chosenBlock));
    }
    OdDbBlockTablePtr libraryBlocks = library->getBlockTableId().safeOpenObject();
    OdDbBlockTableRecordPtr source = OdDbBlockTableRecord::cast(libraryBlocks->getAt(KpGlb::TransToOdStr(chosenBlock)).openObject());
    if (source.isNull()) return true;
    OdDbObjectIdArray libraryIds;
    for (OdDbObjectIteratorPtr it = source->newIterator(); !it->done(); it->step()) libraryIds.push_back(it->objectId());
    source.release();
    if (libraryIds.empty()) return true;
    OdDbIdMapping mapping;
    mapping.setDestDb(drawing);
    library->wblockCloneObjects(libraryIds, target, mapping, OdDb::kDrcReplace);
    return true;
}

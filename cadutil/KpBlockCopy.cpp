// KpBlock: copying a definition from another drawing and making one from
// entities.
//
// A definition that is redefined is never emptied before its replacement
// exists. The replacement is built under a temporary name; only when that
// worked are the old definition's references pointed at it, the old one
// erased and the new one given the name. Until then the drawing is as it
// was, whatever the copy met.
#include "KpBlock.h"

#include "DbBlockTable.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "drawing_files.h"
#include "odre.h"

namespace {

// A name the table does not hold, for a definition under construction.
OdString temporaryName(OdDbBlockTable* table) {
    for (int n = 1;; ++n) {
        OdString name;
        name.format(L"$KpBlockNew$%d", n);
        if (!table->has(name)) return name;
    }
}

// Erases a definition that is not referenced; the host takes it when asked to.
void eraseUnused(OdDbDatabase* db, OdDbBlockTable* table, OdDbObjectId id, bool throughHost) {
    OdDbObjectPtr definition = id.openObject(OdDb::kForWrite);
    if (definition.isNull()) return;
    if (!throughHost || !odreCloseIt(2, db, table, definition.get())) definition->erase(true);
}

void pointReferencesAt(const OdDbObjectIdArray& references, OdDbObjectId blockId, OdDbDatabase* db,
                       bool throughHost) {
    for (const OdDbObjectId& id : references) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite).get());
        if (reference.isNull()) continue;
        reference->setBlockTableRecord(blockId);
        if (!throughHost) continue;
        OdDbObjectPtr owner = reference->ownerId().openObject(OdDb::kForWrite);
        odreCloseIt(1, db, owner.get(), reference.get());
    }
}

// The definition of the name that is about to be replaced, and the
// references that use it (direct references only).
struct Replaced {
    OdDbObjectId id;                 // null when the name is new
    OdDbObjectIdArray references;
};

// Opens the old definition for write and notes its references; 5 when it
// does not open.
OdResult noteReplaced(Replaced& replaced, OdDbObjectId id) {
    replaced.id = id;
    OdDbBlockTableRecordPtr old = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (old.isNull()) return eInvalidInput;
    old->getBlockReferenceIds(replaced.references, true);
    return eOk;
}

// Puts the new definition, built under a temporary name, in the old one's
// place. When the old one cannot go (the host refused it, or a reference
// made meanwhile still uses it), everything is turned back and the new
// one erased: 38.
OdResult putInPlace(OdDbDatabase* db, OdDbBlockTable* table, const Replaced& replaced, OdDbObjectId newId,
                    const OdString& name, bool throughHost) {
    pointReferencesAt(replaced.references, newId, db, throughHost);
    OdDbObjectPtr old = replaced.id.openObject(OdDb::kForWrite);
    bool gone = old.isNull();
    if (!gone && throughHost) gone = odreCloseIt(2, db, table, old.get()) != 0;
    if (!gone && !throughHost) gone = old->erase(true) == eOk;
    if (gone) {
        OdDbSymbolTableRecordPtr made = OdDbSymbolTableRecord::cast(newId.openObject(OdDb::kForWrite).get());
        if (!made.isNull() && made->setName(name) == eOk) return eOk;
        if (!old.isNull()) old->erase(false);
    }
    pointReferencesAt(replaced.references, replaced.id, db, throughHost);
    eraseUnused(db, table, newId, false);
    return eCannotOpenForWrite;
}

// The applications named by the 1001 groups of an XData list.
void applicationsOf(const OdResBuf* xdata, CStringArray& names) {
    for (const OdResBuf* rb = xdata; rb; rb = rb->next().get())
        if (rb->restype() == OdResBuf::kDxfRegAppName) names.Add(KpGlb::TransToCStr(rb->getString()));
}

// Inserts a definition of the source under a name, and removes what a
// failed insertion left of a temporary definition before the error goes on.
OdDbObjectId insertDefinition(OdDbDatabase* target, OdDbBlockTable* table, const OdString& sourceName,
                              const OdString& name, OdDbDatabase* source, bool temporary) {
    try {
        return target->insert(sourceName, name, source, true);
    } catch (...) {
        OdDbObjectId left = temporary ? table->getAt(name) : OdDbObjectId();
        if (!left.isNull()) eraseUnused(target, table, left, false);
        throw;
    }
}

}  // namespace

// ---- Copying a definition between drawings

OdResult KpBlock::createBlockFromDwg(OdDbObjectId& blockId, OdDbDatabase* sourceDb, CString blockName,
                                     int redefine, CString newName, OdDbDatabase* targetDb) {
    blockName.Trim();
    if (blockName.IsEmpty()) return eInvalidInput;
    if (!sourceDb || !targetDb) return eNullDatabase;
    if (sourceDb == targetDb) return eOk;
    blockId = OdDbObjectId::kNull;
    OdString sourceName = KpGlb::TransToOdStr(blockName);
    OdString destination = KpGlb::TransToOdStr(newName.IsEmpty() ? blockName : newName);

    OdDbBlockTablePtr sourceTable = sourceDb->getBlockTableId().openObject();
    if (sourceTable.isNull()) return eInvalidInput;
    OdDbBlockTableRecordPtr source =
        OdDbBlockTableRecord::cast(sourceTable->getAt(sourceName, OdDb::kForRead).get());
    if (source.isNull()) return eInvalidInput;
    OdString comments = source->comments();
    OdResBufPtr xdata = source->xData();
    CStringArray applications;
    applicationsOf(xdata.get(), applications);
    if (applications.GetSize() > 0) KpXData::RegApp(applications, targetDb);

    OdDbBlockTablePtr table = targetDb->getBlockTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eInvalidInput;
    Replaced replaced;
    OdDbObjectId existing = table->getAt(destination);
    if (!existing.isNull()) {
        if (!redefine) {
            blockId = existing;
            return eOk;
        }
        if (noteReplaced(replaced, existing) != eOk) return eInvalidInput;
    }

    bool temporary = !existing.isNull();
    OdString buildName = temporary ? temporaryName(table.get()) : destination;
    OdDbObjectId made = insertDefinition(targetDb, table.get(), sourceName, buildName, sourceDb, temporary);
    if (made.isNull()) return eNullObjectPointer;
    if (temporary) {
        OdResult placed = putInPlace(targetDb, table.get(), replaced, made, destination, true);
        if (placed != eOk) return placed;
    }
    blockId = made;

    // The insertion can bring nested definitions along.
    OdDbSymbolTableIteratorPtr it = table->newIterator(true, true);
    for (; !it.isNull() && !it->done(); it->step(true, true)) {
        OdDbSymbolTableRecordPtr definition = it->getRecord(OdDb::kForRead);
        if (!definition.isNull()) odreCloseIt(0, targetDb, table.get(), definition.get());
    }

    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(made.openObject(OdDb::kForWrite).get());
    if (!definition.isNull()) {
        definition->setComments(comments);
        if (!xdata.isNull()) definition->setXData(xdata.get());
        odreCloseIt(0, targetDb, table.get(), definition.get());
    }
    if (targetDb == odreGetDatabase()) {
        sds_name name;
        if (odreGetSdsName(name, blockId) == RTNORM) sds_redraw(name, 1);
    }
    return eOk;
}

OdResult KpBlock::createBlockFromDwg(OdDbObjectId& blockId, CString dwgFile, CString blockName, int redefine,
                                     CString newName, OdDbDatabase* targetDb) {
    dwgFile.Trim();
    blockName.Trim();
    if (dwgFile.IsEmpty() || blockName.IsEmpty()) return eInvalidInput;
    if (!targetDb) return eNullDatabase;
    blockId = OdDbObjectId::kNull;
    OdDbDatabasePtr source = cadutil::ReadDwgFile(dwgFile);
    if (source.isNull()) return eNullDatabase;
    return createBlockFromDwg(blockId, source.get(), blockName, redefine, newName, targetDb);
}

// ---- Making a definition from entities

namespace {

// The entities written out with the base point into a drawing of their
// own; null when they give none.
OdDbDatabasePtr writeOut(OdDbObjectIdArray& entities, const OdGePoint3d& basePoint) {
    OdDbDatabase* from = entities[0].database();
    if (!from) from = odreGetDatabase();
    if (!from) return OdDbDatabasePtr();
    return from->wblock(entities, basePoint);
}

// The model space of the written-out entities as the definition of the
// name, in place of an existing one. blockId receives it.
OdResult defineFromEntities(OdDbObjectId& blockId, OdDbObjectIdArray& entities, const OdGePoint3d& basePoint,
                            const OdString& name, OdDbDatabase* db, OdDbBlockTable* table, bool throughHost) {
    Replaced replaced;
    OdDbObjectId existing = table->getAt(name);
    if (!existing.isNull() && noteReplaced(replaced, existing) != eOk) return eInvalidInput;

    OdDbDatabasePtr written = writeOut(entities, basePoint);
    if (written.isNull()) return eNothingRead;
    bool temporary = !existing.isNull();
    OdString buildName = temporary ? temporaryName(table) : name;
    OdDbObjectId made = insertDefinition(db, table, OdDbBlockTableRecord::modelSpaceStr(), buildName,
                                         written.get(), temporary);
    if (made.isNull()) return eNotFound;
    if (temporary) {
        OdResult placed = putInPlace(db, table, replaced, made, name, throughHost);
        if (placed != eOk) return placed;
    }
    blockId = made;
    return eOk;
}

}  // namespace

OdResult KpBlock::CreateBlockFromEntitys(OdDbObjectId& blockId, OdDbObjectIdArray& entities,
                                         OdGePoint3d basePoint, CString name, OdDbDatabase* db,
                                         CString comments) {
    blockId = OdDbObjectId::kNull;
    if (!db) db = odreGetDatabase();
    if (!db) return eNullDatabase;
    if (entities.isEmpty()) return eNotFound;
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eInvalidInput;

    OdResult result =
        defineFromEntities(blockId, entities, basePoint, KpGlb::TransToOdStr(name), db, table.get(), false);
    if (result != eOk) return result;
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    if (!definition.isNull()) definition->setComments(KpGlb::TransToOdStr(comments));
    return eOk;
}

OdResult KpBlock::CreateBlockFromEntitys(OdDbObjectIdArray& entities, OdGePoint3d basePoint, CString dwgFile,
                                         CString name, CString comments) {
    if (entities.isEmpty()) return eNotFound;
    dwgFile.Trim();
    name.Trim();
    if (dwgFile.IsEmpty() || name.IsEmpty()) return eInvalidInput;

    OdDbDatabasePtr readDb;
    OdDbDatabase* db = nullptr;
    if (OdApDocument* document = KpGlb::GetDocument(dwgFile)) db = document->database();
    if (!db) {
        readDb = cadutil::ReadDwgFile(dwgFile);
        db = readDb.get();
    }
    if (!db) return eInvalidInput;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eInvalidInput;

    OdDbObjectId blockId;
    OdResult result =
        defineFromEntities(blockId, entities, basePoint, KpGlb::TransToOdStr(name), db, table.get(), true);
    if (result != eOk) return result;
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    if (!definition.isNull()) {
        definition->setComments(KpGlb::TransToOdStr(comments));
        odreCloseIt(1, db, table.get(), definition.get());
    }
    definition.release();
    table.release();
    if (readDb.isNull()) return eOk;
    return cadutil::SaveDwgFile(db, dwgFile, OdDb::kDwg, OdDb::vAC15, false, 16);
}

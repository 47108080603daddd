// KPBlock: extents, definitions copied in and written out, references
// inserted and exploded, names listed and deleted.
//
// A definition that is redefined keeps its record: its old entities go
// and the copies take their place, so that its references stay and show
// the new contents. The source is read first; until it is in hand the
// drawing is not touched, and a file that cannot be read costs the
// drawing nothing.
#include "KPBlock.h"

#include "AcApDocManager.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbIdMapping.h"
#include "KPDwgInfo.h"
#include "KPTable.h"
#include "OdError.h"
#include "acadutil_blocks.h"
#include "acadutil_documents.h"

// Works on block definitions and references inside a database, which comes from the active
// document, the host's working database, the caller, or a SideDatabase read from a file. Names are
// turned into ids by findBlock, and the later steps work on ids. A copy runs readSource,
// prepareTarget and cloneInto in that order, with a SourceBlock carrying the database, entity ids
// and base point between them. The methods use no member state: results go out through reference
// parameters beside an Acad::ErrorStatus. Changes to a file are made in its side database and
// reach the disk only through a closing acdbSaveAs.
KPBlock::~KPBlock() = default;

using acadutil::DocumentLock;
using acadutil::SideDatabase;

namespace acadutil {

// Can be null when the host has no working database set, so callers test the result before they
// use it.
AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Sets id to null first, so a failed lookup cannot leave the caller with an id from an earlier
// call. The table is closed whether or not the name was found. Several callers treat every failure
// as "not there", whatever the status says.
Acad::ErrorStatus findBlock(AcDbObjectId& id, AcDbDatabase* db, const CString& name) {
    id = AcDbObjectId();
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetBlockTable(db, table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = acdbTableGetAt(table, name, id, false);
    acdbClose(table);
    return es;
}

// Appends to ids without emptying it, so callers pass a fresh array. Only ids are gathered and the
// record is closed again before returning; the caller opens the entities itself. The second
// argument of newIterator skips erased entities.
Acad::ErrorStatus entitiesOf(AcDbObjectIdArray& ids, AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) ids.append(it->objectId());
    acdbClose(block);
    return Acad::eOk;
}

}  // namespace acadutil

using acadutil::entitiesOf;
using acadutil::findBlock;
using acadutil::workingDb;

namespace {

// What a source gives for a copy: the entities of its block and its base point.
struct SourceBlock {
    // The entity ids below belong to this database, so it must stay alive until cloneInto is done
    // with them.
    AcDbDatabase* db = nullptr;
    AcDbObjectIdArray entities;
    // Has to travel with the entities: they are copied with unchanged coordinates, and the same
    // base point keeps references in place.
    AcGePoint3d origin;
};

// An unknown name or a record that does not open ends in an error before anything in the target is
// changed. A definition without entities is no error: it gives an empty list and still its base
// point.
Acad::ErrorStatus readSource(SourceBlock& source, AcDbDatabase* db, const CString& name) {
    source.db = db;
    AcDbObjectId blockId;
    Acad::ErrorStatus es = findBlock(blockId, db, name);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* block = nullptr;
    es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    source.origin = block->origin();
    acdbClose(block);
    return entitiesOf(source.entities, blockId);
}

// The definition that receives the copy: the one of that name, emptied
// (redefinition), or a new one. blockId receives it.
Acad::ErrorStatus prepareTarget(AcDbObjectId& blockId, AcDbBlockTable* table, const CString& name,
                                const AcGePoint3d& origin) {
    // The table must already be open for write, since the new-name branch adds a record to it.
    // Both branches leave block open for write, for the origin to be set and the record closed at
    // the end.
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es;
    if (acdbTableHas(table, name)) {
        es = acdbTableGetAt(table, name, block, AcDb::kForWrite);
        if (es != Acad::eOk) return es;
        AcDbObjectIdArray old;
        // The ids are collected before anything is erased, so that the definition is not changed
        // while an iterator is walking it.
        for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) old.append(it->objectId());
        for (const AcDbObjectId& id : old) {
            AcDbObject* entity = nullptr;
            // An entity that does not open for write, as on a locked layer, is passed over and
            // stays in the definition beside the copies.
            if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
            entity->erase();
            acdbClose(entity);
        }
        blockId = block->objectId();
    } else {
        block = new AcDbBlockTableRecord;
        // The name is given before the record is added, because a symbol table files its records
        // by name.
        acdbSetName(block, name);
        es = acdbTableAdd(table, block, &blockId);
        if (es != Acad::eOk) {
            // A record the table did not accept still belongs to this function and must be
            // deleted. Once accepted it belongs to the database and may only be closed.
            delete block;
            return es;
        }
    }
    block->setOrigin(origin);
    acdbClose(block);
    return Acad::eOk;
}

// Copies the source's entities into the target drawing's definition.
Acad::ErrorStatus cloneInto(const SourceBlock& source, AcDbObjectId blockId, AcDbDatabase* target) {
    // An empty source is a valid result: the target definition then exists, or was emptied, and
    // has nothing to receive.
    if (source.entities.isEmpty()) return Acad::eOk;
    try {
        AcDbIdMapping map;
        // deepCloneObjects copies within one database only; between two databases
        // wblockCloneObjects is needed, which also brings along the layers, styles and other
        // records the entities refer to. With kDrcIgnore a record the target already has wins: if
        // both drawings have a layer "WALL", the copies take on the target's "WALL" with its
        // colour and linetype.
        if (source.db == target) source.db->deepCloneObjects(source.entities, blockId, map);
        else source.db->wblockCloneObjects(source.entities, blockId, map, OdDb::kDrcIgnore);
    } catch (const OdError& e) {
        // The clone calls report failure by throwing, while callers of this class expect a status,
        // so the exception is turned into one here.
        return acadStatus(e.code());
    }
    return Acad::eOk;
}

// The copy into the active document, once the source is read (steps 3 to
// 6 and 9 of both forms).
Acad::ErrorStatus copyIntoActiveDocument(AcDbObjectId& blockId, AcDbDatabase* target, const SourceBlock& source,
                                         const CString& name) {
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetBlockTable(target, table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    es = prepareTarget(blockId, table, name, source.origin);
    // Closed before the status is tested, so that the table does not stay open for write on either
    // path, nor while the clone adds to the database.
    acdbClose(table);
    if (es != Acad::eOk) return es;
    return cloneInto(source, blockId, target);
}

// The name the copy goes under; its definition when one is there.
CString targetName(const CString& blockName, const CString& newName) {
    return newName.IsEmpty() ? blockName : newName;
}

bool hasReferences(AcDbBlockTableRecord* block) {
    AcDbObjectIdArray references;
    // With true only direct references are listed, but those nested in other definitions count
    // too. If block A contains a reference to B, B counts as referenced even when neither is
    // inserted in model space.
    block->getBlockReferenceIds(references, true);
    return !references.isEmpty();
}

// Erases a definition that nothing references; 392 keeps one that is.
Acad::ErrorStatus eraseUnreferenced(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // Tested before the erase, as erasing a definition in use would leave its references pointing
    // at nothing. The record is closed on this path as well.
    if (hasReferences(block)) {
        acdbClose(block);
        return Acad::eObjectIsReferenced;
    }
    es = acadStatus(block->erase());
    acdbClose(block);
    return es;
}

// Names the program makes itself carry an asterisk, such as "*Model_Space", "*Paper_Space" or
// "*U12", and user block names may not contain one, so finding it anywhere is enough.
bool isAnonymousOrSpace(const CString& name) { return name.Find('*') >= 0; }

}  // namespace

// --- Extents

Acad::ErrorStatus KPBlock::getBlockExtents(AcDbExtents& extents, AcDbObjectId blockId) {
    // The box is in the definition's own coordinates, without any reference's scale, rotation or
    // position. Two entities spanning (0,0)-(10,5) and (20,0)-(30,8) give (0,0)-(30,8).
    if (blockId.isNull()) return Acad::eNullObjectId;
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // Starts from an empty box, so that whatever the caller's variable held before does not widen
    // the result.
    extents = AcDbExtents();
    int walked = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step(), ++walked) {
        AcDbEntity* entity = nullptr;
        es = acdbOpenObject(entity, it->objectId(), AcDb::kForRead);
        // One entity that does not open fails the whole call, after the record is closed, because
        // a box without it could be too small.
        if (es != Acad::eOk) break;
        AcDbExtents own;
        // An entity that cannot give extents is left out of the box but still counts as walked, so
        // eEmptyBlock is returned only for a definition with no entities at all.
        if (entity->getGeomExtents(own) == eOk) extents.addExt(own);
        acdbClose(entity);
    }
    acdbClose(block);
    if (es != Acad::eOk) return es;
    return walked == 0 ? Acad::eEmptyBlock : Acad::eOk;
}

// min and max are written only on success; after an error they keep the caller's values.
Acad::ErrorStatus KPBlock::getBlockExtents(AcGePoint3d& min, AcGePoint3d& max, AcDbObjectId blockId) {
    AcDbExtents extents;
    Acad::ErrorStatus es = getBlockExtents(extents, blockId);
    if (es != Acad::eOk) return es;
    min = extents.minPoint();
    max = extents.maxPoint();
    return Acad::eOk;
}

Acad::ErrorStatus KPBlock::getBlockExtents(AcDbExtents& extents, CString name) {
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbObjectId blockId;
    // Every lookup failure becomes eNotInWorkingDatabase here, while the form that takes a
    // database gives eKeyNotFound. The form with a file name can therefore return either,
    // depending on whether dwgFile is empty.
    if (findBlock(blockId, db, name) != Acad::eOk) return Acad::eNotInWorkingDatabase;
    return getBlockExtents(extents, blockId);
}

Acad::ErrorStatus KPBlock::getBlockExtents(AcDbExtents& extents, AcDbDatabase* db, CString name) {
    name.Trim();
    if (!db || name.IsEmpty()) return Acad::eInvalidInput;
    AcDbObjectId blockId;
    if (findBlock(blockId, db, name) != Acad::eOk) return Acad::eKeyNotFound;
    return getBlockExtents(extents, blockId);
}

Acad::ErrorStatus KPBlock::getBlockExtents(AcDbExtents& extents, CString name, CString dwgFile) {
    name.Trim();
    dwgFile.Trim();
    if (name.IsEmpty()) return Acad::eInvalidInput;
    if (dwgFile.IsEmpty()) return getBlockExtents(extents, name);
    // When the drawing is open as a document, its live database is measured, so edits not yet
    // saved count. The lock is held until the measuring returns.
    if (AcApDocument* document = KPDwgInfo::FindOpenDocument(dwgFile)) {
        DocumentLock lock(document, DocumentLock::kAlways);
        return getBlockExtents(extents, document->database(), name);
    }
    SideDatabase side;
    Acad::ErrorStatus es = side.read(dwgFile, 0x20);
    if (es != Acad::eOk) return es;
    return getBlockExtents(extents, side.get(), name);
}

// --- Copies into the active drawing

Acad::ErrorStatus KPBlock::createBlockFromDwg(AcDbObjectId& blockId, CString dwgFile, CString blockName,
                                              int redefine, CString newName) {
    blockId = AcDbObjectId();
    dwgFile.Trim();
    blockName.Trim();
    if (dwgFile.IsEmpty() || blockName.IsEmpty()) return Acad::eInvalidInput;
    AcApDocument* document = acDocManager->curDocument();
    if (!document) return Acad::eNoDocument;
    DocumentLock lock(document, DocumentLock::kWhenUnlocked);
    AcDbDatabase* target = document->database();
    if (!target) return Acad::eNoWorkingDatabase;
    const CString name = targetName(blockName, newName);
    // Without redefine an existing definition is returned at once and the file is not read, so a
    // wrong path or a block missing from the file goes unreported in that case.
    if (!redefine && findBlock(blockId, target, name) == Acad::eOk) return Acad::eOk;
    // Must outlive the copy: source holds ids from this database, and cloneInto reads the entities
    // through them.
    SideDatabase side;
    Acad::ErrorStatus es = side.read(dwgFile, 0x40);
    if (es != Acad::eOk) return es;
    SourceBlock source;
    es = readSource(source, side.get(), blockName);
    if (es != Acad::eOk) return es;
    return copyIntoActiveDocument(blockId, target, source, name);
}

Acad::ErrorStatus KPBlock::createBlockFromDwg(AcDbObjectId& blockId, AcDbDatabase* sourceDb, CString blockName,
                                              int redefine, CString newName) {
    blockId = AcDbObjectId();
    blockName.Trim();
    if (!sourceDb || blockName.IsEmpty()) return Acad::eInvalidInput;
    AcApDocument* document = acDocManager->curDocument();
    if (!document) return Acad::eNoDocument;
    DocumentLock lock(document, DocumentLock::kWhenUnlocked);
    SourceBlock source;
    // Unlike the form that takes a file, the source is read before the target is looked up, so a
    // block missing from sourceDb is an error even where the target already has the name.
    Acad::ErrorStatus es = readSource(source, sourceDb, blockName);
    if (es != Acad::eOk) return es;
    AcDbDatabase* target = document->database();
    if (!target) return Acad::eNoWorkingDatabase;
    const CString name = targetName(blockName, newName);
    // Redefining a block from itself must stop here: prepareTarget would erase the very entities
    // that source lists before cloneInto could copy them. Copying "A" to "B" within one drawing
    // goes on and uses deepCloneObjects.
    if (findBlock(blockId, target, name) == Acad::eOk) {
        // The active drawing's own definition is already what it would get.
        if (!redefine || (sourceDb == target && name == blockName)) return Acad::eOk;
    }
    return copyIntoActiveDocument(blockId, target, source, name);
}

// The ids must belong to source. All work is done on the library in memory and the file is written
// by the last line, so an error before that leaves the file as it was.
Acad::ErrorStatus KPBlock::CreateBlockFromEntitys(AcDbDatabase* source, AcDbObjectIdArray& ids, AcGePoint3d base,
                                                  CString libFile, CString blockName, CString comments) {
    libFile.Trim();
    blockName.Trim();
    if (!source || ids.isEmpty() || libFile.IsEmpty() || blockName.IsEmpty()) return Acad::eInvalidInput;
    SideDatabase library;
    Acad::ErrorStatus es = library.read(libFile, 0x20);
    if (es != Acad::eOk) return es;
    AcDbObjectId blockId;
    try {
        // A definition of that name is redefined: its references in the
        // library show the new contents instead of a block that is gone.
        OdDbDatabasePtr written = source->wblock(ids, base);
        // wblock puts the chosen entities into a temporary database with base as its origin, and
        // insert turns that database into the definition. The true keeps the temporary database
        // intact, as the smart pointer written still owns it and releases it afterwards.
        blockId = library.get()->insert(OdString((const char*)blockName), written.get(), true);
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    AcDbBlockTableRecord* block = nullptr;
    es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    block->setComments(OdString((const char*)comments));
    acdbClose(block);
    return acdbSaveAs(library.get(), libFile);
}

// --- References

namespace {

// Places the reference in the model space of db, whichever layout is current. blockId must belong
// to that same db.
Acad::ErrorStatus appendReference(AcDbObjectId& refId, AcDbDatabase* db, AcDbObjectId blockId,
                                  const AcGePoint3d& position, const AcGeScale3d& scale, double rotation,
                                  unsigned short colorIndex, const CString& layer) {
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(space, db->getModelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* reference = new AcDbBlockReference(position, blockId);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    reference->setColorIndex(colorIndex, true);
    es = acdbAppendAcDbEntity(space, refId, reference);
    acdbClose(space);
    if (es != Acad::eOk) {
        // The reference passes to the database only when the append succeeds; until then it must
        // be deleted here. After success it is still open and has to be closed.
        delete reference;
        return es;
    }
    // A layer is found by name in the reference's drawing, so the name is
    // given once the reference is in it; a layer the drawing lacks leaves
    // the one the host gives.
    if (!layer.IsEmpty()) reference->setLayer(OdString((const char*)layer), true);
    acdbClose(reference);
    return Acad::eOk;
}

}  // namespace

// Looks the name up in the active document's database and holds that document's lock until the
// reference is in, so it can be called from outside a command.
Acad::ErrorStatus KPBlock::InsertBlockRef(AcDbObjectId& refId, CString blockName, AcGePoint3d position,
                                          AcGeScale3d scale, double rotation, unsigned short colorIndex,
                                          CString layer) {
    refId = AcDbObjectId();
    blockName.Trim();
    if (blockName.IsEmpty()) return Acad::eInvalidInput;
    AcApDocument* document = acDocManager->curDocument();
    if (!document) return Acad::eNoDocument;
    DocumentLock lock(document, DocumentLock::kAlways);
    if (lock.status() != Acad::eOk) return lock.status();
    AcDbDatabase* db = document->database();
    if (!db) return Acad::eNoDatabase;
    AcDbObjectId blockId;
    if (findBlock(blockId, db, blockName) != Acad::eOk) return Acad::eNotInWorkingDatabase;
    return appendReference(refId, db, blockId, position, scale, rotation, colorIndex, layer);
}

// blockId must come from the working database, where the reference is placed. No document lock is
// taken here, so a caller outside a command has to hold one.
Acad::ErrorStatus KPBlock::InsertBlockRef(AcDbObjectId& refId, AcDbObjectId blockId, AcGePoint3d position,
                                          AcGeScale3d scale, double rotation, unsigned short colorIndex,
                                          CString layer) {
    refId = AcDbObjectId();
    if (blockId.isNull()) return Acad::eNullObjectId;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoDatabase;
    return appendReference(refId, db, blockId, position, scale, rotation, colorIndex, layer);
}

Acad::ErrorStatus KPBlock::ExplodeBlockRef(AcDbObjectIdArray& newIds, AcDbObjectId refId, CString layer,
                                           unsigned short colorIndex) {
    if (refId.isNull()) return Acad::eInvalidInput;
    // Colour indices run from 0 (ByBlock) to 256 (ByLayer), so a larger value is free to mean
    // "leave the colours alone". With 1 all copies turn red, with 256 they follow their layer,
    // with 257 each keeps its own.
    const bool ownColours = colorIndex > 256;
    AcApDocument* document = acDocManager->curDocument();
    if (!document) return Acad::eNoDocument;
    DocumentLock lock(document, DocumentLock::kAlways);
    if (lock.status() != Acad::eOk) return Acad::eLockViolation;

    // Opened as a plain AcDbObject, so that an id of some other kind of entity can be told apart
    // and answered with eWrongObjectType.
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, refId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    auto* reference = AcDbBlockReference::cast(object).get();
    if (!reference) {
        acdbClose(object);
        return Acad::eWrongObjectType;
    }
    // Both values are taken while the reference is open, since it is closed next and later erased,
    // and the copies are placed only after that.
    const AcDbObjectId blockId = reference->blockTableRecord();
    const AcGeMatrix3d transform = reference->blockTransform();
    acdbClose(object);

    AcDbObjectIdArray entities;
    entitiesOf(entities, blockId);
    // Also covers a definition that did not open, which leaves the list empty too. The reference
    // is still in the drawing at this point.
    if (entities.isEmpty()) return Acad::eNullObjectId;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbIdMapping map;
    try {
        // The copies are made before the reference is erased, so a failing clone leaves the
        // drawing with its reference.
        db->deepCloneObjects(entities, db->getModelSpaceId(), map);
    } catch (const OdError& e) {
        return acadStatus(e.code());
    }
    // Comes before the loop because setLayer finds a layer by name and needs it to exist.
    if (!layer.IsEmpty()) KPTable::CreateLayer(layer, 4);
    AcDbObject* erased = nullptr;
    if (acdbOpenObject(erased, refId, AcDb::kForWrite) == Acad::eOk) {
        erased->erase();
        acdbClose(erased);
    }
    // The copies of the definition's own entities (not what they own, which
    // follows its owner's transformation).
    for (const OdDbIdPair& pair : map.pairs()) {
        if (!pair.isCloned() || !pair.isPrimary()) continue;
        // Added before the copy is opened, so newIds also lists a copy that could not be given its
        // layer, colour or place. Earlier contents of newIds are kept.
        newIds.append(pair.value());
        AcDbEntity* copy = nullptr;
        if (acdbOpenObject(copy, pair.value(), AcDb::kForWrite) != Acad::eOk) continue;
        if (!layer.IsEmpty()) copy->setLayer(OdString((const char*)layer), true);
        if (!ownColours) copy->setColorIndex(colorIndex, true);
        // The copies still lie at the definition's coordinates in model space; this moves them to
        // where the reference showed them. With base point (0,0), a reference at (100,50), scale 2
        // and no rotation, the point (1,1) goes to (102,52).
        copy->transformBy(transform);
        acdbClose(copy);
    }
    return Acad::eOk;
}

Acad::ErrorStatus KPBlock::GetRefBlockName(AcDbObjectId& blockId, CString& name, AcDbObjectId refId) {
    if (refId.isNull()) return Acad::eNullObjectId;
    blockId = AcDbObjectId();
    name = "";
    AcDbBlockReference* reference = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(reference, refId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // The 1 hands over the closing of the reference, which must not be touched after this call.
    return GetRefBlockName(blockId, name, reference, 1);
}

// object must be open for read at least. With closeObject 0 it stays open and the caller closes
// it; otherwise it is closed once the block id has been read.
Acad::ErrorStatus KPBlock::GetRefBlockName(AcDbObjectId& blockId, CString& name, AcDbObject* object,
                                           int closeObject) {
    if (!object) return Acad::eNullObjectPointer;
    blockId = AcDbObjectId();
    name = "";
    auto* reference = AcDbBlockReference::cast(object).get();
    if (!reference) return Acad::eNotThatKindOfClass;
    // For a dynamic block whose properties were changed, this is the anonymous record made for
    // that variant, so the name returned can be one like "*U12" instead of the name the user
    // inserted.
    blockId = reference->blockTableRecord();
    if (closeObject) acdbClose(object);
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    name = acdbGetName(block).c_str();
    acdbClose(block);
    return Acad::eOk;
}

// --- Names

Acad::ErrorStatus KPBlock::DeleteBlock(CString name) {
    name.Trim();
    if (name.IsEmpty()) return Acad::eInvalidInput;
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    AcDbObjectId blockId;
    // A name that is not there counts as success, since the drawing is already as the caller wants
    // it. A block still in use gives eObjectIsReferenced instead.
    if (findBlock(blockId, db, name) != Acad::eOk) return Acad::eOk;
    return eraseUnreferenced(blockId);
}

// The file is written back only when a definition went: a missing name,
// a definition that would not open and one still referenced leave the
// file untouched.
Acad::ErrorStatus KPBlock::DeleteBlock(CString dwgFile, CString name) {
    dwgFile.Trim();
    name.Trim();
    if (dwgFile.IsEmpty() || name.IsEmpty()) return Acad::eInvalidInput;
    DocumentLock lock(acDocManager->curDocument(), DocumentLock::kWhenUnlocked);
    SideDatabase side;
    Acad::ErrorStatus es = side.read(dwgFile, 0x10);
    if (es != Acad::eOk) return es;
    AcDbObjectId blockId;
    if (findBlock(blockId, side.get(), name) != Acad::eOk) return Acad::eOk;
    es = eraseUnreferenced(blockId);
    if (es != Acad::eOk) return es;
    return acdbSaveAs(side.get(), dwgFile);
}

Acad::ErrorStatus KPBlock::GetBlocksNameFromDwg(CStringArray& names, CStringArray& comments, CString dwgFile,
                                                CString filter) {
    dwgFile.Trim();
    if (dwgFile.IsEmpty()) return Acad::eInvalidInput;
    DocumentLock lock(acDocManager->curDocument(), DocumentLock::kWhenUnlocked);
    SideDatabase side;
    Acad::ErrorStatus es = side.read(dwgFile, 0x40);
    if (es != Acad::eOk) return es;
    return GetBlocksNameFromDb(names, comments, side.get(), filter);
}

// Fills two parallel arrays: comments[i] belongs to names[i]. Both are only appended to, so a
// caller who wants a fresh list empties them first.
Acad::ErrorStatus KPBlock::GetBlocksNameFromDb(CStringArray& names, CStringArray& comments, AcDbDatabase* db,
                                               CString filter) {
    if (!db) return Acad::eInvalidInput;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = acdbGetBlockTable(db, table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, it->getRecordId(), AcDb::kForRead) != Acad::eOk) continue;
        // Name and comment are copied into strings of their own before the record is closed.
        const CString name = acdbGetName(block).c_str();
        const CString comment = block->comments().toNarrow().c_str();
        acdbClose(block);
        if (isAnonymousOrSpace(name)) continue;
        // The filter matches anywhere in the name and is case-sensitive: "DOOR" takes "DOOR_90"
        // and "FIREDOOR" but not "Door". An empty filter takes every name.
        if (!filter.IsEmpty() && name.Find(filter) < 0) continue;
        names.Add(name);
        comments.Add(comment);
    }
    acdbClose(table);
    return Acad::eOk;
}

// On eInvalidInput id keeps its old value; once the lookup starts, a name that is not found leaves
// it null.
Acad::ErrorStatus KPBlock::GetBlockId(AcDbObjectId& id, AcDbDatabase* db, CString name) {
    name.Trim();
    if (name.IsEmpty() || !db) return Acad::eInvalidInput;
    return findBlock(id, db, name);
}

Acad::ErrorStatus KPBlock::GetBlockId(AcDbObjectId& id, CString name) {
    AcDbDatabase* db = workingDb();
    if (!db) return Acad::eNoWorkingDatabase;
    return GetBlockId(id, db, name);
}

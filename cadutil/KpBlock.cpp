// KpBlock: finding, listing, deleting and measuring block definitions.
#include "KpBlock.h"

#include "DbBlockTable.h"
#include "KpGlb.h"
#include "drawing_files.h"
#include "odre.h"

namespace {

// Where every measurement starts: a box that any point enlarges.
OdGeExtents3d emptyBox() {
    return OdGeExtents3d(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
}

// Erases the definition of that name; erased says whether there was one
// and it went.
OdResult eraseDefinition(CString name, OdDbDatabase* db, bool& erased) {
    erased = false;
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    if (!db) return eNullDatabase;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject();
    if (table.isNull()) return eNullObjectPointer;
    OdDbObjectId id = table->getAt(KpGlb::TransToOdStr(name));
    if (id.isNull()) return eOk;
    OdDbObjectPtr definition = id.openObject(OdDb::kForWrite);
    if (definition.isNull()) return eOk;
    // The library keeps a definition that references still use and says so.
    OdResult result = definition->erase(true);
    erased = result == eOk;
    return result;
}

}  // namespace

KpBlock::~KpBlock() = default;

// ---- Finding and listing

OdResult KpBlock::GetBlockId(OdDbObjectId& id, OdDbDatabase* db, CString name) {
    name.Trim();
    if (name.IsEmpty() || !db) return eInvalidInput;
    id = OdDbObjectId::kNull;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject();
    if (table.isNull()) return eNotFound;
    id = table->getAt(KpGlb::TransToOdStr(name));
    return id.isNull() ? eNotFound : eOk;
}

OdResult KpBlock::GetBlockId(OdDbObjectId& id, CString name) {
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    id = OdDbObjectId::kNull;
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return eNullDatabase;
    return GetBlockId(id, db, name);
}

OdResult KpBlock::GetBlocksIDFromDb(OdDbObjectIdArray& ids, CStringArray& names, CStringArray& comments,
                                    OdDbDatabase* db, CString filter) {
    if (!db) return eInvalidInput;
    ids.clear();
    names.RemoveAll();
    comments.RemoveAll();
    OdDbBlockTablePtr table = db->getBlockTableId().openObject();
    if (table.isNull()) return eNothingRead;
    OdDbSymbolTableIteratorPtr it = table->newIterator(true, true);
    if (it.isNull()) return eNothingRead;
    for (; !it->done(); it->step(true, true)) {
        OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(it->getRecord(OdDb::kForRead).get());
        if (definition.isNull()) continue;
        CString name = KpGlb::TransToCStr(definition->getName());
        if (name.IsEmpty()) continue;
        CString comment = KpGlb::TransToCStr(definition->comments());
        // Model space, the paper spaces and anonymous definitions.
        if (name.Find('*') >= 0) continue;
        if (!filter.IsEmpty() && name.Find(filter) < 0) continue;
        ids.append(definition->objectId());
        names.Add(name);
        comments.Add(comment);
    }
    return eOk;
}

OdResult KpBlock::GetBlocksNameFromDb(CStringArray& names, CStringArray& comments, OdDbDatabase* db,
                                      CString filter) {
    if (!db) return eInvalidInput;
    OdDbObjectIdArray ids;
    return GetBlocksIDFromDb(ids, names, comments, db, filter);
}

OdResult KpBlock::GetBlocksNameFromDwg(CStringArray& names, CStringArray& comments, CString dwgFile,
                                       CString filter) {
    dwgFile.Trim();
    if (dwgFile.IsEmpty()) return eInvalidInput;
    OdDbDatabasePtr db = cadutil::ReadDwgFile(dwgFile);
    if (db.isNull()) return eNothingRead;
    return GetBlocksNameFromDb(names, comments, db.get(), filter);
}

// ---- Deleting

OdResult KpBlock::DeleteBlock(CString name, OdDbDatabase* db) {
    bool erased = false;
    return eraseDefinition(name, db, erased);
}

OdResult KpBlock::DeleteBlock(CString name, CString dwgFile) {
    name.Trim();
    dwgFile.Trim();
    if (name.IsEmpty() || dwgFile.IsEmpty()) return eInvalidInput;
    OdDbDatabasePtr db = cadutil::ReadDwgFile(dwgFile);
    if (db.isNull()) return eNothingRead;
    bool erased = false;
    OdResult result = eraseDefinition(name, db.get(), erased);
    // A file in which nothing changed is left as it is: writing it back
    // could only lose what the reader passed over.
    if (!erased) return result;
    return cadutil::SaveDwgFile(db.get(), dwgFile, OdDb::kDwg, OdDb::vAC15, false, 16);
}

// ---- Measuring

OdResult KpBlock::getBlockExtents(OdGeExtents3d& extents, OdDbObjectId blockId) {
    if (blockId.isNull()) return eNotFound;
    if (!blockId.isValid()) return eInvalidInput;
    OdDbObjectPtr object = blockId.openObject();
    if (object.isNull()) return eInvalidInput;
    if (!object->isKindOf(OdDbBlockTableRecord::desc())) return eWrongObjectType;
    // A reference that no drawing holds, placed as the library places a new one.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    return reference->getGeomExtents(extents);
}

OdResult KpBlock::getBlockExtents(OdGeExtents3d& extents, CString name, OdDbDatabase* db) {
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    if (!db) db = odreGetDatabase();
    extents = emptyBox();
    if (!db) return eInvalidInput;
    OdDbBlockTablePtr table = db->getBlockTableId().openObject();
    if (table.isNull()) return eInvalidInput;
    return getBlockExtents(extents, table->getAt(KpGlb::TransToOdStr(name)));
}

OdResult KpBlock::getBlockExtents(OdGeExtents3d& extents, CString name, CString dwgFile) {
    name.Trim();
    if (name.IsEmpty()) return eInvalidInput;
    extents = emptyBox();
    dwgFile.Trim();
    if (dwgFile.IsEmpty()) return getBlockExtents(extents, name, (OdDbDatabase*)nullptr);
    OdDbDatabasePtr db = cadutil::ReadDwgFile(dwgFile);
    if (db.isNull()) return eInvalidInput;
    return getBlockExtents(extents, name, db.get());
}

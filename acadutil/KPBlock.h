// KPBlock: the block helpers of the library for the other CAD host -
// extents of a definition, a definition copied from a drawing file or
// another database into the active drawing, entities written as a block
// into a library drawing, references inserted and exploded, definitions
// deleted and listed, the definition behind a reference; and the searches
// on placed blocks: nearest points, intersections, the nearest reference
// or entity around a point (KPBlockSearch.cpp).
//
// Results are the host's status (0 success) or these fixed codes: 3 empty
// text or null database, 15 null object, 16 null id (or a definition with
// no entity to explode), 17 no such block in the working drawing, 34 and
// 46 an object of the wrong class, 35 no database for a reference, 47 no
// such block in a drawing read for display, 124 no working drawing, 137
// no such block in a given database, 312 an empty definition, 321 a
// document that cannot be locked, 330 no active document, 392 a
// definition still referenced. The searches answer 1 found, 0 none.
//
// The active document is changed under its write lock; a drawing that is
// not open is read into a database of its own and, when changed, saved
// back whole (a private file beside it, then a rename).
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPBlock {
public:
    KPBlock() = default;
    virtual ~KPBlock();

    // --- Extents (the host's empty extents to start with)
    static Acad::ErrorStatus getBlockExtents(AcDbExtents& extents, AcDbObjectId blockId);
    // The corners copied out on success only.
    static Acad::ErrorStatus getBlockExtents(AcGePoint3d& min, AcGePoint3d& max, AcDbObjectId blockId);
    // In the working drawing; the name as given.
    static Acad::ErrorStatus getBlockExtents(AcDbExtents& extents, CString name);
    // The name trimmed.
    static Acad::ErrorStatus getBlockExtents(AcDbExtents& extents, AcDbDatabase* db, CString name);
    // In the open document that holds the file, else in the file itself;
    // an empty file name means the working drawing.
    static Acad::ErrorStatus getBlockExtents(AcDbExtents& extents, CString name, CString dwgFile);

    // --- Definitions copied into the active drawing
    // The block blockName of the source as newName (blockName when empty).
    // A definition of that name stays with redefine 0 and no file is read;
    // with redefine non-zero its contents are replaced and its references
    // show the new ones. The source is read before the drawing is touched,
    // so a source that fails leaves the drawing as it was.
    static Acad::ErrorStatus createBlockFromDwg(AcDbObjectId& blockId, CString dwgFile, CString blockName,
                                                int redefine, CString newName);
    static Acad::ErrorStatus createBlockFromDwg(AcDbObjectId& blockId, AcDbDatabase* source, CString blockName,
                                                int redefine, CString newName);
    // The entities of the source written as the block blockName (replacing
    // one of that name) into an existing library drawing, with the base
    // point as its origin; the library is saved whole. A save that fails
    // gives its status and leaves the file as it was.
    static Acad::ErrorStatus CreateBlockFromEntitys(AcDbDatabase* source, AcDbObjectIdArray& ids, AcGePoint3d base,
                                                    CString libFile, CString blockName, CString comments);

    // --- References
    // Into model space of the active document, under its lock.
    static Acad::ErrorStatus InsertBlockRef(AcDbObjectId& refId, CString blockName, AcGePoint3d position,
                                            AcGeScale3d scale, double rotation, unsigned short colorIndex,
                                            CString layer);
    // Into model space of the working drawing, without a lock.
    static Acad::ErrorStatus InsertBlockRef(AcDbObjectId& refId, AcDbObjectId blockId, AcGePoint3d position,
                                            AcGeScale3d scale, double rotation, unsigned short colorIndex,
                                            CString layer);
    // The reference replaced by copies of its block's entities in model
    // space, their ids appended to newIds. A colour above 256 keeps each
    // entity's own; a layer, when given, is made when missing.
    static Acad::ErrorStatus ExplodeBlockRef(AcDbObjectIdArray& newIds, AcDbObjectId refId, CString layer,
                                             unsigned short colorIndex);
    static Acad::ErrorStatus GetRefBlockName(AcDbObjectId& blockId, CString& name, AcDbObjectId refId);
    // On an object the caller opened; closed at once with closeObject non-zero.
    static Acad::ErrorStatus GetRefBlockName(AcDbObjectId& blockId, CString& name, AcDbObject* object,
                                             int closeObject);

    // --- Names
    // A missing block gives 0; one still referenced gives 392 and stays.
    static Acad::ErrorStatus DeleteBlock(CString name);
    // The same in a drawing file, which is saved only when a block went.
    static Acad::ErrorStatus DeleteBlock(CString dwgFile, CString name);
    // Names and comments appended (model space, paper space and anonymous
    // blocks left out); a filter keeps the names that contain it.
    static Acad::ErrorStatus GetBlocksNameFromDwg(CStringArray& names, CStringArray& comments, CString dwgFile,
                                                  CString filter);
    static Acad::ErrorStatus GetBlocksNameFromDb(CStringArray& names, CStringArray& comments, AcDbDatabase* db,
                                                 CString filter);
    static Acad::ErrorStatus GetBlockId(AcDbObjectId& id, AcDbDatabase* db, CString name);
    static Acad::ErrorStatus GetBlockId(AcDbObjectId& id, CString name);

    // --- Searches (KPBlockSearch.cpp), on blocks as they are drawn
    // The nearest point of the block's curves; result untouched when none.
    static int GetClosestPointToBlockRef(AcGePoint3d& result, AcDbBlockReference* ref, const AcGePoint3d& p);
    // The intersections of the entity with the placed block; their count.
    static int RefIntersectWith(AcGePoint3dArray& points, AcDbBlockReference* ref, AcDbEntity* entity);
    // Among the entities a crossing selection of the square of half side
    // radius around p finds: the block reference whose insertion point is
    // nearest (a null filter takes block references only), or the entity
    // with the nearest point.
    static int FindNearBlock(AcDbObjectId& id, double& distance, AcGePoint3d p, double radius, resbuf* filter);
    static int FindNearEnt(AcDbObjectId& id, AcGePoint3d& nearest, double& distance, AcGePoint3d p, double radius,
                           resbuf* filter);
    // 1 when the two entities cross, with the points.
    static int IsIntersectTwoEntity(AcGePoint3dArray& points, AcDbObjectId first, AcDbObjectId second);
};

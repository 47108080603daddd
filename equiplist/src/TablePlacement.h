// The placement of a material table (KpMTbStyle::DrawGnTb and DrawGnTbS):
// the table built as the block "LDDrawSytyleTb*", dragged into place with
// its preview or put at a point, inserted, exploded into model space, the
// block references that come out of it given their attributes, and the
// block definition removed again.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbBlockReference.h"
#include "EdJig.h"
#include "KpJigTableEnt.h"
#include "KpStTable.h"
#include "equiplist/KpStMTb.h"

// The name of the table block while a table is placed.
extern const char* const kPlacedTableBlock;

// The drag that places a table: the table block is built once before it
// starts, the preview follows the cursor, and the placed table's entities
// are kept.
class TableJig : public OdEdJig {
public:
    TableJig(OdEdUIBase* ui, const KpStMTb& style, CString templateFile, CString styleClass, const CStringArray& rows,
             OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale, OdGePoint3d firstPoint,
             OdGePoint3d currentPoint);
    TableJig(OdEdUIBase* ui, const KpStMTb& style, CString templateFile, CString styleClass, KpStTable& rows,
             OdDbObjectId lineLayerId, OdDbObjectId textLayerId, double scale, OdGePoint3d firstPoint,
             OdGePoint3d currentPoint);
    ~TableJig() override;

    DragStatus sampler() override;
    bool update() override;
    OdDbEntity* entity() const override;

    CString templateFile;
    CString blockName;
    CString styleClass;
    CStringArray rowLines;        // the rows as text lines (rowForm 0)
    KpStTable rowTable;           // the rows as a table (rowForm 1)
    KpStMTb style;
    OdGePoint3d firstPoint;
    OdGePoint3d currentPoint;
    double scale = 1.0;
    OdDbObjectId blockId;         // the built table block
    OdDbObjectIdArray ids;        // the placed table's entities
    OdDbObjectId lineLayerId;
    OdDbObjectId textLayerId;
    KpJigTableEntPtr preview;
    int rowForm = 0;
};

// Builds the table block, drags it, and places it when the drag ends with
// a point: 0 when placed, -4 otherwise. The block definition is removed
// in every case.
int RunTableDrag(TableJig* jig);
// The jig's table block ("LDDrawSytyleTb*"); null, after the message box,
// when it cannot be built.
OdDbObjectId BuildPreviewBlock(TableJig* jig);
// Inserts the table block at the current point, explodes it into model
// space and gives the references their attributes; the number of ids.
int CommitTable(TableJig* jig, OdDbObjectIdArray& ids);
// The box of the geometric extents of a block's entities, in the block's
// coordinates; not valid for a block without any: the outline of the
// table the preview draws.
OdGeExtents3d ContentsBox(OdDbObjectId block);
// Erases every direct reference of the block, then the block record.
int DeleteBlockDefinition(OdDbObjectId block);
// A block reference gets the attributes of its block's attribute
// definitions (line type ByLayer); other entities are left alone. ids gets
// the new attributes.
int AddRefAttributes(OdDbObjectIdArray& ids, OdDbObjectId entity, double unused, int deleteExisting);
int AddBlockAttributes(OdDbObjectIdArray& ids, OdDbBlockReference* reference, double unused, int deleteExisting);

// LsDrawnBox: the working copy of a distribution box while it is drawn as a
// system diagram, with its creation stamp. The stamp is the value of the
// XData key 照明系统 on the diagram's entities: it is how later commands
// (the read-back into the design dialog, the plan tools' diagram editing)
// tell one drawn diagram from another, so no two copies made by the module
// get the same stamp.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/model/LsDistBox.h"
#include "winbase.h"

class LsDrawnBox : public LsDistBox {
public:
    // A copy of the box (every field, its circuits and its style) with a
    // fresh stamp.
    explicit LsDrawnBox(const LsDistBox& box);
    ~LsDrawnBox() override;

    // The layout engine. Draws the box as its system diagram in the style
    // from the base point into the owner (model space of the database when
    // null): the incoming row, the bus with the box record in its XData,
    // the ground line beside it, one row per circuit, the frame, the
    // summary texts and, in the list form, the table of the context's
    // table style; everything tagged with the diagram XData but the frame,
    // the summary texts and the load bar. The result is 0 with every id;
    // 5 (nothing drawn) for a box without circuits; else the first failure
    // - of the incoming row, the ground line's or the load bar's layer
    // (95), a row, the frame or a summary text - after which nothing of the
    // diagram stays and no id is given. The table's own failures leave it
    // out and are not the result.
    LsDrawnDiagram DrawDiagram(const LsDiagramContext& context, const KpStLumqStyle& style, OdGePoint3d base,
                               OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The same with the context of the module's current drawing, the ids
    // appended to the list; also sets the module's circuit text column.
    int DrawDiagram(OdDbObjectIdArray& ids, KpStLumqStyle& style, OdGePoint3d base, OdDbBlockTableRecord* owner,
                    OdDbDatabase* db);

    // The table's grid below the rows of a vertical diagram from its top
    // left corner: a line across per data kind and its end (t + 1, tagged
    // 表格), a separator per circuit and its end (n + 1, 表格分隔线).
    int DrawVerticalTableGrid(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d corner,
                              const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The same right of the rows of a horizontal diagram: a line across per
    // circuit and its end (n + 1, 表格), a separator per kind and its end
    // (t + 1, 表格分隔线). 0, or 95 when the table line layer cannot be had.
    int DrawHorizontalTableGrid(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d corner,
                                const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The cell texts, centred in the cells of the grid drawn from the end
    // of the last row, circuit by circuit and kind by kind, tagged 表格文字.
    // The first cell's failure, or 0; a cell that fails is left out.
    int DrawTableTexts(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d lastRowEnd,
                       const KpStLumqStyle& style, OdDbBlockTableRecord* owner, OdDbDatabase* db);

    CString creationStamp;  // "year:month:day:hour:minute:second" (UTC, no leading zeros), unique per copy

private:
    // DrawDiagram's work: the ids go into the diagram, the result comes back.
    int drawInto(LsDrawnDiagram& diagram, const LsDiagramContext& context, const KpStLumqStyle& style,
                 OdGePoint3d base, OdDbBlockTableRecord* owner, OdDbDatabase* db);
};

// The stamp of a moment: "%u:%u:%u:%u:%u:%u" of year, month, day, hour,
// minute and second.
CString FormatCreationStamp(const SYSTEMTIME& time);

// The stamp of now. The clock counts whole seconds, and the analysis
// dialog draws many systems in one second: a stamp that the module has
// already given gets a seventh part, ":1", ":2" ..., so that every stamp is
// given once.
CString NewCreationStamp();

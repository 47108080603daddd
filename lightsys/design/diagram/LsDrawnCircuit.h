// LsDrawnCircuit: a circuit of a distribution box while the system diagram
// draws it. The layout engine copies the box's main circuit and each
// outgoing circuit into one of these and draws it as a row of wire with
// its component symbols: the incoming row from the diagram's base point,
// the outgoing rows from the bus.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "lightsys/model/LsCircuit.h"

class LsDrawnEntities;

class KpStLumqStyle;
struct LsDiagramContext;

class LsDrawnCircuit : public LsCircuit {
public:
    LsDrawnCircuit();
    explicit LsDrawnCircuit(const LsCircuit& circuit);
    ~LsDrawnCircuit() override;

    // The incoming row of the box's main circuit from the start point: a
    // wire of 元件间距 before every component, the components touching
    // their wires, and a lead of 进线长 after the last. Appends every id
    // and writes the row's far end into end (X and Y). 0, 66 without a
    // database, 95 for a wire that cannot be put on its layer, or a
    // component's code; a failure takes back the whole row.
    int DrawIncoming(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d& end,
                     const KpStLumqStyle& style, OdGePoint3d start, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The same with the context of the module's current drawing.
    int DrawIncoming(OdDbObjectIdArray& ids, OdGePoint3d& end, const KpStLumqStyle& style, OdGePoint3d start,
                     OdDbBlockTableRecord* owner, OdDbDatabase* db);

    // One outgoing row from its start on the bus: a wire of 出线长 before
    // the first component and of 元件间距 before each further one, the
    // components, then - with labels (绘制方式 non-zero) - the circuit label
    // above the row (a column of texts under it in a vertical diagram), a
    // tail sized by the circuit text column that the layout engine gives
    // (the labels of a horizontal diagram end on it), the load label and the use
    // text after it; a tail of 出线长 without labels; and the ground line
    // along the row. Writes the tail's end into end (X and Y). 0, 66
    // without a database, 95 for a wire or label layer that cannot be had,
    // a component's code, or the load label's; a row that fails takes back
    // everything it drew. A circuit label, label column or use text that
    // cannot be written is left out and the row goes on.
    int DrawRow(const LsDiagramContext& context, double textColumn, OdDbObjectIdArray& ids, OdGePoint3d& end,
                const KpStLumqStyle& style, OdGePoint3d start, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The load label at the point: the circuit number (in power mode the
    // number of its use) over the load in kW with a bar between them, or
    // "备用" over "-" for a circuit without load; in the label colour, the
    // bar on the current layer. Writes the point after it into end (Z 0).
    // 0, 95 when the label layer cannot be had, 14 for a text that cannot
    // be made; a failure takes back what it drew.
    int DrawLoadLabel(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d& end,
                      const KpStLumqStyle& style, OdGePoint3d point, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The circuit label of a vertical diagram as a column of one-line texts
    // from the point down, (H + 1.5) x the scale ratio apart; an empty line
    // keeps its place. The last text's result; 95 when 标注所在层 is empty,
    // the layer cannot be had or no text was made; 14 for a text that
    // cannot be made, taking back the column.
    int DrawLabelColumn(const LsDiagramContext& context, OdDbObjectIdArray& ids, const KpStLumqStyle& style,
                        OdGePoint3d point, OdDbBlockTableRecord* owner, OdDbDatabase* db);

    OdDbObjectIdArray ids;  // created empty; the drawing code does not fill it

private:
    // What a row and the incoming row draw alike: from p, each component
    // after its wire - the first wire firstLead long, the others a
    // component spacing - with p left where the last symbol ends. The ids
    // go into made; the first failure's code comes back (the caller takes
    // back what the row drew), else 0.
    int drawComponentRun(const LsDiagramContext& context, LsDrawnEntities& made, OdDbObjectIdArray& drawn,
                         OdGePoint3d& p, double firstLead, const KpStLumqStyle& style, OdDbBlockTableRecord* owner,
                         OdDbDatabase* db) const;
};

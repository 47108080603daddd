// LsDrawnComponent: a component of a circuit while the system diagram draws
// it - the component itself and the phase of its circuit, which the
// component label reads (the number of poles). A row copies a circuit
// component into one of these, draws its symbol (the library block) with
// its label, and destroys it.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"
#include "lightsys/model/LsComponent.h"

class KpStLumqStyle;
struct LsDiagramContext;

class LsDrawnComponent : public LsComponent {
public:
    // The phase "L1L2L3".
    LsDrawnComponent();
    // The component's five texts, and the phase of its circuit.
    LsDrawnComponent(const LsComponent& component, const CString& circuitPhase);
    ~LsDrawnComponent() override;

    // Draws the component's symbol at the insertion point: the block of
    // the context's component library drawing (copied into the database
    // when it lacks it), scaled by the scale ratio, turned by 270 degrees
    // in a vertical diagram, on the layer of the block-to-layer map, and
    // its label text. Appends the reference's and the label's ids and
    // writes into end the point where the row continues (end is left as
    // the caller preset it when no reference is inserted). 0, 66 without a
    // database, 14 for a reference not made, 95 for a mapped layer that
    // cannot be had, or the code of the library copy or of the label; a
    // failure takes back what the call drew.
    int Draw(const LsDiagramContext& context, OdDbObjectIdArray& ids, OdGePoint3d& end, const KpStLumqStyle& style,
             OdGePoint3d insertion, OdDbBlockTableRecord* owner, OdDbDatabase* db);
    // The same with the context of the module's current drawing.
    int Draw(OdDbObjectIdArray& ids, OdGePoint3d& end, const KpStLumqStyle& style, OdGePoint3d insertion,
             OdDbBlockTableRecord* owner, OdDbDatabase* db);

    // The label by the style's format for the component's type (元件%d标注
    // 格式 matched to 元件类型), trimmed; the model when that gives nothing.
    CString GetLabelText(const KpStLumqStyle* style) const;
    // The label text at the position, left and middle aligned, on the
    // label layer. 95 when the layer cannot be had, 0 for an empty label
    // (nothing made), else the text's result. Written also while the
    // style's 标注所在层 is empty.
    int CreateLabelText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                        OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const;
    int CreateLabelText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                        OdDbBlockTableRecord* owner, OdDbDatabase* db) const;

    OdDbObjectIdArray ids;  // created empty; the drawing code does not fill it
    CString phase;          // the phase text of the component's circuit
};

// LsCircuit: one circuit of a distribution box, its texts and its
// components in drawing order. Every value is text, numbers included: the
// load in watts, the calculated current in amperes. The incoming circuit of
// a box is an LsCircuit too, whose components are the box's own.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "lightsys/model/LsComponent.h"

class KpStLumqStyle;
struct LsDiagramContext;

class LsCircuit {
public:
    LsCircuit();
    LsCircuit(const LsCircuit& other);
    // The nine texts, then the components (copies of the other's, in its
    // order; the array's growth step stays), then the last three texts.
    LsCircuit& operator=(const LsCircuit& other);
    // Moved whole, its components with it: an array of circuits or boxes
    // that grows moves them, never copies them.
    LsCircuit(LsCircuit&& other) noexcept = default;
    LsCircuit& operator=(LsCircuit&& other) noexcept = default;
    virtual ~LsCircuit();

    // The circuit's label by the style's 回路标注样式: one line while the
    // style's 绘制方向 is non-zero, else every value followed by "#" (the
    // vertical diagram writes it as a column); the phase as the system mode
    // shows it (ShownPhase). Not trimmed. (Diagram labels.)
    CString GetLabelText(const KpStLumqStyle* style, int systemMode) const;
    // The one-line label at the position, left and middle aligned, on the
    // label layer: 95 when the layer cannot be had or 标注所在层 is empty,
    // 14 for an empty label, else the text's result.
    int CreateLabelText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                        OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const;
    // The circuit's use 5 units after the position (right of it in a
    // horizontal diagram, under it, centred, in a vertical one): 95 as the
    // label, 0 for an empty use (nothing made), else the text's result.
    int CreateUseText(const LsDiagramContext& context, OdDbObjectId& id, const KpStLumqStyle* style,
                      OdGePoint3d position, OdDbBlockTableRecord* owner, OdDbDatabase* db) const;

    // The three above in the module's current system mode and drawing.
    CString GetLabelText(const KpStLumqStyle* style) const;
    int CreateLabelText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                        OdDbBlockTableRecord* owner, OdDbDatabase* db) const;
    int CreateUseText(OdDbObjectId& id, const KpStLumqStyle* style, OdGePoint3d position,
                      OdDbBlockTableRecord* owner, OdDbDatabase* db) const;

    CString number;           // 编号: the circuit number ("HL1")
    CString load;             // 负荷功率: installed load in watts
    CString wireType;         // 线路型号: wire or cable type ("BV-450")
    CString wireSize;         // 导线规格: wire size ("3x2.5")
    CString conduitMaterial;  // 管槽材料
    CString conduitSize;      // 管槽规格
    CString laying;           // 敷设方式
    CString phase;            // 相序: "L1" ... "L1L2L3", or the letters "A" ... "ABC"
    CString use;              // 用途: what the circuit feeds
    CArray<LsComponent, const LsComponent&> components;  // 元件, in drawing order
    CString demandFactor;     // 需用系数
    CString cosPhi;           // 的cos: power factor
    CString current;          // 整定电流: the calculated current in amperes ("%.2f")
};

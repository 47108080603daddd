// The label texts of a system diagram. What a label shows is not fixed in
// the program: the drawing style holds a label format per component type
// (元件%d标注格式, matched to the type names of 元件类型) and one for the
// circuits (回路标注样式), each a list of items joined by "#" - value words
// (型号, 电流, 回路编号 ...), the punctuation "-" "," "/" ";" "_" "(" ")",
// "空格" or an empty item for a blank, and fixed text between "<<<" and
// ">>>". The component and circuit labels themselves are members of
// LsDrawnComponent and LsCircuit; this header holds what the rows and the
// tables share of them.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

class KpStLumqStyle;
struct LsDiagramContext;

// The Latin letters A to Z and a to z of the text, in order; digits,
// blanks and every double-byte character (both of its bytes, whatever
// they are) are dropped: SC焊接钢管 gives SC, 穿PVC管暗敷 gives PVC.
CString LatinLetters(const CString& text);

// A load in watts as the labels and tables show it in kilowatts, without
// the unit: "%.2f" of the leading number x 0.001, "%.0f" when that is
// exactly 0 (so 1500 gives 1.50, 0 gives 0).
CString LoadKilowatts(const CString& watts);

// A component's rating as its label shows it: the setting current and "A",
// or kLsNoRating ("—") for one that no rating carries or that is empty.
CString RatingText(const CString& settingCurrent);

// The shown phase of a circuit: its phase, but in power mode (kLsPowerMode)
// empty for a phase of three single phases.
CString ShownPhase(const CString& phase, int systemMode);

// A table cell's text centred at the point on the table text layer, with
// the label height (x the scale ratio) and width factor. 95 when the
// style's 标注所在层 is empty or the layer cannot be had, 0 for an empty
// text (nothing made, id left as it was), else the text's result.
int CreateTableText(const LsDiagramContext& context, OdDbObjectId& id, CString text, const KpStLumqStyle* style,
                    OdGePoint3d centre, OdDbBlockTableRecord* owner, OdDbDatabase* db);
// The same with the context of the module's current drawing.
int CreateTableText(OdDbObjectId& id, CString text, const KpStLumqStyle* style, OdGePoint3d centre,
                    OdDbBlockTableRecord* owner, OdDbDatabase* db);

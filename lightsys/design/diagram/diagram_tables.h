// The table of circuit data of a list-form diagram: the grid and the cell
// texts are members of LsDrawnBox; this header holds the rule of a cell.
#pragma once

#include <afx.h>

#include "lightsys/model/LsCircuit.h"

// The text a cell of the data kind shows for the circuit: 回路编号, 线路型号,
// 线路规格, 管槽材料 and 敷设 (their Latin letters), 管槽规格, 相序, 回路负荷
// (in kW, empty without a load), 需用系数, 用途, and any word holding "cos"
// (the power factor). Any other kind has no cell text.
CString TableCellText(const CString& kind, const LsCircuit& circuit);

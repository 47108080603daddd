// The XData by which later commands find a drawn diagram again: every
// entity but the frame, the summary texts and the load bar carries the
// creation stamp of its diagram (照明系统), its type word (类型) and the box
// number (编号), each a registered application of its own holding one text,
// written in that order. The read-back into the design dialog and the plan
// tools' diagram editing select by them.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "OdArray.h"

// The keys.
extern const char kLsStampKey[];   // 照明系统: the diagram's creation stamp
extern const char kLsTypeKey[];    // 类型: one of the type words below
extern const char kLsNumberKey[];  // 编号: the box number

// The eight type words.
extern const char kLsTypeIncoming[];        // 前端回路: every entity of the incoming row
extern const char kLsTypeGroundLine[];      // 接地线
extern const char kLsTypeBus[];             // 中间线: the bus, which carries the box record too
extern const char kLsTypeCircuit[];         // 回路: a non-text entity of a circuit row
extern const char kLsTypeCircuitText[];     // 回路文字: a text of a circuit row
extern const char kLsTypeTable[];           // 表格: a table line across
extern const char kLsTypeTableSeparator[];  // 表格分隔线
extern const char kLsTypeTableText[];       // 表格文字: a table cell's text

// Writes the three keys on the entity. The first failing write's code, or 0.
int TagDiagramEntity(const OdDbObjectId& id, const CString& stamp, const char* type, const CString& boxNumber);
// The same on each entity of the list, in order.
int TagDiagramEntities(const OdDbObjectIdArray& ids, const CString& stamp, const char* type,
                       const CString& boxNumber);

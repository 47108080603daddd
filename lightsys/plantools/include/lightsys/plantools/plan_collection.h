// Collecting the plan systems from the devices of a drawing: the boxes,
// circuits and devices that the plan devices (block references) carry in
// their XData "配电箱编号", "回路编号", "回路相序" and, as the block
// libraries wrote them, "名称", "型号", "功率", "安装" and "设备高".
//
// The boxes are those named by the candidates; each holds every device of
// the drawing tagged with its number, not only the candidates. Box and
// circuit numbers that differ only in letter case are one number (the
// spelling found first is kept), and devices join them by that same rule.
// A device whose circuit number or phase cannot be read is left out, with
// a note naming it; its box and circuit keep the other devices.
//
// A set that holds boxes already takes the new ones in: a box of a number
// it has gets the new circuits, a circuit of a number it has gets the new
// devices, so that several drawings make one set. Boxes and circuits stand
// in number order (text part, then trailing number).
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "OdArray.h"
#include "lightsys/model/LsPlanDevice.h"
#include "lightsys/model/LsPlanSet.h"

#include <string>

// 1 when the candidates name at least one box, which is then collected
// from the database into the set; 0 for no candidates or none tagged with
// a box, the set left as it was. Notes on devices left out are appended to
// notes when given, prefixed with the drawing's name when one is given.
int CollectPlanSystems(LsPlanSet& set, OdDbObjectIdArray& ids, OdDbDatabase* database, CStringArray* notes = nullptr,
                       const CString& drawingName = CString());

// The power and lamp count of a device from its "功率": watts, or a lamp
// count, the letter X (either case) and a lamp's power ("2x36": 72.000000
// W of 2 lamps); no text counts as "0".
void ReadDevicePower(LsPlanDevice& device, CString powerText);

// The rule by which box and circuit numbers are one number: letter case
// does not count ("hl1" is "HL1"). The key of a number under it, and the
// test of two numbers; whatever finds the devices of a collected box or
// circuit again goes by it.
std::string PlanNumberKey(CString number);
bool SamePlanNumber(const CString& a, const CString& b);

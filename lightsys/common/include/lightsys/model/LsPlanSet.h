// LsPlanSet: the lighting or power system drawn on floor plans as the plan
// tools see it - boxes, their circuits, the devices on each. The allocation
// dialog keeps one with box numbers, circuit numbers and phases only, and
// saves it as the allocation list file of the drawing's folder; the module
// globals keep one with the systems extracted from plans.
//
// The allocation list file is an ini file: section "配电箱编号列表" with
// "数量" (the number of boxes plus one) and the box numbers under "1", "2"
// ...; one section per box number with "数量" (its circuits plus one) and
// "第%d条回路编号", "第%d条回路相序" per circuit.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "lightsys/model/LsPlanBox.h"

class LsPlanSet {
public:
    LsPlanSet();
    virtual ~LsPlanSet();

    // Writes the boxes, their circuit numbers and phases into the list
    // file; keys and sections left over from an earlier, larger list stay,
    // bounded by the counts. Always 1.
    int SaveLists(CString file);
    // Replaces the boxes by those of the list file; their circuits have a
    // number and a phase only. A missing file gives no boxes. Always 1.
    int LoadLists(CString file);

    CArray<LsPlanBox, const LsPlanBox&> boxes;  // in list order
    CStringArray boxTexts;                      // one text per box, kept by the system analysis
};

// LsPlanBox: one distribution box of the plan tools and its circuits.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "lightsys/model/LsPlanCircuit.h"

class LsPlanBox {
public:
    LsPlanBox();
    LsPlanBox(const LsPlanBox& other);
    LsPlanBox& operator=(const LsPlanBox& other);
    LsPlanBox(LsPlanBox&& other) noexcept = default;
    LsPlanBox& operator=(LsPlanBox&& other) noexcept = default;
    virtual ~LsPlanBox();

    CArray<LsPlanCircuit, const LsPlanCircuit&> circuits;  // in list order
    CString number;  // box number, unique within a set
    CString load;    // box load in watts ("%.f")
    CString loadL1;  // box load on each phase ("%.f")
    CString loadL2;
    CString loadL3;
    CString remark;  // spare text, copied with the box
};

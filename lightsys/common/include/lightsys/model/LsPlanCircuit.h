// LsPlanCircuit: one circuit of a box of the plan tools, with the devices
// allocated to it and what the system analysis works out for it.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "lightsys/model/LsPlanDevice.h"

class LsPlanCircuit {
public:
    LsPlanCircuit();
    LsPlanCircuit(const LsPlanCircuit& other);
    LsPlanCircuit& operator=(const LsPlanCircuit& other);
    LsPlanCircuit(LsPlanCircuit&& other) noexcept = default;
    LsPlanCircuit& operator=(LsPlanCircuit&& other) noexcept = default;
    virtual ~LsPlanCircuit();

    CArray<LsPlanDevice, const LsPlanDevice&> devices;  // devices on the circuit
    CString number;        // circuit number ("HL1", "HL-1")
    CString load;          // load in watts after the demand factor ("%.f")
    CString phase;         // "L1" ... "L1L2L3" (readers accept A, B, C too)
    CString demandFactor;  // a decimal text; "0.8" in a new record
    CString templateName;  // the typical circuit template the circuit is drawn with
    CString loadL1;        // share of the load on L1 ("%.f")
    CString loadL2;
    CString loadL3;
    int checkResult;       // 0 passed, 1 too many lamps, 2 on a phase out of balance
};

// LsSystemCalc: a box that carries the calculations the plan tools and the
// drawing commands call on an object - the short-link adjustment of a box
// before it is drawn, and the loads and design-rule check of the systems
// extracted from floor plans. It adds no data; each works on what it is
// given. The free functions of the arithmetic are in electrical_calc.h.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "lightsys/model/LsDistBox.h"

class LsPlanSet;

class LsSystemCalc : public LsDistBox {
public:
    LsSystemCalc() = default;
    ~LsSystemCalc() override;

    // Removes the component slots that hold a short link ("短接线")
    // everywhere: the box's first slot when it is one, and the third, or
    // the second and third, slots of the circuits (up to the first circuit
    // without components) when no circuit uses them. A box without
    // components is left as it is.
    static void AdjustShortLinks(LsDistBox& box);

    // Each circuit's load (its devices' power times its demand factor, a
    // factor of 0 or none counting as 1) shared among its phases, and each
    // box's loads as the sums of its circuits'. 0 for a set without boxes.
    static int CalcPlanLoads(LsPlanSet& set);

    // The design rules after CalcPlanLoads: circuits without devices, too
    // many lamps on a circuit (more than 60 of chandeliers, more than 25
    // others), phases more than 35 % off the box's average (a phase without
    // load counts too, once the box has a load). The messages go
    // to messages, the numbers of boxes with a circuit on an unbalanced
    // phase (once each) to unbalancedBoxes; each circuit's check result
    // says what was found (0, 1 rule, 2 balance).
    static void CheckPlanRules(LsPlanSet& set, CStringArray& messages, CStringArray& unbalancedBoxes);
};

// The host commands of the circuit allocation: the two that open the
// palette (lighting and power distribution) and the five sub-commands its
// buttons and its highlight type. Handlers without arguments or result,
// exported by these names for the module's command table.
#pragma once

#define LS_PLAN_COMMAND extern "C" __attribute__((visibility("default")))

// LUMQ_HLFP and LUMQ_DLHLFP: the system mode, then the palette shown (made
// anew when it is not open).
LS_PLAN_COMMAND void Lumq_Hlfp();
LS_PLAN_COMMAND void Lumq_DlHlfp();
// LUMQ_HLFP_HLFZ: the selected plan devices tagged with the palette's
// current box, circuit and phase, and labelled when the palette says so.
LS_PLAN_COMMAND void Lumq_Hlfp_Hlfz();
// LUMQ_HLFP_DELHLFZ: the tags of the selected devices emptied, their labels erased.
LS_PLAN_COMMAND void Lumq_Hlfp_DelHlfz();
// LUMQ_HLFP_TQHL: the circuits of tagged devices taken into the palette's lists.
LS_PLAN_COMMAND void Lumq_Hlfp_Tqhl();
// LUMQ_HLFP_HIGHLIGHT: frames round the current box's devices until the next redraw.
LS_PLAN_COMMAND void Lumq_Hlfp_HighLight();
// LUMQ_HLFP_DELPMDIM: the selected labels, and those of the selected devices, erased.
LS_PLAN_COMMAND void Lumq_Hlfp_DelPmDim();

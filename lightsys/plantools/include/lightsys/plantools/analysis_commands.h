// The host commands of the system analysis: the two that open the dialog
// (lighting and power distribution) and the window selection its button
// "框选提取系统" types. Handlers without arguments or result, exported by
// these names for the module's command table.
#pragma once

#define LS_ANALYSIS_COMMAND extern "C" __attribute__((visibility("default")))

// LUMQ_XTFX and LUMQ_DLXTFX: the system mode, the data and library files
// checked, then the dialog shown (made anew when it is not open, or when
// the open one is of the other mode).
LS_ANALYSIS_COMMAND void Lumq_Xtfx();
LS_ANALYSIS_COMMAND void Lumq_DlXtfx();
// LUMQ_XTFX_SEL: the systems of the devices the engineer selects, with
// the whole boxes they belong to, into the dialog.
LS_ANALYSIS_COMMAND void Lumq_Xtfx_Sel();

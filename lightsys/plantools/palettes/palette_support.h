// What the plan tools' two palettes, the circuit allocation
// (KpDlgLumqEHlfp) and the system analysis (KpDlgLumqEXtfx), do alike.
#pragma once

#include <initializer_list>

class CGridCtrl;

// The grids a palette made, in the order given: each window destroyed
// where there is one, each object freed, each pointer emptied.
void DestroyPaletteGrids(std::initializer_list<CGridCtrl**> grids);

// The highlight of the palette's 高亮 check box. Checked, the view is
// redrawn and LUMQ_HLFP_HIGHLIGHT typed, which frames the devices of the
// current box and circuit; unchecked, the view is redrawn once to take the
// frames away, and cleared remembers that it was.
void UpdatePlanHighlight(int checked, int& cleared);

// F1 on a palette: its help topic below the install's RE.VEV
// ("/回路分配/回路分配.html") is known, the key is taken as handled and
// nothing opens. TRUE.
int TakePaletteHelpKey(const char* topic);

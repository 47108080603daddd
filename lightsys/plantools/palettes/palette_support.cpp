// What the plan tools' palettes do alike; see palette_support.h.
#include "palette_support.h"

#include "GridCtrl.h"
#include "KpGlb.h"
#include "lightsys/common/LsModuleGlobals.h"

void DestroyPaletteGrids(std::initializer_list<CGridCtrl**> grids) {
    for (CGridCtrl** grid : grids) {
        // The window goes while its object still exists to take the closing messages; an already
        // emptied pointer passes both steps untouched.
        if (*grid && ::IsWindow((*grid)->GetSafeHwnd())) (*grid)->DestroyWindow();
        delete *grid;
        *grid = nullptr;
    }
}

void UpdatePlanHighlight(int checked, int& cleared) {
    if (checked) {
        cleared = 0;
        // Frames last until the next redraw, so this comes first: sent after the command, it would
        // wipe the new frames.
        KpGlb::StartSubCommand("redraw ");
        KpGlb::SendCommandToZwCad("LUMQ_HLFP_HIGHLIGHT ", 1);
        return;
    }
    // Repeated unchecked calls stop here, until a checked one sets cleared back to 0.
    if (cleared) return;
    KpGlb::StartSubCommand("redraw ");
    cleared = 1;
}

int TakePaletteHelpKey(const char* topic) {
    const CString page = lightsysGlobals.rootPath + "RE.VEV" + "::" + topic;
    (void)page;
    return TRUE;
}

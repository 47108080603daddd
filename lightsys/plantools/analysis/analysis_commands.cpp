// The commands that open the system analysis dialog; see
// analysis_commands.h. The window selection is in analysis_extraction.cpp
// with the other extractions.
#include "lightsys/plantools/analysis_commands.h"

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "sds.h"

namespace {

void openAnalysis(int mode) {
    LsModuleGlobals& g = lightsysGlobals;
    g.systemMode = mode;
    if (!CheckModeDataFiles(mode)) return;

    // A dialog works in the mode it was made in; the other mode's command
    // closes it (its settings are kept under its own caption) and makes
    // its own, rather than showing one mode's analysis under the other.
    KpDlgLumqEXtfx* open = KpDlgLumqEXtfx::Current();
    if (open && open->SystemMode() != mode) open->DestroyWindow();
    LsResourceOverride resources;
    KpModelessDialog::Show<KpDlgLumqEXtfx>(g.analysisDialog, KpDlgLumqEXtfx::IDD, CWnd::FromHandle(sds_getmainhwnd()),
                                           [] { return new KpDlgLumqEXtfx(CWnd::FromHandle(sds_getmainhwnd())); });
}

}  // namespace

void Lumq_Xtfx() { openAnalysis(kLsLightingMode); }

void Lumq_DlXtfx() { openAnalysis(kLsPowerMode); }

// What the plan tools' palettes do alike; see palette_support.h.
#include "palette_support.h"

#include "GridCtrl.h"
#include "KpGlb.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

const COLORREF kCellBackground = RGB(255, 255, 224);

}  // namespace

void AddPaletteTips(CToolTipCtrl& tooltip, CWnd* palette, std::initializer_list<PaletteTip> tips) {
    tooltip.Create(palette);
    tooltip.Activate(TRUE);
    for (const PaletteTip& t : tips)
        if (CWnd* control = palette->GetDlgItem(t.control)) tooltip.AddTool(control, t.tip);
}

CGridCtrl* MakeGridInFrame(CWnd* palette, int frameId, int gridId, DWORD style, CRect& frame) {
    CWnd* placeholder = palette->GetDlgItem(frameId);
    placeholder->GetClientRect(&frame);
    placeholder->MapWindowPoints(palette, &frame);
    auto* grid = new CGridCtrl;
    grid->Create(frame, palette, gridId, style);
    grid->SetTextBkColor(kCellBackground);
    return grid;
}

void DestroyPaletteGrids(std::initializer_list<CGridCtrl**> grids) {
    for (CGridCtrl** grid : grids) {
        if (*grid && ::IsWindow((*grid)->GetSafeHwnd())) (*grid)->DestroyWindow();
        delete *grid;
        *grid = nullptr;
    }
}

void UpdatePlanHighlight(int checked, int& cleared) {
    if (checked) {
        cleared = 0;
        KpGlb::StartSubCommand("redraw ");
        KpGlb::SendCommandToZwCad("LUMQ_HLFP_HIGHLIGHT ", 1);
        return;
    }
    if (cleared) return;
    KpGlb::StartSubCommand("redraw ");
    cleared = 1;
}

int TakePaletteHelpKey(const char* topic) {
    const CString page = lightsysGlobals.rootPath + "RE.VEV" + "::" + topic;
    (void)page;
    return TRUE;
}

// The preview entity "xtlmove"; see CopyPreview.h.
#include "scribe/previews/CopyPreview.h"

#include "GeMatrix3d.h"
#include "GiWorldDraw.h"
#include "odre.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/previews/EntityPreviewDrawing.h"

namespace preview {

// Draws the copies of the chosen texts as long as the increment dialog is open. A redraw refreshes
// the dialog, asks it for the layout between basePoint and placementPoint, and previews the
// single-line and multi-line texts at the point of each copy.
ODRX_DEFINE_MEMBERS(xtlmove, OdDbEntity, 23, 0, 1023, OdString("xtlmove"), OdString("xtlmove"))

xtlmove::xtlmove() { odreRegisterDynamicObject(this, 1); }

xtlmove::~xtlmove() = default;

bool xtlmove::worldDraw(OdGiWorldDraw* wd) const {
    IncrementDlg* dialog = OpenIncrementDialog();
    if (!dialog) return false;
    // Has to come before the two flags are read and the layout is worked out.
    dialog->Refresh();
    if (!dialog->m_chkDist && !dialog->m_chkCount) return false;
    const CopyLayout layout = dialog->LayOut(basePoint, placementPoint, true);
    for (int j = 1; j <= layout.copies; ++j) {
        // Asked once per copy, so a long layout can be broken off between copies.
        if (wd->regenAbort()) return true;
        const OdGePoint3d to = layout.CopyAt(basePoint, j);
        for (const OdDbObjectId& id : copiedTexts)
            if (IsObjectOfClass(id, "AcDbText", 0) || IsObjectOfClass(id, "AcDbMText", 0))
                DrawEntityPreviewById(wd, id, basePoint, to, OdGeMatrix3d::kIdentity, 1);
    }
    return true;
}

}  // namespace preview

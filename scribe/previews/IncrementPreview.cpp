// The preview entity "KpEntFindText"; see IncrementPreview.h.
#include "scribe/previews/IncrementPreview.h"

#include "DbPolyline.h"
#include "DbText.h"
#include "GeMatrix3d.h"
#include "GiWorldDraw.h"
#include "odre.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/previews/EntityPreviewDrawing.h"
#include "scribe/previews/IncrementJig.h"
#include "scribe/text/Increments.h"

namespace preview {

// Draws the increment copies while they are dragged, together with the closed outline handed over
// by the jig. Each draw refreshes the dialog, lays the copies out between the base and drag points
// and steps the counting part as the jig's commit does. The texts drawn are temporary and are not
// added to the drawing. That refresh matters beyond the picture, since the commit uses the dialog
// values as the last draw left them.
ODRX_DEFINE_MEMBERS(KpEntFindText, OdDbEntity, 23, 0, 1023, OdString("KpEntFindText"), OdString("KpEntFindText"))

KpEntFindText::KpEntFindText() { odreRegisterDynamicObject(this, 1); }

KpEntFindText::~KpEntFindText() = default;

bool KpEntFindText::worldDraw(OdGiWorldDraw* wd) const {
    IncrementDlg* dialog = OpenIncrementDialog();
    if (!dialog) return false;
    // Values typed during the drag count at once.
    dialog->Refresh();
    if (!dialog->m_chkDist && !dialog->m_chkCount) return false;
    const CopyLayout layout = dialog->LayOut(basePoint, dragPoint, false);
    OdDbTextPtr source = OpenForRead<OdDbText>(sourceText);
    if (source.isNull()) return false;
    // Stepping works on a local copy, so every redraw counts again from the source's own value.
    CString stepped = part;
    for (int i = 1; i <= layout.copies; ++i) {
        // An aborted regeneration leaves at once, before the outline is drawn.
        if (wd->regenAbort()) return true;
        stepped = StepCharClassRun(stepped, (IncrementKind)kind, dialog->m_nAddValue);
        OdDbTextPtr copy = MakeIncrementCopy(*source, prefix + stepped + suffix, layout.CopyAt(basePoint, i));
        if (!copy.isNull())
            DrawEntityPreview(wd, copy.get(), dragPoint, dragPoint, OdGeMatrix3d::kIdentity, 1);
    }
    OdDbPolylinePtr box = OdDbPolyline::createObject();
    for (unsigned i = 0; i < 4; ++i) box->addVertexAt(i, OdGePoint2d(outline[i].x, outline[i].y), 0.0, -1.0, -1.0);
    box->setClosed(true);
    wd->subEntityTraits().setColor(1);
    DrawEntityPreview(wd, box.get(), dragPoint, dragPoint, OdGeMatrix3d::kIdentity, 0);
    return true;
}

}  // namespace preview

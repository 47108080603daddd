// Kind 1 of the palette preview, the elevation mark: the palette's elevation
// read again at every draw, the value a run's later marks show worked out
// from the cursor's height and written into the palette, and the figure
// drawn and, while the side point is dragged, recorded for the builder.
#include <cstdlib>

#include "KpScale.h"
#include "odre.h"
#include "preview_kinds.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/ElevationMarkFigure.h"

namespace {

const int kElevationField = 1011;
const int kUnitList = 1013;
const int kPrecisionList = 1034;

int selectionOf(AnnotationPalette* palette, int id) {
    CComboBox* list = (CComboBox*)palette->GetDlgItem(id);
    return list ? list->GetCurSel() : -1;
}

}  // namespace

bool DrawElevationPreview(const PreviewFrame& frame) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    PaletteState& settings = Palette();
    AnnotationDragState& state = DragState();
    if (!palette->ReadElevationSettings()) {
        CancelCurrentCommand();
        return false;
    }
    state.elevationTextSide = settings.angleDegrees > 120 && settings.angleDegrees < 280 ? 0 : 1;
    const int unit = selectionOf(palette, kUnitList);
    if (unit >= 0) settings.unitIndex = unit;

    ElevationMarkInput in;
    in.choosingSide = state.stage == kStageSecondPoint;
    in.markPoint = state.stage == kStageFirstPoint ? frame.cursor : state.anchorPoint;
    in.cursor = frame.cursor;
    in.angleDegrees = settings.angleDegrees;
    in.angleRadians = settings.angleRadians;
    in.text = settings.elevationText;
    in.markStyle = settings.elevationMarkStyle;
    in.sizes = frame.sizes;
    in.normal = frame.normal;

    // A run's later marks show their height above the first: the value goes
    // into the palette's field and is shown from the next draw on.
    if (state.stage == kStageFirstPoint && settings.elevationBaseSet) {
        const double value =
            RelativeElevation(frame.cursor.y, state.elevationBasePoint.y, settings.elevationBaseValue,
                              KpScale::GetArchScale(odreGetDatabase()), palette->ControlText(kUnitList));
        const int decimals = selectionOf(palette, kPrecisionList);
        // A value too long to be written leaves the field as it was.
        const CString shown = FormatReal(value, decimals < 0 ? 0 : decimals);
        if (!shown.IsEmpty()) palette->SetControlText(kElevationField, shown);
    }

    const ElevationMarkFigure f = ComputeElevationMark(in);
    OdGePoint3dArray triangle;
    for (const OdGePoint3d& p : f.triangle) triangle.append(p);
    frame.closedOutline(triangle);
    frame.line(f.valueLine[0], f.valueLine[1]);
    frame.text(f.textBase, f.textDirection, f.textSize, frame.sizes.widthFactor, in.text);
    if (f.hasBar) frame.line(f.bar[0], f.bar[1]);
    if (state.stage == kStageSecondPoint) state.recordedPoints = f.recordedPoints();
    return true;
}

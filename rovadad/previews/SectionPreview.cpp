// Kind 11 of the palette preview, the section symbol: the two thick cut
// strokes at the picked points, and, when the cursor lies off the cut line,
// the view strokes to its side with the two labels; their points are left
// for the builder (the first end's in recordedPoints, the second's in
// recordedEnds). Kind 15 belongs to a section button the break-line palette
// does not have; it draws nothing.
#include "preview_kinds.h"
#include "rovadad/builders/SectionGround.h"
#include "rovadad/commands/BreakLineState.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"

bool DrawSectionPreview(const PreviewFrame& frame) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    AnnotationDragState& state = DragState();
    PaletteState& settings = Palette();
    state.recordedPoints.clear();
    state.recordedEnds.clear();
    palette->ReadSectionLabel();
    const BreakLineState& picks = BreakState();
    const SectionFigure f = ComputeSectionFigure(picks.firstPick, picks.secondPick, frame.cursor, settings.sectionLeft,
                                                 settings.sectionRight, frame.sizes);
    frame.line(picks.firstPick, f.cutEnd1);
    frame.line(picks.secondPick, f.cutEnd2);
    if (!f.viewValid) return true;
    frame.line(f.cutEnd1, f.viewEnd1);
    frame.line(f.cutEnd2, f.viewEnd2);
    if (!settings.sectionLeft.IsEmpty())
        frame.text(f.label1, f.labelDirection, f.label1Size, frame.sizes.widthFactor, settings.sectionLeft);
    if (!settings.sectionRight.IsEmpty())
        frame.text(f.label2, f.labelDirection, f.label2Size, frame.sizes.widthFactor, settings.sectionRight);
    for (const OdGePoint3d& p : {f.cutEnd1, f.viewEnd1, f.label1}) state.recordedPoints.append(p);
    for (const OdGePoint3d& p : {f.cutEnd2, f.viewEnd2, f.label2}) state.recordedEnds.append(p);
    return true;
}

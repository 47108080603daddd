// Kinds 6 to 9 of the palette preview: the underline annotation and the
// three circle annotations, drawn unrotated at the cursor. They record no
// points: their builders work from the accepted points, and from the texts,
// the diameter and the text height that these draws leave in the palette
// state and the drag state.
#include <cmath>

#include "KpGeo.h"
#include <cstdlib>

#include "preview_kinds.h"
#include "rovadad/builders/CircleBuilders.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"

namespace {

const double kPi = 3.14159265358979323846;

CString trimmedText(AnnotationPalette* palette, int id) {
    CString text = palette->ControlText(id);
    text.Trim();
    return text;
}

// The drag state's preview style at a size and width factor, as the text
// about to be measured or drawn takes it.
OdGiTextStyle& styleAt(double size, double widthFactor) {
    OdGiTextStyle& style = DragState().previewTextStyle;
    style.setTextSize(size);
    style.setXScale(widthFactor);
    return style;
}

void drawText(const PreviewFrame& frame, const OdGePoint3d& at, double size, double widthFactor, const CString& text) {
    frame.text(at, OdGeVector3d(1, 0, 0), size, widthFactor, text);
}

// A single text squeezed into the circle of centre o and diameter D x k.
void drawSingleText(const PreviewFrame& frame, const OdGePoint3d& o, double dk, const CString& text) {
    if (text.IsEmpty()) return;
    const double n = text.GetLength();
    OdGePoint3d base = KpGeo::Polar(o, 5 * kPi / 4, dk / 2);
    base.x += (1.0 / n) * 0.3 * dk * 0.3535;
    drawText(frame, base, 0.6363 * dk, 1.0 / n, text);
}

// The circle of a kind-7 or kind-8 annotation and the texts of its mode;
// false when mode 2 has no text to show.
bool drawCircleWithTexts(const PreviewFrame& frame, const OdGePoint3d& o, double dk, int mode, const CString& single,
                         const CString& upper, const CString& lower) {
    const double r = dk / 2;
    frame.worldDraw->geometry().circle(o, r, frame.normal);
    if (mode == 0) {
        drawSingleText(frame, o, dk, single);
        return true;
    }
    const double size = 0.31815 * dk * 0.8;
    if (mode == 1) {
        frame.line(OdGePoint3d(o.x - r, o.y, o.z), OdGePoint3d(o.x + r, o.y, o.z));
        const OdGePoint3d a(o.x - 0.3535 * dk, o.y, o.z), b(o.x + 0.3535 * dk, o.y, o.z);
        if (!upper.IsEmpty()) {
            const double wf = 1.5 / upper.GetLength();
            OdGePoint3d at = CentreTextPosition(a, b, kPi, kPi / 2, upper, styleAt(size, wf));
            at.y -= 0.053025 * dk;
            drawText(frame, at, size, wf, upper);
        }
        if (!lower.IsEmpty()) {
            const double wf = 1.5 / lower.GetLength();
            const OdGePoint3d a2(a.x, a.y - 0.3535 * dk, a.z), b2(b.x, b.y - 0.3535 * dk, b.z);
            OdGePoint3d at = CentreTextPosition(a2, b2, kPi, kPi / 2, lower, styleAt(size, wf));
            at.y -= 0.1414 * dk;
            drawText(frame, at, size, wf, lower);
        }
        return true;
    }
    frame.line(KpGeo::Polar(o, kPi / 4, r), KpGeo::Polar(o, 5 * kPi / 4, r));
    if (upper.IsEmpty() && lower.IsEmpty()) return false;
    if (!upper.IsEmpty())
        drawText(frame, OdGePoint3d(o.x - 0.3535 * dk, o.y, o.z), size, 1.0 / upper.GetLength(), upper);
    if (!lower.IsEmpty())
        drawText(frame, OdGePoint3d(o.x, o.y - 0.3535 * dk, o.z), size, 1.0 / lower.GetLength(), lower);
    return true;
}

// The diameter of a palette field, its text height by the mode, both into
// the drag state for the builder.
double readDiameter(AnnotationPalette* palette, int field, int mode, double k) {
    AnnotationDragState& state = DragState();
    state.circleDiameter = atof(palette->ControlText(field));
    state.circleTextHeight = state.circleDiameter * k * (mode == 0 ? 0.6363 : 0.31815 * (mode == 1 ? 0.8 : 1.0));
    return state.circleDiameter * k;
}

}  // namespace

bool DrawUnderlinePreview(const PreviewFrame& frame) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    PaletteState& settings = Palette();
    settings.sectionLeft = trimmedText(palette, 1030);
    settings.sectionRight = trimmedText(palette, 1032);
    if (DragState().stage != kStageFirstPoint) return true;
    const double k = frame.sizes.scaleRatio;
    OdGiTextStyle& style = styleAt(6 * k, 0.8);
    const UnderlineFigure f =
        ComputeUnderlineFigure(frame.cursor, settings.sectionLeft, settings.sectionRight, k, style);
    frame.line(f.line[0], f.line[1]);
    if (!f.lower.IsEmpty()) drawText(frame, f.lowerAt, 6 * k, 0.8, f.lower);
    frame.line(f.bar[0], f.bar[1]);
    if (!f.upper.IsEmpty()) drawText(frame, f.upperAt, 6 * k, 0.8, f.upper);
    return true;
}

bool DrawCirclePreview(const PreviewFrame& frame, int kind) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    PaletteState& settings = Palette();
    AnnotationDragState& state = DragState();
    const double k = frame.sizes.scaleRatio;
    const int mode = settings.circleTextMode;
    const double dk = readDiameter(palette, 1076, mode, k);
    settings.sectionLeft = trimmedText(palette, 1052);
    settings.sectionRight = trimmedText(palette, 1054);
    const CString single = trimmedText(palette, 1037);
    const OdGePoint3d& c = frame.cursor;
    CircleParts parts;
    parts.kind = kind;
    parts.diameter = state.circleDiameter;
    OdGePoint3d o;
    if (kind == 7) {
        if (state.stage != kStageFirstPoint) return true;
        parts.start = c;
        o = CircleCentre(parts, k);
    } else if (state.stage == kStageFirstPoint) {
        frame.line(c, KpGeo::Polar(c, kPi / 4, 1.5 * dk));
        o = KpGeo::Polar(c, kPi / 4, dk / 2);
    } else {
        frame.line(state.anchorPoint, c);
        parts.start = state.anchorPoint;
        parts.end = c;
        o = CircleCentre(parts, k);
    }
    return drawCircleWithTexts(frame, o, dk, mode, single, settings.sectionLeft, settings.sectionRight);
}

bool DrawCircleChainPreview(const PreviewFrame& frame) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    AnnotationDragState& state = DragState();
    const double k = frame.sizes.scaleRatio;
    const double dk = readDiameter(palette, 1079, 0, k);
    palette->ReadMultiLineText();
    const OdGePoint3d& c = frame.cursor;
    const OdGePoint3d start = state.stage == kStageFirstPoint ? c : state.anchorPoint;
    const OdGePoint3d end = state.stage == kStageFirstPoint ? OdGePoint3d(c.x + 10 * k, c.y + 10 * k, c.z) : c;
    frame.line(start, end);
    const double a = std::atan2(end.y - start.y, end.x - start.x);
    OdGePoint3d o = end;
    bool first = true;
    const CStringArray& rows = Palette().upperLines;
    for (int i = 0; i < rows.GetSize(); ++i) {
        CString text = rows[i];
        text.Trim();
        if (text.IsEmpty()) continue;
        o = KpGeo::Polar(o, a, first ? dk / 2 : dk);
        first = false;
        frame.worldDraw->geometry().circle(o, dk / 2, frame.normal);
        drawSingleText(frame, o, dk, text);
    }
    return true;
}

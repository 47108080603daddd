// The builders of the elevation mark and the leaders; see LeaderBuilders.h.
#include "rovadad/builders/LeaderBuilders.h"

#include <cmath>
#include <cstdlib>

#include "odre.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/LeaderFigure.h"

namespace {

// Turns the points of a finished drag and the palette's texts into drawing entities for the
// elevation mark and three kinds of leader. The Build functions copy points out of the shared drag
// state and texts and widths out of the palette, and hand them to a Write function. The Write
// functions draw through an AnnotationWriter in a fixed order and end by grouping what it has
// drawn. The drag state must therefore be filled before a Build function runs. Only the elevation
// builder writes back to the shared state, when it records the first base.
const double kPi = 3.14159265358979323846;
const char kAnnotationLayer[] = "电气-标注";

OdGePoint3dArray pair(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdGePoint3dArray points;
    points.append(a);
    points.append(b);
    return points;
}

void writeTexts(AnnotationWriter& writer, const OdGePoint3dArray& points, const std::vector<CString>& texts) {
    // Points and texts pair by index and the shorter list ends the loop. An empty text is skipped
    // but keeps its index, so the texts after it stay on their own points.
    for (unsigned int i = 0; i < points.size() && i < texts.size(); ++i)
        if (!texts[i].IsEmpty()) writer.addText(points[i], texts[i], 0.0);
}


DrawnAnnotation grouped(AnnotationWriter& writer) {
    DrawnAnnotation drawn;
    // The writer's ids are taken here, so this must come after the last add call; an entity added
    // later would be left out of the group.
    drawn.ids = writer.drawn();
    drawn.group = GroupAnnotation(writer.database(), drawn.ids);
    return drawn;
}

// The shelf width of the kind's field, while that kind runs from the palette.
double shelfWidthFromPalette(int kind, int field) {
    // The field is read only while the palette exists and its active kind is the caller's.
    // Otherwise the control could belong to another kind, and 0.4 is used.
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (!palette || Palette().activeKind != kind) return 0.4;
    return ShelfWidthOf(palette->ControlText(field));
}

}  // namespace

// Only a negative number falls back to 0.4. Since atof gives 0 for an empty or non-numeric field,
// such a field yields width 0: "0.6" gives 0.6, "-1" gives 0.4, "" gives 0.
double ShelfWidthOf(const CString& field) {
    const double width = atof(field);
    return width < 0 ? 0.4 : width;
}

DrawnAnnotation WriteElevationMark(AnnotationWriter& writer, const OdGePoint3dArray& l, const CString& text,
                                   double rotation) {
    // The layout is fixed by index: 0 to 2 the closed triangle, 3 and 4 a line, 5 the text point,
    // and 6 and 7 a further line of width 0.2, drawn only when there are exactly eight points.
    // With fewer than six nothing is drawn and the result is empty.
    if (l.size() < 6) return DrawnAnnotation();
    OdGePoint3dArray triangle;
    for (int i = 0; i < 3; ++i) triangle.append(l[i]);
    writer.addPolyline(triangle, 0.0, true);
    writer.addPolyline(pair(l[3], l[4]), 0.0, false);
    writer.addText(l[5], text, rotation);
    if (l.size() == 8) writer.addPolyline(pair(l[6], l[7]), 0.2, false);
    return grouped(writer);
}

DrawnAnnotation WriteShelfLeader(AnnotationWriter& writer, const ShelfLeaderParts& parts) {
    // With startLines each start gets its own line to the common end. Without it only the first
    // start counts, and it is joined to the end by a polyline.
    if (parts.startLines) {
        for (const OdGePoint3d& start : parts.starts) writer.addLine(start, parts.end);
    } else if (!parts.starts.isEmpty()) {
        writer.addPolyline(pair(parts.starts[0], parts.end), 0.0, false);
    }
    if (!parts.shelf.isEmpty()) writer.addPolyline(parts.shelf, parts.shelfWidth, false);
    writeTexts(writer, parts.upperPoints, parts.upper);
    writeTexts(writer, parts.lowerPoints, parts.lower);
    return grouped(writer);
}

DrawnAnnotation WriteRowLeader(AnnotationWriter& writer, const RowLeaderParts& parts) {
    for (const OdGePoint3d& start : parts.starts) writer.addLine(start, parts.end);
    writeTexts(writer, parts.textPoints, parts.rows);
    for (unsigned int i = 0; i < parts.shelfStarts.size() && i < parts.shelfEnds.size(); ++i)
        writer.addPolyline(pair(parts.shelfStarts[i], parts.shelfEnds[i]), parts.shelfWidth, false);
    // One line runs from the first shelf start to the last and ties the rows together. A single
    // shelf has nothing to join.
    if (parts.shelfStarts.size() > 1)
        writer.addLine(parts.shelfStarts[0], parts.shelfStarts[parts.shelfStarts.size() - 1]);
    return grouped(writer);
}

void BuildElevationMark() {
    AnnotationDragState& state = DragState();
    PaletteState& settings = Palette();
    AnnotationPaths& paths = RovadadGlobals().paths;
    // The layer has to be unlocked before the writer draws. The returned value is kept so that the
    // layer is locked again only when this call reports that it unlocked it.
    const int unlocked = paths.SetLayerLock(kAnnotationLayer, 0);
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    // Between 120 and 280 degrees the value is turned half a turn, so that it
    // reads upright.
    const double rotation = state.elevationTextSide == 0 ? settings.angleRadians + kPi : settings.angleRadians;
    WriteElevationMark(writer, state.recordedPoints, settings.elevationText, rotation);
    // The first mark drawn while no base is set becomes the base: its value and anchor are stored
    // together and the flag stops later marks from replacing them.
    if (RovadadGlobals().annotationPalette && settings.elevationBaseSet == 0) {
        settings.elevationBaseValue = settings.elevationValue;
        state.elevationBasePoint = state.anchorPoint;
        settings.elevationBaseSet = 1;
    }
    if (unlocked) paths.SetLayerLock(kAnnotationLayer, 1);
}

void BuildSingleLeader() {
    AnnotationDragState& state = DragState();
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    ShelfLeaderParts parts;
    parts.starts.append(state.anchorPoint);
    parts.end = state.bendPoint;
    parts.shelf = state.recordedEnds;
    parts.shelfWidth = shelfWidthFromPalette(2, 1066);
    parts.upperPoints = state.upperTextPoints;
    parts.lowerPoints = state.lowerTextPoints;
    parts.upper = TextsOf(Palette().upperLines);
    parts.lower = TextsOf(Palette().lowerLines);
    WriteShelfLeader(writer, parts);
}

void BuildMultiStartLeader() {
    AnnotationDragState& state = DragState();
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    ShelfLeaderParts parts;
    parts.starts = state.startPoints;
    parts.startLines = true;
    parts.end = state.bendPoint;
    parts.shelf = state.recordedEnds;
    parts.shelfWidth = shelfWidthFromPalette(3, 1066);
    parts.upperPoints = state.upperTextPoints;
    parts.lowerPoints = state.lowerTextPoints;
    parts.upper = TextsOf(Palette().upperLines);
    parts.lower = TextsOf(Palette().lowerLines);
    WriteShelfLeader(writer, parts);
}

void BuildMultiLineLeader() {
    if (!RovadadGlobals().annotationPalette) return;
    AnnotationDragState& state = DragState();
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    RowLeaderParts parts;
    parts.starts = state.startPoints;
    parts.end = state.bendPoint;
    // The drag state's arrays change roles for this kind: recordedEnds holds the text points, not
    // the shelf, and the upper and lower text points hold the two ends of each shelf.
    parts.textPoints = state.recordedEnds;
    parts.rows = TextsOf(Palette().upperLines);
    parts.shelfStarts = state.upperTextPoints;
    parts.shelfEnds = state.lowerTextPoints;
    parts.shelfWidth = shelfWidthFromPalette(5, 1062);
    WriteRowLeader(writer, parts);
}

// Kinds 2, 3 and 5 of the palette preview: the single-line leaders with one
// or several start points and the multi-line leader, drawn for the stage
// the command is in and, at the direction point, recorded for the builders.
#include "DbText.h"
#include "GeMatrix3d.h"
#include "KpGlb.h"
#include "KpTable.h"
#include "odre.h"
#include "preview_kinds.h"
#include "rovadad/builders/TextStyleServices.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/LeaderFigure.h"

namespace {

// Control id given to IsChecked in DrawShelfLeaderPreview. Checked takes the row-by-row branch of
// ComputeShelfLeader; unchecked uses only the first upper and the first lower text.
const int kManyLinesButton = 1023;

// Empty texts are dropped here because the multi-line figure keeps them as place holders. The
// direction is fixed to +x, so a text reads left to right even when its shelf runs to the left.
void drawTexts(const PreviewFrame& frame, const std::vector<FigureText>& texts) {
    for (const FigureText& t : texts)
        if (!t.text.IsEmpty())
            frame.text(t.base, OdGeVector3d(1, 0, 0), t.size, frame.sizes.widthFactor, t.text);
}

// Takes the bases of empty texts too, unlike drawTexts: in a multi-line figure the i-th point must
// stay that of the i-th text.
void recordBases(OdGePoint3dArray& into, const std::vector<FigureText>& texts) {
    for (const FigureText& t : texts) into.append(t.base);
}

}  // namespace

// Kind 2 has one start point, taken from the cursor or the anchor; another kind takes the start
// points collected in the drag state. Both share one shelf computation and differ only in how the
// legs are drawn. The answer is false only when there is no palette.
bool DrawShelfLeaderPreview(const PreviewFrame& frame, int kind) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    AnnotationDragState& state = DragState();
    PaletteState& settings = Palette();
    palette->SplitLeaderTexts();
    // Emptied on each draw, so that a draw outside the direction stage leaves no points of an
    // earlier one behind.
    state.recordedEnds.clear();
    state.upperTextPoints.clear();
    state.lowerTextPoints.clear();

    const OdGePoint3d& c = frame.cursor;
    OdGePoint3dArray starts;
    OdGePoint3d bend;
    bool choosingSide = false;
    if (kind == 2) {
        if (state.stage == kStageFirstPoint) {
            starts.append(c);
            bend = FirstLegBend(c, frame.sizes.scaleRatio);
        } else {
            starts.append(state.anchorPoint);
            // Until the direction stage the cursor is the bend itself; from then on the bend is
            // fixed and the cursor only picks the shelf's side.
            choosingSide = state.stage == kStageDirection;
            bend = choosingSide ? state.bendPoint : c;
        }
    } else {
        starts = state.startPoints;
        // Several starts have a direction stage of their own; testing kStageDirection here would
        // leave the bend following the cursor.
        choosingSide = state.stage == kStageDirectionOfMany;
        bend = choosingSide ? state.bendPoint : c;
    }

    ShelfLeaderInput in;
    in.bend = bend;
    // A tie goes right: with the bend at x = 100, a cursor at 99 turns the shelf left and one at
    // 100 turns it right. Outside the direction stage the shelf runs right.
    in.toLeft = choosingSide && c.x < bend.x;
    in.multiLine = palette->IsChecked(kManyLinesButton) != 0;
    in.upper = TextsOf(settings.upperLines);
    in.lower = TextsOf(settings.lowerLines);
    in.sizes = frame.sizes;
    const ShelfLeaderFigure f = ComputeShelfLeader(in);

    // ComputeShelfLeader leaves the bend out of its shelf, so it is put in front. Without texts,
    // at a ratio of 1 and a bend at (10, 10), the shelf to the right is (10, 10), (12, 10).
    OdGePoint3dArray shelf;
    shelf.append(bend);
    shelf.append(f.shelf);
    if (kind == 2) {
        OdGePoint3dArray leader;
        leader.append(starts.isEmpty() ? bend : starts[0]);
        leader.append(shelf);
        frame.polyline(leader);
    } else {
        // The legs are separate lines that meet at the bend, where the shelf's own polyline
        // begins.
        for (const OdGePoint3d& start : starts) frame.line(start, bend);
        frame.polyline(shelf);
    }
    drawTexts(frame, f.upper);
    drawTexts(frame, f.lower);
    if (choosingSide) {
        // The whole shelf is recorded, bend first, not just its far end.
        state.recordedEnds = shelf;
        recordBases(state.upperTextPoints, f.upper);
        recordBases(state.lowerTextPoints, f.lower);
    }
    return true;
}

// The row texts of kind 5 are text entities of the drawing's current text
// style (which the command made to match the preview style before the drag:
// nothing is written to the drawing while it is drawn), drawn as the final
// texts will stand.
static void drawRowTexts(const PreviewFrame& frame, const RowLeaderFigure& f, int base) {
    OdDbDatabase* db = odreGetDatabase();
    // Looked up by name on each draw; when the name gives a null id, the text keeps the style it
    // was created with.
    const OdDbObjectId style = KpTable::GetTextStyleId(DragState().currentTextStyleName, db);
    const OdDb::TextHorzMode modes[3] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight};
    for (const FigureText& t : f.texts) {
        if (t.text.IsEmpty()) continue;
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(KpGlb::TransToOdStr(t.text));
        if (!style.isNull()) text->setTextStyle(style);
        text->setHeight(t.size);
        text->setRotation(0.0);
        text->setWidthFactor(frame.sizes.widthFactor);
        text->setVerticalMode(OdDb::kTextBottom);
        // A base outside 0 to 2 falls back to left, as the last branch of ComputeRowLeader does
        // when it places the text.
        text->setHorizontalMode(modes[base >= 0 && base <= 2 ? base : 0]);
        text->setPosition(t.base);
        // With the vertical mode at bottom, the alignment point and not the position locates the
        // text, even for left-aligned rows.
        text->setAlignmentPoint(t.base);
        DrawTextEntity(frame.worldDraw, text.get(), OdGeMatrix3d::kIdentity, 0, 0);
    }
}

// At the first point the figure is a sample hung from the cursor and nothing is recorded. Later
// stages draw real legs from the start points to the bend, and only the direction stage fills the
// recorded points.
bool DrawRowLeaderPreview(const PreviewFrame& frame) {
    AnnotationPalette* palette = PaletteOrCancel();
    if (!palette) return false;
    AnnotationDragState& state = DragState();
    palette->ReadMultiLineText();
    state.recordedEnds.clear();
    state.upperTextPoints.clear();
    state.lowerTextPoints.clear();
    const OdGePoint3d& c = frame.cursor;
    const double k = frame.sizes.scaleRatio;

    RowLeaderInput in;
    in.rows = TextsOf(Palette().upperLines);
    in.base = GetTextBase();
    in.sizes = frame.sizes;
    const int rows = (int)in.rows.size();

    if (state.stage == kStageFirstPoint) {
        const OdGePoint3d e(c.x + 4 * k, c.y + 4 * k, c.z);
        // Without rows the sample has a shelf of its own, 3 k long: at k = 1 a cursor at (10, 10)
        // gives the corner (14, 14) and the end (17, 14).
        if (rows == 0) {
            OdGePoint3dArray leader;
            leader.append(c);
            leader.append(e);
            leader.append(OdGePoint3d(e.x + 3 * k, e.y, e.z));
            frame.polyline(leader);
            return true;
        }
        in.spineStart = e;
        const RowLeaderFigure f = ComputeRowLeader(in);
        for (int i = 0; i < rows; ++i) {
            OdGePoint3dArray piece;
            // Each piece begins where the shelf before it began, so the pieces together trace the
            // spine as well as the shelves.
            piece.append(i == 0 ? c : f.shelfStarts[(unsigned)(i - 1)]);
            piece.append(f.shelfStarts[(unsigned)i]);
            piece.append(f.shelfEnds[(unsigned)i]);
            frame.polyline(piece);
        }
        drawRowTexts(frame, f, in.base);
        return true;
    }

    const bool choosingSide = state.stage == kStageDirection;
    const OdGePoint3d bend = choosingSide ? state.bendPoint : c;
    // The stacking follows the cursor only while the bend still moves. With starts between y = 0
    // and y = 50, a cursor at 50 or more stacks up, one below 0 stacks down, and one between keeps
    // the last choice. The direction stage leaves it as it was.
    if (!choosingSide)
        state.stackUpwards = StackUpwards(c.y, state.highestStart.y, state.lowestStart.y, state.stackUpwards != 0);
    for (const OdGePoint3d& start : state.startPoints) frame.line(start, bend);
    in.spineStart = bend;
    in.upwards = state.stackUpwards != 0;
    in.toLeft = choosingSide && c.x < bend.x;
    const RowLeaderFigure f = ComputeRowLeader(in);
    // The shelf starts in order are the spine; a single shelf has none.
    if (f.shelfStarts.size() > 1) frame.polyline(f.shelfStarts);
    for (unsigned int i = 0; i < f.shelfStarts.size(); ++i) frame.line(f.shelfStarts[i], f.shelfEnds[i]);
    drawRowTexts(frame, f, in.base);
    // The fields change their meaning for this kind: recordedEnds holds the text bases,
    // upperTextPoints the shelf starts and lowerTextPoints the shelf ends. A reader must know the
    // kind before using them.
    if (choosingSide) {
        for (const FigureText& t : f.texts) state.recordedEnds.append(t.base);
        state.upperTextPoints = f.shelfStarts;
        state.lowerTextPoints = f.shelfEnds;
    }
    return true;
}

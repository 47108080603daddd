// The palette annotation commands' shared frame and the point loops of the
// elevation mark and the leaders (kinds 1, 2, 3 and 5). Every loop asks for
// the next annotation once one is built, and ends on Esc; an empty answer
// goes back a step. See PaletteCommands.h.
#include "rovadad/commands/PaletteCommands.h"

#include "KpGlb.h"
#include "odre.h"
#include "rovadad/builders/LeaderBuilders.h"
#include "rovadad/builders/TextStyleServices.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "rovadad/previews/AsdkLineJig.h"
#include "sds.h"

namespace {

const char kAnnotationLayer[] = "电气-标注";

enum DragAnswer { kOtherAnswer = 0, kAccepted = 1, kCancelled = 2 };

// The plain point input of the start points: RTNORM a point, RTNONE Enter
// or the right button, anything else (Esc, an error) something else.
int askPoint(const char* prompt, OdGePoint3d& point) {
    sds_point p;
    const int r = sds_getpoint(nullptr, prompt, p);
    if (r == RTNORM) point = OdGePoint3d(p[0], p[1], p[2]);
    return r;
}

// Kind 5 draws its rows as texts of the drawing's current text style, made
// to match the preview style: done here, before the drags, so that the
// preview itself never writes to the drawing.
void matchCurrentTextStyle() {
    AnnotationDragState& state = DragState();
    sds_resbuf rb = {};
    if (sds_getvar("TEXTSTYLE", &rb) != RTNORM || rb.restype != RTSTR || !rb.resval.rstring) return;
    state.currentTextStyleName = rb.resval.rstring;
    // sds_getvar allocates the string and leaves it to the caller to free, so nothing may read
    // rb.resval.rstring after this line.
    free(rb.resval.rstring);
    OdGiTextStyle style;
    style.setFileName(OdString("txt.shx"));
    style.setBigFontFileName(OdString("hztxt.shx"));
    // The height is the plain text height times the drawing scale: 3.5 at a factor of 100 gives
    // 350. Both values were set by RunPaletteCommand before the loop began.
    style.setTextSize(state.textHeight * state.scaleFactor);
    style.setXScale(state.widthFactor);
    OdDbObjectId id;
    SyncTextStyleRecord(odreGetDatabase(), style, state.currentTextStyleName, id);
}

void elevationLoop() {
    for (;;) {
        if (!PaletteIsOpen()) return;
        if (DragPreviewPoint(kStageFirstPoint, "\nCommand:确定标高标注点:") != kAccepted) return;
        if (!PaletteIsOpen()) return;
        const int answer = DragPreviewPoint(kStageSecondPoint, "\nCommand:确定标注方式");
        if (answer == kCancelled) return;
        if (answer == kAccepted) {
            BuildElevationMark();
            sds_regenall();
        }
    }
}

void singleLeaderLoop() {
    // Each step goes forward on an accepted point. An empty answer at kDirection returns to kEnd,
    // and another there returns to kStart; at kStart it ends the loop. A built leader also leads
    // back to kStart, for the next one.
    enum { kStart, kEnd, kDirection } step = kStart;
    for (;;) {
        if (step == kStart) {
            if (!AcquireStartPoint()) return;
            step = kEnd;
        } else if (step == kEnd) {
            if (!PaletteIsOpen()) return;
            const int answer = DragPreviewPoint(kStageSecondPoint, "\nCommand:确定标注终点:");
            if (answer == kCancelled) return;
            step = answer == kAccepted ? kDirection : kStart;
        } else {
            const int answer = DragPreviewPoint(kStageDirection, "\nCommand:确定标注方向");
            if (answer == kCancelled) return;
            if (answer == kAccepted) {
                BuildSingleLeader();
                step = kStart;
            } else {
                step = kEnd;
            }
        }
    }
}

void multiStartLeaderLoop() {
    AnnotationDragState& state = DragState();
    for (;;) {
        // The start points, taken without a preview until the first answer
        // that is not a point (Esc included) ends them.
        state.startPoints.clear();
        for (;;) {
            sds_printf("\n");
            OdGePoint3d p;
            const char* prompt = state.startPoints.isEmpty() ? "Command:点取标注起点(右键完成起点设定):"
                                                             : "Command:继续点取标注起点(右键完成起点设定):";
            if (askPoint(prompt, p) != RTNORM) break;
            state.startPoints.append(p);
        }
        // No point at all, whether by Enter or Esc, ends the command. With two points taken,
        // either key only closes the list and the end point is asked for.
        if (state.startPoints.isEmpty()) return;
        // again stays true when the direction gets an empty answer, so the end point is asked for
        // again with the same starts. After a build it turns false, and the outer loop clears the
        // list for the next leader.
        for (bool again = true; again;) {
            if (!PaletteIsOpen()) return;
            const int end = DragPreviewPoint(kStageEndOfMany, "\nCommand:确定标注终点(按右键取消本步操作)");
            if (end == kCancelled) return;
            if (end == kOtherAnswer) break;  // back to the start points
            const int direction = DragPreviewPoint(kStageDirectionOfMany, "\nCommand:确定方向点");
            if (direction == kCancelled) return;
            if (direction == kAccepted) {
                BuildMultiStartLeader();
                again = false;
            }
        }
    }
}

bool takeRowLeaderStarts() {
    AnnotationDragState& state = DragState();
    AnnotationPalette* palette = RovadadGlobals().annotationPalette;
    if (!palette) return false;
    state.startPoints.clear();
    // The box is read for each new set of starts, so a change takes effect from the next one.
    // Unticked takes a single start with a preview; ticked takes several without one.
    if (!palette->IsChecked(1015)) {
        state.startPointMode = 1;
        if (DragPreviewPoint(kStageFirstPoint, "\nCommand:确定标注起点:") != kAccepted) return false;
        state.startPoints.append(state.anchorPoint);
        return true;
    }
    state.startPointMode = 2;
    for (;;) {
        OdGePoint3d p;
        const int r = askPoint(state.startPoints.isEmpty() ? "\nCommand:点取标注起点(右键完成起点设定):"
                                                           : "\nCommand:继续点取标注起点(右键完成起点设定):",
                               p);
        if (r == RTNORM) {
            state.startPoints.append(p);
        } else if (r == RTNONE) {
            // Enter on an empty list asks again: rowLeaderLoop reads startPoints[0], so true may
            // be returned only with at least one point.
            if (!state.startPoints.isEmpty()) return true;
        } else {
            // Esc abandons the points taken so far and ends the command, unlike in
            // multiStartLeaderLoop, where it only closes a list that has points.
            return false;
        }
    }
}

void rowLeaderLoop() {
    AnnotationDragState& state = DragState();
    for (;;) {
        if (!takeRowLeaderStarts()) return;
        // Both extremes start at the first point so that they are real picks. Starts at y = 10, 40
        // and 25 end with highest 40 and lowest 10; a single start is both.
        state.highestStart = state.lowestStart = state.startPoints[0];
        for (const OdGePoint3d& p : state.startPoints) {
            if (p.y > state.highestStart.y) state.highestStart = p;
            if (p.y < state.lowestStart.y) state.lowestStart = p;
        }
        matchCurrentTextStyle();
        for (bool again = true; again;) {
            if (!PaletteIsOpen()) return;
            const int end = DragPreviewPoint(kStageSecondPoint, "\nCommand:确定标注终点:");
            if (end == kCancelled) return;
            if (end == kOtherAnswer) break;  // back to the start
            if (!PaletteIsOpen()) return;
            const int direction = DragPreviewPoint(kStageDirection, "\nCommand:确定标注方向");
            if (direction == kCancelled) return;
            if (direction == kAccepted) {
                BuildMultiLineLeader();
                again = false;
            }
        }
    }
}

}  // namespace

// The palette can be closed while a command waits for input, so the loops ask this again between
// steps; an earlier true does not hold after a drag.
bool PaletteIsOpen() { return RovadadGlobals().annotationPalette != nullptr; }

int DragPreviewPoint(int stage, const char* prompt) {
    // The jig's arguments carry no stage, so it goes through the shared drag state and has to be
    // set before the drag starts.
    DragState().stage = stage;
    AsdkLineJig jig(OdGeVector3d(0, 0, 1), odreGetUiBase());
    return jig.drag(prompt);
}

bool AcquireStartPoint() {
    DragState().stage = kStageFirstPoint;
    if (!PaletteIsOpen()) return false;
    return DragPreviewPoint(kStageFirstPoint, "\nCommand:确定标注起点:") == kAccepted;
}

void RunPaletteCommand(int kind, void (*pointLoop)()) {
    if (!PaletteIsOpen() || Palette().activeKind != kind) {
        RestoreCommandEcho();
        return;
    }
    AnnotationPaths& paths = RovadadGlobals().paths;
    // The result is kept to decide on the relock at the end: on zero the layer is left as it is.
    const int unlocked = paths.SetLayerLock(kAnnotationLayer, 0);
    AnnotationDragState& state = DragState();
    // These sizes must be in place before pointLoop runs, since matchCurrentTextStyle reads them
    // from the shared state.
    state.scaleFactor = CurrentScaleRatio();
    const TextSettings settings = ReadTextSettings();
    state.textHeight = settings.textHeight;
    state.englishTextHeight = settings.englishTextHeight;
    state.widthFactor = settings.widthFactor;
    // Cleared once per command, not per mark, so a value set during one mark is not reset here
    // before the next in the same run.
    if (kind == 1) Palette().elevationBaseSet = 0;
    if (kind >= 3) state.startPoints.clear();
    // A loop must end by returning, on Esc too, so that the regeneration, the relock and the echo
    // below are reached.
    pointLoop();
    sds_regenall();
    if (unlocked) paths.SetLayerLock(kAnnotationLayer, 1);
    RestoreCommandEcho();
}

ROVADAD_COMMAND void FIRSTmain() { RunPaletteCommand(1, elevationLoop); }
ROVADAD_COMMAND void SECONDmain() { RunPaletteCommand(2, singleLeaderLoop); }
ROVADAD_COMMAND void THIRDmain() { RunPaletteCommand(3, multiStartLeaderLoop); }
ROVADAD_COMMAND void FIFTHmain() { RunPaletteCommand(5, rowLeaderLoop); }

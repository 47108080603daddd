// ROVADAD_POUMIAN, the section symbol, one after the other until a prompt
// is cancelled; SYB_SIX, the ground symbol along a picked line; SYB_FIVE and
// SYB_TWELVE, which nothing starts and which draw nothing.
#include <afxwin.h>

#include <cmath>

#include "DbLine.h"
#include "DbMline.h"
#include "DbPolyline.h"
#include "GeLineSeg3d.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpLayerSetup.h"
#include "odre.h"
#include "rovadad/builders/SectionGround.h"
#include "rovadad/commands/BreakLineState.h"
#include "rovadad/commands/PaletteCommands.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

namespace {

const char kAnnotationLayer[] = "电气-标注";
const char kFirstSectionPrompt[] = "\nCommand:选择剖面第一点(按右键取消)";

OdGePoint3dArray pair(const OdGePoint3d& a, const OdGePoint3d& b) {
    OdGePoint3dArray p;
    p.append(a);
    p.append(b);
    return p;
}

bool askPoint(const sds_point* base, const char* prompt, OdGePoint3d& point, int& answer) {
    sds_point p;
    answer = sds_getpoint(base ? *base : nullptr, prompt, p);
    if (answer == RTNORM) point = OdGePoint3d(p[0], p[1], 0.0);
    return answer == RTNORM;
}

// The section's two points and its view side, with the direction of the
// cut as picked (before the snap); false when the user ends.
bool takeSection(double& theta) {
    BreakLineState& state = BreakState();
    int answer = 0;
    if (!askPoint(nullptr, kFirstSectionPrompt, state.firstPick, answer) || !PaletteIsOpen()) return false;
    for (;;) {
        sds_point base = {state.firstPick.x, state.firstPick.y, 0.0};
        const bool got = askPoint(&base, "\nCommand:选择剖面第二点(按右键取消)", state.secondPick, answer);
        if (!PaletteIsOpen()) return false;
        if (!got) {
            if (answer != RTNONE) return false;
            if (!askPoint(nullptr, kFirstSectionPrompt, state.firstPick, answer) || !PaletteIsOpen()) return false;
            continue;
        }
        theta = std::atan2(state.secondPick.y - state.firstPick.y, state.secondPick.x - state.firstPick.x);
        if (theta < 0) theta += 2 * 3.14159265358979323846;
        state.secondPick = SnapSectionPoint(state.firstPick, state.secondPick);
        if (DragPreviewPoint(kStageSecondPoint, "\nCommand:选择剖面方向点") == 1 && DragState().recordedPoints.size() >= 3)
            return true;
    }
}

void buildSection(double theta) {
    BreakLineState& state = BreakState();
    AnnotationDragState& drag = DragState();
    PaletteState& settings = Palette();
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    writer.addPolyline(pair(state.firstPick, drag.recordedPoints[0]), 0.2, false);
    writer.addPolyline(pair(drag.recordedPoints[0], drag.recordedPoints[1]), 0.0, false);
    writer.addPolyline(pair(state.secondPick, drag.recordedEnds[0]), 0.2, false);
    writer.addPolyline(pair(drag.recordedEnds[0], drag.recordedEnds[1]), 0.0, false);
    const double phi = SectionLabelAngle(state.firstPick, state.secondPick, theta);
    if (!settings.sectionLeft.IsEmpty())
        writer.addText(drag.recordedPoints[drag.recordedPoints.size() - 1], settings.sectionLeft, phi);
    if (!settings.sectionRight.IsEmpty())
        writer.addText(drag.recordedEnds[drag.recordedEnds.size() - 1], settings.sectionRight, phi);
    GroupAnnotation(writer.database(), writer.drawn());
}

// The first point of a ground line: the nearest point of the picked line,
// polyline or multiline; "" when it is none of these.
bool pickGroundStart(OdDbObjectId& id, CString& kind, OdGePoint3d& a) {
    sds_name name;
    sds_point at;
    if (sds_entsel("\nCommand:定地平线第一点:", name, at) != RTNORM) return false;
    if (odreGetObjectId(id, name) != RTNORM) return false;
    kind = KpEnt::GetEntTypeName(id);
    const OdGePoint3d pick(at[0], at[1], 0.0);
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
    if (kind == "AcDbLine" || kind == "AcDbPolyline") {
        OdDbCurvePtr curve = OdDbCurve::cast(e.get());
        curve->getClosestPointTo(pick, a);
        return true;
    }
    if (kind == "AcDbMline") {
        if (NearestPointOnExplodedLines(e.get(), pick, a)) return true;
    }
    sds_printf("\n第一点应选在线上");
    return false;
}

// The ticks from a towards b, in one group; a line too long for its scale
// (or a scale that is no scale) is refused.
void DrawGroundTicks(const OdGePoint3d& a, const OdGePoint3d& b) {
    const double r = DragState().scaleFactor;
    if (!GroundTicksFit(a, b, r)) {
        sds_printf("\nCommand:地平线太长或比例太小,不能绘制地皮符号");
        return;
    }
    // One symbol, one group of all its ticks.
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    for (const SymbolLine& tick : GroundTicks(a, b, r)) writer.addLine(tick.from, tick.to);
    GroupAnnotation(writer.database(), writer.drawn());
}

// The prompts of the ground symbol and the choice of its line, then the
// ticks.
void PickGroundLine() {
    for (;;) {
        OdDbObjectId id;
        CString kind;
        OdGePoint3d a;
        if (!pickGroundStart(id, kind, a)) return;
        sds_point base = {a.x, a.y, a.z}, answer;
        const int r = sds_getpoint(base, "\nCommand:定第二点", answer);
        if (r == RTNONE) continue;
        if (r != RTNORM) return;
        const OdGePoint3d towards(answer[0], answer[1], 0.0);
        OdGePoint3d b;
        OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
        if (kind == "AcDbLine") {
            const OdDbLine* l = OdDbLine::cast(e.get()).get();
            b = OdGeLineSeg3d(l->startPoint(), l->endPoint()).closestPointTo(towards);
        } else if (kind == "AcDbPolyline") {
            const OdDbPolyline* p = OdDbPolyline::cast(e.get()).get();
            bool found = false;
            const unsigned int segments = p->numVerts() == 0 ? 0 : p->numVerts() - (p->isClosed() ? 0 : 1);
            for (unsigned int i = 0; i < segments && !found; ++i) {
                if (p->segType(i) != OdDbPolyline::kLine) continue;
                OdGeLineSeg3d seg;
                p->getLineSegAt(i, seg);
                if (!seg.isOn(a)) continue;
                b = seg.closestPointTo(towards);
                found = true;
            }
            if (!found) return;
        } else {
            // The multiline's line under the first point, in memory: the
            // multiline itself is left as it is.
            const OdRxObjectPtrArray lines = ExplodedLines(e.get());
            const int through = FindExplodedLineThrough(lines, a);
            const bool found = through >= 0;
            if (found) {
                const OdDbLine* l = OdDbLine::cast(lines[through].get()).get();
                b = OdGeLineSeg3d(l->startPoint(), l->endPoint()).closestPointTo(towards);
            }
            if (!found) {
                sds_printf("\n第一点应选在线上");
                return;
            }
        }
        DrawGroundTicks(a, b);
        return;
    }
}

}  // namespace

ROVADAD_COMMAND void Command_SYB_PouMian() {
    const PaletteState& settings = Palette();
    // Kind 11 is the break palette's circular break too: only the annotation
    // palette's section button starts a section.
    if (!PaletteIsOpen() || settings.activeKind != 11 || settings.activeKindWriter != kAnnotationPaletteWrote) return;
    AnnotationDragState& drag = DragState();
    drag.scaleFactor = CurrentScaleRatio();
    const TextSettings text = ReadTextSettings();
    drag.textHeight = text.textHeight;
    drag.englishTextHeight = text.englishTextHeight;
    drag.widthFactor = text.widthFactor;
    AnnotationPaths& paths = RovadadGlobals().paths;
    const int unlocked = paths.SetLayerLock(kAnnotationLayer, 0);
    double theta = 0.0;
    if (takeSection(theta)) {
        buildSection(theta);
        HWND main = sds_getmainhwnd();
        ::SetActiveWindow(main);
        ::SetFocus(main);
        KpGlb::CancelLastZwCadCommand();
        KpGlb::SendCommandToZwCad("ROVADAD_POUMIAN ", 1);
        sds_regenall();
    }
    if (unlocked) paths.SetLayerLock(kAnnotationLayer, 1);
    RestoreCommandEcho();
}

ROVADAD_COMMAND void SYBSIXmain() {
    DragState().scaleFactor = CurrentScaleRatio();
    MakeAnnotationLayerCurrent(kAnnotationLayer);
    PickGroundLine();
    sds_regenall();
}

ROVADAD_COMMAND void SYBFIVEmain() {}
ROVADAD_COMMAND void SYBTWELVEmain() {}

// The palette commands of kinds 4 and 6 to 9: texts along picked curves,
// pick after pick, and the point loops of the underline and the circle
// annotations. The frame they share (gate, layer, settings) is
// RunPaletteCommand's.
#include <cmath>

#include "DbArc.h"
#include "DbCircle.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "GeCircArc3d.h"
#include "GeLineSeg3d.h"
#include "KpEnt.h"
#include "odre.h"
#include "rovadad/builders/CircleBuilders.h"
#include "rovadad/builders/CurveTexts.h"
#include "rovadad/commands/PaletteCommands.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

namespace {

// The numbers are compared with the plain int that DragPreviewPoint returns, so they must stay in
// step with it and with the same enum in PaletteCommands.cpp.
enum DragAnswer { kOtherAnswer = 0, kAccepted = 1, kCancelled = 2 };

// Writes the placed texts; a curved text's characters make one group.
void writePlaced(AnnotationWriter& writer, const std::vector<PlacedText>& placed, bool grouped) {
    OdDbObjectIdArray ids;
    for (const PlacedText& t : placed) ids.append(writer.addText(t.position, t.text, t.rotation));
    if (grouped) GroupAnnotation(writer.database(), ids);
}

// m is a point already on the arc or circle. The left and right texts go through two writePlaced
// calls, so each side becomes a group of its own.
void placeOnArc(AnnotationWriter& writer, const OdGePoint3d& centre, double radius, const OdGePoint3d& m) {
    const PaletteState& settings = Palette();
    const AnnotationTextSizes& sizes = writer.rules().sizes;
    writePlaced(writer, PlaceAlongArc(centre, radius, m, settings.sectionLeft, true, sizes), true);
    writePlaced(writer, PlaceAlongArc(centre, radius, m, settings.sectionRight, false, sizes), true);
}

// The nearest segment of the polyline to the pick decides: beside a straight
// one, along an arc one; nothing when the nearest point lies on no segment.
void placeOnPolyline(AnnotationWriter& writer, const OdDbPolyline* polyline, const OdGePoint3d& pick) {
    const unsigned int vertices = polyline->numVerts();
    // A closed polyline has one more segment, from the last vertex back to the first: 4 vertices
    // give 4 segments closed and 3 open. Testing for zero first keeps the unsigned subtraction
    // from wrapping to a huge count.
    const unsigned int segments = polyline->isClosed() ? vertices : (vertices > 0 ? vertices - 1 : 0);
    bool found = false;
    OdGePoint3d nearest;
    for (unsigned int i = 0; i < segments; ++i) {
        OdGePoint3d p;
        if (polyline->segType(i) == OdDbPolyline::kLine) {
            OdGeLineSeg3d seg;
            polyline->getLineSegAt(i, seg);
            p = seg.closestPointTo(pick);
        } else if (polyline->segType(i) == OdDbPolyline::kArc) {
            OdGeCircArc3d arc;
            polyline->getArcSegAt(i, arc);
            p = arc.closestPointTo(pick);
        } else {
            continue;
        }
        // found is tested first because nearest holds no real candidate until one segment has been
        // measured. The strict comparison keeps the earlier segment on a tie.
        if (!found || p.distanceTo(pick) < nearest.distanceTo(pick)) nearest = p;
        found = true;
    }
    if (!found) return;
    // The first pass kept only the point, so this one looks for the segment that holds it. At a
    // shared vertex the lower index wins: a nearest point where segments 1 and 2 meet is handled
    // as segment 1, even if segment 2 is the arc.
    for (unsigned int i = 0; i < segments; ++i) {
        if (polyline->segType(i) == OdDbPolyline::kLine) {
            OdGeLineSeg3d seg;
            polyline->getLineSegAt(i, seg);
            if (!seg.isOn(nearest)) continue;
            const PaletteState& settings = Palette();
            writePlaced(writer,
                        PlaceBesideLine(seg.startPoint(), seg.endPoint(), nearest, settings.sectionLeft,
                                        settings.sectionRight, writer.rules().sizes),
                        false);
            return;
        }
        if (polyline->segType(i) == OdDbPolyline::kArc) {
            OdGeCircArc3d arc;
            polyline->getArcSegAt(i, arc);
            if (!arc.isOn(nearest)) continue;
            placeOnArc(writer, arc.center(), arc.radius(), nearest);
            return;
        }
    }
}

// The class name picks the placing: beside a line, by nearest segment on a polyline, around a
// centre for circles and arcs, along the curve for ellipses. Entities of other classes are left
// without texts and the caller's loop goes on.
void placeAlongPickedCurve(const OdDbObjectId& id, const OdGePoint3d& pick) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull()) return;
    const CString kind = KpEnt::GetEntTypeName(id);
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    const PaletteState& settings = Palette();
    if (kind == "AcDbLine") {
        const OdDbLine* line = OdDbLine::cast(entity.get()).get();
        const OdGePoint3d a = line->startPoint(), b = line->endPoint();
        // The foot of the pick on the line through both ends.
        OdGeVector3d along = b - a;
        const double length2 = along.dotProduct(along);
        // t is not limited to 0..1, so the foot may lie past an end. With a = (0,0) and b =
        // (10,0), a pick at (4,3) gives 40 / 100 = 0.4 and the foot (4,0), while a pick at (15,2)
        // gives 1.5 and (15,0). A line of zero length would divide by zero, so t stays 0 and the
        // foot is a.
        const double t = length2 > 0 ? (pick - a).dotProduct(along) / length2 : 0.0;
        writePlaced(writer, PlaceBesideLine(a, b, a + along * t, settings.sectionLeft, settings.sectionRight,
                                            writer.rules().sizes),
                    false);
    } else if (kind == "AcDbPolyline") {
        placeOnPolyline(writer, OdDbPolyline::cast(entity.get()).get(), pick);
    } else if (kind == "AcDbCircle" || kind == "AcDbArc") {
        const OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
        OdGePoint3d m;
        if (!PointTowardsPick(*curve, pick, m)) return;
        if (const OdDbArc* arc = OdDbArc::cast(entity.get()).get()) placeOnArc(writer, arc->center(), arc->radius(), m);
        else if (const OdDbCircle* circle = OdDbCircle::cast(entity.get()).get())
            placeOnArc(writer, circle->center(), circle->radius(), m);
    } else if (kind == "AcDbEllipse") {
        const OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
        const AnnotationTextSizes& sizes = writer.rules().sizes;
        writePlaced(writer, PlaceAlongEllipse(*curve, pick, settings.sectionLeft, true, sizes), true);
        writePlaced(writer, PlaceAlongEllipse(*curve, pick, settings.sectionRight, false, sizes), true);
    }
}

CString trimmedField(AnnotationPalette* palette, int id) {
    CString text = palette->ControlText(id);
    text.Trim();
    return text;
}

void alongCurveLoop() {
    for (;;) {
        sds_name picked;
        sds_point at;
        // Any result but a picked entity ends the series, so a click on empty space stops it just
        // as Esc does.
        if (sds_entsel("\nCommand:点取沿线标注的线", picked, at) != RTNORM) break;
        // A palette closed while the pick was awaited ends the series, as the
        // other kinds end theirs.
        AnnotationPalette* palette = RovadadGlobals().annotationPalette;
        if (!palette) break;
        PaletteState& settings = Palette();
        // The fields are read again after each pick, so wording edited between two picks applies
        // to the next curve. This must come before placeAlongPickedCurve, whose helpers take the
        // texts from the shared settings.
        settings.sectionLeft = trimmedField(palette, 1046);
        settings.sectionRight = trimmedField(palette, 1048);
        OdDbObjectId id;
        if (odreGetObjectId(id, picked) != RTNORM) continue;
        placeAlongPickedCurve(id, OdGePoint3d(at[0], at[1], 0.0));
    }
}

// Kinds 6 and 7: one point per annotation.
void onePointLoop(const char* prompt, void (*build)(), bool checkPalette) {
    for (;;) {
        if (checkPalette && !PaletteIsOpen()) return;
        if (DragPreviewPoint(kStageFirstPoint, prompt) != kAccepted) return;
        build();
    }
}

void underlineLoop() { onePointLoop("\nCommand:定标注起点", BuildUnderlineAnnotation, false); }
void circleLoop() { onePointLoop("\nCommand:确定标注点", BuildCircleAnnotation, true); }

// Kinds 8 and 9: a start and an end per annotation.
void twoPointLoop(void (*build)()) {
    for (;;) {
        if (!PaletteIsOpen()) return;
        if (DragPreviewPoint(kStageFirstPoint, "\nCommand:确定标注起点:") != kAccepted) return;
        // The palette may have been closed while the first drag was waiting, so it is checked
        // again before the second.
        if (!PaletteIsOpen()) return;
        const int answer = DragPreviewPoint(kStageSecondPoint, "\nCommand:确定标注终点");
        if (answer == kCancelled) return;
        // An empty answer builds nothing and falls through to the top, where the start point is
        // asked for again.
        if (answer == kAccepted) build();
    }
}

void circleWithLeaderLoop() { twoPointLoop(BuildCircleAnnotation); }
void circleChainLoop() { twoPointLoop(BuildCircleChain); }

}  // namespace

// The regeneration here comes on top of the one in RunPaletteCommand, so a caller that runs this
// without that frame still gets it.
void RunAlongCurveAnnotation() {
    alongCurveLoop();
    sds_regenall();
}

ROVADAD_COMMAND void FOURTHmain() { RunPaletteCommand(4, RunAlongCurveAnnotation); }
ROVADAD_COMMAND void SIXTHmain() { RunPaletteCommand(6, underlineLoop); }
ROVADAD_COMMAND void SEVENTHmain() { RunPaletteCommand(7, circleLoop); }
ROVADAD_COMMAND void EIGHTHmain() { RunPaletteCommand(8, circleWithLeaderLoop); }
ROVADAD_COMMAND void NINETHmain() { RunPaletteCommand(9, circleChainLoop); }

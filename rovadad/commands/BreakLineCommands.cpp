// SYB_ONE: a break line between two picked parallel edges (lines,
// straight segments of lightweight polylines, lines of multilines). The
// edges are picked and checked, the break is worked out on their straight
// pieces in memory (EdgeBreaking.h), and only a break that will be drawn
// changes the drawing: a multiline becomes its lines, the edges are trimmed
// or cut, polylines are rebuilt from their vertex chains, and the symbols
// are drawn on the annotation layer.
#include "rovadad/commands/BreakLineState.h"

#include <afxwin.h>

#include <map>

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbMline.h"
#include "DbMlineStyle.h"
#include "DbPolyline.h"
#include "GeCircArc2d.h"
#include "GeLineSeg2d.h"
#include "GeLineSeg3d.h"
#include "KpEnt.h"
#include "KpLayerSetup.h"
#include "odre.h"
#include "rovadad/builders/BreakSymbols.h"
#include "rovadad/builders/EdgeBreaking.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/BreakLinePalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

namespace {

const char kClosedPalette[] = "\n对话框已经关闭，命令取消!";

// One picked edge: what it is and its straight piece.
struct Edge {
    enum Kind { kLine, kPolyline, kMultiline, kOtherPolyline } kind = kLine;
    OdDbObjectId id;                    // the entity picked
    EdgePiece piece;                    // its straight piece under the pick
    unsigned int segment = 0;           // polyline: the picked segment
    int explodedIndex = -1;             // multiline: which of its lines
};

bool breakPaletteOpen() { return RovadadGlobals().breakLinePalette != nullptr; }

OdGePoint3d flat(const OdGePoint3d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

bool IsOnPolylineSegment(const OdDbPolyline* p, unsigned int i, const OdGePoint2d& point) {
    if (p->segType(i) == OdDbPolyline::kLine) {
        OdGeLineSeg2d seg;
        p->getLineSegAt(i, seg);
        return seg.isOn(point);
    }
    if (p->segType(i) == OdDbPolyline::kArc) {
        OdGeCircArc2d arc;
        p->getArcSegAt(i, arc);
        return arc.isOn(point);
    }
    return false;
}

enum PickOutcome { kPicked, kEnd, kRestart };

// One edge picked and checked, the first or the second: the prompts repeat
// until an edge is taken.
PickOutcome takeEdge(bool first, Edge& edge, OdGePoint3d& pick) {
    const char* prompt = first ? "\nCommand:选择第一条边:" : "\nCommand:选择第二条边";
    const char* notFound = first ? "\nCommand:未找到第一条边,请继续选择" : "\nCommand:未找到第二条边,请继续选择";
    const char* offLine = first ? "\nCommand:第一条边应选在线上,请继续选择" : "\nCommand:第二条边应选在线上,请继续选择";
    for (;;) {
        sds_name name;
        sds_point at;
        const int r = sds_entsel(prompt, name, at);
        if (r == RTERROR && !first) return kRestart;
        if (r != RTNORM) return kEnd;
        pick = OdGePoint3d(at[0], at[1], 0.0);
        edge = Edge();
        if (odreGetObjectId(edge.id, name) != RTNORM) continue;
        const CString cls = KpEnt::GetEntTypeName(edge.id);
        OdDbEntityPtr entity = OdDbEntity::cast(edge.id.openObject().get());
        if (entity.isNull()) continue;
        if (cls == "AcDbLine") {
            const OdDbLine* line = OdDbLine::cast(entity.get()).get();
            edge.piece = {line->startPoint(), line->endPoint()};
            return kPicked;
        }
        if (cls == "AcDbPolyline") {
            const OdDbPolyline* p = OdDbPolyline::cast(entity.get()).get();
            OdGePoint3d nearest;
            p->getClosestPointTo(pick, nearest);
            pick = flat(nearest);
            bool found = false;
            const unsigned int segments = p->numVerts() == 0 ? 0 : p->numVerts() - (p->isClosed() ? 0 : 1);
            for (unsigned int i = 0; i < segments && !found; ++i)
                if (IsOnPolylineSegment(p, i, OdGePoint2d(pick.x, pick.y))) {
                    edge.segment = i;
                    found = true;
                }
            if (!found || p->getBulgeAt(edge.segment) != 0.0) {
                sds_printf("%s", offLine);
                continue;
            }
            OdGeLineSeg3d seg;
            p->getLineSegAt(edge.segment, seg);
            edge.kind = Edge::kPolyline;
            edge.piece = {seg.startPoint(), seg.endPoint()};
            return kPicked;
        }
        if (cls == "AcDbMline") {
            const OdDbMline* mline = OdDbMline::cast(entity.get()).get();
            OdDbMlineStylePtr style = OdDbMlineStyle::cast(mline->style().openObject().get());
            // The lines of the multiline, in memory: the drawing keeps the
            // multiline until the break is drawn.
            OdGePoint3d onLine;
            if (NearestPointOnExplodedLines(mline, pick, onLine)) pick = flat(onLine);
            if (!style.isNull() && style->filled()) {
                sds_printf("%s", offLine);
                continue;
            }
            if (!breakPaletteOpen()) {
                sds_printf("%s", kClosedPalette);
                return kEnd;
            }
            const OdRxObjectPtrArray lines = ExplodedLines(mline);
            const int through = FindExplodedLineThrough(lines, pick);
            if (through < 0) {
                sds_printf("%s", offLine);
                continue;
            }
            const OdDbLine* l = OdDbLine::cast(lines[(size_t)through].get()).get();
            edge.kind = Edge::kMultiline;
            edge.explodedIndex = through;
            edge.piece = {l->startPoint(), l->endPoint()};
            return kPicked;
        }
        if (first && (cls == "AcDb2dPolyline" || cls == "AcDb3dPolyline")) {
            // Taken as the first edge, as it always was; no break is drawn for it.
            edge.kind = Edge::kOtherPolyline;
            return kPicked;
        }
        sds_printf("%s", notFound);
    }
}

// The drawing's side of a break: multilines replaced by their lines, each
// edge's line fetched (made from the multiline when it was one).
class BreakWriter {
public:
    explicit BreakWriter(OdDbDatabase* db) : m_db(db) {}

    // The line of model space an edge stands for.
    OdDbObjectId lineOf(const Edge& e) {
        if (e.kind == Edge::kLine) return e.id;
        auto found = m_exploded.find(e.id);
        if (found == m_exploded.end()) found = m_exploded.emplace(e.id, explode(e.id)).first;
        return e.explodedIndex >= 0 && e.explodedIndex < (int)found->second.size() ? found->second[(size_t)e.explodedIndex]
                                                                                     : OdDbObjectId();
    }

    OdDbObjectId addLikeOf(const OdDbObjectId& model, const EdgePiece& piece) {
        OdDbEntityPtr source = OdDbEntity::cast(model.openObject().get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setDatabaseDefaults(m_db);
        line->setStartPoint(piece.start);
        line->setEndPoint(piece.end);
        if (!source.isNull()) copyLook(source.get(), line.get());
        return append(line.get());
    }

    static void copyLook(const OdDbEntity* from, OdDbEntity* to) {
        to->setLayer(from->layerId());
        to->setColorIndex(from->colorIndex());
        to->setLinetype(from->linetypeId());
        to->setLinetypeScale(from->linetypeScale());
    }

    OdDbObjectId append(OdDbEntity* e) {
        OdDbBlockTableRecordPtr space = m_db->getModelSpaceId().openObject(OdDb::kForWrite);
        return space.isNull() ? OdDbObjectId() : space->appendOdDbEntity(e);
    }

private:
    std::vector<OdDbObjectId> explode(const OdDbObjectId& mlineId) {
        std::vector<OdDbObjectId> ids;
        OdDbMlinePtr mline = OdDbMline::cast(mlineId.openObject().get());
        if (mline.isNull()) return ids;
        for (auto& piece : ExplodedLines(mline.get())) {
            OdDbEntity* e = OdDbEntity::cast(piece.get()).get();
            copyLook(mline.get(), e);
            ids.push_back(append(e));
        }
        mline.release();
        EraseEntity(mlineId);
        return ids;
    }

    OdDbDatabase* m_db;
    std::map<OdDbObjectId, std::vector<OdDbObjectId>> m_exploded;
};

std::vector<PolyVertex> verticesOf(const OdDbPolyline* p) {
    std::vector<PolyVertex> v(p->numVerts());
    for (unsigned int i = 0; i < p->numVerts(); ++i) {
        p->getPointAt(i, v[i].point);
        v[i].bulge = p->getBulgeAt(i);
        p->getWidthsAt(i, v[i].startWidth, v[i].endWidth);
    }
    return v;
}

void rebuild(BreakWriter& writer, const OdDbPolyline* old, const std::vector<PolyVertex>& vertices,
             const std::vector<OdGePoint3d>& points, unsigned int segment) {
    const PolylinePiece piece = RebuildPolylinePiece(vertices, points, vertices[segment]);
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->setDatabaseDefaults(old->database());
    for (unsigned int i = 0; i < piece.size(); ++i)
        p->addVertexAt(i, piece[i].point, piece[i].bulge, piece[i].startWidth, piece[i].endWidth);
    BreakWriter::copyLook(old, p.get());
    writer.append(p.get());
}

// A polyline edge's runs after the break: its own break points (p, q) and
// the piece the trimming left of its segment.
void addBreakPoints(std::vector<OdGePoint3d>& before, std::vector<OdGePoint3d>& after, const EdgePiece& original,
                    const EdgePiece& trimmed, const OdGePoint3d& p, const OdGePoint3d& q, bool twin) {
    if (twin) AddGapPoints(before, after, flat(original.start), p, q);
    else AddTrimPoints(before, after, flat(trimmed.start), flat(trimmed.end));
}

void applyToLine(BreakWriter& writer, const OdDbObjectId& line, const EdgePiece& trimmed,
                 const std::vector<EdgePiece>& pieces, bool twin) {
    if (line.isNull()) return;
    if (!twin) {
        OdDbLinePtr l = OdDbLine::cast(line.openObject(OdDb::kForWrite).get());
        if (l.isNull()) return;
        l->setStartPoint(trimmed.start);
        l->setEndPoint(trimmed.end);
        OdDbEntityPtr changed = l.get();
        l.release();
        RefreshEntity(changed);
        return;
    }
    for (const EdgePiece& piece : pieces) writer.addLikeOf(line, piece);
    EraseEntity(line);
}

// One polyline edge broken: its vertex chain split at the picked segment
// into the runs either side, with its break points, each run a new
// polyline; the old one goes.
void breakPolylineEdge(BreakWriter& writer, const LineBreakPlan& plan, const Edge& e, bool isFirst, bool twin) {
    OdDbPolylinePtr old = OdDbPolyline::cast(e.id.openObject().get());
    if (old.isNull()) return;
    const std::vector<PolyVertex> v = verticesOf(old.get());
    std::vector<OdGePoint3d> before, after;
    SplitVertexChain(v, old->isClosed(), e.segment, before, after);
    addBreakPoints(before, after, e.piece, isFirst ? plan.a : plan.b, isFirst ? plan.p1 : plan.p2,
                   isFirst ? plan.q1 : plan.q2, twin);
    if (before.size() > 1) rebuild(writer, old.get(), v, before, e.segment);
    if (after.size() > 1) rebuild(writer, old.get(), v, after, e.segment);
    old.release();
    EraseEntity(e.id);
}

// Both edges on one polyline: three runs of its chain.
void breakPolylineTwice(BreakWriter& writer, const LineBreakPlan& plan, const Edge& first, const Edge& second,
                        bool twin) {
    OdDbPolylinePtr old = OdDbPolyline::cast(first.id.openObject().get());
    if (old.isNull()) return;
    const std::vector<PolyVertex> v = verticesOf(old.get());
    const bool firstLower = first.segment < second.segment;
    const Edge& lo = firstLower ? first : second;
    const Edge& hi = firstLower ? second : first;
    const EdgePiece& loTrim = firstLower ? plan.a : plan.b;
    const EdgePiece& hiTrim = firstLower ? plan.b : plan.a;
    const OdGePoint3d loP = firstLower ? plan.p1 : plan.p2, loQ = firstLower ? plan.q1 : plan.q2;
    const OdGePoint3d hiP = firstLower ? plan.p2 : plan.p1, hiQ = firstLower ? plan.q2 : plan.q1;
    std::vector<OdGePoint3d> r1, r2, r3, unused;
    SplitVertexChain(v, false, lo.segment, r1, unused);
    std::vector<OdGePoint3d> middle, rest;
    SplitVertexChain(v, false, hi.segment, middle, rest);
    for (unsigned int i = lo.segment + 1; i <= hi.segment && i < v.size(); ++i)
        r2.push_back(OdGePoint3d(v[i].point.x, v[i].point.y, 0.0));
    r3 = rest;
    if (r3.empty() && !v.empty()) r3.push_back(OdGePoint3d(v[0].point.x, v[0].point.y, 0.0));
    addBreakPoints(r1, r2, lo.piece, loTrim, loP, loQ, twin);
    addBreakPoints(r2, r3, hi.piece, hiTrim, hiP, hiQ, twin);
    size_t at = 0;
    const bool r1HoldsPick = FindPointInList(r1, plan.p1, at, 0) || FindPointInList(r1, plan.p2, at, 0);
    if (r1.size() > 2 || (r1.size() == 2 && (twin || r1HoldsPick))) rebuild(writer, old.get(), v, r1, lo.segment);
    if (r2.size() > (twin ? 1u : 2u)) rebuild(writer, old.get(), v, r2, hi.segment);
    if (r3.size() > 1) {
        if (old->isClosed() && !r1.empty() && !FindPointInList(r3, r1.front(), at, 0)) r3.push_back(r1.front());
        rebuild(writer, old.get(), v, r3, hi.segment);
    }
    old.release();
    EraseEntity(first.id);
}

// A line and a lightweight polyline: the line trimmed or cut, the
// polyline rebuilt; lineFirst when the line was the first edge.
void BreakLineAndPolyline(BreakWriter& writer, const LineBreakPlan& plan, const Edge& line, const Edge& polyline,
                          bool lineFirst, bool twin) {
    applyToLine(writer, writer.lineOf(line), lineFirst ? plan.a : plan.b, lineFirst ? plan.aPieces : plan.bPieces,
                twin);
    breakPolylineEdge(writer, plan, polyline, !lineFirst, twin);
}

// Two lightweight polylines, or two segments of one.
void BreakBetweenPolylines(BreakWriter& writer, const LineBreakPlan& plan, const Edge& first, const Edge& second,
                           bool twin) {
    if (first.id == second.id) {
        breakPolylineTwice(writer, plan, first, second, twin);
        return;
    }
    breakPolylineEdge(writer, plan, first, true, twin);
    breakPolylineEdge(writer, plan, second, false, twin);
}

// The break worked out for the two edges and, when it is drawn, the edges
// changed by their classes and the symbols drawn.
void DispatchBreakLine(const Edge& first, const Edge& second) {
    BreakLineState& state = BreakState();
    if (!breakPaletteOpen()) {
        sds_printf("%s", kClosedPalette);
        return;
    }
    if (first.kind == Edge::kOtherPolyline || second.kind == Edge::kOtherPolyline) return;
    const bool firstPoly = first.kind == Edge::kPolyline, secondPoly = second.kind == Edge::kPolyline;
    state.edgePair = firstPoly ? (secondPoly ? kPolylineAndPolyline : kPolylineAndLine)
                               : (secondPoly ? kLineAndPolyline : kLineAndLine);
    if (first.id == second.id && (first.kind != Edge::kPolyline || first.segment == second.segment) &&
        first.explodedIndex == second.explodedIndex)
        return;
    const int kind = Palette().activeKind;
    LineBreakRequest q;
    q.a = first.piece;
    q.b = second.piece;
    q.firstPick = state.firstPick;
    q.secondPick = state.secondPick;
    q.kind = kind;
    BreakLinePalette* palette = RovadadGlobals().breakLinePalette;
    q.autoTrim = kind <= 14 && palette->AutomaticBreak();
    q.r = DragState().scaleFactor;
    const LineBreakPlan plan = PlanLineBreak(q);
    if (!plan.drawn) {
        if (!plan.message.IsEmpty()) sds_printf("%s", plan.message.GetString());
        return;
    }
    state.firstPick = plan.p1;
    state.secondPick = plan.p2;
    state.firstFarPoint = plan.q1;
    state.secondFarPoint = plan.q2;
    const bool twin = kind >= 18;
    OdDbDatabase* db = odreGetDatabase();
    BreakWriter writer(db);
    if (twin || q.autoTrim) {
        switch (state.edgePair) {
        case kLineAndLine:
            applyToLine(writer, writer.lineOf(first), plan.a, plan.aPieces, twin);
            applyToLine(writer, writer.lineOf(second), plan.b, plan.bPieces, twin);
            break;
        case kLineAndPolyline: BreakLineAndPolyline(writer, plan, first, second, true, twin); break;
        case kPolylineAndLine: BreakLineAndPolyline(writer, plan, second, first, false, twin); break;
        default: BreakBetweenPolylines(writer, plan, first, second, twin); break;
        }
    }
    if (twin) DrawTwinBreakSymbols(db, kind, plan.p1, plan.p2, plan.q1, plan.q2, q.r);
    else DrawSingleBreakSymbol(db, kind, plan.p1, plan.p2, q.r);
}

// The second edge, and the break once it is taken: kRestart when the user
// picked empty space, which starts over with the first edge.
PickOutcome PickSecondEdge(const Edge& first) {
    BreakLineState& state = BreakState();
    Edge second;
    const PickOutcome outcome = takeEdge(false, second, state.secondPick);
    if (outcome != kPicked) return outcome;
    state.secondEdge = second.id;
    state.secondSegment = second.segment;
    DispatchBreakLine(first, second);
    return kPicked;
}

// The first edge, then the second and the break.
void PickFirstEdge() {
    BreakLineState& state = BreakState();
    for (;;) {
        Edge first;
        if (takeEdge(true, first, state.firstPick) != kPicked) return;
        state.firstEdge = first.id;
        state.firstSegment = first.segment;
        if (PickSecondEdge(first) != kRestart) return;
    }
}

}  // namespace

BreakLineState& BreakState() {
    static BreakLineState state;
    return state;
}

bool IsBreakKind(int kind) { return (kind >= 11 && kind <= 14) || (kind >= 18 && kind <= 21); }

void MakeAnnotationLayerCurrent(const CString& meaning) {
    if (meaning.IsEmpty()) return;
    KpLayerSetup::GetLayerId(RovadadGlobals().moduleFolder + "\\", meaning, "", "", odreGetDatabase(), 1);
}

OdRxObjectPtrArray ExplodedLines(const OdDbEntity* entity) {
    OdRxObjectPtrArray pieces, lines;
    if (!entity || entity->explode(pieces) != eOk) return lines;
    for (auto& p : pieces)
        if (OdDbLine::cast(p.get()).get()) lines.push_back(p);
    return lines;
}

bool NearestPointOnExplodedLines(const OdDbEntity* entity, const OdGePoint3d& point, OdGePoint3d& out) {
    bool found = false;
    double best = 0;
    for (const auto& piece : ExplodedLines(entity)) {
        const OdDbLine* l = OdDbLine::cast(piece.get()).get();
        const OdGePoint3d c = OdGeLineSeg3d(l->startPoint(), l->endPoint()).closestPointTo(point);
        if (!found || c.distanceTo(point) < best) {
            best = c.distanceTo(point);
            out = c;
            found = true;
        }
    }
    return found;
}

int FindExplodedLineThrough(const OdRxObjectPtrArray& lines, const OdGePoint3d& point) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const OdDbLine* l = OdDbLine::cast(lines[i].get()).get();
        if (l && OdGeLineSeg3d(l->startPoint(), l->endPoint()).isOn(point)) return (int)i;
    }
    return -1;
}

int EraseEntity(const OdDbObjectId& id) {
    if (id.isNull() || id.isErased() || !id.isValid()) return 0;
    sds_name name;
    if (odreGetSdsName(name, id) != RTNORM) return 0;
    return sds_entdel(name) == RTNORM ? 1 : 0;
}

ROVADAD_COMMAND void SYBONEmain() {
    const PaletteState& settings = Palette();
    // The break palette's kinds share their numbers with the annotation
    // palette's section and ground kinds: the break palette must have
    // written the kind.
    if (!breakPaletteOpen() || !IsBreakKind(settings.activeKind) ||
        settings.activeKindWriter != kBreakLinePaletteWrote)
        return;
    DragState().scaleFactor = CurrentScaleRatio();
    MakeAnnotationLayerCurrent("电气-标注");
    PickFirstEdge();
    sds_regenall();
}

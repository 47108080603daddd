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

// The lines a multiline explodes into, in memory.
OdRxObjectPtrArray explodedLines(const OdDbMline* mline) {
    OdRxObjectPtrArray pieces, lines;
    if (mline->explode(pieces) != eOk) return lines;
    for (auto& p : pieces)
        if (OdDbLine::cast(p.get()).get()) lines.push_back(p);
    return lines;
}

bool isOnPolylineSegment(const OdDbPolyline* p, unsigned int i, const OdGePoint2d& point) {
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

// One edge picked and checked; the prompts repeat until an edge is taken.
PickOutcome pickEdge(bool first, Edge& edge, OdGePoint3d& pick) {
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
                if (isOnPolylineSegment(p, i, OdGePoint2d(pick.x, pick.y))) {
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
            const OdRxObjectPtrArray lines = explodedLines(mline);
            double best = 0;
            int nearest = -1;
            OdGePoint3d onLine;
            for (size_t i = 0; i < lines.size(); ++i) {
                const OdDbLine* l = OdDbLine::cast(lines[i].get()).get();
                const OdGePoint3d c = OdGeLineSeg3d(l->startPoint(), l->endPoint()).closestPointTo(pick);
                if (nearest < 0 || c.distanceTo(pick) < best) {
                    best = c.distanceTo(pick);
                    nearest = (int)i;
                    onLine = c;
                }
            }
            if (nearest >= 0) pick = flat(onLine);
            if (!style.isNull() && style->filled()) {
                sds_printf("%s", offLine);
                continue;
            }
            if (!breakPaletteOpen()) {
                sds_printf("%s", kClosedPalette);
                return kEnd;
            }
            if (nearest < 0) {
                sds_printf("%s", offLine);
                continue;
            }
            const OdDbLine* l = OdDbLine::cast(lines[(size_t)nearest].get()).get();
            edge.kind = Edge::kMultiline;
            edge.explodedIndex = nearest;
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

    static void erase(const OdDbObjectId& id) {
        OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
        if (!o.isNull() && !o->isErased()) o->erase(true);
    }

private:
    std::vector<OdDbObjectId> explode(const OdDbObjectId& mlineId) {
        std::vector<OdDbObjectId> ids;
        OdDbMlinePtr mline = OdDbMline::cast(mlineId.openObject().get());
        if (mline.isNull()) return ids;
        for (auto& piece : explodedLines(mline.get())) {
            OdDbEntity* e = OdDbEntity::cast(piece.get()).get();
            copyLook(mline.get(), e);
            ids.push_back(append(e));
        }
        mline.release();
        erase(mlineId);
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

void drawSymbols(OdDbDatabase* db, const LineBreakPlan& plan, int kind, double r) {
    AnnotationWriter writer(db, CurrentTextRules());
    const BreakShape shape = BreakShapeOf(kind);
    OdGePoint3d s, m, e;
    OrderBreakPoints(plan.p1, plan.p2, s, m, e);
    WriteBreakSymbol(writer, ComputeBreakSymbol(shape, s, m, e, r));
    if (kind < 18) return;
    // The second symbol: mirrored for the circular and ring shapes, repeated
    // for the length and square ones.
    const bool firstHigher = s.isEqualTo(plan.p1);
    const OdGePoint3d qh = firstHigher ? plan.q1 : plan.q2, ql = firstHigher ? plan.q2 : plan.q1;
    const OdGePoint3d n((plan.q1.x + plan.q2.x) / 2, (plan.q1.y + plan.q2.y) / 2, 0.0);
    AnnotationWriter second(db, CurrentTextRules());
    if (kind == 18 || kind == 19) WriteBreakSymbol(second, ComputeBreakSymbol(shape, ql, n, qh, r));
    else WriteBreakSymbol(second, ComputeBreakSymbol(shape, qh, n, ql, r));
}

void applyToLine(BreakWriter& writer, const OdDbObjectId& line, const EdgePiece& trimmed,
                 const std::vector<EdgePiece>& pieces, bool twin) {
    if (line.isNull()) return;
    if (!twin) {
        OdDbLinePtr l = OdDbLine::cast(line.openObject(OdDb::kForWrite).get());
        if (l.isNull()) return;
        l->setStartPoint(trimmed.start);
        l->setEndPoint(trimmed.end);
        return;
    }
    for (const EdgePiece& piece : pieces) writer.addLikeOf(line, piece);
    BreakWriter::erase(line);
}

void dispatchBreak(const Edge& first, const Edge& second) {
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
    const bool changesEdges = twin || q.autoTrim;
    if (changesEdges) {
        if (!firstPoly) applyToLine(writer, writer.lineOf(first), plan.a, plan.aPieces, twin);
        if (!secondPoly) applyToLine(writer, writer.lineOf(second), plan.b, plan.bPieces, twin);
        if (firstPoly || secondPoly) {
            const bool samePolyline = firstPoly && secondPoly && first.id == second.id;
            std::vector<OdDbObjectId> polylines;
            if (firstPoly) polylines.push_back(first.id);
            if (secondPoly && !samePolyline) polylines.push_back(second.id);
            for (const OdDbObjectId& id : polylines) {
                OdDbPolylinePtr old = OdDbPolyline::cast(id.openObject().get());
                if (old.isNull()) continue;
                const std::vector<PolyVertex> v = verticesOf(old.get());
                if (samePolyline) {
                    // Both edges on one polyline: three runs of its chain.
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
                    auto holdsPick = [&](const std::vector<OdGePoint3d>& run) {
                        for (const OdGePoint3d& p : run)
                            if (p.isEqualTo(plan.p1) || p.isEqualTo(plan.p2)) return true;
                        return false;
                    };
                    if (r1.size() > 2 || (r1.size() == 2 && (twin || holdsPick(r1)))) rebuild(writer, old.get(), v, r1, lo.segment);
                    if (r2.size() > (twin ? 1u : 2u)) rebuild(writer, old.get(), v, r2, hi.segment);
                    if (r3.size() > 1) {
                        if (old->isClosed() && !r1.empty()) {
                            bool has = false;
                            for (const OdGePoint3d& p : r3) has = has || p.isEqualTo(r1.front());
                            if (!has) r3.push_back(r1.front());
                        }
                        rebuild(writer, old.get(), v, r3, hi.segment);
                    }
                } else {
                    const bool isFirst = id == first.id && firstPoly;
                    const Edge& e = isFirst ? first : second;
                    std::vector<OdGePoint3d> before, after;
                    SplitVertexChain(v, old->isClosed(), e.segment, before, after);
                    addBreakPoints(before, after, e.piece, isFirst ? plan.a : plan.b, isFirst ? plan.p1 : plan.p2,
                                   isFirst ? plan.q1 : plan.q2, twin);
                    if (before.size() > 1) rebuild(writer, old.get(), v, before, e.segment);
                    if (after.size() > 1) rebuild(writer, old.get(), v, after, e.segment);
                }
                old.release();
                BreakWriter::erase(id);
            }
        }
    }
    drawSymbols(db, plan, kind, q.r);
}

}  // namespace

BreakLineState& BreakState() {
    static BreakLineState state;
    return state;
}

bool IsBreakKind(int kind) { return (kind >= 11 && kind <= 14) || (kind >= 18 && kind <= 21); }

ROVADAD_COMMAND void SYBONEmain() {
    const PaletteState& settings = Palette();
    // The break palette's kinds share their numbers with the annotation
    // palette's section and ground kinds: the break palette must have
    // written the kind.
    if (!breakPaletteOpen() || !IsBreakKind(settings.activeKind) ||
        settings.activeKindWriter != kBreakLinePaletteWrote)
        return;
    DragState().scaleFactor = CurrentScaleRatio();
    OdDbDatabase* db = odreGetDatabase();
    KpLayerSetup::GetLayerId(RovadadGlobals().moduleFolder + "\\", "电气-标注", "", "", db, 1);
    BreakLineState& state = BreakState();
    for (;;) {
        Edge first, second;
        if (pickEdge(true, first, state.firstPick) != kPicked) break;
        state.firstEdge = first.id;
        state.firstSegment = first.segment;
        const PickOutcome outcome = pickEdge(false, second, state.secondPick);
        if (outcome == kRestart) continue;
        if (outcome == kEnd) break;
        state.secondEdge = second.id;
        state.secondSegment = second.segment;
        dispatchBreak(first, second);
        break;
    }
    sds_regenall();
}

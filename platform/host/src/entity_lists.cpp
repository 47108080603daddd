// Entities as the command line sees them: the definition lists of
// sds_entget and sds_entmod (the groups of DXF, angles in radians), erasing
// and walking entities by name, redraws and regenerations, which remove the
// temporary vectors, registered applications, and the screen colours of
// the colour indexes.
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "CmColor.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbLinetypeTable.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "OdError.h"
#include "RxClass.h"
#include "coordinates.h"
#include "document_manager.h"
#include "drawing_queries.h"
#include "drawing_state.h"
#include "entity_names.h"
#include "resbuf.h"

using namespace vaelmor::host;

namespace {

std::string narrow(const OdString& s) { return s.toNarrow(); }

std::string recordName(const OdDbObjectId& id) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
    return record.isNull() ? std::string() : narrow(record->getName());
}

OdDbEntityPtr openEntity(const long name[2], OdDb::OpenMode mode, bool openErased = false) {
    OdDbObjectId id = idOfName(name);
    if (id.isNull()) return OdDbEntityPtr();
    return OdDbEntity::cast(id.openObject(mode, openErased).get());
}

bool onLockedLayer(const long name[2]) {
    OdDbEntityPtr e = openEntity(name, OdDb::kForRead, true);
    if (e.isNull()) return false;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(e->layerId().openObject().get());
    return !layer.isNull() && layer->isLocked();
}

struct ListOut {
    ListBuilder list;
    void point(int code, const OdGePoint3d& p) { list.add(newPoint(code, p.x, p.y, p.z)); }
    void vector(int code, const OdGeVector3d& v) { list.add(newPoint(code, v.x, v.y, v.z)); }
    void real(int code, double v) { list.add(newReal(code, v)); }
    void shortValue(int code, int v) { list.add(newShort(code, v)); }
    void text(int code, const std::string& s) { list.add(newString(code, s)); }
};

// The groups of one kind of entity after the common ones.
void kindGroups(const OdDbEntity& e, ListOut& out) {
    if (auto line = OdDbLine::cast(&e); !line.isNull()) {
        out.point(10, line->startPoint());
        out.point(11, line->endPoint());
        out.vector(210, line->normal());
    } else if (auto arc = OdDbArc::cast(&e); !arc.isNull()) {
        out.point(10, arc->center());
        out.real(40, arc->radius());
        out.real(50, arc->startAngle());
        out.real(51, arc->endAngle());
        out.vector(210, arc->normal());
    } else if (auto circle = OdDbCircle::cast(&e); !circle.isNull()) {
        out.point(10, circle->center());
        out.real(40, circle->radius());
        out.vector(210, circle->normal());
    } else if (auto point = OdDbPoint::cast(&e); !point.isNull()) {
        out.point(10, point->position());
        out.vector(210, point->normal());
    } else if (auto text = OdDbText::cast(&e); !text.isNull()) {
        out.point(10, text->position());
        out.real(40, text->height());
        out.text(1, narrow(text->textString()));
        out.real(50, text->rotation());
        out.real(41, text->widthFactor());
        out.real(51, text->oblique());
        out.text(7, recordName(text->textStyle()));
        out.shortValue(71, (text->isMirroredInX() ? 2 : 0) | (text->isMirroredInY() ? 4 : 0));
        out.shortValue(72, text->horizontalMode());
        out.point(11, text->alignmentPoint());
        out.vector(210, text->normal());
        out.shortValue(73, text->verticalMode());
    } else if (auto mtext = OdDbMText::cast(&e); !mtext.isNull()) {
        out.point(10, mtext->location());
        out.real(40, mtext->textHeight());
        out.real(41, mtext->width());
        out.shortValue(71, mtext->attachment());
        out.text(1, narrow(mtext->contents()));
        out.text(7, recordName(mtext->textStyle()));
        out.vector(210, mtext->normal());
        out.real(50, mtext->rotation());
    } else if (auto ref = OdDbBlockReference::cast(&e); !ref.isNull()) {
        if (ref->attributeCount() > 0) out.shortValue(66, 1);
        out.text(2, recordName(ref->blockTableRecord()));
        out.point(10, ref->position());
        out.real(41, ref->scaleFactors().sx);
        out.real(42, ref->scaleFactors().sy);
        out.real(43, ref->scaleFactors().sz);
        out.real(50, ref->rotation());
        out.vector(210, ref->normal());
    } else if (auto pline = OdDbPolyline::cast(&e); !pline.isNull()) {
        out.list.add(newBuffer(90));
        out.list.tail->resval.rlong = (long)pline->numVerts();
        out.shortValue(70, pline->isClosed() ? 1 : 0);
        out.real(38, pline->elevation());
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            OdGePoint2d p;
            pline->getPointAt(i, p);
            double start = 0, end = 0;
            pline->getWidthsAt(i, start, end);
            out.point(10, OdGePoint3d(p.x, p.y, 0.0));
            out.real(40, start);
            out.real(41, end);
            out.real(42, pline->getBulgeAt(i));
        }
        out.vector(210, pline->normal());
    } else if (auto solid = OdDbSolid::cast(&e); !solid.isNull()) {
        for (int i = 0; i < 4; ++i) {
            OdGePoint3d p;
            solid->getPointAt(i, p);
            out.point(10 + i, p);
        }
        out.vector(210, solid->normal());
    }
}

const sds_resbuf* group(const sds_resbuf* list, int code) {
    for (const sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

OdGePoint3d pointOf(const sds_resbuf* rb) {
    return OdGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
}

std::string textOf(const sds_resbuf* rb) { return rb->resval.rstring ? rb->resval.rstring : ""; }

// The changes a definition list asks for, each checked before any is
// made, so that a list the entity cannot take leaves it as it was.
class Changes {
public:
    bool ok = true;
    void add(std::function<void()> change) { changes_.push_back(std::move(change)); }
    void refuse() { ok = false; }
    void apply() {
        for (auto& c : changes_) c();
    }

private:
    std::vector<std::function<void()>> changes_;
};

bool positive(double v) { return std::isfinite(v) && v > 0; }

void commonChanges(OdDbEntity* e, const sds_resbuf* list, OdDbDatabase* db, Changes& c) {
    if (const sds_resbuf* rb = group(list, 8)) {
        OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
        OdDbObjectId layer = layers.isNull() ? OdDbObjectId() : layers->getAt(OdString(textOf(rb).c_str()));
        if (layer.isNull()) c.refuse();
        else c.add([e, layer] { e->setLayer(layer); });
    }
    if (const sds_resbuf* rb = group(list, 62)) {
        int index = rb->resval.rint;
        if (index < 0 || index > 256) c.refuse();
        else c.add([e, index] { e->setColorIndex((OdUInt16)index); });
    }
    if (const sds_resbuf* rb = group(list, 6)) {
        OdDbLinetypeTablePtr types = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
        OdDbObjectId type = types.isNull() ? OdDbObjectId() : types->getAt(OdString(textOf(rb).c_str()));
        if (type.isNull()) c.refuse();
        else c.add([e, type] { e->setLinetype(type); });
    }
    if (const sds_resbuf* rb = group(list, 60)) {
        bool hidden = rb->resval.rint != 0;
        c.add([e, hidden] { e->setVisibility(hidden ? OdDb::kInvisible : OdDb::kVisible); });
    }
}

void kindChanges(OdDbEntity* e, const sds_resbuf* list, Changes& c) {
    const sds_resbuf* rb;
    if (auto line = OdDbLine::cast(e); !line.isNull()) {
        OdDbLine* l = line.get();
        if ((rb = group(list, 10))) c.add([l, p = pointOf(rb)] { l->setStartPoint(p); });
        if ((rb = group(list, 11))) c.add([l, p = pointOf(rb)] { l->setEndPoint(p); });
    } else if (auto arc = OdDbArc::cast(e); !arc.isNull()) {
        OdDbArc* a = arc.get();
        if ((rb = group(list, 10))) c.add([a, p = pointOf(rb)] { a->setCenter(p); });
        if ((rb = group(list, 40))) {
            if (!positive(rb->resval.rreal)) c.refuse();
            c.add([a, r = rb->resval.rreal] { a->setRadius(r); });
        }
        if ((rb = group(list, 50))) c.add([a, v = rb->resval.rreal] { a->setStartAngle(v); });
        if ((rb = group(list, 51))) c.add([a, v = rb->resval.rreal] { a->setEndAngle(v); });
    } else if (auto circle = OdDbCircle::cast(e); !circle.isNull()) {
        OdDbCircle* k = circle.get();
        if ((rb = group(list, 10))) c.add([k, p = pointOf(rb)] { k->setCenter(p); });
        if ((rb = group(list, 40))) {
            if (!positive(rb->resval.rreal)) c.refuse();
            c.add([k, r = rb->resval.rreal] { k->setRadius(r); });
        }
    } else if (auto point = OdDbPoint::cast(e); !point.isNull()) {
        OdDbPoint* p = point.get();
        if ((rb = group(list, 10))) c.add([p, q = pointOf(rb)] { p->setPosition(q); });
    } else if (auto text = OdDbText::cast(e); !text.isNull()) {
        OdDbText* t = text.get();
        if ((rb = group(list, 10))) c.add([t, p = pointOf(rb)] { t->setPosition(p); });
        if ((rb = group(list, 11))) c.add([t, p = pointOf(rb)] { t->setAlignmentPoint(p); });
        if ((rb = group(list, 1))) c.add([t, s = textOf(rb)] { t->setTextString(OdString(s.c_str())); });
        if ((rb = group(list, 40))) {
            if (!positive(rb->resval.rreal)) c.refuse();
            c.add([t, h = rb->resval.rreal] { t->setHeight(h); });
        }
        if ((rb = group(list, 41))) {
            if (!positive(rb->resval.rreal)) c.refuse();
            c.add([t, w = rb->resval.rreal] { t->setWidthFactor(w); });
        }
        if ((rb = group(list, 50))) c.add([t, v = rb->resval.rreal] { t->setRotation(v); });
        if ((rb = group(list, 51))) c.add([t, v = rb->resval.rreal] { t->setOblique(v); });
    } else if (auto mtext = OdDbMText::cast(e); !mtext.isNull()) {
        OdDbMText* m = mtext.get();
        if ((rb = group(list, 10))) c.add([m, p = pointOf(rb)] { m->setLocation(p); });
        if ((rb = group(list, 1))) c.add([m, s = textOf(rb)] { m->setContents(OdString(s.c_str())); });
        if ((rb = group(list, 40))) {
            if (!positive(rb->resval.rreal)) c.refuse();
            c.add([m, h = rb->resval.rreal] { m->setTextHeight(h); });
        }
    } else if (auto ref = OdDbBlockReference::cast(e); !ref.isNull()) {
        OdDbBlockReference* r = ref.get();
        if ((rb = group(list, 10))) c.add([r, p = pointOf(rb)] { r->setPosition(p); });
        if ((rb = group(list, 50))) c.add([r, v = rb->resval.rreal] { r->setRotation(v); });
        OdGeScale3d scale = r->scaleFactors();
        bool scaled = false;
        for (int code = 41; code <= 43; ++code) {
            if (!(rb = group(list, code))) continue;
            double v = rb->resval.rreal;
            if (!std::isfinite(v) || v == 0) c.refuse();
            (code == 41 ? scale.sx : code == 42 ? scale.sy : scale.sz) = v;
            scaled = true;
        }
        if (scaled) c.add([r, scale] { r->setScaleFactors(scale); });
    } else if (auto pline = OdDbPolyline::cast(e); !pline.isNull()) {
        // Vertices are given whole or not at all: one 10 group per vertex.
        OdDbPolyline* p = pline.get();
        std::vector<OdGePoint2d> points;
        for (const sds_resbuf* v = list; v; v = v->rbnext)
            if (v->restype == 10) points.emplace_back(v->resval.rpoint[0], v->resval.rpoint[1]);
        if (!points.empty()) {
            if (points.size() != p->numVerts()) c.refuse();
            else c.add([p, points] {
                for (unsigned i = 0; i < points.size(); ++i) p->setPointAt(i, points[i]);
            });
        }
        if ((rb = group(list, 70))) c.add([p, closed = (rb->resval.rint & 1) != 0] { p->setClosed(closed); });
    }
}

}  // namespace

namespace vaelmor::host {

// The 210 group of the entity's definition list, where the kind has one.
bool entityNormal(const long name[2], double normal[3]) {
    sds_resbuf* list = sds_entget(name);
    if (!list) return false;
    normal[0] = normal[1] = 0.0;
    normal[2] = 1.0;
    for (const sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 210) std::memcpy(normal, rb->resval.rpoint, 3 * sizeof(double));
    sds_relrb(list);
    return true;
}

}  // namespace vaelmor::host

namespace {

// An iterator over model space of the current drawing, erased entities
// skipped, at its first or last entity; null without a drawing.
OdDbObjectIteratorPtr modelSpaceIterator(bool atBeginning) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectIteratorPtr();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    if (space.isNull()) return OdDbObjectIteratorPtr();
    return space->newIterator(atBeginning, true);
}

// Steps on, forward or back, past an entry without an object. Only the
// entries are looked at, not the entities: a walk of a large drawing
// would otherwise wait on the memory of every entity it passes.
void stepToEntity(OdDbObjectIterator& it, bool forward) {
    while (!it.done() && !it.objectId().isValid()) it.step(forward, true);
}

}  // namespace

extern "C" {

sds_resbuf* sds_entget(const sds_name entity) {
    OdDbObjectId id = idOfName(entity);
    OdDbEntityPtr e = openEntity(entity, OdDb::kForRead, true);
    if (e.isNull()) return nullptr;
    ListOut out;
    long name[2];
    if (!nameOfId(id, name)) return nullptr;
    out.list.add(newName(-1, name));
    OdRxClass* kind = e->isA();
    out.text(0, kind ? narrow(kind->dxfName()) : std::string());
    long owner[2];
    if (nameOfId(e->ownerId(), owner)) out.list.add(newName(330, owner));
    out.text(5, narrow(e->getDbHandle().ascii()));
    out.text(8, narrow(e->layer()));
    if (!e->linetypeId().isNull() && e->linetypeId() != e->database()->getLinetypeByLayerId())
        out.text(6, narrow(e->linetype()));
    if (e->colorIndex() != 256) out.shortValue(62, e->colorIndex());
    if (e->lineWeight() != OdDb::kLnWtByLayer) out.shortValue(370, e->lineWeight());
    if (e->visibility() != OdDb::kVisible) out.shortValue(60, 1);
    kindGroups(*e, out);
    return out.list.release();
}

int sds_entmod(const sds_resbuf* list) {
    const sds_resbuf* nameGroup = group(list, -1);
    if (!nameGroup) return RTERROR;
    OdDbEntityPtr e = openEntity(nameGroup->resval.rlname, OdDb::kForWrite);
    if (e.isNull()) return RTERROR;
    const sds_resbuf* type = group(list, 0);
    if (!type) type = group(list, RTDXF0);
    if (type) {
        OdRxClass* kind = e->isA();
        if (!kind || textOf(type) != narrow(kind->dxfName())) return RTERROR;
    }
    Changes changes;
    commonChanges(e.get(), list, e->database(), changes);
    kindChanges(e.get(), list, changes);
    if (!changes.ok) return RTERROR;
    try {
        changes.apply();
    } catch (const OdError&) {
        return RTERROR;
    }
    return RTNORM;
}

// As on a host's command line, erasing an erased entity brings it back.
int sds_entdel(const sds_name entity) {
    // As a host's erase does, an entity on a locked layer stays: the
    // commands that erase there unlock the layer first.
    if (onLockedLayer(entity)) return RTERROR;
    OdDbEntityPtr e = openEntity(entity, OdDb::kForWrite, true);
    if (e.isNull()) return RTERROR;
    try {
        return e->erase(!e->isErased()) == eOk ? RTNORM : RTERROR;
    } catch (const OdError&) {
        return RTERROR;
    }
}

// The picture is painted from the drawing when it is made, so there is
// nothing to bring up to date; the name must still be good.
int sds_entupd(const sds_name entity) { return idOfName(entity).isNull() ? RTERROR : RTNORM; }

int sds_entlast(sds_name entity) {
    if (!entity) return RTERROR;
    OdDbObjectIteratorPtr it = modelSpaceIterator(false);
    if (it.isNull()) return RTERROR;
    stepToEntity(*it, false);
    return nameOfId(it->done() ? OdDbObjectId() : it->objectId(), entity) ? RTNORM : RTERROR;
}

// The first entity of model space for a null or empty name, else the one
// after it. The iterator goes straight to the named entity, so that a walk
// of the drawing entity by entity costs each step the same.
int sds_entnext(const sds_name entity, sds_name next) {
    if (!next) return RTERROR;
    bool first = !entity || (entity[0] == 0 && entity[1] == 0);
    OdDbObjectId after = first ? OdDbObjectId() : idOfName(entity);
    if (!first && after.isNull()) return RTERROR;
    OdDbObjectIteratorPtr it = modelSpaceIterator(true);
    if (it.isNull()) return RTERROR;
    if (!first) {
        // An erased entity, and one that is not of model space (an
        // attribute, a vertex, an entity of a block), is no place to go on from.
        if (after.isErased() || !it->seek(after)) return RTERROR;
        it->step();
    }
    stepToEntity(*it, true);
    return nameOfId(it->done() ? OdDbObjectId() : it->objectId(), next) ? RTNORM : RTERROR;
}

// Without an entity: the whole drawing, which takes the temporary vectors
// away. With one: 1 and 4 show it plainly, 3 highlights it, 2 hides it
// until the next redraw (here: no change to the drawing).
int sds_redraw(const sds_name entity, int mode) {
    if (!entity || (entity[0] == 0 && entity[1] == 0)) {
        clearTemporaryGraphics();
        return RTNORM;
    }
    OdDbEntityPtr e = openEntity(entity, OdDb::kForRead);
    if (e.isNull()) return RTERROR;
    if (mode == 3) e->highlight(true);
    else if (mode == 1 || mode == 4) e->unhighlight();
    return RTNORM;
}

int sds_regen(int) {
    clearTemporaryGraphics();
    return RTNORM;
}

int sds_regenall(void) { return sds_regen(0); }

// RTNORM when the application is registered afterwards, whether it was
// before or not.
int sds_regapp(const char* application) {
    OdDbDatabase* db = odreGetDatabase();
    if (!application || !*application || !db || std::strlen(application) > 255) return RTERROR;
    try {
        db->newRegApp(OdString(application));
    } catch (const OdError&) {
        return RTERROR;
    }
    return RTNORM;
}

// The screen colour of a colour index, as a Windows colour value (red in
// the low byte), so that a dialog can paint a cell with it as it stands.
int sds_getrgbvalue(int colorIndex) {
    if (colorIndex < 1 || colorIndex > 255) return -1;
    OdUInt32 rgb = OdCmEntityColor::lookUpRGB((OdUInt16)colorIndex);
    OdUInt32 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return (int)(r | (g << 8) | (b << 16));
}

}  // extern "C"

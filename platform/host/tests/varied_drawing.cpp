// Building the drawing of every kind of entity.
#include "varied_drawing.h"

#include <cmath>

#include "OdDbAll.h"

namespace {

// A small generator of our own, so that the drawing is the same everywhere.
struct Dice {
    unsigned state;
    // Steps a 32-bit linear congruential state, letting the unsigned product wrap, and takes the
    // 16 bits above the lowest 8. The result is at least 0 and below 1. From seed 1 the state
    // becomes 1103527590, the bits taken are 50814, and the value is about 0.7754.
    double next() {
        state = state * 1103515245u + 12345u;
        return ((state >> 8) & 0xFFFF) / 65536.0;
    }
    double between(double a, double b) { return a + (b - a) * next(); }
};

// Returns the id of the named layer and makes the record only when the table has none, so a name
// asked for twice gives one layer. The name is set before the record is added, since the table
// finds its records by name.
OdDbObjectId addLayer(OdDbDatabase* db, const char* name) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    if (layers->has(OdString(name))) return layers->getAt(OdString(name));
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name));
    return layers->add(layer);
}

// Works as addLayer does. A block already there comes back with its contents, and whatever the
// caller appends next is added to them.
OdDbObjectId addBlock(OdDbDatabase* db, const char* name) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    if (blocks->has(OdString(name))) return blocks->getAt(OdString(name));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    return blocks->add(block);
}

// Opens the block for writing for this one append and lets it go on return. The entity may be
// fresh from new or still held by the caller's smart pointer.
void addToBlock(OdDbObjectId block, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr b = block.safeOpenObject(OdDb::kForWrite);
    b->appendOdDbEntity(entity);
}

// The text is not yet in a database: the caller sets alignment, turn and layer, then appends it.
OdDbTextPtr text(const char* s, OdGePoint3d at, double height) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setPosition(at);
    t->setHeight(height);
    t->setTextString(OdString(s));
    return t;
}

}  // namespace

// Sets up layers and blocks first, because the entities refer to them by id, then lays the same 29
// entities in each of four rows, one row for each layer state. Every size and gap that varies is
// drawn from one Dice in a fixed order, so a seed always gives the same drawing; an added or moved
// draw shifts all those after it.
VariedDrawing buildVariedDrawing(OdDbDatabase* db, unsigned seed) {
    VariedDrawing d;
    Dice dice{seed};
    d.offLayer = addLayer(db, "关闭");
    d.frozenLayer = addLayer(db, "冻结");
    d.lockedLayer = addLayer(db, "锁定");
    {
        // The inner scope closes the three records before anything is placed on their layers.
        OdDbLayerTableRecordPtr off = d.offLayer.safeOpenObject(OdDb::kForWrite);
        off->setIsOff(true);
        OdDbLayerTableRecordPtr frozen = d.frozenLayer.safeOpenObject(OdDb::kForWrite);
        frozen->setIsFrozen(true);
        OdDbLayerTableRecordPtr locked = d.lockedLayer.safeOpenObject(OdDb::kForWrite);
        locked->setIsLocked(true);
    }
    db->newRegApp(OdString("照明系统"));

    // A lamp with a tag, and a box that nests the lamp.
    OdDbObjectId lamp = addBlock(db, "灯具");
    addToBlock(lamp, new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0));
    addToBlock(lamp, new OdDbArc(OdGePoint3d(0, 0, 0), 1.5, 0.2, 2.9));
    {
        // This is only the definition; the lamp references below get attributes of their own with
        // the same tag.
        OdDbAttributeDefinitionPtr tag = OdDbAttributeDefinition::createObject();
        tag->setTag(OdString("编号"));
        tag->setPosition(OdGePoint3d(1.2, -0.5, 0));
        tag->setHeight(0.8);
        tag->setTextString(OdString("L1"));
        addToBlock(lamp, tag);
    }
    d.tagBlock = lamp;
    OdDbObjectId box = addBlock(db, "箱体");
    {
        OdDbPolylinePtr frame = OdDbPolyline::createObject();
        frame->addVertexAt(0, OdGePoint2d(-2, -1));
        // The bulge belongs to the edge that starts at this vertex. The edge is 2 long, so it bows
        // out by 0.4 * 1 and reaches x = 2.4, beyond the corners.
        frame->addVertexAt(1, OdGePoint2d(2, -1), 0.4);
        frame->addVertexAt(2, OdGePoint2d(2, 1));
        frame->addVertexAt(3, OdGePoint2d(-2, 1));
        frame->setClosed(true);
        addToBlock(box, frame);
        addToBlock(box, new OdDbBlockReference(OdGePoint3d(3, 0, 0), lamp));
        addToBlock(box, text("AL", OdGePoint3d(-1.5, -0.4, 0), 0.8));
    }

    // Puts an entity into model space and notes its id, which keeps d.entities in drawing order. A
    // null layer id leaves the entity on the layer it has. The id is returned so that a caller can
    // open the entity again once it is in the database.
    auto add = [&](OdDbEntityPtr e, OdDbObjectId layer = OdDbObjectId()) {
        if (!layer.isNull()) e->setLayer(layer);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectId id = space->appendOdDbEntity(e.get());
        d.entities.push_back(id);
        return id;
    };
    const double step = 20.0;
    for (int row = 0; row < 4; ++row) {
        double y = row * step * 1.5;
        // Row 0 gets a null id, so add sets no layer there.
        OdDbObjectId layer = row == 1 ? d.offLayer : row == 2 ? d.frozenLayer : row == 3 ? d.lockedLayer : OdDbObjectId();
        double x = 0;
        // Moves x on by 20 to just under 24. Both lambdas hold x by reference, so at() measures
        // from the new place after each call; without the call the next entity would lie on the
        // last one.
        auto next = [&] { return x += step + dice.between(0, 4); };
        auto at = [&](double dx, double dy) { return OdGePoint3d(x + dx, y + dy, 0); };

        add(new OdDbLine(at(0, 0), at(8 + dice.between(0, 3), 5)), layer);
        next();
        add(new OdDbCircle(at(5, 5), OdGeVector3d::kZAxis, 3 + dice.between(0, 2)), layer);
        next();
        // An arc over its top: its box is taller than its ends.
        add(new OdDbArc(at(5, 0), 5, 0.3, OdaPI - 0.3), layer);
        next();
        // The major axis (4, 3) is 5 long and the ratio 0.4 makes the minor one 2. The parameters
        // 0.5 to 5.5 leave the ellipse open.
        add(new OdDbEllipse(at(5, 5), OdGeVector3d::kZAxis, OdGeVector3d(4, 3, 0), 0.4, 0.5, 5.5), layer);
        next();
        {
            OdDbSplinePtr s = OdDbSpline::createObject();
            s->setFitData(OdGePoint3dArray{at(0, 0), at(4, 9), at(8, -2), at(10, 4)}, 3, 0.0, OdGeVector3d(),
                          OdGeVector3d());
            add(s, layer);
        }
        next();
        {
            OdDbPolylinePtr p = OdDbPolyline::createObject();
            // Bulge 1 is a half circle: over the chord of 8 it dips to y - 4, below every vertex.
            // The next edge tapers from width 1.5 to 0.5.
            p->addVertexAt(0, OdGePoint2d(x, y), 1.0);
            p->addVertexAt(1, OdGePoint2d(x + 8, y), 0.0, 1.5, 0.5);
            p->addVertexAt(2, OdGePoint2d(x + 8, y + 6));
            add(p, layer);
        }
        next();
        {
            OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
            // A negative bulge runs clockwise, so this edge rises 0.8 * 3 = 2.4 above its chord.
            p->appendVertex(new OdDb2dVertex(at(0, 0), -0.8));
            p->appendVertex(new OdDb2dVertex(at(6, 0)));
            p->appendVertex(new OdDb2dVertex(at(6, 6)));
            p->makeClosed();
            add(p, layer);
        }
        next();
        {
            OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
            p->appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(x, y, 0)));
            p->appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(x + 7, y + 2, 5)));
            p->appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(x + 3, y + 8, -3)));
            add(p, layer);
        }
        next();
        add(new OdDbPoint(at(2, 2)), layer);
        next();
        // Texts: left, centred, right, aligned, fitted, middle, turned,
        // obliqued, mirrored, and double-byte.
        const OdDb::TextHorzMode modes[] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight,
                                            OdDb::kTextAlign, OdDb::kTextFit,    OdDb::kTextMid};
        for (int m = 0; m < 6; ++m) {
            OdDbTextPtr t = text(m % 2 ? "照明箱AL1" : "WL-2", at(0, 0), 2.5 + dice.between(0, 1));
            t->setHorizontalMode(modes[m]);
            // The vertical modes run 0, 1, 2, 3, 0. The middle text is set to the baseline by
            // hand, as 5 % 4 would give 1.
            t->setVerticalMode(m == 5 ? OdDb::kTextBase : (OdDb::TextVertMode)(m % 4));
            // Left text on the baseline is placed by its position alone. Aligned and fitted texts
            // run between two points, so their second one must differ from the first.
            if (m != 0) t->setAlignmentPoint(m == 3 || m == 4 ? at(12, 2) : at(0, 0));
            if (m == 2) t->setRotation(0.7);
            if (m == 1) t->setOblique(0.25);
            add(t, layer);
            next();
        }
        {
            OdDbTextPtr t = text("反", at(0, 0), 3);
            t->setRotation(2.5);
            t->setWidthFactor(0.7);
            add(t, layer);
        }
        next();
        {
            OdDbMTextPtr m = OdDbMText::createObject();
            m->setLocation(at(0, 8));
            m->setContents(OdString("第一行\\P第二行 WL1"));
            m->setTextHeight(2.0);
            m->setWidth(12);
            // In odd rows the location is the middle of the text, in even rows its top left
            // corner.
            m->setAttachment(row % 2 ? OdDb::kMiddleCenter : OdDb::kTopLeft);
            m->setRotation(row * 0.4);
            add(m, layer);
        }
        next();
        // A solid's outline goes first, second, fourth, third, so this order gives a plain
        // four-sided figure and not a bow tie.
        add(new OdDbSolid(at(0, 0), at(6, 0), at(0, 4), at(6, 6)), layer);
        next();
        {
            OdDbHatchPtr h = OdDbHatch::createObject();
            h->setPattern(OdDbHatch::kPreDefined, OdString("ANSI31"));
            h->setDatabaseDefaults(db);
            OdGePoint2dArray loop{OdGePoint2d(x, y), OdGePoint2d(x + 8, y), OdGePoint2d(x + 8, y + 6),
                                  OdGePoint2d(x, y + 6)};
            OdGeDoubleArray bulges{0.0, 0.5, 0.0, 0.0};
            h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, loop, bulges);
            // The pattern lines are worked out from the boundary, so the loop has to be in place
            // first.
            h->evaluateHatch();
            add(h, layer);
        }
        next();
        // The angle grows by row, and with it the measured length changes: 10 in row 0, 10 *
        // cos(0.9), about 6.2, in row 3.
        add(new OdDbRotatedDimension(row * 0.3, at(0, 0), at(10, 0), at(4, 6)), layer);
        next();
        {
            OdDbAlignedDimensionPtr a = OdDbAlignedDimension::createObject();
            a->setXLine1Point(at(0, 0));
            a->setXLine2Point(at(8, 6));
            a->setDimLinePoint(at(2, 8));
            add(a, layer);
        }
        next();
        {
            OdDbLeaderPtr l = OdDbLeader::createObject();
            l->appendVertex(at(0, 0));
            l->appendVertex(at(5, 5));
            l->appendVertex(at(10, 5));
            add(l, layer);
        }
        next();
        {
            OdDbMlinePtr m = OdDbMline::createObject();
            m->setScale(2.0);
            m->appendSeg(at(0, 0));
            m->appendSeg(at(10, 0));
            m->appendSeg(at(10, 8));
            add(m, layer);
        }
        next();
        {
            OdDbRayPtr r = OdDbRay::createObject();
            r->setBasePoint(at(0, 0));
            r->setUnitDir(OdGeVector3d(1, 1, 0));
            add(r, layer);
        }
        next();
        // References: plain, turned and scaled, mirrored, nested, with
        // attributes, one of them invisible.
        for (int k = 0; k < 4; ++k) {
            OdDbBlockReferencePtr r = new OdDbBlockReference(at(4, 4), k == 3 ? box : lamp);
            if (k == 1) {
                r->setRotation(0.6);
                r->setScaleFactors(OdGeScale3d(2.0, 1.5, 1.0));
            }
            // The negative x scale mirrors the lamp.
            if (k == 2) r->setScaleFactors(OdGeScale3d(-1.5, 1.5, 1.0));
            OdDbObjectId id = add(r, layer);
            if (k < 3) {
                OdDbBlockReferencePtr open = id.safeOpenObject(OdDb::kForWrite);
                OdDbAttributePtr a = OdDbAttribute::createObject();
                a->setTag(OdString("编号"));
                a->setTextString(OdString(k == 0 ? "L1-12" : "L2"));
                // An attribute's position is in model space, not in the block's own coordinates,
                // hence at().
                a->setPosition(at(6, 2 + k));
                a->setHeight(1.0);
                if (k == 2) a->setInvisible(true);
                open->appendAttribute(a);
            }
            next();
        }
        add(text("文字", at(0, 0), 0.0), layer);  // no height: no box
        d.width = std::max(d.width, next());
    }
    // Four rows, 30 apart, make 120.
    d.height = 4 * step * 1.5;
    return d;
}

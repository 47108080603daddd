// OdDbEntity: the common properties and the default geometry operations.
#include "DbEntity.h"

#include "DbCurveGeometry.h"
#include "DbDatabase.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTableRecord.h"
#include "DxfIo.h"
#include "EntityIndex.h"
#include "GePlane.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Supplies what entities share: colour, layer, linetype, scale, lineweight and visibility, with
// their DXF groups, and default answers for geometry that a kind may override. Setters check their
// arguments first, then write access, and only then change a field. Layer and linetype are held as
// database stubs rather than names, so the name is looked up on request. Extents are computed on
// demand through cachedGeomExtents, and geometryChanged must follow a change of shape or the
// cached box goes stale.
ODDB_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

#define WRITE_OR_RETURN                               \
    do {                                              \
        if (!isWriteEnabled()) return eNotOpenForWrite; \
        assertWriteEnabled();                         \
    } while (0)

OdDbEntity::OdDbEntity() = default;
OdDbEntity::OdDbEntity(const OdDbEntity& other) = default;
OdDbEntity::~OdDbEntity() = default;

OdResult OdDbEntity::setColor(const OdCmColor& color, bool) {
    WRITE_OR_RETURN;
    m_color = color;
    return eOk;
}

// Indexes from 0 to 257 are accepted; a larger one is refused before the write check.
OdResult OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool) {
    if (colorIndex > 257) return eInvalidInput;
    WRITE_OR_RETURN;
    m_color.setColorIndex(colorIndex);
    return eOk;
}

OdString OdDbEntity::layer() const { return OdDxfOut::nameOf(m_layer); }

// The name can be resolved only through the entity's own database, so an entity outside a database
// gets eNotInDatabase. The overload taking an id then does the type and write checks.
OdResult OdDbEntity::setLayer(const OdString& layerName, bool doSubents) {
    OdDbDatabaseImpl* db = database() ? database()->impl() : nullptr;
    if (!db) return eNotInDatabase;
    OdDbStub* layer = db->findLayer(layerName);
    if (!layer) return eKeyNotFound;
    return setLayer(OdDbObjectId(layer), doSubents);
}

OdResult OdDbEntity::setLayer(OdDbObjectId layerId, bool) {
    if (layerId.isNull()) return eInvalidInput;
    // The id must lead to a layer record; one of any other kind of object is refused before
    // anything is changed.
    if (!stubObjectIf<OdDbLayerTableRecord>((OdDbStub*)layerId)) return eWrongObjectType;
    WRITE_OR_RETURN;
    m_layer = (OdDbStub*)layerId;
    return eOk;
}

// A null linetype means ByLayer, the same convention dxfInField keeps when it reads group 6.
OdString OdDbEntity::linetype() const { return m_linetype ? OdDxfOut::nameOf(m_linetype) : OdString(L"ByLayer"); }

OdResult OdDbEntity::setLinetype(const OdString& linetypeName, bool doSubents) {
    OdDbDatabaseImpl* db = database() ? database()->impl() : nullptr;
    if (!db) return eNotInDatabase;
    OdDbStub* lt = db->findLinetype(linetypeName);
    if (!lt) return eKeyNotFound;
    return setLinetype(OdDbObjectId(lt), doSubents);
}

OdResult OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool) {
    if (linetypeId.isNull()) return eInvalidInput;
    if (!stubObjectIf<OdDbLinetypeTableRecord>((OdDbStub*)linetypeId)) return eWrongObjectType;
    WRITE_OR_RETURN;
    m_linetype = (OdDbStub*)linetypeId;
    return eOk;
}

OdResult OdDbEntity::setLinetypeScale(double scale, bool) {
    // Refuses zero, negative and NaN scales alike.
    if (!(scale > 0.0)) return eInvalidInput;
    WRITE_OR_RETURN;
    m_linetypeScale = scale;
    return eOk;
}

OdResult OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool) {
    WRITE_OR_RETURN;
    m_lineWeight = (OdInt16)lineWeight;
    return eOk;
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility visibility, bool) {
    WRITE_OR_RETURN;
    m_visible = visibility == OdDb::kVisible;
    return eOk;
}

// Highlighting is a display state and not a drawing property: it can be set on a const entity,
// needs no write access, and is neither copied by setPropertiesFrom nor written to DXF.
void OdDbEntity::highlight(bool doIt, const OdDbFullSubentPath*, bool) const { m_highlighted = doIt; }
void OdDbEntity::unhighlight(const OdDbFullSubentPath*, bool) const { m_highlighted = false; }

// Takes the current settings from the header of the given database, or of the entity's own when
// null is passed. With neither, nothing is changed.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db, bool doSubents) {
    if (!db) db = database();
    if (!db) return;
    assertWriteEnabled();
    OdDbDatabaseImpl* impl = db->impl();
    const OdDbHeader& h = impl->header;
    // A header without a current layer falls back to layer "0".
    m_layer = h.clayer ? h.clayer : impl->findLayer(OdString(L"0"));
    m_linetype = h.celtype ? h.celtype : impl->findLinetype(OdString(L"ByLayer"));
    m_color = h.cecolor;
    m_linetypeScale = h.celtscale > 0.0 ? h.celtscale : 1.0;
    m_lineWeight = h.celweight;
    // The hook runs last, so an override sees the common properties already set.
    subSetDatabaseDefaults(db, doSubents);
}

void OdDbEntity::subSetDatabaseDefaults(OdDbDatabase*, bool) {}

// Repairs references that do not belong to the database given. A layer that is unset, has no
// object or lives in another database is replaced by the current layer, or by "0", which
// ensureLayer is asked for. A linetype from another database becomes null, which reads as ByLayer.
void OdDbEntity::completeReferences(OdDbDatabase* db) {
    if (!db) return;
    OdDbDatabaseImpl* impl = db->impl();
    if (!m_layer || !m_layer->object || m_layer->db != db) {
        const OdDbHeader& h = impl->header;
        m_layer = h.clayer ? h.clayer : impl->ensureLayer(OdString(L"0"));
    }
    if (m_linetype && m_linetype->db != db) m_linetype = nullptr;
    subCompleteReferences(db);
}

void OdDbEntity::subCompleteReferences(OdDbDatabase*) {}

// Copies the stubs as they are, so after copying from an entity of another database the layer and
// linetype still point there until completeReferences replaces them.
void OdDbEntity::setPropertiesFrom(const OdDbEntity* source, bool) {
    if (!source) return;
    assertWriteEnabled();
    m_color = source->m_color;
    m_layer = source->m_layer;
    m_linetype = source->m_linetype;
    m_linetypeScale = source->m_linetypeScale;
    m_lineWeight = source->m_lineWeight;
    m_visible = source->m_visible;
}

OdUInt32 OdDbEntity::setAttributes(OdGiDrawableTraits* traits) const {
    if (!traits) return 0;
    // A true colour is passed on whole; any other colour goes as its index, which includes ByLayer
    // and ByBlock.
    if (m_color.isByColor()) traits->setTrueColor(m_color);
    else traits->setColor(m_color.colorIndex());
    traits->setLayer(m_layer);
    traits->setLineType(m_linetype);
    traits->setLineWeight((OdDb::LineWeight)m_lineWeight);
    traits->setLineTypeScale(m_linetypeScale);
    return 0;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d&) { return eNotApplicable; }

// The transform is applied to a clone, so this entity is untouched. The output is cleared first
// and set only on success, so the caller gets null with every error, including that of kinds that
// keep the default transformBy.
OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
    copy = OdDbEntityPtr();
    OdRxObjectPtr c = clone();
    OdDbEntityPtr e = OdDbEntity::cast(c.get());
    if (e.isNull()) return eNotApplicable;
    OdResult r = e->transformBy(xform);
    if (r != eOk) return r;
    copy = e;
    return eOk;
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const { return eInvalidExtents; }

// An entity without a cache computes its extents each time. With one, the first call fills it, and
// a failure is remembered as kNone so that later calls do not repeat a computation that gave no
// box. The output is written only on success.
OdResult OdDbEntity::cachedGeomExtents(OdGeExtents3d& extents) const {
    OdDbExtentsCache* cache = extentsCache();
    if (!cache) return getGeomExtents(extents);
    if (cache->state == OdDbExtentsCache::kUnknown) {
        OdGeExtents3d e;
        if (getGeomExtents(e) == eOk) {
            cache->extents = e;
            cache->state = OdDbExtentsCache::kValid;
        } else {
            cache->state = OdDbExtentsCache::kNone;
        }
    }
    if (cache->state != OdDbExtentsCache::kValid) return eInvalidExtents;
    extents = cache->extents;
    return eOk;
}

void OdDbEntity::invalidateCache() {
    if (OdDbExtentsCache* cache = extentsCache()) cache->state = OdDbExtentsCache::kUnknown;
    oddb::entityChanged(this);
}

// Marks the cached box unknown without recomputing it; the work waits for the next
// cachedGeomExtents. Subclasses call this after changing their shape, as OdDbEllipse::setParams
// does.
void OdDbEntity::geometryChanged() {
    if (OdDbExtentsCache* cache = extentsCache()) cache->state = OdDbExtentsCache::kUnknown;
    oddb::entityChanged(this);
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const { return eNotApplicable; }

// Every kind intersects through its curve pieces (see DbCurve.h).
OdResult OdDbEntity::intersectWith(const OdDbEntity* other, OdDb::Intersect intType, OdGePoint3dArray& points,
                                   OdGsMarker, OdGsMarker) const {
    return oddb::intersectEntities(this, other, intType, nullptr, points);
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* other, OdDb::Intersect intType, const OdGePlane& projPlane,
                                   OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const {
    return oddb::intersectEntities(this, other, intType, &projPlane, points);
}

OdResult OdDbEntity::getPlane(OdGePlane&, OdDb::Planarity& planarity) const {
    planarity = OdDb::kNonPlanar;
    return eNotApplicable;
}

bool OdDbEntity::isPlanar() const {
    OdGePlane plane;
    OdDb::Planarity p;
    // Both conditions matter: the default getPlane fails, and an override could succeed yet still
    // report kNonPlanar.
    return getPlane(plane, p) == eOk && p != OdDb::kNonPlanar;
}

bool OdDbEntity::worldDraw(OdGiWorldDraw*) const { return true; }

void OdDbEntity::copyFrom(const OdRxObject* source) {
    OdDbObject::copyFrom(source);
    const OdDbEntity* s = OdDbEntity::cast(source).get();
    // A source that is not an entity gives a null cast, and then only the OdDbObject part is
    // copied.
    if (s) setPropertiesFrom(s);
}

// Properties at their default are left out: a ByLayer colour, a ByLayer lineweight, a scale of 1
// and visibility. A reader has to start from those same defaults.
void OdDbEntity::dxfOutFields(OdDxfOut& out) const {
    out.subclass("AcDbEntity");
    if (out.inPaperSpace) out.i16(67, 1);
    // A record that is not saved (erased) is not named: layer "0" and the
    // layer's linetype stand in.
    bool layerSaved = m_layer && m_layer->object && !m_layer->erased;
    if (layerSaved) out.name(8, m_layer);
    else out.raw(8, "0");
    if (m_linetype && m_linetype->object && !m_linetype->erased) out.name(6, m_linetype);
    if (!m_color.isByLayer()) {
        if (m_color.isByColor()) {
            out.i16(62, m_color.colorIndex());
            // The true colour follows the index in group 62, which serves readers that know only
            // indexed colours.
            out.i32(420, (long)m_color.rgb());
        } else {
            out.i16(62, m_color.colorIndex());
        }
    }
    if (m_lineWeight != OdDb::kLnWtByLayer) out.i16(370, m_lineWeight);
    if (m_linetypeScale != 1.0) out.real(48, m_linetypeScale);
    if (!m_visible) out.i16(60, 1);
}

// Returns false for a code it does not know, which lets a caller tell unread groups from read
// ones.
bool OdDbEntity::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 8: m_layer = in.layer(g); return true;
        case 6: {
            OdDbStub* lt = in.linetype(g);
            // ByLayer is what no linetype means; keep it as null.
            m_linetype = (lt && OdDxfOut::nameOf(lt).iCompare(L"ByLayer") == 0) ? nullptr : lt;
            return true;
        }
        case 62: {
            int c = in.i16(g);
            if (c < 0) {
                // A negative colour means "layer off" on layers; on an
                // entity it is read as its absolute value.
                c = -c;
            }
            // A true colour already read from group 420 is kept, so the order of 62 and 420 does
            // not matter. Otherwise -3 is stored as 3, and an index such as 300 becomes 256, which
            // is ByLayer.
            if (!m_color.isByColor()) m_color.setColorIndex((OdUInt16)(c > 257 ? 256 : c));
            return true;
        }
        case 420: {
            long rgb = in.i32(g);
            // The three bytes are red, green and blue from the top: 0xFF8000 gives 255, 128, 0.
            m_color.setRGB((OdUInt8)(rgb >> 16), (OdUInt8)(rgb >> 8), (OdUInt8)rgb);
            return true;
        }
        case 370: m_lineWeight = (OdInt16)in.i16(g); return true;
        case 48: {
            double s = in.real(g);
            m_linetypeScale = s > 0.0 ? s : 1.0;
            return true;
        }
        case 60: m_visible = in.i16(g) == 0; return true;
        case 67: return true;  // paper space flag: the owner says where it is
        default: return false;
    }
}

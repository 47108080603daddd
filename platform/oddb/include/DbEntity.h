// OdDbEntity: an object with graphics. It has the common properties
// (colour, layer, linetype and its scale, line weight, visibility) and the
// operations every kind answers in its own way: transformBy,
// getTransformedCopy, getGeomExtents, explode and worldDraw.
#pragma once

#include "CmColor.h"
#include "DbObject.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"

class OdDbEntity;
class OdDbFullSubentPath;
class OdGePlane;
class OdGiDrawableTraits;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

// The box of an entity once worked out, for the kinds whose box takes
// real work (polylines, hatches, multiline texts, dimensions ...): they
// keep one each, and the simple kinds (a line, a text, a circle) work
// theirs out when asked, which costs less than the room a box takes in
// every one of them.
struct OdDbExtentsCache {
    enum : OdInt8 { kUnknown = 0, kValid = 1, kNone = 2 };
    OdInt8 state = kUnknown;
    OdGeExtents3d extents;  // the getGeomExtents result when valid
};

class OdDbEntity : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbEntity);

public:
    OdDbEntity();
    OdDbEntity(const OdDbEntity& other);
    ~OdDbEntity() override;

    // The block table record that holds the entity.
    OdDbObjectId blockId() const { return ownerId(); }

    // Colour: index 0 is by block, 256 by layer.
    OdCmColor color() const { return m_color; }
    OdResult setColor(const OdCmColor& color, bool doSubents = true);
    OdUInt16 colorIndex() const { return m_color.colorIndex(); }
    OdResult setColorIndex(OdUInt16 colorIndex, bool doSubents = true);

    // Layer, by name or id; a name the database lacks gives eKeyNotFound,
    // an id that is not a layer eWrongObjectType.
    OdString layer() const;
    OdDbObjectId layerId() const { return OdDbObjectId(m_layer); }
    OdResult setLayer(const OdString& layerName, bool doSubents = true);
    OdResult setLayer(OdDbObjectId layerId, bool doSubents = true);

    // Linetype ("ByLayer", "ByBlock", "Continuous", ...).
    OdString linetype() const;
    OdDbObjectId linetypeId() const { return OdDbObjectId(m_linetype); }
    OdResult setLinetype(const OdString& linetypeName, bool doSubents = true);
    OdResult setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
    double linetypeScale() const { return m_linetypeScale; }
    OdResult setLinetypeScale(double scale, bool doSubents = true);

    OdDb::LineWeight lineWeight() const { return (OdDb::LineWeight)m_lineWeight; }
    OdResult setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);

    OdDb::Visibility visibility() const { return m_visible ? OdDb::kVisible : OdDb::kInvisible; }
    OdResult setVisibility(OdDb::Visibility visibility, bool doSubents = true);

    // Highlighting is a display state, not data: it needs no write access.
    void highlight(bool doIt = true, const OdDbFullSubentPath* subId = nullptr, bool highlightAll = false) const;
    void unhighlight(const OdDbFullSubentPath* subId = nullptr, bool highlightAll = false) const;
    bool isHighlighted() const { return m_highlighted; }

    // The current layer, linetype, colour, linetype scale and line weight of
    // the database (the entity's own database when none is given).
    void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);
    void setPropertiesFrom(const OdDbEntity* source, bool doSubents = true);
    // Hands colour, layer, linetype and line weight to a world draw.
    virtual OdUInt32 setAttributes(OdGiDrawableTraits* traits) const;

    // Geometry. The defaults: no transformation (eNotApplicable), a copy
    // transformed by transformBy, no extents (eInvalidExtents), no explode
    // (eNotApplicable).
    virtual OdResult transformBy(const OdGeMatrix3d& xform);
    virtual OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
    // Appends the pieces (new entities that belong to no database).
    virtual OdResult explode(OdRxObjectPtrArray& entities) const;
    virtual OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect intType, OdGePoint3dArray& points,
                                   OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const;
    virtual OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect intType, const OdGePlane& projPlane,
                                   OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                                   OdGsMarker otherGsMarker = 0) const;
    virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
    bool isPlanar() const;

    bool worldDraw(OdGiWorldDraw* worldDraw) const override;

    void copyFrom(const OdRxObject* source) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

    // The extents, kept once worked out by the kinds that keep them (the
    // library's window and point searches and the drawing's extents use
    // them: see OdDbBlockTableRecord::getEntitiesMeeting).
    OdResult cachedGeomExtents(OdGeExtents3d& extents) const;

    // The layer's and linetype's entries (the library's own access).
    OdDbStub* layerStub() const { return m_layer; }
    OdDbStub* linetypeStub() const { return m_linetype; }
    void setLayerStub(OdDbStub* layer) { m_layer = layer; }
    void setLinetypeStub(OdDbStub* linetype) { m_linetype = linetype; }
    // Gives an entity that joins a database the current layer (and a text
    // the current style) where it has none.
    void completeReferences(OdDbDatabase* db);

protected:
    // What a kind adds to setDatabaseDefaults and completeReferences.
    virtual void subSetDatabaseDefaults(OdDbDatabase* db, bool doSubents);
    virtual void subCompleteReferences(OdDbDatabase* db);
    // Both drop the cached extents and tell the block's index (see
    // cachedGeomExtents) that the entity may cover another box.
    void invalidateCache() override;
    // Derived classes call this after changing their geometry.
    void geometryChanged();
    // The box a kind keeps of itself; null for the kinds that work theirs out each time.
    virtual OdDbExtentsCache* extentsCache() const { return nullptr; }

private:
    // The small members together, in the order that leaves no room unused.
    OdCmColor m_color;                         // by layer unless set
    OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
    bool m_visible = true;
    mutable bool m_highlighted = false;        // display state, not saved
    OdDbStub* m_layer = nullptr;               // layer record; null until set or appended
    OdDbStub* m_linetype = nullptr;            // linetype record; null means by layer
    double m_linetypeScale = 1.0;
};

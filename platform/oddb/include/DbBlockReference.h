// OdDbBlockReference: an insertion of a block definition, placed by its
// position, scale factors, rotation and normal, with the attributes that
// belong to it. The block transformation maps the definition's coordinates
// (relative to its origin) into the drawing.
#pragma once

#include <vector>

#include "DbEntity.h"
#include "DbObjectIterator.h"
#include "GeScale3d.h"

class OdDbAttribute;

class OdDbBlockReference : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbBlockReference);

public:
    OdDbBlockReference();
    OdDbBlockReference(const OdGePoint3d& position, OdDbObjectId blockTableRecord);
    OdDbBlockReference(const OdDbBlockReference& other);  // copies the attributes too
    ~OdDbBlockReference() override;

    OdDbObjectId blockTableRecord() const { return OdDbObjectId(m_block); }
    OdResult setBlockTableRecord(OdDbObjectId blockId);
    OdGePoint3d position() const { return m_position; }
    OdResult setPosition(const OdGePoint3d& position);
    OdGeScale3d scaleFactors() const { return m_scale; }
    // Zero factors are refused (eInvalidInput).
    OdResult setScaleFactors(const OdGeScale3d& scale);
    double rotation() const { return m_rotation; }
    OdResult setRotation(double angle);
    OdGeVector3d normal() const { return m_normal; }
    OdResult setNormal(const OdGeVector3d& normal);

    // Definition coordinates to world coordinates.
    OdGeMatrix3d blockTransform() const;
    // Sets position, scale, rotation and normal from a transformation;
    // eCannotScaleNonUniformly when its axes are not perpendicular.
    OdResult setBlockTransform(const OdGeMatrix3d& xform);

    // Attributes: appending makes the attribute part of the reference (and
    // of its database when the reference is in one).
    OdDbObjectId appendAttribute(OdDbAttribute* attribute);
    OdDbObjectIteratorPtr attributeIterator() const;
    int attributeCount() const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // One piece per entity of the definition (erased ones skipped), in its
    // order, transformed; attribute definitions come out as the texts of
    // the reference's attributes of the same tag (a constant one, or one
    // without an attribute, as the text of its default). Attributes with no
    // definition follow at the end. Nested references stay references.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    // Explodes the reference into the block that holds it, with the pieces
    // explode gives appended there last to first (ids in that order), where
    // the definition's own entities can be those pieces: the definition is
    // shown by this reference alone (no other reference, in a space or in
    // another definition), is no layout, anonymous block or external
    // reference, and the reference has no attributes and a uniform scale.
    // Each entity of the definition, which must be of a kind with nothing
    // of its own inside it (a line, a text, a reference without
    // attributes, ...), open nowhere and in no group, is then transformed
    // and moved over instead of copied: it takes the handle and the id a
    // copy would have had, and ids kept of it as an entity of the
    // definition are stale. The definition is left without them, to be
    // erased, and the reference is left as it is, to be erased by the
    // caller. eNotApplicable, with nothing changed, when the definition
    // cannot give its entities up: the caller explodes and copies as ever.
    OdResult explodeHandingOverDefinition(OdDbObjectIdArray& newIds);
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    // The attributes' entries (the library's own access).
    const std::vector<OdDbStub*>& attributeStubs() const { return m_attributes; }
    std::vector<OdDbStub*>& attributeStubs() { return m_attributes; }
    // Attributes of a reference not in a database.
    const std::vector<OdSmartPtr<OdDbAttribute>>& ownedAttributes() const { return m_ownedAttributes; }

protected:
    OdResult subErase(bool erasing) override;
    void becameResident() override;
    void subCompleteReferences(OdDbDatabase* db) override;

private:
    friend struct OdDbObjectAccess;

    OdDbStub* m_block = nullptr;       // the block table record
    OdGePoint3d m_position;
    OdGeScale3d m_scale;
    double m_rotation = 0.0;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    std::vector<OdDbStub*> m_attributes;                       // attributes in the database
    std::vector<OdSmartPtr<OdDbAttribute>> m_ownedAttributes;  // attributes while not in one
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

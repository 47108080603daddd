// OdDbBlockTableRecord: a block definition: its entities in order, its
// origin (the base point references are placed by), its comments, and the
// references that use it. Model space and paper space are block records
// too ("*Model_Space", "*Paper_Space").
#pragma once

#include <memory>
#include <vector>

#include "DbEntity.h"
#include "DbObjectIterator.h"
#include "DbSymbolTableRecord.h"

namespace oddb {
class EntityIndex;
}

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbBlockTableRecord);

public:
    static const OdString& modelSpaceStr();   // "*Model_Space"
    static const OdString& paperSpaceStr();   // "*Paper_Space"

    OdDbBlockTableRecord();
    OdDbBlockTableRecord(const OdDbBlockTableRecord& other);  // copies the entities too
    ~OdDbBlockTableRecord() override;

    // Appends a new entity (one that belongs to no database) and gives its
    // id. Raises OdError(eAlreadyInDb) for an entity of a database. A
    // definition not yet added to a block table keeps the entity until it
    // is, and gives the null id.
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
    // The number of entities that are not erased.
    OdUInt32 numEntities() const;
    // The entities (erased ones left out) that may meet the box in the plan
    // (x and y only; edges that touch meet), in the record's order: every
    // entity whose extents or drawing meet it, and a few more near it; the
    // caller tests each exactly. Entities that have no extents and draw
    // nothing are never among them. The boxes are kept in an index made at
    // the first search and kept up to date as entities change, so that a
    // search costs the entities near the box, not the whole block.
    void getEntitiesMeeting(const OdGeExtents3d& box, OdDbObjectIdArray& ids) const;

    OdGePoint3d origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& origin);
    OdString comments() const { return m_comments; }
    void setComments(const OdString& comments);
    OdString pathName() const { return m_pathName; }
    void setPathName(const OdString& path);
    bool explodable() const { return m_explodable; }
    void setExplodable(bool explodable);

    // The references that use this definition (directOnly: not those inside
    // other definitions' references); erased references are left out.
    OdResult getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true,
                                  bool forceValidity = false) const;
    bool hasAttributeDefinitions() const;
    bool isAnonymous() const;
    bool isLayout() const;
    bool isFromExternalReference() const { return !m_pathName.isEmpty(); }
    bool hasPreviewIcon() const { return false; }

    // A definition that references still use is not erased
    // (eObjectIsReferenced); its entities go with it.
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

    // The library's own access: appending without the open check, the
    // BLOCK and ENDBLK groups of DXF, the entity and reference lists.
    OdDbObjectId appendEntity(OdDbEntity* entity);
    void dxfOutBlockBegin(OdDxfOut& out) const;
    bool dxfInBlockField(OdDxfIn& in, const OdDxfGroup& group);
    const std::vector<OdDbStub*>& entityStubs() const { return m_entities; }
    std::vector<OdDbStub*>& entityStubs() { return m_entities; }
    std::vector<OdDbStub*>& referenceStubs() const { return m_references; }
    OdUInt64 layoutHandle() const { return m_layoutHandle; }
    oddb::EntityIndex* entityIndex() const { return m_index.get(); }
    void setLayoutHandle(OdUInt64 handle) { m_layoutHandle = handle; }

protected:
    OdResult subErase(bool erasing) override;
    void becameResident() override;

private:
    friend struct OdDbObjectAccess;

    std::vector<OdDbStub*> m_entities;               // entities in order (erased ones included)
    mutable std::vector<OdDbStub*> m_references;     // block references that point here
    std::vector<OdDbEntityPtr> m_pending;            // entities appended before the record was added
    OdGePoint3d m_origin;
    OdString m_comments;
    OdString m_pathName;                             // external reference file
    bool m_explodable = true;
    OdUInt64 m_layoutHandle = 0;                     // the layout of a space (group 340)
    mutable std::unique_ptr<oddb::EntityIndex> m_index;  // the entities' boxes, made at the first search
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

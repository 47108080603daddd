// OdDbGroup: a named (or anonymous) ordered set of entities that are
// selected together. A group is an entry of the group dictionary; each
// member has the group among its persistent reactors, so an entity knows
// its groups, and an erased entity leaves its groups (erasing it again,
// undone, brings it back).
#pragma once

#include <vector>

#include "DbObject.h"

class OdDbGroup : public OdDbObject {
    ODDB_DECLARE_MEMBERS(OdDbGroup);

public:
    OdDbGroup() = default;
    ~OdDbGroup() override;

    // The group's key in the group dictionary ("" before it is entered).
    OdString name() const;
    OdResult setName(const OdString& name);
    bool isAnonymous() const { return m_anonymous; }
    // Makes the group anonymous; in the dictionary it takes the next free
    // "*A<n>" name.
    void setAnonymous();
    OdString description() const { return m_description; }
    void setDescription(const OdString& description);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);

    // Members. Appending an entity that is a member already changes
    // nothing; appending one of another database or a null id gives
    // eInvalidInput.
    OdResult append(OdDbObjectId id);
    OdResult append(const OdDbObjectIdArray& ids);
    OdResult prepend(OdDbObjectId id);
    OdResult insertAt(OdUInt32 index, OdDbObjectId id);
    OdResult remove(OdDbObjectId id);
    OdResult remove(const OdDbObjectIdArray& ids);
    OdResult removeAt(OdUInt32 index);
    OdResult clear();
    OdResult reverse();
    bool has(const OdDbObjectId& id) const;
    // Members that are not erased.
    OdUInt32 numEntities() const;
    OdUInt32 allEntityIds(OdDbObjectIdArray& ids) const;

    void erased(const OdDbObject* object, bool erasing = true) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    // The library's own access: every member entry, erased ones included.
    const std::vector<OdDbStub*>& memberStubs() const { return m_members; }

protected:
    OdResult subErase(bool erasing) override;
    void becameResident() override;

private:
    friend class OdDbDictionary;
    OdResult checkMember(OdDbObjectId id) const;
    void linkMember(OdDbStub* member, bool link);

    std::vector<OdDbStub*> m_members;        // in order
    OdString m_description;
    bool m_anonymous = false;
    bool m_selectable = true;
    std::vector<OdUInt64> m_readMembers;     // member handles while reading
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;

// OdDbObject: everything a drawing database holds (entities, table records,
// dictionaries, groups) derives from it. It carries the object's id and
// handle, its owner, its open state, its erase flag, its persistent
// reactors (the groups it belongs to) and its XData.
//
// Open state: an object that belongs to a database is opened through its id
// and closed when the last smart pointer to it is released. Changing an
// object that is open for read only fails with eNotOpenForWrite (39): the
// setters that return an OdResult return it, the others raise it as an
// OdError. An object that belongs to no database can always be changed.
#pragma once

#include <memory>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "DbObjectId.h"
#include "ResBuf.h"
#include "RxObject.h"

class OdDbDatabase;
class OdGiWorldDraw;
class OdDxfOut;
class OdDxfIn;
struct OdDxfGroup;

// Members of the library's own database classes: those of ODRX_DECLARE_MEMBERS
// and a clone that copies the object's data into a new, unowned object.
#define ODDB_DECLARE_MEMBERS(ClassName) \
    ODRX_DECLARE_MEMBERS(ClassName);    \
                                        \
public:                                 \
    OdRxObjectPtr clone() const override

// The bytes of an object's packed XData: its own copy, or, for an object
// read from a file, bytes in the pool of its drawing, which the object
// itself keeps alive (it lies in the same pool). One word, as most objects
// have none: it points at the length and the bytes after it, and its
// lowest bit says whether the copy is the object's own.
class OdDbPackedXData {
public:
    OdDbPackedXData() = default;
    OdDbPackedXData(const OdDbPackedXData& other) { assign(other.view()); }
    OdDbPackedXData& operator=(const OdDbPackedXData& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    ~OdDbPackedXData() { drop(); }

    std::string_view view() const {
        const char* block = this->block();
        if (!block) return std::string_view();
        std::uint32_t size;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    bool empty() const { return m_block == 0; }
    // An own copy of bytes.
    void assign(std::string_view bytes) {
        char* copy = bytes.empty() ? nullptr : new char[kLength + bytes.size()];
        if (copy) fill(copy, bytes);
        drop();
        m_block = copy ? reinterpret_cast<std::uintptr_t>(copy) | kOwned : 0;
    }
    // The room a pooled copy of bytes takes, and the copy made there; the
    // room lies in the pool the object lies in, at an even address.
    static size_t pooledSize(std::string_view bytes) { return kLength + bytes.size(); }
    void usePooled(char* room, std::string_view bytes) {
        drop();
        fill(room, bytes);
        m_block = reinterpret_cast<std::uintptr_t>(room);
    }

private:
    static constexpr size_t kLength = sizeof(std::uint32_t);
    static constexpr std::uintptr_t kOwned = 1;
    static void fill(char* room, std::string_view bytes) {
        const std::uint32_t size = (std::uint32_t)bytes.size();
        std::memcpy(room, &size, sizeof size);
        std::memcpy(room + kLength, bytes.data(), bytes.size());
    }
    const char* block() const { return reinterpret_cast<const char*>(m_block & ~kOwned); }
    void drop() {
        if (m_block & kOwned) delete[] reinterpret_cast<char*>(m_block & ~kOwned);
        m_block = 0;
    }
    std::uintptr_t m_block = 0;  // the length and the bytes; the lowest bit: an own copy
};

class OdDbObject : public OdRxObject {
    ODDB_DECLARE_MEMBERS(OdDbObject);

public:
    OdDbObject();
    OdDbObject(const OdDbObject& other);  // copies data, not residency
    ~OdDbObject() override;

    // The objects a database reads come from pools the database owns, and
    // are freed with it; others come from the heap.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // Identity
    OdDbObjectId objectId() const;
    OdDbObjectId ownerId() const;
    virtual void setOwnerId(OdDbObjectId ownerId);
    OdDbDatabase* database() const;
    OdDbHandle getDbHandle() const;
    OdDbHandle handle() const { return getDbHandle(); }
    // True when the object belongs to a database.
    bool isDBRO() const { return m_stub != nullptr; }

    // Open state
    bool isReadEnabled() const { return true; }
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const { return m_openMode == OdDb::kForNotify; }
    OdDb::OpenMode openMode() const { return (OdDb::OpenMode)m_openMode; }
    void assertReadEnabled() const {}
    // Raises OdError(eNotOpenForWrite) unless the object may be changed;
    // marks it modified.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    // From read to write and back; eWasErased for an erased object.
    OdResult upgradeOpen();
    OdResult downgradeOpen();
    bool isModified() const { return m_modified; }

    // Erasing keeps the object in the database (its id stays valid and
    // openObject with openErased reaches it); it is dropped when the
    // drawing is saved. erase(false) brings it back.
    bool isErased() const;
    OdResult erase(bool eraseIt = true);

    // Persistent reactors: objects told when this one is erased or changed
    // (a group of which this entity is a member).
    void addPersistentReactor(const OdDbObjectId& reactorId);
    void removePersistentReactor(const OdDbObjectId& reactorId);
    bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
    OdDbObjectIdArray getPersistentReactors() const;
    // Called on a persistent reactor when an object it watches is erased
    // (erasing true) or unerased, and when it was changed.
    virtual void erased(const OdDbObject* object, bool erasing = true);
    virtual void modified(const OdDbObject* object);

    // XData. xData("") gives the XData of every application, each starting
    // with its 1001 group; xData(app) that of one application, or null.
    // setXData replaces the XData of each application in the list and
    // leaves the others; an application given with no groups after its
    // 1001 group loses its XData. Result types of the host (5001 real, 5003
    // and 5010 integers, 5005 text, 5002 and 5009 points) are stored as the
    // XData groups of the same kind. Raises eNotOpenForWrite, and
    // eInvalidInput for a group that XData cannot hold.
    virtual OdResBufPtr xData(const OdString& regappName = OdString::kEmpty) const;
    virtual void setXData(const OdResBuf* xdata);
    bool hasXData(const OdString& regappName = OdString::kEmpty) const;
    // The names of the applications whose XData the object carries.
    void xDataApplications(std::vector<OdString>& names) const;

    // Drawing: objects that are not entities draw nothing.
    virtual bool worldDraw(OdGiWorldDraw* worldDraw) const;

    void release() override;
    void copyFrom(const OdRxObject* source) override;

    // DXF of the object's own class data (the library's reader and writer
    // call these; the common groups are handled by the writer itself).
    virtual void dxfOutFields(OdDxfOut& out) const;
    // Consumes one group of the object's data; false when the group is not
    // the class's (the reader then keeps it for the base classes or skips it).
    virtual bool dxfInField(OdDxfIn& in, const OdDxfGroup& group);
    // After the last group of the object was read.
    virtual void dxfInEnd(OdDxfIn& in);

    // The packed XData (the library's storage; see DbXData.cpp).
    std::string_view packedXData() const { return m_xdata.view(); }
    void setPackedXData(std::string_view packed) { m_xdata.assign(packed); }

protected:
    // Hooks for derived classes: erase and unerase (e.g. an entity's
    // attributes go with it), and the close after a write.
    virtual OdResult subErase(bool erasing);
    virtual void subClose();
    // A change by the library itself: no open check, but the object is
    // marked modified and its cached data dropped.
    virtual void invalidateCache() {}
    // Called once the object has become part of a database (an entity
    // appended, a record added, a group entered in its dictionary).
    virtual void becameResident() {}

private:
    friend struct OdDbObjectAccess;

    // A drawing holds hundreds of thousands of objects: the small members
    // come first, in the room after the reference count.
    OdInt8 m_openMode = OdDb::kNotOpen;  // current open mode when resident
    bool m_modified = false;      // changed since it was read or created
    OdDbStub* m_stub = nullptr;   // the object's entry in its database; null when not resident
    OdDbStub* m_owner = nullptr;  // the owner's entry (block record, table, dictionary)
    OdDbPackedXData m_xdata;      // XData, packed (see DbXData.cpp)
    std::unique_ptr<std::vector<OdDbStub*>> m_reactors;  // persistent reactors, in order
};

typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

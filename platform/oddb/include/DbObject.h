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
// itself keeps alive (it lies in the same pool).
class OdDbPackedXData {
public:
    OdDbPackedXData() = default;
    OdDbPackedXData(const OdDbPackedXData& other) { assign(other.view()); }
    OdDbPackedXData& operator=(const OdDbPackedXData& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    ~OdDbPackedXData() { drop(); }

    std::string_view view() const { return std::string_view(m_data, m_size); }
    bool empty() const { return m_size == 0; }
    // An own copy of bytes.
    void assign(std::string_view bytes) {
        char* copy = bytes.empty() ? nullptr : new char[bytes.size()];
        if (copy) std::memcpy(copy, bytes.data(), bytes.size());
        drop();
        m_data = copy;
        m_size = (std::uint32_t)bytes.size();
        m_owned = copy != nullptr;
    }
    // Bytes that live in the pool the object lies in.
    void usePooled(const char* bytes, size_t size) {
        drop();
        m_data = const_cast<char*>(bytes);
        m_size = (std::uint32_t)size;
    }

private:
    void drop() {
        if (m_owned) delete[] m_data;
        m_data = nullptr;
        m_size = 0;
        m_owned = false;
    }
    char* m_data = nullptr;
    std::uint32_t m_size = 0;
    bool m_owned = false;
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

    OdDbStub* m_stub = nullptr;   // the object's entry in its database; null when not resident
    OdDbStub* m_owner = nullptr;  // the owner's entry (block record, table, dictionary)
    OdInt8 m_openMode = OdDb::kNotOpen;  // current open mode when resident
    bool m_modified = false;      // changed since it was read or created
    OdDbPackedXData m_xdata;      // XData, packed (see DbXData.cpp)
    std::unique_ptr<std::vector<OdDbStub*>> m_reactors;  // persistent reactors, in order
};

typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

// The inside of a database: the entry of every object (its stub), the
// handle map, the well-known objects, the header variables. Only the
// library's sources see this.
#pragma once

#include <cstddef>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CmColor.h"
#include "DbDatabase.h"
#include "DbObject.h"
#include "GePoint3d.h"
#include "HandleMap.h"

class OdDbHostAppServices;
namespace oddb {
class ObjectArena;
}

// The entry of an object in its database. Entries live as long as the
// database, so an id stays meaningful after its object is erased. When the
// database lets its entries go (it is destroyed, emptied or replaced by a
// drawing read into it), they go back to a store of the whole process and
// are given to later databases; their memory is never freed, and each
// counts the times it was given up, so that an id kept from an earlier
// life of its entry (a drawing closed, read over) is told from the ids of
// the entry's present object, whatever became of its database.
struct OdDbStub {
    OdDbDatabase* db = nullptr;
    OdDbObject* object = nullptr;  // holds one reference
    OdUInt64 handle = 0;
    bool erased = false;
    OdUInt8 flags = 0;             // a block record's: it keeps an index of its entities (EntityIndex.h)
    OdUInt16 generation = 1;       // the entry's life: an id of an earlier one is stale
    OdUInt32 place = 0;            // an entity's: its place in its block's list
};
static_assert(sizeof(OdDbStub) == 32, "an entry is four words: a drawing holds one per object");
static_assert(std::is_trivially_destructible<OdDbStub>::value, "entries are dropped without being destroyed");

namespace oddb {

// The entries of a database's objects, in the order they were added. An
// entry never moves (ids point at it). Entries lie in blocks taken from
// the process's store of entries (see OdDbStub), to which clear() gives
// them back. A walk visits the entries there were when it began, so
// objects may be added on the way.
class StubList {
public:
    StubList() = default;
    ~StubList() { clear(); }
    StubList(const StubList&) = delete;
    StubList& operator=(const StubList&) = delete;
    StubList(StubList&& o) noexcept { swap(o); }
    StubList& operator=(StubList&& o) noexcept {
        if (this != &o) {
            clear();
            swap(o);
        }
        return *this;
    }

    // A new entry at the end, in a life of its own.
    OdDbStub& append();
    size_t size() const { return m_size; }
    // Gives every entry up: the ids of their objects become stale.
    void clear();

    class iterator {
    public:
        iterator(const StubList* list, size_t at) : m_list(list), m_at(at) {}
        OdDbStub& operator*() const { return m_list->at(m_at); }
        iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator!=(const iterator& o) const { return m_at != o.m_at; }

    private:
        const StubList* m_list;
        size_t m_at;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, m_size); }

    static constexpr size_t kPerBlock = 128;  // 4 KB a block

private:
    OdDbStub& at(size_t i) const { return m_blocks[i / kPerBlock][i % kPerBlock]; }
    void swap(StubList& o) noexcept {
        m_blocks.swap(o.m_blocks);
        std::swap(m_size, o.m_size);
    }
    std::vector<OdDbStub*> m_blocks;
    size_t m_size = 0;
};

}  // namespace oddb

// The header variables a drawing keeps. Those the library uses are typed;
// the others are kept as read (UTF-8 text per group) and written back.
struct OdDbHeader {
    OdGePoint3d insbase;
    OdGePoint3d extmin{1e20, 1e20, 1e20};
    OdGePoint3d extmax{-1e20, -1e20, -1e20};
    OdDbStub* clayer = nullptr;
    OdDbStub* textstyle = nullptr;
    OdDbStub* celtype = nullptr;
    OdDbStub* dimstyle = nullptr;
    OdCmColor cecolor;
    double celtscale = 1.0;
    double ltscale = 1.0;
    double textsize = 2.5;
    OdInt16 celweight = -1;
    OdInt16 insunits = 4;      // millimetres
    OdInt16 measurement = 1;   // metric
    OdInt16 pdmode = 0;
    double pdsize = 0.0;
    bool mirrtext = false;
    OdGePoint3d ucsorg;
    OdGeVector3d ucsxdir{1.0, 0.0, 0.0};
    OdGeVector3d ucsydir{0.0, 1.0, 0.0};
    // Names read for the typed variables, resolved once the tables are read.
    std::string clayerName, textstyleName, celtypeName, dimstyleName;
    // Every other variable: name (without "$", upper case) and its groups.
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> others;
};

class OdDbDatabaseImpl {
public:
    explicit OdDbDatabaseImpl(OdDbDatabase* self) : self(self) {}
    ~OdDbDatabaseImpl();
    OdDbDatabaseImpl(const OdDbDatabaseImpl&) = delete;
    OdDbDatabaseImpl& operator=(const OdDbDatabaseImpl&) = delete;

    // Makes a new object part of the database, owned by owner, under the
    // handle given (0: the next free one; a handle in use gets a new one).
    OdDbStub* add(OdDbObject* object, OdDbStub* owner, OdUInt64 handle = 0);
    OdDbStub* find(OdUInt64 handle) const {
        return byHandle.find(handle);
    }
    OdUInt64 nextHandle() { return handseed++; }
    // Drops every object (the database becomes empty).
    void clear();
    // Takes over the contents of another database's inside.
    void takeContents(OdDbDatabaseImpl& other);

    // Records of the tables by name (null when missing or erased).
    OdDbStub* findRecord(OdDbStub* table, const OdString& name) const;
    OdDbStub* findLayer(const OdString& name) const { return findRecord(layerTable, name); }
    OdDbStub* findLinetype(const OdString& name) const { return findRecord(linetypeTable, name); }
    OdDbStub* findTextStyle(const OdString& name) const { return findRecord(textStyleTable, name); }
    OdDbStub* findBlock(const OdString& name) const { return findRecord(blockTable, name); }
    OdDbStub* findDimStyle(const OdString& name) const { return findRecord(dimStyleTable, name); }
    OdDbStub* findRegApp(const OdString& name) const { return findRecord(regAppTable, name); }
    // A record of that name, made (with defaults) when the table lacks it.
    OdDbStub* ensureLayer(const OdString& name);
    OdDbStub* ensureLinetype(const OdString& name);
    OdDbStub* ensureTextStyle(const OdString& name);
    OdDbStub* ensureRegApp(const OdString& name);
    OdDbStub* ensureBlock(const OdString& name);

    // Adds what every drawing has where it is missing (see OdDbDatabase::initialize).
    void ensureDefaults();
    // The named objects dictionary's entry of that name, made when asked.
    OdDbStub* namedDictionary(const wchar_t* name, bool create);

    OdDbDatabase* self;
    oddb::StubList stubs;                             // every object's entry, stable
    oddb::HandleMap byHandle;                         // handle -> entry
    OdUInt64 handseed = 1;                            // the next free handle
    OdUInt64 changes = 0;                             // objects added, changed or erased, header values set

    OdDbStub* blockTable = nullptr;
    OdDbStub* layerTable = nullptr;
    OdDbStub* textStyleTable = nullptr;
    OdDbStub* linetypeTable = nullptr;
    OdDbStub* dimStyleTable = nullptr;
    OdDbStub* regAppTable = nullptr;
    OdDbStub* ucsTable = nullptr;
    OdDbStub* viewTable = nullptr;
    OdDbStub* viewportTable = nullptr;
    OdDbStub* namedObjects = nullptr;
    OdDbStub* modelSpace = nullptr;
    OdDbStub* paperSpace = nullptr;

    OdDbHeader header;
    OdString fileName;
    OdDbHostAppServices* services = nullptr;
    OdArray<OdString> warnings;
    // The pool of the objects read from a file (see DbArena.h); made by the reader.
    oddb::ObjectArena* arena = nullptr;
    // Counts the changes of the styles entities draw by (dimension and
    // multiline styles), so that the boxes of the entities that draw by
    // them are measured again.
    OdUInt64 styleEpoch = 0;
};

// What the library's sources may do to any object: residency, owner,
// open state and reactors.
struct OdDbObjectAccess {
    static OdDbStub* stub(const OdDbObject* o) { return o ? o->m_stub : nullptr; }
    static OdDbStub* owner(const OdDbObject* o) { return o ? o->m_owner : nullptr; }
    static void setOwner(OdDbObject* o, OdDbStub* owner) { o->m_owner = owner; }
    // A new object joins its database open for write: whoever added it
    // may go on changing it until the last pointer to it is released.
    static void setResident(OdDbObject* o, OdDbStub* stub, OdDbStub* owner) {
        o->m_stub = stub;
        o->m_owner = owner;
        o->m_openMode = OdDb::kForWrite;
    }
    static void becameResident(OdDbObject* o) { o->becameResident(); }
    static void usePooledXData(OdDbObject* o, char* room, std::string_view packed) { o->m_xdata.usePooled(room, packed); }
    static void detach(OdDbObject* o) {
        o->m_stub = nullptr;
        o->m_owner = nullptr;
        o->m_openMode = OdDb::kNotOpen;
    }
    static void setOpenMode(OdDbObject* o, OdDb::OpenMode mode) { o->m_openMode = (OdInt8)mode; }
    static std::vector<OdDbStub*>* reactors(const OdDbObject* o) { return o->m_reactors.get(); }
    static void clearReactors(OdDbObject* o) { o->m_reactors.reset(); }
    static void addReactor(OdDbObject* o, OdDbStub* r);
    static void removeReactor(OdDbObject* o, OdDbStub* r);
    static void touch(OdDbObject* o) {
        o->m_modified = true;
        o->invalidateCache();
    }
    // Drops what the object worked out of its data (an entity's extents)
    // because something it shows changed (its block, its attribute).
    static void dropCache(OdDbObject* o) { o->invalidateCache(); }
    static OdResult subErase(OdDbObject* o, bool erasing) { return o->subErase(erasing); }
};

// Erases (or unerases) an object on the library's own account, whatever
// its open state; the open state is left as it was.
inline OdResult eraseInternally(OdDbObject* o, bool erasing) {
    OdDb::OpenMode mode = o->openMode();
    OdDbObjectAccess::setOpenMode(o, OdDb::kForWrite);
    OdResult r = o->isErased() == erasing ? eOk : o->erase(erasing);
    OdDbObjectAccess::setOpenMode(o, mode);
    return r;
}

// The object of an entry, as the class wanted (no check: the caller knows).
template <class T>
inline T* stubObject(OdDbStub* s) {
    return s ? static_cast<T*>(s->object) : nullptr;
}
// The object of an entry when it is of the class, else null.
template <class T>
inline T* stubObjectIf(OdDbStub* s) {
    return (s && s->object && s->object->isKindOf(T::desc())) ? static_cast<T*>(s->object) : nullptr;
}

inline OdDbDatabaseImpl* dbImpl(OdDbStub* s) { return s && s->db ? s->db->impl() : nullptr; }

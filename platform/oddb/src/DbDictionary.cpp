// Dictionaries.
#include "DbDictionary.h"

#include <algorithm>
#include <cwctype>

#include "DbEntity.h"
#include "DbGroup.h"
#include "DbSymbolTable.h"
#include "DbSymbolTableRecord.h"
#include "DxfIo.h"
#include "RxInit.h"

// Keeps objects under names that match without regard to case, with a second map from each object
// back to its key. setAt checks for write access and leaves the work to enter; entries come and go
// through putEntry and eraseEntry, so that m_entries and m_keyOf agree. Reading DXF takes two
// steps: dxfInField gathers names with handles, and dxfInEnd looks the handles up and makes the
// entries. An erased object keeps its entry, but getAt and both has methods treat it as absent.
ODDB_DEFINE_MEMBERS(OdDbDictionary, OdDbObject)
ODRX_DEFINE_BUILTIN(OdDbDictionaryIterator, OdRxObject)

OdDbDictionary::~OdDbDictionary() = default;

// Entries are sorted and searched by this upper-case form, so "Walls" and "WALLS" are one entry;
// Entry::name keeps the spelling as given.
std::wstring OdDbDictionary::key(const OdString& name) {
    std::wstring k = name.wide();
    for (auto& c : k) c = (wchar_t)std::towupper((wint_t)c);
    return k;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const {
    OdDbObjectId id = getAt(name);
    return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name, OdResult* status) const {
    auto it = m_entries.find(key(name));
    if (it == m_entries.end() || !it->second.object || it->second.object->erased) {
        if (status) *status = eKeyNotFound;
        return OdDbObjectId();
    }
    if (status) *status = eOk;
    return OdDbObjectId(it->second.object);
}

// Changes both maps together. If the key exists, the former object's way back is dropped first, or
// nameAt would go on giving this name for it. An entry the object has under another key must be
// removed beforehand, since m_keyOf holds one key for an object.
void OdDbDictionary::putEntry(const std::wstring& k, const Entry& entry) {
    auto [at, added] = m_entries.try_emplace(k, entry);
    if (!added) {
        if (at->second.object && at->second.object != entry.object) m_keyOf.erase(at->second.object);
        at->second = entry;
    }
    if (entry.object) m_keyOf[entry.object] = k;
}

void OdDbDictionary::eraseEntry(std::map<std::wstring, Entry>::iterator at) {
    auto back = m_keyOf.find(at->second.object);
    // The way back is dropped only if it leads to this very entry, and before the erase, which
    // makes the iterator invalid.
    if (back != m_keyOf.end() && back->second == at->first) m_keyOf.erase(back);
    m_entries.erase(at);
}

OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const {
    auto back = m_keyOf.find((OdDbStub*)id);
    if (back == m_keyOf.end()) return OdString();
    // An erased object still gets its name here. The lookup relies on the two maps agreeing: a key
    // without an entry would throw.
    return m_entries.at(back->second).name;
}

bool OdDbDictionary::has(const OdString& name) const { return !getAt(name).isNull(); }

bool OdDbDictionary::has(const OdDbObjectId& id) const {
    OdDbStub* s = (OdDbStub*)id;
    return s && !s->erased && m_keyOf.count(s);
}

OdString OdDbDictionary::nextAnonymousName(const OdString& prefix) const {
    // The number found stays the first to try: a caller may ask without
    // taking the name, and one that takes it makes the next call step on.
    unsigned& n = m_nextAnonymous[key(prefix)];
    // The search looks in m_entries and not through getAt, so the name of an erased object counts
    // as taken. With the prefix "*A", a counter of 4, "*A4" held and "*A5" free, n moves to 5 and
    // "*A5" is returned.
    for (n = std::max(n, 1u);; ++n) {
        OdString name = prefix + OdString().format(L"%u", n);
        if (m_entries.find(key(name)) == m_entries.end()) return name;
    }
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object) {
    if (!isWriteEnabled()) throw OdError(eNotOpenForWrite, OdString(L"The dictionary is not open for write"));
    return enter(name, object);
}

OdDbObjectId OdDbDictionary::enter(const OdString& nameIn, OdDbObject* object) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!object || nameIn.isEmpty()) return OdDbObjectId();
    if (!self) throw OdError(eNotInDatabase, OdString(L"The dictionary is not in a database"));
    OdString name = nameIn;
    // A name starting with "*" asks for an anonymous entry (groups made
    // without a name): each gets its own key, never replacing another.
    if (name[0] == L'*') {
        name = nextAnonymousName();
        if (object->isKindOf(OdDbGroup::desc())) static_cast<OdDbGroup*>(object)->m_anonymous = true;
    }
    OdDbDatabaseImpl* db = dbImpl(self);
    OdDbStub* s = OdDbObjectAccess::stub(object);
    // The checks that throw come before the former object is erased, so a refused call leaves the
    // entries as they were.
    if (s && s->db != self->db) throw OdError(eAlreadyInDb, OdString(L"The object belongs to another database"));
    auto it = m_entries.find(key(name));
    // Entering an object again under its own key must not erase it, hence the comparison with s.
    if (it != m_entries.end() && it->second.object && it->second.object != s) {
        // The entry's former object goes.
        OdDbStub* old = it->second.object;
        if (old->object && !old->erased) eraseInternally(old->object, true);
    }
    if (!s) {
        s = db->add(object, self);
    } else {
        // Moving an entry within the dictionary (a rename) or adopting an
        // object of this database.
        auto back = m_keyOf.find(s);
        // The old entry goes before putEntry makes the new one, so the object does not stand under
        // two keys. This can be the entry that the iterator above points to, so that iterator must
        // not be used from here on.
        if (back != m_keyOf.end()) eraseEntry(m_entries.find(back->second));
        OdDbObjectAccess::setOwner(object, self);
    }
    putEntry(key(name), Entry{name, s});
    noteAnonymousNumber(name);
    OdDbObjectAccess::touch(this);
    OdDbObjectAccess::becameResident(object);
    return OdDbObjectId(s);
}

OdDbObjectId OdDbDictionary::remove(const OdString& name) {
    assertWriteEnabled();
    auto it = m_entries.find(key(name));
    if (it == m_entries.end()) return OdDbObjectId();
    // Read before eraseEntry makes the iterator invalid. The object is not erased, it just loses
    // its owner, and the returned id is the caller's way to it.
    OdDbStub* s = it->second.object;
    eraseEntry(it);
    if (s && s->object) OdDbObjectAccess::setOwner(s->object, nullptr);
    return OdDbObjectId(s);
}

bool OdDbDictionary::remove(const OdDbObjectId& id) {
    auto back = m_keyOf.find((OdDbStub*)id);
    if (back == m_keyOf.end()) return false;
    remove(m_entries.at(back->second).name);
    return true;
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName) {
    if (newName.isEmpty()) return false;
    auto it = m_entries.find(key(oldName));
    if (it == m_entries.end()) return false;
    // A change of case alone, "walls" to "Walls", has the same key and is let through. Another
    // name already held refuses the rename, even if its object is erased.
    if (key(oldName) != key(newName) && m_entries.count(key(newName))) return false;
    assertWriteEnabled();
    // A copy, because eraseEntry ends the iterator. Putting first and erasing afterwards would
    // lose the entry when the key stays the same.
    Entry e = it->second;
    eraseEntry(it);
    e.name = newName;
    putEntry(key(newName), e);
    noteAnonymousNumber(newName);
    return true;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator() const {
    OdDbDictionaryIteratorPtr it = OdDbDictionaryIterator::createObject();
    // The iterator works on its own list, filled in key order, so entries added, renamed or
    // removed later neither disturb a walk nor show up in it.
    it->m_dictionary = this;
    for (const auto& e : m_entries)
        if (e.second.object && !e.second.object->erased) it->m_items.emplace_back(e.second.name, e.second.object);
    return it;
}

void OdDbDictionary::setTreatElementsAsHard(bool hard) {
    assertWriteEnabled();
    m_hardOwner = hard;
}

OdResult OdDbDictionary::subErase(bool erasing) {
    // A dictionary owns its entries: they go (and come back) with it.
    for (const auto& e : m_entries) {
        OdDbStub* s = e.second.object;
        if (!s || !s->object || s->erased == erasing) continue;
        eraseInternally(s->object, erasing);
    }
    return eOk;
}

void OdDbDictionary::dxfOutFields(OdDxfOut& out) const {
    out.subclass("AcDbDictionary");
    out.i16(281, 1);
    for (const auto& e : m_entries) {
        OdDbStub* s = e.second.object;
        if (!s || !s->object || s->erased || !s->object->isA()->isBuiltIn()) continue;
        // The name goes out right before its handle, since dxfInField joins a handle to the last
        // name read.
        out.str(3, e.second.name);
        out.handle(350, s);
    }
}

bool OdDbDictionary::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 3: m_readName = in.str(g); return true;
        case 350:
        case 360:
            // The handle is just noted, as its object may come later in the file. A handle with no
            // name before it is dropped.
            if (!m_readName.isEmpty()) m_readEntries.emplace_back(m_readName, in.handle(g));
            m_readName.empty();
            return true;
        case 280: m_hardOwner = in.i16(g) == 0; return true;
        case 281: return true;
        default: return false;
    }
}

// New anonymous entries are numbered after the highest the dictionary has
// held ("*A7" entered, renamed to or read: the next is "*A8"), so that a
// name given up is not given again at once.
void OdDbDictionary::noteAnonymousNumber(const OdString& name) {
    const std::wstring k = key(name);
    // Accepts "*A" with one to nine digits, so n + 1 is at most 1000000000 and cannot overflow.
    // "*A12" raises the counter to 13, and a later "*A3" leaves it there.
    if (k.size() < 3 || k.size() > 11 || k.compare(0, 2, L"*A") != 0) return;  // at most 9 digits
    unsigned n = 0;
    for (size_t i = 2; i < k.size(); ++i) {
        if (k[i] < L'0' || k[i] > L'9') return;
        n = n * 10 + (unsigned)(k[i] - L'0');
    }
    unsigned& next = m_nextAnonymous[L"*A"];
    next = std::max(next, n + 1);
}

void OdDbDictionary::dxfInEnd(OdDxfIn& in) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    for (const auto& [name, handle] : m_readEntries) {
        OdDbStub* s = in.db().find(handle);
        if (!s || !s->object) continue;  // an object this library does not keep
        // A damaged file can name a table, a record, an entity or the
        // dictionary itself: taking it would hand that object a second
        // owner and write it among the objects.
        OdDbObject* o = s->object;
        if (s == self || o->isKindOf(OdDbEntity::desc()) || o->isKindOf(OdDbSymbolTable::desc()) ||
            o->isKindOf(OdDbSymbolTableRecord::desc())) {
            in.warn("the dictionary entry \"" + name.toUtf8() + "\" names an object that no dictionary holds; it is passed over");
            continue;
        }
        // m_keyOf has room for one key per object, so the first entry read for it stands.
        if (m_keyOf.count(s)) {
            in.warn("the dictionary entry \"" + name.toUtf8() + "\" names an object entered already; it is passed over");
            continue;
        }
        putEntry(key(name), Entry{name, s});
        OdDbObjectAccess::setOwner(s->object, self);
        noteAnonymousNumber(name);
    }
    m_readEntries.clear();
    m_readEntries.shrink_to_fit();
}

// --- Iterator

OdString OdDbDictionaryIterator::name() const { return done() ? OdString() : m_items[m_index].first; }
OdDbObjectId OdDbDictionaryIterator::objectId() const {
    return done() ? OdDbObjectId() : OdDbObjectId(m_items[m_index].second);
}
OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) { return objectId().openObject(mode); }
bool OdDbDictionaryIterator::done() const { return m_index >= m_items.size(); }
// Tells whether an item stands at the new position: stepping off the last one gives false.
bool OdDbDictionaryIterator::next() {
    if (done()) return false;
    ++m_index;
    return !done();
}
// Ignores case, as the keys do. If nothing matches, the position stays where it was.
bool OdDbDictionaryIterator::seek(const OdString& name) {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].first.iCompare(name) == 0) {
            m_index = i;
            return true;
        }
    return false;
}
bool OdDbDictionaryIterator::seek(const OdDbObjectId& id) {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].second == (OdDbStub*)id) {
            m_index = i;
            return true;
        }
    return false;
}

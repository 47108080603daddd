// OdRxObject, OdRxClass and the class dictionary.
#include "RxObject.h"

#include <cwctype>

#include "RxInit.h"

namespace {
// Gives objects their run-time type and keeps the classes findable by name. A kind test takes the
// object's class record from isA() and climbs the parent links; queryX then also looks for
// extension objects attached to those classes. The records are shared by the whole library:
// built-in ones are reached through static pointers that odrxInitBuiltIns fills, and classes added
// at run time through newOdRxClass live in the dictionary. Object lifetime rests on the reference
// counter, so it matters which functions hand over a counted reference.
OdRxClass* g_rxObjectDesc = nullptr;  // the record of OdRxObject itself
}

// --- OdRxObject

OdRxObject::~OdRxObject() = default;

OdRxClass* OdRxObject::desc() {
    if (!g_rxObjectDesc) odrxInitBuiltIns();
    return g_rxObjectDesc;
}

OdRxClass* OdRxObject::isA() const { return desc(); }

// The pointer returned carries one reference that the caller has to take over or release. The
// object itself is preferred; an extension is looked for when its class is not derived from the
// one asked for.
OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const {
    if (!protocolClass) return nullptr;
    OdRxClass* own = isA();
    if (own && own->isDerivedFrom(protocolClass)) {
        const_cast<OdRxObject*>(this)->addRef();
        return const_cast<OdRxObject*>(this);
    }
    // The climb starts at the object's own class, so the nearest extension wins: one added to
    // OdDbLine hides one added to OdDbEntity. detach() passes the reference held by x on to the
    // caller.
    for (OdRxClass* c = own; c; c = c->myParent()) {
        OdRxObjectPtr x = c->getX(protocolClass);
        if (!x.isNull()) return x.detach();
    }
    return nullptr;
}

OdRxObjectPtr OdRxObject::x(const OdRxClass* protocolClass) const {
    OdRxObject* p = queryX(protocolClass);
    if (!p) odThrowNotThatKindOfClass(this, protocolClass);
    // queryX has counted this reference already; attaching takes it over, where a second count
    // would keep the object alive for ever.
    return OdRxObjectPtr(p, kOdRxObjAttach);
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* object) { return OdRxObjectPtr(object); }

// Unlike queryX, this ignores extensions and looks at the parent chain alone. A null class gives
// false.
bool OdRxObject::isKindOf(const OdRxClass* someClass) const {
    OdRxClass* own = isA();
    return own && someClass && own->isDerivedFrom(someClass);
}

void OdRxObject::release() {
    if (--m_nRefCounter <= 0) delete this;
}

// Makes a blank object through the class record and lets copyFrom fill it. The result is null when
// the class has no constructor. The base copyFrom copies nothing, so a class relying on this path
// needs its own; ODDB_DEFINE_MEMBERS replaces the path with the copy constructor.
OdRxObjectPtr OdRxObject::clone() const {
    OdRxClass* c = isA();
    OdRxObjectPtr copy = c ? c->create() : OdRxObjectPtr();
    if (!copy.isNull()) copy->copyFrom(this);
    return copy;
}

void OdRxObject::copyFrom(const OdRxObject*) {}

// --- Built-in registration

void odrxRegisterRoot(OdRxClass* root) { g_rxObjectDesc = root; }

// --- OdRxClass

ODRX_DEFINE_BUILTIN(OdRxClass, OdRxObject)

OdRxClass::OdRxClass() = default;
OdRxClass::~OdRxClass() = default;

// A class counts as derived from itself. Records are compared by address: OdDbArc against
// OdDbEntity tries OdDbArc, OdDbCurve, then OdDbEntity, and succeeds on the third. A null argument
// gives false, as the loop ends before c is null.
bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
    for (const OdRxClass* c = this; c; c = c->m_parent)
        if (c == other) return true;
    return false;
}

OdRxObjectPtr OdRxClass::create() const { return m_constructor ? m_constructor() : OdRxObjectPtr(); }

// Returns the extension that was replaced, or null. Storing a null object leaves an entry that
// getX reports like a missing one, so queryX goes on to the parent class.
OdRxObjectPtr OdRxClass::addX(OdRxClass* protocolClass, OdRxObject* protocolObject) {
    OdRxObjectPtr old = getX(protocolClass);
    m_extensions[protocolClass] = OdRxObjectPtr(protocolObject);
    return old;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const {
    auto it = m_extensions.find(protocolClass);
    return it == m_extensions.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxClass::delX(OdRxClass* protocolClass) {
    auto it = m_extensions.find(protocolClass);
    if (it == m_extensions.end()) return OdRxObjectPtr();
    OdRxObjectPtr old = it->second;
    m_extensions.erase(it);
    return old;
}

OdRxClass* newOdRxClass(const OdString& className, OdRxClass* parentClass, OdPseudoConstructorType pseudoConstructor,
                        int dwgVer, int maintVer, int proxyFlags, const OdString& dxfName, const OdString& appName,
                        AppNameChangeFuncPtr, int customFlags) {
    OdRxDictionaryPtr dict = odrxClassDictionary();
    if (className.isEmpty()) throw OdError(eInvalidInput);
    // Built-in classes occupy both their names, so "OdDbLine" is refused just as "AcDbLine" is.
    if (dict->has(className)) throw OdError(eAlreadyRegistered, OdString(L"Class ") + className + L" is registered already");
    OdSmartPtr<OdRxClass> c(new OdRxClass);
    c->m_name = className;
    c->m_parent = parentClass;
    c->m_constructor = pseudoConstructor;
    c->m_dwgVersion = dwgVer;
    c->m_maintVersion = maintVer;
    c->m_proxyFlags = (OdUInt32)proxyFlags;
    c->m_dxfName = dxfName;
    c->m_appName = appName;
    c->m_customFlags = customFlags;
    c->m_builtIn = false;
    dict->putAt(className, c.get());
    // The local pointer ends here; from now on the dictionary entry keeps the record alive for the
    // caller, who gets a plain pointer.
    return c.get();
}

void deleteOdRxClass(OdRxClass* classObj) {
    OdRxDictionaryPtr dict = odrxClassDictionary();
    // The null test has to come first, as the later ones use classObj. The last compares
    // addresses, so a record that merely shares its name with a registered class is refused.
    if (!classObj || classObj->isBuiltIn() || dict->getAt(classObj->name()).get() != classObj)
        throw OdError(eNotRegistered, OdString(L"Class ") + (classObj ? classObj->name() : OdString(L"(null)")) +
                                          L" is not registered");
    dict->remove(classObj->name());
}

// --- OdRxDictionary

ODRX_DEFINE_BUILTIN(OdRxDictionary, OdRxObject)
ODRX_DEFINE_BUILTIN(OdRxDictionaryIterator, OdRxObject)

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const {
    auto it = m_items.find(key.wide());
    return it == m_items.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObject* object) {
    // The old object is fetched before the slot is overwritten, so the caller still gets it. A
    // null object is stored as an entry too: has() is then true while getAt() returns null.
    OdRxObjectPtr old = getAt(key);
    m_items[key.wide()] = OdRxObjectPtr(object);
    return old;
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key) {
    auto it = m_items.find(key.wide());
    if (it == m_items.end()) return OdRxObjectPtr();
    OdRxObjectPtr old = it->second;
    m_items.erase(it);
    return old;
}

bool OdRxDictionary::has(const OdString& key) const { return m_items.count(key.wide()) != 0; }

OdRxDictionaryIteratorPtr OdRxDictionary::newIterator() const {
    OdRxDictionaryIteratorPtr it = OdRxDictionaryIterator::createObject();
    it->m_dictionary = this;
    // Removing the entry the iterator stands on invalidates m_it, so step past an entry before
    // removing it.
    it->m_it = m_items.begin();
    return it;
}

OdString OdRxDictionaryIterator::getKey() const { return done() ? OdString() : OdString(m_it->first); }
OdRxObjectPtr OdRxDictionaryIterator::object() const { return done() ? OdRxObjectPtr() : m_it->second; }
// An iterator made by createObject alone has no dictionary. The null test comes first, so such an
// iterator counts as finished and m_it is not looked at.
bool OdRxDictionaryIterator::done() const { return m_dictionary.isNull() || m_it == m_dictionary->m_items.end(); }
// Tells whether an entry is there after the step: over three entries it returns true, true, false.
bool OdRxDictionaryIterator::next() {
    if (done()) return false;
    ++m_it;
    return !done();
}

// The dictionary is made on the first call, so it is ready for static constructors in whatever
// order the files are initialised. Later calls return the same one.
OdRxDictionaryPtr odrxClassDictionary() {
    static OdRxDictionaryPtr dictionary = [] {
        // Built first, before any class record exists: the dictionary's own
        // record is created by odrxInitBuiltIns below, which uses it.
        OdRxDictionaryPtr d(new OdRxDictionary);
        return d;
    }();
    return dictionary;
}

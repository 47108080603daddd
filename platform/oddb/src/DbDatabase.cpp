// OdDbDatabase: the objects of a drawing, its tables and header variables.
// Files, cloning and linetype loading live in their own sources.
#include "DbDatabase.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

#include "DbArena.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbImpl.h"
#include "DbLayerTable.h"
#include "DbLayout.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbViewportTable.h"
#include "RxInit.h"

// Keeps a drawing's objects reachable through entries (stubs) that outlast them: an id leads to an
// entry, and the entry to the object. add() takes an entry, settles the handle and holds a
// reference, which clear() gives up again. Entries come in blocks from one store for the whole
// process and return to it when a database is emptied. ensureDefaults() builds the tables,
// records, dictionaries and layouts on top, each step resting on the ones before. The public class
// forwards to the impl, and its header setters raise the change count.
ODRX_DEFINE_BUILTIN(OdDbDatabase, OdRxObject)

// --- The inside

OdDbDatabaseImpl::~OdDbDatabaseImpl() {
    // The objects are detached and released while the arena is still held, and only then is the
    // arena given up. After takeContents() has moved the arena elsewhere the pointer is null and
    // nothing is left to release.
    clear();
    if (arena) arena->release();
}

namespace {

// The blocks of entries that no database holds, for the process's life:
// an id may name an entry long after its database is gone, so the memory
// of an entry is only ever an entry's. A block whose entries have been
// given up so often that their count of lives is near its end is kept
// out of use for good, so that no stale id ever meets a life of its own
// number again.
class StubStore {
public:
    // Hands out a block of kPerBlock entries. A used block comes back with its fields reset but
    // its generations kept, so new lives are numbered on from the old ones.
    OdDbStub* take() {
        {
            // The lock covers the list alone. Allocation runs outside it, so two threads that find
            // the list empty each make a block of their own.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_free.empty()) {
                OdDbStub* block = m_free.back();
                m_free.pop_back();
                return block;
            }
        }
        OdDbStub* block = static_cast<OdDbStub*>(::operator new(oddb::StubList::kPerBlock * sizeof(OdDbStub)));
        // The memory is raw, so each entry is constructed in place before the block goes out.
        for (size_t i = 0; i < oddb::StubList::kPerBlock; ++i) new (block + i) OdDbStub();
        return block;
    }
    // Expects the blocks in the order they were filled, with all but the last one full, as
    // StubList keeps them; entries is the number handed out over all of them.
    void giveBack(const std::vector<OdDbStub*>& blocks, size_t entries) {
        // Every entry handed out starts a new life; those never handed out
        // had none, so an id of them cannot exist.
        std::vector<OdDbStub*> reusable;
        reusable.reserve(blocks.size());
        for (size_t b = 0; b < blocks.size(); ++b) {
            // With two blocks and kPerBlock + 10 entries, the first block gives kPerBlock and the
            // second 10. The subtraction cannot wrap, because a block is only taken once those
            // before it are full.
            const size_t used = std::min(oddb::StubList::kPerBlock, entries - b * oddb::StubList::kPerBlock);
            bool worn = false;
            for (size_t i = 0; i < used; ++i) {
                OdDbStub& s = blocks[b][i];
                s.db = nullptr;
                s.object = nullptr;
                s.handle = 0;
                s.erased = false;
                s.flags = 0;
                s.place = 0;
                // Raised at the end of a life, so ids from that life no longer match the entry. At
                // 0xFFFF one more step would bring a 16-bit count back to 0 and old numbers round
                // again; a single such entry holds back its whole block.
                if (++s.generation == kLastGeneration) worn = true;
            }
            if (!worn) reusable.push_back(blocks[b]);
        }
        // Others can get at the blocks only from here on, when their entries have been reset, so
        // the loop above runs without the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free.insert(m_free.end(), reusable.begin(), reusable.end());
    }

private:
    static constexpr OdUInt16 kLastGeneration = 0xFFFF;
    std::mutex m_mutex;
    std::vector<OdDbStub*> m_free;
};

// Made at the first call; a local static is initialised once even when two threads arrive
// together.
StubStore& stubStore() {
    // Never destroyed: ids held by objects that outlive the program's
    // statics still name entries of it.
    static StubStore* store = new StubStore;
    return *store;
}

}  // namespace

// An entry never moves: growing the vector moves the pointers to blocks, not the blocks, so
// OdDbStub pointers stay good until clear(). A new block is fetched at size 0 and at each multiple
// of kPerBlock, where the remainder below is 0 and picks the block's first entry.
OdDbStub& oddb::StubList::append() {
    if (m_size == m_blocks.size() * kPerBlock) m_blocks.push_back(stubStore().take());
    OdDbStub* s = m_blocks.back() + m_size % kPerBlock;
    ++m_size;
    return *s;
}

// The exact size goes along, so that entries never handed out do not age. Pointers into the list
// must not be used afterwards, since the blocks may next serve another database.
void oddb::StubList::clear() {
    if (!m_blocks.empty()) stubStore().giveBack(m_blocks, m_size);
    m_blocks.clear();
    m_size = 0;
}

// Enters an object under its owner, which is null for the tables and the root dictionary. The
// handle asked for is a wish: 0 or one already taken is replaced, so the handle to rely on is the
// one in the returned entry.
OdDbStub* OdDbDatabaseImpl::add(OdDbObject* object, OdDbStub* owner, OdUInt64 handle) {
    ++changes;
    OdDbStub* s = &stubs.append();
    // The handle given when it is free (one look into the map), else the next free one.
    if (handle != 0 && byHandle.insertNew(handle, s)) {
        // Keeps the seed above the handles that are given: with the seed at 0x10, a free handle
        // 0x2F moves it to 0x30, while 0x0A leaves it as it is.
        if (handle >= handseed) handseed = handle + 1;
    } else {
        handle = nextHandle();
        byHandle.insert(handle, s);
    }
    s->db = self;
    s->handle = handle;
    s->object = object;
    // This is the entry's own reference, matched by the release in clear().
    object->addRef();
    OdDbObjectAccess::setResident(object, s, owner);
    return s;
}

// Empties the database so that it can be filled again. An object that someone else still refers to
// lives on, detached from its entry. The services, the file name and the change count are not
// reset.
void OdDbDatabaseImpl::clear() {
    for (OdDbStub& s : stubs) {
        OdDbObject* o = s.object;
        // Cut before the release, so that an id followed while the object goes finds an entry
        // without an object instead of one being destroyed.
        s.object = nullptr;
        if (o) {
            OdDbObjectAccess::detach(o);
            o->release();
        }
    }
    stubs.clear();
    byHandle.clear();
    handseed = 1;
    // These slots point at entries that have just gone back to the store. The header holds such
    // pointers too, for the current layer and styles, and is replaced whole.
    blockTable = layerTable = textStyleTable = linetypeTable = dimStyleTable = nullptr;
    regAppTable = ucsTable = viewTable = viewportTable = namedObjects = nullptr;
    modelSpace = paperSpace = nullptr;
    header = OdDbHeader();
    warnings.clear();
}

// Moves the contents of o here; what this database held before is dropped. The entries move as
// they are and are not made anew, so their handles and objects stay together. Since clear() runs
// first, o must be a different database.
void OdDbDatabaseImpl::takeContents(OdDbDatabaseImpl& o) {
    clear();
    if (arena) arena->release();
    // The arena travels with the objects, and o lets go of it so that it is released by one holder
    // only.
    arena = o.arena;
    o.arena = nullptr;
    stubs = std::move(o.stubs);
    byHandle = std::move(o.byHandle);
    handseed = o.handseed;
    blockTable = o.blockTable;
    layerTable = o.layerTable;
    textStyleTable = o.textStyleTable;
    linetypeTable = o.linetypeTable;
    dimStyleTable = o.dimStyleTable;
    regAppTable = o.regAppTable;
    ucsTable = o.ucsTable;
    viewTable = o.viewTable;
    viewportTable = o.viewportTable;
    namedObjects = o.namedObjects;
    modelSpace = o.modelSpace;
    paperSpace = o.paperSpace;
    header = o.header;
    warnings = o.warnings;
    // Until this loop the entries still name o as their database.
    for (OdDbStub& s : stubs) s.db = self;
    o.stubs.clear();
    o.byHandle.clear();
    o.handseed = 1;
    o.blockTable = o.layerTable = o.textStyleTable = o.linetypeTable = o.dimStyleTable = nullptr;
    o.regAppTable = o.ucsTable = o.viewTable = o.viewportTable = o.namedObjects = nullptr;
    o.modelSpace = o.paperSpace = nullptr;
}

// A missing table and a missing name both give null, so a caller cannot tell them apart.
OdDbStub* OdDbDatabaseImpl::findRecord(OdDbStub* table, const OdString& name) const {
    OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(table);
    return t ? t->findStub(name) : nullptr;
}

namespace {
// Finds the record of that name or makes it. One that exists is returned as it stands; init runs
// only on a new record, before it enters the table, so a drawing's own settings are not
// overwritten. An empty name or a missing table gives null.
template <class Record>
OdDbStub* ensureRecord(OdDbStub* table, const OdString& name, void (*init)(Record*) = nullptr) {
    OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(table);
    if (!t || name.isEmpty()) return nullptr;
    if (OdDbStub* s = t->findStub(name)) return s;
    OdSmartPtr<Record> r = Record::createObject();
    r->setName(name);
    if (init) init(r.get());
    return (OdDbStub*)t->addRecord(r.get());
}
}  // namespace

OdDbStub* OdDbDatabaseImpl::ensureLayer(const OdString& name) {
    OdDbStub* s = ensureRecord<OdDbLayerTableRecord>(layerTable, name);
    return s;
}
OdDbStub* OdDbDatabaseImpl::ensureLinetype(const OdString& name) {
    return ensureRecord<OdDbLinetypeTableRecord>(linetypeTable, name);
}
// The font file is set on a new style only; a style already in the table keeps its own.
OdDbStub* OdDbDatabaseImpl::ensureTextStyle(const OdString& name) {
    return ensureRecord<OdDbTextStyleTableRecord>(textStyleTable, name,
                                                  [](OdDbTextStyleTableRecord* r) { r->setFileName(OdString(L"txt")); });
}
OdDbStub* OdDbDatabaseImpl::ensureRegApp(const OdString& name) {
    return ensureRecord<OdDbRegAppTableRecord>(regAppTable, name);
}
OdDbStub* OdDbDatabaseImpl::ensureBlock(const OdString& name) {
    return ensureRecord<OdDbBlockTableRecord>(blockTable, name);
}

// Works on the entries directly under the root dictionary. Null has three causes: there is no root
// dictionary, the name is free and create is false, or the name belongs to an object of another
// kind, whatever create says.
OdDbStub* OdDbDatabaseImpl::namedDictionary(const wchar_t* name, bool create) {
    OdDbDictionary* nod = stubObject<OdDbDictionary>(namedObjects);
    if (!nod) return nullptr;
    OdDbObjectId id = nod->getAt(OdString(name));
    // A name taken by an object of another kind (a damaged file) names no
    // dictionary, and is not replaced: that would erase the object.
    if (!id.isNull()) return stubObjectIf<OdDbDictionary>((OdDbStub*)id) ? (OdDbStub*)id : nullptr;
    if (!create) return nullptr;
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    return (OdDbStub*)nod->enter(OdString(name), d.get());
}

// Fills gaps and keeps what is there, so it suits a new database as well as one that already has
// some of its parts. The tables and the root dictionary must come first, because the records,
// spaces and named dictionaries below are entered through them.
void OdDbDatabaseImpl::ensureDefaults() {
    // The argument is created in any case; when the slot is already taken, the smart pointer drops
    // the new table unused.
    auto table = [&](OdDbStub*& slot, OdSmartPtr<OdDbSymbolTable> t) {
        if (!slot) slot = add(t.get(), nullptr);
    };
    table(blockTable, OdDbBlockTable::createObject());
    table(layerTable, OdDbLayerTable::createObject());
    table(textStyleTable, OdDbTextStyleTable::createObject());
    table(linetypeTable, OdDbLinetypeTable::createObject());
    table(dimStyleTable, OdDbDimStyleTable::createObject());
    table(regAppTable, OdDbRegAppTable::createObject());
    table(ucsTable, OdDbUCSTable::createObject());
    table(viewTable, OdDbViewTable::createObject());
    table(viewportTable, OdDbViewportTable::createObject());
    if (!namedObjects) namedObjects = add(OdDbDictionary::createObject().get(), nullptr);

    ensureLinetype(OdString(L"ByBlock"));
    ensureLinetype(OdString(L"ByLayer"));
    ensureRecord<OdDbLinetypeTableRecord>(linetypeTable, OdString(L"Continuous"),
                                          [](OdDbLinetypeTableRecord* r) { r->setComments(OdString(L"Solid line")); });
    OdDbStub* zero = ensureLayer(OdString(L"0"));
    OdDbStub* standard = ensureTextStyle(OdString(L"Standard"));
    ensureRegApp(OdString(L"ACAD"));
    OdDbStub* dimStandard = ensureRecord<OdDbDimStyleTableRecord>(dimStyleTable, OdString(L"Standard"));
    if (!findRecord(viewportTable, OdString(L"*Active")))
        ensureRecord<OdDbViewportTableRecord>(viewportTable, OdString(L"*Active"));

    // Looked up by name through the block table, so a block that already carries the space's name
    // becomes the space and is not doubled.
    if (!modelSpace) modelSpace = ensureBlock(OdDbBlockTableRecord::modelSpaceStr());
    if (!paperSpace) paperSpace = ensureBlock(OdDbBlockTableRecord::paperSpaceStr());

    namedDictionary(L"ACAD_GROUP", true);
    OdDbStub* layouts = namedDictionary(L"ACAD_LAYOUT", true);
    // Each space has its layout, as every reader of the format expects.
    OdDbDictionary* layoutDict = stubObject<OdDbDictionary>(layouts);
    // Ties a space to a layout in three tries: the handle the space already has, if it still finds
    // an entry; then a layout in the dictionary that names this space; and last a new layout.
    // Without a layout dictionary or a block for the space it does nothing.
    auto ensureLayout = [&](OdDbStub* space, const wchar_t* name, int tab) {
        OdDbBlockTableRecord* btr = stubObject<OdDbBlockTableRecord>(space);
        if (!btr || !layoutDict) return;
        if (btr->layoutHandle() && find(btr->layoutHandle())) return;
        for (const auto& e : layoutDict->entries()) {
            OdDbLayout* l = stubObjectIf<OdDbLayout>(e.second.object);
            if (l && (OdDbStub*)l->getBlockTableRecordId() == space) {
                // The layout knew its space but the space had no working handle to it; only that
                // half of the link is put back.
                btr->setLayoutHandle(e.second.object->handle);
                return;
            }
        }
        OdString layoutName(name);
        // An entry of this name that is still in the way here does not serve this space, so it is
        // left alone and the new layout gets another name.
        if (layoutDict->has(layoutName)) layoutName = layoutDict->nextAnonymousName(OdString(name));
        OdDbLayoutPtr layout = OdDbLayout::createObject();
        layout->setLayoutName(layoutName);
        layout->setTabOrder(tab);
        // The link is kept on both sides, here from layout to space and below from space to
        // layout, so a later run stops at the first test.
        layout->setBlockTableRecordId(OdDbObjectId(space));
        OdDbStub* ls = (OdDbStub*)layoutDict->enter(layoutName, layout.get());
        btr->setLayoutHandle(ls ? ls->handle : 0);
    };
    ensureLayout(modelSpace, L"Model", 0);
    ensureLayout(paperSpace, L"Layout1", 1);

    // Each current setting is replaced only when it is null or its entry has lost its object; a
    // working choice stays. The defaults come from the records ensured above, so this has to be
    // the last step.
    if (!header.clayer || !header.clayer->object) header.clayer = zero;
    if (!header.textstyle || !header.textstyle->object) header.textstyle = standard;
    if (!header.celtype || !header.celtype->object) header.celtype = findLinetype(OdString(L"ByLayer"));
    if (!header.dimstyle || !header.dimstyle->object) header.dimstyle = dimStandard;
}

// --- OdDbDatabase

OdDbDatabase::OdDbDatabase() : m_impl(std::make_unique<OdDbDatabaseImpl>(this)) {}

OdDbDatabase::~OdDbDatabase() {
    // Objects may ask for the database while they go: empty it first.
    m_impl->clear();
}

// Setting null brings back the default services, as the choice is made anew on each call.
OdDbHostAppServices* OdDbDatabase::appServices() const {
    return m_impl->services ? m_impl->services : odDbDefaultAppServices();
}
void OdDbDatabase::setAppServices(OdDbHostAppServices* services) { m_impl->services = services; }

// Writes the unit system first and then fills in the defaults, which leave that value alone.
void OdDbDatabase::initialize(OdDb::MeasurementValue measurement) {
    m_impl->header.measurement = (OdInt16)measurement;
    m_impl->ensureDefaults();
}

OdString OdDbDatabase::getFilename() const { return m_impl->fileName; }
const OdArray<OdString>& OdDbDatabase::readWarnings() const { return m_impl->warnings; }

OdDbObjectId OdDbDatabase::getBlockTableId() const { return OdDbObjectId(m_impl->blockTable); }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return OdDbObjectId(m_impl->layerTable); }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return OdDbObjectId(m_impl->textStyleTable); }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return OdDbObjectId(m_impl->linetypeTable); }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return OdDbObjectId(m_impl->dimStyleTable); }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return OdDbObjectId(m_impl->regAppTable); }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return OdDbObjectId(m_impl->ucsTable); }
OdDbObjectId OdDbDatabase::getViewTableId() const { return OdDbObjectId(m_impl->viewTable); }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return OdDbObjectId(m_impl->viewportTable); }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return OdDbObjectId(m_impl->namedObjects); }
// With create false this is a lookup that may give a null id; with true the dictionary is made
// when its name is free. The layout dictionary works the same way.
OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create) const {
    return OdDbObjectId(m_impl->namedDictionary(L"ACAD_GROUP", create));
}
OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool create) const {
    return OdDbObjectId(m_impl->namedDictionary(L"ACAD_LAYOUT", create));
}
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return OdDbObjectId(m_impl->modelSpace); }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return OdDbObjectId(m_impl->paperSpace); }
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return OdDbObjectId(m_impl->findLayer(OdString(L"0"))); }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const {
    return OdDbObjectId(m_impl->findLinetype(OdString(L"ByLayer")));
}
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const {
    return OdDbObjectId(m_impl->findLinetype(OdString(L"ByBlock")));
}
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const {
    return OdDbObjectId(m_impl->findLinetype(OdString(L"Continuous")));
}
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const {
    return OdDbObjectId(m_impl->findTextStyle(OdString(L"Standard")));
}
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const {
    return OdDbObjectId(m_impl->findDimStyle(OdString(L"Standard")));
}
OdDbObjectId OdDbDatabase::getRegAppAcadId() const { return OdDbObjectId(m_impl->findRegApp(OdString(L"ACAD"))); }

// True only when this call made the record; an empty or already registered name gives false.
bool OdDbDatabase::newRegApp(const OdString& appName) {
    if (appName.isEmpty() || m_impl->findRegApp(appName)) return false;
    return m_impl->ensureRegApp(appName) != nullptr;
}

// The two unnamed arguments play no part: the answer is a lookup of the handle.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool, OdUInt32) const {
    return OdDbObjectId(m_impl->find((OdUInt64)handle));
}

OdDbHandle OdDbDatabase::handseed() const { return OdDbHandle(m_impl->handseed); }
// Counts entries and not live objects: one marked erased still has its place in the list.
OdUInt32 OdDbDatabase::numObjects() const { return (OdUInt32)m_impl->stubs.size(); }
// Raised by add() and by the header setters, so it is the difference between two readings that
// tells of a change, not the number itself.
OdUInt64 OdDbDatabase::changeCount() const { return m_impl->changes; }

// --- Header variables

OdDbObjectId OdDbDatabase::getCLAYER() const { return OdDbObjectId(m_impl->header.clayer); }
// The id must lead to a layer record. Anything else throws eWrongObjectType and leaves the current
// layer as it was. The setters for text style, linetype and dimension style follow the same rule
// with their own kinds of record.
void OdDbDatabase::setCLAYER(OdDbObjectId id) {
    ++m_impl->changes;
    if (stubObjectIf<OdDbLayerTableRecord>((OdDbStub*)id)) m_impl->header.clayer = (OdDbStub*)id;
    else throw OdError(eWrongObjectType);
}
OdDbObjectId OdDbDatabase::getTEXTSTYLE() const { return OdDbObjectId(m_impl->header.textstyle); }
void OdDbDatabase::setTEXTSTYLE(OdDbObjectId id) {
    ++m_impl->changes;
    if (stubObjectIf<OdDbTextStyleTableRecord>((OdDbStub*)id)) m_impl->header.textstyle = (OdDbStub*)id;
    else throw OdError(eWrongObjectType);
}
OdDbObjectId OdDbDatabase::getCELTYPE() const { return OdDbObjectId(m_impl->header.celtype); }
void OdDbDatabase::setCELTYPE(OdDbObjectId id) {
    ++m_impl->changes;
    if (stubObjectIf<OdDbLinetypeTableRecord>((OdDbStub*)id)) m_impl->header.celtype = (OdDbStub*)id;
    else throw OdError(eWrongObjectType);
}
OdDbObjectId OdDbDatabase::getDIMSTYLE() const { return OdDbObjectId(m_impl->header.dimstyle); }
void OdDbDatabase::setDIMSTYLE(OdDbObjectId id) {
    ++m_impl->changes;
    if (stubObjectIf<OdDbDimStyleTableRecord>((OdDbStub*)id)) m_impl->header.dimstyle = (OdDbStub*)id;
    else throw OdError(eWrongObjectType);
}
OdCmColor OdDbDatabase::getCECOLOR() const { return m_impl->header.cecolor; }
void OdDbDatabase::setCECOLOR(const OdCmColor& c) {
    ++m_impl->changes;
    m_impl->header.cecolor = c;
}
double OdDbDatabase::getCELTSCALE() const { return m_impl->header.celtscale; }
void OdDbDatabase::setCELTSCALE(double s) {
    ++m_impl->changes;
    m_impl->header.celtscale = s;
}
OdDb::LineWeight OdDbDatabase::getCELWEIGHT() const { return (OdDb::LineWeight)m_impl->header.celweight; }
void OdDbDatabase::setCELWEIGHT(OdDb::LineWeight w) {
    ++m_impl->changes;
    m_impl->header.celweight = (OdInt16)w;
}
double OdDbDatabase::getLTSCALE() const { return m_impl->header.ltscale; }
void OdDbDatabase::setLTSCALE(double s) {
    ++m_impl->changes;
    m_impl->header.ltscale = s;
}
double OdDbDatabase::getTEXTSIZE() const { return m_impl->header.textsize; }
void OdDbDatabase::setTEXTSIZE(double s) {
    ++m_impl->changes;
    m_impl->header.textsize = s;
}
OdGePoint3d OdDbDatabase::getINSBASE() const { return m_impl->header.insbase; }
void OdDbDatabase::setINSBASE(const OdGePoint3d& p) {
    ++m_impl->changes;
    m_impl->header.insbase = p;
}
OdGePoint3d OdDbDatabase::getEXTMIN() const { return m_impl->header.extmin; }
OdGePoint3d OdDbDatabase::getEXTMAX() const { return m_impl->header.extmax; }
OdInt16 OdDbDatabase::getINSUNITS() const { return m_impl->header.insunits; }
void OdDbDatabase::setINSUNITS(OdInt16 u) {
    ++m_impl->changes;
    m_impl->header.insunits = u;
}
OdDb::MeasurementValue OdDbDatabase::getMEASUREMENT() const { return (OdDb::MeasurementValue)m_impl->header.measurement; }
void OdDbDatabase::setMEASUREMENT(OdDb::MeasurementValue v) {
    ++m_impl->changes;
    m_impl->header.measurement = (OdInt16)v;
}
OdInt16 OdDbDatabase::getPDMODE() const { return m_impl->header.pdmode; }
void OdDbDatabase::setPDMODE(OdInt16 m) {
    ++m_impl->changes;
    m_impl->header.pdmode = m;
}
double OdDbDatabase::getPDSIZE() const { return m_impl->header.pdsize; }
void OdDbDatabase::setPDSIZE(double s) {
    ++m_impl->changes;
    m_impl->header.pdsize = s;
}
bool OdDbDatabase::getMIRRTEXT() const { return m_impl->header.mirrtext; }
void OdDbDatabase::setMIRRTEXT(bool m) {
    ++m_impl->changes;
    m_impl->header.mirrtext = m;
}
OdGePoint3d OdDbDatabase::getUCSORG() const { return m_impl->header.ucsorg; }
OdGeVector3d OdDbDatabase::getUCSXDIR() const { return m_impl->header.ucsxdir; }
OdGeVector3d OdDbDatabase::getUCSYDIR() const { return m_impl->header.ucsydir; }
// Origin and axes change together and count as one change. The axes are stored with the length and
// angle they come in.
void OdDbDatabase::setUCS(const OdGePoint3d& o, const OdGeVector3d& x, const OdGeVector3d& y) {
    ++m_impl->changes;
    m_impl->header.ucsorg = o;
    m_impl->header.ucsxdir = x;
    m_impl->header.ucsydir = y;
}

// Measures model space and stores the box in the header, without raising the change count. With
// exact set, each block reference is asked for its own extents; otherwise the box of its
// definition is measured once and reused, which pays off when one block is inserted many times.
OdResult OdDbDatabase::updateExt(bool exact) {
    OdGeExtents3d ext;
    OdDbBlockTableRecord* ms = stubObject<OdDbBlockTableRecord>(m_impl->modelSpace);
    // The box of each definition, once, for the quick answer: a reference
    // then counts as its definition's box carried by its transformation
    // (exact when it is not turned, a little large when it is).
    std::unordered_map<OdDbStub*, OdGeExtents3d> definitions;
    // The reference returned stays good while further boxes are added, since an unordered_map does
    // not move its elements when it grows. An id that is no block record gives an empty box, which
    // is remembered as well.
    auto definitionBox = [&](OdDbStub* block) -> const OdGeExtents3d& {
        auto it = definitions.find(block);
        if (it != definitions.end()) return it->second;
        OdGeExtents3d box;
        if (OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(block)) {
            for (OdDbStub* s : btr->entityStubs()) {
                if (!s->object || s->erased) continue;
                OdDbEntity* e = static_cast<OdDbEntity*>(s->object);
                // The definition of a variable attribute is not shown by a reference; the
                // reference carries attributes of its own, which are added further down. A
                // constant one belongs to the block and counts here.
                if (e->isKindOf(OdDbAttributeDefinition::desc()) && !static_cast<OdDbAttributeDefinition*>(e)->isConstant())
                    continue;
                OdGeExtents3d ee;
                // A reference nested in the definition is measured through its own extents and
                // does not come back into this lambda.
                OdResult r = e->isKindOf(OdDbBlockReference::desc()) ? e->getGeomExtents(ee) : e->cachedGeomExtents(ee);
                if (r == eOk) box.addExt(ee);
            }
        }
        return definitions[block] = box;
    };
    if (ms) {
        for (OdDbStub* s : ms->entityStubs()) {
            // An entry can stay in the list after its object is erased or gone, so both are tested
            // before the cast.
            if (!s->object || s->erased) continue;
            OdDbEntity* ent = static_cast<OdDbEntity*>(s->object);
            OdGeExtents3d e;
            if (!ent->isKindOf(OdDbBlockReference::desc())) {
                if (ent->cachedGeomExtents(e) == eOk) ext.addExt(e);
                continue;
            }
            OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(ent);
            if (exact) {
                if (ref->getGeomExtents(e) == eOk) ext.addExt(e);
                continue;
            }
            e = definitionBox((OdDbStub*)ref->blockTableRecord());
            // A circle of radius 1 has a box 2 wide; turned by 45 degrees that box counts as 2.83,
            // though the circle is still 2 wide. An empty definition has no valid box and is
            // passed over, as there are no corners to transform.
            if (e.isValidExtents()) ext.addExt(e.transformBy(ref->blockTransform()));
            // Attributes belong to the reference and not to the definition, so the shared box
            // lacks them. Their boxes are added as they are, without the reference's
            // transformation.
            for (OdDbStub* a : ref->attributeStubs()) {
                OdGeExtents3d ae;
                if (a->object && !a->erased && static_cast<OdDbEntity*>(a->object)->cachedGeomExtents(ae) == eOk)
                    ext.addExt(ae);
            }
        }
    }
    m_impl->header.extmin = ext.minPoint();
    m_impl->header.extmax = ext.maxPoint();
    return eOk;
}

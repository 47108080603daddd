// Symbol tables, their iterator, and the simple records (layer, text style,
// linetype, registered application, UCS, view, viewport).
#include <algorithm>
#include <cwctype>

#include "DbBlockTable.h"
#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbRegAppTable.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbViewportTable.h"
#include "DxfIo.h"
#include "RxInit.h"

// Keeps named records in tables, walks over them, and moves the simple record kinds to and from
// DXF groups. A table has two views of its records: m_records, the stubs in order of addition with
// erased ones left in place, and m_index, which finds a live record by its upper-cased name.
// Adding, renaming, erasing and unerasing go through the index, so a change to one of these paths
// must keep it in step with the names. For DXF, a record writes its base class's marker first and
// then its own groups, while reading takes one group at a time and hands unknown codes to the base
// class.
ODDB_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
ODRX_DEFINE_BUILTIN(OdDbSymbolTableIterator, OdRxObject)

#define DEFINE_TABLE(Table, Record)                                     \
    ODDB_DEFINE_MEMBERS(Table, OdDbSymbolTable)                         \
    OdRxClass* Table::recordClass() const { return Record::desc(); }
DEFINE_TABLE(OdDbBlockTable, OdDbBlockTableRecord)
DEFINE_TABLE(OdDbLayerTable, OdDbLayerTableRecord)
DEFINE_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord)
DEFINE_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord)
DEFINE_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord)
DEFINE_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord)
DEFINE_TABLE(OdDbUCSTable, OdDbUCSTableRecord)
DEFINE_TABLE(OdDbViewTable, OdDbViewTableRecord)
DEFINE_TABLE(OdDbViewportTable, OdDbViewportTableRecord)
#undef DEFINE_TABLE

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbRegAppTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbViewTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbSymbolTableRecord)

#define WRITE_CHECK() assertWriteEnabled()

// --- The table

OdDbSymbolTable::~OdDbSymbolTable() = default;

// Names compare without regard to case because lookups and index updates all go through this form:
// "Walls" and "WALLS" both become "WALLS". The record keeps its own spelling in m_name.
std::wstring OdDbSymbolTable::key(const OdString& name) {
    std::wstring k = name.wide();
    for (auto& c : k) c = (wchar_t)std::towupper((wint_t)c);
    return k;
}

// The class that addRecord demands of a new record. The base table takes any symbol table record,
// and the tables defined by the macro above narrow it to their own kind.
OdRxClass* OdDbSymbolTable::recordClass() const { return OdDbSymbolTableRecord::desc(); }

OdDbStub* OdDbSymbolTable::findStub(const OdString& name) const {
    auto it = m_index.find(key(name));
    return it == m_index.end() ? nullptr : it->second;
}

// emplace leaves an existing entry alone, so if two records share a name the one indexed first
// stays findable. Callers that must not lose a record check findStub beforehand, as subErase does.
void OdDbSymbolTable::indexRecord(OdDbStub* record) {
    OdDbSymbolTableRecord* r = stubObject<OdDbSymbolTableRecord>(record);
    if (r) m_index.emplace(key(r->getName()), record);
}

// Looks the entry up by the record's current name, so it has to run before that name changes. The
// stub is compared as well, because the name may by now belong to another record, whose entry must
// stay.
void OdDbSymbolTable::unindexRecord(OdDbStub* record) {
    OdDbSymbolTableRecord* r = stubObject<OdDbSymbolTableRecord>(record);
    if (!r) return;
    auto it = m_index.find(key(r->getName()));
    if (it != m_index.end() && it->second == record) m_index.erase(it);
}

// The old entry goes before the new one is written. With a change of case only, "Walls" to
// "WALLS", both keys are equal, and the opposite order would erase the entry just made. The
// assignment overwrites whatever holds the new name, so setName rules out a clash first.
void OdDbSymbolTable::renameRecord(OdDbStub* record, const OdString& oldName, const OdString& newName) {
    auto it = m_index.find(key(oldName));
    if (it != m_index.end() && it->second == record) m_index.erase(it);
    m_index[key(newName)] = record;
}

// Counting starts at the number of stubs, erased ones included, which usually hits a free name at
// once. With 5 stubs and prefix "*U" the first try is "*U5", and if that is taken, "*U6" follows.
// Only names in the index count as taken.
OdString OdDbSymbolTable::nextAnonymousName(const OdString& prefix) const {
    for (unsigned n = (unsigned)m_records.size();; ++n) {
        OdString name = prefix + OdString().format(L"%u", n);
        if (!findStub(name)) return name;
    }
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool openErased) const {
    OdDbObjectId id = getAt(name, openErased);
    if (id.isNull()) return OdDbSymbolTableRecordPtr();
    return OdDbSymbolTableRecord::cast(id.openObject(mode, openErased).get());
}

// A live record wins. Erased records are no longer in the index, so they are found by a linear
// search of m_records, run backwards so that the latest added of several erased records with the
// same name is returned. An unknown name gives a null id.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const {
    if (OdDbStub* s = findStub(name)) return OdDbObjectId(s);
    if (getErasedRecord) {
        std::wstring k = key(name);
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            OdDbSymbolTableRecord* r = stubObject<OdDbSymbolTableRecord>(*it);
            if (r && key(r->getName()) == k) return OdDbObjectId(*it);
        }
    }
    return OdDbObjectId();
}

bool OdDbSymbolTable::has(const OdString& name) const { return findStub(name) != nullptr; }

// Unlike the test by name, this searches the stubs themselves, in linear time, and an erased
// record counts as absent although its stub is still in m_records.
bool OdDbSymbolTable::has(const OdDbObjectId& id) const {
    OdDbStub* s = (OdDbStub*)id;
    return s && !s->erased && std::find(m_records.begin(), m_records.end(), s) != m_records.end();
}

// The public way in: a table that is not open for write throws, while a record that addRecord
// turns down is reported by a null id.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
    if (!isWriteEnabled()) throw OdError(eNotOpenForWrite, OdString(L"The table is not open for write"));
    return addRecord(record);
}

// Refuses with a null id, before anything is changed, a null record, one that is already in a
// database, a table without a stub of its own, a record of the wrong class and an empty name. Only
// after the duplicate check does the database make the stub, owned by this table and given the
// handle passed in.
OdDbObjectId OdDbSymbolTable::addRecord(OdDbSymbolTableRecord* record, OdUInt64 handle) {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!record || record->isDBRO() || !self) return OdDbObjectId();
    if (!record->isKindOf(recordClass())) return OdDbObjectId();
    OdString name = record->getName();
    if (name.isEmpty()) return OdDbObjectId();
    // "*U", "*D", "*T" ...: the next anonymous block of that kind.
    if (name.getLength() == 2 && name[0] == L'*' && isKindOf(OdDbBlockTable::desc())) {
        // Only the bare two-character prefix is completed, so "*U" becomes, say, "*U5", while a
        // full name such as "*U12" is kept as given. The record is renamed too, since its name and
        // its index key must agree.
        name = nextAnonymousName(name);
        record->setName(name);
    }
    // Has to follow the anonymous naming, as it tests the final name. It also guarantees that the
    // emplace below really inserts.
    if (findStub(name)) return OdDbObjectId();
    OdDbDatabaseImpl* db = dbImpl(self);
    OdDbStub* s = db->add(record, self, handle);
    // List and index are both filled before becameResident is called, so the record can already be
    // found by name and by position at that point.
    m_records.push_back(s);
    m_index.emplace(key(name), s);
    OdDbObjectAccess::touch(this);
    OdDbObjectAccess::becameResident(record);
    return OdDbObjectId(s);
}

// Takes only the name out of the index. The stub stays in m_records, so the positions held by
// iterators do not shift, and the erased flag is not touched here.
OdResult OdDbSymbolTable::removeRecord(const OdDbObjectId& id) {
    OdDbStub* s = (OdDbStub*)id;
    if (!s || std::find(m_records.begin(), m_records.end(), s) == m_records.end()) return eKeyNotFound;
    unindexRecord(s);
    return eOk;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
    OdDbSymbolTableIteratorPtr it = OdDbSymbolTableIterator::createObject();
    it->m_table = this;
    it->start(atBeginning, skipDeleted);
    return it;
}

// Counts live records only, so the result can be smaller than the size of recordStubs(), which is
// the range an iterator covers.
OdUInt32 OdDbSymbolTable::numRecords() const {
    OdUInt32 n = 0;
    for (OdDbStub* s : m_records)
        if (!s->erased) ++n;
    return n;
}

void OdDbSymbolTable::dxfOutFields(OdDxfOut& out) const { out.subclass("AcDbSymbolTable"); }

// --- The iterator

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    if (m_table.isNull()) return;
    // On an empty table a backward start gives 0 - 1 = -1, which done() treats as finished. The
    // cast to a signed type comes before the subtraction for that reason.
    m_index = atBeginning ? 0 : (long)m_table->recordStubs().size() - 1;
    skip(atBeginning, skipDeleted);
}

// The position can run off either end, since steps go both ways. The size is read afresh on each
// call, so records added during a walk are still reached by a forward one.
bool OdDbSymbolTableIterator::done() const {
    return m_table.isNull() || m_index < 0 || m_index >= (long)m_table->recordStubs().size();
}

// Once the walk is over, stepping does nothing: an iterator that has run off the end cannot be
// stepped back in, only moved by start or seek.
void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    if (done()) return;
    m_index += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

// Moves on in the direction of travel until it meets a live record or an end. With stubs live,
// erased, erased, live, a forward step from position 0 lands on 1 and is carried to 3.
void OdDbSymbolTableIterator::skip(bool forward, bool skipDeleted) {
    if (!skipDeleted) return;
    while (!done() && m_table->recordStubs()[(size_t)m_index]->erased) m_index += forward ? 1 : -1;
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
    return done() ? OdDbObjectId() : OdDbObjectId(m_table->recordStubs()[(size_t)m_index]);
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErased) const {
    OdDbObjectId id = getRecordId();
    if (id.isNull()) return OdDbSymbolTableRecordPtr();
    return OdDbSymbolTableRecord::cast(id.openObject(mode, openErased).get());
}

// Goes to the stub even if it is erased, as no skipping follows. When the id is not in the table
// the position stays as it was.
bool OdDbSymbolTableIterator::seek(const OdDbObjectId& id) {
    if (m_table.isNull()) return false;
    const auto& v = m_table->recordStubs();
    auto it = std::find(v.begin(), v.end(), (OdDbStub*)id);
    if (it == v.end()) return false;
    m_index = (long)(it - v.begin());
    return true;
}

// --- Records

OdResult OdDbSymbolTableRecord::setName(const OdString& name) {
    // Failures come back as result codes, and each is returned before the index or m_name is
    // changed.
    if (name.isEmpty()) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    OdDbSymbolTable* table = stubObjectIf<OdDbSymbolTable>(OdDbObjectAccess::owner(this));
    OdDbStub* self = OdDbObjectAccess::stub(this);
    // Only a live record in a table has an index entry to move. A new record without an owner, or
    // an erased one, just takes the name, and a clash is then caught later by addRecord or by
    // subErase when unerasing.
    if (table && self && !isErased()) {
        OdDbStub* other = table->findStub(name);
        // Finding the record itself is no clash: it happens when the new name differs from the old
        // one only in case.
        if (other && other != self) return eDuplicateRecordName;
        assertWriteEnabled();
        // Needs the old name to find the old entry, so m_name is assigned only afterwards.
        table->renameRecord(self, m_name, name);
    } else {
        assertWriteEnabled();
    }
    m_name = name;
    return eOk;
}

// Erasing frees the name for another record while this one keeps it in m_name. Unerasing is
// refused if the name has been taken meanwhile; otherwise indexRecord would leave the other entry
// in place and this record would be live but not findable by name.
OdResult OdDbSymbolTableRecord::subErase(bool erasing) {
    OdDbSymbolTable* table = stubObjectIf<OdDbSymbolTable>(OdDbObjectAccess::owner(this));
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!table || !self) return eOk;
    if (erasing) {
        table->unindexRecord(self);
    } else {
        if (table->findStub(m_name)) return eDuplicateRecordName;
        table->indexRecord(self);
    }
    return eOk;
}

void OdDbSymbolTableRecord::dxfOutFields(OdDxfOut& out) const { out.subclass("AcDbSymbolTableRecord"); }

// End of the chain for the derived readers: takes the name and the flags and reports other codes
// as not handled. The name goes straight into m_name, without the duplicate check and index update
// of setName.
bool OdDbSymbolTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_name = in.str(g); return true;
        case 70: m_flags = (OdInt16)in.i16(g); return true;
        default: return false;
    }
}

// --- Layer

OdDbLayerTableRecord::OdDbLayerTableRecord() { m_color.setColorIndex(7); }

// Stores the colour as given, without the mapping that setColorIndex applies, which is why
// dxfOutFields checks the index again.
void OdDbLayerTableRecord::setColor(const OdCmColor& c) { WRITE_CHECK(); m_color = c; }
void OdDbLayerTableRecord::setColorIndex(OdUInt16 i) {
    WRITE_CHECK();
    // A layer has a colour of its own: by layer or by block mean white.
    m_color.setColorIndex(i == 0 || i >= 256 ? 7 : i);
}
void OdDbLayerTableRecord::setLinetypeObjectId(OdDbObjectId id) { WRITE_CHECK(); m_linetype = (OdDbStub*)id; }
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight w) { WRITE_CHECK(); m_lineWeight = (OdInt16)w; }
void OdDbLayerTableRecord::setIsOff(bool v) { WRITE_CHECK(); m_off = v; }
// Frozen, locked and the viewport default share m_flags as bits 1, 4 and 2, the same bits that go
// out in group 70. Off and plottable are separate members because they travel in other groups.
void OdDbLayerTableRecord::setIsFrozen(bool v) { WRITE_CHECK(); m_flags = (OdInt16)(v ? (m_flags | 1) : (m_flags & ~1)); }
void OdDbLayerTableRecord::setIsLocked(bool v) { WRITE_CHECK(); m_flags = (OdInt16)(v ? (m_flags | 4) : (m_flags & ~4)); }
void OdDbLayerTableRecord::setVPDFLT(bool v) { WRITE_CHECK(); m_flags = (OdInt16)(v ? (m_flags | 2) : (m_flags & ~2)); }
void OdDbLayerTableRecord::setIsPlottable(bool v) { WRITE_CHECK(); m_plottable = v; }
void OdDbLayerTableRecord::setDescription(const OdString& d) { WRITE_CHECK(); m_description = d; }

void OdDbLayerTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbLayerTableRecord");
    out.str(2, m_name);
    // Keeps the three bits the setters manage and drops others that came in from a file: flags of
    // 68 (64 + 4) go out as 4.
    out.i16(70, m_flags & 7);
    int index = m_color.colorIndex();
    if (index < 1 || index > 255) index = 7;
    // The sign carries the off state: colour 3 goes out as 3 when the layer is on and as -3 when
    // it is off. The index must therefore not be 0, which has no sign, and the range check above
    // sees to that.
    out.i16(62, m_off ? -index : index);
    if (m_color.isByColor()) out.i32(420, (long)m_color.rgb());
    // A linetype that is unset or has been erased is written as Continuous, so the file does not
    // refer to a record that is gone.
    OdString lt = m_linetype && !m_linetype->erased ? OdDxfOut::nameOf(m_linetype) : OdString(L"Continuous");
    out.str(6, lt);
    // Written only for a layer that does not plot. When the group is absent the reader leaves
    // m_plottable at its initial value.
    if (!m_plottable) out.i16(290, 0);
    out.i16(370, m_lineWeight);
}

bool OdDbLayerTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 62: {
            int c = in.i16(g);
            // Reverses the sign rule of the writer: -3 gives an off layer with colour 3. An index
            // outside 1 to 255 becomes 7.
            m_off = c < 0;
            if (c < 0) c = -c;
            // A true colour from group 420 takes precedence whichever group comes first: here it
            // is not overwritten, and a 420 that follows replaces the index.
            if (!m_color.isByColor()) m_color.setColorIndex((OdUInt16)(c == 0 || c > 255 ? 7 : c));
            return true;
        }
        case 420: {
            long rgb = in.i32(g);
            // The casts keep the low 8 bits of each shift, so 16744448 (FF8000 in hex) splits into
            // 255, 128 and 0.
            m_color.setRGB((OdUInt8)(rgb >> 16), (OdUInt8)(rgb >> 8), (OdUInt8)rgb);
            return true;
        }
        case 6: m_linetype = in.linetype(g); return true;
        case 290: m_plottable = in.i16(g) != 0; return true;
        case 370: m_lineWeight = (OdInt16)in.i16(g); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// --- Text style

void OdDbTextStyleTableRecord::setFileName(const OdString& n) { WRITE_CHECK(); m_fileName = n; }
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& n) { WRITE_CHECK(); m_bigFontFileName = n; }
void OdDbTextStyleTableRecord::setTextSize(double s) { WRITE_CHECK(); m_textSize = s; }
void OdDbTextStyleTableRecord::setXScale(double s) { WRITE_CHECK(); m_xScale = s; }
void OdDbTextStyleTableRecord::setObliquingAngle(double a) { WRITE_CHECK(); m_obliquingAngle = a; }
void OdDbTextStyleTableRecord::setPriorSize(double s) { WRITE_CHECK(); m_priorSize = s; }
// Bit 4 of m_flags is vertical text and bit 1 marks a shape file, and dxfOutFields lets just these
// two through with its mask of 5. setFlagBits below fills a different member, m_generation, which
// goes out in group 71.
void OdDbTextStyleTableRecord::setIsVertical(bool v) { WRITE_CHECK(); m_flags = (OdInt16)(v ? (m_flags | 4) : (m_flags & ~4)); }
void OdDbTextStyleTableRecord::setIsShapeFile(bool v) { WRITE_CHECK(); m_flags = (OdInt16)(v ? (m_flags | 1) : (m_flags & ~1)); }
void OdDbTextStyleTableRecord::setFlagBits(OdUInt8 f) { WRITE_CHECK(); m_generation = f; }
void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitch) {
    WRITE_CHECK();
    m_typeface = typeface;
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitch;
}
void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitch) const {
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitch = m_pitchAndFamily;
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbTextStyleTableRecord");
    out.str(2, m_name);
    out.i16(70, m_flags & 5);
    out.real(40, m_textSize);
    out.real(41, m_xScale);
    // Angles use the angle helpers on both the writing and the reading side, not real, so the two
    // calls must be changed together.
    out.angle(50, m_obliquingAngle);
    out.i16(71, m_generation);
    out.real(42, m_priorSize);
    out.str(3, m_fileName);
    out.str(4, m_bigFontFileName);
}

bool OdDbTextStyleTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 40: m_textSize = in.real(g); return true;
        case 41: m_xScale = in.real(g); return true;
        case 50: m_obliquingAngle = in.angle(g); return true;
        case 71: m_generation = (OdUInt8)in.i16(g); return true;
        case 42: m_priorSize = in.real(g); return true;
        case 3: m_fileName = in.str(g); return true;
        case 4: m_bigFontFileName = in.str(g); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// --- Linetype

OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int i) {
    // All access by index from the getters and setters below comes through here or the const twin,
    // so a negative or too large index throws instead of reading outside the vector.
    if (i < 0 || i >= (int)m_dashes.size()) throw OdError_InvalidIndex();
    return m_dashes[(size_t)i];
}
const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int i) const {
    if (i < 0 || i >= (int)m_dashes.size()) throw OdError_InvalidIndex();
    return m_dashes[(size_t)i];
}

void OdDbLinetypeTableRecord::setComments(const OdString& c) { WRITE_CHECK(); m_comments = c; }
// Stored on its own: neither this setter nor those for the dashes derive one from the other, so
// the caller keeps the pattern length in line with the dash lengths.
void OdDbLinetypeTableRecord::setPatternLength(double l) { WRITE_CHECK(); m_patternLength = l; }
void OdDbLinetypeTableRecord::setIsScaledToFit(bool v) { WRITE_CHECK(); m_scaledToFit = v; }
void OdDbLinetypeTableRecord::setNumDashes(int n) {
    WRITE_CHECK();
    // A negative count is treated as 0, since the cast to size_t would turn it into a huge size.
    // Shrinking drops dashes from the end and growing appends default ones.
    m_dashes.resize((size_t)std::max(0, n));
}
double OdDbLinetypeTableRecord::dashLengthAt(int i) const { return dash(i).length; }
void OdDbLinetypeTableRecord::setDashLengthAt(int i, double l) { WRITE_CHECK(); dash(i).length = l; }
OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int i) const { return OdDbObjectId(dash(i).shapeStyle); }
void OdDbLinetypeTableRecord::setShapeStyleAt(int i, OdDbObjectId id) { WRITE_CHECK(); dash(i).shapeStyle = (OdDbStub*)id; }
OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int i) const { return dash(i).shapeNumber; }
void OdDbLinetypeTableRecord::setShapeNumberAt(int i, OdUInt16 n) { WRITE_CHECK(); dash(i).shapeNumber = n; }
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int i) const { return dash(i).offset; }
void OdDbLinetypeTableRecord::setShapeOffsetAt(int i, const OdGeVector2d& v) { WRITE_CHECK(); dash(i).offset = v; }
double OdDbLinetypeTableRecord::shapeScaleAt(int i) const { return dash(i).scale; }
void OdDbLinetypeTableRecord::setShapeScaleAt(int i, double s) { WRITE_CHECK(); dash(i).scale = s; }
double OdDbLinetypeTableRecord::shapeRotationAt(int i) const { return dash(i).rotation; }
void OdDbLinetypeTableRecord::setShapeRotationAt(int i, double r) { WRITE_CHECK(); dash(i).rotation = r; }
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int i) const { return dash(i).ucsOriented; }
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int i, bool v) { WRITE_CHECK(); dash(i).ucsOriented = v; }
OdString OdDbLinetypeTableRecord::textAt(int i) const { return dash(i).text; }
void OdDbLinetypeTableRecord::setTextAt(int i, const OdString& t) {
    WRITE_CHECK();
    dash(i).text = t;
    // An empty text turns the dash back from a text dash into a plain one or a shape, depending on
    // shapeStyle. The writer goes by this flag, not by the text.
    dash(i).hasText = !t.isEmpty();
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbLinetypeTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
    out.str(3, m_comments);
    out.i16(72, 65);
    out.i16(73, (int)m_dashes.size());
    out.real(40, m_patternLength);
    for (const Dash& d : m_dashes) {
        out.real(49, d.length);
        // A dash with neither text nor a shape style is plain and ends after groups 49 and 74. The
        // others go on with number, style, scale, rotation and offset.
        bool complex = d.hasText || d.shapeStyle;
        // Text excludes shape: a text dash turned with the UCS gives 1 + 2 = 3, a shape dash
        // without it 4. If both text and a style are set, the style belongs to the text, and group
        // 75 goes out as 0.
        int flags = (d.ucsOriented ? 1 : 0) | (d.hasText ? 2 : 0) | (!d.hasText && d.shapeStyle ? 4 : 0);
        out.i16(74, flags);
        if (!complex) continue;
        out.i16(75, d.hasText ? 0 : d.shapeNumber);
        out.handle(340, d.shapeStyle);
        out.real(46, d.scale);
        out.angle(50, d.rotation);
        out.real(44, d.offset.x);
        out.real(45, d.offset.y);
        if (d.hasText) out.str(9, d.text);
    }
}

// Works in two stages. Groups of the linetype as a whole come first, along with 49, which opens a
// new dash. The rest describe the dash opened last, so their meaning depends on the order of
// groups in the file.
bool OdDbLinetypeTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 3: m_comments = in.str(g); return true;
        case 72: return true;
        // The count is only a hint, and a damaged file may give any number.
        case 73: m_dashes.reserve((size_t)std::clamp(in.i16(g), 0, 1000)); return true;
        case 40: m_patternLength = in.real(g); return true;
        case 49: m_dashes.emplace_back(); m_dashes.back().length = in.real(g); return true;
        default: break;
    }
    // Before the first 49 there is no dash to fill, and back() on an empty vector is undefined.
    // Such groups go to the base class, which still takes the name and the flags.
    if (m_dashes.empty()) return OdDbSymbolTableRecord::dxfInField(in, g);
    Dash& d = m_dashes.back();
    switch (g.code) {
        case 74: {
            // Bit 4 is not read: a dash without text counts as a shape once its style is set.
            int f = in.i16(g);
            d.ucsOriented = (f & 1) != 0;
            d.hasText = (f & 2) != 0;
            return true;
        }
        case 75: d.shapeNumber = (OdUInt16)in.i16(g); return true;
        case 340: in.deferHandle(&d.shapeStyle, in.handle(g)); return true;
        case 46: d.scale = in.real(g); return true;
        case 50: d.rotation = in.angle(g); return true;
        case 44: d.offset.x = in.real(g); return true;
        case 45: d.offset.y = in.real(g); return true;
        // Sets the flag as well, so text is kept even if group 74 did not announce it.
        case 9: d.text = in.str(g); d.hasText = true; return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// --- Registered application

void OdDbRegAppTableRecord::dxfOutFields(OdDxfOut& out) const {
    // Nothing but the name is specific to this record, so reading is left to the base class.
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbRegAppTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
}

// --- UCS

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& p) { WRITE_CHECK(); m_origin = p; }
// The axes are stored as given, neither normalised nor checked for being perpendicular, so that is
// up to the caller.
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& v) { WRITE_CHECK(); m_xAxis = v; }
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& v) { WRITE_CHECK(); m_yAxis = v; }

void OdDbUCSTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbUCSTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
    // Each point takes three codes, 10 apart: the origin is read back from 10, 20 and 30, the axes
    // from 11, 21, 31 and 12, 22, 32.
    out.point(10, m_origin);
    out.point(11, m_xAxis);
    out.point(12, m_yAxis);
    // This group and the next are constants with no member behind them, and the reader leaves them
    // to the base class, which reports them as not handled.
    out.i16(79, 0);
    out.real(146, 0.0);
}

bool OdDbUCSTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_origin.x = in.real(g); return true;
        case 20: m_origin.y = in.real(g); return true;
        case 30: m_origin.z = in.real(g); return true;
        case 11: m_xAxis.x = in.real(g); return true;
        case 21: m_xAxis.y = in.real(g); return true;
        case 31: m_xAxis.z = in.real(g); return true;
        case 12: m_yAxis.x = in.real(g); return true;
        case 22: m_yAxis.y = in.real(g); return true;
        case 32: m_yAxis.z = in.real(g); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// --- View

void OdDbViewTableRecord::setCenterPoint(const OdGePoint2d& p) { WRITE_CHECK(); m_center = p; }
void OdDbViewTableRecord::setHeight(double h) { WRITE_CHECK(); m_height = h; }
void OdDbViewTableRecord::setWidth(double w) { WRITE_CHECK(); m_width = w; }
void OdDbViewTableRecord::setViewDirection(const OdGeVector3d& v) { WRITE_CHECK(); m_direction = v; }
void OdDbViewTableRecord::setTarget(const OdGePoint3d& p) { WRITE_CHECK(); m_target = p; }
void OdDbViewTableRecord::setViewTwist(double a) { WRITE_CHECK(); m_twist = a; }
void OdDbViewTableRecord::setLensLength(double l) { WRITE_CHECK(); m_lensLength = l; }

// The height and width are both stored and written as such, in 40 and 41. In the viewport record
// below 41 holds an aspect ratio instead, so the two writers are not interchangeable.
void OdDbViewTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbViewTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
    out.real(40, m_height);
    out.point2d(10, m_center);
    out.real(41, m_width);
    out.point(11, m_direction);
    out.point(12, m_target);
    out.real(42, m_lensLength);
    out.real(43, 0.0);
    out.real(44, 0.0);
    out.angle(50, m_twist);
    out.i16(71, 0);
}

bool OdDbViewTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 40: m_height = in.real(g); return true;
        case 10: m_center.x = in.real(g); return true;
        case 20: m_center.y = in.real(g); return true;
        case 41: m_width = in.real(g); return true;
        case 11: m_direction.x = in.real(g); return true;
        case 21: m_direction.y = in.real(g); return true;
        case 31: m_direction.z = in.real(g); return true;
        case 12: m_target.x = in.real(g); return true;
        case 22: m_target.y = in.real(g); return true;
        case 32: m_target.z = in.real(g); return true;
        case 42: m_lensLength = in.real(g); return true;
        case 50: m_twist = in.angle(g); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// --- Viewport

void OdDbViewportTableRecord::setCenterPoint(const OdGePoint2d& p) { WRITE_CHECK(); m_center = p; }
void OdDbViewportTableRecord::setHeight(double h) { WRITE_CHECK(); m_height = h; }
void OdDbViewportTableRecord::setWidth(double w) {
    WRITE_CHECK();
    // Only the ratio is kept, so the height has to be set first: width 30 at height 20 gives 1.5.
    // Raising the height to 40 afterwards keeps 1.5 and thus means a width of 60. With a height of
    // 0 or less the ratio stays unchanged, which avoids dividing by zero.
    if (m_height > 0.0) m_aspect = w / m_height;
}
void OdDbViewportTableRecord::setViewDirection(const OdGeVector3d& v) { WRITE_CHECK(); m_direction = v; }
void OdDbViewportTableRecord::setTarget(const OdGePoint3d& p) { WRITE_CHECK(); m_target = p; }
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& p) { WRITE_CHECK(); m_lowerLeft = p; }
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& p) { WRITE_CHECK(); m_upperRight = p; }

void OdDbViewportTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbViewportTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
    out.point2d(10, m_lowerLeft);
    out.point2d(11, m_upperRight);
    out.point2d(12, m_center);
    // From here on, groups given as literals are fixed settings without a member, and they are the
    // same for each viewport written.
    out.point2d(13, OdGePoint2d(0.0, 0.0));
    out.point2d(14, OdGePoint2d(10.0, 10.0));
    out.point2d(15, OdGePoint2d(10.0, 10.0));
    out.point(16, m_direction);
    out.point(17, m_target);
    out.real(40, m_height);
    out.real(41, m_aspect);
    out.real(42, 50.0);
    out.real(43, 0.0);
    out.real(44, 0.0);
    out.real(50, 0.0);
    out.real(51, 0.0);
    out.i16(71, 0);
    out.i16(72, 1000);
    out.i16(73, 1);
    out.i16(74, 3);
    out.i16(75, 0);
    out.i16(76, 0);
    out.i16(77, 0);
    out.i16(78, 0);
}

// Codes 10 to 12 mean other things than in the view record: two corners and a centre, all in 2D,
// so there is no 30, 31 or 32. Direction and target are the 3D values, at 16 and 17.
bool OdDbViewportTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 10: m_lowerLeft.x = in.real(g); return true;
        case 20: m_lowerLeft.y = in.real(g); return true;
        case 11: m_upperRight.x = in.real(g); return true;
        case 21: m_upperRight.y = in.real(g); return true;
        case 12: m_center.x = in.real(g); return true;
        case 22: m_center.y = in.real(g); return true;
        case 16: m_direction.x = in.real(g); return true;
        case 26: m_direction.y = in.real(g); return true;
        case 36: m_direction.z = in.real(g); return true;
        case 17: m_target.x = in.real(g); return true;
        case 27: m_target.y = in.real(g); return true;
        case 37: m_target.z = in.real(g); return true;
        case 40: m_height = in.real(g); return true;
        case 41: m_aspect = in.real(g); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

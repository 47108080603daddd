// Dimension styles: the DIM variables, written with their DXF group codes.
#include "EntityIndex.h"
#include "DbDimStyleTableRecord.h"

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DxfIo.h"
#include "RxInit.h"

// Holds the dimension variables of a style and moves them to and from DXF. DimVarList.h is
// expanded four times, each with its own ODDB_DIMVAR, into defaults, setters, writer and reader,
// so that one list keeps them in step. The arrow blocks are handled apart: each has a name and a
// slot in m_blockRead, 0 to 3 for m_dimblk, m_dimblk1, m_dimblk2 and m_dimldrblk. arrowName
// chooses between the two, and blockByName finds the block in the database.
ODDB_DEFINE_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord)

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() {
#define ODDB_DIMVAR(type, getter, Setter, code, def) m_##getter = (type)(def);
#include "DimVarList.h"
#undef ODDB_DIMVAR
}

#define ODDB_DIMVAR(type, getter, Setter, code, def) \
    void OdDbDimStyleTableRecord::set##Setter(type value) { \
        assertWriteEnabled();                                \
        m_##getter = value;                                  \
    }
#include "DimVarList.h"
#undef ODDB_DIMVAR

void OdDbDimStyleTableRecord::setDimpost(const OdString& t) { assertWriteEnabled(); m_dimpost = t; }
void OdDbDimStyleTableRecord::setDimapost(const OdString& t) { assertWriteEnabled(); m_dimapost = t; }
void OdDbDimStyleTableRecord::setDimtxsty(OdDbObjectId id) { assertWriteEnabled(); m_dimtxsty = (OdDbStub*)id; }

// A name that is set wins; the block read by handle counts while the name is empty. Its name is
// worked out at each call, so nothing has to be looked up during reading.
OdString OdDbDimStyleTableRecord::arrowName(const OdString& name, int slot) const {
    if (!name.isEmpty() || !m_blockRead[slot]) return name;
    return OdDxfOut::nameOf(m_blockRead[slot]);
}

OdDbObjectId OdDbDimStyleTableRecord::blockByName(const OdString& name) const {
    OdDbDatabase* db = database();
    if (!db || name.isEmpty()) return OdDbObjectId();
    return OdDbObjectId(db->impl()->findBlock(name));
}

OdDbObjectId OdDbDimStyleTableRecord::dimblk() const { return blockByName(arrowName(m_dimblk, 0)); }
void OdDbDimStyleTableRecord::setDimblk(const OdString& name) {
    assertWriteEnabled();
    m_dimblk = name;
    // Without this, setting an empty name would bring back the block read from the file, because
    // arrowName falls back to the slot.
    m_blockRead[0] = nullptr;
}
// The arrow is kept by name and not by id, so this goes through the other overload, which clears
// the slot as well.
void OdDbDimStyleTableRecord::setDimblk(OdDbObjectId id) { setDimblk(OdDxfOut::nameOf((OdDbStub*)id)); }
OdDbObjectId OdDbDimStyleTableRecord::dimblk1() const { return blockByName(arrowName(m_dimblk1, 1)); }
void OdDbDimStyleTableRecord::setDimblk1(const OdString& name) {
    assertWriteEnabled();
    m_dimblk1 = name;
    m_blockRead[1] = nullptr;
}
OdDbObjectId OdDbDimStyleTableRecord::dimblk2() const { return blockByName(arrowName(m_dimblk2, 2)); }
void OdDbDimStyleTableRecord::setDimblk2(const OdString& name) {
    assertWriteEnabled();
    m_dimblk2 = name;
    m_blockRead[2] = nullptr;
}
OdDbObjectId OdDbDimStyleTableRecord::dimldrblk() const { return blockByName(arrowName(m_dimldrblk, 3)); }
void OdDbDimStyleTableRecord::setDimldrblk(const OdString& name) {
    assertWriteEnabled();
    m_dimldrblk = name;
    m_blockRead[3] = nullptr;
}

void OdDbDimStyleTableRecord::dxfOutFields(OdDxfOut& out) const {
    OdDbSymbolTableRecord::dxfOutFields(out);
    out.subclass("AcDbDimStyleTableRecord");
    out.str(2, m_name);
    out.i16(70, 0);
    if (!m_dimpost.isEmpty()) out.str(3, m_dimpost);
    if (!m_dimapost.isEmpty()) out.str(4, m_dimapost);
// A type as wide as a double goes out as a real, the rest as integers. dxfInField makes the same
// test, and the two must stay alike.
#define ODDB_DIMVAR(type, getter, Setter, code, def) \
    if constexpr (sizeof(type) == sizeof(double)) out.real(code, (double)m_##getter); else out.i16(code, (int)m_##getter);
#include "DimVarList.h"
#undef ODDB_DIMVAR
    if (m_dimtxsty && m_dimtxsty->object && !m_dimtxsty->erased) out.handle(340, m_dimtxsty);
    // Arrow blocks go by handle; an arrow whose block the drawing lacks is
    // the default arrow.
    const OdString* names[4] = {&m_dimblk, &m_dimblk1, &m_dimblk2, &m_dimldrblk};
    // In slot order, so 341 for m_dimldrblk comes last. With m_dimblk empty and slot 0 holding a
    // block "Dot", arrowName gives "Dot" and its handle goes out under 342.
    const int codes[4] = {342, 343, 344, 341};
    for (int i = 0; i < 4; ++i) {
        OdDbObjectId id = blockByName(arrowName(*names[i], i));
        if (!id.isNull() && !id.isErased()) out.handle(codes[i], (OdDbStub*)id);
    }
}

bool OdDbDimStyleTableRecord::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
// Each variable becomes a case label, so a code from the list must not appear again below, or the
// switch does not compile.
#define ODDB_DIMVAR(type, getter, Setter, code, def)                                              \
    case code:                                                                                    \
        if constexpr (sizeof(type) == sizeof(double)) m_##getter = (type)in.real(g); else m_##getter = (type)in.i16(g); \
        return true;
#include "DimVarList.h"
#undef ODDB_DIMVAR
        case 3: m_dimpost = in.str(g); return true;
        case 4: m_dimapost = in.str(g); return true;
        case 5: m_dimblk = in.str(g); return true;  // release 12: the arrow block by name
        case 6: m_dimblk1 = in.str(g); return true;
        case 7: m_dimblk2 = in.str(g); return true;
        case 340: in.deferHandle(&m_dimtxsty, in.handle(g)); return true;
        case 342: in.deferHandle(&m_blockRead[0], in.handle(g)); return true;
        case 343: in.deferHandle(&m_blockRead[1], in.handle(g)); return true;
        case 344: in.deferHandle(&m_blockRead[2], in.handle(g)); return true;
        case 341: in.deferHandle(&m_blockRead[3], in.handle(g)); return true;
        default: return OdDbSymbolTableRecord::dxfInField(in, g);
    }
}

// Nothing to settle here: arrowName turns the slots into names when they are asked for.
void OdDbDimStyleTableRecord::dxfInEnd(OdDxfIn&) {}

void OdDbDimStyleTableRecord::invalidateCache() { oddb::stylesChanged(database()); }

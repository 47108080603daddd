// Multiline styles and the drawing's dictionary of them.
#include "EntityIndex.h"
#include "DbMlineStyle.h"

#include <algorithm>

#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DxfIo.h"
#include "RxInit.h"

// Keeps a multiline style's name, description, flags, fill colour, end angles and line elements,
// and carries them through DXF. Elements stay in descending offset order: addElement inserts at
// the right place, while dxfInField appends in file order and leaves the sorting to dxfInEnd,
// which must therefore run before the list is used. Setters start with assertWriteEnabled, which
// throws if the object is not writable and otherwise calls invalidateCache here, so an edit is
// reported as a style change. The database accessor at the end finds or creates the dictionary
// that holds the styles.
ODDB_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject)

OdDbMlineStyle::OdDbMlineStyle() { m_fillColor.setColorIndex(256); }

void OdDbMlineStyle::initMlineStyle() {
    assertWriteEnabled();
    m_name = L"Standard";
    m_description = OdString();
    m_flags = 0;
    m_fillColor.setColorIndex(256);
    m_startAngle = m_endAngle = OdaPI2;
    // Old elements go first, so a style already in use ends up with exactly two lines, pushed in
    // the descending order that addElement relies on.
    m_elements.clear();
    Element e;
    e.offset = 0.5;
    m_elements.push_back(e);
    e.offset = -0.5;
    m_elements.push_back(e);
}

void OdDbMlineStyle::set(const OdDbMlineStyle& source, bool) {
    assertWriteEnabled();
    if (&source == this) return;
    m_name = source.m_name;
    m_description = source.m_description;
    m_flags = source.m_flags;
    m_fillColor = source.m_fillColor;
    m_startAngle = source.m_startAngle;
    m_endAngle = source.m_endAngle;
    m_elements = source.m_elements;
}

void OdDbMlineStyle::setName(const OdString& name) { assertWriteEnabled(); m_name = name; }
void OdDbMlineStyle::setDescription(const OdString& d) { assertWriteEnabled(); m_description = d; }

// The casts bring the int result of the bit arithmetic back to 16 bits. Clearing touches only the
// given bits: flags 0x12 with flag 0x10 turned off become 0x02.
void OdDbMlineStyle::setFlag(OdUInt16 flag, bool on) {
    assertWriteEnabled();
    m_flags = on ? (OdUInt16)(m_flags | flag) : (OdUInt16)(m_flags & ~flag);
}

void OdDbMlineStyle::setFilled(bool v) { setFlag(kFill, v); }
void OdDbMlineStyle::setShowMiters(bool v) { setFlag(kMiters, v); }
void OdDbMlineStyle::setStartSquareCap(bool v) { setFlag(kStartSquare, v); }
void OdDbMlineStyle::setStartRoundCap(bool v) { setFlag(kStartRound, v); }
void OdDbMlineStyle::setStartInnerArcs(bool v) { setFlag(kStartInnerArcs, v); }
void OdDbMlineStyle::setEndSquareCap(bool v) { setFlag(kEndSquare, v); }
void OdDbMlineStyle::setEndRoundCap(bool v) { setFlag(kEndRound, v); }
void OdDbMlineStyle::setEndInnerArcs(bool v) { setFlag(kEndInnerArcs, v); }
void OdDbMlineStyle::setFillColor(const OdCmColor& c) { assertWriteEnabled(); m_fillColor = c; }
void OdDbMlineStyle::setStartAngle(double a) { assertWriteEnabled(); m_startAngle = a; }
void OdDbMlineStyle::setEndAngle(double a) { assertWriteEnabled(); m_endAngle = a; }

int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId, bool) {
    assertWriteEnabled();
    Element e;
    e.offset = offset;
    e.color = color;
    e.linetype = (OdDbStub*)linetypeId;
    auto at = std::find_if(m_elements.begin(), m_elements.end(), [&](const Element& x) { return x.offset < offset; });
    int index = (int)(at - m_elements.begin());
    m_elements.insert(at, e);
    return index;
}

void OdDbMlineStyle::removeElementAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < numElements()) m_elements.erase(m_elements.begin() + index);
}

OdResult OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const {
    if (index < 0 || index >= numElements()) return eInvalidIndex;
    const Element& e = m_elements[(size_t)index];
    offset = e.offset;
    color = e.color;
    linetypeId = OdDbObjectId(e.linetype);
    return eOk;
}

// The element is taken out and added again so that a new offset keeps the list in order, which can
// change its index: in 0.5, 0, -0.5, giving element 0 the offset -1 moves it to index 2.
OdResult OdDbMlineStyle::setElement(int index, double offset, const OdCmColor& color, OdDbObjectId linetypeId) {
    if (index < 0 || index >= numElements()) return eInvalidIndex;
    assertWriteEnabled();
    m_elements.erase(m_elements.begin() + index);
    addElement(offset, color, linetypeId);
    return eOk;
}

void OdDbMlineStyle::dxfOutFields(OdDxfOut& out) const {
    OdDbObject::dxfOutFields(out);
    out.subclass("AcDbMlineStyle");
    out.str(2, m_name);
    out.i16(70, m_flags);
    out.str(3, m_description);
    out.i16(62, m_fillColor.colorIndex());
    out.angle(51, m_startAngle);
    out.angle(52, m_endAngle);
    out.i16(71, numElements());
    // Group 49 has to lead, because the reader starts a new element there and gives the 62 and 6
    // that follow to the latest one.
    for (const Element& e : m_elements) {
        out.real(49, e.offset);
        out.i16(62, e.color.colorIndex());
        out.str(6, OdDxfOut::recordName(e.linetype, L"BYLAYER"));
    }
}

bool OdDbMlineStyle::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_name = in.str(g); return true;
        case 3: m_description = in.str(g); return true;
        case 70: m_flags = (OdUInt16)in.i16(g); return true;
        case 51: m_startAngle = in.angle(g); return true;
        case 52: m_endAngle = in.angle(g); return true;
        case 71: return true;
        case 49: {
            // Each element starts with its offset; colour and linetype follow.
            Element e;
            e.offset = in.real(g);
            m_elements.push_back(e);
            return true;
        }
        case 62: {
            // Clamped before the cast, since -1 would otherwise wrap to 65535.
            int c = std::max(0, std::min(256, in.i16(g)));
            // Group 62 has two meanings: before the first 49 it is the fill colour, after it an
            // element's colour. The list must therefore be empty when reading starts.
            if (m_elements.empty()) m_fillColor.setColorIndex((OdUInt16)c);
            else m_elements.back().color.setColorIndex((OdUInt16)c);
            return true;
        }
        case 6: {
            if (m_elements.empty()) return true;
            OdDbStub* lt = in.linetype(g);
            m_elements.back().linetype =
                (lt && OdDxfOut::nameOf(lt).iCompare(L"ByLayer") == 0) ? nullptr : lt;
            return true;
        }
        default: return OdDbObject::dxfInField(in, g);
    }
}

void OdDbMlineStyle::dxfInEnd(OdDxfIn&) {
    // The stable sort keeps elements with equal offsets in file order.
    std::stable_sort(m_elements.begin(), m_elements.end(),
                     [](const Element& a, const Element& b) { return a.offset > b.offset; });
}

// --- The drawing's dictionary of multiline styles

OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool createIfNotFound) const {
    // The first lookup does not create, so an existing dictionary is returned untouched and only a
    // new one is given its first style.
    OdDbStub* d = m_impl->namedDictionary(L"ACAD_MLINESTYLE", false);
    if (d || !createIfNotFound) return OdDbObjectId(d);
    d = m_impl->namedDictionary(L"ACAD_MLINESTYLE", true);
    // Every drawing that has multiline styles has "Standard".
    if (OdDbDictionary* dict = stubObjectIf<OdDbDictionary>(d)) {
        OdDbMlineStylePtr standard = OdDbMlineStyle::createObject();
        standard->initMlineStyle();
        dict->enter(OdString(L"Standard"), standard.get());
    }
    return OdDbObjectId(d);
}

void OdDbMlineStyle::invalidateCache() { oddb::stylesChanged(database()); }

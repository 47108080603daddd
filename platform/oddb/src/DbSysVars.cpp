// Header variables by name, as result-buffer lists of their DXF groups.
#include <cctype>

#include "DbImpl.h"
#include "DxfIo.h"
#include "FiniteValues.h"

namespace {

// Reads and sets the drawing's header variables by name, exchanging values as result buffers. Both
// directions first bring the name to one form, without one leading $ and in upper case, so
// "$clayer" and "CLAYER" are the same variable. Well-known names map to typed members of the
// header. Other names live in the header's others list as pairs of group code and text, which
// setSysVar writes and getSysVar turns back into a chain of buffers.
std::string varName(const OdString& name) {
    std::string n = name.toUtf8();
    if (!n.empty() && n[0] == '$') n.erase(0, 1);
    for (auto& c : n) c = (char)std::toupper((unsigned char)c);
    return n;
}

OdResBufPtr point(int code, const OdGePoint3d& p) { return OdResBuf::newRb(code, p); }

}  // namespace

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const {
    const OdDbHeader& h = m_impl->header;
    std::string n = varName(name);
    if (n == "INSBASE") return point(10, h.insbase);
    if (n == "EXTMIN") return point(10, h.extmin);
    if (n == "EXTMAX") return point(10, h.extmax);
    if (n == "UCSORG") return point(10, h.ucsorg);
    if (n == "UCSXDIR") return point(10, OdGePoint3d(h.ucsxdir.x, h.ucsxdir.y, h.ucsxdir.z));
    if (n == "UCSYDIR") return point(10, OdGePoint3d(h.ucsydir.x, h.ucsydir.y, h.ucsydir.z));
    if (n == "LTSCALE") return OdResBuf::newRb(40, h.ltscale);
    if (n == "TEXTSIZE") return OdResBuf::newRb(40, h.textsize);
    if (n == "CELTSCALE") return OdResBuf::newRb(40, h.celtscale);
    if (n == "PDSIZE") return OdResBuf::newRb(40, h.pdsize);
    if (n == "MIRRTEXT") return OdResBuf::newRb(70, (OdInt16)(h.mirrtext ? 1 : 0));
    if (n == "PDMODE") return OdResBuf::newRb(70, h.pdmode);
    if (n == "INSUNITS") return OdResBuf::newRb(70, h.insunits);
    if (n == "MEASUREMENT") return OdResBuf::newRb(70, h.measurement);
    if (n == "CELWEIGHT") return OdResBuf::newRb(370, h.celweight);
    if (n == "CECOLOR") return OdResBuf::newRb(62, (OdInt16)h.cecolor.colorIndex());
    if (n == "CLAYER") return OdResBuf::newRb(8, OdDxfOut::recordName(h.clayer, L"0"));
    if (n == "TEXTSTYLE") return OdResBuf::newRb(7, OdDxfOut::recordName(h.textstyle, L"Standard"));
    if (n == "CELTYPE") return OdResBuf::newRb(6, OdDxfOut::recordName(h.celtype, L"ByLayer"));
    if (n == "DIMSTYLE") return OdResBuf::newRb(2, OdDxfOut::recordName(h.dimstyle, L"Standard"));
    if (n == "HANDSEED") return OdResBuf::newRb(5, OdDbHandle(m_impl->handseed).ascii());
    // Names without a branch above are looked for here, and one that is not found gives a null
    // pointer. That is how a caller tells an unknown variable from one with a value.
    for (const auto& [var, groups] : h.others) {
        if (var != n) continue;
        OdResBufPtr head, tail;
        for (const auto& [code, text] : groups) {
            OdResBufPtr rb = OdResBuf::newRb(code);
            // The stored value is text, and the group code alone decides which type it is
            // converted to.
            switch (OdResBuf::dataType(code)) {
                case OdResBuf::kDouble:
                case OdResBuf::kPoint3d: rb->setDouble(std::atof(text.c_str())); break;
                case OdResBuf::kInt16:
                case OdResBuf::kInt32:
                case OdResBuf::kInt64:
                case OdResBuf::kBool:
                case OdResBuf::kInt8: rb->setInt64(std::atoll(text.c_str())); break;
                default: rb->setString(OdString::fromUtf8(text)); break;
            }
            // The first buffer becomes the head that is returned, and later ones are hung on the
            // tail, which keeps the groups in their stored order. tail is set whenever head is, so
            // it is not null in the else branch.
            if (head.isNull()) head = rb;
            else tail->setNext(rb);
            tail = rb;
        }
        return head;
    }
    return OdResBufPtr();
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value) {
    if (!value) throw OdError(eInvalidInput);
    ++m_impl->changes;
    OdDbHeader& h = m_impl->header;
    std::string n = varName(name);
    // A size the drawing could not write (PDSIZE of an infinite text
    // height, say) is refused, as the entities' setters refuse theirs.
    auto real = [&] {
        const double v = value->getDouble();
        oddb::requireFinite(v, L"A system variable's value");
        return v;
    };
    // Accepts a real as well as an integer buffer, going by the type of its group code. A real is
    // cut towards zero, so 3.7 gives 3.
    auto integer = [&] {
        OdResBuf::DataType t = OdResBuf::dataType(value->restype());
        return t == OdResBuf::kDouble ? (OdInt16)value->getDouble() : value->getInt16();
    };
    if (n == "INSBASE") h.insbase = value->getPoint3d();
    else if (n == "UCSORG") h.ucsorg = value->getPoint3d();
    else if (n == "UCSXDIR") h.ucsxdir = value->getPoint3d().asVector();
    else if (n == "UCSYDIR") h.ucsydir = value->getPoint3d().asVector();
    else if (n == "LTSCALE") h.ltscale = real();
    else if (n == "TEXTSIZE") h.textsize = real();
    else if (n == "CELTSCALE") h.celtscale = real();
    else if (n == "PDSIZE") h.pdsize = real();
    else if (n == "MIRRTEXT") h.mirrtext = integer() != 0;
    else if (n == "PDMODE") h.pdmode = integer();
    else if (n == "INSUNITS") h.insunits = integer();
    else if (n == "MEASUREMENT") h.measurement = integer();
    else if (n == "CELWEIGHT") h.celweight = integer();
    else if (n == "CECOLOR") h.cecolor.setColorIndex((OdUInt16)integer());
    else if (n == "CLAYER" || n == "TEXTSTYLE" || n == "CELTYPE" || n == "DIMSTYLE") {
        OdString rec = value->getString();
        // The name is resolved at once and only the stub is kept. A name without a record throws
        // before the header member is assigned, so the current layer or style stays what it was.
        OdDbStub* s = n == "CLAYER" ? m_impl->findLayer(rec)
                      : n == "TEXTSTYLE" ? m_impl->findTextStyle(rec)
                      : n == "CELTYPE" ? m_impl->findLinetype(rec)
                                       : m_impl->findDimStyle(rec);
        if (!s) throw OdError(eKeyNotFound, OdString(L"No record ") + rec);
        (n == "CLAYER" ? h.clayer : n == "TEXTSTYLE" ? h.textstyle : n == "CELTYPE" ? h.celtype : h.dimstyle) = s;
    } else {
        std::vector<std::pair<int, std::string>> groups;
        // Walks the whole chain, where the typed variables above use only the first buffer.
        for (const OdResBuf* rb = value; rb; rb = rb->next().get()) {
            std::string text;
            switch (OdResBuf::dataType(rb->restype())) {
                case OdResBuf::kDouble: text = std::to_string(rb->getDouble()); break;
                case OdResBuf::kPoint3d: {
                    OdGePoint3d p = rb->getPoint3d();
                    // A point is split into one group per coordinate, 10 apart: (1, 2, 3) under
                    // code 10 is stored under 10, 20 and 30.
                    groups.emplace_back(rb->restype(), std::to_string(p.x));
                    groups.emplace_back(rb->restype() + 10, std::to_string(p.y));
                    text = std::to_string(p.z);
                    groups.emplace_back(rb->restype() + 20, text);
                    // The point has already added its groups. Falling through to the end of the
                    // loop would add z a second time, under the code of x.
                    continue;
                }
                case OdResBuf::kInt16:
                case OdResBuf::kInt32:
                case OdResBuf::kInt64:
                case OdResBuf::kInt8:
                case OdResBuf::kBool: text = std::to_string(rb->getInt64()); break;
                default: text = rb->getString().toUtf8(); break;
            }
            groups.emplace_back(rb->restype(), text);
        }
        // An existing entry is replaced whole, so a name occurs once in the list and getSysVar can
        // stop at the first match. The new groups are complete by now, so groups of the old and
        // new value never mix.
        for (auto& [var, g] : h.others)
            if (var == n) {
                g = groups;
                return;
            }
        h.others.emplace_back(n, groups);
    }
}

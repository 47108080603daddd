// The DXF writer. Each object writes its own groups (dxfOutFields); this
// file writes the sections around them, the common groups of every object
// (type, handle, reactors, owner) and the XData. Erased objects and
// objects of classes registered by modules are left out.
#include "DxfWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CodePages.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbDimStyleTableRecord.h"
#include "DbGroup.h"
#include "DbLayerTableRecord.h"
#include "DbLayout.h"
#include "DbRegAppTableRecord.h"
#include "DbVertexList.h"
#include "DbXData.h"
#include "DxfIo.h"

// --- OdDxfOut

void OdDxfOut::code(int c) {
    // The codes written most, ready made.
    static const auto table = [] {
        std::vector<std::string> t(1072);
        for (int i = 0; i < 1072; ++i) {
            std::string s = std::to_string(i);
            t[(size_t)i] = std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s + "\n";
        }
        return t;
    }();
    if (c >= 0 && c < 1072) {
        m_buf.append(table[(size_t)c]);
        return;
    }
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    size_t n = (size_t)(r.ptr - buf);
    // Codes are right-aligned in three columns, as AutoCAD writes them.
    for (size_t i = n; i < 3; ++i) m_buf += ' ';
    m_buf.append(buf, n);
    m_buf += '\n';
}

void OdDxfOut::raw(int c, std::string_view ascii) {
    code(c);
    m_buf.append(ascii);
    m_buf += '\n';
}

void OdDxfOut::strUtf8(int c, std::string_view s) {
    code(c);
    // A line end inside a value would end the value: control characters
    // are written as "^" and a letter, and "^" itself as "^ ".
    bool plain = true;
    for (unsigned char ch : s)
        if (ch < 0x20 || ch == '^') {
            plain = false;
            break;
        }
    if (plain) {
        m_buf.append(s);
    } else {
        for (unsigned char ch : s) {
            if (ch == '^') m_buf += "^ ";
            else if (ch < 0x20) {
                m_buf += '^';
                m_buf += (char)(ch + 64);
            } else {
                m_buf += (char)ch;
            }
        }
    }
    m_buf += '\n';
}

void OdDxfOut::str(int c, const OdString& s) {
    const std::wstring& w = s.wide();
    bool ascii = true;
    for (wchar_t ch : w)
        if ((unsigned)ch >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        std::string a(w.begin(), w.end());
        strUtf8(c, a);
        return;
    }
    std::string u;
    oddb::appendUtf8(u, w);
    strUtf8(c, u);
}

void OdDxfOut::real(int c, double v) {
    code(c);
    if (!std::isfinite(v)) v = 0.0;  // a value no reader could take
    if (v == 0.0) v = 0.0;           // no "-0"
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    size_t n = (size_t)(r.ptr - buf);
    m_buf.append(buf, n);
    // Reals are written with a decimal point, as every DXF writer does.
    bool hasPoint = false;
    for (size_t i = 0; i < n; ++i)
        if (buf[i] == '.' || buf[i] == 'e' || buf[i] == 'n' || buf[i] == 'i') hasPoint = true;
    if (!hasPoint) m_buf += ".0";
    m_buf += '\n';
}

void OdDxfOut::angle(int c, double radians) { real(c, radians * 180.0 / OdaPI); }

void OdDxfOut::point(int c, const OdGePoint3d& p) {
    real(c, p.x);
    real(c + 10, p.y);
    real(c + 20, p.z);
}

void OdDxfOut::point2d(int c, const OdGePoint2d& p) {
    real(c, p.x);
    real(c + 10, p.y);
}

void OdDxfOut::i16(int c, int v) {
    code(c);
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_buf.append(buf, (size_t)(r.ptr - buf));
    m_buf += '\n';
}

void OdDxfOut::i32(int c, long v) {
    code(c);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_buf.append(buf, (size_t)(r.ptr - buf));
    m_buf += '\n';
}

void OdDxfOut::handle(int c, OdUInt64 h) {
    code(c);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
    for (char* p = buf; p < r.ptr; ++p)
        if (*p >= 'a' && *p <= 'f') *p = (char)(*p - 'a' + 'A');
    m_buf.append(buf, (size_t)(r.ptr - buf));
    m_buf += '\n';
}

void OdDxfOut::normal(const OdGeVector3d& n) {
    if (n.x == 0.0 && n.y == 0.0 && n.z == 1.0) return;
    point(210, n);
}

OdString OdDxfOut::recordName(const OdDbStub* record, const wchar_t* fallback) {
    if (!record || !record->object || record->erased) return OdString(fallback);
    OdString n = nameOf(record);
    return n.isEmpty() ? OdString(fallback) : n;
}

OdString OdDxfOut::nameOf(const OdDbStub* record) {
    if (!record || !record->object) return OdString();
    const OdDbSymbolTableRecord* r = stubObjectIf<OdDbSymbolTableRecord>(const_cast<OdDbStub*>(record));
    return r ? r->getName() : OdString();
}

// --- The writer

namespace oddb {

namespace {

bool written(const OdDbStub* s) {
    return s && s->object && !s->erased && s->object->isA() && s->object->isA()->isBuiltIn();
}

class Writer {
public:
    Writer(OdDbDatabaseImpl& db, int precision, const std::function<void(const char*, size_t)>& sink)
        : m_db(db), m_out(m_buf, db, precision), m_sink(sink) {}

    void run() {
        prepare();
        m_buf.reserve(kChunk + (1 << 16));
        header();
        classes();
        tables();
        blocks();
        entities();
        objects();
        m_out.raw(0, "EOF");
        flush();
    }

private:
    // Makes the file consistent before it is written: every application
    // whose XData is written is registered, the extents are current, and
    // every block has the handles of its BLOCK and ENDBLK records.
    void prepare() {
        // Names are compared as they are packed (UTF-8): most objects name
        // the same few applications.
        std::unordered_set<std::string_view> seen;
        for (OdDbStub& s : m_db.stubs) {
            if (!written(&s) || s.object->packedXData().empty()) continue;
            XDataReader r(s.object->packedXData());
            XDataItem item;
            while (r.next(item)) {
                if (item.code != 1001 || !seen.insert(item.text).second) continue;
                OdString name = OdString::fromUtf8(item.text);
                if (!m_db.findRegApp(name)) m_db.ensureRegApp(name);
            }
        }
        m_db.self->updateExt();
        // The BLOCK, ENDBLK and SEQEND records have handles of their own,
        // taken now so that the handle seed written covers them.
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(m_db.blockTable);
        if (t)
            for (OdDbStub* r : t->recordStubs())
                if (written(r)) m_blockHandles[r] = {m_db.nextHandle(), m_db.nextHandle()};
        for (OdDbStub& s : m_db.stubs) {
            // A polyline of vertex records ends with a SEQEND, vertices or not.
            if (written(&s) && vertexListOf(s.object)) m_seqendHandles[&s] = m_db.nextHandle();
            if (!written(&s) || !s.object->isKindOf(OdDbBlockReference::desc())) continue;
            for (OdDbStub* a : static_cast<OdDbBlockReference*>(s.object)->attributeStubs())
                if (written(a)) {
                    m_seqendHandles[&s] = m_db.nextHandle();
                    break;
                }
        }
    }

    static const size_t kChunk = 1 << 18;

    void flush() {
        if (!m_buf.empty()) m_sink(m_buf.data(), m_buf.size());
        m_buf.clear();
    }

    // The persistent reactors that are written, as the group of reactors.
    void reactors(const OdDbObject* o) {
        std::vector<OdDbStub*>* r = OdDbObjectAccess::reactors(o);
        if (!r) return;
        bool any = false;
        for (OdDbStub* s : *r)
            if (written(s)) any = true;
        if (!any) return;
        m_out.raw(102, "{ACAD_REACTORS");
        for (OdDbStub* s : *r)
            if (written(s)) m_out.handle(330, s);
        m_out.raw(102, "}");
    }

    void xdata(const OdDbObject* o) {
        std::string_view packed = o->packedXData();
        if (packed.empty()) return;
        XDataReader r(packed);
        XDataItem item;
        while (r.next(item)) {
            switch (xdataKind(item.code)) {
                case XDataKind::kText:
                    // A value is written whole, whatever its length: the
                    // suite keeps values of up to 1023 bytes.
                    m_out.strUtf8(item.code, item.text);
                    break;
                case XDataKind::kBinary: {
                    static const char* hex = "0123456789ABCDEF";
                    std::string h;
                    for (unsigned char c : item.text) {
                        h += hex[c >> 4];
                        h += hex[c & 15];
                    }
                    m_out.raw(1004, h);
                    break;
                }
                case XDataKind::kHandle: m_out.handle(1005, item.handle); break;
                case XDataKind::kPoint:
                    m_out.real(item.code, item.value[0]);
                    m_out.real(item.code + 10, item.value[1]);
                    m_out.real(item.code + 20, item.value[2]);
                    break;
                case XDataKind::kReal: m_out.real(item.code, item.value[0]); break;
                case XDataKind::kInt16: m_out.i16(1070, (int)item.integer); break;
                case XDataKind::kInt32: m_out.i32(1071, (long)item.integer); break;
                case XDataKind::kInvalid: break;
            }
        }
    }

    // An object with its common groups; owner 0 means none.
    void object(const char* type, const OdDbStub* s, OdUInt64 owner, int handleCode = 5) {
        if (m_buf.size() >= kChunk) flush();
        m_out.raw(0, type);
        m_out.handle(handleCode, s->handle);
        reactors(s->object);
        m_out.handle(330, owner);
        s->object->dxfOutFields(m_out);
        xdata(s->object);
    }

    std::string dxfName(const OdDbObject* o) { return o->isA()->dxfName().toUtf8(); }

    void header() {
        OdDbHeader& h = m_db.header;
        m_out.raw(0, "SECTION");
        m_out.raw(2, "HEADER");
        var("$ACADVER");
        m_out.raw(1, "AC1021");
        var("$ACADMAINTVER");
        m_out.i16(70, 105);
        var("$DWGCODEPAGE");
        m_out.raw(3, "ANSI_936");
        var("$INSBASE");
        m_out.point(10, h.insbase);
        var("$EXTMIN");
        m_out.point(10, h.extmin);
        var("$EXTMAX");
        m_out.point(10, h.extmax);
        var("$LTSCALE");
        m_out.real(40, h.ltscale);
        var("$MIRRTEXT");
        m_out.i16(70, h.mirrtext ? 1 : 0);
        var("$TEXTSIZE");
        m_out.real(40, h.textsize);
        var("$TEXTSTYLE");
        m_out.str(7, nameOr(h.textstyle, L"Standard"));
        var("$CLAYER");
        m_out.str(8, nameOr(h.clayer, L"0"));
        var("$CELTYPE");
        m_out.str(6, nameOr(h.celtype, L"ByLayer"));
        var("$CECOLOR");
        m_out.i16(62, h.cecolor.colorIndex());
        var("$CELTSCALE");
        m_out.real(40, h.celtscale);
        var("$DIMSTYLE");
        m_out.str(2, nameOr(h.dimstyle, L"Standard"));
        var("$PDMODE");
        m_out.i16(70, h.pdmode);
        var("$PDSIZE");
        m_out.real(40, h.pdsize);
        var("$HANDSEED");
        // Beyond every handle, including those taken while writing.
        m_out.handle(5, m_db.handseed);
        var("$UCSORG");
        m_out.point(10, h.ucsorg);
        var("$UCSXDIR");
        m_out.point(10, h.ucsxdir);
        var("$UCSYDIR");
        m_out.point(10, h.ucsydir);
        var("$MEASUREMENT");
        m_out.i16(70, h.measurement);
        var("$CELWEIGHT");
        m_out.i16(370, h.celweight);
        var("$INSUNITS");
        m_out.i16(70, h.insunits);
        for (const auto& [name, groups] : h.others) {
            m_out.raw(9, "$" + name);
            for (const auto& [c, value] : groups) m_out.strUtf8(c, value);
        }
        m_out.raw(0, "ENDSEC");
    }

    void var(const char* name) { m_out.raw(9, name); }

    OdString nameOr(const OdDbStub* s, const wchar_t* fallback) {
        if (!written(s)) return OdString(fallback);
        OdString n = OdDxfOut::nameOf(s);
        return n.isEmpty() ? OdString(fallback) : n;
    }

    void classes() {
        m_out.raw(0, "SECTION");
        m_out.raw(2, "CLASSES");
        m_out.raw(0, "CLASS");
        m_out.raw(1, "LAYOUT");
        m_out.raw(2, "AcDbLayout");
        m_out.raw(3, "ObjectDBX Classes");
        m_out.i32(90, 0);
        m_out.i32(91, 0);
        m_out.i16(280, 0);
        m_out.i16(281, 0);
        m_out.raw(0, "ENDSEC");
    }

    void table(OdDbStub* tableStub, const char* name) {
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(tableStub);
        if (!t) return;
        m_out.raw(0, "TABLE");
        m_out.raw(2, name);
        m_out.handle(5, tableStub->handle);
        m_out.handle(330, (OdUInt64)0);
        m_out.subclass("AcDbSymbolTable");
        int count = 0;
        for (OdDbStub* r : t->recordStubs())
            if (written(r)) ++count;
        m_out.i16(70, count);
        bool dimstyle = std::strcmp(name, "DIMSTYLE") == 0;
        if (dimstyle) m_out.subclass("AcDbDimStyleTable");
        for (OdDbStub* r : t->recordStubs()) {
            if (!written(r)) continue;
            std::string type = dxfName(r->object);
            object(type.c_str(), r, tableStub->handle, dimstyle ? 105 : 5);
        }
        m_out.raw(0, "ENDTAB");
    }

    void tables() {
        m_out.raw(0, "SECTION");
        m_out.raw(2, "TABLES");
        table(m_db.viewportTable, "VPORT");
        table(m_db.linetypeTable, "LTYPE");
        table(m_db.layerTable, "LAYER");
        table(m_db.textStyleTable, "STYLE");
        table(m_db.viewTable, "VIEW");
        table(m_db.ucsTable, "UCS");
        table(m_db.regAppTable, "APPID");
        table(m_db.dimStyleTable, "DIMSTYLE");
        table(m_db.blockTable, "BLOCK_RECORD");
        m_out.raw(0, "ENDSEC");
    }

    void entity(OdDbStub* s, OdUInt64 owner, bool paper) {
        if (!written(s)) return;
        OdDbEntity* e = static_cast<OdDbEntity*>(s->object);
        std::string type = dxfName(e);
        if (type.empty()) return;
        if (e->isKindOf(OdDbBlockReference::desc())) {
            OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(e);
            if (!written((OdDbStub*)ref->blockTableRecord())) return;  // nothing to insert
            m_out.inPaperSpace = paper;
            object(type.c_str(), s, owner);
            bool any = false;
            for (OdDbStub* a : ref->attributeStubs()) {
                if (!written(a)) continue;
                any = true;
                object("ATTRIB", a, s->handle);
            }
            if (any) {
                // The end of the attributes: a record of its own, with a
                // handle the drawing has not used.
                m_out.raw(0, "SEQEND");
                m_out.handle(5, m_seqendHandles[s]);
                m_out.handle(330, s->handle);
                m_out.subclass("AcDbEntity");
                if (paper) m_out.i16(67, 1);
                m_out.str(8, e->layer().isEmpty() ? OdString(L"0") : e->layer());
            }
            m_out.inPaperSpace = false;
            return;
        }
        m_out.inPaperSpace = paper;
        object(type.c_str(), s, owner);
        if (VertexList* vertices = vertexListOf(e)) {
            for (OdDbStub* v : vertices->stubs())
                if (written(v)) object("VERTEX", v, s->handle);
            m_out.raw(0, "SEQEND");
            m_out.handle(5, m_seqendHandles[s]);
            m_out.handle(330, s->handle);
            m_out.subclass("AcDbEntity");
            if (paper) m_out.i16(67, 1);
            m_out.str(8, e->layer().isEmpty() ? OdString(L"0") : e->layer());
        }
        m_out.inPaperSpace = false;
    }

    void blocks() {
        m_out.raw(0, "SECTION");
        m_out.raw(2, "BLOCKS");
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(m_db.blockTable);
        if (t) {
            for (OdDbStub* r : t->recordStubs()) {
                if (!written(r)) continue;
                OdDbBlockTableRecord* btr = static_cast<OdDbBlockTableRecord*>(r->object);
                bool paper = r == m_db.paperSpace;
                m_out.raw(0, "BLOCK");
                m_out.handle(5, m_blockHandles[r].first);
                m_out.handle(330, r->handle);
                m_out.subclass("AcDbEntity");
                if (paper) m_out.i16(67, 1);
                m_out.raw(8, "0");
                btr->dxfOutBlockBegin(m_out);
                // Model space and the active paper space go to ENTITIES.
                if (r != m_db.modelSpace && r != m_db.paperSpace)
                    for (OdDbStub* e : btr->entityStubs()) entity(e, r->handle, false);
                m_out.raw(0, "ENDBLK");
                m_out.handle(5, m_blockHandles[r].second);
                m_out.handle(330, r->handle);
                m_out.subclass("AcDbEntity");
                if (paper) m_out.i16(67, 1);
                m_out.raw(8, "0");
                m_out.subclass("AcDbBlockEnd");
            }
        }
        m_out.raw(0, "ENDSEC");
    }

    void entities() {
        m_out.raw(0, "SECTION");
        m_out.raw(2, "ENTITIES");
        if (OdDbBlockTableRecord* ms = stubObject<OdDbBlockTableRecord>(m_db.modelSpace))
            for (OdDbStub* e : ms->entityStubs()) entity(e, m_db.modelSpace->handle, false);
        if (OdDbBlockTableRecord* ps = stubObject<OdDbBlockTableRecord>(m_db.paperSpace))
            for (OdDbStub* e : ps->entityStubs()) entity(e, m_db.paperSpace->handle, true);
        m_out.raw(0, "ENDSEC");
    }

    // A dictionary and everything below it, the dictionary first.
    void dictionaryTree(OdDbStub* s, OdUInt64 owner, std::set<OdDbStub*>& done) {
        if (!written(s) || !done.insert(s).second) return;
        OdDbObject* o = s->object;
        std::string type = dxfName(o);
        if (type.empty()) return;
        object(type.c_str(), s, owner);
        OdDbDictionary* d = OdDbDictionary::cast(o).get();
        if (!d) return;
        for (const auto& e : d->entries()) dictionaryTree(e.second.object, s->handle, done);
    }

    void objects() {
        m_out.raw(0, "SECTION");
        m_out.raw(2, "OBJECTS");
        std::set<OdDbStub*> done;
        dictionaryTree(m_db.namedObjects, 0, done);
        m_out.raw(0, "ENDSEC");
    }

    OdDbDatabaseImpl& m_db;
    std::string m_buf;
    OdDxfOut m_out;
    const std::function<void(const char*, size_t)>& m_sink;
    std::unordered_map<OdDbStub*, std::pair<OdUInt64, OdUInt64>> m_blockHandles;  // BLOCK and ENDBLK
    std::unordered_map<OdDbStub*, OdUInt64> m_seqendHandles;                     // SEQEND of a reference
};

}  // namespace

void writeDxf(OdDbDatabaseImpl& db, int precision, const std::function<void(const char*, size_t)>& sink) {
    Writer(db, precision, sink).run();
}

}  // namespace oddb

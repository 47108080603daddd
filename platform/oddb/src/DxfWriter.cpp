// The DXF writer. Each object writes its own groups (dxfOutFields); this
// file writes the sections around them, the common groups of every object
// (type, handle, reactors, owner) and the XData. Erased objects and
// objects of classes registered by modules are left out.
#include "DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sys/mman.h>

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

// --- Numbers

namespace oddb {

namespace {

const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
const int kMostDecimals = 8;

// Most values of a drawing are whole numbers or have a few decimals: for a
// positive v that is the double nearest to digits / 10^decimals with at
// most 15 significant digits, the digits and the decimals. A double tells
// every such decimal apart, so that decimal, its trailing zeros dropped,
// is the shortest text that reads back as v, the one std::to_chars finds.
bool asShortDecimal(double v, OdUInt64& digits, int& decimals) {
    for (int k = 0; k <= kMostDecimals; ++k) {
        double scaled = v * kPowersOfTen[k];
        if (scaled >= 1e15) return false;
        double m = (scaled + 0x1p52) - 0x1p52;  // the nearest whole number, as scaled < 2^52
        // Near a whole number, then exactly: the division rounds as
        // reading the decimal would.
        if (m == 0.0 || std::fabs(scaled - m) > scaled * 0x1p-50 || m / kPowersOfTen[k] != v) continue;
        digits = (OdUInt64)m;
        decimals = k;
        return true;
    }
    return false;
}

char* writeDigits(char* out, OdUInt64 v) { return std::to_chars(out, out + 20, v).ptr; }

// digits * 10^exponent as std::to_chars writes it when no format is given:
// fixed, unless scientific is shorter.
char* writeDecimal(char* out, OdUInt64 digits, int exponent) {
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    char text[20] = {};
    int length = (int)(writeDigits(text, digits) - text);
    int lowest = -(length + 3), highest = 5;
    if (length == 1) ++lowest, --highest;  // a single digit has no point in scientific
    if (exponent >= lowest && exponent <= highest) {
        if (exponent >= 0) {
            out = std::copy(text, text + length, out);
            return std::fill_n(out, exponent, '0');
        }
        int whole = length + exponent;
        if (whole <= 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -whole, '0');
            return std::copy(text, text + length, out);
        }
        out = std::copy(text, text + whole, out);
        *out++ = '.';
        return std::copy(text + whole, text + length, out);
    }
    *out++ = text[0];
    if (length > 1) {
        *out++ = '.';
        out = std::copy(text + 1, text + length, out);
    }
    int e = exponent + length - 1;
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e < 10) *out++ = '0';
    return writeDigits(out, (OdUInt64)e);
}

}  // namespace

char* formatReal(char* out, double v) {
    // Zero, the value written most, "0.0" also for -0 and for values no
    // reader could take.
    if (v == 0.0 || !std::isfinite(v)) return std::copy_n("0.0", 3, out);
    char* start = out;
    OdUInt64 digits;
    int decimals;
    if (v < 0.0 && asShortDecimal(-v, digits, decimals)) {
        *out++ = '-';
        out = writeDecimal(out, digits, -decimals);
    } else if (v >= 0.0 && asShortDecimal(v, digits, decimals)) {
        out = writeDecimal(out, digits, -decimals);
    } else {
        out = std::to_chars(out, out + kMaxRealText - 2, v).ptr;
    }
    // Reals are written with a decimal point, as every DXF writer does.
    if (std::find_if(start, out, [](char c) { return c == '.' || c == 'e'; }) == out) {
        *out++ = '.';
        *out++ = '0';
    }
    return out;
}

}  // namespace oddb

// --- OdDxfOut

namespace {

// The group codes as written, right-aligned in three columns as AutoCAD
// writes them, each with its line end; eight bytes a code, so that one
// copy of eight bytes writes any.
struct CodeText {
    char text[7];
    unsigned char length;
};
const int kCodesReady = 1072;

const CodeText* codeTexts() {
    static const std::vector<CodeText> table = [] {
        std::vector<CodeText> t(kCodesReady);
        for (int c = 0; c < kCodesReady; ++c) {
            char digits[8];
            size_t n = (size_t)(std::to_chars(digits, digits + sizeof digits, c).ptr - digits);
            size_t pad = n < 3 ? 3 - n : 0;
            char* end = std::copy(digits, digits + n, std::fill_n(t[(size_t)c].text, pad, ' '));
            *end = '\n';
            t[(size_t)c].length = (unsigned char)(pad + n + 1);
        }
        return t;
    }();
    return table.data();
}

// A line end inside a value would end the value: control characters are
// written as "^" and a letter, and "^" itself as "^ ".
bool writtenWithCaret(unsigned ch) { return ch < 0x20 || ch == '^'; }

}  // namespace

OdDxfOut::OdDxfOut(OdDbDatabaseImpl& db, int precision, const Sink& sink)
    : m_db(db), m_precision(precision), m_sink(sink), m_buffer((char*)std::aligned_alloc(kPage, kBufferSize)) {
    if (!m_buffer) throw std::bad_alloc();
    // Its pages made at once: a fault a page costs far more.
    (void)::madvise(m_buffer.get(), kBufferSize, MADV_POPULATE_WRITE);
    m_pos = m_buffer.get();
    m_end = m_pos + kBufferSize;
}

void OdDxfOut::flush() {
    if (m_pos != m_buffer.get()) m_sink(m_buffer.get(), (size_t)(m_pos - m_buffer.get()));
    m_pos = m_buffer.get();
}

void OdDxfOut::append(std::string_view bytes) {
    while (!bytes.empty()) {
        if (m_pos == m_end) flush();
        size_t n = std::min(bytes.size(), (size_t)(m_end - m_pos));
        std::memcpy(m_pos, bytes.data(), n);
        m_pos += n;
        bytes.remove_prefix(n);
    }
}

void OdDxfOut::code(int c) {
    static const CodeText* const table = codeTexts();
    if (c >= 0 && c < kCodesReady) {
        char* p = room(sizeof(CodeText));
        std::memcpy(p, &table[c], sizeof(CodeText));
        m_pos = p + table[c].length;
        return;
    }
    char* p = room(16);
    char digits[16];
    size_t n = (size_t)(std::to_chars(digits, digits + sizeof digits, c).ptr - digits);
    for (size_t i = n; i < 3; ++i) *p++ = ' ';
    p = std::copy(digits, digits + n, p);
    *p++ = '\n';
    m_pos = p;
}

void OdDxfOut::raw(int c, std::string_view ascii) {
    code(c);
    append(ascii);
    lineEnd();
}

void OdDxfOut::strUtf8(int c, std::string_view s) {
    code(c);
    for (;;) {
        size_t plain = 0;
        while (plain < s.size() && !writtenWithCaret((unsigned char)s[plain])) ++plain;
        append(s.substr(0, plain));
        if (plain == s.size()) break;
        unsigned char ch = (unsigned char)s[plain];
        char* p = room(2);
        p[0] = '^';
        p[1] = ch == '^' ? ' ' : (char)(ch + 64);
        m_pos = p + 2;
        s.remove_prefix(plain + 1);
    }
    lineEnd();
}

void OdDxfOut::str(int c, const OdString& s) {
    const std::wstring& w = s.wide();
    // Most texts are short and plain ASCII: copied as they are.
    const size_t kShort = 256;
    if (w.size() <= kShort && std::all_of(w.begin(), w.end(), [](wchar_t ch) {
            return (unsigned)ch < 0x80 && !writtenWithCaret((unsigned)ch);
        })) {
        code(c);
        char* p = room(kShort + 1);
        for (wchar_t ch : w) *p++ = (char)ch;
        *p++ = '\n';
        m_pos = p;
        return;
    }
    m_scratch.clear();
    oddb::appendUtf8(m_scratch, w);
    strUtf8(c, m_scratch);
}

const std::string& OdDxfOut::nameUtf8(const OdDbStub* record) {
    auto found = m_names.find(record);
    if (found != m_names.end()) return found->second;
    return m_names[record] = nameOf(record).toUtf8();
}

void OdDxfOut::name(int c, const OdDbStub* record, std::string_view ifEmpty) {
    const std::string& n = nameUtf8(record);
    strUtf8(c, n.empty() ? ifEmpty : std::string_view(n));
}

void OdDxfOut::nameOr(int c, const OdDbStub* record, std::string_view fallback) {
    if (!record || !record->object || record->erased) strUtf8(c, fallback);
    else name(c, record, fallback);
}

void OdDxfOut::real(int c, double v) {
    code(c);
    char* p = room(oddb::kMaxRealText + 1);
    p = oddb::formatReal(p, v);
    *p++ = '\n';
    m_pos = p;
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

void OdDxfOut::i16(int c, int v) { i32(c, v); }

void OdDxfOut::i32(int c, long v) {
    code(c);
    char* p = room(24);
    p = std::to_chars(p, p + 22, v).ptr;
    *p++ = '\n';
    m_pos = p;
}

void OdDxfOut::handle(int c, OdUInt64 h) {
    code(c);
    static const char* const hex = "0123456789ABCDEF";
    char digits[16];
    char* d = digits + sizeof digits;
    do {
        *--d = hex[h & 15];
        h >>= 4;
    } while (h);
    char* p = room(sizeof digits + 1);
    p = std::copy(d, digits + sizeof digits, p);
    *p++ = '\n';
    m_pos = p;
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
    Writer(OdDbDatabaseImpl& db, int precision, const OdDxfOut::Sink& sink) : m_db(db), m_out(db, precision, sink) {}

    void run() {
        prepare();
        header();
        classes();
        tables();
        blocks();
        entities();
        objects();
        m_out.raw(0, "EOF");
        m_out.flush();
    }

private:
    // Makes the file consistent before it is written: every application
    // whose XData is written is registered, the extents are current, and
    // every block has the handles of its BLOCK and ENDBLK records.
    void prepare() {
        std::vector<std::string_view> unregistered;
        ApplicationNames seen;
        for (OdDbStub& s : m_db.stubs) {
            if (!written(&s)) continue;
            std::string_view packed = s.object->packedXData();
            if (!packed.empty()) {
                XDataReader r(packed);
                XDataItem item;
                while (r.next(item))
                    if (item.code == 1001 && seen.isNew(item.text) && !m_db.findRegApp(OdString::fromUtf8(item.text)))
                        unregistered.push_back(item.text);
            }
            // A polyline of vertex records ends with a SEQEND, vertices or
            // not; a reference only when it has attributes.
            const Kind& kind = kindOf(s.object);
            if (kind.vertices) m_seqendHandles.push_back({&s, 0});
            if (kind.reference) {
                const auto& attributes = static_cast<OdDbBlockReference*>(s.object)->attributeStubs();
                if (std::any_of(attributes.begin(), attributes.end(), written)) m_seqendHandles.push_back({&s, 0});
            }
        }
        for (std::string_view name : unregistered) m_db.ensureRegApp(OdString::fromUtf8(name));
        m_db.self->updateExt();
        // The BLOCK, ENDBLK and SEQEND records have handles of their own,
        // taken now so that the handle seed written covers them; a SEQEND's
        // in the order of its entity's handle, which is the order the
        // entities were made in whether an entity was made anew or handed
        // over from a definition (see explodeHandingOverDefinition).
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(m_db.blockTable);
        if (t)
            for (OdDbStub* r : t->recordStubs())
                if (written(r)) m_blockHandles[r] = {m_db.nextHandle(), m_db.nextHandle()};
        std::sort(m_seqendHandles.begin(), m_seqendHandles.end(),
                  [](const auto& a, const auto& b) { return a.first->handle < b.first->handle; });
        for (auto& [s, h] : m_seqendHandles) h = m_db.nextHandle();
        std::sort(m_seqendHandles.begin(), m_seqendHandles.end());
    }

    // The names of the applications met in XData, compared as they are
    // packed (UTF-8). Most objects name the same few applications in the
    // same order: the last ones met are looked at first.
    class ApplicationNames {
    public:
        bool isNew(std::string_view name) {
            for (std::string_view r : m_recent)
                if (r == name) return false;
            m_recent[m_next++ % kRecent] = name;
            return m_all.insert(name).second;
        }

    private:
        static const size_t kRecent = 8;
        std::string_view m_recent[kRecent];
        size_t m_next = 0;
        std::unordered_set<std::string_view> m_all;
    };

    // What the writer needs to know of a class, found once per class.
    struct Kind {
        std::string dxfName;  // the type written
        bool reference;       // a block reference, followed by its attributes
        bool vertices;        // a polyline followed by its vertex records
    };
    const Kind& kindOf(OdDbObject* o) {
        const OdRxClass* c = o->isA();
        for (const auto& [cls, kind] : m_kinds)
            if (cls == c) return kind;
        m_kinds.push_back({c, Kind{c->dxfName().toUtf8(), o->isKindOf(OdDbBlockReference::desc()), vertexListOf(o) != nullptr}});
        return m_kinds.back().second;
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
        m_out.raw(0, type);
        m_out.handle(handleCode, s->handle);
        reactors(s->object);
        m_out.handle(330, owner);
        s->object->dxfOutFields(m_out);
        xdata(s->object);
    }

    const std::string& dxfName(OdDbObject* o) { return kindOf(o).dxfName; }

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
            const std::string& type = dxfName(r->object);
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
        const Kind& kind = kindOf(e);
        if (kind.dxfName.empty()) return;
        if (kind.reference) {
            OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(e);
            if (!written((OdDbStub*)ref->blockTableRecord())) return;  // nothing to insert
            m_out.inPaperSpace = paper;
            object(kind.dxfName.c_str(), s, owner);
            bool any = false;
            for (OdDbStub* a : ref->attributeStubs()) {
                if (!written(a)) continue;
                any = true;
                object("ATTRIB", a, s->handle);
            }
            if (any) seqend(s, paper);
            m_out.inPaperSpace = false;
            return;
        }
        m_out.inPaperSpace = paper;
        object(kind.dxfName.c_str(), s, owner);
        if (kind.vertices) {
            for (OdDbStub* v : vertexListOf(e)->stubs())
                if (written(v)) object("VERTEX", v, s->handle);
            seqend(s, paper);
        }
        m_out.inPaperSpace = false;
    }

    OdUInt64 seqendHandle(OdDbStub* s) const {
        auto found = std::lower_bound(m_seqendHandles.begin(), m_seqendHandles.end(), std::make_pair(s, OdUInt64(0)));
        return found != m_seqendHandles.end() && found->first == s ? found->second : 0;
    }

    // The end of the attributes or vertices of an entity: a record of its
    // own, with a handle the drawing has not used.
    void seqend(OdDbStub* s, bool paper) {
        m_out.raw(0, "SEQEND");
        m_out.handle(5, seqendHandle(s));
        m_out.handle(330, s->handle);
        m_out.subclass("AcDbEntity");
        if (paper) m_out.i16(67, 1);
        m_out.name(8, static_cast<OdDbEntity*>(s->object)->layerStub(), "0");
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
        const std::string& type = dxfName(o);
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
    OdDxfOut m_out;
    std::unordered_map<OdDbStub*, std::pair<OdUInt64, OdUInt64>> m_blockHandles;  // BLOCK and ENDBLK
    std::vector<std::pair<OdDbStub*, OdUInt64>> m_seqendHandles;  // SEQEND of an entity, by the entity
    std::deque<std::pair<const OdRxClass*, Kind>> m_kinds;  // a deque: kinds stay where they are
};

}  // namespace

void writeDxf(OdDbDatabaseImpl& db, int precision, const std::function<void(const char*, size_t)>& sink) {
    Writer(db, precision, sink).run();
}

}  // namespace oddb

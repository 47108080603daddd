// The DXF reader, shaped as libdxfrw's: a tokenizer of group-code/value
// pairs, and a reader that builds each record's object and hands it its
// groups (dxfInField), then puts it in the database. Anything that does not
// parse (a group code that is not a number, a number that is not one, a
// file that ends inside a section) stops the read with the line named; the
// caller drops the half-built database.
#include "DxfReader.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>

#include "CodePages.h"
#include "DbArena.h"
#include "Db2dPolyline.h"
#include "Db3dPolyline.h"
#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbDimStyleTable.h"
#include "DbGroup.h"
#include "DbLayerTable.h"
#include "DbLayout.h"
#include "DbLinetypeTable.h"
#include "DbMlineStyle.h"
#include "DbPolyline.h"
#include "DbRegAppTable.h"
#include "DbTextStyleTable.h"
#include "DbUCSTable.h"
#include "DbViewTable.h"
#include "DbVertexList.h"
#include "DbViewportTable.h"
#include "DbXData.h"
#include "DxfDimension.h"
#include "DxfIo.h"
#include "RxDictionary.h"

namespace oddb {

namespace {

struct ReadError {
    OdResult code;
    int line;
    std::string message;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view data) : m_p(data.data()), m_end(data.data() + data.size()) {
        // A byte-order mark before the first group.
        if (m_end - m_p >= 3 && (unsigned char)m_p[0] == 0xEF && (unsigned char)m_p[1] == 0xBB &&
            (unsigned char)m_p[2] == 0xBF)
            m_p += 3;
    }

    // The next group; false at the end of the data.
    bool next(OdDxfGroup& g) {
        m_lastStart = m_p;
        m_lastLine = m_line;
        return plainGroup(g) || anyGroup(g);
    }

    // The group read last is read again by the next call.
    void unread() {
        m_p = m_lastStart;
        m_line = m_lastLine;
    }
    int lineNumber() const { return m_line; }
    // Where the next group that was not read yet begins.
    const char* position() const { return m_p; }

private:
    // A group whose code line is digits only, maybe after spaces, as
    // writers put them, shorter than a word: both its line ends are found
    // in the two words the group begins with, mostly. False (nothing read)
    // for any other, and for the last bytes of the data.
    bool plainGroup(OdDxfGroup& g) {
        const char* p = m_p;
        if (m_end - p < 16) return false;
        std::uint64_t words[2];
        std::memcpy(words, p, 16);
        std::uint64_t ends = lineEndBytes(words[0]);
        if (!ends) return false;
        const char* codeEnd = p + (std::countr_zero(ends) >> 3);
        const char* digitsEnd = codeEnd > p && codeEnd[-1] == '\r' ? codeEnd - 1 : codeEnd;
        while (p < digitsEnd && *p == ' ') ++p;
        if (p == digitsEnd) return false;
        int code = 0;
        for (; p < digitsEnd; ++p) {
            if ((unsigned)(*p - '0') >= 10) return false;
            code = code * 10 + (*p - '0');
        }
        const char* value = codeEnd + 1;
        ends &= ends - 1;  // the code line's end
        const char* nl;
        if (ends) nl = m_p + (std::countr_zero(ends) >> 3);
        else if (std::uint64_t later = lineEndBytes(words[1])) nl = m_p + 8 + (std::countr_zero(later) >> 3);
        else nl = lineEnd(m_p + 16);
        if (nl >= m_end) return false;  // the last line: read as any other
        const char* e = nl > value && nl[-1] == '\r' ? nl - 1 : nl;
        g.code = code;
        g.value = std::string_view(value, (size_t)(e - value));
        g.line = m_line + 1;
        m_line += 2;
        m_p = nl + 1;
        return true;
    }

    // The bytes of a word (its first byte the lowest) that are line ends,
    // each as its bit 7; exact, whatever the other bytes are.
    static std::uint64_t lineEndBytes(std::uint64_t w) {
        static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
        const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
        std::uint64_t x = w ^ 0x0A0A0A0A0A0A0A0Aull;  // a zero byte where a line end is
        return ~(((x & low7) + low7) | x | low7);
    }

    // The first line end at or after p, else m_end. Values are short: the
    // first two words are looked at here, a longer one is left to memchr.
    const char* lineEnd(const char* p) const {
        for (int word = 0; word < 2 && m_end - p >= 8; ++word, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (std::uint64_t ends = lineEndBytes(w)) return p + (std::countr_zero(ends) >> 3);
        }
        const void* nl = std::memchr(p, '\n', (size_t)(m_end - p));
        return nl ? static_cast<const char*>(nl) : m_end;
    }

    // Any group, with blanks and tabs around its code, or a broken one.
    [[gnu::noinline]] bool anyGroup(OdDxfGroup& g) {
        std::string_view codeLine;
        if (!line(codeLine)) return false;
        int codeLineNo = m_line;
        std::string_view c = codeLine;
        while (!c.empty() && (c.front() == ' ' || c.front() == '\t')) c.remove_prefix(1);
        while (!c.empty() && (c.back() == ' ' || c.back() == '\t')) c.remove_suffix(1);
        int code = 0;
        auto r = std::from_chars(c.data(), c.data() + c.size(), code);
        if (c.empty() || r.ec != std::errc() || r.ptr != c.data() + c.size()) {
            if (codeLine.empty() && m_p >= m_end) return false;  // blank lines at the very end
            throw ReadError{eDxfSyntaxError, codeLineNo,
                            "a group code was expected, not \"" + std::string(codeLine.substr(0, 40)) + "\""};
        }
        std::string_view value;
        if (!line(value))
            throw ReadError{eTruncatedFile, codeLineNo, "the file ends after group code " + std::to_string(code)};
        g.code = code;
        g.value = value;
        g.line = codeLineNo;
        return true;
    }

    bool line(std::string_view& out) {
        if (m_p >= m_end) return false;
        const char* nl = (const char*)std::memchr(m_p, '\n', (size_t)(m_end - m_p));
        const char* stop = nl ? nl : m_end;
        const char* e = stop;
        if (e > m_p && e[-1] == '\r') --e;
        out = std::string_view(m_p, (size_t)(e - m_p));
        m_p = nl ? nl + 1 : m_end;
        ++m_line;
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_line = 0;
    const char* m_lastStart = nullptr;  // where the group read last begins
    int m_lastLine = 0;
};

// One record: its type (the 0 group) and its groups.
struct Record {
    std::string_view type;
    int line = 0;
    std::vector<OdDxfGroup> groups;
};

class Reader {
public:
    Reader(OdDbDatabaseImpl& db, std::string_view data, bool mapped)
        : m_db(db), m_tok(data), m_data(data), m_mapped(mapped), m_released(data.data()), m_present(data.data()) {}

    void run() {
        OdDxfGroup g;
        bool sawEof = false;
        while (m_tok.next(g)) {
            if (g.code == 999) continue;
            if (g.code != 0) throw ReadError{eDxfSyntaxError, g.line, "a section was expected"};
            if (g.value == "EOF") {
                sawEof = true;
                break;
            }
            if (g.value != "SECTION")
                throw ReadError{eDxfSyntaxError, g.line, "a section was expected, not \"" + std::string(g.value) + "\""};
            OdDxfGroup name;
            if (!m_tok.next(name)) throw ReadError{eTruncatedFile, g.line, "the file ends after SECTION"};
            if (name.code != 2) throw ReadError{eDxfSyntaxError, name.line, "the section has no name"};
            m_sectionName = std::string(name.value);
            m_sectionLine = name.line;
            if (name.value == "HEADER") header();
            else if (name.value == "TABLES") tables();
            else if (name.value == "BLOCKS") blocks();
            else if (name.value == "ENTITIES") entities();
            else if (name.value == "OBJECTS") objects();
            else skipSection();
        }
        if (!sawEof)
            throw ReadError{eTruncatedFile, m_tok.lineNumber(), "the file ends without EOF: it is not complete"};
        finish();
    }

private:
    OdDxfIn& in() { return *m_in; }

    // --- Records

    // As the read goes on, the part of a mapped file read already goes back
    // to the page cache (the objects hold what they took from it, and a page
    // touched again is read again from the file); the part ahead of the read
    // is made present a stretch at a time, in one call instead of a trap for
    // every few pages, and so are the pages the heap gains (for a drawing
    // large enough to need many).
    void followTheRead() {
        const char* here = m_tok.position();
        if (m_db.arena) m_db.arena->readProgress((size_t)(here - m_data.data()), m_data.size());
        if (m_data.size() >= kFollowHeapFrom) m_heap.makeNewPagesPresent();
        if (!m_mapped) return;
        if (here + kReadAhead / 2 > m_present && m_present < m_data.data() + m_data.size()) readAhead();
        if (here - m_released < (1 << 20)) return;
        const char* from = pageStartAtOrAfter(m_released);
        const char* to = pageStart(here) - pageSize();
        if (to > from) ::madvise(const_cast<char*>(from), (size_t)(to - from), MADV_DONTNEED);
        m_released = to;
    }

    void readAhead() {
        const char* end = m_data.data() + m_data.size();
        const char* from = pageStart(m_present);
        size_t bytes = std::min((size_t)(end - from), kReadAhead);
        if (bytes && makePresent(from, bytes, PageUse::kRead)) {
            m_present = from + bytes;
            return;
        }
        m_present = end;  // not offered by the system: the pages fault in as they are read
    }

    // Reads the record whose 0 group comes next; false at the section's end.
    bool nextRecord(Record& rec) {
        followTheRead();
        OdDxfGroup g;
        do {
            if (!m_tok.next(g))
                throw ReadError{eTruncatedFile, m_tok.lineNumber(),
                                "the file ends inside the " + m_sectionName + " section (begun at line " +
                                    std::to_string(m_sectionLine) + ")"};
        } while (g.code == 999);
        if (g.code != 0)
            throw ReadError{eDxfSyntaxError, g.line,
                            "group code " + std::to_string(g.code) + " where a new record (group code 0) was expected"};
        rec.type = g.value;
        rec.line = g.line;
        rec.groups.clear();
        if (g.value == "ENDSEC") return false;
        // Each group is read in its place in the record.
        for (;;) {
            OdDxfGroup& next = rec.groups.emplace_back();
            if (!m_tok.next(next)) break;
            if (next.code == 0) {
                rec.groups.pop_back();
                m_tok.unread();
                return true;
            }
            if (next.code == 999) rec.groups.pop_back();
        }
        throw ReadError{eTruncatedFile, m_tok.lineNumber(),
                        "the file ends inside the " + m_sectionName + " section (begun at line " +
                            std::to_string(m_sectionLine) + ")"};
    }

    Record peekRecordType() {
        OdDxfGroup g;
        Record r;
        if (!m_tok.next(g)) return r;
        m_tok.unread();
        if (g.code == 0) r.type = g.value;
        return r;
    }

    void skipSection() {
        Record rec;
        while (nextRecord(rec)) {
        }
    }

    // Hands a record's groups to a new object: the common groups (handle,
    // owner, reactors, XData) here, the class's own to the object.
    struct Common {
        OdUInt64 handle = 0;
        OdUInt64 owner = 0;
    };

    Common apply(OdDbObject* obj, const Record& rec, int handleCode = 5) {
        Common c;
        bool seenSubclass = false;
        // XData is packed into a buffer kept from record to record, and the
        // object gets a copy of exactly its size, in the pool it lies in.
        std::string& xdata = m_xdata;
        xdata.clear();
        XDataWriter xw(xdata);
        bool inXData = false;
        double point[3] = {0, 0, 0};
        int pointCode = 0;
        auto flushPoint = [&]() {
            if (pointCode) xw.point(pointCode, point[0], point[1], point[2]);
            pointCode = 0;
        };
        const auto& gs = rec.groups;
        for (size_t i = 0; i < gs.size(); ++i) {
            const OdDxfGroup& g = gs[i];
            if (g.code >= 1000) {
                if (g.code == 1001) {
                    flushPoint();
                    inXData = true;
                    xw.text(1001, in().strUtf8(g, m_text));
                    continue;
                }
                if (!inXData) continue;  // XData without an application: nothing to keep it under
                if (g.code >= 1020 && g.code <= 1023 && pointCode == g.code - 10) {
                    point[1] = in().real(g);
                    continue;
                }
                if (g.code >= 1030 && g.code <= 1033 && pointCode == g.code - 20) {
                    point[2] = in().real(g);
                    continue;
                }
                flushPoint();
                switch (xdataKind(g.code)) {
                    case XDataKind::kText: xw.text(g.code, in().strUtf8(g, m_text)); break;
                    case XDataKind::kBinary: {
                        std::string bytes;
                        std::string_view v = g.value;
                        for (size_t k = 0; k + 1 < v.size(); k += 2) {
                            int hi = 0, lo = 0;
                            std::from_chars(v.data() + k, v.data() + k + 1, hi, 16);
                            std::from_chars(v.data() + k + 1, v.data() + k + 2, lo, 16);
                            bytes += (char)(hi * 16 + lo);
                        }
                        xw.binary(bytes);
                        break;
                    }
                    case XDataKind::kHandle: xw.handle(in().handle(g)); break;
                    case XDataKind::kPoint:
                        pointCode = g.code;
                        point[0] = in().real(g);
                        point[1] = point[2] = 0.0;
                        break;
                    case XDataKind::kReal: xw.real(g.code, in().real(g)); break;
                    case XDataKind::kInt16: xw.int16((OdInt16)in().i16(g)); break;
                    case XDataKind::kInt32: xw.int32((OdInt32)in().i32(g)); break;
                    case XDataKind::kInvalid: break;  // a code XData does not have: passed over
                }
                continue;
            }
            if (inXData) continue;
            if (g.code == handleCode && !seenSubclass && c.handle == 0) {
                c.handle = in().handle(g);
                continue;
            }
            if (g.code == 102 && !g.value.empty() && g.value[0] == '{') {
                // Reactors and extension dictionaries: the library makes
                // its own (groups) when it reads the objects they name.
                while (i + 1 < gs.size() && !(gs[i + 1].code == 102 && gs[i + 1].value == "}")) ++i;
                ++i;
                continue;
            }
            if (g.code == 330 && !seenSubclass) {
                c.owner = in().handle(g);
                continue;
            }
            if (g.code == 100) {
                seenSubclass = true;
                obj->dxfInField(in(), g);
                continue;
            }
            obj->dxfInField(in(), g);
        }
        flushPoint();
        if (!xdata.empty()) setPackedXDataInPool(obj, xdata);
        return c;
    }

    // --- HEADER

    void header() {
        struct Var {
            std::string name;
            std::vector<OdDxfGroup> groups;
        };
        std::vector<Var> vars;
        OdDxfGroup g;
        for (;;) {
            if (!m_tok.next(g))
                throw ReadError{eTruncatedFile, m_tok.lineNumber(), "the file ends inside the HEADER section"};
            if (g.code == 0) {
                if (g.value != "ENDSEC")
                    throw ReadError{eDxfSyntaxError, g.line, "ENDSEC was expected, not \"" + std::string(g.value) + "\""};
                break;
            }
            if (g.code == 9) {
                std::string n(g.value);
                while (!n.empty() && n.back() == ' ') n.pop_back();
                vars.push_back(Var{n, {}});
                continue;
            }
            if (g.code == 999) continue;
            if (vars.empty()) throw ReadError{eDxfSyntaxError, g.line, "a header variable ($NAME) was expected"};
            vars.back().groups.push_back(g);
        }
        // The version and code page decide how every text is read.
        for (const Var& v : vars) {
            if (v.groups.empty()) continue;
            if (v.name == "$ACADVER") {
                std::string_view s = v.groups[0].value;
                int n = 0;
                if (s.size() >= 6 && s.substr(0, 2) == "AC") std::from_chars(s.data() + 2, s.data() + s.size(), n);
                if (n > 0) m_version = n;
            } else if (v.name == "$DWGCODEPAGE") {
                m_codePage = codePageFromDxfName(v.groups[0].value);
            } else if (v.name == "$HANDSEED") {
                OdUInt64 h = 0;
                std::string_view s = v.groups[0].value;
                std::from_chars(s.data(), s.data() + s.size(), h, 16);
                if (h > m_db.handseed) m_db.handseed = h;
            }
        }
        makeIn();
        OdDbHeader& h = m_db.header;
        for (const Var& v : vars) {
            const auto& gs = v.groups;
            if (gs.empty()) continue;
            std::string name = v.name.size() > 1 && v.name[0] == '$' ? v.name.substr(1) : v.name;
            for (auto& ch : name) ch = (char)std::toupper((unsigned char)ch);
            auto pt = [&](OdGePoint3d& p) {
                for (const auto& x : gs) {
                    if (x.code == 10) p.x = in().real(x);
                    else if (x.code == 20) p.y = in().real(x);
                    else if (x.code == 30) p.z = in().real(x);
                }
            };
            auto vec = [&](OdGeVector3d& p) {
                OdGePoint3d q(p.x, p.y, p.z);
                pt(q);
                p.set(q.x, q.y, q.z);
            };
            const OdDxfGroup& g0 = gs[0];
            if (name == "ACADVER" || name == "ACADMAINTVER" || name == "DWGCODEPAGE" || name == "HANDSEED") continue;
            if (name == "INSBASE") pt(h.insbase);
            else if (name == "EXTMIN") pt(h.extmin);
            else if (name == "EXTMAX") pt(h.extmax);
            else if (name == "LTSCALE") h.ltscale = in().real(g0);
            else if (name == "MIRRTEXT") h.mirrtext = in().i16(g0) != 0;
            else if (name == "TEXTSIZE") h.textsize = in().real(g0);
            else if (name == "TEXTSTYLE") h.textstyleName = in().strUtf8(g0);
            else if (name == "CLAYER") h.clayerName = in().strUtf8(g0);
            else if (name == "CELTYPE") h.celtypeName = in().strUtf8(g0);
            else if (name == "CECOLOR") h.cecolor.setColorIndex((OdUInt16)std::max(0, std::min(257, in().i16(g0))));
            else if (name == "CELTSCALE") h.celtscale = in().real(g0);
            else if (name == "DIMSTYLE") h.dimstyleName = in().strUtf8(g0);
            else if (name == "PDMODE") h.pdmode = (OdInt16)in().i16(g0);
            else if (name == "PDSIZE") h.pdsize = in().real(g0);
            else if (name == "UCSORG") pt(h.ucsorg);
            else if (name == "UCSXDIR") vec(h.ucsxdir);
            else if (name == "UCSYDIR") vec(h.ucsydir);
            else if (name == "MEASUREMENT") h.measurement = (OdInt16)in().i16(g0);
            else if (name == "CELWEIGHT") h.celweight = (OdInt16)in().i16(g0);
            else if (name == "INSUNITS") h.insunits = (OdInt16)in().i16(g0);
            else {
                // Kept as read, but not those naming objects by handle:
                // the objects may not be kept, and their handles with them.
                bool handles = false;
                for (const auto& x : gs)
                    if ((x.code >= 320 && x.code <= 369) || (x.code >= 390 && x.code <= 399) || x.code == 5 ||
                        x.code == 105)
                        handles = true;
                if (handles) continue;
                std::vector<std::pair<int, std::string>> groups;
                for (const auto& x : gs) groups.emplace_back(x.code, in().strUtf8(x));
                h.others.emplace_back(name, std::move(groups));
            }
        }
    }

    void makeIn() {
        if (m_in) return;
        m_in = std::make_unique<OdDxfIn>(m_db, m_codePage, m_version >= 1021, m_version);
    }

    // --- TABLES

    // Makes the tables a drawing must have, so that records can be looked
    // up and made while the sections are read.
    void ensureTables() {
        if (m_db.blockTable && m_db.layerTable && m_db.textStyleTable && m_db.linetypeTable && m_db.dimStyleTable &&
            m_db.regAppTable && m_db.ucsTable && m_db.viewTable && m_db.viewportTable)
            return;
        auto make = [&](OdDbStub*& slot, OdSmartPtr<OdDbSymbolTable> t) {
            if (!slot) slot = m_db.add(t.get(), nullptr);
        };
        make(m_db.blockTable, OdDbBlockTable::createObject());
        make(m_db.layerTable, OdDbLayerTable::createObject());
        make(m_db.textStyleTable, OdDbTextStyleTable::createObject());
        make(m_db.linetypeTable, OdDbLinetypeTable::createObject());
        make(m_db.dimStyleTable, OdDbDimStyleTable::createObject());
        make(m_db.regAppTable, OdDbRegAppTable::createObject());
        make(m_db.ucsTable, OdDbUCSTable::createObject());
        make(m_db.viewTable, OdDbViewTable::createObject());
        make(m_db.viewportTable, OdDbViewportTable::createObject());
    }

    void tables() {
        makeIn();
        Record rec;
        while (nextRecord(rec)) {
            if (rec.type != "TABLE") {
                in().warn("line " + std::to_string(rec.line) + ": a " + std::string(rec.type) +
                          " record outside a table was passed over");
                continue;
            }
            std::string_view name;
            OdUInt64 handle = 0;
            for (const auto& g : rec.groups) {
                if (g.code == 2 && name.empty()) name = g.value;
                if (g.code == 5) handle = in().handle(g);
            }
            table(name, handle);
        }
    }

    void table(std::string_view name, OdUInt64 handle) {
        struct Kind {
            const char* name;
            OdDbStub* OdDbDatabaseImpl::*slot;
            OdSmartPtr<OdDbSymbolTable> (*make)();
            int handleCode;
        };
        static const Kind kinds[] = {
            {"BLOCK_RECORD", &OdDbDatabaseImpl::blockTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbBlockTable::createObject()); }, 5},
            {"LAYER", &OdDbDatabaseImpl::layerTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbLayerTable::createObject()); }, 5},
            {"STYLE", &OdDbDatabaseImpl::textStyleTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbTextStyleTable::createObject()); }, 5},
            {"LTYPE", &OdDbDatabaseImpl::linetypeTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbLinetypeTable::createObject()); }, 5},
            {"DIMSTYLE", &OdDbDatabaseImpl::dimStyleTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbDimStyleTable::createObject()); }, 105},
            {"APPID", &OdDbDatabaseImpl::regAppTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbRegAppTable::createObject()); }, 5},
            {"UCS", &OdDbDatabaseImpl::ucsTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbUCSTable::createObject()); }, 5},
            {"VIEW", &OdDbDatabaseImpl::viewTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbViewTable::createObject()); }, 5},
            {"VPORT", &OdDbDatabaseImpl::viewportTable, [] { return OdSmartPtr<OdDbSymbolTable>(OdDbViewportTable::createObject()); }, 5},
        };
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (name == k.name) kind = &k;
        Record rec;
        if (!kind) {
            in().warn("a table " + std::string(name) + " was passed over");
            while (nextRecord(rec) && rec.type != "ENDTAB") {
            }
            return;
        }
        OdDbStub*& slot = m_db.*(kind->slot);
        if (!slot) slot = m_db.add(kind->make().get(), nullptr, handle);
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(slot);
        OdRxClass* recordClass = t->recordClass();
        for (;;) {
            if (!nextRecord(rec))
                throw ReadError{eDxfSyntaxError, rec.line, "the " + std::string(name) + " table has no ENDTAB"};
            if (rec.type == "ENDTAB") break;
            OdSmartPtr<OdDbSymbolTableRecord> r = OdDbSymbolTableRecord::cast(recordClass->create().get());
            Common c = apply(r.get(), rec, kind->handleCode);
            r->dxfInEnd(in());
            OdString rname = r->getName();
            if (rname.isEmpty()) {
                in().warn("line " + std::to_string(rec.line) + ": a " + std::string(name) + " record without a name was passed over");
                continue;
            }
            // A name that is there already (a table given twice, say): the
            // later record is kept under a name of its own.
            if (t->findStub(rname)) {
                OdString other;
                for (int k = 1; t->findStub(other = rname + OdString().format(L"$%d", k)); ++k) {
                }
                in().warn("line " + std::to_string(rec.line) + ": a second record \"" + rname.toUtf8() +
                          "\" is kept as \"" + other.toUtf8() + "\"");
                r->setName(other);
            }
            t->addRecord(r.get(), c.handle);
        }
    }

    // --- BLOCKS and ENTITIES

    OdDbStub* modelSpace() {
        ensureTables();
        if (!m_db.modelSpace) m_db.modelSpace = m_db.ensureBlock(OdDbBlockTableRecord::modelSpaceStr());
        return m_db.modelSpace;
    }

    OdDbStub* paperSpace() {
        ensureTables();
        if (!m_db.paperSpace) m_db.paperSpace = m_db.ensureBlock(OdDbBlockTableRecord::paperSpaceStr());
        return m_db.paperSpace;
    }

    void blocks() {
        makeIn();
        modelSpace();
        paperSpace();
        Record rec;
        while (nextRecord(rec)) {
            if (rec.type != "BLOCK") {
                in().warn("line " + std::to_string(rec.line) + ": a " + std::string(rec.type) +
                          " outside a block was passed over");
                continue;
            }
            OdDbStub* block = blockOf(rec);
            readEntities(block, true);
        }
    }

    // The block record a BLOCK record begins: by its owner, else by name
    // (release 12 has no block records), made when missing.
    OdDbStub* blockOf(const Record& rec) {
        OdUInt64 owner = 0;
        OdString name;
        for (const auto& g : rec.groups) {
            if (g.code == 330 && !owner) owner = in().handle(g);
            if (g.code == 2 && name.isEmpty()) name = in().str(g);
        }
        OdDbStub* s = owner ? m_db.find(owner) : nullptr;
        if (!stubObjectIf<OdDbBlockTableRecord>(s)) s = nullptr;
        if (!s) {
            if (name.iCompare(L"$MODEL_SPACE") == 0) name = OdDbBlockTableRecord::modelSpaceStr();
            if (name.iCompare(L"$PAPER_SPACE") == 0) name = OdDbBlockTableRecord::paperSpaceStr();
            if (name.isEmpty()) throw ReadError{eDxfSyntaxError, rec.line, "a block without a name"};
            s = m_db.findBlock(name);
            if (!s) s = m_db.ensureBlock(name);
        }
        OdDbBlockTableRecord* btr = stubObject<OdDbBlockTableRecord>(s);
        for (const auto& g : rec.groups) btr->dxfInBlockField(in(), g);
        return s;
    }

    void entities() {
        makeIn();
        modelSpace();
        paperSpace();
        readEntities(nullptr, false);
    }

    OdRxClass* entityClass(std::string_view type) {
        if (m_entityClasses.empty()) {
            // Every entity class of the library that has a DXF name.
            OdRxDictionaryIteratorPtr it = odrxClassDictionary()->newIterator();
            for (; !it->done(); it->next()) {
                OdRxClass* c = static_cast<OdRxClass*>(it->object().get());
                if (c && c->isBuiltIn() && c->isDerivedFrom(OdDbEntity::desc()) && !c->dxfName().isEmpty())
                    m_entityClasses[c->dxfName().toUtf8()] = c;
            }
        }
        // A drawing has entities of a few kinds: those met are looked at
        // first, in a short list.
        for (const auto& [kind, cls] : m_kindsMet)
            if (kind == type) return cls;
        auto it = m_entityClasses.find(type);
        OdRxClass* cls = it == m_entityClasses.end() ? nullptr : it->second;
        if (m_kindsMet.size() < 16) m_kindsMet.emplace_back(std::string(type), cls);
        return cls;
    }

    void passOver(const Record& rec) {
        std::string t(rec.type);
        if (m_passedOver[t]++ == 0)
            in().warn("line " + std::to_string(rec.line) + ": entities of the kind " + t + " were passed over");
    }

    // Entities up to ENDBLK (in a block) or the section's end.
    void readEntities(OdDbStub* block, bool inBlock) {
        Record rec;
        for (;;) {
            if (!nextRecord(rec)) {
                if (inBlock) throw ReadError{eDxfSyntaxError, rec.line, "a block ends without ENDBLK"};
                return;
            }
            if (rec.type == "ENDBLK") {
                if (inBlock) return;
                continue;
            }
            if (rec.type == "SEQEND" || rec.type == "VERTEX" || rec.type == "ATTRIB") {
                // Pieces whose entity was passed over.
                continue;
            }
            if (rec.type == "POLYLINE") {
                polyline(rec, block);
                continue;
            }
            OdRxClass* cls = rec.type == "DIMENSION" ? dxfDimensionClass(in(), rec.groups) : entityClass(rec.type);
            if (!cls || rec.type == "ATTRIB") {
                passOver(rec);
                continue;
            }
            OdDbEntityPtr e = OdDbEntity::cast(cls->create().get());
            Common c = apply(e.get(), rec);
            e->dxfInEnd(in());
            OdDbStub* owner = ownerOf(block, c, rec);
            if (e->isKindOf(OdDbBlockReference::desc()) &&
                static_cast<OdDbBlockReference*>(e.get())->blockTableRecord().isNull()) {
                in().warn("line " + std::to_string(rec.line) + ": an insertion without a block was passed over");
                skipAttributes();
                continue;
            }
            OdDbStub* s = addEntity(e.get(), owner, c.handle);
            if (e->isKindOf(OdDbBlockReference::desc())) attributes(s);
        }
    }

    OdDbStub* ownerOf(OdDbStub* block, const Common& c, const Record& rec) {
        if (block) return block;
        OdDbStub* o = c.owner ? m_db.find(c.owner) : nullptr;
        if (stubObjectIf<OdDbBlockTableRecord>(o)) return o;
        for (const auto& g : rec.groups)
            if (g.code == 67 && in().i16(g) == 1) return paperSpace();
        return modelSpace();
    }

    OdDbStub* addEntity(OdDbEntity* e, OdDbStub* owner, OdUInt64 handle) {
        if (!e->layerStub()) e->setLayerStub(m_db.ensureLayer(OdString(L"0")));
        OdDbStub* s = m_db.add(e, owner, handle);
        std::vector<OdDbStub*>& list = stubObject<OdDbBlockTableRecord>(owner)->entityStubs();
        makeRoomForMore(list);
        s->place = (OdUInt32)list.size();
        list.push_back(s);
        OdDbObjectAccess::becameResident(e);
        return s;
    }

    // A long list of entities (model space's, mostly) that is full gets
    // room for as many as the rest of the file is likely to hold, judged
    // by the part read, instead of being copied at every doubling.
    void makeRoomForMore(std::vector<OdDbStub*>& list) {
        if (list.size() < list.capacity() || list.size() < 1024) return;
        size_t read = (size_t)(m_tok.position() - m_data.data());
        size_t rest = m_data.size() - read;
        size_t expected = list.size() + (size_t)((double)list.size() * (double)rest / (double)read * 1.125);
        list.reserve(std::max(expected, 2 * list.size()));
    }

    // The attributes that follow an insertion, up to their SEQEND.
    void attributes(OdDbStub* ref) {
        OdDbBlockReference* r = stubObject<OdDbBlockReference>(ref);
        Record& rec = m_piece;
        for (;;) {
            Record peek = peekRecordType();
            if (peek.type != "ATTRIB" && peek.type != "SEQEND") return;
            nextRecord(rec);
            if (rec.type == "SEQEND") return;
            OdSmartPtr<OdDbAttribute> a = OdDbAttribute::createObject();
            Common c = apply(a.get(), rec);
            a->dxfInEnd(in());
            if (!a->layerStub()) a->setLayerStub(m_db.ensureLayer(OdString(L"0")));
            OdDbStub* s = m_db.add(a.get(), ref, c.handle);
            r->attributeStubs().push_back(s);
        }
    }

    void skipAttributes() {
        Record& rec = m_piece;
        for (;;) {
            Record peek = peekRecordType();
            if (peek.type != "ATTRIB" && peek.type != "SEQEND") return;
            nextRecord(rec);
            if (rec.type == "SEQEND") return;
        }
    }

    // A polyline of vertex records (POLYLINE, VERTEX ..., SEQEND). A flat
    // one in a file before release 14 becomes a lightweight polyline, as
    // opening such a file converts it; the others stay 2D or 3D polylines
    // with their vertices (and their handles); meshes are passed over.
    void polyline(const Record& head, OdDbStub* block) {
        int flags = 0;
        double elevation = 0.0, startWidth = 0.0, endWidth = 0.0;
        for (const auto& g : head.groups) {
            if (g.code == 70) flags = in().i16(g);
            if (g.code == 30) elevation = in().real(g);
            if (g.code == 40) startWidth = in().real(g);
            if (g.code == 41) endWidth = in().real(g);
        }
        std::vector<Record> vertices;
        Record rec;
        for (;;) {
            Record peek = peekRecordType();
            if (peek.type != "VERTEX" && peek.type != "SEQEND") break;
            nextRecord(rec);
            if (rec.type == "SEQEND") break;
            vertices.push_back(rec);
        }
        if (flags & (16 | 64)) {
            passOver(head);
            return;
        }
        if (flags & 8) {
            OdDb3dPolylinePtr pl = OdDb3dPolyline::createObject();
            Common c = apply(pl.get(), head);
            pl->dxfInEnd(in());
            OdDbStub* s = addEntity(pl.get(), ownerOf(block, c, head), c.handle);
            for (const Record& v : vertices) addVertex(OdDb3dPolylineVertex::createObject().get(), v, s, pl->vertexList());
            return;
        }
        if ((flags & (2 | 4)) || m_version >= 1014) {
            OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
            Common c = apply(pl.get(), head);
            pl->dxfInEnd(in());
            OdDbStub* s = addEntity(pl.get(), ownerOf(block, c, head), c.handle);
            for (const Record& v : vertices) {
                // A vertex without widths has the polyline's.
                OdDb2dVertexPtr x = OdDb2dVertex::createObject();
                x->setStartWidth(startWidth);
                x->setEndWidth(endWidth);
                addVertex(x.get(), v, s, pl->vertexList());
            }
            return;
        }
        OdDbPolylinePtr pl = OdDbPolyline::createObject();
        Common c = apply(pl.get(), filtered(head, {10, 20, 30, 40, 41, 70, 66, 71, 72, 73, 74, 75}));
        unsigned n = 0;
        for (const Record& v : vertices) {
            double x = 0, y = 0, sw = startWidth, ew = endWidth, bulge = 0;
            int vflags = 0;
            for (const auto& g : v.groups) {
                switch (g.code) {
                    case 10: x = in().real(g); break;
                    case 20: y = in().real(g); break;
                    case 40: sw = in().real(g); break;
                    case 41: ew = in().real(g); break;
                    case 42: bulge = in().real(g); break;
                    case 70: vflags = in().i16(g); break;
                    default: break;
                }
            }
            if (vflags & 16) continue;  // a spline frame's control point
            pl->addVertexAt(n++, OdGePoint2d(x, y), bulge, sw, ew);
        }
        pl->dxfInEnd(in());
        pl->setElevation(elevation);
        pl->setClosed((flags & 1) != 0);
        addEntity(pl.get(), ownerOf(block, c, head), c.handle);
    }

    void addVertex(OdDbEntity* vertex, const Record& rec, OdDbStub* polyline, VertexList& list) {
        Common c = apply(vertex, rec);
        vertex->dxfInEnd(in());
        if (!vertex->layerStub()) vertex->setLayerStub(stubObject<OdDbEntity>(polyline)->layerStub());
        list.stubs().push_back(m_db.add(vertex, polyline, c.handle));
    }

    static Record filtered(const Record& r, std::initializer_list<int> drop) {
        Record out;
        out.type = r.type;
        out.line = r.line;
        for (const auto& g : r.groups) {
            bool skip = false;
            for (int d : drop)
                if (g.code == d) skip = true;
            if (!skip) out.groups.push_back(g);
        }
        return out;
    }

    // --- OBJECTS

    void objects() {
        makeIn();
        Record rec;
        std::vector<OdDbStub*> read;
        while (nextRecord(rec)) {
            OdDbObjectPtr obj;
            if (rec.type == "DICTIONARY") obj = OdDbDictionary::createObject();
            else if (rec.type == "GROUP") obj = OdDbGroup::createObject();
            else if (rec.type == "LAYOUT") obj = OdDbLayout::createObject();
            else if (rec.type == "MLINESTYLE") obj = OdDbMlineStyle::createObject();
            else {
                std::string t(rec.type);
                if (m_passedOver[t]++ == 0)
                    in().warn("line " + std::to_string(rec.line) + ": objects of the kind " + t + " were passed over");
                continue;
            }
            Common c = apply(obj.get(), rec);
            OdDbStub* s = m_db.add(obj.get(), nullptr, c.handle);
            read.push_back(s);
            if (!m_db.namedObjects && rec.type == "DICTIONARY" && c.owner == 0) m_db.namedObjects = s;
        }
        // Dictionaries name objects read after them: resolve once all are in.
        for (OdDbStub* s : read) s->object->dxfInEnd(in());
    }

    // --- After the last section

    void finish() {
        makeIn();
        ensureTables();
        in().resolveHandles();
        OdDbHeader& h = m_db.header;
        auto byName = [&](const std::string& n, OdDbStub* (OdDbDatabaseImpl::*find)(const OdString&) const) -> OdDbStub* {
            return n.empty() ? nullptr : (m_db.*find)(OdString::fromUtf8(n));
        };
        h.clayer = byName(h.clayerName, &OdDbDatabaseImpl::findLayer);
        h.textstyle = byName(h.textstyleName, &OdDbDatabaseImpl::findTextStyle);
        h.celtype = byName(h.celtypeName, &OdDbDatabaseImpl::findLinetype);
        h.dimstyle = byName(h.dimstyleName, &OdDbDatabaseImpl::findDimStyle);
        if (!m_db.modelSpace) m_db.modelSpace = m_db.findBlock(OdDbBlockTableRecord::modelSpaceStr());
        if (!m_db.paperSpace) m_db.paperSpace = m_db.findBlock(OdDbBlockTableRecord::paperSpaceStr());
        m_db.ensureDefaults();
    }

    OdDbDatabaseImpl& m_db;
    Tokenizer m_tok;
    std::string_view m_data;
    std::unique_ptr<OdDxfIn> m_in;
    int m_version = 1009;
    OdCodePageId m_codePage = CP_ANSI_1252;
    std::string m_sectionName;
    int m_sectionLine = 0;
    OdTextMap<OdRxClass*> m_entityClasses;
    std::vector<std::pair<std::string, OdRxClass*>> m_kindsMet;
    std::map<std::string, int> m_passedOver;
    bool m_mapped = false;
    const char* m_released = nullptr;  // the mapping before it is given back
    static constexpr size_t kReadAhead = size_t(256) << 10;
    const char* m_present = nullptr;   // the mapping up to here is present
    HeapGrowth m_heap;
    static constexpr size_t kFollowHeapFrom = size_t(1) << 20;  // a small drawing keeps its start-up peak
    std::string m_xdata;
    std::string m_text;  // an XData text decoded, its room kept from one to the next
    Record m_piece;  // an attribute's record, its room kept from one to the next
};

}  // namespace

void readDxf(OdDbDatabaseImpl& db, std::string_view data, const OdString& fileName, bool mapped) {
    OdString name = fileName.isEmpty() ? OdString(L"drawing") : fileName;
    if (data.substr(0, 18) == "AutoCAD Binary DXF")
        throw OdError(eFileReadError, name + L": binary DXF is not read; save the drawing as text DXF");
    if (data.empty()) throw OdError(eTruncatedFile, name + L": the file is empty");
    // About one object per 250 bytes of DXF: size the handle map once.
    db.byHandle.reserve(data.size() / 250 + 64);
    try {
        // The drawing's objects are made together in the database's pool.
        if (!db.arena) db.arena = new ObjectArena;
        ArenaScope scope(db.arena);
        Reader(db, data, mapped).run();
    } catch (const ReadError& e) {
        throw OdError(e.code, name + OdString().format(L": line %d: ", e.line) + OdString::fromUtf8(e.message));
    } catch (const OdError& e) {
        // Value errors of the classes name their line already.
        if (e.code() == eDxfSyntaxError) throw OdError(e.code(), name + L": " + e.description());
        throw;
    }
}

}  // namespace oddb

// The reader's value conversions as the classes call them: numbers, texts
// in the file's encoding, and records by name.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "CodePages.h"
#include "DbBlockTableRecord.h"
#include "DbTextStyleTableRecord.h"
#include "DxfIo.h"
#include "vaelmor/codepage.h"

namespace {

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    return v;
}

// A real in the form writers put most of them, "-123.4567" with at most
// 15 digits, at its exact value: the digits as an integer are exact in a
// double, as is the power of ten, and one division rounds as from_chars
// rounds. False for any other form (blanks, exponents, more digits).
bool parsePlainDecimal(std::string_view v, double& out) {
    static const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = v.data();
    const char* end = p + v.size();
    bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* first = p;
    std::uint64_t digits = 0;
    while (p < end && (unsigned)(*p - '0') < 10) digits = digits * 10 + (unsigned)(*p++ - '0');
    if (p == first) return false;
    long count = p - first;
    long fraction = 0;
    if (p < end && *p == '.') {
        const char* point = ++p;
        while (p < end && (unsigned)(*p - '0') < 10) digits = digits * 10 + (unsigned)(*p++ - '0');
        fraction = p - point;
        count += fraction;
    }
    if (p != end || count > 15) return false;
    double d = (double)digits / kPowersOfTen[fraction];
    out = negative ? -d : d;
    return true;
}

// Any other form of a real: blanks around it, a plus sign, an exponent,
// more digits.
[[gnu::noinline]] bool parseAnyDouble(std::string_view v, double& out) {
    v = trimmed(v);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return false;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() && std::isfinite(out);
}

bool parseDouble(std::string_view v, double& out) { return parsePlainDecimal(v, out) || parseAnyDouble(v, out); }

bool parseLong(std::string_view v, long& out) {
    v = trimmed(v);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    if (v.empty()) return false;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (r.ec == std::errc() && r.ptr == v.data() + v.size()) return true;
    // Some writers put integers as reals ("1.0").
    double d;
    if (parseDouble(v, d) && d == std::floor(d) && std::fabs(d) < 2147483648.0) {
        out = (long)d;
        return true;
    }
    return false;
}

int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// "\U+XXXX" (a character by its code) and "\M+nXXXX" (a double-byte
// character of code page n), the escapes of files before release 2007,
// decoded in place (what an escape stands for is shorter than it).
void decodeEscapes(std::wstring& s) {
    if (s.find(L"\\U+") == std::wstring::npos && s.find(L"\\M+") == std::wstring::npos) return;
    size_t out = 0;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == L'\\' && s.compare(i, 3, L"\\U+") == 0 && i + 7 <= s.size()) {
            int v = 0;
            bool ok = true;
            for (size_t k = i + 3; k < i + 7; ++k) {
                int d = hexDigit(s[k]);
                if (d < 0) ok = false;
                v = v * 16 + d;
            }
            if (ok) {
                s[out++] = (wchar_t)v;
                i += 7;
                continue;
            }
        }
        if (s[i] == L'\\' && s.compare(i, 3, L"\\M+") == 0 && i + 8 <= s.size()) {
            int v = 0;
            bool ok = s[i + 3] >= L'1' && s[i + 3] <= L'5';
            for (size_t k = i + 4; k < i + 8 && ok; ++k) {
                int d = hexDigit(s[k]);
                if (d < 0) ok = false;
                v = v * 16 + d;
            }
            if (ok) {
                static const OdCodePageId pages[] = {CP_ANSI_932, CP_ANSI_950, CP_ANSI_949, CP_ANSI_949, CP_ANSI_936};
                char bytes[2] = {(char)(v >> 8), (char)(v & 0xFF)};
                // Two bytes are at most two characters, in the room of eight.
                std::wstring c = oddb::decodeNarrow(std::string_view(bytes, 2), pages[s[i + 3] - L'1']);
                for (wchar_t ch : c) s[out++] = ch;
                i += 8;
                continue;
            }
        }
        s[out++] = s[i++];
    }
    s.resize(out);
}

// "^J" and the like: control characters written with a caret, decoded in place.
void decodeCarets(std::wstring& s) {
    if (s.find(L'^') == std::wstring::npos) return;
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == L'^' && i + 1 < s.size()) {
            wchar_t c = s[i + 1];
            if (c == L' ') {
                s[out++] = L'^';
                ++i;
                continue;
            }
            if (c >= L'@' && c <= L'_') {
                s[out++] = (wchar_t)(c - L'@');
                ++i;
                continue;
            }
        }
        s[out++] = s[i];
    }
    s.resize(out);
}

bool plainAscii(std::string_view v, bool escapes) {
    for (unsigned char c : v)
        if (c >= 0x80 || c == '^' || (escapes && c == '\\')) return false;
    return true;
}

}  // namespace

void OdDxfIn::fail(const OdDxfGroup& g, const std::string& message) const {
    throw OdError(eDxfSyntaxError, OdString().format(L"line %d: ", g.line) + OdString::fromUtf8(message));
}

double OdDxfIn::real(const OdDxfGroup& g) const {
    double v;
    if (!parseDouble(g.value, v))
        fail(g, "a number was expected for group code " + std::to_string(g.code) + ", not \"" + std::string(g.value) + "\"");
    return v;
}

double OdDxfIn::angle(const OdDxfGroup& g) const { return real(g) * OdaPI / 180.0; }

// A group's integer within the range its size gives. A value past it is
// no value of the group: it is taken as the nearest end of the range, and
// the drawing's warnings say so, as they do of other damage the reader
// mends (a damaged count, say, is not taken at its word anyway).
long OdDxfIn::integerIn(const OdDxfGroup& g, long low, long high, const char* size) const {
    long v;
    if (!parseLong(g.value, v))
        fail(g, "an integer was expected for group code " + std::to_string(g.code) + ", not \"" + std::string(g.value) + "\"");
    if (v >= low && v <= high) return v;
    const long taken = v < low ? low : high;
    const std::string message = "line " + std::to_string(g.line) + ": group code " + std::to_string(g.code) + " holds a " +
                                size + " integer, from " + std::to_string(low) + " to " + std::to_string(high) +
                                ", not " + std::string(trimmed(g.value)) + "; it was taken as " + std::to_string(taken);
    // A record looked at before it is read (a dimension's kind) says it once.
    const OdString text = OdString::fromUtf8(message);
    if (m_db.warnings.isEmpty() || m_db.warnings.last() != text) m_db.warnings.append(text);
    return taken;
}

int OdDxfIn::i16(const OdDxfGroup& g) const { return (int)integerIn(g, -32768, 32767, "16-bit"); }

// Some writers put a 32-bit group (a true colour, a count) unsigned.
long OdDxfIn::i32(const OdDxfGroup& g) const { return integerIn(g, -2147483648L, 4294967295L, "32-bit"); }

OdUInt64 OdDxfIn::handle(const OdDxfGroup& g) const {
    // Most handles are a few hex digits and nothing else.
    if (!g.value.empty() && g.value.size() <= 16) {
        OdUInt64 h = 0;
        bool digitsOnly = true;
        for (char c : g.value) {
            int d = hexDigit((unsigned char)c);
            if (d < 0) {
                digitsOnly = false;
                break;
            }
            h = h * 16 + (OdUInt64)d;
        }
        if (digitsOnly) return h;
    }
    std::string_view v = trimmed(g.value);
    OdUInt64 h = 0;
    if (v.empty()) return 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), h, 16);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size())
        fail(g, "a handle was expected for group code " + std::to_string(g.code) + ", not \"" + std::string(v) + "\"");
    return h;
}

OdString OdDxfIn::str(const OdDxfGroup& g) const {
    std::string_view v = g.value;
    bool escapes = m_version < 1021;
    if (plainAscii(v, escapes)) return OdString(std::wstring(v.begin(), v.end()));
    std::wstring w;
    if (m_utf8 && oddb::isValidUtf8Fast(v)) w = oddb::utf8ToWideFast(v);
    else w = oddb::decodeNarrow(v, m_codePage == CP_UTF_8 ? CP_ANSI_1252 : m_codePage);
    decodeCarets(w);
    if (escapes) decodeEscapes(w);
    return OdString(std::move(w));
}

bool OdDxfIn::readsAsItStands(std::string_view v) const {
    bool escapes = m_version < 1021;
    for (size_t i = 0; i < v.size();) {
        unsigned char c = (unsigned char)v[i];
        if (c < 0x80) {
            if (c == '^' || (escapes && c == '\\')) return false;
            ++i;
            continue;
        }
        if (!m_utf8) return false;
        size_t n = oddb::utf8SequenceLength(v.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string_view OdDxfIn::strUtf8(const OdDxfGroup& g, std::string& room) const {
    if (readsAsItStands(g.value)) return g.value;
    room = str(g).toUtf8();
    return room;
}

std::string OdDxfIn::strUtf8(const OdDxfGroup& g) const {
    std::string room;
    return std::string(strUtf8(g, room));
}

OdDbStub* OdDxfIn::cached(OdTextMap<OdDbStub*>& cache, const OdDxfGroup& g,
                          OdDbStub* (OdDxfIn::*lookup)(const OdDxfGroup&)) {
    auto it = cache.find(g.value);
    if (it != cache.end() && it->second && it->second->object && !it->second->erased) return it->second;
    OdDbStub* s = (this->*lookup)(g);
    if (it != cache.end()) it->second = s;
    else cache.emplace(std::string(g.value), s);
    return s;
}

OdDbStub* OdDxfIn::layer(const OdDxfGroup& g) { return cached(m_layers, g, &OdDxfIn::findLayer); }
OdDbStub* OdDxfIn::linetype(const OdDxfGroup& g) { return cached(m_linetypes, g, &OdDxfIn::findLinetype); }
OdDbStub* OdDxfIn::textStyle(const OdDxfGroup& g) { return cached(m_styles, g, &OdDxfIn::findTextStyle); }
OdDbStub* OdDxfIn::block(const OdDxfGroup& g) { return cached(m_blocks, g, &OdDxfIn::findBlock); }

OdDbStub* OdDxfIn::findLayer(const OdDxfGroup& g) {
    OdString name = str(g);
    if (name.isEmpty()) name = L"0";
    OdDbStub* s = m_db.findLayer(name);
    return s ? s : m_db.ensureLayer(name);
}

OdDbStub* OdDxfIn::findLinetype(const OdDxfGroup& g) {
    OdString name = str(g);
    if (name.isEmpty()) return nullptr;
    OdDbStub* s = m_db.findLinetype(name);
    return s ? s : m_db.ensureLinetype(name);
}

OdDbStub* OdDxfIn::findTextStyle(const OdDxfGroup& g) {
    OdString name = str(g);
    if (name.isEmpty()) name = L"Standard";
    OdDbStub* s = m_db.findTextStyle(name);
    return s ? s : m_db.ensureTextStyle(name);
}

OdDbStub* OdDxfIn::findBlock(const OdDxfGroup& g) {
    OdString name = str(g);
    if (name.isEmpty()) return nullptr;
    OdDbStub* s = m_db.findBlock(name);
    return s ? s : m_db.ensureBlock(name);
}

void OdDxfIn::resolveHandles() {
    for (const Fixup& f : m_fixups) *f.slot = m_db.find(f.handle);
    m_fixups.clear();
    std::vector<std::function<void()>> work;
    work.swap(m_afterResolving);
    for (auto& w : work) w();
}

void OdDxfIn::warn(const std::string& message) { m_db.warnings.append(OdString::fromUtf8(message)); }

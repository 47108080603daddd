// OdString: wide text with GBK (code page 45) as the narrow form. ASCII
// text, by far the most common in drawings, converts without iconv.
#include "OdString.h"

#include <cstdarg>
#include <cstring>
#include <vector>
#include <cwchar>
#include <cwctype>

#include "CodePages.h"

const OdString OdString::kEmpty;

namespace {

bool isAscii(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if ((unsigned char)s[i] >= 0x80) return false;
    return true;
}

bool isSpace(OdChar c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

}  // namespace

OdString::OdString(const OdChar* text) : m_text(text ? text : L"") {}
OdString::OdString(const OdChar* text, int length) {
    if (text && length > 0) m_text.assign(text, (size_t)length);
}
OdString::OdString(OdChar ch, int repeat) {
    if (repeat > 0) m_text.assign((size_t)repeat, ch);
}
OdString::OdString(const char* narrow, OdCodePageId codePage) {
    if (narrow) m_text = oddb::decodeNarrow(std::string_view(narrow), codePage);
}
OdString::OdString(const char* narrow, int length, OdCodePageId codePage) {
    if (narrow && length > 0) m_text = oddb::decodeNarrow(std::string_view(narrow, (size_t)length), codePage);
}
OdString::~OdString() = default;

OdString& OdString::operator=(const OdString& other) {
    if (this != &other) {
        m_text = other.m_text;
        changed();
    }
    return *this;
}
OdString& OdString::operator=(OdString&& other) noexcept {
    m_text = std::move(other.m_text);
    m_narrow.reset();
    return *this;
}
OdString& OdString::operator=(const OdChar* text) {
    m_text = text ? text : L"";
    changed();
    return *this;
}
OdString& OdString::operator=(const char* narrow) {
    m_text = narrow ? oddb::decodeNarrow(std::string_view(narrow), CP_ANSI_936) : std::wstring();
    changed();
    return *this;
}
OdString& OdString::operator=(OdChar ch) {
    m_text.assign(1, ch);
    changed();
    return *this;
}

OdString OdString::fromUtf8(std::string_view utf8) { return OdString(oddb::utf8ToWideFast(utf8)); }
std::string OdString::toUtf8() const { return oddb::wideToUtf8Fast(m_text); }
std::string OdString::toNarrow(OdCodePageId codePage) const { return oddb::encodeNarrow(m_text, codePage); }

OdString::operator const char*() const {
    if (!m_narrow) m_narrow = std::make_unique<std::string>(oddb::encodeNarrow(m_text, CP_ANSI_936));
    return m_narrow->c_str();
}

void OdString::setAt(int index, OdChar ch) {
    m_text.at((size_t)index) = ch;
    changed();
}

OdString& OdString::operator+=(const OdString& s) { m_text += s.m_text; changed(); return *this; }
OdString& OdString::operator+=(const OdChar* s) { if (s) m_text += s; changed(); return *this; }
OdString& OdString::operator+=(OdChar ch) { m_text += ch; changed(); return *this; }
OdString& OdString::operator+=(const char* narrow) { return *this += OdString(narrow); }

int OdString::compare(const OdChar* other) const {
    int r = m_text.compare(other ? other : L"");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int OdString::iCompare(const OdChar* other) const {
    const OdChar* a = m_text.c_str();
    const OdChar* b = other ? other : L"";
    for (;; ++a, ++b) {
        OdChar ca = (OdChar)std::towupper((wint_t)*a), cb = (OdChar)std::towupper((wint_t)*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

OdString OdString::mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0 || first >= getLength()) return OdString();
    return OdString(m_text.substr((size_t)first, (size_t)count));
}
OdString OdString::mid(int first) const { return mid(first, getLength()); }
OdString OdString::left(int count) const { return count <= 0 ? OdString() : OdString(m_text.substr(0, (size_t)count)); }
OdString OdString::right(int count) const {
    if (count <= 0) return OdString();
    if (count >= getLength()) return *this;
    return OdString(m_text.substr(m_text.size() - (size_t)count));
}
OdString OdString::spanIncluding(const OdChar* chars) const {
    size_t n = m_text.find_first_not_of(chars ? chars : L"");
    return n == std::wstring::npos ? *this : left((int)n);
}
OdString OdString::spanExcluding(const OdChar* chars) const {
    size_t n = m_text.find_first_of(chars ? chars : L"");
    return n == std::wstring::npos ? *this : left((int)n);
}

OdString& OdString::makeUpper() {
    for (auto& c : m_text) c = (OdChar)std::towupper((wint_t)c);
    changed();
    return *this;
}
OdString& OdString::makeLower() {
    for (auto& c : m_text) c = (OdChar)std::towlower((wint_t)c);
    changed();
    return *this;
}
OdString& OdString::makeReverse() {
    m_text.assign(m_text.rbegin(), m_text.rend());
    changed();
    return *this;
}

OdString& OdString::trimLeft() {
    size_t i = 0;
    while (i < m_text.size() && isSpace(m_text[i])) ++i;
    m_text.erase(0, i);
    changed();
    return *this;
}
OdString& OdString::trimLeft(OdChar ch) {
    size_t i = 0;
    while (i < m_text.size() && m_text[i] == ch) ++i;
    m_text.erase(0, i);
    changed();
    return *this;
}
OdString& OdString::trimLeft(const OdChar* chars) {
    size_t i = m_text.find_first_not_of(chars ? chars : L"");
    m_text.erase(0, i == std::wstring::npos ? m_text.size() : i);
    changed();
    return *this;
}
OdString& OdString::trimRight() {
    size_t n = m_text.size();
    while (n > 0 && isSpace(m_text[n - 1])) --n;
    m_text.resize(n);
    changed();
    return *this;
}
OdString& OdString::trimRight(OdChar ch) {
    size_t n = m_text.size();
    while (n > 0 && m_text[n - 1] == ch) --n;
    m_text.resize(n);
    changed();
    return *this;
}
OdString& OdString::trimRight(const OdChar* chars) {
    size_t i = m_text.find_last_not_of(chars ? chars : L"");
    m_text.resize(i == std::wstring::npos ? 0 : i + 1);
    changed();
    return *this;
}

int OdString::replace(OdChar oldChar, OdChar newChar) {
    int n = 0;
    for (auto& c : m_text)
        if (c == oldChar) { c = newChar; ++n; }
    changed();
    return n;
}
int OdString::replace(const OdChar* oldText, const OdChar* newText) {
    if (!oldText || !*oldText) return 0;
    std::wstring from(oldText), to(newText ? newText : L"");
    int n = 0;
    for (size_t pos = m_text.find(from); pos != std::wstring::npos; pos = m_text.find(from, pos + to.size())) {
        m_text.replace(pos, from.size(), to);
        ++n;
    }
    changed();
    return n;
}
int OdString::remove(OdChar ch) {
    size_t before = m_text.size();
    std::erase(m_text, ch);
    changed();
    return (int)(before - m_text.size());
}
int OdString::insert(int index, OdChar ch) {
    if (index < 0) index = 0;
    if (index > getLength()) index = getLength();
    m_text.insert((size_t)index, 1, ch);
    changed();
    return getLength();
}
int OdString::insert(int index, const OdChar* text) {
    if (index < 0) index = 0;
    if (index > getLength()) index = getLength();
    if (text) m_text.insert((size_t)index, text);
    changed();
    return getLength();
}
int OdString::deleteChars(int index, int count) {
    if (index >= 0 && index < getLength() && count > 0) m_text.erase((size_t)index, (size_t)count);
    changed();
    return getLength();
}

int OdString::find(OdChar ch) const { return find(ch, 0); }
int OdString::find(OdChar ch, int start) const {
    if (start < 0) start = 0;
    size_t r = m_text.find(ch, (size_t)start);
    return r == std::wstring::npos ? -1 : (int)r;
}
int OdString::find(const OdChar* text) const { return find(text, 0); }
int OdString::find(const OdChar* text, int start) const {
    if (start < 0) start = 0;
    size_t r = m_text.find(text ? text : L"", (size_t)start);
    return r == std::wstring::npos ? -1 : (int)r;
}
int OdString::reverseFind(OdChar ch) const {
    size_t r = m_text.rfind(ch);
    return r == std::wstring::npos ? -1 : (int)r;
}
int OdString::findOneOf(const OdChar* chars) const {
    size_t r = m_text.find_first_of(chars ? chars : L"");
    return r == std::wstring::npos ? -1 : (int)r;
}

OdString& OdString::format(const OdChar* fmt, ...) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list args;
        va_start(args, fmt);
        int n = std::vswprintf(buffer.data(), buffer.size(), fmt, args);
        va_end(args);
        if (n >= 0 && (size_t)n < buffer.size()) {
            m_text.assign(buffer.data(), (size_t)n);
            break;
        }
        if (buffer.size() > (1u << 24)) {  // a format that cannot be printed
            m_text.clear();
            break;
        }
        buffer.resize(buffer.size() * 4);
    }
    changed();
    return *this;
}

OdChar* OdString::getBuffer(int minLength) {
    if (minLength > getLength()) m_text.resize((size_t)minLength);
    changed();
    return m_text.data();
}
void OdString::releaseBuffer(int newLength) {
    if (newLength < 0) newLength = (int)std::wcslen(m_text.c_str());
    m_text.resize((size_t)newLength);
    changed();
}

OdString operator+(const OdString& a, const OdString& b) { OdString r(a); r += b; return r; }
OdString operator+(const OdString& a, const OdChar* b) { OdString r(a); r += b; return r; }
OdString operator+(const OdChar* a, const OdString& b) { OdString r(a); r += b; return r; }
OdString operator+(const OdString& a, OdChar b) { OdString r(a); r += b; return r; }

bool operator==(const OdString& a, const char* b) {
    if (!b) return a.isEmpty();
    size_t n = std::strlen(b);
    if (isAscii(b, n)) {
        if (n != (size_t)a.getLength()) return false;
        for (size_t i = 0; i < n; ++i)
            if ((OdChar)(unsigned char)b[i] != a.wide()[i]) return false;
        return true;
    }
    return a == OdString(b);
}

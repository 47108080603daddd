// CString: the members that walk the text by characters, convert wide text
// and format. Every walk starts at the first byte and steps with
// vaelmor::gbkCharLength, so that a match or a cut is only ever made where a
// character starts.
#include "cstringt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vaelmor/afx/exception.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

namespace {

// Shared by all strings; while it is null, LoadString returns FALSE and leaves the text alone.
AfxStringLoader stringLoader = nullptr;

// The position i must be the start of a character: from the middle of a double-byte one, its
// second byte would be taken for a start and the rest of the walk could go wrong.
inline size_t charLength(const std::string& s, size_t i) {
    return vaelmor::gbkCharLength(s.data() + i, s.data() + s.size());
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. A
// double-byte space has n == 2 and so does not count as white space.
inline bool isWhiteSpace(const std::string& s, size_t i, size_t n) {
    unsigned char c = (unsigned char)s[i];
    return n == 1 && (c == ' ' || (c >= '\t' && c <= '\r'));
}

// True when the set (a GBK text) holds the character of n bytes at p.
bool setHoldsChar(LPCSTR set, const char* p, size_t n) {
    // A null set holds nothing, so SpanIncluding then gives an empty string and SpanExcluding the
    // whole text.
    if (!set) return false;
    const char* end = set + std::strlen(set);
    for (const char* q = set; q < end;) {
        // The set is walked by characters too, so a second byte in it cannot match a single-byte
        // character: a set made of the bytes 0x81 0x41 does not hold "A".
        size_t m = vaelmor::gbkCharLength(q, end);
        if (m == n && std::memcmp(q, p, n) == 0) return true;
        q += m;
    }
    return false;
}

inline bool isChar(const std::string& s, size_t i, size_t n, char ch) { return n == 1 && s[i] == ch; }

// The first character start at or after the byte position.
size_t firstCharAtOrAfter(const std::string& s, size_t start) {
    size_t i = 0;
    while (i < start && i < s.size()) i += charLength(s, i);
    return i;
}

// The code of the character at p, stepping p past it.
unsigned nextCharCode(const char*& p, bool foldCase) {
    const unsigned char* u = (const unsigned char*)p;
    if (vaelmor::gbkCharLength(p) == 2) {
        p += 2;
        return (unsigned)u[0] << 8 | u[1];
    }
    ++p;
    unsigned c = u[0];
    if (foldCase && c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return c;
}

// Gives -1, 0 or 1 by character codes, not by any locale: "Z" sorts before "a" unless case is
// folded. A text that is the beginning of the other sorts first. A null b counts as empty, but a
// must not be null.
int compareTexts(const char* a, const char* b, bool foldCase) {
    if (!b) b = "";
    for (;;) {
        if (!*a || !*b) return *a ? 1 : (*b ? -1 : 0);
        unsigned ca = nextCharCode(a, foldCase);
        unsigned cb = nextCharCode(b, foldCase);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
}

// A pointer value below 65536 is a string resource's number, as MAKEINTRESOURCE makes it, and must
// not be read as text. Null is excluded, so callers treat it as no text.
inline bool isResourceId(LPCSTR psz) { return psz && ((uintptr_t)psz >> 16) == 0; }

}  // namespace

void AfxSetStringLoader(AfxStringLoader loader) { stringLoader = loader; }

CString::CString(LPCSTR psz) {
    // If the load fails, the new string simply stays empty.
    if (isResourceId(psz)) LoadString((UINT)(uintptr_t)psz);
    else if (psz) m_str = psz;
}

CString::CString(LPCSTR pch, int nLength) { SetString(pch, nLength); }

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign((size_t)nRepeat, ch);
}

CString::CString(LPCWSTR pwsz) {
    if (pwsz) m_str = vaelmor::wideToGbk(pwsz);
}

CString::CString(LPCWSTR pwch, int nLength) {
    // Null is accepted with a length of zero or less, which gives an empty string.
    if (nLength > 0 && !pwch) AfxThrowInvalidArgException();
    if (nLength > 0) m_str = vaelmor::wideToGbk(std::wstring_view(pwch, (size_t)nLength));
}

CString::CString(wchar_t ch, int nRepeat) {
    if (nRepeat <= 0) return;
    // nRepeat counts wide characters, so the converted text may have twice as many bytes.
    std::wstring wide((size_t)nRepeat, ch);
    m_str = vaelmor::wideToGbk(wide);
}

CString& CString::operator=(LPCSTR psz) {
    if (isResourceId(psz)) {
        // Loading into a temporary means that a failed load empties this string, where calling
        // LoadString directly would keep the old text.
        CString loaded;
        loaded.LoadString((UINT)(uintptr_t)psz);
        m_str = loaded.m_str;
    } else {
        m_str = psz ? psz : "";
    }
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(LPCWSTR pwsz) {
    m_str = pwsz ? vaelmor::wideToGbk(pwsz) : std::string();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str = vaelmor::wideToGbk(std::wstring_view(&ch, 1));
    return *this;
}

CString& CString::operator+=(LPCSTR psz) {
    if (psz) m_str += psz;
    return *this;
}

CString& CString::operator+=(LPCWSTR pwsz) {
    if (pwsz) m_str += vaelmor::wideToGbk(pwsz);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str += vaelmor::wideToGbk(std::wstring_view(&ch, 1));
    return *this;
}

char CString::GetAt(int iChar) const {
    // The terminating zero may be read, as on the original platform.
    if (iChar < 0 || iChar > GetLength()) AfxThrowInvalidArgException();
    return m_str.c_str()[iChar];
}

// Unlike GetAt, the position of the terminating zero is refused. One byte is replaced, so for a
// double-byte character both halves have to be set.
void CString::SetAt(int iChar, char ch) {
    if (iChar < 0 || iChar >= GetLength()) AfxThrowInvalidArgException();
    m_str[(size_t)iChar] = ch;
}

void CString::SetString(LPCSTR psz) {
    m_str = psz ? psz : "";
}

void CString::SetString(LPCSTR pch, int nLength) {
    if (nLength < 0 || (nLength > 0 && !pch)) AfxThrowInvalidArgException();
    // With a length of 0 the pointer may be null, so an empty literal stands in for it. Exactly
    // nLength bytes are copied, zero bytes among them included.
    m_str.assign(pch ? pch : "", (size_t)nLength);
}

void CString::Append(LPCSTR psz) {
    if (psz) m_str += psz;
}

void CString::Append(LPCSTR pch, int nLength) {
    if (nLength < 0 || (nLength > 0 && !pch)) AfxThrowInvalidArgException();
    if (nLength > 0) m_str.append(pch, (size_t)nLength);
}

// Can shorten but not extend; the length is in bytes, so the caller has to choose a character
// boundary.
void CString::Truncate(int nNewLength) {
    if (nNewLength < 0 || nNewLength > GetLength()) AfxThrowInvalidArgException();
    m_str.resize((size_t)nNewLength);
}

int CString::Compare(LPCSTR psz) const { return compareTexts(m_str.c_str(), psz, false); }

int CString::CompareNoCase(LPCSTR psz) const { return compareTexts(m_str.c_str(), psz, true); }

// Positions and counts are bytes. A negative iFirst becomes 0 without shortening the count, and
// the count is cut to what remains: Mid(2, 100) of "Hello" gives min(100, 3) = 3 bytes, "llo".
CString CString::Mid(int iFirst, int nCount) const {
    long long length = GetLength();
    long long first = std::max(iFirst, 0);
    long long count = std::max(nCount, 0);
    if (first > length) return CString();
    count = std::min(count, length - first);
    if (first == 0 && count == length) return *this;
    return CString(std::string_view(m_str).substr((size_t)first, (size_t)count));
}

CString CString::Left(int nCount) const {
    if (nCount <= 0) return CString();
    if (nCount >= GetLength()) return *this;
    return CString(std::string_view(m_str).substr(0, (size_t)nCount));
}

CString CString::Right(int nCount) const {
    if (nCount <= 0) return CString();
    if (nCount >= GetLength()) return *this;
    return CString(std::string_view(m_str).substr(m_str.size() - (size_t)nCount));
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const {
    size_t i = 0;
    while (i < m_str.size()) {
        size_t n = charLength(m_str, i);
        if (!setHoldsChar(pszCharSet, m_str.data() + i, n)) break;
        i += n;
    }
    // The walk stops at a character start, so this byte count does not split a double-byte
    // character.
    return Left((int)i);
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const {
    size_t i = 0;
    while (i < m_str.size()) {
        size_t n = charLength(m_str, i);
        if (setHoldsChar(pszCharSet, m_str.data() + i, n)) break;
        i += n;
    }
    return Left((int)i);
}

// The caller starts with iStart at 0 and passes it back until it becomes -1, which happens on the
// call after the last token. For "a,,b" with ",", the calls give "a" with iStart 2, "b" with
// iStart 5, then an empty string with -1. Runs of delimiters are skipped, so no empty tokens come
// between them.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
    if (iStart < 0) {
        iStart = -1;
        return CString();
    }
    size_t length = m_str.size();
    if (!pszTokens || !*pszTokens) {
        // As on the original platform, no delimiters gives the rest and
        // leaves the start where it was.
        if ((size_t)iStart < length) return Mid(iStart);
        iStart = -1;
        return CString();
    }
    size_t i = firstCharAtOrAfter(m_str, (size_t)iStart);
    while (i < length) {
        size_t n = charLength(m_str, i);
        if (!setHoldsChar(pszTokens, m_str.data() + i, n)) break;
        i += n;
    }
    if (i >= length) {
        iStart = -1;
        return CString();
    }
    size_t from = i;
    // Stays 1 when the token runs to the end of the text, which puts iStart one past the end; a
    // double-byte delimiter makes it 2, so the next call does not begin inside that character.
    size_t delimiter = 1;
    while (i < length) {
        size_t n = charLength(m_str, i);
        if (setHoldsChar(pszTokens, m_str.data() + i, n)) {
            delimiter = n;
            break;
        }
        i += n;
    }
    iStart = (int)(i + delimiter);
    return Mid((int)from, (int)(i - from));
}

CString& CString::MakeUpper() {
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        // The n == 1 test matters because the second byte of a double-byte character may lie
        // between 'a' and 'z', and changing it would make another character.
        if (n == 1 && m_str[i] >= 'a' && m_str[i] <= 'z') m_str[i] = (char)(m_str[i] - 'a' + 'A');
        i += n;
    }
    return *this;
}

CString& CString::MakeLower() {
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (n == 1 && m_str[i] >= 'A' && m_str[i] <= 'Z') m_str[i] = (char)(m_str[i] - 'A' + 'a');
        i += n;
    }
    return *this;
}

// Characters are laid down from the back while their own bytes keep their order: the bytes 41 B0
// A1 become B0 A1 41, where a plain byte reversal would break the double-byte character.
CString& CString::MakeReverse() {
    std::string reversed(m_str.size(), '\0');
    size_t out = m_str.size();
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        out -= n;
        std::memcpy(&reversed[out], m_str.data() + i, n);
        i += n;
    }
    m_str.swap(reversed);
    return *this;
}

int CString::Replace(char chOld, char chNew) {
    // Equal characters return 0 even when the text contains them, since nothing would change.
    if (chOld == chNew) return 0;
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (isChar(m_str, i, n, chOld)) {
            m_str[i] = chNew;
            ++count;
        }
        i += n;
    }
    return count;
}

// Matches are tried at character starts and a replaced stretch is stepped over whole, so inserted
// text is not searched again: replacing "aa" by "b" in "aaa" gives "ba" and returns 1. The result
// is built apart, so either argument may point into this string's own text.
int CString::Replace(LPCSTR pszOld, LPCSTR pszNew) {
    size_t oldLength = pszOld ? std::strlen(pszOld) : 0;
    // An empty search text would match everywhere and advance i by nothing, so the loop would not
    // end.
    if (oldLength == 0) return 0;
    if (!pszNew) pszNew = "";
    std::string result;
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        if (m_str.compare(i, oldLength, pszOld) == 0) {
            result += pszNew;
            i += oldLength;
            ++count;
            continue;
        }
        size_t n = charLength(m_str, i);
        result.append(m_str, i, n);
        i += n;
    }
    if (count) m_str.swap(result);
    return count;
}

// Returns how many characters went; without a match the text is not touched.
int CString::Remove(char chRemove) {
    std::string result;
    int count = 0;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (isChar(m_str, i, n, chRemove)) ++count;
        else result.append(m_str, i, n);
        i += n;
    }
    if (count) m_str.swap(result);
    return count;
}

int CString::Insert(int iIndex, char ch) {
    // The byte index is held within the text: a negative one inserts at the front, one past the
    // end appends.
    size_t at = (size_t)std::clamp(iIndex, 0, GetLength());
    m_str.insert(at, 1, ch);
    return GetLength();
}

int CString::Insert(int iIndex, LPCSTR psz) {
    size_t at = (size_t)std::clamp(iIndex, 0, GetLength());
    if (psz) m_str.insert(at, psz);
    return GetLength();
}

int CString::Delete(int iIndex, int nCount) {
    long long index = std::max(iIndex, 0);
    // An index past the end makes this negative and nothing is erased. For "Hello", Delete(3, 10)
    // takes min(10, 2) = 2 bytes and leaves "Hel".
    long long count = std::min<long long>(std::max(nCount, 0), GetLength() - index);
    if (count > 0) m_str.erase((size_t)index, (size_t)count);
    return GetLength();
}

// Trimming: a predicate on the character at a byte position decides.
namespace {

template <typename IsTarget>
void trimRight(std::string& s, IsTarget isTarget) {
    // The end of the last character to be kept. The walk goes forward over the whole text because,
    // seen from the back, a second byte could pass for a single-byte target. A text made up of
    // targets leaves this at 0 and becomes empty.
    size_t keep = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = charLength(s, i);
        if (!isTarget(s, i, n)) keep = i + n;
        i += n;
    }
    s.resize(keep);
}

template <typename IsTarget>
void trimLeft(std::string& s, IsTarget isTarget) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = charLength(s, i);
        if (!isTarget(s, i, n)) break;
        i += n;
    }
    // Erased in one go after the walk, so the remaining bytes move once.
    s.erase(0, i);
}

}  // namespace

CString& CString::TrimRight() {
    trimRight(m_str, isWhiteSpace);
    return *this;
}

CString& CString::TrimRight(char chTarget) {
    trimRight(m_str, [chTarget](const std::string& s, size_t i, size_t n) { return isChar(s, i, n, chTarget); });
    return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets) {
    trimRight(m_str, [pszTargets](const std::string& s, size_t i, size_t n) {
        return setHoldsChar(pszTargets, s.data() + i, n);
    });
    return *this;
}

CString& CString::TrimLeft() {
    trimLeft(m_str, isWhiteSpace);
    return *this;
}

CString& CString::TrimLeft(char chTarget) {
    trimLeft(m_str, [chTarget](const std::string& s, size_t i, size_t n) { return isChar(s, i, n, chTarget); });
    return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
    trimLeft(m_str, [pszTargets](const std::string& s, size_t i, size_t n) {
        return setHoldsChar(pszTargets, s.data() + i, n);
    });
    return *this;
}

// Trimming the right end first leaves fewer bytes for the erase at the front to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

int CString::Find(char ch, int iStart) const {
    if (iStart < 0) iStart = 0;
    for (size_t i = firstCharAtOrAfter(m_str, (size_t)iStart); i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (isChar(m_str, i, n, ch)) return (int)i;
        i += n;
    }
    return -1;
}

int CString::Find(LPCSTR pszSub, int iStart) const {
    if (iStart < 0) iStart = 0;
    // A start equal to the length is still allowed, so an empty search text can be found at the
    // very end.
    if (iStart > GetLength()) return -1;
    if (!pszSub) pszSub = "";
    size_t subLength = std::strlen(pszSub);
    size_t i = firstCharAtOrAfter(m_str, (size_t)iStart);
    if (subLength == 0) return (int)i;
    // The sum is compared, as subtracting subLength from a shorter text's size would wrap around.
    // Stepping by characters means that "A" is not found in the second byte of 0x81 0x41.
    for (; i + subLength <= m_str.size(); i += charLength(m_str, i))
        if (m_str.compare(i, subLength, pszSub) == 0) return (int)i;
    return -1;
}

// Searches forward and remembers the last match, since character starts cannot be told reliably
// from the end.
int CString::ReverseFind(char ch) const {
    int found = -1;
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (isChar(m_str, i, n, ch)) found = (int)i;
        i += n;
    }
    return found;
}

int CString::FindOneOf(LPCSTR pszCharSet) const {
    for (size_t i = 0; i < m_str.size();) {
        size_t n = charLength(m_str, i);
        if (setHoldsChar(pszCharSet, m_str.data() + i, n)) return (int)i;
        i += n;
    }
    return -1;
}

void CString::Format(LPCSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

// A failed load is not reported: the format stays empty and replaces the text with what an empty
// format gives.
void CString::Format(UINT nFormatID, ...) {
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

// The result is complete before it is assigned, so an argument may point at this string's own
// text.
void CString::FormatV(LPCSTR pszFormat, va_list args) { m_str = vaelmor::formatV(pszFormat, args); }

void CString::AppendFormat(LPCSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(UINT nFormatID, ...) {
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::AppendFormatV(LPCSTR pszFormat, va_list args) {
    // Formatted apart first: the format may be this string's own text.
    m_str += vaelmor::formatV(pszFormat, args);
}

BOOL CString::LoadString(UINT nID) { return LoadString(nullptr, nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
    if (!stringLoader) return FALSE;
    // The loader fills a separate string, so a failure leaves the present text as it was.
    CString loaded;
    if (!stringLoader(hInstance, nID, loaded)) return FALSE;
    m_str.swap(loaded.m_str);
    return TRUE;
}

// The pointer lasts until the text next changes its storage, and there is room for GetLength()
// bytes of text.
LPSTR CString::GetBuffer() { return m_str.data(); }

// The text itself grows to the requested size, so GetLength() reports that size until
// ReleaseBuffer. For "abc", GetBuffer(10) gives 10 bytes with seven zeros at the end, and
// ReleaseBuffer(-1) finds length 3 again.
LPSTR CString::GetBuffer(int nMinBufferLength) {
    if (nMinBufferLength < 0) AfxThrowInvalidArgException();
    // The bytes beyond the text are zero, so that ReleaseBuffer() finds the
    // old end when the caller wrote nothing.
    if ((size_t)nMinBufferLength > m_str.size()) m_str.resize((size_t)nMinBufferLength, '\0');
    return m_str.data();
}

// Sets the length exactly, so a longer text is cut, while added bytes are zero.
LPSTR CString::GetBufferSetLength(int nLength) {
    if (nLength < 0) AfxThrowInvalidArgException();
    m_str.resize((size_t)nLength, '\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    // The search for a zero byte is bounded by the size, as the caller may have filled the whole
    // buffer. A length given explicitly is limited to that size below, so this call cannot extend
    // the text.
    size_t length = nNewLength < 0 ? strnlen(m_str.data(), m_str.size()) : (size_t)nNewLength;
    m_str.resize(std::min(length, m_str.size()));
}

// Reserves storage without changing the text or its length.
void CString::Preallocate(int nLength) {
    if (nLength > 0) m_str.reserve((size_t)nLength);
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCSTR a, const CString& b) {
    // This goes through the LPCSTR constructor, so a null a gives an empty start and a resource
    // number loads its string.
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    // The wide character is converted to GBK first and may add two bytes.
    r += b;
    return r;
}

CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// CString: the narrow string of the suite. It holds GBK bytes; positions and
// lengths count bytes, as the MBCS string of the original platform does,
// while every search, comparison, case change, trim and reversal steps by
// whole characters (vaelmor::gbkCharLength), so that nothing ever matches
// or cuts at the second byte of a double-byte character ("乗" ends in the
// byte "\\", "亅" in "|").
//
// Orders: Compare and Collate order characters by their code (a double-byte
// character counts as lead * 256 + trail, which is unsigned byte order for
// GBK text, and for the common hanzi of GBK also pinyin order, as the
// Chinese locale of the original platform sorted them); CompareNoCase and
// CollateNoCase first fold the ASCII letters A-Z to lower case.
//
// A CString is not a plain pointer here: pass it to a printf-style function
// as (LPCTSTR)s or s.GetString(); the format checks of Format flag a
// CString passed as it stands.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "wintypes.h"

#define VAELMOR_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))

class CString {
public:
    CString() = default;
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    // A pointer below 65536 is a string resource id, as MAKEINTRESOURCE makes.
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}
    explicit CString(char ch, int nRepeat = 1);
    CString(LPCWSTR pwsz);
    CString(LPCWSTR pwch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    explicit CString(std::string_view bytes) : m_str(bytes) {}
    ~CString() = default;

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(LPCSTR psz);
    CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<LPCSTR>(psz); }
    CString& operator=(char ch);
    CString& operator=(LPCWSTR pwsz);
    CString& operator=(wchar_t ch);

    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(LPCSTR psz);
    CString& operator+=(char ch) { m_str += ch; return *this; }
    CString& operator+=(LPCWSTR pwsz);
    CString& operator+=(wchar_t ch);

    // Length and access; positions count bytes.
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int iChar) const;
    void SetAt(int iChar, char ch);
    char operator[](int iChar) const { return GetAt(iChar); }
    LPCSTR GetString() const { return m_str.c_str(); }
    operator LPCSTR() const { return m_str.c_str(); }
    void SetString(LPCSTR psz);
    void SetString(LPCSTR pch, int nLength);
    void Append(const CString& str) { m_str += str.m_str; }
    void Append(LPCSTR psz);
    void Append(LPCSTR pch, int nLength);
    void AppendChar(char ch) { m_str += ch; }
    void Truncate(int nNewLength);

    // Comparison.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;
    int Collate(LPCSTR psz) const { return Compare(psz); }
    int CollateNoCase(LPCSTR psz) const { return CompareNoCase(psz); }

    // Pieces by byte position; out-of-range arguments are clamped.
    CString Mid(int iFirst) const { return Mid(iFirst, GetLength()); }
    CString Mid(int iFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;
    // The next token after iStart, which moves past the token and the one
    // delimiter character after it; -1 and an empty text when none is left.
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    // Changes in place. Case changes touch the ASCII letters only.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char chRemove);
    int Insert(int iIndex, char ch);
    int Insert(int iIndex, LPCSTR psz);
    int Delete(int iIndex, int nCount = 1);

    // White space is the ASCII blank, tab, line feed, vertical tab, form feed
    // and carriage return; a set names whole characters to remove.
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR pszTargets);

    // Searches; -1 when not found. A start inside a double-byte character
    // starts at the next character.
    int Find(char ch, int iStart = 0) const;
    int Find(LPCSTR pszSub, int iStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    // Formatting through vaelmor::formatV: exact halves round away from zero.
    void Format(LPCSTR pszFormat, ...) VAELMOR_PRINTF(2, 3);
    void Format(UINT nFormatID, ...);
    void FormatV(LPCSTR pszFormat, va_list args);
    void AppendFormat(LPCSTR pszFormat, ...) VAELMOR_PRINTF(2, 3);
    void AppendFormat(UINT nFormatID, ...);
    void AppendFormatV(LPCSTR pszFormat, va_list args);

    // The string of the resource table; FALSE (and the text unchanged) when
    // there is no such string or no resource loader is installed.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Direct access to the bytes. After writing into the buffer, call
    // ReleaseBuffer before any other member.
    LPSTR GetBuffer();
    LPSTR GetBuffer(int nMinBufferLength);
    LPSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    LPSTR LockBuffer() { return GetBuffer(); }
    void UnlockBuffer() {}
    void Preallocate(int nLength);
    void FreeExtra() { m_str.shrink_to_fit(); }
    int GetAllocLength() const { return (int)m_str.capacity(); }

    // The bytes as a standard string, for the platform's own code.
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
};

typedef CString CStringA;

// The resource-table hook behind LoadString: the window layer installs the
// loader that searches the modules' string tables (a null instance means the
// current resource chain). Returns FALSE when there is no such string.
typedef BOOL (*AfxStringLoader)(HINSTANCE hInstance, UINT nID, CString& rString);
void AfxSetStringLoader(AfxStringLoader loader);

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator==(const CString& a, char b) { return a.GetLength() == 1 && a.GetAt(0) == b; }
inline bool operator==(char a, const CString& b) { return b == a; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, char b) { return !(a == b); }
inline bool operator!=(char a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }

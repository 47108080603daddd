// OdString: the drawing library's wide string. Narrow text enters and
// leaves it through a code page; the suite's narrow text is GBK (code page
// id 45, CP_ANSI_936), which is also what a narrow text without a code page
// is taken to be and what the narrow conversion operator gives back.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "OdaCommon.h"

// Code pages of narrow text. Only CP_ANSI_936 (45) is fixed by the suite's
// callers; the other values are this library's own.
enum OdCodePageId {
    CP_UNDEFINED = 0,
    CP_ASCII = 1,
    CP_8859_1 = 2,
    CP_ANSI_874 = 29,
    CP_ANSI_1250 = 33,
    CP_ANSI_1251 = 34,
    CP_ANSI_1252 = 35,
    CP_ANSI_1253 = 36,
    CP_ANSI_1254 = 37,
    CP_ANSI_1255 = 38,
    CP_ANSI_1256 = 39,
    CP_ANSI_1257 = 40,
    CP_ANSI_1258 = 41,
    CP_ANSI_932 = 44,
    CP_ANSI_936 = 45,
    CP_ANSI_949 = 46,
    CP_ANSI_950 = 47,
    CP_UTF_8 = 65,
};

class OdString {
public:
    static const OdString kEmpty;

    OdString() = default;
    OdString(const OdChar* text);
    OdString(const OdChar* text, int length);
    OdString(OdChar ch, int repeat = 1);
    OdString(const char* narrow, OdCodePageId codePage = CP_ANSI_936);
    OdString(const char* narrow, int length, OdCodePageId codePage);
    OdString(const std::wstring& text) : m_text(text) {}
    OdString(std::wstring&& text) : m_text(std::move(text)) {}
    OdString(const OdString& other) : m_text(other.m_text) {}
    OdString(OdString&& other) noexcept : m_text(std::move(other.m_text)) {}
    ~OdString();

    OdString& operator=(const OdString& other);
    OdString& operator=(OdString&& other) noexcept;
    OdString& operator=(const OdChar* text);
    OdString& operator=(const char* narrow);
    OdString& operator=(OdChar ch);

    // UTF-8 in and out, for the edges of the library (DXF, file names).
    static OdString fromUtf8(std::string_view utf8);
    std::string toUtf8() const;
    // The narrow text in the code page given (GBK by default). Characters
    // that the code page lacks become "?".
    std::string toNarrow(OdCodePageId codePage = CP_ANSI_936) const;

    int getLength() const { return (int)m_text.size(); }
    bool isEmpty() const { return m_text.empty(); }
    void empty() { m_text.clear(); changed(); }  // makes the string empty
    const OdChar* c_str() const { return m_text.c_str(); }
    const std::wstring& wide() const { return m_text; }
    operator const OdChar*() const { return m_text.c_str(); }
    // The narrow (GBK) text; valid until the string changes or dies.
    operator const char*() const;

    OdChar getAt(int index) const { return m_text.at((size_t)index); }
    void setAt(int index, OdChar ch);
    OdChar operator[](int index) const { return m_text.at((size_t)index); }

    OdString& operator+=(const OdString& s);
    OdString& operator+=(const OdChar* s);
    OdString& operator+=(OdChar ch);
    OdString& operator+=(const char* narrow);

    int compare(const OdChar* other) const;
    int compare(const OdString& other) const { return compare(other.c_str()); }
    int iCompare(const OdChar* other) const;  // without regard to case
    int iCompare(const OdString& other) const { return iCompare(other.c_str()); }
    int collate(const OdChar* other) const { return compare(other); }

    OdString mid(int first, int count) const;
    OdString mid(int first) const;
    OdString left(int count) const;
    OdString right(int count) const;
    OdString spanIncluding(const OdChar* chars) const;
    OdString spanExcluding(const OdChar* chars) const;

    OdString& makeUpper();
    OdString& makeLower();
    OdString& makeReverse();

    // Trimming removes white space (blank, tab, line ends) unless told which.
    OdString& trimLeft();
    OdString& trimLeft(OdChar ch);
    OdString& trimLeft(const OdChar* chars);
    OdString& trimRight();
    OdString& trimRight(OdChar ch);
    OdString& trimRight(const OdChar* chars);

    int replace(OdChar oldChar, OdChar newChar);
    int replace(const OdChar* oldText, const OdChar* newText);
    int remove(OdChar ch);
    int insert(int index, OdChar ch);
    int insert(int index, const OdChar* text);
    int deleteChars(int index, int count = 1);

    int find(OdChar ch) const;
    int find(OdChar ch, int start) const;
    int find(const OdChar* text) const;
    int find(const OdChar* text, int start) const;
    int reverseFind(OdChar ch) const;
    int findOneOf(const OdChar* chars) const;

    // printf-style formatting with a wide format ("%ls" for wide text).
    OdString& format(const OdChar* fmt, ...);

    OdChar* getBuffer(int minLength);
    void releaseBuffer(int newLength = -1);

private:
    void changed() { m_narrow.reset(); }

    std::wstring m_text;                          // the characters
    mutable std::unique_ptr<std::string> m_narrow;  // cached GBK form for operator const char*
};

OdString operator+(const OdString& a, const OdString& b);
OdString operator+(const OdString& a, const OdChar* b);
OdString operator+(const OdChar* a, const OdString& b);
OdString operator+(const OdString& a, OdChar b);

inline bool operator==(const OdString& a, const OdString& b) { return a.wide() == b.wide(); }
inline bool operator!=(const OdString& a, const OdString& b) { return !(a == b); }
inline bool operator==(const OdString& a, const OdChar* b) { return a.compare(b) == 0; }
inline bool operator!=(const OdString& a, const OdChar* b) { return a.compare(b) != 0; }
inline bool operator==(const OdChar* a, const OdString& b) { return b.compare(a) == 0; }
inline bool operator!=(const OdChar* a, const OdString& b) { return b.compare(a) != 0; }
bool operator==(const OdString& a, const char* b);
inline bool operator!=(const OdString& a, const char* b) { return !(a == b); }
inline bool operator<(const OdString& a, const OdString& b) { return a.wide() < b.wide(); }
inline bool operator>(const OdString& a, const OdString& b) { return a.wide() > b.wide(); }

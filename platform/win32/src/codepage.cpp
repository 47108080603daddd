// Text conversion between GBK, UTF-8 and wide text over iconv, and the
// Win32 code-page calls built on it. Conversion never fails: a byte or a
// character that has no counterpart becomes "?", so that a stray byte in a
// user's file costs one character, never the whole text.
#include "vaelmor/codepage.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

#include <iconv.h>

#include "winnls.h"
#include "winuser.h"
#include "winerror.h"
#include "winbase.h"

namespace vaelmor {

namespace {

// One converter per direction and thread: iconv_open is far too slow to run
// for every file name, and an iconv_t must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != (iconv_t)-1) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in to out (raw bytes). skipBad tells how many input bytes to
    // drop at an input sequence that cannot be converted; the replacement
    // (already in the target encoding) is written in its place. Returns
    // false when some input was replaced.
    template <class SkipBad>
    bool run(std::string_view in, std::string& out, std::string_view replacement, SkipBad skipBad) {
        out.clear();
        if (cd_ == (iconv_t)-1) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        bool clean = true;
        char* inp = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char buf[1024];
        while (inLeft > 0) {
            char* outp = buf;
            size_t outLeft = sizeof buf;
            size_t r = iconv(cd_, &inp, &inLeft, &outp, &outLeft);
            out.append(buf, (size_t)(outp - buf));
            if (r != (size_t)-1) continue;
            if (errno == E2BIG) continue;
            // EILSEQ, or EINVAL for a sequence cut off at the end.
            size_t skip = skipBad((const unsigned char*)inp, inLeft);
            if (skip == 0 || skip > inLeft) skip = 1;
            inp += skip;
            inLeft -= skip;
            out.append(replacement);
            clean = false;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* outp = buf;
        size_t outLeft = sizeof buf;
        iconv(cd_, nullptr, nullptr, &outp, &outLeft);
        out.append(buf, (size_t)(outp - buf));
        return clean;
    }

private:
    iconv_t cd_;
};

// glibc's CP936 is GBK plus the euro sign at 0x80, which is what Windows'
// code page 936 holds.
constexpr const char* kGbk = "CP936";

Converter& gbkToUtf8Converter() {
    thread_local Converter c("UTF-8", kGbk);
    return c;
}
Converter& utf8ToGbkConverter() {
    thread_local Converter c(kGbk, "UTF-8");
    return c;
}
Converter& gbkToWideConverter() {
    thread_local Converter c("WCHAR_T", kGbk);
    return c;
}
Converter& wideToGbkConverter() {
    thread_local Converter c(kGbk, "WCHAR_T");
    return c;
}
Converter& utf8ToWideConverter() {
    thread_local Converter c("WCHAR_T", "UTF-8");
    return c;
}
Converter& wideToUtf8Converter() {
    thread_local Converter c("UTF-8", "WCHAR_T");
    return c;
}

// A pair of the right form that GBK leaves unassigned is one character and
// becomes one "?"; a lead byte followed by a byte that cannot end a pair
// loses only itself, so the byte after it is read again. The character
// walker's rule, so that the walks and the conversion see the same
// characters.
size_t skipGbk(const unsigned char* p, size_t left) {
    return gbkCharLength((const char*)p, (const char*)p + left);
}

// A valid UTF-8 character that GBK lacks is dropped whole; a broken
// sequence loses its first byte and is read again from the next.
size_t skipUtf8(const unsigned char* p, size_t left) {
    size_t n = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3
             : (p[0] & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off at the end of the text is one lost character.
    size_t have = n > left ? left : n;
    for (size_t i = 1; i < have; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
    return have;
}

size_t skipWide(const unsigned char*, size_t) { return sizeof(wchar_t); }

std::string wideBytes(std::wstring_view w) {
    return std::string((const char*)w.data(), w.size() * sizeof(wchar_t));
}

std::wstring toWide(const std::string& bytes) {
    std::wstring w(bytes.size() / sizeof(wchar_t), L'\0');
    if (!w.empty()) std::memcpy(w.data(), bytes.data(), w.size() * sizeof(wchar_t));
    return w;
}

const std::string& wideQuestionMark() {
    static const std::string q = wideBytes(L"?");
    return q;
}

// Plain ASCII reads the same in GBK, UTF-8 and wide text: most texts and
// file names are, and need no converter (nor the loading of one).
template <class Char>
bool plainAscii(std::basic_string_view<Char> s) {
    for (Char c : s)
        if ((unsigned)c >= 0x80) return false;
    return true;
}

template <class To, class Char>
To copied(std::basic_string_view<Char> s) {
    return To(s.begin(), s.end());
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (plainAscii(gbk)) return copied<std::string>(gbk);
    std::string out;
    gbkToUtf8Converter().run(gbk, out, "?", skipGbk);
    return out;
}

std::string utf8ToGbk(std::string_view utf8) {
    if (plainAscii(utf8)) return copied<std::string>(utf8);
    std::string out;
    utf8ToGbkConverter().run(utf8, out, "?", skipUtf8);
    return out;
}

std::wstring gbkToWide(std::string_view gbk) {
    if (plainAscii(gbk)) return copied<std::wstring>(gbk);
    std::string out;
    gbkToWideConverter().run(gbk, out, wideQuestionMark(), skipGbk);
    return toWide(out);
}

std::string wideToGbk(std::wstring_view wide) {
    if (plainAscii(wide)) return copied<std::string>(wide);
    std::string out;
    wideToGbkConverter().run(wideBytes(wide), out, "?", skipWide);
    return out;
}

std::wstring utf8ToWide(std::string_view utf8) {
    if (plainAscii(utf8)) return copied<std::wstring>(utf8);
    std::string out;
    utf8ToWideConverter().run(utf8, out, wideQuestionMark(), skipUtf8);
    return toWide(out);
}

std::string wideToUtf8(std::wstring_view wide) {
    if (plainAscii(wide)) return copied<std::string>(wide);
    std::string out;
    wideToUtf8Converter().run(wideBytes(wide), out, "?", skipWide);
    return out;
}

bool isValidGbk(std::string_view gbk) {
    std::string out;
    return gbkToUtf8Converter().run(gbk, out, "?", skipGbk);
}

bool isValidUtf8(std::string_view utf8) {
    std::string out;
    return utf8ToWideConverter().run(utf8, out, wideQuestionMark(), skipUtf8);
}

}  // namespace vaelmor

// ---------------------------------------------------------------------------
// The Win32 calls.

namespace {

enum class Charset { Gbk, Utf8, Unknown };

Charset codePageOf(UINT cp) {
    switch (cp) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_MACCP:
    case CP_THREAD_ACP:
    case 936:
        return Charset::Gbk;
    case CP_UTF8:
        return Charset::Utf8;
    default:
        return Charset::Unknown;
    }
}

}  // namespace

extern "C" {

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr,
                               int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar) {
    Charset cp = codePageOf(CodePage);
    if (cp == Charset::Unknown || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 ||
        cchWideChar < 0 || (cchWideChar > 0 && !lpWideCharStr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // -1: the text is NUL-terminated and the NUL is converted too.
    size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : (size_t)cbMultiByte;
    std::string_view in(lpMultiByteStr, n);
    if ((dwFlags & MB_ERR_INVALID_CHARS) &&
        !(cp == Charset::Gbk ? vaelmor::isValidGbk(in) : vaelmor::isValidUtf8(in))) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    std::wstring w = cp == Charset::Gbk ? vaelmor::gbkToWide(in) : vaelmor::utf8ToWide(in);
    if (cchWideChar == 0) return (int)w.size();
    if (w.size() > (size_t)cchWideChar) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(lpWideCharStr, w.data(), w.size());
    return (int)w.size();
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr,
                               int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                               LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
    (void)dwFlags;
    Charset cp = codePageOf(CodePage);
    if (cp == Charset::Unknown || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 ||
        cbMultiByte < 0 || (cbMultiByte > 0 && !lpMultiByteStr) ||
        (cp == Charset::Utf8 && (lpDefaultChar || lpUsedDefaultChar))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : (size_t)cchWideChar;
    std::string out;
    bool usedDefault = false;
    if (cp == Charset::Utf8) {
        out = vaelmor::wideToUtf8(std::wstring_view(lpWideCharStr, n));
    } else {
        // Character by character, so that the caller's default character
        // stands in for exactly the characters GBK lacks.
        std::string def = lpDefaultChar ? std::string(lpDefaultChar, *lpDefaultChar ? 1 : 0) : "?";
        for (size_t i = 0; i < n; ++i) {
            wchar_t c = lpWideCharStr[i];
            if (c < 0x80) {
                out += (char)c;
                continue;
            }
            std::string g = vaelmor::wideToGbk(std::wstring_view(&c, 1));
            if (g == "?") {
                out += def;
                usedDefault = true;
            } else {
                out += g;
            }
        }
    }
    if (lpUsedDefaultChar) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
    if (cbMultiByte == 0) return (int)out.size();
    if (out.size() > (size_t)cbMultiByte) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpMultiByteStr, out.data(), out.size());
    return (int)out.size();
}

BOOL WINAPI IsDBCSLeadByte(BYTE TestChar) { return vaelmor::isGbkLeadByte(TestChar) ? TRUE : FALSE; }

BOOL WINAPI IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
    if (codePageOf(CodePage) != Charset::Gbk) return FALSE;
    return IsDBCSLeadByte(TestChar);
}

UINT WINAPI GetACP(void) { return 936; }
UINT WINAPI GetOEMCP(void) { return 936; }

LPSTR WINAPI CharNextA(LPCSTR lpsz) {
    if (!lpsz || !*lpsz) return const_cast<LPSTR>(lpsz);
    return const_cast<LPSTR>(lpsz + vaelmor::gbkCharLength(lpsz));
}

// Walks from the start, because a trail byte can look like a lead byte
// ("数" is CA FD; "数数" read backwards from the middle is ambiguous).
LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent) {
    if (!lpszStart || !lpszCurrent || lpszCurrent <= lpszStart) return const_cast<LPSTR>(lpszStart);
    const char* p = lpszStart;
    const char* prev = lpszStart;
    while (p < lpszCurrent && *p) {
        prev = p;
        p += vaelmor::gbkCharLength(p, lpszCurrent);
    }
    return const_cast<LPSTR>(prev);
}

LPSTR WINAPI CharNext(LPCSTR lpsz) { return CharNextA(lpsz); }

LPSTR WINAPI CharPrev(LPCSTR lpszStart, LPCSTR lpszCurrent) { return CharPrevA(lpszStart, lpszCurrent); }

LPSTR WINAPI CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD dwFlags) {
    (void)CodePage;
    (void)dwFlags;
    return CharNextA(lpCurrentChar);
}

LPSTR WINAPI CharPrevExA(WORD CodePage, LPCSTR lpStart, LPCSTR lpCurrentChar, DWORD dwFlags) {
    (void)CodePage;
    (void)dwFlags;
    return CharPrevA(lpStart, lpCurrentChar);
}

}  // extern "C"

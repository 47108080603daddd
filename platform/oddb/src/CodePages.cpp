// Narrow text conversions; see CodePages.h.
#include "CodePages.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>

#include <iconv.h>

#include "vaelmor/codepage.h"

namespace oddb {

namespace {

// The loop variable is unsigned because a plain char may be signed, and bytes from 0x80 up would
// then be negative and pass the test. Empty text counts as ASCII.
bool allAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Null tells decodeNarrow and encodeNarrow to fall back to GBK. UTF-8 and 936 have no name here
// because both handle them before asking.
const char* iconvName(OdCodePageId cp) {
    switch (cp) {
        case CP_ANSI_874: return "CP874";
        case CP_ANSI_1250: return "CP1250";
        case CP_ANSI_1251: return "CP1251";
        case CP_ANSI_1252: return "CP1252";
        case CP_ANSI_1253: return "CP1253";
        case CP_ANSI_1254: return "CP1254";
        case CP_ANSI_1255: return "CP1255";
        case CP_ANSI_1256: return "CP1256";
        case CP_ANSI_1257: return "CP1257";
        case CP_ANSI_1258: return "CP1258";
        case CP_ANSI_932: return "CP932";
        case CP_ANSI_949: return "CP949";
        case CP_ANSI_950: return "CP950";
        case CP_8859_1: return "ISO-8859-1";
        default: return nullptr;
    }
}

// Converts with iconv, replacing what does not convert with "?".
std::wstring iconvDecode(std::string_view text, const char* from) {
    iconv_t cd = iconv_open("WCHAR_T", from);
    // Without a converter each byte becomes the character of the same number, so the length of the
    // text is kept.
    if (cd == (iconv_t)-1) {
        std::wstring out;
        for (unsigned char c : text) out += (wchar_t)c;
        return out;
    }
    std::wstring out;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    wchar_t buf[256];
    while (inLeft > 0) {
        char* outp = (char*)buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
        // Appended before the result is looked at, because iconv may have converted a good stretch
        // before it stopped.
        out.append(buf, (size_t)((wchar_t*)outp - buf));
        // E2BIG only says that buf is full, and the next round goes on with an empty one. On any
        // other error iconv has stopped at a sequence it cannot convert or that is cut short;
        // stepping over one byte makes sure that the loop ends.
        if (r == (size_t)-1 && errno != E2BIG) {
            out += L'?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string iconvEncode(const std::wstring& text, const char* to) {
    iconv_t cd = iconv_open(to, "WCHAR_T");
    if (cd == (iconv_t)-1) {
        std::string out;
        for (wchar_t c : text) out += c < 0x80 ? (char)c : '?';
        return out;
    }
    std::string out;
    char* in = (char*)text.data();
    size_t inLeft = text.size() * sizeof(wchar_t);
    char buf[512];
    while (inLeft > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
        out.append(buf, (size_t)(outp - buf));
        if (r == (size_t)-1 && errno != E2BIG) {
            // A whole wide character is stepped over, not one byte, so that the input stays
            // aligned on characters.
            out += '?';
            in += sizeof(wchar_t);
            inLeft -= sizeof(wchar_t);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::wstring decodeNarrow(std::string_view text, OdCodePageId cp) {
    // ASCII bytes mean the same in the code pages handled here, so they are widened directly with
    // no converter opened. Other text with an undefined or ASCII code page is read as GBK, as is
    // text whose page has no iconv name.
    if (allAscii(text)) return std::wstring(text.begin(), text.end());
    switch (cp) {
        case CP_UTF_8: return utf8ToWideFast(text);
        case CP_UNDEFINED:
        case CP_ASCII:
        case CP_ANSI_936: return vaelmor::gbkToWide(text);
        default: break;
    }
    const char* name = iconvName(cp);
    return name ? iconvDecode(text, name) : vaelmor::gbkToWide(text);
}

std::string encodeNarrow(const std::wstring& text, OdCodePageId cp) {
    bool ascii = true;
    // The cast makes a negative wchar_t, where the type is signed, a large number, so it is not
    // mistaken for ASCII.
    for (wchar_t c : text)
        if ((unsigned)c >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(text.begin(), text.end());
    switch (cp) {
        case CP_UTF_8: return wideToUtf8Fast(text);
        case CP_UNDEFINED:
        case CP_ASCII:
        case CP_ANSI_936: return vaelmor::wideToGbk(text);
        default: break;
    }
    const char* name = iconvName(cp);
    return name ? iconvEncode(text, name) : vaelmor::wideToGbk(text);
}

namespace {

// Decodes UTF-8 into out (room for s.size() characters at least): a byte
// that does not begin a valid character becomes "?". Gives the characters
// written.
size_t decodeUtf8(std::string_view s, wchar_t* out) {
    // Each round writes one character and uses at least one byte, which is why room for s.size()
    // characters is enough.
    wchar_t* o = out;
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = (unsigned char)s[i];
        if (c < 0x80) { *o++ = (wchar_t)c; ++i; continue; }
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // Covers a stray continuation byte (0x80 to 0xBF) and a sequence that runs past the end of
        // the text.
        if (len == 0 || i + (size_t)len > n) { *o++ = L'?'; ++i; continue; }
        // The mask leaves the lead byte's payload, 0x0F for three bytes. E4 BD A0 goes 0x4, 0x13D,
        // 0x4F60.
        uint32_t cp = c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char t = (unsigned char)s[i + (size_t)k];
            if ((t & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (t & 0x3F);
        }
        // Only the lead byte is given up; the bytes after it are tried afresh, so E4 41 becomes
        // "?A".
        if (!ok) { *o++ = L'?'; ++i; continue; }
        *o++ = (wchar_t)cp;
        i += (size_t)len;
    }
    return (size_t)(o - out);
}

}  // namespace

std::wstring utf8ToWideFast(std::string_view s) {
    // A text of a drawing is short: decoded on the stack first, so that the
    // string gets the room of its characters, not of its bytes.
    wchar_t room[256];
    if (s.size() <= 256) return std::wstring(room, decodeUtf8(s, room));
    std::wstring out(s.size(), L'\0');
    // Sized by bytes, the upper bound, then cut to the characters decoded.
    out.resize(decodeUtf8(s, out.data()));
    return out;
}

bool isValidUtf8Fast(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        if ((unsigned char)s[i] < 0x80) {
            ++i;
            continue;
        }
        // substr of a view copies nothing. A length of 0 marks an invalid sequence and must end
        // the loop, which would otherwise stand still.
        size_t len = utf8SequenceLength(s.substr(i));
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Adds to what out already holds. Each wchar_t is taken as a whole code point: U+00E9 gives C3 A9.
// Values from 0x110000 up, including negative ones after the cast, become "?".
void appendUtf8(std::string& out, std::wstring_view w) {
    for (wchar_t wc : w) {
        uint32_t c = (uint32_t)wc;
        if (c < 0x80) {
            out += (char)c;
        } else if (c < 0x800) {
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += (char)(0xF0 | (c >> 18));
            out += (char)(0x80 | ((c >> 12) & 0x3F));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            out += '?';
        }
    }
}

std::string wideToUtf8Fast(std::wstring_view w) {
    std::string out;
    // One byte per character is exact for ASCII; other text makes the string grow.
    out.reserve(w.size());
    appendUtf8(out, w);
    return out;
}

OdCodePageId codePageFromDxfName(std::string_view name) {
    // Several names share a page, so a name need not come back the same from dxfNameOfCodePage:
    // GB2312 returns as ANSI_936.
    static const std::map<std::string, OdCodePageId> names = {
        {"ANSI_874", CP_ANSI_874},   {"ANSI_1250", CP_ANSI_1250}, {"ANSI_1251", CP_ANSI_1251},
        {"ANSI_1252", CP_ANSI_1252}, {"ANSI_1253", CP_ANSI_1253}, {"ANSI_1254", CP_ANSI_1254},
        {"ANSI_1255", CP_ANSI_1255}, {"ANSI_1256", CP_ANSI_1256}, {"ANSI_1257", CP_ANSI_1257},
        {"ANSI_1258", CP_ANSI_1258}, {"ANSI_932", CP_ANSI_932},   {"ANSI_936", CP_ANSI_936},
        {"ANSI_949", CP_ANSI_949},   {"ANSI_950", CP_ANSI_950},   {"DOS932", CP_ANSI_932},
        {"GB2312", CP_ANSI_936},     {"BIG5", CP_ANSI_950},       {"ISO8859-1", CP_8859_1},
        {"UTF8", CP_UTF_8},          {"UTF-8", CP_UTF_8},
    };
    std::string upper;
    // toupper is undefined for negative values other than EOF, hence the cast. Case does not
    // matter: "ansi_936" is found too, while an unknown or empty name gives 1252.
    for (char c : name) upper += (char)std::toupper((unsigned char)c);
    auto it = names.find(upper);
    return it == names.end() ? CP_ANSI_1252 : it->second;
}

const char* dxfNameOfCodePage(OdCodePageId cp) {
    switch (cp) {
        case CP_ANSI_936: return "ANSI_936";
        case CP_ANSI_932: return "ANSI_932";
        case CP_ANSI_949: return "ANSI_949";
        case CP_ANSI_950: return "ANSI_950";
        default: return "ANSI_1252";
    }
}

}  // namespace oddb

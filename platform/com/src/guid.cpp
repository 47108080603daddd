// GUID text in the registry form, and the task allocator that hands such
// texts to callers.
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "objbase.h"

namespace {

int hexDigit(OLECHAR c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Leaves p just past the digits on success and on the offending character on failure. The
// terminating zero is no hex digit, so a text that is too short stops here and is not read past
// its end.
bool readHex(const OLECHAR*& p, int digits, uint32_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i, ++p) {
        int d = hexDigit(*p);
        if (d < 0) return false;
        out = out << 4 | (uint32_t)d;
    }
    return true;
}

// Fills g field by field as it reads, so a failure can leave it half written; both callers then
// overwrite it with the null id. The || chains stop at the first mismatch, which keeps p inside
// the text.
bool parseGuid(LPCOLESTR s, GUID& g) {
    if (!s || *s != L'{') return false;
    const OLECHAR* p = s + 1;
    uint32_t v;
    if (!readHex(p, 8, v) || *p++ != L'-') return false;
    g.Data1 = v;
    if (!readHex(p, 4, v) || *p++ != L'-') return false;
    g.Data2 = (unsigned short)v;
    if (!readHex(p, 4, v) || *p++ != L'-') return false;
    g.Data3 = (unsigned short)v;
    for (int i = 0; i < 8; ++i) {
        // The last hyphen stands after the first two bytes of Data4.
        if (i == 2 && *p++ != L'-') return false;
        if (!readHex(p, 2, v)) return false;
        g.Data4[i] = (unsigned char)v;
    }
    return p[0] == L'}' && p[1] == 0;
}

}  // namespace

extern "C" {

// A null text counts as a malformed one and also yields the null id.
HRESULT WINAPI CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
    if (!pclsid) return E_INVALIDARG;
    if (!parseGuid(lpsz, *pclsid)) {
        *pclsid = CLSID_NULL;
        return CO_E_CLASSSTRING;
    }
    return S_OK;
}

HRESULT WINAPI IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
    if (!lpiid) return E_INVALIDARG;
    if (!parseGuid(lpsz, *lpiid)) {
        *lpiid = IID_NULL;
        return E_INVALIDARG;
    }
    return S_OK;
}

int WINAPI StringFromGUID2(REFGUID g, LPOLESTR lpsz, int cchMax) {
    // 32 digits, 4 hyphens and 2 braces make 38 characters, and the terminator makes 39.
    if (!lpsz || cchMax < 39) return 0;
    swprintf(lpsz, (size_t)cchMax, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned)g.Data1,
             (unsigned)g.Data2, (unsigned)g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
             g.Data4[5], g.Data4[6], g.Data4[7]);
    return 39;
}

// The caller owns the text and gives it back with CoTaskMemFree.
HRESULT WINAPI StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) {
    if (!lplpsz) return E_INVALIDARG;
    *lplpsz = static_cast<LPOLESTR>(CoTaskMemAlloc(39 * sizeof(OLECHAR)));
    if (!*lplpsz) return E_OUTOFMEMORY;
    StringFromGUID2(rclsid, *lplpsz, 39);
    return S_OK;
}

HRESULT WINAPI StringFromIID(REFIID rclsid, LPOLESTR* lplpsz) { return StringFromCLSID(rclsid, lplpsz); }

// A request for zero bytes still gets a block, so a null result means failure alone.
LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }
LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return std::realloc(pv, cb ? cb : 1); }
void WINAPI CoTaskMemFree(LPVOID pv) { std::free(pv); }

}  // extern "C"

// BSTR allocation. As on Windows, a BSTR points just past a 32-bit byte
// count and is followed by a NUL that the count leaves out, so that it can
// be read as a plain wide string and still hold NULs.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "oleauto.h"

namespace {

const size_t kPrefix = sizeof(UINT);

UINT* prefixOf(BSTR s) { return reinterpret_cast<UINT*>(reinterpret_cast<char*>(s) - kPrefix); }

// Room for bytes of text and a wide NUL; the text bytes are left to the caller.
BSTR allocateBytes(size_t bytes) {
    if (bytes > 0x7FFFFFF0u) return nullptr;
    char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block) return nullptr;
    *reinterpret_cast<UINT*>(block) = (UINT)bytes;
    std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

extern "C" {

BSTR WINAPI SysAllocString(const OLECHAR* psz) {
    if (!psz) return nullptr;
    return SysAllocStringLen(psz, (UINT)std::wcslen(psz));
}

BSTR WINAPI SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
    BSTR s = allocateBytes((size_t)ui * sizeof(OLECHAR));
    if (!s) return nullptr;
    if (strIn)
        std::memcpy(s, strIn, (size_t)ui * sizeof(OLECHAR));
    else
        std::memset(s, 0, (size_t)ui * sizeof(OLECHAR));
    return s;
}

BSTR WINAPI SysAllocStringByteLen(LPCSTR psz, UINT len) {
    BSTR s = allocateBytes(len);
    if (!s) return nullptr;
    char* bytes = reinterpret_cast<char*>(s);
    if (psz)
        std::memcpy(bytes, psz, len);
    else
        std::memset(bytes, 0, len);
    return s;
}

INT WINAPI SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    return SysReAllocStringLen(pbstr, psz, psz ? (UINT)std::wcslen(psz) : 0);
}

INT WINAPI SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
    if (!pbstr) return FALSE;
    // psz may point into the old string, so the new one is made first.
    BSTR s = SysAllocStringLen(psz, len);
    if (!s) return FALSE;
    SysFreeString(*pbstr);
    *pbstr = s;
    return TRUE;
}

void WINAPI SysFreeString(BSTR bstrString) {
    if (bstrString) std::free(prefixOf(bstrString));
}

UINT WINAPI SysStringLen(BSTR pbstr) { return pbstr ? *prefixOf(pbstr) / (UINT)sizeof(OLECHAR) : 0; }

UINT WINAPI SysStringByteLen(BSTR bstr) { return bstr ? *prefixOf(bstr) : 0; }

}  // extern "C"

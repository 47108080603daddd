// The shell's light helpers that the suite's shell code uses: a folder's
// STRRET name as GBK text.
#pragma once

#include "shtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Copies the name into buf (cchBuf bytes, cut at a whole character) and
// frees a wide name; pidl is the item an offset name lies in.
HRESULT WINAPI StrRetToBufA(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR pszBuf, UINT cchBuf);
HRESULT WINAPI StrRetToBuf(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR pszBuf, UINT cchBuf);
// The same into a new string of the task allocator (CoTaskMemFree).
HRESULT WINAPI StrRetToStrA(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR* ppsz);
HRESULT WINAPI StrRetToStr(STRRET* pstr, PCUITEMID_CHILD pidl, LPSTR* ppsz);

#ifdef __cplusplus
}
#endif

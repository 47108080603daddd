// The user-interface part of Win32. For now the character walker calls;
// windows, messages and message boxes join here later.
#pragma once

#include "wintypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Step over one character of GBK text (one or two bytes). CharNext stops at
// the terminating NUL; CharPrev never steps before the start.
LPSTR WINAPI CharNextA(LPCSTR lpsz);
LPSTR WINAPI CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent);
LPSTR WINAPI CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD dwFlags);
LPSTR WINAPI CharPrevExA(WORD CodePage, LPCSTR lpStart, LPCSTR lpCurrentChar, DWORD dwFlags);
LPSTR WINAPI CharNext(LPCSTR lpsz);
LPSTR WINAPI CharPrev(LPCSTR lpszStart, LPCSTR lpszCurrent);

#ifdef __cplusplus
}
#endif

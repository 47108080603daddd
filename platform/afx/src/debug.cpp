// The targets of the diagnostic macros: the standard error, in UTF-8.
#include "vaelmor/afx/debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "vaelmor/codepage.h"
#include "vaelmor/format.h"

// A null file name prints as "?". The result is TRUE on every call, and nothing here stops the
// program.
BOOL AfxAssertFailedLine(LPCSTR lpszFileName, int nLine) {
    std::fprintf(stderr, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
    return TRUE;
}

void AfxTrace(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    std::string text = vaelmor::formatV(lpszFormat, args);
    va_end(args);
    // Converted after formatting, so GBK text that came in through the arguments is converted with
    // the rest.
    std::fputs(vaelmor::gbkToUtf8(text).c_str(), stderr);
}

// abort() does not return, so nothing after a call to this runs.
void AfxDebugBreak() { std::abort(); }

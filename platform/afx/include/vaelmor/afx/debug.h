// The diagnostic macros of MFC. As on the original platform they check only
// in a build with _DEBUG defined: there a failed ASSERT reports the file and
// line on the standard error and stops the program, and TRACE writes to the
// standard error. In other builds ASSERT and TRACE are empty, while VERIFY
// still evaluates its expression. Included through afx.h.
#pragma once

#include "wintypes.h"

BOOL AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AfxTrace(LPCSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void AfxDebugBreak();

#ifdef _DEBUG
#define ASSERT(f)                                                                  \
    do {                                                                           \
        if (!(f) && AfxAssertFailedLine(__FILE__, __LINE__)) AfxDebugBreak();      \
    } while (0)
#define VERIFY(f) ASSERT(f)
#define TRACE ::AfxTrace
#define DEBUG_ONLY(f) (f)
#else
// sizeof keeps the expression unevaluated but its names used, so that a
// variable checked only by ASSERT draws no warning.
#define ASSERT(f) ((void)sizeof(!(f)))
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#endif

#define ASSERT_VALID(pOb) ASSERT((pOb) != nullptr)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ASSERT_POINTER(p, type) ASSERT((p) != nullptr)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)

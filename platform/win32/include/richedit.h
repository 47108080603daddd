// The rich-edit control's messages and structures that the suite uses: the
// class names, streaming text or rich text in and out through a callback,
// the event mask, the background colour and the extended text limit. The
// control itself is the window layer's (platform/afx).
#pragma once

#include "winuser.h"

#define RICHEDIT_CLASSA "RichEdit20A"
#define RICHEDIT_CLASS RICHEDIT_CLASSA
#define RICHEDIT_CLASS10A "RICHEDIT"

#define EM_EXLIMITTEXT (WM_USER + 53)
#define EM_EXGETSEL (WM_USER + 52)
#define EM_EXSETSEL (WM_USER + 55)
#define EM_GETEVENTMASK (WM_USER + 59)
#define EM_SETBKGNDCOLOR (WM_USER + 67)
#define EM_SETEVENTMASK (WM_USER + 69)
#define EM_STREAMIN (WM_USER + 73)
#define EM_STREAMOUT (WM_USER + 74)
#define EM_GETTEXTLENGTHEX (WM_USER + 95)

// Formats of EM_STREAMIN and EM_STREAMOUT.
#define SF_TEXT 0x0001
#define SF_RTF 0x0002
#define SF_RTFNOOBJS 0x0003
#define SF_TEXTIZED 0x0004
#define SFF_SELECTION 0x8000

// Events a parent may ask for (EM_SETEVENTMASK).
#define ENM_NONE 0x00000000
#define ENM_CHANGE 0x00000001
#define ENM_UPDATE 0x00000002
#define ENM_SELCHANGE 0x00080000
#define ENM_LINK 0x04000000

typedef DWORD(CALLBACK* EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

typedef struct _editstream {
    DWORD_PTR dwCookie;             // the caller's, handed to the callback
    DWORD dwError;                  // the callback's last non-zero result
    EDITSTREAMCALLBACK pfnCallback;
} EDITSTREAM;

typedef struct _charrange {
    LONG cpMin;
    LONG cpMax;
} CHARRANGE;

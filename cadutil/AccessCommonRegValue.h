// AccessCommonRegValue: the one routine through which the suite reads and
// writes its user-wide values, REG_SZ texts under HKEY_CURRENT_USER
// "Software\Vaelmor\Common" (or a sub key of it). A value that is missing,
// empty or longer than 253 bytes reads as its default, which is written
// back in its place.
#pragma once

#include <afx.h>

#include "cadutil_export.h"

// write 0 reads the value into the first output given - text, integer
// (atoi) or real (atof) - and returns 0, or 1 when no output was given;
// write 1 stores the text, else the integer ("%d"), else the real ("%f"),
// else the default. Other results are the registry's error codes. The text
// buffer holds textSize bytes: what it receives is cut at a whole
// character to fit, with its terminating zero.
CADUTIL_API int AccessCommonRegValue(int write, CString subKey, CString valueName, CString defaultText,
                                     char* text, int* integer, double* real, int textSize = 254);

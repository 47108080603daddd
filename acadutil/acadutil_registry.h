// The library's one routine for the suite's registry values (REG_SZ texts
// under HKEY_CURRENT_USER "Software\Vaelmor\Common", or a sub key of it).
// It is cadutil's routine: the rules are the same on both hosts.
// Library-internal; the table and text helpers read KPLIBTABLE and
// KPWORDSFILE through it.
#pragma once

#include <afx.h>

namespace acadutil {

// set 0 reads the value into the first output given (a text of up to 253
// bytes in a 254-byte buffer, a decimal integer or a real); a missing,
// empty or too long value is written with its default, which is read.
// set non-zero stores the text, else the integer ("%d"), else the real
// ("%f"). 0 for success, else the registry's status.
long AccessCommonRegValue(int set, CString subKey, CString valueName, CString defaultText, char* text,
                          int* number, double* real);

}  // namespace acadutil

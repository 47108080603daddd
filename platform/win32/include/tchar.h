// The generic-text names of Windows for a program built with narrow
// (multibyte, GBK) text: TCHAR is char and every _tcs call is its str twin.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crt.h"
#include "wintypes.h"

#ifndef _T
#define _T(x) x
#endif
typedef char _TCHAR;
typedef unsigned char _TUCHAR;

#define _tcslen strlen
#define _tcscpy strcpy
#define _tcsncpy strncpy
#define _tcscat strcat
#define _tcsncat strncat
#define _tcscmp strcmp
#define _tcsncmp strncmp
#define _tcschr strchr
#define _tcsrchr strrchr
#define _tcsstr strstr
#define _tcstok strtok
#define _tcstol strtol
#define _tcstoul strtoul
#define _tcstod strtod
#define _ttoi atoi
#define _ttol atol
#define _ttof atof
#define _stprintf sprintf
#define _sntprintf snprintf
#define _tprintf printf
#define _ftprintf fprintf
#define _tfopen fopen
#define _tsplitpath _splitpath
#define _tmakepath _makepath
#define _tfullpath _fullpath
#define _istdigit isdigit
#define _istspace isspace
#define _istalpha isalpha

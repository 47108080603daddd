// The core of our MFC stand-in, as the suite includes it: the Win32 calls,
// CString, CObject and run-time classes, the exceptions and the diagnostic
// macros, files, file search and archives, and time.
#pragma once

#include <windows.h>

#include "cstringt.h"
#include "vaelmor/afx/archive.h"
#include "vaelmor/afx/debug.h"
#include "vaelmor/afx/exception.h"
#include "vaelmor/afx/file.h"
#include "vaelmor/afx/filefind.h"
#include "vaelmor/afx/memfile.h"
#include "vaelmor/afx/object.h"
#include "vaelmor/afx/stdiofile.h"
#include "vaelmor/afx/time.h"

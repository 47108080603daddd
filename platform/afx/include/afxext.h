// What the suite includes for MFC's extensions: the control bars, of which
// the suite uses the toolbar, on top of afxwin.h.
#pragma once

#include "afxwin.h"
#include "vaelmor/afx/bars.h"

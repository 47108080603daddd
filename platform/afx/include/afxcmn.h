// What the suite includes for the common controls: the Win32 messages and
// structures of the list view, tree view, tab, spin, slider, progress and
// tooltip controls, and their MFC classes with CImageList.
#pragma once

#include "afxwin.h"
#include "vaelmor/afx/cmnctrls.h"
#include "vaelmor/afx/commoncontrols.h"

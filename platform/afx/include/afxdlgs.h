// The MFC dialogs the suite includes beyond CDialog: CFileDialog, and the
// property sheet with its pages (tabbed or a wizard).
#pragma once

#include "afxwin.h"
#include "vaelmor/afx/filedialog.h"
#include "vaelmor/afx/propsheet.h"

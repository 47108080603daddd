// The MFC common dialogs the suite includes: CFileDialog.
#pragma once

#include "afxwin.h"
#include "vaelmor/afx/filedialog.h"

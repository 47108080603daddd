// Where the plan tools find their files from the drawing that is open: the
// drawing's full path, folder, title and extension as the host names them
// (upper-cased, since drawings of one folder share what lies beside them
// whatever case the engineer typed), and the allocation list file of that
// folder for a system mode: "LTSYSINFO.TXT" for lighting, "DLSYSINFO.TXT"
// for power distribution.
#pragma once

#include <afx.h>

extern const char kLightingListFileName[];  // "LTSYSINFO.TXT"
extern const char kPowerListFileName[];     // "DLSYSINFO.TXT"

// folder: the host variable "DWGPREFIX" upper-cased; fullPath: folder and
// the upper-cased "DWGNAME"; title: the name up to its first "."; extension:
// what follows that "." (empty without one). Empty texts while no drawing
// is open.
void GetDrawingPathParts(CString& fullPath, CString& folder, CString& title, CString& extension);

// The allocation list file of the current drawing's folder for the mode
// (kLsLightingMode or kLsPowerMode); empty while no drawing is open.
CString AllocationListFile(int systemMode);

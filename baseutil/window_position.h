// The rules of KpIniFile's window positions, apart from the window itself:
// what is written under "窗口位置" for a window rectangle, and where a
// window goes for what was written. KpIniFile::SaveWindowPos and
// LoadWindowPos take these from a CWnd. Private to the library.
#pragma once

#include <afx.h>

namespace baseutil {

extern const char kWindowPositionSection[];  // "窗口位置"

// The key stem of a window: its name, or its control id in decimal.
CString windowPositionKey(const CString& name, int controlId);

// Writes the rectangle's left and top edge (100 and 50 when either is
// negative) as key + "X" and key + "Y"; the result of the second write.
int saveWindowPosition(const RECT& window, const CString& key, const CString& file);

// The saved position (100, 50 when missing or negative), moved back to 100
// or 50 when it lies beyond the desktop's right or bottom edge.
POINT loadWindowPosition(const CString& key, const RECT& desktop, const CString& file);

}  // namespace baseutil

// The library's message box; see LibraryMessages.h.
#include "LibraryMessages.h"

#include <afxwin.h>
#include <windows.h>

namespace equiplist {

void ShowMessage(const CString& text) { ::MessageBoxA(nullptr, text, "Vaelmor软件", MB_OK | MB_ICONEXCLAMATION); }

}  // namespace equiplist

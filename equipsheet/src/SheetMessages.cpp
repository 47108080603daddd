// The library's message boxes; see SheetMessages.h.
#include "SheetMessages.h"

#include <windows.h>

namespace equipsheet {

int ShowMessage(const CString& text, UINT type) { return ::MessageBoxA(nullptr, text, "Vaelmor软件", type); }

}  // namespace equipsheet

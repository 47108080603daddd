// The library's message boxes: no owner window, captioned "Vaelmor软件".
#pragma once

#include <afx.h>
#include <afxwin.h>

namespace equipsheet {

inline constexpr UINT kExclamation = MB_OK | MB_ICONEXCLAMATION;
inline constexpr UINT kStop = MB_OK | MB_ICONSTOP;

// The button the user pressed.
int ShowMessage(const CString& text, UINT type);

}  // namespace equipsheet

// The things cadutil asks of the host's main window: activation and the
// keyboard focus before typed input, and a WM_COPYDATA message, sent at
// once. They
// sit in one place so that the rest of the library never depends on how
// the window layer reaches the host.
#pragma once

#include "wintypes.h"

namespace cadutil {

// Gives the keyboard focus to the window (the host's main window).
void focusHostWindow(HWND window);

// Makes the window the active one and gives it the keyboard focus, as a
// click on the host does after work in a palette.
void activateHostWindow(HWND window);

// Sends WM_COPYDATA to the window with the sender's handle as wParam and
// the data word, length and bytes of the copy-data record; returns the
// message's result.
LRESULT sendCopyDataToHostWindow(HWND window, HWND sender, ULONG_PTR dataWord, const void* bytes,
                                 DWORD length);

}  // namespace cadutil

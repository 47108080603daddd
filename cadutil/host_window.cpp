// The host's main window as cadutil reaches it: the messages go through the
// window layer to the handle sds_getmainhwnd gives, whose handler types the
// copy-data bytes on the host's command line.
#include "host_window.h"

#include <afxwin.h>

namespace cadutil {

void focusHostWindow(HWND window) {
    if (window) ::SetFocus(window);
}

void activateHostWindow(HWND window) {
    if (!window) return;
    ::SetActiveWindow(window);
    ::SetFocus(window);
}

LRESULT sendCopyDataToHostWindow(HWND window, HWND sender, ULONG_PTR dataWord, const void* bytes, DWORD length) {
    if (!window) return 0;
    COPYDATASTRUCT data;
    data.dwData = dataWord;
    data.cbData = length;
    data.lpData = const_cast<void*>(bytes);
    return ::SendMessage(window, WM_COPYDATA, (WPARAM)sender, (LPARAM)&data);
}

}  // namespace cadutil

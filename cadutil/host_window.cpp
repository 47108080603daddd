// The host's main window as cadutil reaches it. The headless window layer
// does not yet deliver messages sent to the handle sds_getmainhwnd gives,
// so a copy-data message goes to the host's own copy-data entry, which is
// what the main window's handler calls; the keyboard focus means nothing
// to a host without a screen.
#include "host_window.h"

#include "vaelmor/hostui.h"

namespace cadutil {

void focusHostWindow(HWND) {}

LRESULT sendCopyDataToHostWindow(HWND window, HWND, ULONG_PTR dataWord, const void* bytes, DWORD length) {
    if (!vaelmor::host::isMainWindow(window)) return 0;
    return vaelmor::host::deliverCopyData(dataWord, bytes, length);
}

}  // namespace cadutil

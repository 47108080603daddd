// The DCs of windows: GetDC, GetWindowDC, ReleaseDC, BeginPaint and
// EndPaint go to the hooks the window layer registers, since only it knows
// where a window's pixels are. GetDC(NULL) is the screen's DC, over one
// shared buffer of the screen's size that nobody looks at.
#include "gdi_internal.h"

#include <mutex>

using namespace vaelmor::gdi::detail;
using vaelmor::gdi::WindowDCHooks;

namespace {

std::mutex& hooksLock() {
    static std::mutex m;
    return m;
}
vaelmor::gdi::WindowDCHooks& hooks() {
    static vaelmor::gdi::WindowDCHooks h{};
    return h;
}
vaelmor::gdi::WindowDCHooks currentHooks() {
    std::lock_guard<std::mutex> lock(hooksLock());
    return hooks();
}

HDC screenDC() {
    static std::shared_ptr<PixelBuffer> screen =
        std::make_shared<PixelBuffer>(kScreenWidth, kScreenHeight, toPixel(sysColor(COLOR_BACKGROUND)));
    auto dc = std::make_unique<DeviceContext>();
    dc->type = DcType::Screen;
    dc->fixedTarget = screen;
    return makeDC(std::move(dc));
}

}  // namespace

namespace vaelmor::gdi {

void setWindowDCHooks(const WindowDCHooks* h) {
    std::lock_guard<std::mutex> lock(hooksLock());
    hooks() = h ? *h : WindowDCHooks{};
}

WindowDCHooks windowDCHooks() { return currentHooks(); }

}  // namespace vaelmor::gdi

namespace vaelmor::gdi::detail {

HANDLE loadResourceImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    WindowDCHooks h = currentHooks();
    return h.loadResourceImage ? h.loadResourceImage(instance, name, type, cx, cy, flags) : nullptr;
}

}  // namespace vaelmor::gdi::detail

extern "C" {

HDC WINAPI GetDC(HWND hWnd) {
    if (!hWnd) return screenDC();
    WindowDCHooks h = currentHooks();
    HDC dc = h.getDC ? h.getDC(hWnd) : nullptr;
    if (!dc) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return dc;
}

HDC WINAPI GetWindowDC(HWND hWnd) {
    if (!hWnd) return screenDC();
    WindowDCHooks h = currentHooks();
    HDC dc = h.getWindowDC ? h.getWindowDC(hWnd) : nullptr;
    if (!dc) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return dc;
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    DeviceContext* dc = findDC(hDC);
    if (!dc) return 0;
    if (dc->type == DcType::Screen) return DeleteDC(hDC) ? 1 : 0;
    WindowDCHooks h = currentHooks();
    return h.releaseDC ? h.releaseDC(hWnd, hDC) : 0;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
    if (!lpPaint) return nullptr;
    *lpPaint = PAINTSTRUCT{};
    WindowDCHooks h = currentHooks();
    HDC dc = h.beginPaint ? h.beginPaint(hWnd, lpPaint) : nullptr;
    if (!dc) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    lpPaint->hdc = dc;
    return dc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
    if (!lpPaint) return FALSE;
    WindowDCHooks h = currentHooks();
    if (h.endPaint) return h.endPaint(hWnd, lpPaint);
    return TRUE;
}

}  // extern "C"

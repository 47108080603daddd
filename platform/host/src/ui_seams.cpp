// The seams the window layer plugs into: message-pump hooks, the main
// window handle, WM_COPYDATA typing, and the "@" actions of the UI driver.
#include <cstring>

#include "session.h"
#include "vaelmor/hostui.h"

namespace vaelmor::host {

namespace {
// Only its address matters: a handle no window object of ours can have.
int mainWindowTag;
}  // namespace

HWND defaultMainWindow() { return reinterpret_cast<HWND>(&mainWindowTag); }

int addMessagePumpHook(std::function<void()> hook) {
    Session& s = Session::instance();
    int id = s.nextPumpHookId++;
    s.pumpHooks.emplace_back(id, std::move(hook));
    return id;
}

void removeMessagePumpHook(int id) {
    auto& hooks = Session::instance().pumpHooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->first == id) {
            hooks.erase(it);
            return;
        }
    }
}

HWND mainWindowHandle() { return Session::instance().mainWindow; }

void setMainWindowHandle(HWND window) {
    Session::instance().mainWindow = window ? window : defaultMainWindow();
}

bool isMainWindow(HWND window) { return window && window == Session::instance().mainWindow; }

LRESULT deliverCopyData(ULONG_PTR dwData, const void* bytes, DWORD length) {
    if (dwData != 1 || !bytes) return FALSE;
    const char* text = static_cast<const char*>(bytes);
    size_t n = 0;
    while (n < length && text[n] != '\0') ++n;
    Session::instance().typed.append(std::string(text, n));
    return TRUE;
}

void registerUiAction(const std::string& verb, UiAction action) {
    Session::instance().uiActions[upperAscii(verb)] = std::move(action);
}

void unregisterUiAction(const std::string& verb) {
    Session::instance().uiActions.erase(upperAscii(verb));
}

}  // namespace vaelmor::host

// The rules of KpIniFile's window positions: a dialog comes back where the
// user left it, never off the desktop's right or bottom edge and never at
// negative coordinates (a window dragged half off the screen is saved at
// the default place instead).
#include "window_position.h"

#include <windows.h>

#include "KpIniFile.h"

namespace baseutil {

const char kWindowPositionSection[] = "窗口位置";

namespace {
const int kDefaultX = 100;
const int kDefaultY = 50;
}  // namespace

CString windowPositionKey(const CString& name, int controlId) {
    if (!name.IsEmpty()) return name;
    CString id;
    id.Format("%d", controlId);
    return id;
}

int saveWindowPosition(const RECT& window, const CString& key, const CString& file) {
    long left = window.left;
    long top = window.top;
    if (left < 0 || top < 0) {
        left = kDefaultX;
        top = kDefaultY;
    }
    KpIniFile::WriteKey(kWindowPositionSection, key + "X", left, file);
    return KpIniFile::WriteKey(kWindowPositionSection, key + "Y", top, file);
}

POINT loadWindowPosition(const CString& key, const RECT& desktop, const CString& file) {
    int x = (int)GetPrivateProfileIntA(kWindowPositionSection, key + "X", kDefaultX, file);
    int y = (int)GetPrivateProfileIntA(kWindowPositionSection, key + "Y", kDefaultY, file);
    if (x < 0 || y < 0) {
        x = kDefaultX;
        y = kDefaultY;
    }
    if (x > desktop.right) x = kDefaultX;
    if (y > desktop.bottom) y = kDefaultY;
    return POINT{x, y};
}

}  // namespace baseutil

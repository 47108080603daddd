// KpIniFile's window positions: a dialog remembers where the user left it,
// under the section "窗口位置" of its module's settings file, and never comes
// back off the desktop or at negative coordinates.
#include "KpIniFile.h"

#include <afxwin.h>

namespace {

const char kSection[] = "窗口位置";
const int kDefaultX = 100;
const int kDefaultY = 50;

CString keyName(CWnd* window, const CString& name) {
    if (!name.IsEmpty()) return name;
    CString id;
    id.Format("%d", window->GetDlgCtrlID());
    return id;
}

}  // namespace

int KpIniFile::SaveWindowPos(CWnd* window, CString name, CString file) {
    if (!window) return 0;
    CRect rect;
    window->GetWindowRect(&rect);
    long left = rect.left;
    long top = rect.top;
    if (left < 0 || top < 0) {
        left = kDefaultX;
        top = kDefaultY;
    }
    CString key = keyName(window, name);
    WriteKey(kSection, key + "X", left, file);
    return WriteKey(kSection, key + "Y", top, file);
}

int KpIniFile::LoadWindowPos(CWnd* window, CString name, CString file) {
    if (!window) return 0;
    CString key = keyName(window, name);
    int x = (int)GetPrivateProfileIntA(kSection, key + "X", kDefaultX, file);
    int y = (int)GetPrivateProfileIntA(kSection, key + "Y", kDefaultY, file);
    if (x < 0 || y < 0) {
        x = kDefaultX;
        y = kDefaultY;
    }
    CRect desktop;
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    if (x > desktop.right) x = kDefaultX;
    if (y > desktop.bottom) y = kDefaultY;
    return window->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE);
}

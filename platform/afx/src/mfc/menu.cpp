// CMenu over the menu handles of the window layer. Menus wrapped by
// FromHandle for handles nobody wrapped are kept for the process, as a
// menu handle is never reused.
#include <map>
#include <memory>

#include "afxwin.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MenuMaps {
    std::map<HMENU, CMenu*> permanent;
    std::map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MenuMaps& menuMaps() {
    static MenuMaps* m = new MenuMaps;
    return *m;
}

}  // namespace

namespace vaelmor::afx {
CMenu* menuFromHandle(HMENU hmenu) { return CMenu::FromHandle(hmenu); }
HMENU safeMenu(const CMenu* m);
HMENU safeMenu(const CMenu* m) { return m ? m->m_hMenu : nullptr; }
}  // namespace vaelmor::afx

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const { return vaelmor::afx::safeMenu(this); }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    auto& m = menuMaps();
    auto p = m.permanent.find(hMenu);
    if (p != m.permanent.end()) return p->second;
    auto t = m.temporary.find(hMenu);
    if (t != m.temporary.end()) return t->second.get();
    auto menu = std::make_unique<CMenu>();
    menu->m_hMenu = hMenu;
    CMenu* raw = menu.get();
    m.temporary.emplace(hMenu, std::move(menu));
    // A temporary wrapper never destroys the menu it wraps.
    return raw;
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu) return FALSE;
    auto& m = menuMaps();
    auto t = m.temporary.find(hMenu);
    if (t != m.temporary.end()) {
        t->second->m_hMenu = nullptr;
        m.temporary.erase(t);
    }
    m_hMenu = hMenu;
    m.permanent[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h) {
        auto& m = menuMaps().permanent;
        auto it = m.find(h);
        if (it != m.end() && it->second == this) m.erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    auto& perm = menuMaps().permanent;
    auto it = perm.find(m_hMenu);
    bool owned = it != perm.end() && it->second == this;
    HMENU h = Detach();
    return owned ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) { return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, (UINT)fByPos); }
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    int n = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(n), n + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPVOID lptpm) {
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}

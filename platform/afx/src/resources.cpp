// The modules' resource tables, the search along the extension-module
// chain, the resource script statements, and the loaders behind
// CString::LoadString, ::LoadString and LoadMenu.
#include <algorithm>
#include <map>
#include <memory>

#include "afxwin.h"
#include "mfc/mfc_internal.h"
#include "vaelmor/afx/resources.h"
#include "user/user_internal.h"

namespace vaelmor::afx {

namespace {

std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return s;
}

std::map<HINSTANCE, std::unique_ptr<ResourceTable>>& tables() {
    static std::map<HINSTANCE, std::unique_ptr<ResourceTable>> t;
    return t;
}

template <class T>
const T* findKeyed(const std::vector<T>& v, const ResourceKey& key) {
    for (const T& x : v)
        if (x.key == key) return &x;
    return nullptr;
}

template <class T>
void putKeyed(std::vector<T>& v, T value) {
    for (T& x : v)
        if (x.key == value.key) {
            x = std::move(value);
            return;
        }
    v.push_back(std::move(value));
}

template <class Find>
auto searchChain(Find find, HINSTANCE* foundIn) -> decltype(find((const ResourceTable*)nullptr)) {
    for (HINSTANCE m : resourceSearchOrder()) {
        const ResourceTable* t = moduleResources(m);
        if (!t) continue;
        if (auto r = find(t)) {
            if (foundIn) *foundIn = m;
            return r;
        }
    }
    return nullptr;
}

BOOL loadStringResource(HINSTANCE instance, UINT id, CString& out) {
    const std::string* s = nullptr;
    if (instance) {
        if (const ResourceTable* t = moduleResources(instance)) s = t->findString(id);
    } else {
        s = findStringResource(id);
    }
    if (!s) return FALSE;
    out = s->c_str();
    return TRUE;
}

// CString::LoadString finds its strings here from the start.
struct InstallStringLoader {
    InstallStringLoader() { AfxSetStringLoader(loadStringResource); }
} installStringLoader;

}  // namespace

ResourceKey::ResourceKey(LPCSTR idOrName) {
    if (IS_INTRESOURCE(idOrName)) {
        id = (UINT)(uintptr_t)idOrName;
        return;
    }
    std::string s = idOrName;
    // "#102" names the resource of id 102, as in FindResource.
    if (s.size() > 1 && s[0] == '#' && s.find_first_not_of("0123456789", 1) == std::string::npos) {
        id = (UINT)std::stoul(s.substr(1));
        return;
    }
    name = upperAscii(s);
}

bool ResourceKey::operator<(const ResourceKey& other) const {
    if (id != other.id) return id < other.id;
    return name < other.name;
}

std::string ResourceKey::toString() const { return name.empty() ? std::to_string(id) : name; }

void ResourceTable::dialog(DialogResource resource) { putKeyed(dialogs_, std::move(resource)); }

void ResourceTable::string(UINT id, const std::string& text) {
    for (auto& s : strings_)
        if (s.first == id) {
            s.second = text;
            return;
        }
    strings_.emplace_back(id, text);
}

void ResourceTable::menu(MenuResource resource) { putKeyed(menus_, std::move(resource)); }
void ResourceTable::toolbar(ToolbarResource resource) { putKeyed(toolbars_, std::move(resource)); }
void ResourceTable::icon(ImageResource image) { putKeyed(icons_, std::move(image)); }
void ResourceTable::bitmap(ImageResource image) { putKeyed(bitmaps_, std::move(image)); }

void ResourceTable::data(DataResource resource) {
    for (auto& d : data_)
        if (d.type == resource.type && d.key == resource.key) {
            d.bytes = std::move(resource.bytes);
            return;
        }
    data_.push_back(std::move(resource));
}

const DataResource* ResourceTable::findData(const ResourceKey& type, const ResourceKey& key) const {
    for (auto& d : data_)
        if (d.type == type && d.key == key) return &d;
    return nullptr;
}

const DialogResource* ResourceTable::findDialog(const ResourceKey& key) const { return findKeyed(dialogs_, key); }

const std::string* ResourceTable::findString(UINT id) const {
    for (auto& s : strings_)
        if (s.first == id) return &s.second;
    return nullptr;
}

const MenuResource* ResourceTable::findMenu(const ResourceKey& key) const { return findKeyed(menus_, key); }
const ToolbarResource* ResourceTable::findToolbar(const ResourceKey& key) const { return findKeyed(toolbars_, key); }
const ImageResource* ResourceTable::findIcon(const ResourceKey& key) const { return findKeyed(icons_, key); }
const ImageResource* ResourceTable::findBitmap(const ResourceKey& key) const { return findKeyed(bitmaps_, key); }

void addModuleResources(HINSTANCE module, const std::function<void(ResourceTable&)>& fill) {
    auto& t = tables()[module];
    if (!t) t = std::make_unique<ResourceTable>();
    if (fill) fill(*t);
}

void removeModuleResources(HINSTANCE module) { tables().erase(module); }

const ResourceTable* moduleResources(HINSTANCE module) {
    auto& t = tables();
    auto it = t.find(module);
    return it == t.end() ? nullptr : it->second.get();
}

std::vector<HINSTANCE> resourceSearchOrder() {
    std::vector<HINSTANCE> order;
    auto add = [&](HINSTANCE h) {
        if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    };
    add(AfxGetResourceHandle());
    for (HINSTANCE h : extensionChain()) add(h);
    add(AfxGetInstanceHandle());
    return order;
}

const DialogResource* findDialogResource(const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findDialog(key); }, foundIn);
}

const std::string* findStringResource(UINT id, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findString(id); }, foundIn);
}

const MenuResource* findMenuResource(const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findMenu(key); }, foundIn);
}

const ToolbarResource* findToolbarResource(const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findToolbar(key); }, foundIn);
}

const ImageResource* findIconResource(const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findIcon(key); }, foundIn);
}

const ImageResource* findBitmapResource(const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findBitmap(key); }, foundIn);
}

const DataResource* findDataResource(const ResourceKey& type, const ResourceKey& key, HINSTANCE* foundIn) {
    return searchChain([&](const ResourceTable* t) { return t->findData(type, key); }, foundIn);
}

ResourceScript::ResourceScript(HINSTANCE module, void (*fill)(ResourceTable&)) : module_(module) {
    addModuleResources(module, fill);
}

ResourceScript::~ResourceScript() { removeModuleResources(module_); }

}  // namespace vaelmor::afx

namespace vaelmor::rc {

namespace {

DialogItem item(const char* cls, const std::string& text, int id, short x, short y, short cx, short cy, DWORD style,
                DWORD exStyle) {
    DialogItem d;
    d.className = cls;
    d.text = text;
    d.id = id;
    d.x = x;
    d.y = y;
    d.cx = cx;
    d.cy = cy;
    d.style = WS_CHILD | WS_VISIBLE | style;
    d.exStyle = exStyle;
    return d;
}

}  // namespace

DialogResource DIALOG(afx::ResourceKey key, const std::string& caption, short x, short y, short cx, short cy,
                      DWORD style, const std::string& fontFace, int fontPoints, DWORD exStyle) {
    DialogResource d;
    d.key = std::move(key);
    d.caption = caption;
    d.x = x;
    d.y = y;
    d.cx = cx;
    d.cy = cy;
    d.style = style | DS_SETFONT;
    d.exStyle = exStyle;
    d.fontFace = fontFace;
    d.fontPoints = fontPoints;
    return d;
}

DialogItem LTEXT(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Static", t, id, x, y, cx, cy, SS_LEFT | WS_GROUP | s, e);
}
DialogItem RTEXT(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Static", t, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | s, e);
}
DialogItem CTEXT(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Static", t, id, x, y, cx, cy, SS_CENTER | WS_GROUP | s, e);
}
DialogItem PUSHBUTTON(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | s, e);
}
DialogItem DEFPUSHBUTTON(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | s, e);
}
DialogItem CHECKBOX(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | s, e);
}
DialogItem AUTOCHECKBOX(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | s, e);
}
DialogItem RADIOBUTTON(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_RADIOBUTTON | s, e);
}
DialogItem AUTORADIOBUTTON(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_AUTORADIOBUTTON | s, e);
}
DialogItem STATE3(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_3STATE | WS_TABSTOP | s, e);
}
DialogItem AUTO3STATE(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_AUTO3STATE | WS_TABSTOP | s, e);
}
DialogItem GROUPBOX(const std::string& t, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Button", t, id, x, y, cx, cy, BS_GROUPBOX | s, e);
}
DialogItem EDITTEXT(int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Edit", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | s, e);
}
DialogItem COMBOBOX(int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    // A drop-down style replaces the simple one, as the styles are values.
    DWORD type = (s & 3) ? 0 : (DWORD)CBS_SIMPLE;
    return item("ComboBox", "", id, x, y, cx, cy, type | WS_TABSTOP | s, e);
}
DialogItem LISTBOX(int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("ListBox", "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | s, e);
}
DialogItem SCROLLBAR(int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("ScrollBar", "", id, x, y, cx, cy, SBS_HORZ | s, e);
}
DialogItem ICON(const std::string& icon, int id, short x, short y, short cx, short cy, DWORD s, DWORD e) {
    return item("Static", icon, id, x, y, cx, cy, SS_ICON | s, e);
}
DialogItem CONTROL(const std::string& t, int id, const std::string& cls, DWORD s, short x, short y, short cx, short cy,
                   DWORD e) {
    DialogItem d = item("", t, id, x, y, cx, cy, s, e);
    d.className = cls;
    return d;
}

}  // namespace vaelmor::rc

using namespace vaelmor::afx;

extern "C" {

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    const ResourceTable* t = moduleResources(instance ? instance : GetModuleHandleA(nullptr));
    const std::string* s = t ? t->findString(id) : nullptr;
    if (!buffer || size <= 0) return s ? (int)s->size() : 0;
    if (!s) {
        buffer[0] = '\0';
        return 0;
    }
    return vaelmor::user::copyText(*s, buffer, size);
}

int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) { return LoadStringA(instance, id, buffer, size); }

}  // extern "C"

extern "C" {

// A found resource's handle is the address of its record, which lives as
// long as its module's table.
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    if (!lpName || !lpType) return nullptr;
    const vaelmor::afx::ResourceTable* t = vaelmor::afx::moduleResources(hModule ? hModule : GetModuleHandleA(nullptr));
    const vaelmor::afx::DataResource* d = t ? t->findData(vaelmor::afx::ResourceKey(lpType), vaelmor::afx::ResourceKey(lpName)) : nullptr;
    if (!d) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return (HRSRC)(const void*)d;
}

HRSRC WINAPI FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) { return FindResourceA(hModule, lpName, lpType); }

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) { return (HGLOBAL)(void*)hResInfo; }

LPVOID WINAPI LockResource(HGLOBAL hResData) {
    if (!hResData) return nullptr;
    return (LPVOID)static_cast<const vaelmor::afx::DataResource*>((const void*)hResData)->bytes.data();
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) return 0;
    return (DWORD)static_cast<const vaelmor::afx::DataResource*>((const void*)hResInfo)->bytes.size();
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

}  // extern "C"

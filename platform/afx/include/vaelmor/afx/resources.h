// The resources of the modules: dialog templates, string tables, menus,
// toolbars, icons and bitmaps, written as data in each module's resource script (a
// source file that stands where the original's .rc file stood) and kept
// per module, keyed by resource type and id or name, as Windows keeps them
// in the module's file. One id can name a dialog, a menu and a toolbar at
// once (a toolbar's picture strip is the bitmap of its id).
//
// A module registers its script once, when it is loaded:
//
//   static void fillResources(vaelmor::afx::ResourceTable& rc) {
//       using namespace vaelmor::rc;
//       rc.dialog(DIALOG(5511, "选择多张图纸—Vaelmor软件", 0, 0, 288, 304,
//                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "宋体", 9)
//                     .add(LTEXT("路径", IDC_STATIC, 2, 3, 19, 10))
//                     .add(EDITTEXT(1000, 26, 1, 146, 14, ES_AUTOHSCROLL | ES_READONLY))
//                     .add(PUSHBUTTON("Cancel", 1007, 12, 288, 32, 12).hidden()));
//       rc.string(61446, "...");
//   }
//   VAELMOR_RESOURCES(fillResources)
//
// The statements of the vaelmor::rc namespace carry the default styles of
// the resource compiler's statements of the same names (LTEXT is a
// left-aligned static in a new group, PUSHBUTTON a tab stop, ...), so that
// a Part's control table reads over one to one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vaelmor/afx/winwindow.h"
#include "winbase.h"

// Resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

namespace vaelmor::afx {

// A resource's id or name, as MAKEINTRESOURCE or a text names it.
struct ResourceKey {
    UINT id = 0;            // 0 when the resource has a name
    std::string name;       // upper-cased, as Windows compares resource names

    ResourceKey() = default;
    ResourceKey(UINT n) : id(n) {}
    ResourceKey(int n) : id((UINT)n) {}
    ResourceKey(LPCSTR idOrName);
    bool operator<(const ResourceKey& other) const;
    bool operator==(const ResourceKey& other) const { return id == other.id && name == other.name; }
    std::string toString() const;   // "102" or "KP_ICON"
};

// One control of a dialog template; positions and sizes in dialog units.
struct DialogItem {
    std::string className;          // "Button", "Edit", "SysListView32", ...
    int id = -1;
    std::string text;               // the text; for an icon, the icon's resource name or "#id"
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;                // with WS_CHILD | WS_VISIBLE, as the resource compiler adds them
    DWORD exStyle = 0;
    std::vector<std::string> initItems;     // combo and list box strings of the dialog's init data

    DialogItem& hidden() { style &= ~WS_VISIBLE; return *this; }
    DialogItem& disabled() { style |= WS_DISABLED; return *this; }
    DialogItem& with(DWORD addStyle) { style |= addStyle; return *this; }
    DialogItem& without(DWORD removeStyle) { style &= ~removeStyle; return *this; }
    DialogItem& withEx(DWORD addExStyle) { exStyle |= addExStyle; return *this; }
    // The strings the dialog's init data puts into a combo or list box.
    DialogItem& items(std::vector<std::string> strings) { initItems = std::move(strings); return *this; }
};

struct DialogResource {
    ResourceKey key;
    std::string caption;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    std::string fontFace = "宋体";
    int fontPoints = 9;
    std::string className;          // "" for the dialog class
    ResourceKey menu;               // none when both id and name are empty
    std::vector<DialogItem> items;

    DialogResource& add(DialogItem item) { items.push_back(std::move(item)); return *this; }
};

struct MenuItemResource {
    std::string text;               // "" with MF_SEPARATOR
    UINT id = 0;
    UINT flags = 0;                 // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, ...
    std::vector<MenuItemResource> popup;    // the entries of a popup
};

struct MenuResource {
    ResourceKey key;
    std::vector<MenuItemResource> items;
};

// A toolbar: the size of each button's picture, and the command ids of the
// buttons in order (0 for a separator), as the TOOLBAR statement gives them.
struct ToolbarResource {
    ResourceKey key;
    int width = 16, height = 15;
    std::vector<UINT> buttons;
};

// A picture: pixels, or a PNG or BMP file beside the module's file.
struct ImageResource {
    ResourceKey key;
    int width = 0, height = 0;
    std::vector<uint32_t> argb;     // rows from the top, 0xAARRGGBB, not premultiplied
    std::string file;               // a file name in the module's folder, used when there are no pixels
};

// A resource of bytes: RT_RCDATA, or a type of the module's own ("RTF"),
// as FindResource, LoadResource and LockResource hand it out.
struct DataResource {
    ResourceKey type;
    ResourceKey key;
    std::string bytes;
};

// One module's resources.
class ResourceTable {
public:
    void dialog(DialogResource resource);
    void string(UINT id, const std::string& text);
    void menu(MenuResource resource);
    void toolbar(ToolbarResource resource);
    void icon(ImageResource image);
    void bitmap(ImageResource image);
    void data(DataResource resource);

    const DialogResource* findDialog(const ResourceKey& key) const;
    const std::string* findString(UINT id) const;
    const MenuResource* findMenu(const ResourceKey& key) const;
    const ToolbarResource* findToolbar(const ResourceKey& key) const;
    const ImageResource* findIcon(const ResourceKey& key) const;
    const ImageResource* findBitmap(const ResourceKey& key) const;
    const DataResource* findData(const ResourceKey& type, const ResourceKey& key) const;

private:
    std::vector<DialogResource> dialogs_;
    std::vector<std::pair<UINT, std::string>> strings_;
    std::vector<MenuResource> menus_;
    std::vector<ToolbarResource> toolbars_;
    std::vector<ImageResource> icons_;
    std::vector<ImageResource> bitmaps_;
    std::vector<DataResource> data_;
};

// Registers (and, for the module's unload, removes) a module's resources.
// A second registration for the same module adds to its table.
void addModuleResources(HINSTANCE module, const std::function<void(ResourceTable&)>& fill);
void removeModuleResources(HINSTANCE module);
// The table of a module; null when it has none.
const ResourceTable* moduleResources(HINSTANCE module);

// The search of MFC: the current resource handle (AfxGetResourceHandle),
// then the extension modules of the CDynLinkLibrary chain, newest first.
// The module that holds the resource is returned in *foundIn when given.
const DialogResource* findDialogResource(const ResourceKey& key, HINSTANCE* foundIn = nullptr);
const std::string* findStringResource(UINT id, HINSTANCE* foundIn = nullptr);
const MenuResource* findMenuResource(const ResourceKey& key, HINSTANCE* foundIn = nullptr);
const ToolbarResource* findToolbarResource(const ResourceKey& key, HINSTANCE* foundIn = nullptr);
const ImageResource* findIconResource(const ResourceKey& key, HINSTANCE* foundIn = nullptr);
const ImageResource* findBitmapResource(const ResourceKey& key, HINSTANCE* foundIn = nullptr);
const DataResource* findDataResource(const ResourceKey& type, const ResourceKey& key, HINSTANCE* foundIn = nullptr);
// The modules searched, in order.
std::vector<HINSTANCE> resourceSearchOrder();

// Registers a resource script at load time and removes it at unload.
class ResourceScript {
public:
    ResourceScript(HINSTANCE module, void (*fill)(ResourceTable&));
    ~ResourceScript();
    ResourceScript(const ResourceScript&) = delete;
    ResourceScript& operator=(const ResourceScript&) = delete;

private:
    HINSTANCE module_;
};

}  // namespace vaelmor::afx

// The resources of bytes of a module, as Windows hands them out: a found
// resource is its own handle, loading it gives the same handle, locking it
// gives the bytes, which stay while the module's table does. A null
// module is the program's own.
extern "C" {
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC WINAPI FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL WINAPI FreeResource(HGLOBAL hResData);
}

#define VAELMOR_RESOURCES_JOIN2(a, b) a##b
#define VAELMOR_RESOURCES_JOIN(a, b) VAELMOR_RESOURCES_JOIN2(a, b)
#define VAELMOR_RESOURCES(fill)                                                                   \
    static vaelmor::afx::ResourceScript VAELMOR_RESOURCES_JOIN(vaelmorResources_, __COUNTER__)(  \
        vaelmor::thisModule(), fill);

// The statements of a resource script, with the resource compiler's default styles.
namespace vaelmor::rc {

using vaelmor::afx::DialogItem;
using vaelmor::afx::DialogResource;

// A dialog: id, caption, position and size in dialog units, style, font.
DialogResource DIALOG(vaelmor::afx::ResourceKey key, const std::string& caption, short x, short y, short cx,
                      short cy, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                      const std::string& fontFace = "宋体", int fontPoints = 9, DWORD exStyle = 0);

DialogItem LTEXT(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                 DWORD exStyle = 0);
DialogItem RTEXT(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                 DWORD exStyle = 0);
DialogItem CTEXT(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                 DWORD exStyle = 0);
DialogItem PUSHBUTTON(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                      DWORD exStyle = 0);
DialogItem DEFPUSHBUTTON(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                         DWORD exStyle = 0);
DialogItem CHECKBOX(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                    DWORD exStyle = 0);
DialogItem AUTOCHECKBOX(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                        DWORD exStyle = 0);
DialogItem RADIOBUTTON(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                       DWORD exStyle = 0);
DialogItem AUTORADIOBUTTON(const std::string& text, int id, short x, short y, short cx, short cy,
                           DWORD style = 0, DWORD exStyle = 0);
DialogItem STATE3(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                  DWORD exStyle = 0);
DialogItem AUTO3STATE(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                      DWORD exStyle = 0);
DialogItem GROUPBOX(const std::string& text, int id, short x, short y, short cx, short cy, DWORD style = 0,
                    DWORD exStyle = 0);
DialogItem EDITTEXT(int id, short x, short y, short cx, short cy, DWORD style = 0, DWORD exStyle = 0);
DialogItem COMBOBOX(int id, short x, short y, short cx, short cy, DWORD style = 0, DWORD exStyle = 0);
DialogItem LISTBOX(int id, short x, short y, short cx, short cy, DWORD style = 0, DWORD exStyle = 0);
DialogItem SCROLLBAR(int id, short x, short y, short cx, short cy, DWORD style = 0, DWORD exStyle = 0);
DialogItem ICON(const std::string& icon, int id, short x, short y, short cx = 0, short cy = 0, DWORD style = 0,
                DWORD exStyle = 0);
// Any class: the styles given, with WS_CHILD | WS_VISIBLE.
DialogItem CONTROL(const std::string& text, int id, const std::string& className, DWORD style, short x, short y,
                   short cx, short cy, DWORD exStyle = 0);

}  // namespace vaelmor::rc

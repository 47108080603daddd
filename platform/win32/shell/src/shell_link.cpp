// The shell link (CLSID_ShellLink, IShellLinkA with IPersistFile): what a
// program makes a shortcut with. Saved, a link is a desktop-entry file
// (the name given with ".desktop" added), which the desktops of this
// system show as a launcher: Exec is the target's Linux path with its
// arguments, Path the working folder, Icon the icon file. The Windows
// forms of what was set are kept beside them (X-Vaelmor- keys), so that a
// saved link loads back as it was set.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "shlobj.h"
#include "vaelmor/codepage.h"
#include "vaelmor/comserver.h"
#include "vaelmor/paths.h"
#include "vaelmor/shell.h"
#include "vaelmor/whole_file.h"
#include "winnls.h"

namespace {

// The length of -1 has the ending NUL converted along with the text, and a null name comes back
// empty.
std::string fromWide(LPCOLESTR wide) {
    if (!wide) return "";
    char text[4 * MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// Text that does not fit is cut and still reported as S_OK: "abcdef" into a size of 4 gives "abc"
// and the NUL. A size of 0 is refused, since not even the NUL would fit and size - 1 would wrap.
HRESULT copyOut(const std::string& text, LPSTR out, int size) {
    if (!out || size <= 0) return E_INVALIDARG;
    const size_t n = std::min(text.size(), (size_t)size - 1);
    text.copy(out, n);
    out[n] = '\0';
    return S_OK;
}

// One argument of Exec, quoted as the desktop-entry rules want it.
std::string execQuoted(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        // These four stay special inside double quotes and take a backslash. A percent sign is
        // doubled instead, because Exec uses it to start a field code such as %f.
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + "\"";
}

// A value of a desktop-entry key: no line break may end it early.
std::string entryValue(const std::string& utf8) {
    // The backslash is escaped as well, so that unescaped can tell a real line break from a path:
    // "C:\new" is written "C:\\new" and does not come back with a break in it.
    std::string out;
    for (char c : utf8) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// Undoes entryValue in one pass from left to right, taking each backslash together with the
// character after it. Separate replacements, one per escape, would misread the "\n" in "C:\\new".
std::string unescaped(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// An empty path stays empty and is not handed to the resolver, so an unset field does not turn
// into some folder.
std::string linuxPath(const std::string& windowsPath) {
    return windowsPath.empty() ? std::string() : vaelmor::resolveWindowsPath(windowsPath);
}

// The setters keep Windows paths in GBK, just as given; Linux paths are worked out only when
// entryText writes the file. Both interfaces share one reference count, which starts at 1 for
// whoever created the link.
class ShellLink final : public IShellLinkA, public IPersistFile {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        // Both bases derive from IUnknown, so it is always answered through IShellLinkA: COM
        // callers compare IUnknown pointers to tell whether two interfaces belong to one object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellLinkA)) *ppv = static_cast<IShellLinkA*>(this);
        else if (IsEqualIID(riid, IID_IPersistFile) || IsEqualIID(riid, IID_IPersist)) *ppv = static_cast<IPersistFile*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // IShellLinkA.
    HRESULT STDMETHODCALLTYPE GetPath(LPSTR out, int size, WIN32_FIND_DATAA* found, DWORD) override {
        // The find data is only cleared; the target's size and times are not looked up.
        if (found) *found = WIN32_FIND_DATAA{};
        return copyOut(target_, out, size);
    }
    HRESULT STDMETHODCALLTYPE GetIDList(PIDLIST_ABSOLUTE* list) override {
        if (!list) return E_POINTER;
        *list = vaelmor::shell::pidlFromPath(target_);
        // S_FALSE goes with a null list, as when the target is empty or no longer exists.
        // Otherwise the list is the caller's to free.
        return *list ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetIDList(PCIDLIST_ABSOLUTE list) override {
        char path[MAX_PATH] = "";
        if (!list || !SHGetPathFromIDListA(list, path)) return E_INVALIDARG;
        target_ = path;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDescription(LPSTR out, int size) override { return copyOut(description_, out, size); }
    HRESULT STDMETHODCALLTYPE SetDescription(LPCSTR text) override { return set(description_, text); }
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPSTR out, int size) override { return copyOut(folder_, out, size); }
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCSTR text) override { return set(folder_, text); }
    HRESULT STDMETHODCALLTYPE GetArguments(LPSTR out, int size) override { return copyOut(arguments_, out, size); }
    HRESULT STDMETHODCALLTYPE SetArguments(LPCSTR text) override { return set(arguments_, text); }
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD* key) override { return key ? (*key = 0, S_OK) : E_POINTER; }
    // Accepted so that programs which set a hotkey carry on, but not kept: GetHotkey reports 0,
    // which is none.
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetShowCmd(int* show) override { return show ? (*show = show_, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE SetShowCmd(int show) override { return show_ = show, S_OK; }
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPSTR out, int size, int* index) override {
        if (index) *index = iconIndex_;
        return copyOut(icon_, out, size);
    }
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCSTR path, int index) override {
        iconIndex_ = index;
        return set(icon_, path);
    }
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCSTR, DWORD) override { return S_OK; }
    // Reports success without searching for a target that has moved.
    HRESULT STDMETHODCALLTYPE Resolve(HWND, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetPath(LPCSTR path) override { return set(target_, path); }

    // IPersistFile.
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override { return id ? (*id = CLSID_ShellLink, S_OK) : E_POINTER; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD) override;
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL remember) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* name) override {
        if (!name) return E_POINTER;
        *name = nullptr;
        return current_.empty() ? S_FALSE : E_NOTIMPL;
    }

private:
    // A null text clears the field.
    HRESULT set(std::string& field, LPCSTR text) {
        field = text ? text : "";
        dirty_ = true;
        return S_OK;
    }
    std::string entryText(const std::string& title) const;

    std::atomic<ULONG> refs_{1};
    std::string target_, arguments_, folder_, icon_, description_;   // GBK, Windows paths
    std::string current_;                                          // the file saved or loaded last
    int iconIndex_ = 0;
    int show_ = 1;   // SW_SHOWNORMAL
    bool dirty_ = false;
};

// Writes two sets of keys: the standard ones for the desktop, with Linux paths, and the X-Vaelmor-
// ones, the only ones Load reads. The first set leaves out empty comments, folders and icons; the
// second writes every field, empty or not.
std::string ShellLink::entryText(const std::string& title) const {
    using vaelmor::gbkToUtf8;
    std::string exec = execQuoted(linuxPath(target_));
    // The arguments stay outside the target's quotes, so that the spaces in them still separate
    // one argument from the next.
    if (!arguments_.empty()) exec += " " + gbkToUtf8(arguments_);
    std::string text = "[Desktop Entry]\nType=Application\n";
    text += "Name=" + entryValue(gbkToUtf8(title)) + "\n";
    if (!description_.empty()) text += "Comment=" + entryValue(gbkToUtf8(description_)) + "\n";
    // Exec is escaped twice, first for its own quoting and then as a value of the file: a target
    // with "a$b" becomes "a\$b" in the quotes and "a\\$b" in the file. A reader undoes the two in
    // reverse order.
    text += "Exec=" + entryValue(exec) + "\n";
    if (!folder_.empty()) text += "Path=" + entryValue(linuxPath(folder_)) + "\n";
    if (!icon_.empty()) text += "Icon=" + entryValue(linuxPath(icon_)) + "\n";
    text += "Terminal=false\n";
    text += "X-Vaelmor-Target=" + entryValue(gbkToUtf8(target_)) + "\n";
    text += "X-Vaelmor-Arguments=" + entryValue(gbkToUtf8(arguments_)) + "\n";
    text += "X-Vaelmor-WorkingDirectory=" + entryValue(gbkToUtf8(folder_)) + "\n";
    text += "X-Vaelmor-Icon=" + entryValue(gbkToUtf8(icon_)) + "\n";
    text += "X-Vaelmor-IconIndex=" + std::to_string(iconIndex_) + "\n";
    text += "X-Vaelmor-Description=" + entryValue(gbkToUtf8(description_)) + "\n";
    return text;
}

// Nothing in the link changes when the file cannot be written, so the caller may try again under
// another name. The name is remembered without ".desktop", which Load adds again by itself.
HRESULT ShellLink::Save(LPCOLESTR fileName, BOOL remember) {
    const std::string name = fromWide(fileName);
    if (name.empty()) return E_INVALIDARG;
    // Searched by GBK characters, since the second byte of one can equal a backslash and would cut
    // the title in the middle of a character. "C:\links\plan.lnk" gives the title "plan.lnk".
    const size_t slash = vaelmor::gbkFindLastOf(name, "\\/");
    const std::string title = slash == std::string::npos ? name : name.substr(slash + 1);
    if (!vaelmor::replaceWholeFile(name + ".desktop", entryText(title))) return STG_E_CANTSAVE;
    if (remember) current_ = name;
    dirty_ = false;
    return S_OK;
}

// The fields are replaced only after the file has been opened and read, so a missing file leaves
// the link as it was.
HRESULT ShellLink::Load(LPCOLESTR fileName, DWORD) {
    const std::string name = fromWide(fileName);
    FILE* file = fopen(vaelmor::resolveWindowsPath(name + ".desktop").c_str(), "rb");
    if (!file) return STG_E_FILENOTFOUND;
    std::map<std::string, std::string> keys;
    char line[4096];
    while (fgets(line, sizeof line, file)) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Split at the first equals sign, so a value may hold more of them: arguments "/x=1" come
        // back whole. Lines without one, such as the group header, are passed over, and of a
        // repeated key the last line counts.
        const size_t equals = text.find('=');
        if (equals != std::string::npos) keys[text.substr(0, equals)] = unescaped(text.substr(equals + 1));
    }
    fclose(file);
    // A key the file lacks reads as empty, so loading clears that field and does not keep its
    // earlier value.
    auto gbk = [&](const char* key) { return vaelmor::utf8ToGbk(keys[key]); };
    target_ = gbk("X-Vaelmor-Target");
    arguments_ = gbk("X-Vaelmor-Arguments");
    folder_ = gbk("X-Vaelmor-WorkingDirectory");
    icon_ = gbk("X-Vaelmor-Icon");
    description_ = gbk("X-Vaelmor-Description");
    // Gives 0 when the key is absent or is not a number.
    iconIndex_ = std::atoi(keys["X-Vaelmor-IconIndex"].c_str());
    current_ = name;
    dirty_ = false;
    return S_OK;
}

// The factory converts by way of IShellLinkA because a ShellLink holds two IUnknown bases and a
// direct conversion would be ambiguous. The object it returns already carries the one reference
// that goes to the caller.
const vaelmor::com::ClassRegistration shellLinkClass(L"lnkfile", CLSID_ShellLink,
                                                    []() -> IUnknown* { return static_cast<IShellLinkA*>(new ShellLink); });

}  // namespace

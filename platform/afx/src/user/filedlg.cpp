// The file dialogs and the folder browser: small modal dialogs with a name
// box, whose OK checks what was typed as Windows' dialogs check it (the
// default extension added to a name without one, a file that must exist, a
// file to be replaced only after asking), and the UI driver's answers to
// them. What they ask for goes to the console when they open.
#include <algorithm>
#include <cstring>

#include "commdlg.h"
#include "user_internal.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/shell.h"
#include "../driver/driver_internal.h"
#include "winbase.h"

namespace vaelmor::user {

namespace {

// The folder browser reuses the ids of the name box and the prompt. The type box exists in the
// file dialogs alone.
constexpr int kNameBox = edt1;
constexpr int kTypeBox = cmb1;
constexpr int kPrompt = stc3;

// Cleared at the start of each file dialog and read by CommDlgExtendedError. It stays zero after a
// plain cancel, which is how a caller tells a cancel from a failure, since both return FALSE.
DWORD extendedError = 0;

// Lives on the stack of runFileDialog for as long as the modal loop runs. The window finds it
// through the property "vaelmor.filedlg", so the pointer must not be kept past the dialog's end.
struct FileDialog {
    // The caller's own structure, borrowed: writeResult fills its buffer and offsets, and fileProc
    // writes back the chosen filter.
    LPOPENFILENAMEA ofn;
    bool save;
    std::string folder;         // where a relative name is taken from (Windows path, final "\")
    // Kept in the order of the type box, so entry i here is nFilterIndex i + 1.
    std::vector<std::pair<std::string, std::string>> filters;   // description, pattern
    std::string refused;        // why the last name typed was refused as wrong ("" when it was not)
};

// The counterpart of FileDialog for the folder browser: on the stack of browseForFolder, found by
// the window through "vaelmor.folderdlg".
struct FolderDialog {
    LPBROWSEINFOA info;
    std::string root;           // the folder the choice must lie in ("" for any)
    // Set by OK just before the dialog ends, without a final backslash unless it is as short as
    // "C:\".
    std::string chosen;
};

// The out parameter is written only when the path exists. After a false result it still holds
// whatever the caller had in it.
bool exists(const std::string& path, bool* folder = nullptr) {
    DWORD a = GetFileAttributesA(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return false;
    if (folder) *folder = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return true;
}

// The folder part of a Windows path, with its final "\".
std::string folderOf(const std::string& path) {
    // In GBK the second byte of a character can have the value of a backslash, so a plain byte
    // search could cut a name in the middle of a character.
    size_t cut = vaelmor::gbkFindLastOf(path, "\\/");
    // "C:\a\b.txt" gives "C:\a\", and a bare "b.txt" gives the empty string.
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// For "C:\a\b.txt" this is 5. It is 0 for a bare name and the full length for a path that ends in
// a separator.
size_t nameOffset(const std::string& path) { return folderOf(path).size(); }

// Index of the first character after the last dot of the name, or the length of the path when the
// name has no dot. The search starts at the name, so a dot in a folder does not count:
// "C:\a.b\c.txt" starts at 7, finds the dot at 8 and gives 9.
size_t extensionOffset(const std::string& path) {
    size_t start = nameOffset(path), dot = std::string::npos;
    for (size_t i = start; i < path.size(); i += vaelmor::gbkCharLength(path.data() + i, path.data() + path.size()))
        if (path[i] == '.') dot = i;
    return dot == std::string::npos ? path.size() : dot + 1;
}

// Accepts a colon in second place ("C:\a") or two leading backslashes ("\\server\share"). What
// fails this test is joined to the dialog's folder by accept.
bool isAbsolute(const std::string& p) { return (p.size() >= 2 && p[1] == ':') || (p.size() >= 2 && p[0] == '\\' && p[1] == '\\'); }

// The names typed in the box: one name, or several in double quotes.
std::vector<std::string> typedNames(const std::string& text) {
    std::vector<std::string> names;
    // Without quotes the whole text is one name, so spaces inside it belong to it: "  my file.txt
    // " becomes "my file.txt". A text of spaces alone gives an empty list.
    if (text.find('"') == std::string::npos) {
        std::string t = text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        size_t b = t.find_first_not_of(' ');
        if (b != std::string::npos) names.push_back(t.substr(b));
        return names;
    }
    // Takes what stands between each pair of quotes and skips what lies between the pairs. For
    // "a.txt" "b.txt" the first pair is at 0 and 6, the search goes on from 7, and the second pair
    // is at 8 and 14.
    for (size_t i = 0; i < text.size();) {
        size_t open = text.find('"', i);
        if (open == std::string::npos) break;
        size_t close = text.find('"', open + 1);
        // A last name without its closing quote runs to the end of the text. The index then passes
        // the end and the loop stops.
        if (close == std::string::npos) close = text.size();
        if (close > open + 1) names.push_back(text.substr(open + 1, close - open - 1));
        i = close + 1;
    }
    return names;
}

// Both "docx" and ".docx" as the default turn "report" into "report.docx", because one leading dot
// is taken off before the joining dot is added. A name that already has an extension comes back
// unchanged, as does any name when there is no default.
std::string withDefaultExtension(const std::string& name, LPCSTR defExt) {
    if (!defExt || !*defExt) return name;
    if (extensionOffset(name) != name.size()) return name;
    std::string ext = defExt;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return name + "." + ext;
}

// Puts the whole result together first and checks its size before copying, so a buffer that is too
// small never receives part of a path. The list must not be empty; accept sees to that by giving
// up early when no name was typed.
bool writeResult(FileDialog& d, const std::vector<std::string>& paths) {
    LPOPENFILENAMEA ofn = d.ofn;
    std::string out;
    if (paths.size() == 1) {
        out = paths[0];
        out.push_back('\0');
    } else {
        // Several names are given back as the folder followed by bare names, each ended by a null:
        // C:\docs, a.txt, b.txt, then one more null to close the list.
        std::string folder = folderOf(paths[0]);
        // The root of a drive, "C:\", is three characters long and keeps its backslash, since "C:"
        // alone would mean something else. "C:\docs\" becomes "C:\docs".
        if (folder.size() > 3 && vaelmor::endsWithBackslash(folder)) folder.pop_back();
        out = folder;
        out.push_back('\0');
        for (const auto& p : paths) {
            out += p.substr(nameOffset(p));
            out.push_back('\0');
        }
    }
    // The closing null is part of the size checked below, so the single path "C:\a.txt" with its 8
    // characters needs a buffer of 10 bytes.
    out.push_back('\0');
    if (!ofn->lpstrFile || out.size() > ofn->nMaxFile) {
        extendedError = FNERR_BUFFERTOOSMALL;
        // The first two bytes of the caller's buffer tell it the size needed, capped at what a
        // WORD holds. That is why a buffer of fewer than two bytes is left alone.
        if (ofn->lpstrFile && ofn->nMaxFile >= 2) *(WORD*)ofn->lpstrFile = (WORD)std::min<size_t>(out.size(), 0xFFFF);
        return false;
    }
    std::memcpy(ofn->lpstrFile, out.data(), out.size());
    ofn->nFileOffset = (WORD)(paths.size() == 1 ? nameOffset(paths[0]) : folderOf(paths[0]).size());
    // With one path and no extension this is the index of the null that ends the path. With
    // several names there is no single extension to point at, so it is 0.
    ofn->nFileExtension = paths.size() == 1 ? (WORD)extensionOffset(paths[0]) : 0;
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
        copyText(paths[0].substr(nameOffset(paths[0])), ofn->lpstrFileTitle, (int)ofn->nMaxFileTitle);
    return true;
}

// What OK does: the typed names checked, asked about, and given back.
bool accept(HWND dlg, FileDialog& d) {
    char text[4096] = "";
    GetDlgItemTextA(dlg, kNameBox, text, sizeof text);
    std::vector<std::string> names = typedNames(text);
    // OK on an empty box does nothing: no message, no refusal recorded, and the dialog stays open.
    if (names.empty()) return false;
    // The reason is recorded before the message box opens, because the box runs its own modal loop
    // and the reason must already be there while it is up. The other refusals below keep the same
    // order.
    if (names.size() > 1 && !(d.ofn->Flags & OFN_ALLOWMULTISELECT)) {
        d.refused = "文件名无效";
        MessageBoxA(dlg, (std::string(text) + "\n文件名无效。").c_str(), d.save ? "另存为" : "打开", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Collects the full paths while every name is checked. One name that fails ends the function,
    // and nothing has reached the caller's buffer by then.
    std::vector<std::string> paths;
    char title[256] = "";
    // The message boxes carry the dialog's own caption, which may be one the caller chose.
    GetWindowTextA(dlg, title, sizeof title);
    for (const auto& n : names) {
        // A Linux path ("/home/u/report.docx") names the file of the Linux
        // file system, as drive Z: shows it; glued to the dialog's folder it
        // would name a folder that does not exist.
        const std::string typed = !n.empty() && n[0] == '/' ? vaelmor::toWindowsPath(vaelmor::gbkToUtf8(n)) : n;
        std::string p = isAbsolute(typed) ? typed : d.folder + typed;
        // The extension goes on before the checks, so that they look at the very name that will be
        // given back. With the folder "C:\docs\" and the default "txt", typing "a" has
        // "C:\docs\a.txt" checked.
        p = withDefaultExtension(p, d.ofn->lpstrDefExt);
        std::string folder = folderOf(p);
        bool isFolder = false;
        // The folder is tested before the file, so a wrong folder is reported as such and not as a
        // missing file. Requiring the file to exist implies requiring its folder.
        if ((d.ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !exists(folder, &isFolder)) {
            d.refused = "路径不存在";
            MessageBoxA(dlg, (p + "\n路径不存在。\n请检查路径是否正确。").c_str(), title, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        bool there = exists(p, &isFolder);
        // Both conditions are needed: when p does not exist, isFolder can still hold the answer
        // for the parent folder from the check above.
        if (there && isFolder) {
            // A folder typed in the box is opened, as the dialog would go into it.
            d.folder = vaelmor::endsWithBackslash(p) ? p : p + "\\";
            // The box is emptied for a name in the new folder. No refusal is recorded, since going
            // into a folder is not an error, but false keeps the dialog open.
            SetDlgItemTextA(dlg, kNameBox, "");
            vaelmor::ui::print("\n[" + std::string(title) + "] 目录：" + d.folder);
            return false;
        }
        if (!there && (d.ofn->Flags & OFN_FILEMUSTEXIST)) {
            d.refused = "找不到文件";
            MessageBoxA(dlg, (p + "\n找不到文件。\n请检查文件名是否正确，然后重试。").c_str(), title, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // Answering No returns to the dialog without recording a refusal: the name was right, the
        // person only changed their mind. No is also the default button, so a stray Enter replaces
        // nothing.
        if (there && d.save && (d.ofn->Flags & OFN_OVERWRITEPROMPT)) {
            if (MessageBoxA(dlg, (p + " 已存在。\n要替换它吗？").c_str(), title, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
                return false;
        }
        // Reached for a missing file only when OFN_FILEMUSTEXIST is not set, since the check above
        // has already turned such a name away otherwise.
        if (!there && (d.ofn->Flags & OFN_CREATEPROMPT)) {
            if (MessageBoxA(dlg, (p + "\n该文件不存在。\n要创建该文件吗？").c_str(), title, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
        }
        paths.push_back(p);
    }
    return writeResult(d, paths);
}

// The state pointer is null until WM_INITDIALOG has stored it as a property, so messages that come
// earlier must not rely on it.
INT_PTR CALLBACK fileProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* d = (FileDialog*)GetPropA(dlg, "vaelmor.filedlg");
    switch (msg) {
    case WM_INITDIALOG: {
        SetPropA(dlg, "vaelmor.filedlg", (HANDLE)lParam);
        d = (FileDialog*)lParam;
        for (const auto& f : d->filters) SendDlgItemMessageA(dlg, kTypeBox, CB_ADDSTRING, 0, (LPARAM)f.first.c_str());
        // nFilterIndex counts from 1, and 0 means that the caller named none. Both 0 and 1
        // therefore select the first entry.
        int index = d->ofn->nFilterIndex ? (int)d->ofn->nFilterIndex - 1 : 0;
        SendDlgItemMessageA(dlg, kTypeBox, CB_SETCURSEL, (WPARAM)index, 0);
        std::string initial = d->ofn->lpstrFile ? d->ofn->lpstrFile : "";
        // Only the name part is shown. The folder part, if there is one, can serve as the starting
        // folder in runFileDialog.
        SetDlgItemTextA(dlg, kNameBox, initial.substr(nameOffset(initial)).c_str());
        // The procedure sets the focus itself and so returns FALSE; TRUE would let the dialog
        // manager choose the control.
        SetFocus(GetDlgItem(dlg, kNameBox));
        return FALSE;
    }
    case WM_COMMAND:
        if (!d) return FALSE;
        if (LOWORD(wParam) == IDOK) {
            if (accept(dlg, *d)) {
                int sel = (int)SendDlgItemMessageA(dlg, kTypeBox, CB_GETCURSEL, 0, 0);
                // With nothing selected the index is -1 and the caller's nFilterIndex is left as
                // it was.
                if (sel >= 0) d->ofn->nFilterIndex = (DWORD)sel + 1;
                EndDialog(dlg, IDOK);
            } else if (extendedError == FNERR_BUFFERTOOSMALL) {
                // A buffer that is too small cannot be cured by typing another name in most cases,
                // so the dialog closes as cancelled and the caller finds the reason in
                // CommDlgExtendedError. Other refusals leave it open for another try.
                EndDialog(dlg, IDCANCEL);
            }
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NCDESTROY: RemovePropA(dlg, "vaelmor.filedlg"); return FALSE;
    default: return FALSE;
    }
}

std::vector<FileDialog*>& openFileDialogs() {
    static std::vector<FileDialog*> v;
    return v;
}

// Runs the whole dialog and returns when it has closed: reads the caller's filters and starting
// folder, builds the template, disables the owner, runs the modal loop and restores the owner.
// TRUE means that accept has already filled the caller's structure.
BOOL runFileDialog(LPOPENFILENAMEA ofn, bool save) {
    extendedError = 0;
    if (!ofn) {
        extendedError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    FileDialog d{ofn, save, "", {}, ""};
    // The filter is a run of null-terminated pairs closed by an empty string. For "Text", "*.txt"
    // the pointer moves on by 5 and then by 6 and stands on the closing null, which ends the loop.
    for (const char* p = ofn->lpstrFilter; p && *p;) {
        std::string desc = p;
        p += desc.size() + 1;
        std::string pattern = *p ? p : "";
        p += pattern.size() + 1;
        d.filters.emplace_back(desc, pattern);
    }
    std::string initial = ofn->lpstrFile ? ofn->lpstrFile : "";
    // The starting folder is the caller's lpstrInitialDir, else the folder of the name already in
    // the buffer, else the current directory.
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) d.folder = ofn->lpstrInitialDir;
    else if (!folderOf(initial).empty()) d.folder = folderOf(initial);
    else {
        char cwd[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof cwd, cwd);
        d.folder = cwd;
    }
    if (!d.folder.empty() && d.folder.back() != '\\') d.folder += "\\";
    std::string title = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : save ? "另存为" : "打开";

    std::string shown = "\n[" + title + "] 目录：" + d.folder;
    int index = ofn->nFilterIndex ? (int)ofn->nFilterIndex - 1 : 0;
    // The index comes from the caller and may lie outside the list, in which case no type is
    // printed.
    if (index >= 0 && index < (int)d.filters.size()) shown += "  类型：" + d.filters[(size_t)index].first;
    if (!initial.empty()) shown += "  文件名：" + initial;
    vaelmor::ui::print(shown);

    using namespace vaelmor::rc;
    vaelmor::afx::DialogResource res = DIALOG(0, title, 0, 0, 280, 64, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER);
    res.add(LTEXT("文件名(&N):", kPrompt, 7, 9, 50, 8));
    res.add(EDITTEXT(kNameBox, 60, 7, 155, 12, ES_AUTOHSCROLL));
    res.add(LTEXT("文件类型(&T):", IDC_STATIC, 7, 27, 50, 8));
    res.add(COMBOBOX(kTypeBox, 60, 25, 155, 80, CBS_DROPDOWNLIST | WS_VSCROLL));
    res.add(DEFPUSHBUTTON(save ? "保存(&S)" : "打开(&O)", IDOK, 223, 6, 50, 14));
    res.add(PUSHBUTTON("取消", IDCANCEL, 223, 24, 50, 14));
    // An owner is a top-level window, so a child given as owner is replaced by its root.
    HWND owner = ofn->hwndOwner ? rootOf(ofn->hwndOwner) : nullptr;
    // Remembers whether this call is the one that disables the owner. An owner that was disabled
    // before, by another modal dialog for instance, must stay so afterwards.
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND dlg = createDialogWindow(nullptr, res, owner, fileProc, (LPARAM)&d, true, nullptr);
    INT_PTR r = IDCANCEL;
    if (dlg) {
        openFileDialogs().push_back(&d);
        r = runModalLoop(dlg, IDCANCEL);
        openFileDialogs().pop_back();
        if (IsWindow(dlg)) DestroyWindow(dlg);
    } else {
        // Tells a dialog that could not be created from one that was cancelled.
        extendedError = CDERR_DIALOGFAILURE;
    }
    if (disabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    // IDOK implies a buffer, since writeResult refuses a null one. After a choice of several files
    // this prints just the folder, because the string ends at the first null.
    if (r == IDOK) vaelmor::ui::print("\n  → " + std::string(ofn->lpstrFile));
    else vaelmor::ui::print("\n  → 取消");
    return r == IDOK;
}

// Finds an open dialog by its procedure. One that has ended is passed over even if its window is
// still there, so an answer does not go to a dialog that is closing.
HWND topDialogWithProc(DLGPROC proc) {
    for (HWND top : topLevelWindows()) {
        Window* w = find(top);
        if (w && (w->style & WS_VISIBLE) && w->dialog && w->dialog->dlgProc == proc && !w->dialog->ended) return top;
    }
    return nullptr;
}

// The folder browser.

// The folder named in the box becomes the highlighted one: the callback
// hears of it, as the shell's tree tells it of each item the person moves
// to. A name of no folder highlights nothing.
void announceHighlighted(HWND dlg, FolderDialog* d) {
    if (!d || !d->info->lpfn) return;
    char text[MAX_PATH] = "";
    GetDlgItemTextA(dlg, kNameBox, text, sizeof text);
    // Final backslashes are dropped down to a length of three, so "C:\docs\" is looked up as
    // "C:\docs" and "C:\" stays whole.
    std::string path = text;
    while (path.size() > 3 && vaelmor::endsWithBackslash(path)) path.pop_back();
    bool folder = false;
    if (path.empty() || !exists(path, &folder) || !folder) return;
    PIDLIST_ABSOLUTE item = vaelmor::shell::pidlFromPath(path);
    if (!item) return;
    d->info->lpfn(dlg, BFFM_SELCHANGED, (LPARAM)item, d->info->lParam);
    // The item list belongs to this function and is valid only during the call. A callback that
    // wants to keep it has to copy it.
    CoTaskMemFree(item);
}

// Serves both the controls of the dialog and the BFFM_ messages with which the caller's callback
// steers it.
INT_PTR CALLBACK folderProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* d = (FolderDialog*)GetPropA(dlg, "vaelmor.folderdlg");
    switch (msg) {
    case WM_INITDIALOG:
        // Stored before the callback is first called, because the callback may send
        // BFFM_SETSELECTIONA at once and that branch finds its state through this property.
        SetPropA(dlg, "vaelmor.folderdlg", (HANDLE)lParam);
        d = (FolderDialog*)lParam;
        // The root goes into the box before BFFM_INITIALIZED is announced, so a selection made by
        // the callback in reply is not overwritten.
        if (!d->root.empty()) SetDlgItemTextA(dlg, kNameBox, d->root.c_str());
        if (d->info->lpfn) d->info->lpfn(dlg, BFFM_INITIALIZED, 0, d->info->lParam);
        return TRUE;
    case BFFM_SETSELECTIONA:
        if (lParam) {
            // A nonzero wParam means that lParam is a path string; zero means that it is an item
            // list, which is turned into a path first.
            std::string path = wParam ? (LPCSTR)lParam : "";
            if (!wParam) {
                char buffer[MAX_PATH] = "";
                SHGetPathFromIDListA((PCIDLIST_ABSOLUTE)lParam, buffer);
                path = buffer;
            }
            SetDlgItemTextA(dlg, kNameBox, path.c_str());
            // A selection set by the callback is announced to it like one made by hand. A callback
            // that selects again while handling BFFM_SELCHANGED therefore comes back through here.
            announceHighlighted(dlg, d);
        }
        return TRUE;
    case BFFM_SETSTATUSTEXTA:
        // There is no separate status line, so the status text takes the place of the prompt.
        if (lParam) SetDlgItemTextA(dlg, kPrompt, (LPCSTR)lParam);
        return TRUE;
    case BFFM_ENABLEOK:
        EnableWindow(GetDlgItem(dlg, IDOK), lParam != 0);
        return TRUE;
    case WM_COMMAND:
        if (!d) return FALSE;
        if (LOWORD(wParam) == IDOK) {
            char text[MAX_PATH] = "";
            GetDlgItemTextA(dlg, kNameBox, text, sizeof text);
            std::string path = text;
            while (path.size() > 3 && vaelmor::endsWithBackslash(path)) path.pop_back();
            bool folder = false;
            // Anything but an existing folder, a file included, brings the message and leaves the
            // dialog open.
            if (path.empty() || !exists(path, &folder) || !folder) {
                MessageBoxA(dlg, (path + "\n路径不存在。\n请检查路径是否正确。").c_str(), "浏览文件夹", MB_OK | MB_ICONEXCLAMATION);
                return TRUE;
            }
            d->chosen = path;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NCDESTROY: RemovePropA(dlg, "vaelmor.folderdlg"); return FALSE;
    default: return FALSE;
    }
}

// Returns a new item list for the chosen folder, which the caller must free, or null when the
// choice was cancelled.
PIDLIST_ABSOLUTE browseForFolder(LPBROWSEINFOA info) {
    if (!info) return nullptr;
    FolderDialog d{info, "", ""};
    if (info->pidlRoot) {
        char root[MAX_PATH] = "";
        // A root that has no path in the file system leaves d.root empty, which means no limit.
        if (SHGetPathFromIDListA(info->pidlRoot, root)) d.root = root;
    }
    std::string prompt = info->lpszTitle ? info->lpszTitle : "";
    vaelmor::ui::print("\n[浏览文件夹] " + prompt + (d.root.empty() ? "" : "  范围：" + d.root));
    using namespace vaelmor::rc;
    vaelmor::afx::DialogResource res = DIALOG(0, "浏览文件夹", 0, 0, 240, 70, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER);
    res.add(LTEXT(prompt, kPrompt, 7, 7, 226, 16));
    res.add(EDITTEXT(kNameBox, 7, 27, 226, 12, ES_AUTOHSCROLL));
    res.add(DEFPUSHBUTTON("确定", IDOK, 129, 49, 50, 14));
    res.add(PUSHBUTTON("取消", IDCANCEL, 183, 49, 50, 14));
    HWND owner = info->hwndOwner ? rootOf(info->hwndOwner) : nullptr;
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND dlg = createDialogWindow(nullptr, res, owner, folderProc, (LPARAM)&d, true, nullptr);
    INT_PTR r = IDCANCEL;
    if (dlg) {
        r = runModalLoop(dlg, IDCANCEL);
        if (IsWindow(dlg)) DestroyWindow(dlg);
    }
    if (disabled && IsWindow(owner)) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (r != IDOK) {
        vaelmor::ui::print("\n  → 取消");
        return nullptr;
    }
    vaelmor::ui::print("\n  → " + d.chosen);
    PIDLIST_ABSOLUTE pidl = vaelmor::shell::pidlFromPath(d.chosen);
    if (pidl && info->pszDisplayName) {
        std::string name = d.chosen.substr(nameOffset(d.chosen));
        // For "C:\" nothing follows the last separator, so the whole path serves as the display
        // name.
        if (name.empty()) name = d.chosen;
        // The structure carries no buffer size; SHBrowseForFolder's contract asks for MAX_PATH
        // characters.
        copyText(name, info->pszDisplayName, MAX_PATH);
    }
    return pidl;
}

// The constructor of the one static object registers browseForFolder during static initialization,
// so no start-up code has to call anything here.
struct InstallBrowseHook {
    InstallBrowseHook() { vaelmor::shell::setBrowseForFolderHook(browseForFolder); }
} installBrowseHook;

}  // namespace

// A file dialog is known by its dialog procedure. Unknown handles and windows that are not dialogs
// give false.
bool isFileDialog(HWND window) {
    Window* w = find(window);
    return w && w->dialog && w->dialog->dlgProc == fileProc;
}

bool isFolderBrowser(HWND window) {
    Window* w = find(window);
    return w && w->dialog && w->dialog->dlgProc == folderProc;
}

}  // namespace vaelmor::user

namespace vaelmor::ui::detail {

using namespace vaelmor::user;

// Answers as a person would: puts the text in the name box and clicks OK. On false, error says
// why. True does not promise that the dialog has closed, since typing a folder only moves it
// there.
bool answerFileDialog(const std::string& answer, std::string& error) {
    HWND dlg = topDialogWithProc(fileProc);
    if (!dlg) {
        error = "没有打开的文件对话框。";
        return false;
    }
    // The comma expression fills error and yields false when the click cannot be done.
    if (answer == "cancel" || answer == "取消") return click(GetDlgItem(dlg, IDCANCEL)) || (error = ::vaelmor::ui::lastError(), false);
    HWND box = GetDlgItem(dlg, kNameBox);
    SetFocus(box);
    SetWindowTextA(box, answer.c_str());
    pumpMessages();
    // Looked up after the messages have been pumped, since handling them can change or close the
    // dialog.
    auto* d = (FileDialog*)GetPropA(dlg, "vaelmor.filedlg");
    // Drops the reason left by an earlier answer, so that what is found after the click belongs to
    // this one.
    if (d) d->refused.clear();
    if (!click(GetDlgItem(dlg, IDOK))) {
        error = ::vaelmor::ui::lastError();
        return false;
    }
    // A name the dialog refused as wrong (its folder missing, say) is an
    // answer that could not be given: the run hears of it, as of any
    // action that cannot be done, and the dialog waits on.
    if (IsWindow(dlg) && (d = (FileDialog*)GetPropA(dlg, "vaelmor.filedlg")) && !d->refused.empty()) {
        error = "文件对话框没有接受 “" + answer + "”：" + d->refused + "。";
        return false;
    }
    return true;
}

bool answerFolderBrowser(const std::string& answer, std::string& error) {
    HWND dlg = topDialogWithProc(folderProc);
    if (!dlg) {
        error = "没有打开的浏览文件夹对话框。";
        return false;
    }
    if (answer == "cancel" || answer == "取消") return click(GetDlgItem(dlg, IDCANCEL)) || (error = ::vaelmor::ui::lastError(), false);
    auto* d = (FolderDialog*)GetPropA(dlg, "vaelmor.folderdlg");
    if (d && !d->root.empty()) {
        // The browser shows only the root and what lies below it.
        std::string root = d->root;
        if (root.back() != '\\') root += "\\";
        // Both sides get a final backslash before they are compared. With the root "C:\docs", the
        // folder "C:\docs2" becomes "C:\docs2\" and is turned away, while the root itself still
        // passes.
        std::string a = vaelmor::endsWithBackslash(answer) ? answer : answer + "\\";
        if (!startsWithNoCase(a, root)) {
            error = "文件夹 " + answer + " 不在 " + d->root + " 之内，无法选择。";
            return false;
        }
    }
    SetDlgItemTextA(dlg, kNameBox, answer.c_str());
    announceHighlighted(dlg, d);
    // The callback told of the new folder may have closed the dialog by itself; the answer then
    // counts as given.
    if (!IsWindow(dlg)) return true;
    if (!click(GetDlgItem(dlg, IDOK))) {
        error = ::vaelmor::ui::lastError();
        return false;
    }
    return true;
}

}  // namespace vaelmor::ui::detail

using namespace vaelmor::user;

extern "C" {

// The plain names are functions of their own beside the A forms, and each pair shares
// runFileDialog.
BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, false); }
BOOL WINAPI GetOpenFileName(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, false); }
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, true); }
BOOL WINAPI GetSaveFileName(LPOPENFILENAMEA ofn) { return runFileDialog(ofn, true); }
DWORD WINAPI CommDlgExtendedError(void) { return extendedError; }

// Gives 0 when the name was copied, -1 for a null file, and otherwise the size needed with its
// null. "C:\a\b.txt" needs 6, so a size of 5 returns 6 and copies nothing. The extension stays in
// the title.
short WINAPI GetFileTitleA(LPCSTR file, LPSTR title, WORD size) {
    if (!file) return -1;
    std::string f = file;
    std::string name = f.substr(nameOffset(f));
    if (!title || size == 0) return (short)(name.size() + 1);
    if (name.size() + 1 > size) return (short)(name.size() + 1);
    copyText(name, title, size);
    return 0;
}

short WINAPI GetFileTitle(LPCSTR file, LPSTR title, WORD size) { return GetFileTitleA(file, title, size); }

}  // extern "C"

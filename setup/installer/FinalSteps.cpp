// The final steps of the installer; see FinalSteps.h.
//
// Unlike the first design:
// - the programs of a list start as programs, after %INSTALLDIR% and
//   %SETUPDIR% are replaced, never through the shell, so that a piece of
//   the list cannot become a command line of its own;
// - a profile name that holds "\" would address another registry key: it
//   registers nothing;
// - the installed setup.ini loses a read-only attribute from its source
//   before the names are written into it, so that the writes cannot fail;
// - the version file is written whole, scrambled, in one step.
#include "FinalSteps.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>

#include "vaelmor/whole_file.h"

namespace {

// Carries out what remains after the archives are unpacked. FinishInstallation decides whether
// anything more happens; when it does, RunFinalSteps writes the registry values, shortcuts,
// installed settings and version file, and only then starts programs, so those programs find the
// rest in place. A step that fails does not stop the next ones, and of these steps only the
// version file has its failure shown to the user. Paths are built by joining text: the
// installation folder is taken without a closing backslash, the setup folder with one.
const char kVersionMarker[5] = {'K', 'P', 'V', 'E', 'R'};

void setString(HKEY root, const CString& key, const char* name, const CString& value) {
    HKEY opened = nullptr;
    // Opens the key when it exists and creates it, with its missing parents, when it does not. A
    // failure is silent, so RegisterWithHost cannot tell that a value was not written.
    if (::RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS) return;
    ::RegSetValueExA(opened, name, 0, REG_SZ, (const BYTE*)(LPCSTR)value, (DWORD)value.GetLength() + 1);
    ::RegCloseKey(opened);
}

void setNumber(HKEY root, const CString& key, const char* name, DWORD value) {
    HKEY opened = nullptr;
    if (::RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS) return;
    ::RegSetValueExA(opened, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    ::RegCloseKey(opened);
}

// TRUE asks the system to create the folder if it is missing. An empty result means there is no
// such folder, which CreateShortcuts tests before building a path from it.
CString specialFolder(int csidl) {
    char path[MAX_PATH] = "";
    if (!::SHGetSpecialFolderPathA(nullptr, path, csidl, TRUE)) return CString();
    return path;
}

}  // namespace

int RegisterWithHost(const SetupSettings& settings) {
    if (!IsProfileName(settings.profileName)) return 0;
    const CString profile = CString(kHostRegistryKey) + "\\Profiles\\" + settings.profileName;
    setString(HKEY_CURRENT_USER, profile + "\\Config", "Drawing", settings.installFolder);
    setString(HKEY_CURRENT_USER, profile + "\\menu", "group0", "QV " + settings.installFolder + "\\qv2009");
    setNumber(HKEY_CURRENT_USER, profile + "\\Config", "_ZW_UUIDOFUSERMODULE", 1);
    return 1;
}

int CreateShortcut(const CString& target, const CString& linkFile, const CString& arguments,
                   const CString& workingFolder, const CString& iconFile) {
    ::CoInitialize(nullptr);
    // The setters below only fill the link object in memory; nothing reaches the disk until
    // IPersistFile saves it. Both interfaces have to be released before CoUninitialize, and both
    // ways out undo the CoInitialize above.
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link))) {
        ::CoUninitialize();
        return 0;
    }
    link->SetPath(target);
    link->SetArguments(arguments);
    link->SetWorkingDirectory(workingFolder);
    // Without an icon location the shortcut shows the icon of its target.
    if (!iconFile.IsEmpty()) link->SetIconLocation(iconFile, 0);
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
        // IPersistFile takes wide names only, so the ANSI path is converted; the length -1 carries
        // the closing null across as well.
        WCHAR wide[MAX_PATH] = {0};
        ::MultiByteToWideChar(CP_ACP, 0, linkFile, -1, wide, MAX_PATH);
        saved = SUCCEEDED(file->Save(wide, TRUE));
        file->Release();
    }
    link->Release();
    ::CoUninitialize();
    return saved ? 1 : 0;
}

void CreateShortcuts(const SetupSettings& settings) {
    // The common folders, as on the NT family of the system; here they are
    // the user's own desktop and menu folders.
    const CString desktop = specialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
    const CString programs = specialFolder(CSIDL_COMMON_PROGRAMS);
    const CString folder = settings.installFolder;
    // The icon is named relative to the installation folder. An empty name must stay empty, since
    // the folder alone would reach CreateShortcut as an icon file.
    const CString icon = settings.iconFile.IsEmpty() ? CString() : folder + "\\" + settings.iconFile;
    if (!desktop.IsEmpty()) CreateShortcut(folder + "\\Kpsoft.exe", desktop + "\\" + settings.shortcutName, "", folder, icon);
    // Desktop and menu are independent: a missing desktop folder skips one shortcut, a missing
    // Programs folder the whole group.
    if (programs.IsEmpty()) return;
    const CString group = programs + "\\Vaelmor软件";
    ::CreateDirectoryA(group, nullptr);
    CreateShortcut(folder + "\\Kpsoft.exe", group + "\\" + settings.shortcutName, "", folder, icon);
    CreateShortcut(folder + "\\Uninstall.EXE", group + "\\卸载" + settings.shortcutName, "", folder, "");
    CreateShortcut(folder + "\\arx\\tabconv.exe", group + "\\DWG 码表转换.lnk", "", folder + "\\arx", "");
}

void WriteInstalledSettings(const SetupSettings& settings) {
    const CString installed = settings.installFolder + "\\setup.ini";
    // FALSE lets a copy from an earlier installation be overwritten. If the copy fails, the return
    // matters: the profile writes below would otherwise create a setup.ini holding nothing but the
    // two names.
    if (!::CopyFileA(SetupIniPath(settings.setupFolder), installed, FALSE)) return;
    ::SetFileAttributesA(installed, FILE_ATTRIBUTE_ARCHIVE);
    ::WritePrivateProfileStringA(kSetupSection, "用户名称", settings.userName, installed);
    ::WritePrivateProfileStringA(kSetupSection, "公司名称", settings.companyName, installed);
    ::SetFileAttributesA(installed, FILE_ATTRIBUTE_ARCHIVE);
}

// The date is the UTC one, so close to midnight it can differ from the local day. 5 March 2024
// becomes "2024年03月05日".
CString VersionFileText(const CString& softwareName, const SYSTEMTIME& utc) {
    CString date;
    date.Format("%04d年%02d月%02d日", utc.wYear, utc.wMonth, utc.wDay);
    return CString("Vaelmor软件\r\n软件名称：") + softwareName + "\r\n安装日期：" + date;
}

// With the text "AB" and key 90 (0x5A) the length byte is 2: 'A' gives 0x41 ^ 0x02 ^ 0x5A = 0x19
// and 'B' gives 0x1A. The marker follows without the length byte, 'K' giving 0x4B ^ 0x5A = 0x11,
// so that it can be checked before the text length is relied on. The result is five bytes longer
// than the text.
std::string ScrambleVersionText(const std::string& text, int key) {
    const unsigned char lengthByte = (unsigned char)(text.size() & 0xFF);
    std::string out = text;
    for (char& c : out) c = (char)((unsigned char)c ^ lengthByte ^ (unsigned char)key);
    for (char m : kVersionMarker) out += (char)((unsigned char)m ^ (unsigned char)key);
    return out;
}

bool DescrambleVersionText(const std::string& bytes, int key, std::string& text) {
    if (bytes.size() < sizeof kVersionMarker) return false;
    // The text length is not stored; it is what remains before the marker, 2 for a file of 7
    // bytes. Bytes added or lost would therefore change the length byte too.
    const size_t length = bytes.size() - sizeof kVersionMarker;
    for (size_t i = 0; i < sizeof kVersionMarker; ++i)
        if ((unsigned char)bytes[length + i] != ((unsigned char)kVersionMarker[i] ^ (unsigned char)key)) return false;
    const unsigned char lengthByte = (unsigned char)(length & 0xFF);
    // The output is first touched here, after the marker has matched, so a refusal leaves the
    // caller's text as it was. XOR undoes itself, which makes this the same loop as in scrambling.
    text = bytes.substr(0, length);
    for (char& c : text) c = (char)((unsigned char)c ^ lengthByte ^ (unsigned char)key);
    return true;
}

int WriteVersionFile(const CString& path, const CString& softwareName, int key) {
    if (path.IsEmpty() || softwareName.IsEmpty()) return 0;
    SYSTEMTIME utc{};
    ::GetSystemTime(&utc);
    const CString text = VersionFileText(softwareName, utc);
    return vaelmor::replaceWholeFile((LPCSTR)path, ScrambleVersionText((LPCSTR)text, key)) ? 1 : 0;
}

std::vector<CString> ProgramListCommands(const CString& list, const CString& installFolder, const CString& setupFolder) {
    std::vector<CString> pieces;
    CString rest = list;
    // Only what stands before a "*" becomes a piece: "a.exe* b.exe *a.exe*c.exe" gives "a.exe" and
    // "b.exe", and the unclosed "c.exe" is dropped.
    for (int star = rest.Find('*'); star >= 0; star = rest.Find('*')) {
        CString piece = rest.Left(star);
        rest = rest.Mid(star + 1);
        piece.Trim();
        if (piece.IsEmpty() || std::find(pieces.begin(), pieces.end(), piece) != pieces.end()) continue;
        pieces.push_back(piece);
    }
    // Replacing comes after splitting, so a "*" inside a folder's name could not cut a piece in
    // two. It also comes after the search for repeats, which therefore compares the pieces as they
    // are written in the list.
    for (CString& piece : pieces) {
        piece.Replace("%INSTALLDIR%", installFolder);
        piece.Replace("%SETUPDIR%", setupFolder);
    }
    return pieces;
}

namespace {

bool startProgram(const CString& program) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The text is passed as the application name with no command line. Spaces in the path need no
    // quotes, and a piece that carries arguments is taken as one file name and does not start.
    if (!::CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Closing the two handles does not end the program; it only gives up this process's hold on
    // it.
    return true;
}

}  // namespace

int RunProgramList(const CString& list, const CString& installFolder, const CString& setupFolder) {
    int started = 0;
    for (const CString& program : ProgramListCommands(list, installFolder, setupFolder))
        if (startProgram(program)) ++started;
    return started;
}

void RunFinalSteps(SetupSettings& settings, InstallationUi& ui) {
    RegisterWithHost(settings);
    CreateShortcuts(settings);
    WriteInstalledSettings(settings);
    if (!WriteVersionFile(settings.installFolder + "\\kp_about.txt", settings.softwareName, settings.versionFileKey))
        ui.Warn("没有创建软件版本信息的文件");
    RunProgramList(settings.postRunList, settings.installFolder, settings.setupFolder);
    // The version program is started as the lists are, and not waited for.
    startProgram(settings.installFolder + "\\ver.exe");
}

int FinishInstallation(SetupSettings& settings, const InstallationResult& result, InstallationUi& ui) {
    // A refused folder ends here without a message and leaves "aborted" false; only a cancel sets
    // it.
    if (result.cancelled || result.refusedFolder) {
        settings.aborted = result.cancelled;
        if (result.cancelled) ui.Warn(CancelledInstallationReport(result, settings.installFolder));
        return 0;
    }
    // Refused entries are reported but do not hold back the final steps.
    const CString refused = RefusedEntriesReport(result);
    if (!refused.IsEmpty()) ui.Warn(refused);
    RunFinalSteps(settings, ui);
    return 1;
}

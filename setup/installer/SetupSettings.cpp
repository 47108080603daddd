// The installer's settings; see SetupSettings.h.
#include "SetupSettings.h"

#include <windows.h>

#include <cstdlib>

#include "vaelmor/hostinstance.h"

// Reads setup.ini into SetupSettings and holds the checks on folders, names and the host that the
// installer relies on. ReadSetupSettings needs setupFolder filled in beforehand, ending with a
// backslash, and gives a missing key its default. The folder and profile checks look at the text
// alone and never at the disk, while DetectHostFolder and HostIsRunning ask Windows.
const char kSetupSection[] = "安装信息";
const char kSetupCaption[] = "Vaelmor软件";
const char kHostRegistryKey[] = "Software\\Chinaweal Longteng\\ZWCAD 2009 Chs";
const char kHostInstanceMutex[] = VAELMOR_HOST_INSTANCE_MUTEX;

namespace {

CString readKey(const CString& file, const char* key, const char* fallback, DWORD size = 2048) {
    CString value;
    // The size counts the closing null, so a value keeps at most size - 1 characters.
    // ReleaseBuffer finds the length by that null and must run before the string is used again.
    char* buffer = value.GetBuffer((int)size);
    ::GetPrivateProfileStringA(kSetupSection, key, fallback, buffer, size, file);
    value.ReleaseBuffer();
    return value;
}

}  // namespace

CString SetupIniPath(const CString& setupFolder) { return setupFolder + "setup.ini"; }

void ReadSetupSettings(SetupSettings& settings) {
    const CString file = SetupIniPath(settings.setupFolder);
    settings.installFolder = readKey(file, "默认安装路径", "C:\\QMX");
    // Taken from the folder just read, so it has to follow that line: "C:\QMX" gives "\QMX".
    settings.folderTail = FolderTailOf(settings.installFolder);
    settings.hostGeneration = readKey(file, "CAD版本", "15");
    settings.shortcutName = readKey(file, "快捷方式名称", "Vaelmor软件 QMX");
    settings.profileName = readKey(file, "软件版本", "qv");
    settings.softwareName = readKey(file, "软件名称", "ZARO9.3R ude 2002");
    settings.iconFile = readKey(file, "图标文件名", "");
    settings.preRunList = readKey(file, "安装前运行", "", 10000);
    settings.postRunList = readKey(file, "安装后运行", "", 10000);
    // The scrambling byte of the version file was built into the program;
    // it is a setting now, with the same value by default.
    const CString key = readKey(file, "版本文件扰码", "90");
    // The mask keeps the key to one byte: 346 becomes 90. Text that does not start with a number
    // gives 0.
    settings.versionFileKey = std::atoi(key) & 0xFF;
    // A limit that is no whole number of megabytes above 0 is none: the
    // default stands.
    const CString limit = readKey(file, "解压上限", "");
    char* end = nullptr;
    const unsigned long long megabytes = std::strtoull(limit, &end, 10);
    // strtoull alone would accept leading spaces and signs and turn "-1" into a huge number, hence
    // the test for a first digit. The end test turns away "64MB".
    const bool whole = !limit.IsEmpty() && end && *end == '\0' && limit[0] >= '0' && limit[0] <= '9';
    // Megabytes become bytes by the shift: 64 gives 67108864. The bound of 2^40 keeps the shift
    // from overflowing 64 bits.
    settings.unpackLimit = whole && megabytes > 0 && megabytes < (1ull << 40) ? megabytes << 20 : kDefaultUnpackLimit;
}

CString FolderTailOf(const CString& folder) {
    const int backslash = folder.Find('\\');
    return backslash < 0 ? CString() : folder.Mid(backslash);
}

CString WithFolderTail(const CString& chosen, const CString& tail) {
    // With the tail "\QMX", "D:\" becomes "D:\QMX" and "D:\Work" becomes "D:\Work\QMX". A path
    // that already holds the tail is returned unchanged, so applying this twice adds nothing.
    if (tail.IsEmpty() || chosen.Find(tail) >= 0) return chosen;
    if (chosen.Right(1) == "\\") return chosen.Left(chosen.GetLength() - 1) + tail;
    return chosen + tail;
}

char IllegalFolderCharacter(const CString& folder) {
    for (const char c : {'<', '>', '?', '*', '|', ',', '=', '\''})
        if (folder.Find(c) >= 0) return c;
    return 0;
}

bool IsInstallableFolder(const CString& folder) {
    // The length test comes first because the indexing relies on it. "C:\" is the shortest folder
    // accepted; relative and network paths fail here.
    if (folder.GetLength() < 3 || folder[1] != ':' || folder[2] != '\\') return false;
    const char letter = (char)(folder[0] | 0x20);
    if (letter < 'a' || letter > 'z' || IllegalFolderCharacter(folder)) return false;
    // A drive letter once, then names: no further ":", no "." or "..".
    if (folder.Mid(2).Find(':') >= 0 || folder.Find('"') >= 0) return false;
    // Names are compared whole: "C:\a\..\b" is refused at its second name, while "C:\a..b" passes.
    CString rest = folder.Mid(3);
    while (!rest.IsEmpty()) {
        const int cut = rest.Find('\\');
        const CString name = cut < 0 ? rest : rest.Left(cut);
        if (name == "." || name == "..") return false;
        rest = cut < 0 ? CString() : rest.Mid(cut + 1);
    }
    return true;
}

bool IsProfileName(const CString& name) { return !name.IsEmpty() && name.Find('\\') < 0; }

CString BackdropPictureFor(int screenWidth, int screenHeight) {
    if (screenWidth == 800 && screenHeight == 600) return "setup1.bmp";
    if (screenWidth == 1280 && screenHeight == 1024) return "setup3.bmp";
    return "setup2.bmp";
}

CString DetectHostFolder(const CString& hostGeneration) {
    if (hostGeneration != "2009") return CString();
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kHostRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    // One byte more than the query may fill: a registry string can lack its closing null, and the
    // last byte supplies it. A longer value makes the query fail and yields an empty folder.
    char location[257] = "";
    DWORD size = 256, type = 0;
    const LONG read = ::RegQueryValueExA(key, "Location", nullptr, &type, (LPBYTE)location, &size);
    ::RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ) return CString();
    location[256] = '\0';
    return location;
}

bool HostIsRunning() {
    // OpenMutex finds an existing mutex and never creates one. The handle is closed again because
    // holding it would keep the mutex alive after the host has ended, and later calls would still
    // report it running.
    HANDLE instance = ::OpenMutexA(SYNCHRONIZE, FALSE, kHostInstanceMutex);
    if (!instance) return false;
    ::CloseHandle(instance);
    return true;
}

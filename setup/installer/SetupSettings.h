// The installer's settings: "setup.ini" beside the installer (section
// "安装信息") and what the installer works out from it once at its start,
// read by every step after: where to install, the host's folder, the
// names of the shortcuts and of the host profile, and the user's names
// from the wizard. Also the small rules of the destination page (the
// folder tail, the characters a folder may not hold) and the host checks.
#pragma once

#include <afx.h>

extern const char kSetupSection[];          // "安装信息"
extern const char kSetupCaption[];          // "Vaelmor软件"
extern const char kHostRegistryKey[];       // "Software\Chinaweal Longteng\ZWCAD 2009 Chs"
extern const char kHostInstanceMutex[];     // the named mutex a running host holds

// The most one archive may unpack when setup.ini sets no limit (解压上限,
// in MB): the suite's archives unpack some 16 MB.
constexpr unsigned long long kDefaultUnpackLimit = 512ull << 20;

struct SetupSettings {
    CString setupFolder;        // the installer's own folder, with a final "\"
    CString installFolder;      // 默认安装路径, then what the destination page chose
    CString folderTail;         // the default folder from its first "\" on ("\QMX")
    CString hostGeneration;     // CAD版本: only "2009" finds a host
    CString hostFolder;         // the host's folder from the registry, or empty
    CString shortcutName;       // 快捷方式名称: the name of the program shortcuts
    CString profileName;        // 软件版本: the host profile the suite registers into
    CString softwareName;       // 软件名称: shown by the wizard, written to the version file
    CString iconFile;           // 图标文件名: in the installation folder, for the shortcuts
    CString preRunList;         // 安装前运行: programs run before the wizard, each followed by "*"
    CString postRunList;        // 安装后运行: programs run after the installation
    int versionFileKey = 0x5A;  // 版本文件扰码: the byte the version file is scrambled with
    unsigned long long unpackLimit = kDefaultUnpackLimit;  // 解压上限 (MB): the most one archive may unpack, bytes
    CString userName;           // from the user page
    CString companyName;        // from the user page
    bool aborted = false;       // the unpacking was cancelled
};

// setupFolder + "setup.ini".
CString SetupIniPath(const CString& setupFolder);

// Reads the keys of setup.ini into the settings, with their defaults, and
// the folder tail from 默认安装路径. setupFolder must be set.
void ReadSetupSettings(SetupSettings& settings);

// The part of a folder from its first backslash on ("C:\QMX" gives "\QMX");
// empty for a folder without one ("D:").
CString FolderTailOf(const CString& folder);

// A folder chosen in the browser with the tail appended where it is not in
// it yet: D:\ gives D:\QMX, D:\Work gives D:\Work\QMX, D:\Work\QMX stays.
CString WithFolderTail(const CString& chosen, const CString& tail);

// The first of the characters < > ? * | , = ' that the folder holds (in
// that order of testing), or 0 when it holds none.
char IllegalFolderCharacter(const CString& folder);

// A folder that can be installed into: a full path ("X:\..."), no
// character of IllegalFolderCharacter, no "." or ".." component.
bool IsInstallableFolder(const CString& folder);

// A profile name that names one registry key: not empty, no "\".
bool IsProfileName(const CString& name);

// The backdrop picture for a screen size: "setup1.bmp" for 800 x 600,
// "setup3.bmp" for 1280 x 1024, "setup2.bmp" for any other.
CString BackdropPictureFor(int screenWidth, int screenHeight);

// The host's folder: the value "Location" of HKEY_LOCAL_MACHINE
// kHostRegistryKey when the generation is exactly "2009", else empty.
CString DetectHostFolder(const CString& hostGeneration);

// True while a host runs: its instance mutex exists. The probe only opens
// what is there; it never creates or changes anything.
bool HostIsRunning();

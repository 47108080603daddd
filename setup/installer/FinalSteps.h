// The steps after a finished installation: the suite's menu registered in
// the host's profile, the program shortcuts, the installed "setup.ini"
// with the user's names, the scrambled version file "kp_about.txt", and
// the programs of a program list ("安装前运行" and "安装后运行" of
// setup.ini: paths each followed by "*").
#pragma once

#include <afx.h>

#include <vector>

#include "Installation.h"
#include "SetupSettings.h"

// Writes the three profile values under HKEY_CURRENT_USER kHostRegistryKey
// "\Profiles\<profile name>": Config "Drawing" (the installation folder),
// menu "group0" ("QV " + the installation folder + "\qv2009") and Config
// "_ZW_UUIDOFUSERMODULE" (1). A profile name that is empty or holds "\"
// (which would name another key) writes nothing: 0; else 1.
int RegisterWithHost(const SetupSettings& settings);

// One shortcut through the shell-link object; 1 when it could be made.
int CreateShortcut(const CString& target, const CString& linkFile, const CString& arguments,
                   const CString& workingFolder, const CString& iconFile);

// The desktop shortcut and the three of the group "Vaelmor软件" in the
// common Programs folder, named as setup.ini names them.
void CreateShortcuts(const SetupSettings& settings);

// Copies setup.ini into the installation folder, writes the user's and
// the company's name into it and leaves it with the archive attribute only.
void WriteInstalledSettings(const SetupSettings& settings);

// The three lines of the version file, CR LF between them.
CString VersionFileText(const CString& softwareName, const SYSTEMTIME& utc);

// The version file, scrambled in place with the key: 1 when written, 0 for
// an empty path or name or a file that cannot be written.
int WriteVersionFile(const CString& path, const CString& softwareName, int key);

// The scrambling and its undoing: each byte combined with the low byte of
// the text's length and with the key, then a five-byte marker combined
// with the key. Descrambling refuses bytes that do not end in the marker.
std::string ScrambleVersionText(const std::string& text, int key);
bool DescrambleVersionText(const std::string& bytes, int key, std::string& text);

// The programs of a list, in order, each once: the pieces that end with
// "*", trimmed, the empty ones and repeats passed over, with %INSTALLDIR%
// and %SETUPDIR% replaced.
std::vector<CString> ProgramListCommands(const CString& list, const CString& installFolder, const CString& setupFolder);

// Starts each program of the list as a program (never through a shell),
// without waiting; one that does not start is passed over. The number
// started.
int RunProgramList(const CString& list, const CString& installFolder, const CString& setupFolder);

// All the final steps in their order, after a finished installation; a
// version file that cannot be written is said through the interface.
void RunFinalSteps(SetupSettings& settings, InstallationUi& ui);

// What follows the unpacking: a cancelled installation says what it wrote
// and takes no final step (0); refused entries are said; then the final
// steps run (1).
int FinishInstallation(SetupSettings& settings, const InstallationResult& result, InstallationUi& ui);

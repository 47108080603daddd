// The installation proper, run once by the opening of the wizard's last
// page: the host's compiled menu caches go from the installation folder,
// the suite's folders are made, and the seven archives of the setup folder
// are unpacked, each into its destination, with the progress window
// stepping once an entry. What was written and what was refused is kept,
// so that the installer can say it (a cancelled installation keeps what it
// unpacked, and says so).
#pragma once

#include <afx.h>

#include <vector>

#include "SetupSettings.h"
#include "ZipExtractor.h"

// Where the archives go.
enum class ArchiveDestination { HostFolder, WindowsSystem, InstallFolder };

struct SuiteArchive {
    const char* name;               // in the setup folder
    ArchiveDestination destination;
};

// "Adll.zip", "Fonts.zip", "wdll.zip", "others.zip", "arx.zip", "kptxt.zip",
// "lib.zip", in the order they are unpacked.
extern const SuiteArchive kSuiteArchives[7];

// The folder an archive is unpacked into.
CString DestinationFolder(ArchiveDestination destination, const SetupSettings& settings);

// The messages the installation shows, and the question of a cancel: a
// seam for the tests, which answer for the user.
class InstallationUi {
public:
    virtual ~InstallationUi() = default;
    virtual void Warn(const CString& text) = 0;
};

// What an installation came to.
struct InstallationResult {
    int entries = 0;                    // the sum of the entries of the archives that open
    std::vector<CString> written;       // the files written, in order
    std::vector<RefusedEntry> refused;  // the entries refused, with the archive in the name
    bool cancelled = false;
    bool refusedFolder = false;         // the installation folder may not be installed into
};

// Deletes "ToolBar*.cui", "*.mnr" and "*.mnc" in the installation folder; a
// file that cannot be deleted (held by a host) stays.
void RemoveHostMenuCaches(const CString& installFolder);

// The installation folder and its "\arx", "\KpTxt" and "\Lib" (spelt as
// the archives spell them: the names are the files' on this system).
void MakeInstallFolders(const CString& installFolder);

// The number of entries of the archives that open.
int CountArchiveEntries(const SetupSettings& settings);

// The whole installation after the caches and folders: each archive
// unpacked in order while the progress is not cancelled. A missing archive
// is "<%s>文件没有找到!", one that does not open "打开<%s>文件失败!"; both
// go on with the next. An installation folder that may not be installed
// into (IsInstallableFolder) installs nothing.
InstallationResult InstallArchives(const SetupSettings& settings, UnpackProgress* progress, InstallationUi& ui);

// The progress window's percentage: position x 100 / (upper - lower) in
// integers when lower < upper, else 0; and its caption "安装进度 [42%]".
int ProgressPercent(int position, int lower, int upper);
CString ProgressCaption(int percent);

// The report of refused entries (one line each, the first 20), or "".
CString RefusedEntriesReport(const InstallationResult& result);
// The report of a cancelled installation: what it wrote and where.
CString CancelledInstallationReport(const InstallationResult& result, const CString& installFolder);

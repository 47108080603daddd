// The installation; see Installation.h.
#include "Installation.h"

#include <windows.h>

// Unpacks the suite's archives in the order of this table and words the reports about the outcome.
// InstallArchives walks the table, asks DestinationFolder where each archive goes, and lets a
// fresh ZipExtractor do the work within one shared UnpackSession. What each extractor wrote or
// refused is gathered in an InstallationResult, from which the two report functions make their
// text. Archive names are appended directly to the setup folder, which must therefore end with a
// backslash.
const SuiteArchive kSuiteArchives[7] = {
    {"Adll.zip", ArchiveDestination::HostFolder},
    {"Fonts.zip", ArchiveDestination::HostFolder},
    {"wdll.zip", ArchiveDestination::WindowsSystem},
    {"others.zip", ArchiveDestination::InstallFolder},
    {"arx.zip", ArchiveDestination::InstallFolder},
    {"kptxt.zip", ArchiveDestination::InstallFolder},
    {"lib.zip", ArchiveDestination::InstallFolder},
};

namespace {

bool exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// "C:\QMX" becomes "C:\QMX\" and "C:\QMX\" stays, so a pattern or a file name can follow directly.
CString withBackslash(CString folder) {
    if (folder.Right(1) != "\\") folder += "\\";
    return folder;
}

}  // namespace

CString DestinationFolder(ArchiveDestination destination, const SetupSettings& settings) {
    switch (destination) {
    // This may be empty when no host is known; InstallArchives then unpacks nothing for the
    // archive.
    case ArchiveDestination::HostFolder: return settings.hostFolder;
    case ArchiveDestination::WindowsSystem: {
        char windows[MAX_PATH] = "";
        ::GetWindowsDirectoryA(windows, sizeof windows);
        return CString(windows) + "\\system32\\";
    }
    case ArchiveDestination::InstallFolder: break;
    }
    return settings.installFolder + "\\";
}

void RemoveHostMenuCaches(const CString& installFolder) {
    const CString folder = withBackslash(installFolder);
    for (const char* pattern : {"ToolBar*.cui", "*.mnr", "*.mnc"}) {
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(folder + pattern, &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            // The search yields bare names, so the folder is put in front again. A folder whose
            // name fits the pattern is left alone.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileA(folder + found.cFileName);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
}

void MakeInstallFolders(const CString& installFolder) {
    ZipExtractor::EnsureFolder(installFolder);
    for (const char* sub : {"\\arx", "\\KpTxt", "\\Lib"}) ZipExtractor::EnsureFolder(installFolder + sub);
}

int CountArchiveEntries(const SetupSettings& settings) {
    int sum = 0;
    for (const SuiteArchive& archive : kSuiteArchives) {
        ZipExtractor zip;
        if (zip.Open(settings.setupFolder + archive.name)) sum += zip.EntryCount();
    }
    return sum;
}

InstallationResult InstallArchives(const SetupSettings& settings, UnpackProgress* progress, InstallationUi& ui) {
    InstallationResult result;
    // The destination page checks the folder as it loses the focus, but
    // Next is not held back by it: the folder is checked again here.
    if (!IsInstallableFolder(settings.installFolder)) {
        result.refusedFolder = true;
        return result;
    }
    // One unpacking for the seven archives: the folders' names read once,
    // no file written twice, one wait for the disk at the end.
    UnpackSession session(settings.unpackLimit);
    for (const SuiteArchive& archive : kSuiteArchives) {
        // A cancel seen here leaves the remaining archives unopened, so their entries are not in
        // the sum and they raise no warnings.
        if (progress && progress->Cancelled()) break;
        const CString path = settings.setupFolder + archive.name;
        CString text;
        if (!exists(path)) {
            text.Format("<%s>文件没有找到!", (LPCSTR)path);
            ui.Warn(text);
            continue;
        }
        ZipExtractor zip;
        if (!zip.Open(path)) {
            text.Format("打开<%s>文件失败!", (LPCSTR)path);
            ui.Warn(text);
            continue;
        }
        result.entries += zip.EntryCount();
        const CString destination = DestinationFolder(archive.destination, settings);
        // An empty host folder never names where a host's files go.
        zip.UseSession(&session);
        // An empty installation folder arrives here as "\", which would mean the root of the
        // current drive, so it is passed over like an empty host folder. When ExtractAll fails
        // without a refusal of the whole archive, no warning is shown here; single refused entries
        // are collected below.
        if (!destination.IsEmpty() && destination != "\\" && !zip.ExtractAll(destination, progress) &&
            !zip.ArchiveRefusal().IsEmpty()) {
            text.Format("<%s>%s", (LPCSTR)path, (LPCSTR)zip.ArchiveRefusal());
            ui.Warn(text);
        }
        // Collected whether or not ExtractAll succeeded, so files written before a cancel or a
        // failure are still reported.
        result.written.insert(result.written.end(), zip.Written().begin(), zip.Written().end());
        for (const RefusedEntry& refused : zip.Refused())
            result.refused.push_back(RefusedEntry{CString(archive.name) + ": " + refused.name, refused.reason});
        zip.Close();
    }
    // Reached after a cancel too, since the loop is left by break and not by return.
    session.Finish();
    // Asked once more, because a cancel during the last archive never meets the test at the top of
    // the loop.
    result.cancelled = progress && progress->Cancelled();
    return result;
}

int ProgressPercent(int position, int lower, int upper) {
    if (lower >= upper) return 0;
    // The product is formed in 64 bits, as position * 100 would overflow an int above 21474836.
    // Position 30 in a range from 0 to 70 gives 3000 / 70 = 42.
    return (int)((long long)position * 100 / (upper - lower));
}

CString ProgressCaption(int percent) {
    CString caption;
    caption.Format("%s [%d%%]", "安装进度", percent);
    return caption;
}

CString RefusedEntriesReport(const InstallationResult& result) {
    if (result.refused.empty()) return CString();
    CString report;
    report.Format("有 %d 个文件未安装：\n", (int)result.refused.size());
    for (size_t i = 0; i < result.refused.size() && i < 20; ++i)
        report += result.refused[i].name + " (" + result.refused[i].reason + ")\n";
    // The first line states the full count, so 21 refusals show 20 names and then the dots;
    // exactly 20 show no dots.
    if (result.refused.size() > 20) report += "……\n";
    return report;
}

CString CancelledInstallationReport(const InstallationResult& result, const CString& installFolder) {
    CString report;
    report.Format("安装已取消。已写入的 %d 个文件保留在原处（%s 等），没有注册到中望CAD。",
                  (int)result.written.size(), (LPCSTR)installFolder);
    return report;
}

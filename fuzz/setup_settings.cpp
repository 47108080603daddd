// The installer's setup.ini as it comes with an installer's folder: a file
// of any bytes is read into the settings, whose folder, program lists and
// key are then used as the installer uses them; the version file made with
// the key must read back.
#include <cstdlib>
#include <string>

#include "FinalSteps.h"
#include "SetupSettings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    vaelmor::fuzz::ScratchFile input = vaelmor::fuzz::writeScratch("setup/setup.ini", data, size);
    SetupSettings settings;
    settings.setupFolder = input.windowsPath.substr(0, input.windowsPath.size() - std::string("setup.ini").size()).c_str();
    ReadSetupSettings(settings);
    if (settings.versionFileKey < 0 || settings.versionFileKey > 0xFF) std::abort();
    const CString chosen = WithFolderTail("D:\\Work", settings.folderTail);
    if (IsInstallableFolder(chosen) && IllegalFolderCharacter(chosen) != 0) std::abort();
    IsInstallableFolder(settings.installFolder);
    IsProfileName(settings.profileName);
    for (const CString& program : ProgramListCommands(settings.preRunList, "C:\\QMX", settings.setupFolder))
        if (program.IsEmpty()) std::abort();
    ProgramListCommands(settings.postRunList, settings.installFolder, settings.setupFolder);
    SYSTEMTIME utc{};
    utc.wYear = 2026;
    utc.wMonth = 12;
    utc.wDay = 17;
    const CString text = VersionFileText(settings.softwareName, utc);
    const std::string plain(text.GetString(), (size_t)text.GetLength());
    std::string back;
    if (!DescrambleVersionText(ScrambleVersionText(plain, settings.versionFileKey), settings.versionFileKey, back) ||
        back != plain)
        std::abort();
    return 0;
}

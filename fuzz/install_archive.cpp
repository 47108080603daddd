// An installer's archive as it comes: a file of any bytes is opened as a
// zip archive and unpacked into a folder of its own. Whatever the entries
// name, nothing may appear outside that folder, and every file the
// unpacking says it wrote is inside it.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "ZipExtractor.h"
#include "fuzz_support.h"
#include "vaelmor/paths.h"

namespace {

// True when a folder holds nothing but the names given: anything else
// there is what an entry wrote outside the unpacking's folder.
bool holdsOnly(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        bool known = false;
        for (const char* allowed : names) known = known || name == allowed;
        if (!known) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 18)) return 0;
    vaelmor::fuzz::ScratchFile input = vaelmor::fuzz::writeScratch("archive.zip", data, size);
    const std::filesystem::path files = std::filesystem::path(input.linuxPath).parent_path();
    const std::filesystem::path into = files / "into";
    std::error_code ignored;
    std::filesystem::remove_all(into, ignored);
    std::filesystem::create_directories(into);
    const std::string folder = vaelmor::toWindowsPath(into.string());

    ZipExtractor archive;
    if (archive.Open(input.windowsPath.c_str())) {
        archive.EntryCount();
        archive.ExtractAll(folder.c_str(), nullptr);
        for (const CString& written : archive.Written())
            if (std::string(written.GetString()).rfind(folder + "\\", 0) != 0) std::abort();
        archive.Close();
    }
    if (!holdsOnly(files, {"archive.zip", "into"})) std::abort();
    if (!holdsOnly(files.parent_path(), {"drives", "output", "home", "files", "registry.ini"})) std::abort();
    return 0;
}
